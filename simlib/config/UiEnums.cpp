#include "simlib/config/UiEnums.h"

#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace {

struct EnumWord {
  const char* word;
  int32_t value;
};

const EnumWord kFontSizes[] = {{"Large", kFontLarge},
                               {"VeryLarge", kFontVeryLarge},
                               {"Medium", kFontMedium},
                               {"VerySmall", kFontVerySmall},
                               {"Small", kFontSmall}};
const EnumWord kUnits[] = {{"imperial", kUnitsImperial}, {"metric", kUnitsMetric}};
const EnumWord kCoordinatesStates[] = {{"nothing", kCoordNothing},
                                       {"RED_graphicsUsage", kCoordRedGraphicsUsage},
                                       {"RED_memoryUsage", kCoordRedMemoryUsage},
                                       {"RED_flightData", kCoordRedFlightData},
                                       {"flightData", kCoordFlightData}};
const EnumWord kLabelModes[] = {{"Dots", kLabelDots},
                                {"Identity", kLabelIdentity},
                                {"Activity", kLabelActivity},
                                {"MindReader", kLabelMindReader}};

template <size_t N>
KdString WordOf(const EnumWord (&table)[N], int32_t value) {
  for (const EnumWord& w : table) {
    if (w.value == value) return KdString(w.word);
  }
  return KdString(value == kBadInt ? "invalid" : "missing");
}

template <size_t N>
int32_t ValueOf(const EnumWord (&table)[N], const KdString& path, const KdString& text,
                bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return kUnsetInt;
  }
  if (text.Equals("invalid", kNoCase)) return kBadInt;
  if (text.Equals("missing", kNoCase)) return kUnsetInt;
  for (const EnumWord& w : table) {
    if (text.Equals(w.word, kNoCase)) return w.value;
  }
  XmlFatal(path + " '" + text + "' not valid");
}

}  // namespace

KdString FontSizeName(int32_t value) { return WordOf(kFontSizes, value); }
int32_t ParseFontSize(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kFontSizes, path, text, required);
}

KdString UnitsName(int32_t value) { return WordOf(kUnits, value); }
int32_t ParseUnits(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kUnits, path, text, required);
}

KdString CoordinatesStateName(int32_t value) { return WordOf(kCoordinatesStates, value); }
int32_t ParseCoordinatesState(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kCoordinatesStates, path, text, required);
}

KdString LabelModeName(int32_t value) { return WordOf(kLabelModes, value); }
int32_t ParseLabelMode(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kLabelModes, path, text, required);
}
