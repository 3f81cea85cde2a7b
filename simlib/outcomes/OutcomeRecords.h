// The records of outcomes.xml: the document, a pilot's outcome with its health reports and
// events (destroyed aircraft, balloons, ground units and ships; notes taken and dropped,
// photographs, radio messages), a formation's outcome and its waypoints.
//
// The recorder fills the members directly. Unset members (the markers of Markers.h) are left out
// of the file; the lists share their records with the recorder, which keeps them for the whole
// mission. Reading is strict as everywhere in the record protocol.
#pragma once

#include <cstdint>

#include "simlib/core/KdVec3.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/outcomes/OutcomeCodes.h"
#include "simlib/units/UnitDataRecords.h"

namespace vrt {

// A record whose code attributes are required on reading but left out while unset.
class OutcomeRecordBase : public UnitRecord {
 public:
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;

 protected:
  // Attributes that must be present although their field is declared optional.
  virtual std::span<const char* const> PresentAttributes() const { return {}; }
};

// ---------------------------------------------------------------------------------------------
// Event records

// An aircraft that the pilot destroyed (or, with alliance Self, the pilot's own).
class AircraftDestroyedRecord : public OutcomeRecordBase {
 public:
  int32_t alliance = kAllianceMissing;
  KdString type = kMissingValue;
  KdString squadName = kMissingValue;
  KdString pilotFirstName = kMissingValue;
  KdString pilotLastName = kMissingValue;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  double time_secs = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AircraftDestroyedRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
  std::span<const char* const> PresentAttributes() const override;
};

// A balloon, ground unit or ship that the pilot destroyed.
class DestroyedObjectRecord : public OutcomeRecordBase {
 public:
  int32_t alliance = kAllianceMissing;
  KdString type = kMissingValue;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  double time_secs = kUnsetDouble;

 protected:
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
  std::span<const char* const> PresentAttributes() const override;
};

class BalloonDestroyedRecord : public DestroyedObjectRecord {
 protected:
  const char* RecordClassName() const override { return "BalloonDestroyedRecord"; }
};
class GroundUnitDestroyedRecord : public DestroyedObjectRecord {
 protected:
  const char* RecordClassName() const override { return "GroundUnitDestroyedRecord"; }
};
class ShipDestroyedRecord : public DestroyedObjectRecord {
 protected:
  const char* RecordClassName() const override { return "ShipDestroyedRecord"; }
};

// A crew task of the pilot's aircraft. Alt, pitch and roll are "%f" texts; vis is the task's
// weather factor with three decimals.
class CrewTaskRecord : public OutcomeRecordBase {
 public:
  KdString type = kMissingValue;
  KdString alt = kMissingValue;
  KdString pitch = kMissingValue;
  KdString roll = kMissingValue;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  KdString vis = kMissingValue;
  double time_secs = kUnsetDouble;

 protected:
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class NoteTakenRecord : public CrewTaskRecord {
 protected:
  const char* RecordClassName() const override { return "NoteTakenRecord"; }
};
class PhotoTakenRecord : public CrewTaskRecord {
 protected:
  const char* RecordClassName() const override { return "PhotoTakenRecord"; }
};
class RadioMessageSentRecord : public CrewTaskRecord {
 protected:
  const char* RecordClassName() const override { return "RadioMessageSentRecord"; }
};
// Notes dropped: alt is the height above the ground; there is no vis.
class NotesDroppedRecord : public CrewTaskRecord {
 protected:
  const char* RecordClassName() const override { return "NotesDroppedRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// ---------------------------------------------------------------------------------------------
// Pilot, formation and waypoint outcomes

class HealthReportRecord : public OutcomeRecordBase {
 public:
  KdString displayName = kMissingValue;
  double health_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "HealthReportRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class PilotOutcomeRecord : public OutcomeRecordBase {
 public:
  XmlBool isPlayer{};
  KdString pilotFirstName = kMissingValue;
  KdString pilotLastName = kMissingValue;
  KdString aircraftType = kMissingValue;
  KdString squadName = kMissingValue;
  KdString directive = kMissingValue;
  int32_t finalStatus = kFsMissing;
  KdString locationSideOfLines = kMissingValue;
  KdString airfieldLandedAt = kMissingValue;
  int32_t rangeToSafety_km = kUnsetInt;
  int32_t fuelRemaining_pct = kUnsetInt;
  int32_t pilotDamage_pct = kUnsetInt;
  int32_t aircraftDamage_pct = kUnsetInt;
  double missionDuration_secs = kUnsetDouble;
  KdString finalLat = kMissingValue;
  KdString finalLon = kMissingValue;
  // The final world position, from which finalLat and finalLon are made; never written.
  KdVec3 finalPosition{};
  int32_t collisions = kUnsetInt;
  int32_t hitByRound = kUnsetInt;
  int32_t hitByBlast = kUnsetInt;
  int32_t roundsExpended = kUnsetInt;
  int32_t roundHits = kUnsetInt;
  int32_t roundHitsFriendly = kUnsetInt;
  int32_t roundHitsSelf = kUnsetInt;
  int32_t rocketsExpended = kUnsetInt;
  int32_t rocketHits = kUnsetInt;
  int32_t rocketHitsFriendly = kUnsetInt;
  int32_t rocketHitsSelf = kUnsetInt;
  int32_t bombsExpended = kUnsetInt;
  int32_t bombHits = kUnsetInt;
  int32_t bombHitsFriendly = kUnsetInt;
  int32_t bombHitsSelf = kUnsetInt;
  KdString aircraftDestroyedSummary = kMissingValue;
  KdString aircraftDestroyedFriendlySummary = kMissingValue;
  KdString aircraftDestroyedSelfSummary = kMissingValue;
  KdString balloonsDestroyedSummary = kMissingValue;
  KdString balloonsDestroyedFriendlySummary = kMissingValue;
  KdString groundUnitsDestroyedSummary = kMissingValue;
  KdString groundUnitsDestroyedFriendlySummary = kMissingValue;
  KdString shipsDestroyedSummary = kMissingValue;
  KdString shipsDestroyedFriendlySummary = kMissingValue;
  KdString notesTakenSummary = kMissingValue;
  KdString notesDroppedSummary = kMissingValue;
  KdString photosTakenSummary = kMissingValue;
  KdString radioMessagesSentSummary = kMissingValue;
  XmlRecordList<HealthReportRecord> healthReports;
  XmlRecordList<AircraftDestroyedRecord> aircraftDestroyed;
  XmlRecordList<BalloonDestroyedRecord> balloonsDestroyed;
  XmlRecordList<GroundUnitDestroyedRecord> groundUnitsDestroyed;
  XmlRecordList<ShipDestroyedRecord> shipsDestroyed;
  XmlRecordList<NoteTakenRecord> notesTaken;
  XmlRecordList<NotesDroppedRecord> notesDropped;
  XmlRecordList<PhotoTakenRecord> photosTaken;
  XmlRecordList<RadioMessageSentRecord> radioMessagesSent;

 protected:
  const char* RecordClassName() const override { return "PilotOutcomeRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
  std::span<const char* const> PresentAttributes() const override;
};

class WaypointOutcomeRecord : public OutcomeRecordBase {
 public:
  int32_t type = 1;  // waypoint type code; 33 ("Landed") for the closing waypoint
  double timeCompleted_secs = kUnsetDouble;
  int32_t survivors = kUnsetInt;
  double survivorsAverageMorale = kUnsetDouble;
  KdString lat = kMissingValue;
  KdString lon = kMissingValue;
  double actualAlt_met = kUnsetDouble;
  KdString airfield = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "WaypointOutcomeRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
  std::span<const char* const> PresentAttributes() const override;
};

class FormationOutcomeRecord : public OutcomeRecordBase {
 public:
  int32_t iXMLID = kUnsetInt;
  KdString squadName = kMissingValue;
  XmlBool isPlayer{};
  int32_t finalStatus = kFsMissing;
  // The mission's waypoints in route order, then the closing "Landed" waypoint.
  XmlRecordList<WaypointOutcomeRecord> waypoints;

 protected:
  const char* RecordClassName() const override { return "FormationOutcomeRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

// The root "Outcomes": the selected pilots, then the selected formations.
class OutcomesRecord : public XmlDocument {
 public:
  XmlRecordList<PilotOutcomeRecord> pilots;
  XmlRecordList<FormationOutcomeRecord> formations;

  // A text that does not parse gets the message that every simulation document shares.
  void ParseDocument(const KdString& text) override;

 protected:
  const char* RecordClassName() const override { return "OutcomesRecord"; }
  const char* DocumentName() const override { return "Outcomes"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
