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
    Entry& e = entries_[Slot(in)];
    hit = e.used && std::memcmp(e.in, in, sizeof e.in) == 0;
    if (!hit) {
      std::memcpy(e.in, in, sizeof e.in);
      e.used = true;
    }
    return e.answer;
  }

 private:
  struct Entry {
    double in[kInputs] = {};
    Answer answer{};
    bool used = false;
  };

  static size_t Slot(const double (&in)[kInputs]) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const double d : in) {
      uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      h = (h ^ bits) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h >> 17) & (kSlots - 1);
  }

  std::array<Entry, kSlots> entries_{};
};

}  // namespace vrt
