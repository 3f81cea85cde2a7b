// The default simulation.xml: the checked-in document, the line-replace writer's edits on it, and
// the library's reader loading it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/handover/LineReplace.h"
#include "manager/handover/SimulationDefaults.h"
#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "support/TestAppContext.h"

namespace {

using drav::handover::DefaultSimulationLines;
using drav::handover::Poke_Simulation_Settings;
using drav::handover::Set_Simulation_Settings;

class SimulationDefaultsTest : public ConfigDocsTest {
 protected:
  SimulationDefaultsTest() { t_.ctx.shell.SetInstallFolder("C:\\Sim"); }
  std::string Written() const { return ReadAll(ScratchPath("Sim/simulation.xml")); }
  std::vector<std::string> WrittenLines() const {
    std::vector<std::string> out;
    const std::string text = Written();
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(text.substr(at, end - at));
    return out;
  }
  drav::TestAppContext t_{Folder()};
};

TEST_F(SimulationDefaultsTest, WritesTheCheckedInDocument) {
  Scratch("Sim/simulation.xml", "old text\r\n");
  Set_Simulation_Settings(t_.ctx);
  EXPECT_EQ(Written(), ReadAll(DRAV_SOURCE_DIR "/tests/manager/handover/golden/simulation.xml"));
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 202u);
  EXPECT_EQ(lines.front(), "<?xml version=\"1.0\"?>");
  EXPECT_EQ(lines.back(), "</Simulation>");
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(SimulationDefaultsTest, MissingFileIsNotCreated) {
  Set_Simulation_Settings(t_.ctx);
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("Sim/simulation.xml")));
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{"Simulation.xml file error!!"});
}

// Each edit changes exactly the lines that hold the key, nothing else.
TEST_F(SimulationDefaultsTest, PokesChangeOnlyTheLinesHoldingTheKey) {
  struct Case {
    const char* key;
    int16_t firstOnly;
    std::size_t changed;
  } cases[] = {{"minSpread_secs", 0, 1},
               {"crashTape", -1, 1},
               {"crashTape", 0, 6},
               {"offensiveSearch", -1, 1},
               {"recordingInterval_secs", -1, 1},
               {"neverBackDown", 0, 0},
               {"missionXMLFile", 0, 1}};
  for (const Case& c : cases) {
    Scratch("Sim/simulation.xml", "");
    Set_Simulation_Settings(t_.ctx);
    const auto before = WrittenLines();
    Poke_Simulation_Settings(t_.ctx, c.key, "X", c.firstOnly);
    const auto after = WrittenLines();
    ASSERT_EQ(after.size(), before.size()) << c.key;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) {
        ++changed;
        EXPECT_NE(before[i].find(c.key), std::string::npos) << c.key << ": " << before[i];
      }
    EXPECT_EQ(changed, c.changed) << c.key;
  }
  // The first line holding "offensiveSearch" is the search cycle's.
  Scratch("Sim/simulation.xml", "");
  Set_Simulation_Settings(t_.ctx);
  Poke_Simulation_Settings(t_.ctx, "offensiveSearch", "X", -1);
  const auto lines = WrittenLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "X"), 1);
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& l) { return l.find("offensiveSearch=\"y\"") != std::string::npos; }),
      lines.end());
}

TEST_F(SimulationDefaultsTest, TheLibraryLoadsTheDocumentAndAMissionPointer) {
  Scratch("Sim/simulation.xml", "");
  Set_Simulation_Settings(t_.ctx);
  Poke_Simulation_Settings(t_.ctx, "missionXMLFile",
                           "    missionXMLFile=\"Historical\\VRT_Camp_Mission.xml\">", 0);
  SimulationXMLDocument sim;
  ASSERT_EQ(FatalOf([&] {
              sim.LoadDocument(ScratchPath("Sim/simulation.xml").c_str(), true);
              sim.Validate();
            }),
            "");
  EXPECT_FALSE(LogHasFinding()) << ::testing::PrintToString(LogLines());
  EXPECT_STREQ(sim.missionXMLFile.CStr(), "Historical\\VRT_Camp_Mission.xml");
  EXPECT_DOUBLE_EQ(sim.outcomesData.recordingInterval_secs, 3);
  EXPECT_DOUBLE_EQ(sim.ai.takeoff.maxSpreadFormation_secs, 10);
  EXPECT_DOUBLE_EQ(sim.ai.vis.perfectRange_met, 1500);
}

}  // namespace
