#include "simlib/ai/pilot/DisplayUnits.h"

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

// The nautical mile the displays have always used.
constexpr double kFeetPerNauticalMile = 6077.67;
constexpr double kMphPerMps = 2.23693181818182;

bool metricUnits = false;

double NauticalMiles(double metres) { return metres * kFeetPerMetre / kFeetPerNauticalMile; }

}  // namespace

bool DisplayUnitsMetric() { return metricUnits; }
void SetDisplayUnitsMetric(bool metric) { metricUnits = metric; }

KdString DistanceText(double m) {
  if (metricUnits) return KdString(m / 1000.0, m < 10000.0 ? "%.1f km" : "%.0f km");
  const double nm = NauticalMiles(m);
  return KdString(nm, nm < 6.0 ? "%.1f NM" : "%.0f NM");
}

KdString ShortDistanceText(double m) {
  return metricUnits ? KdString(m, "%.0f m") : KdString(m * kFeetPerMetre / 3.0, "%.0f yd");
}

KdString RangeText(double m) {
  const bool far = metricUnits ? m > 1500.0 : NauticalMiles(m) > 1.0;
  return far ? DistanceText(m) : ShortDistanceText(m);
}

KdString AltitudeText(double m) {
  return metricUnits ? KdString(m, "%.0f m") : KdString(m * kFeetPerMetre, "%.0f ft");
}

KdString SpeedText(double v) {
  return metricUnits ? KdString(v / 1000.0 * 3600.0, "%.0f kph") : KdString(v * kMphPerMps, "%.0f mph");
}

KdString TextOrEmpty(const KdString& text) { return text.IsMissing() ? KdString() : text; }

KdString UnitDisplayName(const WorldObject& object) {
  const UnitDefinition* unit = object.unitData;
  if (!unit) return KdString();
  return KdString(unit->shortName.empty() ? unit->fileName.c_str() : unit->shortName.c_str());
}

KdString TacticTargetName(const AirFormationRecord& formation) {
  KdString name = TextOrEmpty(formation.squadName);
  if (!name.IsEmpty()) return name;
  const AI_Formation* flight = formation.aiFormation;
  if (flight && flight->ac_leader) return UnitDisplayName(*flight->ac_leader);
  return KdString();
}

}  // namespace vrt
