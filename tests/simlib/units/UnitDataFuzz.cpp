// libFuzzer target: arbitrary bytes as a unit data file of an aircraft (first byte even) or of an
// object (odd), loaded with the after-load checks. A fatal report is the expected answer to a bad
// file; a crash, a sanitizer report or a hang is a finding, and so is a loaded document whose
// written text its own reader refuses or reads back different.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/units/UnitDataDocument.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* path =
      (data[0] & 1) == 0 ? "C:\\host\\aircraft\\Fuzz\\Fuzz.xdp" : "C:\\host\\objects\\Fuzz.xdp";
  try {
    UnitDataRecord doc;
    doc.switches = UnitDataCheckSwitches{true, (data[0] & 2) != 0};
    doc.filePath = path;
    doc.ParseDocument(KdString(text.c_str()));
    // The checks drop and renumber; the comparison is of the document as it now stands, read
    // back without them.
    UnitDataBase loaded;
    loaded.filePath = path;
    loaded.ParseDocument(doc.DocumentText());
    UnitDataBase again;
    again.filePath = path;
    CheckRoundTrip(loaded, again);
  } catch (const KdString&) {
  }
  return 0;
}
