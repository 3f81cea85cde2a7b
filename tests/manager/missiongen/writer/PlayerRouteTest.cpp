#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "manager/missiongen/writer/MissionDocument.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/PlayerRoute.h"
#include "platform/runtime/Convert.h"
#include "platform/system/Random.h"
#include "support/FlightWriters.h"

using namespace drav::missiongen;

namespace {

// Each course point at its own latitude, so a waypoint line names the point it stands on.
const std::map<std::string, std::string> kNames = {
    {"N50*0'1", "home"},   {"N50*0'2", "wp1"},   {"N50*0'3", "target"}, {"N50*0'4", "wp2"},
    {"N50*0'5", "up"},     {"N50*0'6", "down"},  {"N50*0'7", "attach"}, {"N50*0'8", "ew2"},
    {"N50*0'9", "detach"}, {"N50*0'10", "drop"}, {"N50*0'11", "xfer"},  {"N50*0'12", "xfer2"},
    {"N50*0'21", "cp1"},   {"N50*0'22", "cp2"},  {"N50*0'23", "cp3"}};

LatLon At(const char* lat) { return {lat, "E2*0'0"}; }

PlayerRouteValues Values() {
  PlayerRouteValues v;
  v.HomeField = At("N50*0'1");
  v.Waypoint1 = At("N50*0'2");
  v.Target = At("N50*0'3");
  v.FrontPoint = At("N50*0'4");
  v.CircleUp = At("N50*0'5");
  v.CircleDown = At("N50*0'6");
  v.EscortAttach = At("N50*0'7");
  v.EscortWaypoint2 = At("N50*0'8");
  v.EscortDetach = At("N50*0'9");
  v.NoteDrop = At("N50*0'10");
  v.TransferField = At("N50*0'11");
  v.TransferField2 = At("N50*0'12");
  v.MissionAltitude = 3000;
  v.Waypoint1Alt = 2000;
  v.CircleUpAlt = 1000;
  v.GCircleDownAlt = 800;
  v.GEscortAttachAlt = 1800;
  v.GEscortDetachAlt = 1700;
  v.GPlayerCraftCruiseSpeed = v.GEscortSpeed = 95;
  v.GPlayerRole = "Fighter";
  v.GCraftSeats = "Single Seater";
  v.GMissionType = "Offensive Patrol";
  v.GSquadMaxRangeMiles = 30;
  v.GLoiterMinutes = 22;
  v.MissionTargetId = "4711";
  v.GMissionTargetName = "Drachen 3";
  return v;
}

struct Route {
  std::vector<std::string> lines;  // "type@point/alt/warp[/extra]"
  std::string startMode;
};

Route Fly(PlayerRouteValues& v) {
  MissionForm form;
  FlightBlock b(form.Ids, {"cap", "Britain", "No. 56 Squadron", "B", 2, 6, 0, "Chevron", "0.5"});
  b.PlayerUnit({"SE5a_Sqd", 0, 2, 100, 100});
  b.BeginRoute();
  std::array<LatLon, 3> points{At("N50*0'1"), At("N50*0'1"), At("N50*0'1")};
  RouteCoursePoints courses;
  courses.AroundHomeField = [](double) {
    return std::array<LatLon, 3>{At("N50*0'21"), At("N50*0'22"), At("N50*0'23")};
  };
  courses.AroundTarget = courses.AroundHomeField;
  courses.PatrolAnArea = [](double) {
    return std::optional<std::array<LatLon, 3>>{{At("N50*0'21"), At("N50*0'22"), At("N50*0'23")}};
  };
  drav::testing::GiveNoOtherServices(courses, points);
  drav::sys::Random random(3);
  WritePlayerRoute(b, form, v, courses, points, random);
  b.Close();
  Route r;
  r.startMode = form.AIFlightStartMode;
  auto doc = missioncheck::Parse("<Mission>" + b.Text() + "</Mission>");
  for (auto* w = doc->RootElement()
                     ->FirstChildElement("AirFormation")
                     ->FirstChildElement("Route")
                     ->FirstChildElement();
       w; w = w->NextSiblingElement()) {
    std::string lat = w->Attribute("Lat");
    lat.pop_back();  // the seconds mark
    std::string line = std::string(w->Attribute("Type")) + "@" + kNames.at(lat);
    if (w->Attribute("Alt"))
      line += std::string("/") + w->Attribute("Alt") + "/" + w->Attribute("IsWarpable");
    for (const char* extra : {"TargetID", "Time", "FormUp"})
      if (w->Attribute(extra) && std::string(w->Attribute("Type")) != "takeoff")
        line += std::string("/") + w->Attribute(extra);
    r.lines.push_back(line);
  }
  return r;
}

}  // namespace

TEST(PlayerRoute, RoutesForTheKindsOfMission) {
  struct Case {
    const char* name;
    void (*setup)(PlayerRouteValues&);
    std::vector<std::string> lines;
  } cases[] = {
      {"fighter patrol with a loop",
       [](PlayerRouteValues& v) { v.GMissionRouteStyle = "\"startloop\""; },
       {"takeoff@home", "altitude@up/1000/y", "turn@wp1/2000/y", "startloop@target/3000/n/00:22",
        "endloop@wp2/3000/y", "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"pattern close to home becomes a loiter",
       [](PlayerRouteValues& v) {
         v.GMissionRouteStyle = "\"startloop\"";
         v.GSquadMaxRangeMiles = 9;
       },
       {"takeoff@home", "altitude@up/1000/y", "turn@wp1/2000/y", "loiter@target/3000/n/00:22",
        "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"bomber air start",
       [](PlayerRouteValues& v) {
         v.GPlayerRole = "Bomber";
         v.GNoAirStart = -1;
         v.GMissionType = "Bombing Enemy Front Lines";
         v.GFlightBCanBomb = -1;
       },
       {"turn@wp1/2000/y", "SearchBombing@target/3000/n/4711/waypoint", "turn@cp1/2250/n",
        "landing@home/2250/n"}},
      {"two-seater that cannot bomb",
       [](PlayerRouteValues& v) {
         v.GCraftSeats = "Two Seater";
         v.GMissionType = "Airfield Attack";
       },
       {"takeoff@home", "altitude@up/1000/y/00:05", "turn@wp1/2000/y", "turn@target/3000/n/waypoint",
        "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"balloon busting",
       [](PlayerRouteValues& v) { v.GMissionType = "Balloon Busting"; },
       {"takeoff@home", "altitude@up/1000/y", "turn@wp1/2000/y",
        "AllWeapons@target/3000/n/Drachen 3|balloon/waypoint", "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"ground attack",
       [](PlayerRouteValues& v) { v.GMissionType = "Close Air Support"; },
       {"takeoff@home", "altitude@up/1000/y", "turn@wp1/2000/y", "altitude@down/800/y",
        "AllWeapons@target/3000/n/4711/waypoint", "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"scramble",
       [](PlayerRouteValues& v) {
         v.GMissionType = "Scramble";
         v.NoMissionTarget = -1;
       },
       {"takeoff@home", "turn@home/3000/y", "loiter@home/3000/y/00:20", "turn@cp1/2250/n",
        "landing@home/2250/n"}},
      {"message bag",
       [](PlayerRouteValues& v) {
         v.GPlayerRole = "Bomber";
         v.GFlightsPlanned = -1;
       },
       {"takeoff@home", "altitude@up/1000/y/00:05", "turn@wp1/2000/y", "turn@target/3000/n",
        "turn@drop/500/n", "turn@cp1/375/n", "landing@home/375/n"}},
      {"transfer",
       [](PlayerRouteValues& v) { v.GSquadronTransferring = -1; },
       {"takeoff@home", "turn@xfer2/2250/n", "landing@xfer/2250/n"}},
      {"fighter escorting",
       [](PlayerRouteValues& v) { v.PlayerFlightEscorts = -1; },
       {"takeoff@home", "altitude@up/1000/y", "EscortingRendezvous@attach/1800/n/6001/00:20",
        "EscortingPoint@target/3000/n", "EscortingPoint@ew2/3000/y", "EscortingPoint@target/3000/n",
        "EscortingPoint@ew2/3000/y", "EscortingPoint@target/3000/n", "EscortingPoint@ew2/3000/y",
        "EscortingDetach@detach/1700/n", "turn@cp1/2250/n", "landing@home/2250/n"}},
      {"bomber escorted by flight A",
       [](PlayerRouteValues& v) {
         v.GPlayerRole = "Bomber";
         v.GFlightAEscortsPlayer = -1;
       },
       {"takeoff@home", "EscortedRendezvous@up/700/y/6001/00:15", "altitude@up/1000/y", "turn@target/3000/n",
        "EscortedDetach@cp1/1700/n", "landing@home/2250/n"}},
  };
  for (const Case& c : cases) {
    PlayerRouteValues v = Values();
    c.setup(v);
    const Route r = Fly(v);
    EXPECT_EQ(r.lines, c.lines) << c.name;
  }
}

TEST(PlayerRoute, StartModeAndLeftValues) {
  PlayerRouteValues v = Values();
  EXPECT_EQ(Fly(v).startMode, "GroundStart");
  v.GNoAirStart = -1;
  EXPECT_EQ(Fly(v).startMode, "AirStart");

  PlayerRouteValues bag = Values();
  bag.GPlayerRole = "Bomber";
  bag.GFlightsPlanned = -1;
  bag.GFlightAEscortsPlayer = -1;
  Fly(bag);
  EXPECT_EQ(bag.MissionAltitude, 500);
  EXPECT_EQ(bag.GEscortDetachUsed.Lat, "N50*0'21");

  PlayerRouteValues loop = Values();
  loop.GMissionRouteStyle = "\"startloop\"";
  Fly(loop);
  EXPECT_EQ(loop.GMissionRouteEnd, "\"endloop\"");
}

TEST(PlayerRoute, ScriptedRaidPatrolFliesBelowTheRaid) {
  PlayerRouteValues v = Values();
  v.GMissionType = "Routine Patrol";
  v.GAIScriptActive = -1;
  v.GAIScriptAltitude = "4000";
  v.GPlayerCraftAltitudeMetres = 5000;
  drav::sys::Random replay(3);
  const int expected = 4000 - drav::runtime::CInt(100.0 * replay.Rnd() + 30);
  const Route r = Fly(v);
  EXPECT_EQ(v.AttackAltitude, expected);
  const std::string a = std::to_string(expected);
  EXPECT_EQ(r.lines,
            (std::vector<std::string>{"takeoff@home", "altitude@up/1000/y", "turn@wp1/2000/y",
                                      "turn@cp1/" + a + "/y", "turn@cp2/" + a + "/y", "turn@cp3/" + a + "/y",
                                      "turn@cp1/2250/n", "landing@home/2250/n"}));
  v.GPlayerCraftAltitudeMetres = 2500;  // the machine's ceiling caps it
  Fly(v);
  EXPECT_EQ(v.AttackAltitude, 2500);
}
