#pragma once
// The payload lists of the quick combat's own and enemy craft: which loadouts a craft's record
// offers, and what a chosen entry makes of the flight's payload code and the player's equipment.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/quickcombat/CraftLookUps.h"

namespace drav::quickcombat {

// Loadout slots 1 to 9 of a craft: codes (0 or less: empty) and names.
struct PayloadSlots {
  std::array<int16_t, 10> codes{};
  std::array<std::string, 10> names{};
};
// The slots a look-up found: slots 1 and 2 from the record's two loadout lines, 3 to 9 from the
// loadout entries.
PayloadSlots SlotsOf(const CraftFound& found);

// The player's list offers slots 1 to 9, the enemy's 1 to 7.
inline constexpr int kPlayerPayloadSlots = 9;
inline constexpr int kEnemyPayloadSlots = 7;

struct PayloadListFill {
  std::vector<std::string> entries;
  std::string text;      // "None" when anything is offered, else empty
  bool enabled = false;  // the list and its caption
};
PayloadListFill FillPayloadList(const PayloadSlots& slots, int offered);

// The player's payload as a chosen text makes it.
struct PlayerPayload {
  int16_t loadout = 0;  // GPlayerLoadout entry 0, and GPayloadIdx
  int16_t carryRadio = 0, carryCamera = 0, carryNotebook = 0;
};
PlayerPayload ChoosePlayerPayload(const PayloadSlots& slots, const std::string& text);
// The enemy's payload code; `current` stays for a text that names nothing and is not "None".
int16_t ChooseEnemyPayload(const PayloadSlots& slots, const std::string& text, int16_t current);

}  // namespace drav::quickcombat
