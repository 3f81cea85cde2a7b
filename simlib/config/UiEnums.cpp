#include "simlib/config/UiEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {

const char* const kFontSizeWords[] = {"Large", "VeryLarge", "Medium", "VerySmall", "Small"};
const char* const kUnitWords[] = {"imperial", "metric"};
const char* const kCoordinatesStateWords[] = {"nothing", "RED_graphicsUsage", "RED_memoryUsage",
                                              "RED_flightData", "flightData"};
// No mode has the code 74.
const char* const kLabelModeWords[] = {"Dots", "Identity", "Activity", nullptr, "MindReader"};

const EnumWords kFontSizes = MakeEnumWords(kFontSizeWords, kFontLarge, kBadInt, kUnsetInt);
const EnumWords kUnits = MakeEnumWords(kUnitWords, kUnitsImperial, kBadInt, kUnsetInt);
const EnumWords kCoordinatesStates = MakeEnumWords(kCoordinatesStateWords, kCoordNothing, kBadInt, kUnsetInt);
const EnumWords kLabelModes = MakeEnumWords(kLabelModeWords, kLabelDots, kBadInt, kUnsetInt);

static_assert(std::size(kFontSizeWords) == kFontSmall + 1);
static_assert(std::size(kUnitWords) == kUnitsMetric + 1);
static_assert(std::size(kCoordinatesStateWords) == kCoordFlightData + 1);
static_assert(std::size(kLabelModeWords) == kLabelMindReader - kLabelDots + 1);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(ParseFontSize, FontSizeName, kFontSizes)
DEFINE_ENUM_WORD_FUNCTIONS(ParseUnits, UnitsName, kUnits)
DEFINE_ENUM_WORD_FUNCTIONS(ParseCoordinatesState, CoordinatesStateName, kCoordinatesStates)
DEFINE_ENUM_WORD_FUNCTIONS(ParseLabelMode, LabelModeName, kLabelModes)

}  // namespace vrt
