add_executable(bare_gl bare/main.cpp)
set_target_properties(bare_gl PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(bare_gl PRIVATE PkgConfig::Sdl PkgConfig::Drawing)

set(support ${PROJECT_SOURCE_DIR}/tests/support)
target_sources(app_bench PRIVATE ${support}/packed_project.cpp ${support}/program.cpp)
target_link_libraries(app_bench PRIVATE tools_pack)
add_dependencies(app_bench playpen bare_gl)
