#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drav::planner {

// Program-wide variables of the mission planner: the day's mission type and its texts, the
// altitudes of the course, the target as the search leaves it, the loadouts and the escort pairing,
// and the few inputs of the mission scripts and the weather that no other subsystem declares yet.
// Flags are -1/0; altitudes whole metres.
struct PlannerFields {
  using Text = std::string;

  // The mission type of the day.
  Text GMissionCategory;
  Text GMissionBrief;
  Text GMissionRouteStyle;
  Text GMissionRouteEnd;
  Text GMissionTargetType;
  int16_t GMissionActivityMatch = 0;
  int16_t GPoorWeatherOps = 0;
  int16_t GPoorWeatherAIFlights = 0;
  int16_t GPoorWeatherPlayerFlight = 0;
  int16_t GLoiterMinutes = 0;
  Text GLastMissionType;
  int16_t GLastMissionTypeNumber = 0;
  Text GRequestedMissionType;
  Text GSquadMissionsFileType;
  int16_t GTrainingMissionType = 0;
  int16_t GTrainingObserverSeat = 0;

  // Altitudes of the course.
  int16_t GTargetAlt = 0;
  int16_t GWaypoint1Alt = 0;
  int16_t GWaypoint2Alt = 0;
  int16_t GCircleUpAlt = 0;
  int16_t GCircleDownAlt = 0;
  int16_t GEscortAttachAlt = 0;
  int16_t GEscortDetachAlt = 0;
  int16_t GMinWaypointAlt = 500;
  int16_t GCameraAltitudeLock = 0;

  // The home field on the period map image, in pixels.
  double GHomeFieldMapX = 0;
  double GHomeFieldMapY = 0;

  // The target.
  Text GTargetType;
  Text GTargetFrontLat, GTargetFrontLon;
  double GTargetSearchRangeMiles = 0;
  int16_t GFrontPatrolPointMiles = 0;

  // Message-bag drop, loadouts, recommendations.
  int16_t GFlightsPlanned = 0;
  Text GNoteDropLat, GNoteDropLon;
  int16_t GRecommendRadio = 0;
  int16_t GRecommendCamera = 0;
  int16_t GRecommendNotebook = 0;
  Text GRecommendedLoadout;
  std::array<int16_t, 2> GPlayerLoadout{};
  // The loadout of each member of the player's flight and the payload of each member of flight A,
  // by airman position (1 to 16; entry 0 unused).
  std::array<int16_t, 17> GFlightAPayload{}, GFlightLoadouts{};

  // The escort pairing.
  Text GEscortSquadron;
  Text GEscortCraftName;
  int16_t GEscortSharesHomeField = 0;

  // Inputs of the mission scripts and the weather that the planner reads.
  int16_t GAIScriptActive = 0;
  Text GAIScriptMissionType;
  Text GAIScriptMissionDetail;
  Text GAIScriptTargetKind;
  Text GAIScriptTargetName;
  Text GPlayerScriptMissionType;
  Text GPlayerScriptMissionDetail;
  Text GPlayerScriptTargetKind;
  int16_t GRegionMinAltitude = 500;
  int16_t GSquadronNoActivity = 0;
  int16_t GMaxFlightSize = 12;
  // The flight density of the mission assembly (1 to 10): the level of the gameplay options' chosen
  // air activity button; the weather's air factor of the day is the weather's GWeatherAirActivity.
  int16_t GCampaignAirDensity = 5;

  // The mission scripts of the day: the player script's flag (-1: the script sets the flight sizes)
  // and its pilot counts, which the roster reads; the AI script's craft, nation and region are the
  // world services'.
  int16_t GScriptFlightSizes = 0;
  Text GScriptFlightAPilots;
  Text GScriptFlightBPilots;
  Text GPlayerScriptTargetNation;
  Text GPlayerScriptTargetRegion;
  Text GPlayerScriptTargetName;
  Text GAIScriptDescription;
  Text GAIScriptDirective;
  Text GAIScriptStart;  // "Ground" or "Air"
  Text GAIScriptStartLat, GAIScriptStartLon;
  Text GAIScriptFlightSize;
  Text GAIScriptTargetNation;
  Text GAIScriptServiceType;
  Text GAIScriptAltitude;  // metres, as text
  Text GAIScriptBaseRegion;
  Text GAIScriptBaseField;
  Text GAIScriptSecondTargetName;
  std::array<Text, 16> GAIScriptSquadrons{};
  int16_t GAIScriptSquadronCount = 0;

  // The player's course: the start point of the flights beside the player's, the flying time to the
  // target, the player's air-start choice (-1: start in the air) and the day's wind.
  Text GFlightStartLat, GFlightStartLon;
  int16_t GTimeToTargetMinutes = 0;
  int16_t GNoAirStart = 0;
  int16_t GWindKnots = 0;
  Text GWindDescription;
};

class MissionPlanner;
class RosterLoadoutsHandOver;
// Defined by the tests only (tests/support/PlannerByHand.h), for the cases no producer makes.
struct PlannerByHand;

// The planner's code (MissionPlanner) writes these; the briefing, the options, the weather, the
// hand-over and the wiring change them only through the named operations; everyone reads them
// through Plan().
class PlannerVars {
 public:
  using Text = PlannerFields::Text;
  const PlannerFields& Plan() const { return f_; }

  // The mission the player asked for ("Lone Wolf Mission"), which the planner plans next.
  void RequestMission(const Text& type) { f_.GRequestedMissionType = type; }
  // One of the course's altitudes, as the player steps it in the briefing.
  void SetCourseAltitude(int16_t PlannerFields::*altitude, int16_t metres) { f_.*altitude = metres; }
  // The target is flown at waypoint 2's altitude: a change of either is the other's.
  void TargetAltChanged() { f_.GWaypoint2Alt = f_.GTargetAlt; }
  void Waypoint2AltChanged() { f_.GTargetAlt = f_.GWaypoint2Alt; }
  // The squadron's target radius as its record gives it, which the day's target search then clamps
  // and widens.
  void SetTargetRadius(double miles) { f_.GTargetSearchRangeMiles = miles; }
  // The loadout the player chose for his own machine (0: the standard one).
  void ChoosePlayerLoadout(int16_t loadout) { f_.GPlayerLoadout[0] = loadout; }
  // The loadouts the player chose for his personal wingman and for a member of his flight.
  void ChooseWingmanLoadout(int16_t loadout) { f_.GPlayerLoadout[1] = loadout; }
  void ChooseMemberLoadout(std::size_t member, int16_t loadout) { f_.GFlightLoadouts[member] = loadout; }
  // The player carries no payload: an item he chose is not available (its place goes to the notebook).
  void NoPlayerLoadout() { f_.GPlayerLoadout[0] = 0; }
  // The plan's briefing and escort texts of a flight judged after a restart, kept with the flight.
  void RestoreBrief(const Text& brief, const Text& escortCraft, const Text& escortSquadron,
                    const Text& targetKind) {
    f_.GMissionBrief = brief;
    f_.GMissionTargetType = targetKind;
    f_.GEscortCraftName = escortCraft;
    f_.GEscortSquadron = escortSquadron;
  }
  // The player's region's altitude floor, in metres, as the day sets it for the flight builders.
  void SetRegionFloor(int16_t metres) { f_.GRegionMinAltitude = metres; }
  // The flight density the gameplay options' air activity button gives.
  void SetCampaignAirDensity(int16_t density) { f_.GCampaignAirDensity = density; }
  // The day's wind at the base in knots and words, as the weather leaves it.
  void SetDayWind(int16_t knots, const Text& description) {
    f_.GWindKnots = knots;
    f_.GWindDescription = description;
  }
  void ChooseAirStart(bool inTheAir) { f_.GNoAirStart = inTheAir ? -1 : 0; }

 private:
  friend class MissionPlanner;
  friend class RosterLoadoutsHandOver;
  friend struct PlannerByHand;
  PlannerFields f_;
};

// The one way the duty roster keeps the flights' loadout columns with their members: it clears a
// position's loadout and moves it with the airman when it orders a flight, so it is handed the two
// columns (flight A's GFlightAPayload, the player's flight's GFlightLoadouts) and nothing else.
class RosterLoadoutsHandOver {
 public:
  using Column = std::array<int16_t, 17>;
  explicit RosterLoadoutsHandOver(PlannerVars& vars) : vars_(vars) {}
  Column& FlightA() { return vars_.f_.GFlightAPayload; }
  Column& FlightB() { return vars_.f_.GFlightLoadouts; }

 private:
  PlannerVars& vars_;
};

}  // namespace drav::planner
