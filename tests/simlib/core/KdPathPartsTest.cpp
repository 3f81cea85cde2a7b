#include "simlib/core/KdPathParts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vrt;

namespace {

std::vector<std::string> Folders(const KdPathParts& p) {
  std::vector<std::string> out;
  for (const KdString& f : p.folders) out.emplace_back(f.CStr());
  return out;
}

TEST(KdPathParts, SplitTable) {
  using V = std::vector<std::string>;
  struct Case {
    const char* path;
    const char* drive;
    bool rooted;
    V folders;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\a\\b\\c.txt", "C:", true, {"a", "b"}, "c", "txt"},
      {"a/b//c.d.e", "", false, {"a", "b"}, "c.d", "e"},
      {"..\\logs\\mission.log", "", false, {"..", "logs"}, "mission", "log"},
      {"C:file.txt", "C:", false, {}, "file", "txt"},
      {"C:", "C:", false, {}, "", ""},
      {"\\x\\y", "", true, {"x"}, "y", "def"},
      {"/x/y", "", true, {"x"}, "y", "def"},
      {"a.b\\c", "", false, {"a.b"}, "c", "def"},
      {".\\sub\\f.xml", "", false, {"sub"}, "f", "xml"},
      {"x\\\\\\\\\\\\\\\\y.z", "", false, {"x"}, "y", "z"},
      {"", "", false, {}, "", ""},
  };
  for (const Case& c : cases) {
    KdPathParts p(c.path, "def");
    EXPECT_STREQ(p.drive.CStr(), c.drive) << c.path;
    EXPECT_EQ(p.rooted, c.rooted) << c.path;
    EXPECT_EQ(Folders(p), c.folders) << c.path;
    EXPECT_STREQ(p.name.CStr(), c.name) << c.path;
    if (*c.path) {
      EXPECT_STREQ(p.extension.CStr(), c.extension) << c.path;
    }
  }
}

TEST(KdPathParts, Rebuild) {
  KdPathParts p("C:\\a\\b\\c.txt");
  EXPECT_STREQ(p.Folder(1).CStr(), "C:\\a\\");
  EXPECT_STREQ(p.Folder().CStr(), "C:\\a\\b\\");
  EXPECT_STREQ(p.FullPath().CStr(), "C:\\a\\b\\c.txt");
  EXPECT_STREQ(p.FileName().CStr(), "c.txt");
  p.extension = "log";
  EXPECT_STREQ(p.FullPath().CStr(), "C:\\a\\b\\c.log");
  KdPathParts noExtension("dir/name");
  EXPECT_STREQ(noExtension.FullPath().CStr(), "dir\\name");
}

class KdPathPartsDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("kdpath_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(KdPathPartsDisk, MakeFolderPathCreatesFoldersNotFile) {
  std::string path = root_.string() + "\\one\\two\\file.log";
  KdPathParts p{KdString(path.c_str())};
  EXPECT_TRUE(p.MakeFolderPath());
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "one" / "two"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "one" / "two" / "file.log"));
  EXPECT_TRUE(p.MakeFolderPath());  // all exist: nothing to do
}

TEST_F(KdPathPartsDisk, FirstInaccessible) {
  std::filesystem::create_directories(root_ / "here");
  // Rebuilt parts use back-slashes throughout.
  std::string windowsRoot = root_.string();
  for (char& c : windowsRoot) {
    if (c == '/') c = '\\';
  }
  std::string missingFolder = root_.string() + "\\nofolder\\x.txt";
  EXPECT_STREQ(KdPathParts(missingFolder.c_str()).FirstInaccessible("r").CStr(),
               (windowsRoot + "\\nofolder\\").c_str());
  std::string missingFile = root_.string() + "\\here\\x.txt";
  EXPECT_STREQ(KdPathParts(missingFile.c_str()).FirstInaccessible(0).CStr(),
               (windowsRoot + "\\here\\x.txt").c_str());
  std::string present = root_.string() + "\\here\\";
  EXPECT_STREQ(KdPathParts(present.c_str()).FirstInaccessible("rw").CStr(), "");
}

}  // namespace
