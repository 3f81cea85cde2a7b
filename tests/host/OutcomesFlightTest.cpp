// The outcome files of a flight in the stand-in host when the run fails: a game exception raised
// in the host at 90 s ends the run unfinished, with the outcomes of the last world minute kept and
// no end row in the event table.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HostFlightSupport.h"

namespace {

class OutcomesFlightTest : public HostFlightFixture {};

TEST_F(OutcomesFlightTest, AGameExceptionEndsTheRunUnfinishedWithTheLastMinutesOutcomes) {
  const fs::path script = scratch_.Path() / "throw.txt";
  std::ofstream(script) << "1440 throw 0\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/damage_mission.xml",
                          "--fps 16 --script '" + script.string() + "'", "throw", 3000);
  EXPECT_EQ(run.exitCode, 1) << Text(run.out);
  EXPECT_NE(Find(run.log, "scripted game exception"), -1) << Text(run.log);
  const fs::path user = scratch_.Path() / "throw/AppData/JDX_Games/JDXWW1 Brellmoor";
  const std::vector<std::string> table = Lines(user / "vrtData.dat", 0);
  ASSERT_GE(table.size(), 44u);  // the title and a row every 2 s
  EXPECT_EQ(Find(table, ";MissionEnded;"), -1);
  EXPECT_NE(Find(table, ";Periodic;"), -1);
  // The minute's document, whole: a run that ended at 90 s would say 0:02.
  const std::vector<std::string> outcomes = Lines(user / "outcomes.xml", 0);
  ASSERT_FALSE(outcomes.empty());
  EXPECT_EQ(outcomes.back(), "</Outcomes>");
  EXPECT_NE(Find(outcomes, "MissionDuration=\"0:01\""), -1) << Text(outcomes);
  for (const auto& entry : fs::directory_iterator(user))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
