// The roll-limit trainer ("RollLimits"): for every band of an aeroplane the steepest bank the
// aircraft holds on the autopilot. No gains are searched: the desired bank is swept upward in
// steps of 2.5 degrees and the last bank held for the hold time becomes the band's limit.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneRollLimits : public DRONE {
 public:
  DroneRollLimits(const KdString& aircraftType, const AP_InitialConditions& conditions, double bank_deg,
                  const DRONE* pattern = nullptr);
  int DroneStep() override;

  double desiredBank_deg = 0;
  int32_t holdCountdown = 0;
};

class AP_RollLimitsTrainer : public AP_XListTrainer {
 public:
  AP_RollLimitsTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  // One band, or with both words 0 every band in the training order, then the flight model's
  // limits bound again.
  void Run(int32_t altitudeWord, int32_t speedWord);
  void TrainBand(int32_t altitudeWord, int32_t speedWord);
  int32_t RunBankX(const XId& id, AP_InitialConditions& conditions, double bank_deg);
  int32_t ScoreRollLimits(const DroneRollLimits& drone);
  void MakeRecord(const AP_InitialConditions& conditions, double limit_deg);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone&, const XId&) override {}
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

 private:
  double bank_deg_ = 0;  // the bank of the X being built
};

void RunRollLimitsTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord);
void RunRollLimitsTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);

}  // namespace vrt
