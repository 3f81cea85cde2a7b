// The turns and climbs on air-started S.E.5s in the library's world: the virage flown to its
// heading target and its bank caps on hand-set attitudes, the chandelle's and the goRound's ends,
// and the spiral in's aim point against an opponent low over the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/core/MathUtil.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

// A fight that flies one manoeuvre, step by step, until it ends; `each` looks on after every step
// it flew.
class OneManeuver : public TacticsA2A {
 public:
  using TacticsA2A::TacticsA2A;
  void Think() override {
    if (opponent) {
      UpdateGeometry(false);
      AssessSituations();
    }
    if (maneuver && going) {
      going = maneuver->Perform(*this);
      ++steps;
      if (each) each();
    }
  }
  bool going = true;
  int steps = 0;
  std::function<void()> each;
};

class TurnsTest : public ::testing::Test {
 protected:
  // Ours at `alt` m heading north; the other (of the same side) `north` m ahead, `dy` m off our
  // height, heading north.
  void Place(double alt, double north = 800.0, double dy = 0.0) {
    FighterPairStart start;
    start.first = KdVec3{200000, alt, 5600000, 0};
    std::tie(own_, other_) = PlaceFighterPair(world_, 0.0, north, 0.0, dy, start);
    // An earlier pair goes on flying: its pilot keeps its fight.
    if (fight_) earlier_.push_back(std::move(fight_));
    fight_ = std::make_unique<OneManeuver>(own_->ai.get());
    fight_->SetOpponent(own_, other_);
    fight_->UpdateGeometry(false);
    fight_->AssessSituations();
  }
  FullAIPilot& Pilot() { return *dynamic_cast<FullAIPilot*>(own_->ai.get()); }
  AP_ControllerSet& Ap() { return *Pilot().autopilot; }
  AutopilotSetState& Attitude() { return own_->fd->autopilotSet; }
  // Hands the pilot's controls to the fight, flying `m` from now on.
  void Fly(ManeuverBase* m) {
    fight_->maneuver = m;
    Pilot().aiFlies = 1;
    Pilot().tactic = fight_.get();
  }
  void RunFor(double secs) {
    world_.RunUntil(TheObjectWorld().gameClock + secs, [] {});
  }
  ManeuverVirage& Virage() { return *static_cast<ManeuverVirage*>(fight_->Maneuver(MVR_VIRAGE)); }

  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<OneManeuver> fight_;
  std::vector<std::unique_ptr<OneManeuver>> earlier_;
};

TEST_F(TurnsTest, AViragesHeadingTargetEndsItOnTheFirstStepPastTheTarget) {
  struct Case {
    bool left;
    double target;
  };
  for (const Case c : {Case{true, 270.0}, Case{false, 90.0}}) {
    SCOPED_TRACE(c.left ? "left" : "right");
    Place(1500.0);
    ManeuverVirage& v = Virage();
    ASSERT_TRUE(v.InitMvr(*fight_, c.left));
    v.SetHeadingControl(c.target);
    std::string text;
    double lastDelta = 0.0, beforeLast = 0.0;
    double heading = 0.0;
    fight_->each = [&] {
      beforeLast = lastDelta;
      lastDelta = v.deltaHeading;
      text = v.StateText().CStr();
      heading = own_->GetHeading_deg();
    };
    Fly(&v);
    RunFor(30.0);
    EXPECT_FALSE(fight_->going);
    EXPECT_EQ(text.rfind(c.left ? "virage|Hdg+!L" : "virage|Hdg+!R", 0), 0u) << text;
    // The step that ended it saw the target behind; the step before still ahead.
    EXPECT_GT(lastDelta * (c.left ? 1.0 : -1.0), 0.0);
    EXPECT_LE(beforeLast * (c.left ? 1.0 : -1.0), 0.0);
    EXPECT_LT(std::fabs(WrapAngle180(heading - c.target)), 10.0);
    EXPECT_NEAR(std::fabs(v.turned_deg), 90.0, 10.0);
    // It held the turn after rolling in, on coordinated rudder.
    EXPECT_TRUE(v.goodAilerons && v.goodRoll);
  }
}

TEST_F(TurnsTest, AVirageWithAHeadingChangeEndsOnceTurnedThatFar) {
  Place(1500.0);
  ManeuverVirage& v = Virage();
  ASSERT_TRUE(v.InitMvr(*fight_, false));
  v.SetDeltaHeadingTarget(60.0);
  const double start = own_->GetHeading_deg();
  double heading = start;
  fight_->each = [&] { heading = own_->GetHeading_deg(); };
  Fly(&v);
  RunFor(30.0);
  EXPECT_FALSE(fight_->going);
  EXPECT_EQ(v.state, ManeuverVirage::kTurned);
  EXPECT_FALSE(fight_->ManeuverIs(&v, MVR_VIRAGE, true));
  EXPECT_NEAR(WrapAngle180(heading - start), 60.0, 5.0);
}

// One step on a hand-set attitude: the bank the virage asks for.
TEST_F(TurnsTest, TheViragesBankCapsByPitchAndHeightAboveGround) {
  Place(1500.0);
  const double rollLimit = RollLimit_deg(*own_->fd);
  ASSERT_LT(rollLimit / 3.0, 70.0);
  struct Case {
    const char* name;
    double pitch;
    bool safety;
    double expected;
  };
  const Case cases[] = {
      {"45 nose-down: a third of the roll limit", 45.0, true, rollLimit / 3.0},
      {"45 nose-down without the safety", 45.0, false, 80.0},
      {"halfway to 45 nose-down", 22.5, true, (80.0 + rollLimit / 3.0) / 2.0},
      {"20 nose-up", -20.0, true, 80.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManeuverVirage& v = Virage();
    Attitude().apPitch_deg = 0.0;
    Attitude().apBank_deg = 0.0;
    ASSERT_TRUE(v.InitMvr(*fight_, true));
    v.SetPitchDownSafety(c.safety);
    Attitude().apPitch_deg = c.pitch;
    EXPECT_TRUE(v.Perform(*fight_));
    EXPECT_NEAR(v.targetRoll, c.expected, 1e-6);
    EXPECT_NEAR(Ap().rollLoop.desRoll, c.expected, 1e-6);
  }
}

TEST_F(TurnsTest, NearTheGroundTheViragesBankStaysWithinTheRollLimit) {
  for (const double agl : {50.0, 400.0}) {
    SCOPED_TRACE(agl);
    Place(1000.0);
    own_->fd->heightAboveGround_ft = agl / 0.3048;
    fight_->SetOpponent(own_, nullptr);
    ManeuverVirage& v = Virage();
    Attitude().apPitch_deg = Attitude().apPitchRate_dps = 0.0;
    Attitude().apBank_deg = -90.0;
    ASSERT_TRUE(v.InitMvr(*fight_, false));
    // A steep pitch target in the held turn asks for far more bank than any cap.
    v.SetPitchControl(80.0);
    v.state = ManeuverVirage::kMaintain;
    v.maxRoll_deg = 170.0;
    EXPECT_TRUE(v.Perform(*fight_));
    const double rollLimit = RollLimit_deg(*own_->fd);
    if (agl < 100.0)
      EXPECT_NEAR(-v.targetRoll, rollLimit, 1e-6);
    else
      EXPECT_NEAR(-v.targetRoll, 165.0, 1e-6);
  }
}

TEST_F(TurnsTest, ANoseHighVirageStartsPullingAtOnce) {
  // A right turn from a left bank: without the nose high the roll must come round first.
  for (const double pitch : {-40.0, 0.0}) {
    SCOPED_TRACE(pitch);
    Place(1500.0);
    Attitude().apPitch_deg = pitch;
    Attitude().apBank_deg = 30.0;
    ManeuverVirage& v = Virage();
    ASSERT_TRUE(v.InitMvr(*fight_, false));
    EXPECT_EQ(v.dangerousPitchUp, pitch < -30.0);
    EXPECT_TRUE(v.Perform(*fight_));
    EXPECT_NEAR(v.targetElevator, pitch < -30.0 ? 75.0 : 0.0, 1e-6);
  }
}

TEST_F(TurnsTest, TheVirageRefusesASteepPitchOrABankTheWrongWayRound) {
  Place(1500.0);
  struct Case {
    double pitch, bank;
    bool left, accepts;
  };
  const Case cases[] = {{46.0, 0.0, true, false},   {-46.0, 0.0, false, false}, {44.0, 0.0, true, true},
                        {0.0, 120.0, false, true},  {0.0, 120.0, true, false},  {0.0, -120.0, true, true},
                        {0.0, -120.0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.bank << " " << c.left);
    Attitude().apPitch_deg = c.pitch;
    Attitude().apBank_deg = c.bank;
    EXPECT_EQ(Virage().InitMvr(*fight_, c.left), c.accepts);
  }
}

TEST_F(TurnsTest, AChandelleEndsByItsTurnTargetOrElseOnlyByItsTime) {
  struct Case {
    double target;  // 0: none set
    int steps;
  };
  for (const Case c : {Case{0.0, 81}, Case{30.0, 0}}) {
    SCOPED_TRACE(c.target);
    Place(1500.0);
    auto& ch = *static_cast<ManeuverChandelle*>(fight_->Maneuver(MVR_CHANDELLE));
    ASSERT_TRUE(ch.InitMvr(*fight_, true));
    ch.SetTimeLimits(0.0, 5.0);
    if (c.target > 0.0) ch.SetTurnTarget(c.target);
    const double alt = own_->GetAltitude_met();
    Fly(&ch);
    EXPECT_TRUE(fight_->ManeuverIs(&ch, MVR_CHANDELLE, true));
    RunFor(8.0);
    EXPECT_FALSE(fight_->going);
    EXPECT_TRUE(ch.done);
    EXPECT_FALSE(fight_->ManeuverIs(&ch, MVR_CHANDELLE, true));
    if (c.steps) {
      // 5 s of 1/16 s steps, and one more to pass it.
      EXPECT_EQ(fight_->steps, c.steps);
      EXPECT_GT(own_->GetAltitude_met(), alt);
      EXPECT_LT(ch.turned_deg, -30.0);
    } else {
      EXPECT_LT(fight_->steps, 81);
      EXPECT_LT(ch.turned_deg, -30.0);
    }
  }
}

TEST_F(TurnsTest, AGoRoundToTheRightIsDoneOnceTurnedPast175Degrees) {
  Place(1500.0, 800.0, 100.0);
  auto& g = *static_cast<ManeuverGoRound*>(fight_->Maneuver(MVR_GO_ROUND));
  ASSERT_TRUE(g.InitMvr(*fight_, false));
  double heading = own_->GetHeading_deg(), turned = 0.0, turnedAtDone = 0.0, turnedBefore = 0.0;
  bool wasDone = false;
  fight_->each = [&] {
    const double h = own_->GetHeading_deg();
    turned += WrapAngle180(h - heading);
    heading = h;
    if (g.done && !wasDone) turnedAtDone = g.turned_deg;
    if (!g.done) turnedBefore = g.turned_deg;
    wasDone = g.done;
  };
  Fly(&g);
  RunFor(10.0);
  // It never ends by itself; the act watches its done flag.
  EXPECT_TRUE(fight_->going);
  EXPECT_TRUE(g.done);
  EXPECT_FALSE(fight_->ManeuverIs(&g, MVR_GO_ROUND, true));
  EXPECT_GT(turnedAtDone, 175.0);
  EXPECT_LE(turnedBefore, 175.0);
  // The sum of the heading rates follows the heading itself.
  EXPECT_NEAR(g.turned_deg, turned, 10.0);
  // A level turn toward the opponent's height at the roll limit.
  EXPECT_NEAR(Ap().rollLoop.desRoll, -RollLimit_deg(*own_->fd), 1e-6);
  EXPECT_NEAR(Ap().altitude.desAlt, other_->GetAltitude_met(), 1e-6);
}

TEST_F(TurnsTest, ASpiralInNeverAimsBelowAnOpponentLowOverTheGround) {
  struct Case {
    double agl;
    bool someBelow;
  };
  for (const Case c : {Case{100.0, false}, Case{1500.0, true}}) {
    SCOPED_TRACE(c.agl);
    Place(1000.0, 1500.0, 0.0);
    for (Aircraft* a : {own_, other_}) {
      const KdVec3 at = a->GetPosition_met();
      a->SetPosition_met(KdVec3{at.x, TerrainHeightAt_met(at) + c.agl, at.z, 0});
    }
    fight_->UpdateGeometry(false);
    ManeuverBase* spiral = fight_->Maneuver(MVR_SPIRAL_IN);
    int below = 0;
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(spiral->InitMvr(*fight_, true));
      EXPECT_STREQ(spiral->StateText().CStr(), "SpiralIn|init");
      Fly(spiral);
      fight_->going = true;
      fight_->Think();
      below += Ap().altitude.desAlt < other_->GetAltitude_met() - 1e-6;
    }
    EXPECT_EQ(below > 0, c.someBelow) << below;
  }
}

}  // namespace
}  // namespace vrt::test
