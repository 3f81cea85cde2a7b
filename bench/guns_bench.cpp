// Guns in the world step: air-started SE5s over the bundled unit data, each holding the trigger of
// its Vickers for 20 simulated seconds into empty air (jams off). BM_GunsBurst/64 reports the
// rounds launched per wall-clock second and the rounds in flight at the end; BM_StepWithBullets
// keeps about 2,000 rounds in flight (100 aircraft) and reports the world step's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "WorldBenchSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/program/UnitServices.h"
#include "simlib/program/World.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

using namespace vrt;

constexpr int kSeconds = 20;

Aircraft* Gunship(int index) {
  // A grid of 300 m, each at its own height, all heading the same way: nobody in anyone's fire.
  const KdVec3 position{200000.0 + (index % 10) * 300.0, 1500.0 + index * 20.0,
                        5600000.0 + (index / 10) * 300.0, 0.0};
  Aircraft* aircraft = vrt::bench::AirStartAt(FindUnitData("SE5_Sqd"), FindFM("SE5_Sqd"), position, 0.0);
  aircraft->SetPosition_met(position);
  auto guns = std::make_unique<OwnGunManager>(*aircraft);
  guns->LoadGuns(100.0, 0);
  for (auto& station : guns->stations) station->control = 0;  // nobody's gunner: no bursts
  aircraft->gunManager = std::move(guns);
  return aircraft;
}

struct Setting {
  Setting() {
    MissionLog().enabled = false;
    static bool loaded = false;
    if (!loaded) LoadUnitData(DRAV_SOURCE_DIR "/data/host/");
    loaded = true;
    XmlBool& jams = SimulationXML().weapons.gunsJam;
    jams.unset = 0;
    jams.value = 0;
  }
};

// Flies `count` gunships for the burst; returns the wall seconds of the firing steps and the
// rounds launched.
void Burst(int count, double& seconds, int64_t& rounds, int32_t& inFlight) {
  drav::host::HeadlessHost host(0, 16, {});
  SetHost(&host);
  TheObjectWorld().Reset();
  auto world = std::make_unique<World>();
  TheObjectWorld().onObjectAdded = [&world](WorldObject* object) { world->Spawn(object); };
  std::vector<Aircraft*> planes;
  for (int i = 0; i < count; ++i) planes.push_back(Gunship(i));
  world->Tick();
  for (Aircraft* plane : planes) plane->gunManager->SetTrigger(0x3000, -1, true);
  const auto start = std::chrono::steady_clock::now();
  for (int step = 0; step < kSeconds * 16; ++step) world->Tick();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rounds = 0;
  for (Aircraft* plane : planes)
    for (auto& station : static_cast<OwnGunManager&>(*plane->gunManager).stations)
      rounds += station->roundsFired;
  inFlight = BulletsInFlight();
  world.reset();
  TheObjectWorld().onObjectAdded = nullptr;
  TheObjectWorld().Reset();
  SetHost(nullptr);
}

// Runs the burst once per iteration; the wall seconds, rounds and rounds in flight summed.
struct Totals {
  double seconds = 0.0;
  int64_t rounds = 0;
  int32_t inFlight = 0;
};
Totals Bursts(benchmark::State& state) {
  Setting setting;
  Totals totals;
  for (auto _ : state) {
    double s = 0.0;
    int64_t r = 0;
    Burst(static_cast<int>(state.range(0)), s, r, totals.inFlight);
    totals.seconds += s;
    totals.rounds += r;
  }
  state.counters["rounds_in_flight_at_end"] = totals.inFlight;
  return totals;
}

void BM_GunsBurst(benchmark::State& state) {
  const Totals totals = Bursts(state);
  state.counters["rounds_per_wall_second"] = static_cast<double>(totals.rounds) / totals.seconds;
  state.counters["x_real_time"] = static_cast<double>(state.iterations()) * kSeconds / totals.seconds;
}
BENCHMARK(BM_GunsBurst)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_StepWithBullets(benchmark::State& state) {
  const Totals totals = Bursts(state);
  state.counters["us_per_world_step"] =
      totals.seconds * 1e6 / (static_cast<double>(state.iterations()) * kSeconds * 16);
}
BENCHMARK(BM_StepWithBullets)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
