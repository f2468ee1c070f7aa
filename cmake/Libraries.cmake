find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(box2d REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(Files REQUIRED IMPORTED_TARGET libzip liblzma zlib libcrypto libplist-2.0)
pkg_check_modules(Http REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Drawing REQUIRED IMPORTED_TARGET glesv2 libpng libjpeg freetype2 harfbuzz fontconfig)
pkg_check_modules(Sound REQUIRED IMPORTED_TARGET openal sndfile)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)

# Only the header of JNI: the Java runtime is loaded when it is asked for.
find_path(JNI_INCLUDE_DIR jni.h HINTS /usr/lib/jvm/default-java/include $ENV{JAVA_HOME}/include REQUIRED)
add_library(Jni INTERFACE IMPORTED)
target_include_directories(Jni INTERFACE ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)
target_link_libraries(Jni INTERFACE ${CMAKE_DL_LIBS})
