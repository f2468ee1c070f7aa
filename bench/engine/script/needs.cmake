target_link_libraries(engine_script_bench PRIVATE PkgConfig::Lua)
