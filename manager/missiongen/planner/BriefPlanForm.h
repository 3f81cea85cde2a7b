#pragma once

#include <array>
#include <cstdint>
#include <string>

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
  Text NoteBagOrder;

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
  // The new airfield of a squadron transfer (the day's destination).
  Text TransferFieldName, TransferFieldLat, TransferFieldLon;

  // Region filters of the AI flight builders' squadron search.
  Text EnemyBomberRegion, EnemyFighterRegion, FriendlyBomberRegion, FriendlyFighterRegion;

  // Captions and controls of the briefing screen.
  Text MissionDescCaption;
  Text LoadoutLabelCaption;
  bool OptionalFlightButtonEnabled = true;
  bool SecondaryTargetOptionButtonEnabled = true;
  bool WaypointControlsVisible = true;
};

}  // namespace drav::planner
