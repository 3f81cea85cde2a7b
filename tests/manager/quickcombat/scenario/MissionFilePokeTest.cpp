// The in-place weather edit of a scenario file: what it changes, what it leaves, and the files it
// refuses to rewrite.

#include "manager/quickcombat/scenario/MissionFilePoke.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::scenario;

namespace {

constexpr const char* kPath = "C:\\Install\\missions\\scenarios\\Britain\\Raid.xml";
constexpr const char* kRelative = "Install/missions/scenarios/Britain/Raid.xml";

struct PokeTest : ::testing::Test {
  ScratchFolder drive{"scenario-poke"};
  TestAppContext t{drive.Path()};
  PokeTest() { t.ctx.shell.SetInstallFolder("C:\\Install"); }
  bool Poke(const std::string& text) {
    return Poke_Mission_File(t.ctx, kPath, kWeatherKeyStart, kWeatherKeyEnd, text);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : t.log->lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(PokeTest, EveryMatchingLineUpToTheClosingLineAndNothingAfterIt) {
  drive.Write(kRelative,
              "<Mission>\r\n"
              "<Params Version=\"4.0\" Date=\"5/12/1917\" Time=\"9:00\" Weather=\"\" Multiplayer=\"y\"/>\n"
              "<!-- <Params Weather=\"old.xml\" Multiplayer=\"y\"/> -->\r\n"
              "<Note Weather=\"Spring_Good.xml\" MultiplayerOnly=\"n\"/>\r\n"
              "<Params Weather=\"Summer_Haze.xml\" Multiplayer=\"n\"/>\r\n"
              "</Mission>\r\n"
              "left over\r\n");
  ASSERT_TRUE(Poke("VRTDynamicMissionWeather.xml"));
  EXPECT_EQ(
      drive.Read(kRelative),
      "<Mission>\r\n"
      "<Params Version=\"4.0\" Date=\"5/12/1917\" Time=\"9:00\" Weather=\"VRTDynamicMissionWeather.xml\" "
      "Multiplayer=\"y\"/>\r\n"
      "<!-- <Params Weather=\"old.xml\" Multiplayer=\"y\"/> -->\r\n"
      "<Note Weather=\"Spring_Good.xml\" MultiplayerOnly=\"n\"/>\r\n"
      "<Params Weather=\"VRTDynamicMissionWeather.xml\" Multiplayer=\"n\"/>\r\n"
      "</Mission>\r\n");
  EXPECT_TRUE(Logged("--'Poke_Mission_File' File Written:"));
  // A second edit puts the scenario's own value back, nothing else changes.
  ASSERT_TRUE(Poke("JDX_Clear Day Spring.xml"));
  ASSERT_TRUE(Poke("Summer_Haze.xml"));
  EXPECT_EQ(drive.Read(kRelative),
            "<Mission>\r\n"
            "<Params Version=\"4.0\" Date=\"5/12/1917\" Time=\"9:00\" Weather=\"Summer_Haze.xml\" "
            "Multiplayer=\"y\"/>\r\n"
            "<!-- <Params Weather=\"old.xml\" Multiplayer=\"y\"/> -->\r\n"
            "<Note Weather=\"Spring_Good.xml\" MultiplayerOnly=\"n\"/>\r\n"
            "<Params Weather=\"Summer_Haze.xml\" Multiplayer=\"n\"/>\r\n"
            "</Mission>\r\n");
}

TEST_F(PokeTest, FilesItWillNotRewriteAreLeftAsTheyWere) {
  const std::string indented =
      "<Mission>\r\n<Params Weather=\"a.xml\" Multiplayer=\"y\"/>\r\n  </Mission>\r\n";
  drive.Write(kRelative, indented);
  EXPECT_FALSE(Poke("b.xml"));
  EXPECT_EQ(drive.Read(kRelative), indented);
  EXPECT_TRUE(Logged("!!'Poke_Mission_File' Failed... - The Mission.xml file could not be written to!!"));

  std::string longFile = "<Mission>\r\n<Params Weather=\"a.xml\" Multiplayer=\"y\"/>\r\n";
  for (int i = 0; i < 4998; ++i) longFile += "<Point/>\r\n";
  longFile += "</Mission>\r\n";  // line 5001
  drive.Write(kRelative, longFile);
  EXPECT_FALSE(Poke("b.xml"));
  EXPECT_EQ(drive.Read(kRelative), longFile);
  EXPECT_TRUE(Logged("!!'Poke_Mission_File' Failed... - The Mission.xml is too Long!!"));

  // Its closing line as line 5000 is still written.
  longFile = "<Mission>\r\n<Params Weather=\"a.xml\" Multiplayer=\"y\"/>\r\n";
  for (int i = 0; i < 4997; ++i) longFile += "<Point/>\r\n";
  longFile += "</Mission>\r\n";
  drive.Write(kRelative, longFile);
  EXPECT_TRUE(Poke("b.xml"));

  std::filesystem::remove(drive.Path() / kRelative);
  t.log->lines.clear();
  EXPECT_FALSE(Poke("b.xml"));
  EXPECT_TRUE(Logged("could not be written to!!"));
  EXPECT_FALSE(std::filesystem::exists(drive.Path() / kRelative));

  // Without an installation nothing is touched.
  ShellFieldsByHand(t.ctx.shell).GInstallPath.clear();
  EXPECT_FALSE(Poke("b.xml"));
}
