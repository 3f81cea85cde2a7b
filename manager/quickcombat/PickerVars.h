#pragma once

#include <cstdint>
#include <string>

namespace drav::quickcombat {

// Program-wide variables the quick combat's pickers leave for the launcher, the mission builders,
// the hand-over and the pilot's log. Flags are -1/0.
struct PickerVars {
  // The crafts' model names (record line 1) and quick-combat model names.
  std::string GPlayerCraftModelName, GQCPlayerCoverCraftModel, GQCEnemyCraftModel, GQCEnemyCoverCraftModel;
  std::string GQCEnemyCraftSimName, GQCEnemyCoverSimName;
  // The player's top-cover craft (display name).
  std::string GQCPlayerCoverCraft;
  // The enemy flight's payload code and the payload index of the host's mission selection.
  int16_t GEnemyLoadout = 0;
  int16_t GPayloadIdx = 0;
  // The place of the flight (its region is GQCRegion of the pilot's records) and its position
  // texts as read.
  std::string GQCLocation, GQCPlaceLat, GQCPlaceLon;
};

}  // namespace drav::quickcombat
