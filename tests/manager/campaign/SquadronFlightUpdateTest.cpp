// The squadron's update after a flight over a small two-seater squadron read from the case's
// dossier: pilots Smith, Smithson and Brown, observers One (flying with Smithson) and Two (with
// Brown), draws fixed at one half. The flight's airmen come back as the outcomes reader reads them
// from the flight's outcomes file.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "manager/campaign/SquadronFlightBooks.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/OutcomesReader.h"
#include "support/RosterPutBack.h"
#include "support/ScratchFolder.h"
#include "tests/manager/aftermission/ReturnedFlight.h"
#include "tests/manager/campaign/SquadronFixture.h"
#include "tests/manager/campaign/SquadronSnapshot.h"
#include "tests/support/AircraftOnFile.h"
#include "tests/support/SquadronOnFile.h"
#include "tests/support/TestAppContext.h"

using drav::GlobalVars;

namespace {

struct Row {
  const char* first;
  const char* last;
};

// The squadron whose airmen the outcomes file names "4Sqn-B".
constexpr const char* kSquadron = "4Sqn";

// One airman of the squadron as the outcomes file gives him after the player: home, unhurt, his
// B.E.2c intact with 30 per cent of its fuel, unless the case says otherwise.
struct Flown {
  std::string first, last;
  std::string status = "LandedAtDestination";
  std::string side = "Friendly";
  int km = 0;  // from safety
  int fuel = 30;
  int pilotDamage = 0, craftDamage = 0;  // per cent: 20 lightly wounded; 20 lightly, 60 badly damaged
  int aircraft = 0, balloons = 0;        // destroyed

  std::string Element() const {
    const auto n = [](int v) { return "\"" + std::to_string(v) + "\""; };
    const auto listed = [](int count, const char* type) {
      std::string text = std::to_string(count);
      for (int k = 0; k < count; ++k) text += std::string(";") + type;
      return "\"" + text + "\"";
    };
    std::string e = "\t<Pilot PilotFirstName=\"" + first + "\" PilotLastName=\"" + last +
                    "\" AircraftType=\"BE2c\" SquadName=\"" + kSquadron + "-B\" Directive=\"Patrol\" " +
                    "FinalStatus=\"" + status + "\" LocationSOL=\"" + side + "\" AirfieldName=\"None\" " +
                    "RangeToSafety_km=" + n(km) + " FuelRemaining_pct=" + n(fuel) +
                    " PilotDamage_pct=" + n(pilotDamage) + " AircraftDamage_pct=" + n(craftDamage) +
                    " MissionDuration=\"1:30\" aircraftDestroyedSummary=" + listed(aircraft, "AlbatrosD3") +
                    " balloonsDestroyedSummary=" + listed(balloons, "Drachen") + ">\n";
    for (int k = 0; k < balloons; ++k)
      e += "\t\t<BalloonDestroyed Alliance=\"Enemy\" Type=\"Drachen\" Lat=\"N50*30'00.0000\" "
           "Lon=\"E03*00'00.0000\" time=\"1:00\"/>\n";
    return e + "\t</Pilot>\n";
  }
};

class FlightUpdate : public ::testing::Test {
 public:
  FlightUpdate() {
    GlobalVars& g = app.G();
    g.SetInstallFolder("C:\\Game");
    g.SetAppDataFolder("C:\\AppData");
    const Row pilots[] = {{"John", "Smith"}, {"Tom", "Smithson"}, {"Ann", "Brown"}};
    squad.pilots.resize(3);
    for (int p = 1; p <= 3; ++p) {
      squad.Pilot(p).first = pilots[p - 1].first;
      squad.Pilot(p).last = pilots[p - 1].last;
    }
    const Row observers[] = {{"Obs", "One"}, {"Obs", "Two"}};
    squad.Observers(2);
    for (int o = 1; o <= 2; ++o) {
      squad.Observer(o).first = observers[o - 1].first;
      squad.Observer(o).last = observers[o - 1].last;
    }
    squad.craftSlots[0] = {6, "BE2c", 0, ""};
    squad.squadron = kSquadron;
    Load();
    // The B.E.2c's record, which gives the squadron its reconnaissance service and the outcomes
    // reader the machine's name.
    drav::testing::AircraftOnFile be2c;
    be2c.model = "BE2c", be2c.name = "B.E.2c", be2c.role = "Reconnaissance";
    be2c.LoadPlayer(hub, g, driveC.Path() / "Game/Campaigns/CampaignData");
    PutBackRoster(g, [&](auto& r) {
      r.GObserverPairsNum = 2;
      r.GObserverPairs[1] = "Tom,Smithson;Obs,One;1";
      r.GObserverPairs[2] = "Ann,Brown;Obs,Two;2";
    });
  }
  // The case's dossier read by the dossier load, for Britain (whose commander is the "C.O."); the
  // cases look only at what the update logs.
  void Load() {
    app.G().SetPlayerNation("Britain");
    squad.Load(app);
    app.log->lines.clear();
  }
  // An airman of the flight after the player, home, unhurt, his machine intact.
  Flown& Record(const char* first, const char* last) {
    Flown& airman = flown.emplace_back();
    airman.first = first;
    airman.last = last;
    return airman;
  }
  // Down on the enemy side, `km` from safety.
  static void Behind(Flown& airman, int km) {
    airman.status = "ForcedDown";
    airman.side = "Enemy";
    airman.km = km;
  }
  // The flight of 90 minutes as the outcomes reader reads it: the player of the flight's B half and
  // the airmen recorded, in the outcomes file beside the flight's event table.
  void Fly() {
    std::string others;
    for (const Flown& f : flown) others += f.Element();
    driveC.Write(
        "AppData/Outcomes.xml",
        drav::testing::PlayerOutcomes("", {}, 0, std::string(kSquadron) + "-B",
                                      {{"MissionDuration=\"1:47\"", "MissionDuration=\"1:30\""}}, others));
    driveC.Write("AppData/vrtData.dat", drav::testing::GoldenFlightFile("vrtData.dat"));
    GlobalVars& g = app.G();
    ASSERT_EQ(drav::evaluation::GetOutcomesData(
                  app.ctx, g, g, {.shell = g, .entry = g, .squadron = g, .mission = g, .world = g.World()},
                  names, {}),
              drav::evaluation::OutcomeRead::kRead)
        << ::testing::PrintToString(app.log->lines);
    ASSERT_TRUE(app.dialogs->Texts().empty()) << ::testing::PrintToString(app.dialogs->Texts());
    ASSERT_EQ(g.Judgement().GOutcomeSquadCount, static_cast<int16_t>(flown.size()));
    ASSERT_EQ(g.Career().GMissionDurationMinutes, 90);
    app.log->lines.clear();
  }
  bool Update() {
    Fly();
    return drav::records::SquadronStatusUpdate(app.ctx, app.G(), app.G(), app.G(), app.G(), app.G(),
                                               [] { return 0.5f; });
  }
  bool Has(const std::string& text) const {
    return app.G().Judgement().GSquadronMissionReport.find(text) != std::string::npos;
  }
  // A folder of each fixture's own: a case may hold a second fixture beside its own.
  inline static int fixtures = 0;
  ScratchFolder driveC{"flight-update-" + std::to_string(++fixtures)};
  drav::TestAppContext app{driveC.Path()};
  RecordingSquadronNeighbours nb;
  drav::records::SquadronHub hub{app.ctx, app.G(), app.G(), app.G(), nb};
  drav::testing::SquadronOnFile squad;
  drav::evaluation::AircraftNames names{app.ctx};
  std::deque<Flown> flown;
};

struct UpdateCase {
  const char* name;
  std::function<void(FlightUpdate&)> flight;
  std::function<void(const GlobalVars&, FlightUpdate&)> check;
};

class FlightUpdateCases : public FlightUpdate, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(FlightUpdateCases, CarriesTheOutcomeOverToTheSquadron) {
  GetParam().flight(*this);
  EXPECT_TRUE(Update());
  GetParam().check(app.G(), *this);
  EXPECT_EQ(app.log->lines.back(), " Squadron Update Done!");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlightUpdateCases,
    ::testing::Values(
        UpdateCase{"ExactNamesAndClaims", [](FlightUpdate& t) { t.Record("Tom", "Smithson").aircraft = 3; },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotMissions[1], 0);  // Smith is not Smithson
                     EXPECT_EQ(g.Squadron().GSquadPilotMissions[2], 1);
                     EXPECT_EQ(g.Squadron().GSquadPilotPoints[2], 10);
                     EXPECT_EQ(g.Squadron().GSquadPilotFlyingMinutes[2], 90);
                     EXPECT_EQ(g.Squadron().GSquadPilotClaims[2], 3);
                     EXPECT_EQ(g.Squadron().GSquadObserverMissions[1], 1);
                     EXPECT_EQ(g.Squadron().GSquadObserverPoints[1], 20);
                     EXPECT_EQ(g.Judgement().GObserverFlightResult[1], "O.K.");
                     EXPECT_EQ(g.Judgement().GObserverFlightResult[2], "");  // did not fly
                     EXPECT_EQ(g.Judgement().GSquadronMissionReport,
                               " The following pilots will be filing, or have filed, Victory Claims:\r\n"
                               "Lt Tom Smithson - 3 craft shot down.\r\n\r\n");
                   }},
        UpdateCase{"OneRecordPerAirman",
                   [](FlightUpdate& t) {
                     t.Record("John", "Smith");
                     t.Record("John", "Smith").balloons = 3;
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotMissions[1], 1);
                     EXPECT_EQ(g.Squadron().GSquadPilotClaims[1], 0);  // the second record is nobody's
                   }},
        UpdateCase{"BalloonsGiveOneClaim", [](FlightUpdate& t) { t.Record("John", "Smith").balloons = 3; },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotClaims[1], 1);
                     EXPECT_TRUE(t.Has("Lt John Smith - 3 balloons destroyed.\r\n"));
                   }},
        UpdateCase{"LightlyWoundedCrew", [](FlightUpdate& t) { t.Record("Ann", "Brown").pilotDamage = 20; },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[3], "Lightly Wounded");
                     EXPECT_EQ(g.Squadron().GSquadPilotRecoveryDays[3], 3 + 4);     // R(6): 3
                     EXPECT_EQ(g.Squadron().GSquadObserverHospitalDays[2], 5 + 5);  // R(10): 5
                     EXPECT_EQ(g.Squadron().GSquadObserverStatus[2], "Lightly Wounded");
                     EXPECT_EQ(g.Judgement().GObserverFlightResult[2], "Lightly Wounded");
                     EXPECT_EQ(g.Squadron().GSquadPilotMoraleDown[3], 1);
                     EXPECT_TRUE(
                         t.Has(" The Doctor reports the following Injuries:\r\n2Lt Obs Two and his pilot Lt "
                               "Ann Brown (both have suffered minor injuries).\r\n"));
                   }},
        UpdateCase{"LowFuelOverTheLinesIsCaptured",
                   [](FlightUpdate& t) {
                     Flown& john = t.Record("John", "Smith");
                     t.Behind(john, 8);
                     john.fuel = 10;
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Captured");
                     EXPECT_EQ(g.Judgement().GOutcomeSquadHealthText[1], "Captured");
                     EXPECT_EQ(g.Judgement().GOutcomeSquadCraftDamageText[1], "Lost 5 miles BEL.");
                     EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 5);
                     EXPECT_TRUE(t.Has("Captured:\r\nLt John Smith\r\n"));
                     EXPECT_TRUE(t.Has("Lt John Smith's B.E.2c has been completely destroyed or lost."));
                   }},
        UpdateCase{"SeventyKilometresWithThirtyPerCentStaysFree",
                   [](FlightUpdate& t) {
                     t.Behind(t.Record("John", "Smith"), 70);
                     t.Behind(t.Record("Tom", "Smithson"), 71);
                   },
                   [](const GlobalVars& g, FlightUpdate&) {
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "In Service");
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[2], "Captured");
                     EXPECT_EQ(g.Squadron().GSquadObserverStatus[1], "Captured");
                     EXPECT_EQ(g.Judgement().GObserverFlightResult[1], "Captured");
                   }},
        UpdateCase{"CapturedThenMissingLosesTheMachineOnce",
                   [](FlightUpdate& t) {
                     Flown& john = t.Record("John", "Smith");
                     t.Behind(john, 50);  // 31 miles
                     john.pilotDamage = 20;
                     john.craftDamage = 60;
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Missing");
                     EXPECT_EQ(g.Judgement().GOutcomeSquadCraftDamageText[1], "Destroyed");
                     EXPECT_TRUE(t.Has("Captured:\r\nLt John Smith\r\n"));
                     EXPECT_TRUE(t.Has("Missing:\r\nLt John Smith\r\n"));
                     EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 5);
                     EXPECT_EQ(g.Squadron().GRepairCraftCount, 0);
                   }},
        UpdateCase{"KilledWingmanIsReplaced",
                   [](FlightUpdate& t) {
                     Flown& john = t.Record("John", "Smith");
                     john.status = "FatalFire";  // a fatal crash
                     john.pilotDamage = john.craftDamage = 100;
                     t.app.G().SetWingmanOn(-1);
                     t.squad.wingman = 1;
                     t.Load();
                     ASSERT_EQ(t.app.G().Squadron().GWingmanSquadIndex, 1);
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotStatus[1], "Killed In Fatal Crash");
                     EXPECT_EQ(g.Squadron().GWingmanSquadIndex, 0);
                     EXPECT_TRUE(
                         t.Has(" Sadly the following personnel have been Killed:\r\nLt John Smith\r\n "
                               "(fatal crash).\r\n\r\n\r\nA replacement wingman will be allocated by "
                               "the C.O. as soon as possible.\r\n\r\n"));
                   }},
        UpdateCase{"DamagedMachineGoesToTheWorkshop",
                   [](FlightUpdate& t) {
                     t.Record("Tom", "Smithson").craftDamage = 60;  // badly damaged: 3 days
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_EQ(g.Squadron().GSquadPilotCraftRepairDays[2], 3);
                     EXPECT_EQ(g.Squadron().GSquadPilotMoraleDown[2], 2);
                     EXPECT_EQ(g.Squadron().GRepairCraftCount, 1);
                     EXPECT_EQ(g.Squadron().GRepairTimers, "3;");
                     EXPECT_TRUE(
                         t.Has("Lt Tom Smithson's B.E.2c has been badly damaged.\r\nWorkshop Preliminary "
                               "Report: Work will commence immediately on this machine!\r\n"));
                   }},
        UpdateCase{"QuickCombatLeavesThePools",
                   [](FlightUpdate& t) {
                     t.app.G().EnterQuickCombat();
                     t.Record("John", "Smith").craftDamage = 100;
                   },
                   [](const GlobalVars& g, FlightUpdate& t) {
                     EXPECT_TRUE(t.Has("has been completely destroyed or lost."));
                     EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 6);
                   }},
        UpdateCase{"MoraleCountersMoveMoraleWithinBounds",
                   [](FlightUpdate& t) {
                     t.squad.Pilot(1).moraleUp = 10, t.squad.Pilot(1).morale = 9;
                     t.squad.Pilot(2).moraleDown = 12, t.squad.Pilot(2).morale = 3;
                     t.squad.Pilot(3).moraleDown = 10;
                     t.Load();
                   },
                   [](const GlobalVars& g, FlightUpdate&) {
                     EXPECT_EQ(g.Squadron().GSquadPilotMorale[1], 9);
                     EXPECT_EQ(g.Squadron().GSquadPilotMoraleUp[1], 0);
                     EXPECT_EQ(g.Squadron().GSquadPilotMorale[2], 3);
                     EXPECT_EQ(g.Squadron().GSquadPilotMorale[3], 4);
                     EXPECT_EQ(g.Squadron().GSquadPilotMoraleDown[3], 0);
                     EXPECT_EQ(g.Judgement().GSquadronMissionReport, "");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightUpdate, RecordLinesAreRebuilt) {
  Record("Ann", "Brown");
  EXPECT_TRUE(Update());
  const GlobalVars& g = app.G();
  EXPECT_EQ(
      std::count(g.Squadron().GSquadPilotRecords[3].begin(), g.Squadron().GSquadPilotRecords[3].end(), ';'),
      35);
  EXPECT_EQ(g.Squadron().GSquadPilotRecords[3].rfind("Lt;Ann;Brown;0;0;In Service;", 0), 0u)
      << g.Squadron().GSquadPilotRecords[3];
  EXPECT_EQ(std::count(g.Squadron().GSquadObserverRecords[2].begin(),
                       g.Squadron().GSquadObserverRecords[2].end(), ';'),
            31);
  EXPECT_EQ(g.Squadron().GSquadObserverRecords[2].rfind("2Lt;Obs;Two;", 0), 0u)
      << g.Squadron().GSquadObserverRecords[2];
}

TEST_F(FlightUpdate, TrainingChangesNothing) {
  squad.playerStatus = "In Training";
  Load();
  Record("John", "Smith");
  EXPECT_TRUE(Update());
  EXPECT_EQ(app.G().Squadron().GSquadPilotMissions[1], 0);
  EXPECT_TRUE(app.log->lines.empty());
}

TEST_F(FlightUpdate, AFailurePutsEverythingBack) {
  GlobalVars& g = app.G();
  Record("John", "Smith").craftDamage = 100;
  Record("Ann", "Brown");
  PutBackRoster(g, [&](auto& r) { r.GObserverPairs[2] = "Ann,Brown;Obs,Two;twenty"; });
  EXPECT_FALSE(Update());
  EXPECT_EQ(g.Squadron().GSquadPilotMissions[1], 0);
  EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 6);
  EXPECT_EQ(g.Judgement().GSquadronMissionReport, "");
  EXPECT_EQ(app.log->lines.back(),
            "!!Warning: Problem Updating Squadron Members Statii! (SquadronStatusUpdate)");
}

// A busy flight: a pilot missing over the lines with his machine, one machine badly damaged into
// the workshop with claims, a wounded crew. The update fails at its last draw, the observer's
// hospital days of the last roster pilot, and keeps nothing of what it had worked out.
TEST_F(FlightUpdate, AFaultAtTheLastDrawLeavesTheStateAsItWas) {
  auto busy = [](FlightUpdate& t) {
    GlobalVars& g = t.app.G();
    Flown& john = t.Record("John", "Smith");
    t.Behind(john, 60);
    john.craftDamage = 20;
    Flown& tom = t.Record("Tom", "Smithson");
    tom.craftDamage = 60;
    tom.aircraft = 2;
    t.Record("Ann", "Brown").pilotDamage = 20;
    t.Fly();
    drav::SquadronOutcomeHandOver(g).AddDailyReportLine("the day so far");
  };
  int calls = 0;
  {
    struct Twin : FlightUpdate {
      void TestBody() override {}
    } twin;
    busy(twin);
    ASSERT_TRUE(drav::records::SquadronStatusUpdate(twin.app.ctx, twin.app.G(), twin.app.G(), twin.app.G(),
                                                    twin.app.G(), twin.app.G(),
                                                    [&] { return ++calls, 0.5f; }));
    const GlobalVars& done = twin.app.G();
    ASSERT_EQ(done.Squadron().GSquadronCraftCount[1], 4);
    ASSERT_EQ(done.Squadron().GRepairCraftCount, 1);
    ASSERT_EQ(done.Squadron().GSquadPilotClaims[2], 2);
    ASSERT_EQ(done.Squadron().GSquadPilotStatus[1], "Missing");
    ASSERT_EQ(done.Judgement().GOutcomeSquadMissing[1], -1);
    ASSERT_EQ(done.Squadron().GSquadObserverStatus[2], "Lightly Wounded");
    ASSERT_EQ(calls, 2);
    ASSERT_NE(done.Judgement().GSquadronDailyReport, "the day so far");
  }
  busy(*this);
  const std::vector<std::string> before = drav::testing::SquadronSnapshot(app.G());
  int n = 0;
  EXPECT_FALSE(drav::records::SquadronStatusUpdate(app.ctx, app.G(), app.G(), app.G(), app.G(), app.G(), [&] {
    if (++n == calls) throw std::runtime_error("the generator failed");
    return 0.5f;
  }));
  EXPECT_EQ(n, calls);
  EXPECT_EQ(drav::testing::SquadronSnapshot(app.G()), before);
}

// An evaluation hands the update its own judgement, career and squadron state: the update reads the
// flight from them and writes into them alone, whatever the program's state holds meanwhile.
TEST_F(FlightUpdate, AnUpdateOnHandedStateLeavesTheProgramsStateAlone) {
  GlobalVars& g = app.G();
  Flown& tom = Record("Tom", "Smithson");
  tom.aircraft = 3;
  tom.craftDamage = 60;
  Record("Ann", "Brown").pilotDamage = 20;
  Fly();
  drav::EvaluationVars judged = g;
  const drav::PilotVars career = g;
  drav::SquadronStateVars squadron = g;
  // The program's state no longer holds the flight.
  g.TakeOutcome({});
  g.SetFlightDuration(0);
  const std::vector<std::string> before = drav::testing::SquadronSnapshot(g);

  ASSERT_TRUE(drav::records::SquadronStatusUpdate(app.ctx, judged, career, squadron, app.G(), app.G(),
                                                  [] { return 0.5f; }));
  EXPECT_EQ(squadron.Squadron().GSquadPilotMissions[2], 1);
  EXPECT_EQ(squadron.Squadron().GSquadPilotClaims[2], 3);
  EXPECT_EQ(squadron.Squadron().GSquadPilotFlyingMinutes[2], 90);
  EXPECT_EQ(squadron.Squadron().GSquadObserverFlyingMinutes[1], 90);
  EXPECT_EQ(squadron.Squadron().GSquadObserverStatus[2], "Lightly Wounded");
  EXPECT_EQ(squadron.Squadron().GSquadronCraftCount[1], 5);
  EXPECT_EQ(squadron.Squadron().GRepairCraftCount, 1);
  EXPECT_NE(judged.Judgement().GSquadronMissionReport.find("3 craft shot down"), std::string::npos)
      << judged.Judgement().GSquadronMissionReport;
  EXPECT_FALSE(judged.Judgement().GWorkshopReport.empty());

  EXPECT_EQ(drav::testing::SquadronSnapshot(g), before);
  EXPECT_EQ(g.Judgement().GSquadronMissionReport, "");
  EXPECT_EQ(g.Judgement().GWorkshopReport, "");
  EXPECT_EQ(g.Squadron().GSquadronCraftCount[1], 6);
}

}  // namespace
