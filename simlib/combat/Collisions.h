// Collisions, stress and crashes of aircraft: the one entry through which every contact, strike,
// over-stress and crash of an aircraft becomes damage; the crash handling that stops, lowers,
// burns or removes a crashed aircraft; and what a crash leaves behind (impact damage, the blast,
// the impact effect and the wreck).
//
// Trace lines go to the mission log as the damage lines do ("\t" + world time, tab-separated).
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class Aircraft;
class FlightData;
struct FDContactPoint;
struct SceneryObjectA0;
struct GroundInfo;

// Host object flags of the crash handling.
inline constexpr uint32_t kObjectDontTouch = 0x8;
inline constexpr uint32_t kObjectDeletePending = 0x80;
inline constexpr uint32_t kObjectStopped = 0x4000;
inline constexpr uint32_t kObjectPlayerRemoved = 0x8000;

// Damage causes of contacts, collisions, stress and crashes.
enum CollisionCause : int32_t {
  kDcBodyTerrain = 0,
  kDcBodyWater = 1,
  kDcCpWater = 2,
  kDcGearOvercomp = 3,
  kDcCpTerrain = 4,
  kDcOverG = 5,
  kDcOverSpeed = 6,
  kDcObject = 7,
  kDcScenery = 8,
  kDcNoseStop = 9,
  kDcDitched = 10,
};
// "DC_BODY_TERRAIN_00" ... "DC_DITCHED_0A", "DC_0B" ... "DC_10"; "unknown DamageCause 0x%08X".
KdString DamageCauseName(int32_t cause);

// Hardness of what an aircraft strikes (a unit's "Collide", a scenery model's collide type).
enum CollideType : int32_t { kCollideHard = 0, kCollideHardCentre = 1, kCollideSoft = 2, kCollideIgnore = 3 };
// "HARD_0", "HARD_CENTRE_1", "SOFT_2", "invalid", "missing"; any other value "unknown CollideType".
const char* CollideTypeName(int32_t code);

// What a contact touched: a contact point of the flight data (causes 0 to 4), a world object
// (cause 7) or a scenery item (cause 8); any may be null.
struct CollisionContact {
  FDContactPoint* point = nullptr;
  WorldObject* object = nullptr;
  const SceneryObjectA0* scenery = nullptr;
};

// The damage of one contact, strike or over-stress of the aircraft of `fd`: the severity shaped
// by speed and by the hardness of what was hit, damage by cause and collision-stress system,
// crashes and strike effects, then the overall stage scored again.
void AircraftCollisionStressDamage(FlightData* fd, int32_t cause, int32_t css, float fraction,
                                   const CollisionContact& contact, uint32_t callerId);
// The pilot's injury of a collision at the aircraft's speed; the pilot's damage fraction after.
double CollisionPilotInjury(Aircraft& aircraft, double magnitude);

// Whether the aircraft is gone, has lost its coolant or oil, or has no usable fuel left.
bool IsCrippled(Aircraft& aircraft);

// Crash kinds of `CrashStopAndRemove` and `AircraftStrikeEffects`.
enum CrashKind : int32_t {
  kCrashStop = 0,
  kCrashLand = 1,
  kCrashWater = 2,
  kCrashObject = 3,
  kCrashScenery = 4
};
// Surface codes: 0 clears the crash surface code, 4 land, 8 water, 255 an object or scenery.
inline constexpr int32_t kSurfaceNone = 0;
inline constexpr int32_t kSurfaceLand = 4;
inline constexpr int32_t kSurfaceWaterCrash = 8;
inline constexpr int32_t kSurfaceObject = 255;

// A strike's effects: the player's crash effect with its notice, strike dust, impact damage to a
// struck object.
void AircraftStrikeEffects(Aircraft& aircraft, int32_t surface, int32_t kind, const CollisionContact& other);
// Settles a crash: stop, move down, burn, wreck, blast or removal, by surface, kind, what was hit
// and the aircraft's height and speed.
void CrashStopAndRemove(Aircraft& aircraft, int32_t surface, int32_t kind, const CollisionContact& other);
// Freezes a stopped aircraft: no motion, no effects, engines reset; logs "StopSmashedAircraft".
void StopSmashedAircraft(Aircraft& aircraft, int32_t surface, int32_t kind, double sizeRef);
// Speed at most 1.2 x the reference (the unset marker: the stall speed).
bool IsSlowForCrash(const Aircraft& aircraft, double reference);

// --- What a crash leaves behind.
// Impact damage to a struck object: weight (lbs) x closing speed / 50 points, logged.
void ImpactDamageToCollider(Aircraft& aircraft, WorldObject& other);
// The crash blast of the aircraft type's weapon record around the aircraft.
void AircraftCrashBlast(Aircraft& aircraft);
// Explosion or splash at the crash site, and the type's ground mark.
void CrashImpactEffect(WorldObject& object, const HostPosition& at);
// The after-crash model (damaged or destroyed, land or water) on the terrain, tilted to it.
void PlaceAfterCrashModel(WorldObject& object, const HostPosition& at, const GroundInfo& ground);

}  // namespace vrt
