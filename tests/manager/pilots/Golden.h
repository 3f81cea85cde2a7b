#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Compares lines with a checked-in known-answer file under tests/manager/pilots/golden; with
// DRAV_UPDATE_GOLDEN set the file is written instead (then read and checked by hand).
inline void ExpectGolden(const std::string& name, const std::vector<std::string>& lines) {
  const std::filesystem::path file =
      std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/pilots/golden" / name;
  if (std::getenv("DRAV_UPDATE_GOLDEN")) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l << "\n";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);
  ASSERT_EQ(expected.size(), lines.size()) << name;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(expected[i], lines[i]) << name << " line " << i;
}
