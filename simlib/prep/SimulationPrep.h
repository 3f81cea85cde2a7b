// Simulation preparation: the prepared mission handed to the host before the first frame
// (PrepareSim), the mission's objects made on the first frame with ready terrain
// (PrepareObjects), and the look-ups of the mission's front line.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Mission;
class MissionXML;
class WorldObject;
class CountryXML;
class TerrainXML;
struct PlacementSettings;

// The host clock of a mission date (yyyymmdd) and time (seconds): seconds are dropped.
struct MissionDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};
MissionDateTime DateTimeOfParams(int32_t date, double time_secs);
// The graphics range setting held to 0..20000.
int32_t ClampViewRange(int32_t setting);
// ".\weather\" + the file name of the Weather text without folder and extension + ".xml";
// "weather.xml" when it is unset.
KdString WeatherPath(const KdString& weather);

// Hands the mission to the host: play state, mission state, view range, run flag, date and time,
// then (unless `handOverSuppressed`, the model-view run mode) the world's reset through
// `worldInit`, the mission text, spawn control and spawning; the weather; the game state. A
// refused spawn control ("SpawnControl failed to initialize") or a mission the host did not build
// ("PrepareSim: Mission failed to load") is fatal.
void PrepareSim(const MissionXML& mission, bool handOverSuppressed, const std::function<void()>& worldInit);

// The speed percentage of an absolute speed between the slow (0 %) and fast (100 %) speed, the
// same slope going on up to 1000 %.
double SpeedPercentOf(double speed_mps, double slow_mps, double fast_mps);

// Makes the mission's aircraft, single units and facilities, lets the host read the mission's
// objects, prepares the aircraft and notes how the player starts.
void PrepareObjects(MissionXML& mission, Mission& state, const PlacementSettings& settings);
// The steps of PrepareObjects.
// Every facility of the global layer within the terrain's area, bridges apart, belongs to the
// country that owns the ground it stands on by the mission's front line.
void SetFacilityOwners(const MissionXML& mission, const CountryXML& countries, const TerrainXML& terrain);
void CreateMissionAircraft(MissionXML& mission);
void CreateSingleUnits(MissionXML& mission);
// Each ground formation with units and a route: its group object and its units, standing in a
// column from the route's first waypoint along its first leg, 20 m apart (times the formation's
// OffsetScaleFactor), of the formation's country; each unit knows its formation.
void CreateGroundFormations(MissionXML& mission);
void CreateFacilities(MissionXML& mission);
// playerStartsAirborne and startAltitudeFactor from the player's first waypoint; unchanged
// without a player formation with a route.
void NotePlayerStart(const MissionXML& mission, Mission& state);

// --- The mission's front line (the global mission document's points, in list order).
// The alliance on whose side the position lies (the host's answer), -1 on neither.
int32_t FrontLineSideAt(const KdVec3& position_met);
int32_t FrontLineSideAt(const MissionXML& mission, const KdVec3& position_met);
// The country that owns the ground under the object; -1 for none.
int32_t TerritoryCountry(const WorldObject* object);
int32_t TerritoryCountry(const MissionXML& mission, const CountryXML& countries, const WorldObject* object);
// The same for a country's object at a position in metres.
int32_t TerritoryCountryAt(const MissionXML& mission, const CountryXML& countries, int32_t own,
                           const KdVec3& position_met);
// The country of the ground under a static object or balloon; -1 for a noncombatant or when it
// stands on neither side.
int32_t TerritoryCountryForStatic(const WorldObject* object);
int32_t TerritoryCountryForStatic(const MissionXML& mission, const CountryXML& countries,
                                  const WorldObject* object);
// The nearest front-line point (the first of equally near ones) and its distance: the largest
// double and the zero position when there is none.
double DistanceToFrontLine(const MissionXML& mission, const KdVec3& position_met);
KdVec3 NearestFrontLinePoint(const MissionXML& mission, const KdVec3& position_met);

}  // namespace vrt
