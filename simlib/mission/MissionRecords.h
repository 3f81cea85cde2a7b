// The records of a mission file below its root: parameters, overview, air formations with their
// routes, waypoints and aircraft (flight data, drone behaviour), ground formations with their
// units and routes, single units, facilities and front-line points.
//
// Each record accepts a fixed list of attribute and child names (letter case ignored) and tests
// its own tag exactly. The reader checks only the form of the file; the mission check
// (MissionCheck.h) applies the rules across fields and fills the working fields. FirstDifference
// names members, not attributes.
#pragma once

#include <cstdint>

#include "simlib/config/FrontLine.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/units/UnitDataRecords.h"

namespace vrt {

class FormationLayoutRecord;
class AI_Formation;
class PilotOutcomeRecord;
class FormationOutcomeRecord;
class WaypointOutcomeRecord;

// Mission records report differences under their member names, as the unit data records do.
using MissionRecord = UnitRecord;

// ---------------------------------------------------------------------------------------------
// Params

class ParamRecord : public MissionRecord {
 public:
  int32_t date = kUnsetInt;    // yyyymmdd; month/day/year in the file
  double time = kUnsetDouble;  // seconds after midnight; hours:minutes in the file
  KdString weather = kMissingValue;
  KdString version = kMissingValue;
  // The Time attribute as the file gave it (not written back): the hours:minutes reader clamps
  // a negative hour to 0, and the check must still see it.
  KdString timeText;
  // The player's home airbase identifier and country as the file gave them ("" without them). The
  // record drops both; only the checks read them.
  KdString airbaseText;
  KdString countryText;
  // The Date as the file gave it: an unreadable date leaves `date` unset, and the check must
  // still see that one was given. The player's aircraft type as the file named it.
  KdString dateText;
  KdString aircraftText;

  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
  // Nothing while neither date nor time is set: defaults alone would write an element that
  // lacks its two required attributes and so could not be read back.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "ParamRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// The Overview element's text.
class OverviewRecord : public MissionRecord {
 public:
  KdString text = kMissingValue;

  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "OverviewRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// ---------------------------------------------------------------------------------------------
// Air side

class AirWaypointRecord : public MissionRecord {
 public:
  int32_t type = kWpMissing;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  double alt_met = kUnsetDouble;
  KdString speed_raw = kMissingValue;  // a number or a percentage, as written
  double outerDistance_met = kUnsetDouble;
  int32_t formUpType = kFormUpMissing;
  KdString XMLID_target = kMissingValue;  // a squad name or a number
  double duration_secs = kUnsetDouble;
  XmlBool isWarpable{};
  int32_t passes = kUnsetInt;

  // Working fields of the mission check: east, altitude and north in metres; the speed as a
  // percentage or as an absolute value.
  KdVec3 position{};
  double speed_pct = kUnsetDouble;
  double speed_abs = kUnsetDouble;
  int32_t workIndex = kUnsetInt;
  XmlBool reached{};
  // An attack at this waypoint has ended by its time or its passes.
  XmlBool attackDone{};
  int32_t workCount = 0;
  // Outcome recording's record of the waypoint; null until the outcome records are made.
  std::shared_ptr<WaypointOutcomeRecord> waypointOutcome;
  // The Time attribute as the file gave it ("" without one; not written back): the hours:minutes
  // reader clamps a negative hour to 0, and the check must still see it.
  KdString timeText;

  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;

 protected:
  const char* RecordClassName() const override { return "AirWaypointRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class AirRouteRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  XmlRecordList<AirWaypointRecord> waypoints;

 protected:
  const char* RecordClassName() const override { return "AirRouteRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// The exact flight state of an aircraft that starts in the air; its read flag marks such a start.
class AirUnitFlightDataRecord : public MissionRecord {
 public:
  double pos_lon_met = kUnsetDouble;
  double pos_alt_met = kUnsetDouble;
  double pos_lat_met = kUnsetDouble;
  double vel_lon_met = kUnsetDouble;
  double vel_alt_met = kUnsetDouble;
  double vel_lat_met = kUnsetDouble;
  double pitch_deg = kUnsetDouble;
  double roll_deg = kUnsetDouble;
  double heading_deg = kUnsetDouble;
  double pitchRate_local_deg = kUnsetDouble;
  double rollRate_local_deg = kUnsetDouble;
  double yawRate_local_deg = kUnsetDouble;
  double elevator_pct = kUnsetDouble;
  double ailerons_pct = kUnsetDouble;
  double rudder_pct = kUnsetDouble;
  double throttles_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AirUnitFlightDataRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// A scripted manoeuvre flown by the aircraft's AI pilot; none while type is 1.
class AirUnitDroneRecord : public MissionRecord {
 public:
  int32_t type = 1;
  double start_secs = kUnsetDouble;
  double duration_secs = kUnsetDouble;
  XmlBool turnLeft{};
  KdString XMLID_opponent = kMissingValue;
  int32_t opportunity = kUnsetInt;
  // Working fields of the drone routine.
  double workTime = kUnsetDouble;
  XmlBool workFlag{};

  bool HasDrone() const { return type != 1; }

 protected:
  const char* RecordClassName() const override { return "AirUnitDroneRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class AirFormationRecord;

class AirUnitRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString type = kMissingValue;  // aircraft type name
  XmlBool isPlayer{};
  int32_t skill = kUnsetInt;
  int32_t morale = kUnsetInt;
  int32_t payload = kUnsetInt;
  double fuel_pct = kUnsetDouble;
  double ammo_pct = kUnsetDouble;
  KdString pilotFirstName = kMissingValue;
  KdString pilotLastName = kMissingValue;
  AirUnitFlightDataRecord fd;
  AirUnitDroneRecord drone;

  // Working fields of the aircraft factory, the airfield managers, aircraft preparation and the AI.
  int32_t objectId = kUnsetInt;
  void* workPointer = nullptr;
  int32_t takeoffSlot = kUnsetInt;
  int32_t takeoffQueuePos = kUnsetInt;
  double engineStartTime_secs = kUnsetDouble;
  double takeoffTime_secs = kUnsetDouble;
  KdVec3 takeoffPos_met{};
  KdVec3 formationOffset{};
  // Outcome recording's record of the pilot; null until the outcome records are made.
  std::shared_ptr<PilotOutcomeRecord> pilotOutcome;
  KdString workText = kMissingValue;
  AirFormationRecord* currentFormation = nullptr;
  double workValue = kUnsetDouble;

  bool IsPlayerUnit() const { return isPlayer.IsTrue(); }

 protected:
  const char* RecordClassName() const override { return "AirUnitRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class AirFormationRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString country = kMissingValue;
  KdString squadName = kMissingValue;
  int32_t skill = kUnsetInt;
  int32_t morale = kUnsetInt;
  int32_t payload = kUnsetInt;
  double fuel_pct = kUnsetDouble;
  double ammo_pct = kUnsetDouble;
  KdString formType = kMissingValue;  // a formation layout of formations.xml
  double offsetScaleFactor = kUnsetDouble;
  AirRouteRecord route;
  // Working fields: the flight's AI state (made at the end of mission loading), the layout that
  // formType names (found by the mission check), a flag of aircraft preparation and one more.
  AI_Formation* aiFormation = nullptr;
  const FormationLayoutRecord* layout = nullptr;
  XmlBool prepared{};
  int32_t workValue = 0;
  KdString directive = kMissingValue;
  XmlRecordList<AirUnitRecord> units;
  // Outcome recording's record of the formation; null until the outcome records are made.
  std::shared_ptr<FormationOutcomeRecord> formationOutcome;

 protected:
  const char* RecordClassName() const override { return "AirFormationRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Ground side

class GroundWaypointRecord : public MissionRecord {
 public:
  int32_t type = kWpMissing;
  double speed_met = kUnsetDouble;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  KdVec3 position{};  // flat-map metres, filled by the mission check
  int32_t groundType = 1;

 protected:
  const char* RecordClassName() const override { return "GroundWaypointRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class GroundRouteRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  XmlRecordList<GroundWaypointRecord> waypoints;

 protected:
  const char* RecordClassName() const override { return "GroundRouteRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class GroundUnitRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString type = kMissingValue;
  KdString name = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "GroundUnitRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class GroundFormationRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString country = kMissingValue;
  int32_t skill = kUnsetInt;
  int32_t formType = 1;
  double offsetScaleFactor = kUnsetDouble;
  GroundRouteRecord route;
  XmlRecordList<GroundUnitRecord> units;

 protected:
  const char* RecordClassName() const override { return "GroundFormationRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// ---------------------------------------------------------------------------------------------
// Single units, facilities, front line

class SingleUnitRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString type = kMissingValue;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  KdVec3 position{};
  double heading_deg = kUnsetDouble;
  KdString country = kMissingValue;
  XmlBool isInvincible{};

 protected:
  const char* RecordClassName() const override { return "SingleUnitRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// A facility placed by the mission; its type names an entry of the facility master list.
class FacilityRecord : public MissionRecord {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString type = kMissingValue;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  KdVec3 position{};
  double heading = kUnsetDouble;
  KdString country = kMissingValue;
  KdString name = kMissingValue;
  XmlBool isInvincible{};
  XmlBool isOneShot{};
  KdString spawns = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "FacilityRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// A point of the mission's own front line: the global front line's point record.
class xmiFrontLinePointRecord : public FrontLinePointRecord {
 protected:
  const char* RecordClassName() const override { return "xmiFrontLinePointRecord"; }
};

}  // namespace vrt
