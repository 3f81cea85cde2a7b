// Flight physics: 1, 16, 64 and 256 sample aircraft flown for 60 simulated seconds through the
// library's physics step and the stand-in host's flight model, each holding its altitude with a
// small autopilot. Reports simulated seconds per wall-clock second and aircraft-seconds per
// wall-clock second (which stays flat while the cost per aircraft does not grow).
// Aircraft-seconds per wall-clock second at 1, 16, 64 and 256 aircraft, before and after the
// sub-steps left the terrain under the contact points to the host only near the ground (3 January
// 2027, one run side by side, load ~75): 49.3k, 46.4k, 46.0k, 45.4k before; 48.4k, 46.0k, 45.2k,
// 44.0k after, the same within the machine's swing: this flight asks no host for the terrain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/HeadlessHost.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FuelTanks.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

using namespace vrt;

constexpr int kSimulatedSeconds = 60;

FlightModel* Type(const char* name) {
  static FlightModel* types[2] = {};
  const int i = name[0] == 'S' ? 0 : 1;
  if (!types[i]) {
    MissionLog().enabled = false;
    types[i] = FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", name, 0, 0, 0, 0, 0);
  }
  return types[i];
}

std::unique_ptr<FlightData> NewAircraft(int index) {
  FlightModel* fm = Type(index % 2 ? "BristolF2B_Sqd" : "SE5_Sqd");
  auto fd = std::make_unique<FlightData>();
  fd->flightModel = fm;
  fd->currWeight_lbs = fm->LoadedWeight_lbs();
  fd->mass_slug = fd->currWeight_lbs / 32.174;
  fd->roll_MOI_ft = fm->weights->rollMoi;
  fd->pitch_MOI_ft = fm->weights->pitchMoi;
  fd->yaw_MOI_ft = fm->weights->yawMoi;
  fd->CoG_ft = KdVec3{fm->image1547[0], fm->image1547[1], fm->image1547[2], 0.0};
  InitFuelTanks(*fd);
  SetFuelLoad(*fd, 1.0, 0);
  InitEngineLinks(*fd);
  InitEngines(*fd, 3, true);
  // Spread over a few kilometres, in different directions.
  SetPosition_met(*fd, KdVec3{(index % 16) * 300.0, 1500.0 + (index / 16) * 50.0, (index / 16) * 300.0, 0.0});
  SetAttitude_deg(*fd, 0.0, 0.0, (index * 37) % 360 - 180.0);
  fd->vel_craft_ft = KdVec3{0.0, 0.0, 48.0 * kFeetPerMetre, 0.0};
  fd->vel_world_ft = TransformToWorld(fd->vel_craft_ft, fd->bodyMatrixF);
  fd->heightAboveGround_ft = fd->altitude_ft;
  InitAtmosphere(*fd);
  UpdateAirData(*fd, 0.0);
  UpdateKinematics(*fd);
  fd->firstStepPending = 1;
  SetAllThrottles_pct(*fd, 75.0);
  return fd;
}

// Holds the climb rate at 0 on a pitch attitude, wings level.
void Pilot(FlightData& fd) {
  const double climb = fd.vel_world_ft.y * kMetresPerFoot;
  const double pitchWanted = std::clamp(-0.02 * climb + 0.05, -0.3, 0.3);
  SetElevator_pct(fd,
                  std::clamp(200.0 * (pitchWanted + fd.pitch_rad) + 60.0 * fd.angRates_rad.x, -100.0, 100.0));
  SetAileron_pct(fd, std::clamp(fd.autopilotSet.apBank_deg * 2.0, -100.0, 100.0));
}

void BM_FlightPhysics(benchmark::State& state) {
  drav::host::HeadlessHost host(0, 16, {});
  SetHost(&host);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<FlightData>> fleet;
    for (int i = 0; i < count; ++i) fleet.push_back(NewAircraft(i));
    TheObjectWorld().gameClock = 0.0;
    state.ResumeTiming();
    for (int step = 0; step < kSimulatedSeconds * 16; ++step) {
      for (auto& fd : fleet) {
        Pilot(*fd);
        PhysPlaneUpdate(*fd, kWorldStep);
      }
      TheObjectWorld().gameClock += kWorldStep;
    }
    benchmark::DoNotOptimize(fleet.front()->posAlt_fx);
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSimulatedSeconds, benchmark::Counter::kIsRate);
  state.counters["aircraft_s_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSimulatedSeconds * count, benchmark::Counter::kIsRate);
  SetHost(nullptr);
}
BENCHMARK(BM_FlightPhysics)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
