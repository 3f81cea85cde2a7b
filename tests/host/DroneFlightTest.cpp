// Mission drones in the stand-in host: an AI aircraft air-started banked holds, as its level
// drone, the altitude, heading and speed it had when the drone started, seen in the host's
// flight trace; the same mission flown twice traces and logs the same flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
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
  EXPECT_EQ(Text(first.log), Text(second.log));
}

}  // namespace
