#pragma once
// The four region squadron lists: the friendly and enemy squadrons active near the player's
// sector on the campaign date, each side in two widths ("region": within the region range of the
// centre of operations; "local": within the squadron's patrol range). The region collations fill
// them; the mission generator's squadron choice draws its candidates from them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace drav {

// One squadron of a region list, taken from the squadron's history record valid on the date; the
// comments name the record's fields (records::squadron_field).
struct RegionSquadEntry {
  using Text = std::string;
  template <class T>
  using Slots = std::array<T, 4>;  // craft slots 1 to 3; entry 0 unused

  int16_t distance = 0;         // whole miles from the centre of operations to the squadron's field
  Text nation;                  // the nation whose index file listed the squadron
  Text squadron;                // the index line: the squadron's name and its file's base name
  Text region;                  // kRegion
  Text homeField;               // kHomeField
  Slots<Text> craft{};          // each aircraft slot's kSlotBaseName
  Slots<Text> defaultSkin{};    // kSlotSkin
  Slots<Text> skinStem{};       // kSlotSkinStem
  Slots<Text> aceCraft{};       // each ace slot's kSlotBaseName (a model name ending in "_AC1")
  Slots<Text> slotExtra{};      // the ace slot's kAceSlotSpare
  Slots<Text> aceSkinStem{};    // the ace slot's kSlotSkinStem
  Text displayName;             // kDisplayName
  Text role;                    // kServiceType
  Text airbaseId;               // kAirbaseId
  Text attitude;                // kPosture
  Text activities;              // kMissionKinds
  Text quality;                 // kQuality
  Text moraleTrend;             // kSkillModifier
  double range = 0;             // miles, whole
  double altTop = 0;            // metres, whole
  double altBottom = 0;         // metres, whole
  std::array<Text, 11> aces{};  // AceNumber(1) to AceNumber(10) at 1 to 10; entry 0 unused
};

// Entries 1 to kMaxEntries in entry order (entry 0 unused); the filled count is held beside the
// list. Kept on the heap: four lists of 400 entries are too large for a stack frame.
struct RegionSquadList {
  static constexpr int kMaxEntries = 400;
  std::vector<RegionSquadEntry> entries = std::vector<RegionSquadEntry>(kMaxEntries + 1);

  RegionSquadEntry& operator[](int position) { return entries.at(static_cast<std::size_t>(position)); }
  const RegionSquadEntry& operator[](int position) const {
    return entries.at(static_cast<std::size_t>(position));
  }
};

struct RegionSquadVars {
  RegionSquadList GFriendlyRegionSquads;
  RegionSquadList GFriendlyLocalSquads;
  RegionSquadList GEnemyRegionSquads;
  RegionSquadList GEnemyLocalSquads;
  // Element 0: the region list's count; element 1: the local list's count.
  std::array<int16_t, 2> GFriendlySquadCounts{};
  std::array<int16_t, 2> GEnemySquadsInRegion{};
  // A new collation pass starts with every list empty.
  void ClearSquadCounts() {
    GFriendlySquadCounts = {0, 0};
    GEnemySquadsInRegion = {0, 0};
  }

  int16_t GSquadDataError = 0;

  // The airfield look-up's position of the field last found.
  std::string GFieldDataLat;
  std::string GFieldDataLon;
};

}  // namespace drav
