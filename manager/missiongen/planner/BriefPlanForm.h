#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "manager/missiongen/writer/CompanionFlight.h"
#include "manager/missiongen/writer/EscortPoints.h"

namespace drav::planner {

// The briefing screen's plan state: the form variables the mission planner fills and the captions
// and control states of the briefing that follow from the plan. It outlives the screen's window,
// as form variables do; the briefing screen owns one and shows what it holds.
struct BriefPlanForm {
  using Text = std::string;

  // Map frame in degrees and the whole period map image in pixels.
  double MapWestLon = -7.0, MapEastLon = 14.0, MapNorthLat = 55.0, MapSouthLat = 41.0;
  double MapLonSpan = 21.0, MapLatSpan = 14.0;
  int16_t MapImageWidth = 8140, MapImageHeight = 8120;
  double HomeFieldImageX = 0, HomeFieldImageY = 0;
  double CentreOpsImageX = 0, CentreOpsImageY = 0;
  double CentreImageX = 0, CentreImageY = 0;

  // The mission type record taken.
  int16_t MissionTypeNumber = 0;
  Text MissionTypeKey;
  Text MissionDetailText;
  Text TargetTerritory;
  Text PlayerDirective;
  Text TargetType1, TargetType2, TargetType3, TargetType4;
  Text RecordEndLine;
  std::array<Text, 3> SquadActivities{};
  int16_t FighterTypesForBomberSquad = 0;
  int16_t BomberTypesForDualSquad = 0;
  int16_t TargetTypeIndex = 1;
  int16_t RandomRoll = 0;
  int16_t MissionTypeTries = 0;  // the draw loop's try counter, shared with the escort search

  // Altitude of the flight in metres.
  int16_t MissionAltitude = 0;

  // Loadouts and the escort pairing.
  Text LoadoutNote;
  int16_t SpecialLoadoutSet = 0;
  int16_t PlayerFlightEscorts = 0;
  int16_t PlayerEscorted = 0;
  Text EscortPartnerCraft;
  Text EscortHomeField;
  Text EscortSquadronName;
  int16_t EscortFlightSize = 0;
  // The partner squadron's airfield on the period map (its icon and labels on the briefing map);
  // not shown when the pairing found no partner or the field's position could not be read.
  bool EscortPartnerFieldShown = false;
  double EscortPartnerFieldMapX = 0, EscortPartnerFieldMapY = 0;
  // The partner's height as the pairing's sentence gives it ("(at approx. ...)"), so the briefing
  // can give it again once the day's altitude is chosen; empty without a pairing sentence.
  Text EscortAboveFieldText;
  Text NoteBagOrder;
  // The partner squadron's flight as the pairing found it, for the mission file's companion flight.
  missiongen::CompanionValues Companion;

  // The target search.
  Text MissionTargetId;
  Text TargetSide, TargetRegion;
  Text TargetMapLabel, TargetNationalityLabel;
  Text PreviousTargetId;
  int16_t TargetSearchFailed = 0;
  int16_t NoMissionTarget = 0;
  int16_t HomeRaidDay = 0;
  int16_t SearchTries = 0;
  Text FrontPointLat, FrontPointLon;
  Text FrontLinesPosLat, FrontLinesPosLon;
  Text ClosestTargetName, ClosestTargetLat, ClosestTargetLon;
  // The new airfield of a squadron transfer (the day's destination) and its second point, the
  // approach.
  Text TransferFieldName, TransferFieldLat, TransferFieldLon, TransferFieldLat2, TransferFieldLon2;
  // The squadron's transfer check found the day's new field.
  void TransferDestination(const Text& name, const Text& lat, const Text& lon, const Text& lat2,
                           const Text& lon2) {
    TransferFieldName = name;
    TransferFieldLat = lat;
    TransferFieldLon = lon;
    TransferFieldLat2 = lat2;
    TransferFieldLon2 = lon2;
  }

  // Region filters of the AI flight builders' squadron search.
  Text EnemyBomberRegion, EnemyFighterRegion, FriendlyBomberRegion, FriendlyFighterRegion;

  // The player's course: the waypoint list of the editor, the special points (circle and escort
  // points, Waypoint 1 texts, the front point as the course uses it) and the map positions.
  missiongen::CourseForm Course;
  int16_t WaypointListIndex = -1;  // the selected item; -1 none
  double Waypoint1LatDeg = 0, Waypoint1LonDeg = 0, Waypoint1MapX = 0, Waypoint1MapY = 0;
  double Waypoint2LatDeg = 0, Waypoint2LonDeg = 0, Waypoint2MapX = 0, Waypoint2MapY = 0;
  double HomeFieldMapX = 0, HomeFieldMapY = 0;
  double TargetMapX = 0, TargetMapY = 0;
  double NoteDropMapX = 0, NoteDropMapY = 0;

  // Captions and controls of the briefing screen.
  Text MissionDescCaption;
  Text LoadoutLabelCaption;
  Text MissiondetailCaption;
  Text BriefingNotesText;
  Text FlightCaption;
  Text DutyRosterListA, DutyRosterListB;
  Text PlayerFlightCaption, AFlightCaption;
  int16_t FlightCaptionsSet = 0;
  // The mission-type rules cut the player's flight in this plan, so its roster text is made anew.
  bool PlayerFlightCut = false;
  Text DepartCaption, ActionCaption, ArriveCaption;
  int16_t NoObjectiveBriefing = 0;
  bool OptionalFlightButtonEnabled = true;
  bool SecondaryTargetOptionButtonEnabled = true;
  bool WaypointControlsVisible = true;
  bool AirStartControlsVisible = true;  // the air-start label and its two buttons
  bool LoadoutControlsVisible = true;   // the loadout heading and LoadoutLabel
  bool PlanningEnabled = true;
  bool FlyButtonEnabled = true;
  // Set when planning gave up for want of any target: the screen closes.
  bool BriefingUnloaded = false;
};

}  // namespace drav::planner
