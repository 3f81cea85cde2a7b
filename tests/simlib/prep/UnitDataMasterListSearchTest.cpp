// The unit data master list's search: bisection over the units in name order, sorted again after
// each addition, ignoring case; an empty list answers null and an empty slot is fatal.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <filesystem>
#include <fstream>

#include "simlib/units/UnitDataMasterList.h"
#include "simlib/worldobjects/WorldObjectTestSupport.h"
#include "tests/simlib/units/UnitTestDoubles.h"

namespace {

class UnitDataMasterListSearch : public WorldFixture {
 protected:
  UnitDefinition* Make(const char* name, UnitKind kind = UnitKind::kX) {
    owned_.push_back(std::make_unique<UnitDefinition>(kind, 0, KdString(name)));
    return owned_.back().get();
  }
  std::vector<std::unique_ptr<UnitDefinition>> owned_;
};

TEST_F(UnitDataMasterListSearch, FindsByNameInAnyCaseAfterEveryAddition) {
  UnitDataMasterList list{UnitLoadServices{}};
  EXPECT_EQ(list.FindUnitData("groundunit"), nullptr);
  EXPECT_FALSE(list.Sorted());
  const char* names[] = {"zeppelin", "Alb_DIII", "groundunit", "mike", "b", "a_1", "A_0"};
  for (const char* name : names) list.Add(Make(name));
  EXPECT_FALSE(list.Sorted());
  for (const char* name : names) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    UnitDefinition* found = list.FindUnitData(upper.c_str());
    ASSERT_NE(found, nullptr) << name;
    EXPECT_TRUE(KdString(found->fileName.c_str()).Equals(name, kNoCase)) << name;
  }
  EXPECT_TRUE(list.Sorted());
  // The list keeps the loading order; the search has its own name order.
  std::vector<std::string> order;
  for (const UnitDefinition* unit : list.Units()) order.push_back(unit->fileName);
  EXPECT_EQ(order,
            (std::vector<std::string>{"zeppelin", "alb_diii", "groundunit", "mike", "b", "a_1", "a_0"}));
  for (const char* absent : {"", "a", "zz", "alb", "groundunits", "0"})
    EXPECT_EQ(list.FindUnitData(absent), nullptr) << absent;

  // A unit added after a search is found: the list sorts again.
  list.Add(Make("SE5_Sqd", UnitKind::kAircraft));
  EXPECT_FALSE(list.Sorted());
  EXPECT_NE(list.FindUnitDataAircraft("se5_sqd"), nullptr);
  EXPECT_EQ(list.FindUnitDataAircraft("mike"), nullptr);
}

TEST_F(UnitDataMasterListSearch, AnEmptySlotIsFatal) {
  UnitDataMasterList list{UnitLoadServices{}};
  list.Add(Make("a"));
  list.Add(nullptr);
  EXPECT_EQ(FatalText([&] { list.FindUnitData("zz"); }), "udx == NULL");
}

// The folders below a hand-made installation: which files of a flat, nested and aircraft folder
// become units, and where the walk stops.
class UnitDataMasterListFolders : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    root_ = scratch_.Path().string() + "/install/";
    for (const char* folder :
         {"guns", "pylons", "objects", "weapons", "ships", "vehicles", "buildings", "characters", "aircraft"})
      std::filesystem::create_directories(root_ + folder);
    for (const char* model : {"a", "b", "w", "x_sqd", "x_sq1"})
      world_.models.models[model] = vrt::testing::FakeModelData{};
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(root_ + relative).parent_path());
    std::ofstream(root_ + relative, std::ios::binary) << text;
  }
  static std::string Static() {
    return "<UnitData><General Type='static' Category='noncombatant' Radius='1'/></UnitData>";
  }
  static std::vector<std::string> Names(const UnitDataMasterList& list) {
    std::vector<std::string> names;
    for (const UnitDefinition* unit : list.Units()) names.push_back(unit->fileName);
    return names;
  }

  std::string root_;
  vrt::testing::SampleWorld world_;
};

TEST_F(UnitDataMasterListFolders, FlatNestedAndAircraftFolders) {
  Write("objects/groundunit.xdp", Static());
  Write("objects/a.xdp", Static());
  Write("objects/A.m3d", "");
  Write("objects/b.m3d", "");
  Write("weapons/w/w.m3d", "");
  Write("weapons/empty/readme.txt", "");
  Write("aircraft/NoXdp/NoXdp.m3d", "");
  UnitDataMasterList list(world_.Services());
  EXPECT_NE(list.LoadFolders(root_.c_str()), nullptr);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "groundunit", "b", "w"}));
}

TEST_F(UnitDataMasterListFolders, NoGroundUnitStopsBeforeTheWeapons) {
  Write("objects/a.xdp", Static());
  Write("weapons/w/w.m3d", "");
  UnitDataMasterList list(world_.Services());
  EXPECT_EQ(FatalText([&] { list.LoadFolders(root_.c_str()); }),
            "UnitDataMasterList: default 'groundunit' object not found");
  EXPECT_EQ(list.FindUnitData("w"), nullptr);
  EXPECT_NE(list.FindUnitData("A"), nullptr);
}

TEST_F(UnitDataMasterListFolders, AMissingFolderIsFatal) {
  Write("objects/groundunit.xdp", Static());
  std::filesystem::remove_all(root_ + "ships");
  UnitDataMasterList list(world_.Services());
  const std::string fatal = FatalText([&] { list.LoadFolders(root_.c_str()); });
  EXPECT_EQ(fatal.rfind("UnitDataMasterList: folder '", 0), 0u) << fatal;
  // The folder as this system names it.
  EXPECT_NE(fatal.find(root_ + "ships/' not found."), std::string::npos) << fatal;
}

}  // namespace
