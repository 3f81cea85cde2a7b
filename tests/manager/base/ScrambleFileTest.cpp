#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"

using namespace drav;

namespace {

const ScramblerKeys kKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};

TEST(ScrambleFile, RoundTripsByteForByte) {
  const std::string files[] = {
      "2\r\n3\r\nSopwith Camel\r\n130\r\nEOR\r\nSPAD XIII\r\n220\r\nEOR\r\n",
      "1\n2\nLF only\nEOR\n",
      "1\r\n2\r\nno end on the last line\r\nEOR",
      "1\r\n3\r\n\r\nNull\r\nEOR\r\n",  // empty field
      "\r\n\r\n",
      std::string("1\r\n2\r\n\xE9t\xE9 \x80\x9F\xFF\r\nEOR\r\n"),
  };
  for (ScrambledKind kind : {ScrambledKind::kRecord, ScrambledKind::kDossier}) {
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
  ScrambleResult enc = EncodeFile(plain, ScrambledKind::kRecord, "Base", kKeys);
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

  ScrambleResult dossier = EncodeFile("3\r\nA\r\n", ScrambledKind::kDossier, "Pilot1Dossier", kKeys);
  ScramblerState d;
  d.Prepare(kKeys.keyText, "Pilot1Dossier");
  std::string dossierExpected = d.Encrypt("3") + "\r\n";
  d.Change_Key();
  dossierExpected += d.Encrypt("A") + "\r\n";
  EXPECT_EQ(dossier.bytes, dossierExpected);
}

TEST(ScrambleFile, DecodeRefusesWhatItCannotTrust) {
  const std::string plain = "1\r\n2\r\nX\r\nEOR\r\n";
  ScrambleResult enc = EncodeFile(plain, ScrambledKind::kRecord, "GermanyAircraft", kKeys);
  ScrambleResult dossier = EncodeFile(plain, ScrambledKind::kDossier, "Pilot1Dossier", kKeys);
  struct Case {
    const char* name;
    std::string bytes;
    ScrambledKind kind;
    std::string base;
  } cases[] = {
      {"other base name", enc.bytes, ScrambledKind::kRecord, "BritainAircraft"},
      {"plain file", plain, ScrambledKind::kRecord, "GermanyAircraft"},
      {"empty file", "", ScrambledKind::kRecord, "GermanyAircraft"},
      {"dossier under another name", dossier.bytes, ScrambledKind::kDossier, "Pilot2Dossier"},
      {"plain dossier", plain, ScrambledKind::kDossier, "Pilot1Dossier"},
      {"truncated last group", enc.bytes.substr(0, enc.bytes.size() - 3), ScrambledKind::kRecord,
       "GermanyAircraft"},
      {"empty dossier", "", ScrambledKind::kDossier, "Pilot1Dossier"},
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
  EXPECT_FALSE(DecodeFile(enc.bytes, ScrambledKind::kRecord, "GermanyAircraft", other).ok);
}

TEST(ScrambleFile, EncodeRefusesWhatNoReaderWouldTakeBack) {
  for (ScrambledKind kind : {ScrambledKind::kRecord, ScrambledKind::kDossier}) {
    for (const std::string plain : {"", "1\r\n1\r\nlone\rcarriage return\r\nEOR\r\n"}) {
      ScrambleResult r = EncodeFile(plain, kind, "Pilot1Dossier", kKeys);
      EXPECT_FALSE(r.ok) << plain;
      EXPECT_FALSE(r.reason.empty());
    }
  }
}

// Files scrambled once by the tool and checked in as bytes: a change to any key set-up constant,
// the key text, the marker text, the digit form or the line discipline fails here, as it would
// make every player's existing files unreadable.
TEST(ScrambleFile, KnownAnswerFilesStillDecodeAndEncodeByteForByte) {
  const std::filesystem::path dir =
      std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/base/fixtures/known";
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  struct Case {
    const char* base;
    ScrambledKind kind;
    std::size_t plainBytes;  // guards against a fixture mangled on checkout
  } cases[] = {
      {"No56Squadron", ScrambledKind::kRecord, 193},
      {"Pilot1Dossier", ScrambledKind::kDossier, 2961},
      {"Pilot1Log", ScrambledKind::kDossier, 548},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const std::string plain = read(dir / (std::string(c.base) + ".plain.txt"));
    const std::string scrambled = read(dir / (std::string(c.base) + ".scrambled.txt"));
    ASSERT_EQ(plain.size(), c.plainBytes);
    ASSERT_NE(plain.find("\r\n"), std::string::npos);
    ScrambleResult dec = DecodeFile(scrambled, c.kind, c.base, kKeys);
    ASSERT_TRUE(dec.ok) << dec.reason;
    EXPECT_EQ(dec.bytes, plain);
    ScrambleResult enc = EncodeFile(plain, c.kind, c.base, kKeys);
    ASSERT_TRUE(enc.ok) << enc.reason;
    EXPECT_EQ(enc.bytes, scrambled);
  }
  // A few bytes by hand: the record file's first marker groups, as scrambled today.
  const std::string record = read(dir / "No56Squadron.scrambled.txt");
  EXPECT_EQ(record.substr(0, 9),
            "2F\xA0"
            "20\xA1"
            "11\xA2");
}

}  // namespace
