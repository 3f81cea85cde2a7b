// libFuzzer target: arbitrary bytes as a mission file. A fatal report is the expected answer to a
// bad file; a crash, a sanitizer report or a hang is a finding, and so is a loaded mission whose
// written text its own reader refuses or reads back different. Every loaded mission is then
// checked in both modes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MissionTestSupport.h"
#include "simlib/config/FuzzSupport.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    MissionXML doc;
    doc.filePath = "fuzz\\m.xml";
    doc.ParseDocument(KdString(text.c_str()));
    // A bad Date is reported and left unset, and the written text then lacks it.
    if (!(doc.params.read && doc.params.date == kUnsetInt)) {
      MissionXML again;
      again.filePath = doc.filePath;
      CheckRoundTrip(doc, again);
    }
    for (bool repair : {true, false}) {
      MissionXML checked;
      checked.filePath = doc.filePath;
      checked.ParseDocument(KdString(text.c_str()));
      MissionFindings findings;
      checked.Check(TestSettings(repair), findings);
      checked.RenameToSquadronAircraft();
      checked.DumpRoutes();
    }
  } catch (const KdString&) {
  }
  return 0;
}
