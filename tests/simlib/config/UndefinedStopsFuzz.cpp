// libFuzzer target that does one undefined thing, a signed overflow, on the input "overflow" of
// its seed corpus. Its short run must fail: an undefined-behaviour report ends every fuzz run as a
// crash does (docs/fuzzing.md), so that a short run in CI cannot pass over one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

volatile int sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 8 && std::memcmp(data, "overflow", 8) == 0) {
    volatile int most = std::numeric_limits<int>::max();
    sink = most + static_cast<int>(size);
  }
  return 0;
}
