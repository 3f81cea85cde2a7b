// The aircraft configuration stores: whole sets copied between the host's aircraft folders and the
// stores, nothing copied when a folder is missing, and the online load that falls back to the
// defaults when the online store lacks an installed aircraft.

#include <gtest/gtest.h>

#include <fstream>

#include "manager/handover/CraftConfigStores.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::CraftStore;

class CraftConfigStoresTest : public ::testing::Test {
 protected:
  CraftConfigStoresTest() {
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    t.ctx.shell.SetSceneryStore("C:\\Store");
    driveC.Write("Sim/aircraft/SE5a/SE5a.xdp", "xdp");
    driveC.Write("Sim/aircraft/SE5a/SE5a.bdp", "bdp");
    driveC.Write("Sim/aircraft/SE5a/Notes.TXT.bak", "notes");
    driveC.Write("Sim/aircraft/SE5a/SE5a.mdl", "model");
    driveC.Write("Sim/aircraft/Shared/Shared.txt", "other case");
    driveC.Write("Sim/aircraft/shared/Pilots.txt", "skipped");
    for (const char* store : {"OffLineCraft", "OnLineCraft", "VRTDefault"})
      fs::create_directories(driveC.Path() / "Store/SPMP" / store);
    driveC.Write("Store/SPMP/OffLineCraft/SE5a/SE5a.xdp", "old xdp");
    driveC.Write("Store/SPMP/OffLineCraft/SE5a/Extra.txt", "kept");
  }

  ScratchFolder driveC{"craft-stores"};
  drav::TestAppContext t{driveC.Path()};
  // No sound and no wait in these tests.
  drav::handover::CraftConfigStores stores{t.ctx, t.G(), [] {}, [] {}};
};

TEST_F(CraftConfigStoresTest, ABackupCopiesEveryConfigurationFileAndDeletesNothing) {
  ASSERT_TRUE(stores.Backup(CraftStore::kOffline));
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/SE5a.xdp"), "xdp");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/SE5a.bdp"), "bdp");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/Notes.TXT.bak"), "notes");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/SE5a.mdl"), "");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/Extra.txt"), "kept");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/Shared/Shared.txt"), "other case");
  EXPECT_FALSE(fs::exists(driveC.Path() / "Store/SPMP/OffLineCraft/shared"));
  // The store now holds every installed aircraft; the online store none.
  EXPECT_TRUE(stores.Complete(CraftStore::kOffline));
  EXPECT_FALSE(stores.Complete(CraftStore::kOnline));
}

TEST_F(CraftConfigStoresTest, AStoreAircraftThatIsNotInstalledCopiesNothing) {
  driveC.Write("Store/SPMP/VRTDefault/SE5a/SE5a.xdp", "default xdp");
  driveC.Write("Store/SPMP/VRTDefault/Camel/Camel.xdp", "camel");
  EXPECT_FALSE(stores.Load(CraftStore::kDefault));
  EXPECT_EQ(driveC.Read("Sim/aircraft/SE5a/SE5a.xdp"), "xdp");
  EXPECT_FALSE(fs::exists(driveC.Path() / "Sim/aircraft/Camel"));
  // Restoring the defaults says so, and asks nothing more.
  t.dialogs->Queue(drav::dialogs::DialogAnswer::Yes());
  stores.RestoreCraftDefaults();
  EXPECT_EQ(t.dialogs->Texts().back(), "Error Restoring or Backing up Craft Configs to OffLine swap store!");
}

TEST_F(CraftConfigStoresTest, AnOnlineStoreLackingAnInstalledAircraftFallsBackToTheDefaults) {
  // The online store misses "Shared"; the default store holds both.
  driveC.Write("Store/SPMP/OnLineCraft/SE5a/SE5a.xdp", "online xdp");
  driveC.Write("Store/SPMP/VRTDefault/SE5a/SE5a.xdp", "default xdp");
  driveC.Write("Store/SPMP/VRTDefault/Shared/Shared.txt", "default shared");
  t.dialogs->Queue(drav::dialogs::DialogAnswer::No());
  stores.LoadCraftForOnline();
  EXPECT_EQ(driveC.Read("Sim/aircraft/SE5a/SE5a.xdp"), "default xdp");
  EXPECT_EQ(t.log->lines.back(),
            "**Auto MP Swap is selected, MP Starting: 2 Aircraft Loaded successfully from VRTDefault store");
  // Once complete, the online store is loaded without a question.
  driveC.Write("Store/SPMP/OnLineCraft/Shared/Shared.txt", "online shared");
  t.dialogs->Clear();
  stores.LoadCraftForOnline();
  EXPECT_EQ(driveC.Read("Sim/aircraft/Shared/Shared.txt"), "online shared");
  EXPECT_EQ(t.dialogs->pendingAnswers(), 0u);
  for (const std::string& text : t.dialogs->Texts())
    EXPECT_EQ(text.find("No Online Craft"), std::string::npos);
}

TEST_F(CraftConfigStoresTest, RestoringTheDefaultsWithoutBackupsLeavesTheStores) {
  driveC.Write("Store/SPMP/VRTDefault/SE5a/SE5a.xdp", "default xdp");
  for (auto a : {drav::dialogs::DialogAnswer::Yes(), drav::dialogs::DialogAnswer::No(),
                 drav::dialogs::DialogAnswer::No()})
    t.dialogs->Queue(a);
  stores.RestoreCraftDefaults();
  EXPECT_EQ(driveC.Read("Sim/aircraft/SE5a/SE5a.xdp"), "default xdp");
  EXPECT_EQ(driveC.Read("Store/SPMP/OffLineCraft/SE5a/SE5a.xdp"), "old xdp");
  EXPECT_FALSE(fs::exists(driveC.Path() / "Store/SPMP/OnLineCraft/SE5a"));
}

}  // namespace
