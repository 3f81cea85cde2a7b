// The flight mode's dialogs and screens copied into the host, and StableMedia.xml rebuilt from the
// scrambled media dialogue: whole, and nothing touched when a source is missing or damaged.

#include <gtest/gtest.h>

#include "SceneryStore.h"
#include "manager/handover/FlightResources.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FlightResourcesTest : public ::testing::Test {
 protected:
  FlightResourcesTest() {
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    for (int i = 1; i <= 6000; ++i) media.push_back("<Line n=\"" + std::to_string(i) + "\"/>");
    LayCampaignStore(Store(), media);
    // A file another mode left in the host, and a work file of an earlier run.
    WriteStoreFile(Sim() / "Dialogs/QCOnly.xml", "qc");
    WriteStoreFile(Sim() / "Dialogs/Outcomes.xml", "old");
    WriteStoreFile(Sim() / "help/helpers/types/runners.txt", "work");
  }
  fs::path Store() const { return driveC.Path() / "Store"; }
  fs::path Sim() const { return driveC.Path() / "Sim"; }
  std::string Expected() const {
    std::string out;
    for (const std::string& l : media) out += l + "\r\n";
    return out;
  }

  ScratchFolder driveC{"resources"};
  drav::TestAppContext t{driveC.Path()};
  std::vector<std::string> media;
};

TEST_F(FlightResourcesTest, TheCampaignSetsReachTheHostAndTheMediaDialogueIsWrittenWhole) {
  ASSERT_TRUE(drav::handover::FileSetup(t.ctx, "Campaign"));
  EXPECT_EQ(Read(Sim() / "Dialogs/Outcomes.xml"), "<Dialog name=\"Outcomes\"/>\r\n");
  EXPECT_EQ(Read(Sim() / "Dialogs/QCOnly.xml"), "qc");
  EXPECT_EQ(Read(Sim() / "Uires/Outcomes/MissionSuccess.bmp"), "BM-success");
  EXPECT_EQ(Read(Sim() / "Uires/common_screens/Background.bmp"), "BM-background");
  // All 6000 lines, past the old cap of 5000.
  EXPECT_EQ(Read(Sim() / "help/helpers/types/StableMedia.xml"), Expected());
  EXPECT_FALSE(fs::exists(Sim() / "help/helpers/types/runners.txt"));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(FlightResourcesTest, AModeNamedInOtherLettersCopiesNoSetButRebuildsTheMedia) {
  ASSERT_TRUE(drav::handover::FileSetup(t.ctx, "campaign"));
  EXPECT_EQ(Read(Sim() / "Dialogs/Outcomes.xml"), "old");
  EXPECT_EQ(Read(Sim() / "help/helpers/types/StableMedia.xml"), Expected());
}

TEST_F(FlightResourcesTest, AMissingOrDamagedSourceChangesNothing) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"no screens", [&] { fs::remove(Store() / "Dialogs/Campaign/Uires/common_screens/Background.bmp"); },
       "no *.bmp files in"},
      {"no set", [&] { fs::remove_all(Store() / "Dialogs/Campaign/Uires/outcomes"); }, "no *.bmp files in"},
      {"no media", [&] { fs::remove(Store() / "UI/MediaDialogue.xml"); }, "cannot read"},
      {"damaged media",
       [&] {
         std::string text = ScrambledMediaDialogue(media);
         // A digit of line 2 that no scrambler writes.
         text[text.find("\r\n") + 2] = 'z';
         WriteStoreFile(Store() / "UI/MediaDialogue.xml", text);
       },
       "line 2 of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayCampaignStore(Store(), media);
    drav::CriticalFileErrorFlag(t.ctx.shell).Clear();
    t.dialogs->Clear();
    c.spoil();
    EXPECT_FALSE(drav::handover::FileSetup(t.ctx, "Campaign"));
    EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
    EXPECT_EQ(t.dialogs->Texts(), std::vector<std::string>{std::string(drav::handover::kFileSetupError)});
    EXPECT_NE(t.log->lines.back().find(c.logged), std::string::npos) << t.log->lines.back();
    EXPECT_EQ(Read(Sim() / "Dialogs/Outcomes.xml"), "old");
    EXPECT_FALSE(fs::exists(Sim() / "Uires"));
    EXPECT_FALSE(fs::exists(Sim() / "help/helpers/types/StableMedia.xml"));
  }
}

}  // namespace
