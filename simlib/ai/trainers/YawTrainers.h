// The yaw-axis gain trainers. The yaw trainer ("Yaw", airships) searches the yaw loop's two gains
// on a flight through six heading targets; the coordination trainer ("Coordination", aeroplanes)
// searches the turn-coordination loop's two gains on a gentle bank and its roll-out, judged on the
// sideslip. Both build their drones from the launch (no pattern drone), so every test flies its
// own phase 0.
#pragma once

#include <array>
#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneYaw : public DRONE {
 public:
  using DRONE::DRONE;
  int DroneStep() override;

  // Element k is the heading of phase k.
  std::array<double, 7> targets{0.0, -15.0, 15.0, -5.0, 2.5, -1.25, 0.0};
};

class DroneCoordination : public DRONE {
 public:
  DroneCoordination(const KdString& aircraftType, const AP_InitialConditions& conditions);
  int DroneStep() override;
  // Keeps the drone's own sideslip series in step with the others.
  void EndSegment() override;

  // The sideslip as this test judges it: a wider tolerance than the drone's own.
  DroneDataAngle betaData{"beta"};
};

class AP_YawTrainer : public AP_XListTrainer {
 public:
  AP_YawTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  int32_t ScoreYaw(const DroneYaw& drone);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

class AP_CoordinationTrainer : public AP_XListTrainer {
 public:
  AP_CoordinationTrainer(const KdString& aircraftType, FlightModel* flightModel,
                         PatternDroneSource* patterns);

  // The developer's grid around the levels (-12, 4) for one band, with its table.
  void RunTest(int32_t altitudeWord, int32_t speedWord);
  int32_t ScoreBetaData(const DroneDataSegment& segment, bool countUnfinished, bool countTimeOut);
  int32_t ScoreCoordination(const DroneCoordination& drone);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

// The run functions of the training stages and the developer's entries.
void RunYawTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                       int32_t altitudeWord, int32_t speedWord);
void RunYawTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunCoordinationTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord);
void RunCoordinationTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord);
void RunCoordinationTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);

}  // namespace vrt
