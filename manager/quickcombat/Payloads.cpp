#include "manager/quickcombat/Payloads.h"

#include "platform/runtime/Strings.h"

namespace drav::quickcombat {

PayloadSlots SlotsOf(const CraftFound& found) {
  PayloadSlots slots;
  slots.codes[1] = found.loadoutA;
  slots.codes[2] = found.loadoutB;
  for (std::size_t slot = 3; slot <= 9; ++slot) slots.codes[slot] = found.loadouts.ids[slot];
  for (std::size_t slot = 1; slot <= 9; ++slot) slots.names[slot] = found.loadouts.names[slot];
  return slots;
}

PayloadListFill FillPayloadList(const PayloadSlots& slots, int offered) {
  PayloadListFill fill;
  for (int slot = 1; slot <= offered; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (slots.codes[s] <= 0) continue;
    fill.entries.push_back(slots.names[s]);
    fill.text = "None";
    fill.enabled = true;
  }
  // Equipment alone (slots 3 on) is no bomb load to leave off, so only a bomb slot adds "None".
  if (slots.codes[1] > 0 || slots.codes[2] > 0) fill.entries.push_back("None");
  return fill;
}

PlayerPayload ChoosePlayerPayload(const PayloadSlots& slots, const std::string& text) {
  PlayerPayload p;
  for (std::size_t slot = 1; slot <= 9; ++slot)
    if (text == slots.names[slot]) p.loadout = slots.codes[slot];
  if (text == "None") p.loadout = 0;
  if (p.loadout > 0) {
    if (runtime::ContainsNoCase(text, "Radio")) p = {p.loadout, -1, 0, 0};
    if (runtime::ContainsNoCase(text, "Camera")) p = {p.loadout, 0, -1, 0};
    if (runtime::ContainsNoCase(text, "NoteBook")) p = {p.loadout, 0, 0, -1};
  }
  return p;
}

int16_t ChooseEnemyPayload(const PayloadSlots& slots, const std::string& text, int16_t current) {
  int16_t code = current;
  for (std::size_t slot = 1; slot <= kEnemyPayloadSlots; ++slot)
    if (text == slots.names[slot]) code = slots.codes[slot];
  if (text == "None") code = 0;
  return code;
}

}  // namespace drav::quickcombat
