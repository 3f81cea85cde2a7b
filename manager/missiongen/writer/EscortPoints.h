#pragma once
// The special points of the player's course besides Waypoints 1 and 2: the circle-up point beside
// the home field, the circle-down point past the target, and the escort points (escort waypoint 2,
// attach and detach) of a flight that escorts another. Each adds its two items to the waypoint
// list of the briefing's editor as it is placed.

#include <cstdint>
#include <string>
#include <vector>

#include "manager/missiongen/writer/CoursePoints.h"

namespace drav::sys {
class Random;
}  // namespace drav::sys

namespace drav::missiongen {

// The briefing's form variables of the course that these points fill.
struct CourseForm {
  MapFrame Frame;
  std::vector<std::string> WaypointList;
  CoursePoint CircleUp;
  CoursePoint CircleDown;
  CoursePoint EscortWaypoint2;
  CoursePoint EscortAttach;
  CoursePoint EscortDetach;
  int16_t CircleDownPlanned = 0;
  std::string Waypoint1Lat;
  std::string Waypoint1Lon;
  std::string FrontPointLat;
  std::string FrontPointLon;
};

// What the placement reads: home (H) and target (T) in degrees and the day's plan.
struct CoursePlanValues {
  double HomeLat = 0;
  double HomeLon = 0;
  double TargetLat = 0;
  double TargetLon = 0;
  bool HasTarget = true;
  int16_t GSquadronTransferring = 0;
  int16_t GPoorWeatherPlayerFlight = 0;
  std::string GMissionType;
  std::string GCraftSeats;  // "Single Seater" or "Two Seater"
  std::string GPlayerRole;
  int16_t PlayerFlightEscorts = 0;
  std::string TargetType1;
};

void CircleUpPoint(CourseForm& form, const CoursePlanValues& plan);
void CircleDownPoint(CourseForm& form, const CoursePlanValues& plan);
// Draws two numbers from `random` (attach, then detach). A front point text that cannot be read
// throws records::LatLonTextError, which the course plot reports.
void EscortPoints(CourseForm& form, const CoursePlanValues& plan, sys::Random& random);

}  // namespace drav::missiongen
