// The installation's tools: the configuration tool's batch files and the online copy of the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "manager/handover/HostTools.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::handover;

namespace {

class HostToolsTest : public ::testing::Test {
 protected:
  HostToolsTest() { t_.ctx.shell.SetInstallFolder("C:\\Sims\\VED3"); }
  bool Logged(const std::string& line) const {
    return std::find(t_.log->lines.begin(), t_.log->lines.end(), line) != t_.log->lines.end();
  }
  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
};

TEST_F(HostToolsTest, TheBatchFilesAreRewrittenWithTheDriveTheFolderAndTheTool) {
  scratch_.Write("Sims/VED3/Config.bat", "old content\r\nmore\r\n");
  scratch_.Write("Sims/VED3/SilentConfig.bat", "");
  EXPECT_TRUE(MakeConfigBat(t_.ctx));
  EXPECT_TRUE(MakeSilentConfigBat(t_.ctx));
  EXPECT_EQ(scratch_.Read("Sims/VED3/Config.bat"), "C:\r\ncd C:\\Sims\\VED3\\\r\nVED3Config.exe\r\n");
  EXPECT_EQ(scratch_.Read("Sims/VED3/SilentConfig.bat"),
            "C:\r\ncd C:\\Sims\\VED3\\\r\nVED3Config.exe -setupmode \r\n");
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(HostToolsTest, AMissingBatchFileIsNamedAndNotCreated) {
  EXPECT_FALSE(MakeConfigBat(t_.ctx));
  EXPECT_FALSE(MakeSilentConfigBat(t_.ctx));
  ASSERT_EQ(t_.dialogs->Texts().size(), 2u);
  EXPECT_EQ(t_.dialogs->Texts()[0].rfind(std::string(kConfigBatError), 0), 0u) << t_.dialogs->Texts()[0];
  EXPECT_NE(t_.dialogs->Texts()[0].find("Config.bat"), std::string::npos);
  EXPECT_EQ(t_.dialogs->Texts()[1].rfind(std::string(kSilentConfigBatError), 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sims/VED3/Config.bat"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sims/VED3/SilentConfig.bat"));
}

TEST_F(HostToolsTest, TheOnlineCopyIsMadeOnceAndNeverRefreshed) {
  scratch_.Write("Sims/VED3/VED3.exe", "host v1");
  EXPECT_TRUE(MakeVED3MPexe(t_.ctx));
  EXPECT_EQ(scratch_.Read("Sims/VED3/VED3MP.exe"), "host v1");
  EXPECT_TRUE(Logged("MP executable file Created! C:\\Sims\\VED3\\VED3MP.exe\r\n"));
  scratch_.Write("Sims/VED3/VED3.exe", "host v2");
  EXPECT_TRUE(MakeVED3MPexe(t_.ctx));
  EXPECT_EQ(scratch_.Read("Sims/VED3/VED3MP.exe"), "host v1");
  EXPECT_TRUE(Logged("MP executable file exists! C:\\Sims\\VED3\\VED3MP.exe\r\n"));
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(HostToolsTest, WithoutTheHostTheCopyFailsAndSaysWhy) {
  EXPECT_FALSE(MakeVED3MPexe(t_.ctx));
  EXPECT_EQ(t_.dialogs->Texts(), (std::vector<std::string>{std::string(kMPExeError)}));
  EXPECT_TRUE(
      Logged("Error creating MP executable file for online play: From: C:\\Sims\\VED3\\VED3.exe To: "
             "C:\\Sims\\VED3\\VED3MP.exe\r\n"));
}

}  // namespace
