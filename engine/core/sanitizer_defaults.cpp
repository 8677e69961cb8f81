// Leak reports to ignore in sanitized builds: allocations libraries keep for the whole process by
// design (SDL's per-thread error text, fontconfig's caches, the D-Bus connection an X11 window opens).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\nleak:libfontconfig\nleak:libdbus-1\n";
}
#endif
