// The air-launch trainer ("Launch"): what it learns of the aircraft's envelope goes into the
// autopilot document as MaxAltitude, MaxSpeed and MinSpeed records, with the flight model's
// envelope bindings pointed at them, so every later speed word comes from the learnt envelope.
// Built so far: the ceiling search with its trial launches, the verdict on a settled drone's speed
// and the storing of a trial launch's speeds; the pattern drones are not built yet.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/Markers.h"

namespace vrt {

class DRONE;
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

  // The highest altitude at which a trial launch works (down by 100 m to 1000 m), then the
  // middle and low bands; the AI ceiling, or 0 when the middle or low band fails.
  virtual double CalcEnvelope(double startAlt_met, bool discardFlag, bool logFlag, bool spareFlag,
                              bool quiet);
  // One band: the full-power speed, then the settled fast-heavy, slow-heavy and fast-light
  // drones, each stored as it is measured; false at the first failure.
  virtual bool TrialLaunch(double alt_met, int32_t altitudeWord, bool discardFlag, bool logFlag,
                           bool spareFlag);
  // A full-power drone's final airspeed, or 0 when it failed.
  virtual double CalcEnv_LearnMaxSpeed_met(AP_InitialConditions conditions, bool logFailure, bool logSuccess);
  // A drone flown to its start condition and judged; null when it failed (or, with discard, when
  // its speed is not "ok").
  virtual std::unique_ptr<DRONE> RunOneICSimple(AP_InitialConditions conditions, bool discard, bool log,
                                                bool crashTape);
  // The final airspeed of RunOneICSimple's drone (the drone released), or 0 when there is none.
  virtual double SettledSpeed_mps(const AP_InitialConditions& conditions, bool discard, bool log);

 private:
  FlightModel* fm_;
};

}  // namespace vrt
