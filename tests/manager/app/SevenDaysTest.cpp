// Seven campaign days of the sample pilot as a player lives them, on the sample installation as the
// run script lays it out: the program's own start-up, the menu's Campaign button, the hub, Go
// Briefing, the briefing's Fly, VED3 started by the manager with a short frame budget, the
// evaluation and its commit, and the clock's advance to the next flight, for seven campaign days. After
// each flight or day without one the pilot's files are read back by the program's own loader and
// agree with each other, the run log and what the hub shows, and the host's files the manager wrote
// load whole.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/manager/app/CareerDays.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;

namespace {

TEST(SevenDaysTest, TheSamplePilotLivesSevenCampaignDays) {
  SampleInstallation inst;
  CareerDays days(inst);
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) { days.Run(hooks, 7); });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_TRUE(run.exitedInOrder);
  // Seven campaign days one after the other as the clock brings them (a day the squadron does not
  // fly passes without a stop), and the morning of the eighth.
  ASSERT_EQ(days.dayNumbers.size(), 8u) << runtime::Join(days.days, "\n");
  for (std::size_t k = 1; k < days.dayNumbers.size(); ++k)
    EXPECT_GT(days.dayNumbers[k], days.dayNumbers[k - 1]) << runtime::Join(days.days, "\n");
  std::cout << runtime::Join(days.days, "\n") << "\n";
  EXPECT_GE(days.flights, 1) << runtime::Join(days.days, "\n");
  // The sample pilot's pending claim is judged within the week; the clock's briefing of it comes
  // up on the full-screen debrief notice.
  const auto notices = days.Notices();
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices.front().find("SPECIAL SQUADRON Briefing From The C.O."), std::string::npos)
      << notices.front();
  std::cout << runtime::Join(notices, "\n") << "\n";
}

}  // namespace
