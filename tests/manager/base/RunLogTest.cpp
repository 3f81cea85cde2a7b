#include <gtest/gtest.h>

#include "manager/base/RunLog.h"
#include "manager/base/ScramblerSettings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "support/ScratchFolder.h"

using namespace drav;

namespace {

TEST(RunLog, RecreatedAtStartAndWrittenWithCrLf) {
  ScratchFolder folder{"drav-shell"};
  folder.Write("Logs/VRTLog.txt", "old run\r\n");
  drav::files::FileSystem files;
  files.Resolver().AddMapping("C:\\", folder.Path());
  FileRunLog log(files);
  ASSERT_TRUE(log.Start("C:\\Logs").Ok());
  log.WriteLine(RunLogHeaderLine("Ver 4.0", "11/11/1918 10:15:00"));
  log.WriteLine("--File To Patch: C:\\JDXWW1 Brellmoor\\VED3.exe");
  log.WriteFatal("SceneryManager", "Copy_Assets_Files", "");
  // Each line reaches the disk as it is written.
  EXPECT_EQ(folder.Read("Logs/VRTLog.txt"),
            "--DRAV TessivarII Runtime Log Started for Ostrel 5 Ver 4.0 : 11/11/1918 10:15:00\r\n"
            "--File To Patch: C:\\JDXWW1 Brellmoor\\VED3.exe\r\n"
            "!!!! FATAL ERROR!: SceneryManager Copy_Assets_Files : \r\n");
  log.Close();
  log.WriteLine("after close");
  EXPECT_EQ(folder.Read("Logs/VRTLog.txt").find("after close"), std::string::npos);
}

TEST(RunLog, StartFailsWithoutTheLogsFolder) {
  ScratchFolder folder{"drav-shell"};
  drav::files::FileSystem files;
  files.Resolver().AddMapping("C:\\", folder.Path());
  FileRunLog log(files);
  EXPECT_FALSE(log.Start("C:\\NoSuchFolder").Ok());
  EXPECT_FALSE(log.IsOpen());
  log.WriteLine("ignored");
}

TEST(RunLog, HeaderAndFatalForms) {
  EXPECT_EQ(RunLogFailureHeaderLine("Ver 4.0", "01/02/1917"),
            "--DRAV Runtime Log Started for Ostrel 4 Ver 4.0 : 01/02/1917");
  MemoryRunLog log;
  log.WriteFatal("MissionBrief", "HomeFieldData", "File Error EOR Check = eor Record Number 3");
  EXPECT_EQ(log.lines.at(0),
            "!!!! FATAL ERROR!: MissionBrief HomeFieldData : File Error EOR Check = eor Record Number 3");
}

TEST(ScramblerSettings, DefaultsAndOwnValues) {
  drav::settings::MemorySettingsStore store;
  auto g = std::make_unique<GlobalVars>();
  g->GScramblerKeyStore = "x";
  LoadScramblerSettings(store, *g);
  EXPECT_EQ(g->GScramblerKeyStore, kDefaultScramblerKeyText);
  EXPECT_EQ(g->GScramblerMarkerText, kDefaultScramblerMarkerText);

  ASSERT_TRUE(store.SaveSetting("VRTManager4", "data", "scramblerkeytext", "abcdefghij0123456789Z"));
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Data", "ScramblerMarkerText", "Our marker"));
  LoadScramblerSettings(store, *g);
  EXPECT_EQ(g->GScramblerKeyStore, "abcdefghij0123456789Z");
  EXPECT_EQ(g->GScramblerMarkerText, "Our marker");

  for (const char* bad : {"", "short", "abcdefghij0123456789Z1", "abcdefghij 123456789Z"}) {
    ASSERT_TRUE(store.SaveSetting("VRTManager4", "Data", "ScramblerKeyText", bad));
    LoadScramblerSettings(store, *g);
    EXPECT_EQ(g->GScramblerKeyStore, kDefaultScramblerKeyText) << bad;
  }
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Data", "ScramblerMarkerText", ""));
  LoadScramblerSettings(store, *g);
  EXPECT_EQ(g->GScramblerMarkerText, kDefaultScramblerMarkerText);
}

}  // namespace
