// A hint to the processor to fetch a block into the cache ahead of its use; it reads and changes
// nothing, and an address no longer in use is harmless.
#pragma once

#include <cstddef>

namespace vrt {

inline void PrefetchBytes(const void* at, size_t bytes) {
  constexpr size_t kLine = 64;
  if (at == nullptr) return;
  const char* first = static_cast<const char*>(at);
  for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
}

}  // namespace vrt
