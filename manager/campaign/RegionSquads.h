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

// One squadron of a region list, taken from the squadron's history record valid on the date.
struct RegionSquadEntry {
  using Text = std::string;
  template <class T>
  using Slots = std::array<T, 4>;  // craft slots 1 to 3; entry 0 unused

  int16_t distance = 0;         // whole miles from the centre of operations to the squadron's field
  Text nation;                  // the nation whose index file listed the squadron
  Text squadron;                // the index line: the squadron's name and its file's base name
  Text region;                  // field 49
  Text homeField;               // field 3
  Slots<Text> craft{};          // fields 12, 16, 20
  Slots<Text> defaultSkin{};    // fields 13, 17, 21
  Slots<Text> skinStem{};       // fields 14, 18, 22
  Slots<Text> aceCraft{};       // fields 24, 28, 32 (a model name ending in "_AC1")
  Slots<Text> slotExtra{};      // fields 25, 29, 33
  Slots<Text> aceSkinStem{};    // fields 26, 30, 34
  Text displayName;             // field 52
  Text role;                    // field 53
  Text airbaseId;               // field 4
  Text attitude;                // field 54
  Text activities;              // field 56
  Text quality;                 // field 55
  Text moraleTrend;             // field 60
  double range = 0;             // miles, whole
  double altTop = 0;            // metres, whole
  double altBottom = 0;         // metres, whole
  std::array<Text, 11> aces{};  // fields 39 to 48 at 1 to 10; entry 0 unused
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
