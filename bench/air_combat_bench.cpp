// Air combat in the stand-in host: 32 v 32 S.E.5s, and 100 v 100 (the most a mission may hold),
// in pairs of flights of two, each pair meeting head-on about 2 km apart at 2000 m (the pairs 6' of
// latitude apart, out of each other's sight, in columns of 16 pairs a degree of longitude apart),
// fighting with their guns and the damage model for 120 simulated seconds after they meet. It
// reports simulated seconds per wall second for the whole run (the host's start-up included), the
// same per second of the host's processor time, the world time flown (the mission ends early when
// the player's aircraft is lost, and only the time flown counts), the rounds fired, and the shares
// of the host's processor time that the aircraft's physics, AI and guns took (timed by the
// library's frame profiling, which simulation.xml switches on here).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "HostBenchSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Minutes(double degrees, char hemisphere) {
  const int whole = static_cast<int>(degrees);
  const int minutes = static_cast<int>((degrees - whole) * 60.0 + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%c%d*%02d'00", hemisphere, whole, minutes);
  return text;
}

std::string Flight(int id, const char* country, double lat, double lonFrom, double lonTo) {
  std::string f = "<AirFormation ID=\"" + std::to_string(id) + "\" Country=\"" + country +
                  "\" SquadName=\"Sqn " + std::to_string(id) +
                  "\" Skill=\"2\" Morale=\"7\" FormType=\"EchelonRight\"><Route>";
  for (double lon : {lonFrom, lonTo})
    f += "<Waypoint Type=\"turn\" Lat=\"" + Minutes(lat, 'N') + "\" Lon=\"" + Minutes(lon, 'E') +
         "\" Alt=\"2000\" Speed=\"100%\"/>";
  f += "</Route><Unit ID=\"" + std::to_string(id + 1) + "\" Type=\"SE5_Sqd\"" +
       (id == 1000 ? " IsPlayer=\"y\"" : "") + "/><Unit ID=\"" + std::to_string(id + 2) +
       "\" Type=\"SE5_Sqd\"/></AirFormation>";
  return f;
}

void BM_AirCombat(benchmark::State& state) {
  const fs::path root = fs::path(DRAV_BINARY_DIR) / "bench/air_combat";
  std::string mission = "<?xml version=\"1.0\"?><Mission><Params Date=\"4/23/1917\" Time=\"14:00\"/>";
  const int pairs = static_cast<int>(state.range(0)) / 4;
  for (int pair = 0; pair < pairs; ++pair) {
    // Columns of 16 pairs, a degree of longitude (about 70 km) apart.
    const double lat = 50.0 + (pair % 16) * 0.1, lon = 2.5 + (pair / 16) * 1.0;
    // 2' of longitude is about 2.4 km at these latitudes.
    mission += Flight(1000 + 10 * pair, "Britain", lat, lon, lon + 0.4);
    mission += Flight(5000 + 10 * pair, "Germany", lat, lon + 2.0 / 60.0, lon - 0.4);
  }
  mission += "</Mission>";
  drav::bench::LayOutHostRun(root, mission,
                             {{"flyForPlayer=\"n\"", "flyForPlayer=\"y\""},
                              {"imperfect=\"y\"", "imperfect=\"n\""},
                              {"profileFrames=\"n\"", "profileFrames=\"y\""}});
  // About 20 s to sight and close, then 120 s of fighting.
  const int frames = 16 * 140;
  const std::string command = drav::bench::HostRunCommand(root, frames);
  double wall = 0.0, simulated = 0.0, cpu = 0.0;
  std::map<std::string, double> shares{{"Physics", 0.0}, {"AI", 0.0}, {"Guns", 0.0}};
  int rounds = 0, starts = 0;
  for (auto _ : state) {
    if (!drav::bench::TimedRun(command, wall, cpu)) state.SkipWithError("VED3 failed");
    rounds = starts = 0;
    std::ifstream log(root / "logs/mission.log");
    for (std::string line; std::getline(log, line);) {
      rounds += line.find("\trounds\t") != std::string::npos;
      starts += line.find("A2A StartFight") != std::string::npos;
      simulated += drav::bench::WorldSecondsOf(line);
    }
    // "SUMMARY", index, name, calls, milliseconds.
    std::ifstream summary(root / "logs/profile_0.log");
    for (std::string line; std::getline(summary, line);) {
      std::istringstream fields(line);
      std::string tag, index, name, calls;
      double ms = 0.0;
      if (std::getline(fields, tag, '\t') && std::getline(fields, index, '\t') &&
          std::getline(fields, name, '\t') && std::getline(fields, calls, '\t') && fields >> ms &&
          shares.count(name) != 0)
        shares[name] += ms / 1000.0;
    }
  }
  state.counters["x_real_time"] = simulated / wall;
  state.counters["x_cpu_time"] = simulated / cpu;
  state.counters["world_secs"] = simulated / static_cast<double>(state.iterations());
  for (const auto& [name, secs] : shares) state.counters[name + "_share"] = cpu > 0.0 ? secs / cpu : 0.0;
  state.counters["round_lines"] = rounds;
  state.counters["fights_started"] = starts;
  fs::remove_all(root);
}
BENCHMARK(BM_AirCombat)->Arg(64)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
