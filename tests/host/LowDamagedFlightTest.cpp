// A fighter with both wings shot about, 120 m over flat ground, in the stand-in host: the ground
// avoidance's pull-up climbs it clear of the ground and hands it back to its pilot, who flies on
// (here his route turns west, or he goes home), never into the ground. The pull-up once held it
// wings level under the height it hands back at, and it flew straight on for the rest of the flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "HostFlightSupport.h"

namespace {

constexpr const char* kId = "0x04010001";
constexpr double kGround_met = 25.0;  // the world file's elevation
// The pull-up hands back over level ground at the pilots' minimum height plus 30 m (the default
// 150 m).
constexpr double kHandBackAgl_met = 180.0;
// The air start's heading (south) and the flight's time: the route turns west 8 km on, some three
// minutes at the damaged machine's speed.
constexpr double kStartHeading_deg = 180.0;
constexpr int kMinutes = 8;

class LowDamagedFlightTest : public HostFlightFixture {};

TEST_F(LowDamagedFlightTest, ALowFighterWithItsWingsShotAboutClimbsClearAndFliesOn) {
  const fs::path script = scratch_.Path() / "wings.txt";
  std::ofstream(script) << "16 damage " << kId << " left_wing 0.45\n16 damage " << kId
                        << " right_wing 0.45\n";
  for (const char* type : {"SE5_Sqd", "FokkerD7_Sqd"}) {
    SCOPED_TRACE(type);
    const fs::path mission = WithType(type, "low_damaged_mission.xml", {"1001"});
    const HostRun flown = Fly(mission, "--fps 16 --trace 2 --script '" + script.string() + "'", type,
                              16 * 60 * kMinutes, AiFliesForPlayer);
    ASSERT_EQ(flown.exitCode, 0) << Text(flown.log);
    EXPECT_EQ(Find(flown.log, "EXCEPTION"), -1) << Text(flown.log);
    EXPECT_EQ(Find(flown.log, "\tdestroyed\t"), -1) << Text(flown.log);
    double highest = 0.0, lowest = 1e9, turned = 0.0;
    int samples = 0;
    for (const auto& [time, aircraft] : TraceSamples(flown.out)) {
      const auto it = aircraft.find(kId);
      if (it == aircraft.end() || time < 4.0) continue;
      ++samples;
      highest = std::max(highest, it->second.altitude - kGround_met);
      lowest = std::min(lowest, it->second.altitude - kGround_met);
      const double off = std::fabs(std::remainder(it->second.heading - kStartHeading_deg, 360.0));
      turned = std::max(turned, off);
    }
    ASSERT_GT(samples, 100) << Text(flown.out);
    EXPECT_GT(highest, kHandBackAgl_met);
    EXPECT_GT(lowest, 60.0);
    // Its route's turn west, or the way home to the north.
    EXPECT_GT(turned, 60.0);
  }
}

}  // namespace
