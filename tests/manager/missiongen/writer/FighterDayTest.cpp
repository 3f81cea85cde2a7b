#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/AFlight.h"
#include "manager/missiongen/writer/CompanionFlight.h"
#include "manager/missiongen/writer/MissionAssembly.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"
#include "support/FlightWriters.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

const LatLon kHome{"N50*39'12.5", "E2*31'7"};
const LatLon kStart{"N50*39'10", "E2*31'0"};
const LatLon kWaypoint1{"N50*32'0", "E2*40'0"};
const LatLon kTarget{"N50*25'30", "E2*52'40.25"};
const LatLon kFront{"N50*24'0", "E2*55'0"};
const LatLon kCircleUp{"N50*44'20", "E2*27'0"};

std::string Golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/missiongen/writer/golden" / name,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A British fighter squadron's offensive patrol with a loop: flight B of four (the player, his
// wingman, an airman and an ace) and flight A of three beside it.
struct FighterDay {
  ScratchFolder scratch;
  TestAppContext t{scratch.Path()};
  missiongen::WriterState writer = WriterStateOf(t.G());
  MissionForm form;
  AssemblyValues values;
  PlayerFlightValues player;
  PlayerRouteValues route;
  AFlightValues aFlight;
  MissionFlightWriters writers;
  PlayerFlightServices services;
  RouteCoursePoints courses;
  std::array<LatLon, 3> points{};
  std::string aiUnitCraft;
  RegionFilters filters;
  std::string wpLat = kWaypoint1.Lat, wpLon = kWaypoint1.Lon;

  FighterDay() {
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Camp\\";
    t.ctx.shell.SetCampaignDate(1917, t.ctx.shell.Shell().GCampaignMonth, t.ctx.shell.Shell().GCampaignDay);
    scratch.Write("Camp/MissionData/Frontlines.txt",
                  "<FrontLine Name=\"Flanders\">\r\n"
                  "    <Point Lat=\"N50*30'0.000&quot;\" Lon=\"E02*50'0.000&quot;\" />\r\n"
                  "    <Point Lat=\"N50*20'0.000&quot;\" Lon=\"E02*55'0.000&quot;\" />\r\n"
                  "</FrontLine>\r\nEOF\r\n");
    values.Head = {
        "12 April 1917",
        9,
        5,
        "Britain",
        "No. 56 Squadron",
        "Offensive Patrol",
        "Take Off: Estree Blanche at 9:05.\r\nAction at the indicated Front Sector, approx 23 Miles away.",
        "cap",
        "SE5a_Sqd",
        "EstreeBlanche",
        "4/12/1917",
        "Spring_Good.xml"};
    values.Facilities = {"Britain",
                         "Germany",
                         "Offensive Patrol",
                         "Enemy",
                         kHome,
                         {"N50*39'20", "E2*31'30"},
                         {"N50*39'5", "E2*30'50"},
                         kWaypoint1,
                         kTarget};
    values.FrontLine.TargetTerritory = "Enemy";
    values.GCampaignHour = 9;
    values.GFlightAFlies = -1;
    values.GMissionType = "Offensive Patrol";
    values.Activity.GSeason = "Spring";

    player.GPlayerNation = "Britain";
    player.GPlayerSquadron = "No. 56 Squadron";
    player.GHomeField = "Estree Blanche";
    player.GSquadronSkill = 2;
    player.PlayerDirective = "cap";
    player.GPlayerCraft = "SE5a";
    player.GPlayerCraftSimName = "SE5a_Sqd";
    player.GPlayerCraftCruiseSpeed = 95;
    player.GPlayerSkillLevel = 2;
    player.GPlayerRankNum = 3;
    player.GMissionType = "Offensive Patrol";
    player.GPlayerRole = "Fighter";
    player.FlightB = {{"Arthur", "Rhys Davids", 2, 7, 100, 100, 0, 2, "SE5a", 0},
                      {"James", "McCudden", 3, 8, 100, 100, 0, 5, "SE5a", -1}};
    player.GFlightBAces = 1;
    player.GFlightBAIPilots = 1;
    player.WingmanFlies = true;
    player.Wingman = {"Cecil", "Lewis", 2, 6, "1"};
    player.GSquadronStateRecord = {"", "SE5a", "SE5", "Camel"};
    player.GTargetAlt = 3000;

    route.HomeField = kHome;
    route.Waypoint1 = kWaypoint1;
    route.Target = kTarget;
    route.FrontPoint = kFront;
    route.CircleUp = kCircleUp;
    route.MissionAltitude = 3000;
    route.Waypoint1Alt = 2400;
    route.CircleUpAlt = 1200;
    route.GPlayerCraftCruiseSpeed = route.GEscortSpeed = 95;
    route.GPlayerRole = "Fighter";
    route.GCraftSeats = "Single Seater";
    route.GMissionType = "Offensive Patrol";
    route.GMissionRouteStyle = "\"startloop\"";
    route.GSquadMaxRangeMiles = 23;
    route.GLoiterMinutes = 22;

    aFlight.FlightA = {{"Keith", "Muspratt", 1, 6, 100, 100, 0, "SE5a", 0},
                       {"Richard", "Maybery", 2, 7, 100, 100, 0, "SE5a", 0},
                       {"Gerald", "Maxwell", 2, 6, 100, 100, 0, "SE5a", 0}};
    aFlight.GSquadronSkill = 2;
    aFlight.GPlayerCraft = "SE5a";
    aFlight.GPlayerNation = "Britain";
    aFlight.GPlayerSquadron = "No. 56 Squadron";
    aFlight.GHomeField = "Estree Blanche";
    aFlight.PlayerDirective = "cap";
    aFlight.FlightStart = kStart;
    aFlight.GCraftSeatsOther = "Single Seater";

    courses.AroundHomeField = [](double r) {
      return std::array<LatLon, 3>{LatLon{"N50*40'0", "E2*30'0"}, LatLon{"N50*38'30", "E2*32'0"},
                                   LatLon{"N50*38'30", "E2*31'7"}};
    };
    services.PickPlayerFlightAceSlot = [](const std::string&) { return std::string("AC1"); };
    services.WriteRoute = [this](FlightBlock& b, MissionForm& f) {
      WritePlayerRoute(b, f, route, courses, points, t.ctx.random);
    };
    writers.MissionPlayerFlight = [this](MissionForm& f) {
      MissionPlayerFlight(t.ctx, writer, f, player, services, aiUnitCraft);
    };
    writers.AFlight = [this](MissionForm& f) {
      MissionAFlight(t.ctx, f, aFlight, route, services, courses, points, aiUnitCraft);
    };
  }

  void Create() {
    drav::testing::WriteNoOtherFlights(writers);
    drav::testing::GiveNoOtherServices(services);
    drav::testing::GiveNoOtherServices(courses, points);
    CreateMissionFile(t.ctx, writer, form, values, writers, filters, wpLat, wpLon);
  }
};

}  // namespace

TEST(FighterDay, TheMissionMatchesItsKnownAnswerFile) {
  FighterDay day;
  day.Create();
  ASSERT_EQ(day.t.G().World().GNextEventAdvance, 0);
  ASSERT_TRUE(WriteMissionFile(day.t.ctx, day.writer, day.form, "C:\\"));
  const std::string written = day.scratch.Read("VRT_Camp_Mission.xml");
  EXPECT_EQ(written, Golden("FighterDay.xml"));
  EXPECT_TRUE(missioncheck::Check(written).empty());

  // Identifiers without gaps; the facilities of an enemy-ground mission.
  auto doc = missioncheck::Parse(written);
  int expected = kFirstUnitId, formation = kFirstAirFormationId;
  for (auto* f = doc->RootElement()->FirstChildElement("AirFormation"); f;
       f = f->NextSiblingElement("AirFormation")) {
    EXPECT_EQ(std::stoi(f->Attribute("ID")), formation++);
    for (auto* u = f->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit"))
      EXPECT_EQ(std::stoi(u->Attribute("ID")), expected++);
  }
  EXPECT_EQ(expected, 9577);
  int facilities = 0;
  for (auto* f = doc->RootElement()->FirstChildElement("Facilities")->FirstChildElement(); f;
       f = f->NextSiblingElement())
    EXPECT_EQ(std::stoi(f->Attribute("ID")), 9550 + facilities++);
  EXPECT_EQ(facilities, 17);
  EXPECT_EQ(day.t.log->lines.back(), "Total Aircraft Deployed: 7");
}

TEST(FighterDay, ABomberDayWithItsEscortLinksBothFormations) {
  FighterDay day;
  day.values.GFlightAFlies = 0;
  day.values.Facilities.GMissionType = "Bombing Enemy Front Lines";
  day.player.GPlayerRole = day.route.GPlayerRole = "Bomber";
  day.route.GCraftSeats = "Two Seater";
  day.route.GMissionType = day.player.GMissionType = "Bombing Enemy Front Lines";
  day.route.GMissionRouteStyle.clear();
  day.route.PlayerFlightEscorts = day.player.PlayerFlightEscorts = -1;
  day.route.EscortAttach = {"N50*35'0", "E2*38'0"};
  day.route.EscortDetach = {"N50*33'0", "E2*41'0"};
  day.route.GEscortAttachAlt = 1800;
  day.route.GEscortDetachAlt = 1700;
  day.route.GFlightBCanBomb = -1;
  day.route.MissionTargetId = "4711";
  CompanionValues escort;
  escort.EscortSquadronName = "No. 32 Squadron";
  escort.EscortPartnerCraft = "DH2_SQ2";
  escort.EscortHomeField = "Auchel";
  escort.EscortFlightSize = 3;
  escort.AIHomeField = {"N50*30'0", "E2*28'0"};
  escort.GAIFlightLetter = "A";
  escort.GAISquadNationality = "British";
  escort.GAICruiseSpeed = 80;
  escort.GAIAltitudeMetres = 4000;
  escort.GPlayerNation = "Britain";
  CompanionServices companionServices;
  companionServices.AroundHomeField = day.courses.AroundHomeField;
  drav::testing::GiveNoOtherServices(companionServices, day.points);
  day.services.WriteCompanionFlight = [&](MissionForm& f) {
    WriteCompanionFlight(day.t.ctx, f, escort, day.route, companionServices, day.points);
  };
  day.Create();
  ASSERT_EQ(day.t.G().World().GNextEventAdvance, 0);
  EXPECT_TRUE(missioncheck::Check(day.form.MissionXmlText).empty());
  auto doc = missioncheck::Parse(day.form.MissionXmlText);
  std::set<std::string> formations;
  int unit = kFirstUnitId;
  for (auto* f = doc->RootElement()->FirstChildElement("AirFormation"); f;
       f = f->NextSiblingElement("AirFormation")) {
    formations.insert(f->Attribute("ID"));
    for (auto* u = f->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit"))
      EXPECT_EQ(std::stoi(u->Attribute("ID")), unit++);
  }
  EXPECT_EQ(formations, (std::set<std::string>{"6000", "6001"}));
  std::map<std::string, std::string> rendezvous;  // formation -> the formation its rendezvous names
  for (auto* f = doc->RootElement()->FirstChildElement("AirFormation"); f;
       f = f->NextSiblingElement("AirFormation"))
    for (auto* w = f->FirstChildElement("Route")->FirstChildElement(); w; w = w->NextSiblingElement()) {
      const std::string type = w->Attribute("Type");
      if (type == "EscortedRendezvous" || type == "EscortingRendezvous")
        rendezvous[f->Attribute("ID")] = w->Attribute("TargetID");
    }
  EXPECT_EQ(rendezvous, (std::map<std::string, std::string>{{"6000", "6001"}, {"6001", "6000"}}));
  int facilities = 0;
  for (auto* f = doc->RootElement()->FirstChildElement("Facilities")->FirstChildElement(); f;
       f = f->NextSiblingElement())
    EXPECT_EQ(std::stoi(f->Attribute("ID")), 9550 + facilities++);
  EXPECT_EQ(facilities, 17);
}
