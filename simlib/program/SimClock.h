#pragma once
// The simulation clock: the host's clock variables, kept in step with the library's world time
// so that host code reading them sees the library's time. The counter is the host's performance
// counter (virtual in the stand-in host, so runs are deterministic).

#include <cstdint>

namespace vrt {

inline constexpr int64_t kTicksPerDay = 22118400;  // 86400 s x 256

struct SimClock {
  int64_t frequency = 0;
  double secondsPerTick = 0.0;
  double msPerTick = 0.0;
  int64_t twoSecondCount = 0;
  int64_t counterNow = 0;
  int32_t msNow = 0;
  int64_t counterAtLastCheck = 0;
  // Counter ticks that make one simulated second; 0 stops the clock.
  int64_t ticksPerSimSecond = 0;
  int64_t pendingTicksPerSimSecond = 0;
  // Fraction carried between clock updates, in counter ticks x 256.
  int64_t remainder = 0;
  // Simulated time of day in 1/256 s.
  int32_t timeOfDay = 0;
  uint8_t inLoop = 0;
  bool initialised = false;
  double elapsedStart = -1.0;
};

SimClock& TheSimClock();

void InitSimClock();
int64_t ReadSimClock();
double SimClockSeconds();
double SimClockElapsed();
void SetSimTimeOfDay(int64_t ticks);
// Clamped to the simulation.xml limits unless the world's compression override is set.
void SetTimeCompression(float compression);

}  // namespace vrt
