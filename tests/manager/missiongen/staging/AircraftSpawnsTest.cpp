#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "manager/missiongen/staging/PeriodStaging.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;
namespace fs = std::filesystem;

namespace {

std::string UnitData(const std::string& spawn, int effect, const std::string& tail = "") {
  return "<UnitData>\r\n"
         "  <General Allegience=\"Allied\" " +
         spawn +
         " />\r\n"
         "  <Weapon WeaponType=\"gun\" GroundEffect=\"fx_fighter_gndcrash_" +
         std::to_string(effect) +
         "\" />\r\n"
         "</UnitData>\r\n" +
         tail;
}

class AircraftSpawnsTest : public ::testing::Test {
 protected:
  ScratchFolder folder{"drav-spawns"};
  TestAppContext t{folder.Path()};

  AircraftSpawnsTest() { t.ctx.shell.SetInstallFolder("C:\\Sim"); }
  void Aircraft(const std::string& type, const std::string& file, const std::string& text) {
    folder.Write("Sim/aircraft/" + type + "/" + file, text);
  }
  std::string Read(const std::string& rel) const { return folder.Read("Sim/aircraft/" + rel); }
  bool Exists(const std::string& rel) const { return fs::exists(folder.Path() / "Sim" / "aircraft" / rel); }
};

TEST_F(AircraftSpawnsTest, SpawnsAreSwitchedOff) {
  Aircraft("Camel", "Camel.xdp", UnitData("AllowSpawn=\"Y\"", 1, "trailing\r\n"));
  Aircraft("Camel", "Camel.BDP", "cache");
  Aircraft("Pup", "Pup.xdp", UnitData("AllowSpawn=\"n\"", 1));
  Aircraft("Pup", "Pup.bdp", "cache");
  Aircraft("Two", "A.xdp", UnitData("AllowSpawn=\"N\"", 1));
  Aircraft("Two", "B.xdp", UnitData("AllowSpawn=\"y\"", 1));
  Aircraft("shared", "S.xdp", UnitData("AllowSpawn=\"y\"", 1));
  Aircraft("Shared", "S.xdp", UnitData("AllowSpawn=\"y\"", 1));
  const std::string pup = Read("Pup/Pup.xdp");
  MissionBriefStaging(t.ctx, t.G(), t.G(), t.G()).SetAircraftSpawns();
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  // Rewritten up to the closing line, companion deleted.
  EXPECT_EQ(Read("Camel/Camel.xdp"), UnitData("AllowSpawn=\"n\"", 1));
  EXPECT_FALSE(Exists("Camel/Camel.BDP"));
  // Already off: untouched, companion kept.
  EXPECT_EQ(Read("Pup/Pup.xdp"), pup);
  EXPECT_TRUE(Exists("Pup/Pup.bdp"));
  // Only the first unit data file of a folder.
  EXPECT_EQ(Read("Two/A.xdp"), UnitData("AllowSpawn=\"n\"", 1));
  EXPECT_EQ(Read("Two/B.xdp"), UnitData("AllowSpawn=\"y\"", 1));
  // "shared" is skipped by its exact name only.
  EXPECT_EQ(Read("shared/S.xdp"), UnitData("AllowSpawn=\"y\"", 1));
  EXPECT_EQ(Read("Shared/S.xdp"), UnitData("AllowSpawn=\"n\"", 1));
  ASSERT_FALSE(t.dialogs->Shown().empty());
  EXPECT_EQ(t.dialogs->Shown()[0].text, "Disabling All Spawns");
  EXPECT_TRUE(t.dialogs->BusyOpen());
}

TEST_F(AircraftSpawnsTest, EffectsAreDrawnPerFile) {
  // Seed 7 draws 0.4898, 0.2642 and 0.8235: effects 2, 2 and 3.
  t.ctx.random.Randomize(7);
  for (const char* type : {"A", "B", "C"}) {
    Aircraft(type, std::string(type) + ".xdp", UnitData("AllowSpawn=\"n\"", 2, "trailing\r\n"));
    Aircraft(type, std::string(type) + ".bdp", "cache");
  }
  MissionBriefStaging(t.ctx, t.G(), t.G(), t.G()).SetAircraftSpawnsAndEffects();
  // Spawn already off and the same effect drawn: untouched.
  EXPECT_EQ(Read("A/A.xdp"), UnitData("AllowSpawn=\"n\"", 2, "trailing\r\n"));
  EXPECT_TRUE(Exists("B/B.bdp"));
  EXPECT_EQ(Read("C/C.xdp"), UnitData("AllowSpawn=\"n\"", 3));
  EXPECT_FALSE(Exists("C/C.bdp"));
  EXPECT_FALSE(t.dialogs->BusyOpen());
  EXPECT_EQ(t.dialogs->Shown()[0].text, "Resetting All Spawns and Setting Up Effects");
}

TEST_F(AircraftSpawnsTest, SpawnTurnedOffIsWrittenWhenTheEffectStays) {
  // Seed 7 draws 0.4898 first: effect 2, the one the file already holds.
  t.ctx.random.Randomize(7);
  Aircraft("A", "A.xdp", UnitData("AllowSpawn=\"Y\"", 2));
  Aircraft("A", "A.bdp", "cache");
  MissionBriefStaging(t.ctx, t.G(), t.G(), t.G()).SetAircraftSpawnsAndEffects();
  EXPECT_EQ(Read("A/A.xdp"), UnitData("AllowSpawn=\"n\"", 2));
  EXPECT_FALSE(Exists("A/A.bdp"));
}

TEST_F(AircraftSpawnsTest, ClosingLineMustComeWithinAThousandLines) {
  std::string longFile = "<UnitData>\r\n";
  for (int i = 0; i < 999; ++i) longFile += "<x/>\r\n";
  Aircraft("A", "A.xdp", UnitData("AllowSpawn=\"y\"", 1));
  Aircraft("B", "B.xdp", longFile + "</UnitData>\r\n");  // closing line is line 1001
  Aircraft("C", "C.xdp", UnitData("AllowSpawn=\"y\"", 1));
  MissionBriefStaging(t.ctx, t.G(), t.G(), t.G()).SetAircraftSpawns();
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t.dialogs->Last().text, "Error setting Spawn to 'n' :C:\\Sim\\aircraft\\B\\B.xdp");
  EXPECT_EQ(t.log->lines.back(),
            "!!!! FATAL ERROR!: MissionBrief SetAircraftSpawns : Error setting Spawn to 'n' "
            ":C:\\Sim\\aircraft\\B\\B.xdp");
  EXPECT_EQ(Read("A/A.xdp"), UnitData("AllowSpawn=\"n\"", 1));  // done before the failure
  EXPECT_EQ(Read("C/C.xdp"), UnitData("AllowSpawn=\"y\"", 1));  // not reached
}

}  // namespace
