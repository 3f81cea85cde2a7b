#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "keybinder/ControlsFile.h"
#include "manager/handover/LineReplace.h"
#include "manager/shell/install/IntegrityCheck.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace {

std::string Bundled() {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Default/DefaultKeys.xca", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void AddManagerKeys(TestAppContext& t) {
  std::string trace;
  for (const install::NewKeyDefinition& key : install::NewKeyDefinitions())
    handover::Add_Key_Settings(t.ctx, key.key, key.oldText, key.newText, trace);
}

// The tool's save: the file read and written whole.
void ToolSave(ScratchFolder& folder) {
  files::FileSystem fs;
  auto lines = fs.ReadLines((folder.Path() / "User/DRAVKeys.xca").string());
  ASSERT_TRUE(lines.Ok());
  const keys::ParseResult parsed = keys::ParseControlsFile(lines.value);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  folder.Write("User/DRAVKeys.xca", files::CrLfLines(keys::WriteControlsFile(parsed.bindings).lines));
}

}  // namespace

TEST(ManagerKeysTest, TheManagersAdditionsSurviveTheToolsSaveWithoutDuplicates) {
  struct Case {
    const char* name;
    std::string file;
  };
  std::string oldSpelling = Bundled();
  for (std::size_t at = oldSpelling.find("O4Use="); at != std::string::npos;
       at = oldSpelling.find("O4Use=", at))
    oldSpelling.replace(at, 1, "P");
  const Case cases[] = {{"bundled default copy", Bundled()}, {"use flag spelled P4Use", oldSpelling}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder{"keys-manager"};
    TestAppContext t{folder.Path()};
    t.ctx.shell.SetAppDataFolder("C:\\User");
    folder.Write("User/DRAVKeys.xca", c.file);
    AddManagerKeys(t);
    ToolSave(folder);
    const std::string saved = folder.Read("User/DRAVKeys.xca");
    AddManagerKeys(t);
    EXPECT_EQ(folder.Read("User/DRAVKeys.xca"), saved);
    ToolSave(folder);
    EXPECT_EQ(folder.Read("User/DRAVKeys.xca"), saved);
    EXPECT_TRUE(t.dialogs->Texts().empty());

    files::FileSystem fs;
    const keys::ParseResult parsed =
        keys::ParseControlsFile(fs.ReadLines((folder.Path() / "User/DRAVKeys.xca").string()).value);
    std::map<std::string, int> keys;
    for (const keys::Entry& e : parsed.bindings.keyboardPlayer) ++keys[e.mod + "+" + e.id];
    for (const auto& [key, count] : keys) EXPECT_EQ(count, 1) << key;
    // Every addition is there once, with the tool's spelling of the use flag.
    for (const char* desc : {"Raise Lewis Gun", "Lower Lewis Gun", "Reload Lewis Gun", "Take Recon Photo",
                             "Send Recon Radio Message", "Make Recon Notes", "Drop Recon Notes"}) {
      int n = 0;
      for (const keys::Entry& e : parsed.bindings.keyboardPlayer) n += e.desc == desc ? 1 : 0;
      EXPECT_EQ(n, 1) << desc;
    }
    EXPECT_EQ(saved.find("P4Use"), std::string::npos);
  }
}
