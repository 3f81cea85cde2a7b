#include "simlib/core/CoreFatal.h"

#include <cstdio>
#include <cstdlib>

namespace vrt {

namespace {
LibraryFatalHandler g_handler = nullptr;
}

void SetLibraryFatalHandler(LibraryFatalHandler handler) { g_handler = handler; }

LibraryFatalHandler GetLibraryFatalHandler() { return g_handler; }

void LibraryFatal(const char* message) {
  if (g_handler) g_handler(message ? message : "");
  std::fprintf(stderr, "EXCEPTION %s\n", message ? message : "");
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace vrt
