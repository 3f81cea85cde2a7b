// The player interface in a flight through the stand-in host: commands given by the script reach
// the interface, and what it draws shows in the host's "HUD" lines (the statistics block, the
// time compression indicator, the HUD status panel); the settings changed land in ui.xml.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace fs = std::filesystem;

namespace {

class InterfaceFlightTest : public HostFlightFixture {
 protected:
  // The bundled campaign mission flown for `frames` frames with the script `lines`.
  HostRun FlyScript(const std::string& lines, const std::string& args = "", int frames = 20) {
    const fs::path script = scratch_.Path() / "script.txt";
    std::ofstream(script) << lines;
    return Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis",
               args + " --script '" + script.string() + "'", "", frames);
  }
};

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

// The frame loop's idle step measures the frames, the host's texture memory and the process's
// memory: the statistics block shows them, and the mission log has their line every 10 s.
TEST_F(InterfaceFlightTest, TheStatisticsShowTheFrameRateAndTheMemory) {
  const HostRun run = FlyScript("1 ui 14\n", "--hud 100", 700);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const std::vector<std::string> early = FrameTexts(run, 100), late = FrameTexts(run, 700);
  // 60 frames a second of the host's clock; the memory from the first measurement, after 10 s.
  EXPECT_TRUE(HasText(early, " 60 FPS      0 gpu      0 virt ")) << Text(early);
  ASSERT_FALSE(late.empty());
  unsigned fps = 0, gpu = 0, virt = 0;
  for (const std::string& text : late)
    if (text.find(" FPS ") != std::string::npos)
      std::sscanf(text.substr(text.find(" a0 ") + 4).c_str(), "%u FPS %u gpu %u virt", &fps, &gpu, &virt);
  EXPECT_EQ(fps, 60u) << Text(late);
  EXPECT_GT(gpu, 200u) << Text(late);
  EXPECT_GT(virt, 10u) << Text(late);
  const int line = Find(run.log, "\tfps\t60.0");
  ASSERT_GE(line, 0) << Text(run.log);
  EXPECT_NE(run.log[static_cast<size_t>(line)].find("\tgpuMemAvail_megs\t"), std::string::npos);
}

// The idle step hands the cursor to the host's game object, which the stand-in says.
TEST_F(InterfaceFlightTest, TheCursorReachesTheGame) {
  const HostRun run = FlyScript("3 cursor 300 200\n8 cursor 310 205\n");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.out, "VED3: game cursor"), Find(run.out, "VED3: game cursor 300 200")) << Text(run.out);
  EXPECT_GE(Find(run.out, "VED3: game cursor 310 205"), 0) << Text(run.out);
}

// Without a head tracker the cockpit view's first look for one says so once, and never again.
TEST_F(InterfaceFlightTest, WithoutAHeadTrackerTheCockpitViewSaysSoOnce) {
  const HostRun run = FlyScript("1 ui 80\n", "", 900);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const std::string missing = "ERROR TrackIR: NaturalPoint DLL location not found in registry";
  const int first = Find(run.log, missing);
  ASSERT_GE(first, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "TrackIR", first + 1), -1) << Text(run.log);
}

}  // namespace
