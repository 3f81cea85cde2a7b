// The trainer drone: one scripted test flight of one aircraft type in one autopilot band. It
// owns its own flight (flight data, autopilot loop set) outside the world loop, drives the world
// clock in steps of 1/16 s, runs the loops and the physics step itself and samples eleven
// quantities into its series. A run is cut into phases, one segment of every series each:
// phase 0 brings the aircraft from its launch state to the band's altitude and target speed (a
// dive band: down through the band's altitude); the trainers' drones define the later phases by
// replacing DroneStep and calling this class's first.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/trainers/DroneData.h"
#include "simlib/ai/trainers/InitialConditions.h"
#include "simlib/ai/trainers/TrainerDrone.h"
#include "simlib/core/KdString.h"

namespace vrt {

class AP_ControllerSet;
class FlightData;

// Step results.
inline constexpr int kDroneStop = 0;
inline constexpr int kDroneGoOn = 1;
inline constexpr int kDroneNextSegment = 2;
inline constexpr int kDroneFinished = 3;

// Step budgets of phase 0 (1/16 s steps): a level band, an air launch, a dive; and of every later
// phase unless a trainer's drone sets its own.
inline constexpr int32_t kLevelBudget = 3840;
inline constexpr int32_t kAirLaunchBudget = 144000;
inline constexpr int32_t kDiveBudget = 99999;
inline constexpr int32_t kPhaseBudget = 480;

class DRONE : public TrainerDrone {
 public:
  // The drone aircraft is made and put in the air at the conditions' launch state. A pattern
  // drone's flight is not taken over: every drone flies its own phase 0 (see docs/decisions.md).
  DRONE(const KdString& aircraftType, const AP_InitialConditions& startConditions,
        const DRONE* pattern = nullptr);
  ~DRONE() override;

  // Flies phase after phase until DroneStep answers stop or finished.
  void RunTest() override;
  SegmentView Segment(DroneSeries series, int index) const override;
  int SegmentCount(DroneSeries series) const override { return Series(series).SegmentCount(); }
  double CurrentValue(DroneSeries series) const override { return Series(series).value; }

  // Phase 0 alone, as the air-launch trainer flies it; the step result that ended it.
  int RunSeg0();
  // From the end of phase 0, walks the pitch until level flight at the slowest safe speed holds.
  int RunSeg1();

  // One step of the test: samples, the budget and stall tests and phase 0. Trainers' drones
  // override it and call this first.
  virtual int DroneStep();
  // The air launch's phase 0 (aeroplanes) and the slow-flight walk.
  virtual int DroneStepSeg0();
  virtual int DroneStepSeg1();
  virtual void StartDrone();
  virtual bool IsStalled() const;
  // Counts the phase's steps and opens the next segment of every series.
  virtual void EndSegment();
  int AccumulateScore();

  DroneData& Series(DroneSeries series);
  const DroneData& Series(DroneSeries series) const;
  // The index of the current phase.
  int Phase() const { return speed.currentSegment; }
  bool IsDive() const { return conditions.speedWord >= 4; }

  FlightData& Fd() { return *fd_; }
  const FlightData& Fd() const { return *fd_; }
  AP_ControllerSet& Ap() { return *ap_; }
  const AP_ControllerSet& Ap() const { return *ap_; }

  KdString acType;
  bool recordCrashTape = false;
  bool tgtSpeedSet = false;
  int32_t stepLimit = 0;
  double endPitch = 0;    // pitch when the last phase ended
  double tgtAlt = 0;      // altitude the phase-0 pitch aims at; the altitude reached at a phase end
  double prevTgtAlt = 0;  // tgtAlt before the last phase end
  double pitchCmd = 0;    // degrees, the autopilot set's convention (dive pitches positive)
  double speed_mps = 0;   // latest sample
  double alt_met = 0;     // latest sample
  bool stepped = false;   // a step of the current run has completed
  bool workingForAirLaunch = false;
  bool envelopeRun = false;  // the air-launch envelope: a long budget, oscillation tolerated
  int32_t timeOutPass = 0;
  double minStallRatio = 1.0;
  double minAoAMargin_deg = 1.0;

  DroneData speed{"speed"};
  DroneDataAngle pitch{"pitch"};
  DroneDataAngle roll{"roll"};
  DroneData alt{"alt"};
  DroneDataAngle aoa{"aoa"};
  DroneDataAngle beta{"beta"};
  DroneDataAngle hdg{"hdg"};
  DroneData elevator{"elevator"};
  DroneData aileron{"aileron"};
  DroneData rudder{"rudder"};
  DroneData throttles{"throttles"};

 protected:
  // Samples every series but angle of attack and sideslip, then those two when asked.
  void Sample(bool withAoaAndBeta);
  // The state of the current segment of the nine series a phase is judged on (all but angle of
  // attack and sideslip).
  void SetPhaseState(int32_t state);
  // The shared ending of phase 0: altitudes, pitch, budget, next segment; kDroneNextSegment.
  int EndPhase(bool keepPrevTgtAlt);
  void CreateDroneAircraft();
  // One loop-set update and physics step; the clock advanced.
  virtual void MoveOneStep();
  // From a reset clock, steps until DroneStep answers stop or finished.
  void FlySteps();

  std::unique_ptr<FlightData> fd_;
  std::unique_ptr<AP_ControllerSet> ap_;
};

// A segment's state is a failure unless it is running or settled.
inline bool SegFailed(int32_t state) { return state != kSegNotComplete && state != kSegConverged; }

}  // namespace vrt
