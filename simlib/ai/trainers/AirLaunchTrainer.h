// The air-launch trainers ("Launch"): what they learn of the aircraft's envelope goes into the
// autopilot document as MaxAltitude, MaxSpeed and MinSpeed records, with the flight model's
// envelope bindings pointed at them, so every later speed word comes from the learnt envelope.
// It then flies and keeps one settled pattern drone for every band the later trainers start from
// (altitude words 1-3 x speed words 1-6 x weight words 1-2), until the aircraft's training ends.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/ai/trainers/Training.h"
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

class AP_AirLaunchTrainer : public AP_TrainerBase, public AirLaunchStage {
 public:
  AP_AirLaunchTrainer(const KdString& aircraftType, FlightModel* flightModel);
  ~AP_AirLaunchTrainer() override;

  // The envelope from the flight model's ceiling down, then every pattern drone; a failure throws
  // (the training of the type reports it).
  void TrainAirLaunch(bool quiet) override;
  // The pattern drone of a band and weight.
  TrainerDrone* PatternDrone(int32_t altitudeWord, int32_t speedWord, int32_t weightWord) override;
  TrainerDrone* Cell(int32_t speedWord, int32_t altitudeWord, int32_t weightWord) const;
  // RunOneICSimple again on relaxed conditions while it fails and the conditions can move.
  virtual std::unique_ptr<TrainerDrone> RunOneICRetry(AP_InitialConditions& conditions, bool discard,
                                                      bool log, bool crashTape);
  virtual bool CreatePatternDrone(int32_t altitudeWord, int32_t speedWord, int32_t weightWord,
                                  bool crashTape);
  // Every cell is tried; true only when all 36 got a drone.
  virtual bool CreatePatternDrones();
  void PrintLaunchHeader() const;
  // One drone row: the start conditions, the note and the score, then the first altitude and speed
  // segments of the drone (its duration, state, swings and last value) and the slow-safe and stall
  // speeds at its final altitude; without a drone the note (or "no result") alone.
  void PrintLaunchRow(const DRONE* drone, const AP_InitialConditions& conditions, int32_t score,
                      const char* note) const;
  // The nine envelope records the flight model is bound to (light and heavy MaxSpeed, MinSpeed of
  // each band), under the label.
  static void PrintEnvelopeRecords(const FlightModel& flightModel, const KdString& label);
  // The airship's launch leaves out the slow-safe and stall speeds and always prints.
  virtual bool IsAirshipLaunch() const { return false; }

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
  virtual std::unique_ptr<TrainerDrone> RunOneICSimple(AP_InitialConditions conditions, bool discard,
                                                       bool log, bool crashTape);
  // The final airspeed of RunOneICSimple's drone (the drone released), or 0 when there is none.
  virtual double SettledSpeed_mps(const AP_InitialConditions& conditions, bool discard, bool log);

 protected:
  AP_InitialConditions current_, previous_;
  // [altitude word][speed word][weight word]; words from 1.
  std::unique_ptr<TrainerDrone> cells_[4][7][3];
  FlightModel* fm_;
};

// The air-launch trainer of an airship: the same envelope records from trial launches flown on the
// speed loop alone, no slow-safe or stall speeds, and 18 pattern drones (speed words 3 to 1), each
// settled at the slowest speed it holds.
class AP_AirLaunchTrainer_Airship : public AP_AirLaunchTrainer {
 public:
  using AP_AirLaunchTrainer::AP_AirLaunchTrainer;

  bool IsAirshipLaunch() const override { return true; }
  bool TrialLaunch(double alt_met, int32_t altitudeWord, bool discardFlag, bool logFlag,
                   bool spareFlag) override;
  // The drone settled at its start condition, or null; no speed verdict, no retry. Its rows are
  // written with `log`, for a success and for a failure alike.
  std::unique_ptr<TrainerDrone> RunOneICSimple(AP_InitialConditions conditions, bool discard, bool log,
                                               bool crashTape) override;
  // A drone flown with a commanded speed of 0: the slowest speed the airship holds; null when it
  // failed on anything but its speed.
  virtual std::unique_ptr<TrainerDrone> CalcEnv_LearnMinSpeed(AP_InitialConditions conditions,
                                                              bool logFailure);
  bool CreatePatternDrone(int32_t altitudeWord, int32_t speedWord, int32_t weightWord,
                          bool crashTape) override;
  // Speed words 3 down to 1 of both weights and every altitude; the first failure ends it.
  bool CreatePatternDrones() override;
  // RunOneICSimple with a switch for each row: the trial launches write the failures with their
  // log flag and the successes with their spare flag, off below the high band.
  virtual std::unique_ptr<TrainerDrone> SettleAtStart(AP_InitialConditions conditions, bool logFailure,
                                                      bool logSuccess);
};

// The training run's air-launch stages of an aeroplane and of an airship.
void PlugAirLaunchTrainer(TrainerRuns& runs);

// The developer's envelope test of a type: its own air-launch trainer (an airship's for an
// airship) prints the drone header and the envelope from the start altitude down, with the crash
// tape off and its player and AI recording on every 1/16 s meanwhile; the four crash-tape settings
// are put back afterwards (a setting that did not read as yes or no as off), also when the test
// throws.
void AirLaunchEnvelopeTest(const KdString& type, FlightModel& flightModel, double startAlt_met);

}  // namespace vrt
