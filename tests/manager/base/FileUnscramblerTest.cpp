#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "manager/base/FileUnscrambler.h"
#include "manager/base/LineScrambler.h"
#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "platform/files/KeptFiles.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace {

const std::filesystem::path kKnown =
    std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/base/fixtures/known";

std::string ReadKnown(const std::string& name) {
  std::ifstream in(kKnown / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of a checked-in plain file, split by hand: LF or CR LF, a last line without line end.
std::vector<std::string> PlainLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Key {
  ScramblerState state;
  std::string reversed;
  explicit Key(std::string_view baseName) {
    state.Prepare(kDefaultScramblerKeyText, baseName);
    reversed.assign(state.Key.rbegin(), state.Key.rend());
  }
};

void ExpectSame(const UnscrambledFile& fast, const UnscrambledFile& byLines, const std::string& what) {
  ASSERT_EQ(fast.lines.size(), byLines.lines.size()) << what;
  ASSERT_EQ(fast.good, byLines.good) << what;
  for (std::size_t k = 0; k < fast.lines.size(); ++k) {
    ASSERT_EQ(fast.lines[k].rawBegin, byLines.lines[k].rawBegin) << what << " line " << k;
    ASSERT_EQ(fast.lines[k].rawEnd, byLines.lines[k].rawEnd) << what << " line " << k;
    if (k < fast.good) {
      ASSERT_EQ(fast.Text(k), byLines.Text(k)) << what << " line " << k;
    }
  }
}

struct Known {
  const char* scrambled;
  const char* plain;
};
constexpr Known kKnownPairs[] = {
    {"Mixed.scrambled.txt", "Mixed.plain.txt"},        // CR LF, bytes above 0x7F, an empty field
    {"Mixed.lf.scrambled.txt", "Mixed.lf.plain.txt"},  // LF and CR LF mixed, no line end at the end
};

// The checked-in files, scrambled by the scramble tool, unscramble to the checked-in plain text,
// whole and through the record reader, and the plain files read to the same fields.
TEST(FileUnscrambler, KnownFilesReadAsTheirPlainText) {
  ScratchFolder folder{"drav-unscramble"};
  TestAppContext t{folder.Path()};
  const Key key("Mixed");
  for (const Known& k : kKnownPairs) {
    SCOPED_TRACE(k.scrambled);
    const std::string bytes = ReadKnown(k.scrambled);
    const std::vector<std::string> plain = PlainLines(ReadKnown(k.plain));
    UnscrambledFile fast, byLines;
    UnscrambleFile(bytes, key.state.Key, key.reversed, 3, key.state.Separator, fast);
    UnscrambleFileByLines(bytes, key.state.Key, key.reversed, 3, key.state.Separator, byLines);
    ExpectSame(fast, byLines, k.scrambled);
    ASSERT_EQ(fast.lines.size(), plain.size() + 1);  // the marker line first
    ASSERT_EQ(fast.good, fast.lines.size());
    EXPECT_EQ(fast.Text(0), kDefaultScramblerMarkerText);
    for (std::size_t l = 0; l < plain.size(); ++l) EXPECT_EQ(fast.Text(l + 1), plain[l]) << "line " << l + 1;

    folder.Write("Known/Mixed.txt", bytes);
    folder.Write("Known/Plain.txt", ReadKnown(k.plain));
    for (const bool scrambled : {true, false}) {
      RecordFileReader reader(t.ctx);
      ASSERT_TRUE(
          reader.Open(scrambled ? "C:\\Known\\Mixed.txt" : "C:\\Known\\Plain.txt", scrambled, "Mixed"));
      ASSERT_EQ(reader.Count(), 3);
      ASSERT_EQ(reader.LinesPerRecord(), 4);
      for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(reader.Field(f), plain[2 + 4 * r + f]) << scrambled << r << f;
        EXPECT_TRUE(reader.RecordEndsWell());
      }
    }
  }
}

TEST(FileUnscrambler, EmptyFileIsNoRecordFileAndNotRefused) {
  ScratchFolder folder{"drav-unscramble"};
  TestAppContext t{folder.Path()};
  folder.Write("Known/Empty.txt", ReadKnown("Empty.txt"));
  for (const bool scrambled : {true, false}) {
    RecordFileReader reader(t.ctx);
    EXPECT_FALSE(reader.Open("C:\\Known\\Empty.txt", scrambled, "Mixed")) << scrambled;
    EXPECT_FALSE(reader.Refused()) << scrambled;
  }
}

// Every byte of a known file changed to bytes of each class, and every shortening of it: the
// whole-file pass finds the same lines and the same first damaged line as DecryptInto line by line.
TEST(FileUnscrambler, DamageIsFoundWhereTheLineByLineUnscramblerFindsIt) {
  const Key key("Mixed");
  const std::string good = ReadKnown("Mixed.lf.scrambled.txt");
  UnscrambledFile fast, byLines;
  const auto check = [&](const std::string& bytes, const std::string& what) {
    UnscrambleFile(bytes, key.state.Key, key.reversed, 3, key.state.Separator, fast);
    UnscrambleFileByLines(bytes, key.state.Key, key.reversed, 3, key.state.Separator, byLines);
    ExpectSame(fast, byLines, what);
  };
  const unsigned char replacements[] = {'0',  '1',  '9', 'A',  'F',  'G',  'a',
                                        '\r', '\n', ' ', 0x00, 0x7F, 0x80, 0xFF};
  for (std::size_t p = 0; p < good.size(); ++p) {
    const auto was = static_cast<unsigned char>(good[p]);
    for (unsigned char r : replacements) {
      std::string bad = good;
      bad[p] = static_cast<char>(r);
      check(bad, "byte " + std::to_string(p) + " to " + std::to_string(r));
    }
    // The next separator, or the next digit: the subtle changes.
    std::string bad = good;
    bad[p] = static_cast<char>(was + 1);
    check(bad, "byte " + std::to_string(p) + " plus one");
    check(good.substr(0, p), "first " + std::to_string(p) + " bytes");
    check(good.substr(0, p) + good.substr(p + 1), "byte " + std::to_string(p) + " dropped");
  }
}

// Lines of every length from none to several key lengths, of any byte but the line ends, with
// both line ends and a last line with or without one, scrambled by the line scrambler, come back.
TEST(FileUnscrambler, ScrambledLinesOfAnyLengthComeBack) {
  std::mt19937 random(61);
  for (int round = 0; round < 40; ++round) {
    const Key key("Round" + std::to_string(round));
    ScramblerState writer = key.state;
    std::vector<std::string> lines;
    std::string bytes;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int l = 0; l < count; ++l) {
      std::string line(random() % (l % 7 == 0 ? 330 : 40), '\0');
      for (char& c : line) {
        do c = static_cast<char>(random() % 256);
        while (c == '\r' || c == '\n');
      }
      lines.push_back(line);
      bytes += writer.Encrypt(line);
      if (l >= 3) writer.Change_Key();
      if (l + 1 < count || random() % 2) bytes += random() % 2 ? "\r\n" : "\n";
    }
    UnscrambledFile fast, byLines;
    UnscrambleFile(bytes, key.state.Key, key.reversed, 3, key.state.Separator, fast);
    UnscrambleFileByLines(bytes, key.state.Key, key.reversed, 3, key.state.Separator, byLines);
    ExpectSame(fast, byLines, "round " + std::to_string(round));
    ASSERT_EQ(fast.lines.size(), lines.size());
    ASSERT_EQ(fast.good, lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) EXPECT_EQ(fast.Text(l), lines[l]) << round << " " << l;
  }
}

// A scrambled file is unscrambled once while it stays as it was, settled or just written; after
// the manager's own save of it, or another program's rewrite, the reader reads the new text.
TEST(FileUnscrambler, FileIsUnscrambledOnceAndNeverServedStale) {
  ScratchFolder folder{"drav-unscramble"};
  TestAppContext t{folder.Path()};
  AppContext& ctx = t.ctx;
  constexpr auto kSettle = std::chrono::milliseconds(100);
  ctx.files.Kept().SetSettleTime(kSettle);
  const auto settle = [&] { std::this_thread::sleep_for(kSettle + std::chrono::milliseconds(50)); };
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const auto scrambled = [&](const std::string& name) {
    return EncodeFile("1\r\n2\r\n" + name + "\r\nEOR\r\n", ScrambledKind::kRecord, "Mixed", keys).bytes;
  };
  const auto firstField = [&] {
    RecordFileReader reader(ctx);
    if (!reader.Open("C:\\Known\\Mixed.txt", true, "Mixed") || reader.ReadRecord() != RecordRead::kDone)
      return std::string("failed");
    return reader.Field(0);
  };

  folder.Write("Known/Mixed.txt", scrambled("Bailleul"));
  settle();
  const auto hits = ctx.unscrambled.Hits();
  EXPECT_EQ(firstField(), "Bailleul");
  EXPECT_EQ(firstField(), "Bailleul");
  EXPECT_EQ(ctx.unscrambled.Hits(), hits + 1);

  ASSERT_TRUE(ctx.files.WriteAllAtomic("C:\\Known\\Mixed.txt", scrambled("Abeele")).Ok());
  EXPECT_EQ(firstField(), "Abeele");
  // Just written, so read into a new buffer each time: the same bytes are not unscrambled again.
  EXPECT_EQ(firstField(), "Abeele");
  EXPECT_EQ(ctx.unscrambled.Hits(), hits + 2);
  settle();
  EXPECT_EQ(firstField(), "Abeele");
  EXPECT_EQ(firstField(), "Abeele");

  // Another program rewrites the file in place, to the same size.
  std::ofstream(folder.Path() / "Known/Mixed.txt", std::ios::binary | std::ios::trunc) << scrambled("Auchel");
  EXPECT_EQ(firstField(), "Auchel");
  settle();
  EXPECT_EQ(firstField(), "Auchel");
}

}  // namespace
