// Fixture of the tests of the documents an aircraft type's flight model loads (autopilot,
// AI preferences, flight-model document): the configuration document fixture, the checked-in
// files of this folder and the two-cycle round trip through a golden file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "simlib/config/ConfigDocsTestSupport.h"

class FlightModelDocumentsTest : public ConfigDocsTest {
 protected:
  static std::string FixturePath(const std::string& name) {
    return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/flightmodel/fixtures/" + name;
  }
  static std::string GoldenPath(const std::string& name) {
    return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/flightmodel/golden/" + name;
  }

  // Load, save, compare with the golden file, load the saved file: twice, so that a loss that
  // shows only on the second cycle is caught too.
  template <class Document>
  void CheckTwoCycles(const std::string& source, const std::string& golden, const std::string& scratch) {
    Document first;
    ASSERT_TRUE(first.LoadDocument(KdString(source.c_str()), true));
    std::string expected = ReadAll(golden);
    ASSERT_FALSE(expected.empty()) << golden;
    Document cycles[3];
    ASSERT_TRUE(cycles[0].LoadDocument(KdString(source.c_str()), true));
    for (int cycle = 1; cycle <= 2; ++cycle) {
      std::string out = scratch + "." + std::to_string(cycle);
      cycles[cycle - 1].SaveDocument(out.c_str());
      EXPECT_EQ(ReadAll(out), expected) << "cycle " << cycle;
      ASSERT_TRUE(cycles[cycle].LoadDocument(KdString(out.c_str()), true));
      EXPECT_STREQ(cycles[cycle].FirstDifference(first).CStr(), "") << "cycle " << cycle;
      EXPECT_STREQ(first.FirstDifference(cycles[cycle]).CStr(), "") << "cycle " << cycle;
    }
  }
};
