// A flight's take-off and landing set-up, called by the flight's route: every member on its
// take-off at the Takeoff waypoint; at the Landing waypoint the field found and the flight broken
// up so that each aircraft lands by itself. RegisterTakeoffAndLanding gives every AI pilot its own
// take-off and landing.
#pragma once

#include <cstdint>

namespace vrt {

class AI_Formation;
class AirfieldMgr;
class AirWaypointRecord;

// Every member on its take-off at the waypoint; false (after an exception line) when a member
// has no usable take-off schedule or the flight has no leader.
bool InitFlightTakeoff(AI_Formation& flight, const AirWaypointRecord& waypoint);
// The landing at the field nearest the Landing waypoint. With no field of the leader's kind within
// 50 km of it: an error line, and the flight goes home to the nearest friendly field instead.
// False when the flight has no leader or no field at all.
bool InitFlightLanding(AI_Formation& flight, const AirWaypointRecord& waypoint);
// The landing at the field already given to the leader's landing.
bool InitFlightLanding2(AI_Formation& flight, AirfieldMgr& field);

void RegisterTakeoffAndLanding();

}  // namespace vrt
