// Seven campaign days of the sample pilot as a player lives them, on the sample installation as the
// run script lays it out: the program's own start-up, the menu's Campaign button, the hub, Go
// Briefing, the briefing's Fly, VED3 started by the manager with a short frame budget, the
// evaluation and its commit, and the clock's advance to the next flight, for seven campaign days. After
// each flight or day without one the pilot's files are read back by the program's own loader and
// agree with each other, the run log and what the hub shows, and the host's files the manager wrote
// load whole.

#include <gtest/gtest.h>

#include <iostream>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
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
  // A week of flights earns some 20 points each: far from a promotion at the shipped value.
  EXPECT_EQ(days.promotionValue, 1000);
  EXPECT_EQ(days.lastRank, days.firstRank) << runtime::Join(days.days, "\n");
  // The sample pilot's pending claim is judged within the week; the clock's briefing of it comes
  // up on the full-screen debrief notice.
  const auto notices = days.Notices();
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices.front().find("SPECIAL SQUADRON Briefing From The C.O."), std::string::npos)
      << notices.front();
  std::cout << runtime::Join(notices, "\n") << "\n";
}

// A flight flown and judged moves the career on, whatever the program does next: its save moved the
// clock on to the next flight, and the hub left and entered again, or the program ended and started
// again, stands at that time and offers that flight (Go Briefing, the next mission's advance beside
// it), with the flown one logged once.
TEST(SevenDaysTest, AFlownFlightStaysFlownWhenTheProgramStartsAgain) {
  SampleInstallation inst;
  CareerDays days(inst);
  // The next day's flight (a day the weather keeps on the ground passes to the next), then the hub
  // left for the menu.
  const auto flyADay = [&days](app::ProgramHooks& hooks) {
    const int before = days.flights;
    for (int k = 0; k < 6 && days.flights == before; ++k) {
      days.FlyTheDayAndLeave(hooks);
      if (::testing::Test::HasFatalFailure() || days.flights > before) return;
      days.EnterHub(hooks);
      days.NextMission();
      days.LeaveHub();
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(days.flights, before + 1) << runtime::Join(days.days, "\n");
  };
  const auto now = [&days] {
    return days.Vars()->Entry().GCampaignDateText + " " + days.Vars()->Entry().GCampaignTimeText;
  };
  // The hub's clock runs a campaign minute for each minute of the wall clock: a minute or two on is
  // still the same time.
  const auto minutes = [&days] {
    const GlobalVars& g = *days.Vars();
    return (DayNumber(g.Shell().GCampaignDay, g.Shell().GCampaignMonth, g.Shell().GCampaignYear) * 24 +
            g.Career().GCampaignHour) *
               60 +
           g.Career().GCampaignMinute;
  };
  // The program's variables live only as long as its run: what is read of them is read inside.
  std::string nextAt;
  long nextMinute = 0;
  int logged = 0;
  auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    flyADay(hooks);
    if (HasFatalFailure()) return;
    nextAt = now(), nextMinute = minutes();
    logged = days.LoggedFlights();
    days.EnterHub(hooks);
    EXPECT_TRUE(days.OffersFlight()) << "the hub entered again offers no flight at " << nextAt;
    EXPECT_TRUE(days.OffersNextMission());
    EXPECT_LE(minutes() - nextMinute, 2) << now() << " after " << nextAt;
    days.LeaveHub();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  if (HasFatalFailure()) return;
  run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    days.EnterHub(hooks);
    if (HasFatalFailure()) return;
    EXPECT_LE(minutes() - nextMinute, 2) << "started again, the clock is at " << now() << ", not at "
                                         << nextAt << " where the flight's save left it";
    EXPECT_GE(minutes(), nextMinute);
    EXPECT_TRUE(days.OffersFlight()) << "started again, the program offers no flight at " << nextAt;
    EXPECT_EQ(days.LoggedFlights(), logged);
    days.LeaveHub();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  // The next flight flies, after a restart too.
  run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    flyADay(hooks);
    if (HasFatalFailure()) return;
    EXPECT_EQ(days.LoggedFlights(), logged + 1);
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
}

// The sample pilot without his medal, and his pending claim one the home office always confirms: the
// week's claims briefing brings his second victory and, with it, his first medal, which his dossier
// keeps.
TEST(SevenDaysTest, AConfirmedVictoryBringsThePlayersFirstMedal) {
  SampleInstallation inst;
  const fs::path pilots = inst.scratch.Path() / "JDXWW1 Brellmoor/Campaigns/CampaignData/Pilots";
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const auto dossierLines = [&] {
    const ScrambleResult plain =
        DecodeFile(ReadAll(pilots / "Pilot1Dossier.txt"), ScrambledKind::kDossier, "Pilot1Dossier", keys);
    EXPECT_TRUE(plain.ok) << plain.reason;
    return runtime::Split(plain.bytes, "\r\n");
  };
  std::vector<std::string> lines = dossierLines();
  ASSERT_GT(lines.size(), 20u);
  // Lines 18 to 20 of the file: confirmed victories, medals held, the first medal.
  ASSERT_EQ(lines[17], "1");
  ASSERT_EQ(lines[19].rfind("Military Cross;", 0), 0u) << lines[19];
  lines[18] = "0", lines[19] = "Null";
  std::string plain = runtime::Join(lines, "\r\n");
  const ScrambleResult scrambled = EncodeFile(plain, ScrambledKind::kDossier, "Pilot1Dossier", keys);
  ASSERT_TRUE(scrambled.ok) << scrambled.reason;
  std::ofstream(pilots / "Pilot1Dossier.txt", std::ios::binary) << scrambled.bytes;
  std::string claims = ReadAll(pilots / "Pilot1Claims.txt");
  const std::string pending = "Status : Pending ;40;";
  ASSERT_NE(claims.find(pending), std::string::npos);
  claims.replace(claims.find(pending), pending.size(), "Status : Pending ;90;");
  std::ofstream(pilots / "Pilot1Claims.txt", std::ios::binary) << claims;

  CareerDays days(inst);
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) { days.Run(hooks, 7); });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  const std::string notices = runtime::Join(days.Notices(), "\n");
  EXPECT_NE(notices.find("You have been awarded a medal for your actions!"), std::string::npos) << notices;
  lines = dossierLines();
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[17], "2");
  EXPECT_EQ(lines[18], "1");
  EXPECT_EQ(lines[19].rfind("Military Cross;", 0), 0u) << lines[19];
}

}  // namespace
