// The observer's crew tasks flown in the stand-in host: the script's command lines reach the
// player aircraft's command processor through the library's command hook, and each answer is the
// one the host shows the player. In the air over the damage fixture mission with notebook, camera
// and radio on; on the ground at Bailleul before take-off.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class CrewCommandFlightTest : public HostFlightFixture {
 protected:
  // The bundled ui.xml with the camera and the radio switched on beside the notebook.
  static void AllEquipment(const fs::path& install) {
    EditFile(install / "ui.xml", [](std::string& text) {
      ReplaceAll(text, "hasCamera=\"n\" hasRadio=\"n\"", "hasCamera=\"y\" hasRadio=\"y\"");
    });
  }
  int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

// One frame a second: six notes (five pages), a photograph 5 s after a note refused and one taken
// later, a radio message, the notebook dropped once.
TEST_F(CrewCommandFlightTest, CommandLinesDriveTheCrewTasksInTheAir) {
  const fs::path script = scratch_.Path() / "crew.txt";
  std::ofstream(script) << "3 cmd 0x1002E\n"
                           "4 cmd 0x10118\n"
                           "9 cmd 0x10071\n"
                           "9 cmd 65815 0\n"  // 0x10117, decimal, with a value
                           "16 cmd 0x10071\n"
                           "27 cmd 0x10118\n"
                           "38 cmd 0x10118\n"
                           "49 cmd 0x10118\n"
                           "60 cmd 0x10118\n"
                           "71 cmd 0x10118\n"
                           "72 cmd 0x1002E\n"
                           "73 cmd 0x1002E\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/damage_mission.xml",
                          "--fps 1 --script '" + script.string() + "'", "", 76, AllEquipment);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const std::vector<std::string> expected{"Drop Notes - No Notes Made - Nothing To Drop",
                                          "Take Notes - Notes Taken",
                                          "Take Photo - You Are Still Busy Exposing the Plate",
                                          "Relay Message Via R/T - Message Sent",
                                          "Take Photo - Photo Taken",
                                          "Take Notes - Notes Taken",
                                          "Take Notes - Notes Taken",
                                          "Take Notes - Notes Taken",
                                          "Take Notes - Notes Taken",
                                          "Take Notes - No More Pages Available for Notes",
                                          "Drop Notes - Notes Dropped",
                                          "Drop Notes - Notes Already Dropped"};
  EXPECT_EQ(Responses(run), expected) << Text(run.out);
  EXPECT_EQ(Count(run.log, "\tse5_sqd\tTake Notes: Alt="), 5) << Text(run.log);
  EXPECT_EQ(Count(run.log, "\tse5_sqd\tTake Photo: Alt="), 1) << Text(run.log);
  EXPECT_EQ(Count(run.log, "\tse5_sqd\tSend Radio Message Alt="), 1) << Text(run.log);
  EXPECT_EQ(Count(run.log, "\tse5_sqd\tDrop Notes: Alt="), 1) << Text(run.log);
  // The stand-in's weather is clear.
  EXPECT_EQ(Count(run.log, "WeatherFactor=1.000000"), 7) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
}

// On the field the observer sends no message and takes no note.
TEST_F(CrewCommandFlightTest, OnTheGroundTheCrewWaits) {
  const fs::path script = scratch_.Path() / "ground.txt";
  std::ofstream(script) << "3 cmd 0x10117\n"
                           "4 cmd 0x10118\n";
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/ground_start_mission.xml",
                          "--fps 1 --script '" + script.string() + "'", "", 6, AllEquipment);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Responses(run),
            (std::vector<std::string>{"Relay Message Via R/T - Cannot Send Message whilst on the Ground",
                                      "Take Notes - Cannot Take Notes whilst on the Ground"}))
      << Text(run.log);
}

}  // namespace
