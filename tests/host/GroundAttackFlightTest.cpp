// A ground attack flown in the stand-in host: two Bristols bomb a German field from their Bombing
// waypoint with the AI flying for the player, 16 frames a second (one world step a frame). The
// mission log tells the run, the releases and the passes; the same mission twice logs the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class GroundAttackFlightTest : public HostFlightFixture {
 protected:
  HostRun FlyBombing(const std::string& run) {
    return Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/ground_attack_mission.xml",
               "--fps 16 --trace 0.25", run, 6000, AiFliesForPlayer);
  }
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(GroundAttackFlightTest, TwoBristolsBombTheFieldInTwoPassesAndFlyOn) {
  const HostRun run = FlyBombing("first");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int target = Find(run.log, "A2S TARGET");
  ASSERT_GE(target, 0) << Text(run.log);
  const int run1 = Find(run.log, "A2S_RUN_SHORT", target);
  ASSERT_GE(run1, 0) << Text(run.log);
  ASSERT_GE(Find(run.log, "A2S_HIT", run1), 0) << Text(run.log);
  // "two": two bombs a release, one release a pass.
  EXPECT_EQ(Count(run.log, "\t2\tLAUNCH\tbomb\tok"), 4) << Text(run.log);
  EXPECT_EQ(Count(run.log, "currPasses ++"), 4);
  EXPECT_GE(Find(run.log, "A2S::Terminate(PASSES)", run1), 0);
}

TEST_F(GroundAttackFlightTest, TheBombingMissionFlownTwiceIsTheSameFlight) {
  const HostRun first = FlyBombing("twice");
  const HostRun second = FlyBombing("twice");
  ASSERT_GE(Count(first.log, "LAUNCH\tbomb"), 2) << Text(first.log);
  ExpectSameFlight(first, second);
}

// A lone S.E.5a's dive attack flown from a fixture: it dives, pulls up and climbs out, never below
// 50 m above the ground (25 m there) on the pull-up. Gives the run and where its dive and its
// first pull-up stand in the log.
class DiveFlightTest : public GroundAttackFlightTest {
 protected:
  HostRun FlyDive(const char* mission, const char* folder, int& diving, int& pullUp) {
    HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures" / mission, "--fps 16 --trace 0.25",
                      folder, 2400, AiFliesForPlayer);
    EXPECT_EQ(run.exitCode, 0) << Text(run.log);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    diving = Find(run.log, "A2S_DIVING");
    pullUp = Find(run.log, "A2S_PULL_UP", std::max(diving, 0));
    EXPECT_GE(diving, 0) << Text(run.log);
    EXPECT_GE(pullUp, 0) << Text(run.log);
    EXPECT_GE(Find(run.log, "A2S_CLIMB_OUT", std::max(pullUp, 0)), 0);
    double lowest = 1e9;
    for (const std::string& line : run.out) {
      if (line.rfind("TRACE\t", 0) != 0 || line.find("pullUp") == std::string::npos) continue;
      std::istringstream in(line.substr(6));
      double t = 0, east = 0, north = 0, altitude = 0;
      std::string id;
      in >> t >> id >> east >> north >> altitude;
      lowest = std::min(lowest, altitude);
    }
    EXPECT_LT(lowest, 1e9);
    EXPECT_GE(lowest - 25.0, 50.0);
    return run;
  }
};

// The strafing pass on the lorry, the fixed gun laid through the attack's aiming record: its rounds
// strike the lorry in the dive.
TEST_F(DiveFlightTest, AStrafingPassStrikesTheLorryPullsUpAboveFiftyMetresAndClimbsOut) {
  int diving = -1, pullUp = -1;
  const HostRun run = FlyDive("strafing_mission.xml", "strafe", diving, pullUp);
  ASSERT_GE(diving, 0);
  ASSERT_GT(pullUp, diving);
  int hits = 0;
  for (int i = diving; i < pullUp; ++i)
    hits += run.log[static_cast<size_t>(i)].find("\thit\t0x00001389\t") != std::string::npos;
  EXPECT_GT(hits, 0) << Text(run.log);
}

}  // namespace
