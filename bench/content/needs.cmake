target_link_libraries(content_bench PRIVATE tools_pack PkgConfig::Http)
