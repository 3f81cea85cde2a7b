#include <gtest/gtest.h>

#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/BandWords.h"

using namespace vrt;

namespace {

// Fatal reports go to a log of the test's own.
class BandWordsTest : public LogFixture {};

using FromText = int32_t (*)(const KdString&, const KdString&, bool);

struct WordCase {
  FromText from;
  const char* text;
  bool required;
  int32_t code;
  const char* fatal;  // "" when the conversion reports nothing
};

std::string Convert(const WordCase& c, int32_t& code) {
  LogThrowMode guard;
  try {
    code = c.from(KdString("f.AP.SpeedRecord.Altitude."), KdString(c.text), c.required);
  } catch (const KdString& message) {
    return message.CStr();
  }
  return "";
}

TEST_F(BandWordsTest, TextsConvertIgnoringCaseAndReportTheirPath) {
  const WordCase cases[] = {
      {VavAltWordFromText, "lowalt", true, 1, ""},
      {VavAltWordFromText, "HighAlt", true, 3, ""},
      {VavAltWordFromText, "MISSINGALT", true, 0, ""},
      {VavAltWordFromText, "", false, 0, ""},
      {VavAltWordFromText, "", true, 0, "f.AP.SpeedRecord.Altitude. not found"},
      {VavAltWordFromText, "TopAlt", false, 0, "f.AP.SpeedRecord.Altitude. 'TopAlt' not valid"},
      {VavAltWordFromText, "missing", false, 0, "f.AP.SpeedRecord.Altitude. 'missing' not valid"},
      {VavAltWordFromText, "SlowSpeed", false, 0, "f.AP.SpeedRecord.Altitude. 'SlowSpeed' not valid"},
      {VavSpeedWordFromText, "DIVE45SPEED", true, 6, ""},
      {VavSpeedWordFromText, "Dive75Speed", true, 8, ""},
      {VavSpeedWordFromText, "FastSpeed", true, 3, ""},
      {VavSpeedWordFromText, "missingspeed", true, 0, ""},
      {VavSpeedWordFromText, "Dive90Speed", true, 0, "f.AP.SpeedRecord.Altitude. 'Dive90Speed' not valid"},
      {VavWeightWordFromText, "heavywt", true, 2, ""},
      {VavWeightWordFromText, "LightWt", true, 1, ""},
      {VavWeightWordFromText, "MissingWt", true, 0, ""},
      {VavWeightWordFromText, "Medium", true, 0, "f.AP.SpeedRecord.Altitude. 'Medium' not valid"},
  };
  for (const WordCase& c : cases) {
    int32_t code = -1;
    std::string fatal = Convert(c, code);
    EXPECT_EQ(fatal, c.fatal) << c.text;
    if (fatal.empty()) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
}

TEST_F(BandWordsTest, CodesGiveTheirTextsAndTheMissingTextOutsideTheTable) {
  EXPECT_STREQ(VavAltWordToText(2).CStr(), "MidAlt");
  EXPECT_STREQ(VavAltWordToText(0).CStr(), "MissingAlt");
  EXPECT_STREQ(VavAltWordToText(4).CStr(), "MissingAlt");
  EXPECT_STREQ(VavAltWordToText(-1).CStr(), "MissingAlt");
  EXPECT_STREQ(VavSpeedWordToText(1).CStr(), "SlowSpeed");
  EXPECT_STREQ(VavSpeedWordToText(7).CStr(), "Dive60Speed");
  EXPECT_STREQ(VavSpeedWordToText(9).CStr(), "MissingSpeed");
  EXPECT_STREQ(VavWeightWordToText(2).CStr(), "HeavyWt");
  EXPECT_STREQ(VavWeightWordToText(3).CStr(), "MissingWt");
}

}  // namespace
