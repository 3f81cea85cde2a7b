// The tactical display's and the map's shared arithmetic: the zoom and category cycles, the
// category of each kind of unit, the cut of lines at the scope's circle and the map's square.
#include <gtest/gtest.h>

#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/interface/ScopeGeometry.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt::test {
namespace {

std::vector<double> ZoomCycle(double minRange, double maxRange, double start, int presses) {
  std::vector<double> ranges{start};
  for (int i = 0; i < presses; ++i) ranges.push_back(HalvedRange(minRange, maxRange, ranges.back()));
  return ranges;
}

TEST(ScopeGeometryTest, ZoomAndCategoryCycles) {
  // The scope's defaults: 250 m is below 499 m, so 500 m wraps to the maximum.
  EXPECT_EQ(ZoomCycle(499.0, 8000.0, 8000.0, 5), (std::vector<double>{8000, 4000, 2000, 1000, 500, 8000}));
  // The map's: 256 km, 128 km, 64 km, then round again.
  EXPECT_EQ(ZoomCycle(64000.0, 256000.0, 256000.0, 3), (std::vector<double>{256000, 128000, 64000, 256000}));
  EXPECT_DOUBLE_EQ(ClampRange(64000.0, 256000.0, 32000.0), 64000.0);
  EXPECT_DOUBLE_EQ(ClampRange(64000.0, 256000.0, 300000.0), 256000.0);
  EXPECT_DOUBLE_EQ(ClampRange(64000.0, 256000.0, 100000.0), 100000.0);

  std::vector<int32_t> cycle{13};
  for (int i = 0; i < 6; ++i) cycle.push_back(NextTacCategory(cycle.back()));
  EXPECT_EQ(cycle, (std::vector<int32_t>{13, 15, 14, 10, 11, 12, 13}));
  EXPECT_EQ(NextTacCategory(3), 14);
  EXPECT_STREQ(TacCategoryName(15).CStr(), "Airfields");
  EXPECT_STREQ(TacCategoryName(13).CStr(), "Surface units");
  EXPECT_STREQ(TacCategoryName(16).CStr(), "");
  EXPECT_FALSE(IsValidTacCategory(9));
  EXPECT_TRUE(IsValidTacCategory(15));
}

TEST(ScopeGeometryTest, CategoriesByUnitType) {
  struct Case {
    uint32_t low, high;
    bool aircraft;
    std::vector<int32_t> shownIn;  // of 10, 11, 12, 13, 14, 15
  };
  const Case cases[] = {
      {512, 0, true, {10, 14}},          // a fighter-bomber
      {512, 0, false, {13, 14}},         // an aircraft type that is not flying: a ground unit
      {0x2000000, 0, false, {11, 14}},   // a balloon
      {0x40000000, 0, false, {12, 14}},  // a structure
      {0x200000, 0, false, {13, 14}},    // a wheeled vehicle
      {0x4000, 0, false, {13, 14}},      // a destroyer
      {0, 4, false, {14, 15}},           // an airbase
      {0, 1, false, {}},                 // a noncombatant
      {0x1000000, 0, false, {}},         // a bailed-out pilot
  };
  for (const Case& c : cases) {
    Aircraft aircraft;
    StaticObject ground;
    WorldObject& object = c.aircraft ? static_cast<WorldObject&>(aircraft) : ground;
    object.unitTypeMask = {c.low, c.high};
    std::vector<int32_t> shown;
    for (int32_t category = 10; category <= 15; ++category)
      if (InTacCategory(category, object)) shown.push_back(category);
    EXPECT_EQ(shown, c.shownIn) << std::hex << c.low << " " << c.high;
  }
}

TEST(ScopeGeometryTest, SegmentsAreCutAtTheCircle) {
  // Through the middle: both ends come in to the circle.
  ScopePoint a{-2.0, 0.0}, b{2.0, 0.0};
  ASSERT_TRUE(ClipSegmentToCircle(0.95, a, b));
  EXPECT_NEAR(a.x, -0.95, 1e-12);
  EXPECT_NEAR(b.x, 0.95, 1e-12);
  // From inside to outside: the start stays.
  ScopePoint c{0.0, 0.5}, d{0.0, 3.0};
  ASSERT_TRUE(ClipSegmentToCircle(0.95, c, d));
  EXPECT_DOUBLE_EQ(c.y, 0.5);
  EXPECT_NEAR(d.y, 0.95, 1e-12);
  // Wholly inside: unchanged.
  ScopePoint e{0.1, 0.1}, f{0.2, -0.3};
  ASSERT_TRUE(ClipSegmentToCircle(0.95, e, f));
  EXPECT_DOUBLE_EQ(f.y, -0.3);
  // Passing by, pointing away, and ending before the circle.
  ScopePoint g{-2.0, 1.0}, h{2.0, 1.0};
  EXPECT_FALSE(ClipSegmentToCircle(0.95, g, h));
  ScopePoint i{1.5, 0.0}, j{3.0, 0.0};
  EXPECT_FALSE(ClipSegmentToCircle(0.95, i, j));
  ScopePoint k{-3.0, 0.0}, l{-1.5, 0.0};
  EXPECT_FALSE(ClipSegmentToCircle(0.95, k, l));
}

TEST(ScopeGeometryTest, MapSquareOnTheScreen) {
  EXPECT_EQ(MapRadius_pix(1024, 768, false), 288);
  EXPECT_EQ(MapRadius_pix(1024, 768, true), 384);
  EXPECT_EQ(MapRadius_pix(1023, 1279, false), 383);  // 383.625 truncated
}

}  // namespace
}  // namespace vrt::test
