// The dummy gun stations' animations on stations of the test's own: the inline-engine shakes and
// their periods, the engine vibration's amplitude and cues, the random jitter, the pilot's head
// while the guns fire, the observers' slump, and an AI aircraft's stations. Expected angles are
// worked out by hand from the limits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "simlib/combat/crew/FixedGunAnimations.h"
#include "simlib/worldobjects/WorldServices.h"

using namespace vrt;

namespace {

struct Station : AnimatedStation {
  Station(const char* gun, AnimationLimits limits) : name(gun), limits(limits) {}
  KdString GunShortName() const override { return name.c_str(); }
  int32_t BarrelCount() const override { return barrels; }
  AnimationLimits Limits() const override { return limits; }
  double Turn_deg() const override { return turn; }
  double Elevation_deg() const override { return elevation; }
  void SetGunAngles(double t, double el) override {
    turn = t;
    elevation = el;
    set.emplace_back(t, el);
  }
  bool TriggerHeld() const override { return trigger; }
  bool FixedGunFound() const override { return true; }
  int32_t JamState() const override { return jam; }
  int32_t FirstBarrelRounds() const override { return rounds; }
  int32_t& LookElevation() override { return lookElevation; }
  int32_t& LookTurn() override { return lookTurn; }

  std::string name;
  AnimationLimits limits;
  int32_t barrels = 1;
  double turn = 0.0, elevation = 0.0;
  bool trigger = false;
  int32_t jam = 0, rounds = 100;
  int32_t lookElevation = 0, lookTurn = 0;
  std::vector<std::pair<double, double>> set;
};

class FixedGunAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheLcgRand().Seed(77);
    ThePilotLookState() = PilotLookState{};
    in_.player = true;
    in_.engineCount = 1;
  }
  void Step(const std::vector<AnimatedStation*>& stations, int steps = 1) {
    for (int i = 0; i < steps; ++i)
      AnimateStations(in_, stations, [this](const char* cue) { cues_.push_back(cue); });
  }

  AnimationInputs in_;
  std::vector<std::string> cues_;
};

// S = 16: at 600 rpm the first engine's shake comes every ninth step (period 8), from 1200 rpm on
// every step; each shake swings the node by a tenth of the limits. At rpm 1 nothing moves.
TEST_F(FixedGunAnimationsTest, InlineEngineShakesAtItsPeriod) {
  Station engine("fixed_gun_inline_engine1", {-30.0, 20.0, -40.0, 60.0, 16.0});
  in_.rpm[0] = 600;
  Step({&engine}, 27);
  ASSERT_EQ(engine.set.size(), 3u);
  // From (0, 0): both count as -5, so the up and right tenths are added; then the down and left.
  EXPECT_EQ(engine.set[0], std::make_pair(-5.0 + 2.0, -5.0 + 6.0));
  EXPECT_EQ(engine.set[1], std::make_pair(-3.0 + 2.0, 1.0 - 4.0));
  EXPECT_EQ(engine.set[2], std::make_pair(-1.0 - 3.0, -3.0 + 6.0));

  engine.set.clear();
  in_.rpm[0] = 1200;
  Step({&engine}, 4);
  EXPECT_EQ(engine.set.size(), 4u);

  engine.set.clear();
  in_.rpm[0] = 1;
  Step({&engine}, 20);
  EXPECT_TRUE(engine.set.empty());
}

// The second engine's shake is ±5 degrees: (0, 0) goes to (5, 5), (-5, -5), (5, 5); it follows
// engine 2 only.
TEST_F(FixedGunAnimationsTest, SecondInlineEngineSwingsFiveDegrees) {
  Station engine("Fixed_Gun_Inline_Engine2", {-30.0, 20.0, -40.0, 60.0, 16.0});
  in_.rpm[0] = 2000;
  Step({&engine}, 3);
  EXPECT_TRUE(engine.set.empty());
  in_.rpm[1] = 1500;
  in_.engineCount = 2;
  Step({&engine}, 3);
  EXPECT_EQ(engine.set, (std::vector<std::pair<double, double>>{{5, 5}, {-5, -5}, {5, 5}}));
}

// U = 40, D = -10, one engine at 850 rpm: amplitude 0.1 + 0.3 x 0.5 = 0.25, so the node alternates
// +0.125 and -0.125 every step. 850 rpm lies in the high-rpm vibration's idle band (400-1050), not
// in the low one's (400-700). All engines at 10 rpm or less: nothing moves.
TEST_F(FixedGunAnimationsTest, EngineVibrationFollowsTheRpm) {
  Station vibrate("Fixed_Gun_Engine_Vibrate", {-30.0, 20.0, -10.0, 40.0, 16.0});
  in_.rpm[0] = 850;
  Step({&vibrate}, 3);
  ASSERT_EQ(vibrate.set.size(), 3u);
  EXPECT_DOUBLE_EQ(vibrate.set[0].second, 0.125);
  EXPECT_DOUBLE_EQ(vibrate.set[1].second, -0.125);
  EXPECT_DOUBLE_EQ(vibrate.set[2].second, 0.125);
  EXPECT_TRUE(cues_.empty());

  Station high("Fixed_Gun_Engine_Vibrate_HighRPM", {-30.0, 20.0, -10.0, 40.0, 16.0});
  Step({&high});
  EXPECT_EQ(cues_, std::vector<std::string>{"inlineidle"});
  in_.rotaryEngine = true;
  in_.overspeedWarning = true;
  Step({&high});
  EXPECT_EQ(cues_, (std::vector<std::string>{"inlineidle", "rotaryidle", "overspeed"}));
  // Idle at 850 rpm: amplitude a = 0.1 + 0.3 x 50 / 1400, so 0 went to -a / 2 - a; then overspeed:
  // amplitude |L| / 100 = 0.3, added below -0.1.
  const double a = 0.1 + 0.3 * 50.0 / 1400.0;
  EXPECT_DOUBLE_EQ(high.set[0].second, -a / 2 - a);
  EXPECT_DOUBLE_EQ(high.set.back().second, -a / 2 - a + 0.3);

  in_.rpm[0] = 10;
  vibrate.set.clear();
  Station jitter("Fixed_Gun_Engine_Vibrate_2", {-30.0, 20.0, -10.0, 40.0, 16.0});
  Step({&vibrate, &jitter}, 5);
  EXPECT_TRUE(vibrate.set.empty());
  EXPECT_TRUE(jitter.set.empty());
}

// Jitter within the hundredths of the limits; with L > R the turn comes from the inverted interval.
TEST_F(FixedGunAnimationsTest, JitterStaysWithinItsInterval) {
  Station jitter("Fixed_Gun_Engine_Vibrate_2", {30.0, -20.0, -10.0, 40.0, 16.0});
  in_.rpm[0] = 900;
  Step({&jitter}, 50);
  ASSERT_EQ(jitter.set.size(), 50u);
  for (const auto& [t, el] : jitter.set) {
    EXPECT_GE(el, -0.1);
    EXPECT_LE(el, 0.4);
    EXPECT_GE(t, -0.2);
    EXPECT_LE(t, 0.3);
  }
}

// While a fixed gun before it fires, the pilot looks ahead through the sight: his head stays at
// (0, 0) and no move starts; with the guns silent he looks about within his limits and comes back.
TEST_F(FixedGunAnimationsTest, PilotLooksAheadWhileTheGunsFire) {
  Station gun("Vickers", {});
  gun.trigger = true;
  Station pilot("Fixed_Gun_Pilot_Animate", {-60.0, 60.0, -20.0, 30.0, 3.0});
  Step({&gun, &pilot}, 400);
  for (const auto& angles : pilot.set) EXPECT_EQ(angles, std::make_pair(0.0, 0.0));
  EXPECT_EQ(ThePilotLookState().move, 0);

  // A jammed gun does not fire.
  gun.jam = 21;
  pilot.set.clear();
  bool moved = false;
  Step({&gun, &pilot}, 2000);
  for (const auto& [t, el] : pilot.set) {
    moved = moved || t != 0.0 || el != 0.0;
    EXPECT_GE(t, -60.0 - 7.0);
    EXPECT_LE(t, 60.0 + 7.0);
    EXPECT_GE(el, -20.0 - 7.0);
    EXPECT_LE(el, 30.0 + 7.0);
  }
  EXPECT_TRUE(moved);
}

// A destroyed left_guns leaves the first observer slumped at (53, -38) for good; the second looks
// about within his elevation limits.
TEST_F(FixedGunAnimationsTest, ObserversSlumpWhenTheirGunsAreDestroyed) {
  Station first("Fixed_Gun_Obs1_Animate", {-90.0, 90.0, -10.0, 20.0, 4.0});
  Station second("Fixed_Gun_Obs2_Animate", {-90.0, 90.0, -10.0, 20.0, 4.0});
  in_.obs1Damage = 1.0;
  Step({&first, &second}, 500);
  for (const auto& angles : first.set) EXPECT_EQ(angles, std::make_pair(53.0, -38.0));
  for (const auto& [t, el] : second.set) {
    EXPECT_GE(el, -10.0);
    EXPECT_LE(el, 20.0);
  }
  in_.obs2Damage = 0.995;
  Step({&second});
  EXPECT_EQ(second.set.back(), std::make_pair(-53.0, -38.0));
}

// An AI aircraft's engine stations stay still and sound nothing, whatever its engines; its pilot
// looks about once a step, whatever his station's barrels.
TEST_F(FixedGunAnimationsTest, AnAiAircraftOnlyLooksAbout) {
  in_.player = false;
  in_.rpm[0] = 650;
  Station engine("Fixed_Gun_Inline_Engine1", {-30.0, 20.0, -40.0, 60.0, 16.0});
  Station vibrate("Fixed_Gun_Engine_Vibrate", {-30.0, 20.0, -10.0, 40.0, 16.0});
  Station pilot("Fixed_Gun_Pilot_Animate", {-60.0, 60.0, -20.0, 30.0, 3.0});
  pilot.barrels = 3;
  Step({&engine, &vibrate, &pilot}, 30);
  EXPECT_TRUE(engine.set.empty());
  EXPECT_TRUE(vibrate.set.empty());
  EXPECT_TRUE(cues_.empty());
  EXPECT_EQ(pilot.set.size(), 30u);
}

// The limits in radians and the turn rate per tick become degrees and degrees per world step.
TEST(AnimationLimits, FromTheStationsRadians) {
  const double pi = 3.14159265358979323846;
  const AnimationLimits l = AnimationLimits::FromStation(-pi / 2, pi / 4, -pi / 18, pi / 6, -pi / 1800);
  EXPECT_DOUBLE_EQ(l.left, -90.0);
  EXPECT_DOUBLE_EQ(l.right, 45.0);
  EXPECT_DOUBLE_EQ(l.down, -10.0);
  EXPECT_DOUBLE_EQ(l.up, 30.0);
  EXPECT_DOUBLE_EQ(l.speed, 1.6);
}

}  // namespace
