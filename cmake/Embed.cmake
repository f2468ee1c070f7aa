# playpen_embed(<target> FOLDER <folder> HEADER <header> FUNCTION <name>)
#
# Builds the files of a folder into the target. It defines the function that the header declares:
# std::optional<std::string_view> <name>(std::string_view fileName).
function(playpen_embed target)
  cmake_parse_arguments(ARG "" "FOLDER;HEADER;FUNCTION" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${ARG_FOLDER}/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})

  set(cases "")
  foreach(path IN LISTS files)
    cmake_path(GET path FILENAME name)
    file(SIZE ${path} size)
    file(READ ${path} bytes HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
    string(APPEND cases "  if (fileName == \"${name}\") return std::string_view(\"${bytes}\", ${size});\n")
  endforeach()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  file(CONFIGURE OUTPUT ${source} @ONLY CONTENT "#include \"@ARG_HEADER@\"
std::optional<std::string_view> @ARG_FUNCTION@(std::string_view fileName) {
@cases@  return std::nullopt;
}
")
  target_sources(${target} PRIVATE ${source})
endfunction()
