/*
 * Reads a Dev element from text and checks defaults, case rules, writing and faults. Read resets
 * the record before reading, so tests see attributes laid over defaults. For faults, LogThrowMode
 * turns a fatal report into a thrown KdString that a lambda catches and returns as text.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "simlib/config/DevRecord.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

class DevRecordTest : public LogFixture {
 protected:
  // The record is returned by value, so the parsed document may go when the call ends.
  DevRecord Read(const char* xml) {
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_LEGACY);
    DevRecord r;
    r.ResetRecord("");
    r.ReadRecord(doc.RootElement(), "Dev", "S.");
    return r;
  }
};

TEST_F(DevRecordTest, ResetAndEmptyElementDifferOnlyInRollOffOff) {
  DevRecord reset;
  reset.ResetRecord("");
  EXPECT_TRUE(reset.crashTape.IsTrue());
  EXPECT_EQ(reset.randSeed, 0x123A7599);
  EXPECT_FALSE(reset.reallyFlyForPlayer.IsSet());
  EXPECT_EQ(reset.playerFlightModel, kUnsetInt);
  // Resetting stores the rounded 0.333333, whereas reading an element without the attribute stores
  // 1.0 / 3.0. The gap of about 0.0000003 is within tolerance; 0.34 is not.
  EXPECT_DOUBLE_EQ(reset.rollOffAlphaThreshold_off_frac, 0.333333);
  DevRecord empty = Read("<Dev/>");
  EXPECT_DOUBLE_EQ(empty.rollOffAlphaThreshold_off_frac, 1.0 / 3.0);
  // Within the comparison tolerance the two are equal.
  EXPECT_STREQ(reset.FirstDifference(empty).CStr(), "");
  empty.rollOffAlphaThreshold_off_frac = 0.34;
  EXPECT_STREQ(reset.FirstDifference(empty).CStr(), "rollOffAlphaThreshold_off_frac");
}

TEST_F(DevRecordTest, AttributesIgnoringCaseAndFlightModel) {
  DevRecord r = Read("<Dev CRASHTAPE=\"n\" playerFlightModel=\"hard\"/>");
  EXPECT_TRUE(r.crashTape.IsSet());
  EXPECT_FALSE(r.crashTape.IsTrue());
  EXPECT_EQ(r.playerFlightModel, kFlightModelHard);
  KdString text = r.WriteRecord("Dev", 1);
  EXPECT_NE(std::string(text.CStr()).find(" crashTape=\"n\""), std::string::npos);
  EXPECT_NE(std::string(text.CStr()).find(" playerFlightModel=\"hard\"/>"), std::string::npos);
}

TEST_F(DevRecordTest, ChildElementsAndBadWordsAreFatal) {
  // Must stay in scope while the lambda is called.
  LogThrowMode guard;
  auto fatal = [&](const char* xml) -> std::string {
    try {
      Read(xml);
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  };
  EXPECT_EQ(fatal("<Dev><X/></Dev>"), "S.Dev. 'Dev' contains unrecognized element 'X'");
  EXPECT_EQ(fatal("<Dev playerFlightModel=\"expert\"/>"), "S.Dev.playerFlightModel. 'expert' not valid");
  EXPECT_EQ(fatal("<dev/>"), "S. 'DevRecord' record has incorrect tag 'dev' expecting 'Dev'");
}

}  // namespace
