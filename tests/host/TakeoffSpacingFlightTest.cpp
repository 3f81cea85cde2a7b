// A flight of six of each bundled type takes off from Bailleul and forms up circling the field:
// no two of its machines touch on the field, in the take-off roll or in the climb-out. The places
// on the field stood closer than the big two-seaters' span, and wing tips met before the roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "HostFlightSupport.h"
#include "simlib/models/M3DModel.h"

namespace {

// Five simulated minutes at 60 frames a second: the whole flight off the ground and climbing.
constexpr int kFrames = 5 * 60 * 60;

class TakeoffSpacingFlightTest : public HostFlightFixture,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(TakeoffSpacingFlightTest, NoTwoMachinesOfTheFlightTouchTakingOffAndClimbingOut) {
  const std::string type = GetParam() + "_Sqd";
  const fs::path vic = WithType(type, "takeoff_landing_mission.xml", {"1001", "1002", "1003"});
  std::ifstream in(vic, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Three more of the type behind the vic, so that the lanes also hold queues.
  const std::string player = "<Unit ID=\"1003\" Type=\"" + type + "\" IsPlayer=\"y\"/>";
  ASSERT_NE(text.find(player), std::string::npos);
  std::string more = player;
  for (const char* id : {"1004", "1005", "1006"})
    more += "\n        <Unit ID=\"" + std::string(id) + "\" Type=\"" + type + "\"/>";
  ReplaceAll(text, player, more);
  std::ofstream(vic, std::ios::binary) << text;

  const HostRun run = Fly(vic, "--trace 0.25", "takeoff", kFrames, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  int rolled = 0;
  for (int at = Find(run.log, "\tTAKEOFF_ROLLING\t"); at >= 0;
       at = Find(run.log, "\tTAKEOFF_ROLLING\t", at + 1))
    ++rolled;
  EXPECT_EQ(rolled, 6) << Text(run.log);
  // The span, from the type's model: its box across the wings.
  vrt::KdString error;
  const auto model = vrt::LoadM3DFile(
      (std::string(DRAV_SOURCE_DIR) + "/data/host/aircraft/" + type + "/" + type + ".m3d").c_str(), error);
  ASSERT_TRUE(model) << error.CStr();
  float radius = 0;
  vrt::Vec3f low, high;
  model->GetRadiusAndBox(radius, low, high);
  const double span = std::fabs(high.x - low.x);
  // From the places on the field through the roll and the climb-out, no two closer than the span.
  int samples = 0;
  for (const auto& [t, at] : TraceSamples(run.out))
    for (const auto& [a, p] : at)
      for (const auto& [b, q] : at) {
        if (a >= b) continue;
        ++samples;
        const double d = std::hypot(std::hypot(p.east - q.east, p.north - q.north), p.altitude - q.altitude);
        ASSERT_GE(d, span) << a << " and " << b << " at " << t << " s";
      }
  EXPECT_GT(samples, 15 * 1000);
  const int touch = Find(run.log, "Impact Damage From Aircraft");
  EXPECT_EQ(touch, -1) << run.log[static_cast<size_t>(std::max(touch, 0))];
}

INSTANTIATE_TEST_SUITE_P(Types, TakeoffSpacingFlightTest, ::testing::ValuesIn(kBundledTypes),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
