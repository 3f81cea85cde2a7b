// The training run mode: a slice of the aircraft list trained one type after the other, and the
// training of one type (its log, the cleared autopilot data, the air-launch stage, the stage
// table, the save and the climb tests). The trainers plug their run functions into TrainerRuns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"

namespace vrt {

class FlightModel;

// Answers whether to go on at a stage label; drones ask it with "keepAlive" at every step.
using StageFilter = std::function<bool(const char* label)>;
// The process-wide slot of the last filter given (none: every stage runs).
StageFilter& TrainingStageFilter();

// The air-launch stage: it learns the envelope, keeps the settled pattern drones of every band
// and hands them to every later stage.
class AirLaunchStage : public PatternDroneSource {
 public:
  virtual void TrainAirLaunch(bool quiet) = 0;
};

// A trainer's run function: (aircraft type, flight model, pattern-drone source or null).
using TrainerRun = std::function<void(const KdString& type, FlightModel& fm, PatternDroneSource* source)>;
// The preliminary band runs: the same, and the band's altitude and speed words.
using BandRun = std::function<void(const KdString& type, FlightModel& fm, PatternDroneSource* source,
                                   int32_t altitudeWord, int32_t speedWord)>;

// The run functions of the stages. A stage whose function is missing is logged as an error and
// skipped, so the rest of the training still runs.
struct TrainerRuns {
  // The flight model of a type; none set: the world's GetFM.
  std::function<FlightModel*(const KdString& type)> lookUpFlightModel;
  BandRun speedPrelim, pitchPrelim, rollPrelim, coordinationPrelim;
  std::function<std::unique_ptr<AirLaunchStage>(const KdString&type, FlightModel&fm)> makeAirLaunch,
      makeAirLaunchAirship;
  TrainerRun diveSpeed, speed, pitch, roll, coordination, ascent, descent, alpha, rollLimits, heading,
      glideSlope, range, turnRadius, rollRate, pitchRate, maneuvers;
  TrainerRun airshipSpeed, airshipPitch, yaw, airshipTurnRadius;
  // The climb tests: (type, flight model, heavy-climb altitude out, light-climb altitude out).
  std::function<void(const KdString&type, FlightModel&fm, double&heavy_met, double&light_met)> climbTests,
      airshipClimbTests;
};
TrainerRuns& TheTrainerRuns();

// First index and size of slice `m` of `n` over `count` aircraft: the first count mod n slices
// hold one more.
struct TrainingSlice {
  int32_t first = 0;
  int32_t size = 0;
};
TrainingSlice SliceOf(int32_t count, int32_t n, int32_t m);

// Trains every aircraft of slice m of n of the list; a type whose training throws is logged as
// failed and the next is trained.
void AIPilotTraining(int32_t n, int32_t m, const std::vector<KdString>& aircraft);

// Trains one aircraft type; a fatal report is passed on after the log and crash-tape settings
// are restored.
void TrainAC(const KdString& type, StageFilter filter, double* heavyClimb_met, double* lightClimb_met,
             bool quietSetUp);

// The process's private memory in megabytes; -1 when it cannot be read.
double MemoryInUse_MB();

// aircraft\<type>\xfm\training.log
KdString TrainingLogPath(const KdString& type);

}  // namespace vrt
