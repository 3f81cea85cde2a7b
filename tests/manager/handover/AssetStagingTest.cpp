// The gun files of the chosen difficulty staged as one plan: the files that land in the host, and
// the failures (no store, a missing source, a difficulty folder without its ".txt" files) that stop
// the staging before anything is copied.

#include <gtest/gtest.h>

#include <fstream>

#include "manager/handover/AssetStaging.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;

class AssetStagingTest : public ::testing::Test {
 protected:
  AssetStagingTest() {
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    for (const char* level : {"Normal", "Hard"}) {
      const std::string d = std::string("Store/Difficulty/") + level;
      for (const char* kind : {"guns", "flak", "playerguns", "rearguns"}) {
        Put(d + "/" + kind + "/" + kind + "_" + level + ".xdp");
        Put(d + "/" + kind + "/" + kind + "_" + level + ".bdp");
        Put(d + "/" + kind + "/" + kind + "_" + level + ".txt");
      }
      for (const char* rof : {"Lewis9Rof", "Lewis12Rof", "Vickers8Rof", "Vickers12Rof"}) {
        Put(d + "/playerguns/" + rof + "/" + rof + ".xdp");
        Put(d + "/playerguns/" + rof + "/" + rof + ".bdp");
      }
      Put(d + "/mainbullets/MainBullet/main_" + std::string(level) + ".xdp");
      Put(d + "/rearbullets/RearBullet/rear_" + std::string(level) + ".xdp");
    }
    for (const char* sound :
         {"Vickers8Rof", "Vickers12Rof", "Lewis9Rof", "Lewis12Rof", "Spandau1917", "Spandau1916"})
      Put(std::string("Store/Sounds/Guns/") + sound + "/" + sound + ".wav");
    for (const char* host : {"Sim/Guns", "Sim/Sounds", "Sim/weapons"})
      fs::create_directories(driveC.Path() / host);
  }
  void Put(const std::string& path) {
    fs::create_directories((driveC.Path() / path).parent_path());
    std::ofstream(driveC.Path() / path) << path;
  }
  // The host's files below Sim, sorted.
  std::vector<std::string> Host() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(driveC.Path() / "Sim"))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), driveC.Path() / "Sim").generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool Stage(const drav::handover::GunChoices& guns) {
    drav::handover::StagingPlan plan;
    drav::handover::PlanGunFiles(plan, t.G(), guns);
    return plan.Run(t.ctx);
  }

  ScratchFolder driveC{"asset-staging"};
  drav::TestAppContext t{driveC.Path()};
};

TEST_F(AssetStagingTest, TheChosenLevelsAndVariantsLandInTheHost) {
  drav::handover::GunChoices guns;
  guns.playerLevel = "Hard";
  guns.lewis12 = true;
  ASSERT_TRUE(Stage(guns));
  EXPECT_EQ(Host(), (std::vector<std::string>{"Guns/Lewis12Rof.bdp",
                                              "Guns/Lewis12Rof.xdp",
                                              "Guns/Vickers8Rof.bdp",
                                              "Guns/Vickers8Rof.xdp",
                                              "Guns/flak_Normal.bdp",
                                              "Guns/flak_Normal.txt",
                                              "Guns/flak_Normal.xdp",
                                              "Guns/guns_Normal.bdp",
                                              "Guns/guns_Normal.txt",
                                              "Guns/guns_Normal.xdp",
                                              "Guns/playerguns_Hard.bdp",
                                              "Guns/playerguns_Hard.txt",
                                              "Guns/playerguns_Hard.xdp",
                                              "Guns/rearguns_Normal.bdp",
                                              "Guns/rearguns_Normal.txt",
                                              "Guns/rearguns_Normal.xdp",
                                              "Sounds/Lewis12Rof.wav",
                                              "Sounds/Spandau1917.wav",
                                              "Sounds/Vickers8Rof.wav",
                                              "weapons/MainBullet/main_Hard.xdp",
                                              "weapons/RearBullet/rear_Normal.xdp"}));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(AssetStagingTest, AFailedCheckStopsTheStagingBeforeAnyCopy) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string told;
    int16_t critical;
  };
  const std::vector<Case> cases{
      {"no store", [&] { fs::rename(driveC.Path() / "Store", driveC.Path() / "Gone"); },
       std::string(drav::handover::kStoreMissing), 0},
      {"missing source", [&] { fs::remove_all(driveC.Path() / "Store/Sounds/Guns/Spandau1917"); },
       std::string(drav::handover::kStagingFatal) +
           " Source: C:\\Store\\Sounds\\Guns\\Spandau1917\\*.*, Destination: C:\\Sim\\Sounds",
       -1},
      {"difficulty folder without .txt",
       [&] { fs::remove(driveC.Path() / "Store/Difficulty/Normal/rearguns/rearguns_Normal.txt"); },
       std::string(drav::handover::kStagingFatal) +
           " Source: C:\\Store\\Difficulty\\Normal\\rearguns\\*.txt, Destination: C:\\Sim\\Guns",
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drav::TestAppContext fresh(driveC.Path());
    fresh.ctx.shell.SetSceneryStore("C:\\Store");
    fresh.ctx.shell.SetInstallFolder("C:\\Sim");
    c.spoil();
    drav::handover::StagingPlan plan;
    drav::handover::PlanGunFiles(plan, fresh.G(), {});
    EXPECT_FALSE(plan.Run(fresh.ctx));
    EXPECT_EQ(fresh.dialogs->Texts(), std::vector<std::string>{c.told});
    EXPECT_EQ(fresh.ctx.shell.Shell().GCriticalFileError, c.critical);
    EXPECT_TRUE(Host().empty());
    if (fs::exists(driveC.Path() / "Gone")) fs::rename(driveC.Path() / "Gone", driveC.Path() / "Store");
  }
}

}  // namespace
