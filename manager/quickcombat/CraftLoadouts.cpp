#include "manager/quickcombat/CraftLoadouts.h"

#include "manager/records/LoadoutEntry.h"

namespace drav::quickcombat {

void CraftLoadouts::ClearSlots() {
  ids.fill(0);
  for (std::string& name : names) name.clear();
}

void ReadPayloadEntry(std::string_view entry, int slot, int16_t year, int16_t month,
                      CraftLoadouts& loadouts) {
  const records::LoadoutEntry read = records::ReadLoadoutEntry(entry, year, month);
  const auto s = static_cast<std::size_t>(slot);
  loadouts.ids.at(s) = read.slotCode;
  loadouts.names.at(s) = read.name;
  loadouts.hasModel.at(static_cast<std::size_t>(read.code)) = read.hasModel ? -1 : 0;
}

}  // namespace drav::quickcombat
