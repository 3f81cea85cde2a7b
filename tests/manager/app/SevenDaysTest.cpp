// Seven campaign days of the sample pilot as a player lives them, on the sample installation as the
// run script lays it out: the program's own start-up, the menu's Campaign button, the hub, Go
// Briefing, the briefing's Fly, VED3 started by the manager with a short frame budget, the
// evaluation and its commit, and the clock's advance to the next flight, for seven campaign days. After
// each flight or day without one the pilot's files are read back by the program's own loader and
// agree with each other, the run log and what the hub shows, and the host's files the manager wrote
// load whole.

#include <gtest/gtest.h>
#include <algorithm>

#include <QApplication>
#include <QtTest/QTest>

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/HubForm.h"
#include "manager/handover/HostLauncher.h"
#include "manager/records/PilotStats.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "manager/shell/support/PressButton.h"
#include "manager/shell/support/SampleInstallation.h"
#include "platform/runtime/Strings.h"
#include "tests/manager/missiongen/writer/MissionXmlCheck.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;
using campaign::HubButton;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Days since 1 Jan. 1900 of a date in the war's years.
long DayNumber(int day, int month, int year) {
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  long n = 0;
  for (int y = 1900; y < year; ++y) n += (y % 4 == 0 && y != 1900) ? 366 : 365;
  n += kBefore[month - 1] + day - 1;
  if (month > 2 && year % 4 == 0 && year != 1900) ++n;
  return n;
}

struct NoNeighbours : records::PilotStatsNeighbours {
  void ShowPilotSummary() override {}
  void SetPlayerFieldData() override {}
  void TimeAdvance() override {}
  void HideHubCover() override {}
};

// A pilot's log as it stands on disk: the count line and the entries.
struct LogFile {
  std::vector<std::vector<std::string>> entries;
  bool countAgrees = false;
};
LogFile ReadLog(const fs::path& file) {
  LogFile log;
  std::vector<std::string> lines = runtime::Split(ReadAll(file), "\r\n");
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return log;
  for (std::size_t k = 1; k < lines.size(); ++k) log.entries.push_back(runtime::Split(lines[k], ";"));
  log.countAgrees = lines[0] == std::to_string(lines.size() - 1);
  return log;
}

// The XML file loads whole in TinyXML, as the library reads it.
::testing::AssertionResult LoadsWhole(const fs::path& file) {
  TiXmlDocument doc(file.string().c_str());
  if (!doc.LoadFile())
    return ::testing::AssertionFailure() << file << ": " << doc.ErrorDesc() << " at line " << doc.ErrorRow();
  return ::testing::AssertionSuccess();
}

class SevenDays {
 public:
  explicit SevenDays(SampleInstallation& inst) : inst_(inst) {
    inst.FlyInVED3();
    inst.beforeStart = [this](TestAppContext& t) {
      t.keys->Tap(sys::Key::kSpace);
      boxes_ = std::make_unique<BoxAnswerer>(t.ctx.g);
      boxes_->advance = campaign::AdvanceChoice::kNextFlight;
      boxes_->Start();
    };
  }

  void Run(app::ProgramHooks& hooks) {
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    wiring_ = hooks.Campaign();
    ASSERT_NE(wiring_, nullptr);
    ASSERT_TRUE(hooks.Hub()->isVisible()) << Shown();
    hub_ = wiring_->HubScreen();
    ASSERT_NE(hub_, nullptr);
    // The command pictures come up at the hub's next button tick; a shorter tick keeps the run short.
    hub_->Timer1->setInterval(50);
    g_ = &inst_.live->ctx.g;
    firstMissions_ = g_->GMissionsFlown;
    firstRank = g_->GPlayerRankNum;
    firstLog_ = FlightEntries();
    // Flight after flight, as the clock brings them, until the seventh day has been lived.
    for (int cycle = 0; cycle < 21; ++cycle) {
      const long today = DayNumber(g_->GCampaignDay, g_->GCampaignMonth, g_->GCampaignYear);
      if (dayNumbers.empty() || dayNumbers.back() != today) dayNumbers.push_back(today);
      if (dayNumbers.size() > 7) break;
      SCOPED_TRACE(g_->GCampaignDateText + " " + g_->GCampaignTimeText);
      PlayDay();
      if (HasFatalFailure()) return;
      CheckFiles();
      if (HasFatalFailure()) return;
      AdvanceClock();
      if (HasFatalFailure()) return;
    }
    lastRank = g_->GPlayerRankNum;
    promotionValue = g_->GGlobalPromotionValue;
  }

  // The notices the answerer closed on the full-screen debrief notice.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const std::string& m : boxes_->messages)
      if (m.rfind("notice: ", 0) == 0) out.push_back(m);
    return out;
  }
  int flights = 0;
  int firstRank = 0, lastRank = 0, promotionValue = 0;
  std::vector<long> dayNumbers;   // each campaign day lived, as days since 1 Jan. 1900
  std::vector<std::string> days;  // what each day brought

 private:
  static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }
  bool Shows(HubButton b) const {
    QLabel* c = hub_->Command(b);
    return c && c->isVisible() && wiring_->Hub().View().buttons[static_cast<int>(b)].enabled &&
           !wiring_->Hub().Locked();
  }
  std::string Shown() const {
    return runtime::Join(inst_.live ? inst_.live->dialogs->Texts() : std::vector<std::string>{}, "\n");
  }
  std::string User(const std::string& rel) const { return (inst_.scratch.Path() / inst_.User(rel)).string(); }
  fs::path Install(const std::string& rel) const { return inst_.scratch.Path() / "JDXWW1 Brellmoor" / rel; }
  fs::path Pilot(const std::string& suffix) const {
    return Install("Campaigns/CampaignData/Pilots/Pilot1" + suffix);
  }
  // The flight entries of the pilot's log (claim confirmations are entries of their own).
  int FlightEntries() const {
    int n = 0;
    for (const auto& e : ReadLog(Pilot("Log.txt")).entries)
      if (runtime::Join(e, ";").find("Confirmation Received of Claim") == std::string::npos) ++n;
    return n;
  }

  // A click on a hub command as the pointer gives it.
  void ClickHub(HubButton b) {
    QLabel* c = hub_->Command(b);
    const QPoint at = c->mapTo(hub_, c->rect().center());
    QWidget* top = hub_->childAt(at);
    ASSERT_EQ(top, c) << "the command lies under " << (top ? top->objectName().toStdString() : "nothing");
    QTest::mouseMove(c, c->rect().center());
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
  }

  // Go Briefing when the day offers it, then Fly on the briefing; bad weather, leave or a wound
  // leave only the clock's advance.
  void PlayDay() {
    // The go-mission command comes up at a button tick once the day allows a flight.
    if (!WaitUntil([this] { return Shows(HubButton::kGoMission2); }, 1000)) {
      ASSERT_TRUE(Shows(HubButton::kNextMission)) << Shown();
      days.push_back("no flight offered");
      return;
    }
    ClickHub(HubButton::kGoMission2);
    briefing::BriefingForm* screen = nullptr;
    // The briefing opens once the day's set-up is over; a day the weather or the squadron keeps on
    // the ground opens none.
    const bool briefed = WaitUntil(
        [&] {
          screen = wiring_->Flight()->Screen();
          return screen && screen->isVisible();
        },
        2000);
    if (!briefed) {
      ASSERT_TRUE(Shows(HubButton::kNextMission)) << Shown();
      days.push_back("no flight on " + g_->GCampaignDateText);
      return;
    }
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window covers the briefing";
    const int before = g_->GMissionsFlown;
    flownOn_ = {g_->GCampaignDay, g_->GCampaignMonth, g_->GCampaignYear};
    ASSERT_TRUE(PressPictureButton(screen, screen->Button("Fly"), "Fly"));
    ASSERT_EQ(wiring_->Flight()->LastResult(), handover::HandOverResult::kReturned) << Shown();
    ++flights;
    days.push_back("flew " + g_->GMissionType + " on " + std::to_string(flownOn_[0]) + "/" +
                   std::to_string(flownOn_[1]));
    EXPECT_EQ(g_->GMissionsFlown, before + 1);
    // VED3 flew the mission the planner wrote, and left a finished event table.
    const auto missionFile =
        inst_.live->ctx.files.RealPath(g_->GInstallPath + "Missions\\Historical\\VRT_Camp_Mission.xml");
    ASSERT_TRUE(missionFile) << g_->GInstallPath;
    const std::string mission = ReadAll(missionFile.value);
    EXPECT_EQ(missioncheck::Check(mission), std::vector<std::string>{});
    const std::string events = ReadAll(User("vrtData.dat"));
    EXPECT_NE(events.find("MissionEnded"), std::string::npos);
  }

  void AdvanceClock() {
    ASSERT_TRUE(WaitUntil([this] { return Shows(HubButton::kNextMission); }, 5000)) << Shown();
    const std::string before = g_->GCampaignDateText + " " + g_->GCampaignTimeText;
    ClickHub(HubButton::kNextMission);
    ASSERT_TRUE(WaitUntil(
        [&] {
          return g_->GCampaignDateText + " " + g_->GCampaignTimeText != before && !wiring_->Hub().Locked();
        },
        10000))
        << "the clock stood at " << before << "\n"
        << Shown();
  }

  // The pilot's files read back by the program's own loader, against each other, the run log and
  // the hub; the host's files load whole.
  void CheckFiles() {
    const GlobalVars& live = *g_;
    TestAppContext t{inst_.scratch.Path()};
    t.ctx.g.GCampaignDataPath = live.GCampaignDataPath;
    t.ctx.g.GScramblerKeyStore = live.GScramblerKeyStore;
    t.ctx.g.GDossierScrambled = live.GDossierScrambled;
    NoNeighbours none;
    records::PilotStats stats(t.ctx, none);
    ASSERT_TRUE(stats.GetPilotDossier(1)) << runtime::Join(t.dialogs->Texts(), "\n");
    const GlobalVars& read = t.ctx.g;
    EXPECT_EQ(read.GMissionsFlown, live.GMissionsFlown);
    EXPECT_EQ(read.GMissionsFlown, firstMissions_ + flights);
    EXPECT_EQ(read.GCampaignDay, live.GCampaignDay);
    EXPECT_EQ(read.GCampaignMonth, live.GCampaignMonth);
    EXPECT_EQ(read.GCampaignYear, live.GCampaignYear);
    EXPECT_EQ(read.GClaimsPending, live.GClaimsPending);

    const LogFile log = ReadLog(Pilot("Log.txt"));
    EXPECT_TRUE(log.countAgrees);
    EXPECT_EQ(FlightEntries(), firstLog_ + flights);
    for (const auto& e : log.entries) EXPECT_GE(e.size(), 20u) << runtime::Join(e, ";");
    if (flights > 0 && !days.empty() && days.back().rfind("flew", 0) == 0) {
      // Today's flight is the last flight entry, under today's date (a claim the clock's advance
      // confirmed in the same save follows it, under the day it was received).
      auto flight = std::find_if(log.entries.rbegin(), log.entries.rend(), [](const auto& e) {
        return runtime::Join(e, ";").find("Confirmation Received of Claim") == std::string::npos;
      });
      ASSERT_NE(flight, log.entries.rend());
      const auto& last = *flight;
      ASSERT_GE(last.size(), 3u);
      EXPECT_EQ(last[0], std::to_string(flownOn_[0]) + "/");
      EXPECT_EQ(last[1], std::to_string(flownOn_[1]) + "/");
      EXPECT_EQ(last[2], std::to_string(flownOn_[2]));
    }
    const LogFile claims = ReadLog(Pilot("Claims.txt"));
    EXPECT_TRUE(claims.countAgrees);
    int pending = 0;
    for (const auto& e : claims.entries)
      if (runtime::Join(e, ";").find("Status : Pending") != std::string::npos) ++pending;
    EXPECT_EQ(pending > 0, read.GClaimsPending != 0)
        << pending << " pending claims, dossier " << read.GClaimsPending;
    EXPECT_TRUE(ReadLog(Pilot("Squads.txt")).countAgrees);
    // Every commit finished: no record and no temporaries beside the files.
    for (const auto& entry : fs::directory_iterator(Pilot("Log.txt").parent_path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find("Commit") == std::string::npos && !name.ends_with(".commit")) << name;
    }

    // The run log names every return from the host.
    const std::string runLog = ReadAll(inst_.scratch.Path() / "Logs" / std::string(kRunLogFileName));
    int returns = 0;
    for (const std::string& line : runtime::Split(runLog, "\r\n"))
      if (line == "--Campaign: Returning from DRAV and Setting Up") ++returns;
    EXPECT_EQ(returns, flights);

    for (const fs::path& file : {Install("ui.xml"), Install("simulation.xml"), fs::path(User("Uisel.xml")),
                                 fs::path(User("ConfigOverrides.xml"))})
      EXPECT_TRUE(LoadsWhole(file));
  }

  SampleInstallation& inst_;
  std::unique_ptr<BoxAnswerer> boxes_;
  app::CampaignWiring* wiring_ = nullptr;
  campaign::HubForm* hub_ = nullptr;
  GlobalVars* g_ = nullptr;
  int firstMissions_ = 0;
  int firstLog_ = 0;
  std::array<int, 3> flownOn_{};  // day, month, year of the last flight
};

TEST(SevenDaysTest, TheSamplePilotLivesSevenCampaignDays) {
  SampleInstallation inst;
  SevenDays days(inst);
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) { days.Run(hooks); });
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

  SevenDays days(inst);
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) { days.Run(hooks); });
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
