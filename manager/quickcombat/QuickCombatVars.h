#pragma once

#include <cstdint>
#include <string>

#include "manager/quickcombat/PickerVars.h"
#include "manager/quickcombat/QuickCombatChoices.h"

namespace drav::quickcombat {

// Program-wide variables of the quick combat set-up: what its screen leaves for the launcher, the
// hand-over and the weather generator, and the campaign values it stands in for while quick combat
// is the mode. Flags are -1/0.
struct QuickCombatVars : PickerVars {
  // The nineteen stored choices, read at each entry and saved at the exit.
  QuickCombatChoices GQCChoices;
  // The month that stands for the chosen season (the campaign month at entry).
  int16_t GQCMonth = 0;
  // 0 for "Spring" and "Summer", 1 for "Autumn" and "Winter": the host's season value.
  int16_t GSeasonType = 0;
  // The ground snow choice: "None" until a ground cover is picked.
  std::string GQCGroundCover{"None"};
  // The start time of the flight and its date (the campaign's numeric date text).
  int16_t GQCHour = 0;
  int16_t GQCMinute = 0;
  std::string GQCMissionDate;
  // The location's position texts as last converted to a map point, for the weather generator.
  std::string GQCMapPointLat;
  std::string GQCMapPointLon;
  // The period's targets folder under the scenery store, for the target-file readers.
  std::string GPeriodTargetsPath;
  // The dates the craft catalogues and look-ups take for the two sides.
  int16_t GPlayerCraftYear = 1917;
  int16_t GPlayerCraftMonth = 7;
  int16_t GEnemyCraftYear = 1917;
  int16_t GEnemyCraftMonth = 7;
  // The flight's report text of the last flight; emptied at each load of the screen.
  std::string GFlightReportText;
  // Fuel and ammunition loads of the quick-combat flight, in percent.
  int16_t GQCFuelPct = 100;
  int16_t GQCAmmoPct = 100;
  // Top covers: 1 none, 2 to 11 the leader and one to ten wingmen.
  int16_t GQCTopCoverNumWingmen = 1;
  int16_t GQCTopCoverNumEnemyWingmen = 1;
  // The enemy top cover's craft, or "A Random Aircraft".
  std::string GQCEnemyCoverCraft{"A Random Aircraft"};
  // -1 while the pilot cannot die in a flight outside the campaign.
  int16_t GScenarioPilotNeverDies = 0;
};

}  // namespace drav::quickcombat
