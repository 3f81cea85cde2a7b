// The far acts of the lone fight and of the flight's fight: the weighted lists by skill, bomber
// and steepness, the aim points and the pursuit's lead, the recovery that comes first, the
// failure texts and the refusal that ends the act at its next step, the rules by which each step
// goes on, and the flight's far pursuit that keeps flying the dive it began above.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;

// A manoeuvre that records its starts and the pursuit's lead settings, and accepts, flies and
// recovers as told.
class Recorder : public ManeuverBase {
 public:
  struct Script {
    std::vector<int32_t> tries;
    std::vector<bool> sides;
    bool accepts = false, performs = true, recovers = false;
    int32_t standardLeads = 0;
    std::vector<double> leads;
  };
  Recorder(int32_t code, Script& script) : ManeuverBase(code), script_(script) {}
  bool InitMvr(TacticsA2ABase&, bool left) override {
    script_.tries.push_back(code);
    script_.sides.push_back(left);
    return script_.accepts;
  }
  bool Perform(TacticsA2ABase&) override { return script_.performs; }
  bool BeginRecovery() override { return script_.recovers; }
  void SetLead_secs(double lead) override { script_.leads.push_back(lead); }
  void SetStandardLead() override { ++script_.standardLeads; }

 private:
  Script& script_;
};

std::map<int32_t, int> Counted(const std::vector<int32_t>& codes) {
  std::map<int32_t, int> n;
  for (int32_t c : codes) ++n[c];
  return n;
}
std::map<int32_t, int> Counted(const std::vector<ManeuverBase*>& list) {
  std::map<int32_t, int> n;
  for (const ManeuverBase* m : list) ++n[m->code];
  return n;
}

// The aim offsets compare exactly: they are set, never computed.
::testing::AssertionResult SameVec(const KdVec3& a, const KdVec3& b) {
  if (a.x == b.x && a.y == b.y && a.z == b.z) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

bool StartActAs(TacticsA2ABase& t, int32_t act, const Situation& previous = {}) {
  t.current.act = act;
  return t.StartAct(previous);
}

class FarActsFightTest : public MissionLogTest {
 protected:
  void SetUp() override {
    MissionLogTest::SetUp();
    // No substitutions: every candidate flies as listed.
    saved_ = std::make_unique<ManeuversRecord>(SimulationXML().ai.maneuvers);
    SimulationXML().ai.maneuvers = ManeuversRecord{};
  }
  void TearDown() override { SimulationXML().ai.maneuvers = *saved_; }

  // Ours and the other, lone, with the lone fight of ours against him.
  void PlaceSolo(double east, double north, double heading, double dy = 0.0) {
    std::tie(own_, other_) = PlaceFighterPair(world_, east, north, heading, dy);
    solo_ = std::make_unique<TacticsA2A>(own_->ai.get());
    solo_->SetOpponent(own_, other_);
    Measure(*solo_);
  }
  // Two flights of one S.E.5, 3000 m apart and heading for each other; the flight's fight of ours
  // against theirs, measured as its think step measures it (its own pilot left unset: the skill
  // must come from the leader).
  TacticsA2ABase& PlaceFlights() {
    ours_ = &world_.AddFlight(100, 1, {{kWpTurn, 0, 0}, {kWpTurn, 0, 20000}});
    theirs_ = &world_.AddFlight(200, 1, {{kWpTurn, -300, 3000}, {kWpTurn, -300, -20000}});
    world_.Start();
    flights_ = static_cast<TacticsA2AF*>(ours_->aiFormation->tacticsA2AF);
    flights_->enemy = theirs_;
    TacticsA2ABase& fight = flights_->leadFight;
    fight.SetOpponent(FlightWorld::Member(*ours_, 0), FlightWorld::Member(*theirs_, 0));
    Measure(fight);
    return fight;
  }
  static void Measure(TacticsA2ABase& t) {
    t.UpdateGeometry(true);
    t.AssessSituations();
    t.ChooseActs();
  }
  static void SetSkill(Aircraft* a, int32_t skill) { dynamic_cast<FullAIPilot*>(a->ai.get())->skill = skill; }
  // Every manoeuvre of the fight replaced by a recorder.
  static void ScriptAll(TacticsA2ABase& t, Recorder::Script& script) {
    for (int32_t c = 0; c < MVR_Size; ++c) t.mvrs[c] = std::make_unique<Recorder>(c, script);
  }

  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> solo_;
  AirFormationRecord* ours_ = nullptr;
  AirFormationRecord* theirs_ = nullptr;
  TacticsA2AF* flights_ = nullptr;
  std::unique_ptr<ManeuversRecord> saved_;
};

// The lists of the far pursuit, approach and dive from above, counted against the weights: the
// boom alone once the opponent is 30 degrees or more below the nose, whatever the skill or type.
TEST_F(FarActsFightTest, FarListsWeighTheirManoeuvresBySkillBomberAndSteepness) {
  PlaceSolo(0, 3000, 180);
  enum Which { kPursue, kApproach, kAbove };
  struct Case {
    const char* name;
    Which which;
    bool formation;
    int32_t skill;
    uint32_t type;
    double elevation_deg;
    std::map<int32_t, int> counts;
  };
  const Case cases[] = {
      {"pursue", kPursue, false, 2, 0x200, 0, {{MVR_PURSUIT, 1}}},
      {"flight's pursue", kPursue, true, 3, 0x10, 0, {{MVR_PURSUIT_F, 1}}},
      {"novice approach", kApproach, false, 1, 0x200, 0, {{MVR_PURSUIT, 1}, {MVR_INTERCEPT, 1}}},
      {"veteran approach", kApproach, false, 2, 0x200, 0, {{MVR_PURSUIT, 1}, {MVR_INTERCEPT, 3}}},
      {"ace approach", kApproach, true, 3, 0x200, 0, {{MVR_PURSUIT_F, 1}, {MVR_INTERCEPT_F, 9}}},
      {"veteran approach on a bomber", kApproach, false, 2, 0x10, 0, {{MVR_PURSUIT, 1}}},
      {"novice above", kAbove, false, 1, 0x200, -29.9, {{MVR_BOOM, 1}, {MVR_PURSUIT, 1}, {MVR_INTERCEPT, 1}}},
      {"veteran above", kAbove, false, 2, 0x200, 0, {{MVR_BOOM, 6}, {MVR_PURSUIT, 3}, {MVR_INTERCEPT, 3}}},
      {"ace above", kAbove, true, 4, 0x200, 10, {{MVR_BOOM_F, 9}, {MVR_PURSUIT_F, 1}, {MVR_INTERCEPT_F, 1}}},
      {"veteran above a bomber", kAbove, false, 2, 0x4, 0, {{MVR_PURSUIT, 1}, {MVR_BOOM, 1}}},
      {"novice steep above", kAbove, false, 1, 0x200, -30, {{MVR_BOOM, 1}}},
      {"veteran steep above", kAbove, false, 2, 0x200, -45, {{MVR_BOOM, 6}}},
      {"ace steep above", kAbove, true, 3, 0x200, -30, {{MVR_BOOM_F, 9}}},
      {"veteran steep above a bomber", kAbove, false, 2, 0x8, -60, {{MVR_BOOM, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solo_->formationFight = c.formation;
    other_->unitTypeMask = {c.type, 0};
    solo_->geoNow.elevation_deg = c.elevation_deg;
    solo_->aimOffset = KdVec3::FromXYZ(1, 2, 3);
    const auto forms = solo_->FarManeuvers();
    const auto list = c.which == kPursue     ? solo_->FarPursueList(c.skill, *other_, forms)
                      : c.which == kApproach ? solo_->FarApproachList(c.skill, *other_, forms)
                                             : solo_->FarAboveList(c.skill, *other_, forms);
    EXPECT_EQ(Counted(list), c.counts);
    EXPECT_EQ(solo_->opponentIsBomber, c.type != 0x200);
    EXPECT_TRUE(SameVec(solo_->aimOffset, KdVec3{}));
  }
}

TEST_F(FarActsFightTest, ANoviceTakesABomberForOneFourTimesInFive) {
  PlaceSolo(0, 3000, 180);
  other_->unitTypeMask = {0x2, 0};
  const auto forms = solo_->FarManeuvers();
  TheLcgRand().Seed(31);
  int bomber = 0;
  for (int i = 0; i < 2000; ++i) {
    solo_->FarPursueList(1, *other_, forms);
    bomber += solo_->opponentIsBomber;
  }
  EXPECT_NEAR(bomber, 1600, 60);
  // A veteran always does; nobody takes a fighter for one.
  for (int i = 0; i < 50; ++i) {
    solo_->FarPursueList(2, *other_, forms);
    ASSERT_TRUE(solo_->opponentIsBomber);
  }
  other_->unitTypeMask = {0x200, 0};
  solo_->FarPursueList(1, *other_, forms);
  EXPECT_FALSE(solo_->opponentIsBomber);
}

// The aim point by the manoeuvre the list started and the bomber flag, with the pursuit's lead:
// none against a bomber, approached from below and behind; the standard one otherwise.
TEST_F(FarActsFightTest, TheAimFollowsTheManoeuvreTakenAndTheBomberFlag) {
  PlaceSolo(0, 3000, 180);
  Recorder::Script leads;
  solo_->mvrs[MVR_PURSUIT] = std::make_unique<Recorder>(MVR_PURSUIT, leads);
  enum Which { kPursue, kApproach, kAbove };
  enum Lead { kNone, kStandard, kZero };
  struct Case {
    Which which;
    int32_t taken;
    bool bomber;
    KdVec3 offset;
    Lead lead;
  };
  const KdVec3 untouched = KdVec3::FromXYZ(9, 9, 9), behind = KdVec3::FromXYZ(0, 0, -250),
               belowBehind = KdVec3::FromXYZ(0, -150, -500), farBelowBehind = KdVec3::FromXYZ(0, -150, -1000);
  const Case cases[] = {
      {kPursue, MVR_PURSUIT, false, behind, kStandard},
      {kPursue, MVR_PURSUIT_F, true, belowBehind, kZero},
      {kApproach, MVR_PURSUIT, false, KdVec3{}, kStandard},
      {kApproach, MVR_PURSUIT_F, true, belowBehind, kZero},
      {kApproach, MVR_INTERCEPT, true, untouched, kNone},
      {kAbove, MVR_PURSUIT_F, false, behind, kStandard},
      {kAbove, MVR_PURSUIT, true, belowBehind, kZero},
      {kAbove, MVR_BOOM, false, behind, kNone},
      {kAbove, MVR_BOOM_F, true, farBelowBehind, kNone},
      {kAbove, MVR_INTERCEPT_F, false, untouched, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aim " << c.which << " taken " << ManeuverName(c.taken).CStr()
                                    << (c.bomber ? " bomber" : ""));
    leads = {};
    solo_->maneuver = solo_->Maneuver(c.taken);
    solo_->opponentIsBomber = c.bomber;
    solo_->aimOffset = untouched;
    if (c.which == kPursue) solo_->FarPursueAim();
    if (c.which == kApproach) solo_->FarApproachAim();
    if (c.which == kAbove) solo_->FarAboveAim();
    EXPECT_TRUE(SameVec(solo_->aimOffset, c.offset));
    EXPECT_EQ(leads.standardLeads, c.lead == kStandard ? 1 : 0);
    EXPECT_EQ(leads.leads, c.lead == kZero ? std::vector<double>{0.0} : std::vector<double>{});
  }
}

// Every candidate refuses: each list is tried whole (its weights show in the tries), the act's
// failure text is logged, and its next step ends the act. The far pursuit, approach and dive
// first offer the recovery (to the left never), the others do not.
TEST_F(FarActsFightTest, TheLoneFightsStartsTryTheirWholeListsThenLogAndEndAtTheNextStep) {
  struct Case {
    const char* name;
    int32_t act, skill;
    uint32_t type;
    std::map<int32_t, int> tries;
    const char* failure;
  };
  const Case cases[] = {
      {"novice turning to face",
       ACT_T2F,
       1,
       0x200,
       {{MVR_PURSUIT, 19}, {MVR_CHANDELLE, 2}},
       "FarTurnToFace_Init: ManeuverInit failed"},
      {"veteran turning to face",
       ACT_T2F,
       2,
       0x200,
       {{MVR_VIRAGE, 18}, {MVR_CHANDELLE, 6}, {MVR_REVERSE_UNDER, 2}, {MVR_PURSUIT, 1}},
       "FarTurnToFace_Init: ManeuverInit failed"},
      {"veteran below a fighter",
       ACT_farBelow,
       2,
       0x200,
       {{MVR_INTERCEPT, 1}, {MVR_CHANDELLE, 1}},
       "FarBelow_Init: ManeuverInit failed"},
      {"ace below a bomber", ACT_farBelow, 3, 0x10, {{MVR_PURSUIT, 1}}, "FarBelow_Init: ManeuverInit failed"},
      {"far pursuit",
       ACT_farPursue,
       2,
       0x200,
       {{MVR_RECOVER, 1}, {MVR_PURSUIT, 1}},
       "FaPursue_InitForReal: ManeuverInit failed"},
      {"ace approaching",
       ACT_farApproach,
       3,
       0x200,
       {{MVR_RECOVER, 1}, {MVR_PURSUIT, 1}, {MVR_INTERCEPT, 9}},
       "FarApproach_InitForReal: ManeuverInit failed"},
      {"veteran above",
       ACT_farAbove,
       2,
       0x200,
       {{MVR_RECOVER, 1}, {MVR_BOOM, 6}, {MVR_PURSUIT, 3}, {MVR_INTERCEPT, 3}},
       "FarAbove_InitForReal: ManeuverInit failed"},
  };
  // The opponent ahead and to the left.
  PlaceSolo(-800, 3000, 180);
  ASSERT_LT(solo_->geoNow.azimuth_deg, 0.0);
  Recorder::Script script;
  ScriptAll(*solo_, script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = {};
    SetSkill(own_, c.skill);
    other_->unitTypeMask = {c.type, 0};
    const int logged = Count(LogLines(), c.failure);
    EXPECT_FALSE(StartActAs(*solo_, c.act));
    EXPECT_EQ(Counted(script.tries), c.tries);
    for (size_t i = 0; i < script.tries.size(); ++i)
      EXPECT_EQ(script.sides[i], script.tries[i] != MVR_RECOVER) << "try " << i;
    EXPECT_EQ(Count(LogLines(), c.failure), logged + 1);
    // The manoeuvre left current would fly on; the refusal ends the act all the same, once.
    solo_->now.act = c.act;
    solo_->now.range = RANGE_FAR;
    EXPECT_FALSE(solo_->StepAct());
    EXPECT_TRUE(solo_->StepAct());
  }
}

TEST_F(FarActsFightTest, TheFlightsStartsChooseByTheLeadersSkillAndTheEnemyLeadersType) {
  struct Case {
    const char* name;
    int32_t act, skill;
    uint32_t type;
    double range_met;
    std::map<int32_t, int> tries;
    const char* failure;
  };
  const Case cases[] = {
      {"novice turning to face far out",
       ACT_T2F,
       1,
       0x200,
       1501,
       {{MVR_PURSUIT_F, 3}, {MVR_SPIRAL_UP_F, 1}},
       "FarTurnToFace_Init: ManeuverF_Init failed"},
      {"novice turning to face nearer",
       ACT_T2F,
       1,
       0x200,
       1500,
       {{MVR_PURSUIT_F, 3}},
       "FarTurnToFace_Init: ManeuverF_Init failed"},
      {"veteran turning to face",
       ACT_T2F,
       2,
       0x200,
       3000,
       {{MVR_PURSUIT_F, 3}},
       "FarTurnToFace_Init: ManeuverF_Init failed"},
      {"novice below a fighter",
       ACT_farBelow,
       1,
       0x200,
       3000,
       {{MVR_INTERCEPT_F, 2}, {MVR_PURSUIT_F, 6}, {MVR_SPIRAL_UP_F, 1}},
       "FarBelow_Init: ManeuverF_Init failed"},
      {"veteran below a fighter",
       ACT_farBelow,
       2,
       0x200,
       3000,
       {{MVR_INTERCEPT_F, 6}, {MVR_PURSUIT_F, 3}, {MVR_SPIRAL_UP_F, 1}},
       "FarBelow_Init: ManeuverF_Init failed"},
      {"veteran below a bomber",
       ACT_farBelow,
       2,
       0x10,
       3000,
       {{MVR_PURSUIT_F, 9}, {MVR_SPIRAL_UP_F, 1}},
       "FarBelow_Init: ManeuverF_Init failed"},
      {"ace below a fighter",
       ACT_farBelow,
       3,
       0x200,
       3000,
       {{MVR_INTERCEPT_F, 15}, {MVR_SPIRAL_UP_F, 1}},
       "FarBelow_Init: ManeuverF_Init failed"},
      {"ace below a bomber",
       ACT_farBelow,
       3,
       0x4,
       3000,
       {{MVR_PURSUIT_F, 15}, {MVR_SPIRAL_UP_F, 1}},
       "FarBelow_Init: ManeuverF_Init failed"},
      {"far pursuit",
       ACT_farPursue,
       2,
       0x200,
       3000,
       {{MVR_PURSUIT_F, 1}},
       "FaPursue_Init: ManeuverF_Init failed"},
      {"veteran approaching",
       ACT_farApproach,
       2,
       0x200,
       3000,
       {{MVR_PURSUIT_F, 1}, {MVR_INTERCEPT_F, 3}},
       "FarApproach_Init: ManeuverF_Init failed"},
      {"ace above",
       ACT_farAbove,
       3,
       0x200,
       3000,
       {{MVR_BOOM_F, 9}, {MVR_PURSUIT_F, 1}, {MVR_INTERCEPT_F, 1}},
       "FarAbove_Init: ManeuverF_Init failed"},
  };
  TacticsA2ABase& fight = PlaceFlights();
  Aircraft* leader = FlightWorld::Member(*ours_, 0);
  Aircraft* enemyLeader = FlightWorld::Member(*theirs_, 0);
  Recorder::Script script;
  ScriptAll(fight, script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = {};
    SetSkill(leader, c.skill);
    enemyLeader->unitTypeMask = {c.type, 0};
    fight.geoNow.range_met = c.range_met;
    fight.geoNow.elevation_deg = 0.0;
    const int logged = Count(LogLines(), c.failure);
    EXPECT_FALSE(StartActAs(fight, c.act));
    EXPECT_EQ(Counted(script.tries), c.tries);
    EXPECT_EQ(Count(LogLines(), c.failure), logged + 1);
    EXPECT_FALSE(fight.StepAct());
  }
}

TEST_F(FarActsFightTest, TheFlightsStartsNameTheMissingLeader) {
  TacticsA2ABase& fight = PlaceFlights();
  const std::pair<int32_t, std::string> starts[] = {{ACT_T2F, "FarTurnToFace_Init"},
                                                    {ACT_farPursue, "FaPursue_Init"},
                                                    {ACT_farBelow, "FarBelow_Init"},
                                                    {ACT_farApproach, "FarApproach_Init"},
                                                    {ACT_farAbove, "FarAbove_Init"}};
  AI_Formation& mine = *ours_->aiFormation;
  AI_Formation& enemy = *theirs_->aiFormation;
  Aircraft* const leader = mine.ac_leader;
  Aircraft* const enemyLeader = enemy.ac_leader;
  for (const auto& [act, start] : starts) {
    SCOPED_TRACE(start);
    enemy.ac_leader = nullptr;
    EXPECT_FALSE(StartActAs(fight, act));
    EXPECT_GE(Find(LogLines(), start + ": afr_opponent->aif->ac_leader is NULL"), 0);
    EXPECT_FALSE(fight.StepAct());
    enemy.ac_leader = enemyLeader;
    mine.ac_leader = nullptr;
    EXPECT_FALSE(StartActAs(fight, act));
    EXPECT_GE(Find(LogLines(), start + ": a2af->aif->ac_leader is NULL"), 0);
    EXPECT_FALSE(fight.StepAct());
    mine.ac_leader = leader;
    // With both leaders back the act starts and flies.
    EXPECT_TRUE(StartActAs(fight, act));
  }
}

// The flight turning to face flies its pursuit 50 m above the enemy leader with the standard
// lead; its far pursuit after the dive from above keeps the dive and its aim, after anything else
// it starts the pursuit aimed 250 m behind him.
TEST_F(FarActsFightTest, TheFlightsPursuitAimsAndTheDiveThatGoesOnIntoTheFarPursuit) {
  TacticsA2ABase& fight = PlaceFlights();
  SetSkill(FlightWorld::Member(*ours_, 0), 2);
  Recorder::Script leads;
  leads.accepts = true;
  fight.mvrs[MVR_PURSUIT] = std::make_unique<Recorder>(MVR_PURSUIT, leads);
  ASSERT_TRUE(StartActAs(fight, ACT_T2F));
  EXPECT_EQ(fight.maneuver->code, MVR_PURSUIT_F);
  EXPECT_TRUE(SameVec(fight.aimOffset, KdVec3::FromXYZ(0, 50, 0)));
  EXPECT_EQ(leads.standardLeads, 1);

  Situation above;
  above.act = ACT_farAbove;
  above.maneuver = fight.Maneuver(MVR_BOOM_F);
  fight.aimOffset = KdVec3::FromXYZ(0, -150, -1000);
  ASSERT_TRUE(StartActAs(fight, ACT_farPursue, above));
  EXPECT_EQ(fight.maneuver, fight.Maneuver(MVR_BOOM_F));
  EXPECT_EQ(fight.current.maneuver, fight.Maneuver(MVR_BOOM_F));
  EXPECT_TRUE(SameVec(fight.aimOffset, KdVec3::FromXYZ(0, -150, -1000)));

  Situation below = above;
  below.act = ACT_farBelow;
  leads = {};
  leads.accepts = true;
  ASSERT_TRUE(StartActAs(fight, ACT_farPursue, below));
  EXPECT_EQ(fight.maneuver->code, MVR_PURSUIT_F);
  EXPECT_TRUE(SameVec(fight.aimOffset, KdVec3::FromXYZ(0, 0, -250)));
  EXPECT_EQ(leads.standardLeads, 1);
  // The flight's pursuit turns toward the enemy leader's side.
  EXPECT_EQ(leads.sides, std::vector<bool>{fight.geoNow.azimuth_deg < 0.0});
}

// An aircraft on its back starts the far pursuit with the recovery and, once level, turns into
// the pursuit without the act ending.
TEST_F(FarActsFightTest, ALoneFarPursuitOnItsBackRecoversFirstThenPursues) {
  PlaceSolo(0, 3000, 0);
  own_->fd->autopilotSet.apBank_deg = 150.0;
  ASSERT_TRUE(StartActAs(*solo_, ACT_farPursue));
  ASSERT_EQ(solo_->maneuver, solo_->Maneuver(MVR_RECOVER));
  bool pursuing = false;
  for (int step = 0; step < 16 * 20 && !pursuing; ++step) {
    world_.world().Tick();
    Measure(*solo_);
    solo_->now.act = ACT_farPursue;
    ASSERT_TRUE(solo_->StepAct()) << "step " << step;
    pursuing = solo_->maneuver == solo_->Maneuver(MVR_PURSUIT);
  }
  ASSERT_TRUE(pursuing);
  EXPECT_EQ(solo_->current.maneuver, solo_->Maneuver(MVR_PURSUIT));
  EXPECT_TRUE(SameVec(solo_->aimOffset, KdVec3::FromXYZ(0, 0, -250)));
  // Level already: the pursuit starts at once.
  ASSERT_TRUE(StartActAs(*solo_, ACT_farPursue));
  EXPECT_EQ(solo_->maneuver, solo_->Maneuver(MVR_PURSUIT));
}

TEST_F(FarActsFightTest, TheLoneTurnToFaceHoldsTheVirageOnTheAimPointsHeight) {
  PlaceSolo(1500, -1500, 0);
  SetSkill(own_, 3);
  ASSERT_TRUE(StartActAs(*solo_, ACT_T2F));
  auto* virage = dynamic_cast<ManeuverVirage*>(solo_->Maneuver(MVR_VIRAGE));
  ASSERT_EQ(solo_->maneuver, virage);
  virage->UseRanger(true);
  solo_->geoAim.depression_deg = 12.5;
  solo_->now.act = ACT_T2F;
  solo_->StepAct();
  EXPECT_TRUE(virage->pitchControl);
  EXPECT_EQ(virage->targetPitch, 12.5);
  EXPECT_FALSE(virage->useRanger);
}

// Whether each step goes on, with a manoeuvre that keeps flying: by the act chosen now and the
// range, a dive from above to its end, and otherwise while the manoeuvre recovers (not in the
// flight's turn to face nor its climb from below).
TEST_F(FarActsFightTest, EachStepGoesOnByTheActChosenNowOrWhileRecovering) {
  struct Case {
    int32_t act;
    bool formation;
    int32_t flown, range, nowAct;
    bool recovers, goesOn;
  };
  const Case cases[] = {
      {ACT_farPursue, false, MVR_PURSUIT, RANGE_FAR, ACT_farPursue, false, true},
      {ACT_farPursue, false, MVR_PURSUIT, RANGE_FAR, ACT_T2F, false, true},
      {ACT_farPursue, false, MVR_PURSUIT, RANGE_FAR, ACT_farAbove, false, false},
      {ACT_farPursue, false, MVR_PURSUIT, RANGE_FAR, ACT_farAbove, true, true},
      {ACT_farPursue, true, MVR_PURSUIT_F, RANGE_MUST_RESPOND, ACT_farPursue, false, false},
      {ACT_farPursue, false, MVR_RECOVER, RANGE_GUNS, ACT_gunsD, false, true},
      {ACT_farApproach, false, MVR_INTERCEPT, RANGE_FAR, ACT_evade, false, false},
      {ACT_farApproach, false, MVR_INTERCEPT, RANGE_FAR, ACT_farApproach, false, true},
      {ACT_farAbove, false, MVR_BOOM, RANGE_GUNS, ACT_pursue, false, true},
      {ACT_farAbove, true, MVR_BOOM_F, RANGE_GUNS, ACT_pursue, false, true},
      {ACT_farAbove, false, MVR_PURSUIT, RANGE_FAR, ACT_farAbove, false, true},
      {ACT_farAbove, false, MVR_PURSUIT, RANGE_FAR, ACT_T2F, false, false},
      {ACT_farAbove, true, MVR_INTERCEPT_F, RANGE_FAR, ACT_T2F, true, true},
      {ACT_farBelow, false, MVR_INTERCEPT, RANGE_FAR, ACT_farBelow, false, true},
      {ACT_farBelow, false, MVR_INTERCEPT, RANGE_FAR, ACT_T2F, true, true},
      {ACT_farBelow, true, MVR_INTERCEPT_F, RANGE_FAR, ACT_T2F, true, false},
      {ACT_T2F, false, MVR_CHANDELLE, RANGE_FAR, ACT_farApproach, true, true},
      {ACT_T2F, false, MVR_CHANDELLE, RANGE_FAR, ACT_farApproach, false, false},
      {ACT_T2F, true, MVR_PURSUIT_F, RANGE_FAR, ACT_farApproach, true, false},
      {ACT_T2F, true, MVR_PURSUIT_F, RANGE_FAR, ACT_T2F, false, true},
  };
  PlaceSolo(0, 3000, 180);
  Recorder::Script script;
  ScriptAll(*solo_, script);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ActText(c.act) << (c.formation ? " flight's" : "") << " flying "
                                    << ManeuverName(c.flown).CStr() << " now " << ActText(c.nowAct)
                                    << " range " << c.range << (c.recovers ? " recovering" : ""));
    solo_->formationFight = c.formation;
    solo_->current.act = c.act;
    solo_->maneuver = solo_->Maneuver(c.flown);
    solo_->now.range = c.range;
    solo_->now.act = c.nowAct;
    script.recovers = c.recovers;
    EXPECT_EQ(solo_->StepAct(), c.goesOn);
  }
  // A manoeuvre that ends ends the act (but the recovery, see above).
  script.performs = false;
  solo_->formationFight = false;
  solo_->current.act = ACT_farAbove;
  solo_->maneuver = solo_->Maneuver(MVR_BOOM);
  solo_->now.act = ACT_farAbove;
  EXPECT_FALSE(solo_->StepAct());
}

}  // namespace
}  // namespace vrt::test
