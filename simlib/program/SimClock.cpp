#include "simlib/program/SimClock.h"

#include <algorithm>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Markers.h"
#include "simlib/host/HostInterface.h"
#include "simlib/program/World.h"

namespace vrt {

SimClock& TheSimClock() { return CurrentLibraryState<SimClock>(); }

void InitSimClock() {
  SimClock& c = TheSimClock();
  c.frequency = Hosts().process ? Hosts().process->PerformanceFrequency() : 1;
  if (c.frequency <= 0) c.frequency = 1;
  c.secondsPerTick = 1.0 / static_cast<double>(c.frequency);
  c.msPerTick = c.secondsPerTick * 1000.0;
  c.twoSecondCount = 2 * c.frequency;
  c.inLoop = 0;
  c.initialised = true;
}

int64_t ReadSimClock() {
  SimClock& c = TheSimClock();
  if (!c.initialised) InitSimClock();
  c.counterNow = Hosts().process ? Hosts().process->PerformanceCounter() : 0;
  c.msNow = static_cast<int32_t>(static_cast<double>(c.counterNow) * c.msPerTick);
  return c.counterNow;
}

double SimClockSeconds() { return static_cast<double>(ReadSimClock()) * TheSimClock().secondsPerTick; }

double SimClockElapsed() {
  SimClock& c = TheSimClock();
  const double now = SimClockSeconds();
  if (c.elapsedStart < 0.0) {
    c.elapsedStart = now;
    return 0.0;
  }
  return now - c.elapsedStart;
}

void SetSimTimeOfDay(int64_t ticks) {
  SimClock& c = TheSimClock();
  c.timeOfDay = static_cast<int32_t>(ticks % kTicksPerDay);
  c.remainder = 0;
  c.counterAtLastCheck = ReadSimClock();
}

void SetTimeCompression(float compression) {
  World& world = TheWorld();
  SimClock& c = TheSimClock();
  if (!c.initialised) InitSimClock();
  if (world.compressionOverride != 0) {
    world.timeCompression = compression;
  } else {
    const DevRecord& dev = SimulationXML().dev;
    const double low = SettingOr(dev.minTimeCompression, 1.0);
    const double high = SettingOr(dev.maxTimeCompression, 16.0);
    world.timeCompression =
        static_cast<float>(std::clamp(static_cast<double>(compression), low, std::max(low, high)));
  }
  c.pendingTicksPerSimSecond = world.timeCompression > 0.0f
                                   ? static_cast<int64_t>(static_cast<double>(c.frequency) /
                                                          static_cast<double>(world.timeCompression))
                                   : 0;
  if (c.ticksPerSimSecond != 0) c.ticksPerSimSecond = c.pendingTicksPerSimSecond;
  world.warpState = compression == 1.0f ? 0 : 3;
}

}  // namespace vrt
