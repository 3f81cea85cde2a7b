// libFuzzer target: arbitrary bytes as the text of simulation.xml. A fatal report is the
// expected answer to a bad file; anything else that goes wrong (a crash, a sanitizer report, an
// exception of another type) is a finding, and so is a loaded document whose written text its
// own reader refuses or reads back different.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/config/SimulationXML.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  std::string text(reinterpret_cast<const char*>(data), size);
  SimulationXMLDocument doc;
  doc.filePath = "fuzz\\simulation.xml";
  try {
    doc.ParseDocument(KdString(text.c_str()));
    doc.Validate();
  } catch (const KdString&) {
    return 0;
  }
  SimulationXMLDocument again;
  again.filePath = doc.filePath;
  CheckRoundTrip(doc, again);
  return 0;
}
