#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "../../shell/forms/FormsTestSupport.h"
#include "../../shell/forms/ScreenCheck.h"
#include "manager/campaign/HubForm.h"
#include "manager/shell/forms/Screenstretch.h"
#include "platform/runtime/Dates.h"

namespace drav::campaign {
namespace {

// A sample campaign on 3 June 1917, 09h00, with the pictures a player's installation holds.
struct HubWorld {
  FormsWorld w;
  GlobalVars& g = w.t.G();
  CampaignClock clock{w.t.ctx};
  HubLogic hub{w.t.ctx, clock};
  std::unique_ptr<HubForm> form;
  int asked = 0, opened = 0, rosterRuns = 0, saves = 0;
  int shortageDays = 0;        // the roster loses this many days in a row
  int depth = 0, deepest = 0;  // rosters running inside each other
  int escapeOnRun = 0;         // the player presses Escape on this run's notice (0: never)
  std::function<void()> duringAdvance;

  HubWorld() {
    g.GPlayerNation = "Britain", g.GPlayerSquadron = "No. 56 Squadron",
    g.GSquadronDisplayName = "56 Squadron";
    g.GPlayerRegion = "Flanders", g.GPlayerRole = "Fighter", g.GPlayerCraft = "SE5a";
    g.GCampaignDay = 3, g.GCampaignMonth = 6, g.GCampaignYear = 1917, g.GCampaignHour = 9;
    g.GSquadronsScreenDone = -1, g.GCampaignLight = -1, g.GHistoricalOps[0] = 0;
    g.GFirstCampaignEntry = -1;
    w.Picture("Nations/Britain banner.jpg", 1024, 90);
    w.Picture("Nations/Britain campaign.bmp", 1024, 768, Qt::darkBlue);
    w.Picture("Squadrons/No. 56 Squadron.bmp", 150, 150, Qt::red);
    w.Picture("Nations/FlandersRegionMap.bmp", 300, 220);
    w.Picture("Profiles/blank_profile.jpg", 170, 100);
    clock.SetDrawSource([] { return 0.5f; });
    HubHooks& h = hub.Hooks();
    h.ReadDay = [] { return true; };
    h.PilotList = [] {
      std::array<std::string, 26> names{};
      names[0] = "Capt. J. McCudden";
      names[1] = "Lt. A. Rhys Davids";
      return names;
    };
    h.AskTimeAdvance = [this] {
      ++asked;
      g.GAdvanceNextFlight = 0, g.GAdvanceOneDay = -1;  // the player chose "A Day"
      return true;
    };
    h.Open = [this](HubButton) { ++opened; };
    h.SavePilotDossier = [this] { return ++saves, true; };
    h.DutyRoster = [this] {
      ++rosterRuns;
      deepest = std::max(deepest, ++depth);
      // The roster saves, then asks for the clock, as the real one does on a lost day.
      struct Leave {
        int& d;
        ~Leave() { --d; }
      } leave{depth};
      if (duringAdvance) duringAdvance();
      g.GNoFlightPossible = rosterRuns <= shortageDays ? -1 : 0;
      if (g.GNoFlightPossible == -1 && rosterRuns != escapeOnRun) hub.TimeAdvance();
    };
  }
  void Open() {
    w.t.clock->SetNow(runtime::DateSerial(1917, 6, 1) + runtime::TimeSerial(10, 0, 30));
    ASSERT_TRUE(hub.DataRefresh());
    ASSERT_TRUE(hub.Preload());
    hub.Uncover();
    form = std::make_unique<HubForm>(w.t.ctx, hub);
    form->Sync();
  }
  void Enter(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
  }
  void Tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }
  CampaignDate Today() const { return {g.GCampaignDay, g.GCampaignMonth, g.GCampaignYear}; }
};

TEST(HubScreen, OpensWithTheDayAndLightsOneCommand) {
  HubWorld h;
  bool narrated = false;
  h.hub.Hooks().EntryNarrative = [&] { narrated = true; };
  // An emblem name from data that leads out of its folder finds nothing there.
  h.g.GSquadronEmblem = "..\\Nations\\Britain campaign.bmp";
  h.Open();
  EXPECT_TRUE(narrated) << "a first entry tells the squadron's story";
  EXPECT_EQ(h.g.GFirstCampaignEntry, 0);
  HubForm& f = *h.form;
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.DispCurrentDate->text(), "3 June 1917 09h00 Spring");
  EXPECT_EQ(f.Date->text(), "3 June 1917");
  EXPECT_EQ(f.DutyRosterLabel->text(), "Flight Duty Roster");
  EXPECT_EQ(f.SquadronOps->text(), "Frequency of Operations : Low (O/R)");
  EXPECT_EQ(f.SquadPilotList[1]->text(), "Lt. A. Rhys Davids");
  EXPECT_FALSE(f.SquadronEmblem->pixmap().isNull());
  EXPECT_FALSE(f.RegionMapDisplay->pixmap().isNull());
  EXPECT_FALSE(f.PlayerCraftIcon->pixmap().isNull()) << "the blank profile stands in";
  const QImage shot = f.grab().toImage();
  EXPECT_EQ(shot.size(), f.size());
  EXPECT_EQ(QColor(shot.pixel(60, 150)), QColor(Qt::red)) << "the emblem is drawn";
  EXPECT_TRUE(f.Command(HubButton::kNextMission)->isVisible());
  EXPECT_FALSE(f.Command(HubButton::kGoMission2)->isVisible()) << "shown by the timer once the day is set up";
  h.Tick(f.Timer1);
  EXPECT_TRUE(f.Command(HubButton::kGoMission2)->isVisible());

  h.Enter(f.Command(HubButton::kNextMission));
  EXPECT_TRUE(f.Command(HubButton::kNextMission)->property("lit").toBool());
  h.Enter(f.Command(HubButton::kGoDutyRoom));
  EXPECT_TRUE(f.Command(HubButton::kGoDutyRoom)->property("lit").toBool());
  EXPECT_FALSE(f.Command(HubButton::kNextMission)->property("lit").toBool())
      << "one command lights at a time";

  // The briefing's Back brings the hub up again without the story.
  narrated = false;
  ASSERT_TRUE(h.hub.Preload());
  EXPECT_FALSE(narrated);
}

TEST(HubScreen, ClicksWhileLockedOrBusyDoNothing) {
  HubWorld h;
  h.Open();
  HubForm& f = *h.form;
  h.hub.LockHubControls();
  QTest::mouseClick(f.Command(HubButton::kNextMission), Qt::LeftButton);
  QTest::mouseClick(f.Command(HubButton::kGoDutyRoom), Qt::LeftButton);
  EXPECT_EQ(h.asked + h.opened, 0);
  h.hub.UnlockHubControls();

  // During the advance's roster (a notice is up) ticks and clicks change nothing.
  std::string dateSeen;
  int minuteSeen = -1;
  h.duringAdvance = [&] {
    dateSeen = h.g.GCampaignDateText;
    minuteSeen = h.g.GCampaignMinute;
    h.w.t.clock->SetNow(runtime::DateSerial(1917, 6, 1) + runtime::TimeSerial(10, 0, 0));  // second 0
    h.Tick(f.tmrSec2);
    h.Tick(f.Timer1);
    QTest::mouseClick(f.Command(HubButton::kGoDutyRoom), Qt::LeftButton);
    QTest::mouseClick(f.Command(HubButton::kNextMission), Qt::LeftButton);
  };
  QTest::mouseClick(f.Command(HubButton::kNextMission), Qt::LeftButton);
  EXPECT_EQ(h.asked, 1);
  EXPECT_EQ(h.opened, 0);
  EXPECT_EQ(h.rosterRuns, 1);
  EXPECT_EQ(dateSeen, "4 June 1917");
  EXPECT_EQ(h.g.GCampaignMinute, minuteSeen) << "the clock stood still while the advance ran";
  EXPECT_EQ(h.Today(), (CampaignDate{4, 6, 1917}));
  EXPECT_EQ(h.saves, 1) << "the caller saves after the advance";
  EXPECT_EQ(f.DispCurrentDate->text().left(11), "4 June 1917");
}

TEST(HubScreen, AShortageAdvancesDayByDayUntilEscape) {
  {
    HubWorld h;
    h.shortageDays = 3;
    h.Open();
    QTest::mouseClick(h.form->Command(HubButton::kNextMission), Qt::LeftButton);
    EXPECT_EQ(h.rosterRuns, 4) << "the chosen day and three lost ones, each with its roster";
    EXPECT_EQ(h.Today(), (CampaignDate{7, 6, 1917}));
    EXPECT_EQ(h.g.GNoFlightNotice, 0);
  }
  {
    HubWorld h;
    h.shortageDays = 30;
    h.escapeOnRun = 2;
    h.Open();
    QTest::mouseClick(h.form->Command(HubButton::kNextMission), Qt::LeftButton);
    EXPECT_EQ(h.rosterRuns, 2);
    EXPECT_EQ(h.Today(), (CampaignDate{5, 6, 1917})) << "Escape on the second notice stops the days";
    EXPECT_EQ(h.deepest, 1) << "no roster runs inside another";
  }
  {
    // The roster of the campaign's entry loses two days: they pass one by one after it.
    HubWorld h;
    h.shortageDays = 3;
    h.Open();
    h.hub.DutyRoster();
    EXPECT_EQ(h.rosterRuns, 4);
    EXPECT_EQ(h.Today(), (CampaignDate{6, 6, 1917}));
    EXPECT_EQ(h.deepest, 1);
  }
}

TEST(HubScreen, TheRunningClockRollsTheDateAndStagesTheNewMonth) {
  struct Case {
    CampaignDate date;
    CampaignDate expected;
    bool staged;
  };
  const Case cases[] = {
      {{30, 4, 1917}, {1, 5, 1917}, true},
      {{28, 2, 1917}, {1, 3, 1917}, true},
      {{28, 2, 1916}, {29, 2, 1916}, false},
      {{31, 12, 1917}, {1, 1, 1918}, true},
  };
  for (const Case& c : cases) {
    HubWorld h;
    int staged = 0;
    h.hub.Hooks().SetPeriod = [&] { return ++staged, true; };
    h.g.GCampaignDay = c.date.day, h.g.GCampaignMonth = c.date.month, h.g.GCampaignYear = c.date.year;
    h.g.GCampaignHour = 23, h.g.GCampaignMinute = 59;
    h.w.t.clock->SetNow(runtime::DateSerial(1917, 6, 1) + runtime::TimeSerial(10, 0, 30));
    h.hub.ClockTick();
    EXPECT_EQ(h.g.GCampaignMinute, 59) << "only a whole wall minute moves the campaign minute";
    h.w.t.clock->SetNow(runtime::DateSerial(1917, 6, 1) + runtime::TimeSerial(10, 1, 0));
    h.hub.ClockTick();
    EXPECT_EQ(h.Today(), c.expected);
    EXPECT_EQ(h.g.GCampaignTimeText, "00h00");
    EXPECT_EQ(h.g.GNewDay, -1);
    EXPECT_EQ(staged, c.staged ? 1 : 0);
  }
  HubWorld h;
  h.g.GCampaignHour = 9, h.g.GCampaignMinute = 30;
  h.w.t.clock->SetNow(runtime::DateSerial(1917, 6, 1) + runtime::TimeSerial(10, 0, 15));
  h.hub.ClockTick();
  EXPECT_DOUBLE_EQ(h.hub.View().hourAngle, 285.0);
  EXPECT_DOUBLE_EQ(h.hub.View().secondAngle, 90.0);
}

TEST(HubScreen, SeasonAndDateKeepsAnEarlierCriticalError) {
  HubWorld h;
  h.g.GCriticalFileError = -1;
  h.g.GCampaignDay = 1, h.g.GCampaignMonth = 11, h.g.GCampaignYear = 1918;
  h.hub.SeasonAndDate();
  EXPECT_EQ(h.g.GCriticalFileError, -1);
  EXPECT_EQ(h.g.GCampaignDateText, "1 Nov. 1918");
  EXPECT_EQ(h.g.GCampaignDateNumeric, "11/1/1918");
  EXPECT_EQ(h.g.GSeason, "Autumn");
}

// A full squadron on a 1920 x 1080 desktop: every airman's line and each flight's roster whole,
// none drawn over another.
TEST(HubScreen, AFullSquadronsListsStayWholeAndApart) {
  HubWorld h;
  forms::SetScreenMetrics(h.g, 1920, 1080, false);
  h.hub.Hooks().PilotList = [] {
    std::array<std::string, 26> names{};
    for (std::string& n : names) n = "Second Lieutenant Douglas Mercer - Lightly Wounded";
    return names;
  };
  h.Open();
  std::string flight = "B Flight  (8 Pilots)\r\n\r\nCaptain Thomas Whitcombe (Pl. - Always Flight Leader)";
  for (int k = 0; k < 7; ++k) flight += "\r\nSecond Lieutenant Arthur Rhys Davids";
  h.hub.SetRoster(flight, flight);
  h.form->Sync();
  h.form->show();
  const std::vector<std::string> faults = screencheck::CaptionFaults(h.form.get(), QRect(0, 0, 1920, 1080));
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
  screencheck::SaveGrab(h.form.get(), "hub_full_squadron");
}

}  // namespace
}  // namespace drav::campaign
