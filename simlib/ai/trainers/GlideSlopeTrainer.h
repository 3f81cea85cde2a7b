// The glide-slope trainer ("GlideSlope"): the three gains of the landing approach's throttle loop,
// searched on the three-level grid in the low slow band only. Its drone slows to the approach
// speed, lays a line descending 150 m ahead along its heading and flies it until its height error
// on the line settles; the best gains and the geometry of that approach become the autopilot
// file's single glide-slope record.
#pragma once

#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class DroneGlideSlope : public DRONE {
 public:
  DroneGlideSlope(const KdString& aircraftType, const AP_InitialConditions& conditions,
                  const DRONE* pattern = nullptr);
  int DroneStep() override;
  void StartDrone() override;
  // The error series opens its next segment with the drone's own; out of step is fatal.
  void EndSegment() override;
  // Lays the line from the aircraft's position along its heading.
  void SetUpSlope();

  double approachSpeed = 0;
  KdVec3 lineStart, line, lineDirection, lineEnd;
  double lineLength = 0;
  // The aircraft's height above (positive) or below the line.
  DroneData errorData{""};
  KdVec3 descent;
  double altError = 0, lead_met = 0, finalAngle_deg = 0, finalVertSpeed_met = 0;
};

class AP_GlideSlopeTrainer : public AP_XListTrainer {
 public:
  static constexpr const char* kTag = "G";

  AP_GlideSlopeTrainer(const KdString& aircraftType, FlightModel* flightModel, PatternDroneSource* patterns);

  void RunTest(int32_t altitudeWord, int32_t speedWord);
  int32_t ScoreGlideSlope(const DroneGlideSlope& drone);
  int32_t ScoreErrorData(const DroneDataSegment& segment);
  void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) override;
  void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) override;
  static KdString Header();

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                          TrainerDrone* pattern) override;
  void LoadLevels(TrainerDrone& drone, const XId& id) override;
  int32_t ScoreX(TrainerDrone& drone, const XId& id) override;
};

void RunGlideSlopeTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns);
void RunGlideSlopeTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord);
void RunGlideSlopeTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord);

}  // namespace vrt
