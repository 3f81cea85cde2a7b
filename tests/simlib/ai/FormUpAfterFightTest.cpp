// The form-up after an aircraft's own fight, on flights in the library's world: the leader's
// form-up by its waypoint's FormUp mode, the aircraft type and the build switch, a wingman that
// cannot follow its leader while the flight attacks on the ground, the end of a ground attack, and
// the pilot's test whether its leader can be joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlightWorldSupport.h"
#include "RackPayload.h"
#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionEnums.h"

namespace vrt::test {
namespace {

using FormationFormUpTest = MissionLogTest;

constexpr double kEast = 200000.0, kNorth = 5620000.0;

FullAIPilot& PilotOf(const AirFormationRecord& flight, int i) {
  return *static_cast<FullAIPilot*>(FlightWorld::Member(flight, i)->ai.get());
}

// Leaving a fight at 1000 m: no opponent, straight ahead at fast speed, holding the present
// altitude (never diving to a lower floor) or climbing to the floor when the safe height above
// the ground is higher.
TEST_F(FormationFormUpTest, LevelOffAfterAFightHoldsItsAltitudeOrClimbsToTheFloorAndFliesStraightOnFast) {
  FlightWorld world;
  AirFormationRecord& flight =
      world.AddFlight(1000, 1, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 9000.0}});
  world.Start();
  world.RunUntil(3.0, [] {});
  FullAIPilot& pilot = PilotOf(flight, 0);
  Aircraft& own = *pilot.aircraft;
  double& minAgl = SimulationXML().ai.MIN_AGL_met;
  const double saved = minAgl;
  for (const double floor : {150.0, 2500.0}) {
    SCOPED_TRACE(floor);
    minAgl = floor;
    pilot.opponentId = own.objectId;
    pilot.autopilot->heading.desiredAzimuth = 45.0;
    LevelOffAfterAction(pilot);
    EXPECT_EQ(pilot.opponentId, 0u);
    // The terrain of this world is at sea level.
    EXPECT_NEAR(pilot.autopilot->altitude.desAlt, std::max(floor, own.GetAltitude_met()), 0.01);
    EXPECT_TRUE(pilot.autopilot->altitude.active);
    EXPECT_EQ(pilot.autopilot->heading.desiredAzimuth, 0.0);
    EXPECT_DOUBLE_EQ(pilot.autopilot->speed.desSpeed, FastSpeed_mps(*own.fd));
    EXPECT_GT(pilot.autopilot->speed.desSpeed, own.GetSpeed_mps());
  }
  minAgl = saved;
}

// The leader's form-up: circling at its own position for the pilot's 600-s allowance, or flying
// on along its route (its step then answers done at once); a mode it cannot fly is an error line.
TEST_F(FormationFormUpTest, TheLeaderCirclesOrFliesOnByItsWaypointsModeItsTypeAndTheBuildSwitch) {
  struct Case {
    bool waypoint;
    int32_t formUp;
    uint32_t typeMask;
    bool alwaysWaypoint;
    bool circles;
  };
  const Case cases[] = {
      {false, kFormUpWaypoint, 0x200, false, true},  // no waypoint
      {true, kFormUpCircular, 0x200, false, true},  {true, kFormUpWaypoint, 0x200, false, false},
      {true, kFormUpWaypoint, 0x2, false, false},   {true, kFormUpMissing, 0x200, false, true},
      {true, kFormUpMissing, 0x2, false, false},   // a level bomber flies on
      {true, kFormUpMissing, 0x10, false, true},   // a tactical bomber circles
      {true, kFormUpMissing, 0x200, true, false},  // the build switch
      {true, kFormUpCircular, 0x2, true, true},    // the waypoint's own mode holds
      {true, kFormUpLinear, 0x200, false, false},
  };
  const XmlBool saved = GlobalBuildCfg().formUpAfterActionAlwaysUseWaypoint;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.waypoint << " mode " << c.formUp << " type " << c.typeMask
                                      << " switch " << c.alwaysWaypoint);
    FlightWorld world;
    AirFormationRecord& flight =
        world.AddFlight(1000, 2, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 9000.0}});
    world.Start();
    world.RunUntil(3.0, [] {});
    AI_Formation& f = *flight.aiFormation;
    Aircraft* leader = FlightWorld::Member(flight, 0);
    leader->unitTypeMask.low = c.typeMask;
    AirWaypointRecord& w = *flight.route.waypoints[1];
    w.formUpType = c.formUp;
    aif::TacsTopEntry(f).waypt = c.waypoint ? &w : nullptr;
    GlobalBuildCfg().formUpAfterActionAlwaysUseWaypoint = XmlBool{static_cast<uint8_t>(c.alwaysWaypoint), 0};
    auto& formUp = *static_cast<TacticsFormUpF*>(f.tacticsFormUpF);
    formUp.formUpState = 0;
    formUp.mode = 0;
    const int before = static_cast<int>(LogLines().size());
    FullAIPilot& pilot = PilotOf(flight, 0);
    EXPECT_FALSE(FormUpAfterAction_Init(pilot, false));
    const std::vector<std::string> log = LogLines();
    const int line = Find(log, "FormUpAfterAction_Init\twe are leader\tFormUpF\tac_leader\t0x", before);
    ASSERT_GE(line, 0);
    if (c.circles) {
      EXPECT_EQ(formUp.mode, kFormUpCircular);
      EXPECT_EQ(formUp.formUpState, 1);
      EXPECT_NEAR(formUp.deadline_secs, TheObjectWorld().gameClock + 600.0, 0.01);
      EXPECT_FALSE(FormUpAfterAction_Think(pilot));
    } else {
      EXPECT_EQ(formUp.formUpState, 0) << "a form-up was started";
    }
    if (c.formUp == kFormUpWaypoint && c.waypoint) {
      EXPECT_TRUE(FormUpAfterAction_Think(pilot));
    }
    EXPECT_EQ(Find(log, "AIPilot::FormUpAfterAction_Init: unexpected FormUp type 'Linear'", before) >= 0,
              c.formUp == kFormUpLinear);
    EXPECT_EQ(Count(log, "EXCEPTION"), 0);
  }
  GlobalBuildCfg().formUpAfterActionAlwaysUseWaypoint = saved;
}

// A wingman whose leader is still in its ground attack (so not to be joined): with the attack on
// top of the flight's stack it goes on while it carries bombs, unless told never to; with the
// flight's lone fight on top it goes on unless told never to, and "never" starts nothing.
TEST_F(FormationFormUpTest, AWingmanThatCannotFollowGoesOnWithItsAttackOrJoinsUpAboveTheLeader) {
  struct Case {
    int32_t top;
    bool bombs;
    bool neverContinue;
    bool continues;
    const char* text;
    bool joins;
  };
  const Case cases[] = {
      {TACS_A2S, true, false, true, "\tcant follow leader\tTACS_A2S\tmust continue", false},
      {TACS_A2S, true, true, false,
       "\tcant follow leader\tTACS_A2S\tnever continue\tTACS_A2S\tInitJoinUp\tgoto higher alt", true},
      {TACS_A2S, false, false, false, "\tcant follow leader\tTACS_A2S\tInitJoinUp\tgoto higher alt", true},
      {TACS_A2A, true, false, true, "\tcant follow leader\tTACS_A2A\tmust continue", false},
      {TACS_A2A, true, true, false, "\tcant follow leader\tTACS_A2A\tnever continue\tTACS_A2S", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << " bombs " << c.bombs << " never " << c.neverContinue);
    FlightWorld world;
    RegisterGroundAttack();
    AirFormationRecord& flight = world.AddFlight(
        1000, 2, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 9000.0}}, BristolType());
    for (int i = 0; i < 2; ++i)
      FlightWorld::Member(flight, i)->payload =
          std::make_unique<RackPayload>("bomb_20lb", 1, c.bombs ? 4 : 0);
    world.Start();
    world.RunUntil(3.0, [] {});
    AI_Formation& f = *flight.aiFormation;
    aif::InitA2S(f, 24, "", 0, kUnsetDouble, kUnsetDouble, kUnsetInt, nullptr);
    if (c.top == TACS_A2A) aif::TacsPush(f, TACS_A2A, 20, "", kUnsetDouble, 0, kUnsetInt, nullptr);
    FullAIPilot& wingman = PilotOf(flight, 1);
    ASSERT_EQ(wingman.tactic->code, TACS_A2S);
    auto& joinUp = *static_cast<TacticsJoinUp*>(wingman.tacsJoinUp.get());
    joinUp.deadline_secs = 0.0;
    const int before = static_cast<int>(LogLines().size());
    EXPECT_EQ(FormUpAfterAction_Init(wingman, c.neverContinue), c.continues);
    const std::vector<std::string> log = LogLines();
    const int line = Find(log, "\tFormUpAfterAction_Init", before);
    ASSERT_GE(line, 0);
    const std::string& text = log[static_cast<size_t>(line)];
    EXPECT_NE(text.find(std::string(c.text)), std::string::npos) << text;
    EXPECT_EQ(text.find(std::string(c.text)) + std::string(c.text).size(), text.size()) << text;
    if (c.joins) {
      const Aircraft* leader = FlightWorld::Member(flight, 0);
      EXPECT_NEAR(joinUp.joinPoint.y, leader->GetPosition_met().y + 300.0, 0.5);
      EXPECT_NEAR(joinUp.deadline_secs, TheObjectWorld().gameClock + 600.0, 0.01);
    } else {
      EXPECT_EQ(joinUp.deadline_secs, 0.0) << "a join-up was started";
    }
  }
}

// Two Bristols with four bombs each, 3 s into their flight north, attacking from a Bombing entry
// with the given passes and no waypoint.
AirFormationRecord& AttackingBristols(FlightWorld& world, int32_t passes) {
  RegisterGroundAttack();
  AirFormationRecord& flight =
      world.AddFlight(1000, 2, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 30000.0}}, BristolType());
  for (int i = 0; i < 2; ++i)
    FlightWorld::Member(flight, i)->payload = std::make_unique<RackPayload>("bomb_20lb", 1, 4);
  world.Start();
  world.RunUntil(3.0, [] {});
  aif::InitA2S(*flight.aiFormation, 24, "", 0, kUnsetDouble, kUnsetDouble, passes, nullptr);
  return flight;
}

// The end of a ground attack, first the wingman's and then the leader's: each levels off (fast,
// straight ahead); the wingman, whose leader is still attacking, never goes on alone and waits
// 300 m above its leader in its attack's form-up; once the leader is in its own form-up the
// wingman follows it again, and the leader, its flight formed up, pops the attack and flies on
// along its route.
TEST_F(FormationFormUpTest, TheAttacksEndLevelsOffAndTheWingmanFollowsOnceItsLeaderFormsUp) {
  FlightWorld world;
  AirFormationRecord& flight = AttackingBristols(world, kUnsetInt);
  AI_Formation& f = *flight.aiFormation;
  FullAIPilot& leader = PilotOf(flight, 0);
  FullAIPilot& wingman = PilotOf(flight, 1);
  auto& leaderAttack = *static_cast<TacticsA2S*>(leader.tacsA2S.get());
  auto& wingmanAttack = *static_cast<TacticsA2S*>(wingman.tacsA2S.get());
  auto& joinUp = *static_cast<TacticsJoinUp*>(wingman.tacsJoinUp.get());
  joinUp.deadline_secs = 0.0;
  wingman.autopilot->heading.desiredAzimuth = 45.0;

  int before = static_cast<int>(LogLines().size());
  wingmanAttack.Done(A2S_END_PASSES);
  std::vector<std::string> log = LogLines();
  EXPECT_EQ(wingman.autopilot->heading.desiredAzimuth, 0.0);
  EXPECT_DOUBLE_EQ(wingman.autopilot->speed.desSpeed, FastSpeed_mps(*wingman.aircraft->fd));
  EXPECT_GE(Find(log, "\tcant follow leader\tTACS_A2S\tnever continue\tTACS_A2S\tInitJoinUp\tgoto higher alt",
                 before),
            0);
  EXPECT_GE(Find(log, "TacticsA2S::Done(PASSES) A2S_FORM_UP", before), 0);
  EXPECT_GE(Find(log, "\tBristolF2B_Sqd\tTacticsJoinUp::InitJoinUp\tCircular\t0x", before), 0);
  EXPECT_EQ(wingmanAttack.state, A2S_FORM_UP);
  EXPECT_NEAR(joinUp.joinPoint.y, leader.aircraft->GetPosition_met().y + 300.0, 0.5);
  // The leader still attacks: the wingman waits in its attack's form-up.
  world.RunUntil(5.0, [] {});
  EXPECT_EQ(wingman.tactic, &wingmanAttack);

  before = static_cast<int>(LogLines().size());
  leaderAttack.Done(A2S_END_PASSES);
  log = LogLines();
  EXPECT_GE(Find(log, "FormUpAfterAction_Init\twe are leader", before), 0);
  EXPECT_EQ(leaderAttack.state, A2S_FORM_UP);
  EXPECT_DOUBLE_EQ(leader.autopilot->speed.desSpeed, FastSpeed_mps(*leader.aircraft->fd));
  double followedAt = -1.0, poppedAt = -1.0;
  world.RunUntil(400.0, [&] {
    const double now = TheObjectWorld().gameClock;
    if (followedAt < 0.0 && wingman.tactic && wingman.tactic->code == TACS_FOLLOWER) followedAt = now;
    if (poppedAt < 0.0 && leader.tactic && leader.tactic->code == TACS_TRANSIT_F) poppedAt = now;
  });
  log = LogLines();
  ASSERT_GE(followedAt, 0.0) << "the wingman never followed again";
  EXPECT_LT(followedAt, 5.2);
  ASSERT_GE(poppedAt, 0.0) << "the leader never formed up";
  EXPECT_GT(poppedAt, followedAt);
  EXPECT_EQ(aif::TacsTop(f), TACS_TRANSIT_F);
  EXPECT_GE(Find(log, "caller(A2S_FORM_UP)\tnewtop=TACS_TRANSIT_F", before), 0);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

// The leader leaves its flight while the flight's attack is on the stack and its wingman follows
// it: the wingman, now the leader, starts the flight's attack on its own.
TEST_F(FormationFormUpTest, AFollowerThatTakesOverItsFlightsAttackStartsItOnItsOwn) {
  FlightWorld world;
  AirFormationRecord& flight = AttackingBristols(world, 3);
  AI_Formation& f = *flight.aiFormation;
  FullAIPilot& wingman = PilotOf(flight, 1);
  auto& attack = *static_cast<TacticsA2S*>(wingman.tacsA2S.get());
  attack.state = A2S_NO_STATE;
  wingman.tactic = wingman.tacsFollower.get();
  static_cast<TacticsFollower*>(wingman.tactic)->InitFollower();
  const int before = static_cast<int>(LogLines().size());
  aif::LeaveFormation(f, FlightWorld::Member(flight, 0), false);
  world.RunUntil(5.0, [] {});
  const std::vector<std::string> log = LogLines();
  EXPECT_GE(Find(log, "\tnew leader is in TACS_FOLLOWER\tnew leader will InitA2S_Solo", before), 0);
  EXPECT_EQ(f.ac_leader, wingman.aircraft);
  EXPECT_EQ(wingman.tactic, &attack);
  EXPECT_GE(attack.state, A2S_SETUP_SEEK);
  EXPECT_EQ(attack.maxPasses, 3);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

// A pair of Bristols 3 s along a straight route, the wingman with bombs when asked.
AirFormationRecord& BristolPairOnItsRoute(FlightWorld& world, bool wingmanBombs) {
  AirFormationRecord& flight =
      world.AddFlight(1000, 2, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 30000.0}}, BristolType());
  if (wingmanBombs)
    FlightWorld::Member(flight, 1)->payload = std::make_unique<RackPayload>("bomb_20lb", 1, 4);
  world.Start();
  world.RunUntil(3.0, [] {});
  return flight;
}

// A wingman in an attack of its own while its flight flies on: when it takes over the flight, the
// flight's stack takes on its attack with the time and the passes it has left, so that the
// attack's end pops its own entry.
TEST_F(FormationFormUpTest, ANewLeaderInItsOwnAttackPutsItOnItsFlightsStack) {
  FlightWorld world;
  RegisterGroundAttack();
  AirFormationRecord& flight = BristolPairOnItsRoute(world, true);
  AI_Formation& f = *flight.aiFormation;
  ASSERT_EQ(aif::TacsTop(f), TACS_TRANSIT_F);
  FullAIPilot& wingman = PilotOf(flight, 1);
  auto& attack = *static_cast<TacticsA2S*>(wingman.tacsA2S.get());
  wingman.tactic = &attack;
  attack.InitA2S(24, "|lorry", 0, 100.0, 3, nullptr);
  const double started = TheObjectWorld().gameClock;
  const int before = static_cast<int>(LogLines().size());
  aif::LeaveFormation(f, FlightWorld::Member(flight, 0), false);
  world.RunUntil(5.0, [] {});
  const std::vector<std::string> log = LogLines();
  EXPECT_GE(Find(log, "\tnew leader is in A2S", before), 0);
  EXPECT_EQ(f.ac_leader, wingman.aircraft);
  ASSERT_EQ(aif::TacsTop(f), TACS_A2S);
  const TacsStackEntry& top = aif::TacsTopEntry(f);
  EXPECT_EQ(top.wayptType, 24);
  EXPECT_EQ(std::string(top.targetID.CStr()), "|lorry");
  EXPECT_EQ(top.passes, 3);
  EXPECT_GT(top.time_secs, 100.0 - (TheObjectWorld().gameClock - started) - 0.1);
  EXPECT_LT(top.time_secs, 100.0);
  EXPECT_EQ(f.tacsStack[f.tacsStack.size() - 2].code, TACS_TRANSIT_F);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

TEST_F(FormationFormUpTest, ANewLeaderInItsOwnDefencePutsItOnItsFlightsStack) {
  FlightWorld world;
  AirFormationRecord& flight = BristolPairOnItsRoute(world, false);
  AI_Formation& f = *flight.aiFormation;
  ASSERT_EQ(aif::TacsTop(f), TACS_TRANSIT_F);
  FullAIPilot& wingman = PilotOf(flight, 1);
  auto& defence = *static_cast<TacticsA2AD*>(wingman.tacsA2AD.get());
  wingman.tactic = &defence;
  const int before = static_cast<int>(LogLines().size());
  aif::LeaveFormation(f, FlightWorld::Member(flight, 0), false);
  world.RunUntil(3.5, [] {});
  const std::vector<std::string> log = LogLines();
  EXPECT_GE(Find(log, "\tnew leader is in A2AD", before), 0);
  EXPECT_EQ(f.ac_leader, wingman.aircraft);
  ASSERT_EQ(aif::TacsTop(f), TACS_A2AD);
  EXPECT_EQ(f.tacsStack[f.tacsStack.size() - 2].code, TACS_TRANSIT_F);
  // Its end pops the entry it now owns.
  EXPECT_TRUE(defence.onFlightStack);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

// Level ground at a height above the sea, metres.
class RaisedTerrain : public HostTerrain {
 public:
  double TerrainHeight(double, double, double) override { return height_met; }
  double height_met = 0.0;
};

// The pilot's test whether its leader can be joined: the leader is in the own flight and has not
// left it, flies at least 0.95 x AI.MIN_AGL_met above the sea (over high ground a leader lower
// than that above the ground still passes) and at least the given airspeed.
TEST_F(FormationFormUpTest, ALeaderCanBeJoinedInTheFlightHighEnoughAboveTheSeaAndFastEnough) {
  struct Case {
    const char* what;
    double altitude_met, terrain_met, speedMargin_mps;
    bool otherFlight, leftFlight;
    bool good;
  };
  const Case cases[] = {
      {"high and fast", 1000.0, 0.0, 1.0, false, false, true},
      {"just high enough", 143.0, 0.0, 1.0, false, false, true},
      {"too low", 142.0, 0.0, 1.0, false, false, false},
      {"low above high ground", 600.0, 500.0, 1.0, false, false, true},
      {"too slow", 1000.0, 0.0, -1.0, false, false, false},
      {"another flight", 1000.0, 0.0, 1.0, true, false, false},
      {"has left the flight", 1000.0, 0.0, 1.0, false, true, false},
  };
  double& minAgl = SimulationXML().ai.MIN_AGL_met;
  const double saved = minAgl;
  minAgl = 150.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightWorld world;
    AirFormationRecord& flight =
        world.AddFlight(1000, 2, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 9000.0}});
    AirFormationRecord& other = world.AddFlight(
        2000, 1, {{kWpTurn, kEast + 3000.0, kNorth}, {kWpTurn, kEast + 3000.0, kNorth + 9000.0}});
    world.Start();
    world.RunUntil(1.0, [] {});
    Aircraft& leader = *FlightWorld::Member(c.otherFlight ? other : flight, 0);
    const FullAIPilot& wingman = PilotOf(flight, 1);
    KdVec3 at = leader.GetPosition_met();
    at.y = c.altitude_met;
    leader.SetPosition_met(at);
    if (c.leftFlight) leader.formationLeft = &flight;
    RaisedTerrain terrain;
    terrain.height_met = c.terrain_met;
    HostRoles roles = Hosts();
    const HostRoles saved_roles = roles;
    roles.terrain = &terrain;
    SetHostRoles(roles);
    const double airspeed_mps = leader.fd->trueAirspeed_fps * kMetresPerFoot;
    ASSERT_GT(airspeed_mps, 20.0);
    EXPECT_EQ(wingman.IsGoodLeader(leader, airspeed_mps - c.speedMargin_mps), c.good);
    SetHostRoles(saved_roles);
  }
  minAgl = saved;
}

}  // namespace
}  // namespace vrt::test
