// libFuzzer target: arbitrary bytes as formations.xml (first byte even) or ui.xml (odd). A fatal
// report is the expected answer to a bad file; a crash, a sanitizer report or a hang is a
// finding, and so is a loaded document whose written text its own reader refuses or reads back
// different. Every loaded layout is laid out for 0 to 20 aircraft, which must end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/config/Formations.h"
#include "simlib/config/UiSettings.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if ((data[0] & 1) == 0) {
      FormationLayoutsXML doc;
      doc.filePath = "fuzz\\formations.xml";
      doc.ParseDocument(KdString(text.c_str()));
      KdArray<KdVec3> positions;
      int16_t extendsRight = 0;
      for (const auto& layout : doc.layouts)
        for (int count = 0; count <= 20; ++count)
          doc.MakePositions(layout.get(), positions, count, extendsRight);
      FormationLayoutsXML again;
      again.filePath = doc.filePath;
      CheckRoundTrip(doc, again);
    } else {
      UIXML doc;
      doc.filePath = "fuzz\\ui.xml";
      doc.ParseDocument(KdString(text.c_str()));
      UIXML again;
      again.filePath = doc.filePath;
      CheckRoundTrip(doc, again);
    }
  } catch (const KdString&) {
  }
  return 0;
}
