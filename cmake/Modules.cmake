# playpen_module(<folder> [USES <folder>...] [LIBRARIES <target>...])
#
# Makes a library of every source below src/<folder>, named after the folder with "_" for "/".
# A module may include the modules that it uses, and theirs; its libraries stay private to it.
function(playpen_module folder)
  cmake_parse_arguments(ARG "" "" "USES;LIBRARIES" ${ARGN})
  string(REPLACE "/" "_" target ${folder})
  list(TRANSFORM ARG_USES REPLACE "/" "_")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY PLAYPEN_MODULES ${folder})
endfunction()
