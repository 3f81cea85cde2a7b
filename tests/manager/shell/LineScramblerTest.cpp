#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

#include "manager/globals/ScramblerDefaults.h"
#include "manager/shell/LineScrambler.h"

namespace {

TEST(LineScrambler, ValuesBelowSixteenTakeOneDigit) {
  uint8_t sep = 200;
  // 'A' ^ 'D' = 0x05, 'a' ^ 'D' = 0x25.
  EXPECT_EQ(Encrypt("Aa", "D", sep), std::string("5\xC8" "25\xC9"));
  EXPECT_EQ(sep, 202);
  uint8_t back = 200;
  EXPECT_EQ(Decrypt(std::string("5\xC8" "25\xC9"), "D", back), "Aa");
  EXPECT_EQ(back, 202);
}

TEST(LineScrambler, SeparatorWrapsFrom255To128AcrossALongFile) {
  ScramblerState writer;
  writer.Prepare(kDefaultScramblerKeyText, "BritainAircraft");
  ScramblerState reader = writer;
  std::vector<std::string> lines;
  uint8_t start = writer.Separator;
  int total = 0;
  bool seen255 = false, seen128After255 = false;
  for (int n = 0; n < 12; ++n) {
    std::string plain = "Line " + std::to_string(n) + " of a record file: Sopwith Camel F.1; 130 hp Clerget";
    total += static_cast<int>(plain.size());
    std::string scrambled = writer.Encrypt(plain);
    for (char c : scrambled) {
      auto u = static_cast<uint8_t>(c);
      if (u == 255) seen255 = true;
      else if (u == 128 && seen255) seen128After255 = true;
    }
    writer.Change_Key();
    ASSERT_EQ(reader.Decrypt(scrambled), plain) << "line " << n;
    reader.Change_Key();
  }
  EXPECT_TRUE(seen255);
  EXPECT_TRUE(seen128After255);
  EXPECT_EQ(writer.Separator, 128 + (start - 128 + total) % 128);
  EXPECT_EQ(reader.Separator, writer.Separator);
}

TEST(LineScrambler, EmptyLineLeavesTheSeparator) {
  uint8_t sep = 231;
  EXPECT_EQ(Encrypt("", "KEY", sep), "");
  auto plain = Decrypt("", "KEY", sep);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, "");
  EXPECT_EQ(sep, 231);
}

TEST(LineScrambler, OneCharacterKeyIsUnchangedByReversal) {
  std::string key = "Z";
  Change_Key(key);
  EXPECT_EQ(key, "Z");
  std::string longer = "abc";
  Change_Key(longer);
  EXPECT_EQ(longer, "cba");
  uint8_t sep = 255, back = 255;
  auto line = Encrypt("Hello, Brellmoor", key, sep);
  EXPECT_EQ(Decrypt(line, key, back), "Hello, Brellmoor");
}

TEST(LineScrambler, SameLineTwiceInOneFileScramblesDifferently) {
  ScramblerState s;
  s.Prepare(kDefaultScramblerKeyText, "Pilot1Dossier");
  std::string first = s.Encrypt("EOR");
  s.Change_Key();
  std::string second = s.Encrypt("EOR");
  EXPECT_NE(first, second);
}

TEST(LineScrambler, DecryptOfDamagedText) {
  const std::string sep(1, '\x80');
  struct Case {
    std::string line;
    std::optional<std::string> plain;  // key "\0" leaves values as they are
  } cases[] = {
      {"41" + sep, "A"},
      {sep, std::string(1, '\0')},              // empty group gives 0
      {"4G" + sep, std::string(1, '\x04')},     // leading digits only
      {"G1" + sep, std::string(1, '\0')},       // no leading digit
      {"41" + sep + "42", "A"},                 // digits after the last separator dropped
      {"100" + sep, std::nullopt},              // above 255
      {"FFFFFFFFFFFFFFFFFFFF" + sep, std::nullopt},
      {"no separator at all", ""},
  };
  for (const auto& c : cases) {
    uint8_t s = 128;
    EXPECT_EQ(Decrypt(c.line, std::string(1, '\0'), s), c.plain) << c.line;
  }
}

TEST(LineScrambler, PrepareGivesAFileKeyAndSeparator) {
  std::set<std::string> keys;
  for (std::string name : std::vector<std::string>{"", "A", "BritainAircraft", "GermanyAircraft", "Pilot1Dossier", "Pilot12Dossier",
                           "AIFlanders1917", "VRTWW1OOB", std::string(1000, '\xFF')}) {
    ScramblerState s;
    s.Prepare(kDefaultScramblerKeyText, name);
    EXPECT_GT(s.Key.size(), kDefaultScramblerKeyText.size()) << name;
    EXPECT_LE(s.Key.size(), 100u) << name;
    EXPECT_GE(s.Separator, 128) << name;
    EXPECT_EQ(s.KeyWork, kDefaultScramblerKeyText);
    EXPECT_NE(s.Key.find(kDefaultScramblerKeyText), std::string::npos);
    ScramblerState again;
    again.Prepare(kDefaultScramblerKeyText, name);
    EXPECT_EQ(again.Key, s.Key);
    EXPECT_EQ(again.Separator, s.Separator);
    keys.insert(s.Key);
  }
  EXPECT_GE(keys.size(), 8u);
}

TEST(LineScrambler, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n') all.push_back(static_cast<char>(c));
  ScramblerState w;
  w.Prepare(kDefaultScramblerKeyText, "JDXAircraftSkins");
  ScramblerState r = w;
  EXPECT_EQ(r.Decrypt(w.Encrypt(all)), all);
}

}  // namespace
