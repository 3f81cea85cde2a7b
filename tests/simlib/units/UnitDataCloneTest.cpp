// Clone aircraft: a folder X_SQ1 (X_AC<d>, X_QC<d>) becomes a copy of the aircraft X_SQD with its
// own name and model instead of loading its own file; without a usable source it loads its own
// file after one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/units/UnitDataMasterList.h"
#include "tests/simlib/units/UnitTestDoubles.h"

using namespace vrt;
using namespace vrt::testing;

namespace {

std::string Aircraft(const std::string& description, const std::string& mass) {
  return "<UnitData><Description String='" + description +
         "'/><General Type='moving' Category='fighter_bomber' Mass='" + mass +
         "'/><Moving MinSpeed='25' MaxSpeed='61' CruiseSpeed='45'/>"
         "<Aircraft MinAlt='100' MaxAlt='5900' CruiseAlt='3000' DryWeight='639' FuelWeight='100' "
         "CombatRadius1='140' CombatRadius2='100'/>"
         "<Loadouts InternalPylons='0'><Loadout Name='Guns only' MissionType='sweep'/></Loadouts></UnitData>";
}

class UnitDataCloneTest : public LogFixture {
 protected:
  // A world with only the default ground unit and the aircraft added by the test.
  UnitDataCloneTest() : root_(Folder().string() + "/world/") {
    for (const char* folder : {"guns", "pylons", "weapons", "ships", "vehicles", "buildings", "characters"})
      std::filesystem::create_directories(root_ + folder);
    Write("objects/groundunit.xdp",
          "<UnitData><General Type='static' Category='noncombatant' Radius='1'/></UnitData>");
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(root_ + relative).parent_path());
    std::ofstream(root_ + relative, std::ios::binary) << text;
  }
  // An aircraft folder with its document, its sound file and a model the model double knows.
  void AddAircraft(const std::string& name, const std::string& document, float radius) {
    Write("aircraft/" + name + "/" + name + ".xdp", document);
    Write("aircraft/" + name + "/sound/sound.cfg", "[fltsim]\n");
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    FakeModelData model;
    model.radius = radius;
    world_.models.models[lower] = model;
  }
  std::vector<std::string> CloneLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines())
      if (line.find("clone") != std::string::npos) lines.push_back(line.size() > 20 ? line.substr(20) : line);
    return lines;
  }

  std::string root_;
  SampleWorld world_;
};

TEST_F(UnitDataCloneTest, CloneNameRule) {
  struct Case {
    const char* folder;
    bool clone;
  };
  for (const Case& c : {Case{"X_SQ1", true}, Case{"X_AC3", true}, Case{"X_QC0", true}, Case{"_AC9", true},
                        Case{"X_SQD", false}, Case{"X_sq1", false}, Case{"X_SQA", false},
                        Case{"X_XQ1", false}, Case{"XSQ1", false}, Case{"X-SQ1", false}, Case{"_Q1", false},
                        Case{"", false}, Case{"X_SQ12", false}})
    EXPECT_EQ(UnitDataMasterList::IsCloneName(c.folder), c.clone) << c.folder;
  EXPECT_STREQ(UnitDataMasterList::CloneSourceName("X_AC3").CStr(), "X_SQD");
  EXPECT_STREQ(UnitDataMasterList::CloneSourceName("Bristol_QC1").CStr(), "Bristol_SQD");
}

TEST_F(UnitDataCloneTest, CloneCopiesItsSourceWithItsOwnNameAndModel) {
  AddAircraft("X_SQD", Aircraft("Source", "880"), 4.5f);
  // The clone's own file differs from its source: none of it may show.
  AddAircraft("X_SQ1", Aircraft("Own file", "1200"), 9.0f);
  FlightModelFacts facts;
  facts.contactPoints_ft = {KdVec3{-3, -4, 5, 0}, KdVec3{0, -1, -15, 0}};
  world_.flightModels.facts["x_sqd"] = facts;

  UnitDataMasterList list(world_.Services());
  list.LoadFolders(root_.c_str());
  ASSERT_EQ(list.Count(), 3);
  const UnitDefinition* source = list.FindUnitData("x_sqd");
  const UnitDefinition* clone = list.FindUnitData("x_sq1");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, source);
  EXPECT_EQ(list.FindUnitDataAircraft("X_SQ1"), clone);

  EXPECT_EQ(clone->fileName, "x_sq1");
  EXPECT_EQ(clone->shortName, "x_sqd");
  EXPECT_TRUE(clone->hasModel);
  EXPECT_EQ(clone->modelFile, "X_SQ1.M3D");
  EXPECT_EQ(source->modelFile, "X_SQD.M3D");
  EXPECT_EQ(clone->aircraft.description, "Source");
  EXPECT_FLOAT_EQ(clone->mass_kg, 880.0f);
  EXPECT_FLOAT_EQ(clone->modelRadius_met, 4.5f);
  EXPECT_EQ(clone->kind, UnitKind::kAircraft);
  EXPECT_EQ(clone->aircraft.combatRadius1, 140000);
  ASSERT_EQ(clone->contactPointData.size(), 2u);
  EXPECT_EQ(clone->contactPointData[1].number, 2);
  // What the source refers to is shared, not copied.
  EXPECT_EQ(clone->unitDataRecord, source->unitDataRecord);
  EXPECT_EQ(clone->DM, source->DM);
  ASSERT_EQ(clone->aircraft.loadoutData.size(), 1u);
  EXPECT_EQ(clone->aircraft.loadoutData[0], source->aircraft.loadoutData[0]);
  EXPECT_TRUE(clone->Loaded());

  // The clone's own document and sound file were never read, and no clone line was written.
  EXPECT_EQ(std::count_if(world_.models.opened.begin(), world_.models.opened.end(),
                          [](const std::string& p) { return p.find("X_SQ1") != std::string::npos; }),
            1);
  EXPECT_TRUE(CloneLines().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UnitDataCloneTest, CloneWithoutModelKeepsNoModel) {
  AddAircraft("X_SQD", Aircraft("Source", "880"), 4.5f);
  Write("aircraft/X_AC2/X_AC2.xdp", Aircraft("Own file", "1200"));

  UnitDataMasterList list(world_.Services());
  list.LoadFolders(root_.c_str());
  const UnitDefinition* clone = list.FindUnitData("X_AC2");
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->hasModel);
  EXPECT_EQ(clone->modelFile, "");
  EXPECT_EQ(clone->aircraft.description, "Source");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UnitDataCloneTest, CloneWithoutUsableSourceLoadsItsOwnFileAfterOneLine) {
  // Y_SQD does not exist; Z_SQD fails to load and so is not in the list; W_SQD is a vehicle.
  AddAircraft("Y_AC2", Aircraft("Own Y", "700"), 3.0f);
  AddAircraft("Z_SQD", "<UnitData><General Type='moving'/></UnitData>", 4.0f);
  AddAircraft("Z_QC1", Aircraft("Own Z", "710"), 3.0f);
  Write("vehicles/W_SQD/W_SQD.xdp", "<UnitData><General Type='moving' Category='tracked'/></UnitData>");
  world_.models.models["w_sqd"] = FakeModelData{};
  AddAircraft("W_SQ5", Aircraft("Own W", "720"), 3.0f);
  // A clone folder without its own document is skipped like any aircraft folder.
  Write("aircraft/V_SQ1/V_SQ1.m3d", "");

  UnitDataMasterList list(world_.Services());
  list.LoadFolders(root_.c_str());
  EXPECT_EQ(list.FindUnitData("z_sqd"), nullptr);
  EXPECT_EQ(list.FindUnitData("v_sq1"), nullptr);
  ASSERT_NE(list.FindUnitData("w_sqd"), nullptr);
  EXPECT_EQ(list.FindUnitDataAircraft("w_sqd"), nullptr);
  for (const char* name : {"y_ac2", "z_qc1", "w_sq5"}) {
    const UnitDefinition* unit = list.FindUnitData(name);
    ASSERT_NE(unit, nullptr) << name;
    EXPECT_EQ(unit->aircraft.description.substr(0, 4), "Own ") << name;
  }
  EXPECT_EQ(list.FindUnitData("y_ac2")->aircraft.description, "Own Y");
  EXPECT_EQ(list.Count(), 1 + 1 + 3);

  // Clones in name order, after the plain aircraft.
  EXPECT_EQ(CloneLines(),
            (std::vector<std::string>{
                "UnitDataMasterList: clone 'W_SQ5' has no aircraft 'W_SQD' to copy; loading its own file",
                "UnitDataMasterList: clone 'Y_AC2' has no aircraft 'Y_SQD' to copy; loading its own file",
                "UnitDataMasterList: clone 'Z_QC1' has no aircraft 'Z_SQD' to copy; loading its own file",
            }));
  // Only the broken source told the user.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].first.find("Z_SQD.xdp"), std::string::npos);
}

TEST_F(UnitDataCloneTest, ComparisonPassMakesTheCloneButDoesNotAddIt) {
  AddAircraft("X_SQD", Aircraft("Source", "880"), 4.5f);
  UnitDataMasterList list(world_.Services());
  list.LoadFolders(root_.c_str());
  const int count = list.Count();
  list.compareMode = true;
  UnitDefinition* clone = list.CloneAircraftFile(2, "aircraft", "X_SQ4", *list.FindUnitData("x_sqd"),
                                                 (root_ + "aircraft\\X_SQ4\\X_SQ4.M3D").c_str());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->fileName, "x_sq4");
  EXPECT_EQ(list.Count(), count);
  EXPECT_EQ(list.FindUnitData("x_sq4"), nullptr);
}

}  // namespace
