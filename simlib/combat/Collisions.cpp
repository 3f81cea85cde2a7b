// Collision and stress damage of aircraft, by damage cause and collision-stress system.
#include "simlib/combat/Collisions.h"

#include <algorithm>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/combat/BreakRules.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/Effects.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/Scenery.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

KdString DamageCauseName(int32_t cause) {
  static const char* const kNames[] = {"DC_BODY_TERRAIN_00",
                                       "DC_BODY_WATER_01",
                                       "DC_CP_WATER_02",
                                       "DC_GEAR_OVERCOMP_03",
                                       "DC_CP_TERRAIN_04",
                                       "DC_OVER_G_05",
                                       "DC_OVER_SPEED_06",
                                       "DC_OBJECT_07",
                                       "DC_SCENERY_08",
                                       "DC_09",
                                       "DC_DITCHED_0A",
                                       "DC_0B",
                                       "DC_0C",
                                       "DC_0D",
                                       "DC_0E",
                                       "DC_0F",
                                       "DC_10"};
  if (cause >= 0 && cause <= 16) return kNames[cause];
  KdString text;
  text.Format("unknown DamageCause 0x%08X", static_cast<uint32_t>(cause));
  return text;
}

namespace {

// The systems of the damage model (ids of the fixed table).
enum : int32_t {
  kNose = 1,
  kEngine1 = 4,
  kEngine2 = 5,
  kEngine3 = 6,
  kEngine4 = 7,
  kPilot = 9,
  kLeftTipTank = 14,
  kFuselage = 18,
  kLeftWing = 23,
  kLeftGear = 27,
  kLeftWingTip = 28,
  kRightWing = 30,
  kRightGear = 34,
  kRightWingTip = 35,
  kFwdTail = 37,
  kRearTail = 38,
  kElevatorLeft = 39,
  kElevatorRight = 40,
  kRudder = 41,
  kCentreGear = 42,
};

// One call's working values.
struct Collision {
  Aircraft& aircraft;
  FlightData& fd;
  DamageData& dd;
  int32_t cause;
  int32_t css;
  const CollisionContact& contact;
  float frac;
  double mag;
  double spill;
  // Set when the call must end at once, without the re-scoring.
  bool endNow = false;

  void Add(int32_t system, double x) const { AddDamageToSystem_frac(dd, system, static_cast<float>(x)); }
  double Speed() const { return aircraft.GetSpeed_mps(); }
  double Height_met() const { return fd.heightAboveGround_ft * kMetresPerFoot; }
  void Crash(int32_t surface, int32_t kind) const { CrashStopAndRemove(aircraft, surface, kind, contact); }
  void Strike(int32_t surface, int32_t kind) const {
    AircraftStrikeEffects(aircraft, surface, kind, contact);
  }
  void DestroyByCrash() const { Destroy(dd, kCauseBlast, 0, aircraft.objectId, 0); }
  void FuselageSet() const {
    Add(kNose, frac);
    Add(kRearTail, frac);
    Add(kFuselage, frac);
    for (int32_t engine : {kEngine1, kEngine2, kEngine3, kEngine4}) Add(engine, 1.0);
    CollisionPilotInjury(aircraft, mag);
  }
  // The fuselage set struck on land; a full strike is the crash that destroys the aircraft.
  void FuselageOnLand(int32_t kind) {
    FuselageSet();
    if (frac < 1.0f) return;
    Crash(kSurfaceLand, kind);
    DestroyByCrash();
  }
  void TailSet() const {
    Add(kFwdTail, frac);
    Add(kRearTail, frac);
    Add(kFuselage, 0.3 * frac);
    for (int32_t surface : {kElevatorLeft, kElevatorRight, kRudder}) Add(surface, 0.7 * frac);
  }
  // A contact the tables have no entry for comes from flight-model data (a point's system) or a
  // host call: the mission flies on, that contact charges nothing.
  void Unhandled(const KdString& text) const {
    MissionLog().Error(DamageLineStart() + "\t" + Hex(aircraft.objectId) + "\t" + text);
  }
  void Unexpected(const char* caseName) const {
    Unhandled(KdString(caseName) + ": unexpected case " + CollisionStressSystemName(css));
  }
  void NoAirshipCode(const char* suffix) const {
    Unhandled(KdString("AircraftCollisionStressDamage: ") + DamageCauseName(cause) +
              ": no code for airship case" + suffix);
  }
  bool IsPlayer() const { return aircraft.IsPlayer(); }
  bool InPlayerFormation() const {
    const WorldObject* player = TheObjectWorld().GetPlayerObject().first;
    const auto* plane = CAST::isaAircraft(player) ? static_cast<const Aircraft*>(player) : nullptr;
    return plane != nullptr && plane->afr != nullptr && plane->afr == aircraft.afr;
  }
  void Cue(const char* name) const {
    if (const auto& play = TheDamageServices().playSoundCue) play(name);
  }
};

bool IsAirshipAircraft(const Aircraft& aircraft) { return Aircraft::IsAirship(&aircraft); }

int32_t CollideTypeOf(const WorldObject& object) {
  return object.unitData ? object.unitData->collisionType : kCollideHard;
}

// The shaping of a collide type: the caller's fraction replaced by speed and hardness.
void ShapeByCollideType(Collision& c, int32_t type, double sf, bool onGround) {
  switch (type) {
    case kCollideHard:
      c.frac = static_cast<float>(std::min(sf, 1.0));
      c.mag = std::min(sf, 1.0);
      c.spill = std::min(sf, 1.0);
      break;
    case kCollideHardCentre:
      c.frac = static_cast<float>(onGround ? std::min(sf, 0.85) : std::min(sf, 1.0));
      c.mag = std::min(0.65 * sf, 0.65);
      c.spill = TheLcgRand().RandomDbl(0.0, c.frac);
      break;
    case kCollideSoft:
      c.frac = static_cast<float>(onGround ? std::min(0.7 * sf, 0.7) : std::min(0.7 * sf, 1.0));
      c.mag = std::min(0.15 * sf, 0.15);
      c.spill = TheLcgRand().RandomDbl(0.0, c.frac);
      break;
    default:
      break;
  }
}

// The propeller strike; `land` the body-strike form (cause 0), else the contact-point form.
void PropellerStrike(Collision& c, bool land) {
  const double h = c.Height_met();
  const double v = c.Speed();
  if (c.InPlayerFormation() && c.IsPlayer() && h < 1.0 && v > 1.0) {
    if (land) {
      c.Cue("PropStrike");
      c.Cue("BellyScrape");
    } else {
      c.Cue("PropWaterStrike");
    }
  }
  if (h < 1.0 && v > 1.0) SetDamageForSystem_frac(c.dd, kLeftTipTank, 1.0f);
  if (v > 1.0 && h > 1.0 && c.IsPlayer()) c.Cue("DamagedEngine");
  for (int32_t engine : {kEngine1, kEngine2, kEngine3, kEngine4}) c.Add(engine, c.frac);
  if (v > 1.0 && h < 1.0) PlaceEffectAt(land ? "fx_dirt_dust" : "fx_water_splash", c.aircraft);
}

void BodyTerrain(Collision& c) {
  switch (c.css) {
    case CSS_FUSELAGE_00:
    case CSS_CENTRE_FWD_06:
      c.FuselageOnLand(kCrashLand);
      break;
    case CSS_ENGINE_ONE_07:
    case CSS_ENGINE_TWO_08:
    case CSS_ENGINE_THREE_09:
    case CSS_ENGINE_FOUR_0A:
      c.Add(kEngine1 + (c.css - CSS_ENGINE_ONE_07), c.frac);
      break;
    case CSS_PROP_12:
      PropellerStrike(c, true);
      break;
    case CSS_AIRSHIP_20:
      c.NoAirshipCode("");
      break;
    default:
      c.Unexpected("DC_BODY_TERRAIN_00");
  }
}

void BodyWater(Collision& c) {
  if (c.css == CSS_AIRSHIP_20) return c.NoAirshipCode("");
  if (c.frac != 1.0f) {
    c.Unhandled("non-fatal damage with DC_BODY_WATER_01");
    return;
  }
  c.Add(kFuselage, c.frac);
  CollisionPilotInjury(c.aircraft, c.frac);
  c.Crash(kSurfaceWaterCrash, kCrashWater);
}

void AirshipContactPoint(Collision& c) {
  // The flight model keeps no names for its contact points, so none names a damage box.
  const KdString name;
  if (name.StartsWith("damagebox_", kNoCase)) {
    FillBox(c.dd, DamageBoxNameToCode("AircraftCollisionStressDamage", name, false));
    return;
  }
  MissionLog().Write("");
  c.endNow = true;
}

void ContactPointImpact(Collision& c) {
  const int32_t t = c.cause == kDcCpWater ? kCrashWater : kCrashLand;
  switch (c.css) {
    case CSS_FUSELAGE_00:
    case CSS_CENTRE_FWD_06:
      c.FuselageOnLand(t);
      break;
    case CSS_LEFT_WING_01:
    case CSS_LEFT_WING_TIP_02:
    case CSS_RIGHT_WING_03:
    case CSS_RIGHT_WING_TIP_04: {
      static constexpr int32_t kWings[] = {kLeftWing, kLeftWingTip, kRightWing, kRightWingTip};
      const int32_t w = kWings[c.css - CSS_LEFT_WING_01];
      c.Add(w, c.frac);
      c.Strike(kSurfaceLand, t);
      if (GetSystemDamage_frac(c.dd, w) >= 1.0 && c.contact.point) c.contact.point->broken = 1;
      break;
    }
    case CSS_TAIL_05:
      c.TailSet();
      c.Crash(kSurfaceLand, t);
      break;
    case CSS_CENTER_GEAR_0F:
      c.Add(kCentreGear, c.frac);
      c.Strike(kSurfaceLand, t);
      break;
    case CSS_LEFT_GEAR_10:
    case CSS_RIGHT_GEAR_11: {
      const bool left = c.css == CSS_LEFT_GEAR_10;
      const int32_t gear = left ? kLeftGear : kRightGear;
      c.Add(gear, c.frac);
      c.Add(left ? kLeftWing : kRightWing, 0.05 * c.frac);
      c.Strike(kSurfaceLand, t);
      if (c.frac >= 1.0f) HideBrokenPart(c.dd, gear);
      break;
    }
    case CSS_PROP_12:
      PropellerStrike(c, false);
      break;
    case CSS_AIRSHIP_20:
      AirshipContactPoint(c);
      break;
    default:
      c.Unexpected("DC_CP_TERRAIN_04");
  }
}

void GearOvercompression(Collision& c) {
  switch (c.css) {
    case CSS_FUSELAGE_00:
    case CSS_TAIL_05:
      break;
    case CSS_CENTER_GEAR_0F:
      c.Add(kCentreGear, c.frac);
      break;
    case CSS_LEFT_GEAR_10:
    case CSS_RIGHT_GEAR_11: {
      const int32_t gear = c.css == CSS_LEFT_GEAR_10 ? kLeftGear : kRightGear;
      c.Add(gear, c.frac);
      if (c.frac >= 1.0f) HideBrokenPart(c.dd, gear);
      break;
    }
    case CSS_AIRSHIP_20:
      c.NoAirshipCode("");
      break;
    default:
      c.Unexpected("DC_GEAR_OVERCOMP_03");
  }
}

void OverG(Collision& c) {
  if (c.css == CSS_LEFT_WING_01)
    c.Add(kLeftWing, c.frac);
  else if (c.css == CSS_RIGHT_WING_03)
    c.Add(kRightWing, c.frac);
  else if (c.css == CSS_AIRSHIP_20)
    c.NoAirshipCode(". sno");
  else
    c.Unexpected("DC_OVER_G_05");
}

void OverSpeed(Collision& c) {
  static constexpr int32_t kWings[] = {kLeftWing, kLeftWingTip, kRightWing, kRightWingTip};
  if (c.css >= CSS_LEFT_WING_01 && c.css <= CSS_RIGHT_WING_TIP_04)
    c.Add(kWings[c.css - CSS_LEFT_WING_01], c.frac);
  else if (c.css == CSS_AIRSHIP_20)
    c.NoAirshipCode(". sno");
  else
    c.Unexpected("DC_OVER_SPEED_06");
}

void ObjectOrScenery(Collision& c) {
  const int32_t k = c.cause == kDcObject ? kCrashObject : kCrashScenery;
  const char* label = c.cause == kDcObject ? "DC_OBJECT_07" : "DC_SCENERY_08";
  switch (c.css) {
    case CSS_FUSELAGE_00:
    case CSS_CENTRE_FWD_06:
      c.FuselageSet();
      c.Crash(kSurfaceObject, k);
      break;
    case CSS_LEFT_WING_01:
      c.Add(kLeftWing, c.frac);
      c.Add(kLeftWingTip, c.frac);
      c.Strike(kSurfaceObject, k);
      break;
    case CSS_RIGHT_WING_03:
      c.Add(kRightWing, c.frac);
      c.Add(kRightWingTip, c.frac);
      c.Strike(kSurfaceObject, k);
      break;
    case CSS_LEFT_WING_TIP_02:
    case CSS_RIGHT_WING_TIP_04: {
      const bool left = c.css == CSS_LEFT_WING_TIP_02;
      c.Add(left ? kLeftWingTip : kRightWingTip, c.frac);
      if (c.frac > 0.75f) c.Add(left ? kLeftWing : kRightWing, c.spill);
      if (GetSystemDamage_frac(c.dd, kNose) >= 1.0) c.Crash(kSurfaceObject, k);
      c.Strike(kSurfaceObject, k);
      break;
    }
    case CSS_TAIL_05:
      c.TailSet();
      c.Strike(kSurfaceObject, k);
      break;
    case CSS_CENTER_GEAR_0F:
      c.Add(kCentreGear, c.frac);
      c.Strike(kSurfaceObject, k);
      break;
    case CSS_LEFT_GEAR_10:
    case CSS_RIGHT_GEAR_11: {
      const int32_t gear = c.css == CSS_LEFT_GEAR_10 ? kLeftGear : kRightGear;
      c.Add(gear, c.frac);
      if (c.frac >= 1.0f) HideBrokenPart(c.dd, gear);
      c.Strike(kSurfaceObject, k);
      break;
    }
    case CSS_PROP_12:
      if (c.Speed() > 1.0 && c.IsPlayer()) {
        c.Cue("DamagedEngine");
        c.Add(kEngine1, c.frac);
        c.Strike(kSurfaceObject, kCrashScenery);
      }
      break;
    default:
      c.Unexpected(label);
  }
}

}  // namespace

bool IsCrippled(Aircraft& aircraft) {
  const bool gone = IsGone_WO(&aircraft);
  if (aircraft.fd == nullptr) return gone;
  const DamageData& damage = *aircraft.GetDamageData();
  return AircraftIsCrippled(gone, *aircraft.fd,
                            [&damage](int system) { return GetSystemDamage_frac(damage, system); });
}

double CollisionPilotInjury(Aircraft& aircraft, double mag) {
  DamageData& dd = *aircraft.GetDamageData();
  const double speed = aircraft.GetSpeed_mps();
  if (speed < 30.0) {
    const double safe = aircraft.fd && aircraft.fd->flightModel ? SlowSafeSpeed_mps(*aircraft.fd) : 30.0;
    mag = InterpClamped(speed, 10.0, safe, 0.0, mag) * TheLcgRand().RandomDbl(0.0, 1.0);
  } else if (speed < 50.0) {
    mag *= TheLcgRand().RandomDbl(0.5, 1.5);
  }
  AddDamageToSystem_frac(dd, kPilot, static_cast<float>(std::min(mag, 1.0)));
  return GetSystemDamage_frac(dd, kPilot);
}

void AircraftCollisionStressDamage(FlightData* fd, int32_t cause, int32_t css, float fraction,
                                   const CollisionContact& contact, uint32_t callerId) {
  if (fd == nullptr) return;
  const DamageServices& services = TheDamageServices();
  if (services.hostCaller && services.hostCaller(callerId)) {
    if (services.developerMode && services.developerMode())
      MissionLog().Exception("AircraftCollisionStressDamage: called from CalcStressCollisionDamageEtc_Game");
    return;
  }
  auto* aircraft =
      static_cast<Aircraft*>(TheObjectWorld().GetAircraftByID(static_cast<uint32_t>(fd->ownerID)));
  if (aircraft == nullptr) return;
  DamageData& dd = *aircraft->GetDamageData();
  if ((aircraft->flags & (kObjectDontTouch | kObjectStopped)) != 0) {
    CrashStopAndRemove(*aircraft, kSurfaceLand, kCrashLand, contact);
    Destroy(dd, kCauseBlast, 0, aircraft->objectId, 0);
    return;
  }
  Collision c{*aircraft, *fd, dd, cause, css, contact, fraction, fraction, 1.0};
  const double sf = IsAirshipAircraft(*aircraft) ? 5.0 : aircraft->GetSpeed_mps() / 100.0 * 3.0;
  const bool onGround = fd->onGround > 0.5;
  if (cause == kDcBodyTerrain || cause == kDcCpTerrain) {
    c.frac = static_cast<float>(std::min(c.frac * sf, 1.0));
    c.mag = std::min(c.frac * sf, 1.0);
  } else if (cause == kDcScenery) {
    const int32_t type =
        contact.scenery && contact.scenery->model ? contact.scenery->model->collideType : kCollideIgnore;
    ShapeByCollideType(c, type, sf, onGround);
  } else if (cause == kDcObject) {
    if (contact.object == nullptr) {
      c.frac = 1.0f;
    } else if (CAST::isaMovingObject(contact.object)) {
      const double closing = (aircraft->GetVelocity_mps() - contact.object->GetVelocity_mps()).Length();
      c.frac = static_cast<float>(std::min(closing / 100.0 * 5.0, 1.0));
      c.mag = c.frac;
      c.spill = TheLcgRand().RandomDbl(0.0, c.frac);
    } else {
      ShapeByCollideType(c, CollideTypeOf(*contact.object), sf, onGround);
    }
  }
  dd.fireDamagePoints = 0;
  if (cause == kDcCpWater || cause == kDcGearOvercomp || cause == kDcCpTerrain) {
    if (contact.point == nullptr) MissionLog().Exception("\tDamage_Collision: contact point is NULL");
  }
  if (fd->isPlayer && fd->playerInvincible) {
    if (const auto& invincible = TheContactHooks().invincibleCollision) invincible(*fd, 0.0);
    return;
  }
  switch (cause) {
    case kDcBodyTerrain:
      BodyTerrain(c);
      break;
    case kDcBodyWater:
      BodyWater(c);
      break;
    case kDcCpWater:
    case kDcCpTerrain:
      ContactPointImpact(c);
      break;
    case kDcGearOvercomp:
      GearOvercompression(c);
      break;
    case kDcOverG:
      OverG(c);
      break;
    case kDcOverSpeed:
      OverSpeed(c);
      break;
    case kDcObject:
    case kDcScenery:
      ObjectOrScenery(c);
      break;
    case kDcNoseStop:
      c.Add(kNose, c.frac);
      CollisionPilotInjury(*aircraft, c.frac);
      c.Crash(kSurfaceLand, kCrashStop);
      break;
    case kDcDitched:
      c.Crash(kSurfaceWaterCrash, kCrashStop);
      if (dd.overallDamage <= 9) Destroy(dd, kCauseDitched, 0, 0, 0);
      break;
    default:
      break;
  }
  if (c.endNow) return;
  OverallScoring(dd, kCauseDamage, dd.fireDamagePoints, static_cast<uint32_t>(fd->ownerID), 0);
}

}  // namespace vrt
