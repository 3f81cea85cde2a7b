// Damage-box codes and the enumerations of the unit data files: every word both ways, the two
// families of "invalid" and "missing", and the reports of empty and unknown words.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitEnums.h"

using namespace vrt;

namespace {

class UnitEnumsTest : public LogFixture {};

using FromFn = int32_t (*)(const KdString&, const KdString&, bool);
using ToFn = KdString (*)(int32_t);

// The fatal report of a conversion, or "" when there was none.
std::string Fatal(FromFn from, const char* text, bool required) {
  LogThrowMode guard;
  try {
    from("P.General.Category.", text, required);
  } catch (const KdString& m) {
    return m.CStr();
  }
  return "";
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(UnitEnumsTest, EveryBoxNameRoundTripsInAnyCase) {
  int count = 0;
  const DamageBoxEntry* table = DamageBoxTable(count);
  ASSERT_EQ(count, 66);
  std::set<int32_t> codes;
  for (int i = 0; i < count; ++i) {
    const DamageBoxEntry& b = table[i];
    SCOPED_TRACE(b.name);
    codes.insert(b.code);
    EXPECT_EQ(DamageBoxNameToCode("p.", b.name, true), b.code);
    EXPECT_EQ(DamageBoxNameToCode("p.", Upper(b.name).c_str(), true), b.code);
    EXPECT_STREQ(DamageBoxCodeToName(b.code).CStr(), b.name);
    if (i < 64) {
      EXPECT_GE(b.code, kDamageBoxFirst);
      EXPECT_LE(b.code, kDamageBoxLast);
      if (i > 0) {
        EXPECT_GT(b.code, table[i - 1].code);
      }
    }
  }
  EXPECT_EQ(codes.size(), 66u);
}

TEST_F(UnitEnumsTest, BoxCodesOutsideTheTable) {
  EXPECT_EQ(DamageBoxNameToCode("p.", "DAMAGEBOX_NOSE1", true), 0x10010);
  EXPECT_EQ(DamageBoxNameToCode("p.", "damagebox_canopy", true), 0xF010023);
  EXPECT_EQ(DamageBoxNameToCode("p.", "Damagebox_Engine", true), 0xF01002B);
  EXPECT_EQ(DamageBoxNameToCode("p.", "@@ROOT@@", true), -1);
  EXPECT_EQ(DamageBoxNameToCode("p.", "Invalid", true), kBadInt);
  EXPECT_EQ(DamageBoxNameToCode("p.", "MISSING", true), kUnsetInt);
  EXPECT_EQ(DamageBoxNameToCode("p.", "", false), kUnsetInt);

  for (int32_t hole : {0x10003, 0x10007, 0x10008, 0x10014, 0x10037, 0x10038, 0x10000, 0x10047})
    EXPECT_STREQ(DamageBoxCodeToName(hole).CStr(), "missing") << std::hex << hole;
  EXPECT_STREQ(DamageBoxCodeToName(kUnsetInt).CStr(), "missing");
  EXPECT_STREQ(DamageBoxCodeToName(0xF01002B).CStr(), "damagebox_engine");
  EXPECT_STREQ(DamageBoxCodeToName(kBadInt).CStr(), "invalid");
  EXPECT_STREQ(DamageBoxCodeToName(-1).CStr(), "@@root@@");

  EXPECT_EQ(RenumberObsoleteDamageBox(0xF010023), 0x10023);
  EXPECT_EQ(RenumberObsoleteDamageBox(0xF01002B), 0x1002B);
  EXPECT_EQ(RenumberObsoleteDamageBox(0x10046), 0x10046);
  EXPECT_TRUE(LogLines().empty());
}

// One row per enumeration: a few words with their codes worked out from the tables.
struct EnumCase {
  const char* what;
  FromFn from;
  ToFn to;
  int32_t invalid;
  int32_t missing;
  std::vector<std::pair<const char*, int32_t>> words;
  int32_t firstCode;
  int32_t count;
};

const std::vector<EnumCase>& Cases() {
  static const std::vector<EnumCase> cases = {
      {"category",
       UnitCategoryFromText,
       UnitCategoryToText,
       0,
       1,
       {{"level_bomber", 2}, {"rail", 14}, {"noncombatant", 22}, {"formation", 27}},
       2,
       26},
      {"placement",
       UnitPlacementFromText,
       UnitPlacementToText,
       kBadInt,
       kUnsetInt,
       {{"none", 0}, {"vertical", 1}, {"normal", 2}},
       0,
       3},
      {"object type",
       UnitObjectTypeFromText,
       UnitObjectTypeToText,
       kBadInt,
       kUnsetInt,
       {{"moving", 1}, {"static", 2}, {"weapon", 3}, {"gun", 4}},
       1,
       4},
      {"threshold effect",
       ThresholdEffectFromText,
       ThresholdEffectToText,
       kBadInt,
       kUnsetInt,
       {{"Library", 0}, {"Break", 1}, {"Explode", 2}, {"Fire", 3}},
       0,
       4},
      {"effect type",
       EffectTypeFromText,
       EffectTypeToText,
       0,
       1,
       {{"Shells15", 2},
        {"Shells0", 17},
        {"ScrapeWater", 18},
        {"TouchDown", 26},
        {"StartEngine", 31},
        {"JetExhaust", 36},
        {"Track", 37}},
       2,
       36},
  };
  return cases;
}

TEST_F(UnitEnumsTest, EnumerationWordsAndCodes) {
  for (const EnumCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    for (const auto& [word, code] : c.words) {
      EXPECT_EQ(c.from("p.", word, true), code) << word;
      EXPECT_EQ(c.from("p.", Upper(word).c_str(), true), code) << word;
      EXPECT_STREQ(c.to(code).CStr(), word);
    }
    // Every code of the table reads back from its own word.
    for (int32_t code = c.firstCode; code < c.firstCode + c.count; ++code)
      EXPECT_EQ(c.from("p.", c.to(code), true), code) << code;
    EXPECT_STREQ(c.to(c.firstCode - 1).CStr(), c.invalid == c.firstCode - 1 ? "invalid" : "missing");
    EXPECT_STREQ(c.to(c.firstCode + c.count).CStr(), "missing");

    EXPECT_EQ(c.from("p.", "INVALID", true), c.invalid);
    EXPECT_EQ(c.from("p.", "missing", true), c.missing);
    EXPECT_EQ(c.from("p.", "", false), c.missing);
    EXPECT_STREQ(c.to(c.invalid).CStr(), "invalid");
    EXPECT_STREQ(c.to(c.missing).CStr(), "missing");
    EXPECT_STREQ(c.to(kUnsetInt).CStr(), "missing");
  }
  // The families differ on the library's markers.
  EXPECT_STREQ(UnitCategoryToText(kBadInt).CStr(), "missing");
  EXPECT_STREQ(EffectTypeToText(kBadInt).CStr(), "missing");
  EXPECT_STREQ(UnitPlacementToText(kBadInt).CStr(), "invalid");
  EXPECT_STREQ(UnitCategoryToText(28).CStr(), "missing");
  EXPECT_STREQ(EffectTypeToText(2).CStr(), "Shells15");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UnitEnumsTest, EmptyAndUnknownWordsAreReported) {
  for (const EnumCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Fatal(c.from, "", true), "P.General.Category. not found");
    EXPECT_EQ(Fatal(c.from, "", false), "");
    EXPECT_EQ(Fatal(c.from, "bogus", false), "P.General.Category. 'bogus' not valid");
    // A word is matched whole.
    EXPECT_NE(Fatal(c.from, (std::string(c.words[0].first) + "x").c_str(), false), "");
  }
  EXPECT_EQ(Fatal(DamageBoxNameToCode, "", true), "P.General.Category. not found");
  EXPECT_EQ(Fatal(DamageBoxNameToCode, "damagebox_wing", true),
            "P.General.Category. 'damagebox_wing' not valid");
  EXPECT_EQ(Fatal(DamageBoxNameToCode, "@@root@@ ", true), "P.General.Category. '@@root@@ ' not valid");
  // The report is a fatal EXCEPTION line of the mission log.
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("EXCEPTION P.General.Category. '@@root@@ ' not valid"), std::string::npos)
      << lines.back();
}

}  // namespace
