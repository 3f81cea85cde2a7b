// The trainer runs over aircraft types: the take-off trainer with the mission log pointed at each
// type's own trainer file, and the air-launch trainer's envelope tables.
#include <vector>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/Storage.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelFiles.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

// The aircraft unit types: every type word of 0x3FF, no kind word.
constexpr uint32_t kAircraftTypeMask = 1023;
constexpr uint32_t kAircraftKindMask = 0;

// The crash tape's period while the trainers run: every drone step.
constexpr double kTrainerTapePeriod_secs = kWorldStep;

XmlBool Flag(bool on) {
  XmlBool b;
  b.value = on ? 1 : 0;
  b.unset = 0;
  return b;
}

}  // namespace

DevTrainerRuns& TheDevTrainerRuns() { return CurrentLibraryState<DevTrainerRuns>(); }

KdString TrainerWIPLogPath(const KdString& name) {
  return KdString("aircraft\\") + name + "\\xfm\\TrainerWIP2.log";
}

void TrainerWIP(const KdString& name) {
  FlightModel* fm = GetFM(name.CStr());
  const DevTrainerRuns& runs = TheDevTrainerRuns();
  if (!runs.takeoffTrainer) MissionLog().Exception("TrainerWIP: no take-off trainer is linked in");
  StorageTraceSwitch() = false;
  const KdString path = TrainerWIPLogPath(name);
  LOG& log = MissionLog();
  DevLine(KdString("TrainerWIP begins .. see ") + path);
  // The copy holds every setting of the mission log. A fatal report of the trainer throws; the
  // mission log goes back to its own file then too, so that what its caller logs next is not
  // lost in the trainer file.
  struct Restore {
    LOG& log;
    LOG saved;
    ~Restore() { log = saved; }
  } restore{log, log};
  log.INIT(true, restore.saved.messageBoxes, LOG::kThrow, path.CStr(), restore.saved.enabled, false);
  runs.takeoffTrainer(name, *fm);
  fm->autopilotSettings->StampAndSave();
}

void TrainerWIPList(const KdArray<KdString>& names) {
  for (const KdString& name : names) {
    if (FindUnitDataAircraft(name.CStr()) == nullptr)
      MissionLog().Exception(KdString("No unit data for '") + name + "'");
    TrainerWIP(name);
  }
}

void TrainerWIPAllAircraft() {
  DevRecord& dev = SimulationXML().dev;
  dev.crashTape = Flag(false);
  dev.crashTapePlayer = Flag(true);
  dev.crashTapeAI = Flag(true);
  dev.crashTapeFreq_secs = kTrainerTapePeriod_secs;
  TrainerWIPList(AircraftTypeNames(false));
}

void AirLaunchEnvelopePass(const KdString& name) {
  FlightModel* fm = GetFM(name.CStr());
  const DevTrainerRuns& runs = TheDevTrainerRuns();
  if (!runs.airLaunchEnvelope)
    MissionLog().Exception("AirLaunchEnvelopePass: no air-launch trainer is linked in");
  runs.airLaunchEnvelope(name, *fm, false);
}

void AirLaunchEnvelopeAll(const KdArray<KdString>& names) {
  for (const KdString& name : names)
    if (!name.StartsWith("gotha_", kNoCase)) AirLaunchEnvelopePass(name);
}

void AirLaunchEnvelopeTest(const KdString& name, double startAlt_met) {
  FlightModel* fm = GetFM(name.CStr());
  const DevTrainerRuns& runs = TheDevTrainerRuns();
  if (!runs.airLaunchEnvelopeTest || !runs.printEnvelopeRecords)
    MissionLog().Exception("AirLaunchEnvelopeTest: no air-launch trainer is linked in");
  runs.airLaunchEnvelopeTest(name, *fm,
                             startAlt_met == kUnsetDouble ? fm->ceiling_ft * 0.3048 : startAlt_met);
  runs.printEnvelopeRecords(*fm, name);
}

void PrintEnvelopeRecords(const KdString& name) {
  const FlightModel* fm = GetFM(name.CStr());
  const DevTrainerRuns& runs = TheDevTrainerRuns();
  if (!runs.printEnvelopeRecords)
    MissionLog().Exception("PrintEnvelopeRecords: no air-launch trainer is linked in");
  runs.printEnvelopeRecords(*fm, name);
}

KdArray<KdString> AircraftTypeNames(bool includeClones) {
  std::vector<UnitTypeEntry> units;
  if (const auto* list = dynamic_cast<const UnitDataMasterList*>(InstalledUnitDataMasterList())) {
    for (const UnitDefinition* unit : list->Units())
      if (unit)
        units.push_back(UnitTypeEntry{unit->fileName.c_str(), unit->category.low, unit->category.high});
  }
  KdArray<KdString> names;
  ListUnitNamesByType(names, includeClones, kAircraftTypeMask, kAircraftKindMask, units,
                      [](const KdString& unitName) { return FindFM(unitName.CStr()); });
  return names;
}

}  // namespace vrt
