#include "simlib/config/UiEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace {

const char* const kFontSizeWords[] = {"Large", "VeryLarge", "Medium", "VerySmall", "Small"};
const char* const kUnitWords[] = {"imperial", "metric"};
const char* const kCoordinatesStateWords[] = {"nothing", "RED_graphicsUsage", "RED_memoryUsage",
                                              "RED_flightData", "flightData"};
// No mode has the code 74.
const char* const kLabelModeWords[] = {"Dots", "Identity", "Activity", nullptr, "MindReader"};

const EnumWords kFontSizes = MakeEnumWords(kFontSizeWords, kFontLarge, kBadInt, kUnsetInt);
const EnumWords kUnits = MakeEnumWords(kUnitWords, kUnitsImperial, kBadInt, kUnsetInt);
const EnumWords kCoordinatesStates =
    MakeEnumWords(kCoordinatesStateWords, kCoordNothing, kBadInt, kUnsetInt);
const EnumWords kLabelModes = MakeEnumWords(kLabelModeWords, kLabelDots, kBadInt, kUnsetInt);

static_assert(std::size(kFontSizeWords) == kFontSmall + 1);
static_assert(std::size(kUnitWords) == kUnitsMetric + 1);
static_assert(std::size(kCoordinatesStateWords) == kCoordFlightData + 1);
static_assert(std::size(kLabelModeWords) == kLabelMindReader - kLabelDots + 1);

}  // namespace

KdString FontSizeName(int32_t value) { return EnumCodeToText(kFontSizes, value); }
int32_t ParseFontSize(const KdString& path, const KdString& text, bool required) {
  return EnumCodeFromText(kFontSizes, path, text, required);
}

KdString UnitsName(int32_t value) { return EnumCodeToText(kUnits, value); }
int32_t ParseUnits(const KdString& path, const KdString& text, bool required) {
  return EnumCodeFromText(kUnits, path, text, required);
}

KdString CoordinatesStateName(int32_t value) { return EnumCodeToText(kCoordinatesStates, value); }
int32_t ParseCoordinatesState(const KdString& path, const KdString& text, bool required) {
  return EnumCodeFromText(kCoordinatesStates, path, text, required);
}

KdString LabelModeName(int32_t value) { return EnumCodeToText(kLabelModes, value); }
int32_t ParseLabelMode(const KdString& path, const KdString& text, bool required) {
  return EnumCodeFromText(kLabelModes, path, text, required);
}
