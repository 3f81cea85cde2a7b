#include <gtest/gtest.h>

#include "manager/campaign/NextMissionDay.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::campaign {
namespace {

TEST(NextMissionDay, ShortageNoticeNamesEachShortage) {
  std::array<int16_t, 6> flags{};
  flags[0] = flags[4] = -1;  // machines and fuel
  EXPECT_EQ(
      ShortageNotice(flags),
      "We have insufficient  machines, aviation fuel, to fly today. Time will now advance by a day! (Press "
      "Escape if you want to stop auto advance!)");
  // Nothing of the squadron's short: the day was called off for the player's own machine.
  flags = {};
  flags[5] = -1;
  EXPECT_EQ(ShortageNotice(flags),
            "Player has no Machine to fly today. Time will now advance by a day! (Press Escape if you want "
            "to stop auto advance!)");
}

TEST(NextMissionDay, ForfeitFloorsAndWind) {
  EXPECT_EQ(ForfeitedPoints(31900), 32000);
  EXPECT_EQ(ForfeitedPoints(1000), 1150);
  EXPECT_EQ(RegionAltitudeFloor("Alsace"), 1400);
  EXPECT_EQ(RegionAltitudeFloor("Flanders"), 300);
  EXPECT_EQ(RegionAltitudeFloor("alsace"), 500) << "regions compare case-sensitively";
  EXPECT_EQ(RegionAltitudeFloor("Palestine"), 500);

  struct WindCase {
    int cruise, stall;
    double factor;
    int wind, margin;
    bool cancelled, gusting;
  };
  const WindCase cases[] = {
      {100, 45, 1.2, 47, 54, true, false},   // 53 < 54
      {100, 45, 1.2, 46, 54, false, true},   // 54 is not below 54; 46 gusts
      {100, 35, 1.5, 11, 52, false, false},  // 52.5 rounds to 52; 11 does not gust
      {100, 35, 1.5, 12, 52, false, true},  {100, 107, 0.5, 0, 54, false, false},  // 53.5 rounds to 54
  };
  for (const WindCase& c : cases) {
    const WindVerdict v = JudgeWind(c.cruise, c.stall, c.factor, c.wind);
    EXPECT_EQ(v.margin, c.margin) << c.wind;
    EXPECT_EQ(v.cancelled, c.cancelled) << c.wind;
    EXPECT_EQ(v.gusting, c.gusting) << c.wind;
  }
}

struct DayWorld {
  TestAppContext t;
  std::vector<std::string> calls;
  MissionDayHooks hooks;
  bool escape = false, forfeit = true;
  MissionDayState State() {
    GlobalVars& g = t.G();
    return {.campaign = g, .pilot = g, .planner = g, .world = g, .squadron = g, .roster = g, .startup = g};
  }
  DayWorld() {
    GlobalVars& g = t.G();
    g.SetCampaignDate(1917, 6, 3);
    SquadronFieldsByHand(g).GPlayerRegion = "Verdun";
    g.SquadronTablesReady();
    SquadronFieldsByHand(g).GPlayerCraftCruiseSpeed = 100,
    SquadronFieldsByHand(g).GPlayerCraftStallSpeed = 45,
    drav::startup::StartupFieldsByHand(g).GWindSafetyMargin = 1.2;
    g.SetMaxWindSpeed(5);
    planner::ByHand(g).GWindDescription = "west 47 mph";
    hooks.Notice = [this](const std::string& heading, const std::string&, const std::string&) {
      calls.push_back("notice " + heading);
      return !escape;
    };
    hooks.Confirm = [this](const std::string& q) { return calls.push_back(q), forfeit; };
    hooks.SavePilotDossier = [this] { return calls.push_back("save"), true; };
    hooks.TimeAdvance = [this] { return calls.push_back("advance"), true; };
    hooks.SetupFlights = [this] { calls.push_back("flights"); };
    hooks.ShowBriefing = [this] { calls.push_back("briefing"); };
  }
};

TEST(NextMissionDay, SetUpPaths) {
  {
    DayWorld w;
    PutBackRoster(w.t.G(), [&](auto& r) { r.GNoFlightPossible = -1; });
    w.escape = true;
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kStopped);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"notice SQUADRON INFORMATION"}))
        << "Escape: nothing changes";
    w.escape = false;
    w.calls.clear();
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kDayLost);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"notice SQUADRON INFORMATION", "save", "advance", "save"}))
        << "the lost day is saved once it has passed";
  }
  {
    DayWorld w;
    w.t.G().SetMissionUnflown(true);
    w.t.G().SetPointsAtLastPromotion(31900);
    SquadronFieldsByHand(w.t.G()).GSquadronReachMiles = 40;
    w.t.G().SetTargetRadius(70);  // as an earlier day's search widened it
    w.forfeit = false;
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kStopped);
    EXPECT_EQ(w.t.G().Campaign().GMissionUnflown, -1);
    EXPECT_EQ(w.t.G().Career().GPointsAtLastPromotion, 31900);
    w.forfeit = true;
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kBriefing);
    EXPECT_EQ(w.t.G().Career().GPointsAtLastPromotion, 32000);
    EXPECT_EQ(w.t.G().Plan().GRegionMinAltitude, 1150);
    EXPECT_EQ(w.t.G().Plan().GTargetSearchRangeMiles, 40)
        << "the day's search starts from the squadron's reach";
  }
  {
    DayWorld w;
    w.t.G().SetMaxWindSpeed(47);
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kDayLost);
    EXPECT_EQ(w.calls,
              (std::vector<std::string>{"notice WEATHER BRIEF: All Flights Cancelled for 24 to 48 hours!",
                                        "advance", "save"}));
    EXPECT_EQ(
        w.t.G().Campaign().GWeatherBriefText,
        "Unfortunately due to a strong wind (west 47 mph), operations for today have been called off - ALL "
        "FLIGHTS FOR TODAY ARE CANCELLED!");
  }
  {
    DayWorld w;
    w.t.G().SetMaxWindSpeed(46);
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kBriefing);
    EXPECT_EQ(w.calls,
              (std::vector<std::string>{"notice WEATHER Warning: Gusting Winds!", "flights", "briefing"}));
  }
  {
    DayWorld w;
    drav::startup::StartupFieldsByHand(w.t.G()).GSquadronsScreenDone = 0;
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kRefused);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"flights"})) << "planned, but no briefing";
  }
  {
    DayWorld w;
    w.hooks.CheckHistoricalDates = [&w] { drav::ShellFieldsByHand(w.t.G()).GWarEnded = -1; };
    w.hooks.TimeAdvance = [&w] {
      w.t.G().SetCampaignDate(w.t.G().Shell().GCampaignYear, w.t.G().Shell().GCampaignMonth, 12);
      return w.calls.push_back("advance"), true;
    };
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kWarOver);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"advance", "save"}));
    EXPECT_EQ(w.t.G().Shell().GCampaignDay, 11);
    EXPECT_EQ(w.t.G().Shell().GCampaignMonth, 11);
    EXPECT_EQ(w.t.G().Shell().GCampaignYear, 1918);
  }
}

// The question before a day's set-up forfeits the mission still unflown: a German pilot is asked it
// in German, the box showing its text as given.
TEST(NextMissionDay, TheForfeitQuestionIsAskedInThePilotsLanguage) {
  for (const auto& [nation, question] : {std::pair{"Britain", "Forfeit current mission?"},
                                         std::pair{"Germany", "Den laufenden Einsatz aufgeben?"}}) {
    DayWorld w;
    w.t.G().SetPlayerNation(nation);
    w.t.G().SetMissionUnflown(true);
    w.forfeit = false;
    EXPECT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kStopped);
    EXPECT_EQ(w.calls, std::vector<std::string>{question}) << nation;
  }
}

// The day's set-up starts the briefing's music as the planned briefing opens, and no music plays
// on a day the set-up stops or loses.
TEST(NextMissionDay, TheSetUpPlaysTheBriefingMusic) {
  struct Track {
    float draw;
    const char* file;
  };
  for (const Track& c :
       {Track{0.1f, "MissionBriefMusicAllies1.wav"}, Track{0.5f, "MissionBriefMusicAllies2.wav"},
        Track{0.6f, "MissionBriefMusicAllies3.wav"}, Track{0.99f, "MissionBriefMusicAllies3.wav"}})
    EXPECT_EQ(BriefingMusic(false, c.draw), c.file) << c.draw;
  EXPECT_EQ(BriefingMusic(true, 0.1f), "MissionBriefMusicCentral1.wav");

  DayWorld w;
  w.hooks.PlayLoop = [&w](const std::string& file) { w.calls.push_back("loop " + file); };
  PutBackRoster(w.t.G(), [&](auto& r) { r.GNoFlightPossible = -1; });
  w.escape = true;
  SetupMissionDay(w.t.ctx, w.State(), w.hooks);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"notice SQUADRON INFORMATION"}));
  w.calls.clear();
  PutBackRoster(w.t.G(), [&](auto& r) { r.GNoFlightPossible = 0; });
  ASSERT_EQ(SetupMissionDay(w.t.ctx, w.State(), w.hooks), DayOutcome::kBriefing);
  ASSERT_EQ(w.calls.size(), 3u);
  EXPECT_EQ(w.calls[0], "flights");
  EXPECT_EQ(w.calls[1].rfind("loop MissionBriefMusicAllies", 0), 0u) << w.calls[1];
  EXPECT_EQ(w.calls[2], "briefing");
}

}  // namespace
}  // namespace drav::campaign
