// Exported entry points of the in-simulator library.
extern "C" __attribute__((visibility("default"))) int JexLibraryVersion() { return 1; }
