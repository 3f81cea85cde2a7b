#include <gtest/gtest.h>

#include <string>

#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/flightmodel/AIPreferences.h"

using namespace vrt;

namespace {

std::string FlightmodelFile(const std::string& folder, const std::string& name) {
  return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/flightmodel/" + folder + "/" + name;
}

// The simulation settings' release modes for the test, restored afterwards.
class AIPreferencesTest : public ConfigDocsTest {
 protected:
  void SetUp() override {
    ConfigDocsTest::SetUp();
    savedBomb_ = SimulationXML().weapons.bombMode;
    savedRocket_ = SimulationXML().weapons.rocketMode;
    SimulationXML().weapons.bombMode = kReleaseTwo;
    SimulationXML().weapons.rocketMode = kReleaseOnes;
  }
  void TearDown() override {
    SimulationXML().weapons.bombMode = savedBomb_;
    SimulationXML().weapons.rocketMode = savedRocket_;
    ConfigDocsTest::TearDown();
  }
  std::string Parse(AIPreferences& doc, const char* text) {
    doc.filePath = "f.xai";
    return FatalOf([&] { doc.ParseDocument(KdString(text)); });
  }

 private:
  int32_t savedBomb_ = 1;
  int32_t savedRocket_ = 1;
};

TEST_F(AIPreferencesTest, FixtureRoundTripsThroughTheGoldenFileOverTwoCycles) {
  AIPreferences first;
  ASSERT_TRUE(first.LoadDocument(KdString(FlightmodelFile("fixtures", "full.xai").c_str()), true));
  EXPECT_EQ(first.bumps, 0.75);
  EXPECT_EQ(first.weapons.bombMode, kReleaseAll);
  EXPECT_EQ(first.weapons.rocketMode, kEnumInvalid);  // only "missing" takes the settings' mode
  EXPECT_EQ(first.weapons.maneuverrating, 7);
  std::string golden = ReadAll(FlightmodelFile("golden", "full.xai"));
  AIPreferences* previous = &first;
  AIPreferences loaded[2];
  for (int cycle = 0; cycle < 2; ++cycle) {
    std::string out = ScratchPath("full.xai." + std::to_string(cycle));
    previous->SaveDocument(out.c_str());
    EXPECT_EQ(ReadAll(out), golden) << "cycle " << cycle;
    ASSERT_TRUE(loaded[cycle].LoadDocument(KdString(out.c_str()), true));
    EXPECT_STREQ(loaded[cycle].FirstDifference(first).CStr(), "") << "cycle " << cycle;
    previous = &loaded[cycle];
  }
  EXPECT_FALSE(LogHasFinding());
}

TEST_F(AIPreferencesTest, UnsetModesTakeTheSimulationSettingsAfterLoading) {
  AIPreferences doc;
  ASSERT_EQ(Parse(doc, "<AIPreferences/>"), "");
  EXPECT_EQ(doc.bumps, 1.0);
  EXPECT_EQ(doc.weapons.bombMode, kReleaseTwo);
  EXPECT_EQ(doc.weapons.rocketMode, kReleaseOnes);
  EXPECT_EQ(doc.weapons.maneuverrating, 10);

  AIPreferences given;
  ASSERT_EQ(
      Parse(
          given,
          R"(<AIPreferences bumps="2"><Weapons bombMode="missing" rocketMode="one" maneuverrating="3"/></AIPreferences>)"),
      "");
  EXPECT_EQ(given.bumps, 2.0);
  EXPECT_EQ(given.weapons.bombMode, kReleaseTwo);
  EXPECT_EQ(given.weapons.rocketMode, kReleaseOne);

  AIPreferences empty;
  ASSERT_EQ(Parse(empty, R"(<AIPreferences><Weapons bombMode=""/></AIPreferences>)"), "");
  EXPECT_EQ(empty.weapons.bombMode, kReleaseTwo);
}

TEST_F(AIPreferencesTest, AMissingFileGivesTheResetValuesQuietly) {
  AIPreferences doc;
  doc.bumps = 5;
  std::string path = ScratchPath("None.xai");
  EXPECT_FALSE(doc.LoadDocument(KdString(path.c_str()), false));
  EXPECT_EQ(doc.bumps, 1.0);
  EXPECT_EQ(doc.weapons.bombMode, kEnumMissing);  // the settings are not consulted
  EXPECT_EQ(doc.weapons.rocketMode, kEnumMissing);
  EXPECT_EQ(doc.weapons.maneuverrating, 10);
  EXPECT_FALSE(LogHasFinding());
  AIPreferences required;
  EXPECT_EQ(FatalOf([&] { required.LoadDocument(KdString(path.c_str()), true); }),
            "AIPreferences: can't access file '" + path + "'");
}

TEST_F(AIPreferencesTest, FaultsAreFatal) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<AIPreferences bumps="soft"/>)", "Bad numeric data for attribute f.xai.AIPreferences.bumps"},
      {R"(<AIPreferences><Weapons maneuverrating="7.5"/></AIPreferences>)",
       "Bad integer data for attribute f.xai.AIPreferences.Weapons.maneuverrating"},
      {R"(<AIPreferences><Weapons bombMode="some"/></AIPreferences>)",
       "f.xai.AIPreferences.Weapons.bombMode. 'some' not valid"},
      {R"(<AIPreferences><Weapons/><Weapons/></AIPreferences>)",
       "f.xai.AIPreferences. duplicate 'Weapons' elements"},
      {R"(<AIPreferences><weapons/></AIPreferences>)",
       "f.xai.AIPreferences. 'AIWeaponsRecord' record has incorrect tag 'weapons' expecting 'Weapons'"},
      {R"(<AIPreferences wind="1"/>)",
       "f.xai.AIPreferences. 'AIPreferences' contains unrecognized attribute 'wind'"},
      {R"(<AIPreferences><Guns/></AIPreferences>)",
       "f.xai.AIPreferences. 'AIPreferences' contains unrecognized element 'Guns'"},
      {R"(<AP/>)", "f.xai  AIPreferences:  root element has incorrect tag 'AP' expecting 'AIPreferences'"},
  };
  for (const auto& [text, fatal] : cases) {
    AIPreferences doc;
    EXPECT_EQ(Parse(doc, text), fatal) << text;
  }
}

TEST_F(AIPreferencesTest, WritingLeavesMissingModesOutAndWritesInvalid) {
  AIPreferencesBase doc;
  doc.ResetRecord(KdString("AIPreferences."));
  EXPECT_STREQ(doc.DocumentText().CStr(),
               "<AIPreferences bumps=\"1\">\n    <Weapons maneuverrating=\"10\"/>\n</AIPreferences>");
  doc.weapons.bombMode = kEnumInvalid;
  doc.weapons.maneuverrating = kUnsetInt;
  EXPECT_STREQ(doc.DocumentText().CStr(),
               "<AIPreferences bumps=\"1\">\n    <Weapons bombMode=\"invalid\"/>\n</AIPreferences>");
  doc.weapons.bombMode = kEnumMissing;
  EXPECT_STREQ(doc.DocumentText().CStr(), "<AIPreferences bumps=\"1\"/>");
  AIPreferencesBase a, b;
  b.weapons.rocketMode = kReleaseAll;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "weapons.rocketMode");
  b.bumps = 2;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "bumps");
}

}  // namespace
