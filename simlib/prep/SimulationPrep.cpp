#include "simlib/prep/SimulationPrep.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "simlib/config/Country.h"
#include "simlib/config/Terrain.h"
#include "simlib/core/CProfile.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/WorldPos.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/Mission.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/prep/AircraftPrep.h"
#include "simlib/prep/Facility.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/prep/SimulationPrepLayer.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kMaxViewRange = 20000;
// A noncombatant's unit type mask: type word 0, kind word 1.
constexpr UnitTypeMask kNoncombatantMask{0, 1};

// One of the host's roles; simulation preparation cannot run without it.
template <class Role>
Role& Need(Role* role) {
  if (role == nullptr) MissionLog().Exception("simulation preparation without a host");
  return *role;
}

// The host's integer position: north and altitude in 1/128 m, east in longitude units; each
// truncated toward zero.
void ToHostTriple(const KdVec3& v, int32_t out[3]) {
  const WorldPos p = WorldPos::FromMetres(v);
  out[0] = p.north;
  out[1] = static_cast<int32_t>(p.longitude);
  out[2] = p.altitude;
}

// Metres of an object's host position; east positions west of the reference stay negative.
KdVec3 MetresOfObject(const WorldObject& object) {
  const WorldPos& p = object.position;
  return KdVec3{static_cast<int32_t>(p.longitude) * kMetresPerLongitudeUnit, p.altitude / kHostUnitsPerMetre,
                p.north / kHostUnitsPerMetre, 0.0};
}

const KdVec3* FindNearest(const MissionXML& mission, const KdVec3& position, double& distance) {
  distance = DBL_MAX;
  const KdVec3* best = nullptr;
  for (const auto& point : mission.xmiFrontLine) {
    const double d = (point->position - position).Length();
    if (d < distance) {
      distance = d;
      best = &point->position;
    }
  }
  return best;
}

int32_t FirstCountryOfAlliance(const CountryXML& countries, int32_t alliance) {
  return countries.FirstCountryIndexOfAlliance(alliance);
}

bool DefaultSpeedRange(const KdString& type, double& slow, double& fast) {
  const FlightModel* fm = FindFM(type.CStr());
  if (fm == nullptr) return false;
  const double weight = fm->weights ? fm->weights->grossWeight_lbs : 0.0;
  slow = fm->SlowSpeed_mps(0.0, weight);
  fast = fm->FastSpeed_mps(0.0, weight);
  return true;
}

}  // namespace

MissionDateTime DateTimeOfParams(int32_t date, double time_secs) {
  MissionDateTime t;
  t.year = date / 10000;
  t.month = date % 10000 / 100;
  t.day = date % 100;
  const int32_t seconds = static_cast<int32_t>(time_secs);
  t.hour = seconds / 3600;
  t.minute = seconds % 3600 / 60;
  return t;
}

int32_t ClampViewRange(int32_t setting) {
  if (setting < 0) return 0;
  return setting > kMaxViewRange ? kMaxViewRange : setting;
}

KdString WeatherPath(const KdString& weather) {
  const KdString name = weather.IsMissing() ? KdString("weather.xml") : weather;
  return KdString(".\\weather\\") + KdPathParts(name).name + ".xml";
}

void PrepareSim(const MissionXML& mission, bool handOverSuppressed, const std::function<void()>& worldInit) {
  HostMission& host = Need(Hosts().mission);
  HostProcess& program = Need(Hosts().process);
  HostWindow& window = Need(Hosts().window);
  HostWeather& weather = Need(Hosts().weather);
  host.SetPlayState(2);
  program.AddManager(program.LookupNamedObject("MissionState"));
  host.StartMissionState();
  const int32_t range = ClampViewRange(window.ViewRangeSetting());
  window.ApplyViewRange(range, range / 2, range * 3 / 4);
  host.SetRunFlag(1);
  // A mission without a date leaves the host's clock as it is; without a time it starts at 0:00.
  if (mission.params.date != kUnsetInt) {
    const double time = mission.params.time == kUnsetDouble ? 0.0 : mission.params.time;
    const MissionDateTime t = DateTimeOfParams(mission.params.date, time);
    program.SetDateTime(t.year, t.month, t.day, t.hour, t.minute);
  }
  if (!handOverSuppressed) {
    if (worldInit) worldInit();
    (void)host.LoadMissionDocument(mission.missionText.CStr());
    if (!host.InitSpawnControl()) MissionLog().Exception("SpawnControl failed to initialize");
    host.EnableSpawning();
  }
  (void)weather.LoadWeather(WeatherPath(mission.params.weather).CStr());
  host.SetGameState(5);
  if (!host.MissionLoaded()) MissionLog().Exception("PrepareSim: Mission failed to load");
  host.FinishMissionHandOver();
}

double SpeedPercentOf(double v, double slow, double fast) {
  if (v <= fast) return InterpClamped(v, slow, fast, 0.0, 100.0);
  return InterpClamped(v, slow, fast + 9.0 * (fast - slow), 0.0, 1000.0);
}

void CreateMissionAircraft(MissionXML& mission) {
  MissionPrepServices& services = TheMissionPrepServices();
  for (auto& f : mission.airFormations) {
    if (f->units.empty() || f->route.waypoints.empty()) continue;
    for (auto& unit : f->units)
      if (services.makeAircraft) services.makeAircraft(*f, *unit);
  }
  for (auto& f : mission.airFormations) {
    if (f->units.empty() || f->route.waypoints.empty()) continue;
    // The leader's flight model sets the scale of every percentage of the route.
    const KdString& leaderType = f->units.front()->type;
    double slow = 0.0;
    double fast = 0.0;
    const bool known = services.speedRange ? services.speedRange(leaderType, slow, fast)
                                           : DefaultSpeedRange(leaderType, slow, fast);
    if (!known) continue;
    for (auto& w : f->route.waypoints)
      if (w->speed_pct == kUnsetDouble && w->speed_abs != kUnsetDouble)
        w->speed_pct = SpeedPercentOf(w->speed_abs, slow, fast);
  }
}

namespace {

// A mission unit placed in the world; null when the unit data does not know its type.
WorldObject* PlaceMissionUnit(SingleUnitRecord& record) {
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  WorldObject* object = CreateWorldObjectByUnitName(record.type);
  if (object == nullptr) return nullptr;
  // A mission's unit has no altitude: it stands on the ground where it is placed, not at sea
  // level under hills, where nothing could strike it.
  record.position.y = TerrainHeightAt_met(record.position);
  if (auto* placed = dynamic_cast<StaticObject*>(object)) {
    placed->InitFromUnitRecord(record, 0.0, 0.0);
    return placed;
  }
  // Vehicles, ships and the like come unplaced and outside the world.
  if (object->objectId == 0) TheObjectWorld().AddObject(object);
  object->SetPosition_met(record.position);
  object->SetOrientation_deg(0.0, 0.0, record.heading_deg == kUnsetDouble ? 0.0 : record.heading_deg);
  if (record.iXMLID != kUnsetInt)
    TheObjectWorld().AssignObjectID(static_cast<uint32_t>(record.iXMLID), object->objectId);
  object->SetName(record.type);
  if (auto* moving = dynamic_cast<MObj*>(object))
    moving->countryIndex = makers.countryIndex ? makers.countryIndex(record.country) : -1;
  object->inHostWorld = true;
  if (object->model) object->ApplyPlacement();
  return object;
}

}  // namespace

void CreateSingleUnits(MissionXML& mission) {
  for (const auto& record : mission.singleUnits) PlaceMissionUnit(*record);
}

void CreateGroundFormations(MissionXML& mission) {
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  // The host drives a ground formation along its route; ours stand where the route begins, in a
  // column along its first leg.
  constexpr double kSpacing_met = 20.0;
  for (const auto& record : mission.groundFormations) {
    if (record->units.empty() || record->route.waypoints.empty()) continue;
    const KdVec3 start = record->route.waypoints.front()->position;
    const KdVec3 next = record->route.waypoints.size() > 1 ? record->route.waypoints[1]->position : start;
    const double length = std::hypot(next.x - start.x, next.z - start.z);
    const double east = length > 0.0 ? (next.x - start.x) / length : 0.0;
    const double north = length > 0.0 ? (next.z - start.z) / length : 1.0;
    const double heading_deg = std::atan2(east, north) * 180.0 / 3.14159265358979323846;
    // A scale outside what an air formation may have (0 to 10) spaces the column as 1 does.
    double scale = record->offsetScaleFactor == kUnsetDouble ? 1.0 : record->offsetScaleFactor;
    if (!(scale >= 0.0 && scale <= 10.0)) scale = 1.0;
    auto* formation = new GroundFormation();
    formation->countryIndex = record->country.IsMissing() ? -1
                              : makers.countryIndex       ? makers.countryIndex(record->country)
                                                    : GlobalCountryXML().FindCountryIndex(record->country);
    formation->name = "GroundFormation";
    TheObjectWorld().AddObject(formation);
    formation->SetPosition_met(KdVec3{start.x, TerrainHeightAt_met(start), start.z, 0.0});
    formation->SetOrientation_deg(0.0, 0.0, heading_deg);
    if (record->iXMLID != kUnsetInt)
      TheObjectWorld().AssignObjectID(static_cast<uint32_t>(record->iXMLID), formation->objectId);
    formation->inHostWorld = true;
    for (size_t i = 0; i < record->units.size(); ++i) {
      const GroundUnitRecord& unit = *record->units[i];
      SingleUnitRecord member;
      member.iXMLID = unit.iXMLID;
      member.type = unit.type;
      member.country = record->country;
      member.heading_deg = heading_deg;
      const double back = static_cast<double>(i) * kSpacing_met * scale;
      member.position = KdVec3{start.x - east * back, 0.0, start.z - north * back, 0.0};
      WorldObject* object = PlaceMissionUnit(member);
      if (object == nullptr) continue;
      if (auto* placed = dynamic_cast<StaticObject*>(object)) placed->countryIndex = formation->countryIndex;
      if (auto* moving = dynamic_cast<MObj*>(object)) moving->countryIndex = formation->countryIndex;
      object->groundFormationId = formation->objectId;
      formation->memberIds.push_back(object->objectId);
    }
  }
}

void CreateFacilities(MissionXML& mission) {
  const MissionPrepServices& services = TheMissionPrepServices();
  for (const auto& record : mission.facilities) {
    if (services.makeFacility) {
      services.makeFacility(*record);
    } else if (Facility* facility = Facility::Factory(nullptr)) {
      facility->InitFromXml(*record);
    }
  }
}

void NotePlayerStart(const MissionXML& mission, Mission& state) {
  const AirFormationRecord* player = mission.FindPlayerFormation();
  if (player == nullptr || player->route.waypoints.empty()) return;
  const AirWaypointRecord& first = *player->route.waypoints.front();
  state.playerStartsAirborne = first.type != kWpTakeoff;
  const double alt = first.alt_met == kUnsetDouble ? 0.0 : first.alt_met;
  state.startAltitudeFactor = InterpClamped(alt, 1000.0, 5000.0, 1.0, 0.5);
}

void SetFacilityOwners(const MissionXML& mission, const CountryXML& countries, const TerrainXML& terrain) {
  KD_PROFILE_SCOPE("SetFacilityOwners");
  if (terrain.QuadTreeRootDim == kUnsetInt) return;
  ForEachLayerFacilityNear(terrain.Origin, terrain.QuadTreeRootDim, [&](LayerFacility& facility) {
    KD_PROFILE_SCOPE("SetOwnerCallBack");
    if (KdString(facility.name.c_str()).Equals("bridge", kNoCase)) {
      KD_PROFILE_SCOPE("SetOwnerCallBack: 'bridge' ignored");
      return;
    }
    facility.countryIndex =
        TerritoryCountryAt(mission, countries, facility.countryIndex, facility.position.ToMetres());
  });
}

void PrepareObjects(MissionXML& mission, Mission& state, const PlacementSettings& settings) {
  HostMission& host = Need(Hosts().mission);
  PreparedFlights().clear();
  ResetAirLaunchHeight();
  if (const auto& newMission = TheMissionPrepServices().newMission) newMission();
  SetFacilityOwners(mission, GlobalCountryXML(), GlobalTerrainXML());
  CreateMissionAircraft(mission);
  CreateSingleUnits(mission);
  CreateGroundFormations(mission);
  CreateFacilities(mission);
  host.ReadMissionObjects(mission.missionText.CStr());
  PrepareAircraft(mission, settings);
  NotePlayerStart(mission, state);
  host.AfterMissionObjects();
}

int32_t FrontLineSideAt(const MissionXML& mission, const KdVec3& position) {
  std::vector<int32_t> line;
  line.reserve(mission.xmiFrontLine.size() * 3);
  for (const auto& point : mission.xmiFrontLine) {
    int32_t p[3];
    ToHostTriple(point->position, p);
    line.insert(line.end(), p, p + 3);
  }
  int32_t at[3];
  ToHostTriple(position, at);
  return Need(Hosts().terrain).FrontLineSide(line.data(), mission.xmiFrontLine.size(), at);
}

int32_t FrontLineSideAt(const KdVec3& position) { return FrontLineSideAt(GlobalMissionXML(), position); }

int32_t TerritoryCountryAt(const MissionXML& mission, const CountryXML& countries, int32_t own,
                           const KdVec3& position_met) {
  const int32_t side = FrontLineSideAt(mission, position_met);
  if (side == -1 || side == countries.AllianceIndexOfCountry(own)) return own;
  return FirstCountryOfAlliance(countries, side);
}

int32_t TerritoryCountry(const MissionXML& mission, const CountryXML& countries, const WorldObject* object) {
  if (object == nullptr) return -1;
  return TerritoryCountryAt(mission, countries, object->GetCountryIndex(), MetresOfObject(*object));
}

int32_t TerritoryCountry(const WorldObject* object) {
  return TerritoryCountry(GlobalMissionXML(), GlobalCountryXML(), object);
}

int32_t TerritoryCountryForStatic(const MissionXML& mission, const CountryXML& countries,
                                  const WorldObject* object) {
  if (object == nullptr) return -1;
  // A unit of a facility belongs to whoever holds the facility.
  if (object->facilityId != 0)
    if (const WorldObject* facility = TheObjectWorld().GetObjectByID(object->facilityId))
      return facility->GetCountryIndex();
  if (object->unitData && object->unitData->category == kNoncombatantMask) return -1;
  const int32_t side = FrontLineSideAt(mission, MetresOfObject(*object));
  return side == -1 ? -1 : FirstCountryOfAlliance(countries, side);
}

int32_t TerritoryCountryForStatic(const WorldObject* object) {
  return TerritoryCountryForStatic(GlobalMissionXML(), GlobalCountryXML(), object);
}

double DistanceToFrontLine(const MissionXML& mission, const KdVec3& position) {
  double distance = 0.0;
  FindNearest(mission, position, distance);
  return distance;
}

KdVec3 NearestFrontLinePoint(const MissionXML& mission, const KdVec3& position) {
  double distance = 0.0;
  const KdVec3* best = FindNearest(mission, position, distance);
  return best ? *best : KdVec3{};
}

}  // namespace vrt
