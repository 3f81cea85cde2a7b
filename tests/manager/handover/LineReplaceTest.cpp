#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/handover/LineReplace.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::handover;
using drav::dialogs::MsgIcon;

namespace {

class LineReplaceTest : public ::testing::Test {
 protected:
  LineReplaceTest() {
    t_.ctx.shell.SetInstallFolder("C:\\Sim");
    t_.ctx.shell.SetAppDataFolder("C:\\User");
    t_.ctx.shell.SetSceneryStore("C:\\Store");
  }
  // The report of a host file that cannot be updated, naming the file on disk.
  std::string CouldNotUpdate(const std::string& label, const std::string& relative) const {
    return label + " could not be updated: " + (scratch_.Path() / relative).string() +
           ". Check that the file is there, that it is whole and that you may write to it.";
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }

  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
};

TEST_F(LineReplaceTest, UiLinesAreReplacedOutsideComments) {
  scratch_.Write("Sim/UI.xml", Join({"<UI>", "    <Dots maxRange_met=\"4000\"/>", "<!-- <Dots old -->",
                                     "    <Labels on=\"y\"/>", "</UI>", "trailing"}));
  Poke_UI_Settings(t_.ctx, "<Dots", "    <Dots maxRange_met=\"6000\"/>");
  EXPECT_EQ(scratch_.Read("Sim/UI.xml"), Join({"<UI>", "    <Dots maxRange_met=\"6000\"/>",
                                               "<!-- <Dots old -->", "    <Labels on=\"y\"/>", "</UI>"}));
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(LineReplaceTest, UiCloseTagIndentedIsAFailureAndTheFileStays) {
  const std::string text = Join({"<UI>", "    <Dots maxRange_met=\"4000\"/>", "  </UI>"});
  scratch_.Write("Sim/ui.xml", text);
  Poke_UI_Settings(t_.ctx, "<Dots", "<Dots/>");
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{CouldNotUpdate("UI.xml file", "Sim/ui.xml")});
  EXPECT_EQ(t_.dialogs->Last().icon, MsgIcon::kCritical);
  EXPECT_EQ(scratch_.Read("Sim/ui.xml"), text);
}

TEST_F(LineReplaceTest, EmptyInstallPathDoesNothing) {
  ShellFieldsByHand(t_.ctx.shell).GInstallPath.clear();
  Poke_UI_Settings(t_.ctx, "<Dots", "<Dots/>");
  Poke_Simulation_Settings(t_.ctx, "a", "a=\"1\"", 0);
  EXPECT_TRUE(t_.dialogs->Texts().empty());
  EXPECT_TRUE(t_.log->lines.empty());
}

TEST_F(LineReplaceTest, SimulationFirstOnlyAndEvery) {
  const std::vector<std::string> lines = {"<Simulation>",
                                          "  <Wind",
                                          "    windAffectsPlayerAircraft=\"y\"",
                                          "  />",
                                          "  <!-- windAffectsPlayerAircraft",
                                          "    windAffectsPlayerAircraft=\"y\" inside a long comment",
                                          "  <Other",
                                          "    windAffectsPlayerAircraft=\"y\"",
                                          "  />",
                                          "</Simulation>",
                                          "after the end"};
  struct Case {
    int16_t firstOnly;
    std::vector<std::string> expected;
  };
  const std::string n = "    windAffectsPlayerAircraft=\"n\"";
  const Case cases[] = {
      {-1,
       {"<Simulation>", "  <Wind", n, "  />", "  <!-- windAffectsPlayerAircraft",
        "    windAffectsPlayerAircraft=\"y\" inside a long comment", "  <Other",
        "    windAffectsPlayerAircraft=\"y\"", "  />", "</Simulation>"}},
      {0,
       {"<Simulation>", "  <Wind", n, "  />", "  <!-- windAffectsPlayerAircraft", n, "  <Other", n, "  />",
        "</Simulation>"}},
  };
  for (const Case& c : cases) {
    scratch_.Write("Sim/simulation.xml", Join(lines));
    Poke_Simulation_Settings(t_.ctx, "windAffectsPlayerAircraft", n, c.firstOnly);
    EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), Join(c.expected)) << c.firstOnly;
    // A second run finds nothing left to change.
    Poke_Simulation_Settings(t_.ctx, "windAffectsPlayerAircraft", n, c.firstOnly);
    EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), Join(c.expected)) << c.firstOnly;
  }
  EXPECT_TRUE(t_.log->lines.empty());
}

// An attribute line that ended its element keeps the element's end when its value is written.
TEST_F(LineReplaceTest, SimulationAttributeLinesKeepTheirElementsEnd) {
  scratch_.Write("Sim/simulation.xml",
                 Join({"<Simulation>", "  <Bumps", "    rollScale_pct=\"100\"",
                       "    pitchScale_pct=\"100\"/>", "  <Dev a=\"1\">", "  </Dev>", "</Simulation>"}));
  Poke_Simulation_Settings(t_.ctx, "pitchScale_pct", "    pitchScale_pct=\"150\"", 0);
  Poke_Simulation_Settings(t_.ctx, "rollScale_pct", "    rollScale_pct=\"50\"", 0);
  Poke_Simulation_Settings(t_.ctx, "<Dev a=", "  <Dev a=\"2\"", 0);
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml"),
            Join({"<Simulation>", "  <Bumps", "    rollScale_pct=\"50\"", "    pitchScale_pct=\"150\"/>",
                  "  <Dev a=\"2\">", "  </Dev>", "</Simulation>"}));
}

// A missing file is said in the run log once a run, however often it is asked for.
TEST_F(LineReplaceTest, SimulationFailuresAreSaidOnce) {
  for (int i = 0; i < 19; ++i) Poke_Simulation_Settings(t_.ctx, "a", "a=\"1\"", 0);  // no file
  const std::string report = CouldNotUpdate("Simulation.xml file", "Sim/simulation.xml");
  EXPECT_EQ(t_.log->lines, std::vector<std::string>{report});
  EXPECT_TRUE(t_.dialogs->Texts().empty());

  std::vector<std::string> tooLong(5001, "  x=\"1\"");
  tooLong.push_back("</Simulation>");
  scratch_.Write("Sim/simulation.xml", Join(tooLong));
  Poke_Simulation_Settings(t_.ctx, "x=", "  x=\"2\"", 0);
  EXPECT_EQ(t_.dialogs->Texts(),
            std::vector<std::string>{"Simulation.xml File exceeds expected length...aborting....."});
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), Join(tooLong));

  // The closing line may be line 5000.
  tooLong.erase(tooLong.begin(), tooLong.begin() + 2);
  scratch_.Write("Sim/simulation.xml", Join(tooLong));
  Poke_Simulation_Settings(t_.ctx, "x=", "  x=\"2\"", -1);
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml").substr(0, 9), "  x=\"2\"\r\n");
}

TEST_F(LineReplaceTest, AFailedRewriteLeavesTheFileAsItWas) {
  const std::string text = Join({"<Simulation>", "  a=\"1\"", "</Simulation>"});
  scratch_.Write("Sim/simulation.xml", text);
  t_.ctx.files.SetRewriteFault([](files::RewriteStep step) { return step == files::RewriteStep::kRename; });
  Poke_Simulation_Settings(t_.ctx, "a=", "  a=\"2\"", 0);
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), text);
  EXPECT_EQ(t_.log->lines,
            std::vector<std::string>{CouldNotUpdate("Simulation.xml file", "Sim/simulation.xml")});
}

// A controls file as the binding tool writes it.
const std::vector<std::string> kControls = {
    "<Mappings>",
    "    <Device Type=\"Keyboard\">",
    "        <GameMode Name=\"Player\">",
    "            <Key ID=\"G\" Mod=\"Shift\" Action=\"GEAR_PUMP\" FriendlyDesc=\"Gear Pump\" "
    "Category=\"AircraftControl\" "
    "O4Use=\"y\"/>",
    "        </GameMode>",
    "        <GameMode Name=\"M3DViewer\">",
    "            <Key ID=\"M\" Action=\"VIEW_ZOOM_IN\" FriendlyDesc=\"Zoom In\" Category=\"ViewControl\" "
    "O4Use=\"y\"/>",
    "        </GameMode>",
    "    </Device>",
    "</Mappings>",
};
const char* const kGearPump = "Action=\"GEAR_PUMP\" FriendlyDesc=\"Gear Pump\"";
const char* const kLewisGun = "Action=\"SPOILERS_ARM_OFF\" FriendlyDesc=\"Raise Lewis Gun\"";
const std::string kPhotoShot =
    "Action=\"SPOILERS_SET\" FriendlyDesc=\"Take Recon Photo\" Category=\"CombatControl\" O4Use=\"y\"/>";

TEST_F(LineReplaceTest, AddKeyCommandOnceAtTheEndOfTheFirstGameMode) {
  scratch_.Write("User/DRAVKeys.xca", Join(kControls));
  std::string trace;
  Add_Key_Settings(t_.ctx, "<Key ID=\"P\" Mod=\"Control\"", "Action=\"PAUSE_TOGGLE\"", kPhotoShot, trace);
  std::vector<std::string> expected = kControls;
  const std::string added = std::string(24, ' ') + "<Key ID=\"P\" Mod=\"Control\" " + kPhotoShot;
  expected.insert(expected.begin() + 4, added);
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(expected));
  EXPECT_EQ(trace, "\r\nDRAVKEYS.xca: Added a Key Command: " + added);

  // A second start adds nothing and leaves the file alone.
  trace.clear();
  Add_Key_Settings(t_.ctx, "<Key ID=\"P\" Mod=\"Control\"", "Action=\"PAUSE_TOGGLE\"", kPhotoShot, trace);
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(expected));
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(LineReplaceTest, AddKeyConvertsAnOldBindingInALaterGameModeToo) {
  const std::string oldZoom =
      "Action=\"VIEW_ZOOM_IN\" FriendlyDesc=\"Zoom In\" Category=\"ViewControl\" O4Use=\"y\"/>";
  const std::string newZoom =
      "Action=\"VIEW_ZOOM_OUT\" FriendlyDesc=\"Zoom Out\" Category=\"ViewControl\" O4Use=\"y\"/>";
  std::vector<std::string> lines = kControls;
  lines[6] = "            <Key ID=\"M\" " + oldZoom;
  scratch_.Write("User/DRAVKeys.xca", Join(lines));
  std::string trace;
  Add_Key_Settings(t_.ctx, "<Key ID=\"M\"", oldZoom, newZoom, trace);
  std::vector<std::string> expected = lines;
  expected[6] = "            <Key ID=\"M\" " + newZoom;
  expected.insert(expected.begin() + 4, std::string(24, ' ') + "<Key ID=\"M\" " + newZoom);
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(expected));
  EXPECT_EQ(trace, "\r\nDRAVKEYS.xca: Added a Key Command: " + expected[4] +
                       "\r\nDRAVKEYS.xca: Modified existing Key Command to: " + expected[7]);
}

TEST_F(LineReplaceTest, AddKeyLeavesAFileThatHoldsTheNewTextUnwritten) {
  const std::string text = Join(kControls);
  scratch_.Write("User/DRAVKeys.xca", text);
  auto before = std::filesystem::last_write_time(scratch_.Path() / "User/DRAVKeys.xca");
  std::string trace;
  Add_Key_Settings(t_.ctx, "<Key ID=\"X\"", "Old", "Action=\"GEAR_PUMP\"", trace);
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), text);
  EXPECT_EQ(std::filesystem::last_write_time(scratch_.Path() / "User/DRAVKeys.xca"), before);
  EXPECT_EQ(trace, "");
}

TEST_F(LineReplaceTest, PokeKeyReplacesEveryOccurrenceAndReportsFailures) {
  scratch_.Write("User/DRAVKeys.xca", Join(kControls));
  Poke_Key_Settings(t_.ctx, "<Key ID=\"G\" Mod=\"Shift\"", kGearPump, kLewisGun);
  std::vector<std::string> expected = kControls;
  expected[3] =
      "            <Key ID=\"G\" Mod=\"Shift\" Action=\"SPOILERS_ARM_OFF\" FriendlyDesc=\"Raise Lewis Gun\" "
      "Category=\"AircraftControl\" O4Use=\"y\"/>";
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(expected));

  std::vector<std::string> tooLong(5000, "x");
  tooLong.push_back("</Mappings>");
  scratch_.Write("User/DRAVKeys.xca", Join(tooLong));
  Poke_Key_Settings(t_.ctx, "x", "x", "y");
  EXPECT_EQ(t_.dialogs->Texts(),
            std::vector<std::string>{"DRAVKeys.xca File exceeds expected length...aborting....."});
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(tooLong));

  // A file that cannot be replaced says so.
  t_.dialogs->Clear();
  scratch_.Write("User/DRAVKeys.xca", Join(kControls));
  t_.ctx.files.SetRewriteFault([](files::RewriteStep step) { return step == files::RewriteStep::kRename; });
  Poke_Key_Settings(t_.ctx, "<Key ID=\"G\" Mod=\"Shift\"", kGearPump, kLewisGun);
  t_.ctx.files.SetRewriteFault({});
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(kControls));
  ASSERT_EQ(t_.dialogs->Texts().size(), 2u);
  EXPECT_EQ(t_.dialogs->Shown()[0].icon, MsgIcon::kCritical);
  EXPECT_NE(t_.dialogs->Texts()[0].find((scratch_.Path() / "User/DRAVKeys.xca").string() +
                                        " is there and not read only"),
            std::string::npos);
  EXPECT_EQ(t_.dialogs->Texts()[1].rfind("DRAV will now continue but we suggest", 0), 0u);
}

// The manager edits only a controls file that the binding tool reads whole, says why it leaves any
// other as it is (not that it could not write it), never leaves one the tool would refuse, and keeps
// what follows </Mappings>.
TEST_F(LineReplaceTest, TheControlsFileIsEditedOnlyWholeAndSaysWhyNot) {
  std::vector<std::string> cut(kControls.begin(), kControls.begin() + 5);
  std::vector<std::string> duplicated = kControls;
  duplicated.insert(duplicated.begin() + 4,
                    "            <Key ID=\"P\" Mod=\"Control\" Action=\"PAUSE_TOGGLE\" "
                    "FriendlyDesc=\"Pause\" Category=\"SimControl\" O4Use=\"y\"/>");
  const struct {
    const char* name;
    std::vector<std::string> file;  // empty: no file
    const char* told;
  } cases[] = {
      {"no file", {}, " is not there."},
      {"cut short", cut,
       " cannot be read whole (The file ends before its </Mappings> line: it is cut short.)"},
      {"a game mode the tool does not know",
       [] {
         std::vector<std::string> lines = kControls;
         lines[5] = "        <GameMode Name=\"Map\">";
         return lines;
       }(),
       " cannot be read whole (Line 6 of the file is damaged: \"Map\" is none of the game modes.)"},
      {"the key bound already to another action", duplicated, "the new key commands would leave "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(scratch_.Path() / "User/DRAVKeys.xca");
    if (!c.file.empty()) scratch_.Write("User/DRAVKeys.xca", Join(c.file));
    t_.dialogs->Clear();
    std::string trace;
    Add_Key_Settings(t_.ctx, "<Key ID=\"P\" Mod=\"Control\"", "Any", kPhotoShot, trace);
    if (c.file.empty()) {
      EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "User/DRAVKeys.xca"));
    } else {
      EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(c.file));
    }
    ASSERT_EQ(t_.dialogs->Texts().size(), 1u);
    const std::string text = t_.dialogs->Texts()[0];
    EXPECT_EQ(text.rfind("DRAVKeys.xca was not updated with the new key commands: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.told), std::string::npos) << text;
    EXPECT_EQ(text.find("read only"), std::string::npos) << text;
  }

  // What follows the file's end is kept.
  std::vector<std::string> tail = kControls;
  tail.push_back("<!-- kept after the end -->");
  tail.push_back("notes of the player");
  scratch_.Write("User/DRAVKeys.xca", Join(tail));
  std::string trace;
  Add_Key_Settings(t_.ctx, "<Key ID=\"P\" Mod=\"Control\"", "Any", kPhotoShot, trace);
  std::vector<std::string> expected = tail;
  expected.insert(expected.begin() + 4, std::string(24, ' ') + "<Key ID=\"P\" Mod=\"Control\" " + kPhotoShot);
  EXPECT_EQ(scratch_.Read("User/DRAVKeys.xca"), Join(expected));
}

TEST_F(LineReplaceTest, ShaderPlaceholdersFillTheFirstOccurrence) {
  scratch_.Write("Store/Shaders/ShadersFX/Fog.fx",
                 Join({"float d = #FogDensity# * #fogdensity#;", "#FogColour#"}));
  std::filesystem::create_directories(scratch_.Path() / "Sim/Shaders30");
  Poke_ShadersFX_Settings(t_.ctx, "Fog.fx", -1, "#FOGDENSITY#", "0.5");
  EXPECT_EQ(scratch_.Read("Sim/Shaders30/Fog.fx"), Join({"float d = 0.5 * #fogdensity#;", "#FogColour#"}));
  Poke_ShadersFX_Settings(t_.ctx, "Fog.fx", 0, "#FogColour#", "1,1,1");
  EXPECT_EQ(scratch_.Read("Sim/Shaders30/Fog.fx"), Join({"float d = 0.5 * #fogdensity#;", "1,1,1"}));
  // From the template again: the earlier fills are gone.
  Poke_ShadersFX_Settings(t_.ctx, "Fog.fx", -1, "#None#", "x");
  EXPECT_EQ(scratch_.Read("Sim/Shaders30/Fog.fx"), scratch_.Read("Store/Shaders/ShadersFX/Fog.fx"));
  Poke_ShadersFX_Settings(t_.ctx, "Sky.fx", -1, "#A#", "x");
  EXPECT_EQ(t_.log->lines,
            std::vector<std::string>{CouldNotUpdate("FX file Sky.fx", "Store/Shaders/ShadersFX/Sky.fx")});
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(LineReplaceTest, ShaderIniSettings) {
  const std::vector<std::string> ini = {"[General]", "SeaState=1",    "SeaState =1", ";WriteLog=0",
                                        "",          "SolidSkybox=0", "WriteLog=0",  "Extra=1"};
  scratch_.Write("Store/Shaders/d3d8.ini", Join(ini));
  Poke_ShadersIni_Settings(t_.ctx, "SeaState=", "SeaState=4");
  EXPECT_EQ(
      scratch_.Read("Store/Shaders/d3d8.ini"),
      Join({"[General]", "SeaState=4", "SeaState =1", ";WriteLog=0", "", "SolidSkybox=0", "WriteLog=0"}));

  const std::string noLog = Join({"[General]", "SeaState=1", ";WriteLog=0"});
  scratch_.Write("Store/Shaders/d3d8.ini", noLog);
  Poke_ShadersIni_Settings(t_.ctx, "SeaState=", "SeaState=4");
  EXPECT_EQ(t_.dialogs->Texts(),
            std::vector<std::string>{"d3d8.ini File exceeds expected length...aborting....."});
  EXPECT_EQ(scratch_.Read("Store/Shaders/d3d8.ini"), noLog);
}

}  // namespace
