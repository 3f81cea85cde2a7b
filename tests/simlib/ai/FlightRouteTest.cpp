// Flights in the library's world: a vic of three air-started fighters flies a route with a loop,
// its followers in their slots; at the route's end it goes home; a leader whose pilot is killed
// hands the lead to the next member; the same flight flown twice is the same flight, and two
// missions in two libraries of one process fly as each flies alone. And the
// flight's own rules on small fixtures: the tactics stack, the route's loops and its arrivals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FlightWorldSupport.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/program/World.h"
#include "support/ScratchFolder.h"

namespace vrt::test {
namespace {

constexpr double kLegMetres = 3000.0;

// Turn, StartLoop (300 s), Turn, EndLoop, Turn: a 3 km square loop flown from its south-west
// corner, then north-east.
std::vector<FlightWorld::Leg> LoopRoute() {
  const double e = 200000.0, n = 5620000.0;
  return {{kWpTurn, e, n},
          {kWpStartLoop, e, n + kLegMetres, 300.0},
          {kWpTurn, e + kLegMetres, n + kLegMetres},
          {kWpEndLoop, e + kLegMetres, n},
          {kWpTurn, e + 4000.0, n + 6000.0}};
}

class FlightRouteTest : public MissionLogTest {
 protected:
  void TearDown() override { TheAircraftServices().waypointReached = nullptr; }
};

// The distance of a follower from its slot on the leader, metres.
double SlotError(Aircraft& leader, Aircraft& follower) {
  const KdVec3 slot = FormationSlotPosition(leader.GetPosition_met(), leader.GetVelocity_mps(),
                                            follower.aur->formationOffset);
  return (follower.GetPosition_met() - slot).Length();
}

struct Flown {
  std::vector<int32_t> reached;
  int samples = 0, inSlot = 0;
};

// The loop route for `seconds`; `each` runs after every world step. `apart`: the pilots think
// apart, each on his own streams.
template <class Each>
Flown FlyLoopRoute(double seconds, Each each, bool apart = false) {
  Flown flown;
  FlightWorld world;
  world.world().pilotsApart = apart;
  AirFormationRecord& flight = world.AddFlight(1000, 3, LoopRoute());
  TheAircraftServices().waypointReached = [&flown](Aircraft&, AirFormationRecord&, int32_t index) {
    flown.reached.push_back(index);
  };
  world.Start();
  int step = 0;
  world.RunUntil(seconds, [&] {
    each(flight);
    // Once a second after the form-up, each follower against its slot.
    if (++step % 16 != 0 || TheObjectWorld().gameClock < 30.0) return;
    AI_Formation& f = *flight.aiFormation;
    for (int i = 0; i < 3; ++i) {
      Aircraft* a = FlightWorld::Member(flight, i);
      if (!f.ac_leader || a == f.ac_leader || !aif::InPlay(f, a)) continue;
      ++flown.samples;
      flown.inSlot += SlotError(*f.ac_leader, *a) < 50.0;
    }
  });
  return flown;
}

TEST_F(FlightRouteTest, AVicFliesItsLoopInFormationAndGoesHomeAtTheRoutesEnd) {
  const Flown flown = FlyLoopRoute(700.0, [](AirFormationRecord&) {});
  const std::vector<std::string> log = LogLines();
  // The loop of 300 s runs from the start: round once, back at its StartLoop after the time is
  // up, on to the last turn, then home to a waypoint the go-home tactic adds.
  ASSERT_GE(flown.reached.size(), 6u) << ::testing::PrintToString(flown.reached);
  EXPECT_EQ(std::vector<int32_t>(flown.reached.begin(), flown.reached.begin() + 6),
            (std::vector<int32_t>{0, 1, 2, 3, 1, 4}));
  EXPECT_EQ(static_cast<int>(flown.reached.size()), Count(log, "AIF::ArrivedAtWaypoint\t"));
  const int home = Find(log, "AI_Formation::InitGoHome(GO_HOME_NORMAL)");
  ASSERT_GE(home, 0);
  EXPECT_GT(home, Find(log, "ix 4\tTurn"));
  EXPECT_GE(Find(log, "TacsChange(TACS_GO_HOME)", home), 0);
  // No airfield in this world: the nearest point of the front.
  EXPECT_GE(Find(log, "goFront\tnormal\tnewWayptIx\t5", home), 0);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
  ASSERT_GT(flown.samples, 1000);
  EXPECT_GE(flown.inSlot, 0.8 * flown.samples) << flown.inSlot << " of " << flown.samples;
}

// Gives the aircraft the host's damage table of a pilot killed: the pilot system's entry wholly
// damaged.
void KillPilot(Aircraft& aircraft) {
  static int32_t systemMap[86];
  static int16_t entries[4] = {0, 100, 0, 0};
  for (int32_t& e : systemMap) e = -1;
  systemMap[9 + 11] = 0;
  aircraft.fd->systemMap_2D70 = systemMap;
  aircraft.fd->damageEntries_0472 = entries;
}

TEST_F(FlightRouteTest, ALeaderWhosePilotIsKilledHandsTheLeadOnAndTheOthersFlyTheRoute) {
  Aircraft* dead = nullptr;
  int bypass = -1;  // the dead aircraft's damage bypass after the step he was killed in
  const Flown flown = FlyLoopRoute(400.0, [&dead, &bypass](AirFormationRecord& flight) {
    if (dead && bypass < 0) bypass = dead->fd->damageBypass;
    if (dead || TheObjectWorld().gameClock < 150.0) return;
    dead = FlightWorld::Member(flight, 0);
    KillPilot(*dead);
  });
  const std::vector<std::string> log = LogLines();
  const int endGame = Find(log, "AIPilot::ENDGAME!");
  ASSERT_GE(endGame, 0);
  const int deadLeader = Find(log, "DEAD LEADER", endGame);
  ASSERT_GE(deadLeader, 0);
  const int newLeader = Find(log, "NEW LEADER", deadLeader);
  ASSERT_GE(newLeader, 0);
  EXPECT_NE(log[static_cast<size_t>(newLeader)].find("new leader switches to TACS_TRANSIT_F"),
            std::string::npos)
      << log[static_cast<size_t>(newLeader)];
  EXPECT_GE(Find(log, "InitEndGame", endGame), 0);
  // The falling aircraft's physics sees only the damage of its engines, pilot and wings.
  EXPECT_EQ(bypass, 1);
  // The new leader flies the route on: the loop's waypoints are reached after the hand-over.
  int after = 0;
  for (int i = newLeader; i < static_cast<int>(log.size()); ++i)
    after += log[static_cast<size_t>(i)].find("AIF::ArrivedAtWaypoint\t") != std::string::npos;
  EXPECT_GE(after, 1);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

TEST_F(FlightRouteTest, ALeaderKilledInHisOwnDefenceLeavesTheNewLeaderTheFlightsRoute) {
  bool started = false;
  FlyLoopRoute(330.0, [&started](AirFormationRecord& flight) {
    if (started || TheObjectWorld().gameClock < 150.0) return;
    started = true;
    // The leader's defence stands on the flight's stack when his pilot is killed.
    aif::TacsPush(*flight.aiFormation, TACS_A2AD, kWpIntercept, "", kUnsetDouble, 0, 0, nullptr);
    Aircraft* dead = FlightWorld::Member(flight, 0);
    KillPilot(*dead);
  });
  const std::vector<std::string> log = LogLines();
  const int ends = Find(log, "\tnew leader is in TACS_FOLLOWER\tpop A2AD and return to previous tactic");
  ASSERT_GE(ends, 0);
  EXPECT_GE(Find(log, "\tcaller(NewLeader)\tnewtop=TACS_TRANSIT_F", ends), 0);
  ASSERT_GE(ends, 0);
  const int newLeader = Find(log, "new leader switches to TACS_TRANSIT_F", ends);
  ASSERT_GE(newLeader, 0);
  EXPECT_GE(Find(log, "AIF::ArrivedAtWaypoint", newLeader), 0);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

TEST_F(FlightRouteTest, ANewLeaderInItsOwnFightCarriesTheFlightIntoItAndFormsItUpAfterwards) {
  bool started = false;
  // Long enough for the new leader, back on the route, to close its whole circle round the
  // waypoint it could not turn tightly enough to meet.
  FlyLoopRoute(420.0, [&started](AirFormationRecord& flight) {
    if (started || TheObjectWorld().gameClock < 150.0) return;
    started = true;
    // Both followers look for a fight of their own (there is no enemy), then the leader is killed.
    for (int i = 1; i < 3; ++i) {
      auto* pilot = dynamic_cast<FullAIPilot*>(FlightWorld::Member(flight, i)->ai.get());
      auto* solo = static_cast<TacticsA2A*>(pilot->tacsA2A.get());
      pilot->tactic = solo;
      solo->InitA2A_Search(1, "", 0, false);
    }
    Aircraft* dead = FlightWorld::Member(flight, 0);
    KillPilot(*dead);
  });
  const std::vector<std::string> log = LogLines();
  const int newLeader = Find(log, "new leader is in A2A");
  ASSERT_GE(newLeader, 0);
  EXPECT_GE(Find(log, "TacsPush(TACS_A2A_F)", newLeader), 0);
  // The search finds nobody; the new leader forms its flight up and the fight is popped.
  const int formUp = Find(log, "we are leader", newLeader);
  ASSERT_GE(formUp, 0);
  const int popped = Find(log, "caller(A2A_FORM_UP)", formUp);
  ASSERT_GE(popped, 0);
  // The other follower joins the new leader, and the flight flies its route on.
  EXPECT_GE(Find(log, "have good leader", formUp), 0);
  EXPECT_GE(Find(log, "AIF::ArrivedAtWaypoint", popped), 0);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

// Flown twice in one process with a different mission between: the second flight starts where the
// first did, though the missions before built the gust field and drew from the world generator (the
// leader's end game draws its figures from it), the one between with other flights and counts. So
// too with the pilots thinking apart, whose streams are seeded as each mission admits them.
TEST_F(FlightRouteTest, TheSameFlightFlownTwiceIsTheSameFlight) {
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "pilots apart" : "one walk");
    MissionLog().INIT(true, false, LOG::kThrow, logPath_.c_str(), true, false);
    const auto positions = [apart] {
      std::vector<double> out;
      FlyLoopRoute(
          240.0,
          [&out](AirFormationRecord& flight) {
            if (TheObjectWorld().gameClock == 150.0) KillPilot(*FlightWorld::Member(flight, 0));
            for (int i = 0; i < 3; ++i) {
              const KdVec3 p = FlightWorld::Member(flight, i)->GetPosition_met();
              out.insert(out.end(), {p.x, p.y, p.z});
            }
          },
          apart);
      return out;
    };
    const std::vector<double> first = positions();
    const std::vector<std::string> firstLog = LogLines();
    {
      FlightWorld other;
      other.world().pilotsApart = apart;
      other.AddFlight(2000, 2, {{kWpTurn, 205000.0, 5622000.0}, {kWpTurn, 209000.0, 5628000.0}},
                      BristolType());
      other.AddFlight(3000, 4, LoopRoute());
      other.Start();
      other.RunUntil(60.0, [] {});
    }
    MissionLog().INIT(true, false, LOG::kThrow, logPath_.c_str(), true, false);
    const std::vector<double> second = positions();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    std::vector<std::string> secondLog = LogLines();
    // The log's lines carry their wall-clock stamp first.
    const auto strip = [](std::vector<std::string> lines) {
      for (std::string& line : lines) line = line.size() > 20 ? line.substr(20) : line;
      return lines;
    };
    EXPECT_EQ(strip(firstLog), strip(secondLog));
  }
}

// 200 s of world steps.
constexpr int kTurnsSteps = 3200;

// What a step leaves of a mission: each aircraft's id and position, in mission order.
using Track = std::vector<double>;

// A mission laid into a flight world: its flights, then their start.
struct MissionPlan {
  void (*lay)(FlightWorld& world);
  // When its first flight's leader is killed (its end game draws on the world generator); never
  // when 0.
  double killAt_secs = 0.0;
};

void LayLoop(FlightWorld& world) { world.AddFlight(1000, 3, LoopRoute()); }

// Two Bristols to the north-east and four S.E.5s heading north over them.
void LayPairAndFour(FlightWorld& world) {
  world.AddFlight(2000, 2, {{kWpTurn, 205000.0, 5622000.0}, {kWpTurn, 209000.0, 5628000.0}}, BristolType());
  world.AddFlight(3000, 4, {{kWpTurn, 204000.0, 5621000.0}, {kWpTurn, 204000.0, 5631000.0}});
}

// One world step of the mission and what it leaves.
void Step(FlightWorld& world, const MissionPlan& plan, Track& track) {
  world.world().Tick();
  const double now = TheObjectWorld().gameClock;
  const auto& flights = GlobalMissionXML().airFormations;
  if (plan.killAt_secs > 0.0 && now == plan.killAt_secs) KillPilot(*FlightWorld::Member(*flights[0], 0));
  for (const auto& flight : flights) {
    for (size_t i = 0; i < flight->units.size(); ++i) {
      const Aircraft* a = FlightWorld::Member(*flight, static_cast<int>(i));
      const KdVec3 p = a->GetPosition_met();
      track.insert(track.end(), {static_cast<double>(a->objectId), p.x, p.y, p.z});
    }
  }
}

Track FlyAlone(const MissionPlan& plan) {
  Track track;
  FlightWorld world;
  plan.lay(world);
  world.Start();
  for (int i = 0; i < kTurnsSteps; ++i) Step(world, plan, track);
  return track;
}

// Two missions, each in a library of its own in one process with a host of its own, stepped in
// turns: each flies exactly as it flies alone, the same object ids included.
TEST_F(FlightRouteTest, TwoMissionsSteppedInTurnsFlyAsEachFliesAlone) {
  const MissionPlan loop{&LayLoop, 150.0}, pairAndFour{&LayPairAndFour};
  const Track loopAlone = FlyAlone(loop), pairAndFourAlone = FlyAlone(pairAndFour);
  ASSERT_FALSE(loopAlone.empty());

  Track loopTurns, pairAndFourTurns;
  {
    FlightWorld first;
    LayLoop(first);
    first.Start();
    // The second library is made while the first one's world holds its flights.
    FlightWorld second;
    LayPairAndFour(second);
    second.Start();
    for (int i = 0; i < kTurnsSteps; ++i) {
      {
        Library::Entry turn(first.library());
        Step(first, loop, loopTurns);
      }
      Library::Entry turn(second.library());
      Step(second, pairAndFour, pairAndFourTurns);
    }
  }
  ASSERT_EQ(loopTurns.size(), loopAlone.size());
  EXPECT_TRUE(loopTurns == loopAlone);
  ASSERT_EQ(pairAndFourTurns.size(), pairAndFourAlone.size());
  EXPECT_TRUE(pairAndFourTurns == pairAndFourAlone);
}

// A library made after one that flew starts with nothing of it, though nothing reset the world.
TEST_F(FlightRouteTest, ALibraryMadeAfterOneThatFlewStartsWithNothingOfIt) {
  { FlyAlone({&LayLoop, 150.0}); }
  Library fresh;
  const ObjectWorld& objects = TheObjectWorld();
  EXPECT_EQ(objects.ObjectCount(), 0);
  EXPECT_EQ(objects.Resets(), 0u);
  EXPECT_EQ(objects.gameClock, 0.0);
  EXPECT_TRUE(GlobalMissionXML().airFormations.empty());
  EXPECT_EQ(TheWorld().time, 0.0);
  EXPECT_EQ(TheLcgRand().Next(), LcgRand().Next());
  // Its hooks are its own too: nothing the flown library connected is left in them.
  EXPECT_FALSE(TheAircraftServices().makeAIPilot);
}

// A vic's leader on its leg at 1000 m orders its height above the highest ground its pilot's probe
// finds within its look-ahead (the turn-in distance over the heading effort), plus the minimum
// height of 150 m, while the ground beneath it is still flat; a hill beyond the look-ahead leaves
// the leg's height. Before, the floor stood on the ground beneath the aircraft alone.
TEST_F(FlightRouteTest, ALeaderOnItsLegOrdersItsHeightAboveTheHighestGroundAhead) {
  constexpr double kEast = 200000.0, kNorth = 5620000.0, kTop = 1300.0;
  struct Ordered {
    double altitude = 0.0, lookAhead = 0.0;
  };
  // Half a second into the leg, with a hill of radius `radius` whose top lies `ahead` metres north
  // of the leader's start (none for 0).
  const auto fly = [&](double ahead, double radius) {
    FlightWorld world;
    if (ahead > 0.0) {
      const std::string path = scratch_.Path().string() + "/world.txt";
      std::ofstream(path) << "hill " << kEast << " " << kNorth + ahead << " " << kTop << " " << radius
                          << "\n";
      std::string error;
      EXPECT_TRUE(world.host().LoadWorld(path, error)) << error;
    }
    AirFormationRecord& flight =
        world.AddFlight(1000, 3, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 20000.0}});
    world.Start();
    world.RunUntil(0.5, [] {});
    AI_Formation& f = *flight.aiFormation;
    const FullAIPilot* pilot = aif::PilotOf(f.ac_leader);
    return Ordered{static_cast<TacticsWaypoint*>(f.tacticsWaypoint)->steer.altitude_met,
                   pilot ? pilot->groundLevel.distance_met : 0.0};
  };
  const Ordered flat = fly(0.0, 0.0);
  EXPECT_DOUBLE_EQ(flat.altitude, 1000.0);
  // A vic turns gently: it looks several of its turn-in distances ahead.
  const double look = flat.lookAhead;
  ASSERT_GT(look, 300.0);
  ASSERT_LT(look, 5000.0);
  // The hill's top halfway along the look-ahead, its foot a quarter of the way out.
  EXPECT_NEAR(fly(0.5 * look, 0.25 * look).altitude, kTop + 150.0, 20.0);
  // Its foot just beyond the look-ahead.
  EXPECT_DOUBLE_EQ(fly(2.2 * look, 1.1 * look).altitude, 1000.0);
}

// A follower less than three minimum heights (450 m) over the ground lifts its slot so that it
// stays the minimum height of 150 m over the highest ground its probe finds ahead of the leader,
// looking its own turn-in distance over the heading effort; before, the slot stood on the ground
// beneath the leader, here low enough to leave the slot at the leader's height.
TEST_F(FlightRouteTest, ALowFollowerLiftsItsSlotOverTheHighestGroundAheadOfItsLeader) {
  constexpr double kEast = 200000.0, kNorth = 5620000.0, kTop = 1100.0;
  // The flight at 1000 m over a broad rise 700 m high, and a hill of the top whose centre lies
  // `ahead` metres north of the leader's start, its radius `radius` (none for 0). Half a second
  // into the leg: a follower's slot altitude and its probe's look-ahead.
  const auto fly = [&](double ahead, double radius) {
    FlightWorld world;
    const std::string path = scratch_.Path().string() + "/world.txt";
    std::ofstream out(path);
    out << "hill " << kEast << " " << kNorth << " 700 50000\n";
    if (ahead > 0.0) out << "hill " << kEast << " " << kNorth + ahead << " " << kTop << " " << radius << "\n";
    out.close();
    std::string error;
    EXPECT_TRUE(world.host().LoadWorld(path, error)) << error;
    AirFormationRecord& flight =
        world.AddFlight(1000, 3, {{kWpTurn, kEast, kNorth}, {kWpTurn, kEast, kNorth + 20000.0}});
    world.Start();
    world.RunUntil(0.5, [] {});
    Aircraft* member = FlightWorld::Member(flight, 0);
    if (member == flight.aiFormation->ac_leader) member = FlightWorld::Member(flight, 1);
    const FullAIPilot* pilot = aif::PilotOf(member);
    EXPECT_EQ(pilot->tactic, pilot->tacsFollower.get());
    const auto& follower = static_cast<const TacticsFollower&>(*pilot->tacsFollower);
    return std::pair{follower.slotPos.y, pilot->groundLevel.distance_met};
  };
  const auto [level, look] = fly(0.0, 0.0);
  EXPECT_NEAR(level, 1000.0, 5.0);
  ASSERT_GT(look, 30.0);
  ASSERT_LT(look, 2000.0);
  // The top nine tenths of the way along the look-ahead, its foot a tenth of the way out.
  EXPECT_NEAR(fly(0.9 * look, 0.8 * look).first, kTop + 150.0, 5.0);
}

// With the shipped buildCfg.xml a follower predicts its leader with his acceleration, and its slots
// turn with his predicted track. The leader's states are those of leaders in the sample
// campaign's first flights: pulling out of a steep dive at 3 g (little speed across the ground),
// jinking in a formation attack, and a gentle turn. The predicted track turns by no more than the
// follower can turn itself over its look-ahead (a quarter of its turn radius at the heading effort,
// flown on its tightest turn); the gentle turn is predicted whole. Before, the first two turned
// the slots by 34 and 26 degrees.
TEST_F(FlightRouteTest, AFollowerTurnsItsSlotsWithAHardPullingLeaderNoFurtherThanItTurnsItself) {
  const XmlBool saved = GlobalBuildCfg().follower_uses_LIN_VEL_not_LIN_ACC;
  GlobalBuildCfg().follower_uses_LIN_VEL_not_LIN_ACC = XmlBool{0, 0};
  FlightWorld world;
  AirFormationRecord& flight =
      world.AddFlight(1000, 3, {{kWpTurn, 200000.0, 5620000.0}, {kWpTurn, 200000.0, 5640000.0}});
  world.Start();
  world.RunUntil(0.5, [] {});
  Aircraft& leader = *flight.aiFormation->ac_leader;
  Aircraft* member = FlightWorld::Member(flight, 0);
  if (member == &leader) member = FlightWorld::Member(flight, 1);
  FullAIPilot* pilot = aif::PilotOf(member);
  ASSERT_EQ(pilot->tactic, pilot->tacsFollower.get());
  auto& follower = static_cast<TacticsFollower&>(*pilot->tacsFollower);
  struct Case {
    const char* name;
    KdVec3 velocity, acceleration;
    bool whole;  // the whole acceleration turns less than the follower does
  };
  const Case cases[] = {
      {"dive pull-out", {21.6, -27.7, 19.1, 0.0}, {-18.0, -19.9, 3.5, 0.0}, false},
      {"formation attack", {48.8, 11.4, 23.4, 0.0}, {-16.8, 3.9, 22.1, 0.0}, false},
      {"gentle turn", {0.0, 0.0, 45.0, 0.0}, {1.5, 0.0, 0.0, 0.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leader.velocity = c.velocity;
    leader.acceleration = c.acceleration;
    follower.KeepStation(leader, member->aur->formationOffset, 0.0, 0.0);
    const KdVec3& v = follower.leaderVel;
    const double turn = std::fabs(std::remainder(
        std::atan2(v.x, v.z) - std::atan2(c.velocity.x, c.velocity.z), 2.0 * 3.14159265358979323846));
    // The look-ahead over the tightest turn's radius, at the follower's speed.
    const double most = 0.25 * TurnRadius_met(*member->fd, 0.75) / TurnRadius_met(*member->fd, 1.0);
    ASSERT_LT(most, 0.45);
    EXPECT_LE(turn, most + 1e-6);
    if (c.whole) {
      // Straight on at 45 m/s, pushed 1.5 m/s^2 to the east over the look-ahead.
      EXPECT_GT(v.x, 0.0);
      EXPECT_NEAR(turn, std::atan2(v.x, 45.0), 1e-9);
    } else {
      EXPECT_NEAR(turn, most, 1e-6);
    }
  }
  GlobalBuildCfg().follower_uses_LIN_VEL_not_LIN_ACC = saved;
}

// The text of the fatal report `call` makes; empty when it makes none.
template <class F>
std::string FatalText(F call) {
  try {
    call();
  } catch (const KdString& text) {
    return text.CStr();
  }
  return {};
}

TEST_F(FlightRouteTest, TheStackMergesARepeatedPushAndNeverPopsItsLastEntry) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 3, LoopRoute());
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  ASSERT_EQ(f.tacsStack.size(), 1u);
  EXPECT_EQ(aif::TacsTop(f), TACS_TRANSIT_F);
  aif::TacsPush(f, TACS_A2S, 24, "a", kUnsetDouble, 60, 2, nullptr);
  aif::TacsPush(f, TACS_A2S, 22, "b", kUnsetDouble, 90, 3, nullptr);
  ASSERT_EQ(f.tacsStack.size(), 2u);
  EXPECT_EQ(f.tacsStack.back().wayptType, 22);
  EXPECT_EQ(f.tacsStack.back().passes, 3);
  EXPECT_GE(Find(LogLines(), "TacsPush(TACS_A2S)\tAirFormation #1000 \t0x"), 0);
  EXPECT_GE(Find(LogLines(), "REPEAT - UPDATE"), 0);
  EXPECT_EQ(aif::TacsPop(f, "test"), f.tacticsTransitF);
  EXPECT_NE(FatalText([&] { aif::TacsPop(f, "test"); }).find("stack will be empty AFTER pop"),
            std::string::npos);
  EXPECT_EQ(f.tacsStack.size(), 1u);
}

// A lone aircraft whose stack comes back to the flight's fight goes home instead, and says so on a
// second line.
TEST_F(FlightRouteTest, ALoneAircraftPoppedBackToTheFlightsFightGoesHome) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 1, LoopRoute());
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  aif::TacsPush(f, TACS_A2A_F, 20, "", kUnsetDouble, 0, 0, nullptr);
  aif::TacsPush(f, TACS_A2S, 21, "", kUnsetDouble, 60, 2, nullptr);
  EXPECT_EQ(aif::TacsPop(f, "test"), f.tacticsGoHome);
  EXPECT_EQ(aif::TacsTop(f), TACS_A2A_F);
  EXPECT_GE(Find(LogLines(),
                 "\tTacsPop(TACS_A2A_F)\tAirFormation #1000 \tMemberCount(1) ....WILL CHANGE to "
                 "tacsGoHome\t0x"),
            0);
  EXPECT_GE(Find(LogLines(), "\tcaller(test)\tnewtop=TACS_GO_HOME"), 0);
}

TEST_F(FlightRouteTest, AnEntryPoppedOffTheLeadersOwnFightOrDefenceHandsHimBackToIt) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 3, LoopRoute());
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  FullAIPilot& leader = *aif::PilotOf(f.ac_leader);
  const struct {
    int32_t code;
    TacticsBase* own;
  } cases[] = {{TACS_A2A, leader.tacsA2A.get()}, {TACS_A2AD, leader.tacsA2AD.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(aif::TacticsCodeToText(c.code).CStr());
    ASSERT_NE(c.own, nullptr);
    // The leader's own entry, then an attack ordered over it.
    aif::TacsPush(f, c.code, kWpIntercept, "", kUnsetDouble, 0, 0, nullptr);
    aif::TacsPush(f, TACS_A2S, 21, "", kUnsetDouble, 60, 2, nullptr);
    EXPECT_EQ(aif::TacsPop(f, "test"), c.own);
    EXPECT_EQ(aif::TacsPop(f, "test"), f.tacticsTransitF);
  }
  // Going home pops every fight entry, the leader's own ones among them, down to the route.
  aif::TacsPush(f, TACS_A2AD, kWpIntercept, "", kUnsetDouble, 0, 0, nullptr);
  aif::TacsPush(f, TACS_A2S, 21, "", kUnsetDouble, 60, 2, nullptr);
  aif::InitGoHome(f, GO_HOME_RUN);
  EXPECT_EQ(Count(LogLines(), "EXCEPTION"), 0);
  ASSERT_EQ(f.tacsStack.size(), 1u);
  EXPECT_EQ(aif::TacsTop(f), TACS_GO_HOME);
  EXPECT_EQ(leader.tactic, f.tacticsGoHome);
}

// Arriving at an Intercept waypoint the flight looks for the enemy flight it can see and weighs
// it up as it sets out for the next waypoint (these fighters carry no gun, so they do not turn
// on it).
TEST_F(FlightRouteTest, AFlightAtItsInterceptWaypointWeighsUpTheEnemyItSees) {
  const VisionRecord vision = SimulationXML().ai.vis;
  SimulationXML().ai.vis.imperfect = XmlBool{0, 0};
  FlightWorld world;
  TheObjectWorld().sideTable[2] = 1;
  const double e = 200000.0, n = 5620000.0;
  AirFormationRecord& ours =
      world.AddFlight(1000, 2, {{kWpTurn, e, n}, {kWpIntercept, e, n + 2000.0}, {kWpTurn, e, n + 20000.0}});
  AirFormationRecord& theirs =
      world.AddFlight(2000, 2, {{kWpTurn, e + 500.0, n + 4000.0}, {kWpTurn, e + 500.0, n - 20000.0}});
  for (int i = 0; i < 2; ++i) FlightWorld::Member(theirs, i)->countryIndex = 2;
  world.Start();
  AI_Formation& f = *ours.aiFormation;
  ASSERT_EQ(aif::CurrentWaypointType(f), kWpIntercept);
  // Past the first neighbour survey, which lists the enemy flight.
  world.RunUntil(TheObjectWorld().gameClock + 8.0, [] {});
  aif::ArrivedAtWaypoint(f, false);
  const std::vector<std::string> log = LogLines();
  const int arrived =
      Find(log, "AIF::ArrivedAtWaypoint\tAirFormation #1000 \t0x04010001\tSE5_Sqd\tix 1\tIntercept");
  ASSERT_GE(arrived, 0);
  EXPECT_GE(Find(log, "AIF::InitTransit\tAirFormation #1000 \t0x04010001\tSE5_Sqd\t2\tTurn", arrived), 0);
  EXPECT_EQ(static_cast<TacticsA2AF*>(f.tacticsA2AF)->interceptTarget, &theirs);
  EXPECT_GE(Find(log, "A2AF: no fixed gun or no ammo\tCanInterceptNow=false", arrived), 0);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
  TheObjectWorld().sideTable[2] = 0;
  SimulationXML().ai.vis = vision;
}

TEST_F(FlightRouteTest, GoingHomeSwitchesOnlyToAMoreUrgentMode) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 3, LoopRoute());
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  auto& goHome = *static_cast<TacticsGoHome*>(f.tacticsGoHome);
  aif::InitGoHome(f, GO_HOME_AVOID);
  EXPECT_EQ(aif::TacsTop(f), TACS_GO_HOME);
  EXPECT_EQ(aif::PilotOf(f.ac_leader)->tactic, &goHome);
  EXPECT_EQ(goHome.mode, GO_HOME_AVOID);
  // Without a field, toward the front; the route gains the destination at its end.
  EXPECT_EQ(goHome.destKind, kGoFront);
  EXPECT_EQ(aif::RouteLength(f), 6);
  EXPECT_EQ(f.wayptIx, 5);
  aif::InitGoHome(f, GO_HOME_NORMAL);
  EXPECT_EQ(goHome.mode, GO_HOME_AVOID);
  aif::InitGoHome(f, GO_HOME_RUN);
  EXPECT_EQ(goHome.mode, GO_HOME_RUN);
  aif::InitGoHome(f, GO_HOME_AVOID);
  EXPECT_EQ(goHome.mode, GO_HOME_RUN);
  // The followers follow the leader home.
  for (int i = 1; i < 3; ++i) EXPECT_EQ(aif::TacticOf(FlightWorld::Member(flight, i)), TACS_FOLLOWER);
}

TEST_F(FlightRouteTest, AFlightBreakingOffClimbsAwayWithTheAdvantageAndADamagedOneDescends) {
  struct Case {
    double climb, fast;
    int32_t damage;
    int32_t mode;
  } cases[] = {{1.5, 0.0, 0, GO_HOME_CLIMB},
               {1.5, 10.0, 4, GO_HOME_CLIMB},
               {0.5, 0.0, 4, GO_HOME_DESCEND},
               {1.0, 10.0, 4, GO_HOME_DESCEND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.climb);
    FlightWorld world;
    AirFormationRecord& flight = world.AddFlight(1000, 2, LoopRoute());
    AirFormationRecord& enemy = world.AddFlight(2000, 1, LoopRoute());
    world.Start();
    AI_Formation& f = *flight.aiFormation;
    DamageData* damage = f.ac_leader->GetDamageData();
    ASSERT_NE(damage, nullptr);
    damage->overallDamage = c.damage;
    aif::PerformanceComparison comparison;
    comparison.climbRate_mps = c.climb;
    comparison.fastSpeed_mps = c.fast;
    aif::RunAway_GoStraightHome(f, *FlightWorld::Member(enemy, 0), comparison);
    EXPECT_EQ(static_cast<TacticsGoHome*>(f.tacticsGoHome)->mode, c.mode);
  }
}

TEST_F(FlightRouteTest, EscortsWithoutALeaderAreDroppedAndTheOthersToldOfTheNewWaypoint) {
  FlightWorld world;
  AirFormationRecord& escorted = world.AddFlight(1000, 2, LoopRoute());
  AirFormationRecord& escort = world.AddFlight(2000, 1, LoopRoute());
  world.Start();
  AirFormationRecord lost1, lost2;
  lost1.aiFormation = AI_FormationFactory(lost1);
  lost2.aiFormation = AI_FormationFactory(lost2);
  AI_Formation& f = *escorted.aiFormation;
  f.escorts = {&lost1, &lost2, &escort, &escort};
  std::vector<KdVec3> told;
  TheFlightEscortServices().onEscortNewWaypt = [&](AI_Formation& e, const KdVec3& p) {
    EXPECT_EQ(&e, escort.aiFormation);
    told.push_back(p);
  };
  aif::TellEscorts(f);
  TheFlightEscortServices().onEscortNewWaypt = nullptr;
  EXPECT_EQ(f.escorts, (std::vector<AirFormationRecord*>{&escort, &escort}));
  ASSERT_EQ(told.size(), 2u);
  EXPECT_DOUBLE_EQ(told[0].z, aif::CurrentWaypointPosition(f).z);
  aif::RemoveEscort(f, &lost1);
  EXPECT_EQ(f.escorts.size(), 2u);
  aif::RemoveEscort(f, &escort);
  EXPECT_TRUE(f.escorts.empty());
  EXPECT_EQ(aif::IndexOfEscort(f, &escort), -1);
}

// A follower below its slot is told the climb and the slot's altitude in the player's units.
TEST_F(FlightRouteTest, AFollowerBelowItsSlotIsToldTheClimbInThePlayersUnits) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 3, LoopRoute());
  world.Start();
  Aircraft& follower = *FlightWorld::Member(flight, 1);
  FullAIPilot& pilot = *aif::PilotOf(&follower);
  ASSERT_EQ(pilot.tactic, pilot.tacsFollower.get());
  const KdVec3 at = follower.GetPosition_met();
  follower.SetPosition_met(KdVec3{at.x, at.y - 100.0, at.z, 0.0});
  const bool metric = DisplayUnitsMetric();
  const auto climbLine = [&](bool inMetric) {
    SetDisplayUnitsMetric(inMetric);
    pilot.instructor.BeginStep();
    pilot.tactic->Think();
    for (const KdString& line : pilot.instructor.pendingLines)
      if (std::string(line.CStr()).rfind("Ascend ", 0) == 0) return std::string(line.CStr());
    return std::string();
  };
  const std::string imperial = climbLine(false), metres = climbLine(true);
  SetDisplayUnitsMetric(metric);
  EXPECT_NE(imperial.find(" ft to "), std::string::npos) << imperial;
  EXPECT_EQ(imperial.substr(imperial.size() - 3), " ft") << imperial;
  EXPECT_NE(metres.find(" m to "), std::string::npos) << metres;
}

TEST_F(FlightRouteTest, AFighterCirclingALoiterIsToldToRemainInTheAreaForTheMinutesLeft) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 1, LoopRoute());
  world.Start();
  Aircraft& aircraft = *FlightWorld::Member(flight, 0);
  FullAIPilot& pilot = *aif::PilotOf(&aircraft);
  auto& hold = *static_cast<TacticsWaypoint*>(pilot.tacsWaypoint.get());
  // Over the point with 150 s to wait: circling at once.
  hold.InitAtPoint(aircraft, aircraft.GetPosition_met(), 75.0, 150.0, kUnsetValue, false, kUnsetValue, 1,
                   kWpLoiter);
  pilot.instructor.BeginStep();
  hold.Step(aircraft, true);
  EXPECT_EQ(hold.state, WAYPT_IN_AREA);
  EXPECT_FALSE(hold.done);
  hold.Step(aircraft, true);
  const std::vector<KdString>& lines = pilot.instructor.pendingLines;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_STREQ(lines.front().CStr(), "Go to waypoint area");
  bool remain = false;
  for (const KdString& line : lines) remain = remain || line.Equals("Remain in the area 3 mins", kNoCase);
  EXPECT_TRUE(remain);
  // The hold ends when its time is up.
  TheObjectWorld().gameClock += 150.0;
  hold.Step(aircraft, false);
  EXPECT_TRUE(hold.done);
}

TEST_F(FlightRouteTest, AWaypointTypeWithoutAnArrivalActionIsFlownAsATurn) {
  FlightWorld world;
  const double e = 200000.0, n = 5620000.0;
  AirFormationRecord& flight =
      world.AddFlight(1000, 2, {{kWpTurn, e, n}, {kWpEscortAttach, e, n + 3000}, {kWpTurn, e, n + 6000}});
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  ASSERT_EQ(f.wayptIx, 1);
  aif::ArrivedAtWaypoint(f, false);
  EXPECT_EQ(f.wayptIx, 2);
  EXPECT_EQ(aif::TacsTop(f), TACS_TRANSIT_F);
  const std::vector<std::string> log = LogLines();
  const int error = Find(log, "waypoint type 0x0000000E not recognized: flown as a Turn");
  ASSERT_GE(error, 0);
  EXPECT_NE(log[static_cast<size_t>(error)].find("ERROR"), std::string::npos);
  EXPECT_EQ(Count(log, "EXCEPTION"), 0);
}

TEST_F(FlightRouteTest, ALoopRunsItsTimeFromTheStartOfTheTransitTowardIt) {
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 1, LoopRoute());
  world.Start();
  AI_Formation& f = *flight.aiFormation;
  EXPECT_EQ(f.loopStartIx, 1);
  EXPECT_DOUBLE_EQ(f.loopEndTime_secs, 300.0);
  // At the EndLoop while the loop runs: back to its StartLoop, whose time is not restarted.
  f.wayptIx = 3;
  ASSERT_TRUE(aif::AdvanceWayptIx(f));
  EXPECT_EQ(f.wayptIx, 1);
  aif::InitTransit(f, true, false);
  EXPECT_DOUBLE_EQ(f.loopEndTime_secs, 300.0);
  // Time up: on past the loop's EndLoop.
  TheObjectWorld().gameClock = 300.0;
  ASSERT_TRUE(aif::AdvanceWayptIx(f));
  EXPECT_EQ(f.wayptIx, 4);
  EXPECT_EQ(f.loopStartIx, -1);
  // And past the last waypoint the route has ended.
  EXPECT_FALSE(aif::AdvanceWayptIx(f));
}

TEST_F(FlightRouteTest, AnUnattendedRunEnds30SecondsAfterThePlayersAircraftIsOutOfAction) {
  const DevRecord saved = SimulationXML().dev;
  FlightWorld world;
  AirFormationRecord& flight = world.AddFlight(1000, 2, LoopRoute());
  world.Start();
  int ended = 0;
  ThePilotServices().endMission = [&ended] { ++ended; };
  Aircraft* player = FlightWorld::Member(flight, 1);
  player->flags |= kWorldObjectPlayer;
  TheObjectWorld().SetPlayerObject(player);
  TheObjectWorld().gameClock = 100.0;
  UnattendedEndStep();
  EXPECT_EQ(ended, 0);
  player->flags |= kWorldObjectDead;
  // Only with the option that flies for the player.
  SimulationXML().dev.flyForPlayer = XmlBool{0, 0};
  UnattendedEndStep();
  SimulationXML().dev.flyForPlayer = XmlBool{1, 0};
  UnattendedEndStep();
  TheObjectWorld().gameClock = 129.9;
  UnattendedEndStep();
  EXPECT_EQ(ended, 0);
  TheObjectWorld().gameClock = 130.0;
  UnattendedEndStep();
  UnattendedEndStep();
  EXPECT_EQ(ended, 1);
  ThePilotServices().endMission = nullptr;
  TheObjectWorld().SetPlayerObject(nullptr);
  SimulationXML().dev = saved;
}

// A vic of three, its pilots thinking apart (last to first when asked), over two short legs: the
// host's trace lines and, step by step, whether a follower's instructor shows the leader's
// "Arrived at waypoint".
struct FlownApart {
  std::vector<std::string> trace;
  std::vector<int> followerTold;
};
FlownApart FlyApart(bool lastFirst) {
  FlownApart flown;
  FlightWorld world;
  world.world().physicsThreads = 1;
  world.world().pilotsApart = true;
  world.world().thinkPilotsLastFirst = lastFirst;
  world.host().SetTracePeriod(0.5);
  const double e = 200000.0, n = 5620000.0;
  AirFormationRecord& vic = world.AddFlight(
      100, 3, {{kWpTurn, e, n}, {kWpTurn, e, n + 600}, {kWpTurn, e, n + 1200}, {kWpTurn, e, n + 9000}});
  world.Start();
  const auto* follower = static_cast<const FullAIPilot*>(FlightWorld::Member(vic, 1)->ai.get());
  testing::internal::CaptureStdout();
  world.RunUntil(TheObjectWorld().gameClock + 40.0, [&] {
    const auto& lines = follower->instructor.pendingLines;
    flown.followerTold.push_back(std::count_if(lines.begin(), lines.end(), [](const KdString& l) {
      return l.Equals("Arrived at waypoint", kNoCase);
    }));
  });
  std::istringstream out(testing::internal::GetCapturedStdout());
  for (std::string line; std::getline(out, line);)
    if (line.rfind("TRACE\t", 0) == 0) flown.trace.push_back(line);
  return flown;
}

// The trace is one file for all the aircraft, and a follower's instructor lines start afresh at
// his own think: whichever pilot thinks first, the trace's lines come in list order, and the
// leader's word to his followers stands after the pass.
TEST_F(FlightRouteTest, PilotsApartTraceAndTellTheirFlightInListOrderWhateverOrderTheyThinkIn) {
  const FlownApart inOrder = FlyApart(false);
  EXPECT_GE(inOrder.trace.size(), 3u * 70u);
  EXPECT_GE(std::count(inOrder.followerTold.begin(), inOrder.followerTold.end(), 1), 1);
  const FlownApart lastFirst = FlyApart(true);
  EXPECT_EQ(lastFirst.trace, inOrder.trace);
  EXPECT_EQ(lastFirst.followerTold, inOrder.followerTold);
}

}  // namespace
}  // namespace vrt::test
