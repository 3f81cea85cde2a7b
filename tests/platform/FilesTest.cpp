#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <QString>
#include <QTemporaryDir>

#include "platform/files/FileSystem.h"
#include "platform/files/Win1252.h"

using namespace drav;

using namespace drav::files;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = fs::path(dir_.path().toStdString());
    fsys_.Resolver().AddMapping("C:\\VED3\\", root_);
  }
  void Put(const fs::path& rel, const std::string& bytes) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string Get(const fs::path& rel) {
    std::ifstream in(root_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void MakeReadOnly(const fs::path& rel) {
    fs::permissions(root_ / rel, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  QTemporaryDir dir_;
  fs::path root_;
  FileSystem fsys_;
};

}  // namespace

TEST_F(FilesTest, PathsResolveWithoutRegardToCaseInEveryComponent) {
  Put("campaigns/campaigndata/NATIONS.txt", "x");
  Put("Campaigns/CampaignData/Nations.txt", "exact");
  Put("sounds/Button1.WAV", "w");
  // Exact case wins over the other spellings.
  EXPECT_EQ(Get(fs::relative(fsys_.RealPath("C:\\VED3\\Campaigns\\CampaignData\\Nations.txt").value, root_)),
            "exact");
  // Several near matches, none exact: the first in sorted order ("Campaigns" < "campaigns").
  EXPECT_EQ(fsys_.RealPath("c:\\ved3\\CAMPAIGNS\\campaigndata\\nations.txt").value,
            root_ / "Campaigns/CampaignData/Nations.txt");
  EXPECT_TRUE(fsys_.FileExists("C:\\VED3\\Sounds\\button1.wav"));
  EXPECT_TRUE(fsys_.FileExists("C:/VED3//sounds\\BUTTON1.wav"));
  EXPECT_TRUE(fsys_.FolderExists("C:\\VED3\\SOUNDS\\"));
  EXPECT_FALSE(fsys_.FileExists("C:\\VED3\\Sounds"));
  // A missing tail keeps its spelling under the resolved head.
  EXPECT_EQ(fsys_.RealPath("C:\\VED3\\SOUNDS\\New\\File.txt").value, root_ / "sounds/New/File.txt");
  // Unmapped drive paths are refused, not guessed.
  EXPECT_EQ(fsys_.RealPath("D:\\Other\\x.txt").status.Code(), FileError::kInvalidPath);
  EXPECT_FALSE(fsys_.FileExists("D:\\Other\\x.txt"));
  // Windows-1252 names reach the disk as UTF-8.
  Put("Pilots/M\xC3\xBCller.txt", "m");
  EXPECT_TRUE(fsys_.FileExists("C:\\VED3\\pilots\\m\xDCLLER.TXT"));
  EXPECT_EQ(fsys_.ListFiles("C:\\VED3\\Pilots").value, std::vector<std::string>{"M\xFCller.txt"});
}

TEST_F(FilesTest, ReadsCrLfAndLfAndKeepsEveryByte) {
  std::string bytes = "one\r\ntwo\nthr\ree\r\n\r\nlast \x80\xFF\x01";
  bytes.push_back('\0');
  bytes += "z";
  Put("a.txt", bytes);
  const auto lines = fsys_.ReadLines("C:\\VED3\\A.TXT");
  ASSERT_TRUE(lines) << lines.status.Message();
  std::string last = "last \x80\xFF\x01";
  last.push_back('\0');
  last += "z";
  EXPECT_EQ(lines.value, (std::vector<std::string>{"one", "two", "thr\ree", "", last}));
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\missing.txt").status.Code(), FileError::kNotFound);
}

TEST_F(FilesTest, HugeLineIsRefusedNotCrashed) {
  // Over the line cap, under the whole-file cap.
  Put("big.txt", std::string(2 * kDefaultMaxLineBytes, 'x') + "\r\nnext\r\n");
  const auto lines = fsys_.ReadLines("C:\\VED3\\big.txt");
  EXPECT_EQ(lines.status.Code(), FileError::kLineTooLong);
  TextReader reader;
  ASSERT_TRUE(fsys_.OpenTextFile("C:\\VED3\\big.txt", reader, 16));
  std::string line;
  EXPECT_EQ(reader.ReadLine(line).Code(), FileError::kLineTooLong);
  ASSERT_TRUE(reader.ReadLine(line));  // the stream stays on the next line
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(reader.AtEndOfStream());
  EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(FilesTest, LinesOfEveryLengthReadAlikeFromDiskAndFromMemory) {
  // Lengths 0 to 40 with CR LF and LF ends, over several of the disk reader's 64 KB windows, so
  // that lines and their CR LF pairs straddle window ends at every offset.
  std::vector<std::string> expected;
  std::string bytes;
  for (int n = 0; bytes.size() < 200'000; ++n) {
    std::string line(static_cast<std::size_t>(n % 41), static_cast<char>('a' + n % 26));
    if (n % 7 == 3 && line.size() >= 2) line[0] = '\r';  // a lone CR inside a line is data
    expected.push_back(line);
    bytes += line + (n % 3 == 0 ? "\n" : "\r\n");
  }
  Put("lines.txt", bytes);
  const auto check = [&](TextReader& reader, const char* how) {
    std::string line;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const FileStatus status = reader.ReadLine(line);
      ASSERT_TRUE(status) << how << " line " << k << ": " << status.Message();
      ASSERT_EQ(line, expected[k]) << how << " line " << k;
    }
    EXPECT_TRUE(reader.AtEndOfStream()) << how;
  };
  TextReader disk;
  ASSERT_TRUE(disk.Open(root_ / "lines.txt"));
  check(disk, "disk");
  TextReader memory;
  ASSERT_TRUE(memory.OpenBytes(std::make_shared<const std::string>(bytes), root_ / "lines.txt"));
  check(memory, "memory");
}

TEST_F(FilesTest, WritersUseCrLfAndRoundTripWindows1252) {
  std::string text;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') text.push_back(static_cast<char>(b));
  ASSERT_TRUE(fsys_.WriteLinesAtomic("C:\\VED3\\out.txt", {"a", text}));
  EXPECT_EQ(Get("out.txt"), "a\r\n" + text + "\r\n");
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\OUT.txt").value, (std::vector<std::string>{"a", text}));

  TextWriter log;
  ASSERT_TRUE(fsys_.CreateTextFile("C:\\VED3\\log.txt", log, TextWriter::Mode::kCreate));
  ASSERT_TRUE(log.WriteLine("--first"));
  ASSERT_TRUE(log.Close());
  ASSERT_TRUE(fsys_.CreateTextFile("C:\\VED3\\LOG.txt", log, TextWriter::Mode::kAppend));
  ASSERT_TRUE(log.WriteLine("**second"));
  ASSERT_TRUE(log.Close());
  EXPECT_EQ(Get("log.txt"), "--first\r\n**second\r\n");

  // Display conversion: every byte maps to one character and back.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(FromQString(ToQString(all)), all);
  EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
  EXPECT_EQ(ToQString("\x80 \x9C"), QString::fromUtf8("\u20AC \u0153"));
  EXPECT_EQ(FromQString(QString::fromUtf8("\u4E2D")), "?");
}

TEST_F(FilesTest, AtomicRewriteFailureLeavesTheOldFile) {
  Put("Pilots/Dossier.txt", "old\r\n");
  for (RewriteStep step :
       {RewriteStep::kCreateTemp, RewriteStep::kWrite, RewriteStep::kSync, RewriteStep::kRename}) {
    fsys_.SetRewriteFault([step](RewriteStep s) { return s == step; });
    const FileStatus status = fsys_.WriteLinesAtomic("C:\\VED3\\pilots\\dossier.txt", {"new"});
    EXPECT_FALSE(status) << static_cast<int>(step);
    EXPECT_EQ(Get("Pilots/Dossier.txt"), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Pilots"), {}), 1) << "temporary file left";
  }
  fsys_.SetRewriteFault({});
  ASSERT_TRUE(fsys_.WriteLinesAtomic("C:\\VED3\\pilots\\dossier.txt", {"new"}));
  EXPECT_EQ(Get("Pilots/Dossier.txt"), "new\r\n");  // written under the existing spelling
  // A missing folder and a read-only target are failures, never silent successes.
  EXPECT_EQ(fsys_.WriteAllAtomic("C:\\VED3\\NoSuch\\x.txt", "x").Code(), FileError::kNotFound);
  MakeReadOnly("Pilots/Dossier.txt");
  EXPECT_EQ(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Dossier.txt", "x").Code(), FileError::kAccessDenied);
  EXPECT_EQ(Get("Pilots/Dossier.txt"), "new\r\n");
}

TEST_F(FilesTest, CopyDeleteAndListFollowTheFileSystemObject) {
  Put("P/targets/b.TXT", "b");
  Put("P/targets/a.txt", "a");
  Put("P/targets/c.lcf", "c");
  Put("SIM/Targets/A.txt", "old a");
  fs::create_directories(root_ / "Empty");
  ASSERT_TRUE(fsys_.CopyFile("C:\\VED3\\P\\Targets\\*.txt", "C:\\VED3\\sim\\targets"));
  EXPECT_EQ(Get("SIM/Targets/A.txt"), "a");  // replaced under its own spelling
  EXPECT_EQ(Get("SIM/Targets/b.TXT"), "b");
  EXPECT_FALSE(fs::exists(root_ / "SIM/Targets/c.lcf"));
  EXPECT_EQ(fsys_.ListFiles("C:\\VED3\\SIM\\Targets").value, (std::vector<std::string>{"A.txt", "b.TXT"}));
  EXPECT_EQ(fsys_.ListFolders("C:\\VED3").value, (std::vector<std::string>{"Empty", "P", "SIM"}));

  struct Fail {
    const char* from;
    const char* to;
    FileError code;
  };
  const Fail fails[] = {{"C:\\VED3\\Nowhere\\*.txt", "C:\\VED3\\SIM", FileError::kNotFound},
                        {"C:\\VED3\\Empty\\*.txt", "C:\\VED3\\SIM", FileError::kNotFound},
                        {"C:\\VED3\\P\\targets\\*.txt", "C:\\VED3\\Nowhere", FileError::kNotFound},
                        {"C:\\VED3\\P\\targets\\x.txt", "C:\\VED3\\SIM\\x.txt", FileError::kNotFound},
                        {"C:\\VED3\\P\\targets\\a.txt", "C:\\VED3\\Nowhere\\a.txt", FileError::kNotFound}};
  for (const auto& f : fails)
    EXPECT_EQ(fsys_.CopyFile(f.from, f.to).Code(), f.code) << f.from << " -> " << f.to;

  // A read-only target stops the copy; files copied before it stay copied.
  Put("SIM/Targets/b.TXT", "keep");
  MakeReadOnly("SIM/Targets/b.TXT");
  Put("P/targets/a.txt", "a2");
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\P\\targets\\*.txt", "C:\\VED3\\SIM\\Targets").Code(),
            FileError::kAccessDenied);
  EXPECT_EQ(Get("SIM/Targets/A.txt"), "a2");
  EXPECT_EQ(Get("SIM/Targets/b.TXT"), "keep");
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\P\\targets\\a.txt", "C:\\VED3\\SIM\\Targets\\a.txt", false).Code(),
            FileError::kAlreadyExists);

  // Deleting: read-only files need the force flag.
  EXPECT_EQ(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\B.txt").Code(), FileError::kAccessDenied);
  EXPECT_TRUE(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\*.TXT", true));
  EXPECT_TRUE(fsys_.ListFiles("C:\\VED3\\SIM\\Targets").value.empty());
  EXPECT_EQ(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\*.zx", true).Code(), FileError::kNotFound);

  EXPECT_TRUE(fsys_.CreateFolder("C:\\VED3\\New"));
  EXPECT_EQ(fsys_.CreateFolder("C:\\VED3\\NEW").Code(), FileError::kAlreadyExists);
  EXPECT_EQ(fsys_.CreateFolder("C:\\VED3\\A\\B").Code(), FileError::kNotFound);
  EXPECT_TRUE(fsys_.CreateFolders("C:\\VED3\\A\\B"));
  EXPECT_TRUE(fsys_.FolderExists("C:\\VED3\\a\\b"));
}

TEST(Wildcard, MatchesWithoutRegardToCase) {
  EXPECT_TRUE(WildcardMatch("*.txt", "A.TXT"));
  EXPECT_TRUE(WildcardMatch("Busy?.bmp", "busy7.BMP"));
  EXPECT_FALSE(WildcardMatch("Busy?.bmp", "busy17.bmp"));
  EXPECT_TRUE(WildcardMatch("*", ""));
  EXPECT_FALSE(WildcardMatch("*.txt", "a.txt.bak"));
  EXPECT_TRUE(WildcardMatch("*a*b", "xxaxxb"));
}

TEST_F(FilesTest, APathHoldingANulIsRefusedThoughTheNameBeforeItExists) {
  Put("Campaigns/Nations.txt", "x\r\n");
  const std::string cut = std::string("C:\\VED3\\Campaigns\\Nations.txt") + '\0' + "Group.txt";
  EXPECT_EQ(fsys_.RealPath(cut).status.Code(), FileError::kInvalidPath);
  EXPECT_FALSE(fsys_.FileExists(cut));
  EXPECT_EQ(fsys_.ReadLines(cut).status.Code(), FileError::kInvalidPath);
  EXPECT_EQ(fsys_.WriteAllAtomic(cut, "overwritten").Code(), FileError::kInvalidPath);
  EXPECT_EQ(Get("Campaigns/Nations.txt"), "x\r\n");
}

TEST_F(FilesTest, PathsWithDotDotAreRefusedInEveryOperation) {
  // A secret outside the root, and codes from data that climb to it.
  const fs::path outside = root_.parent_path() / (root_.filename().string() + "-secret.txt");
  std::ofstream(outside, std::ios::binary) << "secret\r\n";
  const std::string climb = "C:\\VED3\\Campaigns\\..\\..\\" + outside.filename().string();
  Put("Campaigns/Nations.txt", "x\r\n");
  const char* refused[] = {"C:\\VED3\\..\\x.txt", "C:\\VED3\\Campaigns\\..\\Campaigns\\Nations.txt",
                           "..\\x.txt",           "C:/VED3/a/../../b",
                           "/tmp/../etc/passwd",  ".."};
  for (const char* p : refused) {
    const auto r = fsys_.RealPath(p);
    EXPECT_EQ(r.status.Code(), FileError::kInvalidPath) << p;
    EXPECT_NE(r.status.Message().find(p), std::string::npos) << r.status.Message();
  }
  EXPECT_EQ(fsys_.ReadLines(climb).status.Code(), FileError::kInvalidPath);
  EXPECT_EQ(fsys_.ReadAll(climb).status.Code(), FileError::kInvalidPath);
  EXPECT_FALSE(fsys_.FileExists(climb));
  TextReader reader;
  EXPECT_EQ(fsys_.OpenTextFile(climb, reader).Code(), FileError::kInvalidPath);
  EXPECT_EQ(fsys_.WriteAllAtomic(climb, "overwritten").Code(), FileError::kInvalidPath);
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\Campaigns\\Nations.txt", climb).Code(), FileError::kInvalidPath);
  EXPECT_EQ(fsys_.DeleteFile(climb, true).Code(), FileError::kInvalidPath);
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret\r\n");
  fs::remove(outside);
  // Names that only contain dots stay ordinary names.
  Put("Campaigns/a..b/...", "ok\r\n");
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\Campaigns\\a..b\\...").value, std::vector<std::string>{"ok"});
}

TEST_F(FilesTest, FilesOverTheSizeCapAreReadFailures) {
  Put("big.txt", "");
  fs::resize_file(root_ / "big.txt", kMaxFileBytes + 1);  // sparse: nothing is written to disk
  EXPECT_EQ(fsys_.ReadAll("C:\\VED3\\big.txt").status.Code(), FileError::kTooLarge);
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\big.txt").status.Code(), FileError::kTooLarge);
  TextReader reader;
  const FileStatus opened = fsys_.OpenTextFile("C:\\VED3\\big.txt", reader);
  EXPECT_EQ(opened.Code(), FileError::kTooLarge);
  EXPECT_NE(opened.Message().find("big.txt"), std::string::npos);
}

TEST_F(FilesTest, GoodSaveClearsTheTargetsStaleTemporaryFiles) {
  // Left by saves killed half-way, with a neighbour's temporary file and look-alikes that stay.
  const char* stale[] = {".Pilot1Dossier.txt.tmp-a1B2c3", ".Pilot1Dossier.txt.tmp-XyZ789"};
  const char* kept[] = {".Pilot2Dossier.txt.tmp-a1B2c3", ".Pilot1Dossier.txt.tmp-a1B2c",
                        ".Pilot1Dossier.txt.tmp-a1B2c3x", "Pilot1Dossier.txt.tmp-a1B2c3",
                        ".Pilot1Dossier.txt.bak"};
  for (const char* n : stale) Put(fs::path("Pilots") / n, "half");
  for (const char* n : kept) Put(fs::path("Pilots") / n, "other");
  Put("Pilots/Pilot1Dossier.txt", "old\r\n");
  // A failed save clears nothing.
  fsys_.SetRewriteFault([](RewriteStep s) { return s == RewriteStep::kRename; });
  EXPECT_FALSE(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Pilot1Dossier.txt", "new\r\n"));
  for (const char* n : stale) EXPECT_TRUE(fs::exists(root_ / "Pilots" / n)) << n;
  fsys_.SetRewriteFault({});
  ASSERT_TRUE(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Pilot1Dossier.txt", "new\r\n"));
  EXPECT_EQ(Get("Pilots/Pilot1Dossier.txt"), "new\r\n");
  for (const char* n : stale) EXPECT_FALSE(fs::exists(root_ / "Pilots" / n)) << n;
  for (const char* n : kept) EXPECT_EQ(Get(fs::path("Pilots") / n), "other") << n;
}

TEST_F(FilesTest, CommitChangesEveryFileOrNone) {
  Put("Pilots/A.txt", "a1");
  Put("Pilots/B.txt", "b1");
  const std::vector<FileChange> changes{{"C:\\VED3\\Pilots\\A.txt", "a2"}, {"C:\\VED3\\Pilots\\B.txt", "b2"}};
  const std::string record = "C:\\VED3\\Pilots\\Commit.txt";
  auto count = [this] { return std::distance(fs::directory_iterator(root_ / "Pilots"), {}); };
  // A failure on any file before the record leaves both old and no temporary behind.
  for (RewriteStep step :
       {RewriteStep::kCreateTemp, RewriteStep::kWrite, RewriteStep::kSync, RewriteStep::kRename}) {
    int calls = 0;
    fsys_.SetRewriteFault(
        [&](RewriteStep s) { return s == step && (step == RewriteStep::kRename || ++calls > 1); });
    const CommitOutcome out = fsys_.CommitFiles(record, changes);
    EXPECT_FALSE(out.status) << static_cast<int>(step);
    EXPECT_FALSE(out.decided);
    EXPECT_EQ(Get("Pilots/A.txt") + Get("Pilots/B.txt"), "a1b1");
    EXPECT_EQ(count(), 2);
  }
  // Cut after the record: nothing moved yet, and the next start finishes it.
  fsys_.SetRewriteFault([](RewriteStep s) { return s == RewriteStep::kCommitRename; });
  const CommitOutcome cut = fsys_.CommitFiles(record, changes);
  EXPECT_TRUE(cut.decided);
  EXPECT_FALSE(cut.status);
  EXPECT_EQ(Get("Pilots/A.txt") + Get("Pilots/B.txt"), "a1b1");
  fsys_.SetRewriteFault({});
  ASSERT_TRUE(fsys_.FinishCommit(record, {}));
  EXPECT_EQ(Get("Pilots/A.txt") + Get("Pilots/B.txt"), "a2b2");
  EXPECT_EQ(count(), 2);
  // Temporaries without a record are a commit cut before it was decided: they go, the files stay.
  Put("Pilots/.A.txt.commit", "a3");
  ASSERT_TRUE(fsys_.FinishCommit(record, {"C:\\VED3\\Pilots\\A.txt"}));
  EXPECT_EQ(Get("Pilots/A.txt"), "a2");
  EXPECT_EQ(count(), 2);
  // A record cut between its last CR and line feed was not written whole: the same.
  Put("Pilots/.A.txt.commit", "a3");
  Put("Pilots/Commit.txt", "DRAV commit\r\nC:\\VED3\\Pilots\\A.txt\r\nend\r");
  ASSERT_TRUE(fsys_.FinishCommit(record, {"C:\\VED3\\Pilots\\A.txt"}));
  EXPECT_EQ(Get("Pilots/A.txt"), "a2");
  EXPECT_EQ(count(), 2);
  ASSERT_TRUE(fsys_.CommitFiles(record, changes).status);
}

// A file read once is kept in memory for the next reads; whichever way the program changes it next
// (each of its writing operations), the next read has the new bytes, never the kept ones. Every
// file here is kept at once although it just changed (no settle time): where the file system's
// clock ticks coarsely, a change of the same size within the same tick leaves the status as it was,
// and then only the program's forgetting of the files it writes shows the new bytes.
TEST_F(FilesTest, KeptFilesAreNeverServedAfterTheProgramChangesThem) {
  fsys_.Kept().SetSettleTime(std::chrono::nanoseconds(0));
  const std::string path = "C:\\VED3\\Data\\Aces.txt";
  auto read = [&] {
    const auto lines = fsys_.ReadLines(path);
    return lines ? lines.value : std::vector<std::string>{"failed"};
  };
  auto streamed = [&] {
    TextReader reader;
    std::string line;
    if (!fsys_.OpenTextFile("C:\\VED3\\DATA\\ACES.TXT", reader) || !reader.ReadLine(line))
      return std::string("failed");
    return line;
  };
  struct Change {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> seen;
  };
  const std::vector<std::string> failed{"failed"};
  const std::vector<std::string> next{"new1"};  // the same size as the old text
  const std::vector<Change> changes{
      {"atomic rewrite", [&] { ASSERT_TRUE(fsys_.WriteAllAtomic("C:\\VED3\\data\\aces.TXT", "new1\r\n")); },
       next},
      {"commit",
       [&] {
         ASSERT_TRUE(fsys_.CommitFiles("C:\\VED3\\Data\\Commit.txt", {{path, "new1\r\n"}}).status);
       },
       next},
      {"copy onto",
       [&] {
         Put("Other/Aces.txt", "new1\r\n");
         ASSERT_TRUE(fsys_.CopyFile("C:\\VED3\\Other\\Aces.txt", "C:\\VED3\\Data"));
       },
       next},
      {"wildcard copy",
       [&] {
         Put("Other/Aces.txt", "new1\r\n");
         ASSERT_TRUE(fsys_.CopyFile("C:\\VED3\\Other\\*.txt", "C:\\VED3\\Data"));
       },
       next},
      {"delete", [&] { ASSERT_TRUE(fsys_.DeleteFile(path)); }, failed},
      {"wildcard delete", [&] { ASSERT_TRUE(fsys_.DeleteFile("C:\\VED3\\Data\\A*.txt")); }, failed},
      {"folder delete", [&] { ASSERT_TRUE(fsys_.DeleteFolder("C:\\VED3\\Data")); }, failed},
      {"move away", [&] { ASSERT_TRUE(fsys_.MoveFile(path, "C:\\VED3\\Aces.txt")); }, failed},
      {"move in place",
       [&] {
         ASSERT_TRUE(fsys_.DeleteFile(path));
         Put("Other/Aces.txt", "new1\r\n");
         ASSERT_TRUE(fsys_.MoveFile("C:\\VED3\\Other\\Aces.txt", path));
       },
       next},
      {"text writer",
       [&] {
         TextWriter writer;
         ASSERT_TRUE(fsys_.CreateTextFile(path, writer, TextWriter::Mode::kCreate));
         ASSERT_TRUE(writer.WriteLine("new1"));
         ASSERT_TRUE(writer.Close());
       },
       next},
      {"text writer appending",
       [&] {
         TextWriter writer;
         ASSERT_TRUE(fsys_.CreateTextFile(path, writer, TextWriter::Mode::kAppend));
         ASSERT_TRUE(writer.WriteLine("new1"));
         ASSERT_TRUE(writer.Close());
       },
       {"old1", "new1"}},
  };
  for (const Change& c : changes) {
    fs::remove_all(root_ / "Data");
    fs::create_directories(root_ / "Data");
    Put("Data/Aces.txt", "old1\r\n");  // no sync, so that the change mostly falls in the same tick
    const auto hits = fsys_.Kept().Hits();
    EXPECT_EQ(read(), std::vector<std::string>{"old1"}) << c.what;
    EXPECT_EQ(streamed(), "old1") << c.what;
    EXPECT_EQ(fsys_.Kept().Hits(), hits + 1) << c.what << ": the file read was not kept";
    c.change();
    EXPECT_EQ(read(), c.seen) << c.what;
    EXPECT_EQ(streamed(), c.seen == failed ? "failed" : c.seen.front()) << c.what;
    EXPECT_EQ(fsys_.ReadAll(path).value, c.seen == failed ? "" : CrLfLines(c.seen)) << c.what;
  }
}

namespace {

// Runs `work` in a child process and waits until it ends by itself. The child makes only plain
// system calls, as a child of fork may.
bool InAnotherProcess(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);
  if (pid < 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Another program's writes of a file, each leaving it the same size as before.
bool RewriteInPlaceKeepingTheTime(const char* path, const char* bytes) {
  struct stat st {};
  if (::stat(path, &st) != 0) return false;
  const int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  const auto n = static_cast<ssize_t>(std::strlen(bytes));
  const bool written = ::write(fd, bytes, static_cast<std::size_t>(n)) == n;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  return ::close(fd) == 0 && written && ::utimensat(AT_FDCWD, path, times, 0) == 0;
}
bool SaveAtomically(const char* path, const char* temp, const char* bytes) {
  const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const auto n = static_cast<ssize_t>(std::strlen(bytes));
  const bool written = ::write(fd, bytes, static_cast<std::size_t>(n)) == n;
  return ::close(fd) == 0 && written && ::rename(temp, path) == 0;
}

}  // namespace

// Another process's change of a kept file shows in the file's status, even when the size stays and
// the modification time is put back: whether it rewrites the file in place, saves it atomically,
// deletes it or renames another file onto it, the next read has what it left.
TEST_F(FilesTest, KeptFilesFollowChangesByAnotherProcess) {
  // Read this long after its last change, a file is kept (the settle time is far above a tick of
  // the file system's clock, so later changes carry other times).
  constexpr auto kSettle = std::chrono::milliseconds(100);
  fsys_.Kept().SetSettleTime(kSettle);
  const std::string real = (root_ / "Dossier.txt").string();
  const std::string temp = (root_ / "Dossier.txt.other").string();
  const std::string other = (root_ / "Other.txt").string();
  struct Change {
    const char* what;
    std::function<bool()> change;  // run in the other process
    std::string seen;
  };
  const std::vector<Change> changes{
      {"in place", [&] { return RewriteInPlaceKeepingTheTime(real.c_str(), "new1"); }, "new1\r\n"},
      {"atomic save", [&] { return SaveAtomically(real.c_str(), temp.c_str(), "new1\r\n"); }, "new1\r\n"},
      {"delete", [&] { return ::unlink(real.c_str()) == 0; }, ""},
      {"rename onto", [&] { return ::rename(other.c_str(), real.c_str()) == 0; }, "new1\r\n"},
  };
  for (const Change& c : changes) {
    Put("Dossier.txt", "old1\r\n");
    Put("Other.txt", "new1\r\n");
    std::this_thread::sleep_for(kSettle + std::chrono::milliseconds(50));
    const auto hits = fsys_.Kept().Hits();
    EXPECT_EQ(fsys_.ReadAll("C:\\VED3\\dossier.txt").value, "old1\r\n") << c.what;
    EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\Dossier.txt").value, std::vector<std::string>{"old1"}) << c.what;
    EXPECT_EQ(fsys_.Kept().Hits(), hits + 1) << c.what << ": the settled file was not kept";
    ASSERT_TRUE(InAnotherProcess(c.change)) << c.what;
    const auto after = fsys_.ReadAll("C:\\VED3\\Dossier.txt");
    EXPECT_EQ(after.value, c.seen) << c.what;
    EXPECT_EQ(after.status.Ok(), !c.seen.empty()) << c.what;
    TextReader reader;
    std::string line;
    EXPECT_EQ(fsys_.OpenTextFile("C:\\VED3\\DOSSIER.TXT", reader) && reader.ReadLine(line), !c.seen.empty())
        << c.what;
    EXPECT_EQ(line, c.seen.empty() ? "" : "new1") << c.what;
  }
}

// A file changed moments ago is not kept at all, since a second change within one tick of the file
// system's clock could leave the same status: read just after another process wrote it and again
// after that process rewrote it in place (same size, time put back), it has the second bytes.
TEST_F(FilesTest, KeptFilesKeepNothingJustChanged) {
  const std::string real = (root_ / "Fresh.txt").string();
  const std::string temp = (root_ / "Fresh.txt.other").string();
  ASSERT_TRUE(InAnotherProcess([&] { return SaveAtomically(real.c_str(), temp.c_str(), "one1\r\n"); }));
  const auto hits = fsys_.Kept().Hits();
  EXPECT_EQ(fsys_.ReadAll("C:\\VED3\\Fresh.txt").value, "one1\r\n");
  ASSERT_TRUE(InAnotherProcess([&] { return RewriteInPlaceKeepingTheTime(real.c_str(), "two2"); }));
  EXPECT_EQ(fsys_.ReadAll("C:\\VED3\\Fresh.txt").value, "two2\r\n");
  ASSERT_TRUE(fsys_.WriteAllAtomic("C:\\VED3\\Fresh.txt", "tri3\r\n"));
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\Fresh.txt").value, std::vector<std::string>{"tri3"});
  ASSERT_TRUE(InAnotherProcess([&] { return RewriteInPlaceKeepingTheTime(real.c_str(), "for4"); }));
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\fresh.TXT").value, std::vector<std::string>{"for4"});
  EXPECT_EQ(fsys_.Kept().Hits(), hits);

  // Once settled, a file read from disk is kept and read from memory after that.
  fsys_.Kept().SetSettleTime(std::chrono::nanoseconds(0));
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\Fresh.txt").value, std::vector<std::string>{"for4"});
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\fresh.TXT").value, std::vector<std::string>{"for4"});
  EXPECT_EQ(fsys_.Kept().Hits(), hits + 1);
}

// While a read hold lives, a kept file opened again is served without a look-up on disk (so
// another program's deletion is not seen until the hold ends), a write through the file system is
// seen at once, and a file read only once is not remembered.
TEST_F(FilesTest, AReadHoldServesKeptFilesWithoutLookUpsUntilAWriteOrItsEnd) {
  fsys_.Kept().SetSettleTime(std::chrono::nanoseconds(0));
  Put("Data/Aces.txt", "old1\r\n");
  Put("Data/Once.txt", "one1\r\n");
  const std::string path = "C:\\VED3\\Data\\Aces.txt";
  auto firstLine = [&](const std::string& asked) {
    TextReader reader;
    std::string line;
    if (!fsys_.OpenTextFile(asked, reader) || !reader.ReadLine(line)) return std::string("failed");
    return line;
  };
  {
    const FileSystem::ReadHold hold(fsys_);
    EXPECT_EQ(firstLine(path), "old1");
    EXPECT_EQ(firstLine(path), "old1");  // from memory: remembered for the hold
    EXPECT_EQ(firstLine("C:\\VED3\\Data\\Once.txt"), "one1");
    fs::remove(root_ / "Data/Aces.txt");
    fs::remove(root_ / "Data/Once.txt");
    EXPECT_EQ(firstLine(path), "old1");
    EXPECT_EQ(firstLine("C:\\VED3\\Data\\Once.txt"), "failed");
    ASSERT_TRUE(fsys_.WriteAllAtomic("C:\\VED3\\Data\\Other.txt", "new1\r\n"));
    EXPECT_EQ(firstLine(path), "failed");
  }
  Put("Data/Aces.txt", "old1\r\n");
  {
    const FileSystem::ReadHold hold(fsys_);
    EXPECT_EQ(firstLine(path), "old1");
    EXPECT_EQ(firstLine(path), "old1");
  }
  fs::remove(root_ / "Data/Aces.txt");
  EXPECT_EQ(firstLine(path), "failed");
}
