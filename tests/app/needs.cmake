add_dependencies(app_tests playpen)
