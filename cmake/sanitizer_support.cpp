// Linked into every program of a sanitizer build, and into no other.

/// Libraries stay loaded. What the graphics driver keeps in its own static memory would otherwise look leaked
/// once it is unloaded, and with no names in the report.
extern "C" int dlclose(void*) {
  return 0;
}

/// The software renderer's threads synchronise in ways that ThreadSanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\n"
         "mutex:swrast_dri.so\n"
         "deadlock:swrast_dri.so\n";
}
