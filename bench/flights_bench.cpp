// Flights from take-off to landing in the stand-in host: 8 flights of 4 S.E.5s, two from each of
// the sample theatre's fields Bailleul, Proven, Estree Blanche and Abeele, each taking off in turn
// from its field, forming up, flying a route of two turns 7 to 19 km out and landing back where it
// started. The AI flies the player's aircraft (the leader of the last flight, the last of it to
// land), so the run ends by itself once it is down; the frame budget is a time-out. Reports simulated seconds
// per wall second for the whole run (the host's start-up included), the aircraft that took off and landed,
// and the world time at the end.
//
// On one physics thread (DRAV_PHYSICS_THREADS=1), before and after the aircraft parked after their
// landing stayed out of the physics step while at rest, the sub-steps left the terrain under the
// contact points to the host only near the ground and the gun managers searched once a step and
// only while an enemy could be in reach (3 January 2027, two runs of each side by side, load ~75):
// x_cpu_time 375 and 377 before, 432 and 441 after; 32 took off and landed, 1,728 world seconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostBenchSupport.h"

namespace {

namespace fs = std::filesystem;

struct Field {
  const char* lat;
  const char* lon;
  double latDeg, lonDeg;
};

// The fields of the bundled global layer.
constexpr Field kFields[] = {
    {"N50*43'10", "E2*43'30", 50.0 + 43.0 / 60 + 10.0 / 3600, 2.0 + 43.0 / 60 + 30.0 / 3600},
    {"N50*51'20", "E2*43'50", 50.0 + 51.0 / 60 + 20.0 / 3600, 2.0 + 43.0 / 60 + 50.0 / 3600},
    {"N50*35'28", "E2*18'52", 50.0 + 35.0 / 60 + 28.0 / 3600, 2.0 + 18.0 / 60 + 52.0 / 3600},
    {"N50*48'30", "E2*38'0", 50.0 + 48.0 / 60 + 30.0 / 3600, 2.0 + 38.0 / 60}};

std::string Degrees(double degrees, char hemisphere) {
  const int whole = static_cast<int>(degrees);
  const double minutes = (degrees - whole) * 60.0;
  char text[32];
  std::snprintf(text, sizeof text, "%c%d*%02d'%02d", hemisphere, whole, static_cast<int>(minutes),
                static_cast<int>((minutes - static_cast<int>(minutes)) * 60.0));
  return text;
}

std::string Waypoint(const char* type, const std::string& lat, const std::string& lon, const char* more) {
  return std::string("<Waypoint Type=\"") + type + "\" Lat=\"" + lat + "\" Lon=\"" + lon + "\" " + more +
         "/>";
}

// Flight `k` of the field: the first flies a leg south then east, the second north then west.
std::string Flight(int id, const Field& field, int k, bool player) {
  const double sign = k == 0 ? -1.0 : 1.0;
  // The second flight of a field flies further out, so that the two come back to it minutes
  // apart; the player's the furthest, so that it lands last and its landing ends the run.
  const double out = player ? 10.0 : k == 0 ? 4.0 : 7.0;
  const double turn1Lat = field.latDeg + sign * out / 60, turn2Lon = field.lonDeg - sign * 5.0 / 60;
  std::string f = "<AirFormation ID=\"" + std::to_string(id) + "\" Country=\"Britain\" SquadName=\"Sqn " +
                  std::to_string(id) + "\" Skill=\"2\" Morale=\"7\" FormType=\"Vic\"><Route>";
  f += Waypoint("takeoff", field.lat, field.lon, "FormUp=\"circular\"");
  f += Waypoint("turn", Degrees(turn1Lat, 'N'), field.lon, "Alt=\"1000\" Speed=\"75%\"");
  f += Waypoint("turn", Degrees(turn1Lat, 'N'), Degrees(turn2Lon, 'E'), "Alt=\"1000\" Speed=\"75%\"");
  f += Waypoint("landing", field.lat, field.lon, "Alt=\"300\" Speed=\"75%\"");
  f += "</Route>";
  for (int i = 1; i <= 4; ++i)
    f += "<Unit ID=\"" + std::to_string(id + i) + "\" Type=\"SE5_Sqd\"" +
         (player && i == 1 ? " IsPlayer=\"y\"" : "") + "/>";
  return f + "</AirFormation>";
}

void BM_Flights(benchmark::State& state) {
  const fs::path root = fs::path(DRAV_BINARY_DIR) / "bench/flights";
  std::string mission = "<?xml version=\"1.0\"?><Mission><Params Date=\"4/23/1917\" Time=\"14:00\"/>";
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < 4; ++f) mission += Flight(1000 + 100 * (4 * k + f), kFields[f], k, k == 1 && f == 3);
  mission += "</Mission>";
  drav::bench::LayOutHostRun(root, mission, {{"flyForPlayer=\"n\"", "flyForPlayer=\"y\""}});
  // A time-out of an hour and a half of world time.
  const std::string command = drav::bench::HostRunCommand(root, 16 * 5400);
  double wall = 0.0, simulated = 0.0, cpu = 0.0;
  int tookOff = 0, landed = 0;
  for (auto _ : state) {
    if (!drav::bench::TimedRun(command, wall, cpu)) state.SkipWithError("VED3 failed");
    tookOff = landed = 0;
    std::ifstream log(root / "logs/mission.log");
    for (std::string line; std::getline(log, line);) {
      tookOff += line.find("\tTAKEOFF_ROLLING\t") != std::string::npos;
      landed += line.find("\tSE5_Sqd\tDONE\t") != std::string::npos;
      simulated += drav::bench::WorldSecondsOf(line);
    }
  }
  state.counters["x_real_time"] = simulated / wall;
  // The same per second of the host's own processor time, which other work on the machine does not
  // stretch.
  state.counters["x_cpu_time"] = simulated / cpu;
  state.counters["took_off"] = tookOff;
  state.counters["landed"] = landed;
  state.counters["world_secs"] = simulated / static_cast<double>(state.iterations());
  fs::remove_all(root);
}
BENCHMARK(BM_Flights)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
