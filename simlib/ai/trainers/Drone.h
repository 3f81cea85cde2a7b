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
class Aircraft;
class FlightData;
class FullAIPilot;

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
  // The drone aircraft is made and put in the air at the conditions' launch state. Built from a
  // pattern drone, the drone starts where the pattern stopped: with copies of its values, its
  // series (their finished phases included) and its aircraft's flight state and loops, placed at
  // the conditions' launch position; RunTest then goes on in the pattern's phase. The two share
  // nothing afterwards.
  DRONE(const KdString& aircraftType, const AP_InitialConditions& startConditions,
        const DRONE* pattern = nullptr);
  ~DRONE() override;

  // Flies phase after phase until DroneStep answers stop or finished.
  void RunTest() override;
  SegmentView Segment(DroneSeries series, int index) const override;
  int SegmentCount(DroneSeries series) const override { return Series(series).SegmentCount(); }
  double CurrentValue(DroneSeries series) const override { return Series(series).value; }

  // Phase 0 alone, as the air-launch trainer flies it (an airship's own way when it is one); the
  // step result that ended it.
  int RunSeg0();
  // From the end of phase 0, walks the pitch until level flight at the slowest safe speed holds.
  int RunSeg1();

  // One step of the test: samples, the budget and stall tests and phase 0. Trainers' drones
  // override it and call this first.
  virtual int DroneStep();
  // The air launch's phase 0 (aeroplanes, airships) and the slow-flight walk.
  virtual int DroneStepSeg0();
  virtual int DroneStepSeg0Airship();
  virtual int DroneStepSeg1();
  virtual void StartDrone();
  // An airship's air launch: only the speed loop flies; pitch and roll are left to the hull.
  void StartDroneAirship();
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
  // The drone's world aircraft: its AI pilot flies the drone's loop set, and its world state
  // follows the flight data after every step, so the crash tape and the tactics read it.
  Aircraft& DroneAircraft() { return *aircraft_; }
  FullAIPilot& Pilot() { return *pilot_; }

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
  // An air launch of the envelope's search: a long budget, oscillation tolerated while the
  // aircraft settles, and an airship flown its own way.
  bool workingForAirLaunch = false;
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
  // Samples every series but angle of attack, sideslip, roll and ailerons, then the first two
  // and the last two when asked (an airship's launch leaves out all four).
  void Sample(bool withAoaAndBeta, bool withRoll = true);
  // The state of the current segment of the nine series a phase is judged on (all but angle of
  // attack and sideslip).
  void SetPhaseState(int32_t state);
  // The shared ending of phase 0: altitudes, pitch, budget, next segment; kDroneNextSegment.
  int EndPhase(bool keepPrevTgtAlt);
  // A settled speed further than the margin from the band's: the speed segment says which way.
  bool SpeedMissed(double margin_mps);
  // A level launch's end once its speed holds: stop when the aircraft has sunk below its target
  // altitude, else the phase's end.
  int EndLevelLaunch();
  void CreateDroneAircraft();
  // The pattern's values and series; then, once this drone's aircraft exists, its flight.
  void CopyPatternValues(const DRONE& pattern);
  void TakeOverFlight(const DRONE& pattern);
  // One loop-set update and physics step, the aircraft's world state and, when asked, its
  // crash-tape row; the clock advanced.
  virtual void MoveOneStep();
  // From a reset clock, steps until DroneStep answers stop or finished.
  void FlySteps();

  // The aircraft's world-object state (position, attitude, velocity) from its flight data.
  void SyncAircraft();
  // Lets go of the loop set and flight data the aircraft borrows before they go.
  void ReleaseAircraft();

  std::unique_ptr<FlightData> fd_;
  std::unique_ptr<AP_ControllerSet> ap_;
  std::unique_ptr<Aircraft> aircraft_;
  FullAIPilot* pilot_ = nullptr;  // owned by the aircraft
};

// A dive band's conditions for a test that flies about `test_secs` nose down after phase 0: where
// the band's altitude leaves less height than that at the band's speed along the dive, over a
// 200 m floor, phase 0 ends (and the drone is launched) that much higher, so that the test ends
// over the ground. Level bands, and dive bands high enough already, are given back as they are.
AP_InitialConditions DiveStartFor(AP_InitialConditions conditions, double test_secs);
// The pattern drone a dive test of `test_secs` starts from: none when DiveStartFor raises the band's
// start, since the pattern stopped lower, with its altitude series bounded for its own start.
const DRONE* PatternForDive(const DRONE* pattern, const AP_InitialConditions& conditions, double test_secs);

// The drone a trainer's experiment starts from, when the pattern source gave one of this kind.
inline const DRONE* PatternOf(const TrainerDrone* pattern) { return dynamic_cast<const DRONE*>(pattern); }

// A segment's state is a failure unless it is running or settled.
inline bool SegFailed(int32_t state) { return state != kSegNotComplete && state != kSegConverged; }

}  // namespace vrt
