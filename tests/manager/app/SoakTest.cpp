// One career played unattended from enlistment through the program's own widgets: a pilot
// enlisted through the squadron finder, then day after day as the clock brings the flights, each
// flown in VED3. After every day the road test's checks hold, and the long run's: the date only
// moves forward, the missions count up by one a flight, victories and claims never fall, the logs
// agree with the dossier, the event table ends with its end row, the day's squadron tables are
// collated before the briefing is offered, no file grows without bound and the hub shows the
// dossier's date. DRAV_SOAK_DAYS sets how many campaign days are lived (a month by default);
// DRAV_SOAK_FRAMES the frames a flight is given (the road test's 160 by default; more lets the
// library fly more of the sortie); DRAV_SOAK_SQUADRON the 1917 fighter squadron the finder is
// taken up on (No. 20 by default), DRAV_SOAK_REGION the finder's region for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/manager/app/CareerDays.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;

namespace {

long EnvNumber(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : otherwise;
}

TEST(SoakTest, ACareerPlayedUnattendedKeepsEveryCheck) {
  const long wanted = EnvNumber("DRAV_SOAK_DAYS", 31);
  const char* named = std::getenv("DRAV_SOAK_SQUADRON");
  const std::string squadron = named && *named ? named : "20Sqn";
  SampleInstallation inst;
  CareerDays career(inst);
  career.soakChecks = true;
  std::string shown;  // what the program said, while it ran
  if (const long frames = EnvNumber("DRAV_SOAK_FRAMES", 0); frames > 0) {
    inst.store->SaveSetting(settings::kManagerApp, handover::kHostSection, handover::kHostFrameBudgetKey,
                            std::to_string(frames));
    inst.store->SaveSetting(settings::kManagerApp, handover::kHostSection, handover::kHostTimeoutKey, "900");
  }
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    const char* region = std::getenv("DRAV_SOAK_REGION");
    career.Enlist(hooks, squadron, 2, region ? region : "");
    if (::testing::Test::HasFatalFailure()) return;
    career.Run(hooks, wanted);
    shown = career.Shown();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  std::cout << "Soak of " << career.squadron << ": " << career.dayNumbers.size() << " days, "
            << career.flights << " flights, last at " << career.lastDate << ", " << career.secondsPerDay
            << " s a day" << (career.CareerOver() ? " (career over)" : "") << "\n  "
            << runtime::Join(career.days, "\n  ") << "\nsizes:\n  " << runtime::Join(career.sizeNotes, "\n  ")
            << "\n";
  EXPECT_EQ(career.squadron, squadron);
  // The career ran as long as asked, to its end, or to the last day the installed periods
  // allow, where the program said so and closed the hub.
  const bool dataEnded =
      !career.hubClosedAt.empty() && shown.find("The campaign cannot go on into") != std::string::npos;
  EXPECT_TRUE(static_cast<long>(career.dayNumbers.size()) > wanted || career.CareerOver() || dataEnded)
      << "stopped at " << career.lastDate << "\n"
      << shown;
  if (dataEnded) std::cout << "The installed periods end: the hub closed on " << career.hubClosedAt << "\n";
  EXPECT_GE(career.flights, 1);
}

// A home-defence career, found through the finder in England, flies: its single seaters need no
// observers, and the two activities its squadron lists are enough for the day's mission type.
TEST(SoakTest, AHomeDefenceCareerFlies) {
  SampleInstallation inst;
  CareerDays career(inst);
  career.soakChecks = true;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    career.Enlist(hooks, "39Sqn", 2, "England");
    if (::testing::Test::HasFatalFailure()) return;
    career.Run(hooks, 6);
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  std::cout << runtime::Join(career.days, "\n") << "\n";
  EXPECT_EQ(career.squadron, "39Sqn");
  EXPECT_GE(career.flights, 2) << runtime::Join(career.days, "\n") << "\n" << career.Shown();
}

// The last day the installation lets a career fly, as the clock's advance would leave the dossier:
// the advance to the next day says why the career cannot go on and the hub closes, the new date is
// kept, and a later entry says so again without opening the hub, so no flight is flown or counted
// at the same moment twice.
struct LastDay {
  const char* what;
  const char* enlistIn;  // a squadron to enlist in through the finder; the sample pilot otherwise
  int day, month;        // the last day, in 1917
  const char* closedIn;  // the month of the campaign date when the hub closes
  const char* told;      // what the program says then
};

class LastDayTest : public ::testing::TestWithParam<LastDay> {};

TEST_P(LastDayTest, SaysWhyAndFliesNoMore) {
  const LastDay c = GetParam();
  SampleInstallation inst;
  CareerDays career(inst);
  int missions = 0;
  std::size_t toldBefore = 0, toldAfter = 0;
  bool hubAgain = true;
  std::string shown;
  const auto told = [&] {
    const std::string text = career.Shown();
    std::size_t n = 0;
    for (auto at = text.find(c.told); at != std::string::npos; at = text.find(c.told, at + 1)) ++n;
    return n;
  };
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    if (*c.enlistIn) career.Enlist(hooks, c.enlistIn);
    if (::testing::Test::HasFatalFailure()) return;
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    ASSERT_TRUE(hooks.Hub()->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !hooks.Campaign()->Hub().Locked(); }, 5000));
    GlobalVars& g = inst.live->ctx.g;
    g.GCampaignDay = static_cast<int16_t>(c.day), g.GCampaignMonth = static_cast<int16_t>(c.month);
    g.GCampaignHour = 6, g.GCampaignMinute = 0;
    hooks.Hub()->close();
    QApplication::processEvents();
    ASSERT_TRUE(hooks.Menu()->isVisible());

    career.Run(hooks, 5);
    if (::testing::Test::HasFatalFailure()) return;
    // The advance may pass days without a flight before it stops.
    EXPECT_NE(career.hubClosedAt.find(c.closedIn), std::string::npos) << runtime::Join(career.days, "\n");
    missions = g.GMissionsFlown;
    const int16_t day = g.GCampaignDay, month = g.GCampaignMonth;
    toldBefore = told();
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    QApplication::processEvents();
    hubAgain = hooks.Hub()->isVisible();
    toldAfter = told();
    shown = career.Shown();
    EXPECT_EQ(g.GMissionsFlown, missions);
    EXPECT_EQ(g.GCampaignDay, day);
    EXPECT_EQ(g.GCampaignMonth, month);
    EXPECT_TRUE(hooks.Menu()->isVisible());
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  std::cout << runtime::Join(career.days, "\n") << "\n";
  EXPECT_GE(toldBefore, 1u) << shown;
  EXPECT_FALSE(hubAgain);
  // Said again, as often as the first time.
  EXPECT_EQ(toldAfter, 2 * toldBefore) << shown;
  // The folders named are the player's own, as his system shows them.
  EXPECT_EQ(shown.find("C:\\"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Careers, LastDayTest,
                         ::testing::Values(LastDay{"SquadronTypesNotInstalled", "", 31, 10, "Nov. 1917",
                                                   "Aircraft S.E.5a not available yet"},
                                           LastDay{"DatePastTheInstalledPeriods", "20Sqn", 31, 12,
                                                   "Jan. 1918",
                                                   "The campaign cannot go on into January 1918"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
