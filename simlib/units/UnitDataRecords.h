// The records of a unit data file (.xdp): what a unit type is, how it moves, its guns and crew,
// its loads, its weapon and effects, its damage boxes and systems, and its airfield.
//
// Every record keeps the file's units; the unit definitions convert. The field names are the
// names FirstDifference reports; where the attribute is named otherwise, UnitRecord maps it.
#pragma once

#include <span>

#include "simlib/core/KdVec3.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

// An attribute whose difference is reported under the member's name.
struct MemberName {
  const char* attribute;
  const char* member;
};

class UnitRecord : public XmlRecord {
 public:
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  virtual std::span<const MemberName> MemberNames() const { return {}; }
};

// A record written one level deeper than its parent asks for.
class IndentedUnitRecord : public UnitRecord {
 public:
  KdString WriteRecord(const char* tag, int indent) const override {
    return UnitRecord::WriteRecord(tag, indent + 1);
  }
};

// ---------------------------------------------------------------------------------------------
// General, description and movement

class GeneralRecord : public UnitRecord {
 public:
  KdString longName = kMissingValue;
  KdString shortName = kMissingValue;
  KdString modelName = kMissingValue;
  int32_t unitClass = kUnsetInt;
  double decalRadius_met = kUnsetDouble;
  int32_t type = kUnsetInt;
  int32_t category = 1;  // UnitCategory's own missing code
  KdString pickType = kMissingValue;
  KdString country = kMissingValue;
  int32_t enteredService = kUnsetInt;  // yyyymmdd
  int32_t leftService = kUnsetInt;
  double mass_kg = kUnsetDouble;
  double worth = kUnsetDouble;
  int32_t priority = kUnsetInt;
  int32_t hardness = kUnsetInt;
  int32_t power = kUnsetInt;
  int32_t collide = kUnsetInt;
  XmlBool allowSpawn{};
  int32_t placement = kUnsetInt;
  int32_t sceneryLevel = kUnsetInt;
  KdString checklistURL = kMissingValue;
  KdString infoURL = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "GeneralRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class DescriptionRecord : public UnitRecord {
 public:
  KdString data = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "DescriptionRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class MovingRecord : public UnitRecord {
 public:
  double minSpeed_met = kUnsetDouble;
  double maxSpeed_met = kUnsetDouble;
  double cruiseSpeed_met = kUnsetDouble;
  int32_t groupSize = kUnsetInt;
  int32_t obsType = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "MovingRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class AircraftRecord : public UnitRecord {
 public:
  int32_t minAlt_met = kUnsetInt;
  int32_t maxAlt_met = kUnsetInt;
  int32_t cruiseAlt_met = kUnsetInt;
  int32_t dryWeight_kg = kUnsetInt;
  int32_t maxWeight_kg = kUnsetInt;
  int32_t fuelWeight_kg = kUnsetInt;
  int32_t combatRadius1_met = kUnsetInt;
  int32_t combatRadius2_met = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "AircraftRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class GroundRecord : public UnitRecord {
 public:
  double obsRoadMove = kUnsetDouble;
  double obsWaterMove = kUnsetDouble;
  double obsForestMove = kUnsetDouble;
  double obsMtnMove = kUnsetDouble;
  int32_t obsCrewSize = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "GroundRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class ShipRecord : public UnitRecord {
 public:
  double obsKeelDepth = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "ShipRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Gun stations and seats

class GunStationRecord : public UnitRecord {
 public:
  KdString Type = kMissingValue;  // name of the gun unit
  double upLimit_deg = kUnsetDouble;
  double downLimit_deg = kUnsetDouble;
  double leftLimit_deg = kUnsetDouble;
  double rightLimit_deg = kUnsetDouble;
  double rateLimit_deg = kUnsetDouble;  // degrees per second
  double tracer_pct = kUnsetDouble;
  int32_t trigger = kUnsetInt;
  int32_t damageSystemID = kUnsetInt;
  double convergeDistance_met = kUnsetDouble;
  double pitch_deg = kUnsetDouble;
  int32_t maxAmmo = kUnsetInt;
  KdString muzzleFlash = kMissingValue;
  XmlBool useSmallFlash{};

 protected:
  const char* RecordClassName() const override { return "GunStationRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class PadlockLimitRecord : public UnitRecord {
 public:
  double azimuthMin_deg = kUnsetDouble;
  double azimuthMax_deg = kUnsetDouble;
  double elevationMin_deg = kUnsetDouble;
  double elevationMax_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "PadlockLimitRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class ViewRecord : public UnitRecord {
 public:
  int32_t cmdCode = kUnsetInt;
  double azimuth_deg = kUnsetDouble;
  double elevation_deg = kUnsetDouble;
  double x = kUnsetDouble;
  double y = kUnsetDouble;
  double z = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "ViewRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// A reference to one of the unit's gun stations by its 0-based number.
class GunStationIDRecord : public UnitRecord {
 public:
  int32_t ID = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "GunStationIDRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class SeatStationRecord : public UnitRecord {
 public:
  KdString name = kMissingValue;
  int32_t type = kUnsetInt;
  int32_t view_virtualCockpitIndex = kUnsetInt;
  double fovUp_deg = kUnsetDouble;
  double fovDown_deg = kUnsetDouble;
  double maxFov_deg = kUnsetDouble;
  PadlockLimitRecord padlockLimits;
  XmlRecordList<ViewRecord> viewRecords;
  XmlRecordList<GunStationIDRecord> GunStationIDRecords;

 protected:
  const char* RecordClassName() const override { return "SeatStationRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class SeatRecord : public UnitRecord {
 public:
  KdString name = kMissingValue;
  XmlRecordList<SeatStationRecord> stationsRecords;

 protected:
  const char* RecordClassName() const override { return "SeatRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Gun

class GunRecord : public UnitRecord {
 public:
  int32_t gunType = kUnsetInt;
  double range_met = kUnsetDouble;
  KdString soundName = kMissingValue;
  double rate_rps = kUnsetDouble;
  double muzzleVelocity_met = kUnsetDouble;
  double timeAlive_Secs = kUnsetDouble;
  double noise_deg = kUnsetDouble;
  KdString defaultWeapon = kMissingValue;
  KdString targetCategory = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "GunRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Loadouts

class HardpointRecord : public UnitRecord {
 public:
  int32_t ID = kUnsetInt;
  KdString pylonType = kMissingValue;
  KdString payloadElement = kMissingValue;
  KdString payloadType = kMissingValue;
  int32_t quantityMask = kUnsetInt;  // one bit per item carried
  double fill = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "HardpointRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class LoadoutRecord : public UnitRecord {
 public:
  KdString name = kMissingValue;
  KdString missionType = kMissingValue;
  // Set by the after-load checks from missionType; neither read, written nor compared.
  int32_t missionTypeMask = kUnsetInt;
  XmlRecordList<HardpointRecord> hardpointRecords;

 protected:
  const char* RecordClassName() const override { return "LoadoutRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class LoadoutRecords : public UnitRecord {
 public:
  int32_t internalPylonsMask = kUnsetInt;
  XmlRecordList<LoadoutRecord> data;

 protected:
  const char* RecordClassName() const override { return "LoadoutRecords"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Weapon and effects

class WeaponRecord : public IndentedUnitRecord {
 public:
  int32_t weaponType = kUnsetInt;
  int32_t impactDice = kUnsetInt;
  int32_t impactDieSize = kUnsetInt;
  double impactOffset = kUnsetDouble;
  double impactRadius_met = kUnsetDouble;
  int32_t blastDice = kUnsetInt;
  int32_t blastDieSize = kUnsetInt;
  double blastOffset = kUnsetDouble;
  double blastRadius_met = kUnsetDouble;
  int32_t fireDice = kUnsetInt;
  int32_t fireDieSize = kUnsetInt;
  double fireOffset = kUnsetDouble;
  double fireRadius_met = kUnsetDouble;
  KdString crater = kMissingValue;
  KdString explodeEffect = kMissingValue;
  KdString airEffect = kMissingValue;
  KdString groundEffect = kMissingValue;
  KdString waterEffect = kMissingValue;
  KdString missEffect = kMissingValue;
  KdString tracerEffect = kMissingValue;
  double weaponMass_kg = kUnsetDouble;
  double drag = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "WeaponRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// What a crashed unit of the type leaves: with bit 0 of the flags its own effects replace the
// defaults (and the ground mark is made on land); an empty name means none.
class DeathEffectRecord : public IndentedUnitRecord {
 public:
  int32_t flags = kUnsetInt;
  KdString groundMark = kMissingValue;
  KdString landEffect = kMissingValue;
  KdString waterEffect = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "DeathEffectRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class EffectRecord : public IndentedUnitRecord {
 public:
  int32_t type = 1;  // EffectType's own missing code
  KdString effectName = kMissingValue;
  KdString location = kMissingValue;
  double fwd_met = kUnsetDouble;
  double right_met = kUnsetDouble;
  double up_met = kUnsetDouble;
  double pitch_deg = kUnsetDouble;
  double roll_deg = kUnsetDouble;
  double heading_deg = kUnsetDouble;
  double minVel_met = kUnsetDouble;
  double maxVel_met = kUnsetDouble;
  double minThrottle_pct = kUnsetDouble;
  double maxThrottle_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "EffectRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Damage boxes and systems

class BoxMapRecord : public UnitRecord {
 public:
  int32_t SystemID = kUnsetInt;
  double Probability = kUnsetDouble;  // percent
  double Points = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "BoxMapRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DamageBoxRecord : public UnitRecord {
 public:
  int32_t ID = kUnsetInt;  // DamageBoxCode
  int32_t parent = kUnsetInt;
  XmlRecordList<BoxMapRecord> BoxMapRecords;

 protected:
  const char* RecordClassName() const override { return "DamageBoxRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class ThresholdRecord : public IndentedUnitRecord {
 public:
  double level = kUnsetDouble;  // percent of the system's points
  int32_t effect = kUnsetInt;   // ThresholdEffect
  KdString parameter = kMissingValue;
  KdString location = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "ThresholdRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class SystemRecord : public UnitRecord {
 public:
  int32_t ID = kUnsetInt;  // damage system code
  KdString name = kMissingValue;
  XmlRecordList<ThresholdRecord> ThresholdRecords;

 protected:
  const char* RecordClassName() const override { return "SystemRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Airfield

class RunwayRecord : public UnitRecord {
 public:
  KdVec3 start_met{kUnsetDouble, kUnsetDouble, kUnsetDouble, 0.0};
  KdVec3 stop_met{kUnsetDouble, kUnsetDouble, kUnsetDouble, 0.0};
  double width_met = kUnsetDouble;
  double turnDistance_met = kUnsetDouble;
  int32_t surfaceType = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "RunwayRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class PointRecord : public UnitRecord {
 public:
  KdVec3 position_met{kUnsetDouble, kUnsetDouble, kUnsetDouble, 0.0};

 protected:
  const char* RecordClassName() const override { return "PointRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class RouteRecord : public UnitRecord {
 public:
  int32_t _dummy = kUnsetInt;  // NOLINT: the file's attribute name
  XmlRecordList<PointRecord> pointRecords;

 protected:
  const char* RecordClassName() const override { return "RouteRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AirbaseRecord : public UnitRecord {
 public:
  RunwayRecord runwayRecord;
  XmlRecordList<RouteRecord> routesRecords;

 protected:
  const char* RecordClassName() const override { return "AirbaseRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
