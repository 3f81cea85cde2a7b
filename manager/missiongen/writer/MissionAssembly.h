#pragma once
// The mission assembly run when the player accepts the briefing: the day's air activity, the head,
// the player's flight (or the training flight), the AI flights in their fixed order, the front
// lines, the ground spawn facilities and the close, with the generator's log block and the
// men-and-material summary in the run log. The file itself is written afterwards
// (WriteMissionFile) only while GNextEventAdvance is clear.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/missiongen/writer/FrontLineStatus.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "manager/missiongen/writer/TrainingFlight.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

// The activity figures and the values the generator's log block shows. The four figures marked
// "rescaled" hold the ratings before and the flight counts after the assembly.
struct AirActivityValues {
  int16_t GFriendlyAirActivity = 0;    // rescaled
  int16_t GEnemyAirActivity = 0;       // rescaled
  int16_t GFriendlyBomberFlights = 0;  // rescaled
  int16_t GEnemyBomberFlights = 0;     // rescaled
  int16_t GCampaignAirDensity = 5;
  int16_t GWeatherAirFactor = 2;
  std::string GSeason;
  std::string GAirwarName;
  int16_t GFriendlyAceFlightSize = 0;
  int16_t GFriendlyRegularsMin = 0;
  int16_t GFriendlyRegularsMax = 0;
  int16_t GFriendlyBombersMin = 0;
  int16_t GFriendlyBombersMax = 0;
  int16_t GEnemyAceFlightSize = 0;
  int16_t GEnemyRegularsMin = 0;
  int16_t GEnemyRegularsMax = 0;
  int16_t GEnemyBombersMin = 0;
  int16_t GEnemyBombersMax = 0;
  std::string GSquadronAttitude;
  std::string GSquadronMorale;
  int16_t GAlliedAirAttitude = 0;
  int16_t GGermanAirAttitude = 0;
  int16_t EnemySquadsInRegion = 0;  // GEnemySquadsInRegion(0)
};

// The day's plan as the assembly reads it.
struct AssemblyValues {
  MissionHeadValues Head;
  FacilityValues Facilities;
  FrontLineValues FrontLine;
  AirActivityValues Activity;
  int16_t GCampaignHour = 0;
  int16_t GPilotInTraining = 0;
  int16_t GPlayerScriptActive = 0;
  int16_t GAIScriptActive = 0;
  int16_t GFlightAFlies = 0;
  int16_t GTargetFieldGAIFlight = 0;
  std::string GMissionType;
  std::string GMissionCategory;
  int16_t GSquadronSecondType = 0;
  std::string GPlayerRegion;
  std::string TargetRegion;
  TrainingFlightValues Training;
};

// The flight writers and AI flight builders the assembly calls. Each of the 19 must be given: the
// assembly writes no mission while one is missing (a writer for a flight the caller never writes is
// a named no-op). The training flight is built in; the others arrive with their own writers. The
// training course points and the front search are optional, each with the assembly's own default.
struct MissionFlightWriters {
  std::function<void(MissionForm&)> MissionPlayerFlight;
  std::function<void(MissionForm&)> PlayerScriptedFlight;
  std::function<void(MissionForm&)> AFlight;
  HomeFieldCoursePoints TrainingCoursePoints;
  NearestFrontSearch NearestFront;

  std::function<void(MissionForm&)> SetupMissionAIScriptFlights;
  std::function<void(MissionForm&)> OtherFriendlyAceFlights;
  std::function<void(MissionForm&)> OtherFighterGAIFlights;
  std::function<void(MissionForm&)> OtherFriendlyFighterFlights;
  std::function<void(MissionForm&)> OtherFriendlyFighterDelayedFlights;
  std::function<void(MissionForm&)> OtherFriendlyBomberFlights;
  std::function<void(MissionForm&)> OtherFriendlyBomberDelayedFlights;
  std::function<void(MissionForm&)> MissionEnemyFlights;
  std::function<void(MissionForm&)> MissionEnemyAceFlight;
  std::function<void(MissionForm&)> OtherEnemyAceFlights;
  std::function<void(MissionForm&)> OtherEnemyFighterGAIFlights;
  std::function<void(MissionForm&)> OtherEnemyFighterFlights;
  std::function<void(MissionForm&)> OtherEnemyFighterDelayedFlights;
  std::function<void(MissionForm&)> OtherEnemyBomberFlights;
  std::function<void(MissionForm&)> OtherEnemyBomberDelayedFlights;
  std::function<void(MissionForm&)> OtherFighterGAIFlightsAtTarget;

  // The deployed-aircraft ledgers of the briefing, for the summary (none: empty lists).
  const std::vector<std::string>* FriendlyAircraftDeployed = nullptr;
  const std::vector<std::string>* EnemyAircraftDeployed = nullptr;
};

// Every flight writer of the set by name, in the assembly's order of declaration (a new writer does
// not compile until it is named here).
struct NamedFlightWriter {
  std::string_view name;
  std::function<void(MissionForm&)> MissionFlightWriters::*writer;
};
const std::vector<NamedFlightWriter>& FlightWriterNames();
// The names of the writers the set does not give, in that order.
std::vector<std::string_view> MissingFlightWriters(const MissionFlightWriters& writers);

// The region filters that the AI builders read.
struct RegionFilters {
  std::string FriendlyFighterRegion;
  std::string FriendlyBomberRegion;
  std::string EnemyFighterRegion;
  std::string EnemyBomberRegion;
};

inline constexpr std::string_view kFatalMissionText = "Fatal error creating mission xml file......";
inline constexpr std::string_view kNoPlayerUnitText =
    "The mission has no player aircraft - the mission file cannot be created.";

// Builds form.MissionXmlText and the run-log output. Sets GNextEventAdvance on a failure, and when
// the finished mission does not hold exactly one player unit. `values.Activity` is rescaled in place;
// `waypoint1Lat`/`Lon` are the briefing's Waypoint 1 texts.
void CreateMissionFile(AppContext& ctx, WriterState& state, MissionForm& form, AssemblyValues& values,
                       const MissionFlightWriters& writers, RegionFilters& filters, std::string& waypoint1Lat,
                       std::string& waypoint1Lon);

// The flight counts of the day (steps of the activity rules, for tests and the log).
struct ActivityCounts {
  int16_t F = 0, E = 0, FB = 0, EB = 0, w = 0;
  int16_t FAfterDensity = 0, EAfterDensity = 0;
};
ActivityCounts DayActivity(int16_t friendlyRating, int16_t enemyRating, int16_t density, int16_t weather);

}  // namespace drav::missiongen
