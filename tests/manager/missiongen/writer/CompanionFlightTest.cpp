#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/CompanionFlight.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "platform/runtime/Convert.h"
#include "support/FlightWriters.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

LatLon At(const char* lat) { return {lat, "E2*0'0"}; }

PlayerRouteValues Route(const char* role, const char* missionType) {
  PlayerRouteValues v;
  v.HomeField = At("N50*0'1");
  v.Waypoint1 = At("N50*0'2");
  v.Target = At("N50*0'3");
  v.FrontPoint = At("N50*0'4");
  v.CircleUp = At("N50*0'5");
  v.EscortAttach = At("N50*0'7");
  v.EscortWaypoint2 = At("N50*0'8");
  v.EscortDetach = At("N50*0'9");
  v.NoteDrop = At("N50*0'10");
  v.MissionAltitude = 3000;
  v.Waypoint1Alt = 2000;
  v.CircleUpAlt = 1000;
  v.GEscortAttachAlt = 1800;
  v.GEscortDetachAlt = 1700;
  v.GPlayerCraftCruiseSpeed = v.GEscortSpeed = 95;
  v.GPlayerRole = role;
  v.GCraftSeats = std::string(role) == "Bomber" ? "Two Seater" : "Single Seater";
  v.GMissionType = missionType;
  v.PlayerFlightEscorts = -1;
  v.GSquadMaxRangeMiles = 30;
  v.MissionTargetId = "4711";
  v.GFlightBCanBomb = -1;
  return v;
}

CompanionValues Companion() {
  CompanionValues c;
  c.EscortSquadronName = "No. 32 Squadron";
  c.EscortPartnerCraft = "DH2_SQ2";
  c.EscortHomeField = "Auchel";
  c.EscortFlightSize = 3;
  c.AIHomeField = At("N50*0'30");
  c.AISquadSkill = 2;
  c.AISquadMorale = 11;  // kept within 4 to 9
  c.AISquadNote = " Veteran";
  c.GAIFlightLetter = "A";
  c.GAISquadNationality = "British";
  c.GFriendlySquadRegion = "Flanders";
  c.GAIFlightCraft = "DH2";
  c.AITargetName = "Douai";
  c.GFriendlySquadDistance = 12;
  c.GAICruiseSpeed = 80;
  c.GAIAltitudeMetres = 4000;
  c.GAICraftLoadoutA = 4;
  c.GPlayerNation = "Britain";
  return c;
}

// Player's flight of two through the player flight writer, with its route and its companion.
struct Day {
  TestAppContext t;
  missiongen::WriterState writer = WriterStateOf(t.G());
  MissionForm form;
  PlayerRouteValues route;
  CompanionValues companion = Companion();
  std::string aiUnitCraft;

  explicit Day(PlayerRouteValues r) : route(std::move(r)) {}

  void Write() {
    PlayerFlightValues v;
    v.GPlayerNation = "Britain";
    v.GPlayerSquadron = "No. 12 Squadron";
    v.GHomeField = "Avesnes";
    v.GPlayerCraft = "BE2c";
    v.GPlayerCraftSimName = "BE2c_Sqd";
    v.GPlayerRole = route.GPlayerRole;
    v.GMissionType = route.GMissionType;
    v.PlayerFlightEscorts = -1;
    v.FlightB = {{"Cecil", "Lewis", 2, 6, 100, 100, 1, 3, "BE2c", 0}};
    std::array<LatLon, 3> points{};
    PlayerFlightServices s;
    CompanionServices cs;
    cs.AroundHomeField = [](double) {
      return std::array<LatLon, 3>{At("N50*0'21"), At("N50*0'22"), At("N50*0'23")};
    };
    RouteCoursePoints courses;
    courses.AroundHomeField = cs.AroundHomeField;
    s.WriteRoute = [&](FlightBlock& b, MissionForm& f) {
      WritePlayerRoute(b, f, route, courses, points, t.ctx.random);
    };
    s.WriteCompanionFlight = [&](MissionForm& f) {
      WriteCompanionFlight(t.ctx, f, companion, route, cs, points);
    };
    drav::testing::GiveNoOtherServices(s);
    drav::testing::GiveNoOtherServices(cs, points);
    drav::testing::GiveNoOtherServices(courses, points);
    MissionPlayerFlight(t.ctx, writer, form, v, s, aiUnitCraft);
  }

  std::unique_ptr<TiXmlDocument> Doc() const {
    return missioncheck::Parse("<Mission>" + form.MissionXmlText + "</Mission>");
  }
};

// Every numeric TargetID names a formation of the mission, and unit ids run without gaps.
void CheckLinks(const TiXmlDocument& doc) {
  std::set<std::string> formations;
  std::vector<int> units;
  for (auto* f = doc.RootElement()->FirstChildElement("AirFormation"); f;
       f = f->NextSiblingElement("AirFormation")) {
    formations.insert(f->Attribute("ID"));
    for (auto* u = f->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit"))
      units.push_back(std::stoi(u->Attribute("ID")));
  }
  for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i], 9570 + static_cast<int>(i));
  for (auto* f = doc.RootElement()->FirstChildElement("AirFormation"); f;
       f = f->NextSiblingElement("AirFormation")) {
    for (auto* w = f->FirstChildElement("Route")->FirstChildElement(); w; w = w->NextSiblingElement()) {
      const char* id = w->Attribute("TargetID");
      if (!id || !std::isdigit(static_cast<unsigned char>(id[0])) || std::string(id) == "4711") continue;
      EXPECT_TRUE(formations.count(id)) << id;
    }
  }
}

std::vector<std::string> Waypoints(const TiXmlElement* formation) {
  std::vector<std::string> out;
  for (auto* w = formation->FirstChildElement("Route")->FirstChildElement(); w; w = w->NextSiblingElement()) {
    std::string line = w->Attribute("Type");
    if (w->Attribute("Alt")) line += std::string("/") + w->Attribute("Alt");
    if (w->Attribute("TargetID")) line += std::string("/") + w->Attribute("TargetID");
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST(CompanionFlight, ABomberDayWithItsEscort) {
  PlayerRouteValues r = Route("Bomber", "Bombing Enemy Front Lines");
  r.GFlightsPlanned = -1;
  Day day(r);
  day.Write();
  ASSERT_EQ(day.t.G().World().GNextEventAdvance, 0);
  auto doc = day.Doc();
  EXPECT_TRUE(missioncheck::Check("<Mission>" + day.form.MissionXmlText + "</Mission>").empty());
  CheckLinks(*doc);
  const TiXmlElement* player = doc->RootElement()->FirstChildElement("AirFormation");
  const TiXmlElement* escort = player->NextSiblingElement("AirFormation");
  ASSERT_NE(escort, nullptr);
  EXPECT_STREQ(escort->Attribute("ID"), "6001");
  EXPECT_STREQ(escort->Attribute("Directive"), "escort");
  EXPECT_STREQ(escort->Attribute("Morale"), "9");
  EXPECT_STREQ(escort->Attribute("OffsetScaleFactor"), "0.5");
  int units = 0;
  for (auto* u = escort->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit")) {
    ++units;
    EXPECT_STREQ(u->Attribute("Payload"), "0");
    EXPECT_STREQ(u->Attribute("PilotLastName"), "Airman");
  }
  EXPECT_EQ(units, 3);
  // The player's rendezvous names the escort and the escort's names the player.
  const auto mine = Waypoints(player);
  EXPECT_NE(std::find(mine.begin(), mine.end(), "EscortedRendezvous/1800/6001"), mine.end());
  EXPECT_EQ(Waypoints(escort),
            (std::vector<std::string>{"altitude/2200", "EscortingRendezvous/2200/6000", "EscortingPoint/900",
                                      "EscortingDetach/2100", "turn/800", "turn/500", "landing/800"}));
  EXPECT_EQ(day.route.MissionAltitude, 500);  // the message bag lowered it before the escort was written
  EXPECT_EQ(day.form.FriendlySquadsDeployed.Entry(2),
            "No. 32 Squadron;12;Auchel;AirStart; From 'MissionPlayerFlight(Escort)'");
  EXPECT_NE(day.form.GeneratorLogText.find(
                "\r\nFriendly Fighter Flight escorting player No. 32 Squadron Flying DH2. "
                "Flying out of Auchel in Flanders is escorting the player flight Douai 3 "
                "Aircraft. Veteran."),
            std::string::npos);
  EXPECT_EQ(day.form.Ids, (MissionIds{6002, 5002, 9575}));
}

TEST(CompanionFlight, AFighterEscortingACloseSupportStrike) {
  Day day(Route("Fighter", "Close Air Support"));
  day.companion.AISquadMorale = 2;  // kept within 4 to 9
  drav::sys::Random replay(1);      // the test context's seed: the escortee's altitude is the first draw
  const int expectedE = 3000 - 100 * runtime::CInt(replay.Rnd() + 0.5);
  day.Write();
  ASSERT_EQ(day.t.G().World().GNextEventAdvance, 0);
  auto doc = day.Doc();
  CheckLinks(*doc);
  const TiXmlElement* player = doc->RootElement()->FirstChildElement("AirFormation");
  const TiXmlElement* strike = player->NextSiblingElement("AirFormation");
  EXPECT_STREQ(strike->Attribute("Directive"), "strike");
  EXPECT_STREQ(strike->Attribute("Payload"), "4");
  EXPECT_STREQ(strike->Attribute("Morale"), "4");
  EXPECT_STREQ(strike->FirstChildElement("Unit")->Attribute("Payload"), "4");
  const std::string e = std::to_string(expectedE);
  const std::string home = std::to_string(runtime::CInt(expectedE * 0.75));
  EXPECT_EQ(Waypoints(strike),
            (std::vector<std::string>{"altitude/1770", "EscortedRendezvous/1770/6000", "bombing/" + e,
                                      "EscortedDetach/1600", "turn/" + home, "landing/" + home}));
  const auto mine = Waypoints(player);
  EXPECT_EQ(std::count_if(mine.begin(), mine.end(),
                          [](const std::string& w) { return w.rfind("EscortingPoint", 0) == 0; }),
            1);
}

TEST(CompanionFlight, EscorteeAltitudeStaysAboveFiveHundredMetres) {
  PlayerRouteValues r = Route("Fighter", "Offensive Patrol");
  r.MissionAltitude = 700;
  Day day(r);
  day.companion.GAIAltitudeMetres = 550;  // 600 is above it: 226, below 500
  day.Write();
  auto doc = day.Doc();
  const auto w =
      Waypoints(doc->RootElement()->FirstChildElement("AirFormation")->NextSiblingElement("AirFormation"));
  EXPECT_EQ(w[2], "turn/550");
  EXPECT_EQ(w.size(), 11u);  // climb-out, rendezvous, six turns, detach, turn, landing
}

TEST(CompanionFlight, NoCompanionWithoutThePairingOrOnALoneWolfMission) {
  PlayerRouteValues r = Route("Fighter", "Lone Wolf Mission");
  Day lone(r);
  lone.Write();
  EXPECT_EQ(lone.Doc()->RootElement()->FirstChildElement("AirFormation")->NextSiblingElement("AirFormation"),
            nullptr);
  r = Route("Bomber", "Offensive Patrol");
  r.PlayerFlightEscorts = 0;
  Day unpaired(r);
  unpaired.Write();
  EXPECT_EQ(unpaired.form.Ids.NextAirFormationId, 6001);
}
