// The briefing's Fly and Back: the order of the steps, the course texts and the run log's trace
// lines, the bomb check, and every failed step stopping the flight before the hand-over.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "manager//briefing/BriefingAcceptance.h"
#include "manager/app/BriefingStateOf.h"
#include "manager/campaign/SquadronFixture.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"
#include "tests/support/AircraftOnFile.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using drav::briefing::FlyResult;

struct RecordingBriefing : drav::briefing::BriefingScreen {
  std::vector<std::string> calls;
  // A step's answer; every step succeeds unless told.
  std::map<std::string, std::function<bool()>> answers;
  bool Step(const std::string& name) {
    calls.push_back(name);
    auto found = answers.find(name);
    return found == answers.end() || found->second();
  }
  void PlayClick() override { calls.push_back("click"); }
  void Cover(bool shown) override { calls.push_back(shown ? "cover" : "uncover"); }
  void ShowLoading(bool) override {}
  void UnloadSideForms() override { calls.push_back("unload side forms"); }
  bool UseWeatherFile(const std::string& file) override { return Step("weather file " + file); }
  bool BuildWeather() override { return Step("build weather"); }
  void ShowDialogue(const std::string& heading, const std::string&, const std::string&) override {
    calls.push_back("dialogue " + heading);
  }
  void OpenPlanningRoom() override { calls.push_back("planning room"); }
  bool CreateMissionFile() override { return Step("create"); }
  bool WriteMissionFile() override { return Step("write"); }
  void LockBriefing() override { calls.push_back("lock"); }
  void ReopenAfterWriteFailure() override { calls.push_back("reopen"); }
  bool PrepareHost() override { return Step("prepare host"); }
  void ShowHub() override { calls.push_back("show hub"); }
  void HandOver() override {
    calls.push_back("hand over");
    if (handOver) handOver();
  }
  std::function<void()> handOver;
  void UnloadBriefing() override { calls.push_back("unload briefing"); }
  void HideHubMissionButtons() override { calls.push_back("hide hub buttons"); }
  void HubPreload() override { calls.push_back("hub preload"); }
  void ResetAirStart() override { calls.push_back("air start reset"); }
  void HideHubPicture2() override {}
  void SetCampaignNightFlight(bool on) override { night = on; }
  bool night = false;
  bool Called(const std::string& name) const { return std::count(calls.begin(), calls.end(), name) > 0; }
};

class BriefingAcceptanceTest : public ::testing::Test {
 protected:
  BriefingAcceptanceTest() {
    G().SetPlayerNation("Britain");
    G().ChooseWeather("");
    G().SetCampaignTime(10, G().Career().GCampaignMinute);
    drav::world::PlannedTargetHandOver(G()).Position("N50*10'00,5", "E02*30'00.0");
    G().Report("Listen Up Chaps!", true);
    for (auto& p : own.course) p = {"N50*12'30,5,1", "E02*40'10,25"};
  }
  drav::GlobalVars& G() { return t.G(); }
  bool Logged(const std::string& line) const {
    return std::count(t.log->lines.begin(), t.log->lines.end(), line) > 0;
  }

  drav::TestAppContext t;
  drav::briefing::BriefingVars own;
  RecordingBriefing screen;
  drav::briefing::BriefingAcceptance acceptance{t.ctx, BriefingStateOf(t.G()), own, screen};
};

TEST_F(BriefingAcceptanceTest, AcceptedBriefingWritesTheMissionPreparesTheHostAndHandsOver) {
  // The mission is unflown from the accepted briefing on until the hand-over takes it.
  int16_t unflownAtHandOver = 0;
  screen.handOver = [&] { unflownAtHandOver = G().Campaign().GMissionUnflown; };
  EXPECT_EQ(acceptance.Fly(), FlyResult::kFlown);
  EXPECT_EQ(unflownAtHandOver, -1);
  EXPECT_EQ(screen.calls,
            (std::vector<std::string>{"click", "cover", "unload side forms", "build weather",
                                      "dialogue WEATHER BRIEF", "create", "write", "lock", "prepare host",
                                      "show hub", "hand over", "uncover", "unload briefing"}));
  EXPECT_EQ(G().Screen().GWeatherChoice, "Auto Weather");
  EXPECT_EQ(G().Campaign().GMissionAccepted, -1);
  EXPECT_EQ(own.GSeasonSetShowsHub, -1);
  EXPECT_EQ(G().Weather().GWeatherReportPending, 0);
  // Every comma of every course text became a point; the target is logged as it stands.
  for (const auto& p : own.course) {
    EXPECT_EQ(p.lat, "N50*12'30.5.1");
    EXPECT_EQ(p.lon, "E02*40'10.25");
  }
  EXPECT_TRUE(Logged("**Waypoint Circle Up LatLon: N50*12'30.5.1 ; E02*40'10.25**"));
  EXPECT_TRUE(Logged("**Waypoint Primary Target LatLon: N50*10'00,5 ; E02*30'00.0**"));
  EXPECT_TRUE(Logged("**Waypoint Escort Waypoint 2 LatLon: N50*12'30.5.1 ; E02*40'10.25**"));
}

TEST_F(BriefingAcceptanceTest, NightFlightsAreThoseAfterTwentyAndBeforeThree) {
  for (const auto& [hour, night] :
       std::vector<std::pair<int16_t, int16_t>>{{2, -1}, {3, 0}, {20, 0}, {21, -1}}) {
    G().SetCampaignTime(hour, G().Career().GCampaignMinute);
    EXPECT_EQ(acceptance.Fly(), FlyResult::kFlown);
    EXPECT_EQ(screen.night, night == -1) << hour;
    EXPECT_EQ(own.GNightAssets, night) << hour;
  }
}

TEST_F(BriefingAcceptanceTest, AChosenWeatherFileSkipsTheWeatherAndTrainingSkipsTheBrief) {
  G().ChooseWeather("Summer_Good.xml");
  G().EnlistIn(drav::SquadronChoice{}, true, false);  // a pupil of the flight school
  EXPECT_EQ(acceptance.Fly(), FlyResult::kFlown);
  EXPECT_TRUE(screen.Called("weather file Summer_Good.xml"));
  EXPECT_FALSE(screen.Called("build weather"));
  EXPECT_EQ(G().Weather().GWeatherReportPending, 0);
  EXPECT_FALSE(screen.Called("dialogue WEATHER BRIEF"));
}

TEST_F(BriefingAcceptanceTest, EveryFailedStepStopsTheFlightBeforeTheHandOver) {
  struct Case {
    const char* step;
    bool raisesFlagOnly;  // the step reports success but raised GCriticalFileError
    FlyResult result;
    int16_t accepted;
  };
  for (const Case& c : {Case{"build weather", false, FlyResult::kWeatherFailed, 0},
                        Case{"build weather", true, FlyResult::kWeatherFailed, 0},
                        Case{"create", false, FlyResult::kGeneratorFailed, 0},
                        Case{"write", false, FlyResult::kMissionNotWritten, 0},
                        Case{"write", true, FlyResult::kMissionNotWritten, 0},
                        Case{"prepare host", false, FlyResult::kHostNotPrepared, -1},
                        Case{"prepare host", true, FlyResult::kHostNotPrepared, -1}}) {
    SCOPED_TRACE(std::string(c.step) + (c.raisesFlagOnly ? " (flag)" : ""));
    screen.calls.clear();
    screen.answers.clear();
    t.dialogs->Clear();
    G().SetMissionAccepted(false);
    drav::CriticalFileErrorFlag(G()).Raise();  // a stale flag from before this Fly does not stop it
    screen.answers[c.step] = [this, &c] {
      drav::CriticalFileErrorFlag(G()).Raise();
      return c.raisesFlagOnly;
    };
    EXPECT_EQ(acceptance.Fly(), c.result);
    EXPECT_FALSE(screen.Called("hand over"));
    EXPECT_EQ(G().Campaign().GMissionAccepted, c.accepted);
    EXPECT_EQ(G().Campaign().GMissionUnflown, 0);  // no flight to forfeit
    EXPECT_FALSE(t.dialogs->Texts().empty());
  }
  // The generator's failure leaves the briefing for the hub; a failed write reopens it.
  screen.calls.clear();
  screen.answers = {{"create", [] { return false; }}};
  acceptance.Fly();
  EXPECT_TRUE(screen.Called("hub preload"));
  EXPECT_TRUE(Logged("DRAV database or critical file error - DRAV cannot proceed !"));
}

TEST_F(BriefingAcceptanceTest, ABombingSortieNeedsBombsOnEveryMachineOfTheFlight) {
  auto& g = G();
  own.BombsRequired = -1;
  // The player's machine as the hub's aircraft record load reads it, from the campaign data of an
  // installation of the case's own: the special loadouts A and B are payloads 8 and 9, loadouts 3 to
  // 9 carry codes 1 to 7, and codes 2 and 4 share a name without bombs.
  ScratchFolder drive{"bombs"};
  t.ctx.files.Resolver().AddMapping("D:\\", drive.Path());
  g.SetInstallFolder("D:\\Game");
  RecordingSquadronNeighbours nb;
  drav::records::SquadronHub hub(t.ctx, g, g, g, nb);
  drav::testing::AircraftOnFile craft;
  craft.loadoutA = "8;Special A";
  craft.loadoutB = "9;Special B";
  craft.further = {
      "1;Bombs 4x20lb", "2;Guns only", "3;Cooper bomb rack", "4;Guns only", "5;Bomb", "6;x", "7;y"};
  craft.LoadPlayer(hub, g, drive.Path() / "Game/Campaigns/CampaignData");
  PutBackRoster(g, [&](auto& r) { r.GFlightSize[1] = 2; });
  struct Case {
    int16_t player, extra, extraFlag, first, second;
    bool passes;
  };
  for (const Case& c : {Case{1, 0, 0, 1, 3, true},      // bomb names; the extra airman not flying
                        Case{1, 2, -1, 1, 1, false},    // the extra airman without bombs
                        Case{1, 1, -1, 1, 0, false},    // an airman with no loadout
                        Case{8, 8, -1, 8, 8, true},     // the first special loadout always passes
                        Case{9, 1, 0, 1, 1, false},     // the second special loadout never does
                        Case{1, 0, 0, 99, 1, true},     // a code no entry carries passes
                        Case{1, 0, 0, 1, 4, false}}) {  // "Guns only"
    SCOPED_TRACE(::testing::Message() << c.player << " " << c.extra << " " << c.first << " " << c.second);
    g.ChoosePlayerLoadout(c.player);
    g.ChooseWingmanLoadout(c.extra);
    PutBackRoster(g, [&](auto& r) { r.GRosterPlayerExtra[0] = c.extraFlag; });
    g.ChooseMemberLoadout(1, c.first);
    g.ChooseMemberLoadout(2, c.second);
    g.ChooseMemberLoadout(3, 0);  // beyond the flight's size
    EXPECT_EQ(drav::briefing::AllCarryBombs(g, g, g), c.passes);
  }
  g.ChoosePlayerLoadout(2);
  g.ChooseWingmanLoadout(0);
  screen.calls.clear();
  EXPECT_EQ(acceptance.Fly(), FlyResult::kBombsMissing);
  EXPECT_TRUE(screen.Called("planning room"));
  EXPECT_FALSE(screen.Called("create"));
  EXPECT_EQ(t.dialogs->Texts().back(), std::string(drav::briefing::kBombsRequired));
}

TEST_F(BriefingAcceptanceTest, BackLeavesForTheHub) {
  SquadronFieldsByHand(G()).GCraftNotInstalled = -1;
  own.GAirStart = -1;
  acceptance.Back();
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"click", "hide hub buttons", "unload side forms",
                                                    "hub preload", "air start reset", "unload briefing"}));
  EXPECT_TRUE(Logged("--Briefing: Exiting"));
  EXPECT_EQ(G().Squadron().GCraftNotInstalled, 0);
  EXPECT_EQ(own.GAirStart, 0);
}

}  // namespace
