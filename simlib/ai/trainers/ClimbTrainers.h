// The climb and descent trainers ("Ascent", "Descent"): the three gains of the climb loop and of
// the descent loop, searched on the three-level grid for every band. Each test settles at its
// start, flies a long steady climb or descent on the trial gains and then levels off; the record
// also keeps what the best test measured (rate, and the climb's pitch and angle of attack or the
// descent's throttle, and the speed).
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

// What both drones share: the vertical-speed series, kept in step with the drone's own.
class DroneClimbBase : public DRONE {
 public:
  DroneClimbBase(const KdString& aircraftType, const AP_InitialConditions& conditions,
                 const DRONE* pattern = nullptr);
  void EndSegment() override;
  double VerticalSpeed_mps() const;

  DroneData roc{"roc"};
  double levelOffTarget_met = 0;
  double bestTAS = 0;
  double ROC = 0;

 protected:
  // The base step, the vertical speed sampled and the watched series checked; kDroneStop, or
  // kDroneGoOn in phase 0, or the base's result to go on with.
  int CommonStep(bool& goOn);
  // The level-off phase: finished once the altitude settles within 25 m of the target.
  int LevelOffStep(int baseResult);
};

class DroneDescent : public DroneClimbBase {
 public:
  using DroneClimbBase::DroneClimbBase;
  int DroneStep() override;

  double throttle = 0;
};

class DroneAscent : public DroneClimbBase {
 public:
  using DroneClimbBase::DroneClimbBase;
  int DroneStep() override;

  double climbTarget_met = 0;
  double bestPitch = 0;
  double bestAlpha = 0;
};

class AP_ClimbTrainer : public AP_XListTrainer {
 public:
  AP_ClimbTrainer(bool ascent, const KdString& aircraftType, FlightModel* flightModel,
                  PatternDroneSource* patterns);

  int32_t ScoreClimb(const DroneClimbBase& drone);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) override;
  KdString Header() const;

  const bool ascent;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
  const char* Tag() const { return ascent ? "A" : "D"; }
};

class AP_DescentTrainer : public AP_ClimbTrainer {
 public:
  AP_DescentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns)
      : AP_ClimbTrainer(false, type, fm, patterns) {}
};

class AP_AscentTrainer : public AP_ClimbTrainer {
 public:
  AP_AscentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns)
      : AP_ClimbTrainer(true, type, fm, patterns) {}

  // A developer's survey: the low mid-speed band searched, then the same speed band every 500 m
  // from 700 m up, each altitude's best row in the log, until an altitude finds no good gains.
  // No record is written.
  void SweepAltitudes();
};

void RunDescentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunDescentTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord);
// The descent trainer's header lines alone, for the type's own flight model.
void RunDescentTrainerHeader(const KdString& type);
void RunAscentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunAscentTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                          int32_t altitudeWord, int32_t speedWord);
// The altitude sweep of the ascent trainer on the type's own flight model.
void RunAscentTrainerSweep(const KdString& type);

}  // namespace vrt
