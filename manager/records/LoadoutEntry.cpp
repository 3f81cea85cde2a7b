#include "manager/records/LoadoutEntry.h"

#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::records {

using namespace drav::runtime;

const std::string& RecordItem(const std::vector<std::string>& parts, std::size_t i) {
  if (i >= parts.size()) throw VbError(VbErrorCode::kSubscriptOutOfRange, "record line lacks an item");
  return parts[i];
}

LoadoutEntry ReadLoadoutEntry(std::string_view line, int16_t year, int16_t month, bool tryVariants) {
  const std::vector<std::string> parts = Split(std::string(line), ";");
  LoadoutEntry entry;
  entry.code = CInt(RecordItem(parts, 0));
  if (entry.code < 1 || entry.code > 9)
    throw VbError(VbErrorCode::kSubscriptOutOfRange, "payload number out of range");
  if (!ContainsNoCase(line, "Camera") && !ContainsNoCase(line, "Radio") &&
      !ContainsNoCase(line, "NoteBook")) {
    entry.slotCode = entry.code;
    entry.name = RecordItem(parts, 1);
    entry.hasModel = true;
    return entry;
  }
  if (!tryVariants) return entry;
  for (std::size_t i = parts.size() - 1; i >= 1; --i) {
    const std::vector<std::string> variant = Split(parts[i], ":");
    const std::vector<std::string> date = Split(RecordItem(variant, 1), "/");
    const int16_t from = CInt(RecordItem(date, 0));
    const int16_t fromYear = CInt(RecordItem(date, 1));
    if (year > fromYear || (year == fromYear && month >= from)) {
      entry.slotCode = entry.code;
      entry.name = variant[0];
      entry.hasModel = RecordItem(variant, 2) != "NoModel";
      return entry;
    }
  }
  return entry;
}

}  // namespace drav::records
