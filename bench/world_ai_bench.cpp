// The world step with the AI pilots: 64 air-started aircraft of the two sample types, each with
// the library's AI pilot flying a level drone through its autopilot loops (think: wounds,
// averages, the drone, the loops, collision avoidance; move: the physics step with its contacts),
// through `World::Tick` for 60 simulated seconds per iteration. Prints the real-time multiple
// (simulated seconds per wall-clock second), to set beside flight_physics_bench's 64-aircraft
// figure, and the microseconds per aircraft-step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "WorldBenchSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/program/Library.h"
#include "simlib/program/World.h"

namespace {

using namespace vrt;

constexpr int kSimulatedSeconds = 60;
constexpr int kStepsPerSecond = 16;

void BM_WorldAI(benchmark::State& state) {
  drav::host::HeadlessHost host(0, 16, {});
  SetHost(&host);
  Library library;
  InstallContactStages();
  RegisterAircraftMakers();
  TheAircraftServices().makeAIPilot = [](Aircraft& aircraft) { return MakeFullAIPilot(aircraft); };
  TheAircraftServices().setFlightModelRealism = [](FlightData& fd, int32_t level) {
    SetFlightModelRealism(fd, level);
  };
  const int count = static_cast<int>(state.range(0));
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    TheObjectWorld().Reset();
    ResetDroneValuesForMission();
    std::vector<std::unique_ptr<AirUnitRecord>> records;
    auto world = std::make_unique<World>();
    for (int i = 0; i < count; ++i) {
      records.push_back(std::make_unique<AirUnitRecord>());
      records.back()->skill = 2;
      records.back()->drone.type = kDroneLevel;
      records.back()->drone.start_secs = 1.0;
      Aircraft* aircraft = vrt::bench::AirStart(i, records.back().get());
      aircraft->ai->InitForMission();
      world->Spawn(aircraft);
    }
    world->Tick();  // admits the aircraft
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSimulatedSeconds * kStepsPerSecond; ++step) world->Tick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    world.reset();
    TheObjectWorld().Reset();
    state.ResumeTiming();
  }
  const double simulated = static_cast<double>(state.iterations()) * kSimulatedSeconds;
  state.counters["x_real_time"] = simulated / seconds;
  state.counters["us_per_aircraft_step"] = seconds * 1e6 / (simulated * kStepsPerSecond * count);
  SetHost(nullptr);
}
BENCHMARK(BM_WorldAI)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
