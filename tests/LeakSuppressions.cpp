// Linked into every test of the sanitizer build: the leak checker reads these suppressions from the
// binary itself, so every way of running a test (CTest, by hand, a debugger) gets them.
// fontconfig keeps its configuration and caches for the life of the process, by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
