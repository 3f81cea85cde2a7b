// The player's guns flown in the stand-in host: the script's command lines hold the SE5's trigger
// (its Vickers and its Lewis over the wing) for 20 s and try to clear the jam, over the damage fixture
// mission with the AI flying for the player, 16 frames a second (one world step a frame). The mission log's
// gun lines and the host's shown answers tell what happened; the same flight twice logs the same.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"
#include "simlib/models/tools/M3DWriter.h"

namespace {

class GunsFlightTest : public HostFlightFixture {
 protected:
  // `hostBuild`: buildCfg's JEX_XDP off, so that the stand-in's own gun manager builds the guns;
  // `realism`: the lines of the player's realism block in the per-user uisel.xml.
  HostRun FlyTrigger(const std::string& run, bool hostBuild = false, const std::string& realism = "") {
    const fs::path script = scratch_.Path() / "trigger.txt";
    // Unjam before anything jammed; the trigger from 10 s to 30 s; two attempts at once after
    // the release (the second too early); then one every 5 s.
    std::ofstream(script) << "160 cmd 0x10194\n"
                             "161 cmd 0x10002\n"
                             "481 cmd 0x10005\n"
                             "482 cmd 0x10194\n"
                             "483 cmd 0x10194\n"
                             "560 cmd 0x10194\n"
                             "640 cmd 0x10194\n";
    return Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/damage_mission.xml",
               "--fps 16 --script '" + script.string() + "'", run, 700,
               [hostBuild, realism](const fs::path& install) {
                 AiFliesForPlayer(install);
                 if (!realism.empty())
                   std::ofstream(install.parent_path() / "AppData/JDX_Games/JDXWW1 Brellmoor/uisel.xml")
                       << "<UserSelections>\r\n<Realism>\r\n"
                       << realism << "</Realism>\r\n</UserSelections>\r\n";
                 if (hostBuild)
                   EditFile(install / "buildCfg.xml",
                            [](std::string& text) { ReplaceAll(text, "JEX_XDP=\"y\"", "JEX_XDP=\"n\""); });
               });
  }
  // The gun lines of the player's aircraft: world time and the fields after the id.
  struct GunLine {
    double time = 0;
    std::string what, text;
  };
  static std::vector<GunLine> GunLines(const HostRun& run) {
    std::vector<GunLine> lines;
    for (const std::string& line : run.log) {
      std::istringstream in(line);
      std::string empty, time, id, what;
      if (!std::getline(in, empty, '\t') || !std::getline(in, time, '\t') || !std::getline(in, id, '\t') ||
          id != "0x04010001" || !std::getline(in, what, '\t'))
        continue;
      GunLine gun{std::stod(time), what, ""};
      std::getline(in, gun.text);
      lines.push_back(gun);
    }
    return lines;
  }
  static std::string Text(const std::vector<GunLine>& lines) {
    std::string text;
    for (const GunLine& line : lines)
      text += std::to_string(line.time) + " " + line.what + " " + line.text + "\n";
    return text;
  }
  using HostFlightFixture::Text;
};

// The rounds each gun of the player's aircraft fired and has left, by the gun's short name.
struct GunTally {
  int launched = 0, left = -1;
};

TEST_F(GunsFlightTest, TheHeldTriggerFiresUntilTheVickersJamsAndTheUnjamCommandsAnswer) {
  const HostRun run = FlyTrigger("first");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  double first = -1, jam = -1;
  int launched = 0;
  std::map<std::string, GunTally> guns;
  for (const GunLine& line : GunLines(run)) {
    if (line.what == "rounds") {
      int n = 0, left = -1;
      std::istringstream fields(line.text);
      std::string gun;
      fields >> gun >> n >> left;
      EXPECT_TRUE(gun == "Vickers" || gun == "Lewis") << gun;
      if (gun == "Vickers" && first < 0) first = line.time;
      guns[gun].launched += n;
      guns[gun].left = left;
      launched += n;
    }
    if (line.what == "instructor" && line.text == "Vickers is jammed" && jam < 0) jam = line.time;
  }
  ASSERT_GT(first, 0) << Text(run.log);
  ASSERT_GT(jam, 0) << Text(run.log);
  EXPECT_GE(jam - first, 919.0 / 256.0 - 0.07);
  EXPECT_LE(jam - first, 3786.0 / 256.0 + 0.07);
  // The belt's 400 rounds and the Lewis's one drum of 97 count down apart, the trigger firing both.
  EXPECT_EQ(guns["Vickers"].left, 400 - guns["Vickers"].launched);
  EXPECT_GT(guns["Lewis"].launched, 0) << Text(run.log);
  EXPECT_EQ(guns["Lewis"].left, 97 - guns["Lewis"].launched);
  // The event table's rows count the same rounds down, both guns' together.
  std::vector<int> mgRounds;
  for (const std::string& row :
       Lines(scratch_.Path() / "first/AppData/JDX_Games/JDXWW1 Brellmoor/vrtData.dat", 0)) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
    if (fields.size() > 16 && (fields[1] == "Periodic" || fields[1] == "MissionEnded"))
      mgRounds.push_back(std::stoi(fields[16]));
  }
  ASSERT_GE(mgRounds.size(), 2u);
  EXPECT_GE(mgRounds.front(), 400 + 97);
  EXPECT_EQ(mgRounds.front() - mgRounds.back(), launched);
  // The jam sounds as the instructor names it (the Lewis may jam first: a draw).
  const int vickersJammed = Find(run.log, "\tinstructor\tVickers is jammed");
  ASSERT_GT(vickersJammed, 0);
  EXPECT_NE(run.log[static_cast<size_t>(vickersJammed) - 1].find("\tsound\tJammedGun"), std::string::npos);
  std::vector<std::string> answers;
  for (const std::string& line : run.out)
    if (line.rfind("VED3: response Attempt unjam - ", 0) == 0) answers.push_back(line.substr(31));
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], "not jammed");
  EXPECT_EQ(answers[2], "failed");
  for (const std::string& answer : answers)
    EXPECT_TRUE(answer == "not jammed" || answer == "failed" || answer == "cleared Vickers" ||
                answer == "failed to clear Vickers" || answer == "cleared Lewis" ||
                answer == "failed to clear Lewis")
        << answer;
  // The same flight again in the same folder.
  const HostRun again = FlyTrigger("first");
  EXPECT_EQ(FlightText(again.log), FlightText(run.log));
  EXPECT_EQ(Text(again.out), Text(run.out));
}

// The player's unlimited-weapons choice, written by the manager into uisel.xml, reaches his guns
// through the host's pilot record: both guns fire as long and jam alike, and keep every round.
TEST_F(GunsFlightTest, ThePlayersUnlimitedWeaponsKeepEveryRound) {
  const HostRun run = FlyTrigger("unlimited", false, "<UnlimitedWeapons val=\"y\"/>\r\n");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  std::map<std::string, GunTally> guns;
  for (const GunLine& line : GunLines(run)) {
    if (line.what != "rounds") continue;
    int n = 0, left = -1;
    std::istringstream fields(line.text);
    std::string gun;
    fields >> gun >> n >> left;
    guns[gun].launched += n;
    guns[gun].left = left;
  }
  EXPECT_GT(guns["Vickers"].launched, 0) << Text(run.log);
  EXPECT_EQ(guns["Vickers"].left, 400) << Text(run.log);
  EXPECT_GT(guns["Lewis"].launched, 0) << Text(run.log);
  EXPECT_EQ(guns["Lewis"].left, 97) << Text(run.log);
  EXPECT_NE(Find(run.log, "\tinstructor\tVickers is jammed"), -1);
}

}  // namespace

namespace {

TEST_F(GunsFlightTest, WhenTheHostBuildsTheGunsTheyFireAndJamAsTheLibrarysOwn) {
  const HostRun own = FlyTrigger("own");
  const HostRun host = FlyTrigger("host", true);
  ASSERT_EQ(host.exitCode, 0) << Text(host.log);
  EXPECT_EQ(Find(host.log, "EXCEPTION"), -1) << Text(host.log);
  const std::vector<GunLine> lines = GunLines(host);
  ASSERT_NE(Find(host.log, "\tinstructor\tVickers is jammed"), -1) << Text(host.log);
  EXPECT_EQ(Text(lines), Text(GunLines(own)));
}

}  // namespace

namespace {

// The S.E.5's model drawn again with its Vickers where the test puts it (model axes: forward, up,
// right): a body box that holds the whole aircraft, the engine ahead and the gun's node.
std::string SE5ModelWithGunAt(float forward, float up) {
  vrt::M3DWriter w;
  const vrt::M3DWriter::Box body{-3.5f, -1.0f, -4.0f, 2.9f, 1.6f, 4.0f};
  w.SetRadius(7.0f);
  w.SetModelBox(body);
  w.AddBoxTableEntry(body);
  w.AddNode("fuselage", 7.0f, &body);
  const vrt::M3DWriter::Box engineBox{-0.6f, -0.5f, -0.5f, 0.6f, 0.5f, 0.5f};
  w.AddChild(0, w.AddNode("engine0", 1.0f, &engineBox), 2.56f, 0.2f, 0.0f);
  w.AddChild(0, w.AddNode("gun_grp0b0", 0.3f), forward, up, 0.0f);
  const std::vector<uint8_t> bytes = w.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// Each station's barrels are checked once against the aircraft's own parts: a Vickers that fires
// through the engine, or whose muzzle sits in it, is an error line naming the part (once for each
// of the four S.E.5s, however long they fly); the bundled S.E.5s, whose gun sits in the body it is
// fitted to and fires clear of the engine, pass without a line.
TEST_F(GunsFlightTest, EachBarrelIsCheckedOnceAgainstItsOwnAircraftsParts) {
  struct Case {
    const char* name;
    float forward, up;
    std::string line;  // "" for none
  };
  const std::string head = "ERROR \tValidateBarrels\tse5_sqd\tmachine_guns\tfixed\tbarrel[0]\t";
  for (const Case& c :
       {Case{"bundled", 0.0f, 0.0f, ""},
        Case{"behind the engine", 1.2f, 0.2f, head + "0.000000\t0.200000\t1.200000\tintersect\tengine0"},
        Case{"in the engine", 2.5f, 0.2f, head + "0.000000\t0.200000\t2.500000\tinside\tengine0"}}) {
    SCOPED_TRACE(c.name);
    const std::string model = c.line.empty() ? "" : SE5ModelWithGunAt(c.forward, c.up);
    const HostRun run =
        Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/air_fight_mission.xml", "--fps 16",
            std::string("barrels-") + c.name, 800, [&model](const fs::path& install) {
              AiFliesForPlayer(install);
              if (!model.empty())
                std::ofstream(install / "aircraft/SE5_Sqd/SE5_Sqd.m3d", std::ios::binary) << model;
            });
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    int lines = 0;
    for (const std::string& line : run.log) lines += line.find("ValidateBarrels") != std::string::npos;
    if (c.line.empty()) {
      EXPECT_EQ(lines, 0) << Text(run.log);
      continue;
    }
    EXPECT_EQ(lines, 4) << Text(run.log);
    EXPECT_GE(Find(run.log, c.line), 0) << Text(run.log);
  }
}

}  // namespace
