// Fighter flights of both sides on the hand-built world: the guards of every builder, the flight
// in its element and entry forms, and the second flight over one field stacked above the first.

#include <gtest/gtest.h>

#include <functional>

#include "AiWorldFixture.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"

namespace aitest {
namespace {

using namespace drav::aiflights;
using drav::missiongen::MissionForm;
using Builder = void (*)(AIFlightContext&, MissionForm&);

TEST(BuilderGuards, NoSquadronInTheGuardedListWritesOneLogBlockLineAndNoFlight) {
  struct Case {
    Builder builder;
    bool enemy;
    int list;  // 0: the region's count, 1: the local count
    const char* block;
    const char* runLog;
  };
  const Case cases[] = {
      {&OtherFriendlyFighterFlights, false, 0, "No Other Friendly Fighter Squads in Region",
       "??No Fighter Squadron/Craft available for Other Friendly Fighter Flights at this moment in time!"},
      {&OtherEnemyFighterFlights, true, 0, "No Other Enemy Fighter Squads in Region",
       "??No Squadron Aircraft available for Other Enemy Flights at this moment in time!"},
      {&OtherFriendlyFighterDelayedFlights, false, 1, "No Other Friendly Fighter Squads in Region",
       "??No Squadron Aircraft available for Delayed Friendly Fighter Flights at this moment in time!"},
      {&OtherEnemyFighterDelayedFlights, true, 1, "No Other Enemy Fighter Squads in Region",
       "??No Squadron Aircraft available for Delayed Enemy Fighter Flights at this moment in time!"},
      {&OtherFighterGAIFlights, false, 0, "No Other Friendly Fighter Squads in Region",
       "??No Fighter Squadron/Craft available for GAI Friendly Fighter Flights at this moment in time!"},
      {&OtherEnemyFighterGAIFlights, true, 1, "No Other Enemy Fighter Squads in Region",
       "??No Squadron Aircraft available for GAI Enemy Fighter Flights at this moment in time!"},
      {&OtherFriendlyBomberFlights, false, 1, "No Other Friendly Bomber Squads in Region",
       "??No Bomber Squadron/Certified Craft available for Other Friendly Bomber Flights at this moment in "
       "time!"},
      {&OtherEnemyBomberFlights, true, 0, "No Other Enemy Bomber Squads in Region",
       "??No Squadron Aircraft available for Other Enemy Bomber Flights at this moment in time!"},
      {&OtherFriendlyBomberDelayedFlights, false, 1, "No Other Friendly Bomber Squads in Region",
       "??No Squadron Aircraft available for Delayed Friendly Bomber Flights at this moment in time!"},
      {&OtherEnemyBomberDelayedFlights, true, 1, "No Other Enemy Bomber Squads in Region",
       "??No Squadron Aircraft available for Delayed Enemy Bomber Flights at this moment in time!"},
  };
  for (const Case& k : cases) {
    AiWorld w;
    (k.enemy ? w.G().GEnemySquadsInRegion : w.G().GFriendlySquadCounts)[static_cast<std::size_t>(k.list)] = 0;
    k.builder(w.c, w.form);
    EXPECT_TRUE(w.form.MissionXmlText.empty()) << k.block;
    EXPECT_EQ(w.form.GeneratorLogText, std::string("\r\n") + k.block);
    EXPECT_EQ(w.Log(), std::vector<std::string>{k.runLog});
    EXPECT_EQ(w.form.Ids, drav::missiongen::MissionIds{});
  }
}

// Only the first squadron of each side's lists is left to choose from.
void OnlyFirstSquadrons(AiWorld& w) {
  w.G().GFriendlySquadCounts = {1, 1};
  w.G().GEnemySquadsInRegion = {1, 1};
}

TEST(FighterFlights, EachSideWritesItsFlightInTheFormsOfTheMission) {
  struct Case {
    Builder builder;
    bool enemy;
    const char* country;
    const char* squad;
    const char* craft;
    const char* airmen;
    const char* field;
    const char* opening;
    const char* builderName;
  };
  const Case cases[] = {
      {&OtherFriendlyFighterFlights, false, "Britain", "60Sqn", "SE5a_SQ", "British", "Estree Blanche",
       "\r\nFriendly Fighter Flight 60Sqn Flying SE5a Flying out of Estree Blanche in Flanders is",
       "OtherFriendlyFighterFlights"},
      {&OtherEnemyFighterFlights, true, "Germany", "Jasta11", "AlbatrosD3_SQ", "German", "Marcke",
       "\r\nEnemy Fighter Flight Jasta11 Flying AlbatrosD3 Flying out of Marcke in Flanders is",
       "OtherEnemyFighterFlights"},
  };
  for (const Case& k : cases) {
    AiWorld w;
    OnlyFirstSquadrons(w);
    w.day.GFriendlyFormationType = "Line Abreast";
    w.day.GEnemyFormationType = "Vee";
    k.builder(w.c, w.form);
    const auto& list = k.enemy ? w.form.EnemySquadsDeployed : w.form.FriendlySquadsDeployed;
    ASSERT_EQ(list.Count(), 1u) << k.squad;
    const std::vector<std::string> lines = Lines(w.form.MissionXmlText);
    ASSERT_GE(lines.size(), 8u);
    const std::string& formation = lines[0];
    EXPECT_EQ(AttrOf(formation, "ID"), "6000");
    EXPECT_EQ(AttrOf(formation, "Country"), k.country);
    EXPECT_EQ(AttrOf(formation, "FormType"), k.enemy ? "Vee" : "Line Abreast");
    EXPECT_EQ(AttrOf(formation, "OffsetScaleFactor"), "0.5");
    EXPECT_EQ(AttrOf(formation, "Payload"), "0");
    EXPECT_EQ(AttrOf(formation, "SquadName").rfind(std::string(k.squad) + "-", 0), 0u);
    // Units: as many as the entry says, numbered from 9570, of the entry's type.
    int units = 0;
    std::string type;
    for (const std::string& l : lines) {
      if (l.rfind("<Unit ", 0) != 0) continue;
      EXPECT_EQ(AttrOf(l, "ID"), std::to_string(9570 + units));
      EXPECT_EQ(AttrOf(l, "PilotFirstName"), k.airmen);
      EXPECT_EQ(AttrOf(l, "PilotLastName"), "Airman");
      type = AttrOf(l, "Type");
      ++units;
    }
    EXPECT_EQ(type.rfind(k.craft, 0), 0u);
    const std::string entryHead = std::string(k.squad) + ";20;" + type +
                                  ";Number of machines:" + std::to_string(units) + ";" + k.field + ";";
    EXPECT_EQ(list.Entry(1).rfind(entryHead, 0), 0u) << list.Entry(1);
    EXPECT_NE(list.Entry(1).find(std::string("; From '") + k.builderName + "'"), std::string::npos);
    // The route: returns to land at home, the last two waypoints at the same altitude.
    const std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 1], "</AirFormation>");
    EXPECT_EQ(lines[n - 2], "</Route>");
    EXPECT_EQ(AttrOf(lines[n - 3], "Type"), "landing");
    EXPECT_EQ(AttrOf(lines[n - 4], "Type"), "turn");
    EXPECT_EQ(AttrOf(lines[n - 3], "Alt"), AttrOf(lines[n - 4], "Alt"));
    EXPECT_EQ(w.form.GeneratorLogText.rfind(k.opening, 0), 0u) << w.form.GeneratorLogText;
    EXPECT_EQ(w.form.Ids.NextAirFormationId, 6001);
    EXPECT_EQ(w.form.Ids.NextUnitId, 9570 + units);
  }
}

// A flight waits on the field and another started over it: the new flight from that field may not
// take off and starts in the air 300 m above the earlier one.
TEST(FighterFlights, SecondFlightFromOneFieldIsForcedIntoTheAirAboveTheFirst) {
  int atHome = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    AiWorld w;
    w.t.ctx.random.Randomize(static_cast<int>(seed));
    OnlyFirstSquadrons(w);
    w.form.FriendlySquadsDeployed.Add(
        "12Sqn;20;Pup_SQ1;Number of machines:4;Estree Blanche;AirStart; From 'X'"
        "; Start Over Home Field at Altitude:500");
    w.form.FriendlySquadsDeployed.Add(
        "13Sqn;20;Pup_SQ2;Number of machines:4;ESTREE BLANCHE;WaitingOnField; From 'X'");
    OtherFriendlyFighterFlights(w.c, w.form);
    ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 3u) << seed;
    const std::string& entry = w.form.FriendlySquadsDeployed.Entry(3);
    EXPECT_EQ(entry.find("GroundStart"), std::string::npos);
    if (entry.find("; Start Over Home Field at Altitude:") == std::string::npos) continue;
    ++atHome;
    EXPECT_NE(
        entry.find(";Estree Blanche;AirStart; From 'OtherFriendlyFighterFlights'; Start Over Home Field at "
                   "Altitude:800"),
        std::string::npos);
    for (const std::string& l : Lines(w.form.MissionXmlText)) {
      if (l.rfind("<Waypoint ", 0) != 0) continue;
      EXPECT_EQ(AttrOf(l, "Type"), "turn");
      EXPECT_EQ(AttrOf(l, "Alt"), "800");
      EXPECT_EQ(AttrOf(l, "Lat"), "N50*35'28.000&quot;");
      break;
    }
  }
  EXPECT_GT(atHome, 0);
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// The first friendly fighter flight of the fixed seed, checked by hand: 60Sqn (good: skill 3, morale
// base 7, units 5..7) starts away from home at point 1 of the 0.04-degree circuit around its target
// (N50*58'40 + 1.5 x 0.04 = N51*2'16), climbs to the attack altitude 1050 at point 2, attacks the front
// sector with FormUp, turns for home at point 1 of the 0.016-degree circuit (N50*35'28 + 1'26.4) at
// nearest(1050 x 0.75) = 788 and lands at its field.
TEST(FighterFlights, KnownFlightOnTheFixedSeed) {
  AiWorld w;
  drav::aiflights::OtherFriendlyFighterFlights(w.c, w.form);
  EXPECT_EQ(
      w.form.MissionXmlText,
      "<AirFormation ID=\"6000\" Directive=\"strike\" Country=\"Britain\" SquadName=\"60Sqn-C\" Skill=\"3\" "
      "Morale=\"7\" Payload=\"0\" FormType=\"Chevron\" OffsetScaleFactor=\"0.5\">\r\n"
      "<Unit ID=\"9570\" Type=\"SE5a_SQ1\" PilotFirstName=\"British\" PilotLastName=\"Airman\" Skill=\"3\" "
      "Morale=\"6\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9571\" Type=\"SE5a_SQ1\" PilotFirstName=\"British\" PilotLastName=\"Airman\" Skill=\"3\" "
      "Morale=\"7\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9572\" Type=\"SE5a_SQ1\" PilotFirstName=\"British\" PilotLastName=\"Airman\" Skill=\"3\" "
      "Morale=\"6\" Payload=\"0\"/>\r\n"
      "<Route ID=\"5000\">\r\n"
      "<Waypoint Type=\"turn\" Speed=\"47\" IsWarpable=\"y\" Lat=\"N51*2'16&quot;\" Lon=\"E3*0'46&quot;\" "
      "Alt=\"4471\"/>\r\n"
      "<Waypoint Type=\"altitude\" Speed=\"47\" IsWarpable=\"n\" Lat=\"N50*55'4&quot;\" "
      "Lon=\"E2*53'34&quot;\" Alt=\"1050\"/>\r\n"
      "<Waypoint Type=\"AllWeapons\" TargetID=\"FS_Houthulst\" Speed=\"47\" FormUp=\"waypoint\" "
      "IsWarpable=\"n\" Lat=\"N50*58'40.000&quot;\" Lon=\"E02*57'10.000&quot;\" Alt=\"1050\"/>\r\n"
      "<Waypoint Type=\"turn\" Speed=\"47\" IsWarpable=\"n\" Lat=\"N50*36'54.4&quot;\" "
      "Lon=\"E2*20'18.4&quot;\" Alt=\"788\"/>\r\n"
      "<Waypoint Type=\"landing\" Speed=\"47\" IsWarpable=\"n\" Lat=\"N50*35'28.000&quot;\" "
      "Lon=\"E02*18'52.000&quot;\" Alt=\"788\"/>\r\n"
      "</Route>\r\n</AirFormation>\r\n");
  EXPECT_EQ(
      w.form.FriendlySquadsDeployed.Entry(1),
      "60Sqn;20;SE5a_SQ1;Number of machines:3;Estree Blanche;AirStart; From 'OtherFriendlyFighterFlights'; "
      "Start Away From Homefield");
  EXPECT_EQ(
      w.form.GeneratorLogText,
      "\r\nFriendly Fighter Flight 60Sqn Flying SE5a Flying out of Estree Blanche in Flanders is Patrolling "
      "over "
      "CentralPowers FrontSectors (CAP) FS_Houthulst 3 Aircraft. Slot1. (Squad Main Activites: "
      "CAP,CAP,GroundAttack). (Mission Dist: 45 Squads Max Range: 60 Distance from CoOps: 22mi. at 14669 "
      "feet.)");
  EXPECT_EQ(w.ledger.Friendly(), std::vector<std::string>{"SE5a_SQ1;60Sqn;AI;Skinable"});
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// 70Sqn patrols defensively (directive "cap"): over the front from home, with the front-line point
// the search service gives, and around its target, with the longer loop, when it starts away.
TEST(FighterFlights, PatrolsLoopAtTheFrontFromHomeAndAroundTheTargetAway) {
  const drav::aiflights::LatLon front{"N50*51'0.000", "E02*56'0.000"};
  bool home = false, away = false;
  for (int seed = 1; seed <= 12 && !(home && away); ++seed) {
    AiWorld w;
    w.t.ctx.random.Randomize(seed);
    w.G().GFriendlyLocalSquads[1] = Entry(FriendlySquads()[1]);
    w.G().GFriendlySquadCounts = {1, 1};
    std::vector<int> radii;
    w.c.services.FrontLinePoint = [&](const std::string&, const std::string&, int16_t& miles) {
      radii.push_back(miles);
      return front;
    };
    drav::aiflights::OtherFriendlyFighterFlights(w.c, w.form);
    ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 1u) << seed;
    EXPECT_EQ(AttrOf(Lines(w.form.MissionXmlText)[0], "Directive"), "cap");
    std::vector<std::string> route;
    for (const std::string& l : Lines(w.form.MissionXmlText))
      if (l.rfind("<Waypoint ", 0) == 0) route.push_back(l);
    const std::string target = w.worldForm.Form().FriendlyTargetLat + "&quot;";
    const bool atHome = w.form.FriendlySquadsDeployed.Entry(1).find("Away") == std::string::npos;
    if (atHome && w.worldForm.Form().AIFlightTargetCategory == "FrontSectors") {
      home = true;
      ASSERT_EQ(route.size(), 7u);  // start, climb, search, loop start, loop end, turn, landing
      ASSERT_EQ(radii.size(), 1u);
      EXPECT_GE(radii[0], 10);
      EXPECT_LE(radii[0], 15);
      EXPECT_EQ(AttrOf(route[2], "Type"), "SearchIntercept");
      EXPECT_EQ(AttrOf(route[2], "Lat"), target);
      EXPECT_EQ(AttrOf(route[3], "Lat"), "N50*51'0.000&quot;");
      EXPECT_EQ(AttrOf(route[3], "Time"), "01:05");
      EXPECT_EQ(AttrOf(route[4], "Type"), "endloop");
      EXPECT_EQ(AttrOf(route[4], "Lat"), target);
    } else if (!atHome) {
      away = true;
      ASSERT_EQ(route.size(), 6u);  // first turn, search, loop start, loop end, turn, landing
      EXPECT_TRUE(radii.empty());
      EXPECT_EQ(AttrOf(route[2], "Type"), "startloop");
      EXPECT_EQ(AttrOf(route[2], "Time"), "01:45");
      EXPECT_NE(AttrOf(route[2], "Lat"), target);
      EXPECT_EQ(AttrOf(route[3], "Type"), "endloop");
    }
  }
  EXPECT_TRUE(home);
  EXPECT_TRUE(away);
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// The first enemy fighter flight of the fixed seed, checked by hand: Jasta11 (elite: skill 3, morale
// base 8) patrols defensively ("cap") away from home. It starts at point 2 of the 0.04-degree circuit
// around its target (N50*54'00 - 3'36 = N50*50'42) at the slow cruise speed, loops around the target
// on the 0.07-degree circuit (point 1: + 6'18) for 01:45 after a search waypoint at the loop's start
// (the Albatros has its fixed guns: fighter duty), and returns over Marcke at nearest(2953 x 0.75) =
// 2215.
TEST(FighterFlights, KnownEnemyFlightOnTheFixedSeed) {
  AiWorld w;
  drav::aiflights::OtherEnemyFighterFlights(w.c, w.form);
  EXPECT_EQ(
      w.form.MissionXmlText,
      "<AirFormation ID=\"6000\" Directive=\"cap\" Country=\"Germany\" SquadName=\"Jasta11-C\" Skill=\"3\" "
      "Morale=\"8\" Payload=\"0\" FormType=\"Chevron\" OffsetScaleFactor=\"0.5\">\r\n"
      "<Unit ID=\"9570\" Type=\"AlbatrosD3_SQ1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" "
      "Skill=\"3\" Morale=\"8\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9571\" Type=\"AlbatrosD3_SQ1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" "
      "Skill=\"3\" Morale=\"8\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9572\" Type=\"AlbatrosD3_SQ1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" "
      "Skill=\"3\" Morale=\"7\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9573\" Type=\"AlbatrosD3_SQ1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" "
      "Skill=\"3\" Morale=\"8\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9574\" Type=\"AlbatrosD3_SQ1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" "
      "Skill=\"3\" Morale=\"7\" Payload=\"0\"/>\r\n"
      "<Route ID=\"5000\">\r\n"
      "<Waypoint Type=\"turn\" Speed=\"30\" IsWarpable=\"y\" Lat=\"N50*50'42&quot;\" Lon=\"E2*59'6&quot;\" "
      "Alt=\"2953\"/>\r\n"
      "<Waypoint Type=\"SearchIntercept\" Speed=\"40\" FormUp=\"waypoint\" IsWarpable=\"y\" "
      "Lat=\"N51*0'36&quot;\" Lon=\"E3*8'60&quot;\" Alt=\"2953\"/>\r\n"
      "<Waypoint Type=\"startloop\" Speed=\"40\" IsWarpable=\"n\" Lat=\"N51*0'36&quot;\" "
      "Lon=\"E3*8'60&quot;\" Alt=\"2953\" Time=\"01:45\"/>\r\n"
      "<Waypoint Type=\"endloop\" Speed=\"40\" IsWarpable=\"y\" Lat=\"N50*48'0&quot;\" "
      "Lon=\"E2*56'24&quot;\" Alt=\"2953\"/>\r\n"
      "<Waypoint Type=\"turn\" Speed=\"40\" IsWarpable=\"n\" Lat=\"N50*49'6.4&quot;\" "
      "Lon=\"E3*15'26.4&quot;\" Alt=\"2215\"/>\r\n"
      "<Waypoint Type=\"landing\" Speed=\"40\" IsWarpable=\"n\" Lat=\"N50*47'40.000&quot;\" "
      "Lon=\"E03*14'00.000&quot;\" Alt=\"2215\"/>\r\n"
      "</Route>\r\n</AirFormation>\r\n");
  EXPECT_EQ(w.form.EnemySquadsDeployed.Entry(1),
            "Jasta11;20;AlbatrosD3_SQ1;Number of machines:5;Marcke;AirStart; From "
            "'OtherEnemyFighterFlights'; Start "
            "Away From Homefield");
}

}  // namespace
}  // namespace aitest
