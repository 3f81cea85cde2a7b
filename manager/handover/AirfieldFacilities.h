#pragma once
// The host's airfield facility files rebuilt before every flight from the scenery store's: units
// kept by the year's limits, trees thinned by the airfield complexity, flags and windsocks turned
// to the wind, damaged airfields' ruins and smoke, grass patches under the units, the nation's
// lorries and the parking spots filled with aircraft of the airfield's side.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kAirfieldError =
    "Populate Airfield Facility: Aircraft Set Up Error... Trying to write ";

// The day's and the options' values the rewrite reads (the settings and the staging own them).
struct AirfieldInputs {
  int campaignYear = 1917;
  bool grassOn = false;
  bool complexityLow = false, complexityMedium = false;  // neither: High
  int windDirection = 0;                                 // whole degrees
  std::string playerNation, playerRegion;
  bool quickCombat = false;
  std::string quickCombatRegion;
  // The name the player's home airfield had before it became the player's own file.
  std::string homeFacilityName;
  std::string playerCraftSlotName, quickCombatCraftSlotName;
};

// Lays the runway grass bed of an airbase line: may rewrite `line` and appends the patch lines.
// False when the line cannot be read; the whole rewrite then stops. LayRunwayGrass unless given.
using RunwayGrass =
    std::function<bool(std::string& line, const std::string& fileName, std::vector<std::string>& appended)>;

// Rewrites every facility file of the store's "Facilities\Infrastructure\Airfields" folder over the
// host's file of the same name in "facilities". Every source is read whole (it must reach its
// "</Facility>" line) and every destination and craft list checked before any file is written (the
// runway grass beds are laid while the grass option is on); a
// failure shows kAirfieldError with the file's path, raises GCriticalFileError and returns false.
bool PopulateAirfieldFacility(AppContext& ctx, const AirfieldInputs& in, const RunwayGrass& grass = {});

}  // namespace drav::handover
