// The angle-of-attack trainer (tag letter a-ring): the three gains of the angle-of-attack loop of an
// aeroplane, searched on the three-level grid for every band. Its drone commands an angle of
// attack beyond the stall angle, then a small one; the trainer writes its own rows and tables.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneAlpha : public DRONE {
 public:
  using DRONE::DRONE;
  int DroneStep() override;

  double target1_deg = 0;
  double target2_deg = 0;
};

class AP_AlphaTrainer : public AP_XListTrainer {
 public:
  // The trainer's tag in rows and header: the byte 0xE5, a-ring in Windows-1252.
  static constexpr const char* kTag = "\xE5";
  // The same letter in its search tables' file names, in UTF-8: a lone byte 0xE5 is no valid
  // file-name text on this system.
  static constexpr const char* kTableTag = "\xC3\xA5";

  AP_AlphaTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  void RunTest(int32_t altitudeWord, int32_t speedWord);
  int32_t ScoreAlpha(const DroneAlpha& drone);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  void PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

void RunAlphaTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);
void RunAlphaTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord);
void RunAlphaTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);

}  // namespace vrt
