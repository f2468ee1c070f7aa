// Linked into every program of a sanitizer build, and into no other.

/// Libraries stay loaded. What the graphics driver keeps in its own static memory would otherwise look leaked
/// once it is unloaded, and with no names in the report.
extern "C" int dlclose(void*) {
  return 0;
}

/// The software renderer's threads, and the Java machine's, synchronise in ways that ThreadSanitizer cannot see.
/// The Java machine is not instrumented, so what it does with memory and locks through the C library is its own.
extern "C" const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\n"
         "mutex:swrast_dri.so\n"
         "deadlock:swrast_dri.so\n"
         "called_from_lib:libjvm.so\n";
}

/// SDL asks the desktop's message bus about input methods, and loses a buffer when there is no bus. The software
/// renderer now and then loses a few hundred bytes of its own; the tests count our textures themselves.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n";
}

/// The records that AddressSanitizer keeps of the threads' dynamic thread-local blocks can come out wrong with
/// this C library, and the leak check then dies in the middle of its scan ("Tracer caught signal 11"). Those
/// blocks are allocated on the heap, so the check finds them without the records.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
