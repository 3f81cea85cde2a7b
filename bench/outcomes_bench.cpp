// The outcome recorder's minute write with 64 aircraft in 16 formations of four, every formation
// selected ("allFormations"): building the document and its text, and the whole write to disk
// (temporary file, sync, rename). The goal is under 5 ms a write.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/outcomes/OutcomeRecords.h"
#include "simlib/outcomes/OutcomesRecorder.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

using namespace vrt;

namespace {

class FolderHost : public HostProcess {
 public:
  int64_t PerformanceFrequency() override { return 1000; }
  int64_t PerformanceCounter() override { return 0; }
  void TerminateProcess(int) override {}
  std::string UserDataFolder() override { return folder; }
  std::string folder;
};

struct World {
  FolderHost host;
  MissionXML mission;
  std::unique_ptr<UnitDefinition> type;

  World() {
    host.folder =
        (std::filesystem::temp_directory_path() / ("drav-outcomes-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(host.folder);
    SetHostRoles(HostRoles{&host});
    SimulationXML().outcomesData.finalStatusDataSet = 5;
    TheObjectWorld().Reset();
    type = std::make_unique<UnitDefinition>(UnitKind::kX, 0, KdString("SE5_Sqd"));
    type->fileName = "se5_sqd";
    type->shortName = "SE5a";
    for (int f = 0; f < 16; ++f) {
      auto formation = std::make_shared<AirFormationRecord>();
      formation->iXMLID = f + 1;
      formation->squadName = KdString("Squadron ") + KdString(std::to_string(f).c_str());
      for (int w = 0; w < 6; ++w) {
        auto waypoint = std::make_shared<AirWaypointRecord>();
        waypoint->type = w == 0 ? kWpTakeoff : kWpTurn;
        waypoint->lat = "N50*40'00\"";
        waypoint->lon = "E002*45'00\"";
        formation->route.waypoints.push_back(waypoint);
      }
      for (int u = 0; u < 4; ++u) {
        auto unit = std::make_shared<AirUnitRecord>();
        unit->type = "SE5_Sqd";
        unit->pilotFirstName = "First";
        unit->pilotLastName = "Last";
        unit->isPlayer = f == 0 && u == 0 ? XmlTrue() : XmlFalse();
        formation->units.push_back(unit);
      }
      mission.airFormations.push_back(formation);
    }
    OutcomesRecorder::CreateRecords(mission);
    for (auto& formation : mission.airFormations) {
      for (auto& unit : formation->units) {
        auto* a = new Aircraft();
        a->SetUnitData(type.get());
        a->SetPosition_met(KdVec3::FromXYZ(1000, 500, 1000));
        TheObjectWorld().AddObject(a);
        unit->objectId = static_cast<int32_t>(a->objectId);
        a->aur = unit.get();
        a->afr = formation.get();
        if (unit->isPlayer.IsTrue()) {
          a->flags |= kWorldObjectPlayer;
          TheObjectWorld().SetPlayerObject(a);
        }
        for (int k = 0; k < 3; ++k) OutcomesRecorder::ReconNotesTaken(a, 0.8);
      }
    }
  }
  ~World() {
    OutcomesRecorder::Reset();
    TheObjectWorld().Reset();
    SetHostRoles(HostRoles{});
    std::filesystem::remove_all(host.folder);
  }
};

void BM_BuildOutcomesText(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    OutcomesRecord document;
    OutcomesRecorder::BuildOutcomes(document);
    benchmark::DoNotOptimize(document.DocumentText());
  }
}
BENCHMARK(BM_BuildOutcomesText)->Unit(benchmark::kMillisecond);

void BM_MinuteWrite(benchmark::State& state) {
  World world;
  for (auto _ : state) OutcomesRecorder::WriteOutcomesXml();
}
BENCHMARK(BM_MinuteWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
