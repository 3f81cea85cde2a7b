// Contact points of an aircraft's flight state: one record per flight-model point (wheels,
// skids, floats, water rudders, scrape points), the main gear and water rudders in fixed slots,
// the extension of retractable points and the collision-stress system each point belongs to.
//
// The damage, outcome and host calls that the contact code makes go through `ContactHooks`,
// whose defaults do nothing, so the contact code runs before the damage model and the outcome
// recorder exist.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdString.h"

namespace vrt {

class FlightData;
class WorldObject;
struct FDContactPoint;
struct SceneryObjectA0;

// Contact-point flags of the flight model's points.
enum ContactPointFlag : int32_t {
  kCpWaterRudder = 0x0001,
  kCpBrakeLeft = 0x0002,
  kCpBrakeRight = 0x0004,
  kCpActive = 0x0008,
  kCpWheel = 0x0010,
  kCpScrape = 0x0020,
  kCpSkid = 0x0040,
  kCpNoHostFriction = 0x0080,
  kCpRetractable = 0x0100,
  kCpFloat = 0x0200,
  kCpGear = 0x0400,
  kCpScrapeGenerated = 0x0800,
  kCpFloatAlt = 0x1000,
  kCpSteerable = 0x2000,
};

// Collision-stress systems: the part of the aircraft a contact charges.
enum CollisionStressSystem : int32_t {
  CSS_FUSELAGE_00 = 0x00,
  CSS_LEFT_WING_01 = 0x01,
  CSS_LEFT_WING_TIP_02 = 0x02,
  CSS_RIGHT_WING_03 = 0x03,
  CSS_RIGHT_WING_TIP_04 = 0x04,
  CSS_TAIL_05 = 0x05,
  CSS_CENTRE_FWD_06 = 0x06,
  CSS_ENGINE_ONE_07 = 0x07,
  CSS_ENGINE_TWO_08 = 0x08,
  CSS_ENGINE_THREE_09 = 0x09,
  CSS_ENGINE_FOUR_0A = 0x0A,
  CSS_CENTER_GEAR_0F = 0x0F,
  CSS_LEFT_GEAR_10 = 0x10,
  CSS_RIGHT_GEAR_11 = 0x11,
  CSS_PROP_12 = 0x12,
  CSS_AIRSHIP_20 = 0x20,
  CSS_NIL = 0xFF,
};

// Damage cases of contacts, collisions, stress and crashes.
enum DamageCase : int32_t {
  DC_BODY_TERRAIN_00 = 0,
  DC_BODY_WATER_01 = 1,
  DC_CP_WATER_02 = 2,
  DC_GEAR_OVERCOMP_03 = 3,
  DC_CP_TERRAIN_04 = 4,
  DC_SCENERY_08 = 8,
};

// What the contact code asks of the damage model, the outcome recorder and the host. Every
// member may be left empty: damage is then not charged, nothing is recorded and the host call
// is skipped; a missing damage model reads as undamaged.
struct ContactHooks {
  // The damage itself: case, collision-stress system, fraction 0..1, the contact point's index
  // (-1 for none), the caller's tag and the thing struck (a world object or a scenery item; null
  // for the ground).
  std::function<void(FlightData& fd, int damageCase, int css, double fraction, int point, uint32_t tag,
                     const void* other)>
      collisionStressDamage;
  // The damage fraction of a named system ("left_gear", "engine_one", ...).
  std::function<double(const FlightData& fd, const char* system)> systemDamage_frac;
  // Whether the aircraft's damage model has the named system (not every type has wing tips).
  std::function<bool(const FlightData& fd, const char* system)> hasSystem;
  // The host's routine for an invincible player's collision, called in place of damage.
  std::function<void(FlightData& fd, double amount)> invincibleCollision;
  // The host's routine after the aircraft was placed on the ground.
  std::function<void(FlightData& fd)> aircraftPlaced;
  // The outcome records of a collision with another object and with a scenery item.
  std::function<void(FlightData& fd, const WorldObject& other)> aircraftCollision;
  std::function<void(FlightData& fd, const SceneryObjectA0& item)> sceneryCollision;
  // The scenery check of the contact points (run when a point is within 250 ft of the surface).
  std::function<void(FlightData& fd)> checkSceneryContacts;
};
ContactHooks& TheContactHooks();

// Charges damage through the hooks (nothing when unset).
void ChargeDamage(FlightData& fd, int damageCase, int css, double fraction, int point, uint32_t tag,
                  const void* other = nullptr);
// The damage fraction of a named system through the hooks (0 when unset).
double NamedSystemDamage_frac(const FlightData& fd, const char* system);
// Whether the aircraft has the named system (true when no damage model answers).
bool HasNamedSystem(const FlightData& fd, const char* system);

// Builds the contact-point records from the flight model; once per flight set-up.
void InitContactPoints(FlightData& fd);
// The three surface-bump oscillator angles to pi/2.
void ResetBumpAngles(FlightData& fd);
// The steering point: gear slot 0 when it can steer.
void InitSteering(FlightData& fd);
// 1 = the aircraft's flight default, 2 = down, any other value = up.
void SetGearExtension(FlightData& fd, int mode);
bool IsRetracted(const FDContactPoint& p);
double GearRetracted_frac(const FDContactPoint& p);
// The collision-stress system the point charges.
int ContactPointSystem(const FlightData& fd, const FDContactPoint& p);
KdString CollisionStressSystemName(int css);

// Index of a point within the flight data's records; -1 when it is not one of them.
int ContactPointIndex(const FlightData& fd, const FDContactPoint& p);

}  // namespace vrt
