#include <gtest/gtest.h>

#include "manager/globals/ScramblerDefaults.h"
#include "manager/shell/LineScrambler.h"
#include "manager/shell/tools/ScrambleFile.h"

namespace {

const ScramblerKeys kKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};

TEST(ScrambleFile, RoundTripsByteForByte) {
  const std::string files[] = {
      "2\r\n3\r\nSopwith Camel\r\n130\r\nEOR\r\nSPAD XIII\r\n220\r\nEOR\r\n",
      "1\n2\nLF only\nEOR\n",
      "1\r\n2\r\nno end on the last line\r\nEOR",
      "1\r\n3\r\n\r\nNull\r\nEOR\r\n",  // empty field
      "",
      "\r\n\r\n",
      std::string("1\r\n2\r\n\xE9t\xE9 \x80\x9F\xFF\r\nEOR\r\n"),
      "lone\rcarriage return kept as data\r\n",
  };
  for (ScrambledKind kind : {ScrambledKind::Record, ScrambledKind::Dossier}) {
    for (const std::string& plain : files) {
      ScrambleResult enc = EncodeFile(plain, kind, "No1Squadron", kKeys);
      ASSERT_TRUE(enc.ok);
      ScrambleResult dec = DecodeFile(enc.bytes, kind, "No1Squadron", kKeys);
      ASSERT_TRUE(dec.ok) << dec.reason;
      EXPECT_EQ(dec.bytes, plain);
    }
  }
}

TEST(ScrambleFile, RecordLinesFollowTheLineDiscipline) {
  const std::string plain = "1\r\n2\r\nX\r\nEOR\r\n";
  ScrambleResult enc = EncodeFile(plain, ScrambledKind::Record, "Base", kKeys);
  ASSERT_TRUE(enc.ok);
  // Replay by hand: marker, count and lines per record without reversal, then record lines with it.
  ScramblerState s;
  s.Prepare(kKeys.keyText, "Base");
  std::string expected = s.Encrypt(kKeys.markerText) + "\r\n";
  expected += s.Encrypt("1") + "\r\n";
  expected += s.Encrypt("2") + "\r\n";
  expected += s.Encrypt("X") + "\r\n";
  s.Change_Key();
  expected += s.Encrypt("EOR") + "\r\n";
  EXPECT_EQ(enc.bytes, expected);

  ScrambleResult dossier = EncodeFile("3\r\nA\r\n", ScrambledKind::Dossier, "Pilot1Dossier", kKeys);
  ScramblerState d;
  d.Prepare(kKeys.keyText, "Pilot1Dossier");
  std::string dossierExpected = d.Encrypt("3") + "\r\n";
  d.Change_Key();
  dossierExpected += d.Encrypt("A") + "\r\n";
  EXPECT_EQ(dossier.bytes, dossierExpected);
}

TEST(ScrambleFile, DecodeRefusesWhatItCannotTrust) {
  const std::string plain = "1\r\n2\r\nX\r\nEOR\r\n";
  ScrambleResult enc = EncodeFile(plain, ScrambledKind::Record, "GermanyAircraft", kKeys);
  ScrambleResult dossier = EncodeFile(plain, ScrambledKind::Dossier, "Pilot1Dossier", kKeys);
  struct Case {
    const char* name;
    std::string bytes;
    ScrambledKind kind;
    std::string base;
  } cases[] = {
      {"other base name", enc.bytes, ScrambledKind::Record, "BritainAircraft"},
      {"plain file", plain, ScrambledKind::Record, "GermanyAircraft"},
      {"empty file", "", ScrambledKind::Record, "GermanyAircraft"},
      {"dossier under another name", dossier.bytes, ScrambledKind::Dossier, "Pilot2Dossier"},
      {"plain dossier", plain, ScrambledKind::Dossier, "Pilot1Dossier"},
      {"truncated last group", enc.bytes.substr(0, enc.bytes.size() - 3), ScrambledKind::Record, "GermanyAircraft"},
  };
  for (const auto& c : cases) {
    ScrambleResult r = DecodeFile(c.bytes, c.kind, c.base, kKeys);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.reason.empty()) << c.name;
    EXPECT_EQ(r.reason.find('\n'), std::string::npos) << c.name;
  }
  // Another marker text refuses too.
  ScramblerKeys other = kKeys;
  other.markerText = "Somebody else's data";
  EXPECT_FALSE(DecodeFile(enc.bytes, ScrambledKind::Record, "GermanyAircraft", other).ok);
}

}  // namespace
