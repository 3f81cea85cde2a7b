// The facility master list over hand-written facility files: the folder listing and its
// indexes, every field an entry takes from its document, the look-ups and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/core/Markers.h"
#include "simlib/worldlists/FacilityMasterList.h"

using namespace vrt;
namespace fs = std::filesystem;

namespace {

const fs::path kLists = fs::path(DRAV_SOURCE_DIR) / "tests/simlib/worldlists/fixtures/lists";

void ExpectVec(const KdVec3& v, double x, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, 0.0);
  EXPECT_DOUBLE_EQ(v.z, z);
  EXPECT_DOUBLE_EQ(v.w, 0.0);
}

class FacilityMasterListTest : public LogFixture {
 protected:
  // The fixture facilities in a copy of their folder, with a sub-folder whose name ends in
  // ".xml" between the first and the second file.
  FacilityMasterList Enumerated() {
    const fs::path root = Folder() / "install";
    fs::create_directories(root);
    fs::copy(kLists / "facilities", root / "facilities");
    fs::create_directories(root / "facilities" / "b_folder.xml");
    FacilityMasterList list;
    list.EnumerateStuff(root.string().c_str());
    return list;
  }
};

TEST_F(FacilityMasterListTest, EntriesFollowTheFolderListing) {
  FacilityMasterList list = Enumerated();
  ASSERT_EQ(list.Size(), 3);
  EXPECT_STREQ(list[0].fileName.CStr(), "airbase_test_1");
  EXPECT_EQ(list[0].index, 0);
  // The sub-folder is skipped but counted.
  EXPECT_STREQ(list[1].fileName.CStr(), "depot_two_2");
  EXPECT_EQ(list[1].index, 2);
  EXPECT_EQ(list[2].index, 3);
  // The depot has no OuterDistance: its unset marker is the largest.
  EXPECT_DOUBLE_EQ(list.LargestOuterDistance_met(), 3137339579.0);
  EXPECT_EQ(list.Find("AIRBASE_Test_1"), &list[0]);
  EXPECT_EQ(list.Find("airbase_test"), nullptr);
  EXPECT_EQ(list.Find(nullptr), nullptr);
}

TEST_F(FacilityMasterListTest, AirbaseEntryFromItsDocument) {
  FacilityMasterList list = Enumerated();
  const FacilityXML_Game& e = list[0];
  EXPECT_STREQ(e.type.CStr(), "Airbase");
  EXPECT_DOUBLE_EQ(e.outerDistance_met, 6000.0);
  EXPECT_DOUBLE_EQ(e.radius, 5000.0);
  EXPECT_EQ(e.priority, 3);
  ASSERT_EQ(e.units.size(), 2u);
  EXPECT_STREQ(e.units[0].type.CStr(), "hangar_bessonneau");
  ExpectVec(e.units[0].position_met, -20, 40);
  EXPECT_FLOAT_EQ(e.units[0].angle_rad, 1.5707964f);
  EXPECT_FLOAT_EQ(e.units[1].angle_rad, 3.1415927f);
  // Unit positions, then the plane's corners with its angle left out.
  ASSERT_EQ(e.locations_met.size(), 6u);
  ExpectVec(e.locations_met[1], 30, 60);
  ExpectVec(e.locations_met[2], -50, -100);
  ExpectVec(e.locations_met[3], 50, -100);
  ExpectVec(e.locations_met[4], 50, 100);
  ExpectVec(e.locations_met[5], -50, 100);
  EXPECT_DOUBLE_EQ(e.groundPlane_minX_met, -50);
  EXPECT_DOUBLE_EQ(e.groundPlane_maxX_met, 50);
  EXPECT_DOUBLE_EQ(e.groundPlane_minY_met, -100);
  EXPECT_DOUBLE_EQ(e.groundPlane_maxY_met, 100);
  ASSERT_EQ(e.groundPlanes.size(), 1u);
  EXPECT_FLOAT_EQ(e.groundPlanes[0].angle_deg, 15.0f);
  ExpectVec(e.groundPlanes[0].size_met, 100, 200);
  // Railroad in capitals with a snap type in capitals snaps; a road does not; an empty name is
  // an airbase route.
  ASSERT_EQ(e.routes.size(), 3u);
  EXPECT_EQ(e.routes[0].typeCode, 4);
  EXPECT_TRUE(e.routes[0].snap);
  ASSERT_EQ(e.routes[0].points.size(), 2u);
  ExpectVec(e.routes[0].points[1], 100, -50);
  EXPECT_EQ(e.routes[1].typeCode, 1);
  EXPECT_FALSE(e.routes[1].snap);
  EXPECT_EQ(e.routes[2].typeCode, 0);
  EXPECT_EQ(e.snapRouteIx, 0);
  // isAirbase twice is one word; " noMap" keeps its blank.
  EXPECT_EQ(e.flags.size(), 3u);
  EXPECT_TRUE(e.HasFlag("NOLABEL"));
  EXPECT_TRUE(e.HasFlag("isairbase"));
  EXPECT_FALSE(e.HasFlag("noMap"));
  EXPECT_TRUE(e.HasFlag(" noMap"));
}

TEST_F(FacilityMasterListTest, OnlyTheFirstGroundPlaneKeepsItsValues) {
  FacilityMasterList list = Enumerated();
  const FacilityXML_Game& e = list[1];
  ASSERT_EQ(e.groundPlanes.size(), 2u);
  ExpectVec(e.groundPlanes[0].position_met, 10, 20);
  EXPECT_FLOAT_EQ(e.groundPlanes[0].angle_deg, 30.0f);
  ExpectVec(e.groundPlanes[1].position_met, 0, 0);
  ExpectVec(e.groundPlanes[1].size_met, 0, 0);
  EXPECT_EQ(e.groundPlanes[1].angle_deg, 0.0f);
  ASSERT_EQ(e.locations_met.size(), 8u);
  ExpectVec(e.locations_met[0], 8, 17);
  ExpectVec(e.locations_met[4], -105, -205);
  EXPECT_DOUBLE_EQ(e.groundPlane_minX_met, -105);
  EXPECT_DOUBLE_EQ(e.groundPlane_maxX_met, 12);
  EXPECT_DOUBLE_EQ(e.groundPlane_minY_met, -205);
  EXPECT_DOUBLE_EQ(e.groundPlane_maxY_met, 23);
  EXPECT_TRUE(e.flags.empty());
  EXPECT_EQ(e.snapRouteIx, -1);
  // No units and no planes: the box is the origin.
  const FacilityXML_Game& marker = list[2];
  EXPECT_TRUE(marker.locations_met.empty());
  EXPECT_EQ(marker.groundPlane_minX_met, 0.0);
  EXPECT_EQ(marker.groundPlane_maxY_met, 0.0);
}

TEST_F(FacilityMasterListTest, RouteKinds) {
  const struct {
    const char* text;
    int32_t code;
  } cases[] = {{"direct", -2},   {"AIRBASE", 0},      {"major_road", 1}, {"minor_road", 2},
               {"trail", 3},     {"railroad", 4},     {"waterline", 5},  {"waterpoly", 6},
               {"Shoreline", 7}, {"shippinglane", 8}, {"", kUnsetInt},   {"canal", kUnsetInt}};
  for (const auto& c : cases) EXPECT_EQ(RouteTypeFromText(c.text), c.code) << c.text;
}

TEST_F(FacilityMasterListTest, Refusals) {
  FacilityMasterList list;
  const std::string root = (Folder() / "nowhere").string();
  try {
    list.EnumerateStuff(root.c_str());
    ADD_FAILURE() << "a missing folder was listed";
  } catch (const KdString& message) {
    EXPECT_EQ(std::string(message.CStr()),
              "FacilityMasterList: folder '" + root + "\\facilities\\' not found.");
  }
  const fs::path broken = Folder() / "broken";
  fs::create_directories(broken / "facilities");
  std::ofstream(broken / "facilities" / "bad_one_1.xml")
      << "<Facility Type=\"X\"><Units><Unit/></Units></Facility>";
  try {
    list.EnumerateStuff(broken.string().c_str());
    ADD_FAILURE() << "a broken facility file was read";
  } catch (const KdString& message) {
    EXPECT_NE(std::string(message.CStr()).find("Required attribute"), std::string::npos) << message.CStr();
  }
}

TEST_F(FacilityMasterListTest, DumpNamesEveryField) {
  FacilityMasterList list = Enumerated();
  const std::string path = (Folder() / "FML.txt").string();
  list.Dump(path.c_str());
  const auto lines = ReadLines(path);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "FacilityMasterList");
  EXPECT_EQ(lines[1], "\tsizeof(FacilityUnitRecord_Game)\t0x00000050");
  EXPECT_EQ(lines[5], "\tfacility count\t3");
  EXPECT_EQ(lines[6], "\tfacility[0]\t0x00000000");
  EXPECT_EQ(lines[9], "\t\tunit[0]");
  EXPECT_EQ(lines[10], "\t\t\ttype_0000\thangar_bessonneau");
  EXPECT_EQ(lines[11], "\t\t\tposition_met_0020\t-20.000000\t0.000000\t40.000000\t0.000000");
  EXPECT_EQ(lines[12], "\t\t\tangle_rad_0040(deg)\t90.00");
  bool sawIndex = false, sawSnap = false;
  for (const std::string& l : lines) {
    if (l == "\t\tindex_00C8\t0x00000002") sawIndex = true;
    if (l == "\t\tsnapRouteIx_00F8\t0xFFFFFFFF") sawSnap = true;
  }
  EXPECT_TRUE(sawIndex);
  EXPECT_TRUE(sawSnap);
}

}  // namespace
