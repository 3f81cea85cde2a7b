// The dive-speed trainer ("DiveSpeed"): how fast an aircraft gets in a dive and where its controls
// run out of authority. Twelve dives (throttle 0, 50, 100; 15, 30, 45, 60 degrees) from above the
// high band down to 200 m, each one experiment, give a dive-speed record per altitude band with the
// highest speed reached; the score only tells whether the dive stayed within the controls' limits.
#pragma once

#include <array>
#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneDiveSpeed : public DRONE {
 public:
  // Entries [0] high, [1] mid, [2] low band.
  enum { kHigh = 0, kMid = 1, kLow = 2 };

  DroneDiveSpeed(const KdString& aircraftType, const AP_InitialConditions& conditions, double diveAngle_deg,
                 double throttle_pct, double controlTableValue, const DRONE* pattern = nullptr);
  int DroneStep() override;

  double diveAngle_deg = 0;
  double throttle_pct = 0;
  double controlTableValue = 0;
  std::array<double, 3> maxSpeed{}, maxDynamicPressure{}, elevatorLimitSpeed{}, aileronLimitSpeed{},
      rudderLimitSpeed{}, controlLimitSpeed{};
  // Per segment: the airspeed passed the control limit ("CTRL"); the rudder stood beyond 10 %.
  std::array<bool, 3> controlProblem{}, yawProblem{};
  double yawProblemDynamicPressure = 1e11;
  double yawProblemSpeed = 1e11;
  double yawProblemSpeedFraction = 1e11;
  double yawProblemWeight = 1e11;

 private:
  double elevatorNow_ = 0, aileronNow_ = 0, rudderNow_ = 0, controlNow_ = 0;
  void TakeLimits(int band);
};

class AP_DiveSpeedTrainer : public AP_XListTrainer {
 public:
  AP_DiveSpeedTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  void RunDiveTable();
  int32_t RunDive(int32_t weightWord, double diveAngle_deg, double throttle_pct, double controlTableValue);
  int32_t ScoreDive(const DroneDiveSpeed& drone);
  void MakeRecords();
  void MakeRecord(const TrainerX& x, int32_t altitudeWord, double diveSpeed_mps);
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone&, const XId&) override {}
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;

 private:
  double diveAngle_deg_ = 0, throttle_pct_ = 0, tableValue_ = 0;
};

void RunDiveSpeedTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunDiveSpeedTrainerDive(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                             double diveAngle_deg, double throttle_pct, double controlTableValue);

}  // namespace vrt
