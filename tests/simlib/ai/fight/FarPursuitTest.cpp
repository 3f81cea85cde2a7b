// The far pursuit of an opponent flying straight on, in the library's world at the bundled
// settings: one that the chase does not gain on is given up at a decision once the chase has
// been judged, and the pursuer forms up; one that it gains on, even slowly, is followed into gun
// range.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Situation.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/config/SimulationXML.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;

// A loaded fixed gun, so that the fight's decisions are asked.
class FixedGun : public GunManager {
 public:
  bool HasFixedGun() override { return true; }
  double FixedGunRange_met() override { return 200.0; }
};

class FarPursuitTest : public MissionLogTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SimulationXML().LoadDocument(DRAV_SOURCE_DIR "/data/host/simulation.xml", true));
  }
  // Nobody sees far enough to sight a flight: the enemy flies on along his route.
  void SetUp() override {
    MissionLogTest::SetUp();
    vision_ = SimulationXML().ai.vis;
    SimulationXML().ai.vis.maxRange_met = 1.0;
  }
  void TearDown() override { SimulationXML().ai.vis = vision_; }
  static FullAIPilot& Pilot(Aircraft* a) { return *dynamic_cast<FullAIPilot*>(a->ai.get()); }
  static TacticsA2A& Fight(Aircraft* a) { return *static_cast<TacticsA2A*>(Pilot(a).tacsA2A.get()); }

  // Ours, a flight of one at 1000 m heading north, far-pursues the one of an enemy flight
  // `ahead_met` in front of it and `above_met` higher on a route north flown at `speed_pct` of its
  // speeds.
  void Chase(double ahead_met, double speed_pct, double above_met = 0.0) {
    TheObjectWorld().sideTable[2] = 1;
    AirFormationRecord& ours =
        world_.AddFlight(1000, 1, {{kWpTurn, 200000, 5600000}, {kWpTurn, 200000, 5700000}});
    AirFormationRecord& theirs =
        world_.AddFlight(2000, 1, {{kWpTurn, 200000, 5600000 + ahead_met}, {kWpTurn, 200000, 5700000}});
    for (auto& w : theirs.route.waypoints) {
      w->speed_pct = speed_pct;
      w->alt_met += above_met;
      w->position.y += above_met;
    }
    enemy_ = FlightWorld::Member(theirs, 0);
    enemy_->countryIndex = 2;
    enemy_->gunManager = std::make_unique<FixedGun>();
    world_.Start();
    own_ = FlightWorld::Member(ours, 0);
    own_->gunManager = std::make_unique<FixedGun>();
    // As a drone pursuit starts its fight.
    aif::TacsPush(*ours.aiFormation, TACS_A2A, kWpIntercept, "", kUnsetValue, 0, 0, nullptr);
    Pilot(own_).tactic = &Fight(own_);
    Fight(own_).InitA2A_Fight(*enemy_, kWpIntercept);
  }
  static std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  // The world time of the first log line holding `text`, -1 when none.
  double When(const std::string& text) {
    const std::vector<std::string> lines = LogLines();
    const int at = Find(lines, text);
    if (at < 0) return -1.0;
    const std::string& line = lines[static_cast<size_t>(at)];
    return std::stod(line.substr(line.find('\t') + 1));
  }

  VisionRecord vision_;
  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* enemy_ = nullptr;
};

TEST_F(FarPursuitTest, AnOpponentTheChaseDoesNotGainOnIsGivenUpAndThePursuerFormsUp) {
  // Both at full speed on the same type: the chase gains a few metres a second, too few to be
  // within reach in five minutes from 2 km. He flies a little higher: dead astern at the same
  // height the bearing of where he will be flickers about the nose, and a flicker reads as his
  // reversal, which starts the chase and its minute afresh.
  Chase(2000.0, 100.0, 30.0);
  double farPursuit = -1.0, formUp = -1.0;
  world_.RunUntil(120.0, [&] {
    const double now = TheObjectWorld().gameClock;
    if (farPursuit < 0 && Fight(own_).current.act == ACT_farPursue) farPursuit = now;
    if (formUp < 0 && Fight(own_).mode == TacticsA2A::kFormUp) formUp = now;
  });
  ASSERT_GE(farPursuit, 0.0);
  const double givenUp = When("A2A_SF_NO_OPPONENT (Can't Catch)");
  ASSERT_GT(givenUp, 0.0) << Text(LogLines());
  // Judged once the chase has gone on a minute, at the next decision.
  EXPECT_GE(givenUp, farPursuit + 60.0);
  EXPECT_LE(givenUp, farPursuit + 70.0);
  EXPECT_NEAR(formUp, givenUp, 0.1);
  // He flies on along his route, never going home: the decision's own test of a chase that
  // cannot succeed does not apply.
  EXPECT_EQ(aif::TacticOf(enemy_), TACS_TRANSIT_F);
  // The form-up over, the flight is back on its route.
  EXPECT_EQ(aif::TacsTop(*aif::Of(own_)), TACS_TRANSIT_F);
}

TEST_F(FarPursuitTest, AnOpponentTheChaseGainsOnSlowlyIsFollowedIntoGunRange) {
  // He flies at 88 % of his speeds: the chase gains some 6 m/s, enough to be within reach in five
  // minutes, and comes out of the far range after more than three, well after its first judgement.
  Chase(2000.0, 88.0);
  double closeIn = -1.0, closest = 1e9;
  world_.RunUntil(330.0, [&] {
    const TacticsA2A& fight = Fight(own_);
    if (fight.mode != TacticsA2A::kFight) return;
    if (closeIn < 0 && fight.now.range != RANGE_FAR) closeIn = TheObjectWorld().gameClock;
    closest = std::min(closest, fight.geoNow.range_met);
  });
  EXPECT_EQ(When("Can't Catch"), -1.0);
  EXPECT_GT(closeIn, 180.0);
  EXPECT_LT(closest, 450.0);
}

}  // namespace
}  // namespace vrt::test
