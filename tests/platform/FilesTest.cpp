#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QString>
#include <QTemporaryDir>

#include "platform/files/FileSystem.h"
#include "platform/files/Win1252.h"

using namespace drav::files;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = fs::path(dir_.path().toStdString());
    fsys_.resolver().addMapping("C:\\VED3\\", root_);
  }
  void put(const fs::path& rel, const std::string& bytes) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string get(const fs::path& rel) {
    std::ifstream in(root_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void makeReadOnly(const fs::path& rel) {
    fs::permissions(root_ / rel, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  QTemporaryDir dir_;
  fs::path root_;
  FileSystem fsys_;
};

}  // namespace

TEST_F(FilesTest, PathsResolveWithoutRegardToCaseInEveryComponent) {
  put("campaigns/campaigndata/NATIONS.txt", "x");
  put("Campaigns/CampaignData/Nations.txt", "exact");
  put("sounds/Button1.WAV", "w");
  // Exact case wins over the other spellings.
  EXPECT_EQ(get(fs::relative(fsys_.realPath("C:\\VED3\\Campaigns\\CampaignData\\Nations.txt").value, root_)),
            "exact");
  // Several near matches, none exact: the first in sorted order ("Campaigns" < "campaigns").
  EXPECT_EQ(fsys_.realPath("c:\\ved3\\CAMPAIGNS\\campaigndata\\nations.txt").value,
            root_ / "Campaigns/CampaignData/Nations.txt");
  EXPECT_TRUE(fsys_.FileExists("C:\\VED3\\Sounds\\button1.wav"));
  EXPECT_TRUE(fsys_.FileExists("C:/VED3//sounds\\BUTTON1.wav"));
  EXPECT_TRUE(fsys_.FolderExists("C:\\VED3\\SOUNDS\\"));
  EXPECT_FALSE(fsys_.FileExists("C:\\VED3\\Sounds"));
  // A missing tail keeps its spelling under the resolved head.
  EXPECT_EQ(fsys_.realPath("C:\\VED3\\SOUNDS\\New\\File.txt").value, root_ / "sounds/New/File.txt");
  // Unmapped drive paths are refused, not guessed.
  EXPECT_EQ(fsys_.realPath("D:\\Other\\x.txt").status.code(), FileError::InvalidPath);
  EXPECT_FALSE(fsys_.FileExists("D:\\Other\\x.txt"));
  // Windows-1252 names reach the disk as UTF-8.
  put("Pilots/M\xC3\xBCller.txt", "m");
  EXPECT_TRUE(fsys_.FileExists("C:\\VED3\\pilots\\m\xDCLLER.TXT"));
  EXPECT_EQ(fsys_.ListFiles("C:\\VED3\\Pilots").value, std::vector<std::string>{"M\xFCller.txt"});
}

TEST_F(FilesTest, ReadsCrLfAndLfAndKeepsEveryByte) {
  std::string bytes = "one\r\ntwo\nthr\ree\r\n\r\nlast \x80\xFF\x01";
  bytes.push_back('\0');
  bytes += "z";
  put("a.txt", bytes);
  const auto lines = fsys_.ReadLines("C:\\VED3\\A.TXT");
  ASSERT_TRUE(lines) << lines.status.message();
  std::string last = "last \x80\xFF\x01";
  last.push_back('\0');
  last += "z";
  EXPECT_EQ(lines.value, (std::vector<std::string>{"one", "two", "thr\ree", "", last}));
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\missing.txt").status.code(), FileError::NotFound);
}

TEST_F(FilesTest, HugeLineIsRefusedNotCrashed) {
  // Over the line cap, under the whole-file cap.
  put("big.txt", std::string(2 * kDefaultMaxLineBytes, 'x') + "\r\nnext\r\n");
  const auto lines = fsys_.ReadLines("C:\\VED3\\big.txt");
  EXPECT_EQ(lines.status.code(), FileError::LineTooLong);
  TextReader reader;
  ASSERT_TRUE(fsys_.OpenTextFile("C:\\VED3\\big.txt", reader, 16));
  std::string line;
  EXPECT_EQ(reader.readLine(line).code(), FileError::LineTooLong);
  ASSERT_TRUE(reader.readLine(line));  // the stream stays on the next line
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(reader.atEndOfStream());
  EXPECT_FALSE(reader.readLine(line));
}

TEST_F(FilesTest, WritersUseCrLfAndRoundTripWindows1252) {
  std::string text;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') text.push_back(static_cast<char>(b));
  ASSERT_TRUE(fsys_.WriteLinesAtomic("C:\\VED3\\out.txt", {"a", text}));
  EXPECT_EQ(get("out.txt"), "a\r\n" + text + "\r\n");
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\OUT.txt").value, (std::vector<std::string>{"a", text}));

  TextWriter log;
  ASSERT_TRUE(fsys_.CreateTextFile("C:\\VED3\\log.txt", log, TextWriter::Mode::Create));
  ASSERT_TRUE(log.writeLine("--first"));
  ASSERT_TRUE(log.close());
  ASSERT_TRUE(fsys_.CreateTextFile("C:\\VED3\\LOG.txt", log, TextWriter::Mode::Append));
  ASSERT_TRUE(log.writeLine("**second"));
  ASSERT_TRUE(log.close());
  EXPECT_EQ(get("log.txt"), "--first\r\n**second\r\n");

  // Display conversion: every byte maps to one character and back.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(fromQString(toQString(all)), all);
  EXPECT_EQ(utf8ToWin1252(win1252ToUtf8(all)), all);
  EXPECT_EQ(toQString("\x80 \x9C"), QString::fromUtf8("\u20AC \u0153"));
  EXPECT_EQ(fromQString(QString::fromUtf8("\u4E2D")), "?");
}

TEST_F(FilesTest, AtomicRewriteFailureLeavesTheOldFile) {
  put("Pilots/Dossier.txt", "old\r\n");
  for (RewriteStep step :
       {RewriteStep::CreateTemp, RewriteStep::Write, RewriteStep::Sync, RewriteStep::Rename}) {
    fsys_.setRewriteFault([step](RewriteStep s) { return s == step; });
    const FileStatus status = fsys_.WriteLinesAtomic("C:\\VED3\\pilots\\dossier.txt", {"new"});
    EXPECT_FALSE(status) << static_cast<int>(step);
    EXPECT_EQ(get("Pilots/Dossier.txt"), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Pilots"), {}), 1) << "temporary file left";
  }
  fsys_.setRewriteFault({});
  ASSERT_TRUE(fsys_.WriteLinesAtomic("C:\\VED3\\pilots\\dossier.txt", {"new"}));
  EXPECT_EQ(get("Pilots/Dossier.txt"), "new\r\n");  // written under the existing spelling
  // A missing folder and a read-only target are failures, never silent successes.
  EXPECT_EQ(fsys_.WriteAllAtomic("C:\\VED3\\NoSuch\\x.txt", "x").code(), FileError::NotFound);
  makeReadOnly("Pilots/Dossier.txt");
  EXPECT_EQ(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Dossier.txt", "x").code(), FileError::AccessDenied);
  EXPECT_EQ(get("Pilots/Dossier.txt"), "new\r\n");
}

TEST_F(FilesTest, CopyDeleteAndListFollowTheFileSystemObject) {
  put("P/targets/b.TXT", "b");
  put("P/targets/a.txt", "a");
  put("P/targets/c.lcf", "c");
  put("SIM/Targets/A.txt", "old a");
  fs::create_directories(root_ / "Empty");
  ASSERT_TRUE(fsys_.CopyFile("C:\\VED3\\P\\Targets\\*.txt", "C:\\VED3\\sim\\targets"));
  EXPECT_EQ(get("SIM/Targets/A.txt"), "a");  // replaced under its own spelling
  EXPECT_EQ(get("SIM/Targets/b.TXT"), "b");
  EXPECT_FALSE(fs::exists(root_ / "SIM/Targets/c.lcf"));
  EXPECT_EQ(fsys_.ListFiles("C:\\VED3\\SIM\\Targets").value, (std::vector<std::string>{"A.txt", "b.TXT"}));
  EXPECT_EQ(fsys_.ListFolders("C:\\VED3").value, (std::vector<std::string>{"Empty", "P", "SIM"}));

  struct Fail {
    const char* from;
    const char* to;
    FileError code;
  };
  const Fail fails[] = {{"C:\\VED3\\Nowhere\\*.txt", "C:\\VED3\\SIM", FileError::NotFound},
                        {"C:\\VED3\\Empty\\*.txt", "C:\\VED3\\SIM", FileError::NotFound},
                        {"C:\\VED3\\P\\targets\\*.txt", "C:\\VED3\\Nowhere", FileError::NotFound},
                        {"C:\\VED3\\P\\targets\\x.txt", "C:\\VED3\\SIM\\x.txt", FileError::NotFound},
                        {"C:\\VED3\\P\\targets\\a.txt", "C:\\VED3\\Nowhere\\a.txt", FileError::NotFound}};
  for (const auto& f : fails)
    EXPECT_EQ(fsys_.CopyFile(f.from, f.to).code(), f.code) << f.from << " -> " << f.to;

  // A read-only target stops the copy; files copied before it stay copied.
  put("SIM/Targets/b.TXT", "keep");
  makeReadOnly("SIM/Targets/b.TXT");
  put("P/targets/a.txt", "a2");
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\P\\targets\\*.txt", "C:\\VED3\\SIM\\Targets").code(),
            FileError::AccessDenied);
  EXPECT_EQ(get("SIM/Targets/A.txt"), "a2");
  EXPECT_EQ(get("SIM/Targets/b.TXT"), "keep");
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\P\\targets\\a.txt", "C:\\VED3\\SIM\\Targets\\a.txt", false).code(),
            FileError::AlreadyExists);

  // Deleting: read-only files need the force flag.
  EXPECT_EQ(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\B.txt").code(), FileError::AccessDenied);
  EXPECT_TRUE(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\*.TXT", true));
  EXPECT_TRUE(fsys_.ListFiles("C:\\VED3\\SIM\\Targets").value.empty());
  EXPECT_EQ(fsys_.DeleteFile("C:\\VED3\\SIM\\Targets\\*.zx", true).code(), FileError::NotFound);

  EXPECT_TRUE(fsys_.CreateFolder("C:\\VED3\\New"));
  EXPECT_EQ(fsys_.CreateFolder("C:\\VED3\\NEW").code(), FileError::AlreadyExists);
  EXPECT_EQ(fsys_.CreateFolder("C:\\VED3\\A\\B").code(), FileError::NotFound);
  EXPECT_TRUE(fsys_.CreateFolders("C:\\VED3\\A\\B"));
  EXPECT_TRUE(fsys_.FolderExists("C:\\VED3\\a\\b"));
}

TEST(Wildcard, MatchesWithoutRegardToCase) {
  EXPECT_TRUE(wildcardMatch("*.txt", "A.TXT"));
  EXPECT_TRUE(wildcardMatch("Busy?.bmp", "busy7.BMP"));
  EXPECT_FALSE(wildcardMatch("Busy?.bmp", "busy17.bmp"));
  EXPECT_TRUE(wildcardMatch("*", ""));
  EXPECT_FALSE(wildcardMatch("*.txt", "a.txt.bak"));
  EXPECT_TRUE(wildcardMatch("*a*b", "xxaxxb"));
}

TEST_F(FilesTest, PathsWithDotDotAreRefusedInEveryOperation) {
  // A secret outside the root, and codes from data that climb to it.
  const fs::path outside = root_.parent_path() / (root_.filename().string() + "-secret.txt");
  std::ofstream(outside, std::ios::binary) << "secret\r\n";
  const std::string climb = "C:\\VED3\\Campaigns\\..\\..\\" + outside.filename().string();
  put("Campaigns/Nations.txt", "x\r\n");
  const char* refused[] = {"C:\\VED3\\..\\x.txt", "C:\\VED3\\Campaigns\\..\\Campaigns\\Nations.txt",
                           "..\\x.txt",           "C:/VED3/a/../../b",
                           "/tmp/../etc/passwd",  ".."};
  for (const char* p : refused) {
    const auto r = fsys_.realPath(p);
    EXPECT_EQ(r.status.code(), FileError::InvalidPath) << p;
    EXPECT_NE(r.status.message().find(p), std::string::npos) << r.status.message();
  }
  EXPECT_EQ(fsys_.ReadLines(climb).status.code(), FileError::InvalidPath);
  EXPECT_EQ(fsys_.ReadAll(climb).status.code(), FileError::InvalidPath);
  EXPECT_FALSE(fsys_.FileExists(climb));
  TextReader reader;
  EXPECT_EQ(fsys_.OpenTextFile(climb, reader).code(), FileError::InvalidPath);
  EXPECT_EQ(fsys_.WriteAllAtomic(climb, "overwritten").code(), FileError::InvalidPath);
  EXPECT_EQ(fsys_.CopyFile("C:\\VED3\\Campaigns\\Nations.txt", climb).code(), FileError::InvalidPath);
  EXPECT_EQ(fsys_.DeleteFile(climb, true).code(), FileError::InvalidPath);
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret\r\n");
  fs::remove(outside);
  // Names that only contain dots stay ordinary names.
  put("Campaigns/a..b/...", "ok\r\n");
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\Campaigns\\a..b\\...").value, std::vector<std::string>{"ok"});
}

TEST_F(FilesTest, FilesOverTheSizeCapAreReadFailures) {
  put("big.txt", "");
  fs::resize_file(root_ / "big.txt", kMaxFileBytes + 1);  // sparse: nothing is written to disk
  EXPECT_EQ(fsys_.ReadAll("C:\\VED3\\big.txt").status.code(), FileError::TooLarge);
  EXPECT_EQ(fsys_.ReadLines("C:\\VED3\\big.txt").status.code(), FileError::TooLarge);
  TextReader reader;
  const FileStatus opened = fsys_.OpenTextFile("C:\\VED3\\big.txt", reader);
  EXPECT_EQ(opened.code(), FileError::TooLarge);
  EXPECT_NE(opened.message().find("big.txt"), std::string::npos);
}

TEST_F(FilesTest, GoodSaveClearsTheTargetsStaleTemporaryFiles) {
  // Left by saves killed half-way, with a neighbour's temporary file and look-alikes that stay.
  const char* stale[] = {".Pilot1Dossier.txt.tmp-a1B2c3", ".Pilot1Dossier.txt.tmp-XyZ789"};
  const char* kept[] = {".Pilot2Dossier.txt.tmp-a1B2c3", ".Pilot1Dossier.txt.tmp-a1B2c",
                        ".Pilot1Dossier.txt.tmp-a1B2c3x", "Pilot1Dossier.txt.tmp-a1B2c3",
                        ".Pilot1Dossier.txt.bak"};
  for (const char* n : stale) put(fs::path("Pilots") / n, "half");
  for (const char* n : kept) put(fs::path("Pilots") / n, "other");
  put("Pilots/Pilot1Dossier.txt", "old\r\n");
  // A failed save clears nothing.
  fsys_.setRewriteFault([](RewriteStep s) { return s == RewriteStep::Rename; });
  EXPECT_FALSE(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Pilot1Dossier.txt", "new\r\n"));
  for (const char* n : stale) EXPECT_TRUE(fs::exists(root_ / "Pilots" / n)) << n;
  fsys_.setRewriteFault({});
  ASSERT_TRUE(fsys_.WriteAllAtomic("C:\\VED3\\Pilots\\Pilot1Dossier.txt", "new\r\n"));
  EXPECT_EQ(get("Pilots/Pilot1Dossier.txt"), "new\r\n");
  for (const char* n : stale) EXPECT_FALSE(fs::exists(root_ / "Pilots" / n)) << n;
  for (const char* n : kept) EXPECT_EQ(get(fs::path("Pilots") / n), "other") << n;
}
