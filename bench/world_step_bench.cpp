// The whole world step of the stand-in host: 1, 16, 64, 256 and 1,024 air-started aircraft of the
// two sample types, each a library aircraft object in the world loop (move: payload, physics step
// with its contacts and scenery stage, host sync; think: object and scenery contacts, a small
// pilot holding level flight), flown for 10 simulated seconds per iteration. Prints the
// real-time multiple (simulated seconds per wall-clock second) and the microseconds per
// aircraft-step, which stays flat while no part of the step grows with the number of aircraft.
//
// BM_WorldStepWithSurvey is the same world with each pilot also keeping its neighbour lists (the
// survey of the world around it every 5 s, in its slot of the cycle), and ...AndContacts with the
// lists' ids handed to the aircraft's object contact checks; BM_NeighbourSurvey is one survey
// among that many aircraft, every one within sight of the others, and ...InFlights the same with
// the aircraft in flights of four, each flight with its own mission record. Microseconds per
// survey in flights before and after the survey looked the flights it had listed up by their
// records rather than comparing each member found with every one (5 January 2027, one run each,
// one after the other, 15 cores shared at a load of about 50; the lists are the same):
//   aircraft  flights  before  after
//   16        4        0.26    0.26
//   64        16       1.33    1.24
//   256       64       6.86    5.62
//   1024      256      50.6    23.7
//
// DRAV_PHYSICS_THREADS sets the threads that run the physics steps side by side (97 % of the
// steps here); the flown hash is the same on every count. BM_WorldStep, microseconds per
// aircraft-step on 1 and 8 threads, before and after the sub-steps left the terrain under the
// contact points to the host only near the ground (3 January 2027, one run side by side, 15 cores
// shared with other builds, load ~75; the flown hashes are the same before and after):
//   aircraft    1 thread before  after   8 threads before  after
//   1           2.15             1.59    2.17              1.72
//   16          2.01             1.57    2.31              2.29
//   64          2.03             1.61    1.97              1.56
//   256         2.05             1.67    1.96              1.51
//   1024        2.14             1.70    2.01              1.59
// The figures swing with the machine's load: an earlier run that day gave 1.95 and 0.81 at 256
// aircraft. The think pass, the payload part and the host sync stay on the world's thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "WorldBenchSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/ai/pilot/Neighbours.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/program/Library.h"
#include "simlib/program/World.h"
#include "simlib/units/UnitDefinition.h"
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

// The level pilot that also keeps its neighbour lists, as the think step does, and (with
// `handIds`) hands their ids to the aircraft's contact checks.
template <bool handIds>
class SurveyingPilot : public LevelPilot {
 public:
  using LevelPilot::LevelPilot;
  void Think() override {
    lists.Scan(*aircraft, TheObjectWorld().gameClock, handIds ? &neighbourAircraft : nullptr);
    LevelPilot::Think();
  }
  NeighbourLists lists;
};

template <class Pilot>
void RunWorldSteps(benchmark::State& state) {
  drav::host::HeadlessHost host(0, 16, {});
  Library library;
  SetHost(&host);
  RegisterAircraftMakers();
  TheAircraftServices().makeAIPilot = [](Aircraft& aircraft) -> std::unique_ptr<AIPilot> {
    return std::make_unique<Pilot>(&aircraft);
  };
  vrt::bench::FlyWorld(state, static_cast<int>(state.range(0)), kSimulatedSeconds,
                       [](int i) { return AirStart(i); });
  SetHost(nullptr);
}

void BM_WorldStep(benchmark::State& state) { RunWorldSteps<LevelPilot>(state); }
BENCHMARK(BM_WorldStep)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_WorldStepWithSurvey(benchmark::State& state) { RunWorldSteps<SurveyingPilot<false>>(state); }
BENCHMARK(BM_WorldStepWithSurvey)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// The survey's ids also feed the object contact checks, which walk them nearest first.
void BM_WorldStepWithSurveyAndContacts(benchmark::State& state) {
  RunWorldSteps<SurveyingPilot<true>>(state);
}
BENCHMARK(BM_WorldStepWithSurveyAndContacts)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// With `inFlights` the aircraft fly in flights of four, each with its own mission record, as a
// mission's do: the survey lists each flight once.
void Survey(benchmark::State& state, bool inFlights) {
  drav::host::HeadlessHost host(0, 16, {});
  Library library;
  SetHost(&host);
  RegisterAircraftMakers();
  TheObjectWorld().Reset();
  const int count = static_cast<int>(state.range(0));
  std::vector<Aircraft*> aircraft;
  std::vector<std::unique_ptr<AirFormationRecord>> flights;
  for (int i = 0; i < count; ++i) {
    aircraft.push_back(AirStart(i));
    if (!inFlights) continue;
    if (i % 4 == 0) flights.push_back(std::make_unique<AirFormationRecord>());
    aircraft.back()->afr = flights.back().get();
  }
  NeighbourLists lists;
  int listed = 0;
  for (auto _ : state) {
    lists.Survey(*aircraft[0], 10.0);
    listed = lists.neighbourObjects.Count();
  }
  state.counters["listed"] = listed;
  state.counters["flights"] = lists.neighbourFlights.Count();
  TheObjectWorld().Reset();
  SetHost(nullptr);
}

void BM_NeighbourSurvey(benchmark::State& state) { Survey(state, false); }
BENCHMARK(BM_NeighbourSurvey)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_NeighbourSurveyInFlights(benchmark::State& state) { Survey(state, true); }
BENCHMARK(BM_NeighbourSurveyInFlights)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
