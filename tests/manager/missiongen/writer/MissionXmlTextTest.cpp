#include <gtest/gtest.h>

#include <string>

#include "manager/missiongen/writer/MissionXmlText.h"

using namespace drav::missiongen;

TEST(MissionXmlText, AttributeValuesAreEscapedAndStayOnOneLine) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Plain name", "Plain name"},
      {"Smith & Sons", "Smith &amp; Sons"},
      {"a<b>c", "a&lt;b&gt;c"},
      {"O'Brien \"Paddy\"", "O'Brien &quot;Paddy&quot;"},
      {"two\r\nlines\tand tab", "two&#13;&#10;lines&#9;and tab"},
      {std::string("bell\x07", 5), "bell?"},
      {"M\xFCller", "M\xFCller"},  // Windows-1252 letters pass unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(XmlAttr(c.in), c.out) << c.in;
}

TEST(MissionXmlText, ElementTextKeepsItsLineBreaks) {
  EXPECT_EQ(XmlText("Take Off: \"A\" & B\r\n<Wind>"), "Take Off: \"A\" &amp; B\r\n&lt;Wind&gt;");
}

TEST(MissionXmlText, WaypointTypesAreTheLibrarysWordsInAnyCase) {
  for (const char* word : {"turn",
                           "Turn",
                           "TAKEOFF",
                           "startloop",
                           "endloop",
                           "loiter",
                           "landing",
                           "altitude",
                           "AllWeapons",
                           "SearchBombing",
                           "SearchIntercept",
                           "EscortedRendezvous",
                           "EscortingRendezvous",
                           "EscortingPoint",
                           "EscortingDetach",
                           "EscortedDetach",
                           "bombing",
                           "SearchGuns",
                           "SearchEnd",
                           "Landed"})
    EXPECT_TRUE(IsWaypointType(word)) << word;
  for (const char* word : {"", "invalid", "missing", "circle", " turn", "turn ", "start loop"})
    EXPECT_FALSE(IsWaypointType(word)) << word;
}

TEST(MissionXmlText, PatternWordsAreCheckedAgainstTheWaypointTypes) {
  EXPECT_EQ(CheckedPatternWord("\"startloop\""), "startloop");
  EXPECT_EQ(CheckedPatternWord("\"loiter\""), "loiter");
  EXPECT_EQ(CheckedPatternWord("\"endloop\""), "endloop");
  EXPECT_EQ(CheckedPatternWord("loiter"), "loiter");
  EXPECT_EQ(CheckedPatternWord("\"\""), "");
  for (const char* bad : {"\"zigzag\"", "\"turn\" Speed=\"1", "\"", "", "\"missing\"", "startloop\" x=\""})
    EXPECT_THROW(CheckedPatternWord(bad), MissionWriteError) << bad;
}
