// libFuzzer target: arbitrary bytes as a flight-model document. A fatal report is the expected
// answer to a bad file; a crash, a sanitizer report or a hang is a finding, and so is a loaded
// document whose written text its own reader refuses or reads back different.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/config/FuzzSupport.h"
#include "simlib/flightmodel/FlightModelDocument.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    XFMBase doc;
    doc.filePath = "fuzz\\fuzz.xfm";
    doc.ParseDocument(KdString(text.c_str()));
    XFMBase again;
    again.filePath = doc.filePath;
    CheckRoundTrip(doc, again);
  } catch (const KdString&) {
  }
  return 0;
}
