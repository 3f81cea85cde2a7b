// The squadron's days without the player: its sorties, supplies, replacements and daily status,
// over small hand-built rosters and the bundled campaign data's name and biography files.

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "manager/campaign/SquadronDays.h"
#include "manager/campaign/SquadronDaysShared.h"
#include "manager/records/SquadMemberRecord.h"
#include "platform/runtime/Strings.h"
#include "support/EvaluationByHand.h"
#include "support/ShellByHand.h"
#include "tests/manager/campaign/SquadronSnapshot.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

using drav::GlobalVars;
using drav::campaign::SquadronDayHooks;

namespace {

// Draws from a queue, then `rest` for ever.
struct Draws {
  std::deque<float> queue;
  float rest = 0.0f;
  std::function<float()> Fn() {
    return [this] {
      if (queue.empty()) return rest;
      const float u = queue.front();
      queue.pop_front();
      return u;
    };
  }
};

class SquadronDays : public ::testing::Test {
 public:
  SquadronDays() {
    GlobalVars& g = app.G();
    ShellFieldsByHand(g).GCampaignDataPath = std::string(DRAV_SOURCE_DIR) + "/data/campaign/";
    g.SetPlayerNation("Britain");
    g.SetCampaignDate(1917, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
    SquadronFieldsByHand(g).GSquadronQuality = "Average";
    SquadronFieldsByHand(g).GSquadronRole = "Fighter";
    PilotFieldsByHand(g).GAirmanTitle = "Airman";
    PilotFieldsByHand(g).GObserverTitle = "Obs/Gunner";
    SquadronFieldsByHand(g).GPilotRankCount = 5;
    const char* ranks[] = {"", "2Lt", "Lt", "Capt", "Maj", "LtCol"};
    for (int r = 1; r <= 5; ++r)
      SquadronFieldsByHand(g).GPilotRankNames[static_cast<std::size_t>(r)] = ranks[r];
    PilotFieldsByHand(g).GObserverRankCount = 5;
    for (int r = 1; r <= 5; ++r) PilotFieldsByHand(g).GObserverRankNames[r] = ranks[r];
    SquadronFieldsByHand(g).GRankBreakSlot1 = 4;
    SquadronFieldsByHand(g).GRankBreakSlot2 = 2;
    SquadronFieldsByHand(g).GSlotActive[1] = -1;
    SquadronFieldsByHand(g).GSquadronCraftSlots[1] = "SE5";
    SquadronFieldsByHand(g).GSquadronCraftCount[1] = 8;
    SquadronFieldsByHand(g).GSquadronCraftActive = 8;
    PilotFieldsByHand(g).GSquadronFuelStock = 1500;
    PilotFieldsByHand(g).GSquadronAmmoStock = 2000;
    PilotFieldsByHand(g).GSquadronSparesPct = 100;
    hooks.draw = draws.Fn();
  }
  void Pilots(int n) {
    GlobalVars& g = app.G();
    SquadronFieldsByHand(g).GSquadronPilotsNum = static_cast<int16_t>(n);
    g.KeepTotalComplement(static_cast<int16_t>(n));
    for (int p = 1; p <= n; ++p) {
      const auto i = static_cast<std::size_t>(p);
      SquadronFieldsByHand(g).GSquadPilotRank[i] = "Lt";
      SquadronFieldsByHand(g).GSquadPilotRankNum[i] = 2;
      SquadronFieldsByHand(g).GSquadPilotFirstName[i] = "P" + std::to_string(p);
      SquadronFieldsByHand(g).GSquadPilotLastName[i] = "Pilot" + std::to_string(p);
      SquadronFieldsByHand(g).GSquadPilotStatus[i] = "In Service";
      SquadronFieldsByHand(g).GSquadPilotMorale[i] = 5;
      SquadronFieldsByHand(g).GSquadPilotPhotoNum[i] = static_cast<int16_t>(p);
      SquadronFieldsByHand(g).GSquadPilotCraftSlot[i] = "1";
    }
  }
  void Observers(int n) {
    GlobalVars& g = app.G();
    SquadronFieldsByHand(g).GSquadronObserversNum = static_cast<int16_t>(n);
    for (int o = 1; o <= n; ++o) {
      const auto i = static_cast<std::size_t>(o);
      SquadronFieldsByHand(g).GSquadObserverRank[i] = "2Lt";
      SquadronFieldsByHand(g).GSquadObserverFirstName[i] = "O" + std::to_string(o);
      SquadronFieldsByHand(g).GSquadObserverLastName[i] = "Observer" + std::to_string(o);
      SquadronFieldsByHand(g).GSquadObserverStatus[i] = "In Service";
      SquadronFieldsByHand(g).GSquadObserverMorale[i] = 5;
      SquadronFieldsByHand(g).GSquadObserverPhotoNum[i] = static_cast<int16_t>(50 + o);
    }
  }
  bool Update() {
    return drav::campaign::SquadronDailyStatusUpdate(app.ctx, {app.G(), app.G(), app.G(), app.G()}, hooks);
  }
  void Operations() {
    drav::campaign::SquadronDailyOperations(app.ctx, {app.G(), app.G(), app.G(), app.G()}, hooks);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : app.log->lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool Reports(const std::string& text) const {
    return app.G().Judgement().GSquadronDailyReport.find(text) != std::string::npos;
  }

  drav::TestAppContext app;
  Draws draws;
  SquadronDayHooks hooks;
};

// u giving near(n u) = v exactly.
float U(int v, int n) { return static_cast<float>(v) / static_cast<float>(n); }

TEST_F(SquadronDays, ASquadronWithTooFewMachinesOnlyDrawsItsFirstMissionsLength) {
  Pilots(4);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GSquadronCraftActive = 2;
  draws.queue = {U(5, 10), U(4, 9)};
  draws.rest = 0.99f;
  Operations();
  EXPECT_EQ(g.Campaign().GDayMission1Minutes, 84);
  EXPECT_EQ(g.Campaign().GDayMission1Airmen, 0);
  EXPECT_EQ(g.Squadron().GSquadPilotMissions[1], 0);
  EXPECT_TRUE(g.Squadron().GSquadPilotRecords[1].empty());
}

TEST_F(SquadronDays, PilotsTakeTheMachinesInRosterOrderAndTheAcesTheirOwn) {
  Pilots(12);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GSquadAcesNum = 2;
  PilotFieldsByHand(g).GSquadronAceCraft = 1;
  // Length 30, then for each pilot: willing (u 0.9) and no incident (u 0).
  draws.queue = {0.0f, 0.0f};
  for (int p = 1; p <= 8; ++p) draws.queue.insert(draws.queue.end(), {0.9f, 0.0f});
  draws.queue.push_back(0.9f);                          // the ninth willing pilot finds no machine
  draws.queue.insert(draws.queue.end(), {0.9f, 0.9f});  // both aces willing: one machine
  Operations();
  EXPECT_EQ(g.Campaign().GDayMission1Minutes, 30);
  EXPECT_EQ(g.Campaign().GDayMission1Airmen, 9);
  EXPECT_EQ(g.Squadron().GSquadPilotMissions[8], 1);
  EXPECT_EQ(g.Squadron().GSquadPilotFlyingMinutes[8], 30.0);
  EXPECT_EQ(g.Squadron().GSquadPilotMissions[9], 0);
  EXPECT_EQ(g.Campaign().GDayMission2Airmen, 0);
  EXPECT_EQ(g.Campaign().GDayMission2Minutes, 0);
  const auto f = drav::runtime::Split(g.Squadron().GSquadPilotRecords[8], ";");
  ASSERT_EQ(f.size(), 36u);
  EXPECT_EQ(f[21], "1");
  EXPECT_EQ(f[22], "30");
}

// The day's summary, read on return from an absence, counts a sortie's airmen in their number:
// one willing pilot flies alone.
TEST_F(SquadronDays, TheDaysSummaryCountsASingleAirmanAsOne) {
  struct Case {
    const char* quality;
    std::deque<float> draws;
    const char* summary;
  };
  // Each mission: its length of 30 minutes, then per pilot willing (0.9) with no incident (0) or
  // unwilling (0).
  const Case cases[] = {
      {"Average", {0, 0, 0.9f, 0, 0, 0}, " One mission (30 mins) was flown comprising 1 airman.\r\n"},
      {"Good",
       {0, 0, 0.9f, 0, 0, 0, 0, 0, 0.9f, 0, 0.9f, 0, 0},
       " Two missions were flown - 1 airman in the first mission (30 mins), and 2 airmen in the second "
       "mission (30 mins).\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    Pilots(3);
    GlobalVars& g = app.G();
    SquadronFieldsByHand(g).GSquadronQuality = c.quality;
    g.MarkAdvanceChosen();
    drav::EvaluationFieldsByHand(g).GSquadronDailyReport.clear();
    draws.queue = c.draws;
    draws.rest = 0.0f;
    Operations();
    ASSERT_TRUE(Update());
    EXPECT_TRUE(Reports(c.summary)) << g.Judgement().GSquadronDailyReport;
  }
}

TEST_F(SquadronDays, ATwoSeaterCrewDiesTogetherAndOnlyOneFatalCrashHappensADay) {
  Pilots(3);
  Observers(3);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
  SquadronFieldsByHand(g).GSquadObserverStatus[2] = "Badly Wounded";
  // Length; pilot 1 willing, incident, killed; pilot 2 skipped (his observer is wounded); pilot 3
  // willing, incident, a second fatal draw that does nothing.
  draws.queue = {0.0f, 0.0f, 0.9f, 0.99f, 0.99f, 0.9f, 0.99f, 0.99f};
  Operations();
  EXPECT_EQ(g.Campaign().GDayAirmenKilled, 2);
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Killed");
  EXPECT_EQ(g.Squadron().GSquadObserverStatus[1], "Killed");
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[3], "In Service");
  EXPECT_EQ(g.Squadron().GSquadPilotMissions[2], 0);
  EXPECT_EQ(g.Campaign().GDayKilledNames, "Lt P1 Pilot1 and 2Lt O1 Observer1 (Obs/Gunner)\r\n");
  EXPECT_EQ(g.Campaign().GDayMission1Airmen, 2);
}

TEST_F(SquadronDays, TheCasualtyThresholdFollowsQualityAndHomeDefence) {
  // An incident draw of 16 (u 15/20): above 15 for "Poor", not above 19 at home.
  struct Case {
    const char* quality;
    const char* region;
    bool incident;
  } cases[] = {{"Poor", "France", true}, {"Average", "France", false}, {"Poor", "England", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quality) + " " + c.region);
    drav::TestAppContext fresh;
    GlobalVars& g = fresh.G();
    g = app.G();
    SquadronFieldsByHand(g).GSquadronPilotsNum = 1;
    SquadronFieldsByHand(g).GSquadPilotStatus[1] = "In Service";
    SquadronFieldsByHand(g).GSquadPilotRank[1] = "Lt";
    SquadronFieldsByHand(g).GSquadronQuality = c.quality;
    SquadronFieldsByHand(g).GPlayerRegion = c.region;
    Draws d;
    d.queue = {0.0f, 0.0f, 0.9f, U(15, 20), U(17, 20), U(3, 15)};
    SquadronDayHooks h;
    h.draw = d.Fn();
    drav::campaign::SquadronDailyOperations(fresh.ctx, {fresh.G(), fresh.G(), fresh.G(), fresh.G()}, h);
    EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], c.incident ? "Badly Wounded" : "In Service");
    EXPECT_EQ(g.Squadron().GSquadPilotRecoveryDays[1], c.incident ? 6 : 0);
  }
}

TEST_F(SquadronDays, AStillTrainingPilotsSquadronIsLeftAlone) {
  Pilots(2);
  SquadronFieldsByHand(app.G()).GPilotInTraining = -1;
  drav::EvaluationFieldsByHand(app.G()).GSquadronDailyReport = "kept";
  EXPECT_TRUE(Update());
  EXPECT_EQ(app.G().Judgement().GSquadronDailyReport, "kept");
  EXPECT_FALSE(Logged("Updating Squadron Daily Status"));
}

TEST_F(SquadronDays, ACapturedPilotOnTheRunIsBackInServiceAfterHisEscapeDays) {
  Pilots(2);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GSquadPilotStatus[1] = "Captured";
  // d10 of 1 (on the run), 3 escape days; every later draw 0.
  draws.queue = {0.0f, 0.0f};
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotReturnDays[1], 2);
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Captured");
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "In Service");
  EXPECT_TRUE(
      Reports("Lt P1 Pilot1 managed to make it back to friendly territory and returned to active duty."));
}

// An observer in hospital is back on duty when his days have run out; one kept in hospital
// without days, as earlier versions saved the player's hurt observer, at the next update.
TEST_F(SquadronDays, AnObserverInHospitalIsBackOnDutyWhenHisDaysRunOut) {
  Pilots(2);
  Observers(4);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
  SquadronFieldsByHand(g).GSquadObserverStatus[1] = SquadronFieldsByHand(g).GSquadObserverStatus[2] =
      "Wounded - Recovering";
  SquadronFieldsByHand(g).GSquadObserverHospitalDays[1] = 3;
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadObserverStatus[2], "In Service");
  EXPECT_TRUE(Reports("2Lt O2 Observer2 returned to active duty after being in hospital."));
  EXPECT_EQ(g.Squadron().GSquadObserverStatus[1], "Wounded - Recovering");
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadObserverStatus[1], "Wounded - Recovering");
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadObserverStatus[1], "In Service");
  EXPECT_TRUE(Reports("2Lt O1 Observer1 returned to active duty after being in hospital."));
  EXPECT_EQ(drav::runtime::Split(g.Squadron().GSquadObserverRecords[1], ";").at(5), "In Service");
}

TEST_F(SquadronDays, AMissingPilotIsSettledAtOnceAndHisReplacementArrivesDaysLater) {
  Pilots(2);
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GWingmanOn = -1;
  SquadronFieldsByHand(g).GSquadPilotStatus[2] = "Missing";
  draws.rest = 0.0f;
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[2], "Missing Presumed Dead");
  EXPECT_TRUE(Reports("Lt P2 Pilot2 has been removed from the duty roster - presumed dead or captured."));
  EXPECT_TRUE(Update());
  EXPECT_FALSE(Reports("killed in the line of duty"));
  EXPECT_TRUE(
      Reports(" Replacements for the following squad members have been requested:\r\n"
              "Lt P2 Pilot2 - replacement scheduled to arrive in 2 days. (Airman)\r\n"));
  hooks.draw = {};  // the new airman's own draws from the program's generator
  EXPECT_TRUE(Update());
  EXPECT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[2], "In Service");
  EXPECT_NE(g.Squadron().GSquadPilotLastName[2], "Pilot2");
  EXPECT_EQ(g.Squadron().GWingmanSquadIndex, 2);
  EXPECT_TRUE(Reports(" - he will be your new wingman.\r\n"));
  const auto f = drav::runtime::Split(g.Squadron().GSquadPilotRecords[2], ";");
  ASSERT_EQ(f.size(), 36u);
  EXPECT_EQ(f[5], "In Service");
  EXPECT_EQ(f[12], "1500");
}

TEST_F(SquadronDays, AConfirmedClaimPromotesAndTheAnnouncementsComeOnceAndNeverToGermany) {
  for (const char* nation : {"Britain", "Germany"}) {
    SCOPED_TRACE(nation);
    drav::TestAppContext fresh;
    GlobalVars& g = fresh.G();
    g = app.G();
    g.SetPlayerNation(nation);
    SquadronFieldsByHand(g).GSquadronPilotsNum = 1;
    g.KeepTotalComplement(1);
    SquadronFieldsByHand(g).GSquadPilotStatus[1] = "In Service";
    SquadronFieldsByHand(g).GSquadPilotRank[1] = "Lt";
    SquadronFieldsByHand(g).GSquadPilotRankNum[1] = 2;
    SquadronFieldsByHand(g).GSquadPilotFirstName[1] = "Al";
    SquadronFieldsByHand(g).GSquadPilotLastName[1] = "Ball";
    SquadronFieldsByHand(g).GSquadPilotClaims[1] = 3;
    SquadronFieldsByHand(g).GSquadPilotPoints[1] = 2150;
    SquadronFieldsByHand(g).GSquadPilotPointsAtPromotion[1] = 1500;
    SquadronFieldsByHand(g).GLewisRof12 = -1;
    Draws d;
    d.queue = {0.5f, 0.9f};  // claim judged (d10 6), confirmed (d10 10)
    SquadronDayHooks h;
    h.draw = d.Fn();
    ASSERT_TRUE(drav::campaign::SquadronDailyStatusUpdate(fresh.ctx,
                                                          {fresh.G(), fresh.G(), fresh.G(), fresh.G()}, h));
    EXPECT_EQ(g.Squadron().GSquadPilotClaims[1], 2);
    EXPECT_EQ(g.Squadron().GSquadPilotKills[1], 1);
    EXPECT_EQ(g.Squadron().GSquadPilotRank[1], "Capt");
    const std::string& r = g.Judgement().GSquadronDailyReport;
    EXPECT_NE(r.find(" The following members have been Promoted! - Congratulations!:\r\n"
                     "Lt Al Ball has been promoted to Capt.\r\n"),
              std::string::npos);
    const bool told = r.find("improved Lewis Gun") != std::string::npos;
    EXPECT_EQ(told, std::string(nation) == "Britain");
    ASSERT_TRUE(drav::campaign::SquadronDailyStatusUpdate(fresh.ctx,
                                                          {fresh.G(), fresh.G(), fresh.G(), fresh.G()}, h));
    EXPECT_EQ(g.Judgement().GSquadronDailyReport.find("improved Lewis Gun"), std::string::npos);
  }
}

TEST_F(SquadronDays, AFailureMidDayLeavesTheSquadronAsItWas) {
  Pilots(4);
  GlobalVars& g = app.G();
  g.KeepTotalComplement(2);  // two pilots transfer out
  SquadronFieldsByHand(g).GSquadPilotStatus[1] = "Missing";
  SquadronFieldsByHand(g).GSquadPilotCraftSlot[4] = "x";  // a machine slot no slot table knows
  for (int p = 1; p <= 4; ++p)
    SquadronFieldsByHand(g).GSquadPilotRecords[static_cast<std::size_t>(p)] =
        drav::records::PackSquadPilotRecord(g.Squadron(), p);
  const std::string record3 = SquadronFieldsByHand(g).GSquadPilotRecords[3];
  EXPECT_FALSE(Update());
  EXPECT_EQ(g.Squadron().GSquadronPilotsNum, 4);
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Missing");
  EXPECT_EQ(g.Squadron().GSquadPilotRecords[3], record3);
  EXPECT_TRUE(Logged("!!Warning: Problem Updating Squadron Members Daily Statii!"));
}

TEST_F(SquadronDays, TheComplementFillsWithRecruitsAndTheirMachines) {
  Pilots(2);
  GlobalVars& g = app.G();
  g.KeepTotalComplement(4);
  hooks.draw = {};
  ASSERT_TRUE(Update());
  EXPECT_EQ(g.Squadron().GSquadronPilotsNum, 4);
  EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 10);
  EXPECT_TRUE(Reports(" The following members have Transferred in today:\r\n"));
  EXPECT_EQ(g.Squadron().GSquadPilotStatus[4], "In Service");
  EXPECT_GE(g.Squadron().GSquadPilotFlyingMinutes[4], 20.0);
  EXPECT_EQ(g.Squadron().GWingmanSquadIndex, 0);
  EXPECT_NE(g.Squadron().GSquadPilotBio[4], "");
  EXPECT_NE(g.Squadron().GSquadPilotPhotoNum[3], SquadronFieldsByHand(g).GSquadPilotPhotoNum[4]);
}

// A recruit's surname is borne by no airman on the roster, observers included: draws that keep
// giving an observer's surname end, once the day's redraws are spent, in a free one.
TEST_F(SquadronDays, ARecruitTakesASurnameNoAirmanBears) {
  Pilots(2);
  Observers(2);
  GlobalVars& g = app.G();
  g.KeepTotalComplement(3);
  draws.rest = 0.9f;  // every draw alike, so every surname drawn is the same
  ASSERT_TRUE(Update());
  ASSERT_EQ(g.Squadron().GSquadronPilotsNum, 3);
  const std::string drawn = SquadronFieldsByHand(g).GSquadPilotLastName[3];
  SquadronFieldsByHand(g).GSquadronPilotsNum = 2;
  SquadronFieldsByHand(g).GSquadObserverLastName[1] = drawn;
  ASSERT_TRUE(Update());
  ASSERT_EQ(g.Squadron().GSquadronPilotsNum, 3);
  EXPECT_NE(g.Squadron().GSquadPilotLastName[3], drawn);
  for (const std::string& other :
       {SquadronFieldsByHand(g).GSquadPilotLastName[1], SquadronFieldsByHand(g).GSquadPilotLastName[2],
        SquadronFieldsByHand(g).GSquadObserverLastName[2]})
    EXPECT_NE(g.Squadron().GSquadPilotLastName[3], other);
}

// A replacement pilot comes at most at the senior band's first rank (a Major): with the British
// seven ranks the draw reaches a Lieutenant Colonel, who commands wings, not a flight.
TEST_F(SquadronDays, ANewPilotComesAtMostAsAMajor) {
  GlobalVars& g = app.G();
  SquadronFieldsByHand(g).GPilotRankCount = 7;
  const char* ranks[] = {"", "2Lt", "Lt", "Capt", "Maj", "LtCol", "Col", "BrigGen"};
  for (std::size_t r = 1; r <= 7; ++r) SquadronFieldsByHand(g).GPilotRankNames[r] = ranks[r];
  Pilots(2);
  SquadronFieldsByHand(g).GSquadPilotStatus[2] = "Killed";
  SquadronFieldsByHand(g).GSquadPilotReplacementDays[2] = 1;
  draws.rest = 0.99f;  // the highest rank the draw gives: near(0.99 x 4 + 1) = 5
  ASSERT_TRUE(Update());
  ASSERT_EQ(g.Squadron().GSquadPilotStatus[2], "In Service");
  EXPECT_EQ(g.Squadron().GSquadPilotRankNum[2], 4);
  EXPECT_EQ(g.Squadron().GSquadPilotRank[2], "Maj");
}

TEST_F(SquadronDays, LogisticsDeliverByTheYearAndReportOnlyWhatMatters) {
  struct Case {
    int year;
    int spares;
    int fuel;
    const char* line;
    int fuelAfter;
  } cases[] = {
      {1917, 100, 1500, "", 1500},
      {1917, 90, 1400, " Logistics report... Today we received:  Some needed Aircraft Spares.", 2410},
      {1913, 90, 1400, " Logistics report... Today we received:  Some needed Aircraft Spares.", 1410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    GlobalVars& g = app.G();
    g.SetCampaignDate(static_cast<int16_t>(c.year), g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
    PilotFieldsByHand(g).GSquadronSparesPct = static_cast<int16_t>(c.spares);
    PilotFieldsByHand(g).GSquadronFuelStock = static_cast<int16_t>(c.fuel);
    draws.queue = {0.5f};  // near(2 u) = 1
    EXPECT_TRUE(
        drav::campaign::SquadronLogisticsReport(app.ctx, {app.G(), app.G(), app.G(), app.G()}, hooks));
    EXPECT_EQ(g.Campaign().GLogisticsReport, c.line);
    EXPECT_EQ(g.Career().GSquadronFuelStock, c.fuelAfter);
  }
}

TEST_F(SquadronDays, ARecruitsMachineGoesToTheSlotHisRankFlies) {
  struct Case {
    int rank;
    int slot1, slot2, slot3;
    int grows;
  } cases[] = {{4, -1, -1, -1, 1}, {4, 0, -1, -1, 2}, {2, -1, -1, -1, 2},
               {1, -1, -1, -1, 3}, {1, -1, 0, 0, 1},  {1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    GlobalVars& g = app.G();
    SquadronFieldsByHand(g).GSlotActive[1] = static_cast<int16_t>(c.slot1);
    SquadronFieldsByHand(g).GSlotActive[2] = static_cast<int16_t>(c.slot2);
    SquadronFieldsByHand(g).GSlotActive[3] = static_cast<int16_t>(c.slot3);
    for (int k = 1; k <= 3; ++k) SquadronFieldsByHand(g).GSquadronCraftCount[k] = 0;
    drav::campaign::AddACraftToAIPilotSlot(SquadronFieldsByHand(app.G()), static_cast<int16_t>(c.rank));
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(g.Squadron().GSquadronCraftCount[k], k == c.grows ? 1 : 0) << c.rank << " " << k;
  }
}

// Thirty days of the squadron's life on the program's own generator: the roster's rules hold
// every day and the record lines read back as they were written, twice over.
void ThirtyDays(SquadronDays& t, bool twoSeater) {
  GlobalVars& g = t.app.G();
  t.app.ctx.random.Randomize(42);
  t.hooks.draw = {};
  t.Pilots(10);
  if (twoSeater) {
    SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
    t.Observers(10);
  }
  g.KeepTotalComplement(12);
  SquadronFieldsByHand(g).GSquadAcesNum = 1;
  SquadronFieldsByHand(g).GSquadronQuality = "Good";
  g.MarkAdvanceChosen();
  g.ChoosePhoto(7);
  SquadronFieldsByHand(g).GSquadPilotPhotoNum[7] = 70;
  static const std::set<std::string> known = {"In Service",
                                              "On Leave",
                                              "Lightly Wounded",
                                              "Badly Wounded",
                                              "Missing",
                                              "Captured",
                                              "Captured - Awaiting Replacement",
                                              "Missing Presumed Dead",
                                              "Killed",
                                              "Killed In Action",
                                              "Killed In Fatal Crash",
                                              "Died From Wounds"};
  int flown = 0;
  for (int day = 1; day <= 30; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    g.ClearDayMissionAirmen();
    drav::campaign::SquadronDailyOperations(t.app.ctx, {t.app.G(), t.app.G(), t.app.G(), t.app.G()}, t.hooks);
    flown += g.Campaign().GDayMission1Airmen + g.Campaign().GDayMission2Airmen;
    ASSERT_TRUE(drav::campaign::SquadronDailyStatusUpdate(
        t.app.ctx, {t.app.G(), t.app.G(), t.app.G(), t.app.G()}, t.hooks));
    ASSERT_LE(g.Squadron().GSquadronPilotsNum, 16);
    ASSERT_LE(g.Squadron().GSquadronObserversNum, 16);
    std::set<int> photos = {g.Career().GPlayerPhotoNum};
    for (int p = 1; p <= g.Squadron().GSquadronPilotsNum; ++p) {
      const auto i = static_cast<std::size_t>(p);
      EXPECT_TRUE(known.count(g.Squadron().GSquadPilotStatus[i]))
          << SquadronFieldsByHand(g).GSquadPilotStatus[i];
      EXPECT_TRUE(photos.insert(g.Squadron().GSquadPilotPhotoNum[i]).second) << "pilot " << p;
      // Unpacked into a scratch roster and packed again, twice: the same line.
      std::string line = SquadronFieldsByHand(g).GSquadPilotRecords[i];
      for (int cycle = 0; cycle < 2; ++cycle) {
        GlobalVars scratch;
        drav::records::UnpackSquadPilotFields(SquadronFieldsByHand(scratch), 1,
                                              drav::runtime::Split(line, ";"));
        const auto f = drav::runtime::Split(line, ";");
        SquadronFieldsByHand(scratch).GSquadPilotCraftSlotNum[1] = static_cast<int16_t>(std::stoi(f[34]));
        SquadronFieldsByHand(scratch).GSquadPilotCraftName[1] = f[35];
        EXPECT_EQ(drav::records::PackSquadPilotRecord(scratch.Squadron(), 1), line) << "cycle " << cycle;
        line = drav::records::PackSquadPilotRecord(scratch.Squadron(), 1);
      }
    }
    if (twoSeater)
      for (int o = 1; o <= g.Squadron().GSquadronObserversNum; ++o) {
        const auto i = static_cast<std::size_t>(o);
        EXPECT_TRUE(known.count(g.Squadron().GSquadObserverStatus[i]))
            << SquadronFieldsByHand(g).GSquadObserverStatus[i];
        EXPECT_TRUE(photos.insert(g.Squadron().GSquadObserverPhotoNum[i]).second) << "observer " << o;
      }
    for (int k = 1; k <= 3; ++k)
      EXPECT_GE(g.Squadron().GSquadronCraftCount[k] + g.Squadron().GSquadronReserveCount[k], 0);
  }
  EXPECT_GT(flown, 30);
}

TEST_F(SquadronDays, ThirtyDaysOfAFighterSquadron) { ThirtyDays(*this, false); }
TEST_F(SquadronDays, ThirtyDaysOfATwoSeaterSquadron) { ThirtyDays(*this, true); }

// A busy two-seater day: recruits and their machines fill the complement, a claim is confirmed
// with a medal and a promotion, supplies arrive, a repaired machine leaves the workshop and the
// gun improvements are announced. It fails at its last draw, so the whole day has been worked out
// by then, and keeps nothing of it.
TEST_F(SquadronDays, AFaultAtTheDaysLastDrawLeavesTheStateAsItWas) {
  auto busy = [](SquadronDays& t) {
    t.Pilots(4);
    t.Observers(4);
    GlobalVars& g = t.app.G();
    SquadronFieldsByHand(g).GSquadronRole = "Reconnaissance";
    g.KeepTotalComplement(6);
    SquadronFieldsByHand(g).GSquadPilotClaims[2] = 1;
    SquadronFieldsByHand(g).GSquadPilotKills[2] = 1;
    SquadronFieldsByHand(g).GSquadPilotPoints[2] = 2000;
    PilotFieldsByHand(g).GSquadronFuelStock = 100;
    PilotFieldsByHand(g).GSquadronSparesPct = 40;
    SquadronFieldsByHand(g).GRepairCraftCount = 1;
    SquadronFieldsByHand(g).GRepairCraftList[1] = "SE5";
    SquadronFieldsByHand(g).GRepairTimers = "1;";
    SquadronFieldsByHand(g).GSquadronReserveSlots[1] = "SE5";
    SquadronFieldsByHand(g).GLewisRof12 = -1;
    drav::EvaluationFieldsByHand(g).GSquadronDailyReport = "yesterday";
    g.KeepLogisticsReport("yesterday's deliveries");
    for (int p = 1; p <= 4; ++p)
      SquadronFieldsByHand(g).GSquadPilotRecords[static_cast<std::size_t>(p)] =
          drav::records::PackSquadPilotRecord(g.Squadron(), p);
  };
  // The supplies' draw, a 48 hour pass for the first pilot and the second's claim confirmed; then
  // draws that vary, so that the recruits' photos differ.
  auto draw = [](int k) {
    if (k <= 5) return 0.9f;
    return static_cast<float>((static_cast<unsigned>(k) * 2654435761u >> 8) % 65536u) / 65536.0f;
  };
  int calls = 0;
  {
    struct Twin : SquadronDays {
      void TestBody() override {}
    } twin;
    busy(twin);
    twin.hooks.draw = [&] { return draw(++calls); };
    ASSERT_TRUE(twin.Update());
    const GlobalVars& done = twin.app.G();
    ASSERT_EQ(done.Squadron().GSquadronPilotsNum, 6);
    ASSERT_EQ(done.Squadron().GSquadPilotKills[2], 2);
    ASSERT_NE(done.Squadron().GSquadPilotMedals[2], "");
    ASSERT_EQ(done.Career().GImprovedLewisNoticed, 1);
    ASSERT_EQ(done.Squadron().GRepairCraftCount, 0);
    ASSERT_GT(done.Career().GSquadronFuelStock, 100);
  }
  busy(*this);
  const std::vector<std::string> before = drav::testing::SquadronSnapshot(app.G());
  int n = 0;
  hooks.draw = [&] {
    if (++n == calls) throw std::runtime_error("the generator failed");
    return draw(n);
  };
  EXPECT_FALSE(Update());
  EXPECT_EQ(n, calls);
  EXPECT_EQ(drav::testing::SquadronSnapshot(app.G()), before);
  EXPECT_TRUE(Logged("!!Warning: Problem Updating Squadron Members Daily Statii!"));
}

}  // namespace
