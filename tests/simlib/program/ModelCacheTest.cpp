#include "simlib/program/ModelCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simlib/core/Log.h"
#include "support/ScratchFolder.h"

using namespace vrt;
namespace fs = std::filesystem;

namespace {

// Runs each case in a scratch folder made the current folder.
class ModelCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MissionLog().INIT(true, false, LOG::kThrow, (scratch_.Path() / "mission.log").c_str(), true, false);
    ASSERT_NE(getcwd(old_, sizeof old_), nullptr);
    ASSERT_EQ(chdir(scratch_.Path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(old_), 0); }

  // A file at `relative` with a modification time `seconds` after a fixed moment.
  void Make(const std::string& relative, int seconds) {
    const fs::path path = scratch_.Path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    fs::last_write_time(path, fs::file_time_type(std::chrono::seconds(1'700'000'000 + seconds)));
  }
  bool Exists(const std::string& relative) { return fs::exists(scratch_.Path() / relative); }

  ScratchFolder scratch_;
  char old_[4096];
};

TEST_F(ModelCacheTest, CacheOlderThanItsModelIsRemoved) {
  struct Case {
    const char* name;
    const char* model;  // empty: no model anywhere
    int modelTime;
    const char* cache;
    int cacheTime;
    bool cacheKept;
  };
  const Case cases[] = {
      {"\\m\\plane", "m/plane.M3D", 100, "m/plane.BDP", 99, false},
      {"\\m\\plane", "m/plane.M3D", 100, "m/plane.BDP", 100, true},
      {"\\m\\plane", "m/plane.M3D", 100, "m/plane.BDP", 101, true},
      {".\\m\\plane", "m/plane.M3D", 100, "m/plane.BDP", 50, false},
      // The model found in a sub-folder of the name's folder decides.
      {"\\m\\plane", "m/sub/plane.M3D", 100, "m/plane.BDP", 50, false},
      {"\\m\\plane", "m/sub/plane.M3D", 100, "m/plane.BDP", 150, true},
      {"\\m\\plane", "", 0, "m/plane.BDP", 50, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(scratch_.Path() / "m");
    fs::create_directories(scratch_.Path() / "m");
    if (*c.model) Make(c.model, c.modelTime);
    Make(c.cache, c.cacheTime);
    CheckModelCache(c.name);
    EXPECT_EQ(Exists(c.cache), c.cacheKept) << c.name << " " << c.model << " " << c.cacheTime;
  }
}

TEST_F(ModelCacheTest, FolderSearchTakesSubFoldersOnly) {
  Make("m/other/plane.M3D", 7);
  Make("m/plane.M3D.txt", 9);
  Make("m/other2/notplane.M3D", 11);
  const int64_t base = FindM3DFileTime("\\m\\plane");
  EXPECT_NE(base, 0);
  fs::remove(scratch_.Path() / "m/other/plane.M3D");
  EXPECT_EQ(FindM3DFileTime("\\m\\plane"), 0);
  Make("m/plane.M3D", 20);
  EXPECT_EQ(FindM3DFileTime("\\m\\plane") - base, 13);
}

TEST_F(ModelCacheTest, MissingFolderIsFatal) {
  try {
    FindM3DFileTime("\\nowhere\\plane");
    FAIL() << "no exception";
  } catch (const KdString& message) {
    EXPECT_EQ(std::string(message.CStr()), "FindM3DFileTime::FindFirstFile failed");
  }
}

}  // namespace
