add_dependencies(tools_pack_tests playpen-pack)
