// Word tables of the mission file's enumerated attributes: waypoint types, pilot skill, form-up,
// drone manoeuvres and opportunities, ground formation types and ground types. Text to code takes
// the attribute's dotted path (ending in "<name>.") for its messages.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// Waypoint type codes. 1 is the unset type of a waypoint.
enum WaypointType : int32_t {
  kWpInvalid = 0,
  kWpMissing = 1,
  kWpTakeoff = 2,
  kWpTurn = 3,
  kWpStartLoop = 4,
  kWpEndLoop = 5,
  kWpLoiter = 6,
  kWpAltitude = 7,
  kWpStop = 8,
  kWpLanding = 9,
  kWpLandAnywhere = 10,
  kWpEscortingRendezvous = 11,
  kWpEscortingPoint = 12,
  kWpEscortingDetach = 13,
  kWpEscortAttach = 14,
  kWpEscortPoint = 15,
  kWpEscortDetachFrom = 16,
  kWpEscortedRendezvous = 17,
  kWpEscortedDetach = 18,
  kWpEscortDetach = 19,
  kWpIntercept = 20,
  kWpAllWeapons = 21,
  kWpGuns = 22,
  kWpRockets = 23,
  kWpBombing = 24,
  kWpTorpedo = 25,
  kWpSearchIntercept = 26,
  kWpSearchAllWeapons = 27,
  kWpSearchGuns = 28,
  kWpSearchRockets = 29,
  kWpSearchBombing = 30,
  kWpSearchTorpedo = 31,
  kWpSearchEnd = 32,
  kWpLanded = 33,
};

int32_t WaypointTypeFromText(const KdString& path, const KdString& text, bool required);
KdString WaypointTypeToText(int32_t code);

// Escorting and intercepting waypoints.
bool IsFighterWaypoint(int32_t type);
// AllWeapons to Torpedo.
bool IsAttackWaypoint(int32_t type);
// SearchAllWeapons to SearchTorpedo.
bool IsSearchAttackWaypoint(int32_t type);

// "1" to "3"; "invalid" is kBadInt and "missing" the unset integer.
int32_t SkillFromText(const KdString& path, const KdString& text, bool required);
KdString SkillToText(int32_t code);

enum FormUpType : int32_t {
  kFormUpInvalid = 0,
  kFormUpMissing = 1,
  kFormUpLinear = 2,
  kFormUpCircular = 3,
  kFormUpWaypoint = 4
};
int32_t FormUpTypeFromText(const KdString& path, const KdString& text, bool required);
KdString FormUpTypeToText(int32_t code);

// Drone manoeuvres: 0 invalid, 1 missing (no drone), 2 "icarus" to 20 "vrille".
enum DroneType : int32_t {
  kDroneInvalid = 0,
  kDroneMissing = 1,
  kDroneIcarus = 2,
  kDroneLevel = 3,
  kDroneLoop = 4,
  kDroneMaxRudder = 5,
  kDronePitch = 6,
  kDronePursuit = 7,
  kDroneRecover = 8,
  kDroneRevUnder = 9,
  kDroneRevUp = 10,
  kDroneRollAndStall = 11,
  kDroneSideSlip = 12,
  kDroneSnap = 13,
  kDroneStagger = 14,
  kDroneStall = 15,
  kDroneTailSlide = 16,
  kDroneTarget = 17,
  kDroneVector = 18,
  kDroneVirage = 19,
  kDroneVrille = 20,
};
int32_t DroneTypeFromText(const KdString& path, const KdString& text, bool required);
KdString DroneTypeToText(int32_t code);

// Drone opportunities: 0 "OPP_none" to 6 "OPP_Size"; invalid kBadInt, missing the unset integer.
int32_t OpportunityFromText(const KdString& path, const KdString& text, bool required);
KdString OpportunityToText(int32_t code);

// Ground formation types: 0 invalid, 1 missing, 2 "Column" to 9 "RandomGrid", 10 "0" to 17 "7".
int32_t FormTypeFromText(const KdString& path, const KdString& text, bool required);
KdString FormTypeToText(int32_t code);

// Ground types of a ground waypoint: 0 invalid, 1 missing, 2 "Direct" to 9 "waterpoly".
int32_t GroundTypeFromText(const KdString& path, const KdString& text, bool required);
KdString GroundTypeToText(int32_t code);

}  // namespace vrt
