#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../AircraftFiles.h"
#include "AIFlightsFixture.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/globals/GlobalVars.h"
#include "platform/system/Random.h"
#include "support/StartupByHand.h"
#include "tests/manager/quickcombat/StoredChoices.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

// The draws of the shared generator as the fixture's context makes them, rounded by the test's own
// arithmetic (halves to even, as the host's rounding does).
class Draws {
 public:
  explicit Draws(uint32_t seed = 1) { random_.Randomize(seed); }
  float Next() { return random_.Rnd(); }
  int Morale(int base, int skill) { return static_cast<int>(std::nearbyint(Next() * 4.0f + base)) + skill; }

 private:
  sys::Random random_;
};

using EnemyFlightTest = AIFlightsFixture;

}  // namespace

// A fighter flight in a head-to-head: the formation continues the player flight's counters, each
// machine a unit line of the enemy's nation, and the route through the player flight's course
// points at the enemy altitude, below the craft's ceiling.
TEST_F(EnemyFlightTest, AFighterFlightHeadToHeadLineByLine) {
  EnemyFlight(run);
  Draws d;
  const int morale = std::min(d.Morale(1, 2), 9);
  std::vector<std::string> expected = {
      "<AirFormation ID=\"6001\" Directive=\"cap\" Country=\"Germany\" Skill=\"2\" Morale=\"" +
      std::to_string(morale) + "\" Payload=\"0\" FormType=\"Diamond\" OffsetScaleFactor=\"0.6\">"};
  for (int id : {9573, 9574, 9575})
    expected.push_back(
        "<Unit ID=\"" + std::to_string(id) +
        "\" Type=\"AlbatrosD3_QC1\" PilotFirstName=\"German\" PilotLastName=\"Airman\" Skill=\"2\" "
        "Morale=\"" +
        std::to_string(d.Morale(1, 2)) + "\" Payload=\"0\"/>");
  expected.push_back("<Route ID=\"5001\">");
  for (const auto& [lat, lon, warp] :
       std::vector<std::array<std::string, 3>>{{"N50*30'10.8", "E2*45'10.8", "n"},
                                               {"N50*30'10.8", "E2*44'49.2", "y"},
                                               {"N50*29'49.2", "E2*45'0", "y"},
                                               {"N50*30'21.6", "E2*45'21.6", "y"}})
    expected.push_back("<Waypoint Type=\"turn\" Speed=\"100\" IsWarpable=\"" + warp + "\" Lat=\"" + lat +
                       "&quot;\" Lon=\"" + lon + "&quot;\" Alt=\"3048\"/>");
  expected.push_back("</Route>");
  expected.push_back("</AirFormation>");
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(state.MissionText.ends_with("</AirFormation>\r\n"));
  EXPECT_EQ(state.FormationID, 6002);
  EXPECT_EQ(state.RouteID, 5002);
  EXPECT_EQ(state.UnitID, 9576);
  EXPECT_EQ(state.EnemyAltitude, 3048);
  EXPECT_EQ(state.MissionFileError, 0);
  EXPECT_EQ(screen.EnemyCraftRole, "Fighter");
}

namespace {

struct RouteCase {
  const char* name;
  const char* role;
  int16_t groundAttack, loadoutA, payload;
  const char* type;
  const char* situation;
  const char* payloadText;
  std::vector<Waypoint> route;
};

Waypoint T(const char* at, const char* warp, const char* alt = "3048") {
  return {"turn", at, warp, alt, false};
}
Waypoint W(const char* type, const char* at, const char* warp, const char* alt = "3048") {
  return {type, at, warp, alt, true};
}

}  // namespace

// The enemy's routes by craft, quick-flight type and situation.
TEST_F(EnemyFlightTest, RoutesByCraftTypeAndSituation) {
  const std::vector<RouteCase> cases = {
      {"turkey shoot decides alone",
       "Fighter",
       1,
       0,
       0,
       "Turkey Shoot",
       "Head to Head",
       "None",
       {T("2", "n"), T("3", "y"), T("4", "y"), T("1", "y")}},
      {"fighter that attacks ground searches",
       "Fighter",
       1,
       0,
       0,
       "Combat Flight",
       "Advantage",
       "None",
       {W("SearchIntercept", "2", "n"), T("2", "y"), T("3", "y"), T("4", "y")}},
      {"fighter in disadvantage",
       "Fighter",
       0,
       0,
       0,
       "Combat Flight",
       "Disadvantage",
       "None",
       {T("1", "n"), T("2", "y"), T("3", "y"), T("4", "y")}},
      {"fighter attack opens 500 m higher",
       "Fighter",
       0,
       0,
       0,
       "Railyards",
       "Attack",
       "None",
       {T("1", "y", "3548"), T("2", "y"), T("3", "y"), T("S", "y"), T("1", "n"), T("2", "y"), T("3", "y"),
        T("1", "n"), T("2", "y"), T("3", "y")}},
      {"fighter defending balloons comes down",
       "Fighter",
       1,
       0,
       0,
       "Observation Balloons",
       "Defend",
       "None",
       {W("SearchIntercept", "1", "n", "1829"), W("SearchAllWeapons", "S", "y", "1829"), T("3", "y", "1829"),
        T("2", "y", "1829"), T("1", "y", "1829")}},
      {"fighter defending a railyard comes lower",
       "Fighter",
       2,
       0,
       0,
       "Railyards",
       "Defend",
       "None",
       {W("SearchIntercept", "1", "n", "610"), W("SearchAllWeapons", "S", "y", "610"), T("3", "y", "610"),
        T("2", "y", "610"), T("1", "y", "610")}},
      {"fighter without attacks only circles",
       "Fighter",
       0,
       0,
       0,
       "Railyards",
       "Defend",
       "None",
       {T("S", "y"), T("3", "y"), T("2", "y"), T("1", "y")}},
      {"fighter reconnoitres",
       "Fighter",
       1,
       0,
       0,
       "Factories",
       "Reccy",
       "None",
       {W("SearchIntercept", "1", "y"), T("2", "y"), T("3", "y"), T("S", "y"), T("1", "n"), T("2", "y"),
        T("3", "y"), T("1", "n"), T("2", "y"), T("3", "y")}},
      {"two-seater bombs what it defends against",
       "Reconnaissance",
       0,
       2,
       2,
       "Railyards",
       "Defend",
       "Bombs 4x112lb",
       {T("2", "n"), W("SearchBombing", "S", "y"), T("3", "y"), T("2", "y"), T("1", "y")}},
      {"a bomb name without the record's bombs is a turn",
       "Reconnaissance",
       0,
       0,
       2,
       "Railyards",
       "Defend",
       "Bombs 4x112lb",
       {T("2", "n"), T("S", "y"), T("3", "y"), T("2", "y"), T("1", "y")}},
      {"no payload chosen is a turn",
       "Bomber",
       0,
       2,
       0,
       "Railyards",
       "Defend",
       "None",
       {T("2", "n"), T("S", "y"), T("3", "y"), T("2", "y"), T("1", "y")}},
      {"a payload that is no bomb is a turn",
       "Bomber",
       0,
       2,
       3,
       "Combat Flight",
       "Head to Head",
       "Camera",
       {T("2", "n"), T("1", "y"), T("3", "y"), T("4", "y")}},
      {"bomber head to head",
       "Bomber",
       0,
       2,
       2,
       "Combat Flight",
       "Head to Head",
       "BOMBS",
       {W("SearchBombing", "2", "n"), T("1", "y"), T("3", "y"), T("4", "y")}},
      {"bomber in advantage",
       "Bomber",
       0,
       0,
       0,
       "Combat Flight",
       "Advantage",
       "None",
       {T("2", "n"), T("3", "y"), T("4", "y"), T("1", "y")}},
      {"bomber attack",
       "Bomber",
       1,
       2,
       2,
       "Airfields",
       "Attack",
       "Bombs",
       {T("1", "n"), T("2", "y"), T("3", "y"), T("S", "y"), T("1", "n"), T("2", "y"), T("3", "y"),
        T("1", "n"), T("2", "y"), T("3", "y")}},
      {"bomber reconnoitres and bombs",
       "Bomber",
       0,
       2,
       2,
       "Factories",
       "Reccy",
       "Bombs",
       {T("1", "n"), T("2", "y"), T("3", "y"), W("SearchBombing", "S", "y"), T("1", "n"), T("2", "y"),
        T("3", "y"), T("1", "n"), T("2", "y"), T("3", "y")}},
      {"a situation no route names", "Fighter", 0, 0, 0, "Combat Flight", "Stand Off", "None", {}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.MissionText.clear();
    enemy = Craft("Enemy_QC1", c.role, 80, 6000, c.groundAttack, c.loadoutA);
    G().ChooseEnemyLoadout(c.payload);
    screen.QCType = c.type;
    screen.SituationList = c.situation;
    screen.EnemyPayloadList = c.payloadText;
    EnemyFlight(run);
    EXPECT_EQ(Waypoints(), c.route);
    EXPECT_EQ(state.MissionFileError, 0);
    EXPECT_TRUE(state.MissionText.ends_with("</Route>\r\n</AirFormation>\r\n"));
  }
}

// A fighter defending balloons attacks the chosen balloon by its name, the name the balloon
// bears in the period's global layer, not a bare "|balloon", which finds none there.
TEST_F(EnemyFlightTest, TheBalloonAttackNamesTheChosenBalloon) {
  enemy = Craft("Enemy_QC1", "Fighter", 80, 6000, 1, 0);
  screen.QCType = "Observation Balloons";
  screen.SituationList = "Defend";
  state.TargetName = "Ballon Wervik";
  EnemyFlight(run);
  const std::size_t at = state.MissionText.find("Type=\"SearchAllWeapons\"");
  ASSERT_NE(at, std::string::npos) << state.MissionText;
  EXPECT_EQ(state.MissionText.substr(at, 95),
            "Type=\"SearchAllWeapons\" TargetID=\"Ballon Wervik|balloon\" Passes=\"3\" "
            "OuterDistance=\"3000\" Speed=");
}

// Around a ground target the flight circles at the user's distance from the player, in hundredths
// of a degree; in the air situations the player flight's points stay.
TEST_F(EnemyFlightTest, GroundSituationsSetTheCourseOffsetsByTheEnemyDistance) {
  drav::quickcombat::TakeChoices(G(), [&](auto& ch) { ch.GQCEnemyCraftDistance = 3; });
  for (const char* situation : {"Attack", "Defend", "Reccy"}) {
    state.LatOffset = state.LonOffset = 0;
    screen.QCType = "Railyards";
    screen.SituationList = situation;
    EnemyFlight(run);
    EXPECT_DOUBLE_EQ(state.LatOffset, 0.03) << situation;
    EXPECT_DOUBLE_EQ(state.LonOffset, 0.03) << situation;
  }
  state.LatOffset = state.LonOffset = 0.5;
  screen.QCType = "Combat Flight";
  screen.SituationList = "Head to Head";
  EnemyFlight(run);
  EXPECT_EQ(state.LatOffset, 0.5);
}

// Formation spacing and the number of machines.
TEST_F(EnemyFlightTest, SpacingAndMachines) {
  struct Case {
    const char* model;
    const char* role;
    int16_t machines;
    const char* offset;
    int units;
    int16_t machinesAfter;
  };
  const Case cases[] = {
      {"AlbatrosD3_QC1", "Fighter", 4, "0.6", 4, 4},    {"AlbatrosD3_QC1", "Fighter", 5, "0.8", 5, 5},
      {"AlbatrosD3_QC1", "Fighter", 6, "0.8", 6, 6},    {"AlbatrosD3_QC1", "Fighter", 7, "0.9", 7, 7},
      {"AlbatrosD3_QC1", "Fighter", 11, "0.9", 11, 11}, {"AlbatrosD3_QC1", "Fighter", 0, "0.6", 1, 1},
      {"DFW_C5_QC1", "Reconnaissance", 3, "0.7", 3, 3}, {"GothaGV_QC1", "Bomber", 3, "0.9", 3, 3},
      {"HPo400_QC1", "Bomber", 2, "0.9", 2, 2},         {"Zeppelin_L30", "Bomber", 0, "1.5", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + std::string(" ") + std::to_string(c.machines));
    state.MissionText.clear();
    enemy = Craft(c.model, c.role, 80, 6000);
    drav::quickcombat::TakeChoices(G(), [&](auto& ch) { ch.GQCEnemyNumWingmen = c.machines; });
    EnemyFlight(run);
    ASSERT_EQ(LinesOf("AirFormation").size(), 1u);
    EXPECT_EQ(Attr(LinesOf("AirFormation")[0], "OffsetScaleFactor"), c.offset);
    EXPECT_EQ(LinesOf("Unit").size(), static_cast<std::size_t>(c.units));
    EXPECT_EQ(Attr(LinesOf("Unit")[0], "Type"), c.model);
    EXPECT_EQ(G().QuickCombat().GQCChoices.GQCEnemyNumWingmen, c.machinesAfter);
  }
}

// Skill "Random": the formation and every machine draw their own skill from 1 to 3, and every
// machine's morale stays within 1 to 9.
TEST_F(EnemyFlightTest, RandomSkillIsDrawnPerMachine) {
  drav::quickcombat::TakeChoices(G(), [&](auto& ch) {
    ch.GEnemyPilotSkillType = 4;
    ch.GQCEnemyNumWingmen = 11;
  });
  std::set<std::string> skills;
  for (int build = 0; build < 20; ++build) {
    state.MissionText.clear();
    EnemyFlight(run);
    for (const std::string& unit : LinesOf("Unit")) {
      skills.insert(Attr(unit, "Skill"));
      const int morale = std::stoi(Attr(unit, "Morale"));
      EXPECT_GE(morale, 1);
      EXPECT_LE(morale, 9);
    }
    const int formationSkill = std::stoi(Attr(LinesOf("AirFormation")[0], "Skill"));
    EXPECT_GE(formationSkill, 1);
    EXPECT_LE(formationSkill, 3);
  }
  EXPECT_EQ(skills, (std::set<std::string>{"1", "2", "3"}));
}

// The altitude list: feet to metres, lowered to the craft's ceiling; "Random" from 1500 to 6500 m.
TEST_F(EnemyFlightTest, AltitudeFromTheListAndTheCeiling) {
  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 2000);
  EnemyFlight(run);
  EXPECT_EQ(state.EnemyAltitude, 2000);
  EXPECT_EQ(Waypoints().front().alt, "2000");

  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 9000);
  screen.QCEnemyAltitude = "Random";
  for (int build = 0; build < 30; ++build) {
    EnemyFlight(run);
    EXPECT_GE(state.EnemyAltitude, 1500);
    EXPECT_LE(state.EnemyAltitude, 6500);
  }
}

// A failure inside the writer: its own message, the flag for the caller, and no advanced counters.
TEST_F(EnemyFlightTest, AnAltitudeThatIsNoNumberFailsTheWriter) {
  screen.QCEnemyAltitude = "high";
  EnemyFlight(run);
  EXPECT_EQ(state.MissionFileError, -1);
  ASSERT_EQ(Dialogs().Shown().size(), 1u);
  EXPECT_EQ(Dialogs().Last().text, "QC Enemy Flight Error");
  EXPECT_EQ(Dialogs().Last().icon, dialogs::MsgIcon::kCritical);
  EXPECT_EQ(state.FormationID, 6001);
  EXPECT_EQ(state.RouteID, 5001);
}

TEST_F(EnemyFlightTest, AnEnemyCraftWithoutRecordFailsTheWriter) {
  enemy.reset();
  EnemyFlight(run);
  EXPECT_EQ(state.MissionFileError, -1);
  EXPECT_EQ(Dialogs().Last().text, "QC Enemy Flight Error");
  EXPECT_TRUE(state.MissionText.empty());
}

// --- The airfield's own fighters.

namespace {

// A seed whose first draw gives the airfield draw r = Int(Rnd x 10 + 1).
uint32_t SeedFor(int r) {
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    Draws d(seed);
    if (static_cast<int>(std::floor(d.Next() * 10.0f + 1.0f)) == r) return seed;
  }
  return 0;
}

}  // namespace

TEST_F(EnemyFlightTest, TheAirfieldsFightersByYearAndDraw) {
  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 5000, 1);
  struct Case {
    int16_t year;
    int r;
    bool flies;
  };
  const Case cases[] = {{1914, 7, true}, {1914, 6, false}, {1915, 6, true},   {1915, 5, false},
                        {1916, 4, true}, {1916, 3, false}, {1917, 3, true},   {1917, 2, false},
                        {1918, 2, true}, {1918, 1, false}, {1913, 10, false}, {1919, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " r=" + std::to_string(c.r));
    state.MissionText.clear();
    G().SetCampaignDate(c.year, G().Shell().GCampaignMonth, G().Shell().GCampaignDay);
    t.ctx.random.Randomize(SeedFor(c.r));
    EnemyGAIFlight(run);
    EXPECT_EQ(!state.MissionText.empty(), c.flies);
    EXPECT_EQ(state.MissionFileError, 0);
  }
}

TEST_F(EnemyFlightTest, NoAirfieldFlightForCraftThatMakeNoAttacks) {
  G().SetCampaignDate(1918, G().Shell().GCampaignMonth, G().Shell().GCampaignDay);
  EnemyGAIFlight(run);
  EXPECT_TRUE(state.MissionText.empty());
  EXPECT_EQ(state.FormationID, 6001);
}

// The airfield flight takes off from the attacked field and searches the sky around it at the
// chosen altitude, not lowered to the ceiling; it has at least two machines.
TEST_F(EnemyFlightTest, TheAirfieldFlightLineByLine) {
  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 2000, 1);
  G().SetCampaignDate(1918, G().Shell().GCampaignMonth, G().Shell().GCampaignDay);
  drav::quickcombat::TakeChoices(G(), [&](auto& ch) { ch.GQCEnemyNumWingmen = 1; });
  t.ctx.random.Randomize(SeedFor(9));
  EnemyGAIFlight(run);
  const std::vector<std::string> formation = LinesOf("AirFormation");
  ASSERT_EQ(formation.size(), 1u);
  EXPECT_TRUE(formation[0].starts_with(
      "<AirFormation ID=\"6001\" Directive=\"gai\" Country=\"Germany\" Skill=\"2\""));
  EXPECT_TRUE(formation[0].ends_with(" Payload=\"0\" FormType=\"Diamond\" OffsetScaleFactor=\"0.5\">"));
  const int formationMorale = std::stoi(Attr(formation[0], "Morale"));
  EXPECT_GE(formationMorale, 6);
  EXPECT_LE(formationMorale, 9);
  EXPECT_EQ(G().QuickCombat().GQCChoices.GQCEnemyNumWingmen, 2);
  const std::vector<std::string> units = LinesOf("Unit");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(Attr(units[1], "ID"), "9574");
  for (const std::string& u : units) EXPECT_GE(std::stoi(Attr(u, "Morale")), 6);
  EXPECT_DOUBLE_EQ(state.LatOffset, 0.07);
  EXPECT_DOUBLE_EQ(state.LonOffset, -0.07);
  const std::vector<std::string> lines = Lines();
  const auto route = std::find(lines.begin(), lines.end(), "<Route ID=\"5001\">");
  ASSERT_NE(route, lines.end());
  EXPECT_EQ(*(route + 1), "<Waypoint Type=\"takeoff\" IsWarpable=\"n\" Lat=\"" + state.StartLat +
                              "&quot;\" Lon=\"" + state.StartLon +
                              "&quot;\" FormUp=\"waypoint\" Outerdistance=\"3000\"/>");
  const std::vector<Waypoint> w = Waypoints();
  const std::vector<Waypoint> expected = {
      {"takeoff", "S", "n", "<none>", true}, W("SearchIntercept", "1", "n"),
      W("SearchIntercept", "2", "y"),        W("SearchIntercept", "3", "y"),
      W("SearchIntercept", "1", "n"),        W("SearchIntercept", "2", "y"),
      W("SearchIntercept", "3", "y"),        W("SearchIntercept", "1", "n"),
      W("SearchIntercept", "2", "y"),        {"SearchIntercept", "3", "y", "3048", false}};
  EXPECT_EQ(w, expected);
  EXPECT_EQ(lines[lines.size() - 2], "</Route>");
  EXPECT_EQ(lines.back(), "</AirFormation>");
  EXPECT_EQ(state.FormationID, 6002);
}

// "A Random Aircraft": one of the listed craft is drawn, looked up and kept as the enemy craft.
TEST(EnemyRandomCraft, OneOfTheListedCraftIsDrawnAndKeptForTheFlightAndTheCover) {
  AircraftFiles files;
  auto record = [](std::string model, std::string name) {
    std::vector<std::string> r(32, "Null");
    r[0] = model;
    r[1] = "120";
    r[2] = "250";
    r[3] = "18000";
    r[5] = "Null";
    r[6] = "0;0";
    r[7] = "17000";
    r[8] = "Normal";
    r[9] = name;
    r[14] = "1";
    r[15] = "1917";
    r[16] = "Fighter";
    r[22] = "98";
    r[23] = "45";
    r[31] = "EOR";
    return r;
  };
  files.Write("Germany", {record("AlbatrosD3", "Albatros D.III"), record("PfalzD3", "Pfalz D.III"),
                          record("FokkerDR1", "Fokker Dr.I")});
  GlobalVars& g = files.t.G();
  drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
  drav::quickcombat::TakeChoices(g, [&](auto& ch) { ch.GQCEnemyNumWingmen = 2; });
  QCMissionState state;
  state.FormationID = 6001;
  state.RouteID = 5001;
  state.UnitID = 9571;
  QCScreenView screen;
  screen.QCType = "Combat Flight";
  screen.SituationList = "Head to Head";
  screen.NationsList = "Germany";
  screen.QCEnemyAltitude = "10000";
  screen.EnemyAircraftList = "A Random Aircraft";
  screen.EnemyCraftNames = {"Albatros D.III", "Pfalz D.III", "Fokker Dr.I"};
  handover::HandoverVars own;
  QCMissionRun run{files.t.ctx, QuickCombatStateOf(files.t.G()),
                   state,       screen,
                   own,         LookUpsFromRecords(files.t.ctx, files.t.G(), screen)};
  Draws d;
  const auto drawIndex = [&d] {
    return std::clamp(static_cast<int>(std::nearbyint(3.0f * d.Next())) + 1, 1, 3);
  };
  const int index = drawIndex();
  const std::string models[] = {"AlbatrosD3_QC1", "PfalzD3_QC1", "FokkerDR1_QC1"};

  EnemyFlight(run);
  EXPECT_EQ(state.MissionFileError, 0);
  EXPECT_TRUE(screen.EnemyRandomCraft);
  EXPECT_EQ(g.QuickCombat().GQCChoices.GEnemyCraft,
            screen.EnemyCraftNames[static_cast<std::size_t>(index - 1)]);
  EXPECT_NE(state.MissionText.find("Type=\"" + models[index - 1] + "\""), std::string::npos);
  EXPECT_NE(state.MissionText.find("Speed=\"98\""), std::string::npos);
  // 17000 ft less no safety margin is 5182 m: the 10000 ft chosen stay.
  EXPECT_EQ(state.EnemyAltitude, 3048);

  // The enemy cover after it: the flight drew its formation's and two machines' morale.
  for (int draw = 0; draw < 3; ++draw) d.Next();
  const int coverIndex = drawIndex();
  screen.EnemyCoverAircraftList = "A Random Aircraft";
  screen.EnemyCoverCraftNames = screen.EnemyCraftNames;
  g.ChooseFlightSize(drav::quickcombat::SizeList::kTopCoverNumEnemyWingmen, 2);
  state.MissionText.clear();
  EnemyTopCoverFlight(run);
  EXPECT_EQ(state.MissionFileError, 0);
  EXPECT_TRUE(screen.EnemyCoverRandomCraft);
  EXPECT_EQ(g.QuickCombat().GQCEnemyCoverCraft,
            screen.EnemyCraftNames[static_cast<std::size_t>(coverIndex - 1)]);
  const std::string coverModel = models[coverIndex - 1].substr(0, models[coverIndex - 1].size() - 4) + "_SQ1";
  EXPECT_NE(state.MissionText.find("Type=\"" + coverModel + "\" PilotFirstName=\"German\""),
            std::string::npos);
}
