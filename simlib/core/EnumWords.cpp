#include "simlib/core/EnumWords.h"

#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

int32_t EnumCodeFromText(const EnumWords& table, const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return table.missing;
  }
  if (text.Equals("invalid", kNoCase)) return table.invalid;
  if (text.Equals("missing", kNoCase)) return table.missing;
  for (int i = 0; i < table.count; ++i)
    if (table.words[i] != nullptr && text.Equals(table.words[i], kNoCase)) return table.first + i;
  XmlFatal(path + " '" + text + "' not valid");
}

KdString EnumCodeToText(const EnumWords& table, int32_t code) {
  if (code == table.invalid) return KdString("invalid");
  // Compared in 64 bits: the markers lie far outside every table.
  int64_t i = static_cast<int64_t>(code) - table.first;
  if (i >= 0 && i < table.count && table.words[i] != nullptr) return KdString(table.words[i]);
  return KdString("missing");
}

}  // namespace vrt
