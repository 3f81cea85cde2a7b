// Mates of one flight keep their distance over their field: a flight of four F.E.2bs circling it,
// flying the circuit and rolling out on its lanes never touch and never close to within a span.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class KeepDistanceFlightTest : public HostFlightFixture {
 protected:
  // Touches of two aircraft in the run, as the mission log reports each contact's damage.
  static int Touches(const HostRun& run) {
    int touches = 0;
    for (int at = Find(run.log, "Impact Damage From Aircraft"); at >= 0;
         at = Find(run.log, "Impact Damage From Aircraft", at + 1))
      ++touches;
    return touches;
  }
  // Trace samples of two aircraft in the air closer than `distance` metres.
  static int Closer(const HostRun& run, double distance) {
    int close = 0;
    for (const auto& [t, at] : TraceSamples(run.out))
      for (const auto& [a, p] : at)
        for (const auto& [b, q] : at) {
          if (a >= b) continue;
          const double d =
              std::hypot(std::hypot(p.east - q.east, p.north - q.north), p.altitude - q.altitude);
          close += d < distance;
        }
    return close;
  }
};

// Four F.E.2bs air-started south of Clairmarais circle the field down and land in turn. Lanes on
// the field lie a span and a little apart: two that landed seconds apart on neighbouring lanes
// touched wing tips in the roll-out, and the player's machine was put out of action.
TEST_F(KeepDistanceFlightTest, AFlightOfFE2bsLandingAtTheirFieldNeverTouch) {
  const fs::path mission = scratch_.Path() / "fe2b_home.xml";
  std::string text =
      FileText(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/home_field_landing_mission.xml");
  ReplaceAll(text, "\"SE5_Sqd\"", "\"FE2b_Sqd\"");
  const std::string wingman = "<Unit ID=\"1002\" Type=\"FE2b_Sqd\"/>";
  ASSERT_NE(text.find(wingman), std::string::npos);
  ReplaceAll(text, wingman,
             wingman + "<Unit ID=\"1003\" Type=\"FE2b_Sqd\"/><Unit ID=\"1004\" Type=\"FE2b_Sqd\"/>");
  std::ofstream(mission, std::ios::binary) << text;
  const HostRun run = Fly(mission, "--fps 16 --trace 0.25", "fe2b", 16 * 60 * 60, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  for (const char* id : {"0x04010001", "0x04010002", "0x04010003", "0x04010004"})
    EXPECT_GE(Find(run.log, std::string(id) + "\tFE2b_Sqd\tDONE\t"), 0) << id << Text(run.log);
  EXPECT_EQ(Touches(run), 0) << Text(run.log);
  // The type's span is 14.5 m.
  EXPECT_EQ(Closer(run, 15.0), 0);
}

// A flight of four home to Clairmarais with the player, the AI flying for him, as the leader's
// wingman: they circle down, fly the circuit and land in turn, the player after the two behind
// him, and never touch.
TEST_F(KeepDistanceFlightTest, ThePlayerAsWingmanNeverTouchesHisLeaderCirclingAndOnTheApproach) {
  for (const char* type : {"SE5_Sqd", "Camel_Sqd", "BristolF2B_Sqd", "FE2b_Sqd"}) {
    SCOPED_TRACE(type);
    std::string text =
        FileText(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/home_field_landing_mission.xml");
    ReplaceAll(text, "\"SE5_Sqd\"", std::string("\"") + type + "\"");
    ReplaceAll(text, " IsPlayer=\"y\"", "");
    ReplaceAll(text, "<Unit ID=\"1002\" Type=\"" + std::string(type) + "\"",
               "<Unit ID=\"1002\" Type=\"" + std::string(type) + "\" IsPlayer=\"y\"");
    const std::string player = "IsPlayer=\"y\"/>";
    ASSERT_NE(text.find(player), std::string::npos);
    ReplaceAll(text, player,
               player + "<Unit ID=\"1003\" Type=\"" + type + "\"/><Unit ID=\"1004\" Type=\"" + type + "\"/>");
    const fs::path mission = scratch_.Path() / (std::string(type) + "_wingman.xml");
    std::ofstream(mission, std::ios::binary) << text;
    const HostRun run = Fly(mission, "--fps 16 --trace 0.25", type, 16 * 60 * 60, AiFliesForPlayer);
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    EXPECT_GE(Find(run.log, std::string("0x04010002\t") + type + "\tDONE\t"), 0) << Text(run.log);
    EXPECT_EQ(Touches(run), 0) << Text(run.log);
  }
}

}  // namespace
