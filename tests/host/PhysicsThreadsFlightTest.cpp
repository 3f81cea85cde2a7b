// Missions flown in the stand-in host with the aircraft's physics steps on 1, 2, 4, 8 and 15 threads:
// the outcome file, the event table (time stamps masked), the mission log and the host's own
// output (its trace of every aircraft) are the same, byte for byte, for every count; only the
// run's closing line of the threads differs, and it shows that steps did run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class PhysicsThreadsFlightTest : public HostFlightFixture {
 protected:
  struct Flown {
    int exitCode = -1;
    std::string outcomes, table;
    std::vector<std::string> log, out;
    std::string threadsLine;
  };
  // The first line where two texts part, for the failure message.
  static std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string left = i < a.size() ? a[i] : "(end)", right = i < b.size() ? b[i] : "(end)";
      if (left != right) return "line " + std::to_string(i) + ":\n  " + left + "\n  " + right;
    }
    return "";
  }
  Flown FlyOn(int threads, const fs::path& mission, const std::string& args, int frames,
              const std::function<void(const fs::path& install)>& edit) {
    environment_ = extraEnvironment_ + " DRAV_PHYSICS_THREADS=" + std::to_string(threads);
    const std::string run = "threads" + std::to_string(threads);
    HostRun flown = Fly(mission, args, run, frames, edit);
    Flown result;
    result.exitCode = flown.exitCode;
    // Each count flies in its own folder, which the lines that name a file show.
    for (std::vector<std::string>* lines : {&flown.log, &flown.out})
      for (std::string& line : *lines) ReplaceAll(line, "/" + run + "/", "/run/");
    for (std::string& line : flown.log) {
      // The process's virtual memory, a reading of the machine, grows with the threads' stacks.
      if (const size_t at = line.find("\tvirtMemUsed_megs\t"); at != std::string::npos) line.erase(at);
      if (line.rfind("\tphysics threads ", 0) == 0)
        result.threadsLine = line;
      else
        result.log.push_back(std::move(line));
    }
    result.out = std::move(flown.out);
    const fs::path user = scratch_.Path() / run / "AppData/JDX_Games/JDXWW1 Brellmoor";
    result.outcomes = FileText(user / "outcomes.xml");
    result.table = MaskedStamps(FileText(user / "vrtData.dat"));
    return result;
  }
  // Set before the flights (the pilots thinking apart).
  std::string extraEnvironment_;
  // Whether the flights' pilots think apart: asked for here, else as the environment the host
  // inherits asks (a run of the suite with the switch on).
  bool PilotsApart() const {
    if (extraEnvironment_.find("DRAV_PILOTS_APART=") != std::string::npos)
      return extraEnvironment_.find("DRAV_PILOTS_APART=1") != std::string::npos;
    const char* inherited = std::getenv("DRAV_PILOTS_APART");
    return inherited && std::string(inherited) == "1";
  }
  // Flies the mission at each count and holds every later flight to the first's files.
  void ExpectTheSameOnEveryCount(const fs::path& mission, const std::string& args, int frames,
                                 const std::function<void(const fs::path& install)>& edit) {
    const Flown one = FlyOn(1, mission, args, frames, edit);
    ASSERT_EQ(one.exitCode, 0) << Text(one.log);
    EXPECT_EQ(Find(one.log, "EXCEPTION"), -1) << Text(one.log);
    const std::string apart = PilotsApart() ? " pilots apart" : "";
    EXPECT_EQ(one.threadsLine, "\tphysics threads 1 steps apart 0" + apart);
    ASSERT_FALSE(one.outcomes.empty());
    ASSERT_GT(one.table.size(), 100u);
    for (int threads : {2, 4, 8, 15}) {
      SCOPED_TRACE(threads);
      const Flown many = FlyOn(threads, mission, args, frames, edit);
      EXPECT_EQ(many.exitCode, one.exitCode);
      EXPECT_EQ(many.outcomes, one.outcomes);
      EXPECT_EQ(many.table, one.table);
      EXPECT_TRUE(many.log == one.log) << FirstDifference(many.log, one.log);
      EXPECT_TRUE(many.out == one.out) << FirstDifference(many.out, one.out);
      // Steps did run apart: most of the flight is in the air, clear of the ground.
      const std::string head = "\tphysics threads " + std::to_string(threads) + " steps apart ";
      ASSERT_EQ(many.threadsLine.rfind(head, 0), 0u) << many.threadsLine;
      EXPECT_GT(std::stoll(many.threadsLine.substr(head.size())), 1000) << many.threadsLine;
      EXPECT_EQ(many.threadsLine.ends_with(" pilots apart"), !apart.empty()) << many.threadsLine;
    }
  }
};

TEST_F(PhysicsThreadsFlightTest, AFightAt2000MetresIsTheSameFightOnEveryCount) {
  // Four S.E.5s fight until one is shot down, their rounds' strikes and the systems they hit
  // drawn from the world's generator; the player's aircraft flies alone far off.
  ExpectTheSameOnEveryCount(
      fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/air_fight_player_apart_mission.xml",
      "--fps 16 --clock 1917-04-23T14:00 --trace 2", 9600, AiFightsToTheEnd);
}

TEST_F(PhysicsThreadsFlightTest, AFightWithThePilotsThinkingApartIsTheSameFightOnEveryCount) {
  // The same fight with each pilot on his own random streams and the damage ticks after all the
  // thinks: the rounds' strikes, the systems they hit and the guns' aim errors drawn apart.
  extraEnvironment_ = "DRAV_PILOTS_APART=1";
  ExpectTheSameOnEveryCount(
      fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/air_fight_player_apart_mission.xml",
      "--fps 16 --clock 1917-04-23T14:00 --trace 2", 9600, AiFightsToTheEnd);
}

// The outcome files' mission: take-off from Bailleul, an observer's notes, an S.E.5 and a balloon
// destroyed by scripted hits, the way home and the landing, the run ending by itself; on the ground
// and near it the steps take their turns on the world's thread. In one walk, and with the pilots
// thinking apart.
class GoldenMissionThreadsTest : public PhysicsThreadsFlightTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(GoldenMissionThreadsTest, ATakeOffFightAndLandingIsTheSameFlightOnEveryCount) {
  extraEnvironment_ = GetParam() ? "DRAV_PILOTS_APART=1" : "DRAV_PILOTS_APART=0";
  const fs::path script = scratch_.Path() / "golden.txt";
  std::ofstream(script) << "1600 cmd 0xCD\n"
                           "1600 cmd 0x10118\n"
                           "1601 cmd 0xCD\n"
                           "1920 hit 0x04010001 0x04010003 0x10001 100000\n"
                           "1921 damage 0x04010003 pilot 1\n"
                           "2400 hit 0x04010001 5003 0x10001 100000\n";
  ExpectTheSameOnEveryCount(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/outcomes_mission.xml",
                            "--fps 16 --clock 1917-05-04T10:30 --script '" + script.string() + "'", 16 * 3600,
                            AiFliesForPlayer);
}

INSTANTIATE_TEST_SUITE_P(PilotsApart, GoldenMissionThreadsTest, ::testing::Bool());

}  // namespace
