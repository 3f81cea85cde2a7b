// The library's in-flight displays in a flight of the sample mission through the stand-in host:
// the scope with its range and category and the instructor's lines under it, the in-flight map with
// the mission's overview and scale over its pictures once the map key is pressed, the units key's metric
// texts and the last-shooter key's answer; the settings changed land in ui.xml. The goggles that the
// sample installation turns on are drawn from its own pictures, with no error for a missing one.
// The player's realism choices, a type built from the host's .air data and its flaps, and the labels
// and target box of the scene ahead show in the frames drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../simlib/flightmodel/AirFileWriter.h"
#include "HostFlightSupport.h"

namespace fs = std::filesystem;

namespace {

using DisplaysFlightTest = HostFlightFixture;

TEST_F(DisplaysFlightTest, ScopeMapUnitsAndLastShooterInFlight) {
  const fs::path script = scratch_.Path() / "script.txt";
  // Frame 12: metric units (102); frame 14: the map (63); frame 16: the last shooter (53).
  std::ofstream(script) << "12 ui 102\n14 ui 63\n16 ui 53\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis",
                          "--hud 10 --script '" + script.string() + "'", "", 30);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  // Before: the scope in imperial units, no map.
  const std::vector<std::string> before = FrameTexts(run, 10);
  EXPECT_TRUE(HasText(before, "a2 Aircraft")) << Text(run.out);
  EXPECT_TRUE(HasText(before, "a2 4.3 NM")) << Text(run.out);
  EXPECT_FALSE(HasText(before, "Patrol the lines north of Arras.")) << Text(run.out);
  // After: metric, the map with the mission's overview and the map's width, the answer.
  const std::vector<std::string> after = FrameTexts(run, 20);
  EXPECT_TRUE(HasText(after, "a2 8.0 km")) << Text(run.out);
  EXPECT_TRUE(HasText(after, "a0 Patrol the lines north of Arras. ")) << Text(run.out);
  EXPECT_TRUE(HasText(after, "a2 128 km")) << Text(run.out);
  EXPECT_TRUE(HasText(after, "Last shooter - never been shot")) << Text(run.out);
  // The map's pictures come from the installation's textures: the painted theatre under the
  // player's aircraft in the formation colour, the front line's dots in its colour, inside the
  // map's square.
  const auto drawn = [&](const std::string& item) {
    return std::find(run.out.begin(), run.out.end(), "HUD\t20\t" + item) != run.out.end();
  };
  EXPECT_TRUE(drawn("viewport 224 96 800 672")) << Text(run.out);
  EXPECT_TRUE(drawn("quad map_background.dds 0xFFFFFFFF")) << Text(run.out);
  EXPECT_TRUE(drawn("quad map_airplane.dds 0xFF00600C")) << Text(run.out);
  std::ifstream ui(scratch_.Path() / "JDXWW1 Brellmoor/ui.xml");
  const std::string saved((std::istreambuf_iterator<char>(ui)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("Units=\"metric\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<Map show=\"y\""), std::string::npos) << saved;
}

TEST_F(DisplaysFlightTest, TheSampleInstallationsGogglesAreDrawnWithoutErrors) {
  const fs::path script = scratch_.Path() / "script.txt";
  std::ofstream(script) << "5 ui 80\n";  // the cockpit view
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis",
                          "--hud 10 --script '" + script.string() + "'", "", 20);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "OverlayEffect"), -1) << Text(run.log);
  EXPECT_EQ(Find(run.log, "LoadTextureResEx"), -1) << Text(run.log);
  for (const char* picture : {"GogglesFrame.dds", "GogglesGlass.dds"})
    EXPECT_NE(std::find_if(run.out.begin(), run.out.end(),
                           [&](const std::string& line) {
                             return line.rfind("HUD\t10\ttexture " + std::string(picture), 0) == 0;
                           }),
              run.out.end())
        << picture << "\n"
        << Text(run.out);
}

// The player's realism choices that the manager writes into the per-user uisel.xml reach his
// aircraft through the host's pilot record: the statistics block names the easier flight model.
TEST_F(DisplaysFlightTest, ThePlayersRealismChoicesReachHisAircraft) {
  struct Case {
    const char* flightModel;
    const char* line;  // the statistics block's flight-model line, none for the full model
  };
  const Case cases[] = {{"0", "FM easy"}, {"1", "FM medium"}, {nullptr, nullptr}, {"2", nullptr}};
  for (const Case& c : cases) {
    const HostRun run = Fly(
        fs::path(DRAV_SOURCE_DIR) / "data/host/missions/Missions/Campaign/campaign.mis", "--hud 10",
        c.flightModel ? c.flightModel : "none", 12, [&](const fs::path& install) {
          EditFile(install / "ui.xml",
                   [](std::string& text) { ReplaceAll(text, "state=\"nothing\"", "state=\"flightData\""); });
          if (c.flightModel)
            std::ofstream(install.parent_path() / "AppData/JDX_Games/JDXWW1 Brellmoor/uisel.xml")
                << "<UserSelections>\r\n<Realism>\r\n<flightModel val=\"" << c.flightModel
                << "\"/>\r\n</Realism>\r\n<Multiplayer>\r\n<Realism>\r\n"
                   "<flightModel val=\"0\"/>\r\n</Realism>\r\n</Multiplayer>\r\n"
                   "</UserSelections>\r\n";
        });
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    const std::vector<std::string> texts = FrameTexts(run, 10);
    ASSERT_TRUE(HasText(texts, "G  ")) << Text(run.out);
    EXPECT_EQ(HasText(texts, "FM "), c.line != nullptr) << Text(run.out);
    if (c.line) {
      EXPECT_TRUE(HasText(texts, c.line)) << Text(run.out);
    }
  }
}

// The player's type built from the host's own files (its aircraft.cfg and .air records, no .xfm
// document): the statistics block marks its flight model as the host's .air data, and the HUD
// status panel shows its flaps, up, with the last of their three positions.
TEST_F(DisplaysFlightTest, AFlightModelOfTheHostsAirDataIsMarkedAndShowsItsFlaps) {
  const auto record = [](int size, std::initializer_list<std::pair<int, double>> values) {
    AirFileWriter::Bytes bytes(static_cast<std::size_t>(size), 0);
    for (const auto& [at, value] : values) std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  AirFileWriter air;
  air.Record(0x1539, record(48, {{32, 0.4}}))
      .Record(0x1540, record(32, {{0, 0.03}, {16, 0.01}}))
      .Record(0x1541, record(104, {{8, -1.2}}))
      .Record(0x1542, record(32, {{0, -0.5}, {24, 0.1}}))
      .Record(0x1543, record(48, {{8, -0.4}}))
      .Record(0x1544, record(72, {{0, 0.06}}))
      .Table(0x1545, {{-0.35, -1.0}, {0.0, 0.2}, {0.14, 1.1}, {0.30, 1.4}, {0.40, 1.2}})
      .Table(0x1546, {{-0.35, 0.1}, {0.4, -0.1}});
  const HostRun run = Fly(
      fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/labels_mission.xml", "--hud 10", "air", 12,
      [&](const fs::path& install) {
        EditFile(install / "ui.xml",
                 [](std::string& text) { ReplaceAll(text, "state=\"nothing\"", "state=\"flightData\""); });
        const fs::path type = install / "aircraft/SE5_Sqd";
        fs::remove(type / "SE5_Sqd.xfm");
        fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "tests/simlib/flightmodel/fixtures/hostfile/aircraft.cfg",
                      type / "aircraft.cfg");
        EditFile(type / "aircraft.cfg", [](std::string& text) {
          ReplaceAll(text, "model=Scout", "model=SE5_Sqd");
          ReplaceAll(text, "sim=Scout", "sim=SE5_Sqd");
          text +=
              "\n[Flaps.0]\ntype = 1\nflaps-position.0 = 0\nflaps-position.1 = 10, 120\n"
              "flaps-position.2 = 30, 100\nextending-time = 4\n";
        });
        std::ofstream(type / "SE5_Sqd.air", std::ios::binary) << air.Text();
      });
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const std::vector<std::string> texts = FrameTexts(run, 10);
  EXPECT_TRUE(HasText(texts, "FM hard .air")) << Text(run.out);
  EXPECT_TRUE(HasText(texts, "Flaps cmd 0 / 2")) << Text(run.out);
  EXPECT_TRUE(HasText(texts, "Flaps ext  0.00%")) << Text(run.out);
}

// The host's scene render collects a label entry for the German ahead of the player: its label
// is drawn in the enemy colour, faded by its depth, and once the player selects the next enemy
// the box is drawn round it.
TEST_F(DisplaysFlightTest, LabelsAndTheTargetBoxOfTheSceneAhead) {
  const fs::path script = scratch_.Path() / "script.txt";
  std::ofstream(script) << "150 ui 54\n";  // the next enemy
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/labels_mission.xml",
                          "--hud 20 --script '" + script.string() + "'", "", 180, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  // The label's line of a frame: the German's name, type and distance in the enemy colour 0xB0201C,
  // its alpha below full for an object some way off (the scope's line under it, once the German
  // is selected, is drawn at full alpha).
  const auto label = [&](int frame) {
    for (const std::string& line : run.out) {
      const std::string prefix = "HUD\t" + std::to_string(frame) + "\ttext ";
      if (line.rfind(prefix, 0) != 0 || line.find("Jasta 11  S.E.5 - ") == std::string::npos ||
          line.find(" yd") == std::string::npos)
        continue;
      const std::size_t colour = line.find(" 0x", prefix.size());
      if (colour != std::string::npos && line.compare(colour + 5, 6, "B0201C") == 0 &&
          line.compare(colour + 3, 2, "FF") != 0)
        return true;
    }
    return false;
  };
  for (int frame : {20, 100, 180}) EXPECT_TRUE(label(frame)) << frame << "\n" << Text(run.out);
  const auto box = [&](int frame) {
    return std::count(run.out.begin(), run.out.end(),
                      "HUD\t" + std::to_string(frame) + "\ttexture target_box.dds 0xFFFFFFFF");
  };
  EXPECT_EQ(box(140), 0) << Text(run.out);
  EXPECT_EQ(box(160), 1) << Text(run.out);
  EXPECT_EQ(box(180), 1) << Text(run.out);
}

}  // namespace
