// The model part code registry: category sizes, the look-up order, and a hand-written table of
// entries with their exact code words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/models/ModelParts.h"

using namespace vrt;

namespace {

std::vector<int32_t> Words(const KdArray<int32_t>& list) {
  return std::vector<int32_t>(list.begin(), list.end());
}

class ModelPartsTest : public LogFixture {};

TEST_F(ModelPartsTest, CategoriesHoldTheirEntries) {
  const ModelParts& parts = TheModelParts();
  const int sizes[] = {0, 268, 224, 0, 16, 3, 7, 0, 8};
  for (int c = 0; c < ModelParts::kFixedCategories; ++c) {
    EXPECT_EQ(parts.Category(c).codes.Size(), sizes[c]) << c;
    EXPECT_EQ(parts.Category(c).categoryId, c) << c;
  }
  ASSERT_EQ(parts.Guns().Size(), 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(parts.Guns()[i].categoryId, 0x10 + i);
    EXPECT_EQ(parts.Guns()[i].codes.Size(), i == 0 ? 4 : 2);
  }
}

struct Expected {
  const char* name;
  std::vector<int32_t> before;
  std::vector<int32_t> after;
};

TEST_F(ModelPartsTest, EntriesCarryTheirCodeWords) {
  const int32_t V = 0x130001;
  const Expected table[] = {
      {"NOSE", {0x310011, 1 << 6, V, 0x10008, 0x310013, 1 << 6, V, 0x10008}, {}},
      {"tread0", {0x310013, 2, V, 0x40000, 0x310013, 4, V, 0x40000, 0x310013, 8, V, 0x40000}, {}},
      {"prop", {}, {0x310004, V, 0x1006F}},
      {"prop0", {}, {0x310004, V, 0x1006F}},
      {"prop2", {}, {0x310004, V, 0x1007B}},
      {"prop0_bent", {0x310012, 4, V, 0x1006E}, {}},
      {"cowl_flap", {}, {0x310002, 0, 0x64, 0, 0x10000, V, 0x10070}},
      {"cowl_flap0", {}, {0x310002, 0, 0x64, 0, 0x10000, V, 0x10070}},
      {"canopy0_bullethole0", {0x310012, 0, V, 0x80000}, {}},
      {"canopy0_bullethole7", {0x310012, 7, V, 0x80000}, {}},
      {"gun1_l_r", {}, {0x310005, 0x130004, V, 0x11000C}},
      {"gun1_fore_aft", {}, {0x310005, 0x130004, V, 0x11000D}},
      {"gun0_l_r", {}, {0x310005, 0x130004, V, 0x100002}},
      {"gun_l_r", {}, {0x310005, 0x130004, V, 0x100002}},
      {"gun49_fore_aft", {}, {0x310005, 0x130004, V, (0x41 << 16) + 10 * 49 + 3}},
      {"r_horizontal1", {0x310011, 1, V, 0x10009}, {}},
      {"r_horizontal", {0x310011, static_cast<int32_t>(1u << 31), V, 0x10008}, {}},
      {"l_elevator2", {0x310011, 1 << 8, V, 0x10009}, {0x310006, V, 0x10038}},
      {"rudder3", {0x310011, 1 << 14, V, 0x10008}, {0x310005, V, 0x1003C}},
      {"r_wing1", {0x310013, 1 << 20, V, 0x10008, 0x310011, 1 << 26, V, 0x10008}, {}},
      {"l_wing_tip2", {0x310013, 1 << 24, V, 0x10008, 0x310011, 1 << 24, V, 0x10008}, {}},
      {"endcap2_r_wing2", {0x310012, 1 << 2, V, 0x1000B}, {}},
      {"endcap3_tail1", {0x310012, 1 << 31, V, 0x1000B}, {}},
      {"endcap1_engine3", {0x310012, 1 << 13, V, 0x1000E}, {}},
      {"engine3", {0x310013, 1 << 3, V, 0x10008, 0x310011, 1 << 3, V, 0x10008}, {}},
      {"cockpit7", {0x310013, 1 << 15, V, 0x10000}, {}},
      {"ejection1_part2", {0x310013, 1 << 17, V, 0x10000}, {}},
      {"WP5", {0x310014, V, 0x10006, 0x130002, 5}, {}},
      {"l_wheelwell", {0x31001D, V, 0x10062, 0x130002, 0}, {}},
      {"r_gear", {}, {0x310002, 0, 0x64, 0, 0x10000, V, 0x10066}},
      {"c_tire_still", {0x310013, 1, V, 0x1005F}, {0x310006, 0x130004, V, 0x10060}},
      {"r_tire_blurred", {0x310012, 1, V, 0x10067}, {0x310006, 0x130004, V, 0x10068}},
      {"l_elevon1", {}, {0x310006, V, 0x1003A}},
      {"b_wheel_blurred", {0x310012, 1, V, 0x40012}, {0x310005, V, 0x40014, 0x310006, 0x130004, V, 0x40013}},
      {"f_axle", {}, {0x310002, 0, 0x64, 0, 0x10000, V, 0x40005}},
      {"keyframeanimation", {}, {0x310002, 0, 0x7530, 0, 0x7530 << 16, V, 0x50000}},
      {"bldg_normal", {0x310013, 1, V, 0x60000, 0x310013, 2, V, 0x60000}, {}},
      {"ship_damaged", {0x310012, 2, V, 0x60000}, {}},
  };
  const ModelParts& parts = TheModelParts();
  for (const Expected& e : table) {
    const ModelPartCode& code = parts.FindCodes(e.name);
    EXPECT_TRUE(code.name.Equals(e.name, kNoCase)) << e.name;
    EXPECT_EQ(Words(code.priorXForm), e.before) << e.name;
    EXPECT_EQ(Words(code.afterXForm), e.after) << e.name;
  }
}

TEST_F(ModelPartsTest, UnknownAndInstrumentNamesGiveNotFound) {
  const ModelParts& parts = TheModelParts();
  for (const char* name : {"wingnut", "airspeed_needle", "lever_throttle3", ""}) {
    const ModelPartCode& code = parts.FindCodes(name);
    EXPECT_EQ(&code, &parts.Category(1).notFound) << name;
    EXPECT_STREQ(code.name.CStr(), "notFound");
    EXPECT_TRUE(code.priorXForm.IsEmpty());
  }
}

TEST_F(ModelPartsTest, AddCodesConcatenatesPerNameIgnoringCase) {
  ModelPartEntry table;
  ModelParts::AddCodes(table, "Hatch", true, {1, 2, 3});
  ModelParts::AddCodes(table, "hatch", true, {4, 5, 6, 7});
  ModelParts::AddCodes(table, "HATCH", false, {8, 9, 10});
  ModelParts::AddCodes(table, "door", false, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(table.codes.Size(), 2);
  EXPECT_STREQ(table.codes[0].name.CStr(), "Hatch");
  EXPECT_EQ(Words(table.codes[0].priorXForm), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Words(table.codes[0].afterXForm), (std::vector<int32_t>{8, 9, 10}));
  EXPECT_THROW(ModelParts::AddCodes(table, "door", false, {1, 2}), KdString);
}

}  // namespace
