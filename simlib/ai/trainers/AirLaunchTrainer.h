// The air-launch trainer ("Launch"): what it learns of the aircraft's envelope goes into the
// autopilot document as MaxAltitude, MaxSpeed and MinSpeed records, with the flight model's
// envelope bindings pointed at them, so every later speed word comes from the learnt envelope.
// Built so far: the verdict on a settled drone's speed and the storing of a trial launch's speeds.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/Markers.h"

namespace vrt {

class FlightModel;
class MaxSpeedRecord;
class MinSpeedRecord;

// "not safe (2)" below 0.99 of the slow speed by more than 1 m/s; "no range" for a full-power
// drone (speed word 3) below 1.1 of the slow speed; else "ok".
const char* SpeedVerdict(double speed_mps, double slowSpeed_mps, int32_t speedWord);

// The speeds of one trial launch (unset while not yet measured) and its three start conditions.
struct EnvelopeHandOver {
  double alt_met = 0;
  double fastHeavy_mps = kUnsetDouble;
  double fastLight_mps = kUnsetDouble;
  double slowHeavy_mps = kUnsetDouble;
  int32_t altitudeWord = 0;
  AP_InitialConditions fastLight, fastHeavy, slowHeavy;
};

class AP_AirLaunchTrainer : public AP_TrainerBase {
 public:
  AP_AirLaunchTrainer(const KdString& aircraftType, FlightModel* flightModel);

  // The trainer keeps no Xs.
  void DeallocateXs() override { ResetSearchBounds(); }

  // The band's records and those of the bands below it (provisional until their own launch).
  virtual void StoreEnvelope(const EnvelopeHandOver& e);
  // New records placed in the document (replacing those of the same words) and bound.
  virtual std::shared_ptr<MaxSpeedRecord> AddMaxSpeedRecord(const AP_InitialConditions& c, double speed_mps);
  virtual std::shared_ptr<MinSpeedRecord> AddMinSpeedRecord(const AP_InitialConditions& c, double speed_mps);
  virtual void SetMaxAltitudeRecord(double alt_met);

 private:
  FlightModel* fm_;
};

}  // namespace vrt
