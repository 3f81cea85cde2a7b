#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "platform/runtime/Strings.h"
#include "support/StartupByHand.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

CraftFound Fighter() {
  CraftFound c;
  c.model = "SE5a";
  c.simName = "SE5a_QC1";
  c.squadSimName = "SE5a_SQ1";
  c.role = "Fighter";
  c.cruise = 95;
  c.altitudeMetres = 5000;
  return c;
}

struct Flight {
  TestAppContext t;
  QCMissionState state;
  QCScreenView screen;
  CraftFound craft = Fighter();
  bool craftFound = true;
  handover::HandoverVars own;
  QCMissionRun run{
      t.ctx, QuickCombatStateOf(t.G()), state, screen, own, FindsNoCraftButTheEnemys(t.ctx, screen)};

  Flight() {
    GlobalVars& g = t.G();
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Sqn";
    g.SetPlayerNation("Britain");
    g.ChooseSkillLevel(3);
    g.TakeFlightLoads(80, 100);
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleB = 7;
    drav::startup::StartupFieldsByHand(g).GMissionStartWaypoint = "takeoff";
    drav::quickcombat::TakeChoices(g, [&](auto& ch) {
      ch.GPilotSkillType = 2;
      ch.GQCNumWingmen = 2;
      ch.GQCEnemyCraftDistance = 2;
      ch.GQCEnemyTargetDistance = 3;
    });
    state.StartLat = "N50*30'0.000";
    state.StartLon = "E2*45'0.000";
    state.MissionText = "<Params/>\r\n";
    screen.QCType = "Combat Flight";
    screen.SituationList = "Defend";
    screen.LocationList = "2000";
    screen.PayloadList = "None";
    screen.FriendlyFormationType = "Vic";
    run.lookUps.UserAircraftData = [this]() -> std::optional<CraftFound> {
      if (!craftFound) return std::nullopt;
      return craft;
    };
  }

  // The flight's own lines, without the text before it.
  std::vector<std::string> Lines() {
    MissionPlayerFlight(run);
    std::vector<std::string> lines = runtime::Split(state.MissionText, "\r\n");
    lines.erase(lines.begin());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) out.push_back(l);
  return out;
}

// The value of the attribute `name` in `line`: plain text search (the regular expressions trip a
// false uninitialised warning in the sanitizer build).
std::string Attr(const std::string& line, const std::string& name) {
  const std::string opening = " " + name + "=\"";
  const auto at = line.find(opening);
  if (at == std::string::npos) return "(none)";
  const auto from = at + opening.size();
  const auto close = line.find('"', from);
  return close == std::string::npos ? "(none)" : line.substr(from, close - from);
}

int Number(const std::string& line, const std::string& name) { return std::stoi(Attr(line, name)); }

}  // namespace

// A fighter defending a place with two wingmen, line by line; the morale draws are checked for
// their range and then set aside.
TEST(QCPlayerFlight, KnownFlightLineByLine) {
  Flight f;
  std::vector<std::string> lines = f.Lines();
  for (std::string& l : lines) {
    const std::string value = Attr(l, "Morale");
    if (value == "(none)") continue;
    ASSERT_FALSE(value.empty()) << l;
    ASSERT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << l;
    EXPECT_GE(std::stoi(value), l.rfind("<Unit", 0) == 0 ? 1 : 3) << l;
    EXPECT_LE(std::stoi(value), 9) << l;
    const auto at = l.find(" Morale=\"") + 9;
    l.replace(at, value.size(), "M");
  }
  const std::string q = "&quot;";
  const auto wp = [&](const char* type, const char* warp, const std::string& lat, const std::string& lon) {
    return std::string("<Waypoint Type=\"") + type + "\" Speed=\"95\" IsWarpable=\"" + warp + "\" Lat=\"" +
           lat + q + "\" Lon=\"" + lon + q + "\" Alt=\"610\"/>";
  };
  const std::string c1a = "N50*30'54", c1o = "E2*44'6", c2o = "E2*45'54", c3a = "N50*29'6", c3o = "E2*45'0";
  const std::vector<std::string> want = {
      "<AirFormation ID=\"6000\" SquadName=\"No. 56 Sqn-B\" Directive=\"cap\" Country=\"Britain\" "
      "Skill=\"2\" "
      "Morale=\"M\" Payload=\"0\" FormType=\"Vic\" OffsetScaleFactor=\"0.6\">",
      "<Unit ID=\"9570\" Type=\"SE5a_QC1\" IsPlayer=\"y\" Payload=\"0\" Skill=\"3\" AmmoPct=\"100\" "
      "FuelPct=\"80\"/>",
      "<Unit ID=\"9571\" Type=\"SE5a_SQ1\" PilotFirstName=\"No. 56 Sqn\" PilotLastName=\"Airman\" "
      "Skill=\"2\" "
      "Morale=\"M\" Payload=\"0\" AmmoPct=\"100\" FuelPct=\"80\"/>",
      "<Unit ID=\"9572\" Type=\"SE5a_SQ1\" PilotFirstName=\"No. 56 Sqn\" PilotLastName=\"Airman\" "
      "Skill=\"2\" "
      "Morale=\"M\" Payload=\"0\" AmmoPct=\"100\" FuelPct=\"80\"/>",
      "<Route ID=\"5000\">",
      wp("turn", "y", c1a, c1o),
      wp("turn", "y", c1a, c2o),
      wp("turn", "y", c3a, c3o),
      wp("turn", "y", "N50*30'0.000", "E2*45'0.000"),
      wp("turn", "n", c1a, c1o),
      wp("turn", "y", c1a, c2o),
      wp("turn", "y", c3a, c3o),
      wp("turn", "n", c1a, c1o),
      wp("turn", "y", c1a, c2o),
      wp("turn", "y", c3a, c3o),
      "</Route>",
      "</AirFormation>",
  };
  EXPECT_EQ(lines, want);
  EXPECT_EQ(f.state.FormationID, 6001);
  EXPECT_EQ(f.state.RouteID, 5001);
  EXPECT_EQ(f.state.UnitID, 9573);
  EXPECT_EQ(f.state.PlayerAltitude, 610);
  EXPECT_EQ(f.state.LatOffset, 0.015);
  EXPECT_EQ(f.state.CourseLat4, "N50*31'48");
  EXPECT_EQ(f.state.CourseLon4, "E2*46'48");
  EXPECT_EQ(f.state.MissionFileError, 0);
}

// Where the player flies in the flight and how low a wingman's morale may go.
TEST(QCPlayerFlight, PlayerPlaceAndWingmenMorale) {
  for (int seed = 1; seed <= 40; ++seed) {
    for (const bool inRank : {false, true}) {
      Flight f;
      f.t.ctx.random.Randomize(static_cast<uint32_t>(seed));
      drav::quickcombat::TakeChoices(f.t.G(), [&](auto& ch) { ch.GQCNumWingmen = 3; });
      f.t.G().SetFormationPlace(inRank ? -1 : 0, f.t.G().Roster().GPlayerNeverLeads);
      const std::vector<std::string> units = Matching(f.Lines(), "<Unit ");
      ASSERT_EQ(units.size(), 4u);
      int players = 0;
      for (std::size_t k = 0; k < units.size(); ++k) {
        EXPECT_EQ(Number(units[k], "ID"), 9570 + static_cast<int>(k));
        if (Attr(units[k], "IsPlayer") == "y") {
          ++players;
          if (!inRank) {
            EXPECT_EQ(k, 0u);
          }
        } else {
          EXPECT_GE(Number(units[k], "Morale"), inRank ? 3 : 1);
        }
      }
      EXPECT_EQ(players, 1);
    }
  }
}

// No wingmen: the player's line alone, and the next writer's first unit is 9571.
TEST(QCPlayerFlight, AloneTheFlightHasOneUnit) {
  Flight f;
  drav::quickcombat::TakeChoices(f.t.G(), [&](auto& ch) { ch.GQCNumWingmen = 0; });
  f.t.G().SetFormationPlace(f.t.G().Roster().GPlayerInRank, -1);
  const std::vector<std::string> units = Matching(f.Lines(), "<Unit ");
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(Attr(units[0], "ID"), "9570");
  EXPECT_EQ(f.state.UnitID, 9571);
}

// "Random" skill: the formation and every wingman draw their own 1 to 3; the player keeps his own.
TEST(QCPlayerFlight, RandomSkillIsDrawnPerMachine) {
  std::set<std::string> seen;
  for (int seed = 1; seed <= 20; ++seed) {
    Flight f;
    f.t.ctx.random.Randomize(static_cast<uint32_t>(seed));
    drav::quickcombat::TakeChoices(f.t.G(), [&](auto& ch) {
      ch.GPilotSkillType = 4;
      ch.GQCNumWingmen = 5;
    });
    const std::vector<std::string> lines = f.Lines();
    for (const std::string& l : lines) {
      if (l.rfind("<AirFormation", 0) != 0 && l.rfind("<Unit", 0) != 0) continue;
      const std::string skill = Attr(l, "Skill");
      if (Attr(l, "IsPlayer") == "y") {
        EXPECT_EQ(skill, "3");
        continue;
      }
      EXPECT_TRUE(skill == "1" || skill == "2" || skill == "3") << l;
      seen.insert(skill);
    }
  }
  EXPECT_EQ(seen.size(), 3u);
}

// The loadout: kept when the craft offers it, the wingmen without camera, radio or notebook; one
// the craft does not offer goes for everyone.
TEST(QCPlayerFlight, LoadoutsOfPlayerAndWingmen) {
  struct Case {
    const char* name;
    int16_t loadout;
    bool offered;
    const char* payloadText;
    const char* formation;
    const char* wingman;
  };
  const Case cases[] = {
      {"camera offered", 3, true, "Camera", "3", "0"},
      {"bombs offered", 3, true, "4 x 20lb Bombs", "3", "3"},
      {"not offered", 2, false, "2 x 112lb Bombs", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.t.G().ChoosePlayerLoadout(c.loadout);
    f.craft.loadouts.hasModel[static_cast<std::size_t>(c.loadout)] = c.offered ? -1 : 0;
    f.screen.PayloadList = c.payloadText;
    const std::vector<std::string> lines = f.Lines();
    EXPECT_EQ(Attr(lines[0], "Payload"), c.formation);
    EXPECT_EQ(Attr(lines[1], "Payload"), c.formation);
    EXPECT_EQ(Attr(lines[2], "Payload"), c.wingman);
    EXPECT_EQ(f.t.G().Plan().GPlayerLoadout[0], std::stoi(c.formation));
  }
}

// The formation's offset scale by role, flight size and heavy craft.
TEST(QCPlayerFlight, OffsetScaleByRoleAndSize) {
  struct Case {
    const char* role;
    const char* squadModel;
    int16_t wingmen;
    const char* want;
  };
  const Case cases[] = {
      {"Fighter", "SE5a_SQ1", 4, "0.6"},          {"Fighter", "SE5a_SQ1", 6, "0.8"},
      {"Ground Attack", "Salmson_SQ1", 7, "0.9"}, {"Bomber", "DH4_SQ1", 2, "0.7"},
      {"Reconnaissance", "RE8_SQ1", 9, "0.7"},    {"Bomber", "GothaGV_SQ1", 2, "0.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + c.squadModel);
    Flight f;
    f.craft.role = c.role;
    f.craft.squadSimName = c.squadModel;
    drav::quickcombat::TakeChoices(f.t.G(), [&](auto& ch) { ch.GQCNumWingmen = c.wingmen; });
    EXPECT_EQ(Attr(f.Lines()[0], "OffsetScaleFactor"), c.want);
  }
}

// The starts: on the ground in a free flight, a landing circuit, and a field start in the air
// situations; a ground-target situation from the field has no take-off.
TEST(QCPlayerFlight, StartsOnTheGroundAndOnTheApproach) {
  {
    SCOPED_TRACE("free flight from the field");
    Flight f;
    f.screen.QCType = "Free Flight";
    f.screen.LocationList = "Field";
    const std::vector<std::string> wps = Matching(f.Lines(), "<Waypoint ");
    ASSERT_EQ(wps.size(), 4u);
    EXPECT_EQ(wps[0],
              "<Waypoint Type=\"takeoff\" IsWarpable=\"n\" Lat=\"N50*30'0.000&quot;\" "
              "Lon=\"E2*45'0.000&quot;\"/>");
    for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(Attr(wps[k], "Alt"), "762");
    EXPECT_EQ(Attr(wps[1], "IsWarpable"), "n");
  }
  {
    SCOPED_TRACE("free flight landing");
    Flight f;
    f.screen.QCType = "Free Flight";
    f.screen.LocationList = "Landing";
    f.craft.altitudeMetres = 900;  // the circuit is not limited by the ceiling
    const std::vector<std::string> wps = Matching(f.Lines(), "<Waypoint ");
    ASSERT_EQ(wps.size(), 2u);
    EXPECT_EQ(Attr(wps[0], "Type"), "turn");
    EXPECT_EQ(Attr(wps[0], "Alt"), "1067");
    EXPECT_EQ(Attr(wps[1], "Type"), "landing");
    EXPECT_EQ(Attr(wps[1], "Alt"), "800");
    for (const std::string& w : wps) EXPECT_EQ(Attr(w, "Lat"), "N50*30'0.000&quot;");
  }
  {
    SCOPED_TRACE("head to head from the field");
    Flight f;
    f.screen.SituationList = "Head to Head";
    f.screen.LocationList = "Field";
    const std::vector<std::string> wps = Matching(f.Lines(), "<Waypoint ");
    ASSERT_EQ(wps.size(), 6u);
    EXPECT_EQ(Attr(wps[0], "Type"), "takeoff");
    EXPECT_EQ(Attr(wps[1], "Alt"), "762");
    // Two miles: the stretched line at 0.01 degrees.
    EXPECT_EQ(Attr(wps[1], "Lat"), "N50*30'36&quot;");
    EXPECT_EQ(Attr(wps[2], "Lat"), "N50*31'12&quot;");
    EXPECT_EQ(Attr(wps[4], "Lat"), "N50*34'48&quot;");
  }
  for (const int16_t ceiling : {5000, 2000}) {
    SCOPED_TRACE("attack from the field");
    Flight f;
    f.screen.SituationList = "Attack";
    f.screen.LocationList = "Field";
    f.craft.altitudeMetres = ceiling;
    const std::vector<std::string> wps = Matching(f.Lines(), "<Waypoint ");
    ASSERT_EQ(wps.size(), 5u);
    for (const std::string& w : wps) EXPECT_EQ(Attr(w, "Alt"), ceiling == 5000 ? "2438" : "2000");
  }
}

// Each class's route for the situations, by the waypoint types and warp flags.
TEST(QCPlayerFlight, RoutesByClassAndSituation) {
  struct Case {
    const char* name;
    const char* role;
    int16_t loadoutA;
    int16_t groundAttack;
    const char* type;
    const char* situation;
    std::vector<std::string> want;  // type, warp flag, point (S or 1 to 4)
  };
  const Case cases[] = {
      {"fighter turkey shoot",
       "Fighter",
       0,
       0,
       "Turkey Shoot",
       "Attack",
       {"turn n 1", "turn y 2", "turn y 3", "turn y 4", "turn n 1"}},
      {"attacker head to head",
       "Fighter",
       0,
       1,
       "Combat Flight",
       "Head to Head",
       {"SearchIntercept n 1", "turn y 2", "turn y 3", "turn y 4", "turn n 1"}},
      {"bomber disadvantage",
       "Bomber",
       2,
       0,
       "Combat Flight",
       "Disadvantage",
       {"SearchBombing n 2", "turn y 3", "turn y 4", "turn y 1", "turn n 2"}},
      {"reconnaissance advantage",
       "Reconnaissance",
       0,
       0,
       "Combat Flight",
       "Advantage",
       {"Turn n 1", "Turn y 2", "Turn y 3", "Turn y 4", "Turn n 1"}},
      {"reconnaissance turkey shoot",
       "Reconnaissance",
       0,
       0,
       "Turkey Shoot",
       "Advantage",
       {"turn n 1", "turn y 2", "turn y 3", "turn y 4", "turn n 1"}},
      {"bomber attack",
       "Bomber",
       2,
       0,
       "Railyards",
       "Attack",
       {"SearchBombing n 2", "turn y S", "turn y 3", "turn y 2", "turn y 1"}},
      {"reconnaissance attack",
       "Reconnaissance",
       0,
       0,
       "Railyards",
       "Attack",
       {"Turn n 2", "Turn y S", "Turn y 3", "Turn y 2", "Turn y 1"}},
      {"fighter attack",
       "Fighter",
       0,
       0,
       "Railyards",
       "Attack",
       {"turn n 2", "turn y S", "turn y 3", "turn y 2", "turn y 1"}},
      {"attacker on a railyard",
       "Fighter",
       0,
       1,
       "Railyards",
       "Attack",
       {"SearchIntercept n 2", "SearchAllWeapons y S", "turn y 3", "turn y 2", "turn y 1"}},
      {"attacker over the lines",
       "Fighter",
       0,
       1,
       "Over The Lines",
       "Attack",
       {"SearchIntercept n 2", "turn y S", "turn y 3", "turn y 2", "turn y 1"}},
      {"bomber reccy",
       "Bomber",
       2,
       0,
       "Factories",
       "Reccy",
       {"turn n 1", "turn y 2", "turn y 3", "SearchBombing y S", "turn n 1", "turn y 2", "turn y 3",
        "turn n 1", "turn y 2", "turn y 3"}},
      {"reconnaissance defend",
       "Reconnaissance",
       0,
       0,
       "Factories",
       "Defend",
       {"turn n 1", "turn y 2", "turn y 3", "Turn y S", "Turn n 1", "Turn y 2", "Turn y 3", "Turn n 1",
        "Turn y 2", "Turn y 3"}},
      {"attacker defend",
       "Fighter",
       0,
       1,
       "Factories",
       "Defend",
       {"SearchIntercept y 1", "turn y 2", "turn y 3", "turn y S", "turn n 1", "turn y 2", "turn y 3",
        "turn n 1", "turn y 2", "turn y 3"}},
      {"free flight aloft",
       "Bomber",
       2,
       0,
       "Free Flight",
       "Attack",
       {"turn y S", "turn n 1", "turn y 2", "turn y 3"}},
      {"unknown situation", "Fighter", 0, 0, "Combat Flight", "Patrol", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.craft.role = c.role;
    f.craft.loadoutA = c.loadoutA;
    f.craft.groundAttack = c.groundAttack;
    f.craft.loadouts.hasModel[2] = -1;
    f.t.G().ChoosePlayerLoadout(c.loadoutA);
    f.screen.QCType = c.type;
    f.screen.SituationList = c.situation;
    const std::vector<std::string> lines = f.Lines();
    ASSERT_EQ(lines.size(), 7u + c.want.size());
    std::vector<std::string> got;
    for (const std::string& w : Matching(lines, "<Waypoint ")) {
      std::string point = "?";
      const std::string lat = Attr(w, "Lat"), lon = Attr(w, "Lon");
      if (lat == f.state.StartLat + "&quot;" && lon == f.state.StartLon + "&quot;") point = "S";
      for (int k = 1; k <= 4; ++k) {
        const std::string* lats[] = {&f.state.CourseLat1, &f.state.CourseLat2, &f.state.CourseLat3,
                                     &f.state.CourseLat4};
        const std::string* lons[] = {&f.state.CourseLon1, &f.state.CourseLon2, &f.state.CourseLon3,
                                     &f.state.CourseLon4};
        if (lat == *lats[k - 1] + "&quot;" && lon == *lons[k - 1] + "&quot;") point = std::to_string(k);
      }
      got.push_back(Attr(w, "Type") + " " + Attr(w, "IsWarpable") + " " + point);
      const bool formUp = Attr(w, "Type").rfind("Search", 0) == 0;
      EXPECT_EQ(Attr(w, "FormUp"), formUp ? "waypoint" : "(none)") << w;
    }
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(lines[lines.size() - 2], "</Route>");
  }
}

// Balloons and ground targets are attacked low, and every later line stays at that height.
TEST(QCPlayerFlight, AttacksFlyLow) {
  for (const char* type : {"Observation Balloons", "Airfields", "Ground Forces"}) {
    SCOPED_TRACE(type);
    Flight f;
    f.craft.groundAttack = 1;
    f.screen.QCType = type;
    f.screen.SituationList = "Attack";
    f.screen.LocationList = "9843";  // 3000 m
    f.state.TargetName = "Ballon Wervik";
    const std::vector<std::string> wps = Matching(f.Lines(), "<Waypoint ");
    const bool balloons = std::string(type) == "Observation Balloons";
    for (const std::string& w : wps) EXPECT_EQ(Attr(w, "Alt"), balloons ? "1829" : "610");
    // The balloon by the chosen target's name, as the global layer names it.
    EXPECT_EQ(Attr(wps[1], "TargetID"), balloons ? "Ballon Wervik|balloon" : "(none)");
    EXPECT_EQ(wps[1].substr(0, 44), balloons ? "<Waypoint Type=\"SearchAllWeapons\" TargetID=\""
                                             : "<Waypoint Type=\"SearchAllWeapons\" Passes=\"3\"");
    EXPECT_EQ(Attr(wps[1], "OuterDistance"), "3000");
    EXPECT_EQ(f.state.PlayerAltitude, balloons ? 1829 : 610);
  }
}

// The start altitude: feet of the list, a random height, the ceiling as the limit.
TEST(QCPlayerFlight, StartAltitudes) {
  struct Case {
    const char* location;
    int16_t ceiling;
    int low, high;
  };
  const Case cases[] = {{"2000", 5000, 610, 610},
                        {"18000", 5000, 5000, 5000},
                        {"Field", 5000, 2438, 2438},
                        {"Random", 7000, 1500, 6501},
                        {"Random", 1000, 1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    Flight f;
    f.craft.altitudeMetres = c.ceiling;
    f.screen.LocationList = c.location;
    f.Lines();
    EXPECT_GE(f.state.PlayerAltitude, c.low);
    EXPECT_LE(f.state.PlayerAltitude, c.high);
  }
}

// The distances: each below 1 is raised to 1; a random enemy craft redraws the enemy distance (1 to
// 5) before any line is written. The attack's points lie 0.005 degrees out for each mile.
TEST(QCPlayerFlight, DistancesRaisedAndRedrawn) {
  Flight f;
  drav::quickcombat::TakeChoices(f.t.G(), [&](auto& ch) {
    ch.GQCEnemyTargetDistance = 0.5;
    ch.GQCEnemyCraftDistance = 0;
  });
  f.screen.SituationList = "Attack";
  f.Lines();
  EXPECT_EQ(f.t.G().QuickCombat().GQCChoices.GQCEnemyTargetDistance, 1);
  EXPECT_EQ(f.t.G().QuickCombat().GQCChoices.GQCEnemyCraftDistance, 1);
  EXPECT_EQ(f.state.LatOffset, 0.005);

  std::set<double> drawn;
  for (int seed = 1; seed <= 30; ++seed) {
    Flight r;
    r.t.ctx.random.Randomize(static_cast<uint32_t>(seed));
    drav::quickcombat::TakeChoices(r.t.G(), [&](auto& ch) { ch.GQCEnemyCraftDistance = 17; });
    r.screen.EnemyCoverRandomCraft = seed % 2 == 0;
    r.screen.EnemyRandomCraft = seed % 2 == 1;
    r.screen.SituationList = "Head to Head";
    r.Lines();
    const double d = r.t.G().QuickCombat().GQCChoices.GQCEnemyCraftDistance;
    EXPECT_GE(d, 1);
    EXPECT_LE(d, 5);
    EXPECT_EQ(r.state.LatOffset, d * 0.005);
    drawn.insert(d);
  }
  EXPECT_GE(drawn.size(), 4u);
}

// An empty squadron name leaves "-B" and empty first names; names are escaped for the file.
TEST(QCPlayerFlight, SquadronNamesAsWritten) {
  for (const char* squadron : {"", "Jasta 11 & Co"}) {
    Flight f;
    SquadronFieldsByHand(f.t.G()).GPlayerSquadron = squadron;
    const std::vector<std::string> lines = f.Lines();
    const std::string escaped = std::string(squadron).empty() ? "" : "Jasta 11 &amp; Co";
    EXPECT_EQ(Attr(lines[0], "SquadName"), escaped + "-B");
    EXPECT_EQ(Attr(lines[2], "PilotFirstName"), escaped);
  }
}

// A failure is told in one box and flagged; nothing of the flight reaches the mission text.
TEST(QCPlayerFlight, FailuresAreToldAndFlagged) {
  struct Case {
    const char* name;
    const char* location;
    int16_t loadout;
    const char* startLat;
  };
  const Case cases[] = {
      {"altitude text", "high", 0, "N50*30'0.000"},
      {"loadout above 9", "2000", 10, "N50*30'0.000"},
      {"start text", "2000", 0, "N50-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.screen.LocationList = c.location;
    f.t.G().ChoosePlayerLoadout(c.loadout);
    f.state.StartLat = c.startLat;
    f.Lines();
    EXPECT_EQ(f.state.MissionFileError, -1);
    EXPECT_EQ(f.state.MissionText, "<Params/>\r\n");
    ASSERT_EQ(f.t.dialogs->Shown().size(), 1u);
    EXPECT_EQ(f.t.dialogs->Shown()[0].text, "QC Player Flight Error");
  }
  // A craft the records lack has been told by the look-up: flagged without a box of its own.
  Flight f;
  f.craftFound = false;
  f.Lines();
  EXPECT_EQ(f.state.MissionFileError, -1);
  EXPECT_EQ(f.state.MissionText, "<Params/>\r\n");
  EXPECT_TRUE(f.t.dialogs->Shown().empty());
}
