#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <new>
#include <set>
#include <string>

#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/program/FakeHost.h"
#include "simlib/program/FrameWork.h"
#include "simlib/program/GameObject.h"
#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

// A texture store holding the named textures; look-ups are recorded.
class TextureHost : public FakeHost {
 public:
  HostTexture* FindTexture(const char* name, int32_t category) override {
    lookups += std::string(name) + "@" + std::to_string(category) + ";";
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : &it->second;
  }
  // As the stand-in host's loader: a file that is found but is no picture ends in state 1.
  void LoadTexture(HostTexture& texture) override {
    if (unreadable.count(texture.name)) {
      texture.loadState = 1;
      texture.width = texture.height = 0;
    }
  }
  std::map<std::string, HostTexture> textures;
  std::set<std::string> unreadable;
  std::string lookups;
};

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(&host_);
    MissionLog().INIT(true, false, LOG::kThrow, (scratch_.Path() / "mission.log").c_str(), true, false);
  }
  void TearDown() override { SetHost(nullptr); }
  std::string LogText() { return scratch_.Read("mission.log"); }
  // The preload list read from the scratch folder, as the library reads it from its working folder.
  void PreloadFromScratch() {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(scratch_.Path().c_str()), 0);
    Game::PreloadTextures(nullptr, 1);
    ASSERT_EQ(chdir(old), 0);
  }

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
  const int32_t before = Game::PreloadedCount();
  PreloadFromScratch();
  EXPECT_EQ(host_.lookups, "foo.dds@0;bar.dds@0;gone.dds@0;");
  EXPECT_EQ(Game::PreloadedCount() - before, 2);
  const std::string log = LogText();
  EXPECT_NE(log.find("preload.xml: 'foo.tga' wrong file type. Must be DDS."), std::string::npos) << log;
  EXPECT_NE(log.find("preload.xml: 'gone.dds' failed to load."), std::string::npos) << log;
  EXPECT_EQ(log.find("'bar"), std::string::npos) << log;
}

// A listed file that the host finds but cannot load is reported and not kept resident.
TEST_F(GameObjectTest, PreloadedFileThatDoesNotLoadIsReportedAndDropped) {
  scratch_.Write("preload.xml", "<Preload><file name=\"skin.dds\"/><file name=\"map.dds\"/></Preload>");
  host_.textures["skin.dds"] = HostTexture{"skin.dds", 0, 0, 0, 0};
  host_.textures["map.dds"] = HostTexture{"map.dds", 0, kTextureLoaded, 4, 4};
  host_.unreadable.insert("skin.dds");
  const int32_t before = Game::PreloadedCount();
  PreloadFromScratch();
  EXPECT_EQ(Game::PreloadedCount() - before, 1);
  const std::string log = LogText();
  EXPECT_NE(log.find("preload.xml: 'skin.dds' failed to load."), std::string::npos) << log;
  EXPECT_EQ(log.find("'map.dds'"), std::string::npos) << log;
}

TEST_F(GameObjectTest, TextureLoadFailuresAreLoggedAndGiveNull) {
  host_.textures["ok.dds"] = HostTexture{"ok.dds", 0, kTextureLoaded, 8, 8};
  host_.textures["flat.dds"] = HostTexture{"flat.dds", 0, kTextureLoaded, 8, 0};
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
  EXPECT_EQ(log.find("none.dds"), std::string::npos);
}

TEST_F(GameObjectTest, SplashIsScaledToFitAndCentred) {
  ScreenItem quad[4];
  Game::SplashQuad(1024, 512, 800, 600, quad);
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

// A host whose managers are numbered in registration order and whose drawing is recorded.
class SplashHost : public TextureHost {
 public:
  uintptr_t LookupNamedObject(const char* name) override {
    calls += std::string("find ") + name + ";";
    if (std::string(name) == missing) return 0;
    return ++lastHandle;
  }
  void AddManager(uintptr_t manager) override { calls += "add " + std::to_string(manager) + ";"; }
  bool InitSoundManager(uintptr_t manager, uintptr_t window, int32_t rate, int32_t bits) override {
    calls += "sound " + std::to_string(manager) + " " + std::to_string(window) + " " + std::to_string(rate) +
             " " + std::to_string(bits) + ";";
    return soundStarts;
  }
  void BeginScene() override { calls += "begin;"; }
  void Clear(uint32_t colour, float depth) override {
    char text[64];
    std::snprintf(text, sizeof text, "clear %08X %.1f;", colour, depth);
    calls += text;
  }
  void SetTexture(HostTexture* texture) override { calls += "texture " + texture->name + ";"; }
  void DrawQuad(const ScreenItem* quad) override {
    calls += "quad;";
    for (int i = 0; i < 4; ++i) drawn[i] = quad[i];
  }
  void DrawText(const char* text, int32_t x, int32_t y, uint32_t colour, float scale,
                int32_t fontSize) override {
    char line[160];
    std::snprintf(line, sizeof line, "text '%s' %d %d %08X %.1f %d;", text, x, y, colour, scale, fontSize);
    calls += line;
  }
  void EndScene() override { calls += "end;"; }
  void Present() override { calls += "present;"; }
  bool SetupTerrain(uintptr_t, uintptr_t) override {
    calls += "terrain;";
    return true;
  }

  int32_t FrameStatisticsWindow() override { return 50; }

  std::string missing;
  bool soundStarts = true;
  uintptr_t lastHandle = 0;
  ScreenItem drawn[4] = {};
  std::string calls;
};

// Builds the Game on a host-sized block, with a FrameWork of the given screen size.
class GameBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(&host_);
    MissionLog().INIT(true, false, LOG::kThrow, (scratch_.Path() / "mission.log").c_str(), true, false);
    frameWork_ = FrameWork::Create();
    frameWork_->width = 800;
    frameWork_->height = 600;
    frameWork_->window = 42;
    FrameWorkSlot() = frameWork_;
    ASSERT_NE(getcwd(old_, sizeof old_), nullptr);
    ASSERT_EQ(chdir(scratch_.Path().c_str()), 0);  // no preload.xml here
  }
  void TearDown() override {
    ASSERT_EQ(chdir(old_), 0);
    FrameWorkSlot() = nullptr;
    FrameWork::Destroy(frameWork_);
    CurrentGame() = nullptr;
    SetHost(nullptr);
  }
  Game* Build() { return new (storage_) Game(); }
  std::string LogText() { return scratch_.Read("mission.log"); }

  ScratchFolder scratch_;
  SplashHost host_;
  FrameWork* frameWork_ = nullptr;
  alignas(Game) unsigned char storage_[kGameStorageBytes] = {};
  char old_[4096];
};

constexpr const char* kManagerCalls =
    "find Command;find CommandList;find Console;find SoundMgr;find InputMgr;find DialogMgr;find TimerMgr;"
    "add 3;sound 4 42 22050 16;add 4;add 5;add 6;add 7;";

TEST_F(GameBuildTest, ManagersThenSplashPicture) {
  host_.textures["splash2.dds"] = HostTexture{"splash2.dds", kTcHud, kTextureLoaded, 1024, 512};
  Game* game = Build();
  EXPECT_EQ(CurrentGame(), game);
  EXPECT_EQ(host_.calls, std::string(kManagerCalls) +
                             "begin;clear FF000000 1.0;texture splash2.dds;quad;end;present;terrain;");
  EXPECT_EQ(host_.lookups, "splash2.dds@8;");
  EXPECT_EQ(game->managers[3], 4u);
  const float corners[4][2] = {{0, 500}, {0, 100}, {800, 100}, {800, 500}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(host_.drawn[i].x, corners[i][0]) << i;
    EXPECT_FLOAT_EQ(host_.drawn[i].y, corners[i][1]) << i;
    EXPECT_FLOAT_EQ(host_.drawn[i].z, 0.0f) << i;
  }
}

TEST_F(GameBuildTest, WithoutSplashPictureTheTextLineIsDrawn) {
  UIXML& ui = GlobalUIXML();
  const int32_t oldSize = ui.map.fontSize;
  ui.map.fontSize = 17;
  Build();
  ui.map.fontSize = oldSize;
  EXPECT_EQ(host_.calls, std::string(kManagerCalls) +
                             "begin;clear FF000000 1.0;text 'this was a splash screen once' 200 200 FFFFFF00 "
                             "1.0 17;end;present;terrain;");
}

TEST_F(GameBuildTest, SoundManagerFailuresAreFatal) {
  struct Case {
    const char* missing;
    bool soundStarts;
    const char* message;
  };
  const Case cases[] = {{"SoundMgr", true, "Game::ctor: out of storage"},
                        {"", false, "SoundMgr::Init failed"},
                        {"InputMgr", true, nullptr}};
  for (const Case& c : cases) {
    host_.missing = c.missing;
    host_.soundStarts = c.soundStarts;
    host_.lastHandle = 0;
    std::string thrown;
    try {
      Build();
    } catch (const KdString& message) {
      thrown = message.CStr();
    }
    EXPECT_EQ(thrown, c.message ? c.message : "") << c.missing;
  }
}

TEST_F(GameBuildTest, FrameStatisticsStartOverTheHostsWindow) {
  struct Case {
    int32_t n;
    double inverse;
  };
  for (const Case& c : {Case{200, 0.005}, Case{0, 0.0}}) {
    host_.counter = 1234;
    frameWork_->fps.Init(c.n);
    EXPECT_EQ(frameWork_->fps.window, c.n);
    EXPECT_DOUBLE_EQ(frameWork_->fps.inverseWindow, c.inverse);
    EXPECT_EQ(frameWork_->fps.frequency, FakeHost::kFrequency);
    EXPECT_EQ(frameWork_->fps.startCount, 1234);
    EXPECT_EQ(frameWork_->fps.frames, 0);
  }
  // The window start restarts them with the host's frame window.
  frameWork_->fullScreen = false;
  frameWork_->fps.frames = 9;
  GraphicsConfigValid() = true;
  host_.counter = 5678;
  EXPECT_TRUE(frameWork_->InitFW());
  GraphicsConfigValid() = false;
  EXPECT_EQ(frameWork_->fps.window, 50);
  EXPECT_DOUBLE_EQ(frameWork_->fps.inverseWindow, 0.02);
  EXPECT_GE(frameWork_->fps.startCount, 5678);
  EXPECT_EQ(frameWork_->fps.frames, 0);
}

}  // namespace
