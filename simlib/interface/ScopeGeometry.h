// The arithmetic shared by the tactical display and the in-flight map: their categories and
// range steps, the cut of a line at the scope's circle, and the map's square on the screen.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class WorldObject;

// The tactical display's categories.
enum TacCategory : int32_t {
  kTacAircraft = 10,
  kTacBalloons = 11,
  kTacStructures = 12,
  kTacSurfaceUnits = 13,
  kTacAll = 14,
  kTacAirfields = 15,
};

// "Aircraft", "Balloons", "Structures", "Surface units", "All", "Airfields"; empty for any other.
KdString TacCategoryName(int32_t category);
bool IsValidTacCategory(int32_t category);
// 10 > 11 > 12 > 13 > 15 > 14 > 10; any other value gives 14.
int32_t NextTacCategory(int32_t category);
// Whether the object belongs to the category by its unit type (any other value is "All").
bool InTacCategory(int32_t category, const WorldObject& object);

double ClampRange(double minRange, double maxRange, double range);
// The range halved, or the maximum when the half falls below the minimum: the zoom key's cycle.
double HalvedRange(double minRange, double maxRange, double range);

struct ScopePoint {
  double x = 0.0;
  double y = 0.0;
};
// The part of the segment inside the circle of that radius round the origin; false when none.
bool ClipSegmentToCircle(double radius, ScopePoint& from, ScopePoint& to);

// Half the side of the map's square: the smaller screen side times 0.5 when maximized, else
// 0.375, truncated.
int32_t MapRadius_pix(int32_t screenWidth, int32_t screenHeight, bool maximizeOnScreen);

}  // namespace vrt
