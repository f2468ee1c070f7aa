add_dependencies(app_tests playpen playpen-pack playpen-services)
