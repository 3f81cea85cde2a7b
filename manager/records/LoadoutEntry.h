#pragma once
// One loadout line of an aircraft record (lines 25 to 31: loadouts 3 to 9), as the campaign's and
// the quick combat's look-ups read it.
//
// A plain entry is "code;name". An entry naming a camera, a radio or a notebook (anywhere, any
// letter case) is dated: "code;variant;variant...", each variant "name:month/year:model", the
// date the first month the variant is in force, the model "NoModel" when nothing visible is
// carried. The last variant in force at the flight's date wins.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drav::records {

struct LoadoutEntry {
  int16_t code = 0;       // the entry's payload number 1 to 9
  int16_t slotCode = 0;   // what the slot offers: the code, or 0 when no variant is in force
  std::string name;       // the loadout's (or variant's) name; empty when none is in force
  bool hasModel = false;  // carried as a visible model (false when none is in force)
};

// Item i of a split record line; throws runtime::VbError when the line lacks it (a damaged record).
const std::string& RecordItem(const std::vector<std::string>& parts, std::size_t i);

// `tryVariants` false treats a dated entry as having no variant in force. Throws
// runtime::VbError for a code, month or year that is no 16-bit number, a code outside 1 to 9, a
// plain entry without a name, or a tried variant without its date or model.
LoadoutEntry ReadLoadoutEntry(std::string_view line, int16_t year, int16_t month, bool tryVariants = true);

}  // namespace drav::records
