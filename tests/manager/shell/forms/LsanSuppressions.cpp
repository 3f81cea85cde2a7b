// The system's font configuration library keeps a cache for the life of the process; the leak
// checker would report it at exit of every program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }
