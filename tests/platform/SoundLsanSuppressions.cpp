// The multimedia module loads sounds through a process-wide sample cache on its own thread, whose
// loader objects live until the process ends; the leak checker would report them at exit of a
// program that has asked it to load a sound.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6Multimedia.so\nleak:libQt6Network.so\nleak:libQt6Core.so\n";
}
