// The pilot, sound and difficulty steps of the staging on a store laid out by hand: what lands in
// the host, the face from the dossier photo, the skins by nation and front, the goggles with the
// glass off, the wind and rolling lines (wet days roll on mud).

#include <gtest/gtest.h>

#include <fstream>

#include "manager/handover/PilotStaging.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::PilotStagingInputs;
using drav::handover::PilotStagingState;

// The store's folders these steps read, and one file each ("a.dds", "a.wav" ...).
constexpr const char* kStoreFolders[] = {"Nation/Pilots/Allied/British",
                                         "Nation/Pilots/Allied/French",
                                         "Sounds/Day",
                                         "Sounds/Night",
                                         "Effects/DamageEffects/Effects Set1",
                                         "Effects/DamageEffects/Effects Set2",
                                         "Effects/DamageEffects/Effects Set3",
                                         "Effects/DamageEffects/Effects Set4",
                                         "Effects/DamageEffects/Effects Set5",
                                         "Effects/DamageEffects/Effects Set6",
                                         "Effects/DamageEffects/Effects Set7",
                                         "Effects/DamageEffects/Effects Set8",
                                         "Effects/Tracers/TracersOff",
                                         "Effects/Tracers/TracersOn",
                                         "Sounds/Front/Quiet",
                                         "Sounds/Front/Bombard",
                                         "Sounds/DamagedEngines/Variation1",
                                         "Sounds/DamagedEngines/Variation2",
                                         "Sounds/DamagedEngines/Variation3",
                                         "Sounds/DamagedEngines/Variation4",
                                         "Sounds/DamagedEngines/Variation5",
                                         "Sounds/DamagedEngines/Variation6",
                                         "Sounds/DamagedCockpits/Variation1",
                                         "Sounds/DamagedCockpits/Variation2",
                                         "Sounds/DamagedCockpits/Variation3",
                                         "Sounds/DamagedCockpits/Variation4",
                                         "Sounds/GunUnjam/Britain",
                                         "Sounds/GunUnjam/Germany",
                                         "Effects/GogglesInjury",
                                         "Effects/TunnelInjury",
                                         "Sights/BombSights",
                                         "Sights/Camera",
                                         "GlassDynamics/LightDirt",
                                         "GlassDynamics/HeavyDirt",
                                         "GlassDynamics/Rain",
                                         "Sounds/WindLight",
                                         "Sounds/WindMedium",
                                         "Sounds/RollTerrain/HighGrass",
                                         "Sounds/RollTerrain/Mud"};

class PilotStagingTest : public ::testing::Test {
 protected:
  PilotStagingTest() {
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    for (const char* folder : kStoreFolders) driveC.Write(std::string("Store/") + folder + "/a.dat", folder);
    for (const char* skins : {"British", "French"})
      for (const char* part : {"-1917", "-1917_Blood", "-Gear", "-Gear_Blood"})
        driveC.Write(std::string("Store/Nation/Pilots/Allied/") + skins + "/PilotAllied" + part + ".dds",
                     skins);
    for (int k = 1; k <= 10; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "PilotHead%03d", k);
      driveC.Write(std::string("Store/Nation/Faces/") + name + ".dds", name);
      driveC.Write(std::string("Store/Nation/Faces/") + name + "_Blood.dds", name);
    }
    driveC.Write("Store/Effects/Effects/effects.xml", "fx");
    driveC.Write("Store/Effects/Effects/EffectsState.txt", "state");
    driveC.Write("Store/Effects/GogglesGlass/Oil/GogglesOil1.dds", "oil1");
    driveC.Write("Store/Effects/GogglesGlass/Oil/GogglesOil3.dds", "oil3");
    driveC.Write("Store/Effects/GogglesGlass/Cracked/GogglesCracked1.dds", "cracked");
    for (const char* host : {"Sim/aircraft/shared", "Sim/sounds", "Sim/effects/fxtextures"})
      fs::create_directories(driveC.Path() / host);
    driveC.Write("Sim/UI.xml", "<UI>\r\n    <PlayerEffects gTolerance=\"1\"/>\r\n</UI>\r\n");
    driveC.Write("Sim/simulation.xml",
                 "<Simulation>\r\n                windAffectsPlayerAircraft=\"y\"\r\n                "
                 "localWindScaleVert_pct=\"1\"\r\n"
                 "                localWindScaleHorz_pct=\"1\"\r\n                "
                 "groundBumpsVerticalScale_pct=\"1\"\r\n</Simulation>\r\n");
  }
  bool Stage(const PilotStagingInputs& in) {
    drav::handover::StagingPlan plan;
    PilotStagingState state;
    drav::handover::PlanPilotFiles(t.ctx, plan, in, state);
    if (!plan.Run(t.ctx)) return false;
    drav::handover::WritePilotLines(t.ctx, in, state);
    return true;
  }
  bool Logged(const std::string& line) const {
    return std::find(t.log->lines.begin(), t.log->lines.end(), line) != t.log->lines.end();
  }

  ScratchFolder driveC{"pilot-staging"};
  drav::TestAppContext t{driveC.Path()};
};

TEST_F(PilotStagingTest, ACampaignPilotsFilesAndLinesReachTheHost) {
  PilotStagingInputs in;
  in.photoNumber = 25;
  in.windOn = in.playerWindOn = true;
  in.windSetting = 5;
  ASSERT_TRUE(Stage(in)) << t.dialogs->Texts().back();
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/PilotBritish1917_Blood.dds"), "British");
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/PilotBritishGear.dds"), "British");
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/PilotHead000.dds"), "PilotHead002");
  EXPECT_EQ(driveC.Read("Sim/effects.xml"), "fx");
  // Glass off: still one oil and one crack file, and the player effects line.
  EXPECT_NE(driveC.Read("Sim/aircraft/shared/GogglesOil.dds").find("oil"), std::string::npos);
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/GogglesCracked.dds"), "cracked");
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/GogglesGlass.dds"), "");
  EXPECT_NE(driveC.Read("Sim/UI.xml")
                .find(R"(    <PlayerEffects gTolerance="5" healthEffect="1" healthTexture="Health")"
                      R"( healthColour="0" gogglesframeEffect="1" gogglesframeTexture="GogglesFrame")"
                      R"( gogglesframeColour="0" gogglesglassEffect="1" gogglesglassTexture="GogglesGlass")"
                      R"( gogglesglassColour="0" rainFramesNum="25" rainRate="0" isDirty="n")"
                      R"( hasNoteBook="n" hasCamera="n" hasRadio="n" cloudBase="8000"/>)"),
            std::string::npos)
      << driveC.Read("Sim/UI.xml");
  const std::string sim = driveC.Read("Sim/simulation.xml");
  EXPECT_NE(sim.find("                localWindScaleVert_pct=\"20\""), std::string::npos) << sim;
  EXPECT_NE(sim.find("                localWindScaleHorz_pct=\"5\""), std::string::npos);
  EXPECT_NE(sim.find("                groundBumpsVerticalScale_pct=\"50\""), std::string::npos);
  EXPECT_TRUE(Logged("--Terrain Rolling Sounds: HighGrass"));
}

// The player's wind option reaches simulation.xml as "y" only with the wind itself on.
TEST_F(PilotStagingTest, ThePlayersWindOptionIsWrittenOnlyWithTheWind) {
  struct Case {
    bool windOn, playerWindOn;
    const char* written;
  };
  for (const Case& c : {Case{true, true, "y"}, Case{true, false, "n"}, Case{false, true, "n"},
                        Case{false, false, "n"}, Case{true, true, "y"}}) {
    PilotStagingInputs in;
    in.windOn = c.windOn;
    in.playerWindOn = c.playerWindOn;
    ASSERT_TRUE(Stage(in));
    const std::string sim = driveC.Read("Sim/simulation.xml");
    EXPECT_NE(sim.find(std::string("                windAffectsPlayerAircraft=\"") + c.written + "\""),
              std::string::npos)
        << c.windOn << c.playerWindOn << "\n"
        << sim;
  }
}

TEST_F(PilotStagingTest, FacesFollowTheDossierPhotoAndSkinsTheNationAndFront) {
  for (const auto& [photo, face] : std::vector<std::pair<int, int>>{{35, 4}, {3, 1}, {104, 10}, {25, 2}}) {
    PilotStagingInputs in;
    in.photoNumber = photo;
    ASSERT_TRUE(Stage(in));
    EXPECT_TRUE(Logged("** Campaign Pilot Face Skin Model(Factored from Dossier Pilot Photo):" +
                       std::to_string(face) + " copied to Pilot Head 0"))
        << photo;
  }
  PilotStagingInputs german;
  german.nation = "Germany";
  german.region = "Verdun";
  ASSERT_TRUE(Stage(german));
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/PilotBritish1917.dds"), "French");
  german.region = "Flanders";
  ASSERT_TRUE(Stage(german));
  EXPECT_EQ(driveC.Read("Sim/aircraft/shared/PilotBritish1917.dds"), "British");
}

TEST_F(PilotStagingTest, AWetSummerDayRollsOnMudAndAMissingSoundSetStopsTheStaging) {
  PilotStagingInputs in;
  in.weatherPrecip = "SPrecip";
  ASSERT_TRUE(Stage(in));
  EXPECT_TRUE(Logged("--Terrain Rolling Sounds: Mud"));
  fs::remove_all(driveC.Path() / "Store/Sounds/GunUnjam/Britain");
  fs::remove(driveC.Path() / "Sim/effects.xml");
  EXPECT_FALSE(Stage(in));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_NE(t.dialogs->Texts().back().find("GunUnjam\\Britain"), std::string::npos);
  // Nothing was copied before the check found it.
  EXPECT_EQ(driveC.Read("Sim/effects.xml"), "");
}

}  // namespace
