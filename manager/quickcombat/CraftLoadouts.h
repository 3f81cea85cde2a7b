#pragma once
// The loadouts of the quick combat's own craft: loadouts 1 to 9 by slot, with the visible-model
// flag kept under each loadout's own code, so that a code chosen in the payload list finds it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drav::quickcombat {

struct CraftLoadouts {
  std::array<int16_t, 10> ids{};        // slots 3 to 9: the loadout's code, 0 = none
  std::array<std::string, 10> names{};  // slots 1 to 9: the loadout's name, empty = none
  std::array<int16_t, 10> hasModel{};   // by code 1 to 9: -1 carried as a visible model

  // Empties every slot's code and name (the flags stay, as each entry sets its own).
  void ClearSlots();
};

// Takes one loadout line (record line 22 + slot) into slot 3 to 9 at the flight's date. Throws
// runtime::VbError for an entry the look-up must report as damaged.
void ReadPayloadEntry(std::string_view entry, int slot, int16_t year, int16_t month, CraftLoadouts& loadouts);

}  // namespace drav::quickcombat
