// The take-off of one AI aircraft: from its parking place it waits for its engine-start time,
// starts the engines, holds for its roll time, rolls, lifts off, climbs out over the terrain
// round the field, levels off and hands over to the flight's form-up (leader) or join-up
// (follower). Each state acts through the instructor's checklist items, so the same steps fly an
// AI aircraft and talk the player through a take-off.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/Tactics.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class AirfieldMgr;
class FlightData;
class FullAIPilot;

// The attitude the take-off holds until lift-off, degrees nose up: the type's tail-down attitude
// on its gear, half of it where the take-off lifts the tail.
double TakeoffTailAngle_deg(const FlightData& fd);

// The aircraft's unit type name, for log lines.
KdString UnitTypeNameOf(const Aircraft& aircraft);

class TacticsTakeoff : public TacticsBase {
 public:
  enum State : int32_t {
    kNone = 0,
    kAlert = 1,
    kWait = 2,
    kEngineStart = 3,
    kHold = 4,
    kObstacle = 5,
    kRolling = 6,
    kWaitLiftOff = 7,
    kClimbOut = 8,
    kLevelOff = 9,
    kFormUp = 10,
  };

  explicit TacticsTakeoff(AIPilot* owner);

  void Think() override;
  bool IsLeadingFormUp() override { return state == kFormUp; }
  KdString Name() const override;
  KdString FriendlyName() const override;
  int32_t StateValue() const override { return state; }

  void Reset();
  // False when the aircraft has no usable take-off schedule.
  bool InitTakeoff(const KdVec3& waypoint, double duration_secs);
  // A trainer's take-off: no schedule, no airfield; always true.
  bool InitTakeoffTrainer(const KdVec3& start, double duration_secs);
  bool OkToManeuver();
  void TakeoffFormUp();

  AirfieldMgr* airfield = nullptr;
  double remainingHold_secs = 0;
  int32_t state = kWait;
  bool alert = false;
  // A trainer's take-off writes no hold or rolling lines, releases no slot, records nothing.
  bool trainer = false;
  double heading_deg = 0;
  KdVec3 direction;
  KdVec3 waypoint;
  double altitude_met = 0;
  double rollSpeed_mps = 0;
  double liftOffSpeed_mps = 0;
  double rollEndHeight_met = 0;
  double liftOffHeight_met = 0;
  double climbOutAltitude_met = 0;
  double levelOffTime_secs = 0;
  // The climb-out's progress check: the altitude at the last check and the time since.
  double climbCheckAltitude_met = 0;
  double climbCheckTime_secs = 0;

 private:
  bool ClimbSettledShort();
  FullAIPilot& Pilot() const;
  void Log(const char* event) const;
  void AlertStep(ChecklistPilot& p);
  void WaitStep(ChecklistPilot& p);
  bool EngineStartStep(ChecklistPilot& p);
  void HoldStep(ChecklistPilot& p, double remaining_secs, bool obstacle);
  void RollStep(ChecklistPilot& p, double guideSpeed_mps);
  void LiftOffStep(ChecklistPilot& p, double effort);
  void ClimbOutStep(ChecklistPilot& p, double altitude, double effort, bool levelOff);
};

std::unique_ptr<TacticsBase> TacticsTakeoffFactory(AIPilot* owner);

}  // namespace vrt
