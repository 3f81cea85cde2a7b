// The start-up's unit data: the bundled unit tree loads through the master list with the default
// model of every unit, an empty effect library and the aircraft types' autopilot and AI-preference
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/core/program/UnitServices.h"

using namespace vrt;

namespace {

std::string BundledHost() { return std::string(DRAV_SOURCE_DIR) + "/data/host/"; }

class UnitServicesTest : public LogFixture {};

TEST_F(UnitServicesTest, BundledUnitsLoadWithTheDefaultModelAndTheAircraftDocuments) {
  UnitDataMasterList& list = LoadUnitData(BundledHost().c_str());
  const StartupUnitData& data = TheStartupUnitData();
  ASSERT_NE(data.defaultGroundUnit, nullptr);
  EXPECT_EQ(data.defaultGroundUnit->fileName, "groundunit");
  for (const char* name : {"vickers", "lewis", "bombrack", "groundunit", "runway_grass", "bomb_20lb",
                           "bullet_303", "lorry", "balloon_caquot", "hangar", "SE5", "BristolF2B"})
    EXPECT_NE(list.FindUnitData(name), nullptr) << name;
  EXPECT_EQ(list.Count(), 12);

  const UnitDefinition* se5 = list.FindUnitData("se5");
  ASSERT_NE(se5, nullptr);
  EXPECT_TRUE(se5->hasModel);
  EXPECT_FLOAT_EQ(se5->modelRadius_met, static_cast<float>(std::sqrt(3.0)));
  EXPECT_EQ(se5->bbox[0], -1.0f);
  EXPECT_EQ(se5->bbox[6], 1.0f);
  EXPECT_EQ(se5->rootXForm.m[3][1], 0.0);
  EXPECT_TRUE(se5->aircraft.pylonXForms.empty());

  int warnings = 0;
  for (const std::string& line : LogLines()) {
    if (line.find("M3D: model files are not loaded") != std::string::npos) ++warnings;
    EXPECT_EQ(line.find("Done error."), std::string::npos) << line;
  }
  EXPECT_EQ(warnings, 1);

  for (const char* name : {"se5", "bristolf2b"}) {
    const AircraftTypeDocuments* documents = data.flightModels.Documents(name);
    ASSERT_NE(documents, nullptr) << name;
    AutopilotSettings again;
    const std::string stem =
        name == std::string("se5") ? "aircraft/SE5/SE5" : "aircraft/BristolF2B/BristolF2B";
    ASSERT_TRUE(again.LoadDocument((BundledHost() + stem + ".vav").c_str(), true));
    EXPECT_STREQ(documents->autopilot.FirstDifference(again).CStr(), "") << name;
    EXPECT_STREQ(documents->autopilot.DocumentText().CStr(), again.DocumentText().CStr());
    EXPECT_STRNE(documents->autopilot.DocumentText().CStr(), AutopilotBase().DocumentText().CStr()) << name;
    EXPECT_STRNE(documents->autopilot.aircraftName.CStr(), "");
    EXPECT_NE(documents->aiPreferences.bumps, kUnsetDouble) << name;
  }
  EXPECT_EQ(data.flightModels.Documents("lorry"), nullptr);
}

}  // namespace
