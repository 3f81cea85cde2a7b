// The turn-radius trainer ("TurnRadius"): how an aircraft type turns on its heading autopilot.
// For each of nine bands one drone flies a 180-degree heading change; the turn's rate at 90
// degrees, the distances flown in and out along the entry track and the radius become the band's
// turn-radius record. Nothing is searched. The airship member holds altitude by pitch and turns
// through the yaw loop.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class TurnRadiusRecord;

class DroneTurnRadius : public DRONE {
 public:
  DroneTurnRadius(const KdString& aircraftType, const AP_InitialConditions& conditions, double effort,
                  bool airship, const DRONE* pattern = nullptr);
  int DroneStep() override;

  bool airship = false;
  double effort = 1.0;
  double targetHeading = 0, heading0 = 0, rot90 = 0, time90 = 0, time135 = 0;
  double distanceIn = 0, distanceOut = 0, radius180 = 0;
  KdVec3 pos0, pos90, pos180;
};

class AP_TurnRadiusTrainer : public AP_XListTrainer {
 public:
  AP_TurnRadiusTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns,
                       bool airship = false);

  // The nine bands, then the flight model's turn figures bound again.
  void RunBands();
  // Twenty runs of one band at efforts 1.00 down to 0.05; the last record stays.
  void RunEffortSweep(int32_t altitudeWord, int32_t speedWord);
  // Flies the band; with the gain flag the heading loop uses the variables at the id's levels.
  std::shared_ptr<TurnRadiusRecord> RunBand(int32_t altitudeWord, int32_t speedWord, const XId& id,
                                            bool gainFlag, double effort);
  std::shared_ptr<TurnRadiusRecord> MakeRecord(const AP_InitialConditions& conditions, const TrainerX& x);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone&, const XId&) override { return kScoreNone; }

 private:
  bool airship_ = false;
  double effort_ = 1.0;
};

void RunTurnRadiusTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunTurnRadiusTrainerAirship(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunTurnRadiusTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord);
void RunTurnRadiusTrainerAirshipBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                     int32_t altitudeWord, int32_t speedWord);
void RunTurnRadiusTrainerSweep(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                               int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
