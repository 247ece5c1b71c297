// Preloaded into the window's test runs: dlclose keeps every library
// mapped. The window's system libraries are loaded and unloaded by SDL, and
// what they still hold when they are unloaded would be reported by the leak
// check at exit as leaked from unknown code; kept mapped, their memory stays
// reachable, and what remains is named by library (tests/lsan.supp).
extern "C" int dlclose(void* /*handle*/) {
  return 0;
}
