#include "simlib/core/NativePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

TEST(NativePath, WindowsFormsBecomeLocalPaths) {
  EXPECT_EQ(NativePath("..\\logs\\mission.log"), "../logs/mission.log");
  EXPECT_EQ(NativePath("C:\\nofolder\\x.txt"), "/nofolder/x.txt");
  EXPECT_EQ(NativePath("c:"), ".");
  EXPECT_EQ(NativePath("C:file.txt"), "file.txt");
  EXPECT_EQ(NativePath(""), "");
  EXPECT_EQ(NativePath(nullptr), "");
}

TEST(NativePath, ComponentsMatchIgnoringCase) {
  const ScratchFolder scratch;
  const std::filesystem::path& root = scratch.Path();
  std::filesystem::create_directories(root / "Aircraft" / "Shared");
  std::ofstream(root / "Aircraft" / "Shared" / "Map.DDS") << "x";
  std::string asWritten = root.string() + "\\aircraft\\shared\\map.dds";
  EXPECT_EQ(NativePath(asWritten.c_str()), (root / "Aircraft" / "Shared" / "Map.DDS").string());
  // A file yet to be written keeps its own spelling inside the resolved folder.
  std::string fresh = root.string() + "\\AIRCRAFT\\new\\File.txt";
  EXPECT_EQ(NativePath(fresh.c_str()), (root / "Aircraft" / "new" / "File.txt").string());
}

}  // namespace
