#include <dlfcn.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string self = argv[0];
  const auto slash = self.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  void* lib = dlopen((dir + "/libVRT.so").c_str(), RTLD_NOW);
  if (!lib) {
    std::fprintf(stderr, "VED3: cannot load libVRT.so: %s\n", dlerror());
    return 1;
  }
  using VersionFn = int (*)();
  auto version = reinterpret_cast<VersionFn>(dlsym(lib, "JexLibraryVersion"));
  if (!version) {
    std::fprintf(stderr, "VED3: libVRT.so has no entry point\n");
    return 1;
  }
  std::printf("VED3: library version %d\n", version());
  dlclose(lib);
  return 0;
}
