/*
 * Checks texture loading, preloading, storage and splash geometry in the game object code against
 * a fake host instead of a real renderer. The fixture installs a host whose textures live in a map
 * and sends the mission log to a scratch folder. A test fills the map, calls the game function,
 * then compares the result with the recorded look-ups and the log text. The host must be installed
 * before any such call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/program/FakeHost.h"
#include "simlib/core/program/GameObject.h"
#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

// A texture store holding the named textures; look-ups are recorded.
class TextureHost : public FakeHost {
 public:
  HostTexture* FindTexture(const char* name, int32_t category) override {
    // Recorded before the search, so a miss leaves a trace too; order and repeats are kept.
    lookups += std::string(name) + "@" + std::to_string(category) + ";";
    auto it = textures.find(name);
    // The pointer refers to the map's own element, which stays valid while other textures are
    // added.
    return it == textures.end() ? nullptr : &it->second;
  }
  std::map<std::string, HostTexture> textures;
  std::string lookups;
};

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(&host_);
    MissionLog().INIT(true, false, LOG::kThrow, (scratch_.Path() / "mission.log").c_str(), true, false);
  }
  // The host is a fixture member, so the global pointer has to be cleared before the fixture is
  // destroyed.
  void TearDown() override { SetHost(nullptr); }
  std::string LogText() { return scratch_.Read("mission.log"); }

  ScratchFolder scratch_;
  TextureHost host_;
};

TEST_F(GameObjectTest, CategoryNames) {
  EXPECT_STREQ(TextureCategoryName(kTcUncategorized), "TC_Uncategorized");
  EXPECT_STREQ(TextureCategoryName(kTcHud), "TC_HUD");
  EXPECT_STREQ(TextureCategoryName(kTcMasks), "TC_Masks");
  EXPECT_STREQ(TextureCategoryName(13), "TC_???");
  EXPECT_STREQ(TextureCategoryName(-1), "TC_???");
}

TEST_F(GameObjectTest, FreeOfNullCallsNothing) {
  // The return value tells the cases apart: 0 for null, 1 for a block that was allocated.
  EXPECT_EQ(GameStorage_Free(nullptr, "test"), 0);
  void* block = GameStorage_Alloc(24, "test");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GameStorage_Free(block, "test"), 1);
}

TEST_F(GameObjectTest, PreloadListNamesAreLookedUpAsDds) {
  scratch_.Write("preload.xml",
                 "<Preload><file name=\"foo.tga\"/><file name=\"textures\\bar.dds\"/><file "
                 "name=\"gone.dds\"/></Preload>");
  host_.textures["bar.dds"] = HostTexture{"bar.dds", 0, kTextureLoaded, 4, 4};
  host_.textures["foo.dds"] = HostTexture{"foo.dds", 0, kTextureLoaded, 4, 4};
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  // The call below is given no path, and preload.xml is found through the working directory.
  ASSERT_EQ(chdir(scratch_.Path().c_str()), 0);
  // The counter is static and may already include earlier preloads, so only the difference is
  // checked.
  const int32_t before = Game::PreloadedCount();
  Game::PreloadTextures(nullptr, 1);
  ASSERT_EQ(chdir(old), 0);
  // The extension becomes .dds and the folder part is dropped before the host is asked.
  EXPECT_EQ(host_.lookups, "foo.dds@0;bar.dds@0;gone.dds@0;");
  EXPECT_EQ(Game::PreloadedCount() - before, 2);
  const std::string log = LogText();
  EXPECT_NE(log.find("preload.xml: 'foo.tga' wrong file type. Must be DDS."), std::string::npos) << log;
  EXPECT_NE(log.find("preload.xml: 'gone.dds' failed to load."), std::string::npos) << log;
  EXPECT_EQ(log.find("'bar"), std::string::npos) << log;
}

TEST_F(GameObjectTest, TextureLoadFailuresAreLoggedAndGiveNull) {
  host_.textures["ok.dds"] = HostTexture{"ok.dds", 0, kTextureLoaded, 8, 8};
  host_.textures["flat.dds"] = HostTexture{"flat.dds", 0, kTextureLoaded, 8, 0};
  // State 2 differs from kTextureLoaded, so the entry is found yet still rejected.
  host_.textures["lost.dds"] = HostTexture{"lost.dds", 0, 2, 8, 8};
  EXPECT_NE(Game::LoadTextureResEx("ok.dds", kTcHud), nullptr);
  EXPECT_EQ(Game::LoadTextureResEx("none.dds", kTcHud), nullptr);
  EXPECT_EQ(Game::LoadTextureResEx("flat.dds", kTcHud), nullptr);
  EXPECT_EQ(Game::LoadTextureResEx("lost.dds", kTcUi), nullptr);
  const std::string log = LogText();
  EXPECT_NE(log.find("\tLoadTextureResEx\tflat.dds\tTC_HUD\tsize is zero."), std::string::npos) << log;
  EXPECT_NE(log.find("\tLoadTextureResEx\tlost.dds\tTC_UI\tflag != 4. Usually means file not found"),
            std::string::npos)
      << log;
  // A texture the host doesn't know gives null without its name reaching the log.
  EXPECT_EQ(log.find("none.dds"), std::string::npos);
}

TEST_F(GameObjectTest, SplashIsScaledToFitAndCentred) {
  ScreenItem quad[4];
  Game::SplashQuad(1024, 512, 800, 600, quad);
  // The scale is 800/1024 = 0.78125, making the height 400; the remaining 200 is split into 100
  // above and below, so y runs from 100 to 500.
  const float expected[4][4] = {{0, 500, 0, 1}, {0, 100, 0, 0}, {800, 100, 1, 0}, {800, 500, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(quad[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(quad[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(quad[i].v, expected[i][3]) << i;
    EXPECT_FLOAT_EQ(quad[i].rhw, 1.0f);
    EXPECT_EQ(quad[i].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(quad[i].specular, 0u);
  }
}

}  // namespace
