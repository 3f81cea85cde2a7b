#pragma once
// The one random generator of a program, with the forms toolkit's semantics: Rnd gives a Single in
// [0, 1) from a 24-bit linear congruential sequence; Randomize(seed) restarts it. A fixed seed
// gives a fixed sequence, so tests can fix a campaign's dice.

#include <cstdint>

namespace drav::sys {

class Random {
 public:
  Random() = default;
  explicit Random(uint32_t seed) { Randomize(seed); }

  float Rnd();
  // The toolkit's Rnd(0): the last number again, without advancing.
  float LastRnd() const;
  void Randomize(uint32_t seed);
  // Seeds from the wall clock; call once at program start, never inside a loop.
  void RandomizeFromClock();

  // The whole part of Rnd * count + low: a uniform integer in [low, low + count).
  int Uniform(int low, int count) { return low + static_cast<int>(Rnd() * static_cast<float>(count)); }

 private:
  uint32_t state_ = 0x50000;  // the toolkit's start value without Randomize
};

}  // namespace drav::sys
