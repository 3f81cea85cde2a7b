// The global layer list over a hand-written table: every column of a full row, the quoted
// comma, each data error and ignored snap value with its log line, the customer switch, and the
// developer dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/mission/FacilityDocument.h"
#include "simlib/worldlists/GlobalLayerList.h"

using namespace vrt;
namespace fs = std::filesystem;

namespace {

const fs::path kLists = fs::path(DRAV_SOURCE_DIR) / "tests/simlib/worldlists/fixtures/lists";

class GlobalLayerListTest : public LogFixture {
 protected:
  GlobalLayerListTest() {
    // Two facility types, airbase_test_1 and depot_two_2, from documents of their own.
    for (const char* name : {"airbase_test_1", "depot_two_2"}) {
      FacilityXML doc;
      doc.filePath = (std::string("facilities\\") + name + ".xml").c_str();
      doc.ParseDocument("<Facility Type=\"X\"/>");
      facilities.Add(doc, facilities.Size());
    }
    list.errorSink = [this](const KdString& line) { errors.push_back(line.CStr()); };
  }

  // Loads `table` as the installation's global_layer.csv; the fatal report, or "".
  std::string Load(const std::string& table, bool customer) {
    const fs::path root = Folder() / "install";
    fs::create_directories(root / "global_layer");
    std::ofstream(root / "global_layer" / "global_layer.csv", std::ios::binary) << table;
    try {
      list.LoadCsv(root.string().c_str(), &facilities, customer);
    } catch (const KdString& message) {
      return message.CStr();
    }
    return "";
  }
  std::string LoadFixture(bool customer) {
    std::ifstream in(kLists / "global_layer" / "global_layer.csv", std::ios::binary);
    return Load(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), customer);
  }

  FacilityMasterList facilities;
  GlobalLayerList list;
  std::vector<std::string> errors;
};

TEST_F(GlobalLayerListTest, FullRowFillsEveryField) {
  ASSERT_EQ(LoadFixture(true), "");
  const GlobalLayerEntry* e = list.FindKey("HOME");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->Key.CStr(), "Home");
  EXPECT_STREQ(e->type.CStr(), "airbase_test_1");
  EXPECT_EQ(e->geod.north, 682786133);
  EXPECT_EQ(e->geod.longitude, 41756627u);
  EXPECT_EQ(e->geod.altitude, 0);
  EXPECT_DOUBLE_EQ(e->angle, 1.5707963267948966);
  EXPECT_STREQ(e->name.CStr(), "Home Field");
  EXPECT_STREQ(e->country.CStr(), "Britain");
  EXPECT_STREQ(e->city.CStr(), "Estree");
  EXPECT_EQ(e->flags, 0x101);
  EXPECT_EQ(e->snap_geod.north, 682790084);
  EXPECT_EQ(e->snap_geod.longitude, 41759941u);
  EXPECT_DOUBLE_EQ(e->snapHeading_rad, 0.7853981633974483);
  EXPECT_STREQ(e->lockAlt.CStr(), "lock");
  EXPECT_DOUBLE_EQ(e->altitude_met, 0.0);
}

TEST_F(GlobalLayerListTest, ShortRowsAndQuotedNumbers) {
  ASSERT_EQ(LoadFixture(true), "");
  // "1,5" between quotes reads 15; nine columns and a trailing comma leave the rest empty.
  const GlobalLayerEntry* store = list.FindKey("Store1");
  ASSERT_NE(store, nullptr);
  EXPECT_DOUBLE_EQ(store->angle, 0.2617993877991494);
  EXPECT_DOUBLE_EQ(store->altitude_met, 12.5);
  EXPECT_EQ(store->geod.north, 682904672);
  EXPECT_STREQ(store->city.CStr(), "");
  EXPECT_EQ(store->flags, 0);
  EXPECT_EQ(store->snapHeading_rad, store->angle);
  // Eighteen columns: no snap position; a west longitude wraps below zero.
  const GlobalLayerEntry* e18 = list.FindKey("E18");
  ASSERT_NE(e18, nullptr);
  EXPECT_EQ(static_cast<int32_t>(e18->geod.longitude), -11930464);
  // One degree west is one degree's metres west of the map's zero, not the word's far east end.
  EXPECT_NEAR(e18->geod.ToMetres().x, -74360.857, 0.01);
  EXPECT_EQ(e18->snap_geod.north, e18->geod.north);
  EXPECT_EQ(e18->snap_geod.longitude, e18->geod.longitude);
  EXPECT_EQ(e18->flags, 0);
  EXPECT_DOUBLE_EQ(e18->snapHeading_rad, 4.71238898038469);
}

TEST_F(GlobalLayerListTest, DataErrorsAreLoggedAndTheLineSkipped) {
  ASSERT_EQ(LoadFixture(true), "");
  const std::vector<std::string> expected = {
      "GlobalLayerList: duplicate ID 'STORE1'line[5] depot,two,2,N48*00'00.000,E3*30'00.000,0,,Dup,STORE1",
      "GlobalLayerList: undefined facility 'nothing_here_0'line[6] "
      "nothing,here,0,N48*00'00.000,E3*00'00.000,0,,X,"
      "Ghost",
      "GlobalLayerList: invalid Lat 'Q48'line[7] airbase,test,1,Q48,E3*00'00.000,0,,X,BadLat",
      "GlobalLayerList: invalid Angle 'abc'line[8] airbase,test,1,N48*00'00.000,E3*00'00.000,abc,,X,BadAngle",
      "GlobalLayerList: invalid Altitude 'high'line[9] "
      "airbase,test,1,N48*00'00.000,E3*00'00.000,0,high,X,BadAlt",
      "GlobalLayerList: invalid SnapLat 'Zbad' ignoredline[11] "
      "airbase,test,1,N48*00'00.000,E3*00'00.000,0,,Snappy,Snap1,,,,,,,,n,Zbad,E3*00'00.000,xyz",
      "GlobalLayerList: invalid SnapHeading 'xyz' ignoredline[11] "
      "airbase,test,1,N48*00'00.000,E3*00'00.000,0,,Snappy,Snap1,,,,,,,,n,Zbad,E3*00'00.000,xyz",
  };
  EXPECT_EQ(errors, expected);
  // Entries of failed lines stay with what was filled before the failure.
  const GlobalLayerEntry* ghost = list.FindKey("Ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_STREQ(ghost->type.CStr(), "nothing_here_0");
  EXPECT_EQ(ghost->geod.north, 0);
  const GlobalLayerEntry* badAngle = list.FindKey("BadAngle");
  ASSERT_NE(badAngle, nullptr);
  EXPECT_NE(badAngle->geod.north, 0);
  EXPECT_STREQ(badAngle->name.CStr(), "");
  // The duplicate did not replace the first entry.
  EXPECT_STREQ(list.FindKey("store1")->name.CStr(), "Store");
  // An unparsable snap latitude keeps the position; a bad snap heading gives 0.
  const GlobalLayerEntry* snap = list.FindKey("Snap1");
  EXPECT_EQ(snap->flags, 0);
  EXPECT_EQ(snap->snap_geod.north, snap->geod.north);
  EXPECT_EQ(snap->snapHeading_rad, 0.0);
  EXPECT_EQ(list.Size(), 8);
}

TEST_F(GlobalLayerListTest, DataErrorsStopTheProgramAfterTheWholeTable) {
  EXPECT_EQ(LoadFixture(false), "GlobalLayerList: data error(s) were encountered. Check the log file.");
  EXPECT_EQ(list.Size(), 8);
  EXPECT_EQ(errors.size(), 7u);
}

TEST_F(GlobalLayerListTest, HeadingsOnlyAndShortLines) {
  EXPECT_EQ(Load("h1\r\nh2\r\n", false), "");
  EXPECT_EQ(list.Size(), 0);
  EXPECT_TRUE(errors.empty());
  // Ignored snap values are no data errors.
  EXPECT_EQ(Load("h1\nh2\nairbase,test,1,N48,E3,0,,N,K1,,,,,,,,,N48,Wx\n", false), "");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(
      errors[0],
      "GlobalLayerList: invalid SnapLon 'Wx' ignoredline[3] airbase,test,1,N48,E3,0,,N,K1,,,,,,,,,N48,Wx");
  EXPECT_EQ(Load("h1\nh2\nairbase,test,1,N48,E3,0,,Name\n", true),
            "GlobalLayerList: a line needs at least 9 columns line[3] airbase,test,1,N48,E3,0,,Name");
}

TEST_F(GlobalLayerListTest, InsertKeepsThePresentEntry) {
  GlobalLayerEntry first;
  first.name = "first";
  list.Insert("Bridge7", first);
  GlobalLayerEntry second;
  second.name = "second";
  EXPECT_STREQ(list.Insert("BRIDGE7", second).name.CStr(), "first");
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(list.FindKey("bridge8"), nullptr);
}

TEST_F(GlobalLayerListTest, DumpKnownAnswer) {
  ASSERT_EQ(Load("h1\nh2\nairbase,test,1,1000,2000,90,15,Name,K1,,,Fr,Town,,,,y,,,,la\n", false), "");
  const std::string path = (Folder() / "GLL.txt").string();
  list.Dump(path.c_str());
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      "\tKey\ttype_0020\tgeod_003C.lon\tgeod_003C.lat\tgeod_003C.alt\tangle_0048\tname_0050\tcity_006C"
      "\tcountry_0088\tflags_00A4\tsnap_geod_00A8.lon\tsnap_geod_00A8.lat\tsnap_geod_00A8.alt\tdunno00B4"
      "\tsnapHeading_rad_00B8\tlockAlt_00C0\tdunno00DC\taltitude_met_00E0");
  EXPECT_EQ(
      lines[1],
      "\tK1\tairbase_test_1\t1000.0\t2000.0\t0.0\t90.0\tName\tTown\tFr\t0x00000100\t1000.0\t2000.0\t0.0\t90.0"
      "\tla\t15.0");
}

}  // namespace
