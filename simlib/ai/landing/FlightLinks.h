// What the take-off and landing of an aircraft ask of its flight and of the pilot's point
// flying. The flight's formation state (its leader, its members, its tactics stack, the form-up,
// join-up and route) and the pilot's waypoint tactic belong to the formation work, which fills
// these hooks; each empty hook has the plain answer named at it, so that take-off and landing fly
// on their own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class AI_Formation;
class AIPilot;
class Aircraft;
class FullAIPilot;

// The waypoint-tactic types the landing asks for.
inline constexpr int32_t kPointLoiter = 6;
inline constexpr int32_t kPointAltitude = 7;

struct FlightLinks {
  // The flight's leader. Empty: the first aircraft of the flight's unit list still in it.
  std::function<Aircraft*(AI_Formation&)> leader;
  // The flight's aircraft in play, in unit-list order. Empty: its units' aircraft that are not
  // out of the flight.
  std::function<std::vector<Aircraft*>(AI_Formation&)> members;
  // Whether the member flies as a follower of the flight. Empty: no.
  std::function<bool(AI_Formation&, Aircraft&)> isFollower;
  // The flight's tactics stack: a new top with its code, waypoint type, target and outer
  // distance. Empty: nothing.
  std::function<void(AI_Formation&, int32_t tacticCode, int32_t waypointType, const KdString& target,
                     double outerDistance_met)>
      tacsChange;
  // The member leaves the flight; the flight breaks up. Empty: nothing.
  std::function<void(AI_Formation&, Aircraft&)> leaveFormation;
  std::function<void(AI_Formation&)> disband;
  // The leader's form-up: started with its type, point and time limit; stepped, answering true
  // once finished. Empty: no form-up; the step answers finished.
  std::function<void(AI_Formation&, int32_t formUpType, const KdVec3& point, double limit_secs)> initFormUp;
  std::function<bool(AI_Formation&)> formUpThink;
  // A follower's join-up: started with the form-up type, point and time limit, answering whether
  // the pilot's current tactic is still the take-off; stepped. Empty: the pilot idles.
  std::function<bool(FullAIPilot&, int32_t formUpType, const KdVec3& point, double limit_secs)> initJoinUp;
  std::function<void(FullAIPilot&)> joinUpThink;
  // The speed the flight forms up at. Empty: the speed at 75 percent.
  std::function<double(Aircraft&)> formUpSpeed_mps;
  // The flight has done with its current waypoint. Empty: nothing.
  std::function<void(AI_Formation&)> arrivedAtWaypoint;

  // The pilot's waypoint tactic. Empty: the landing's own point flying (PointFlight).
  // Circle `point` at its altitude (`type` loiter, or altitude: done once the altitude is reached).
  std::function<void(FullAIPilot&, const KdVec3& point, double speed_pct, double radius_met, int32_t type)>
      waypointInitAtPoint;
  // Fly to `point` at its altitude.
  std::function<void(FullAIPilot&, const KdVec3& point, double speed_pct)> waypointInitTurnToPoint;
  // One step; answers the tactic's done flag and clears it.
  std::function<bool(FullAIPilot&)> waypointThink;
};
FlightLinks& TheFlightLinks();

// The hooks' answers, with the plain ones when a hook is empty.
Aircraft* FlightLeader(AI_Formation& flight);
std::vector<Aircraft*> FlightMembers(AI_Formation& flight);
// The flight of an aircraft (its formation record's AI state), or none.
AI_Formation* FlightOf(const Aircraft& aircraft);

}  // namespace vrt
