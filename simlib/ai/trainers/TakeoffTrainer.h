// The take-off trainer ("Takeoff"): the take-off settings with which the AI take-off gets the
// aircraft off the ground and into its climb-out most cleanly. Every point of a grid over flaps,
// war emergency power, climb-out height, climb-out speed and climb effort is flown as one
// take-off and scored; the lowest score goes into the aircraft's take-off record with one "best"
// row in the log. Each take-off is flown by a drone that stands on the ground and hands its
// aircraft to an AI pilot's take-off tactic.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
class AirFormationRecord;
class AirUnitRecord;
class FullAIPilot;
class TacsTakeoffRecord;
class TacticsTakeoff;

// War emergency power of a setting: useWEP in the low byte, "no WEP" (useWEP absent) in the high.
inline constexpr uint16_t kTakeoffNoWep = 0x0100;

struct TakeoffSettings {
  uint16_t wepWord = kTakeoffNoWep;
  double flaps_frac = 0;
  double climbOutMinAGL_met = 0;
  double climbOutMinSpeed_frac = 0;
  double climbEffort = 0;
  bool UseWep() const { return (wepWord & 0xFF) != 0; }
  bool NoWep() const { return (wepWord >> 8) != 0; }
};

// What the search found: the best setting, its runway and score, and the lift-tail reference.
struct TakeoffSearchResult {
  TakeoffSettings best;
  double runway_met = kUnsetDouble;
  int32_t score = 0x7FFFFFFF;
  double liftTailRunway_met = 0;
  int32_t liftTailScore = 0;
  int32_t gridRuns = 0;
};

// The measured series of one take-off, as the score reads them.
struct TakeoffRun {
  SegmentView pitch, speed, alt;
  double runway_met = 0;          // 0 when the aircraft never reached 15 m
  double climbOutDesAlt_met = 0;  // the tactic's climb-out altitude
};

// One take-off: the drone stands on the ground at its start conditions and its AI pilot's
// take-off tactic flies it from the engine start to the level-off after the climb-out.
class DroneTacsTakeoff : public DRONE {
 public:
  // `lowerPitch_deg` bounds the nose-up pitch (the unset marker: -30 degrees).
  DroneTacsTakeoff(const KdString& aircraftType, const AP_InitialConditions& conditions,
                   double lowerPitch_deg);
  // The aircraft goes before the mission records it points at.
  ~DroneTacsTakeoff() override;

  // Starts the drone and steps it until its step answers stop or finished.
  void RunTest() override;
  void StartDrone() override;
  int DroneStep() override;
  TacticsTakeoff& Takeoff() { return *takeoff_; }
  // The run's measures as the trainer's score reads them.
  TakeoffRun Run() const;

  // 0 until the aircraft first reaches 15 m; then how far it has come from its start.
  double runwayUsed_met = 0;

 private:
  TacticsTakeoff* takeoff_ = nullptr;  // owned by the pilot
  std::unique_ptr<AirFormationRecord> formation_;
  std::unique_ptr<AirUnitRecord> unit_;
  KdVec3 start_;
};

class TacsTakeoffTrainer : public AP_TrainerBase {
 public:
  TacsTakeoffTrainer(const KdString& aircraftType, const FlightModel* flightModel);

  // The X list stays empty: experiments are scored through a local X record.
  void DeallocateXs() override { ResetSearchBounds(); }

  // One take-off (the search has written the settings into the aircraft's take-off record); its
  // score (lower is better) and the runway it used. A row unless quiet.
  virtual int32_t RunTakeoffExperiment(const TakeoffSettings& settings, bool liftTail, double lowerPitch_deg,
                                       double& runway_met, const AP_InitialConditions& conditions, bool quiet,
                                       bool crashTape);

  int32_t ScoreTakeoff(const TakeoffRun& run);

  // Lift-tail reference, the grid, the best into `record`, the "best" row and the best flown
  // once more with the crash tape on.
  TakeoffSearchResult Search(bool hasFlaps, bool hasWep, double stallAlpha_deg,
                             const AP_InitialConditions& conditions, TacsTakeoffRecord& record);

  KdString TakeoffRow(const TakeoffSettings& s, double runway_met, int32_t score, double liftTailRunway_met,
                      int32_t liftTailScore, const char* note) const;
  void PrintTakeoffRow(const TakeoffSettings& s, double runway_met, int32_t score, double liftTailRunway_met,
                       int32_t liftTailScore, const char* note) const;
  // The type alone on a line, then the header line; only the first time in the process.
  void PrintTakeoffHeader() const;
  static KdString TakeoffHeader();
};

// The settings written into the record as an experiment flies them (liftTail from the argument).
void WriteTakeoffSettings(TacsTakeoffRecord& record, const TakeoffSettings& s, bool liftTail);

// The start of every take-off: the low slow heavy band, standing on the ground.
AP_InitialConditions TakeoffStartConditions(const KdString& type, const FlightModel* fm);

// The take-off trainer of one aircraft type: the grid search, the best settings into the type's
// take-off record, the "best" row.
TakeoffSearchResult TrainTakeoffParameters(const KdString& type, FlightModel& fm);

}  // namespace vrt
