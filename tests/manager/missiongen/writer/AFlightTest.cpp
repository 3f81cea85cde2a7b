#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "manager/missiongen/writer/AFlight.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "support/FlightWriters.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

const std::map<std::string, std::string> kNames = {
    {"N50*0'1", "home"},   {"N50*0'2", "wp1"},    {"N50*0'3", "target"}, {"N50*0'4", "wp2"},
    {"N50*0'5", "up"},     {"N50*0'9", "detach"}, {"N50*0'10", "drop"},  {"N50*0'11", "xfer"},
    {"N50*0'12", "xfer2"}, {"N50*0'13", "start"}, {"N50*0'21", "cp1"},   {"N50*0'22", "cp2"},
    {"N50*0'23", "cp3"}};

LatLon At(const char* lat) { return {lat, "E2*0'0"}; }

PlayerRouteValues Route() {
  PlayerRouteValues v;
  v.HomeField = At("N50*0'1");
  v.Waypoint1 = At("N50*0'2");
  v.Target = At("N50*0'3");
  v.FrontPoint = At("N50*0'4");
  v.CircleUp = At("N50*0'5");
  v.NoteDrop = At("N50*0'10");
  v.TransferField = At("N50*0'11");
  v.TransferField2 = At("N50*0'12");
  v.GEscortDetachUsed = At("N50*0'9");
  v.MissionAltitude = 3000;
  v.Waypoint1Alt = 2000;
  v.CircleUpAlt = 1000;
  v.GEscortDetachAlt = 1700;
  v.GPlayerCraftCruiseSpeed = 95;
  v.GMissionType = "Offensive Patrol";
  v.GSquadMaxRangeMiles = 30;
  v.GLoiterMinutes = 22;
  v.MissionTargetId = "4711";
  v.GMissionTargetName = "Drachen 3";
  return v;
}

AFlightValues Flight() {
  AFlightValues a;
  a.FlightA = {{"Arthur", "Rhys Davids", 2, 7, 100, 90, 0, "SE5a", 0},
               {"James", "McCudden", 3, 8, 100, 100, 0, "SE5a", -1},
               {"Keith", "Muspratt", 1, 6, 80, 100, 0, "SE5a", 0}};
  a.GSquadronSkill = 0;
  a.GPlayerCraft = "SE5a";
  a.GPlayerNation = "Britain";
  a.GPlayerSquadron = "No. 56 Squadron";
  a.GHomeField = "Estree Blanche";
  a.GFriendlySquadDistance = 0;
  a.PlayerDirective = "cap";
  a.FlightStart = At("N50*0'13");
  a.GCraftSeatsOther = "Single Seater";
  a.GAFlightAttacks = -1;
  return a;
}

struct Written {
  TestAppContext t;
  MissionForm form;
  std::vector<std::string> ledger;
  std::vector<std::string> copies;
  std::string aiUnitCraft = "SE5a_SQ1";

  std::vector<std::string> Run(const AFlightValues& a, PlayerRouteValues& r) {
    PlayerFlightServices s;
    s.AddPlayerFlightCraft = [this](const std::string& model, const std::string&, int16_t, int16_t copySquad,
                                    const std::string& kind, const std::string& skin) {
      ledger.push_back(model + ";" + kind + ";" + skin + ";" + std::to_string(copySquad));
    };
    s.PickPlayerFlightAceSlot = [](const std::string&) { return std::string("AC1"); };
    s.CopyAFlightAceSkin = [this](const std::string& model, const std::string&, int airman) {
      copies.push_back(model + "#" + std::to_string(airman));
    };
    RouteCoursePoints c;
    c.AroundHomeField = [](double) {
      return std::array<LatLon, 3>{At("N50*0'21"), At("N50*0'22"), At("N50*0'23")};
    };
    c.AroundTarget = c.AroundHomeField;
    std::array<LatLon, 3> points{};
    drav::testing::GiveNoOtherServices(s);
    drav::testing::GiveNoOtherServices(c, points);
    MissionAFlight(t.ctx, form, a, r, s, c, points, aiUnitCraft);
    std::vector<std::string> out;
    if (form.MissionXmlText.empty()) return out;
    auto doc = missioncheck::Parse("<Mission>" + form.MissionXmlText + "</Mission>");
    for (auto* w = doc->RootElement()
                       ->FirstChildElement("AirFormation")
                       ->FirstChildElement("Route")
                       ->FirstChildElement();
         w; w = w->NextSiblingElement()) {
      std::string lat = w->Attribute("Lat");
      lat.pop_back();
      std::string line = std::string(w->Attribute("Type")) + "@" + kNames.at(lat);
      if (w->Attribute("Alt"))
        line += std::string("/") + w->Attribute("Alt") + "/" + w->Attribute("IsWarpable");
      for (const char* extra : {"TargetID", "Time", "FormUp"})
        if (w->Attribute(extra)) line += std::string("/") + w->Attribute(extra);
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace

TEST(AFlight, NothingIsWrittenWithoutAFlightA) {
  for (auto change : {+[](AFlightValues&a, PlayerRouteValues&) { a.FlightA.clear(); },
                      +[](AFlightValues&a, PlayerRouteValues&) { a.GMissionCategory = "AirWorthinessTest"; },
                      +[](AFlightValues&, PlayerRouteValues&r) { r.GMissionType = "Lone Wolf Mission"; }}) {
    AFlightValues a = Flight();
    PlayerRouteValues r = Route();
    change(a, r);
    Written w;
    w.form.GeneratorLogText = "log";
    EXPECT_TRUE(w.Run(a, r).empty());
    EXPECT_EQ(w.form.Ids, MissionIds{});
    EXPECT_EQ(w.form.GeneratorLogText, "log");
  }
}

TEST(AFlight, FormationUnitsAndRecords) {
  AFlightValues a = Flight();
  a.PlayerDirective = "escort";
  a.GFlightACanBomb = -1;
  PlayerRouteValues r = Route();
  Written w;
  w.form.Ids = {6001, 5001, 9574};
  w.Run(a, r);
  const std::string& text = w.form.MissionXmlText;
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "<AirFormation ID=\"6001\" Directive=\"cap\" Country=\"Britain\" SquadName=\"No. 56 Squadron-A\" "
            "Skill=\"3\" "
            "Morale=\"5\" Payload=\"0\" FormType=\"Chevron\" OffsetScaleFactor=\"0.7\">");
  EXPECT_NE(
      text.find("<Unit ID=\"9574\" Type=\"SE5a_SQ1\" PilotFirstName=\"Arthur\" PilotLastName=\"Rhys Davids\" "
                "Skill=\"2\" Morale=\"7\" FuelPct=\"100\" AmmoPct=\"90\" Payload=\"0\"/>"),
      std::string::npos);
  EXPECT_NE(
      text.find(
          "<Unit ID=\"9575\" Type=\"SE5a_AC1\" PilotFirstName=\"James\" PilotLastName=\"McCudden (HA)\" "
          "Skill=\"3\" Morale=\""),
      std::string::npos);
  EXPECT_EQ(w.ledger, (std::vector<std::string>{"SE5a_SQ1;AI;Skinable;-1", "SE5a_AC1;Ace;Skinable;0",
                                                "SE5a_SQ1;AI;Skinable;-1"}));
  EXPECT_EQ(w.copies, std::vector<std::string>{"SE5a_AC1#2"});
  ASSERT_EQ(w.form.FriendlyAcesDeployed.Count(), 1u);
  EXPECT_EQ(w.form.FriendlyAcesDeployed.Entry(1),
            "No. 56 Squadron;SE5a_AC1;James;McCudden; From 'Mission A-Flight'");
  EXPECT_EQ(
      w.form.FriendlySquadsDeployed.Entry(1),
      "No. 56 Squadron;0;SE5a_SQ1;Number of machines:3;Estree Blanche;GroundStart; From 'MissionAFlight'");
  EXPECT_EQ(w.form.GeneratorLogText, "\r\nFriendly Ace Flight #1: 3 Aircraft.");
  EXPECT_EQ(w.form.Ids, (MissionIds{6002, 5002, 9577}));

  AFlightValues other = Flight();
  other.PlayerDirective = "Escort";               // another case is written unchanged
  std::swap(other.FlightA[0], other.FlightA[1]);  // the ace is written before any squadron machine
  Written w2;
  w2.aiUnitCraft.clear();  // no squadron machine written yet: the ace flies the squadron model
  w2.Run(other, r);
  EXPECT_NE(w2.form.MissionXmlText.find("Directive=\"Escort\""), std::string::npos);
  EXPECT_NE(w2.form.MissionXmlText.find("Type=\"SE5a_SQ1\" PilotFirstName=\"James\""), std::string::npos);
}

TEST(AFlight, RoutesByRoleAndMission) {
  struct Case {
    const char* name;
    void (*setup)(AFlightValues&, PlayerRouteValues&);
    std::vector<std::string> lines;
  } cases[] = {
      {"single-seaters attacking an airfield",
       [](AFlightValues&, PlayerRouteValues& r) { r.GMissionType = "Airfield Attack"; },
       {"takeoff@start/waypoint", "altitude@up/1100/y/00:05", "turn@wp1/2100/y",
        "AllWeapons@target/3080/n/4711/waypoint", "turn@cp1/2310/n", "landing@home/2310/n"}},
      {"patrol with a loop",
       [](AFlightValues&, PlayerRouteValues& r) { r.GMissionRouteStyle = "\"startloop\""; },
       {"takeoff@start/waypoint", "altitude@up/1100/y/00:05", "SearchIntercept@wp1/2100/n/waypoint",
        "startloop@target/3100/n/00:22", "endloop@wp2/3080/y", "turn@cp1/2310/n", "landing@home/2310/n"}},
      {"escorting the player",
       [](AFlightValues&, PlayerRouteValues& r) { r.GFlightAEscortsPlayer = -1; },
       {"takeoff@start", "EscortingRendezvous@up/800/y/6000/00:15", "EscortingPoint@up/1100/y",
        "turn@wp1/2100/y", "EscortingPoint@target/3080/n", "EscortingDetach@detach/1780/n",
        "landing@home/2310/n"}},
      {"two-seaters in England",
       [](AFlightValues& a, PlayerRouteValues& r) {
         a.GCraftSeatsOther = "Two Seater";
         a.GFlightACanBomb = -1;
         a.GPlayerRegion = "England";
         r.GNoAirStart = -1;
       },
       {"Loiter@target/2900/n/00:10", "turn@cp1/2190/n", "landing@home/2190/n"}},
      {"scramble",
       [](AFlightValues&, PlayerRouteValues& r) {
         r.GMissionType = "Scramble";
         r.NoMissionTarget = -1;
         r.MissionAltitude = 914;
       },
       {"takeoff@start/waypoint", "SearchIntercept@start/994/y", "loiter@start/994/y/00:20", "turn@cp1/746/n",
        "landing@home/746/n"}},
      {"transfer",
       [](AFlightValues&, PlayerRouteValues& r) { r.GSquadronTransferring = -1; },
       {"takeoff@start/waypoint", "turn@xfer2/2310/n", "landing@xfer/2190/n"}},
  };
  for (const Case& c : cases) {
    AFlightValues a = Flight();
    PlayerRouteValues r = Route();
    c.setup(a, r);
    Written w;
    EXPECT_EQ(w.Run(a, r), c.lines) << c.name;
  }
  AFlightValues a = Flight();
  PlayerRouteValues r = Route();
  r.GNoAirStart = -1;
  Written w;
  w.Run(a, r);
  EXPECT_NE(w.form.FriendlySquadsDeployed.Entry(1).find(";Airstart; From 'MissionAFlight'"),
            std::string::npos);

  r = Route();  // a short patrol loiters, and later writers see the changed pattern words
  r.GMissionRouteStyle = "\"startloop\"";
  r.GMissionRouteEnd = "\"endloop\"";
  r.GSquadMaxRangeMiles = 9;
  Written near;
  const auto lines = near.Run(Flight(), r);
  EXPECT_EQ(lines[3], "loiter@target/3100/n/00:22");
  EXPECT_EQ(lines[4], "turn@cp1/2310/n");
  EXPECT_EQ(r.GMissionRouteStyle, "\"loiter\"");
  EXPECT_EQ(r.GMissionRouteEnd, "\"\"");
}
