add_dependencies(e2e_tests playpen playpen-pack playpen-services)
