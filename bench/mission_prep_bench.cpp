// Mission preparation: building the facility, global-layer and unit-data master lists from the
// bundled installation folder, and preparing a mission of 64 aircraft (eight flights of eight)
// with a supply column, a field and single objects: mission check, placement checks, the hand-over
// and the first frame's objects. Then the flight models of 16 aircraft starting, of the two sample
// types, each loaded from its type's files as an aircraft's start loads its own; and the climb fit
// of each type alone. The fit in milliseconds before and after it read back the best climbs and
// top speeds at altitudes where the lapse exponent and climb share it tries are as before (5 January
// 2027, one run each, 15 cores shared at a load of about 50; the fit's hash the same before and
// after): the S.E.5 139 and 34, the Bristol 97 and 29.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "simlib/config/Country.h"
#include "simlib/config/Formations.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/Mission.h"
#include "simlib/mission/MissionCheck.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/prep/SimulationPrep.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/program/UnitServices.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldlists/GlobalLayerList.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

const std::string kHost = std::string(DRAV_SOURCE_DIR) + "/data/host";

class BenchHost : public vrt::HostInterface {
 public:
  int64_t PerformanceFrequency() override { return 1000; }
  int64_t PerformanceCounter() override { return 0; }
  void TerminateProcess(int) override {}
};

void Quiet() {
  static bool done = false;
  if (done) return;
  static BenchHost host;
  vrt::SetHost(&host);
  const std::string log = (std::filesystem::temp_directory_path() / "mission_prep_bench.log").string();
  vrt::MissionLog().INIT(true, false, vrt::LOG::kThrow, log.c_str(), false, false);
  vrt::GlobalCountryXML().LoadDocument((kHost + "/country.xml").c_str(), true);
  vrt::FormationLayouts().LoadDocument((kHost + "/formations.xml").c_str(), true);
  done = true;
}

void BuildMasterLists() {
  vrt::FacilityMasterList& facilities = vrt::FacilityMasterList::Instance();
  facilities.Clear();
  facilities.EnumerateStuff(kHost.c_str());
  vrt::GlobalLayerList::Instance().LoadCsv(kHost.c_str(), vrt::FacilityMasterList::Get(), true);
  vrt::LoadUnitData((kHost + "\\").c_str());
}

void BM_BuildMasterLists(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    BuildMasterLists();
    benchmark::DoNotOptimize(vrt::FacilityMasterList::Instance().Size());
  }
}
BENCHMARK(BM_BuildMasterLists)->Unit(benchmark::kMillisecond);

std::string MissionOf64Aircraft() {
  std::string text = "<Mission><Params Date=\"4/23/1917\" Time=\"14:00\" Weather=\"storm\"/>";
  for (int f = 0; f < 8; ++f) {
    const std::string id = std::to_string(1000 + 100 * f);
    text += "<AirFormation ID=\"" + id + "\" Country=\"Britain\" SquadName=\"Flight " + std::to_string(f) +
            "\" Skill=\"2\" Morale=\"7\" FormType=\"Vic\"><Route>";
    for (int w = 0; w < 6; ++w)
      text += "<Waypoint Type=\"turn\" Lat=\"N50*" + std::to_string(10 + w) + "'00\" Lon=\"E2*" +
              std::to_string(30 + f) + "'00\" Alt=\"2000\" Speed=\"" + std::to_string(40 + w) + "\"/>";
    text += "</Route>";
    for (int u = 0; u < 8; ++u)
      text += "<Unit ID=\"" + std::to_string(1000 + 100 * f + u + 1) + "\" Type=\"" +
              (f % 2 ? "BristolF2B_Sqd" : "SE5_Sqd") + "\"" + (f == 0 && u == 0 ? " IsPlayer=\"y\"" : "") +
              "/>";
    text += "</AirFormation>";
  }
  text +=
      "<Facilities><Facility ID=\"4000\" Type=\"Airfield_Small\" Lat=\"N50*07'00\" Lon=\"E2*27'00\" "
      "Heading=\"90\" "
      "Country=\"Britain\"/></Facilities><SingleUnits>";
  for (int u = 0; u < 8; ++u)
    text += "<Unit ID=\"" + std::to_string(5000 + u) + "\" Type=\"hangar\" Lat=\"N50*07'" +
            std::to_string(10 + u) + "\" Lon=\"E2*27'10\" Heading=\"90\" Country=\"Britain\"/>";
  text +=
      "</SingleUnits><FrontLine><Point Lat=\"N50*45'00\" Lon=\"E2*50'00\"/><Point Lat=\"N50*00'00\" "
      "Lon=\"E2*45'00\"/></FrontLine></Mission>";
  return text;
}

// The aircraft stand in as plain moving objects: the preparation's own work is what is timed.
void StandInAircraft() {
  vrt::MissionPrepServices& s = vrt::TheMissionPrepServices();
  s.makeAircraft = [](vrt::AirFormationRecord&, vrt::AirUnitRecord& unit) -> vrt::WorldObject* {
    auto* object = new vrt::MObj();
    vrt::TheObjectWorld().AddObject(object);
    unit.objectId = static_cast<int32_t>(object->objectId);
    return object;
  };
  s.speedRange = [](const vrt::KdString&, double& slow, double& fast) {
    slow = 30.0;
    fast = 55.0;
    return true;
  };
}

void BM_PrepareMission64Aircraft(benchmark::State& state) {
  Quiet();
  BuildMasterLists();
  StandInAircraft();
  const std::string text = MissionOf64Aircraft();
  vrt::MissionCheckSettings check = vrt::MissionCheckSettings::FromSimulation();
  check.layouts = &vrt::FormationLayouts();
  const vrt::PlacementSettings placement;
  for (auto _ : state) {
    vrt::TheObjectWorld().Reset();
    vrt::PreparedFlights().clear();
    vrt::MissionXML mission;
    mission.filePath = "bench.xml";
    mission.ParseDocument(text.c_str());
    vrt::MissionFindings findings;
    mission.Check(check, findings);
    vrt::CheckMission(mission, placement);
    vrt::PrepareSim(mission, false, nullptr);
    vrt::Mission prepared;
    vrt::PrepareObjects(mission, prepared, placement);
    benchmark::DoNotOptimize(prepared.playerStartsAirborne);
  }
}
BENCHMARK(BM_PrepareMission64Aircraft)->Unit(benchmark::kMillisecond);

void BM_StartAircraftModels(benchmark::State& state) {
  Quiet();
  constexpr int kAircraft = 16;
  for (auto _ : state) {
    for (int i = 0; i < kAircraft; ++i) {
      vrt::FlightModel* fm =
          vrt::FlightModel::CreateAndLoad(kHost.c_str(), i % 2 ? "BristolF2B_Sqd" : "SE5_Sqd", 0, 0, 0, 0, 0);
      benchmark::DoNotOptimize(fm->propClimbEfficiency_frac);
      vrt::FlightModel::Release(fm);
    }
  }
  state.counters["secs_per_aircraft"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAircraft,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAircraftModels)->Unit(benchmark::kMillisecond);

// The climb fit of one type, worked out anew as at the first start of the type in a run (the
// arguments: 0 the single-seater, 1 the two-seater).
void BM_FitClimb(benchmark::State& state) {
  Quiet();
  vrt::FlightModel* fm = vrt::FlightModel::CreateAndLoad(
      kHost.c_str(), state.range(0) ? "BristolF2B_Sqd" : "SE5_Sqd", 0, 0, 0, 0, 0);
  for (auto _ : state) {
    fm->FitClimbAnew();
    benchmark::DoNotOptimize(fm->propClimbEfficiency_frac);
  }
  // What the fit set, folded into one number: the same fit gives the same figure.
  uint32_t fit = 2166136261u;
  const auto fold = [&fit](const void* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) fit = (fit ^ static_cast<const unsigned char*>(bytes)[i]) * 16777619u;
  };
  fold(&fm->propClimbEfficiency_frac, sizeof fm->propClimbEfficiency_frac);
  fold(&fm->enginePowerLapse_exp, sizeof fm->enginePowerLapse_exp);
  fold(fm->powerLapse_byAlt, sizeof(fm->powerLapse_byAlt[0]) * static_cast<size_t>(fm->powerLapseKnotCount));
  fold(fm->climbEfficiency_byAlt,
       sizeof(fm->climbEfficiency_byAlt[0]) * static_cast<size_t>(fm->climbEfficiencyKnotCount));
  state.counters["fit_hash"] = fit;
  vrt::FlightModel::Release(fm);
}
BENCHMARK(BM_FitClimb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
