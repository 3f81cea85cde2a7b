/*
 * Stateless arithmetic for a round radar-like scope and a square map. A category number is
 * checked, named, stepped to its successor or used to filter world objects by the bits of their
 * unit type. Ranges are clamped or halved, and a line is cut to a circle centred on the origin, so
 * callers must pass points relative to the scope's centre. Results depend on the arguments alone,
 * and the functions can be called in any order.
 */
#include "simlib/interface/ScopeGeometry.h"

#include <algorithm>
#include <cmath>

#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

// Unit type words: the type bits of the low word, the kind bits of the high word.
constexpr uint32_t kKindAirbase = 4;
constexpr uint32_t kBalloon = 0x2000000;
constexpr uint32_t kStructureBits = 0xE0000000;      // equipment, structure, factory
constexpr uint32_t kGroundVehicleBits = 0x10F00000;  // artillery, tracked, wheeled, rail, amphibious
constexpr uint32_t kFlyingTypeBits = 0x3FF;
constexpr uint32_t kShipBits = 0x7F000;
constexpr uint32_t kAllTypeBits = 0xF2F7F3FF;

}  // namespace

KdString TacCategoryName(int32_t category) {
  switch (category) {
    case kTacAircraft:
      return "Aircraft";
    case kTacBalloons:
      return "Balloons";
    case kTacStructures:
      return "Structures";
    case kTacSurfaceUnits:
      return "Surface units";
    case kTacAll:
      return "All";
    case kTacAirfields:
      return "Airfields";
    default:
      return KdString();
  }
}

// Relies on the six category values running from 10 to 15 without a gap; a new category must
// extend that run.
bool IsValidTacCategory(int32_t category) { return category >= kTacAircraft && category <= kTacAirfields; }

int32_t NextTacCategory(int32_t category) {
  switch (category) {
    case kTacAircraft:
      return kTacBalloons;
    case kTacBalloons:
      return kTacStructures;
    case kTacStructures:
      return kTacSurfaceUnits;
    case kTacSurfaceUnits:
      return kTacAirfields;
    case kTacAirfields:
      return kTacAll;
    case kTacAll:
      return kTacAircraft;
    default:
      return kTacAll;
  }
}

bool InTacCategory(int32_t category, const WorldObject& object) {
  const uint32_t low = object.unitTypeMask.low;
  const uint32_t high = object.unitTypeMask.high;
  const bool aircraft = CAST::isaAircraft(&object) != nullptr;
  switch (category) {
    case kTacAircraft:
      return aircraft;
    case kTacBalloons:
      // An exact match, unlike the bit tests of the other types: a balloon bit combined with
      // another type bit or a kind bit does not count.
      return low == kBalloon && high == 0;
    case kTacStructures:
      return (low & kStructureBits) != 0;
    case kTacSurfaceUnits:
      // An object with a flying type bit that is not an Aircraft object is listed with the ground
      // vehicles and ships.
      return (low & kGroundVehicleBits) != 0 || ((low & kFlyingTypeBits) != 0 && !aircraft) ||
             (low & kShipBits) != 0;
    case kTacAirfields:
      return low == 0 && high == kKindAirbase;
    default:
      // With no type bits the object can still be an airbase, which is known by its kind word
      // alone.
      if (low == 0) return high == kKindAirbase;
      return (low & kAllTypeBits) != 0;
  }
}

double ClampRange(double minRange, double maxRange, double range) {
  if (range < minRange) return minRange;
  if (range > maxRange) return maxRange;
  return range;
}

double HalvedRange(double minRange, double maxRange, double range) {
  const double half = range / 2.0;
  // With limits 10 and 80, repeated calls give 80, 40, 20, 10 and then 80 again, as 5 is below the
  // minimum.
  return half < minRange ? maxRange : half;
}

bool ClipSegmentToCircle(double radius, ScopePoint& from, ScopePoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A segment of no length has no direction to divide by, so it is kept or dropped as a single
  // point.
  if (length <= 0.0) return from.x * from.x + from.y * from.y <= radius * radius;
  const double ux = dx / length, uy = dy / length;
  // Distances t along the line meet the circle where t*t + 2*b*t + c = 0. A positive c means the
  // start lies outside, and a positive b that the line leads away from the centre.
  const double b = from.x * ux + from.y * uy;
  const double c = from.x * from.x + from.y * from.y - radius * radius;
  if (c > 0.0 && b > 0.0) return false;
  const double disc = b * b - c;
  // A line that misses the circle or barely touches it counts as outside, which also keeps the
  // square root real.
  if (disc < 1e-6) return false;
  const double root = std::sqrt(disc);
  // For radius 5 and a segment from (-10, 0) to (10, 0), b is -10 and c is 75, so t0 is 5 and t1
  // is 15: the ends become (-5, 0) and (5, 0).
  const double t0 = -b - root, t1 = -b + root;
  if (t0 > length || t1 < 0.0) return false;
  // Both cuts are measured from the original start, which the next line may overwrite.
  const ScopePoint start = from;
  if (t0 > 0.0) from = {start.x + t0 * ux, start.y + t0 * uy};
  if (t1 < length) to = {start.x + t1 * ux, start.y + t1 * uy};
  return true;
}

int32_t MapRadius_pix(int32_t width, int32_t height, bool maximizeOnScreen) {
  // A 1920 by 1080 screen gives 405, or 540 when maximized.
  return static_cast<int32_t>(std::min(width, height) * (maximizeOnScreen ? 0.5 : 0.375));
}

}  // namespace vrt
