// The mission check after load: every air formation, aircraft, waypoint, ground formation,
// facility, single unit and front-line point against the mission rules, in nine passes.
#include "simlib/mission/MissionCheck.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "simlib/config/Country.h"
#include "simlib/config/Formations.h"
#include "simlib/config/FrontLine.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Geodesy.h"
#include "simlib/core/Log.h"
#include "simlib/core/TimeText.h"
#include "simlib/mission/MissionDocument.h"

namespace vrt {

namespace {

KdString Int(int32_t v) { return KdString(v, "%d"); }
KdString Real(double v) { return KdString(v, "%f"); }
KdString TypeText(int32_t type) { return WaypointTypeToText(type); }

bool IsAttackType(int32_t t) { return IsAttackWaypoint(t) || IsSearchAttackWaypoint(t); }
bool IsRendezvous(int32_t t) { return t == kWpEscortingRendezvous || t == kWpEscortedRendezvous; }

// The position reader takes any degrees, minutes and seconds and clamps them, so N95 or 99
// minutes would land silently somewhere else. A hemisphere text is a position only with at most
// `maxDegrees` degrees, minutes and seconds of at most 60 (a writer's rounding may carry a second
// to 60), and no part longer than a number needs.
bool AngleTextInRange(const KdString& text, double maxDegrees) {
  KdString t = text.Trim(' ');
  if (t.IsEmpty()) return true;
  const char first = static_cast<char>(t.CStr()[0] & ~0x20);
  if (first != 'N' && first != 'S' && first != 'E' && first != 'W') return true;
  t = t.Mid(1);
  for (char c : {'*', '\'', '"', static_cast<char>(176)}) t.ReplaceChar(c, ' ');
  KdArray<KdString> words;
  t.SplitWhitespace(words);
  const double limits[3] = {maxDegrees, 60.0, 60.0};
  constexpr int kLongestPart = 12;
  for (int i = 0; i < 3 && i < words.Size(); ++i) {
    if (words[i].Length() > kLongestPart) return false;
    const double v = words[i].ToDouble();
    if (v == kBadDouble) return true;  // the reader refuses it itself
    if (v > limits[i]) return false;
  }
  return true;
}

double CheckedLongitude(const KdString& text) {
  return AngleTextInRange(text, 180.0) ? ParseLongitude(text) : kBadDouble;
}

double CheckedLatitude(const KdString& text) {
  return AngleTextInRange(text, 90.0) ? ParseLatitude(text) : kBadDouble;
}

// Converts a Lat/Lon pair into a position; `label` leads the findings ("ERROR " is added).
void ConvertPosition(const KdString& label, const KdString& lat, const KdString& lon, KdVec3& position,
                     MissionFindings& out) {
  position.x = CheckedLongitude(lon);
  if (position.x == kBadDouble) out.Error(label + ": Invalid longitude string '" + lon + "'" + "\n\n");
  position.z = CheckedLatitude(lat);
  if (position.z == kBadDouble) out.Error(label + ": Invalid latitude string '" + lat + "'" + "\n\n");
}

// What one mission may hold: more units than the world can number, or waypoints by the hundred
// thousand, would cost minutes of checks and flying that nobody asked for.
constexpr size_t kMaxMissionUnits = 10000;
constexpr size_t kMaxMissionWaypoints = 50000;
// Every aircraft is flown by its own model and AI each frame: a few hundred already slow every
// frame down to a crawl.
constexpr size_t kMaxMissionAircraft = 200;

// False, with the refusal, when the mission holds more than the caps allow.
bool CheckCounts(const MissionXML& m, MissionFindings& out) {
  size_t units = m.facilities.size() + m.singleUnits.size();
  size_t waypoints = 0;
  size_t aircraft = 0;
  for (const auto& formation : m.airFormations) {
    units += 1 + formation->units.size();
    aircraft += formation->units.size();
    waypoints += formation->route.waypoints.size();
  }
  for (const auto& formation : m.groundFormations) {
    units += 1 + formation->units.size();
    waypoints += formation->route.waypoints.size();
  }
  if (units > kMaxMissionUnits)
    out.Error(KdString("the mission holds ") + Int(static_cast<int32_t>(units)) +
              " formations and units; at most " + Int(static_cast<int32_t>(kMaxMissionUnits)) +
              " can be flown\n\n");
  if (waypoints > kMaxMissionWaypoints)
    out.Error(KdString("the mission holds ") + Int(static_cast<int32_t>(waypoints)) + " waypoints; at most " +
              Int(static_cast<int32_t>(kMaxMissionWaypoints)) + " can be flown\n\n");
  if (aircraft > kMaxMissionAircraft)
    out.Error(KdString("the mission holds ") + Int(static_cast<int32_t>(aircraft)) + " aircraft; at most " +
              Int(static_cast<int32_t>(kMaxMissionAircraft)) + " can be flown\n\n");
  return units <= kMaxMissionUnits && waypoints <= kMaxMissionWaypoints && aircraft <= kMaxMissionAircraft;
}

// A squad name is a caption: past this length it is cut (or refused), so that neither the
// findings nor the route dump copy a name of a megabyte into every line.
constexpr int kMaxSquadNameLength = 100;

KdString LabelName(const KdString& name) {
  return name.Length() <= kMaxSquadNameLength ? name : name.Mid(0, kMaxSquadNameLength) + "...";
}

// The hours:minutes reader takes minutes past 59 as 59, so "99:99" would be flown as 99:59: a
// time whose minutes are no minute of an hour is judged by its text.
bool MinutesPastTheHour(const KdString& text) {
  const int colon = text.Find(':');
  if (colon < 0) return false;
  const int32_t minutes = text.Mid(colon + 1).Trim(' ').ToInt();
  return minutes != kBadInt && minutes > 59;
}

// The start time is handed to the host's clock, whose day has 24 hours. The hours:minutes
// reader clamps a negative hour to 0, so the text as given is judged too.
void CheckClock(MissionXML& m, const MissionCheckSettings& s, MissionFindings& out) {
  constexpr double kLastMinute_secs = 23 * 3600 + 59 * 60;
  double& time = m.params.time;
  if (time == kUnsetDouble) return;
  const bool negative = m.params.timeText.Find('-') >= 0;
  if (!negative && MinutesPastTheHour(m.params.timeText)) {
    const KdString words =
        KdString("Params: Time='") + m.params.timeText + "' not valid. Minutes must be 00 to 59.";
    out.RepairOrError(s.repair, words + " Using " + SecondsToHM(static_cast<int>(time)) + ".\n\n",
                      words + "\n\n");
  }
  if (!negative && time >= 0.0 && time <= kLastMinute_secs) return;
  const KdString given = negative ? m.params.timeText : SecondsToHM(static_cast<int>(time));
  const KdString words = KdString("Params: Time='") + given + "' not valid. Must be between 00:00 and 23:59.";
  const bool early = negative || time < 0.0;
  out.RepairOrError(s.repair, words + (early ? " Using 0:00.\n\n" : " Using 23:59.\n\n"), words + "\n\n");
  if (s.repair) time = early ? 0.0 : kLastMinute_secs;
}

// The years the installation's world, aircraft and front lines are made for.
constexpr int kFirstYear = 1914;
constexpr int kLastYear = 1918;

// Days of `month` (1 to 12) in `year` of the Gregorian calendar.
int DaysOfMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

void CheckDate(MissionXML& m, const MissionCheckSettings& s, MissionFindings& out) {
  const int32_t date = m.params.date;
  // The reader leaves an unreadable date unset and takes any day up to 31, so 2/30/1917 would be
  // flown on some other day and 30/2/1917 on none: the text as given is judged.
  const bool unreadable = date == kUnsetInt && !m.params.dateText.IsEmpty();
  if (unreadable || (date != kUnsetInt && date % 100 > DaysOfMonth(date / 10000, date / 100 % 100))) {
    const KdString words =
        KdString("Params: Date='") + m.params.dateText + "' is not a date of the calendar (month/day/year).";
    out.RepairOrError(s.repair, words + " Flown without a date.\n\n", words + "\n\n");
    if (s.repair) m.params.date = kUnsetInt;
    return;
  }
  if (date == kUnsetInt) return;
  const int year = date / 10000;
  if (year >= kFirstYear && year <= kLastYear) return;
  const KdString words = KdString("Params: Date='") + Int(date / 100 % 100) + "/" + Int(date % 100) + "/" +
                         Int(year) + "' lies outside the years " + Int(kFirstYear) + " to " + Int(kLastYear) +
                         " that the world is made for.";
  out.RepairOrError(s.repair, words + " Flown as given.\n\n", words + "\n\n");
}

// The weather is a file of the installation's weather folder, named without a folder: a name
// that climbs out of it or starts at a root must never reach a path, so it is refused in
// either mode.
void CheckWeather(const MissionXML& m, MissionFindings& out) {
  const KdString& weather = m.params.weather;
  if (weather.IsMissing()) return;
  KdString t(weather);
  t.ReplaceChar('/', '\\');
  const bool rooted = t.StartsWith("\\", kExactCase) || t.Find(':') >= 0;
  KdArray<KdString> parts;
  t.Split('\\', parts);
  bool climbs = false;
  for (int i = 0; i < parts.Size(); ++i) climbs = climbs || parts[i].Trim(' ').Equals("..", kExactCase);
  if (rooted || climbs)
    out.Error(KdString("Params: Weather='") + weather +
              "' names a file outside the installation's weather folder\n\n");
}

// A facility's Spawns is handed to the host as a name of its spawn lists and is never opened as
// a file here: a text that holds a folder or a drive is no such name, in either mode.
void CheckSpawns(const MissionXML& m, MissionFindings& out) {
  for (size_t i = 0; i < m.facilities.size(); ++i) {
    const KdString& spawns = m.facilities[i]->spawns;
    if (spawns.IsMissing()) continue;
    if (spawns.Find('/') < 0 && spawns.Find('\\') < 0 && spawns.Find(':') < 0) continue;
    out.Error(KdString("Facility #") + Int(static_cast<int>(i)) + ": Spawns='" + spawns +
              "' holds a path; Spawns names a spawn list and may name no folder or drive\n\n");
  }
}

// The squadron machine of an aircraft type: a copy's suffix and a variant's name give way to the
// squadron's own, applied in this order.
KdString SquadronAircraftName(KdString type) {
  static const char* const kSuffixes[] = {"_qc1", "_sq1", "_sq2", "_sq3", "_sq4", "_sq5",
                                          "_sq6", "_sq7", "_sq8", "_ac1", "_ac2", "_ac3",
                                          "_ac4", "_ac5", "_ac6", "_ac7", "_ac8"};
  static const char* const kNames[][2] = {{"Alb_DV_later_Sqd", "Alb_DV_Sqd"},
                                          {"Aviatik_CI_Obs", "Aviatik_CI_Sqd"},
                                          {"Aviatik_CI_Sol", "Aviatik_CI_Sqd"},
                                          {"DH2_m16_Sqd", "DH2_Sqd"},
                                          {"Fokker_DVII_OAW_Sqd", "Fokker_DVII_Sqd"},
                                          {"Fokker_EII_Sqd", "Fokker_EIII_Sqd"},
                                          {"Halb_DIII_Sqd", "Halb_DII_Sqd"},
                                          {"Nieuport 17_lewis_Sqd", "Nieuport 17_Sqd"},
                                          {"Nieuport_N24_Bis_Lewis_Sqd", "Nieuport_N24_Bis_Sqd"},
                                          {"Nieuport_N24_Lewis_Sqd", "Nieuport_N24_Sqd"},
                                          {"RAF_BE2c_OBS", "RAF_BE2c_Sqd"},
                                          {"RAF_BE2c_SOL", "RAF_BE2c_Sqd"},
                                          {"RAF_BE2c_Early_Sqd", "RAF_BE2c_Sqd"},
                                          {"RAF_BE12_HD_Sqd", "RAF_BE12_Sqd"}};
  for (const char* suffix : kSuffixes) type.Replace(suffix, "_sqd", 0, kNoCase);
  for (const auto& pair : kNames) type.Replace(pair[0], pair[1], 0, kNoCase);
  return type;
}

// The player's aircraft and side as Params gives them: the library flies the player's own unit and
// formation and drops both, so a Params that names another machine or the other side is a mission
// made for another flight. A training flight's pupil flies the solo or observer variant of the
// squadron's machine that Params names.
void CheckPlayerParams(const MissionXML& m, const MissionCheckSettings& s, MissionFindings& out) {
  const AirFormationRecord* formation = nullptr;
  const AirUnitRecord* player = nullptr;
  for (size_t f = 0; f < m.airFormations.size() && !player; ++f)
    for (const auto& unit : m.airFormations[f]->units)
      if (!player && unit->IsPlayerUnit()) {
        player = unit.get();
        formation = m.airFormations[f].get();
      }
  if (!player) return;
  const KdString& aircraft = m.params.aircraftText;
  if (!aircraft.IsEmpty() && !player->type.Equals(aircraft.CStr(), kNoCase)) {
    bool variant = SquadronAircraftName(player->type).Equals(SquadronAircraftName(aircraft).CStr(), kNoCase);
    for (const char* seat : {"_SOL", "_OBS"}) {
      KdString school(aircraft);
      school.Replace("_Sqd", seat, 0, kNoCase);
      variant = variant || player->type.Equals(school.CStr(), kNoCase);
    }
    if (!variant) {
      const KdString words =
          KdString("Params: Aircraft='") + aircraft + "' is not the player's type '" + player->type + "'.";
      out.RepairOrError(s.repair, words + " Flown as '" + player->type + "'.\n\n", words + "\n\n");
    }
  }
  const KdString& country = m.params.countryText;
  if (!s.countries || country.IsEmpty()) return;
  const int given = s.countries->FindCountryIndex(country);
  const int own = s.countries->FindCountryIndex(formation->country);
  if (given < 0 || own < 0) return;  // an unknown country has its own finding
  if (s.countries->AllianceIndexOfCountry(given) == s.countries->AllianceIndexOfCountry(own)) return;
  const KdString words = KdString("Params: Country='") + country +
                         "' is not on the side of the player's formation's Country '" + formation->country +
                         "'.";
  out.RepairOrError(s.repair, words + " Flown as '" + formation->country + "'.\n\n", words + "\n\n");
}

// Fuel and ammunition are shares of a full load; outside 0 to 100 per cent they are refused or
// set to the full load, the default of an absent value.
void CheckLoad(const KdString& label, const char* name, double& pct, bool repair, MissionFindings& out) {
  if (pct == kUnsetDouble || (pct >= 0.0 && pct <= 100.0)) return;
  const KdString words =
      label + " Invalid '" + name + "' value '" + Real(pct) + "'. Should be in range [0..100].";
  out.RepairOrError(repair, words + " Using " + name + "=\"100\".\n\n", words + "\n\n");
  if (repair) pct = 100.0;
}

// The layout's slot offsets are multiplied by this factor: past ten the flight is no formation,
// and 1e300 would put its aircraft at no place on the map.
constexpr double kMaxOffsetScale = 10.0;

void CheckFormationValues(MissionXML& m, const MissionCheckSettings& s, MissionFindings& out) {
  // The player's country: the library flies by the formations' own countries and drops this one,
  // but a name no country carries is a mission made for another installation.
  const KdString& playerCountry = m.params.countryText;
  if (s.countries && !playerCountry.IsEmpty() && s.countries->FindCountryIndex(playerCountry) < 0) {
    const KdString words =
        KdString("Params: Country='") + playerCountry + "' is not found in '" + s.countries->filePath + "'.";
    out.RepairOrError(s.repair, words + " Flown as given.\n\n", words + "\n\n");
  }
  for (size_t f = 0; f < m.airFormations.size(); ++f) {
    AirFormationRecord& formation = *m.airFormations[f];
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    if (s.countries && s.countries->FindCountryIndex(formation.country) < 0)
      out.Error(L + " Country '" + formation.country + "' is not found in '" + s.countries->filePath +
                "'\n\n");
    CheckLoad(L, "FuelPct", formation.fuel_pct, s.repair, out);
    CheckLoad(L, "AmmoPct", formation.ammo_pct, s.repair, out);
    double& scale = formation.offsetScaleFactor;
    // 0 is the tightest spacing the manager writes.
    if (scale != kUnsetDouble && !(scale >= 0.0 && scale <= kMaxOffsetScale)) {
      const KdString words = L + " Invalid 'OffsetScaleFactor' value '" + KdString(scale, "%g") +
                             "'. Should be at least 0 and at most " +
                             Int(static_cast<int32_t>(kMaxOffsetScale)) + ".";
      out.RepairOrError(s.repair, words + " Using OffsetScaleFactor=\"1\".\n\n", words + "\n\n");
      if (s.repair) scale = 1.0;
    }
    for (size_t u = 0; u < formation.units.size(); ++u) {
      AirUnitRecord& unit = *formation.units[u];
      const KdString U = L + " " + DescribeAirUnit(unit, static_cast<int>(u) + 1);
      CheckLoad(U, "FuelPct", unit.fuel_pct, s.repair, out);
      CheckLoad(U, "AmmoPct", unit.ammo_pct, s.repair, out);
    }
  }
  if (!s.countries) return;
  for (size_t g = 0; g < m.groundFormations.size(); ++g) {
    const GroundFormationRecord& formation = *m.groundFormations[g];
    if (s.countries->FindCountryIndex(formation.country) < 0)
      out.Error(DescribeGroundFormation(formation, static_cast<int>(g) + 1) + " Country '" +
                formation.country + "' is not found in '" + s.countries->filePath + "'\n\n");
  }
}

}  // namespace

bool MissionFindings::HasError() const {
  for (const MissionFinding& f : items_)
    if (f.severity == FindingSeverity::kError) return true;
  return false;
}

KdString MissionFindings::Text() const {
  KdString text;
  for (const MissionFinding& f : items_) text += f.text;
  return text;
}

MissionCheckSettings MissionCheckSettings::FromSimulation() {
  const SimulationXMLDocument& sim = SimulationXML();
  MissionCheckSettings s;
  s.repair = sim.dev.correctMissionErrors.IsTrue();
  s.sqdAircraftOnly = sim.dev.sqdAircraftOnly.IsTrue();
  s.a2sTime_secs = sim.weapons.A2STime;
  s.a2sPasses = sim.weapons.A2SPasses;
  s.layouts = &FormationLayouts();
  s.globalFrontLine = &GlobalFrontLineXML();
  // Before country.xml is read (a check outside the start-up) no country can be judged.
  if (!GlobalCountryXML().countries.empty()) s.countries = &GlobalCountryXML();
  return s;
}

bool ContainsID(const std::vector<int32_t>& ids, int32_t value) {
  if (value == kUnsetInt) return false;
  for (int32_t id : ids)
    if (id == value) return true;
  return false;
}

void CheckUniqueID(int32_t& id, SeenIDs& seen, bool repair, MissionFindings& findings) {
  if (id == kUnsetInt) return;
  if (seen.ids.insert(id).second) return;
  if (repair) {
    // Ids are only ever added, so the smallest free one from 1000 up never moves down.
    while (seen.nextFree < 2147483646 && seen.ids.count(seen.nextFree) != 0) ++seen.nextFree;
    if (seen.ids.count(seen.nextFree) == 0) {
      const int32_t candidate = seen.nextFree;
      findings.Warning(KdString("ID '") + Int(id) +
                       "' occurs more than once. changing subsequent occurance to '" + Int(candidate) +
                       "'\n\n");
      id = candidate;
      seen.ids.insert(candidate);
      return;
    }
  }
  findings.Error(KdString("ID '") + Int(id) + "' occurs more than once\n\n");
}

// ---------------------------------------------------------------------------------------------
// Labels

KdString AirFormationLabel(const AirFormationRecord& formation) {
  // Every finding of the formation and its waypoints carries the label: a name of a megabyte
  // must not be copied into each.
  KdString label;
  if (!formation.squadName.IsMissing()) label = LabelName(formation.squadName);
  if (formation.iXMLID != kUnsetInt) label += KdString(" ID(") + Int(formation.iXMLID) + ")";
  if (label.IsEmpty()) {
    label.Format("0x%08llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&formation)));
  }
  return label;
}

KdString DescribeAirFormation(const AirFormationRecord& formation, int number) {
  return KdString("AirFormation #") + Int(number) + " " + AirFormationLabel(formation);
}

KdString DescribeWaypoint(const AirWaypointRecord& waypoint, int number) {
  return KdString("waypoint #") + Int(number) + " " + TypeText(waypoint.type);
}

KdString DescribeGroundFormation(const GroundFormationRecord& formation, int number) {
  KdString label = KdString("GroundFormation #") + Int(number);
  if (formation.iXMLID != kUnsetInt) label += KdString(" ID(") + Int(formation.iXMLID) + ")";
  return label;
}

KdString DescribeGroundUnit(const GroundUnitRecord& unit, int number) {
  return KdString("unit #") + Int(number) + " '" + unit.type + "'";
}

KdString DescribeAirUnit(const AirUnitRecord& unit, int number) {
  return KdString("unit #") + Int(number) + " '" + unit.type + "'";
}

// ---------------------------------------------------------------------------------------------
// Frame

void MissionXML::Check(const MissionCheckSettings& s, MissionFindings& findings) {
  if (!CheckCounts(*this, findings)) return;
  CheckClock(*this, s, findings);
  CheckDate(*this, s, findings);
  CheckWeather(*this, findings);
  CheckSpawns(*this, findings);
  for (size_t f = 0; f < airFormations.size(); ++f) {
    KdString& name = airFormations[f]->squadName;
    if (name.IsMissing() || name.Length() <= kMaxSquadNameLength) continue;
    const KdString head = DescribeAirFormation(*airFormations[f], static_cast<int>(f) + 1) +
                          ": SquadName is longer than " + Int(kMaxSquadNameLength) + " characters.";
    findings.RepairOrError(s.repair, head + " Cut to " + Int(kMaxSquadNameLength) + ".\n\n", head + "\n\n");
    if (s.repair) name = name.Mid(0, kMaxSquadNameLength);
  }
  CheckFormationValues(*this, s, findings);
  CheckMoraleAndPositions(s, findings);
  CheckStructure(s, findings);
  CheckPlayerParams(*this, s, findings);
  CheckWaypointAttributes(s, findings);
  CheckUniqueNamesAndIDs(s, findings);
  CheckWaypointTimes(s, findings);
  CheckWaypointPasses(s, findings);
  CheckLoops(s, findings);
  CheckEscorts(s, findings);
  CheckTargetIDs(s, findings);
}

void MissionXML::Validate() {
  const MissionCheckSettings settings = MissionCheckSettings::FromSimulation();
  MissionFindings findings;
  Check(settings, findings);
  if (findings.HasError()) MissionLog().Exception(findings.Text());
  if (!findings.IsEmpty()) MissionLog().TellUser(findings.Text().CStr(), "Warning");
  if (settings.sqdAircraftOnly) RenameToSquadronAircraft();
}

void MissionXML::RenameToSquadronAircraft() {
  for (const auto& formation : airFormations)
    for (const auto& unit : formation->units) unit->type = SquadronAircraftName(unit->type);
}

// ---------------------------------------------------------------------------------------------
// Pass 1: morale, skill and positions

void MissionXML::CheckMoraleAndPositions(const MissionCheckSettings& s, MissionFindings& out) {
  if (airFormations.empty()) out.Error(KdString("no air formations"));
  for (size_t f = 0; f < airFormations.size(); ++f) {
    AirFormationRecord& formation = *airFormations[f];
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    if (formation.morale == kUnsetInt) {
      out.RepairOrError(s.repair, L + " Required attribute 'Morale' not found. Using Morale=\"7\".\n\n",
                        L + " Required attribute 'Morale' not found");
      if (s.repair) formation.morale = 7;
    } else if (formation.morale < 1 || formation.morale > 10) {
      out.RepairOrError(
          s.repair,
          L + " Invalid 'Morale' value '" + Int(formation.morale) +
              "'. Should be in range [1..10]. Using Morale=\"7\".\n\n",
          L + "  Invalid 'Morale' value '" + Int(formation.morale) + "'. Should be in range [1..10].");
      if (s.repair) formation.morale = 7;
    }
    const auto& waypoints = formation.route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      const KdString label = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      wp.position.x = CheckedLongitude(wp.lon);
      if (wp.position.x == kBadDouble)
        out.Error(label + ": Invalid longitude string '" + wp.lon + "'" + "\n\n");
      wp.lon.ReplaceChar(',', '.');
      wp.position.z = CheckedLatitude(wp.lat);
      if (wp.position.z == kBadDouble)
        out.Error(label + ": Invalid latitude string '" + wp.lat + "'" + "\n\n");
      wp.lat.ReplaceChar(',', '.');
      wp.position.y = wp.alt_met;
      wp.reached = XmlFalse();
      wp.attackDone = XmlFalse();
    }
    for (size_t u = 0; u < formation.units.size(); ++u) {
      AirUnitRecord& unit = *formation.units[u];
      if (unit.skill == kUnsetInt) unit.skill = formation.skill != kUnsetInt ? formation.skill : 2;
      if (unit.morale == kUnsetInt) unit.morale = formation.morale != kUnsetInt ? formation.morale : 5;
      if (unit.morale < 1 || unit.morale > 10) {
        const KdString U = DescribeAirUnit(unit, static_cast<int>(u) + 1);
        out.RepairOrError(
            s.repair,
            U + " Invalid 'Morale' value '" + Int(unit.morale) +
                "'. Should be in range [1..10]. Using Morale=\"7\".\n\n",
            U + "  Invalid 'Morale' value '" + Int(unit.morale) + "'. Should be in range [1..10].");
        if (s.repair) unit.morale = 7;
      }
    }
  }
  for (size_t g = 0; g < groundFormations.size(); ++g) {
    GroundFormationRecord& formation = *groundFormations[g];
    const KdString G = DescribeGroundFormation(formation, static_cast<int>(g) + 1);
    const auto& waypoints = formation.route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      GroundWaypointRecord& wp = *waypoints[w];
      KdString label = G + " waypoint #" + Int(static_cast<int>(w) + 1) + " " + TypeText(wp.type);
      ConvertPosition(label, wp.lat, wp.lon, wp.position, out);
      wp.position.y = 0.0;
    }
  }
  for (size_t i = 0; i < facilities.size(); ++i) {
    ConvertPosition(KdString("Facility #") + Int(static_cast<int>(i)), facilities[i]->lat, facilities[i]->lon,
                    facilities[i]->position, out);
    facilities[i]->position.y = 0.0;
  }
  for (size_t i = 0; i < singleUnits.size(); ++i) {
    ConvertPosition(KdString("SingleUnit #") + Int(static_cast<int>(i)), singleUnits[i]->lat,
                    singleUnits[i]->lon, singleUnits[i]->position, out);
    singleUnits[i]->position.y = 0.0;
  }
  for (size_t i = 0; i < xmiFrontLine.size(); ++i) {
    ConvertPosition(KdString("FrontLine Point #") + Int(static_cast<int>(i)), xmiFrontLine[i]->Lat,
                    xmiFrontLine[i]->Lon, xmiFrontLine[i]->position, out);
    xmiFrontLine[i]->position.y = 0.0;
  }
}

// ---------------------------------------------------------------------------------------------
// Pass 2: structure, player, first waypoint, front line

void MissionXML::CheckStructure(const MissionCheckSettings& s, MissionFindings& out) {
  AirUnitRecord* player = nullptr;
  for (size_t f = 0; f < airFormations.size(); ++f) {
    AirFormationRecord& formation = *airFormations[f];
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    if (formation.units.empty()) out.Error(L + " does not contain any units\n\n");
    if (formation.route.waypoints.size() < 2)
      out.Error(L + " route does not have enough waypoints (minimum is two)\n\n");
    formation.layout = s.layouts ? s.layouts->FindLayout(formation.formType.CStr()) : nullptr;
    if (!formation.layout) {
      KdString from = s.layouts ? s.layouts->filePath : KdString();
      out.Error(L + " FormType '" + formation.formType + "' is not found in '" + from + "'\n\n");
    }
    for (const auto& unit : formation.units) {
      if (!unit->IsPlayerUnit()) continue;
      if (!player) {
        player = unit.get();
        continue;
      }
      if (s.repair) {
        out.Warning(KdString("too many 'isPlayer' aircraft. using the first occurance\n\n"));
        unit->isPlayer = XmlFalse();
      } else {
        out.Error(KdString("too many 'isPlayer' aircraft.\n\n"));
      }
    }
  }
  if (!player) {
    if (!s.repair) {
      out.Error(KdString("'isPlayer' flugzeug nicht gefunden.\n\n"));
    } else {
      AirUnitRecord* first = nullptr;
      for (const auto& formation : airFormations)
        if (!first && !formation->units.empty()) first = formation->units.front().get();
      if (!first) {
        out.Error(KdString("there are no aircraft in the mission.\n\n"));
      } else {
        for (const auto& formation : airFormations)
          for (const auto& unit : formation->units)
            unit->isPlayer = unit.get() == first ? XmlTrue() : XmlFalse();
        out.Warning(KdString("'isPlayer' flugzeug nicht gefunden. Mit dem ersten Flugzeug.\n\n"));
      }
    }
  }
  for (size_t g = 0; g < groundFormations.size(); ++g) {
    const GroundFormationRecord& formation = *groundFormations[g];
    const KdString G = DescribeGroundFormation(formation, static_cast<int>(g) + 1);
    if (formation.units.empty()) out.Error(G + " does not contain any units\n\n");
    if (formation.route.waypoints.size() < 2)
      out.Error(G + " route does not have enough waypoints (minimum is two)" + "\n\n");
  }

  // First waypoint and take-off.
  for (size_t f = 0; f < airFormations.size(); ++f) {
    AirFormationRecord& formation = *airFormations[f];
    const auto& waypoints = formation.route.waypoints;
    if (waypoints.size() < 2) continue;
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    AirWaypointRecord& first = *waypoints.front();
    const int32_t t = first.type;
    if (t == kWpEndLoop || t == kWpLanding || t == kWpEscortingPoint || t == kWpEscortingDetach ||
        t == kWpEscortedDetach || t == kWpSearchEnd) {
      const KdString words = L + ": " + TypeText(t) + " invalid as first waypoint";
      if (!s.repair) {
        out.Error(words + "\n\n");
      } else if (t == kWpEscortingPoint) {
        out.Warning(words + ". Changed to EscortingRendezvous" + "\n\n");
        first.type = kWpEscortingRendezvous;
      } else {
        out.Warning(words + ". Changed to Turn" + "\n\n");
        first.type = kWpTurn;
      }
    }
    for (size_t w = 1; w < waypoints.size(); ++w)
      if (waypoints[w]->type == kWpTakeoff)
        out.Error(L + " " + DescribeWaypoint(*waypoints[w], static_cast<int>(w) + 1) + ": " + "Takeoff" +
                  " is only valid as first waypoint" + "\n\n");
    // The flight ends where it lands: waypoints after the landing would never be flown, or flown
    // by an aircraft that has already landed.
    for (size_t w = 0; w + 1 < formation.route.waypoints.size(); ++w) {
      if (formation.route.waypoints[w]->type != kWpLanding) continue;
      const AirWaypointRecord& next = *formation.route.waypoints[w + 1];
      const KdString words = L + " " + DescribeWaypoint(next, static_cast<int>(w) + 2) +
                             ": follows the Landing waypoint #" + Int(static_cast<int>(w) + 1) +
                             "; a route ends at its landing";
      out.RepairOrError(s.repair, words + ". The waypoints after the landing are removed\n\n",
                        words + "\n\n");
      if (s.repair)
        formation.route.waypoints.erase(
            formation.route.waypoints.begin() + static_cast<std::ptrdiff_t>(w) + 1,
            formation.route.waypoints.end());
      break;
    }
  }

  // Front line.
  if (xmiFrontLine.size() == 1)
    out.Error(KdString("Front line defintion does not have enought points. Minimum is two.\n\n"));
  if (xmiFrontLine.size() < 2) {
    FrontLineXML* global = s.globalFrontLine;
    if (global && !global->points.empty()) {
      global->ParseCoordinates();
      for (const auto& point : global->points) {
        auto copy = std::make_shared<xmiFrontLinePointRecord>();
        copy->Lat = point->Lat;
        copy->Lon = point->Lon;
        copy->position = point->position;
        xmiFrontLine.push_back(copy);
      }
    } else {
      out.Error(KdString("Front line definition is missing.\n\n"));
    }
  }

  missionText = DocumentText();
}

// ---------------------------------------------------------------------------------------------
// Pass 3: Speed, Alt, FormUp, OuterDistance, and TargetID on take-off

void MissionXML::CheckWaypointAttributes(const MissionCheckSettings& s, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    AirFormationRecord& formation = *airFormations[f];
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    const auto& waypoints = formation.route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      const KdString T = TypeText(wp.type);
      auto repairOrError = [&](const KdString& repairWords, const KdString& errorWords) {
        out.RepairOrError(s.repair, head + repairWords, head + errorWords);
        return s.repair;
      };
      const bool speedGiven = !wp.speed_raw.IsMissing();
      const bool altSet = wp.alt_met != kUnsetDouble;

      if (wp.type == kWpTakeoff) {
        if (speedGiven) {
          if (repairOrError(KdString(": 'Speed' not permitted on  '") + T + "' waypoints. Removed" + "\n\n",
                            KdString(": 'Speed' not permitted on  '") + T + "' waypoints" + "\n\n")) {
            wp.speed_raw = kMissingValue;
            wp.speed_pct = 0;
            wp.speed_abs = 0;
          }
        } else {
          wp.speed_pct = 0;
          wp.speed_abs = 0;
        }
        if (!altSet) {
          wp.alt_met = 0;
          wp.position.y = 0;
        } else if (repairOrError(
                       KdString(": 'Alt' not permitted on  '") + T + "' waypoints. Removed" + "\n\n",
                       KdString(": 'Alt' not permitted on  '") + T + "' waypoints" + "\n\n")) {
          wp.alt_met = kUnsetDouble;
        }
        if (wp.formUpType == kFormUpMissing) wp.formUpType = kFormUpLinear;
        if (!wp.XMLID_target.IsMissing() && wp.outerDistance_met == kUnsetDouble &&
            repairOrError(KdString(": 'TargetID' not valid on '") + T +
                              "' waypoints unless accompanied by 'OuterDistance'. removed\n\n",
                          KdString(": 'TargetID' not valid on '") + T +
                              "' waypoints unless accompanied by 'OuterDistance'.\n\n"))
          wp.XMLID_target = kMissingValue;
        continue;
      }

      if (!speedGiven) {
        if (wp.type != kWpStop) out.Error(head + ": 'Speed' is required on  '" + T + "' waypoints" + "\n\n");
      } else if (wp.speed_raw.EndsWith("%", kExactCase)) {
        KdString number = wp.speed_raw;
        number.Replace("%", "", 0, kExactCase);
        wp.speed_pct = number.ToDouble();
        if (wp.speed_pct == kBadDouble)
          out.Error(head + ": Invalid 'Speed' string '" + wp.speed_raw + "'" + "\n\n");
        if (wp.speed_pct < 0 || wp.speed_pct > 100)
          out.Error(head + ": Invalid 'Speed' percent value '" + Real(wp.speed_pct) + "'" + "\n\n");
        wp.speed_abs = kUnsetDouble;
      } else {
        KdString number = wp.speed_raw;
        wp.speed_abs = number.ToDouble();
        if (wp.speed_abs == kBadDouble)
          out.Error(head + ": Invalid 'Speed' string '" + wp.speed_raw + "'" + "\n\n");
        // No aircraft flies at 0 m/s, though a Stop waypoint may stand still (a percentage of 0
        // is the type's slowest speed).
        if (wp.speed_abs < 0 || wp.speed_abs > 1000 || (wp.speed_abs == 0 && wp.type != kWpStop))
          out.Error(head + ": Invalid 'Speed' value '" + Real(wp.speed_abs) + "'" + "\n\n");
        wp.speed_pct = kUnsetDouble;
      }

      if (!altSet) out.Error(head + ": 'Alt' is required on  '" + T + "' waypoints" + "\n\n");
      if (wp.alt_met < 0 || wp.alt_met > 100000)
        out.Error(head + ": Invalid 'Alt' value '" + Real(wp.alt_met) + "'" + "\n\n");

      if (wp.formUpType != kFormUpMissing) {
        if (wp.type >= kWpIntercept && wp.type <= kWpSearchTorpedo) {
          if (wp.formUpType != kFormUpCircular && wp.formUpType != kFormUpWaypoint) {
            const KdString words = KdString(": FormUp='") + FormUpTypeToText(wp.formUpType) + "' " +
                                   "not permitted on  '" + T + "' waypoints. " + "Only '" + "Circular" +
                                   "' and '" + "Waypoint" + "'";
            if (repairOrError(words + " are valid. " + "Changed to  '" + "Circular" + "'\n\n",
                              words + "are valid. "))
              wp.formUpType = kFormUpCircular;
          }
        } else if (repairOrError(
                       KdString(": 'FormUp' not permitted on  '") + T + "' waypoints. Removed" + "\n\n",
                       KdString(": 'FormUp' not permitted on  '") + T + "' waypoints" + "\n\n")) {
          wp.formUpType = kFormUpMissing;
        }
      }

      if (wp.outerDistance_met != kUnsetDouble && !IsAttackType(wp.type) &&
          repairOrError(
              KdString(": 'OuterDistance' not permitted on  '") + T + "' waypoints. Removed" + "\n\n",
              KdString(": 'OuterDistance' not permitted on  '") + T + "' waypoints" + "\n\n"))
        wp.outerDistance_met = kUnsetDouble;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pass 4: squad names and IDs

void MissionXML::CheckUniqueNamesAndIDs(const MissionCheckSettings& s, MissionFindings& out) {
  std::unordered_set<std::string> names;
  for (const auto& formation : airFormations) {
    KdString& name = formation->squadName;
    if (name.IsMissing() || name.IsEmpty()) continue;
    KdString folded(name);
    folded.MakeLower();
    if (names.insert(folded.CStr()).second) continue;
    if (s.repair) {
      out.Warning(KdString("squadName '") + name + "' occurs more than once. using first occurance\n\n");
      name = kMissingValue;
    } else {
      out.Error(KdString("squadName '") + name + "' occurs more than once.\n\n");
    }
  }
  SeenIDs ids;
  for (const auto& formation : groundFormations) {
    CheckUniqueID(formation->iXMLID, ids, s.repair, out);
    for (const auto& unit : formation->units) CheckUniqueID(unit->iXMLID, ids, s.repair, out);
  }
  for (const auto& facility : facilities) CheckUniqueID(facility->iXMLID, ids, s.repair, out);
  for (const auto& unit : singleUnits) CheckUniqueID(unit->iXMLID, ids, s.repair, out);
  // Flights and aircraft are looked up by their IDs too (targets, escorts, drone opponents), each
  // kind in its own list: a repeated one would make the look-up answer the wrong record.
  SeenIDs flightIDs;
  SeenIDs aircraftIDs;
  for (const auto& formation : airFormations) {
    CheckUniqueID(formation->iXMLID, flightIDs, s.repair, out);
    for (const auto& unit : formation->units) CheckUniqueID(unit->iXMLID, aircraftIDs, s.repair, out);
  }
  // Routes, the air and the ground ones, in a list of their own.
  SeenIDs routeIDs;
  for (const auto& formation : airFormations) CheckUniqueID(formation->route.iXMLID, routeIDs, s.repair, out);
  for (const auto& formation : groundFormations)
    CheckUniqueID(formation->route.iXMLID, routeIDs, s.repair, out);
}

// ---------------------------------------------------------------------------------------------
// Pass 5: Time, pass 6: Passes

void MissionXML::CheckWaypointTimes(const MissionCheckSettings& s, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    const KdString L = DescribeAirFormation(*airFormations[f], static_cast<int>(f) + 1);
    const auto& waypoints = airFormations[f]->route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      const bool set = wp.duration_secs != kUnsetDouble;
      const int32_t t = wp.type;
      // The hours:minutes reader clamps a negative hour to 0 ("-00:21" reads as 21 minutes), so the
      // text as given is judged: an attack and a rendezvous take their repair below, any other
      // waypoint that takes a time is refused as one without a valid time.
      const bool negative = set && wp.timeText.Find('-') >= 0;
      const bool badMinutes = set && !negative && MinutesPastTheHour(wp.timeText);
      const bool takesTime = t == kWpTakeoff || t == kWpAltitude || t == kWpStartLoop || t == kWpLoiter ||
                             t == kWpStop || IsRendezvous(t) || IsAttackType(t);
      if ((negative || badMinutes) && takesTime) {
        const KdString words = head + ": Time='" + wp.timeText + "' not valid. " +
                               (negative ? "Must not be negative." : "Minutes must be 00 to 59.");
        if (IsAttackType(t)) {
          out.RepairOrError(s.repair, words + " Using 00:20 (20 minutes).\n\n", words + "\n\n");
          if (s.repair) wp.duration_secs = 1200;
        } else if (IsRendezvous(t)) {
          out.RepairOrError(s.repair, words + " Using 15 minutes\n\n", words + "\n\n");
          if (s.repair) wp.duration_secs = 900;
        } else {
          out.Error(words + "\n\n");
        }
        continue;
      }
      if (t == kWpTakeoff || t == kWpAltitude) continue;
      if (t == kWpStartLoop || t == kWpLoiter || t == kWpStop) {
        if (!set) out.Error(head + ": 'Time' parameter is missing.\n\n");
      } else if (IsRendezvous(t)) {
        if (set) continue;
        out.RepairOrError(s.repair, head + ": 'Time' parameter is missing. Using 15 minutes\n\n",
                          head + ": 'Time' parameter is missing.\n\n");
        if (s.repair) wp.duration_secs = 900;
      } else if (IsAttackType(t)) {
        if (!set) {
          wp.duration_secs = s.a2sTime_secs;
        } else if (wp.duration_secs < 60 || wp.duration_secs > 7200) {
          const KdString words = KdString(": Time='") + SecondsToHM(static_cast<int>(wp.duration_secs)) +
                                 "' not valid. Must be between 00:01 (1 minute) and 02:00 (2 hours).\n\n";
          out.RepairOrError(s.repair, head + words + "Using 00:20 (20 minutes).\n\n", head + words);
          if (s.repair) wp.duration_secs = 1200;
        }
      } else if (set) {
        out.RepairOrError(s.repair,
                          head + ": 'Time' parameter not allowed on this type of waypoint. Removed.\n\n",
                          head + ": 'Time' parameter not allowed on this type of waypoint.\n\n");
        if (s.repair) wp.duration_secs = kUnsetDouble;
      }
    }
  }
}

void MissionXML::CheckWaypointPasses(const MissionCheckSettings& s, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    const KdString L = DescribeAirFormation(*airFormations[f], static_cast<int>(f) + 1);
    const auto& waypoints = airFormations[f]->route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      const bool set = wp.passes != kUnsetInt;
      if (IsAttackType(wp.type)) {
        if (!set) {
          wp.passes = s.a2sPasses;
        } else if (wp.passes < 1 || wp.passes > 30) {
          const KdString words =
              KdString(": Passes='") + Int(wp.passes) + "' not valid. Must be between 1 and 30.\n\n";
          out.RepairOrError(s.repair, head + words + "Using default from simXml.\n\n",
                            head + words + "Default is from simXml.\n\n");
          if (s.repair) wp.passes = s.a2sPasses;
        }
      } else if (set) {
        out.RepairOrError(s.repair,
                          head + ": 'Passes' parameter not allowed on this type of waypoint. Removed.\n\n",
                          head + ": 'Passes' parameter not allowed on this type of waypoint.\n\n");
        if (s.repair) wp.passes = kUnsetInt;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pass 7: loops, pass 8: escorts

void MissionXML::CheckLoops(const MissionCheckSettings&, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    const KdString L = DescribeAirFormation(*airFormations[f], static_cast<int>(f) + 1);
    const auto& waypoints = airFormations[f]->route.waypoints;
    bool open = false;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      const AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      if (wp.type == kWpStartLoop) {
        if (open) out.Error(head + ": Waypoints of this type may not be nested\n\n");
        open = true;
      } else if (wp.type == kWpEndLoop) {
        if (!open)
          out.Error(head + ": Waypoints of this type must be paired with a " + "StartLoop" + " waypoint\n\n");
        open = false;
      }
    }
    if (open)
      out.Error(L + ": Route has ended with an open loop. " + "StartLoop" + " and " + "EndLoop" +
                " waypoints must appear in pairs\n\n");
  }
}

bool MissionXML::RouteNamesFormation(const AirFormationRecord& formation, const KdString& name, int32_t id,
                                     int32_t type) {
  for (const auto& wp : formation.route.waypoints) {
    if (wp->type != type || wp->XMLID_target.IsMissing()) continue;
    if (!name.IsMissing() && !name.IsEmpty() && wp->XMLID_target.Equals(name.CStr(), kNoCase)) return true;
    if (id != kUnsetInt && wp->XMLID_target.Equals(Int(id).CStr(), kExactCase)) return true;
  }
  return false;
}

void MissionXML::CheckEscorts(const MissionCheckSettings& s, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    AirFormationRecord& formation = *airFormations[f];
    const KdString L = DescribeAirFormation(formation, static_cast<int>(f) + 1);
    const auto& waypoints = formation.route.waypoints;

    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      int32_t replacement = 0;
      switch (wp.type) {
        case kWpEscortAttach:
          replacement = kWpEscortingRendezvous;
          break;
        case kWpEscortPoint:
          replacement = kWpEscortingPoint;
          break;
        case kWpEscortDetachFrom:
          replacement = kWpEscortingDetach;
          break;
        case kWpEscortDetach:
          replacement = kWpEscortedDetach;
          break;
        default:
          continue;
      }
      const KdString W = DescribeWaypoint(wp, static_cast<int>(w) + 1);
      out.RepairOrError(s.repair, L + ": " + W + " is obsolete. Changed to " + TypeText(replacement) + "\n\n",
                        L + ": " + W + " is obsolete. Use " + TypeText(replacement) + " instead.\n\n");
      if (s.repair) wp.type = replacement;
    }

    bool segmentOpen = false;
    bool pointSeen = false;
    bool segmentDone = false;
    bool escortedOpen = false;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      const AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      switch (wp.type) {
        case kWpEscortingRendezvous: {
          if (segmentOpen || segmentDone)
            out.Error(head + ": Waypoints of this type may occur only once per route\n\n");
          const AirFormationRecord* escorted = FindAirFormation(wp.XMLID_target);
          if (!escorted)
            out.Error(head + ": Escorted formation ID='" + wp.XMLID_target + "' not found\n\n");
          else if (!RouteNamesFormation(*escorted, formation.squadName, formation.iXMLID,
                                        kWpEscortedRendezvous))
            out.Error(head + ": Escorted formation ID='" + wp.XMLID_target + "' not expecting escort from " +
                      L + "\n\n");
          segmentOpen = true;
          pointSeen = false;
          break;
        }
        case kWpEscortingPoint:
          if (!segmentOpen)
            out.Error(head + ": Waypoints of this type must follow an " + "EscortingRendezvous" +
                      " waypoint\n\n");
          pointSeen = true;
          break;
        case kWpEscortingDetach:
          if (pointSeen) {
            segmentDone = true;
            segmentOpen = false;
            pointSeen = false;
          } else {
            out.Error(head + ": Waypoints of this type must follow an " + "EscortingPoint" + " waypoint\n\n");
          }
          break;
        case kWpEscortedRendezvous: {
          const AirFormationRecord* escorting = FindAirFormation(wp.XMLID_target);
          if (!escorting)
            out.Error(head + ": Escorting formation ID='" + wp.XMLID_target + "' not found\n\n");
          else if (!RouteNamesFormation(*escorting, formation.squadName, formation.iXMLID,
                                        kWpEscortingRendezvous))
            out.Error(head + ": Escorting formation ID='" + wp.XMLID_target + "' not providing escort to " +
                      L + "\n\n");
          escortedOpen = true;
          break;
        }
        case kWpEscortedDetach:
          if (!escortedOpen)
            out.Error(head + ": A waypoints of this type must follow an " + "EscortedRendezvous" +
                      " waypoint\n\n");
          escortedOpen = false;
          break;
        default:
          if (segmentOpen) {
            out.Error(head + ": Escort segments must contain one" + "EscortingRendezvous" +
                      " waypoint, at least one " + "EscortingPoint" + " waypoint and one " +
                      "EscortingDetach" + " waypoint\n\n");
            segmentDone = true;
            segmentOpen = false;
            pointSeen = false;
          }
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pass 9: TargetID

KdString MissionXML::CheckTargetFormationOrUnit(const KdString& targetId) const {
  if (targetId.IsMissing()) return KdString();
  const int32_t id = targetId.ToInt();
  for (const auto& formation : airFormations) {
    if (!formation->squadName.IsMissing() && formation->squadName.Equals(targetId.CStr(), kNoCase))
      return KdString();
    if (id == kBadInt) continue;
    if (formation->iXMLID == id) return KdString();
    for (const auto& unit : formation->units)
      if (unit->iXMLID == id) return KdString();
  }
  return KdString("Invalid targetID '") + targetId +
         "'. Must match a squad name or a numeric formation or unit ID." + "\n\n";
}

KdString MissionXML::CheckTargetFormation(const KdString& targetId) const {
  if (targetId.IsMissing()) return KdString();
  const int32_t id = targetId.ToInt();
  for (const auto& formation : airFormations) {
    if (!formation->squadName.IsMissing() && formation->squadName.Equals(targetId.CStr(), kNoCase))
      return KdString();
    if (id != kBadInt && formation->iXMLID == id) return KdString();
  }
  return KdString("Invalid TargetID '") + targetId + "'. Must match a squad name or a numeric formation ID." +
         "\n\n";
}

void MissionXML::CheckTargetIDs(const MissionCheckSettings& s, MissionFindings& out) {
  for (size_t f = 0; f < airFormations.size(); ++f) {
    const KdString L = DescribeAirFormation(*airFormations[f], static_cast<int>(f) + 1);
    const auto& waypoints = airFormations[f]->route.waypoints;
    for (size_t w = 0; w < waypoints.size(); ++w) {
      AirWaypointRecord& wp = *waypoints[w];
      const KdString head = L + " " + DescribeWaypoint(wp, static_cast<int>(w) + 1);
      const bool given = !wp.XMLID_target.IsMissing();
      const int32_t t = wp.type;
      if (IsRendezvous(t)) {
        if (!given) {
          out.Error(head + ": 'TargetID' is missing\n\n");
        } else {
          KdString answer = CheckTargetFormation(wp.XMLID_target);
          if (!answer.IsEmpty()) out.Error(head + ": " + answer);
        }
      } else if (t == kWpTakeoff || t == kWpIntercept || t == kWpSearchIntercept) {
        if (!given) continue;
        KdString answer = CheckTargetFormationOrUnit(wp.XMLID_target);
        if (!answer.IsEmpty()) out.Error(head + ": " + answer);
      } else if (((t >= kWpTurn && t <= kWpLandAnywhere) || t == kWpEscortingPoint ||
                  t == kWpEscortingDetach || t == kWpSearchEnd) &&
                 given) {
        out.RepairOrError(s.repair, head + ": 'TargetID' not valid for this waypoint type. removed\n\n",
                          head + ": 'TargetID' not valid for this waypoint type\n\n");
        if (s.repair) wp.XMLID_target = kMissingValue;
      }
    }
  }
}

}  // namespace vrt
