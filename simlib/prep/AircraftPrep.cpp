#include "simlib/prep/AircraftPrep.h"

#include "simlib/config/Country.h"
#include "simlib/config/Formations.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

bool Takes(const AirFormationRecord& f) { return !f.units.empty() && !f.route.waypoints.empty(); }

AirfieldMgr* SearchField(const AirFormationRecord& f, const AirWaypointRecord& waypoint, const char* label) {
  const MissionPrepServices& services = TheMissionPrepServices();
  if (!services.findAirfield) return nullptr;
  const int32_t country = GlobalCountryXML().FindCountryIndex(f.country);
  const int kind = AirfieldKindOf(f.units.front()->type);
  return services.findAirfield(country, waypoint.position, kAirfieldSearchRadius_met, label, kind);
}

// The mission text in the mission log once, framed by two empty lines on each side.
void LogMissionTextOnce(const MissionXML& mission) {
  XmlBool& logged = SimulationXML().dev.logMissionFile;
  if (logged.IsTrue()) return;
  LOG& log = MissionLog();
  KdString text = mission.missionText;
  text.Replace("\r\n", "\n", 0, kExactCase);
  log.Write("");
  log.Write("");
  log.Write(text.CStr());
  log.Write("");
  log.Write("");
  logged = XmlBool{1, 0};
}

}  // namespace

KdString AircraftInitFailureText(int formation, int formationCount, int unit, int unitCount,
                                 const KdString& type) {
  return KdString("Aircraft failed to initialize for mission\n\n") + "Formation " +
         KdString(formation, "%d") + " of " + KdString(formationCount, "%d") + "Unit " +
         KdString(unit, "%d") + " of " + KdString(unitCount, "%d") + "Type '" + type + "'";
}

void FindFlightAirfields(MissionXML& mission) {
  const MissionPrepServices& services = TheMissionPrepServices();
  for (auto& f : mission.airFormations) {
    if (!Takes(*f) || f->route.waypoints.front()->type != kWpTakeoff) continue;
    AirfieldMgr* field =
        SearchField(*f, *f->route.waypoints.front(), "Mission::PrepareAircraft takeoff field");
    FieldsOf(*f).takeoffField = field;
    if (field && services.registerForTakeoff) services.registerForTakeoff(field, *f);
  }
  for (auto& f : mission.airFormations) {
    if (!Takes(*f) || f->route.waypoints.back()->type != kWpLanding) continue;
    FieldsOf(*f).landingField =
        SearchField(*f, *f->route.waypoints.back(), "Mission::PrepareAircraft landing field");
  }
}

void LayOutFormations(MissionXML& mission) {
  const MissionPrepServices& services = TheMissionPrepServices();
  const int formationCount = static_cast<int>(mission.airFormations.size());
  for (int i = 0; i < formationCount; ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    if (!Takes(f)) continue;
    const int count = static_cast<int>(f.units.size());
    KdArray<KdVec3> offsets;
    int16_t extendsRight = 0;
    FormationLayouts().MakePositions(f.layout, offsets, count, extendsRight);
    FieldsOf(f).extendsRight = extendsRight != 0;
    const double scale = f.offsetScaleFactor == kUnsetDouble ? 1.0 : f.offsetScaleFactor;
    for (int j = 0; j < count; ++j) {
      AirUnitRecord& unit = *f.units[j];
      KdVec3 offset = j < offsets.Size() ? offsets[j] * scale : KdVec3{};
      offset.w = 0.0;
      unit.formationOffset = offset;
      WorldObject* aircraft = TheObjectWorld().GetAircraftForRecord(unit);
      const bool ready = services.initAircraft ? services.initAircraft(aircraft, f, unit, j) : true;
      if (ready) continue;
      LogMissionTextOnce(mission);
      MissionLog().Exception(AircraftInitFailureText(i + 1, formationCount, j + 1, count, unit.type));
    }
  }
}

void InitFlights(MissionXML& mission) {
  const MissionPrepServices& services = TheMissionPrepServices();
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    if (!Takes(f) || !services.initFlight || services.initFlight(f)) continue;
    MissionLog().Exception(KdString("AI formation ") + KdString(int(i) + 1, "%d") +
                           " failed to initialize for mission\n\n");
  }
}

void StartFlights(MissionXML& mission) {
  const MissionPrepServices& services = TheMissionPrepServices();
  if (!services.startRoute) return;
  for (auto& f : mission.airFormations)
    if (Takes(*f)) services.startRoute(*f);
}

void PrepareAircraft(MissionXML& mission, const PlacementSettings& settings) {
  FindFlightAirfields(mission);
  ReportTakeoffFields(mission, settings);
  if (const auto& schedule = TheMissionPrepServices().scheduleAllTakeoffs) schedule();
  LayOutFormations(mission);
  InitFlights(mission);
  ReportFieldPlacement(mission, settings);
  StartFlights(mission);
}

}  // namespace vrt
