// The duty roster on small squadrons read from a dossier written for the case: flight sizes, the day's draws,
// the shortage dialogue and the time advance it asks for, the naming, ordering and titling of the flights,
// observers and the training flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "manager/base/CampaignDialogue.h"
#include "manager/records/DutyRoster.h"
#include "manager/records/DutyRosterDetail.h"
#include "manager/records/FlightCareerHandOver.h"
#include "manager/records/FlownRoster.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/SquadronOnFile.h"

using namespace drav;
using drav::records::DutyRoster;

namespace drav::records {

// Runs single steps of the roster on hand-built working values.
struct DutyRosterProbe {
  DutyRoster& roster;
  void SizeTargets(DutyRoster::Day& d) { roster.SizeTargets(d); }
  void LargeFormation(DutyRoster::Day& d) { roster.LargeFormation(d); }
  void AceNumbers(DutyRoster::Day& d) { roster.AceNumbers(d); }
  void PilotNumbers(DutyRoster::Day& d) { roster.PilotNumbers(d); }
  void Reset() { roster.Reset(); }
  void SingleFlightRule(DutyRoster::Day& d) { roster.SingleFlightRule(d); }
  void OrderByRank(DutyRoster::Flight& f) { roster.OrderByRank(f); }
  void DrawAces(DutyRoster::Flight& f, int16_t& aces) { roster.DrawAces(f, aces); }
  // The roster's results as the roster itself writes them.
  RosterFields& Own() { return roster.r_; }
};

}  // namespace drav::records

using drav::records::DutyRosterProbe;
namespace fs = std::filesystem;

namespace {

// The campaign dialogue box; `escape` leaves it as the Escape key does.
class DialogueRecorder : public CampaignDialogue {
 public:
  explicit DialogueRecorder(GlobalVars& g) : g_(g) {}
  bool DisplayDialogueData(const std::string& heading, const std::string& message, const std::string&,
                           const std::string& picturePath, int16_t, const std::string&) override {
    this->heading = heading;
    this->message = message;
    picture = picturePath;
    return true;
  }
  bool ShowModal() override {
    ++shown;
    if (escape) g_.SetCancelAnswer(true);
    return true;
  }
  std::string heading, message, picture;
  int shown = 0;
  bool escape = false;

 private:
  GlobalVars& g_;
};

class RosterNeighbours : public drav::records::DutyRosterNeighbours {
 public:
  explicit RosterNeighbours(GlobalVars& g) : dialogue(g) {}
  CampaignDialogue& Dialogue() override { return dialogue; }
  void SavePilotDossier() override { calls.push_back("save"); }
  void TimeAdvance() override {
    calls.push_back("advance");
    if (onAdvance) onAdvance();
  }
  void HubExit() override { calls.push_back("exit"); }
  void BlackOutHub() override { calls.push_back("blackout"); }
  void ShowHub() override { calls.push_back("show"); }
  void GenerateWeather() override { calls.push_back("weather"); }
  void PlayerScriptCheck() override { calls.push_back("playerscript"); }
  void AIScriptCheck() override { calls.push_back("aiscript"); }
  DialogueRecorder dialogue;
  std::vector<std::string> calls;
  std::function<void()> onAdvance;
};

// A seed whose first draws satisfy `wanted` (each draw as a d10, 1 to 10).
uint32_t SeedFor(const std::function<bool(const std::vector<int>&)>& wanted, int draws) {
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    sys::Random r(seed);
    std::vector<int> d;
    for (int i = 0; i < draws; ++i) d.push_back(static_cast<int>(r.Rnd() * 10 + 1));
    if (wanted(d)) return seed;
  }
  throw std::logic_error("no seed");
}

struct Pilot {
  const char* last;
  int rankNum;
  int slot = 1;
  const char* status = "In Service";
  bool allocated = true;
};

struct Ace {
  const char* last;
  int rankNum;
  const char* role = "Fighter";
};

// A British fighter squadron with a fixed seed: operational, stocked, flying Camels.
class DutyRosterTest : public ::testing::Test {
 protected:
  DutyRosterTest()
      : t_(driveC_.Path()),
        nb_(t_.G()),
        roster_(
            t_.ctx, t_.G(), {t_.G(), t_.G(), t_.G(), t_.G(), t_.G()},
            {planner::RosterLoadoutsHandOver(t_.G()), FlightUnitHandOver(t_.G()), DialogCancelReset(t_.G())},
            nb_) {
    GlobalVars& g = G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetPlayerNation("Britain");
    g.SetPlayerRank("Lieutenant");
    g.SetPlayerName("Tom", "Player");
    squad_.playerRankNum = 2;
    squad_.playerRole = "Fighter";
    squad_.fuel = squad_.ammo = 500;
    const char* slotNames[] = {"Camel", "Pup", "BristolF2B"};
    for (std::size_t k = 0; k < 3; ++k) squad_.craftSlots[k].type = slotNames[k];
    squad_.Load(t_);
    // What the squadron's history and aircraft records and its stock check leave, which these cases
    // do not read.
    SquadronFieldsByHand(g).GSquadronRole = "Fighter";
    SquadronFieldsByHand(g).GCraftSeats = SquadronFieldsByHand(g).GFlightASeats = "Single Seater";
    SquadronFieldsByHand(g).GSquadronOperational = -1;
    SquadronFieldsByHand(g).GPlayerCraftAllocated = -1;
    g.KeepLoadoutA(1);
    SquadronFieldsByHand(g).GSquadronMissionTypes = "CAP,Bombing";
    drav::FlightUnitHandOver(g).Name("Flight");
    g.SetCampaignDate(1917, 8, g.Shell().GCampaignDay);
    g.TakeWeatherState(1);
    const char* roles[] = {"", "Fighter", "Fighter", "Reconnaissance"};
    for (std::size_t k = 1; k <= 3; ++k) {
      SquadronFieldsByHand(g).GSlotCraftFriendlyName[k] = "Sopwith " + g.Squadron().GSquadronCraftSlots[k];
      SquadronFieldsByHand(g).GSlotCraftRole[k] = roles[k];
      SquadronFieldsByHand(g).GSlotCraftLoadoutA[k] = 2;
    }
    t_.ctx.random.Randomize(7);
  }
  GlobalVars& G() { return t_.G(); }

  // The pilots read from the case's dossier (with the stocks, machines and observers the case gave
  // squad_); their slots, machines and the list of those in service are the roster build's and
  // its stock check's, which these cases do not run.
  void SetPilots(std::initializer_list<Pilot> pilots) {
    squad_.pilots.clear();
    for (const Pilot& p : pilots) {
      drav::testing::AirmanLine a;
      a.rank = "Rank" + std::to_string(p.rankNum);
      a.first = "P" + std::to_string(squad_.pilots.size() + 1);
      a.last = p.last;
      a.rankNum = p.rankNum;
      a.skill = 2;
      a.morale = 7;
      a.status = p.status;
      squad_.pilots.push_back(a);
    }
    squad_.Load(t_);
    GlobalVars& g = G();
    // The cases' texts name the observer "Observer", which no nation's words call him in Britain.
    PilotFieldsByHand(g).GObserverTitle = "Observer";
    int n = 0;
    SquadronFieldsByHand(g).GActivePilotsNum = 0;
    for (const Pilot& p : pilots) {
      const auto i = static_cast<std::size_t>(++n);
      SquadronFieldsByHand(g).GSquadPilotCraftSlot[i] = std::to_string(p.slot);
      SquadronFieldsByHand(g).GSquadPilotCraftAllocated[i] = p.allocated ? -1 : 0;
      if (std::string(p.status) == "In Service")
        SquadronFieldsByHand(g)
            .GActivePilotList[static_cast<std::size_t>(++SquadronFieldsByHand(g).GActivePilotsNum)] =
            static_cast<int16_t>(n);
    }
  }

  void SetAces(std::initializer_list<Ace> aces) {
    GlobalVars& g = G();
    int n = 0;
    for (const Ace& a : aces) {
      const auto i = static_cast<std::size_t>(++n);
      SquadronFieldsByHand(g).GSquadAceInService[i] = static_cast<int16_t>(n);
      SquadronFieldsByHand(g).GSquadAceNumbers[i] = std::to_string(100 + n);
      SquadronFieldsByHand(g).GSquadAceNames[i] = "Ace";
      SquadronFieldsByHand(g).GSquadAceLastNames[i] = a.last;
      SquadronFieldsByHand(g).GSquadAceRank[i] = "Captain";
      SquadronFieldsByHand(g).GSquadAceRankNum[i] = std::to_string(a.rankNum);
      SquadronFieldsByHand(g).GSquadAceCraftName[i] = "Ace Camel";
      SquadronFieldsByHand(g).GSquadAceCraftModel[i] = "Camel";
      SquadronFieldsByHand(g).GSquadAceCraftSkin[i] = "skin" + std::to_string(n);
      SquadronFieldsByHand(g).GSquadAceCraftRole[i] = a.role;
      SquadronFieldsByHand(g).GSquadAceCraftLoadoutA[i] = 2;
    }
    SquadronFieldsByHand(g).GSquadAcesNum = static_cast<int16_t>(n);
    PilotFieldsByHand(g).GSquadronAceCraft = static_cast<int16_t>(n);
  }

  // A reconnaissance squadron whose script sends the player's flight of two up, one pilot beside the
  // player, with two observers (as `observers` makes them) fit as the roster build counted them,
  // enough to fly.
  void TwoSeaterFlightOfTwo(const std::function<void(drav::testing::SquadronOnFile&)>& observers = {}) {
    squad_.complement = 6;
    squad_.craftActive = 5;
    squad_.Observers(2);
    if (observers) observers(squad_);
    SetPilots({{"Pilot", 1, 3}, {"Spare", 1, 3, "In Service", false}});
    SquadronFieldsByHand(G()).GSquadronRole = "Reconnaissance";
    SquadronFieldsByHand(G()).GCraftSeats = SquadronFieldsByHand(G()).GFlightASeats = "Two Seater";
    planner::ByHand(G()).GScriptFlightSizes = -1;
    planner::ByHand(G()).GScriptFlightAPilots = "0";
    planner::ByHand(G()).GScriptFlightBPilots = "1";
    SquadronFieldsByHand(G()).GActiveObserversNum = 2;
  }

  // Eight fit pilots of ranks 1 to 4 and two aces: N = 11, F = 8, Ac = 2.
  void StandardSquadron() {
    squad_.complement = 11;
    squad_.craftActive = 9;
    SetPilots({{"Adams", 1},
               {"Baker", 3},
               {"Clark", 2},
               {"Dixon", 4},
               {"Evans", 1},
               {"Foster", 3},
               {"Green", 2},
               {"Hill", 1}});
    SetAces({{"Ball", 5}, {"Mannock", 5}});
    FriendlyAceActivityHandOver(G()).Activity(2);
  }

  std::vector<std::string> LogLines() const { return t_.log->lines; }
  bool Logged(const std::string& line) const {
    for (const std::string& l : LogLines())
      if (l == line) return true;
    return false;
  }

  ScratchFolder driveC_;
  TestAppContext t_;
  drav::testing::SquadronOnFile squad_;
  RosterNeighbours nb_;
  DutyRoster roster_;
};

// ---------------------------------------------------------------- sizes

TEST_F(DutyRosterTest, FlightSizeTargetsFollowTheFitAirmen) {
  DutyRosterProbe probe{roster_};
  struct Case {
    int N, F, Ac, aMax, bMax;
  } cases[] = {
      {11, 8, 2, 6, 5},  // 10 > nearest(5.5) = 6: v = 11, nearest(5.5) = 6, then 5
      {11, 3, 2, 6, 5},  // 5 > 6 fails: v = N + 1 = 12
      {14, 8, 0, 4, 3},  // 8 > nearest(7) = 7: v = 9, nearest(4.5) = 4 (half to even)
      {13, 9, 1, 6, 5},  // 10 > nearest(6.5) = 6: v = 11
  };
  for (const Case& c : cases) {
    DutyRoster::Day d;
    d.N = c.N;
    d.F = c.F;
    d.Ac = c.Ac;
    probe.SizeTargets(d);
    EXPECT_EQ(d.aMax, c.aMax) << c.N << "/" << c.F;
    EXPECT_EQ(d.aTarget, c.aMax);
    EXPECT_EQ(d.bMax, c.bMax);
    EXPECT_EQ(d.bTarget, c.bMax);
  }
}

TEST_F(DutyRosterTest, GermanFighterLargeFormationInJuly1917) {
  DutyRosterProbe probe{roster_};
  G().SetPlayerNation("Germany");
  G().SetCampaignDate(G().Shell().GCampaignYear, 7, G().Shell().GCampaignDay);
  t_.ctx.random.Randomize(SeedFor([](const std::vector<int>& d) { return d[0] > 6; }, 1));
  DutyRoster::Day d;
  d.N = 15;
  probe.LargeFormation(d);
  EXPECT_TRUE(d.single);
  EXPECT_EQ(G().Roster().GLargeFormationDay, -1);
  EXPECT_EQ(d.bMax, 11);
  EXPECT_EQ(d.bTarget, 8);

  // June is too early, and a draw of 6 or less keeps the day normal.
  PutBackRoster(G(), [&](auto& r) { r.GLargeFormationDay = 0; });
  G().SetCampaignDate(G().Shell().GCampaignYear, 6, G().Shell().GCampaignDay);
  DutyRoster::Day june;
  june.N = 15;
  probe.LargeFormation(june);
  EXPECT_FALSE(june.single);
  G().SetCampaignDate(G().Shell().GCampaignYear, 7, G().Shell().GCampaignDay);
  t_.ctx.random.Randomize(SeedFor([](const std::vector<int>& d) { return d[0] <= 6; }, 1));
  DutyRoster::Day low;
  low.N = 15;
  probe.LargeFormation(low);
  EXPECT_FALSE(low.single);
  EXPECT_EQ(G().Roster().GLargeFormationDay, 0);
}

TEST_F(DutyRosterTest, AceActivityFiveGivesThreeToFiveAcesPerFlight) {
  DutyRosterProbe probe{roster_};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    t_.ctx.random.Randomize(seed);
    FriendlyAceActivityHandOver(G()).Activity(5);
    DutyRoster::Day d;
    d.Ac = 10;
    d.F = 10;
    d.aceCapA = d.aceCapB = 10;
    probe.AceNumbers(d);
    EXPECT_GE(d.aAces, 3);
    EXPECT_LE(d.aAces, 5);
    EXPECT_GE(d.bAces, 3);
    EXPECT_LE(d.bAces, 5);
  }
  // More aces planned than the squadron has: flight A gives way first, then flight B.
  t_.ctx.random.Randomize(3);
  DutyRoster::Day few;
  few.Ac = 4;
  few.F = 10;
  few.aceCapA = few.aceCapB = 4;
  probe.AceNumbers(few);
  EXPECT_EQ(few.aAces + few.bAces, 4);
  EXPECT_GE(few.bAces, 2);
}

TEST_F(DutyRosterTest, ScriptedFlightSizesShareTheFitPilots) {
  DutyRosterProbe probe{roster_};
  struct Case {
    const char *a, *b;
    int F, aPilots, bPilots;
  } cases[] = {
      {"2", "3", 4, 1, 3},  // 5 > 4 and 3 < 4
      {"1", "2", 4, 1, 2},  // fits
      {"2", "6", 4, 0, 4},  // flight B takes every fit pilot
  };
  for (const Case& c : cases) {
    planner::ByHand(G()).GScriptFlightSizes = -1;
    planner::ByHand(G()).GScriptFlightAPilots = c.a;
    planner::ByHand(G()).GScriptFlightBPilots = c.b;
    squad_.craftActive = 10;
    squad_.Load(t_);
    DutyRoster::Day d;
    d.F = c.F;
    probe.PilotNumbers(d);
    EXPECT_EQ(d.aPilots, c.aPilots) << c.a << "+" << c.b;
    EXPECT_EQ(d.bPilots, c.bPilots) << c.a << "+" << c.b;
  }
}

TEST_F(DutyRosterTest, PlannedPilotsNeverExceedTheFitPilotsOrMachines) {
  DutyRosterProbe probe{roster_};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    t_.ctx.random.Randomize(seed);
    squad_.craftActive = 4;
    squad_.Load(t_);
    DutyRoster::Day d;
    d.N = 15;
    d.F = 5;
    d.machines = 5;
    d.aMax = d.aTarget = 8;
    d.bMax = d.bTarget = 7;
    probe.PilotNumbers(d);
    EXPECT_LE(d.aPilots + d.bPilots, 5) << seed;
    EXPECT_LE(d.bPilots + 1, d.machines) << seed;
    EXPECT_TRUE(d.single || d.aPilots >= 2) << seed;  // a lone pilot of flight A joins flight B
  }
}

TEST_F(DutyRosterTest, HomeDefenceFighterSquadronFliesOneFlightOnlyOnATen) {
  DutyRosterProbe probe{roster_};
  SquadronFieldsByHand(G()).GSquadronDefence = -1;
  for (int draw : {10, 9}) {
    t_.ctx.random.Randomize(SeedFor([draw](const std::vector<int>& d) { return d[0] == draw; }, 1));
    DutyRoster::Day d;
    d.homeDefence = true;
    d.N = 10;
    d.F = 1;  // outside home defence this alone would keep flight A down
    probe.SingleFlightRule(d);
    EXPECT_EQ(d.single, draw == 10) << draw;
  }
}

TEST_F(DutyRosterTest, ObserversThatCannotBeFoundCancelTheDay) {
  // A reconnaissance squadron on the move: no pilot or observer shortage is tested first, and one
  // observer cannot serve the player and one more crew.
  squad_.complement = 6;
  squad_.craftActive = 5;
  SetPilots({{"Adams", 2, 3}, {"Baker", 1, 3}});
  SquadronFieldsByHand(G()).GSquadronRole = "Reconnaissance";
  SquadronFieldsByHand(G()).GCraftSeats = SquadronFieldsByHand(G()).GFlightASeats = "Two Seater";
  SquadronFieldsByHand(G()).GSquadronOperational = 0;
  SquadronFieldsByHand(G()).GSquadronMoving = -1;
  SquadronFieldsByHand(G()).GActiveObserversNum = 1;
  planner::ByHand(G()).GScriptFlightSizes = -1;
  planner::ByHand(G()).GScriptFlightAPilots = "0";
  planner::ByHand(G()).GScriptFlightBPilots = "2";
  nb_.dialogue.escape = true;
  roster_.Run();
  EXPECT_TRUE(Logged("**Observers: 3(Req) : 1(Available)"));
  EXPECT_TRUE(
      Logged("!!Loop Counted out: Could not reconcile number of observers required with number of "
             "observers available : 2(Req) : 1(Available)"));
  EXPECT_EQ(G().Roster().GShortageFlags[2], -1);
  EXPECT_EQ(G().Roster().GFlightBPilotsNum, 1);  // flight B never drops below one airman
  EXPECT_EQ(roster_.Labels().DutyRosterListB, "No Flight Possible\r\nWe have insufficient  observers,");
}

// ---------------------------------------------------------------- shortages

TEST_F(DutyRosterTest, ShortageTextsNameEachShortItem) {
  struct Case {
    int fuel, ammo, machines;
    bool playerMachine;
    const char* text;
  } cases[] = {
      {99, 500, 9, true, "We have insufficient  aviation fuel"},
      {500, 500, 0, true, "We have insufficient  machines,"},  // 0 + 2 ace machines < 3
      {50, 50, 9, true, "We have insufficient  ammunition aviation fuel"},
      {99, 500, 9, false, "Player has no Machine"},
  };
  for (const Case& c : cases) {
    squad_.fuel = c.fuel;
    squad_.ammo = c.ammo;
    StandardSquadron();
    squad_.craftActive = c.machines;
    squad_.Load(t_);
    SquadronFieldsByHand(G()).GPlayerCraftAllocated = c.playerMachine ? -1 : 0;
    PutBackRoster(G(), [&](auto& r) { r.GNoFlightPossible = 0; });
    nb_.calls.clear();
    roster_.Run();
    EXPECT_EQ(roster_.Labels().DutyRosterListA, std::string("No Flight Possible\r\n") + c.text);
    EXPECT_EQ(roster_.Labels().DutyRosterListB, roster_.Labels().DutyRosterListA);
    EXPECT_EQ(nb_.dialogue.message, std::string(c.text) +
                                        " to fly today. Time will now advance by a day! (Press Escape if you "
                                        "want to stop auto advance!)");
    EXPECT_EQ(G().Roster().GNoFlightPossible, -1);
    EXPECT_EQ(G().Roster().GShortageFlags[5], -1);
    EXPECT_EQ(G().Roster().GFlightBPilotsNum, 0);
  }
}

// A home-defence squadron carries observers only for two seaters: one of single seaters flies
// without any, one of two seaters is short of them.
TEST_F(DutyRosterTest, HomeDefenceNeedsObserversOnlyForTwoSeaters) {
  for (const char* seats : {"Single Seater", "Two Seater"}) {
    StandardSquadron();
    SquadronFieldsByHand(G()).GSquadronDefence = -1;
    SquadronFieldsByHand(G()).GSquadronRole = "Fighter";
    SquadronFieldsByHand(G()).GSquadronOperational = -1;
    SquadronFieldsByHand(G()).GPlayerCraftAllocated = -1;
    SquadronFieldsByHand(G()).GCraftSeats = SquadronFieldsByHand(G()).GFlightASeats = seats;
    SquadronFieldsByHand(G()).GActiveObserversNum = 0;
    PutBackRoster(G(), [&](auto& r) {
      r.GShortageFlags.fill(0);
      r.GNoFlightPossible = 0;
    });
    nb_.dialogue.escape = true;
    roster_.Run();
    const bool twoSeats = std::string(seats) == "Two Seater";
    EXPECT_EQ(G().Roster().GShortageFlags[2], twoSeats ? -1 : 0) << seats;
    EXPECT_EQ(G().Roster().GNoFlightPossible, twoSeats ? -1 : 0) << seats;
    if (!twoSeats) {
      EXPECT_GT(G().Roster().GFlightBPilotsNum, 0);
    }
  }
}

// The squadron's fuel as a squadron day leaves its stores.
void KeepFuel(GlobalVars& g, int16_t fuel) {
  SquadronStores stores = g.Stores();
  stores.fuel = fuel;
  g.KeepStores(stores);
}

TEST_F(DutyRosterTest, CancelledDayAdvancesTheClockUnlessEscaped) {
  squad_.fuel = 99;
  StandardSquadron();
  // The clock's advance brings fuel and runs the roster again for the new day.
  nb_.onAdvance = [&] {
    KeepFuel(G(), 500);
    roster_.Run();
  };
  roster_.Run();
  EXPECT_EQ(nb_.dialogue.heading, "SQUADRON INFORMATION");
  EXPECT_EQ(nb_.dialogue.shown, 1);
  ASSERT_GE(nb_.calls.size(), 3u);
  EXPECT_EQ(nb_.calls[0], "blackout");
  EXPECT_EQ(nb_.calls[1], "save");
  EXPECT_EQ(nb_.calls[2], "advance");
  EXPECT_GT(G().Roster().GFlightBPilotsNum + G().Roster().GFlightBAcesNum, 0);  // the new day was manned
  EXPECT_EQ(G().Roster().GNoFlightPossible, 0)
      << "the new day's roster can fly: the day set-up offers a briefing";
  EXPECT_EQ(std::count(nb_.calls.begin(), nb_.calls.end(), "exit"), 0);

  // Escape: no save, no advance; the hub shows again and the busy prompt closes.
  nb_.calls.clear();
  nb_.onAdvance = nullptr;
  nb_.dialogue.escape = true;
  KeepFuel(G(), 99);
  G().SetPlayerNation("Germany");
  roster_.Run();
  EXPECT_EQ(nb_.dialogue.heading, "STAFFEL INFORMATIONEN");
  EXPECT_EQ(nb_.calls, (std::vector<std::string>{"blackout", "show"}));
  EXPECT_FALSE(t_.dialogs->BusyOpen());

  // A failed advance leaves the hub.
  nb_.calls.clear();
  nb_.dialogue.escape = false;
  G().SetCancelAnswer(false);
  nb_.onAdvance = [&] { drav::CriticalFileErrorFlag(G()).Raise(); };
  roster_.Run();
  EXPECT_EQ(nb_.calls.back(), "exit");
  EXPECT_FALSE(t_.dialogs->BusyOpen());

  // An advance that runs no roster after it (the clock's run of lost days ends on this one, as
  // when the war is over) leaves no busy prompt either.
  nb_.calls.clear();
  drav::CriticalFileErrorFlag(G()).Clear();
  nb_.onAdvance = nullptr;
  roster_.Run();
  EXPECT_EQ(nb_.calls.back(), "advance");
  EXPECT_FALSE(t_.dialogs->BusyOpen());
}

TEST_F(DutyRosterTest, DeadPlayerCancelsSilently) {
  squad_.fuel = 10;
  StandardSquadron();
  drav::records::PlayerFateHandOver(G()).Died(-1);
  roster_.Run();
  EXPECT_EQ(nb_.dialogue.shown, 0);
  EXPECT_TRUE(nb_.calls.empty());
  EXPECT_EQ(G().Roster().GNoFlightPossible, 0);
}

TEST_F(DutyRosterTest, PhotoSearchGivesUpAfterTwoHundredDraws) {
  squad_.fuel = 10;
  StandardSquadron();
  nb_.dialogue.escape = true;
  roster_.Run();
  EXPECT_EQ(t_.dialogs->Last().text.rfind(
                "Cannot Find Photo Of Type C:\\Data\\Nations\\Photos\\BritainTransfer", 0),
            0u);

  // With a photo on disk it is found.
  ScratchFolder& drive = driveC_;
  const fs::path photos = drive.Path() / "Data/Nations/Photos";
  fs::create_directories(photos);
  for (int n = 1; n <= 10; ++n)
    std::ofstream(photos / ("BritainTransfer" + std::to_string(n) + ".jpg")) << "x";
  t_.dialogs->Clear();
  roster_.Run();
  EXPECT_EQ(nb_.dialogue.picture.rfind("C:\\Data\\Nations\\Photos\\BritainTransfer", 0), 0u);
  EXPECT_TRUE(t_.dialogs->Shown().empty() || t_.dialogs->Last().kind != dialogs::DialogKind::kMsgBox);
}

// ---------------------------------------------------------------- manning

TEST_F(DutyRosterTest, FixedSeedRosterIsOrderedByRankAndTitled) {
  StandardSquadron();
  roster_.Run();
  const GlobalVars& g = G();
  ASSERT_EQ(g.Roster().GNoFlightPossible, 0);
  // Everybody planned was placed; flight A flies beside the player's flight.
  EXPECT_EQ(g.Roster().GFlightSize[0], g.Roster().GFlightAAcesNum + g.Roster().GFlightAPilotsNum);
  EXPECT_EQ(g.Roster().GFlightSize[1], g.Roster().GFlightBAcesNum + g.Roster().GFlightBPilotsNum);
  EXPECT_LE(g.Roster().GFlightAPilotsNum + g.Roster().GFlightBPilotsNum, 8);
  EXPECT_LE(g.Roster().GFlightAAcesNum + g.Roster().GFlightBAcesNum, 2);
  for (int f = 0; f < 2; ++f) {
    const auto& ranks = f == 0 ? g.Roster().GFlightARankNum : g.Roster().GFlightBRankNum;
    for (int i = 2; i <= g.Roster().GFlightSize[static_cast<std::size_t>(f)]; ++i)
      EXPECT_GE(ranks[static_cast<std::size_t>(i - 1)], ranks[static_cast<std::size_t>(i)]) << f << ":" << i;
  }
  // Each airman flies once.
  std::vector<std::string> names;
  for (int i = 1; i <= g.Roster().GFlightSize[0]; ++i)
    names.push_back(g.Roster().GFlightALastNames[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= g.Roster().GFlightSize[1]; ++i)
    names.push_back(g.Roster().GFlightBLastNames[static_cast<std::size_t>(i)]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

  const int n = g.Roster().GFlightSize[1] + 1;
  EXPECT_EQ(g.Roster().GFlightBTitle, "B Flight  (" + std::to_string(n) + (n == 1 ? " Pilot)" : " Pilots)"));
  if (g.Roster().GFlightAFlies == -1) {
    EXPECT_EQ(g.Roster().GFlightATitle, "A Flight  (" + std::to_string(g.Roster().GFlightSize[0]) +
                                            (g.Roster().GFlightSize[0] == 1 ? " Pilot)" : " Pilots)"));
  }
  // The player leads: his line comes first, the records follow in order.
  std::string expected = "Lieutenant Tom Player (Pl. - Always Flight Leader) \r\n";
  for (int i = 1; i <= g.Roster().GFlightSize[1]; ++i) {
    const auto k = static_cast<std::size_t>(i);
    expected += g.Roster().GFlightBRank[k] + " " + g.Roster().GFlightBFirstNames[k] + " " +
                g.Roster().GFlightBLastNames[k] + "\r\n";
  }
  EXPECT_EQ(g.Roster().GFlightBRosterText, expected);
  EXPECT_EQ(roster_.Labels().DutyRosterListB, g.Roster().GFlightBTitle + "\r\n\r\n" + expected + "\r\n");
  EXPECT_TRUE(Logged("**Duty Roster Done!"));
  EXPECT_TRUE(Logged("Total Squadron Complement Store Including Player: 12"));
  EXPECT_TRUE(Logged("Total Number of Pilots In Squad Fit For Duty Including Player: 11"));
  EXPECT_FALSE(t_.dialogs->BusyOpen());

  // The same seed gives the same roster.
  const std::string first = g.Roster().GFlightBRosterText + g.Roster().GFlightARosterText;
  t_.ctx.random.Randomize(7);
  roster_.Run();
  EXPECT_EQ(g.Roster().GFlightBRosterText + g.Roster().GFlightARosterText, first);
}

TEST_F(DutyRosterTest, OrderByRankKeepsTheFirstOfEquals) {
  DutyRosterProbe probe{roster_};
  DutyRoster::Flight b = DutyRoster::Flight::B(probe.Own(), G(), planner::RosterLoadoutsHandOver(G()));
  const int ranks[] = {2, 5, 5};
  const char* names[] = {"Two", "FiveA", "FiveB"};
  for (std::size_t i = 1; i <= 3; ++i) {
    b.rankNum[i] = static_cast<int16_t>(ranks[i - 1]);
    b.lastNames[i] = names[i - 1];
    b.skill[i] = static_cast<int16_t>(i);
  }
  b.records = 3;
  probe.OrderByRank(b);
  EXPECT_EQ(b.lastNames[1], "FiveA");
  EXPECT_EQ(b.lastNames[2], "FiveB");
  EXPECT_EQ(b.lastNames[3], "Two");
  EXPECT_EQ(b.skill[3], 1);  // records move whole
}

TEST_F(DutyRosterTest, PlayerPlacementByRankOptions) {
  // One pilot of rank 3 and one of rank 1; no aces, so flight B gets what the draws give.
  squad_.complement = 6;  // flight B may take up to 3
  squad_.craftActive = 5;
  squad_.playerRankNum = 3;
  SetPilots({{"High", 3}, {"Low", 1}});
  planner::ByHand(G()).GScriptFlightSizes = -1;
  planner::ByHand(G()).GScriptFlightAPilots = "0";
  planner::ByHand(G()).GScriptFlightBPilots = "2";

  G().SetFormationPlace(-1, G().Roster().GPlayerNeverLeads);
  roster_.Run();
  // Of equal rank he is the junior: he follows his equal and leads nobody.
  EXPECT_EQ(G().Roster().GFlightBRosterText,
            "Rank3 P1 High\r\nLieutenant Tom Player (Pl.) \r\nRank1 P2 Low\r\n");
  G().SetPlayerRankNum(4);
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBRosterText,
            "Lieutenant Tom Player (Pl. - Flight Leader) \r\nRank3 P1 High\r\nRank1 P2 Low\r\n");
  G().SetPlayerRankNum(2);
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBRosterText,
            "Rank3 P1 High\r\nLieutenant Tom Player (Pl.) \r\nRank1 P2 Low\r\n");
  G().SetFormationPlace(G().Roster().GPlayerInRank, -1);
  G().SetPlayerRankNum(9);
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBRosterText,
            "Rank3 P1 High\r\nRank1 P2 Low\r\nLieutenant Tom Player (Pl.) \r\n");
  EXPECT_EQ(G().Roster().GFlightBTitle, "B Flight  (3 Pilots)");
}

TEST_F(DutyRosterTest, TitlesByNationAndSize) {
  squad_.complement = 6;
  squad_.craftActive = 5;
  SetPilots({{"Only", 3}, {"Spare", 1, 1, "In Service", false}});  // the spare has no machine
  planner::ByHand(G()).GScriptFlightSizes = -1;
  planner::ByHand(G()).GScriptFlightAPilots = "0";
  planner::ByHand(G()).GScriptFlightBPilots = "1";
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBTitle, "B Flight  (2 Pilots)");
  EXPECT_EQ(G().Roster().GFlightBLastNames[1], "Only");
  planner::ByHand(G()).GScriptFlightBPilots = "0";
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBTitle, "B Flight  (1 Pilot)");
  G().SetPlayerNation("Germany");
  drav::FlightUnitHandOver(G()).Name("Schwarm");
  roster_.Run();
  EXPECT_EQ(G().Roster().GFlightBTitle, "Kette Zwei  (1 Flieger)");
}

TEST_F(DutyRosterTest, WingmanFliesBesideThePlayer) {
  squad_.complement = 8;  // flight B may take up to 3
  squad_.craftActive = 5;
  SetPilots({{"Wing", 2}, {"Other", 1}, {"Third", 1}});
  planner::ByHand(G()).GScriptFlightSizes = -1;
  planner::ByHand(G()).GScriptFlightAPilots = "0";
  planner::ByHand(G()).GScriptFlightBPilots = "3";
  SquadronFieldsByHand(G()).GWingmanSquadIndex = 1;
  roster_.Run();
  EXPECT_EQ(G().Roster().GRosterPlayerExtra[0], -1);
  EXPECT_EQ(G().Roster().GFlightBPilotsNum, 2);
  EXPECT_EQ(G().Roster().GFlightBRosterText.rfind("Lieutenant Tom Player (Pl. - Always Flight Leader) \r\n"
                                                  "Rank2 P1 Wing -- (Wingman) \r\n",
                                                  0),
            0u);
  EXPECT_EQ(G().Roster().GFlightBTitle, "B Flight  (4 Pilots)");

  SquadronFieldsByHand(G()).GSquadPilotStatus[1] = "In Hospital";
  SquadronFieldsByHand(G()).GActivePilotList[1] = 2;
  SquadronFieldsByHand(G()).GActivePilotList[2] = 3;
  SquadronFieldsByHand(G()).GActivePilotsNum = 2;
  roster_.Run();
  EXPECT_EQ(G().Roster().GRosterPlayerExtra[0], 0);
  EXPECT_NE(G().Roster().GFlightBRosterText.find("** Wingman In Hospital **\r\n"), std::string::npos);
}

TEST_F(DutyRosterTest, TwoSeaterFlightFindsNoFighterAce) {
  DutyRosterProbe probe{roster_};
  SetAces({{"Ball", 5}, {"Mannock", 5}, {"Bishop", 4, "Reconnaissance"}});
  SquadronFieldsByHand(G()).GCraftSeats = "Two Seater";
  DutyRoster::Flight b = DutyRoster::Flight::B(probe.Own(), G(), planner::RosterLoadoutsHandOver(G()));
  int16_t aces = 1;
  probe.DrawAces(b, aces);
  EXPECT_EQ(aces, 1);
  EXPECT_EQ(b.lastNames[1], "Bishop");
  EXPECT_EQ(b.isAce[1], -1);
  EXPECT_EQ(b.aceIndex[1], 3);

  // A second place finds only fighter aces left: 100 failures, then the flight flies without.
  int16_t more = 1;
  DutyRoster::Flight b2 = DutyRoster::Flight::B(probe.Own(), G(), planner::RosterLoadoutsHandOver(G()));
  b2.records = 1;
  probe.DrawAces(b2, more);
  EXPECT_EQ(more, 0);
  EXPECT_TRUE(Logged("!!Could not find a suitable Ace for Role!: Two Seater ; Fighter (From B Flight Aces)"));
}

TEST_F(DutyRosterTest, ObserversSkipThePlayersOwnWhenNotInService) {
  TwoSeaterFlightOfTwo([](drav::testing::SquadronOnFile& squad) {
    squad.playerObserver = 1;
    const char* status[] = {"In Hospital", "In Service"};
    for (int o = 1; o <= 2; ++o) {
      squad.Observer(o).rank = "Sergeant";
      squad.Observer(o).last = "Watcher";
      squad.Observer(o).status = status[o - 1];
    }
  });
  roster_.Run();
  // The player's crew draws observer 2; the pilot's crew finds nobody left after 1,002 draws.
  EXPECT_EQ(G().Roster().GFlightBRosterText,
            "Lieutenant Tom Player (Pl. - Always Flight Leader) \r\n  ( Observer: Sergeant O2 Watcher )\r\n"
            "Rank1 P1 Pilot\r\n");
  EXPECT_EQ(G().Roster().GObserverPairsNum, 1);
  EXPECT_EQ(G().Roster().GObserverPairs[1], "Tom,Player(Pl.);O2,Watcher;2");
  EXPECT_EQ(G().Roster().GObserverOnDuty[2], -1);
  EXPECT_EQ(G().Roster().GObserverOnDuty[1], 0);
}

// A two-seater roster kept as its text and put back over a roster drawn again: the crews, their
// observers, the texts and the pilot's title are the kept ones, and the hub's labels follow them. A
// text cut short, of another layout or with a broken escape changes nothing.
TEST_F(DutyRosterTest, AKeptRosterComesBackWholeOverADrawnOne) {
  squad_.playerRole = "Recce";
  TwoSeaterFlightOfTwo([](drav::testing::SquadronOnFile& squad) {
    for (int o = 1; o <= 2; ++o) squad.Observer(o).rank = "Sergeant";
    squad.Observer(1).last = "Hawkins";
    squad.Observer(2).last = "Wallace";
  });
  // A name with the text's own separator and escape sign in it, which no record line can hold.
  SquadronFieldsByHand(G()).GSquadObserverLastName[1] = "Hawkins;100%";
  roster_.Run();
  ASSERT_GE(G().Roster().GObserverPairsNum, 1);
  const RosterVars flown = G();
  const std::string kept = records::FlownRosterText(G().Roster(), G(), G());

  // Another day's drawing and title.
  PutBackRoster(G(), [&](auto& r) {
    r.GObserverPairs[1] = "Tom,Player(Pl.);O9,Other;9";
    r.GFlightBLastNames[1] = "Else";
    r.GFlightBRosterText = "drawn again";
  });
  SquadronFieldsByHand(G()).GPilotRoleTitle = "Fighter Pilot";
  const RosterVars drawn = G();
  for (const std::string& bad :
       {std::string(), kept.substr(0, kept.size() - 3), "FlownRoster0" + kept.substr(12), kept + ";1",
        kept.substr(0, kept.find('%')) + "%4"}) {
    EXPECT_FALSE(records::RestoreFlownRoster(bad, G(), G(), G())) << bad.substr(0, 40);
    EXPECT_EQ(G().Roster().GObserverPairs, drawn.Roster().GObserverPairs);
    EXPECT_EQ(G().Roster().GFlightBRosterText, "drawn again");
    EXPECT_EQ(G().Squadron().GPilotRoleTitle, "Fighter Pilot");
  }

  ASSERT_TRUE(records::RestoreFlownRoster(kept, G(), G(), G()));
  EXPECT_EQ(G().Roster().GObserverPairs, flown.Roster().GObserverPairs);
  EXPECT_EQ(G().Roster().GObserverOnDuty, flown.Roster().GObserverOnDuty);
  EXPECT_EQ(G().Roster().GFlightBLastNames, flown.Roster().GFlightBLastNames);
  EXPECT_EQ(G().Roster().GFlightBRosterText, flown.Roster().GFlightBRosterText);
  EXPECT_EQ(G().Roster().GFlightSize, flown.Roster().GFlightSize);
  EXPECT_EQ(G().Squadron().GPilotRoleTitle, "Recon/Bomber Pilot");
  EXPECT_EQ(G().Squadron().GPlayerRole, "Recce");
  EXPECT_NE(G().Roster().GFlightBRosterText.find("Hawkins;100%"), std::string::npos)
      << G().Roster().GFlightBRosterText;
  roster_.LabelRoster();
  EXPECT_EQ(roster_.Labels().DutyRosterListB,
            G().Roster().GFlightBTitle + "\r\n\r\n" + G().Roster().GFlightBRosterText + "\r\n");
}

TEST_F(DutyRosterTest, NoOperationsTodayWhenNotOperational) {
  StandardSquadron();
  SquadronFieldsByHand(G()).GSquadronOperational = 0;
  roster_.Run();
  EXPECT_EQ(roster_.Labels().DutyRosterListA, "No Operations Today\r\n");
  EXPECT_EQ(roster_.Labels().DutyRosterListB, "No Operations Today\r\n");
  EXPECT_EQ(G().Roster().GFlightSize[1], 0);
  EXPECT_EQ(G().Roster().GFlightBPilotsNum, 0);
  // What the briefing lists of the flights names the player alone.
  EXPECT_EQ(G().Roster().GFlightBRosterText, "Lieutenant Tom Player (Pl. - Always Flight Leader) \r\n");
  EXPECT_EQ(G().Roster().GFlightBTitle, "B Flight  (1 Pilot)");
  EXPECT_EQ(G().Roster().GFlightARosterText, "");
  EXPECT_EQ(G().Roster().GObserverPairsNum, 0);
}

TEST_F(DutyRosterTest, TrainingFlightTexts) {
  squad_.playerStatus = "In Training";
  squad_.instructor = "Captain;Ian;Struct";
  struct Case {
    int takeoffs, navigation;
    const char *title, *text;
  } cases[] = {
      {2, 0, "Training Flight: 2 Aircraft",
       "Captain Ian Struct (Trainer) \r\nLieutenant Tom Player (Pl.) \r\n"},
      {1, 0, "Training Flight: 1 Aircraft",
       "Captain Ian Struct (Trainer) \r\nLieutenant Tom Player (Pl. as observer) \r\n Note: You are in the "
       "observer seat and you must simply observe how your Trainer flies the machine!"},
      {3, 2, "Training Flight: 1 Aircraft", "Lieutenant Tom Player (Pl.) \r\n"},
  };
  for (const Case& c : cases) {
    squad_.lessons = std::to_string(c.takeoffs) + ";0;" + std::to_string(c.navigation) + ";0";
    squad_.Load(t_);
    roster_.Run();
    EXPECT_EQ(roster_.Labels().DutyRosterListB2, std::string(c.title) + "\r\n\r\n" + c.text + "\r\n");
    EXPECT_EQ(G().Roster().GFlightBRankNum[1], 100);
    EXPECT_EQ(G().Roster().GFlightBPilotsNum, 1);
  }
}

}  // namespace
