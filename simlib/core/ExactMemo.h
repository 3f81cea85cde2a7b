// A table of the answers of a costly pure function of a few doubles, found again by the exact
// bit patterns of the inputs (-0 and +0, and each NaN, stay apart): an answer asked again with
// the same inputs is read back, never worked out a second time and never approximated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vrt {

// kSlots (a power of two) answers, each slot holding the last inputs that fell into it.
template <int kInputs, class Answer, int kSlots>
class ExactMemo {
  static_assert((kSlots & (kSlots - 1)) == 0, "the slot count is a power of two");

 public:
  // The slot of the inputs; `hit` says whether it holds their answer. On a miss the slot is
  // taken for the inputs: the caller stores their answer in it before the next look-up.
  Answer& Lookup(const double (&in)[kInputs], bool& hit) {
    uint64_t bits[kInputs];
    std::memcpy(bits, in, sizeof bits);
    uint64_t h = 0;
    for (const uint64_t b : bits) h = (h + b) * 0x9E3779B97F4A7C15ull;
    // The top bits: the multiplications carry a change in any input bit up to them.
    Entry& e = entries_[kSlots == 1 ? 0 : static_cast<size_t>(h >> (64 - SlotBits()))];
    hit = e.used;
    for (int i = 0; hit && i < kInputs; ++i) hit = e.bits[i] == bits[i];
    if (!hit) {
      std::memcpy(e.bits, bits, sizeof bits);
      e.used = true;
    }
    return e.answer;
  }

 private:
  static constexpr int SlotBits() {
    int bits = 0;
    while ((1 << bits) < kSlots) ++bits;
    return bits;
  }
  struct Entry {
    uint64_t bits[kInputs] = {};
    Answer answer{};
    bool used = false;
  };

  std::array<Entry, kSlots> entries_{};
};

}  // namespace vrt
