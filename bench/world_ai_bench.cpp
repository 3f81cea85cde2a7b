// The world step with the AI pilots: 64, 256 and 1,024 air-started aircraft of the two sample types, each
// with the library's AI pilot flying a level drone through its autopilot loops (think: wounds, averages, the
// drone, the loops, collision avoidance; move: the physics step with its contacts), through `World::Tick` for
// 60 simulated seconds per iteration. Prints the real-time multiple (simulated seconds per wall-clock
// second), to set beside flight_physics_bench's 64-aircraft figure, and the microseconds per aircraft-step.
//
// DRAV_PHYSICS_THREADS sets the threads that run the physics steps side by side (98 % of the
// steps here); the flown hash is the same on every count. Microseconds per aircraft-step on 1 and
// 8 threads, before and after the sub-steps left the terrain under the contact points to the host
// only near the ground and the gun managers searched once a step and only while an enemy could be
// in reach (3 January 2027, one run side by side, 15 cores shared with other builds, load ~75; the
// flown hashes are the same before and after):
//   aircraft    1 thread before  after   8 threads before  after
//   64          2.63             2.13    2.44              2.11
//   256         2.88             2.43    2.65              2.38
//   1024        4.92             3.43    3.61              3.06
// On one thread an aircraft of 1,024 costs 1.61 times one of 64 (1.87 before; by the thread's
// processor time 1.53 and 1.84): the records of a thousand aircraft stepped in turn no longer stay
// in the processor's caches, and the neighbour searches find more near each aircraft.
// The AI pilots' think pass, most of this step, stays on the world's thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "WorldBenchSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/program/Library.h"
#include "simlib/program/World.h"

namespace {

using namespace vrt;

constexpr int kSimulatedSeconds = 60;

void BM_WorldAI(benchmark::State& state) {
  drav::host::HeadlessHost host(0, 16, {});
  Library library;
  SetHost(&host);
  RegisterAircraftMakers();
  TheAircraftServices().makeAIPilot = [](Aircraft& aircraft) { return MakeFullAIPilot(aircraft); };
  TheAircraftServices().setFlightModelRealism = [](FlightData& fd, int32_t level) {
    SetFlightModelRealism(fd, level);
  };
  std::vector<std::unique_ptr<AirUnitRecord>> records;
  vrt::bench::FlyWorld(state, static_cast<int>(state.range(0)), kSimulatedSeconds, [&records](int i) {
    // Each mission's aircraft, with their records, from the first on, after the resets a mission's
    // start makes: the world's generator reseeded and the gust field drawn from it afresh, as in a
    // process that flies this mission first.
    if (i == 0) {
      records.clear();
      ResetFlightsForMission();
      ResetGunDrawsForMission();
    }
    records.push_back(std::make_unique<AirUnitRecord>());
    AirUnitRecord& record = *records.back();
    record.skill = 2;
    record.drone.type = kDroneLevel;
    record.drone.start_secs = 1.0;
    Aircraft* aircraft = vrt::bench::AirStart(i, &record);
    aircraft->ai->InitForMission();
    return aircraft;
  });
  SetHost(nullptr);
}
BENCHMARK(BM_WorldAI)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
