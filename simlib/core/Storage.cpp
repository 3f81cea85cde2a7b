#include "simlib/core/Storage.h"

#include <cstdlib>
#include <string>

#include "simlib/core/CoreFatal.h"

namespace vrt {

namespace {
HostAllocFn g_alloc = nullptr;
HostFreeFn g_free = nullptr;

void* RawAlloc(std::size_t bytes) {
  if (g_alloc) return g_alloc(bytes);
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void RawFree(void* block) {
  if (g_free) {
    g_free(block);
  } else {
    std::free(block);
  }
}
}  // namespace

void SetHostAllocator(HostAllocFn alloc, HostFreeFn release) {
  if (alloc && release) {
    g_alloc = alloc;
    g_free = release;
  } else {
    g_alloc = nullptr;
    g_free = nullptr;
  }
}

bool& StorageTraceSwitch() {
  static bool on = false;
  return on;
}

void* StorageAlloc(std::size_t bytes) { return RawAlloc(bytes); }

void StorageFree(void* block) {
  if (block) RawFree(block);
}

void* GameStorage_Alloc(std::size_t bytes, const char* /*label*/) { return RawAlloc(bytes); }

void* GameStorage_OtherAlloc(std::size_t bytes, const char* /*label*/) { return RawAlloc(bytes); }

unsigned char GameStorage_Free(void* block, const char* /*label*/) {
  if (!block) return 0;
  RawFree(block);
  return 1;
}

void OutOfStorage(const char* site) {
  std::string text = site ? site : "";
  text += ": out of storage";
  LibraryFatal(text.c_str());
}

}  // namespace vrt
