#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/core/system/CrashCollector.h"

using namespace vrt;

namespace {

// Runs body in a child process (the collector lives once per process) and gives its wait status.
int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CrashCollectorTest : public LogFixture {
 protected:
  KdString DumpPath() const { return KdString((Folder() / "mission").string().c_str()); }
  std::filesystem::path ReportFile() const { return Folder() / "mission.dmp"; }
};

// Exit codes of the children: 0 when every check held, a distinct number for each that failed.
int ExpectText(const KdString& got, const char* expected, int code) {
  return got.Equals(expected, kExactCase) ? 0 : code;
}

}  // namespace

TEST(CrashInfoEntryTest, WideTextsAreCutAndConverted) {
  CrashInfoEntry entry;
  entry.Set(nullptr, "\x80 caf\xE9");
  EXPECT_EQ(entry.name[0], 0);
  const char16_t expected[] = {0x20AC, u' ', u'c', u'a', u'f', 0xE9, 0};
  EXPECT_EQ(std::memcmp(entry.value, expected, sizeof expected), 0);
  const std::string longName(70, 'n');
  entry.Set(longName.c_str(), "");
  EXPECT_EQ(entry.name[62], u'n');
  EXPECT_EQ(entry.name[63], 0);
  EXPECT_EQ(entry.value[0], 0);

  const CrashInfoEntry* entries = CrashReportEntries();
  EXPECT_EQ(std::u16string(entries[0].name), u"Program");
  EXPECT_EQ(std::u16string(entries[0].value), u"Brellmoor");
  EXPECT_EQ(std::u16string(entries[1].name), u"Version");
  EXPECT_EQ(std::u16string(entries[1].value), u"4.2.4.9");
}

TEST(CrashDumpPathTest, FolderAndNameWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"..\\logs\\mission.log", "..\\logs\\mission"},
      {"..\\logs.d\\mission", "..\\logs.d\\mission"},
      {"/tmp/x/run.1.log", "/tmp/x/run.1"},
  };
  LOG& log = MissionLog();
  const KdString saved = log.fileName;
  for (const auto& [logName, dumpPath] : cases) {
    log.fileName = logName;
    EXPECT_STREQ(CrashDumpPath().CStr(), dumpPath);
  }
  log.fileName = saved;
}

TEST_F(CrashCollectorTest, OneServerPerProcess) {
  const KdString dump = DumpPath();
  const int status = RunInChild([&] {
    if (int e = ExpectText(StartCrashServer(dump), "", 10)) return e;
    if (int e = ExpectText(StartCrashServer(dump), "crash_server already running", 11)) return e;
    // The client is not made when the server call fails.
    return ExpectText(StartCrashClient(dump), "crash_server already running", 12);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CrashCollectorTest, AServerOfAnotherProcessForTheSameDumpBlocksTheStart) {
  const KdString dump = DumpPath();
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  std::fflush(nullptr);
  const pid_t owner = ::fork();
  if (owner == 0) {
    const bool started = StartCrashServer(dump).IsEmpty();
    char byte = started ? 1 : 0;
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  const int blocked =
      RunInChild([&] { return ExpectText(StartCrashClient(dump), "unable to start server", 20); });
  const KdString otherDump = KdString((Folder() / "other").string().c_str());
  const int elsewhere = RunInChild([&] { return ExpectText(StartCrashClient(otherDump), "", 21); });
  (void)!::write(release[1], &byte, 1);
  ::waitpid(owner, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  EXPECT_TRUE(WIFEXITED(blocked) && WEXITSTATUS(blocked) == 0) << blocked;
  EXPECT_TRUE(WIFEXITED(elsewhere) && WEXITSTATUS(elsewhere) == 0) << elsewhere;
}

TEST_F(CrashCollectorTest, FaultsWriteTheReportAndALogLine) {
  struct Case {
    const char* what;
    int signal;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"segmentation fault", SIGSEGV,
       [] {
         // A write to a page without access: a real fault, not a sent signal.
         void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         *static_cast<volatile int*>(page) = 1;
       }},
      {"abort", SIGABRT, [] { std::abort(); }},
      {"arithmetic", SIGFPE, [] { ::raise(SIGFPE); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ReportFile());
    std::filesystem::remove(LogPath());
    const KdString dump = DumpPath();
    const int status = RunInChild([&] {
      if (!StartCrashClient(dump).IsEmpty()) return 30;
      c.fault();
      return 31;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << c.what << " status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;

    const std::string report = ReadAll(ReportFile());
    EXPECT_EQ(
        report.rfind(
            "Crash report\nProgram: Brellmoor\nVersion: 4.2.4.9\nSignal: " + std::to_string(c.signal), 0),
        0u)
        << c.what << "\n"
        << report;
    EXPECT_NE(report.find("\nStack:\n"), std::string::npos) << c.what;

    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    const std::string tail = std::string(" (signal ") + std::to_string(c.signal) +
                             "), crash report written to '" + dump.CStr() + ".dmp'";
    EXPECT_EQ(lines[0].substr(20, 16), "EXCEPTION crash:") << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail) << lines[0];
  }
}

TEST_F(CrashCollectorTest, RelativeLogFolderOfARunIsFixedAtStart) {
  // A run's log is "..\logs\mission.log" from the host's working folder; a later change of
  // folder must not move the report.
  std::filesystem::create_directories(Folder() / "run");
  std::filesystem::create_directories(Folder() / "logs");
  const std::string run = (Folder() / "run").string();
  const int status = RunInChild([&] {
    if (::chdir(run.c_str()) != 0) return 50;
    MissionLog().INIT(true, false, LOG::kThrow, "..\\logs\\mission.log", true, false);
    if (!CrashDumpPath().Equals("..\\logs\\mission", kExactCase)) return 51;
    if (!StartCrashClient(CrashDumpPath()).IsEmpty()) return 52;
    if (::chdir("/") != 0) return 53;
    ::raise(SIGSEGV);
    return 54;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_NE(ReadAll(Folder() / "logs" / "mission.dmp").find("Signal: 11 SIGSEGV"), std::string::npos);
  const std::vector<std::string> lines = ReadLines((Folder() / "logs" / "mission.log").string());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("crash report written to '..\\logs\\mission.dmp'"), std::string::npos) << lines[0];
}

TEST_F(CrashCollectorTest, NoFaultNoReport) {
  const KdString dump = DumpPath();
  const int status = RunInChild([&] { return StartCrashClient(dump).IsEmpty() ? 0 : 40; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(ReportFile()));
}
