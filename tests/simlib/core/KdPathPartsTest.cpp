/*
 * Checks that KdPathParts splits a path into drive, root flag, folders, name and extension, and
 * builds paths from those parts again. The first tests are pure text work and touch no disk. The
 * later ones use a scratch folder to check creating folders and finding the first part of a path
 * that cannot be reached.
 */
#include "simlib/core/KdPathParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

// Copies the folders into standard strings, so that one comparison covers number, order and text.
std::vector<std::string> Folders(const KdPathParts& p) {
  std::vector<std::string> out;
  for (const KdString& f : p.folders) out.emplace_back(f.CStr());
  return out;
}

TEST(KdPathParts, SplitTable) {
  using V = std::vector<std::string>;
  // Both slashes separate and repeated ones count as one. A single dot folder is dropped, but a
  // double dot is kept. Only a dot in the last part starts an extension, so a.b\c has none and
  // gets the default, while c.d.e splits at its last dot. A drive alone does not make a path
  // rooted, as C:file.txt shows.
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
    // The second argument is the extension for a name that has none; with no name at all, as in
    // C:, it stays empty.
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
  // The argument is the number of folders to leave off the end.
  EXPECT_STREQ(p.Folder(1).CStr(), "C:\\a\\");
  EXPECT_STREQ(p.Folder().CStr(), "C:\\a\\b\\");
  EXPECT_STREQ(p.FullPath().CStr(), "C:\\a\\b\\c.txt");
  EXPECT_STREQ(p.FileName().CStr(), "c.txt");
  p.extension = "log";
  // The full path is put together from the parts on each call, so an edited part takes effect at
  // once.
  EXPECT_STREQ(p.FullPath().CStr(), "C:\\a\\b\\c.log");
  KdPathParts noExtension("dir/name");
  // Without an extension no dot is added, and the forward slash comes back as a back-slash.
  EXPECT_STREQ(noExtension.FullPath().CStr(), "dir\\name");
}

class KdPathPartsDisk : public ::testing::Test {
 protected:
  ScratchFolder root_;
};

TEST_F(KdPathPartsDisk, MakeFolderPathCreatesFoldersNotFile) {
  std::string path = root_.Path().string() + "\\one\\two\\file.log";
  KdPathParts p{KdString(path.c_str())};
  EXPECT_TRUE(p.MakeFolderPath());
  EXPECT_TRUE(std::filesystem::is_directory(root_.Path() / "one" / "two"));
  // The last part of the path is taken as a file name and must not become a folder.
  EXPECT_FALSE(std::filesystem::exists(root_.Path() / "one" / "two" / "file.log"));
  EXPECT_TRUE(p.MakeFolderPath());  // all exist: nothing to do
}

TEST_F(KdPathPartsDisk, FirstInaccessible) {
  std::filesystem::create_directories(root_.Path() / "here");
  // Rebuilt parts use back-slashes throughout.
  std::string windowsRoot = root_.Path().string();
  // The scratch path may hold forward slashes, so the expected text must be converted before
  // comparing.
  for (char& c : windowsRoot) {
    if (c == '/') c = '\\';
  }
  std::string missingFolder = root_.Path().string() + "\\nofolder\\x.txt";
  // The missing folder is reported rather than the file inside it, since the check goes from the
  // root downwards.
  EXPECT_STREQ(KdPathParts(missingFolder.c_str()).FirstInaccessible("r").CStr(),
               (windowsRoot + "\\nofolder\\").c_str());
  std::string missingFile = root_.Path().string() + "\\here\\x.txt";
  EXPECT_STREQ(KdPathParts(missingFile.c_str()).FirstInaccessible(0).CStr(),
               (windowsRoot + "\\here\\x.txt").c_str());
  std::string present = root_.Path().string() + "\\here\\";
  // An empty result means that everything was reachable. The path ends in a back-slash, so there
  // is no file to check.
  EXPECT_STREQ(KdPathParts(present.c_str()).FirstInaccessible("rw").CStr(), "");
}

}  // namespace
