// The briefing's texts: mission detail panel, flight captions, objective message, and the optional
// flight and secondary target buttons.

#include <gtest/gtest.h>

#include <tuple>

#include "PlannerFixture.h"
#include "manager/globals/GlobalVars.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::planner {
namespace {

struct TextHarness : PlannerHarness {
  explicit TextHarness(const std::string& name) : PlannerHarness(name) {
    GlobalVars& g = G();
    g.SetPlayerNation("Britain");
    drav::FlightUnitHandOver(g).Name("Flight");
    drav::world::PlannedTargetHandOver(g).SquadMaxRange(35);
    ByHand(g).GTimeToTargetMinutes = 18;
    drav::FlightLogTarget(g).Name("Roulers");
    ByHand(g).GTargetType = "Railyards";
    SquadronFieldsByHand(g).GPlayerRole = "Fighter";
    g.RestoreMissionType("Offensive Patrol");
    ByHand(g).GMissionRouteStyle = "\"startloop\"";
    ByHand(g).GLoiterMinutes = 22;
    form.MissionDetailText = "Patrol the sector.";
    form.TargetTerritory = "Enemy";
    form.LoadoutNote = "SE5a  Loadout: None";
    form.MissionAltitude = 1500;
    settings.SetFlightAltitudesInFeet(false);
  }
};

TEST(BriefingNotes, OrdinaryDayPanel) {
  TextHarness h("notes");
  ByHand(h.G()).GFrontPatrolPointMiles = 7;
  PutBackRoster(h.G(), [&](auto& r) {
    r.GFlightAFlies = -1;
    r.GFlightAAssists = -1;
    r.GHomeDefenceMixedFlights = -1;
  });
  h.form.NoteBagOrder = "You must drop the note Bag at the HQ Ypres";
  ByHand(h.G()).GFlightsPlanned = -1;
  h.planner.BuildBriefingNotes();
  EXPECT_EQ(h.form.MissiondetailCaption,
            "Patrol the sector.\r\nYou must drop the note Bag at the HQ Ypres\r\n"
            "Our destination is the enemy's Rail System - Roulers. \r\n"
            "Approx Distance: 35 Miles.\r\nRound Trip: 70 Miles.\r\nTime To Target: 18 Minute(s).\r\n"
            "Recommended Average altitude of flight approx : 4921 ft  (1500m).\r\n"
            " We must patrol the area for at least 22 minutes.\r\n"
            " Our patrol distance along the front sector is 7 miles approx.\r\n"
            "SE5a  Loadout: None\r\n"
            " A Flight will directly assist in the objectives.\r\n"
            " B Flight must directly assist in the objectives by protecting A Flight.\r\n"
            "Good Luck!");
  // A second run reproduces the text.
  const std::string first = h.form.MissiondetailCaption;
  h.planner.BuildBriefingNotes();
  EXPECT_EQ(h.form.MissiondetailCaption, first);
}

TEST(BriefingNotes, TransferDayAndGermanTopCover) {
  TextHarness h("transfer");
  SquadronFieldsByHand(h.G()).GSquadronMoving = -1;
  drav::FlightLogTarget(h.G()).Name("Marieux");
  h.planner.BuildBriefingNotes();
  EXPECT_EQ(h.form.MissiondetailCaption,
            "Patrol the sector. Your new Home Field is Marieux. Approx Distance: 35 Miles.\r\n\r\n"
            "Time To Destination: 18 Minute(s).\r\n"
            "Recommended Average altitude of flight approx : 4921 ft  (1500m).\r\n"
            " Be Careful - Enemy Craft are in the area!");

  TextHarness g("german");
  g.G().SetPlayerNation("Germany");
  drav::FlightUnitHandOver(g.G()).Name("Schwarm");
  PutBackRoster(g.G(), [&](auto& r) { r.GFlightAFlies = -1; });
  ByHand(g.G()).GMissionRouteStyle = "\"loiter\"";
  ByHand(g.G()).GTargetType = "Kasernen";
  g.planner.BuildBriefingNotes();
  const std::string& c = g.form.MissiondetailCaption;
  EXPECT_NE(c.find("Our destination is the enemy's Kasernen - Roulers."), std::string::npos);
  EXPECT_NE(c.find("\r\n We must remain in the area for at least 22 minutes.\r\nSE5a"), std::string::npos);
  EXPECT_NE(c.find("\r\n Schwarm Eins will assist by flying top cover.\r\nGood Luck!"), std::string::npos);
}

TEST(BriefingNotes, AltitudeFollowsTheUnit) {
  struct Case {
    int16_t feetShown;
    int16_t metres;
    int16_t newMetres;
    const char* feet;
  };
  const std::vector<Case> cases{{0, 250, 200, "656"},
                                {0, 350, 400, "1312"},
                                {-1, 250, 244, "800"},
                                {-1, 1500, 1494, "4900"},
                                {0, 1494, 1500, "4921"}};
  for (const Case& c : cases) {
    TextHarness h("altitude");
    h.settings.SetFlightAltitudesInFeet(c.feetShown == -1);
    h.form.MissionAltitude = c.metres;
    h.planner.BuildBriefingNotes();
    EXPECT_EQ(h.form.MissionAltitude, c.newMetres) << c.metres;
    EXPECT_NE(h.form.BriefingNotesText.find(std::string(": ") + c.feet + " ft  (" +
                                            std::to_string(c.newMetres) + "m)."),
              std::string::npos)
        << h.form.BriefingNotesText;
  }
}

TEST(BriefingNotes, ReconnaissanceSentences) {
  struct Case {
    const char* role;
    const char* type;
    int16_t p;
    int16_t camera;
    const char* expected;  // the text between the altitude line and the loadout line
  };
  const std::vector<Case> cases{
      {"Recce", "Reconnaissance", 12, -1,
       "\r\n We must reconnoitre the area for at least 22 minutes.\r\n Our observation distance along the "
       "front "
       "sector is 12 miles approx. Take as many photographs as possible"},
      {"Recce", "Reconnaissance", 0, 0,
       "\r\n We must reconnoitre the area for at least 22 minutes.\r\n Take as many notes as possible."},
      {"Recce", "Reconnaisance", 12, -1, ""},
      {"Bomber", "Artillery Spotting", 0, -1,
       "\r\n We must report fall of shot along the front sector for at least 22 minutes to help our "
       "batteries "
       "find range."},
  };
  for (const Case& c : cases) {
    TextHarness h("recce");
    SquadronFieldsByHand(h.G()).GPlayerRole = c.role;
    h.G().RestoreMissionType(c.type);
    ByHand(h.G()).GFrontPatrolPointMiles = c.p;
    SquadronFieldsByHand(h.G()).GCameraFitted = c.camera;
    h.planner.BuildBriefingNotes();
    const std::string& text = h.form.MissiondetailCaption;
    const std::string after = "(1500m).";
    const auto from = text.find(after) + after.size();
    const auto to = text.find("\r\nSE5a  Loadout");
    EXPECT_EQ(text.substr(from, to - from), c.expected) << c.type;
  }
}

TEST(FlightCaptions, NationsRolesAndSoloFlights) {
  struct Case {
    const char* what;
    const char* nation;
    int16_t aSize;
    int16_t aAssists;
    int16_t moving;
    const char* type;
    const char* caption;
    const char* aCaption;
  };
  const std::vector<Case> cases{
      {"British two flights, A attacks", "Britain", 3, -1, 0, "Offensive Patrol", "B Flight ",
       "A Flight (Assisting At Target)"},
      {"British top cover", "Britain", 3, 0, 0, "Offensive Patrol", "B Flight ",
       "A Flight (Protecting At Target)"},
      {"German player's flight only", "Germany", 0, 0, 0, "Offensive Patrol", "Schwarm Zwei", ""},
      {"German two flights", "Germany", 3, -1, 0, "Offensive Patrol", "Schwarm Zwei ",
       "Schwarm Eins (Assisting At Target)"},
      {"transfer: no suffix", "Britain", 3, -1, -1, "Offensive Patrol", "B Flight ", "A Flight "},
      {"lone wolf", "Britain", 3, -1, 0, "Lone Wolf Mission", "Solo Flight", ""},
  };
  for (const Case& c : cases) {
    TextHarness h("captions");
    GlobalVars& g = h.G();
    g.SetPlayerNation(c.nation);
    drav::FlightUnitHandOver(g).Name(std::string(c.nation) == "Germany" ? "Schwarm" : "Flight");
    PutBackRoster(g, [&](auto& r) {
      r.GFlightSize = {c.aSize, 2};
      r.GFlightAFlies = c.aSize > 0 ? -1 : 0;
      r.GFlightAAssists = c.aAssists;
    });
    SquadronFieldsByHand(g).GSquadronMoving = c.moving;
    g.RestoreMissionType(c.type);
    g.SetPlayerName("James", "McCudden");
    PutBackRoster(g, [&](auto& r) { r.GFlightBRosterText = "roster B"; });
    h.planner.FlightCaptions();
    EXPECT_EQ(h.form.FlightCaption, c.caption) << c.what;
    EXPECT_EQ(h.form.AFlightCaption, c.aCaption) << c.what;
    EXPECT_EQ(h.form.DutyRosterListB,
              std::string(c.type) == "Lone Wolf Mission" ? "James McCudden" : "roster B");
    EXPECT_EQ(h.form.FlightCaptionsSet, -1);
  }
  // A balloon mission with the player placed by rank lists him after the flight's airmen.
  TextHarness h("balloon");
  GlobalVars& g = h.G();
  g.RestoreMissionType("Balloon Busting");
  g.SetFormationPlace(-1, g.Roster().GPlayerNeverLeads);
  g.SetPlayerRank("Capt");
  g.SetPlayerName("James", "McCudden");
  PutBackRoster(g, [&](auto& r) {
    r.GFlightSize = {0, 1};
    r.GFlightBRank[1] = "Lt";
    r.GFlightBFirstNames[1] = "Arthur";
    r.GFlightBLastNames[1] = "Rhys Davids";
  });
  h.planner.FlightCaptions();
  EXPECT_EQ(g.Roster().GFlightBRosterText, "Lt Arthur Rhys Davids\r\nCapt James McCudden\r\n");
}

TEST(PlanTexts, DepartActionAndArrive) {
  struct Case {
    const char* what;
    int16_t wind;
    const char* type;
    const char* category;
    int16_t moving;
    const char* targetType;
    const char* depart;
    const char* action;
    const char* arrive;
  };
  const std::vector<Case> cases{
      {"balloons, 2 knots", 2, "Balloon Busting", "CAP", 0, "obsballoons",
       "Take Off: Auchel at 9:05.\r\n Wind : 2 knots - Breeze",
       "Action at the indicated Observation Balloon, approx 23 Miles away.",
       "Return to Auchel, approx 46 Miles round trip.\r\nTotal Flight Time Approx : 72 Minute(s).\r\n"
       "Average altitude of flight approx : 4950 ft  (1500m)."},
      {"airfield by name, calm", 0, "Airfield Attack", "CAS", 0, "Airfields",
       "Take Off: Auchel at 9:05.\r\n No Wind", "Action at Roulers, approx 23 Miles away.",
       "Return to Auchel, approx 46 Miles round trip.\r\nTotal Flight Time Approx : 72 Minute(s).\r\n"
       "Average altitude of flight approx : 4950 ft  (1500m)."},
      {"lone wolf", 1, "Lone Wolf Mission", "CAP", 0, "FrontSectors",
       "Take Off: Auchel at 9:05.\r\n Wind : 1 knot - Breeze", "earlier action", "earlier arrival"},
      {"transfer", 1, "Offensive Patrol", "CAP", -1, "FrontSectors",
       "Take Off: Auchel at 9:05.\r\n Wind : 1 knot - Breeze", "Land at Roulers, approx 23 Miles away.",
       " Flight Time Approx. 25 Minute(s).\r\nAverage altitude of flight approx : 4950 ft  (1500m)."},
  };
  for (const Case& c : cases) {
    TextHarness h("plan_texts");
    GlobalVars& g = h.G();
    SquadronFieldsByHand(g).GHomeField = "Auchel";
    g.KeepCampaignDateTexts(g.Entry().GCampaignDateText, "9:05");
    g.SetDayWind(c.wind, "Breeze");
    g.RestoreMissionType(c.type);
    ByHand(g).GMissionCategory = c.category;
    SquadronFieldsByHand(g).GSquadronMoving = c.moving;
    drav::world::PlannedTargetHandOver(g).SquadMaxRange(23);
    ByHand(g).GTimeToTargetMinutes = 25;
    ByHand(g).GLoiterMinutes = 22;
    h.form.TargetType1 = c.targetType;
    h.form.ActionCaption = "earlier action";
    h.form.ArriveCaption = "earlier arrival";
    h.planner.SetPlanTexts();
    EXPECT_EQ(h.form.DepartCaption, c.depart) << c.what;
    EXPECT_EQ(h.form.ActionCaption, c.action) << c.what;
    EXPECT_EQ(h.form.ArriveCaption, c.arrive) << c.what;
  }
}

TEST(MissionObjective, HeadingAddressAndTime) {
  TextHarness h("objective");
  GlobalVars& g = h.G();
  g.KeepCampaignDateTexts("12 April 1917", g.Entry().GCampaignTimeText);
  g.ChooseSeason("Spring");
  g.SetCampaignTime(9, 5);
  SquadronFieldsByHand(g).GCommanderTitle = "C.O.";
  h.form.MissionDescCaption = "Offensive Patrol";
  h.form.MissiondetailCaption = "Panel\r\nGood Luck!";
  h.planner.ShowMissionObjective();
  ASSERT_EQ(h.t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(h.t.dialogs->Shown()[0].text,
            "OBJECTIVE!\r\n12 April 1917 Spring 9h05\r\nBriefing from the C.O. : Gentlemen our Mission is "
            "Offensive Patrol\r\nPanel\r\nGood Luck!");
  g.SetPlayerNation("Germany");
  g.RestoreMissionType("Balloon Defense");
  g.SetCampaignTime(7, 10);
  SquadronFieldsByHand(g).GCommanderTitle = "Kommandant";
  EXPECT_EQ(
      h.planner.MissionObjectiveText(),
      "ZIELVORGABE!\r\n12. April 1917 Fr\u00fchling 7h10\r\nBriefing from the Kommandant : Meine Herren, a "
      "few of "
      "you "
      "from B Flight have a special assignment: your Mission is Offensive Patrol\r\nPanel\r\nGood Luck!");
  // The box shows it in German, the Kommandant's title declined.
  h.planner.ShowMissionObjective();
  ASSERT_EQ(h.t.dialogs->Shown().size(), 2u);
  EXPECT_NE(h.t.dialogs->Shown()[1].text.find("Befehlsausgabe des Kommandanten : Meine Herren"),
            std::string::npos)
      << h.t.dialogs->Shown()[1].text;
  // The target's kind as the briefing names it, in German too.
  for (const auto& [kind, german] : std::vector<std::pair<std::string, std::string>>{
           {"Troops", "Truppen"}, {"Ground Troops", "Bodentruppen"}, {"Railway Yard", "Bahnhof"}}) {
    h.form.MissiondetailCaption = "Our destination is the friendly " + kind + " - Ruhelager Ledeghem.";
    h.planner.ShowMissionObjective();
    EXPECT_NE(
        h.t.dialogs->Shown().back().text.find("Unser Ziel ist eigenes Gebiet: " + german + " - Ruhelager"),
        std::string::npos)
        << h.t.dialogs->Shown().back().text;
  }
  // A mission outside the squadron's activities, given as a special assignment.
  h.form.MissiondetailCaption =
      "Attack. This is a special assignment! The Kommandant has chosen B Flight to carry out this vital "
      "mission";
  h.planner.ShowMissionObjective();
  EXPECT_NE(h.t.dialogs->Shown().back().text.find("Dies ist ein Sonderauftrag! Der Kommandant hat Sie "
                                                  "f\u00fcr diesen wichtigen Auftrag ausgew\u00e4hlt"),
            std::string::npos)
      << h.t.dialogs->Shown().back().text;
}

TEST(MissionObjective, NoBriefingForSoloFlights) {
  for (const auto& [category, type, shown] :
       std::vector<std::tuple<std::string, std::string, bool>>{{"AirWorthinessTest", "Test Flight", false},
                                                               {"CAP", "Lone Wolf Mission", false},
                                                               {"CAP", "Offensive Patrol", true}}) {
    TextHarness h("objective_solo");
    ByHand(h.G()).GMissionCategory = category;
    h.G().RestoreMissionType(type);
    int clicks = 0;
    h.planner.Hooks().PlayClick = [&] { ++clicks; };
    h.planner.ObjectiveOnFirstActivation();
    h.planner.MissiondetailClick();
    EXPECT_EQ(h.form.NoObjectiveBriefing, shown ? 0 : -1) << type;
    EXPECT_EQ(h.t.dialogs->Shown().size(), shown ? 2u : 0u) << type;
    EXPECT_EQ(clicks, shown ? 1 : 0) << type;
  }
}

TEST(OptionalFlight, RefusedDaysAndTargetTypeSteps) {
  for (const char* type : {"Scramble", "Lone Wolf Mission"}) {
    TextHarness h("optional_refused");
    int unloads = 0;
    h.planner.Hooks().UnloadFlightRooms = [&] { ++unloads; };
    h.G().RestoreMissionType(type);
    h.planner.OptionalFlightClick();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(h.form.OptionalFlightButtonEnabled);
    EXPECT_TRUE(h.t.log->lines.empty());
  }
  struct Case {
    int16_t from;
    const char* t2;
    const char* t3;
    const char* t4;
    int16_t to;
  };
  for (const Case& c : {Case{1, "none", "None", "NULL", 1}, Case{4, "railyards", "towns", "troops", 1},
                        Case{1, "NULL", "towns", "none", 3}, Case{3, "railyards", "towns", "none", 1}}) {
    TextHarness h("secondary");
    h.form.TargetType1 = "frontsectors";
    h.form.TargetType2 = c.t2;
    h.form.TargetType3 = c.t3;
    h.form.TargetType4 = c.t4;
    h.form.TargetTypeIndex = c.from;
    int replans = 0;
    h.planner.Hooks().BriefingVisible = [&] {
      ++replans;
      return false;  // the re-planning itself is tested with the whole plan
    };
    h.planner.SecondaryTargetOptionClick();
    EXPECT_EQ(h.form.TargetTypeIndex, c.to);
    EXPECT_EQ(replans, c.from != c.to ? 1 : 0);
  }
}

TEST(OptionalFlight, ReconnaissanceWordingFollowsTheTargetType) {
  TextHarness h("recce_wording");
  h.G().RestoreMissionType("Reconnaisance");
  h.form.TargetType1 = "frontsectors";
  h.form.TargetType2 = "railyards";
  h.form.TargetType3 = h.form.TargetType4 = "none";
  h.planner.Hooks().BriefingVisible = [] { return false; };
  const std::string orders =
      "Fly low over the region and return immediately to report back on any enemy ground force activity.";
  h.form.MissionDetailText = orders;
  h.planner.SecondaryTargetOptionClick();
  EXPECT_EQ(
      h.form.MissionDetailText,
      "Fly low over the region and return immediately to report back on of any enemy aircraft incursions.");
  h.planner.SecondaryTargetOptionClick();
  EXPECT_EQ(h.form.MissionDetailText, orders);
  h.G().RestoreMissionType("Reconnaissance");  // spelled so, no change
  h.planner.SecondaryTargetOptionClick();
  EXPECT_EQ(h.form.MissionDetailText, orders);
}

}  // namespace
}  // namespace drav::planner
