// Flights on their routes: 8 flights of 4 air-started fighters, each flying a route of three
// turns 3 km apart and then going home, led through the route tactics with their followers in
// station, through `World::Tick` for 300 simulated seconds per iteration. Prints the real-time
// multiple (simulated seconds per wall-clock second) and the microseconds per aircraft-step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/simlib/ai/FlightWorldSupport.h"

namespace {

using namespace vrt;

constexpr double kSimulatedSeconds = 300.0;
constexpr int kFlights = 8;
constexpr int kPerFlight = 4;

void BM_Flights(benchmark::State& state) {
  MissionLog().enabled = false;
  double wall = 0.0;
  // The counters time the flying alone, without the set-up of each iteration's world.
  for (auto _ : state) {
    TheObjectWorld().gameClock = 0.0;
    vrt::test::FlightWorld world;
    for (int i = 0; i < kFlights; ++i) {
      // Side by side, 2 km apart, each on its own route north.
      const double e = 200000.0 + 2000.0 * i, n = 5620000.0;
      world.AddFlight(
          1000 + 100 * i, kPerFlight,
          {{kWpTurn, e, n}, {kWpTurn, e, n + 3000}, {kWpTurn, e + 1000, n + 6000}, {kWpTurn, e, n + 9000}});
    }
    world.Start();
    const auto start = std::chrono::steady_clock::now();
    world.RunUntil(kSimulatedSeconds, [] {});
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double simulated = static_cast<double>(state.iterations()) * kSimulatedSeconds;
  state.counters["x_real_time"] = simulated / wall;
  state.counters["us_per_aircraft_step"] = wall * 1e6 / (simulated * 16 * kFlights * kPerFlight);
}
BENCHMARK(BM_Flights)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
