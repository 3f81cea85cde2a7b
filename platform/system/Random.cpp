#include "platform/system/Random.h"

#include <chrono>

namespace drav::sys {

namespace {
constexpr uint32_t kMask = 0xFFFFFF;
}

float Random::Rnd() {
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & kMask;
  return static_cast<float>(state_) / 16777216.0f;
}

float Random::LastRnd() const { return static_cast<float>(state_) / 16777216.0f; }

void Random::Randomize(uint32_t seed) {
  // Fold all 32 bits into the 24-bit state so that nearby seeds start far apart.
  state_ = (seed ^ (seed >> 8) ^ (seed << 8) ^ 0x50000u) & kMask;
}

void Random::RandomizeFromClock() {
  const auto t = std::chrono::system_clock::now().time_since_epoch().count();
  Randomize(static_cast<uint32_t>(t ^ (t >> 32)));
}

}  // namespace drav::sys
