// One S.E.5 flown by a novice attacking one DFW C.V two-seater in the stand-in host: flown once as
// an AI machine and once as the player's machine with the library flying it, it is the same fight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

constexpr const char* kFighter = "0x04010001";
constexpr const char* kTwoSeater = "0x04010002";

class TwoSeaterAttackFlightTest : public HostFlightFixture {
 protected:
  // The fixture's mission; with `player` the attacking S.E.5 is the player's, in place of the lone
  // S.E.5 far off. The same two machines fight either way.
  fs::path Mission(bool player) {
    const fs::path mission = scratch_.Path() / (player ? "player.xml" : "ai.xml");
    fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/lone_two_seater_mission.xml", mission,
                  fs::copy_options::overwrite_existing);
    if (player)
      EditFile(mission, [](std::string& text) {
        ReplaceAll(text, "<Unit ID=\"901\" Type=\"SE5_Sqd\" Skill=\"1\" IsPlayer=\"y\"/>",
                   "<Unit ID=\"901\" Type=\"SE5_Sqd\" Skill=\"1\"/>");
        ReplaceAll(text, "<Unit ID=\"1001\" Type=\"SE5_Sqd\" Skill=\"1\"/>",
                   "<Unit ID=\"1001\" Type=\"SE5_Sqd\" Skill=\"1\" IsPlayer=\"y\"/>");
      });
    return mission;
  }

  // The two fighting machines' trace lines, their pilots' doings without the player's mark, and
  // the mission log's rounds and hits of either.
  static std::vector<std::string> Fight(const HostRun& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.out) {
      std::vector<std::string> f = Fields(line);
      if (f.size() <= 8 || f[0] != "TRACE" || (f[2] != kFighter && f[2] != kTwoSeater)) continue;
      if (f[8].rfind("pl|", 0) == 0) f[8] = f[8].substr(3);
      std::string text;
      for (const std::string& field : f) text += field + "\t";
      lines.push_back(text);
    }
    for (const std::string& line : run.log) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() > 4 && (f[2] == kFighter || f[2] == kTwoSeater) && (f[3] == "rounds" || f[3] == "hit"))
        lines.push_back(line);
    }
    return lines;
  }
};

// A new pilot's first flights lost machines to two-seaters' observers, attacked from within their
// arc of fire. The library flying the player's machine attacks as an AI novice does, to the step:
// its chase from below and behind or, by the novices' odds of the settings, its plain pursuit.
TEST_F(TwoSeaterAttackFlightTest, ThePlayersMachineAttacksALoneTwoSeaterAsAnAINoviceDoes) {
  for (const char* minute : {"00", "01", "02", "03"}) {
    SCOPED_TRACE(minute);
    const std::string args = std::string("--fps 16 --clock 1917-08-15T09:") + minute + " --trace 0.25";
    const HostRun ai = Fly(Mission(false), args, std::string("ai") + minute, 9600, AiFightsToTheEnd);
    const HostRun player = Fly(Mission(true), args, std::string("player") + minute, 9600, AiFightsToTheEnd);
    ASSERT_EQ(ai.exitCode, 0) << Text(ai.out);
    ASSERT_EQ(player.exitCode, 0) << Text(player.out);
    ASSERT_GE(Find(player.log, std::string("\tAircraft::Init\tSE5_Sqd\t") + kFighter + "\tplayer"), 0);
    // The fight is fought: the S.E.5 chases the two-seater within 300 m and its observer fires.
    int close = 0, observer = 0;
    for (const auto& [t, at] : TraceSamples(ai.out)) {
      if (!at.count(kFighter) || !at.count(kTwoSeater)) continue;
      const Sample& a = at.at(kFighter);
      const Sample& b = at.at(kTwoSeater);
      close += std::hypot(std::hypot(a.east - b.east, a.north - b.north), a.altitude - b.altitude) < 300.0;
    }
    for (const RoundsLine& r : RoundsOf(ai, kTwoSeater)) observer += r.gun == "Parabellum" ? r.launched : 0;
    EXPECT_GT(close, 0);
    EXPECT_GT(observer, 0);
    EXPECT_EQ(Text(Fight(ai)), Text(Fight(player)));
  }
}

}  // namespace
