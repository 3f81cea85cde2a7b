#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manager/base/DataFileLimits.h"
#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "platform/files/KeptFiles.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;

using drav::dialogs::MsgIcon;

namespace {

// The two-record squadron history fixture, scrambled by the scramble tool at build time.
const std::filesystem::path kScrambledFixtures = DRAV_SHELL_SCRAMBLED_FIXTURES;

struct ReaderTest : ::testing::Test {
  ScratchFolder folder{"drav-shell"};
  TestAppContext t{folder.Path()};
  AppContext& ctx = t.ctx;

  ReaderTest() { ctx.files.Resolver().AddMapping("C:\\Fixtures", kScrambledFixtures); }

  std::vector<std::string> Texts() const { return t.dialogs->Texts(); }
};

TEST_F(ReaderTest, ScrambledFixtureReadsBackFieldByField) {
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\Fixtures\\No56Squadron.txt", true, "No56Squadron"));
  EXPECT_EQ(reader.Count(), 2);
  EXPECT_EQ(reader.LinesPerRecord(), 8);
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLinesPerRecord, "8");
  const std::vector<std::vector<std::string>> expected = {
      {"No. 56 Squadron RFC", "01/04/1917", "30/06/1917", "Vert Galand", "S.E.5", "Fighter", "Null", "EOR"},
      {"No. 56 Squadron RFC", "01/07/1917", "31/12/1917",
       "Estr\xE9"
       "e Blanchemaison",
       "S.E.5a", "Fighter;Escort", "Null", "EOR"},
  };
  for (const auto& record : expected) {
    ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(reader.Field(k), record[k]) << "field " << k;
      EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[k], record[k]) << "field " << k;
    }
    EXPECT_TRUE(reader.RecordEndsWell());
  }
  reader.Close();
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(ReaderTest, ScrambledFixtureUnderAnotherNameIsRefusedAtTheMarker) {
  drav::ShellFieldsByHand(t.ctx.shell).GRecordLinesPerRecord = "12";  // left by an earlier file
  RecordFileReader reader(ctx);
  EXPECT_FALSE(reader.Open("C:\\Fixtures\\No56Squadron.txt", true, "No60Squadron"));
  EXPECT_TRUE(reader.Refused());
  EXPECT_EQ(reader.CountText(), "");  // refused before the count line
  reader.ReportFailure(RecordFailureReport::Plain("Squadron Data File Error EOR Check = "));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Squadron Data File Error EOR Check =  Record Number 0",
                         "C:\\Fixtures\\No56Squadron.txt Total Records:  Lines Per Record: 12",
                     }));
  EXPECT_EQ(t.dialogs->Shown()[0].icon, MsgIcon::kCritical);
  EXPECT_EQ(t.dialogs->Shown()[1].icon, MsgIcon::kNone);
}

TEST_F(ReaderTest, PlainFileReadAsScrambledIsRefused) {
  folder.Write("d/Plain.txt", "1\r\n1\r\nEOR\r\n");
  RecordFileReader reader(ctx);
  EXPECT_FALSE(reader.Open("C:\\d\\Plain.txt", true, "Plain"));
  EXPECT_TRUE(reader.Refused());
}

// A reader that walks the whole file, as most readers do, with the plain report.
void WalkFile(AppContext& ctx, const std::string& path, bool watchEOF, int* recordsRead) {
  RecordFileReader reader(ctx);
  const auto report = RecordFailureReport::Plain("Test File Error EOR Check = ");
  if (!reader.Open(path, false)) return reader.ReportFailure(report);
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord({watchEOF, {}}) != RecordRead::kDone || !reader.RecordEndsWell())
      return reader.ReportFailure(report);
    ++*recordsRead;
  }
  reader.Close();
}

TEST_F(ReaderTest, DamagedFilesGiveTheReport) {
  const std::string p = "C:\\d\\File.txt ";
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: no file
    bool watchEOF;
    int records;
    std::vector<std::string> texts;
  } cases[] = {
      {"good", "2\r\n3\r\na\r\nb\r\nEOR\r\nc\r\nd\r\nEOR\r\n", false, 2, {}},
      {"LF line ends", "1\n2\na\nEOR\n", false, 1, {}},
      {"last record without line end", "1\r\n2\r\na\r\nEOR", false, 1, {}},
      {"count rounds halves to even", "2.5\r\n2\r\na\r\nEOR\r\nb\r\nEOR\r\n", false, 2, {}},
      {"one line per record", "2\r\n1\r\nEOR\r\nEOR\r\n", false, 2, {}},
      {"count 0", "0\r\n3\r\n", false, 0, {}},
      {"negative count", "-4\r\n3\r\n", false, 0, {}},
      {"record ends eor",
       "2\r\n3\r\na\r\nb\r\nEOR\r\nc\r\nd\r\neor\r\n",
       false,
       1,
       {"Test File Error EOR Check = eor Record Number 2", p + "Total Records: 2 Lines Per Record: 3"}},
      {"record ends with a blank",
       "1\r\n2\r\na\r\nEOR \r\n",
       false,
       0,
       {"Test File Error EOR Check = EOR  Record Number 1", p + "Total Records: 1 Lines Per Record: 2"}},
      {"one line short",
       "2\r\n3\r\na\r\nb\r\nEOR\r\nc\r\nd\r\n",
       false,
       1,
       {"Test File Error EOR Check = EOR Record Number 2", p + "Total Records: 2 Lines Per Record: 3"}},
      {"count not a number",
       "two\r\n3\r\n",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records: two Lines Per Record: prev"}},
      {"count beyond 16 bits",
       "40000\r\n3\r\n",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records: 40000 Lines Per Record: prev"}},
      {"lines per record not a number",
       "2\r\n3x\r\n",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records: 2 Lines Per Record: 3x"}},
      {"lines per record 0",
       "2\r\n0\r\nEOR\r\n",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 1", p + "Total Records: 2 Lines Per Record: 0"}},
      {"EOF where a record line should be",
       "3\r\n3\r\na\r\nb\r\nEOR\r\nEOF\r\n",
       true,
       1,
       {"Test File Error EOR Check = EOF Record Number 2", p + "Total Records: 3 Lines Per Record: 3"}},
      {"count above the records, not watching EOF",
       "3\r\n3\r\na\r\nb\r\nEOR\r\nEOF\r\n",
       false,
       1,
       {"Test File Error EOR Check = EOR Record Number 2", p + "Total Records: 3 Lines Per Record: 3"}},
      {"missing file",
       std::nullopt,
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records:  Lines Per Record: prev"}},
      {"empty file",
       "",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records:  Lines Per Record: prev"}},
      {"only the count line",
       "1\r\n",
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records: 1 Lines Per Record: prev"}},
      {"binary garbage",
       std::string("\x00\x01\xFF\xFE\x7F\r\n\x9C\x00\x00\xEE\n\x01", 12),
       false,
       0,
       {"Test File Error EOR Check =  Record Number 0",
        p + "Total Records: " + std::string("\x00\x01\xFF\xFE\x7F", 5) + " Lines Per Record: prev"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.dialogs->Clear();
    drav::ShellFieldsByHand(t.ctx.shell).GRecordLinesPerRecord = "prev";
    std::filesystem::remove(folder.Path() / "d/File.txt");
    if (c.content) folder.Write("d/File.txt", *c.content);
    int records = 0;
    WalkFile(ctx, "C:\\d\\File.txt", c.watchEOF, &records);
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  }
}

TEST_F(ReaderTest, OneHugeLineFailsWithoutHoldingIt) {
  {
    std::ofstream out(folder.Path() / "Huge.txt", std::ios::binary);
    const std::string chunk(1 << 20, '7');
    for (int i = 0; i < 100; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  drav::ShellFieldsByHand(t.ctx.shell).GRecordLinesPerRecord = "prev";
  for (bool scrambled : {false, true}) {
    t.dialogs->Clear();
    int records = 0;
    if (scrambled) {
      RecordFileReader reader(ctx);
      EXPECT_FALSE(reader.Open("C:\\Huge.txt", true, "Huge"));
      reader.ReportFailure(RecordFailureReport::Plain("Test File Error EOR Check = "));
    } else {
      WalkFile(ctx, "C:\\Huge.txt", false, &records);
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Test File Error EOR Check =  Record Number 0",
                                                 "C:\\Huge.txt Total Records:  Lines Per Record: prev"}));
  }
}

TEST_F(ReaderTest, EOFEndsTheDataEvenWhenTheCountPromisesMore) {
  // Lines of an earlier, longer version of the list follow the "EOF".
  folder.Write("Aces.txt",
               "4\r\n2\r\nBall\r\nEOR\r\nMannock\r\nEOR\r\nEOF\r\nMcCudden\r\nEOR\r\nRhys\r\nEOR\r\n");
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\Aces.txt", false));
  int records = 0;
  RecordRead last = RecordRead::kDone;
  for (int r = 1; r <= reader.Count(); ++r) {
    last = reader.ReadRecord();
    if (last != RecordRead::kDone || !reader.RecordEndsWell()) break;
    ++records;
  }
  EXPECT_EQ(records, 2);
  EXPECT_EQ(last, RecordRead::kEndOfData);
  EXPECT_EQ(reader.ReadRecord(), RecordRead::kEndOfData);  // and stays there
  reader.ReportFailure(RecordFailureReport::Plain("Aces Data File Error EOR Check = "));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Aces Data File Error EOR Check = EOF Record Number 3",
                                               "C:\\Aces.txt Total Records: 4 Lines Per Record: 2"}));

  // A reader taking the lines whole gets nothing after the "EOF" either.
  RecordFileReader whole(ctx);
  ASSERT_TRUE(whole.Open("C:\\Aces.txt", false));
  std::vector<std::string> lines;
  std::string line;
  while (whole.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Ball", "EOR", "Mannock", "EOR", "EOF"}));
}

TEST_F(ReaderTest, FileOverTheCapIsRefusedBeforeItsFirstLine) {
  folder.Write("Big.txt", "1\r\n1\r\nEOR\r\n");
  std::filesystem::resize_file(folder.Path() / "Big.txt", kMaxDataFileBytes + 1);
  drav::ShellFieldsByHand(t.ctx.shell).GRecordLinesPerRecord = "prev";
  RecordFileReader reader(ctx);
  EXPECT_FALSE(reader.Open("C:\\Big.txt", false));
  reader.ReportFailure(RecordFailureReport::Plain("Test File Error EOR Check = "));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Test File Error EOR Check =  Record Number 0",
                                               "C:\\Big.txt Total Records:  Lines Per Record: prev"}));
  // At the cap it is still read.
  std::filesystem::resize_file(folder.Path() / "Big.txt", kMaxDataFileBytes);
  RecordFileReader atCap(ctx);
  ASSERT_TRUE(atCap.Open("C:\\Big.txt", false));
  EXPECT_EQ(atCap.ReadRecord(), RecordRead::kDone);
  EXPECT_TRUE(atCap.RecordEndsWell());
}

// The squadron history scrambled once and checked in as bytes.
std::string KnownRecordFile() {
  std::ifstream in(
      std::filesystem::path(DRAV_SOURCE_DIR) / "tests/manager/base/fixtures/known/No56Squadron.scrambled.txt",
      std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(ReaderTest, KnownScrambledFileReads) {
  folder.Write("Known/No56Squadron.txt", KnownRecordFile());
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\Known\\No56Squadron.txt", true, "No56Squadron"));
  ASSERT_EQ(reader.Count(), 2);
  ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  EXPECT_EQ(reader.Field(3),
            "Estr\xE9"
            "e Blanchemaison");
  EXPECT_TRUE(reader.RecordEndsWell());
}

TEST_F(ReaderTest, DamagedScrambledLineFailsWithTheReport) {
  const std::string good = KnownRecordFile();
  // Offsets of the lines: 0 marker, 1 count, 2 lines per record, 3.. records of 8 lines.
  std::vector<std::size_t> starts{0};
  for (std::size_t p = good.find("\r\n"); p != std::string::npos; p = good.find("\r\n", p + 2))
    starts.push_back(p + 2);
  const std::string p = "C:\\Known\\No56Squadron.txt ";
  struct Case {
    const char* name;
    std::size_t line;
    std::size_t offset;  // within the line
    char byte;
    bool refused;
    std::vector<std::string> texts;
  } cases[] = {
      {"marker: separator changed",
       0,
       2,
       '\x80',
       true,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records:  Lines Per Record: prev"}},
      {"count: digit made lower case",
       1,
       1,
       'f',
       false,
       {"Test File Error EOR Check =  Record Number 0", p + "Total Records:  Lines Per Record: prev"}},
      {"first field: separator dropped for a digit",
       3,
       2,
       '5',
       false,
       {"Test File Error EOR Check =  Record Number 1", p + "Total Records: 2 Lines Per Record: 8"}},
      {"second record: leading zero",
       13,
       0,
       '0',
       false,
       {"Test File Error EOR Check = EOR Record Number 2", p + "Total Records: 2 Lines Per Record: 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    bad[starts[c.line] + c.offset] = c.byte;
    ASSERT_NE(bad, good);
    folder.Write("Known/No56Squadron.txt", bad);
    t.dialogs->Clear();
    drav::ShellFieldsByHand(t.ctx.shell).GRecordLinesPerRecord = "prev";
    RecordFileReader reader(ctx);
    bool whole = false;
    if (reader.Open("C:\\Known\\No56Squadron.txt", true, "No56Squadron")) {
      whole = true;
      for (int r = 1; r <= reader.Count() && whole; ++r)
        whole = reader.ReadRecord() == RecordRead::kDone && reader.RecordEndsWell();
    }
    EXPECT_FALSE(whole);
    EXPECT_EQ(reader.Refused(), c.refused);
    reader.ReportFailure(RecordFailureReport::Plain("Test File Error EOR Check = "));
    EXPECT_EQ(Texts(), c.texts);
  }
}

TEST_F(ReaderTest, FatalReportLogsSetsTheFlagAndAddsTheThirdBox) {
  folder.Write("CampaignData/Aces.txt", "2\r\n2\r\nBall\r\nEOR\r\nMannock\r\neor\r\n");
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\CampaignData\\Aces.txt", false));
  ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  ASSERT_TRUE(reader.RecordEndsWell());
  ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  ASSERT_FALSE(reader.RecordEndsWell());
  auto report = RecordFailureReport::Fatal("Aces Data File Error EOR Check = ", "CampaignManager",
                                           "SquadronAces", "Data File Error EOR Check = ");
  report.counterLabel = " Ace Record Number ";
  report.fatalMessage = " Fatal error reading file from CampaignManager (Aces) : ";
  reader.ReportFailure(report);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t.log->lines,
            (std::vector<std::string>{
                "!!!! FATAL ERROR!: CampaignManager SquadronAces : Data File Error EOR Check = eor Ace "
                "Record Number 2"}));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Aces Data File Error EOR Check = eor Ace Record Number 2",
                "C:\\CampaignData\\Aces.txt Total Records: 2 Lines Per Record: 2",
                " Fatal error reading file from CampaignManager (Aces) : C:\\CampaignData\\Aces.txt ",
            }));
  EXPECT_EQ(t.dialogs->Shown()[0].icon, MsgIcon::kCritical);
  EXPECT_EQ(t.dialogs->Shown()[2].icon, MsgIcon::kNone);

  // The default fatal texts.
  t.dialogs->Clear();
  t.log->lines.clear();
  RecordFileReader missing(ctx);
  EXPECT_FALSE(missing.Open("C:\\CampaignData\\Nothing.txt", false));
  missing.ReportFailure(
      RecordFailureReport::Fatal("HomeFieldData File Error EOR Check = ", "MissionBrief", "HomeFieldData"));
  EXPECT_EQ(t.log->lines,
            (std::vector<std::string>{
                "!!!! FATAL ERROR!: MissionBrief HomeFieldData : File Error EOR Check =  Record Number 0"}));
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[2], " Fatal error reading file : C:\\CampaignData\\Nothing.txt ");
}

TEST_F(ReaderTest, WarningReportForNews) {
  folder.Write("News.txt", "3\r\n3\r\nHeadline\r\nText\r\nEOR\r\nEOF\r\n");
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\News.txt", false));
  ASSERT_EQ(reader.ReadRecord({true, {}}), RecordRead::kDone);
  ASSERT_TRUE(reader.RecordEndsWell());
  ASSERT_EQ(reader.ReadRecord({true, {}}), RecordRead::kEndOfData);
  reader.ReportFailure(RecordFailureReport::Warning("Warning: General News File Error EOR Check = "));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Warning: General News File Error EOR Check = EOF Record Number 2",
                                      "C:\\News.txtTotal Records: 3 Lines Per Record: 3."}));
  EXPECT_EQ(t.dialogs->Shown()[0].icon, MsgIcon::kNone);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(ReaderTest, SharedBufferKeepsLinesBeyondAShorterRecord) {
  folder.Write("Long.txt", "1\r\n4\r\nA\r\nB\r\nC\r\nEOR\r\n");
  folder.Write("Short.txt", "1\r\n2\r\nX\r\nEOR\r\n");
  {
    RecordFileReader reader(ctx);
    ASSERT_TRUE(reader.Open("C:\\Long.txt", false));
    ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  }
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\Short.txt", false));
  ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[0], "X");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[1], "EOR");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[2], "C");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[3], "EOR");
  EXPECT_EQ(reader.Field(2), "");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLinesPerRecord, "2");
}

// A record cut short (a line that fails, or "EOF" among its lines) keeps the last record's later
// fields, in the reader and in GRecordLines, which keeps the lines read of it; both hold after the
// reader and its file's bytes are gone, plain and scrambled, the file in memory and streamed.
TEST_F(ReaderTest, RecordCutShortKeepsTheLastRecordsLaterFields) {
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const std::string first = "2\r\n3\r\nA1\r\nB1\r\nEOR\r\n";
  // Streamed: a file past the size read into memory whole, its bulk after the records (a
  // scrambled character takes two or three bytes).
  const auto bulk = [](std::size_t n) { return "\r\n" + std::string(n, 'x') + "\r\n"; };
  const std::size_t past = files::KeptFiles::kMaxFileBytes;
  struct Case {
    const char* name;
    std::string plain;
    bool scrambled;
    bool damageSecondLine;  // of the second record
    RecordRead read;
    std::vector<std::string> fields;
    std::vector<std::string> shared;
  } cases[] = {
      {"plain, file ends",
       first + "A2\r\n",
       false,
       false,
       RecordRead::kFailed,
       {"A2", "", "EOR"},
       {"A2", "B1", "EOR"}},
      {"plain, EOF",
       first + "A2\r\nEOF\r\nZ\r\n",
       false,
       false,
       RecordRead::kEndOfData,
       {"A2", "EOF", "EOR"},
       {"A2", "EOF", "EOR"}},
      {"plain streamed, EOF",
       first + "A2\r\nEOF\r\nZ" + bulk(past),
       false,
       false,
       RecordRead::kEndOfData,
       {"A2", "EOF", "EOR"},
       {"A2", "EOF", "EOR"}},
      {"scrambled, damaged line",
       first + "A2\r\nB2\r\nEOR\r\n",
       true,
       true,
       RecordRead::kFailed,
       {"A2", "", "EOR"},
       {"A2", "B1", "EOR"}},
      {"scrambled, EOF",
       first + "A2\r\nEOF\r\nZ\r\n",
       true,
       false,
       RecordRead::kEndOfData,
       {"A2", "EOF", "EOR"},
       {"A2", "EOF", "EOR"}},
      {"scrambled streamed, EOF",
       first + "A2\r\nEOF\r\nZ" + bulk(past / 2),
       true,
       false,
       RecordRead::kEndOfData,
       {"A2", "EOF", "EOR"},
       {"A2", "EOF", "EOR"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.plain;
    std::string damaged;
    if (c.scrambled) {
      bytes = EncodeFile(c.plain, ScrambledKind::kRecord, "Cut", keys).bytes;
      ASSERT_FALSE(bytes.empty());
      if (c.damageSecondLine) {
        // Lines: marker, count, lines per record, three of the first record, then the second's.
        std::size_t at = 0;
        for (int line = 0; line < 7; ++line) at = bytes.find("\r\n", at) + 2;
        const std::size_t lineEnd = bytes.find("\r\n", at);
        bytes[lineEnd - 1] = 'G';  // its last separator
        damaged = bytes.substr(at, lineEnd - at);
        c.fields[1] = damaged;  // a damaged line stays as it stood in the file
      }
    }
    folder.Write("Cut.txt", bytes);
    {
      RecordFileReader reader(ctx);
      ASSERT_TRUE(reader.Open("C:\\Cut.txt", c.scrambled, "Cut"));
      ASSERT_EQ(reader.ReadRecord(), RecordRead::kDone);
      ASSERT_TRUE(reader.RecordEndsWell());
      ASSERT_EQ(reader.ReadRecord(), c.read);
      EXPECT_EQ(reader.Lines(), c.fields);
      reader.Close();
      for (int k = 0; k < 3; ++k) EXPECT_EQ(reader.Field(k), c.fields[static_cast<std::size_t>(k)]) << k;
    }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[k], c.shared[k]) << k;
  }
}

TEST_F(ReaderTest, ReadersKeepTheirOwnScramblerState) {
  // A second scrambled file read in the middle of the first leaves the first readable.
  RecordFileReader outer(ctx);
  ASSERT_TRUE(outer.Open("C:\\Fixtures\\No56Squadron.txt", true, "No56Squadron"));
  ASSERT_EQ(outer.ReadRecord(), RecordRead::kDone);
  {
    RecordFileReader inner(ctx);
    ASSERT_TRUE(inner.Open("C:\\Fixtures\\No56Squadron.txt", true, "No56Squadron"));
    ASSERT_EQ(inner.ReadRecord(), RecordRead::kDone);
  }
  ASSERT_EQ(outer.ReadRecord(), RecordRead::kDone);
  EXPECT_EQ(outer.Field(4), "S.E.5a");
  EXPECT_TRUE(outer.RecordEndsWell());
}

TEST_F(ReaderTest, ReportNamesItsOwnFileAfterAnotherReaderRanInBetween) {
  // A squadron search that checks an aircraft file between two of its records, then fails.
  folder.Write("Outer.txt", "2\r\n2\r\nA\r\nEOR\r\nB\r\neor\r\n");
  folder.Write("Inner.txt", "1\r\n5\r\n1\r\n2\r\n3\r\n4\r\nEOR\r\n");
  RecordFileReader outer(ctx);
  ASSERT_TRUE(outer.Open("C:\\Outer.txt", false));
  ASSERT_EQ(outer.ReadRecord(), RecordRead::kDone);
  ASSERT_TRUE(outer.RecordEndsWell());
  {
    RecordFileReader inner(ctx);
    ASSERT_TRUE(inner.Open("C:\\Inner.txt", false));
    ASSERT_EQ(inner.ReadRecord(), RecordRead::kDone);
  }
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLinesPerRecord, "5");
  ASSERT_EQ(outer.ReadRecord(), RecordRead::kDone);
  ASSERT_FALSE(outer.RecordEndsWell());
  outer.ReportFailure(RecordFailureReport::Plain("Squadron Data File Error EOR Check = "));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Squadron Data File Error EOR Check = eor Record Number 2",
                                               "C:\\Outer.txt Total Records: 2 Lines Per Record: 2"}));
}

TEST_F(ReaderTest, YieldRunsAfterEveryLineAndRecord) {
  folder.Write("Y.txt", "2\r\n2\r\na\r\nEOR\r\nb\r\nEOR\r\n");
  RecordFileReader reader(ctx);
  ASSERT_TRUE(reader.Open("C:\\Y.txt", false));
  int calls = 0;
  RecordReadOptions options;
  options.yield = [&] { ++calls; };
  ASSERT_EQ(reader.ReadRecord(options), RecordRead::kDone);
  ASSERT_EQ(reader.ReadRecord(options), RecordRead::kDone);
  EXPECT_EQ(calls, 6);
}

TEST_F(ReaderTest, ReaderInAYieldLeavesGRecordLinesAsReadInThatOrder) {
  // The yield after a record's first line reads another file's record into GRecordLines; the
  // first record's later lines then go over it line by line.
  folder.Write("Outer.txt", "1\r\n3\r\nA\r\nB\r\nEOR\r\n");
  folder.Write("Inner.txt", "1\r\n2\r\nX\r\nY\r\n");
  RecordFileReader outer(ctx);
  ASSERT_TRUE(outer.Open("C:\\Outer.txt", false));
  bool innerRead = false;
  RecordReadOptions options;
  options.yield = [&] {
    if (std::exchange(innerRead, true)) return;
    RecordFileReader inner(ctx);
    ASSERT_TRUE(inner.Open("C:\\Inner.txt", false));
    ASSERT_EQ(inner.ReadRecord(), RecordRead::kDone);
  };
  ASSERT_EQ(outer.ReadRecord(options), RecordRead::kDone);
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[0], "X");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[1], "B");
  EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[2], "EOR");
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"A", "B", "EOR"}));
}

}  // namespace
