#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/ScriptedFlight.h"
#include "platform/runtime/Convert.h"
#include "support/FlightWriters.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

const std::map<std::string, std::string> kNames = {
    {"N50*0'1", "home"}, {"N50*0'2", "wp1"},  {"N50*0'3", "target"}, {"N50*0'4", "wp2"},
    {"N50*0'21", "cp1"}, {"N50*0'22", "cp2"}, {"N50*0'23", "cp3"}};

LatLon At(const char* lat) { return {lat, "E2*0'0"}; }

struct Scripted {
  TestAppContext t;
  missiongen::WriterState writer = WriterStateOf(t.G());
  MissionForm form;
  PlayerFlightValues player;
  ScriptedFlightValues script;
  PlayerRouteValues route;
  ScriptedFlightServices services;
  std::array<LatLon, 3> standing{};
  PlayerFlightResult result;

  Scripted() {
    player.GPlayerNation = "Britain";
    player.GPlayerSquadron = "No. 56 Squadron";
    player.GSquadronSkill = 2;
    player.PlayerDirective = "cap";
    player.GPlayerCraftSimName = "SE5a_Sqd";
    player.GPlayerLoadout = {1, 0};
    player.GPlayerRankNum = 3;
    player.GPlayerRole = "Fighter";
    player.FlightB = {{"James", "McCudden", 3, 8, 100, 100, 2, 6, "SE5a", -1},
                      {"Edward", "Mannock", 3, 8, 100, 100, 2, 6, "SE5a", -1},
                      {"Arthur", "Rhys Davids", 2, 7, 100, 100, 0, 5, "SE5a", 0},
                      {"Keith", "Muspratt", 1, 6, 100, 100, 0, 5, "SE5a", 0},
                      {"Gerald", "Maxwell", 2, 6, 100, 100, 0, 4, "SE5a", 0}};
    player.GFlightBAces = 2;
    player.GFlightBAIPilots = 3;
    player.Wingman = {"Cecil", "Lewis", 2, 6, "1"};
    player.GWingmanTitle = "Wingman";
    route.HomeField = At("N50*0'1");
    route.Waypoint1 = At("N50*0'2");
    route.Target = At("N50*0'3");
    route.FrontPoint = At("N50*0'4");
    route.MissionAltitude = 3000;
    route.GPlayerCraftAltitudeMetres = 5000;
    route.GPlayerCraftCruiseSpeed = 95;
    route.GMissionType = "Offensive Patrol";
    route.GLoiterMinutes = 22;
    route.MissionTargetId = "4711";
    route.GMissionTargetName = "Drachen 3";
    route.GPlayerCraftGroundAttack = 1;
    auto points = [](double) {
      return std::array<LatLon, 3>{At("N50*0'21"), At("N50*0'22"), At("N50*0'23")};
    };
    services.AroundHomeField = points;
    services.AroundTarget = points;
    services.PatrolAnArea = [points](const LatLon&, double r) {
      return std::optional<std::array<LatLon, 3>>{points(r)};
    };
    drav::testing::GiveNoOtherServices(services, standing);
  }

  void Fly() {
    result = PlayerScriptedFlight(t.ctx, writer, form, player, script, route, services, "SE5a_SQ1");
  }

  std::vector<std::string> Units() const {
    std::vector<std::string> out;
    auto doc = missioncheck::Parse("<Mission>" + form.MissionXmlText + "</Mission>");
    for (auto* u = doc->RootElement()->FirstChildElement("AirFormation")->FirstChildElement("Unit"); u;
         u = u->NextSiblingElement("Unit")) {
      const char* last = u->Attribute("PilotLastName");
      out.push_back(std::string(u->Attribute("ID")) + ":" + (last ? last : "PLAYER"));
    }
    return out;
  }

  std::vector<std::string> Route() const {
    std::vector<std::string> out;
    auto doc = missioncheck::Parse("<Mission>" + form.MissionXmlText + "</Mission>");
    for (auto* w = doc->RootElement()
                       ->FirstChildElement("AirFormation")
                       ->FirstChildElement("Route")
                       ->FirstChildElement();
         w; w = w->NextSiblingElement()) {
      std::string lat = w->Attribute("Lat");
      lat.pop_back();
      std::string line = std::string(w->Attribute("Type")) + "@" + kNames.at(lat);
      if (w->Attribute("Alt")) line += std::string("/") + w->Attribute("Alt");
      if (w->Attribute("TargetID")) line += std::string("/") + w->Attribute("TargetID");
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace

TEST(ScriptedFlight, UnitsInLeadingAndRankOrder) {
  Scripted lead;
  lead.Fly();
  EXPECT_EQ(lead.Units(), (std::vector<std::string>{"9570:PLAYER", "9571:McCudden (HA)", "9572:Mannock (HA)",
                                                    "9573:Rhys Davids", "9574:Muspratt", "9575:Maxwell"}));
  EXPECT_EQ(lead.form.Ids.NextUnitId, 9576);
  EXPECT_EQ(lead.form.FriendlyAcesDeployed.Entry(1),
            "No. 56 Squadron;SE5a_SQ1;James;McCudden; From 'Mission B-Flight'");

  Scripted wing;
  wing.player.WingmanFlies = true;
  wing.Fly();
  EXPECT_EQ(wing.form.Ids.NextUnitId, 9577);
  EXPECT_EQ(wing.Units()[1], "9571:Lewis");

  Scripted ranked;  // outranked by everybody: the player and his wingman come last
  ranked.player.GPlayerInRank = -1;
  ranked.player.WingmanFlies = true;
  ranked.player.GPlayerRankNum = 1;
  ranked.Fly();
  const auto units = ranked.Units();
  EXPECT_EQ(units[5], "9575:PLAYER");
  EXPECT_EQ(units[6], "9576:Lewis *Wingman* ");
  EXPECT_EQ(ranked.form.FriendlyAcesDeployed.Entry(2),
            "No. 56 Squadron;SE5a_SQ1;Edward;Mannock; From 'Player-Mission-Flight'");

  Scripted equal;  // of equal rank the player is the junior: after both airmen of rank 5
  equal.player.GPlayerInRank = -1;
  equal.player.GPlayerRankNum = 5;
  equal.Fly();
  EXPECT_EQ(equal.Units()[4], "9574:PLAYER");
}

TEST(ScriptedFlight, RoutesOfTheScript) {
  struct Case {
    const char* name;
    void (*setup)(Scripted&);
    std::vector<std::string> lines;
  } cases[] = {
      {"loop",
       [](Scripted& s) { s.route.GMissionRouteStyle = "\"startloop\""; },
       {"takeoff@home", "altitude@cp1/1500", "turn@wp1/1500", "startloop@target/3000", "endloop@wp2/3000",
        "turn@cp1/2250", "landing@home/2250"}},
      {"air start",
       [](Scripted& s) { s.route.GNoAirStart = -1; },
       {"turn@target/3000", "endloop@wp2/3000", "turn@cp1/2250", "landing@home/2250"}},
      {"no target",
       [](Scripted& s) { s.route.NoMissionTarget = -1; },
       {"takeoff@home", "altitude@cp1/1500", "turn@cp1/2250", "landing@home/2250"}},
      {"German balloon busting",
       [](Scripted& s) {
         s.route.GMissionType = "Balloon Busting";
         s.player.GPlayerNation = "Germany";
       },
       {"takeoff@home", "altitude@cp1/1500", "turn@wp1/1500", "AllWeapons@cp1/1250/Drachen 3|balloon",
        "turn@cp1/2250", "landing@home/2250"}},
      {"British balloon busting",
       [](Scripted& s) { s.route.GMissionType = "Balloon Busting"; },
       {"takeoff@home", "altitude@cp1/1500", "turn@wp1/1500", "AllWeapons@cp2/1250/Drachen 3|balloon",
        "turn@cp1/2250", "landing@home/2250"}},
      {"bomber with bombs",
       [](Scripted& s) {
         s.player.GPlayerRole = "Bomber";
         s.script.GPlayerCraftLoadoutA = 3;
         s.route.GMissionType = "Airfield Attack";
       },
       {"takeoff@home", "altitude@cp1/1500", "turn@wp1/1500", "SearchBombing@target/3000/4711",
        "turn@cp1/2250", "landing@home/2250"}},
  };
  for (const Case& c : cases) {
    Scripted s;
    s.route.GMissionRouteEnd = "\"endloop\"";  // the loop end follows a plain target turn
    c.setup(s);
    s.Fly();
    EXPECT_EQ(s.Route(), c.lines) << c.name;
  }
}

TEST(ScriptedFlight, LowMissionAltitudeRisesToTheRegionsFloor) {
  Scripted s;
  s.route.MissionAltitude = 800;
  s.script.GRegionMinAltitude = 1100;
  s.Fly();
  EXPECT_GE(s.route.MissionAltitude, 1100);
  EXPECT_LE(s.route.MissionAltitude, 1200);
  const std::string half = std::to_string(runtime::CInt(s.route.MissionAltitude / 2.0));
  const std::string threeQuarters = std::to_string(runtime::CInt(s.route.MissionAltitude * 0.75));
  const auto lines = s.Route();
  EXPECT_EQ(lines[1], "altitude@cp1/" + half);
  EXPECT_EQ(lines.back(), "landing@home/" + threeQuarters);
}

TEST(ScriptedFlight, AFailureLeavesNothing) {
  Scripted s;
  s.player.FlightB.resize(17);
  s.form.MissionXmlText = "head\r\n";
  s.Fly();
  EXPECT_EQ(s.form.MissionXmlText, "head\r\n");
  EXPECT_EQ(s.t.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(s.t.dialogs->Texts(), std::vector<std::string>{"Fatal error setting up player scripted flight"});
  EXPECT_EQ(s.t.log->lines, std::vector<std::string>{"??Fatal error setting up player scripted flight!!!!!"});
}
