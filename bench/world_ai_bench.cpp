// The world step with the AI pilots: 64, 256 and 1,024 air-started aircraft of the two sample types, each
// with the library's AI pilot flying a level drone through its autopilot loops (think: wounds, averages, the
// drone, the loops, collision avoidance; move: the physics step with its contacts), through `World::Tick` for
// 60 simulated seconds per iteration. Prints the real-time multiple (simulated seconds per wall-clock
// second), to set beside flight_physics_bench's 64-aircraft figure, and the microseconds per aircraft-step.
//
// DRAV_PHYSICS_THREADS sets the threads that run the physics steps side by side (98 % of the
// steps here); the flown hash is the same on every count. Microseconds per aircraft-step by the
// world thread's own processor time and (in brackets) by the wall clock, on 1 and 3 threads,
// before and after the collision check passed over the neighbours within its reach that can give
// it no collider (no model to sweep, or a clean model whose root part lies beyond the sphere
// test's range) without asking their motion, formation or chase, the listed-near search asked the
// memory for the objects it found, the radius search tested the index without a branch apiece,
// and the survey's lists took over their sorted entries rather than copying them (3 January 2027;
// before and after flown side by side at once, the median of each side over 21 such pairs at
// 1,024, 15 at 64 and 9 at 256 on one thread, 10 at 1,024 and 4 at 64 and 256 on 3 threads; 15
// cores shared with other builds at a load of 14 to 70, under which a pair's two runs differ by
// up to a sixth and the median of the pairs' ratios stays within 3 % of 1 at every size; the
// flown hashes are the same before and after):
//   aircraft    1 thread before  after          3 threads before  after
//   64          2.21 (2.22)      2.19 (2.22)    2.01 (2.07)       1.97 (2.03)
//   256         2.38 (2.44)      2.38 (2.52)    2.25 (2.34)       2.18 (2.21)
//   1024        3.33 (3.35)      3.23 (3.29)    2.69 (2.82)       2.64 (2.75)
// On one thread an aircraft of 1,024 costs 1.47 times one of 64 by the processor time (1.51 before;
// 1.40 in the pass before this one, at a lighter load: the load moves the figure more than these
// changes). The profile at 1,024 puts the collision check with its search at 9 % of the step before
// and 7.5 % after, the survey with its sort at 4.5 % and 4 %; at 64 they are 2.5 % and 0.5 %.
// Counted by cachegrind, which the load does not sway, one iteration at 1,024 (with its set-up)
// runs 2.2 % fewer instructions after, with 4 % fewer reads and 11 % fewer of them missing the
// first-level cache. The rest of the growth is spread over the physics and the pilots' own records:
// those of a thousand aircraft stepped in turn no longer stay in the processor's caches, and each
// aircraft has some three times the neighbours within the collision check's reach and some twenty
// times within the survey's.
// The AI pilots' think pass, most of this step, stays on the world's thread: 31 % of a step at 256
// aircraft and 41 % at 1,024 on one physics thread by perf. With DRAV_PILOTS_APART=1 each pilot
// thinks on his own random streams and the damage ticks follow all the thinks (the flown hash then
// differs from the one walk's, and is the same on 1 and 4 threads). Times real time, and the
// microseconds per aircraft-step by the world thread's processor time, the median of 3 runs,
// before that setting came, after it with the setting off (the default) and on (4 January 2027;
// flown one after another on 15 cores at a load of 50 to 70, so the columns differ by the load
// as much as by the change):
//   aircraft  threads  before         after (off)    after (on)
//   64        1        461 x (2.12)   463 x (2.11)   455 x (2.14)
//   256       1        107 x (2.29)   107 x (2.28)   103 x (2.37)
//   1024      1        20.5 x (2.98)  20.2 x (2.99)  19.6 x (3.10)
//   64        4        453 x (2.09)   480 x (2.00)   427 x (2.10)
//   256       4        105 x (2.27)   103 x (2.31)   90 x (2.31)
//   1024      4        22.4 x (2.57)  20.6 x (2.63)  19.4 x (2.79)
// The thinks still run one after another in both: the setting costs a few per cent for the held
// log lines and the second walk of the aircraft.
// With the spatial index held for the think pass (made anew before the first think when due, then
// only read), on one physics thread, the median of 3 runs each: before (the hold left out), after
// with the pilots in one walk (the default) and after with DRAV_PILOTS_APART=1; times real time by
// the wall clock and the microseconds per aircraft-step by the processor time (4 January 2027; 15
// cores at a load of 100 to 125, so the wall-clock multiples move with the load by a fifth and
// more; the flown hashes are the same before and after the hold):
//   aircraft  before         after (one walk)  after (apart)
//   64        438 x (2.06)   399 x (2.08)      447 x (2.05)
//   256       102 x (2.24)   107 x (2.24)      94 x (2.25)
//   1024      18.9 x (3.14)  18.0 x (3.05)     20.1 x (2.88)
// Held or not, the index is made about once a step in this sky: the move pass moves every aircraft,
// and the first search after it remade it before.
// Before and after the survey looked its flights up by their records, the gun managers took the
// listed within reach from the index and the climb fit read its answers back (none of which this
// sky, with no flights, guns or fit in its steps, exercises), on one physics thread: the median of
// 5 pairs flown one after the other, microseconds per aircraft-step by the processor time and
// times real time (5 January 2027, 15 cores at a load of 60 to 190; the flown hashes the same):
//   aircraft  before         after
//   64        423 x (2.31)   427 x (2.27)
//   256       95.9 x (2.50)  99.3 x (2.44)
//   1024      15.5 x (3.93)  16.2 x (3.71)
// An aircraft of 1,024 costs 1.70 times one of 64 before and 1.63 after at that load; 1.28 in a
// run before the changes at a load of 50, where the 1,024 figure was 2.63. By perf at 1,024 the
// collision check with its index search is 6.4 % of the step, the survey with its sorts 3.8 %; the
// rest of the growth is the pilots' and aircraft's records missing the caches.
// With DRAV_PILOTS_SIDE_BY_SIDE=1 as well the apart thinks run side by side on the physics threads
// (not yet safe so: docs/limits.md). Times real time by the wall clock, the median of 3 runs, and
// the microseconds per aircraft-step by the world thread's processor time, in one walk (the
// default), apart and apart side by side (5 January 2027; 15 cores at a load of 55 to 150, so the
// multiples move with the load by a fifth and more; the flown hash apart is the same side by side):
//   aircraft  threads  one walk       apart          side by side
//   64        1        442 x (2.21)   440 x (2.21)   451 x (2.16)
//   256       1        102 x (2.40)   103 x (2.36)   104 x (2.34)
//   1024      1        17.5 x (3.48)  19.0 x (3.17)  22.1 x (2.76)
//   64        8        460 x (2.10)   459 x (2.01)   638 x (1.53)
//   256       8        105 x (2.25)   113 x (2.12)   190 x (1.28)
//   1024      8        22.7 x (2.53)  23.9 x (2.44)  45.2 x (1.35)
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
