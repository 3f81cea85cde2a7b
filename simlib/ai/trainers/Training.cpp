#include "simlib/ai/trainers/Training.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

// What TrainAC changes of the log and puts back.
struct LogSettings {
  KdString fileName;
  bool enabled = true, messageBoxes = true, beep = false, initialised = false;
  int32_t exceptionAction = LOG::kThrow;

  static LogSettings Of(const LOG& log) {
    return LogSettings{log.fileName, log.enabled,     log.messageBoxes,
                       log.beep,     log.initialised, log.exceptionAction};
  }
  void RestoreInto(LOG& log) const {
    log.fileName = fileName;
    log.enabled = enabled;
    log.messageBoxes = messageBoxes;
    log.beep = beep;
    log.initialised = initialised;
    log.exceptionAction = exceptionAction;
  }
};

// The crash-tape switches a training run sets; a switch that failed to parse is kept as off.
struct CrashTapeSettings {
  XmlBool crashTape, crashTapePlayer, crashTapeAI;

  static XmlBool Kept(XmlBool b) { return b.IsSet() ? b : XmlBool{0, 0}; }
  static CrashTapeSettings Save() {
    const DevRecord& dev = SimulationXML().dev;
    return CrashTapeSettings{Kept(dev.crashTape), Kept(dev.crashTapePlayer), Kept(dev.crashTapeAI)};
  }
  void Restore() const {
    DevRecord& dev = SimulationXML().dev;
    dev.crashTape = crashTape;
    dev.crashTapePlayer = crashTapePlayer;
    dev.crashTapeAI = crashTapeAI;
  }
};

void Plain(const KdString& line) { MissionLog().Write(line.CStr()); }

void MemoryLine(const char* what) {
  Plain(KdString("\tMEM\t") + FormatText("%f", MemoryInUse_MB()) + "\t" + what);
}

// Reports a stage that this build has no trainer for; counted, so that the cleared document is
// not saved over the aircraft's autopilot file.
void NoTrainer(const char* label, int& missing) {
  MissionLog().Error(KdString(label) + ": no trainer for this stage");
  ++missing;
}

struct Stage {
  KdString label;
  std::function<void(FlightModel&)> before;
  const TrainerRun* run;
  std::function<void(FlightModel&)> after;
};

std::vector<Stage> AeroplaneStages(const TrainerRuns& r) {
  std::vector<Stage> stages;
  for (int pass = 1; pass <= 2; ++pass) {
    const KdString n = FormatText("%d/2", pass);
    stages.push_back({KdString("DiveSpeedTrainer ") + n,
                      [](FlightModel& fm) {
                        fm.ClearDiveSpeedRecords();
                        fm.maxSafeDive_deg = fm.FindMaxSafeDive_deg(false);
                      },
                      &r.diveSpeed,
                      [](FlightModel& fm) { fm.maxSafeDive_deg = fm.FindMaxSafeDive_deg(true); }});
    stages.push_back(
        {KdString("SpeedTrainer") + n, [](FlightModel& fm) { fm.ClearSpeedRecords(); }, &r.speed, {}});
    stages.push_back(
        {KdString("PitchTrainer") + n, [](FlightModel& fm) { fm.ClearPitchRecords(); }, &r.pitch, {}});
    stages.push_back(
        {KdString("RollTrainer") + n, [](FlightModel& fm) { fm.ClearRollRecords(); }, &r.roll, {}});
    stages.push_back({KdString("CoordinationTrainer") + n,
                      [](FlightModel& fm) { fm.ClearCoordinationRecords(); },
                      &r.coordination,
                      {}});
  }
  stages.push_back({"AscentTrainer", {}, &r.ascent, {}});
  stages.push_back({"DescentTrainer", {}, &r.descent, {}});
  stages.push_back({"AlphaTrainer", {}, &r.alpha, {}});
  stages.push_back({"RollLimits", {}, &r.rollLimits, {}});
  stages.push_back({"HeadingTrainer", {}, &r.heading, {}});
  stages.push_back({"GlideSlopeTrainer", {}, &r.glideSlope, {}});
  stages.push_back({"RangeTrainer", {}, &r.range, [](FlightModel& fm) { fm.BuildMinSpeedEnvelope(); }});
  stages.push_back({"TurnRadiusTrainer", {}, &r.turnRadius, {}});
  stages.push_back({"RollRateTrainer", {}, &r.rollRate, {}});
  stages.push_back({"PitchRateTrainer", {}, &r.pitchRate, {}});
  stages.push_back({"ManeuverTrainers", {}, &r.maneuvers, {}});
  return stages;
}

std::vector<Stage> AirshipStages(const TrainerRuns& r) {
  return {
      {"SpeedTrainer", [](FlightModel& fm) { fm.ClearSpeedRecords(); }, &r.airshipSpeed, {}},
      {"PitchTrainer", [](FlightModel& fm) { fm.ClearPitchRecords(); }, &r.airshipPitch, {}},
      {"YawTrainer", [](FlightModel& fm) { fm.ClearYawRecords(); }, &r.yaw, {}},
      {"TurnRadiusTrainer", {}, &r.airshipTurnRadius, {}},
      {"PitchRateTrainer", {}, &r.pitchRate, {}},
  };
}

bool Ask(const char* label) {
  const StageFilter& filter = TrainingStageFilter();
  return !filter || filter(label);
}

// Steps 6 to 11 of an aircraft's training; false when the filter stopped it.
bool TrainStages(const KdString& type, std::unique_ptr<AirLaunchStage>& airLaunch, double* heavy,
                 double* light) {
  const TrainerRuns& runs = TheTrainerRuns();
  FlightModel& fm = runs.lookUpFlightModel ? *runs.lookUpFlightModel(type) : *GetFM(type.CStr());
  fm.ClearAutopilotData();
  int missing = 0;

  if (GlobalBuildCfg().airLaunchNeedsBasicGains.IsTrue()) {
    struct Prelim {
      const char* label;
      void (FlightModel::*clear)();
      const BandRun* run;
    } prelims[] = {
        {"SpeedTrainer prelim", &FlightModel::ClearSpeedRecords, &runs.speedPrelim},
        {"PitchTrainer prelim", &FlightModel::ClearPitchRecords, &runs.pitchPrelim},
        {"RollTrainer prelim", &FlightModel::ClearRollRecords, &runs.rollPrelim},
        {"CoordinationTrainer prelim", &FlightModel::ClearCoordinationRecords, &runs.coordinationPrelim},
    };
    for (const Prelim& p : prelims) {
      if (!Ask(p.label)) return false;
      (fm.*p.clear)();
      if (*p.run)
        (*p.run)(type, fm, nullptr, 2, 2);
      else
        NoTrainer(p.label, missing);
    }
  }

  const auto& make = fm.isAirship ? runs.makeAirLaunchAirship : runs.makeAirLaunch;
  if (make) airLaunch = make(type, fm);
  MemoryLine("TrainAC begins");
  if (!Ask("AirLaunchTrainer")) return false;
  if (airLaunch)
    airLaunch->TrainAirLaunch(false);
  else
    NoTrainer("AirLaunchTrainer", missing);
  MemoryLine("patternDrones retained");

  for (const Stage& stage : fm.isAirship ? AirshipStages(runs) : AeroplaneStages(runs)) {
    if (!Ask(stage.label.CStr())) return false;
    if (stage.before) stage.before(fm);
    if (*stage.run)
      (*stage.run)(type, fm, airLaunch.get());
    else
      NoTrainer(stage.label.CStr(), missing);
    if (stage.after) stage.after(fm);
  }

  if (!Ask("Save vav file")) return false;
  if (missing == 0)
    fm.autopilotSettings->StampAndSave();
  else
    MissionLog().Error(FormatText("Save vav file: not saved, %d stage(s) without a trainer", missing));

  if (heavy && light) {
    if (!Ask("Icarus")) return false;
    const auto& climb = fm.isAirship ? runs.airshipClimbTests : runs.climbTests;
    if (climb)
      climb(type, fm, *heavy, *light);
    else
      MissionLog().Error("Icarus: no trainer for this stage");
  }
  return true;
}

}  // namespace

StageFilter& TrainingStageFilter() { return CurrentLibraryState<StageFilter>(); }

TrainerRuns& TheTrainerRuns() { return CurrentLibraryState<TrainerRuns>(); }

TrainingSlice SliceOf(int32_t count, int32_t n, int32_t m) {
  TrainingSlice s;
  for (int32_t i = 0; i <= m; ++i) {
    s.first += i == 0 ? 0 : s.size;
    s.size = count / n + (i < count % n ? 1 : 0);
  }
  return s;
}

KdString TrainingLogPath(const KdString& type) {
  return KdString("aircraft\\") + type + "\\xfm\\training.log";
}

double MemoryInUse_MB() {
  // The private (data and stack) pages of this process: the figure that grows with leaks.
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return -1;
  char line[256];
  double kilobytes = -1;
  while (std::fgets(line, sizeof line, file)) {
    unsigned long value = 0;
    if (std::strncmp(line, "VmData:", 7) == 0 && std::sscanf(line + 7, "%lu", &value) == 1) {
      kilobytes = static_cast<double>(value);
      break;
    }
  }
  std::fclose(file);
  return kilobytes < 0 ? -1 : kilobytes / 1024.0;
}

void TrainAC(const KdString& type, StageFilter filter, double* heavyClimb_met, double* lightClimb_met,
             bool quietSetUp) {
  TrainingStageFilter() = std::move(filter);
  LOG& log = MissionLog();
  const KdString path = TrainingLogPath(type);
  Plain(KdString("TrainAC begins .. see ") + path);

  const LogSettings savedLog = LogSettings::Of(log);
  log.INIT(true, quietSetUp ? false : log.messageBoxes, LOG::kThrow, path.CStr(),
           quietSetUp ? true : log.enabled, log.beep);
  const CrashTapeSettings savedTape = CrashTapeSettings::Save();
  DevRecord& dev = SimulationXML().dev;
  dev.crashTape = XmlBool{0, 0};
  dev.crashTapePlayer = XmlTrue();
  dev.crashTapeAI = XmlTrue();
  dev.crashTapeFreq_secs = kWorldStep;

  std::unique_ptr<AirLaunchStage> airLaunch;
  const auto restore = [&] {
    savedTape.Restore();
    savedLog.RestoreInto(log);
    airLaunch.reset();
  };
  try {
    TrainStages(type, airLaunch, heavyClimb_met, lightClimb_met);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  MemoryLine("TrainAC ends");
}

void AIPilotTraining(int32_t n, int32_t m, const std::vector<KdString>& aircraft) {
  Plain("AIPilotTraining in progress");
  const int32_t count = static_cast<int32_t>(aircraft.size());
  for (int32_t i = 0; i < n; ++i) {
    const TrainingSlice s = SliceOf(count, n, i);
    Plain(FormatText("%d %d %d", i, s.first, s.size));
  }
  const TrainingSlice mine = SliceOf(count, n, m);
  const int32_t end = mine.first + mine.size;
  Plain(FormatText("trainerID %d acIx %d acLast %d", m, mine.first, end));
  for (int32_t j = mine.first; j < end && j < count; ++j) {
    const KdString& type = aircraft[j];
    Plain(type + " begins");
    double heavy = 0, light = 0;
    try {
      TrainAC(type, nullptr, &heavy, &light, true);
    } catch (...) {
      // Any failure of one type's training, a fatal report or another exception, ends only that
      // type's training.
      Plain(type + " training failed");
    }
    Plain(type + " ends");
  }
  Plain("AIPilotTraining is complete");
}

}  // namespace vrt
