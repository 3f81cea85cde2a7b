// libFuzzer target: arbitrary bytes as an autopilot file (first byte even) or an AI-preference
// file (odd). A fatal report is the expected answer to a bad file; a crash, a sanitizer report or
// a hang is a finding, and so is a loaded document whose written text its own reader refuses or
// reads back different. Every loaded autopilot file is also searched by band.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/config/FuzzSupport.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/flightmodel/AutopilotDocument.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if ((data[0] & 1) == 0) {
      AutopilotSettings doc;
      doc.filePath = "fuzz\\fuzz.vav";
      doc.ParseDocument(KdString(text.c_str()));
      for (int a = 0; a <= 3; ++a)
        for (int s = 0; s <= 8; ++s) {
          FindAPRecord(doc.speedRecords, a, s, 0, false);
          FindAPRecord(doc.maxSpeedRecords, a, 0, s % 3, false);
          doc.FindDiveSpeedRecord(a, 0, 15.0 * s, false);
        }
      // Records at the band envelope's no-altitude value are left out of the text on purpose.
      if (doc.NoTrainedAltitudeCount() == 0) {
        AutopilotSettings again;
        again.filePath = doc.filePath;
        CheckRoundTrip(doc, again);
      }
    } else {
      AIPreferences doc;
      doc.filePath = "fuzz\\fuzz.xai";
      doc.ParseDocument(KdString(text.c_str()));
      AIPreferences again;
      again.filePath = doc.filePath;
      CheckRoundTrip(doc, again);
    }
  } catch (const KdString&) {
  }
  return 0;
}
