// The close acts: each act's candidate lists with their weights, in the order they are tried (the
// fight's manoeuvres replaced by stand-ins that record each start and refuse), the settings each
// act gives the manoeuvre it starts, the refusal that ends an act at its next step, the acts'
// timers and restarts, and the steps' switches between the virage and the pursuit or intercept.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/FightInternal.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;
using fightlib::Id;

// A stand-in manoeuvre: records each start it is asked for, accepts or refuses as told, and
// steps on or ends as told.
class Scripted : public ManeuverBase {
 public:
  Scripted(int32_t code, std::vector<int32_t>& tries) : ManeuverBase(code), tries_(tries) {}
  bool InitMvr(TacticsA2ABase&, bool left) override {
    tries_.push_back(code);
    if (accepts) turnLeft = left;
    return accepts;
  }
  bool Perform(TacticsA2ABase&) override {
    ++performs;
    return goesOn;
  }
  bool BeginRecovery() override { return recovers; }

  bool accepts = false, goesOn = true, recovers = false;
  int performs = 0;

 private:
  std::vector<int32_t>& tries_;
};

// A list by its weights: how many times each manoeuvre stands in it.
using Weights = std::map<int32_t, int>;

std::string Text(const Weights& w) {
  std::string text;
  for (const auto& [code, n] : w)
    text += std::string(ManeuverName(code).CStr()) + "*" + std::to_string(n) + " ";
  return text;
}

// Where the opponent is: 600 m ahead flying away, abeam, 100 m below, 30 m below, 100 m above,
// slow and 200 m above, 60 degrees below the nose, inside the guns' range; or ahead with the own
// aircraft too slow for a goRound, or fast.
enum Where {
  kAhead,
  kAbeam,
  kBelow,
  kSlightlyBelow,
  kAbove,
  kSlowAbove,
  kFarBelowNose,
  kInGuns,
  kSlowSelf,
  kFastSelf
};

class CloseActsTest : public MissionLogTest {
 protected:
  void SetUp() override {
    MissionLogTest::SetUp();
    savedManeuvers_ = SimulationXML().ai.maneuvers;
    // No substitutions: every candidate flies itself.
    SimulationXML().ai.maneuvers = ManeuversRecord{};
    savedWWII_ = GlobalBuildCfg().WWII;
    savedSnap_ = GlobalBuildCfg().wwi_ver4202_snap;
    GlobalBuildCfg().WWII = XmlBool{};
  }
  void TearDown() override {
    SimulationXML().ai.maneuvers = savedManeuvers_;
    GlobalBuildCfg().WWII = savedWWII_;
    GlobalBuildCfg().wwi_ver4202_snap = savedSnap_;
  }
  // Ours at 2000 m heading north at `ownSpeed`; the other `east`, `north` and `up` metres off,
  // heading `heading` at `speed`.
  void Place(double east, double north, double up, double heading = 0.0, double speed = 48.0,
             double ownSpeed = 48.0) {
    FighterPairStart start;
    start.firstOptions.speed_mps = ownSpeed;
    start.secondOptions.speed_mps = speed;
    std::tie(own_, other_) = PlaceFighterPair(world_, east, north, heading, up, start);
    tactic_ = std::make_unique<TacticsA2A>(own_->ai.get());
    tactic_->SetOpponent(own_, other_);
    Measure();
  }
  void PlaceAt(Where where) {
    switch (where) {
      case kAhead:
        return Place(0, 600, 0);
      case kAbeam:
        return Place(600, 0, 0, 90);
      case kBelow:
        return Place(0, 600, -100);
      case kSlightlyBelow:
        return Place(0, 600, -30);
      case kAbove:
        return Place(0, 600, 100);
      case kSlowAbove:
        return Place(0, 600, 200, 0, 10);
      case kFarBelowNose:
        return Place(0, 300, -520);
      case kInGuns:
        return Place(0, 150, 0);
      case kSlowSelf:
        return Place(0, 600, 0, 0, 48, 25);
      case kFastSelf:
        return Place(0, 600, 0, 0, 48, 90);
    }
  }
  void Measure() {
    tactic_->UpdateGeometry(true);
    // Without an aim offset the aim point is the opponent himself.
    tactic_->geoAim = tactic_->geoNow;
    tactic_->AssessSituations();
  }
  void SetSkill(int32_t skill) { dynamic_cast<FullAIPilot*>(own_->ai.get())->skill = skill; }
  // Every manoeuvre of the fight a refusing stand-in, but those kept real.
  void ScriptAll(std::initializer_list<int32_t> real = {}) {
    for (int32_t code = 0; code < MVR_Size; ++code) {
      bool keep = false;
      for (int32_t r : real) keep = keep || r == code;
      if (keep) continue;
      auto s = std::make_unique<Scripted>(code, tries_);
      scripted_[code] = s.get();
      tactic_->mvrs[code] = std::move(s);
    }
  }
  // Starts `act` after a situation that flew `prev`.
  bool Start(int32_t act, ManeuverBase* prev = nullptr) {
    Situation previous = tactic_->current;
    previous.maneuver = prev;
    tactic_->current.act = act;
    tactic_->now.act = act;
    return tactic_->StartAct(previous);
  }
  // The tries made, taken list by list: each list is tried whole, once an entry, from the entry
  // the draw gave, so each is compared by its weights.
  void ExpectLists(const std::vector<Weights>& lists) {
    size_t at = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
      int size = 0;
      for (const auto& [code, n] : lists[i]) size += n;
      Weights got;
      for (int k = 0; k < size && at < tries_.size(); ++k) ++got[tries_[at++]];
      EXPECT_EQ(Text(got), Text(lists[i])) << "list " << i;
    }
    EXPECT_EQ(at, tries_.size()) << "tries beyond the lists";
  }
  ManeuverBase* Real(int32_t code) { return tactic_->Maneuver(code); }

  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> tactic_;
  std::vector<int32_t> tries_;
  Scripted* scripted_[MVR_Size] = {};
  ManeuversRecord savedManeuvers_;
  XmlBool savedWWII_, savedSnap_;
};

struct ListCase {
  const char* name;
  int32_t act;
  int32_t skill;
  Where where;
  int32_t prev;  // the manoeuvre flown before, -1 none
  std::vector<Weights> lists;
  bool snapSwitch = false;
};

TEST_F(CloseActsTest, EachActTriesItsListsWithTheirWeightsThenItsFallbacks) {
  const Weights pursuitOrGoRound{{MVR_PURSUIT, 1}, {MVR_GO_ROUND, 1}};
  const ListCase cases[] = {
      {"escape",
       ACT_escape,
       2,
       kAhead,
       -1,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}},
        {{MVR_VIRAGE, 1}},
        {{MVR_RECOVER, 1}},
        pursuitOrGoRound}},
      {"escape after a sideslip, a chandelle worthwhile",
       ACT_escape,
       2,
       kBelow,
       MVR_SIDE_SLIP,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_VRILLE, 1}, {MVR_CHANDELLE, 1}},
        {{MVR_VIRAGE, 1}},
        {{MVR_RECOVER, 1}},
        pursuitOrGoRound}},
      {"escape after a chandelle",
       ACT_escape,
       2,
       kBelow,
       MVR_CHANDELLE,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}},
        {{MVR_VIRAGE, 1}},
        {{MVR_RECOVER, 1}},
        pursuitOrGoRound}},
      {"evade level",
       ACT_evade,
       2,
       kAhead,
       -1,
       {{{MVR_REVERSE_UNDER, 2}, {MVR_VIRAGE, 2}}, {{MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}}, pursuitOrGoRound}},
      {"evade below him after a virage",
       ACT_evade,
       2,
       kAbove,
       MVR_VIRAGE,
       {{{MVR_REVERSE_UNDER, 1}},
        {{MVR_VIRAGE, 4}},
        {{MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}},
        pursuitOrGoRound}},
      {"evade above him after a chandelle",
       ACT_evade,
       2,
       kBelow,
       MVR_CHANDELLE,
       {{{MVR_REVERSE_UNDER, 2}, {MVR_VIRAGE, 2}},
        {{MVR_CHANDELLE, 1}},
        {{MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}},
        pursuitOrGoRound}},
      {"evade a little above him",
       ACT_evade,
       2,
       kSlightlyBelow,
       -1,
       {{{MVR_REVERSE_UNDER, 2}, {MVR_VIRAGE, 2}, {MVR_CHANDELLE, 2}},
        {{MVR_SIDE_SLIP, 1}, {MVR_VRILLE, 1}},
        pursuitOrGoRound}},
      {"avoid", ACT_avoid, 2, kAhead, -1, {{{MVR_VIRAGE, 1}}, {{MVR_PURSUIT, 1}}}},
      {"avoid, a chandelle worthwhile",
       ACT_avoid,
       2,
       kBelow,
       -1,
       {{{MVR_VIRAGE, 1}, {MVR_CHANDELLE, 1}}, {{MVR_PURSUIT, 1}}}},
      {"F2F", ACT_F2F, 2, kAhead, -1, {{{MVR_HEAD_ON, 1}}}},
      {"goRound, no energy", ACT_goRound, 1, kSlowSelf, -1, {{{MVR_GO_ROUND, 40}}, {{MVR_GO_ROUND, 41}}}},
      {"goRound under a slow climbing opponent",
       ACT_goRound,
       2,
       kSlowAbove,
       -1,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_GO_ROUND, 40}}, {{MVR_REVERSE_UNDER, 1}, {MVR_GO_ROUND, 41}}}},
      {"goRound novice with energy",
       ACT_goRound,
       1,
       kFastSelf,
       -1,
       {{{MVR_VIRAGE, 8}, {MVR_GO_ROUND, 32}}, {{MVR_VIRAGE, 8}, {MVR_GO_ROUND, 33}}}},
      {"goRound veteran with energy",
       ACT_goRound,
       2,
       kFastSelf,
       -1,
       {{{MVR_VIRAGE, 32}, {MVR_GO_ROUND, 8}}, {{MVR_VIRAGE, 32}, {MVR_GO_ROUND, 9}}}},
      {"goRound ace with energy",
       ACT_goRound,
       3,
       kFastSelf,
       -1,
       {{{MVR_VIRAGE, 40}}, {{MVR_VIRAGE, 40}, {MVR_GO_ROUND, 1}}}},
      {"gunsD",
       ACT_gunsD,
       2,
       kAhead,
       -1,
       {{{MVR_VIRAGE, 1}, {MVR_REVERSE_UNDER, 1}, {MVR_STAGGER, 1}}, {{MVR_STAGGER, 1}, {MVR_GO_ROUND, 1}}}},
      {"gunsD novice after a virage",
       ACT_gunsD,
       1,
       kAhead,
       MVR_VIRAGE,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_STAGGER, 2}}, {{MVR_STAGGER, 1}, {MVR_GO_ROUND, 1}}}},
      {"gunsD with the snap switch in the guns",
       ACT_gunsD,
       1,
       kInGuns,
       MVR_REVERSE_UNDER,
       {{{MVR_SNAP, 1}, {MVR_VIRAGE, 1}, {MVR_STAGGER, 1}}, {{MVR_STAGGER, 1}, {MVR_GO_ROUND, 1}}},
       true},
      {"gunsD with the snap switch out of the guns",
       ACT_gunsD,
       2,
       kAhead,
       -1,
       {{{MVR_VIRAGE, 1}, {MVR_REVERSE_UNDER, 1}}, {{MVR_STAGGER, 1}, {MVR_GO_ROUND, 1}}},
       true},
      {"interc", ACT_interc, 2, kAhead, -1, {{{MVR_INTERCEPT, 1}}, {{MVR_INTERCEPT, 1}}, {{MVR_PURSUIT, 1}}}},
      {"interc after a virage in progress",
       ACT_interc,
       2,
       kAhead,
       MVR_VIRAGE,
       {{{MVR_VIRAGE, 1}}, {{MVR_INTERCEPT, 1}}, {{MVR_PURSUIT, 1}}}},
      {"neutral after an intercept",
       ACT_neutral,
       2,
       kAhead,
       MVR_INTERCEPT,
       {{{MVR_INTERCEPT, 1}}, {{MVR_PURSUIT, 1}}}},
      {"neutral abeam", ACT_neutral, 2, kAbeam, -1, {{{MVR_VIRAGE, 1}}, {{MVR_PURSUIT, 1}}}},
      {"neutral ahead", ACT_neutral, 2, kAhead, -1, {{{MVR_PURSUIT, 15}}, {{MVR_PURSUIT, 1}}}},
      {"neutral ahead, below him",
       ACT_neutral,
       2,
       kAbove,
       -1,
       {{{MVR_PURSUIT, 15}, {MVR_CHANDELLE, 1}}, {{MVR_PURSUIT, 1}}}},
      {"pursue", ACT_pursue, 2, kAhead, -1, {{{MVR_PURSUIT, 1}}, {{MVR_PURSUIT, 1}}}},
      {"pursueA", ACT_pursueA, 2, kAhead, -1, {{{MVR_PURSUIT_A, 1}}}},
      {"pursueB", ACT_pursueB, 2, kAhead, -1, {{{MVR_PURSUIT_B, 1}}}},
      {"recover", ACT_recover, 2, kAhead, -1, {{{MVR_RECOVER, 1}}}},
      {"reverse novice, far below the nose",
       ACT_reverse,
       1,
       kFarBelowNose,
       -1,
       {{{MVR_VIRAGE, 1}, {MVR_GO_ROUND, 2}}, {{MVR_RECOVER, 1}}, {{MVR_CHANDELLE, 1}}}},
      {"reverse veteran, far below the nose",
       ACT_reverse,
       2,
       kFarBelowNose,
       -1,
       {{{MVR_REVERSE_UNDER, 1}, {MVR_VIRAGE, 2}, {MVR_GO_ROUND, 2}},
        {{MVR_RECOVER, 1}},
        {{MVR_CHANDELLE, 1}}}},
      {"reverse ace, far below the nose",
       ACT_reverse,
       3,
       kFarBelowNose,
       -1,
       {{{MVR_REVERSE_UNDER, 3}, {MVR_VIRAGE, 1}}, {{MVR_RECOVER, 1}}, {{MVR_CHANDELLE, 1}}}},
      {"reverse novice",
       ACT_reverse,
       1,
       kAhead,
       -1,
       {{{MVR_VIRAGE, 1}, {MVR_GO_ROUND, 1}, {MVR_CHANDELLE, 1}}, {{MVR_RECOVER, 1}}, {{MVR_CHANDELLE, 1}}}},
      {"reverse veteran",
       ACT_reverse,
       2,
       kAhead,
       -1,
       {{{MVR_VIRAGE, 3}, {MVR_GO_ROUND, 1}, {MVR_CHANDELLE, 1}}, {{MVR_RECOVER, 1}}, {{MVR_CHANDELLE, 1}}}},
      {"reverse ace",
       ACT_reverse,
       3,
       kAhead,
       -1,
       {{{MVR_VIRAGE, 1}}, {{MVR_RECOVER, 1}}, {{MVR_CHANDELLE, 1}}}},
  };
  TheLcgRand().Seed(17);
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAt(c.where);
    if (c.where == kFastSelf) {
      ASSERT_TRUE(tactic_->CanGoRound());
    }
    if (c.where == kSlowSelf) {
      ASSERT_FALSE(tactic_->CanGoRound());
    }
    ASSERT_LT(tactic_->CombatSpeed_mps(), 100.0);
    ASSERT_GT(tactic_->CombatSpeed_mps(), 30.0);
    SetSkill(c.skill);
    GlobalBuildCfg().wwi_ver4202_snap = XmlBool{static_cast<uint8_t>(c.snapSwitch), 0};
    ScriptAll();
    tries_.clear();
    EXPECT_FALSE(Start(c.act, c.prev >= 0 ? Real(c.prev) : nullptr));
    ExpectLists(c.lists);
    EXPECT_EQ(tactic_->maneuver, nullptr);
    // The refusal ends the act at its next step, once (the recovery keeps no flag).
    EXPECT_EQ(tactic_->actRefused[c.act], c.act != ACT_recover);
    EXPECT_FALSE(tactic_->StepAct());
    EXPECT_FALSE(tactic_->actRefused[c.act]);
  }
  const std::vector<std::string> lines = LogLines();
  for (const char* start : {"EscapeFight_Init", "EvadePursuit_Init", "AvoidIntercept_Init", "FaceToFace_Init",
                            "GoRound_Init", "GunsD_InitEx", "Intercept_Init", "Neutral_Init", "Pursue_Init",
                            "PursueA_Init", "PursueB_Init", "Recover_Init", "Reverse_Init"})
    EXPECT_GE(Count(lines, std::string(start) + ": ManeuverInit failed"), 1) << start;
}

// The settings each act gives the manoeuvre it starts (the only real one; the others refuse).
TEST_F(CloseActsTest, TheActsSetTheirTurnsHeadingChangesAndTimeLimits) {
  struct Case {
    const char* name;
    int32_t act, skill, real;
    bool restart;      // gunsD started again from its step
    double low, high;  // the virage's heading change, the goRound's turn, or the time limits below
    double minLow = 0, minHigh = 0, maxLow = 0, maxHigh = 0;
  };
  const Case cases[] = {
      {"escape virage", ACT_escape, 2, MVR_VIRAGE, false, 80, 120},
      {"evade virage", ACT_evade, 2, MVR_VIRAGE, false, 145, 165},
      {"avoid virage", ACT_avoid, 2, MVR_VIRAGE, false, 100, 140},
      {"gunsD virage", ACT_gunsD, 2, MVR_VIRAGE, false, 80, 120},
      {"reverse novice virage", ACT_reverse, 1, MVR_VIRAGE, false, 120, 210},
      {"reverse veteran virage", ACT_reverse, 2, MVR_VIRAGE, false, 105, 180},
      {"reverse ace virage", ACT_reverse, 3, MVR_VIRAGE, false, 90, 150},
      {"escape vrille", ACT_escape, 2, MVR_VRILLE, false, 0, 0, 10, 15, 9999, 9999},
      {"escape sideslip", ACT_escape, 2, MVR_SIDE_SLIP, false, 0, 0, 12, 18, 9999, 9999},
      {"evade vrille", ACT_evade, 2, MVR_VRILLE, false, 0, 0, 10, 15, 10, 15},
      {"evade sideslip", ACT_evade, 2, MVR_SIDE_SLIP, false, 0, 0, 10, 15, 10, 15},
      {"gunsD stagger", ACT_gunsD, 2, MVR_STAGGER, false, 0, 0, 1, 3, 1, 3},
      {"gunsD stagger again", ACT_gunsD, 2, MVR_STAGGER, true, 0, 0, 5, 10, 15, 55},
      {"gunsD vrille again", ACT_gunsD, 2, MVR_VRILLE, true, 0, 0, 5, 10, 9, 9999},
      {"gunsD sideslip again", ACT_gunsD, 2, MVR_SIDE_SLIP, true, 0, 0, 5, 10, 5, 9999},
  };
  TheLcgRand().Seed(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int run = 0; run < 8; ++run) {
      Place(0, 600, 0);
      SetSkill(c.skill);
      ScriptAll({c.real});
      tactic_->current.act = tactic_->now.act = c.act;
      const bool started = c.restart ? tactic_->GunsD_InitEx(tactic_->current, false) : Start(c.act);
      ASSERT_TRUE(started);
      ASSERT_EQ(tactic_->maneuver, Real(c.real));
      if (c.real == MVR_VIRAGE) {
        const auto& v = static_cast<const ManeuverVirage&>(*tactic_->maneuver);
        EXPECT_TRUE(v.deltaHeadingTarget);
        EXPECT_GE(v.unsignedTargetDeltaHeading, c.low);
        EXPECT_LE(v.unsignedTargetDeltaHeading, c.high);
        if (c.act != ACT_reverse) {
          EXPECT_FALSE(v.useRanger);
        }
        continue;
      }
      const ManeuverBase& m = *tactic_->maneuver;
      EXPECT_GE(m.minTime_secs, c.minLow);
      EXPECT_LE(m.minTime_secs, c.minHigh);
      EXPECT_GE(m.maxTime_secs, c.maxLow);
      EXPECT_LE(m.maxTime_secs, c.maxHigh);
      // The evade's and the first guns defence's limits are one time; a sideslip started again
      // runs at most 10 s beyond its least (or without end).
      if (c.act == ACT_evade || (c.act == ACT_gunsD && !c.restart)) {
        EXPECT_EQ(m.minTime_secs, m.maxTime_secs);
      }
      if (c.real == MVR_SIDE_SLIP && c.restart && m.maxTime_secs != 9999.0) {
        EXPECT_LE(m.minTime_secs, 8.0);
        EXPECT_LE(m.maxTime_secs, m.minTime_secs + 10.0);
      }
    }
  }
}

TEST_F(CloseActsTest, TheGoRoundsTurnAndLabelByActAndSkill) {
  struct Case {
    const char* label;
    int32_t act, skill;
    double low, high;
  };
  const Case cases[] = {
      {"act_escapeFight", ACT_escape, 2, 80, 120}, {"act_evadePursuit", ACT_evade, 2, 145, 165},
      {"act_goRound", ACT_goRound, 1, 140, 220},   {"act_goRound", ACT_goRound, 2, 150, 210},
      {"act_goRound", ACT_goRound, 3, 160, 200},   {"act_reverse", ACT_reverse, 1, 120, 210}};
  TheLcgRand().Seed(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label << " skill " << c.skill);
    Place(0, 600, 0);
    SetSkill(c.skill);
    ScriptAll({MVR_GO_ROUND});
    ASSERT_TRUE(Start(c.act));
    const auto& g = dynamic_cast<const ManeuverGoRound&>(*tactic_->maneuver);
    EXPECT_STREQ(g.actLabel.CStr(), c.label);
    EXPECT_GE(g.turnTarget_deg, c.low);
    EXPECT_LE(g.turnTarget_deg, c.high);
    // High above the ground the low-altitude term gives no height offset.
    EXPECT_EQ(g.altOffset_met, 0.0);
  }
}

TEST_F(CloseActsTest, ThePursuitKeepsTheLeadOfAPursuitFlownBefore) {
  Place(0, 600, 0);
  ScriptAll({MVR_PURSUIT});
  auto& pursuit = static_cast<ManeuverPursuit&>(*Real(MVR_PURSUIT));
  for (int32_t act : {ACT_pursue, ACT_neutral}) {
    SCOPED_TRACE(ActText(act));
    pursuit.SetLead_secs(0.7);
    ASSERT_TRUE(Start(act, &pursuit));
    EXPECT_EQ(pursuit.lead_secs, 0.7);
    EXPECT_FALSE(pursuit.standardLead);
    ASSERT_TRUE(Start(act, scripted_[MVR_VIRAGE]));
    EXPECT_EQ(pursuit.lead_secs, 0.0);
    EXPECT_FALSE(pursuit.standardLead);
  }
  EXPECT_EQ(tactic_->pursueLead_secs, 0.0);
  // The avoid that falls back on the pursuit aims with the standard lead.
  ASSERT_TRUE(Start(ACT_avoid));
  EXPECT_TRUE(pursuit.standardLead);
}

TEST_F(CloseActsTest, TheInterceptsVirageTurnsOnTheInterceptPointWithThePreviousSide) {
  Place(0, 600, 0);
  ScriptAll({MVR_VIRAGE});
  auto& virage = static_cast<ManeuverVirage&>(*Real(MVR_VIRAGE));
  for (bool left : {true, false}) {
    ASSERT_TRUE(virage.InitMvr(*tactic_, left));
    ASSERT_TRUE(tactic_->ManeuverIs(&virage, MVR_VIRAGE, true));
    ASSERT_TRUE(Start(ACT_interc, &virage));
    EXPECT_EQ(virage.turnLeft, left);
    EXPECT_TRUE(virage.pitchControl);
    EXPECT_TRUE(virage.headingControl);
    EXPECT_EQ(virage.targetPitch, tactic_->geoIntercept.depression_deg);
    EXPECT_EQ(virage.targetHeading, tactic_->geoIntercept.bearing_deg);
    EXPECT_FALSE(virage.useRanger);
  }
}

// Escape, evade and avoid: a pursuit that runs on starts the act again once 5 s have passed in
// it; away from the act the step goes on only while the manoeuvre can recover.
TEST_F(CloseActsTest, TheBreakAwaysStartAgainAfterFiveSecondsOfThePursuit) {
  for (int32_t act : {ACT_escape, ACT_evade, ACT_avoid}) {
    SCOPED_TRACE(ActText(act));
    Place(0, 600, 0);
    ScriptAll();
    scripted_[MVR_PURSUIT]->accepts = true;
    ASSERT_TRUE(Start(act));
    ASSERT_EQ(tactic_->maneuver, scripted_[MVR_PURSUIT]);
    tries_.clear();
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(tactic_->StepAct());
    EXPECT_TRUE(tries_.empty());
    EXPECT_TRUE(tactic_->StepAct());
    EXPECT_FALSE(tries_.empty());
    EXPECT_EQ(tactic_->maneuver, scripted_[MVR_PURSUIT]);
    const double restarted = act == ACT_escape  ? tactic_->escapeTime_secs
                             : act == ACT_evade ? tactic_->evadeTime_secs
                                                : tactic_->avoidTime_secs;
    EXPECT_EQ(restarted, 0.0);
    // Another act is chosen now: the act ends unless the manoeuvre recovers first.
    tactic_->now.act = ACT_neutral;
    EXPECT_FALSE(tactic_->StepAct());
    scripted_[MVR_PURSUIT]->recovers = true;
    EXPECT_TRUE(tactic_->StepAct());
    // The manoeuvre's end ends the act.
    tactic_->now.act = act;
    scripted_[MVR_PURSUIT]->goesOn = false;
    EXPECT_FALSE(tactic_->StepAct());
  }
}

TEST_F(CloseActsTest, TheGoRoundActEndsAfterThirtySecondsWithATimeoutLine) {
  Place(0, 600, 0);
  ScriptAll();
  scripted_[MVR_GO_ROUND]->accepts = true;
  ASSERT_TRUE(Start(ACT_goRound));
  for (int i = 0; i < 480; ++i) ASSERT_TRUE(tactic_->StepAct()) << i;
  EXPECT_FALSE(tactic_->StepAct());
  EXPECT_NEAR(tactic_->goRoundTime_secs, 30.0625, 1e-9);
  // The real goRound, still turning at the time-out, is recorded.
  Place(0, 600, 0);
  ScriptAll({MVR_GO_ROUND});
  ASSERT_TRUE(Start(ACT_goRound));
  tactic_->goRoundTime_secs = 30.0;
  EXPECT_FALSE(tactic_->StepAct());
  const std::vector<std::string> lines = LogLines();
  const int at = Find(lines, "\tactGoRound\tgoRound\t");
  ASSERT_GE(at, 0);
  const std::string& line = lines[at];
  EXPECT_NE(line.find(std::string("\t") + Id(*own_).CStr() + "\t"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("\t") + Id(*other_).CStr() + "\t"), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 8), "\ttimeout");
}

// gunsD starts again each time its manoeuvre ends while it stays the chosen act, then without the
// manoeuvre just flown and with the vrille and the sideslip; a refused restart ends the act at
// the next step.
TEST_F(CloseActsTest, TheGunsDefenceStartsAgainWithTheVrilleAndTheSideslip) {
  Place(0, 600, 0);
  SetSkill(2);
  ScriptAll();
  scripted_[MVR_VIRAGE]->accepts = true;
  ASSERT_TRUE(Start(ACT_gunsD));
  ASSERT_EQ(tactic_->maneuver, scripted_[MVR_VIRAGE]);
  EXPECT_TRUE(tactic_->StepAct());
  scripted_[MVR_VIRAGE]->goesOn = false;
  tries_.clear();
  EXPECT_TRUE(tactic_->StepAct());
  ExpectLists({{{MVR_REVERSE_UNDER, 1}, {MVR_STAGGER, 1}, {MVR_VRILLE, 1}, {MVR_SIDE_SLIP, 1}},
               {{MVR_STAGGER, 1}, {MVR_GO_ROUND, 1}}});
  EXPECT_TRUE(tactic_->actRefused[ACT_gunsD]);
  EXPECT_FALSE(tactic_->StepAct());
  EXPECT_FALSE(tactic_->actRefused[ACT_gunsD]);
  // Out of the act: the end of the manoeuvre ends it; while it flies, its recovery decides.
  ASSERT_TRUE(Start(ACT_gunsD));
  tactic_->now.act = ACT_neutral;
  EXPECT_FALSE(tactic_->StepAct());
  scripted_[MVR_VIRAGE]->goesOn = true;
  scripted_[MVR_VIRAGE]->recovers = true;
  EXPECT_TRUE(tactic_->StepAct());
}

TEST_F(CloseActsTest, AStartClearsAnEarlierRefusal) {
  Place(0, 600, 0);
  ScriptAll();
  EXPECT_FALSE(Start(ACT_reverse));
  ASSERT_TRUE(tactic_->actRefused[ACT_reverse]);
  scripted_[MVR_VIRAGE]->accepts = true;
  ASSERT_TRUE(Start(ACT_reverse));
  EXPECT_TRUE(tactic_->StepAct());
  EXPECT_NEAR(tactic_->reverseTime_secs, kWorldStep, 1e-12);
}

// The intercept and the pursuit switch to the virage while he is well off the nose (not a novice)
// and back once he is near it with the wings not steeply banked; the manoeuvre flies once a step.
TEST_F(CloseActsTest, InterceptAndPursueSwitchBetweenTheVirageAndTheirOwnManoeuvre) {
  for (int32_t act : {ACT_interc, ACT_pursue}) {
    SCOPED_TRACE(ActText(act));
    const int32_t own = act == ACT_interc ? MVR_INTERCEPT : MVR_PURSUIT;
    Place(600, 0, 0, 90);
    SetSkill(2);
    ScriptAll({MVR_VIRAGE});
    scripted_[own]->accepts = true;
    ASSERT_TRUE(Start(act));
    ASSERT_EQ(tactic_->maneuver, scripted_[own]);
    // Abeam: the virage takes over, on the intercept point or on the guns' aim.
    EXPECT_TRUE(tactic_->StepAct());
    ASSERT_EQ(tactic_->maneuver, Real(MVR_VIRAGE));
    const auto& v = static_cast<const ManeuverVirage&>(*Real(MVR_VIRAGE));
    EXPECT_TRUE(v.pitchControl);
    EXPECT_TRUE(v.headingControl);
    EXPECT_EQ(v.useRanger, act == ACT_pursue);
    if (act == ACT_interc) {
      EXPECT_EQ(v.targetHeading, tactic_->geoIntercept.bearing_deg);
    }
    // A novice stays with his own manoeuvre.
    SetSkill(1);
    ASSERT_TRUE(Start(act));
    EXPECT_TRUE(tactic_->StepAct());
    EXPECT_EQ(tactic_->maneuver, scripted_[own]);
    // Ahead: from the virage back to the act's own manoeuvre.
    Place(0, 600, 0);
    ScriptAll({MVR_VIRAGE});
    scripted_[own]->accepts = true;
    ASSERT_TRUE(Real(MVR_VIRAGE)->InitMvr(*tactic_, false));
    ASSERT_TRUE(Start(act));
    ASSERT_TRUE(tactic_->AttemptMvrSwitch(Real(MVR_VIRAGE)));
    EXPECT_TRUE(tactic_->StepAct());
    EXPECT_EQ(tactic_->maneuver, scripted_[own]);
    EXPECT_EQ(scripted_[own]->performs, 1);
    for (int i = 0; i < 9; ++i) tactic_->StepAct();
    EXPECT_EQ(scripted_[own]->performs, 10);
  }
}

// The neutral virage by the azimuth: beyond the wide one it turns freely; beyond the middle one on
// the guns' pitch; beyond the narrow one on their pitch and heading; inside it the pursuit takes
// over without lead.
TEST_F(CloseActsTest, TheNeutralViragesControlsByTheAzimuth) {
  struct Case {
    double azimuth;
    bool pitch, heading, pursuit;
  };
  const Case cases[] = {{100, false, false, false},
                        {75, true, false, false},
                        {45, true, true, false},
                        {10, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuth);
    const double a = c.azimuth / 57.29577951308232;
    Place(600 * std::sin(a), 600 * std::cos(a), 0, c.azimuth);
    SetSkill(2);
    ScriptAll({MVR_VIRAGE, MVR_PURSUIT});
    ASSERT_TRUE(Real(MVR_VIRAGE)->InitMvr(*tactic_, false));
    ASSERT_TRUE(Start(ACT_neutral, Real(MVR_VIRAGE)));
    ASSERT_EQ(tactic_->maneuver, Real(MVR_VIRAGE));
    tactic_->neutralMode = 0;
    tactic_->stalemateTimer_secs = 100.0;
    auto& v = static_cast<ManeuverVirage&>(*Real(MVR_VIRAGE));
    v.SetPitchDownSafety(false);
    tactic_->StepAct();
    if (c.pursuit) {
      ASSERT_EQ(tactic_->maneuver, Real(MVR_PURSUIT));
      const auto& p = static_cast<const ManeuverPursuit&>(*Real(MVR_PURSUIT));
      EXPECT_EQ(p.lead_secs, 0.0);
      EXPECT_FALSE(p.standardLead);
      continue;
    }
    ASSERT_EQ(tactic_->maneuver, Real(MVR_VIRAGE));
    EXPECT_EQ(v.pitchControl, c.pitch);
    EXPECT_EQ(v.headingControl, c.heading);
    EXPECT_TRUE(v.pitchDownSafety);
  }
}

// A roll-under the neutral act started that has pulled out hands over to the pursuit without lead,
// as a finished virage does, instead of being stepped on when it steers nothing.
TEST_F(CloseActsTest, TheNeutralActPursuesOnceItsRollUnderHasPulledOut) {
  Place(0, 600, 0);
  SetSkill(2);
  ScriptAll({MVR_PURSUIT});
  ASSERT_TRUE(Start(ACT_neutral, Real(MVR_PURSUIT)));
  tactic_->stalemateTimer_secs = 100.0;
  Scripted& under = *scripted_[MVR_REVERSE_UNDER];
  under.accepts = true;
  ASSERT_TRUE(tactic_->AttemptMvrSwitch(&under));
  EXPECT_TRUE(tactic_->StepAct());
  ASSERT_EQ(tactic_->maneuver, &under) << "still rolling under";
  under.goesOn = false;
  EXPECT_TRUE(tactic_->StepAct());
  ASSERT_EQ(tactic_->maneuver, Real(MVR_PURSUIT));
  EXPECT_EQ(static_cast<const ManeuverPursuit&>(*Real(MVR_PURSUIT)).lead_secs, 0.0);
  tactic_->StepAct();
  EXPECT_EQ(under.performs, 2);
}

// Each stalemate narrows the neutral azimuths (in normal mode) or steepens the climbing turn's
// bias (in mode 3), each by its own step, down to its floor and no further.
TEST_F(CloseActsTest, StalematesNarrowTheAzimuthsOrSteepenTheClimbToTheirFloors) {
  Place(0, 600, 0);
  ScriptAll();
  scripted_[MVR_PURSUIT]->accepts = true;
  ASSERT_TRUE(Start(ACT_neutral));
  TheLcgRand().Seed(23);
  int narrowed = 0, steepened = 0;
  for (int i = 0; i < 200; ++i) {
    tactic_->neutralMode = 0;
    tactic_->neutralWide_deg = 90.0;
    tactic_->neutralMid_deg = 60.0;
    tactic_->neutralNarrow_deg = 30.0;
    tactic_->neutralPitchBias_deg = 0.0;
    tactic_->Neutral_Stalemate();
    if (tactic_->neutralMode == 3) {
      ++steepened;
      EXPECT_GE(tactic_->neutralPitchBias_deg, -6.0);
      EXPECT_LE(tactic_->neutralPitchBias_deg, -3.0);
      EXPECT_EQ(tactic_->neutralWide_deg, 90.0);
    } else if (tactic_->neutralMode == 0) {
      ++narrowed;
      EXPECT_GE(tactic_->neutralWide_deg, 79.0);
      EXPECT_LE(tactic_->neutralWide_deg, 84.0);
      EXPECT_GE(tactic_->neutralMid_deg, 51.0);
      EXPECT_LE(tactic_->neutralMid_deg, 55.0);
      EXPECT_GE(tactic_->neutralNarrow_deg, 23.0);
      EXPECT_LE(tactic_->neutralNarrow_deg, 26.0);
      EXPECT_EQ(tactic_->neutralPitchBias_deg, 0.0);
    }
  }
  EXPECT_GT(narrowed, 50);
  EXPECT_GT(steepened, 50);
  for (int i = 0; i < 60; ++i) {
    tactic_->neutralMode = 0;
    tactic_->Neutral_Stalemate();
  }
  EXPECT_GT(tactic_->neutralWide_deg, 49.0);
  EXPECT_LE(tactic_->neutralWide_deg, 60.0);
  EXPECT_GT(tactic_->neutralMid_deg, 31.0);
  EXPECT_LE(tactic_->neutralMid_deg, 40.0);
  EXPECT_GT(tactic_->neutralNarrow_deg, 13.0);
  EXPECT_LE(tactic_->neutralNarrow_deg, 20.0);
  EXPECT_GT(tactic_->neutralPitchBias_deg, -31.0);
  EXPECT_LE(tactic_->neutralPitchBias_deg, -25.0);
}

TEST_F(CloseActsTest, TheBreakSideByBankThenAspectThenChance) {
  Place(0, 600, 0);
  struct Case {
    double roll_deg, aspect_deg;
    bool left;
  };
  const Case cases[] = {{10, -30, true}, {-10, 30, false}, {0, -10, false}, {0, 10, true}, {4, 6, true}};
  for (const Case& c : cases) {
    own_->roll = c.roll_deg / 57.29577951308232;
    tactic_->geoNow.aspect_deg = c.aspect_deg;
    EXPECT_EQ(tactic_->ChooseTurnSide(), c.left) << c.roll_deg << " " << c.aspect_deg;
  }
  own_->roll = 0.0;
  tactic_->geoNow.aspect_deg = 0.0;
  int left = 0;
  TheLcgRand().Seed(29);
  for (int i = 0; i < 400; ++i) left += tactic_->ChooseTurnSide();
  EXPECT_NEAR(left, 200, 40);
}

// The chases go on while their manoeuvre does, and give way (after its recovery) to a defensive
// or far act chosen now; the run-away pursuit B starts to the right and escapes at once.
TEST_F(CloseActsTest, TheChasesGiveWayToDefensiveAndFarActs) {
  Place(0, 600, 0);
  ScriptAll();
  scripted_[MVR_PURSUIT_B]->accepts = true;
  ASSERT_TRUE(Start(ACT_pursueB));
  EXPECT_TRUE(scripted_[MVR_PURSUIT_B]->turnLeft);
  EXPECT_TRUE(tactic_->StepAct());
  for (int32_t act : {ACT_avoid, ACT_escape, ACT_evade, ACT_farAbove, ACT_farApproach, ACT_farBelow,
                      ACT_farPursue, ACT_T2F, ACT_gunsD}) {
    tactic_->now.act = act;
    EXPECT_FALSE(tactic_->StepAct()) << ActText(act);
  }
  tactic_->now.act = ACT_neutral;
  EXPECT_TRUE(tactic_->StepAct());
  ASSERT_TRUE(tactic_->PursueB_InitForEscape(tactic_->current));
  EXPECT_FALSE(scripted_[MVR_PURSUIT_B]->turnLeft);
}

// A stall flown for the escape's vrille (the settings' substitute) that the act asks to recover,
// once another act is chosen, centres its controls, levels out and ends, and with it the act.
TEST_F(CloseActsTest, AStallAskedToRecoverLevelsOutAndEndsItsAct) {
  Place(0, 600, 0);
  ScriptAll({MVR_STALL});
  ManeuverSelectionRecord& vrille = SimulationXML().ai.maneuvers.vrille;
  vrille.novice = vrille.veteran = vrille.ace = vrille.acePlus = 0.0;
  vrille.substitute = MVR_STALL;
  ASSERT_TRUE(Start(ACT_escape));
  ASSERT_EQ(tactic_->maneuver, Real(MVR_STALL));
  EXPECT_TRUE(tactic_->StepAct());
  tactic_->now.act = ACT_neutral;
  int steps = 0;
  while (steps < 400 && tactic_->StepAct()) ++steps;
  EXPECT_LT(steps, 400) << Real(MVR_STALL)->StateText().CStr();
  EXPECT_STREQ(Real(MVR_STALL)->StateText().CStr(), "stall|done");
}

// A manoeuvre in a state it does not know ends with an error line naming the aircraft, the state
// and the height, from its step and from a recovery request alike.
TEST_F(CloseActsTest, AnUnknownStateEndsTheManoeuvreWithAnErrorLine) {
  Place(0, 600, 0);
  const struct {
    int32_t code;
    bool recoveryRequest;
    const char* message;
    const char* stateText;
  } cases[] = {
      {MVR_SNAP, false, "Perform: Invalid Snap state", "snap|?"},
      {MVR_SNAP, true, "BeginRecovery: Invalid Snap state", "snap|?"},
      {MVR_RECOVER, false, "Invalid Recover state", "Rcvr|????"},
      {MVR_PURSUIT_A, false, "Invalid PursuitA mode", "P|????"},
      {MVR_PURSUIT_B, false, "Invalid PursuitB mode", "P|????"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ManeuverBase* m = tactic_->Maneuver(c.code);
    // A level aircraft needs no recovery: the recover is given only its common start.
    if (c.code == MVR_RECOVER) {
      m->InitBase(*tactic_, false, 0);
    } else {
      ASSERT_TRUE(m->InitMvr(*tactic_, false));
    }
    m->state = 9;
    EXPECT_FALSE(c.recoveryRequest ? m->BeginRecovery() : m->Perform(*tactic_));
    KdString line;
    line.Format("\t0x%08X\t%s\t%s\t%s\t0x00000009\tAGL\t", own_->objectId, own_->name.c_str(), c.message,
                c.stateText);
    EXPECT_EQ(Count(LogLines(), line.CStr()), 1) << line.CStr();
  }
}

// The recover act on an aircraft that never comes level gives up after the recovery's 10 s, once
// its controls are centred.
TEST_F(CloseActsTest, TheRecoveryGivesUpAfterTenSeconds) {
  Place(0, 600, 0);
  own_->fd->autopilotSet.apBank_deg = 60.0;
  ASSERT_TRUE(Start(ACT_recover));
  ASSERT_EQ(tactic_->maneuver, Real(MVR_RECOVER));
  // The steps flown centring and levelling, by the state each began in.
  int centring = 0, levelling = 0;
  for (int32_t before = 1; centring < 400 && levelling < 400; ++(before == 1 ? centring : levelling)) {
    before = Real(MVR_RECOVER)->state;
    if (!tactic_->StepAct()) break;
  }
  EXPECT_LT(centring, 400);
  EXPECT_EQ(levelling, 160) << "levelling steps of 1/16 s before the one that gave up";
  EXPECT_STREQ(Real(MVR_RECOVER)->StateText().CStr(), "Rcvr|done");
}

// The reverse act's roll-under, rolling right past the vertical while it pulls, centres its
// ailerons for the inverted pull in that same step.
TEST_F(CloseActsTest, TheRollUnderCentresItsAileronsInTheStepItPassesTheVertical) {
  PlaceAt(kFarBelowNose);
  SetSkill(3);
  ScriptAll({MVR_REVERSE_UNDER});
  ASSERT_TRUE(Start(ACT_reverse));
  ManeuverBase& under = *Real(MVR_REVERSE_UNDER);
  ASSERT_EQ(tactic_->maneuver, &under);
  ASSERT_FALSE(under.turnLeft);
  AutopilotSetState& attitude = own_->fd->autopilotSet;
  // Rolled to 80 degrees right and rolling on fast: past its roll target, it pulls.
  attitude.apBank_deg = -80.0;
  attitude.apBankRate_dps = -180.0;
  ASSERT_TRUE(tactic_->StepAct());
  ASSERT_STREQ(under.StateText().CStr(), "RevUn|inverting");
  const double aileron = Aileron_pct(*own_->fd);
  attitude.apBank_deg = -95.0;
  ASSERT_TRUE(tactic_->StepAct());
  EXPECT_STREQ(under.StateText().CStr(), "RevUn|inverted");
  EXPECT_LT(Aileron_pct(*own_->fd), aileron);
}

}  // namespace
}  // namespace vrt::test
