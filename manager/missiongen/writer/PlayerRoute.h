#pragma once
// The route of the player's formation: which waypoints the player's flight flies, in which order, at
// which course points, altitudes and speeds, for the bomber and the fighter variant of every kind of
// mission. The course points around home field and target come from the world services.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/base/RequiredHook.h"
#include "manager/missiongen/writer/FlightBlock.h"

namespace drav::sys {
class Random;
}  // namespace drav::sys

namespace drav::missiongen {

struct MissionForm;

struct PlayerRouteValues {
  LatLon HomeField, Waypoint1, Target, FrontPoint, CircleUp, CircleDown, EscortAttach, EscortWaypoint2,
      EscortDetach, NoteDrop, TransferField, TransferField2;
  int16_t MissionAltitude = 0;  // changed by a message-bag drop
  int16_t Waypoint1Alt = 0, CircleUpAlt = 0, GCircleDownAlt = 0, GEscortAttachAlt = 0, GEscortDetachAlt = 0;
  std::string GMissionStartWaypoint{"takeoff"};
  int16_t GPlayerCraftCruiseSpeed = 0, GEscortSpeed = 0;
  int16_t GNoAirStart = 0, GSquadronTransferring = 0, NoMissionTarget = 0, PlayerFlightEscorts = 0;
  int16_t GFlightAEscortsPlayer = 0, GPoorWeatherPlayerFlight = 0, GPlayerCraftGroundAttack = 0,
          GFlightBCanBomb = 0;
  std::string GMissionRouteStyle, GMissionRouteEnd;  // pattern words as the data store them; changed here
  int16_t GSquadMaxRangeMiles = 0, GLoiterMinutes = 21;
  std::string GPlayerRole, GCraftSeats, GMissionType, TargetRegion, GSquadMissionsFileType;
  int16_t GSquadronSecondType = 0;
  std::string MissionTargetId, GMissionTargetName;
  int16_t GAIScriptActive = 0;
  std::string GAIScriptAltitude;
  int16_t GPlayerCraftAltitudeMetres = 0;
  int16_t GFlightsPlanned = 0;
  double GCircleFieldRadius = 0.04, GCircleFieldRadiusWide = 0.052, GAIRouteOffset = 0.07;

  // Left by the route for the later writers.
  int16_t AttackAltitude = 0;
  LatLon GEscortDetachUsed;
};

// The world services' course-point routines, each for the radius r (CourseLatOffset r,
// CourseLonOffset -r) and filling course points 1 to 3.
struct RouteCoursePoints {
  std::function<std::array<LatLon, 3>(double r)> AroundHomeField;
  std::function<std::array<LatLon, 3>(double r)> AroundTarget;
  // Reads (and mends) the target texts only.
  std::function<void()> AroundTargetPosition;
  // The area pattern around the target; empty when it reported its own failure (the points stay).
  std::function<std::optional<std::array<LatLon, 3>>(double r)> PatrolAnArea;

  // The writers refuse a set with an empty routine, by its name, before writing anything.
  void RefuseEmpty() const {
    RequireGiven(AroundHomeField, "RouteCoursePoints: AroundHomeField");
    RequireGiven(AroundTarget, "RouteCoursePoints: AroundTarget");
    RequireGiven(AroundTargetPosition, "RouteCoursePoints: AroundTargetPosition");
    RequireGiven(PatrolAnArea, "RouteCoursePoints: PatrolAnArea");
  }
};

// Writes the route's waypoint lines into `block` (between BeginRoute and Close) and sets
// form.AIFlightStartMode. Course points start from `points` (as the last routine left them).
void WritePlayerRoute(FlightBlock& block, MissionForm& form, PlayerRouteValues& values,
                      const RouteCoursePoints& courses, std::array<LatLon, 3>& points, sys::Random& random);

}  // namespace drav::missiongen
