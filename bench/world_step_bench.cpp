// The whole world step of the stand-in host: 1, 16, 64, 256 and 1,024 air-started aircraft of the
// two sample types, each a library aircraft object in the world loop (move: payload, physics step
// with its contacts and scenery stage, host sync; think: object and scenery contacts, a small
// pilot holding level flight), flown for 10 simulated seconds per iteration. Prints the
// real-time multiple (simulated seconds per wall-clock second) and the microseconds per
// aircraft-step, which stays flat while no part of the step grows with the number of aircraft.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "WorldBenchSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/program/Library.h"
#include "simlib/program/World.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

using namespace vrt;
using vrt::bench::AirStart;

constexpr int kSimulatedSeconds = 10;

// Holds the climb rate at 0 on a pitch attitude, wings level: the think load of a simple pilot.
class LevelPilot : public AIPilot {
 public:
  using AIPilot::AIPilot;
  void Think() override {
    FlightData& fd = *aircraft->fd;
    const double climb = fd.vel_world_ft.y * kMetresPerFoot;
    const double pitchWanted = std::clamp(-0.02 * climb + 0.05, -0.3, 0.3);
    SetElevator_pct(
        fd, std::clamp(200.0 * (pitchWanted + fd.pitch_rad) + 60.0 * fd.angRates_rad.x, -100.0, 100.0));
    SetAileron_pct(fd, std::clamp(fd.autopilotSet.apBank_deg * 2.0, -100.0, 100.0));
  }
};

void BM_WorldStep(benchmark::State& state) {
  drav::host::HeadlessHost host(0, 16, {});
  SetHost(&host);
  Library library;
  InstallContactStages();
  RegisterAircraftMakers();
  TheAircraftServices().makeAIPilot = [](Aircraft& aircraft) -> std::unique_ptr<AIPilot> {
    return std::make_unique<LevelPilot>(&aircraft);
  };
  vrt::bench::FlyWorld(state, static_cast<int>(state.range(0)), kSimulatedSeconds,
                       [](int i) { return AirStart(i); });
  SetHost(nullptr);
}
BENCHMARK(BM_WorldStep)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
