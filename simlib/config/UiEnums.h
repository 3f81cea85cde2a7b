// Words of the ui.xml enumerations. Each value is kept as an int; the file holds its word.
// From-text functions take the dotted path of the attribute (ending in "name."), the text read
// and a required flag: an empty text is unset ("not found" when required), "invalid" the
// failed-parse marker, "missing" unset, any other unknown word a fatal "' not valid".
// To-text functions give "invalid" for the failed-parse marker and "missing" for anything else
// outside the table.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

enum FontSize : int32_t {
  kFontLarge = 0,
  kFontVeryLarge = 1,
  kFontMedium = 2,
  kFontVerySmall = 3,
  kFontSmall = 4,
};

enum UnitSystem : int32_t { kUnitsImperial = 0, kUnitsMetric = 1 };

enum CoordinatesState : int32_t {
  kCoordNothing = 0,
  kCoordRedGraphicsUsage = 1,
  kCoordRedMemoryUsage = 2,
  kCoordRedFlightData = 3,
  kCoordFlightData = 4,
};

// The character codes of G, H, I and K; there is no 74.
enum LabelMode : int32_t {
  kLabelDots = 71,
  kLabelIdentity = 72,
  kLabelActivity = 73,
  kLabelMindReader = 75,
};

KdString FontSizeName(int32_t value);
int32_t ParseFontSize(const KdString& path, const KdString& text, bool required);

KdString UnitsName(int32_t value);
int32_t ParseUnits(const KdString& path, const KdString& text, bool required);

KdString CoordinatesStateName(int32_t value);
int32_t ParseCoordinatesState(const KdString& path, const KdString& text, bool required);

KdString LabelModeName(int32_t value);
int32_t ParseLabelMode(const KdString& path, const KdString& text, bool required);

}  // namespace vrt
