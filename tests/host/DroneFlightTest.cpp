// Mission drones in the stand-in host: an AI aircraft air-started banked holds, as its level
// drone, the altitude, heading and speed it had when the drone started, seen in the host's
// flight trace; the same mission flown twice traces and logs the same flight. Each fight
// manoeuvre flown alone goes through its states in order and gives the aircraft back in flight;
// a gun pursuit closes on its opponent and fires; a flight dives from above together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "HostFlightSupport.h"

namespace {

// One trace line: "TRACE", time, id, east, north, altitude, heading, speed, status.
struct TracePoint {
  double time = 0, east = 0, north = 0, altitude = 0, heading = 0, speed = 0;
  std::string id, status;
};

std::vector<TracePoint> Trace(const std::vector<std::string>& out) {
  std::vector<TracePoint> points;
  for (const std::string& line : out) {
    if (line.rfind("TRACE\t", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    TracePoint p;
    in >> p.time >> p.id >> p.east >> p.north >> p.altitude >> p.heading >> p.speed;
    in.ignore(1);
    std::getline(in, p.status);
    points.push_back(p);
  }
  return points;
}

double Wrap180(double degrees) { return std::remainder(degrees, 360.0); }

class DroneFlightTest : public HostFlightFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // The drone mission for an aircraft type and drone type.
  fs::path Mission(const std::string& type, const std::string& drone) {
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/drone_mission.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string mission = text.str();
    mission.replace(mission.find("Type=\"TYPE\""), 11, "Type=\"" + type + "\"");
    mission.replace(mission.find("type=\"DRONE\""), 12, "type=\"" + drone + "\"");
    const fs::path path = scratch_.Path() / (type + "_" + drone + ".mis");
    std::ofstream(path) << mission;
    return path;
  }
  // 135 simulated seconds at the host's 60 frames a second, traced every second.
  HostRun FlyTraced(const fs::path& mission, const std::string& run) {
    return Fly(mission, "--trace 1", run, 135 * 60);
  }
};

TEST_P(DroneFlightTest, LevelDroneHoldsWhatTheAircraftHadAtTenSeconds) {
  const HostRun run = FlyTraced(Mission(GetParam(), "level"), GetParam());
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  std::vector<TracePoint> drone;
  for (const TracePoint& p : Trace(run.out))
    if (p.status.rfind("pl|", 0) != 0) drone.push_back(p);
  const auto at = [&](double t) {
    return std::find_if(drone.begin(), drone.end(), [t](const TracePoint& p) { return p.time == t; });
  };
  ASSERT_NE(at(130.0), drone.end()) << Text(run.out);
  const TracePoint start = *at(10.0);
  // Until its drone starts the aircraft flies its route, toward its second waypoint.
  EXPECT_EQ(start.status.rfind("Turn|", 0), 0u) << start.status;
  EXPECT_EQ(at(11.0)->status, "drone|");
  // The bank of the start has turned the aircraft before the drone takes over.
  EXPECT_GT(std::fabs(start.heading), 10.0);
  for (auto p = at(70.0); p != drone.end() && p->time <= 130.0; ++p) {
    SCOPED_TRACE(p->time);
    EXPECT_NEAR(p->altitude, start.altitude, 10.0);
    EXPECT_NEAR(Wrap180(p->heading - start.heading), 0.0, 2.0);
    EXPECT_NEAR(p->speed, start.speed, 2.0);
  }
}

INSTANTIATE_TEST_SUITE_P(BundledTypes, DroneFlightTest, ::testing::Values("SE5_Sqd", "BristolF2B_Sqd"));

TEST_F(DroneFlightTest, ALevelDronePullsUpOverAHillAhead) {
  // Wings level, heading north at 200 m above the 25 m ground; a 300 m hill lies 2.5 km ahead.
  std::string mission;
  {
    std::ifstream in(Mission("SE5_Sqd", "level"));
    std::stringstream text;
    text << in.rdbuf();
    mission = text.str();
  }
  mission.replace(mission.find("pos_alt_met=\"1000\""), 18, "pos_alt_met=\"225\"");
  mission.replace(mission.find("roll_deg=\"20\""), 13, "roll_deg=\"0\"");
  // The drone from the start, before the aircraft's route turns it away from the hill.
  mission.replace(mission.find("start_secs=\"10\""), 15, "start_secs=\"0\"");
  const fs::path path = scratch_.Path() / "hill.mis";
  std::ofstream(path) << mission;
  const double hillNorth = 5622500, hillTop = 25 + 300;
  const HostRun run = Fly(path, "--trace 1", "hill", 90 * 60, [](const fs::path& install) {
    std::ofstream(install / "terrains/VED3_world.txt", std::ios::app) << "hill 205000 5622500 300 1500\n";
  });
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  std::vector<TracePoint> drone;
  for (const TracePoint& p : Trace(run.out))
    if (p.status.rfind("pl|", 0) != 0) drone.push_back(p);
  ASSERT_FALSE(drone.empty());
  // Level before the hill, over the top with room to spare, and still flying beyond it.
  const auto at10 =
      std::find_if(drone.begin(), drone.end(), [](const TracePoint& p) { return p.time == 10.0; });
  ASSERT_NE(at10, drone.end());
  EXPECT_NEAR(at10->altitude, 225.0, 25.0);
  bool crossed = false;
  for (const TracePoint& p : drone) {
    if (std::fabs(p.north - hillNorth) < 150.0 && std::fabs(p.east - 205000) < 500.0) {
      crossed = true;
      EXPECT_GT(p.altitude, hillTop + 20.0) << "at " << p.time << " s";
    }
  }
  EXPECT_TRUE(crossed) << Text(run.out);
  EXPECT_GT(drone.back().north, hillNorth + 500.0);
  EXPECT_GE(drone.back().time, 85.0);
}

TEST_F(DroneFlightTest, TheSameMissionFlownTwiceTracesAndLogsTheSameFlight) {
  const fs::path mission = Mission("SE5_Sqd", "level");
  // In the same folder, whose name the log's file paths carry.
  const HostRun first = FlyTraced(mission, "twice");
  const HostRun second = FlyTraced(mission, "twice");
  ASSERT_EQ(first.exitCode, 0) << Text(first.log);
  ASSERT_GT(Trace(first.out).size(), 200u);
  EXPECT_EQ(Text(first.out), Text(second.out));
  EXPECT_EQ(FlightText(first.log), FlightText(second.log));
}

// With simulation.xml's frame profiling on, the program's end writes the summary of the timed
// physics, AI and guns (one call per aircraft step each); the flight itself is the same.
TEST_F(DroneFlightTest, FrameProfilingSumsThePhysicsAIAndGunsAndLeavesTheFlightAsItWas) {
  const fs::path mission = Mission("SE5_Sqd", "level");
  const fs::path summary = scratch_.Path() / "profiled/logs/profile_0.log";
  const HostRun plain = FlyTraced(mission, "profiled");
  EXPECT_FALSE(fs::exists(summary));
  const HostRun profiled = Fly(mission, "--trace 1", "profiled", 135 * 60, [](const fs::path& install) {
    EditFile(install / "simulation.xml",
             [](std::string& text) { ReplaceAll(text, "profileFrames=\"n\"", "profileFrames=\"y\""); });
  });
  ASSERT_EQ(plain.exitCode, 0) << Text(plain.log);
  ASSERT_GT(Trace(plain.out).size(), 200u);
  EXPECT_EQ(Text(plain.out), Text(profiled.out));
  EXPECT_EQ(FlightText(plain.log), FlightText(profiled.log));
  std::ifstream in(summary);
  std::map<std::string, int> calls;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string tag, index, name;
    int count = 0;
    double ms = -1.0;
    std::getline(fields, tag, '\t');
    std::getline(fields, index, '\t');
    std::getline(fields, name, '\t');
    fields >> count >> ms;
    EXPECT_EQ(tag, "SUMMARY") << line;
    EXPECT_GE(ms, 0.0) << line;
    calls[name] = count;
  }
  // The world steps 16 times a second, for the flight's 135 s and the first second flown during the
  // render delay; each of the two aircraft (the drone and the player's on the field) is timed at
  // each step while it is not idle. Other timed blocks of the start-up are summed beside them.
  const int steps = (135 + 1) * 16;
  for (const char* name : {"Physics", "AI", "Guns"}) {
    EXPECT_GT(calls[name], steps / 2) << name;
    EXPECT_LE(calls[name], 2 * steps) << name;
  }
}

// One fight manoeuvre flown alone by an S.E.5a at 1500 m over the 25 m ground, from the start.
struct ManeuverCase {
  const char* drone;
  // The air start: pitch and bank (degrees), climb and forward speed (m/s), further drone words.
  const char *pitch, *roll, *velAlt, *velNorth, *extra;
  std::vector<std::string> states;  // in the order the log must show them
};

void PrintTo(const ManeuverCase& c, std::ostream* os) { *os << c.drone; }

class ManeuverDroneTest : public HostFlightFixture, public ::testing::WithParamInterface<ManeuverCase> {
 protected:
  // `ownFormation` adds attributes to the drone's own formation.
  HostRun FlyManeuver(const ManeuverCase& c, const std::string& extraFormations = "",
                      const std::string& ownFormation = "") {
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/maneuver_drone_mission.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string mission = text.str();
    ReplaceAll(mission, "DRONE", c.drone);
    ReplaceAll(mission, "PITCH", c.pitch);
    ReplaceAll(mission, "ROLL", c.roll);
    ReplaceAll(mission, "VEL_ALT", c.velAlt);
    ReplaceAll(mission, "VEL_LAT", c.velNorth);
    ReplaceAll(mission, "DURATION", c.extra);
    ReplaceAll(mission, "FormType=\"Vic\"", "FormType=\"Vic\" " + ownFormation);
    ReplaceAll(mission, "</Mission>", extraFormations + "</Mission>");
    const fs::path path = scratch_.Path() / (std::string(c.drone) + ".mis");
    std::ofstream(path) << mission;
    return Fly(path, "--trace 0.25", c.drone, 70 * 60);
  }
  // The manoeuvre drone's aircraft (the first one made).
  static std::vector<TracePoint> Own(const HostRun& run) {
    std::vector<TracePoint> own;
    for (const TracePoint& p : Trace(run.out))
      if (p.id == "0x04010001") own.push_back(p);
    return own;
  }
  static constexpr std::string_view kStateLine = "\tDrone:\t0x04010001\t";
  // The states the drone's log lines name, in order.
  static std::vector<std::string> LoggedStates(const HostRun& run) {
    std::vector<std::string> states;
    for (const std::string& line : run.log)
      if (const size_t at = line.find(kStateLine); at != std::string::npos)
        states.push_back(line.substr(at + kStateLine.size()));
    return states;
  }
};

TEST_P(ManeuverDroneTest, GoesThroughItsStatesInOrderAndGivesTheAircraftBackInFlight) {
  const ManeuverCase& c = GetParam();
  const HostRun run = FlyManeuver(c);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "without resetting"), -1) << Text(run.log);
  // Every expected state, in its order (a state may repeat, none may be missing).
  const std::vector<std::string> logged = LoggedStates(run);
  size_t next = 0;
  for (const std::string& s : logged)
    if (next < c.states.size() && s == c.states[next]) ++next;
  EXPECT_EQ(next, c.states.size()) << Text(logged);
  const std::vector<TracePoint> own = Own(run);
  ASSERT_FALSE(own.empty());
  // The drone winds down within 60 s; the aircraft stays well above the ground throughout and is
  // back on its route, flying, at the end.
  const auto cleanup =
      std::find_if(own.begin(), own.end(), [](const TracePoint& p) { return p.status == "drone|cleanup"; });
  ASSERT_NE(cleanup, own.end()) << Text(run.out);
  EXPECT_LT(cleanup->time, 60.0);
  for (const TracePoint& p : own) EXPECT_GT(p.altitude, 25.0 + 250.0) << p.time << " " << p.status;
  EXPECT_EQ(own.back().status.rfind("drone|", 0), std::string::npos) << own.back().status;
  EXPECT_GT(own.back().speed, 30.0);
}

// The manoeuvre's own mark in the trace, between its first state and its wind-down.
TEST_P(ManeuverDroneTest, LeavesItsSignatureInTheTrace) {
  const ManeuverCase& c = GetParam();
  const std::string drone = c.drone;
  const HostRun run = FlyManeuver(c);
  ASSERT_EQ(run.exitCode, 0);
  std::vector<TracePoint> flown;
  for (const TracePoint& p : Own(run))
    if (p.status.rfind("drone|", 0) == 0 && p.status != "drone|cleanup") flown.push_back(p);
  ASSERT_GT(flown.size(), 2u);
  double turned = 0, reversals = 0, lastRate = 0;
  for (size_t i = 1; i < flown.size(); ++i) {
    const double rate = Wrap180(flown[i].heading - flown[i - 1].heading);
    turned += std::fabs(rate);
    if (std::fabs(rate) > 0.5) {
      if (rate * lastRate < 0) ++reversals;
      lastRate = rate;
    }
  }
  const double lost = flown.front().altitude - flown.back().altitude;
  const double endTurn = std::fabs(Wrap180(flown.back().heading - flown.front().heading));
  if (drone == "revUnder") {
    // A half turn by the roll and pull through underneath.
    EXPECT_GT(endTurn, 150.0);
  } else if (drone == "vrille") {
    // Round and round while it drops.
    EXPECT_GT(turned, 180.0);
    EXPECT_GT(lost, 300.0);
  } else if (drone == "stagger") {
    EXPECT_GE(reversals, 4);
  } else if (drone == "sideSlip") {
    // Down on its side, the nose held on the start heading.
    EXPECT_GT(lost, 300.0);
    for (const TracePoint& p : flown) EXPECT_LT(std::fabs(Wrap180(p.heading)), 30.0) << p.time;
  } else if (drone == "stall") {
    // Held at its height with the throttle closed, it bleeds away its speed.
    EXPECT_LT(std::min_element(flown.begin(), flown.end(), [](auto& a, auto& b) { return a.speed < b.speed; })
                  ->speed,
              35.0);
    EXPECT_LT(lost, 100.0);
  } else if (drone == "recover") {
    // From the 30-degree dive the descent stops within seconds.
    EXPECT_LT(flown.size(), 40u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FightManeuvers, ManeuverDroneTest,
    ::testing::Values(
        ManeuverCase{
            "snap", "0", "0", "0", "55", "", {"snap|init", "snap|ctrls", "snap|aircraft", "snap|done"}},
        ManeuverCase{"vrille",
                     "0",
                     "0",
                     "0",
                     "55",
                     "",
                     {"vrille|init", "vrille|turn", "vrille|ctrls", "vrille|aircraft", "vrille|done"}},
        ManeuverCase{
            "stall", "0", "0", "0", "55", "", {"stall|init", "stall|elev", "stall|recover", "stall|done"}},
        ManeuverCase{"stagger",
                     "0",
                     "0",
                     "0",
                     "55",
                     "duration_secs=\"20\"",
                     {"stagger|run", "stagger|recover", "stagger|done"}},
        ManeuverCase{"sideSlip", "0", "0", "0", "55", "", {"ss|init", "ss|descent", "ss|recover", "ss|done"}},
        ManeuverCase{"revUnder",
                     "0",
                     "0",
                     "0",
                     "55",
                     "",
                     {"RevUn|init", "RevUn|rolling", "RevUn|inverted", "RevUn|pitch", "RevUn|done"}},
        ManeuverCase{"recover", "30", "60", "-27", "47", "", {"Rcvr|init", "Rcvr|ac", "Rcvr|done"}}),
    [](const ::testing::TestParamInfo<ManeuverCase>& info) { return std::string(info.param.drone); });

// The virage drone has no heading target: it rolls in, then holds its turn with the nose held 2
// degrees up for as long as the run lasts, round and round without losing much height.
TEST_F(ManeuverDroneTest, TheVirageDroneRollsInAndHoldsItsTurn) {
  const ManeuverCase c{"virage", "0", "0", "0", "55", "", {}};
  const HostRun run = FlyManeuver(c);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const std::vector<std::string> logged = LoggedStates(run);
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged.front().rfind("virage|init!IN!R!pc-2.0", 0), 0u) << logged.front();
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& s) {
    return s.rfind("virage|maintain!R!pc-2.0!ga!gr", 0) == 0;
  })) << Text(logged);
  const std::vector<TracePoint> own = Own(run);
  ASSERT_GT(own.size(), 200u);
  double turned = 0.0;
  for (size_t i = 1; i < own.size(); ++i) {
    EXPECT_EQ(own[i].status.rfind("drone|virage|", 0), 0u) << own[i].time << " " << own[i].status;
    turned += Wrap180(own[i].heading - own[i - 1].heading);
  }
  // Right, about a turn every 26 s.
  EXPECT_GT(turned, 3.0 * 360.0);
  EXPECT_LT(own.front().altitude - own.back().altitude, 250.0);
  for (const TracePoint& p : own) EXPECT_GT(p.altitude, 25.0 + 250.0) << p.time;
}

// A German S.E.5a (unit 3001) flying north as a drone (`drone`, level unless told), 800 m ahead
// of the manoeuvre drone at `altitude` (a text in metres), slower.
std::string LevelTarget(const std::string& altitude, const std::string& drone = "level") {
  std::string target =
      R"(    <AirFormation ID="3000" Country="Germany" SquadName="Jasta 11" Skill="2" Morale="7" FormType="Vic">
        <Route>
            <Waypoint Type="turn" Lat="N50*15'00" Lon="E2*35'00" Alt="ALT" Speed="100%"/>
            <Waypoint Type="turn" Lat="N50*25'00" Lon="E2*45'00" Alt="ALT" Speed="100%"/>
        </Route>
        <Unit ID="3001" Type="SE5_Sqd">
            <FlightData pos_lon_met="205000" pos_alt_met="ALT" pos_lat_met="5620800" vel_lon_met="0" vel_alt_met="0" vel_lat_met="40"
                pitch_deg="0" roll_deg="0" heading_deg="0" pitchRate_local_deg="0" rollRate_local_deg="0" yawRate_local_deg="0"
                elevator_pct="0" ailerons_pct="0" rudder_pct="0" throttles_pct="70"/>
            <Drone type="DRONE" start_secs="0"/>
        </Unit>
    </AirFormation>
)";
  ReplaceAll(target, "ALT", altitude);
  ReplaceAll(target, "DRONE", drone);
  return target;
}

TEST_F(ManeuverDroneTest, APursuitClosesOnAnAircraftAheadAndFires) {
  const std::string target = LevelTarget("1500");
  const HostRun run = FlyManeuver({"pursuit", "0", "0", "0", "55", "ID_opponent=\"3001\"", {}}, target);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int start = Find(run.log, "A2A StartFight");
  ASSERT_GE(start, 0) << Text(run.log);
  EXPECT_NE(run.log[static_cast<size_t>(start)].find("0x04010003"), std::string::npos);
  // Rounds leave the pursuer's guns and hit.
  EXPECT_GE(Find(run.log, "\t0x04010001\trounds\t"), 0) << Text(run.log);
  EXPECT_GE(Find(run.log, "\t0x04010001\thit\t"), 0) << Text(run.log);
}

// The target drone weaves, banked 30 to 70 degrees one way and the other: the pursuit still
// gets its guns to bear and fires.
TEST_F(ManeuverDroneTest, APursuitFiresOnAWeavingTarget) {
  const HostRun run = FlyManeuver({"pursuit", "0", "0", "0", "55", "ID_opponent=\"3001\"", {}},
                                  LevelTarget("1500", "target"));
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  // Its rounds leave the guns while it still flies the pursuit it began with.
  const int pursuit = Find(run.log, "\tDrone:\t0x04010001\tpursuit");
  ASSERT_GE(pursuit, 0) << Text(run.log);
  const int fired = Find(run.log, "\t0x04010001\trounds\t", pursuit);
  ASSERT_GE(fired, 0) << Text(run.log);
  const int next = Find(run.log, "\tDrone:\t0x04010001\t", pursuit + 1);
  EXPECT_TRUE(next < 0 || fired < next) << Text(run.log);
}

TEST_F(ManeuverDroneTest, ABoomFromAboveDivesOnItsTargetAndZoomsBackUp) {
  // The target 600 m below.
  const std::string target = LevelTarget("900");
  // With a few rounds only, so that the target lives through the pass.
  const HostRun run =
      FlyManeuver({"pursuit", "0", "0", "0", "55", "ID_opponent=\"3001\"", {}}, target, "AmmoPct=\"5\"");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  // Through its dive and gun pass into the zoom, in that order.
  const std::vector<std::string> logged = LoggedStates(run);
  const std::vector<std::string> expected = {"Boom|dive", "Boom|guns", "Boom|zoom"};
  size_t next = 0;
  for (const std::string& state : logged)
    if (next < expected.size() && state == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << Text(logged);
  EXPECT_GE(Find(run.log, "\t0x04010001\trounds\t"), 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "AircraftDamaged"), -1) << Text(run.log);
  // The trace: down to the target's height in the dive, then back up above it within 30 s; never
  // far below the height the target flies at.
  std::vector<TracePoint> own, theirs;
  for (const TracePoint& p : Trace(run.out)) {
    if (p.id == "0x04010001") own.push_back(p);
    if (p.id == "0x04010003") theirs.push_back(p);
  }
  ASSERT_EQ(own.size(), theirs.size());
  ASSERT_GT(own.size(), 200u);
  auto lowest = own.begin();
  for (auto p = own.begin(); p != own.end() && p->time <= 30.0; ++p)
    if (p->altitude < lowest->altitude) lowest = p;
  EXPECT_LT(lowest->altitude, 900.0 + 50.0);
  double regained = 0;
  for (size_t i = 0; i < own.size() && own[i].time <= 30.0; ++i)
    if (own[i].time > lowest->time) regained = std::max(regained, own[i].altitude - theirs[i].altitude);
  EXPECT_GT(regained, 100.0);
  for (const TracePoint& p : own) EXPECT_GT(p.altitude, 900.0 - 50.0) << p.time;
}

}  // namespace

namespace {

// A Bristol Fighter attacked from astern by an S.E.5a flying a gun pursuit drone: it turns so that
// its gunner bears, the gunner fires, and with the attacker gone it levels off and goes back to
// the tactic it flew before.
TEST_F(ManeuverDroneTest, ATwoSeaterAttackedFromAsternTurnsForItsGunnerAndLevelsOffAfter) {
  // The attacker presses its attack over the British lines: its side's rule of leaving a fleeing
  // opponent beyond 2 km over the enemy's side is switched off.
  const HostRun run =
      Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/defence_mission.xml", "--trace 0.5", "defence",
          120 * 60, [](const fs::path& install) {
            EditFile(install / "simulation.xml", [](std::string& text) {
              ReplaceAll(text, "AXIS_INCURSION_RANGE_met=\"2000\"", "AXIS_INCURSION_RANGE_met=\"-1\"");
              // The gunner sees the attacker in his field at once, rather than at a drawn moment
              // that may come only after the defence.
              ReplaceAll(text, "imperfect=\"y\"", "imperfect=\"n\"");
            });
          });
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int pushed = Find(run.log, "TacsPush(TACS_A2AD)");
  const int started = Find(run.log, "\tBristolF2B_Sqd\tInitA2AD");
  const int levelled = Find(run.log, "A2AD level off");
  const int popped = Find(run.log, "caller(A2AD_FORM_UP)");
  ASSERT_GE(pushed, 0) << Text(run.log);
  EXPECT_GT(started, pushed);
  EXPECT_GT(levelled, started);
  EXPECT_GT(popped, levelled);
  // The defence's gunner fires while it defends.
  EXPECT_GE(Find(run.log, "\t0x04010001\trounds\tLewis", started), 0) << Text(run.log);
  // In the trace: a banked turn while defending (the first defence; the attacker may come astern
  // again later), then level and back on a route tactic.
  std::vector<TracePoint> defending, after;
  bool levelledOff = false;
  for (const TracePoint& p : Trace(run.out)) {
    if (p.id != "0x04010001") continue;
    if (!levelledOff && (p.status.rfind("A2AD|R", 0) == 0 || p.status.rfind("A2AD|L", 0) == 0))
      defending.push_back(p);
    if (p.status == "A2AD|recover") levelledOff = true;
    if (levelledOff && p.status.rfind("A2AD", 0) != 0) after.push_back(p);
  }
  ASSERT_GT(defending.size(), 4u);
  // The first defence may last only a few seconds (the turn itself takes the attacker out of
  // the cone astern), but its turn is plainly more than straight flight's drift.
  EXPECT_GT(std::fabs(Wrap180(defending.back().heading - defending.front().heading)), 25.0);
  for (const TracePoint& p : defending) EXPECT_NEAR(p.altitude, defending.front().altitude, 60.0) << p.time;
  ASSERT_FALSE(after.empty()) << Text(run.out);
  // Levelled off at the defence's height; the flight, which chose to avoid the fight, then
  // goes on with its way home.
  EXPECT_NEAR(after.front().altitude, defending.back().altitude, 100.0);
}

// A flight of three S.E.5a 600 m above an enemy flight of three: the leader dives first; his
// wingmen, whose own opponents fly farther ahead, start their fights while he dives and go down
// with him rather than set up dives of their own first; all three pass and zoom back up above
// their opponents.
TEST_F(ManeuverDroneTest, WingmenStartingWhileTheirLeaderDivesGoDownWithHimAndZoomBack) {
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/boom_flight_mission.xml",
                          "--trace 0.25", "boom_flight", 70 * 60);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "AircraftDamaged"), -1) << Text(run.log);
  // Each aircraft's boom states with the world time of each.
  struct Logged {
    double time;
    std::string state;
  };
  const auto states = [&](const std::string& id) {
    std::vector<Logged> out;
    const std::string mark = "\tDrone:\t" + id + "\t";
    for (const std::string& line : run.log)
      if (const size_t at = line.find(mark); at != std::string::npos)
        out.push_back({std::stod(line.substr(0, line.find('\t', 1))), line.substr(at + mark.size())});
    return out;
  };
  const std::vector<Logged> leader = states("0x04010001");
  const auto leaderDive =
      std::find_if(leader.begin(), leader.end(), [](const Logged& l) { return l.state == "Boom|dive"; });
  ASSERT_NE(leaderDive, leader.end()) << Text(run.log);
  ASSERT_NE(leaderDive + 1, leader.end()) << Text(run.log);
  // The wingmen's fights start while the leader dives.
  ASSERT_LT(leaderDive->time, 1.0);
  ASSERT_GT((leaderDive + 1)->time, 1.0);
  for (const char* id : {"0x04010002", "0x04010003"}) {
    SCOPED_TRACE(id);
    const std::vector<Logged> wingman = states(id);
    ASSERT_GE(wingman.size(), 2u) << Text(run.log);
    EXPECT_EQ(wingman[0].state, "Boom|dive");
    // Down with the leader as long as he dives.
    EXPECT_GE(wingman[1].time, (leaderDive + 1)->time) << wingman[1].state;
  }
  // All three through the pass into the zoom (the wingmen, whose opponents fly farther ahead,
  // later); each down to its opponent's height in the dive and then back up above it within 15 s
  // of the zoom's start. The zoom may end in a go-round as it overtakes the slower opponent, some
  // 70 m above him, and what the fight does after it (another dive) is no part of the pass.
  const std::vector<TracePoint> trace = Trace(run.out);
  for (int i = 0; i < 3; ++i) {
    const std::string own = "0x0401000" + std::to_string(1 + i), theirs = "0x0401000" + std::to_string(5 + i);
    SCOPED_TRACE(own);
    const std::vector<Logged> logged = states(own);
    const auto zoom =
        std::find_if(logged.begin(), logged.end(), [](const Logged& l) { return l.state == "Boom|zoom"; });
    ASSERT_NE(zoom, logged.end());
    std::vector<TracePoint> ours, opponents;
    for (const TracePoint& p : trace) {
      if (p.id == own) ours.push_back(p);
      if (p.id == theirs) opponents.push_back(p);
    }
    ASSERT_EQ(ours.size(), opponents.size());
    ASSERT_GT(ours.size(), 100u);
    size_t lowest = 0;
    for (size_t k = 0; k < ours.size() && ours[k].time <= zoom->time; ++k)
      if (ours[k].altitude - opponents[k].altitude < ours[lowest].altitude - opponents[lowest].altitude)
        lowest = k;
    const double bottom = ours[lowest].altitude - opponents[lowest].altitude;
    EXPECT_LT(bottom, 50.0);
    double regained = 0;
    for (size_t k = lowest; k < ours.size() && ours[k].time <= zoom->time + 15.0; ++k)
      regained = std::max(regained, ours[k].altitude - opponents[k].altitude);
    EXPECT_GT(regained, 50.0);
    EXPECT_GT(regained - bottom, 50.0);
  }
}

}  // namespace
