// The player interface in a flight through the stand-in host: commands given by the script reach
// the interface, and what it draws shows in the host's "HUD" lines (the statistics block, the
// time compression indicator, the HUD status panel); the settings changed land in ui.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace fs = std::filesystem;

namespace {

using InterfaceFlightTest = HostFlightFixture;

TEST_F(InterfaceFlightTest, ScriptedCommandsShowOnTheInterfaceAndAreSaved) {
  const fs::path script = scratch_.Path() / "script.txt";
  // Frame 3: statistics on (14); frame 5: compression up (5); frame 12: normal time (4).
  std::ofstream(script) << "3 ui 14\n5 ui 5\n12 ui 4\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis",
                          "--hud 2 --script '" + script.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const std::vector<std::string> before = FrameTexts(run, 2);
  EXPECT_FALSE(HasText(before, " FPS ")) << Text(run.out);
  EXPECT_TRUE(HasText(before, "Fuel ")) << Text(run.out);  // the HUD status panel
  const std::vector<std::string> stats = FrameTexts(run, 8);
  EXPECT_TRUE(HasText(stats, " FPS ")) << Text(run.out);
  EXPECT_TRUE(HasText(stats, "TAS (kts)")) << Text(run.out);
  EXPECT_TRUE(HasText(stats, "a2 X2")) << Text(run.out);
  EXPECT_FALSE(HasText(FrameTexts(run, 16), "a2 X2")) << Text(run.out);
  EXPECT_GE(Find(run.log, "\tINCREASE_COMP\twas\tnormal"), 0) << Text(run.log);
  std::ifstream ui(scratch_.Path() / "JDXWW1 Brellmoor/ui.xml");
  const std::string saved((std::istreambuf_iterator<char>(ui)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("state=\"flightData\""), std::string::npos) << saved;
}

}  // namespace
