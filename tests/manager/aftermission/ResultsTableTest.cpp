// The mission results table from a flight the evaluation reads: rows per flight, the nations' words,
// the aces' softened casualties and the observers found through the day's pairings.
#include <gtest/gtest.h>

#include "ReturnedFlight.h"
#include "manager//aftermission/ResultsTable.h"
#include "manager/app/ProgramJudged.h"
#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Strings.h"
#include "support/EvaluationByHand.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::aftermission {
namespace {

std::vector<std::string> Rows(const std::string& column) {
  std::vector<std::string> rows = runtime::Split(column, "\r\n");
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The airman's health as the outcomes give it: his damage in percent.
int DamageFor(const std::string& health) {
  if (health == "Killed") return 100;
  if (health == "Mortally Wounded") return 80;
  if (health == "Lightly Wounded") return 20;
  return 0;
}

struct Results : ::testing::Test {
  ScratchFolder driveC{"results"};
  TestAppContext t{driveC.Path()};
  GlobalVars& g = t.G();
  drav::testing::FlightJudge judge{t, driveC};
  std::string crews;  // the outcomes of the squadron's other airmen
  Results() {
    g.SetPlayerNation("Germany");
    SquadronFieldsByHand(g).GPlayerSquadron = "FFA6";
    SquadronFieldsByHand(g).GSquadronDisplayName = "Feldflieger Abt. 6";
    SquadronFieldsByHand(g).GPilotRoleTitle = "Beobachter";
    drav::FlightUnitHandOver(g).Name("Kette");
    g.SetPlayerRank("Ltn.");
    g.SetPlayerName("Hans", "Weber");
    SquadronFieldsByHand(g).GPilotStatus = "In Service";
    g.KeepCampaignDateTexts("25 June 1917", g.Entry().GCampaignTimeText);
    SquadronFieldsByHand(g).GCraftSeats = "Two Seater";
    SquadronFieldsByHand(g).GFlightASeats = "Two Seater";
  }
  // An airman of the flight as the outcomes give him, with one aircraft destroyed; `state` is his
  // final status there.
  void Crew(const std::string& squad, const std::string& first, const std::string& last,
            const std::string& health, const std::string& state = "LandedAtDestination") {
    crews += "\t<Pilot PilotFirstName=\"" + first + "\" PilotLastName=\"" + last +
             "\" AircraftType=\"RumplerC4\" SquadName=\"" + squad + "\" Directive=\"Patrol\" FinalStatus=\"" +
             state + "\" LocationSOL=\"Friendly\" AirfieldName=\"None\" RangeToSafety_km=\"0\" " +
             "FuelRemaining_pct=\"20\" PilotDamage_pct=\"" + std::to_string(DamageFor(health)) +
             "\" AircraftDamage_pct=\"0\" MissionDuration=\"1:40\" aircraftDestroyedSummary=\"1;SE5a\"/>\n";
  }
  void Pairing(const std::string& pilot, const std::string& observer, int n, const std::string& last,
               const std::string& result) {
    PutBackRoster(g, [&](auto& r) {
      r.GObserverPairs[static_cast<std::size_t>(++r.GObserverPairsNum)] =
          pilot + ";" + observer + ";" + std::to_string(n);
    });
    SquadronFieldsByHand(g).GSquadObserverLastName[static_cast<std::size_t>(n)] = last;
    results.emplace_back(static_cast<std::size_t>(n), result);
  }
  // The flight read by the evaluation (the player of the flight's B half, two kills, 300 rounds
  // fired), each paired observer's result as the squadron's update after it leaves it, and the
  // table built on them.
  ResultsTable Table(bool realismNormal) {
    judge.Lay(drav::testing::PlayerOutcomes(
        "", {}, 0, g.Squadron().GPlayerSquadron + "-B",
        {{"aircraftDestroyedSummary=\"0\"", "aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\""},
         {"RoundsExpended=\"600\"", "RoundsExpended=\"300\""},
         {"RoundHits=\"45\"", "RoundHits=\"30\""}},
        crews));
    judge.Read();
    for (const auto& [n, result] : results) SquadronOutcomeHandOver(g).SetObserverResult(n, result);
    return BuildResultsTable(ProgramJudgedState(g), realismNormal);
  }
  std::vector<std::pair<std::size_t, std::string>> results;
};

TEST_F(Results, AnEmptyCrewListGivesTheHeadingAndThePlayerOnly) {
  const ResultsTable t = Table(false);
  EXPECT_EQ(Rows(t.columns[kCrew]), (std::vector<std::string>{"Feldflieger Abt. 6 Kette Zwei....",
                                                              "Weber(Player) with unknown Observer"}));
  EXPECT_EQ(Rows(t.columns[kClaimsAircraft]), (std::vector<std::string>{"", "2"}));
  EXPECT_EQ(Rows(t.columns[kBulletsExpended]), (std::vector<std::string>{"", "300"}));
  EXPECT_EQ(t.squadron, "Feldflieger Abt. 6 - Beobachter");
  EXPECT_EQ(t.pilotName, "Ltn. Hans Weber");
}

TEST_F(Results, GermanFlightsWithObserversAcesAndTheOtherFlight) {
  Crew("FFA6-B", "Karl", "Braun (HA)", "Killed");
  Crew("FFA6-A", "Otto", "Klein", "Killed", "Missing");
  Crew("FFA6-A", "Paul", "Kranz (HA)", "Mortally Wounded", "Missing");
  Crew("Jasta26-B", "Emil", "Fremd", "Good");  // another squadron's crew is not shown
  Pairing("Karl,Braun", "Max,Vogel", 3, "Vogel", "Lightly Wounded");
  Pairing("Otto,Klein", "Fritz,Lang", 5, "Lang", "O.K.");
  SquadronFieldsByHand(g).GPlayerObserverIndex = 2;
  SquadronFieldsByHand(g).GSquadObserverLastName[2] = "Roth";
  const ResultsTable t = Table(true);
  EXPECT_EQ(Rows(t.columns[kCrew]),
            (std::vector<std::string>{"Feldflieger Abt. 6 Kette Zwei....", "Weber(Player)  Roth(Beo)",
                                      "Braun (HA)(Flg)  Vogel(Beo)", "", "Feldflieger Abt. 6 Kette Eins....",
                                      "Klein(Flg)  Lang(Beo)", "Kranz (HA)(Flg)"}));
  EXPECT_EQ(Rows(t.columns[kHealthPilot]),
            (std::vector<std::string>{"", "O.K.", "Lightly Wounded", "", "", "Killed", "Lightly Wounded"}));
  EXPECT_EQ(Rows(t.columns[kFinalState]),
            (std::vector<std::string>{"", "Landed: Estree Blanchen", "Landed: Home Field", "", "", "Missing",
                                      "Missing - Found"}));
  EXPECT_EQ(Rows(t.columns[kHealthObserver]),
            (std::vector<std::string>{"", "O.K.", "Lightly Wounded", "", "", "O.K.", "N/A"}));
  // Under Normal realism the player's claims go through the claim button; the crews' stay numbers.
  EXPECT_EQ(Rows(t.columns[kClaimsAircraft]), (std::vector<std::string>{"", "N/A", "1", "", "", "1", "1"}));
  // The ace's softened texts stay in the outcome record.
  EXPECT_EQ(g.Judgement().GOutcomeSquadHealthText[1], "Lightly Wounded");
  for (const std::string& column : t.columns) EXPECT_EQ(Rows(column).size() + (column.empty() ? 0 : 0), 7u);
}

TEST_F(Results, NationsWordsAndModesOfTheCrewRow) {
  struct Case {
    const char* nation;
    bool quickCombat, training;
    const char* heading;
    const char* crew;
  };
  for (const Case& c : {Case{"Britain", false, false, "20Sqn B Flight....", "Jones(Plt)  Hall(Obs)"},
                        Case{"France", false, false, "20Sqn B Flight....", "Jones(Avi)  Hall(Obs)"},
                        Case{"Britain", true, false, "20Sqn B Flight....", "Jones(Plt)  Unknown(Obs)"},
                        Case{"Britain", false, true, "20Sqn B Flight....", "Jones(Plt)"}}) {
    SCOPED_TRACE(std::string(c.nation) + (c.quickCombat ? " quick combat" : "") +
                 (c.training ? " training" : ""));
    g = GlobalVars{};
    crews.clear(), results.clear();
    g.SetPlayerNation(c.nation);
    SquadronFieldsByHand(g).GPlayerSquadron = "20Sqn";
    drav::FlightUnitHandOver(g).Name("Flight");
    SquadronFieldsByHand(g).GCraftSeats = "Two Seater";
    if (c.quickCombat)
      g.EnterQuickCombat();
    else
      g.LeaveQuickCombat();
    SquadronFieldsByHand(g).GPilotInTraining = c.training ? -1 : 0;
    Crew("20sqn-b", "Tom", "Jones", "Good");  // the flight's tag is matched in any letter case
    Pairing("Tom,Jones", "Bill,Hall", 4, "Hall", "O.K.");
    const std::vector<std::string> rows = Rows(Table(false).columns[kCrew]);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], c.heading);
    EXPECT_EQ(rows[2], c.crew);
  }
}

// A pupil in the observer seat rode with his trainer, who flew the machine: the row names both, in a
// two-seater school or a single-seater one; flying his own machine he is alone in it.
TEST_F(Results, ThePupilInTheObserverSeatFliesWithHisTrainer) {
  struct Case {
    const char* seats;
    int16_t observerSeat;
    const char* crew;
  };
  for (const Case& c : {Case{"Two Seater", -1, "Ashdown(Trainer)  Weber(Player)"},
                        Case{"Single Seater", -1, "Ashdown(Trainer)  Weber(Player)"},
                        Case{"Two Seater", 0, "Weber(Player)"}, Case{"Single Seater", 0, "Hans Weber"}}) {
    SCOPED_TRACE(std::string(c.seats) + " " + std::to_string(c.observerSeat));
    SquadronFieldsByHand(g).GPilotInTraining = -1;
    SquadronFieldsByHand(g).GCraftSeats = c.seats;
    PilotFieldsByHand(g).GInstructorLastName = "Ashdown";
    planner::ByHand(g).GTrainingObserverSeat = c.observerSeat;
    const std::vector<std::string> rows = Rows(Table(false).columns[kCrew]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], c.crew);
  }
}

// The flights' headings and the page's caption name the squadron in full however long its name
// (the page fits it to its caption); only a squadron without a name is shown by its key.
TEST_F(Results, SingleSeatersAndTheSquadronsFullName) {
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GCraftSeats = "Single Seater";
  SquadronFieldsByHand(g).GFlightASeats = "Single Seater";
  SquadronFieldsByHand(g).GSquadronDisplayName = "No. 6 Squadron Royal Naval Air Service";
  Crew("FFA6-A", "Tom", "Jones", "Good");
  ResultsTable t = Table(false);
  EXPECT_EQ(Rows(t.columns[kCrew]),
            (std::vector<std::string>{"No. 6 Squadron Royal Naval Air Service B Kette....", "Hans Weber", "",
                                      "No. 6 Squadron Royal Naval Air Service A Kette....", "Tom Jones"}));
  EXPECT_EQ(Rows(t.columns[kHealthObserver])[4], "N/A");
  EXPECT_EQ(t.squadron, "No. 6 Squadron Royal Naval Air Service - Beobachter");
  SquadronFieldsByHand(g).GSquadronDisplayName.clear();
  t = Table(false);
  EXPECT_EQ(t.squadron, "FFA6 - Beobachter");
  EXPECT_EQ(Rows(t.columns[kCrew])[0], "FFA6 B Kette....");
}

TEST_F(Results, ABadPairingStopsTheBuildWithWhatWasWritten) {
  Crew("FFA6-B", "Karl", "Braun", "Good");
  PutBackRoster(g, [&](auto& r) { r.GObserverPairs[1] = "Karl,Braun;Max,Vogel"; });  // no roster number
  PutBackRoster(g, [&](auto& r) { r.GObserverPairsNum = 1; });
  const ResultsTable t = Table(false);
  EXPECT_TRUE(t.failed);
  EXPECT_EQ(Rows(t.columns[kCrew]).size(), 2u);
  PutBackRoster(g, [&](auto& r) { r.GObserverPairs[1] = "Karl,Braun;Max,Vogel;17"; });
  EXPECT_TRUE(Table(false).failed);
}

// Cells wrapped in columns of a known width (a letter a pixel): each wider cell breaks at its
// spaces, its sign and unit kept with the word before, a word wider than its column on a line of
// its own, and the row's other cells take blank lines so the next row stays level.
TEST(ResultsRows, ACellTooWideWrapsWithinItsRowAndTheRowStaysLevel) {
  std::array<std::string, kColumnCount> columns;
  std::array<int, kColumnCount> room{};
  room.fill(100);
  room[kFinalState] = 12;
  room[kStatusRepair] = 12;
  columns[kCrew] = "B Flight....\r\nHill\r\nBell\r\nRoss\r\n";
  columns[kFinalState] = "\r\nLanded: Clairmarais\r\nOn Field\r\nCraft Dest By Enemy\r\n";
  columns[kStatusRepair] = "\r\nLight Dmg ; 2 d\r\nGood\r\nNTBC ; 1 h\r\n";
  for (std::size_t c = 0; c < kColumnCount; ++c)
    if (columns[c].empty()) columns[c] = "\r\n\r\n\r\n\r\n";
  const auto out = WrapRows(
      columns, room, [](std::size_t, const std::string& text) { return static_cast<int>(text.size()); });
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Rows(out[kCrew]), (Lines{"B Flight....", "Hill", "", "Bell", "Ross", ""}));
  EXPECT_EQ(Rows(out[kFinalState]),
            (Lines{"", "Landed:", "Clairmarais", "On Field", "Craft Dest", "By Enemy"}));
  EXPECT_EQ(Rows(out[kStatusRepair]), (Lines{"", "Light Dmg ;", "2 d", "Good", "NTBC ; 1 h", ""}));
  EXPECT_EQ(Rows(out[kBombsHit]), (Lines(6, "")));
  // A word wider than its column stands alone, whole.
  room[kFinalState] = 8;
  EXPECT_EQ(Rows(WrapRows(columns, room,
                          [](std::size_t, const std::string& text) {
                            return static_cast<int>(text.size());
                          })[kFinalState])[2],
            "Clairmarais");
}

}  // namespace
}  // namespace drav::aftermission
