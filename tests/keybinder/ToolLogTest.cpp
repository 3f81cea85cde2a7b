// The tool's log file: made anew at every start, whatever the old one was.
#include <gtest/gtest.h>

#include <filesystem>

#include "keybinder/ControlsReader.h"
#include "support/ScratchFolder.h"

using namespace drav::keys;

namespace {

TEST(ToolLogTest, AnOldReadOnlyLogIsDeletedAndTheNewOneMadeInItsPlace) {
  ScratchFolder folder("keyslog");
  folder.Write("Logs/DRAVKEYSLog.txt", "--DRAVKEYS V2.4 Runtime Log Started : yesterday\r\n");
  const std::filesystem::path log = folder.Path() / "Logs" / "DRAVKEYSLog.txt";
  // A second name of the old file shows whether the old file was written over or let go.
  std::filesystem::create_hard_link(log, folder.Path() / "kept.txt");
  namespace fs = std::filesystem;
  fs::permissions(log, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  FileKeysLog keys;
  ASSERT_TRUE(keys.Open(log));
  keys.Write("--DRAVKEYS V2.4 Runtime Log Started : today");

  EXPECT_EQ(folder.Read("Logs/DRAVKEYSLog.txt"), "--DRAVKEYS V2.4 Runtime Log Started : today\r\n");
  EXPECT_EQ(folder.Read("kept.txt"), "--DRAVKEYS V2.4 Runtime Log Started : yesterday\r\n");
  EXPECT_NE(fs::status(log).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(ToolLogTest, ALogInAMissingFolderCannotBeOpenedAndWritesNothing) {
  ScratchFolder folder("keyslog");
  FileKeysLog keys;
  EXPECT_FALSE(keys.Open(folder.Path() / "NoLogs" / "DRAVKEYSLog.txt"));
  keys.Write("lost");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "NoLogs"));
}

}  // namespace
