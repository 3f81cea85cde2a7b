#include "simlib/outcomes/OutcomeRecords.h"

#include "simlib/config/ConfigDocument.h"
#include "simlib/mission/MissionEnums.h"

namespace vrt {

namespace {

// In a record the unset alliance is written as no attribute at all: it has the word "missing"
// there, beside its own "ocMissing".
KdString RecordAllianceText(int32_t code) {
  return code == kAllianceMissing ? KdString("missing") : AllianceText(code);
}
int32_t RecordAllianceFromText(const KdString& label, const KdString& text, bool required) {
  return text.Equals("missing", kExactCase) ? kAllianceMissing : AllianceFromText(label, text, required);
}

constexpr const char* kAlliancePresent[] = {"Alliance"};

}  // namespace

void OutcomeRecordBase::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  UnitRecord::ReadRecord(element, tag, path);
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  for (const char* name : PresentAttributes()) GetStringAttribute(e, path + tag + ".", name, true, "");
}

// --- Event records

void AircraftDestroyedRecord::Fields(XmlFieldList& f) const {
  f.Enum("Alliance", alliance, "ocMissing", RecordAllianceFromText, RecordAllianceText);
  f.String("Type", type, kMissingValue).Required();
  f.String("SquadName", squadName, kMissingValue).Required();
  f.String("PilotFirstName", pilotFirstName, kMissingValue).Required();
  f.String("PilotLastName", pilotLastName, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.HHMM("time", time_secs, kMissingValue).Required();
}

std::span<const MemberName> AircraftDestroyedRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Alliance", "alliance"},
                                          {"Type", "type"},
                                          {"SquadName", "squadName"},
                                          {"PilotFirstName", "pilotFirstName"},
                                          {"PilotLastName", "pilotLastName"},
                                          {"Lat", "lat"},
                                          {"Lon", "lon"},
                                          {"time", "time_secs"}};
  return kNames;
}

std::span<const char* const> AircraftDestroyedRecord::PresentAttributes() const { return kAlliancePresent; }

void DestroyedObjectRecord::Fields(XmlFieldList& f) const {
  f.Enum("Alliance", alliance, "ocMissing", RecordAllianceFromText, RecordAllianceText);
  f.String("Type", type, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.HHMM("time", time_secs, kMissingValue).Required();
}

std::span<const MemberName> DestroyedObjectRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {
      {"Alliance", "alliance"}, {"Type", "type"}, {"Lat", "lat"}, {"Lon", "lon"}, {"time", "time_secs"}};
  return kNames;
}

std::span<const char* const> DestroyedObjectRecord::PresentAttributes() const { return kAlliancePresent; }

void CrewTaskRecord::Fields(XmlFieldList& f) const {
  f.String("Type", type, kMissingValue).Required();
  f.String("Alt", alt, kMissingValue).Required();
  f.String("Pitch", pitch, kMissingValue).Required();
  f.String("Roll", roll, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.String("Vis", vis, kMissingValue).Required();
  f.HHMMSSNearest("time", time_secs, kMissingValue).Required();
}

void NotesDroppedRecord::Fields(XmlFieldList& f) const {
  f.String("Type", type, kMissingValue).Required();
  f.String("Alt", alt, kMissingValue).Required();
  f.String("Pitch", pitch, kMissingValue).Required();
  f.String("Roll", roll, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.HHMMSSNearest("time", time_secs, kMissingValue).Required();
}

std::span<const MemberName> CrewTaskRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Type", "type"}, {"Alt", "alt"},       {"Pitch", "pitch"},
                                          {"Roll", "roll"}, {"Lat", "lat"},       {"Lon", "lon"},
                                          {"Vis", "vis"},   {"time", "time_secs"}};
  return kNames;
}

// --- Pilot, formation and waypoint outcomes

void HealthReportRecord::Fields(XmlFieldList& f) const {
  f.String("displayName", displayName, kMissingValue).Required();
  f.Double("Health_pct", health_pct, kUnsetDouble).Required();
}

std::span<const MemberName> HealthReportRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Health_pct", "health_pct"}};
  return kNames;
}

void PilotOutcomeRecord::Fields(XmlFieldList& f) const {
  f.Bool("IsPlayer", isPlayer, kMissingValue).Required();
  f.String("PilotFirstName", pilotFirstName, kMissingValue).Required();
  f.String("PilotLastName", pilotLastName, kMissingValue).Required();
  f.String("AircraftType", aircraftType, kMissingValue).Required();
  f.String("SquadName", squadName, kMissingValue).Required();
  f.String("Directive", directive, kMissingValue).Required();
  f.Enum("FinalStatus", finalStatus, "missing", FinalStatusFromText, FinalStatusText).MissingExact();
  f.String("LocationSOL", locationSideOfLines, kMissingValue).Required();
  f.String("AirfieldName", airfieldLandedAt, kMissingValue).Required();
  f.Int("RangeToSafety_km", rangeToSafety_km, kUnsetInt).Required();
  f.Int("FuelRemaining_pct", fuelRemaining_pct, kUnsetInt).Required();
  f.Int("PilotDamage_pct", pilotDamage_pct, kUnsetInt);
  f.Int("AircraftDamage_pct", aircraftDamage_pct, kUnsetInt);
  f.HHMM("MissionDuration", missionDuration_secs, kMissingValue);
  f.String("FinalLat", finalLat, kMissingValue);
  f.String("FinalLon", finalLon, kMissingValue);
  f.Int("Collisions", collisions, kUnsetInt);
  f.Int("HitByRound", hitByRound, kUnsetInt);
  f.Int("HitByBlast", hitByBlast, kUnsetInt);
  f.Int("RoundsExpended", roundsExpended, kUnsetInt);
  f.Int("RoundHits", roundHits, kUnsetInt);
  f.Int("RoundHitsFriendly", roundHitsFriendly, kUnsetInt);
  f.Int("RoundHitsSelf", roundHitsSelf, kUnsetInt);
  f.Int("RocketsExpended", rocketsExpended, kUnsetInt);
  f.Int("RocketHits", rocketHits, kUnsetInt);
  f.Int("RocketHitsFriendly", rocketHitsFriendly, kUnsetInt);
  f.Int("RocketHitsSelf", rocketHitsSelf, kUnsetInt);
  f.Int("BombsExpended", bombsExpended, kUnsetInt);
  f.Int("BombHits", bombHits, kUnsetInt);
  f.Int("BombHitsFriendly", bombHitsFriendly, kUnsetInt);
  f.Int("BombHitsSelf", bombHitsSelf, kUnsetInt);
  f.String("aircraftDestroyedSummary", aircraftDestroyedSummary, kMissingValue);
  f.String("aircraftDestroyedFriendlySummary", aircraftDestroyedFriendlySummary, kMissingValue);
  f.String("aircraftDestroyedSelfSummary", aircraftDestroyedSelfSummary, kMissingValue);
  f.String("balloonsDestroyedSummary", balloonsDestroyedSummary, kMissingValue);
  f.String("balloonsDestroyedFriendlySummary", balloonsDestroyedFriendlySummary, kMissingValue);
  f.String("groundUnitsDestroyedSummary", groundUnitsDestroyedSummary, kMissingValue);
  f.String("groundUnitsDestroyedFriendlySummary", groundUnitsDestroyedFriendlySummary, kMissingValue);
  f.String("shipsDestroyedSummary", shipsDestroyedSummary, kMissingValue);
  f.String("shipsDestroyedFriendlySummary", shipsDestroyedFriendlySummary, kMissingValue);
  f.String("notesTakenSummary", notesTakenSummary, kMissingValue);
  f.String("notesDroppedSummary", notesDroppedSummary, kMissingValue);
  f.String("photosTakenSummary", photosTakenSummary, kMissingValue);
  f.String("radioMessagesSentSummary", radioMessagesSentSummary, kMissingValue);
  f.List("HealthReport", "healthReports", healthReports);
  f.List("AircraftDestroyed", "aircraftDestroyed", aircraftDestroyed);
  f.List("BalloonDestroyed", "balloonsDestroyed", balloonsDestroyed);
  f.List("GroundUnitDestroyed", "groundUnitsDestroyed", groundUnitsDestroyed);
  f.List("ShipDestroyed", "shipsDestroyed", shipsDestroyed);
  f.List("NoteTaken", "notesTaken", notesTaken);
  f.List("NotesDropped", "notesDropped", notesDropped);
  f.List("PhotoTaken", "photosTaken", photosTaken);
  f.List("RadioMessageSent", "radioMessagesSent", radioMessagesSent);
}

std::span<const MemberName> PilotOutcomeRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"IsPlayer", "isPlayer"},
                                          {"PilotFirstName", "pilotFirstName"},
                                          {"PilotLastName", "pilotLastName"},
                                          {"AircraftType", "aircraftType"},
                                          {"SquadName", "squadName"},
                                          {"Directive", "directive"},
                                          {"FinalStatus", "finalStatus"},
                                          {"LocationSOL", "locationSideOfLines"},
                                          {"AirfieldName", "airfieldLandedAt"},
                                          {"RangeToSafety_km", "rangeToSafety_km"},
                                          {"FuelRemaining_pct", "fuelRemaining_pct"},
                                          {"PilotDamage_pct", "pilotDamage_pct"},
                                          {"AircraftDamage_pct", "aircraftDamage_pct"},
                                          {"MissionDuration", "missionDuration_secs"},
                                          {"FinalLat", "finalLat"},
                                          {"FinalLon", "finalLon"},
                                          {"Collisions", "collisions"},
                                          {"HitByRound", "hitByRound"},
                                          {"HitByBlast", "hitByBlast"},
                                          {"RoundsExpended", "roundsExpended"},
                                          {"RoundHits", "roundHits"},
                                          {"RoundHitsFriendly", "roundHitsFriendly"},
                                          {"RoundHitsSelf", "roundHitsSelf"},
                                          {"RocketsExpended", "rocketsExpended"},
                                          {"RocketHits", "rocketHits"},
                                          {"RocketHitsFriendly", "rocketHitsFriendly"},
                                          {"RocketHitsSelf", "rocketHitsSelf"},
                                          {"BombsExpended", "bombsExpended"},
                                          {"BombHits", "bombHits"},
                                          {"BombHitsFriendly", "bombHitsFriendly"},
                                          {"BombHitsSelf", "bombHitsSelf"}};
  return kNames;
}

std::span<const char* const> PilotOutcomeRecord::PresentAttributes() const {
  static constexpr const char* kNames[] = {"FinalStatus"};
  return kNames;
}

void WaypointOutcomeRecord::Fields(XmlFieldList& f) const {
  f.Enum("type", type, "missing", WaypointTypeFromText, WaypointTypeToText);
  f.HHMM("timeCompleted", timeCompleted_secs, kMissingValue).Required();
  f.Int("survivors", survivors, kUnsetInt).Required();
  f.Double("survivorsAverageMorale", survivorsAverageMorale, kUnsetDouble).Required();
  f.String("lat", lat, kMissingValue).Required();
  f.String("lon", lon, kMissingValue).Required();
  f.Double("actualAlt_met", actualAlt_met, kUnsetDouble).Required();
  f.String("airfield", airfield, kMissingValue);
}

std::span<const MemberName> WaypointOutcomeRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"timeCompleted", "timeCompleted_secs"}};
  return kNames;
}

std::span<const char* const> WaypointOutcomeRecord::PresentAttributes() const {
  static constexpr const char* kNames[] = {"type"};
  return kNames;
}

void FormationOutcomeRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.String("squadName", squadName, kMissingValue).Required();
  f.Bool("isPlayer", isPlayer, "n");
  f.Enum("finalStatus", finalStatus, "missing", FinalStatusFromText, FinalStatusText).MissingExact();
  f.List("Waypoint", "waypoints", waypoints).NonEmpty();
}

std::span<const MemberName> FormationOutcomeRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"ID", "iXMLID"}};
  return kNames;
}

void OutcomesRecord::Fields(XmlFieldList& f) const {
  f.List("Pilot", "pilots", pilots);
  f.List("Formation", "formations", formations);
}

void OutcomesRecord::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "Outcomes"); }

}  // namespace vrt
