#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"

using namespace drav;

namespace {

TEST(LineScrambler, ValuesBelowSixteenTakeOneDigit) {
  uint8_t sep = 200;
  // 'A' ^ 'D' = 0x05, 'a' ^ 'D' = 0x25.
  EXPECT_EQ(Encrypt("Aa", "D", sep), std::string("5\xC8"
                                                 "25\xC9"));
  EXPECT_EQ(sep, 202);
  uint8_t back = 200;
  EXPECT_EQ(Decrypt(std::string("5\xC8"
                                "25\xC9"),
                    "D", back),
            "Aa");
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
      if (u == 255)
        seen255 = true;
      else if (u == 128 && seen255)
        seen128After255 = true;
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

TEST(LineScrambler, DecryptAcceptsOnlyWhatEncryptWrites) {
  const std::string s0(1, '\x80'), s1(1, '\x81'), s2(1, '\x82');
  const std::string nul(1, '\0');  // key "\0" leaves values as they are
  struct Case {
    const char* name;
    std::string line;
    std::optional<std::string> plain;
  } cases[] = {
      {"two digits", "41" + s0 + "42" + s1, "AB"},
      {"one digit below 16", "9" + s0 + "F" + s1, "\x09\x0F"},
      {"value 0", "0" + s0, nul},
      {"value 255", "FF" + s0, "\xFF"},
      {"empty line", "", ""},
      {"lower-case digit", "4a" + s0, std::nullopt},
      {"leading zero", "09" + s0, std::nullopt},
      {"three digits", "100" + s0, std::nullopt},
      {"many digits", "FFFFFFFFFFFFFFFFFFFF" + s0, std::nullopt},
      {"empty group", s0, std::nullopt},
      {"empty second group", "41" + s0 + s1, std::nullopt},
      {"not a digit", "4G" + s0, std::nullopt},
      {"wrong separator", "41" + s1, std::nullopt},
      {"separators out of order", "41" + s0 + "42" + s2, std::nullopt},
      {"digits after the last separator", "41" + s0 + "42", std::nullopt},
      {"one digit after the last separator", "41" + s0 + "4", std::nullopt},
      {"no separator at all", "no separator at all", std::nullopt},
      {"plain text", "EOR", std::nullopt},
      {"decodes to CR", "D" + s0, std::nullopt},
      {"decodes to LF", "41" + s0 + "A" + s1, std::nullopt},
  };
  for (const auto& c : cases) {
    uint8_t sep = 128;
    EXPECT_EQ(Decrypt(c.line, nul, sep), c.plain) << c.name;
    // A refused line leaves the separator where it was.
    EXPECT_EQ(static_cast<int>(sep), c.plain ? 128 + static_cast<int>(c.plain->size()) : 128) << c.name;
  }
  // Line ends are refused after the key is applied: 'M' ^ '@' is CR.
  uint8_t sep = 128;
  EXPECT_EQ(Decrypt("4D" + s0, "@", sep), std::nullopt);
}

TEST(LineScrambler, EveryOneByteChangeIsRefusedUnlessADigitBecomesAnotherDigit) {
  // The whole space of one-byte changes of two real lines, with a wrapping separator.
  auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  int refused = 0;
  for (const char* plain : {"London Colney", "Captain"}) {
    ScramblerState writer;
    writer.Prepare(kDefaultScramblerKeyText, "Pilot1Dossier");
    writer.Separator = 250;
    const uint8_t start = writer.Separator;
    const std::string line = writer.Encrypt(plain);
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
      for (int b = 0; b < 256; ++b) {
        if (static_cast<char>(b) == line[pos]) continue;
        std::string damaged = line;
        damaged[pos] = static_cast<char>(b);
        uint8_t sep = start;
        std::optional<std::string> got = Decrypt(damaged, writer.Key, sep);
        if (isDigit(line[pos]) && isDigit(damaged[pos])) continue;  // no check can tell these apart
        EXPECT_EQ(got, std::nullopt) << plain << " byte " << pos << " -> " << b;
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 10000);
}

TEST(LineScrambler, PrepareGivesAFileKeyAndSeparator) {
  std::set<std::string> keys;
  for (std::string name :
       std::vector<std::string>{"", "A", "BritainAircraft", "GermanyAircraft", "Pilot1Dossier",
                                "Pilot12Dossier", "AIFlanders1917", "VRTWW1OOB", std::string(1000, '\xFF')}) {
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
