// libFuzzer target: arbitrary bytes as a global layer document. A fatal report is the expected
// answer to a bad file; a crash, a sanitizer report or a hang is a finding, and so is a loaded
// document whose written text its own reader refuses or reads back different.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simlib/worldlists/GlobalLayerDocument.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

namespace {

// The reader condenses white space in element text, and a name spelled like the unset marker
// is not written: such names cannot come back unchanged, by design of the format.
bool SurvivesWriting(const KdString& name) {
  if (name.Equals(kMissingValue, kNoCase)) return name.Equals(kMissingValue, kExactCase);
  const std::string s = name.CStr();
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\t' || c == '\n' || c == '\r' || (c == ' ' && i + 1 < s.size() && s[i + 1] == ' '))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    GlobalLayer_layers doc;
    doc.filePath = "fuzz\\global_layer\\fuzz.xml";
    doc.ParseDocument(KdString(text.c_str()));
    (void)doc.FileNames();
    for (const LayerRecord* layer : {&doc.layer1, &doc.layer2, &doc.layer3, &doc.layer4})
      if (!SurvivesWriting(layer->file)) return 0;
    GlobalLayer_layers again;
    again.filePath = doc.filePath;
    CheckRoundTrip(doc, again);
  } catch (const KdString&) {
  }
  return 0;
}
