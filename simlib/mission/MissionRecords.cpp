#include "simlib/mission/MissionRecords.h"

#include "simlib/config/ConfigDocument.h"

namespace vrt {

// ---------------------------------------------------------------------------------------------
// Params and overview

void ParamRecord::Fields(XmlFieldList& f) const {
  f.Date("Date", date, kMissingValue).Required();
  f.HHMM("Time", time, kMissingValue).Required();
  f.String("Weather", weather, "weather.xml");
  f.String("Version", version, "4.0");
  for (const char* name :
       {"CanSpawn", "CanExpand", "Directive", "MissionType", "Airbase", "Country", "TotalGoals", "Aircraft",
        "Multiplayer", "MultiplayerOnly", "Theater", "GlobalLayer", "RelativePositions"})
    f.Ignore(name);
}

std::span<const MemberName> ParamRecord::MemberNames() const {
  static const MemberName names[] = {
      {"Date", "date"}, {"Time", "time"}, {"Weather", "weather"}, {"Version", "version"}};
  return names;
}

void ParamRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  MissionRecord::ReadRecord(element, tag, path);
  timeText.Clear();
  airbaseText.Clear();
  countryText.Clear();
  dateText.Clear();
  aircraftText.Clear();
  if (!element) return;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    const KdString name(a->Name());
    if (name.Equals("Time", kNoCase)) timeText = a->Value();
    if (name.Equals("Airbase", kNoCase)) airbaseText = a->Value();
    if (name.Equals("Country", kNoCase)) countryText = a->Value();
    if (name.Equals("Date", kNoCase)) dateText = a->Value();
    if (name.Equals("Aircraft", kNoCase)) aircraftText = a->Value();
  }
}

KdString ParamRecord::WriteRecord(const char* tag, int indent) const {
  if (date == kUnsetInt && time == kUnsetDouble) return KdString();
  return MissionRecord::WriteRecord(tag, indent);
}

void OverviewRecord::Fields(XmlFieldList& f) const { f.Text(text, kMissingValue); }

void OverviewRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  CheckRecordTag(e, tag, inPath, RecordClassName());
  read = true;
  KdString path = inPath + tag + ".";
  if (const TiXmlAttribute* a = e.FirstAttribute())
    XmlFatal(path + " '" + e.Value() + "' contains unrecognized attribute '" + a->Name() + "'");
  // A "text" child is accepted and left unread; the overview is the element's own text.
  for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement())
    if (!KdString(c->Value()).Equals("text", kNoCase))
      XmlFatal(path + " '" + e.Value() + "' contains unrecognized element '" + c->Value() + "'");
  text = GetText(e, path, false, kMissingValue);
}

KdString OverviewRecord::WriteRecord(const char* tag, int indent) const {
  if (text.IsMissing() || text.Equals(kMissingValue, kNoCase)) return KdString();
  return MissionRecord::WriteRecord(tag, indent);
}

// ---------------------------------------------------------------------------------------------
// Air side

void AirWaypointRecord::Fields(XmlFieldList& f) const {
  f.Enum("Type", type, kMissingValue, WaypointTypeFromText, WaypointTypeToText)
      .Required()
      .ResetNum(kWpMissing);
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.Double("Alt", alt_met, kUnsetDouble);
  f.String("Speed", speed_raw, kMissingValue);
  f.Double("OuterDistance", outerDistance_met, kUnsetDouble);
  f.Enum("FormUp", formUpType, "missing", FormUpTypeFromText, FormUpTypeToText);
  f.String("TargetID", XMLID_target, kMissingValue);
  f.HHMM("Time", duration_secs, kMissingValue);
  f.Bool("IsWarpable", isWarpable, kMissingValue);
  f.Int("Passes", passes, kUnsetInt);
  f.Ignore("IsVisible");
}

void AirWaypointRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  MissionRecord::ReadRecord(element, tag, path);
  timeText.Clear();
  if (!element) return;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
    if (KdString(a->Name()).Equals("Time", kNoCase)) timeText = a->Value();
}

std::span<const MemberName> AirWaypointRecord::MemberNames() const {
  static const MemberName names[] = {{"Type", "type"},
                                     {"Lat", "lat"},
                                     {"Lon", "lon"},
                                     {"Alt", "alt_met"},
                                     {"Speed", "speed_raw"},
                                     {"OuterDistance", "outerDistance_met"},
                                     {"FormUp", "formUpType"},
                                     {"TargetID", "XMLID_target"},
                                     {"Time", "duration_secs"},
                                     {"IsWarpable", "isWarpable"},
                                     {"Passes", "passes"}};
  return names;
}

void AirRouteRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt);
  f.List("Waypoint", "waypoints", waypoints).NonEmpty();
}

std::span<const MemberName> AirRouteRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"}};
  return names;
}

void AirUnitFlightDataRecord::Fields(XmlFieldList& f) const {
  f.Double("pos_lon_met", pos_lon_met, kUnsetDouble).Required();
  f.Double("pos_alt_met", pos_alt_met, kUnsetDouble).Required();
  f.Double("pos_lat_met", pos_lat_met, kUnsetDouble).Required();
  f.Double("vel_lon_met", vel_lon_met, kUnsetDouble).Required();
  f.Double("vel_alt_met", vel_alt_met, kUnsetDouble).Required();
  f.Double("vel_lat_met", vel_lat_met, kUnsetDouble).Required();
  f.Double("pitch_deg", pitch_deg, kUnsetDouble).Required();
  f.Double("roll_deg", roll_deg, kUnsetDouble).Required();
  f.Double("heading_deg", heading_deg, kUnsetDouble).Required();
  f.Double("pitchRate_local_deg", pitchRate_local_deg, kUnsetDouble).Required();
  f.Double("rollRate_local_deg", rollRate_local_deg, kUnsetDouble).Required();
  f.Double("yawRate_local_deg", yawRate_local_deg, kUnsetDouble).Required();
  f.Double("elevator_pct", elevator_pct, kUnsetDouble).Required();
  f.Double("ailerons_pct", ailerons_pct, kUnsetDouble).Required();
  f.Double("rudder_pct", rudder_pct, kUnsetDouble).Required();
  f.Double("throttles_pct", throttles_pct, kUnsetDouble).Required();
}

void AirUnitDroneRecord::Fields(XmlFieldList& f) const {
  f.Enum("type", type, "missing", DroneTypeFromText, DroneTypeToText);
  f.Double("start_secs", start_secs, 10);
  f.Double("duration_secs", duration_secs, kUnsetDouble);
  f.Bool("turnLeft", turnLeft, kMissingValue);
  f.String("ID_opponent", XMLID_opponent, kMissingValue);
  f.Enum("opportunity", opportunity, "missing", OpportunityFromText, OpportunityToText);
}

std::span<const MemberName> AirUnitDroneRecord::MemberNames() const {
  static const MemberName names[] = {{"ID_opponent", "XMLID_opponent"}};
  return names;
}

void AirUnitRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt);
  f.String("Type", type, kMissingValue).Required();
  f.Bool("IsPlayer", isPlayer, kMissingValue);
  f.Enum("Skill", skill, "missing", SkillFromText, SkillToText);
  f.Int("Morale", morale, kUnsetInt);
  f.Int("Payload", payload, kUnsetInt);
  f.Double("FuelPct", fuel_pct, kUnsetDouble);
  f.Double("AmmoPct", ammo_pct, kUnsetDouble);
  f.String("PilotFirstName", pilotFirstName, kMissingValue);
  f.String("PilotLastName", pilotLastName, kMissingValue);
  f.Ignore("Name");
  f.Child("FlightData", "fd.", fd);
  f.Child("Drone", "drone.", drone);
}

std::span<const MemberName> AirUnitRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"},
                                     {"Type", "type"},
                                     {"IsPlayer", "isPlayer"},
                                     {"Skill", "skill"},
                                     {"Morale", "morale"},
                                     {"Payload", "payload"},
                                     {"FuelPct", "fuel_pct"},
                                     {"AmmoPct", "ammo_pct"},
                                     {"PilotFirstName", "pilotFirstName"},
                                     {"PilotLastName", "pilotLastName"}};
  return names;
}

void AirFormationRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt);
  f.String("Country", country, kMissingValue).Required();
  f.String("SquadName", squadName, kMissingValue);
  f.Enum("Skill", skill, kMissingValue, SkillFromText, SkillToText).Required().ResetNum(kUnsetInt);
  f.Int("Morale", morale, kUnsetInt);
  f.Int("Payload", payload, kUnsetInt);
  f.Double("FuelPct", fuel_pct, 100);
  f.Double("AmmoPct", ammo_pct, 100);
  f.String("FormType", formType, kMissingValue).Required();
  f.Double("OffsetScaleFactor", offsetScaleFactor, 1);
  f.Child("Route", "route.", route);
  f.String("Directive", directive, kMissingValue);
  f.List("Unit", "units", units);
  for (const char* name : {"Mode", "IsRegenerable", "Points", "DamagePercent", "IsHidden"}) f.Ignore(name);
}

std::span<const MemberName> AirFormationRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"},           {"Country", "country"},
                                     {"SquadName", "squadName"}, {"Skill", "skill"},
                                     {"Morale", "morale"},       {"Payload", "payload"},
                                     {"FuelPct", "fuel_pct"},    {"AmmoPct", "ammo_pct"},
                                     {"FormType", "formType"},   {"OffsetScaleFactor", "offsetScaleFactor"},
                                     {"Directive", "directive"}};
  return names;
}

// ---------------------------------------------------------------------------------------------
// Ground side

void GroundWaypointRecord::Fields(XmlFieldList& f) const {
  f.Enum("Type", type, kMissingValue, WaypointTypeFromText, WaypointTypeToText)
      .Required()
      .ResetNum(kWpMissing);
  f.Double("Speed", speed_met, kUnsetDouble).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.Enum("GroundType", groundType, "missing", GroundTypeFromText, GroundTypeToText);
  f.Ignore("IsVisible");
}

std::span<const MemberName> GroundWaypointRecord::MemberNames() const {
  static const MemberName names[] = {
      {"Type", "type"}, {"Speed", "speed_met"}, {"Lat", "lat"}, {"Lon", "lon"}, {"GroundType", "groundType"}};
  return names;
}

void GroundRouteRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.List("Waypoint", "waypoints", waypoints).NonEmpty();
}

std::span<const MemberName> GroundRouteRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"}};
  return names;
}

void GroundUnitRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.String("Type", type, kMissingValue).Required();
  f.String("Name", name, kMissingValue);
}

std::span<const MemberName> GroundUnitRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"}, {"Type", "type"}, {"Name", "name"}};
  return names;
}

void GroundFormationRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.String("Country", country, kMissingValue).Required();
  f.Enum("Skill", skill, "2", SkillFromText, SkillToText).ResetNum(kUnsetInt);
  f.Enum("FormType", formType, "missing", FormTypeFromText, FormTypeToText);
  f.Double("OffsetScaleFactor", offsetScaleFactor, kUnsetDouble);
  for (const char* name : {"IsHidden", "Points", "DamagePercent"}) f.Ignore(name);
  f.Child("Route", "route.", route);
  f.List("Unit", "units", units);
}

std::span<const MemberName> GroundFormationRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"},
                                     {"Country", "country"},
                                     {"Skill", "skill"},
                                     {"FormType", "formType"},
                                     {"OffsetScaleFactor", "offsetScaleFactor"}};
  return names;
}

// ---------------------------------------------------------------------------------------------
// Single units and facilities

void SingleUnitRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.String("Type", type, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.Double("Heading", heading_deg, 0.0);
  f.String("Country", country, kMissingValue);
  f.Bool("IsInvincible", isInvincible, kMissingValue);
  for (const char* name : {"Points", "Damage", "IsHidden"}) f.Ignore(name);
}

std::span<const MemberName> SingleUnitRecord::MemberNames() const {
  static const MemberName names[] = {{"ID", "iXMLID"},
                                     {"Type", "type"},
                                     {"Lat", "lat"},
                                     {"Lon", "lon"},
                                     {"Heading", "heading_deg"},
                                     {"Country", "country"},
                                     {"IsInvincible", "isInvincible"}};
  return names;
}

void FacilityRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", iXMLID, kUnsetInt).Required();
  f.String("Type", type, kMissingValue).Required();
  f.String("Lat", lat, kMissingValue).Required();
  f.String("Lon", lon, kMissingValue).Required();
  f.Double("Heading", heading, kUnsetDouble).Required();
  f.String("Country", country, kMissingValue).Required();
  f.String("Name", name, kMissingValue);
  f.Bool("IsInvincible", isInvincible, kMissingValue);
  f.Bool("IsOneShot", isOneShot, kMissingValue);
  f.String("Spawns", spawns, kMissingValue);
  for (const char* n : {"GoalID", "Points", "Damage", "IsHidden"}) f.Ignore(n);
}

std::span<const MemberName> FacilityRecord::MemberNames() const {
  static const MemberName names[] = {
      {"ID", "iXMLID"},           {"Type", "type"},       {"Lat", "lat"},   {"Lon", "lon"},
      {"Heading", "heading"},     {"Country", "country"}, {"Name", "name"}, {"IsInvincible", "isInvincible"},
      {"IsOneShot", "isOneShot"}, {"Spawns", "spawns"}};
  return names;
}

}  // namespace vrt
