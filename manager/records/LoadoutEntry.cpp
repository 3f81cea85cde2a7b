#include "manager/records/LoadoutEntry.h"

#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::records {

using namespace drav::runtime;

namespace {

// Item i of a split line; a missing item is a damaged record.
const std::string& Piece(const std::vector<std::string>& parts, std::size_t i) {
  if (i >= parts.size()) throw VbError(VbErrorCode::kSubscriptOutOfRange, "record line lacks an item");
  return parts[i];
}

}  // namespace

LoadoutEntry ReadLoadoutEntry(std::string_view line, int16_t year, int16_t month, bool tryVariants) {
  const std::vector<std::string> parts = Split(std::string(line), ";");
  LoadoutEntry entry;
  entry.code = CInt(Piece(parts, 0));
  if (entry.code < 1 || entry.code > 9)
    throw VbError(VbErrorCode::kSubscriptOutOfRange, "payload number out of range");
  if (!ContainsNoCase(line, "Camera") && !ContainsNoCase(line, "Radio") && !ContainsNoCase(line, "NoteBook")) {
    entry.slotCode = entry.code;
    entry.name = Piece(parts, 1);
    entry.hasModel = true;
    return entry;
  }
  if (!tryVariants) return entry;
  for (std::size_t i = parts.size() - 1; i >= 1; --i) {
    const std::vector<std::string> variant = Split(parts[i], ":");
    const std::vector<std::string> date = Split(Piece(variant, 1), "/");
    const int16_t from = CInt(Piece(date, 0));
    const int16_t fromYear = CInt(Piece(date, 1));
    if (year > fromYear || (year == fromYear && month >= from)) {
      entry.slotCode = entry.code;
      entry.name = variant[0];
      entry.hasModel = Piece(variant, 2) != "NoModel";
      return entry;
    }
  }
  return entry;
}

}  // namespace drav::records
