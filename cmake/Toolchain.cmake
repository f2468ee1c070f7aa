set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")

# Thin archives: a library lists its objects instead of copying them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")

# With paths taken relative to the checkout, every clone and work tree shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

# The four switched off last misfire inside the standard library when g++ 12 optimises.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
# This mold, without separate code pages, may start the read-only part after relocation on a page that nothing
# maps, and the program then fails to load: "cannot apply additional memory protection after relocation".
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,-z,separate-code)

set(PLAYPEN_SANITIZERS "" CACHE STRING "The value of -fsanitize=")
if(PLAYPEN_SANITIZERS)
  add_compile_options(-fsanitize=${PLAYPEN_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${PLAYPEN_SANITIZERS})
endif()
if(PLAYPEN_SANITIZERS MATCHES undefined)
  # AddressSanitizer sees the same faults, and these checks cost much compile time.
  add_compile_options(-fno-sanitize=null,alignment,vptr,pointer-overflow,object-size)
endif()
if(PLAYPEN_SANITIZERS)
  add_library(sanitizer_support OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_support.cpp)
  link_libraries(sanitizer_support)
endif()
