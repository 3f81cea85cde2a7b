#include "simlib/ai/trainers/LoopTrainerRuns.h"

#include "simlib/ai/trainers/AlphaTrainer.h"
#include "simlib/ai/trainers/ClimbTrainers.h"
#include "simlib/ai/trainers/DiveSpeedTrainer.h"
#include "simlib/ai/trainers/GlideSlopeTrainer.h"
#include "simlib/ai/trainers/HeadingTrainer.h"
#include "simlib/ai/trainers/IcarusClimbs.h"
#include "simlib/ai/trainers/RangeTrainer.h"
#include "simlib/ai/trainers/RollLimitsTrainer.h"
#include "simlib/ai/trainers/SpeedTrainer.h"
#include "simlib/ai/trainers/StaggerTrainer.h"
#include "simlib/ai/trainers/TurnRadiusTrainer.h"
#include "simlib/ai/trainers/YawTrainers.h"

namespace vrt {

namespace {

template <void (*Run)(const KdString&, FlightModel*, PatternDroneSource*)>
TrainerRun Stage() {
  return [](const KdString& type, FlightModel& fm, PatternDroneSource* source) { Run(type, &fm, source); };
}

}  // namespace

void PlugLoopTrainers(TrainerRuns& runs) {
  runs.coordination = Stage<RunCoordinationTrainer>();
  runs.coordinationPrelim = [](const KdString& type, FlightModel& fm, PatternDroneSource* source, int32_t a,
                               int32_t s) { RunCoordinationTrainerBand(type, &fm, source, a, s); };
  runs.diveSpeed = Stage<RunDiveSpeedTrainer>();
  runs.speed = Stage<RunSpeedTrainer>();
  runs.airshipSpeed = Stage<RunSpeedTrainerAirship>();
  runs.speedPrelim = [](const KdString& type, FlightModel& fm, PatternDroneSource* source, int32_t a,
                        int32_t s) { RunSpeedTrainerBand(type, &fm, source, a, s); };
  runs.yaw = Stage<RunYawTrainer>();
  runs.alpha = Stage<RunAlphaTrainer>();
  runs.ascent = Stage<RunAscentTrainer>();
  runs.descent = Stage<RunDescentTrainer>();
  runs.rollLimits = Stage<RunRollLimitsTrainer>();
  runs.heading = Stage<RunHeadingTrainer>();
  runs.glideSlope = Stage<RunGlideSlopeTrainer>();
  runs.range = Stage<RunRangeTrainer>();
  // The last stage trains quietly: no header and no row per experiment.
  runs.maneuvers = [](const KdString& type, FlightModel& fm, PatternDroneSource* source) {
    RunStaggerTrainer(type, &fm, source, true);
  };
  runs.turnRadius = Stage<RunTurnRadiusTrainer>();
  runs.airshipTurnRadius = Stage<RunTurnRadiusTrainerAirship>();
  runs.climbTests = [](const KdString&, FlightModel& fm, double& heavy, double& light) {
    IcarusRun(fm, true, heavy, light);
  };
  runs.airshipClimbTests = [](const KdString&, FlightModel& fm, double& heavy, double& light) {
    IcarusRunAirship(fm, true, heavy, light);
  };
}

}  // namespace vrt
