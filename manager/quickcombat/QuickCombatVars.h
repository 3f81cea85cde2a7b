#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "manager/quickcombat/FlightSizes.h"
#include "manager/quickcombat/PickerVars.h"
#include "manager/quickcombat/QuickCombatChoices.h"

namespace drav::quickcombat {

class VRTQuickCombat;
class QuickCombatPickers;

// Program-wide variables of the quick combat set-up: what its screen leaves for the launcher, the
// hand-over and the weather generator, and the campaign values it stands in for while quick combat
// is the mode. Flags are -1/0.
struct QuickCombatFields {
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

// The quick combat's screen and pickers write the fields; the scenarios, the mission builders and
// the screen's own steps go through the named operations; everyone else reads them through
// QuickCombat().
class QuickCombatVars : public PickerVars {
 public:
  const QuickCombatFields& QuickCombat() const { return fields_; }

  // The stored choices as the entry reads them from the settings.
  void TakeStoredChoices(QuickCombatChoices choices) { fields_.GQCChoices = std::move(choices); }
  // The month that stands for the season chosen (or the campaign's month at entry).
  void ChooseMonth(int16_t month) { fields_.GQCMonth = month; }
  // The flight's start time: the campaign's at entry, a foggy weather's, or stepped on the screen.
  void ChooseStartTime(int16_t hour, int16_t minute) {
    fields_.GQCHour = hour;
    fields_.GQCMinute = minute;
  }
  // The pilot's fuel and ammunition loads the flight starts with.
  void TakeFlightLoads(int16_t fuelPct, int16_t ammoPct) {
    fields_.GQCFuelPct = fuelPct;
    fields_.GQCAmmoPct = ammoPct;
  }
  // A size list's choice: the player's wingmen, the enemy flight or one of the two top covers.
  void ChooseFlightSize(SizeList list, int16_t value) {
    switch (list) {
      case SizeList::kNumWingmen:
        fields_.GQCChoices.GQCNumWingmen = value;
        break;
      case SizeList::kNumEnemyWingmen:
        fields_.GQCChoices.GQCEnemyNumWingmen = value;
        break;
      case SizeList::kTopCoverNumWingmen:
        fields_.GQCTopCoverNumWingmen = value;
        break;
      case SizeList::kTopCoverNumEnemyWingmen:
        fields_.GQCTopCoverNumEnemyWingmen = value;
        break;
    }
  }
  // The location's position texts as converted to a map point; forgotten when the screen is left.
  void TakeMapPoint(std::string lat, std::string lon) {
    fields_.GQCMapPointLat = std::move(lat);
    fields_.GQCMapPointLon = std::move(lon);
  }
  // The dates of the craft the look-ups found for the two sides.
  void TakePlayerCraftDate(int16_t year, int16_t month) {
    fields_.GPlayerCraftYear = year;
    fields_.GPlayerCraftMonth = month;
  }
  void TakeEnemyCraftDate(int16_t year, int16_t month) {
    fields_.GEnemyCraftYear = year;
    fields_.GEnemyCraftMonth = month;
  }
  // The pilot cannot die in this flight (or can again).
  void ChoosePilotNeverDies(bool neverDies) { fields_.GScenarioPilotNeverDies = neverDies ? -1 : 0; }

  // The mission's own draws and corrections as it is built.
  // "A Random Aircraft" drawn to one of the listed craft, for the enemy flight or its top cover.
  void DrawEnemyCraft(std::string craft) { fields_.GQCChoices.GEnemyCraft = std::move(craft); }
  void DrawEnemyCoverCraft(std::string craft) { fields_.GQCEnemyCoverCraft = std::move(craft); }
  // A drawn enemy craft comes in at a drawn distance, in miles.
  void DrawEnemyDistance(double miles) { fields_.GQCChoices.GQCEnemyCraftDistance = miles; }
  // Both distances are at least a mile (a distance that is not a number counts as less).
  void KeepDistancesAtLeastAMile() {
    if (!(fields_.GQCChoices.GQCEnemyCraftDistance >= 1)) fields_.GQCChoices.GQCEnemyCraftDistance = 1;
    if (!(fields_.GQCChoices.GQCEnemyTargetDistance >= 1)) fields_.GQCChoices.GQCEnemyTargetDistance = 1;
  }
  // The enemy flight flies at least this many machines.
  void RaiseEnemyFlightTo(int16_t least) {
    if (fields_.GQCChoices.GQCEnemyNumWingmen < least) fields_.GQCChoices.GQCEnemyNumWingmen = least;
  }
  // A zeppelin of the enemy's top cover flies alone.
  void EnemyCoverFliesAlone() { fields_.GQCTopCoverNumEnemyWingmen = 0; }
  // The host's season value and the flight's date in the chosen season.
  void TakeMissionSeason(int16_t seasonType, std::string date) {
    fields_.GSeasonType = seasonType;
    fields_.GQCMissionDate = std::move(date);
  }

 private:
  friend class VRTQuickCombat;
  friend class QuickCombatPickers;
  QuickCombatFields fields_;
};

}  // namespace drav::quickcombat
