// The damage model on the bundled units and on small fixture units: points on systems and boxes,
// ramps and thresholds, the overall stage up to one destruction report, fire steps, failures,
// the damage script's timing and the dump. Expected figures are worked out by hand from the
// unit files and simulation.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "simlib/combat/BreakRules.h"
#include "simlib/combat/CrashBlast.h"
#include "simlib/combat/DamageRulesLoading.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/config/DamageScript.h"
#include "simlib/host/HostInterface.h"
#include "tests/simlib/combat/DamageTestSupport.h"

using namespace damage_test;

namespace {

// The model the loader built from the Bristol's file: points per system summed over its boxes,
// the box tree, and the object's points.
TEST_F(DamageTest, BristolModelSumsItsBoxPoints) {
  const DamageModel& model = *Bundled("BristolF2B_Sqd")->DM;
  EXPECT_EQ(model.nSystems, 8);
  EXPECT_EQ(model.nBoxes, 5);
  EXPECT_EQ(model.FindSystem(Sys("fuselage_structure"))->totalPoints, 80);  // 50 + 30
  EXPECT_EQ(model.FindSystem(Sys("engine_one"))->totalPoints, 35);
  EXPECT_EQ(model.sumBoxPoints, 223);  // with the wings' 40 each
  const DamageBoxModelEntry* top = model.FindBox(Box("damagebox_fuselage"));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->parentBox, -1);
  std::vector<int32_t> children{Box("damagebox_fuselage_aft"), Box("damagebox_engine0"),
                                Box("damagebox_l_wing"), Box("damagebox_r_wing")};
  std::sort(children.begin(), children.end());
  EXPECT_EQ(top->childBoxIDs, children);
  EXPECT_EQ(top->IndexOfSystem(Sys("bomb_release")), 3);
  EXPECT_EQ(top->IndexOfSystem(Sys("engine_one")), -1);
  EXPECT_EQ(model.FirstBoxInLoop(), 0);
}

// A round that strikes a wing is scored in that wing's box: every bundled type has both, so no wing
// hit falls back to the fuselage box, where a quarter of the hits reach the pilot (the two-seaters
// lacked them, and one wing hit in four killed a Bristol's or a D.F.W.'s pilot).
TEST_F(DamageTest, EveryBundledAircraftHasTheWingBoxesARoundStrikes) {
  for (const char* type :
       {"SE5_Sqd", "AlbatrosD3_Sqd", "BristolF2B_Sqd", "BristolF2B_SQ1", "DFWC5_Sqd", "DFWC5_FFA6", "DH2_Sqd",
        "Avro504_Sqd", "LVGC2_Sqd", "Camel_Sqd", "Nieuport17_Sqd", "Spad13_Sqd", "FokkerD7_Sqd",
        "FokkerDr1_Sqd", "AlbatrosD5_Sqd", "FokkerE3_Sqd", "FE2b_Sqd"}) {
    SCOPED_TRACE(type);
    const UnitDefinition* unit = Bundled(type);
    ASSERT_NE(unit, nullptr);
    for (const char* box : {"damagebox_l_wing", "damagebox_r_wing"})
      EXPECT_NE(unit->DM->FindBox(Box(box)), nullptr) << box;
  }
}

// A round of rifle calibre (the bundled bullets' 2d6+1) that reaches the crew of any bundled type
// wounds or kills the man: killed when his damage reaches the 70 % the evaluation judges mortal.
// The war's lists of airmen killed and wounded (about 46 % killed, see decisions) count men, and a
// man in a fight is often reached by more than one round, so a single round kills fewer: 20 to 36 %
// (of a crewman's 13 points a round of 10 is 76 %, of 9 69 %). The library's own death of the
// pilot, his machine lost at once, takes the whole system: rare from one round.
TEST_F(DamageTest, ARoundThatReachesACrewmanKillsAboutOneTimeInFour) {
  // One unit of each damage model (a clone shares its aircraft's).
  std::map<const DamageModel*, UnitDefinition*> models;
  for (const auto& folder : std::filesystem::directory_iterator(BundledHost() + "aircraft")) {
    const std::string name = folder.path().filename().string();
    if (!std::filesystem::exists(folder.path() / (name + ".xdp"))) continue;
    UnitDefinition* unit = Bundled(name.c_str());
    ASSERT_NE(unit, nullptr);
    if (unit->DM) models.emplace(unit->DM.get(), unit);
  }
  ASSERT_GE(models.size(), 15u);
  const UnitDataWeapon* rounds[] = {Bundled("bullet_303")->weapon.get(), Bundled("bullet_792")->weapon.get()};
  for (const auto& [model, unit] : models) {
    SCOPED_TRACE(unit->fileName);
    int reached = 0, killed = 0, dead = 0;
    for (int shot = 0; reached < 400 && shot < 5000; ++shot) {
      DamageData& dd = Make<Aircraft>(unit);
      const UnitDataWeapon& w = *rounds[shot % 2];
      AddDamageToBoxChoose_pts(dd, Box("damagebox_fuselage"),
                               DicePoints(w.impactDice, w.impactDieSize, w.impactOffset));
      // As the outcome recorder writes the pilot's damage.
      const auto pct = static_cast<int32_t>(GetSystemDamage_frac(dd, kDamageSystemPilot) * 100.0);
      TheObjectWorld().RemoveObject(dd.owner);
      if (pct <= 0) continue;
      ++reached;
      if (pct >= 70) ++killed;
      if (pct >= 100) ++dead;
    }
    ASSERT_EQ(reached, 400);
    EXPECT_GE(killed, 80);   // 20 %
    EXPECT_LE(killed, 144);  // 36 %
    EXPECT_LE(dead, 28);     // 7 %
  }
}

// Scripted hits on a Bristol, one after the other: a chosen box through the engine's damage
// ramp (0->100 %, 50->150 %, 100->200 %) up to its Fire threshold at 50 %, which the second
// overall-damage rule makes stage 8 while it burns; then shared points that kill the pilot, which
// the first rule makes stage 10, reported once with the shooter as destroyer; a later score
// reports it again as a repeat.
TEST_F(DamageTest, ScriptedHitsOnABristolRiseToOneDestruction) {
  DamageData& dd = Make<Aircraft>(Bundled("BristolF2B_Sqd"));
  const uint32_t shooter = 0x04010099;
  struct Step {
    const char* what;
    std::function<int32_t()> hit;
    int32_t left;
    std::vector<std::pair<const char*, int32_t>> points;
    int32_t stage;
  };
  const std::vector<Step> steps = {
      // raw 10 of 35 = 28.6 %, ramped 128.6 %: 12 points, 5 % of the aircraft's 223: no stage yet.
      {"engine hit 10",
       [&] { return AddDamageToBoxChoose_pts(dd, Box("damagebox_engine0"), 10); },
       0,
       {{"engine_one", 12}, {"fuselage_structure", 0}},
       0},
      // raw 20 = 57.1 %, ramped 157.1 %: 31 points, 88 %: the engine burns.
      {"engine hit 10 again",
       [&] { return AddDamageToBoxChoose_pts(dd, Box("damagebox_engine0"), 10); },
       0,
       {{"engine_one", 31}},
       8},
      // 52 shared: 50 % (26), 25 % (13: the pilot's all), 10 % (5), 15 % (7, of which the bomb
      // release's 5 hold 5): 3 points left.
      {"fuselage shared 52",
       [&] { return AddDamageToBoxShared_pts(dd, Box("damagebox_fuselage"), 52); },
       3,
       {{"fuselage_structure", 26}, {"pilot", 13}, {"machine_guns", 5}, {"bomb_release", 5}},
       10},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.hit(), step.left);
    for (const auto& [system, points] : step.points) EXPECT_EQ(Points(dd, system), points) << system;
    OverallScoring(dd, 1, 0, shooter, shooter);
    EXPECT_EQ(dd.overallDamage, step.stage);
  }
  EXPECT_TRUE(SystemStateOf(dd, Sys("engine_one"))->onFire);
  EXPECT_EQ(dd.totalPointsScored, 80);
  EXPECT_EQ(dd.percentPointsScored, 35);  // 80 of 223
  ASSERT_EQ(recorder_.reports.size(), 1u);
  EXPECT_EQ(recorder_.reports[0].cause, 1);
  EXPECT_EQ(recorder_.reports[0].victim, dd.owner->objectId);
  EXPECT_EQ(recorder_.reports[0].destroyer, shooter);
  EXPECT_FALSE(recorder_.reports[0].again);
  EXPECT_TRUE(dd.owner->flags & kWorldObjectDying);
  // A destroyed aircraft scored again is reported again, marked as a repeat.
  OverallScoring(dd, kCauseFire, 0, 0, 0);
  ASSERT_EQ(recorder_.reports.size(), 2u);
  EXPECT_EQ(recorder_.reports[1].cause, kCauseFire);
  EXPECT_TRUE(recorder_.reports[1].again);

  // Setting a fraction tops up to it from the level; below the level it adds nothing.
  EXPECT_FALSE(SetDamageForSystem_frac(dd, Sys("fuselage_structure"), 0.5f));
  EXPECT_EQ(Points(dd, "fuselage_structure"), 40);
  EXPECT_FALSE(SetDamageForSystem_frac(dd, Sys("fuselage_structure"), 0.25f));
  EXPECT_EQ(Points(dd, "fuselage_structure"), 40);
}

// A choice hit draws 0..99 from the world's generator and walks the box's percentages (50, 25,
// 10, 15); points a full system cannot take go to the box's first system.
TEST_F(DamageTest, ChoiceHitsFollowTheWorldsDraws) {
  DamageData& dd = Make(Bundled("BristolF2B_Sqd"));
  const char* order[] = {"fuselage_structure", "pilot", "machine_guns", "bomb_release"};
  const int bounds[] = {50, 75, 85, 100};
  std::vector<int32_t> expected(4, 0);
  for (int hit = 0; hit < 12; ++hit) {
    LcgRand copy = TheLcgRand();
    const int32_t k = copy.RandomInt(0, 99);
    int chosen = 0;
    while (k >= bounds[chosen]) ++chosen;
    const int32_t totals[] = {50, 13, 5, 5};
    int32_t room = totals[chosen] - expected[static_cast<size_t>(chosen)];
    int32_t taken = std::min(room, 3);
    expected[static_cast<size_t>(chosen)] += taken;
    if (taken < 3 && chosen != 0) expected[0] += 3 - taken;
    EXPECT_EQ(AddDamageToBoxChoose_pts(dd, Box("damagebox_fuselage"), 3), 0);
  }
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Points(dd, order[i]), expected[i]) << order[i];
  // Repeatable: the same seed gives the same state.
  TheLcgRand().Seed(1234);
  DamageData& again = Make(Bundled("BristolF2B_Sqd"));
  for (int hit = 0; hit < 12; ++hit) AddDamageToBoxChoose_pts(again, Box("damagebox_fuselage"), 3);
  for (const char* system : order) EXPECT_EQ(Points(again, system), Points(dd, system)) << system;
}

// The bundled hangar (200 points, Explode at 100 %, simulation.xml's rules): a blast of 120
// places 120 points and the second rule makes stage 6; a blast of 100 fills the structure, the
// explosion makes stage 10 and reports once, with no destroyer; later scoring reports nothing.
TEST_F(DamageTest, BlastsDestroyTheHangarOnce) {
  DamageData& dd = Make(Bundled("hangar"));
  AddBlastDamage_pts(dd, 120, nullptr);
  EXPECT_EQ(Points(dd, "fuselage_structure"), 120);
  EXPECT_EQ(dd.overallDamage, 6);
  EXPECT_TRUE(recorder_.reports.empty());
  AddBlastDamage_pts(dd, 100, nullptr);
  EXPECT_EQ(Points(dd, "fuselage_structure"), 200);
  EXPECT_EQ(dd.overallDamage, 10);
  OverallScoring(dd, 0, 0, 7, 7);
  ASSERT_EQ(recorder_.reports.size(), 1u);
  EXPECT_EQ(recorder_.reports[0].cause, kCauseExplosion);
  EXPECT_EQ(recorder_.reports[0].destroyer, 0u);
  EXPECT_TRUE(dd.owner->IsDestroyed());
  // Destroy on an object already at 10 reports nothing more.
  Destroy(dd, kCauseBlast, 0, 7, 7);
  EXPECT_EQ(recorder_.reports.size(), 1u);
}

// A blast the player causes grows by the damage level of the host's pilot record (its weapon
// effectiveness): 1 makes 40 points 60, 2 makes them 120; the same blast caused by anyone else,
// or by the player at level 0, places its 40 points on the hangar's structure.
TEST_F(DamageTest, ThePlayersBlastsGrowWithHisPilotRecordsDamageLevel) {
  struct PilotRecord : HostObjects {
    int32_t level = 0;
    uint32_t askedFor = 0;
    HostPilotInfo GetPilotInfo(uint32_t objectId) override {
      askedFor = objectId;
      HostPilotInfo record;
      record.weaponEffectiveness = level;
      return record;
    }
  } host;
  const HostRoles saved = Hosts();
  HostRoles roles;
  roles.objects = &host;
  SetHostRoles(roles);
  auto* player = new StaticObject();
  TheObjectWorld().AddObject(player);
  player->flags |= kWorldObjectPlayer;
  TheObjectWorld().SetPlayerObject(player);
  auto* other = new StaticObject();
  TheObjectWorld().AddObject(other);
  struct Case {
    int32_t level;
    bool byPlayer;
    int32_t points;
  };
  for (const Case& c : {Case{0, true, 40}, Case{1, true, 60}, Case{2, true, 120}, Case{2, false, 40}}) {
    SCOPED_TRACE(::testing::Message() << c.level << (c.byPlayer ? " by the player" : " by another"));
    host.level = c.level;
    DamageData& dd = Make(Bundled("hangar"));
    AddBlastDamage_pts(dd, 40, c.byPlayer ? player : other);
    EXPECT_EQ(Points(dd, "fuselage_structure"), c.points);
    if (c.byPlayer) {
      EXPECT_EQ(host.askedFor, player->objectId);
    }
  }
  TheObjectWorld().SetPlayerObject(nullptr);
  SetHostRoles(saved);
}

const char kTwoBoxes[] =
    "<UnitData><General Category='structure' Class='none'/>"
    "<DamageBoxes>"
    "<Box ID='damagebox_fuselage' Parent='damagebox_fuselage'>"
    "<BoxMap SystemID='engine_one' Probability='50' Points='6'/>"
    "<BoxMap SystemID='fuselage_structure' Probability='50' Points='60'/></Box>"
    "<Box ID='damagebox_fuselage_aft' Parent='damagebox_fuselage'>"
    "<BoxMap SystemID='engine_one' Probability='1' Points='114'/>"
    "<BoxMap SystemID='rudder' Probability='99' Points='60'/></Box>"
    "</DamageBoxes><Systems>"
    "<System ID='engine_one' Name='Engine'><Threshold Level='10' Effect='Fire' Parameter='fx_fire'/></System>"
    "<System ID='fuselage_structure' Name='Fuselage'><Threshold Level='100' Effect='Library' "
    "Parameter='fx_x'/></System>"
    "<System ID='rudder' Name='Rudder'><Threshold Level='25' Effect='Break'/>"
    "<Threshold Level='50' Effect='Library' Parameter='fx_smoke'/></System>"
    "</Systems></UnitData>";

// Points fill a system's box entries in ascending box code; a full system gives them all back;
// the multiplier 0 and simulation.xml's masterDisable stop every point.
TEST_F(DamageTest, PointsFillTheBoxEntriesInOrder) {
  UnitDefinition* unit = Fixture("twobox", kTwoBoxes);
  ASSERT_TRUE(unit->Loaded());
  DamageData& dd = Make(unit);
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("engine_one"), 10), 0);
  EXPECT_EQ(dd.boxStates[0].absorbed[0], 6);
  EXPECT_EQ(dd.boxStates[1].absorbed[0], 4);
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("engine_one"), 200), 90);  // 110 left of 120
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("engine_one"), 5), 5);
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("pilot"), 5), 5);  // not in the model
  EXPECT_TRUE(Logged("\tAddDamageToSystem_pts\t" + std::string(Hex(dd.owner->objectId).CStr()) +
                     "\ttwobox\tpilot\t5\t1.000000\tsystem == NULL"));
  // Two shared points skip the 1 % entry; the 99 % entry gets one point; 0 points answer 1.
  EXPECT_EQ(AddDamageToBoxShared_pts(dd, Box("damagebox_fuselage_aft"), 2), 1);
  EXPECT_EQ(Points(dd, "rudder"), 1);
  EXPECT_EQ(AddDamageToBoxShared_pts(dd, Box("damagebox_fuselage_aft"), 0), 1);
  EXPECT_EQ(AddDamageToBoxShared_pts(dd, Box("damagebox_canopy"), 7), 7);  // no such box

  dd.damageMultiplier = 0.0f;
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("rudder"), 5), 1);
  dd.damageMultiplier = 1.0f;
  SimulationXML().damageRules.masterDisable = XmlTrue();
  EXPECT_EQ(AddDamageToSystem_pts(dd, Sys("rudder"), 5), 0);
  EXPECT_EQ(Points(dd, "rudder"), 1);
}

// A fraction worth less than a point adds one with a chance of that fraction: 50,000 thousandths of a
// point give about 50 points (a chance one thousandth higher would give about 100, past the 60 the
// fuselage holds); a whole point always adds one, nothing adds none.
TEST_F(DamageTest, AFractionOfAPointAddsOneWithItsOwnChance) {
  DamageData& dd = Make(Fixture("twobox", kTwoBoxes));
  const int32_t fuselage = Sys("fuselage_structure");
  for (int i = 0; i < 50000; ++i) AddDamageToSystem_frac(dd, fuselage, 0.001f / 60.0f);
  EXPECT_GT(Points(dd, "fuselage_structure"), 30);
  EXPECT_LT(Points(dd, "fuselage_structure"), 58);
  DamageData& whole = Make(Fixture("twobox", kTwoBoxes));
  for (int i = 0; i < 10; ++i) AddDamageToSystem_frac(whole, fuselage, 1.0f / 60.0f);
  AddDamageToSystem_frac(whole, fuselage, 0.0f);
  EXPECT_EQ(Points(whole, "fuselage_structure"), 10);
}

// Thresholds act once each as the level passes them: Break fills the rudder and its boxes' other
// systems stay as they were (no break rule for it), Library at 50 % is crossed on the way.
TEST_F(DamageTest, ThresholdsActOnceAsTheLevelPassesThem) {
  UnitDefinition* unit = Fixture("twobox", kTwoBoxes);
  DamageData& dd = Make(unit);
  AddDamageToSystem_pts(dd, Sys("rudder"), 14);  // 23 %
  EXPECT_FALSE(SystemStateOf(dd, Sys("rudder"))->broken);
  AddDamageToSystem_pts(dd, Sys("rudder"), 1);  // 25 %: Break fills the system
  EXPECT_TRUE(SystemStateOf(dd, Sys("rudder"))->broken);
  EXPECT_EQ(Points(dd, "rudder"), 60);
  EXPECT_EQ(Points(dd, "engine_one"), 0);
}

// A Fire threshold crossed at 10 s with simulation.xml's Fire rules (100 % a minute, burn to
// completion 100 %): every 5 s each system sharing a box with the fire loses 1/12 of its points,
// once a step however many boxes they share; the fire never goes out.
TEST_F(DamageTest, FireBurnsTheSystemsItSharesABoxWith) {
  UnitDefinition* unit = Fixture("twobox", kTwoBoxes);
  DamageData& dd = Make(unit);
  StepTo(dd, 0.0, 9.9375);
  TheObjectWorld().gameClock = 10.0;
  AddDamageToSystem_pts(dd, Sys("engine_one"), 12);  // 10 %
  ASSERT_TRUE(SystemStateOf(dd, Sys("engine_one"))->onFire);
  struct Expect {
    double time;
    int32_t engine, fuselage, rudder;
  };
  // Engine 120 points: 10 a step; fuselage 60: 5; rudder 60: 5 (it shares the aft box), until
  // its Break threshold at 25 % fills it.
  for (const Expect& e : {Expect{10.0, 22, 5, 5}, Expect{14.9375, 22, 5, 5}, Expect{15.0, 32, 10, 10},
                          Expect{20.0, 42, 15, 60}}) {
    StepTo(dd, e.time, e.time);
    SCOPED_TRACE(e.time);
    EXPECT_EQ(Points(dd, "engine_one"), e.engine);
    EXPECT_EQ(Points(dd, "fuselage_structure"), e.fuselage);
    EXPECT_EQ(Points(dd, "rudder"), e.rudder);
  }
  StepTo(dd, 20.0625, 70.0);
  EXPECT_TRUE(SystemStateOf(dd, Sys("engine_one"))->onFire);
  EXPECT_EQ(Points(dd, "fuselage_structure"), 60);
}

// A unit whose damage boxes are each other's parents is refused with one line naming its file.
TEST_F(DamageTest, ABoxParentLoopRefusesTheUnit) {
  UnitDefinition* unit = Fixture("looped",
                                 "<UnitData><General Category='structure' Class='none'/><DamageBoxes>"
                                 "<Box ID='damagebox_fuselage' Parent='damagebox_fuselage_aft'>"
                                 "<BoxMap SystemID='fuselage_structure' Probability='100' Points='10'/></Box>"
                                 "<Box ID='damagebox_fuselage_aft' Parent='damagebox_fuselage'>"
                                 "<BoxMap SystemID='fuselage_structure' Probability='100' Points='10'/></Box>"
                                 "</DamageBoxes><Systems><System ID='fuselage_structure' Name='F'><Threshold "
                                 "Level='100' Effect='Break'/></System></Systems>"
                                 "</UnitData>");
  EXPECT_FALSE(unit->Loaded());
  EXPECT_TRUE(Logged("looped.xdp) Done error."));
}

// A unit whose damage records cannot all hold is refused with a line naming its file and the
// record: a system or box listed twice (two would share one state slot), box map points, a
// probability or a threshold's level beyond any whole number the model keeps.
TEST_F(DamageTest, RecordsThatCannotHoldRefuseTheUnit) {
  const std::string rudder =
      "<System ID='rudder' Name='Rudder'><Threshold Level='25' Effect='Break'/>"
      "<Threshold Level='50' Effect='Library' Parameter='fx_smoke'/></System>";
  const std::string aft =
      "<Box ID='damagebox_fuselage_aft' Parent='damagebox_fuselage'>"
      "<BoxMap SystemID='engine_one' Probability='1' Points='114'/>"
      "<BoxMap SystemID='rudder' Probability='99' Points='60'/></Box>";
  const struct {
    const char* name;
    std::string from, to;
    const char* told;
  } cases[] = {
      {"twosystems", rudder,
       rudder + "<System ID='rudder' Name='Again'><Threshold Level='90' Effect='Break'/></System>",
       "damage system 'rudder' is listed twice; the unit is not loaded"},
      {"twoboxes", aft, aft + aft,
       "damage box 'damagebox_fuselage_aft' is listed twice; the unit is not loaded"},
      {"hugepoints", "Points='114'", "Points='6666666650'",
       "damage box 'damagebox_fuselage_aft' has a BoxMap Points='6.66667e+09' outside -1000000..1000000"},
      {"hugeprobability", "Probability='99'", "Probability='1e300'",
       "has a BoxMap Probability='1e+300' outside"},
      {"hugelevel", "Level='25'", "Level='2e111'",
       "damage system 'rudder' has a Threshold Level='2e+111' outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kTwoBoxes;
    text.replace(text.find(c.from), c.from.size(), c.to);
    UnitDefinition* unit = Fixture(c.name, text);
    EXPECT_FALSE(unit->Loaded());
    EXPECT_TRUE(Logged(c.told));
  }
  EXPECT_TRUE(Fixture("twobox", kTwoBoxes)->Loaded());
}

// The script's timing: exactly at the start, then at whole multiples of the period.
TEST_F(DamageTest, ScriptTestsFallDueOnTheirTimes) {
  DamageData& dd = Make(Bundled("hangar"));
  struct Case {
    double now, start, period;
    const char* unit;
    bool due;
  };
  for (const Case& c : {Case{10.0, 10.0, 0.0, "hangar", true}, Case{10.0625, 10.0, 0.0, "hangar", false},
                        Case{15.0, 10.0, 5.0, "HANGAR", true}, Case{17.5, 10.0, 5.0, "hangar", false},
                        Case{9.0, 10.0, 5.0, "hangar", false}, Case{10.0, 10.0, 0.0, "ai", false},
                        Case{10.0, 10.0, 0.0, "player", false}}) {
    TheObjectWorld().gameClock = c.now;
    EXPECT_EQ(IsTestDue(dd, c.start, c.period, c.unit), c.due) << c.now << " " << c.unit;
  }
}

// A scripted damage test due on an AI aircraft every second: it runs while the aircraft flies and
// stops once the aircraft is out of play (its flight has finished, it thinks no more).
TEST_F(DamageTest, AScriptedTestSkipsAnAircraftWhoseFlightHasFinished) {
  DamageData& dd = Make<Aircraft>(Bundled("BristolF2B_Sqd"));
  auto& aircraft = static_cast<Aircraft&>(*dd.owner);
  auto test = std::make_shared<DamageTestRecord>();
  test->unit = "ai";
  test->systemID = Sys("engine_one");
  test->damageAmount_pct = 10.0;
  test->start_secs = 1.0;
  test->frequency_secs = 1.0;
  GlobalDamageScript().damageTests.push_back(test);
  TheObjectWorld().gameClock = 1.0;
  DamageThink(dd);
  const int32_t flying = Points(dd, "engine_one");
  EXPECT_GT(flying, 0);
  aircraft.flags |= kHostOutOfPlayFlag;
  aircraft.UpdateIdleState();
  ASSERT_TRUE(aircraft.outOfAction);
  TheObjectWorld().gameClock = 2.0;
  DamageThink(dd);
  EXPECT_EQ(Points(dd, "engine_one"), flying);
  GlobalDamageScript().damageTests.clear();
}

// A failure that is sure to start strikes an aircraft at the first whole second while its flight
// goes on: flying, or taxiing in at the end of its landing (state 10). Once its flight has finished it fails
// no more: taken out of play by the host, or standing parked at the end of its landing (a parked machine once
// wore its engine on every minute until it caught fire, its pilot long out of it).
TEST_F(DamageTest, FailuresStrikeOnlyAircraftWhoseFlightGoesOn) {
  struct Case {
    const char* name;
    bool outOfPlay;
    int32_t landing;  // the landing tactic's state, 0 when not landing
    bool fails;
  };
  for (const Case& c : {Case{"flying", false, 0, true}, Case{"taxiing in", false, 10, true},
                        Case{"out of play", true, 0, false}, Case{"parking", false, kLandingPark, false},
                        Case{"parked", false, kLandingDone, false}}) {
    SCOPED_TRACE(c.name);
    TheObjectWorld().gameClock = 0.0;
    DamageData& dd = Make<Aircraft>(Bundled("BristolF2B_Sqd"));
    DamageRulesRecord* rules = RulesOf(dd);
    ASSERT_NE(rules, nullptr);
    ASSERT_FALSE(rules->failureRules.rules.empty());
    rules->failureRules.rules[0]->average_hrs = 1e-9;
    rules->failureRules.rules[0]->damageAmount_pct = 50.0;
    auto& aircraft = static_cast<Aircraft&>(*dd.owner);
    aircraft.ai = std::make_unique<AIPilot>(&aircraft);
    if (c.landing != 0) aircraft.ai->SetLanding(c.landing);
    if (c.outOfPlay) aircraft.flags |= kHostOutOfPlayFlag;
    aircraft.UpdateIdleState();
    StepTo(dd, kWorldStep, 1.0);
    EXPECT_EQ(Points(dd, "engine_one") > 0, c.fails) << Points(dd, "engine_one");
  }
}

// The dump: the stage line, then the damaged systems, names padded to 30 characters.
TEST_F(DamageTest, DumpListsTheDamagedSystems) {
  DamageData& dd = Make(Bundled("BristolF2B_Sqd"));
  AddDamageToSystem_pts(dd, Sys("pilot"), 2);
  Dump(dd, false);
  const std::string id = Hex(dd.owner->objectId).CStr();
  EXPECT_TRUE(
      Logged("\t" + id + "\toverallDamage\t0 / 10\tdontTouchFlag\t0\tdeadFlag\t0\tdeletePendingFlag\t0"));
  EXPECT_TRUE(Logged("\t" + id + "\t0x00000009\tpilot                        \t2 / 13"));
  EXPECT_FALSE(Logged("engine_one"));
}

// A crash blast of radius 100 m and 200 points on a building 50 m away with a model radius of
// 10 m: 40 m from its surface, (1 - 0.4) x 200 = 120 points. The crashing aircraft is spared;
// 25 m above the ground vertical distances count 1.5 times.
TEST_F(DamageTest, CrashBlastFallsOffWithDistance) {
  DamageData& plane = Make<Aircraft>(Bundled("BristolF2B_Sqd"));
  UnitDefinition* hangar = Bundled("hangar");
  hangar->modelRadius_met = 10.0f;
  DamageData& near = Make(hangar);
  near.owner->SetPosition_met(KdVec3{50, 0, 0, 0});
  DamageData& far = Make(hangar);
  far.owner->SetPosition_met(KdVec3{0, 0, 111, 0});
  CrashBlast(CrashBlastRecord{plane.owner, 100.0, 1.0, 200.0});
  EXPECT_EQ(Points(near, "fuselage_structure"), 120);
  EXPECT_EQ(Points(far, "fuselage_structure"), 0);
  EXPECT_EQ(plane.totalPointsScored, 0);
  EXPECT_TRUE(
      Logged("\tblasts\t" + std::string(Hex(near.owner->objectId).CStr()) + "\thangar\tdamage_pts\t120"));
  EXPECT_DOUBLE_EQ(CrashBlastVerticalFactor(125.0, 100.0), 1.5);
  EXPECT_DOUBLE_EQ(CrashBlastVerticalFactor(400.0, 100.0), 1.0);
  EXPECT_DOUBLE_EQ(CrashBlastVerticalFactor(90.0, 100.0), 2.0);
}

// A break rule naming the left wing's model part: resolved from the part registry (hide bit 16 of
// register 0, with the wing's end caps), and its words set when the system breaks; a part of a
// negative register hides nothing. An unknown part is fatal.
TEST_F(DamageTest, BreakRulesHideTheirModelPart) {
  UnitDefinition* hangar = Bundled("hangar");
  DamageRulesRecord& rules = *hangar->DM->damageRules;
  auto rule = std::make_shared<BreakRuleRecord>();
  rule->systemID = Sys("fuselage_structure");
  rule->hidePart = XmlTrue();
  rule->modelName = "l_wing";
  rules.breakRules.rules.insert(rules.breakRules.rules.begin(), rule);
  ResolveBreakRuleParts(rules);
  EXPECT_EQ(rule->hidePartId, 1 << 16);
  EXPECT_EQ(rule->hidePartIndex, 0);
  EXPECT_EQ(rule->endCapPartIndex, 0);
  EXPECT_NE(rule->endCapPartId, 0);

  DamageData& dd = Make(hangar);
  BreakSystem(dd, Sys("fuselage_structure"));
  EXPECT_EQ(Points(dd, "fuselage_structure"), 200);
  EXPECT_EQ(dd.systemFlags[0], 1u << 16);
  EXPECT_EQ(dd.systemFlags[2], static_cast<uint32_t>(rule->endCapPartId));

  // An ejected part's register word lies below the hide base: its register is negative and
  // names no word, so breaking hides nothing.
  rule->modelName = "ejection_part0";
  ResolveBreakRuleParts(rules);
  EXPECT_EQ(rule->hidePartIndex, -8);
  DamageData& other = Make(hangar);
  BreakSystem(other, Sys("fuselage_structure"));
  EXPECT_EQ(Points(other, "fuselage_structure"), 200);
  EXPECT_TRUE(std::all_of(std::begin(other.systemFlags), std::end(other.systemFlags),
                          [](uint32_t word) { return word == 0; }));

  rule->modelName = "no_such_part";
  EXPECT_EQ(FatalOf([&] { ResolveBreakRuleParts(rules); }),
            "BreakRule SystemID='fuselage_structure': modelName='no_such_part' not found");
}

// --- Damage rules of types whose model came without them.

class DamageRulesLoadingTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    ForgetLoadedDamageRules();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    ForgetLoadedDamageRules();
    DamageTest::TearDown();
  }
  // A type as the host makes it: a model without rules, not looked for yet.
  UnitDefinition* HostType(const char* name, UnitTypeMask mask) {
    fixtures_.push_back(UnitDefinition::Factory(1, "buildings", name));
    UnitDefinition* type = fixtures_.back().get();
    type->category = mask;
    type->DM = std::make_shared<DamageModel>();
    return type;
  }
  std::string WriteUnit(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = Folder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static int PilotRules(const DamageRulesRecord& rules) {
    int n = 0;
    for (const auto& rule : rules.healthReporting) n += rule->systemID == kDamageSystemPilot ? 1 : 0;
    return n;
  }
  int LinesHolding(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::filesystem::path saved_;
};

const UnitTypeMask kStructure{0x40000000u, 0};

// A file whose DamageRules hold only Fire: the line names the parts taken from simulation.xml in
// their order; the pilot's health rule, already in simulation.xml's list, is there once. A second
// type naming the same file in other letter case shares the record, without a line.
TEST_F(DamageRulesLoadingTest, UnitRulesAreCompletedPartByPartAndReadOnce) {
  const std::string path = WriteUnit("buildings/shed/shed.xdp",
                                     "<UnitData><General Category='structure'/><DamageRules>"
                                     "<Fire burnToCompletion_pct='50' damagePerMinute_pct='20'/>"
                                     "</DamageRules></UnitData>");
  UnitDefinition* shed = HostType("shed", kStructure);
  LoadUnitDamageRules(*shed, path.c_str());
  ASSERT_NE(shed->DM->damageRules, nullptr);
  const DamageRulesRecord& rules = *shed->DM->damageRules;
  EXPECT_EQ(rules.fireRules.damagePerMinute_pct, 20);
  EXPECT_EQ(rules.stressRules.overG_secs, 20);  // simulation.xml's
  EXPECT_EQ(PilotRules(rules), 1);
  EXPECT_TRUE(Logged("\tshed\t" + std::string(UnitTypeMaskToText(kStructure).CStr()) +
                     "\tXDP DamageRules loaded\tSim breakRules loaded\tSim overallDamageRules loaded"
                     "\tSIM failureRules loaded\tSIM afterCrashRules loaded\tSIM stressRules loaded"
                     "\tSIM damageRamps loaded\tSIM healthReporting loaded"));

  std::string upper = path;
  upper.replace(upper.find("shed.xdp"), 8, "SHED.XDP");
  UnitDefinition* twin = HostType("shed2", kStructure);
  LoadUnitDamageRules(*twin, upper.c_str());
  EXPECT_EQ(twin->DM->damageRules, shed->DM->damageRules);
  EXPECT_EQ(LinesHolding("DamageRules loaded"), 1);

  // A type of the master list's own file takes that document's rules: the file is not read again.
  UnitDefinition* hangar = Bundled("hangar");
  UnitDefinition* hostHangar = HostType("hangar", kStructure);
  LoadUnitDamageRules(*hostHangar, hangar->unitDataRecord->filePath);
  EXPECT_EQ(hostHangar->DM->damageRules, &hangar->unitDataRecord->damageRules);
  EXPECT_EQ(LinesHolding("DamageRules loaded"), 1);
}

// Own health rules without the pilot get one pilot rule in front; a file without DamageRules
// takes simulation.xml's whole rules, to which nothing is added.
TEST_F(DamageRulesLoadingTest, ThePilotRuleIsAddedOnlyToOwnRules) {
  UnitDefinition* own = HostType("own", kStructure);
  LoadUnitDamageRules(
      *own, WriteUnit("buildings/own/own.xdp",
                      "<UnitData><General Category='structure'/><DamageRules><HealthReporting>"
                      "<HealthReportingRule systemID='engine_one' UI='y' outcomes='y' displayName='E'/>"
                      "</HealthReporting></DamageRules></UnitData>")
                .c_str());
  const auto& health = own->DM->damageRules->healthReporting;
  ASSERT_EQ(health.size(), 2u);
  EXPECT_EQ(health[0]->systemID, kDamageSystemPilot);
  EXPECT_STREQ(health[0]->displayName.CStr(), "Pilot");

  UnitDefinition* plain = HostType("plain", kStructure);
  LoadUnitDamageRules(*plain, WriteUnit("buildings/plain/plain.xdp", "<UnitData/>").c_str());
  EXPECT_TRUE(
      Logged("\tplain\t" + std::string(UnitTypeMaskToText(kStructure).CStr()) + "\tSIM DamageRules loaded"));
  EXPECT_EQ(plain->DM->damageRules->healthReporting.size(),
            SimulationXML().damageRules.healthReporting.size());

  // A file that names DamageRules but cannot be parsed is read again by a second type.
  const std::string broken = WriteUnit("buildings/broken/broken.xdp", "<UnitData><DamageRules>");
  for (const char* name : {"broken", "broken2"}) {
    UnitDefinition* type = HostType(name, kStructure);
    LoadUnitDamageRules(*type, broken.c_str());
    EXPECT_TRUE(Logged("\t" + std::string(name) + "\t" + UnitTypeMaskToText(kStructure).CStr() +
                       "\tSIM DamageRules loaded"))
        << name;
    ASSERT_NE(type->DM->damageRules, nullptr);
    EXPECT_EQ(type->DM->damageRules->healthReporting.size(),
              SimulationXML().damageRules.healthReporting.size());
  }
}

// The look-up by category below the current folder, once per type; a noncombatant's file is
// found under objects after vehicles and buildings; a name that would leave its folder names no
// file; kinds above noncombatant get nothing and no line.
TEST_F(DamageRulesLoadingTest, ObjectsFindTheirTypesRulesOnce) {
  WriteUnit("buildings/depot/depot.xdp",
            "<UnitData><General Category='structure'/><DamageRules><Fire "
            "damagePerMinute_pct='10'/></DamageRules></UnitData>");
  UnitDefinition* depot = HostType("depot", kStructure);
  DamageData& first = Make(depot);
  EXPECT_TRUE(LoadDamageRules(first));
  ASSERT_NE(depot->DM->damageRules, nullptr);
  EXPECT_EQ(depot->DM->damageRules->fireRules.damagePerMinute_pct, 10);
  EXPECT_TRUE(LoadDamageRules(Make(depot)));
  EXPECT_EQ(LinesHolding("\tdepot\t"), 1);  // the load line only
  EXPECT_EQ(LinesHolding("XDP DamageRules loaded"), 1);

  WriteUnit("objects/crate.xdp",
            "<UnitData><General Category='structure'/><DamageRules><Fire "
            "damagePerMinute_pct='30'/></DamageRules></UnitData>");
  UnitDefinition* crate = HostType("crate", UnitTypeMask{0, 1});
  EXPECT_TRUE(LoadDamageRules(Make(crate)));
  EXPECT_EQ(crate->DM->damageRules->fireRules.damagePerMinute_pct, 30);

  UnitDefinition* missing = HostType("missing", kStructure);
  EXPECT_FALSE(LoadDamageRules(Make(missing)));
  EXPECT_EQ(missing->DM->damageRules, nullptr);
  EXPECT_EQ(LinesHolding("no DamageRules"), 0);

  UnitDefinition* sneaky = HostType("..", UnitTypeMask{0, 1});
  EXPECT_FALSE(LoadDamageRules(Make(sneaky)));
  EXPECT_TRUE(Logged("ERROR unit type name '..' names no damage rules file"));
  EXPECT_EQ(LinesHolding("\tno DamageRules"), 1);

  // A type without a model: an empty one, the error line, and its rules line once.
  UnitDefinition* bare = HostType("bare", kStructure);
  bare->DM.reset();
  DamageData& lone = Make(bare);
  EXPECT_FALSE(LoadDamageRules(lone));
  EXPECT_FALSE(LoadDamageRules(lone));
  EXPECT_TRUE(Logged("ERROR DamageData::InitStructures failed for 'bare'"));
  EXPECT_EQ(LinesHolding("\tbare\t" + std::string(UnitTypeMaskToText(kStructure).CStr()) +
                         "\tno DM .. no DamageRules"),
            1);
  EXPECT_EQ(AddDamageToBoxChoose_pts(lone, Box("damagebox_fuselage"), 5), 5);

  UnitDefinition* runway = HostType("runway", UnitTypeMask{0, 2});
  EXPECT_FALSE(LoadDamageRules(Make(runway)));
  EXPECT_EQ(LinesHolding("\tno DamageRules"), 1);
  EXPECT_TRUE(runway->DM->damageRulesInitialized);
}

}  // namespace
