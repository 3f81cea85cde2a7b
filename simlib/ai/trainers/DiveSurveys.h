// Two developer surveys of how steeply an aircraft may dive before its controls or its rudder get
// into trouble. Neither writes autopilot data: each writes tab-separated lines into the open log
// (during training, the aircraft's training log) for a developer to compare aircraft.
#pragma once

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"

namespace vrt {

class DroneYawProblem : public DRONE {
 public:
  DroneYawProblem(const KdString& aircraftType, const AP_InitialConditions& conditions, double diveAngle_deg,
                  const DRONE* pattern = nullptr);
  int DroneStep() override;

  double diveAngle_deg = 0;
  double throttle_pct = 0;
  double controlTableValue = 0.01;
  double controlLimitTime = -1;  // world seconds; -1: none yet
  double yawProblemTime = -1;
  double maxDynamicPressure = 0;
  double altAtMaxQ = 0, speedAtMaxQ = 0, timeAtMaxQ = 0;
};

void PrintDiveLimitsHeader();
// Four zero-throttle dives; three "DiveLimits" rows (high, mid, low band).
void SurveyDiveLimits(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
// Zero-throttle dives from 45 degrees in steps of 5 until one meets a control limit or a rudder
// problem; one "YawProblem" line about it, or an "ok" line at 90 degrees.
void SurveyYawProblem(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);

}  // namespace vrt
