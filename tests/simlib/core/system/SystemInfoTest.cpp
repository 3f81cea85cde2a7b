#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/core/system/CrashCollector.h"

using namespace vrt;

namespace {

class SystemInfoTest : public LogFixture {
 protected:
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines()) lines.push_back(line.substr(20));
    return lines;
  }
  // The lines after the eight processor lines.
  std::vector<std::string> VersionLines(const SystemDescription& s) {
    LogSystemInfo(s);
    std::vector<std::string> lines = Lines();
    return std::vector<std::string>(lines.begin() + 8, lines.end());
  }
};

SystemDescription Windows(uint32_t major, uint32_t minor, bool workstation, uint32_t architecture) {
  SystemDescription s;
  s.majorVersion = major;
  s.minorVersion = minor;
  s.workstation = workstation;
  s.nativeArchitecture = architecture;
  s.buildNumber = 1000 + major * 100 + minor;
  return s;
}

}  // namespace

TEST_F(SystemInfoTest, ProcessorLines) {
  SystemDescription s = Windows(6, 1, true, 9);
  s.oemId = 9;
  s.numberOfProcessors = 8;
  s.pageSize = 4096;
  s.processorType = 8664;
  s.minimumApplicationAddress = 0x10000;
  s.maximumApplicationAddress = 0x7FFFFFFEFFFF;
  s.activeProcessorMask = 255;
  LogSystemInfo(s);
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> expected = {"System:",
                                             "  OEM ID: 9",
                                             "  Number of processors: 8",
                                             "  Page size: 4096",
                                             "  Processor type: 8664",
                                             "  Minimum application address: 10000",
                                             "  Maximum application address: 7ffffffeffff",
                                             "  Active processor mask: 255"};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), expected);
}

TEST_F(SystemInfoTest, VersionLineTable) {
  struct Case {
    const char* what;
    SystemDescription system;
    std::vector<std::string> lines;
  };
  auto edit = [](SystemDescription s, auto change) {
    change(s);
    return s;
  };
  const std::vector<Case> cases = {
      {"7 x64",
       edit(Windows(6, 1, true, 9),
            [](auto& s) {
              s.productCode = 1;
              s.servicePack = "Service Pack 1";
            }),
       {"Windows 7 Ultimate Edition Service Pack 1 (build 1601), 64-bit"}},
      {"7 no edition code",
       edit(Windows(6, 1, true, 0), [](auto& s) { s.productCode = 5; }),
       {"Windows 7  (build 1601), 32-bit"}},
      {"2008 R2 Itanium",
       edit(Windows(6, 1, false, 6), [](auto& s) { s.productCode = 15; }),
       {"Windows Server 2008 R2 Enterprise Edition for Itanium-based Systems (build 1601)"}},
      {"Vista",
       edit(Windows(6, 0, true, 0), [](auto& s) { s.productCode = 3; }),
       {"Windows Vista Home Premium Edition (build 1600), 32-bit"}},
      {"2008 core",
       edit(Windows(6, 0, false, 9), [](auto& s) { s.productCode = 14; }),
       {"Windows Server 2008 Enterprise Edition (core installation) (build 1600), 64-bit"}},
      {"6.2",
       edit(Windows(6, 2, true, 9), [](auto& s) { s.productCode = 48; }),
       {"Professional (build 1602), 64-bit"}},
      {"no edition service",
       edit(Windows(6, 1, true, 9), [](auto& s) { s.hasProductInfo = false; }),
       {"Windows 7 ", "GetProductInfo API not found"}},
      {"2003 R2",
       edit(Windows(5, 2, false, 0),
            [](auto& s) {
              s.serverR2 = true;
              s.suiteMask = kSuiteEnterprise;
            }),
       {"Windows Server 2003 R2, Enterprise Edition (build 1502)"}},
      {"storage server",
       edit(Windows(5, 2, false, 0), [](auto& s) { s.suiteMask = kSuiteStorageServer; }),
       {"Windows Storage Server 2003Standard Edition (build 1502)"}},
      {"home server",
       edit(Windows(5, 2, false, 0), [](auto& s) { s.suiteMask = kSuiteHomeServer; }),
       {"Windows Home ServerStandard Edition (build 1502)"}},
      {"XP x64", Windows(5, 2, true, 9), {"Windows XP Professional x64 Edition (build 1502)"}},
      {"2003 x64 datacenter",
       edit(Windows(5, 2, false, 9), [](auto& s) { s.suiteMask = kSuiteDatacenter; }),
       {"Windows Server 2003, Datacenter x64 Edition (build 1502)"}},
      {"2003 x64", Windows(5, 2, false, 9), {"Windows Server 2003, Standard x64 Edition (build 1502)"}},
      {"2003 Itanium enterprise",
       edit(Windows(5, 2, false, 6), [](auto& s) { s.suiteMask = kSuiteEnterprise; }),
       {"Windows Server 2003, Enterprise Edition for Itanium-based Systems (build 1502)"}},
      {"2003 cluster first",
       edit(Windows(5, 2, false, 0), [](auto& s) { s.suiteMask = kSuiteComputeServer | kSuiteDatacenter; }),
       {"Windows Server 2003, Compute Cluster Edition (build 1502)"}},
      {"2003 web",
       edit(Windows(5, 2, false, 0), [](auto& s) { s.suiteMask = kSuiteBlade; }),
       {"Windows Server 2003, Web Edition (build 1502)"}},
      {"XP home",
       edit(Windows(5, 1, true, 0),
            [](auto& s) {
              s.suiteMask = kSuitePersonal;
              s.servicePack = "Service Pack 3";
            }),
       {"Windows XP Home Edition Service Pack 3 (build 1501)"}},
      {"XP pro", Windows(5, 1, true, 0), {"Windows XP Professional (build 1501)"}},
      {"2000 pro", Windows(5, 0, true, 0), {"Windows 2000 Professional (build 1500)"}},
      {"2000 advanced",
       edit(Windows(5, 0, false, 0), [](auto& s) { s.suiteMask = kSuiteEnterprise; }),
       {"Windows 2000 Advanced Server (build 1500)"}},
      {"2000 datacenter",
       edit(Windows(5, 0, false, 0), [](auto& s) { s.suiteMask = kSuiteEnterprise | kSuiteDatacenter; }),
       {"Windows 2000 Datacenter Server (build 1500)"}},
      {"2000 server", Windows(5, 0, false, 0), {"Windows 2000 Server (build 1500)"}},
      {"NT 4", Windows(4, 0, true, 0), {"really old version of Windows"}},
      {"not NT",
       edit(Windows(5, 1, true, 0), [](auto& s) { s.platform = SystemDescription::kWindowsOld; }),
       {"really old version of Windows"}},
      {"no version",
       edit(Windows(6, 1, true, 9), [](auto& s) { s.versionKnown = false; }),
       {"GetVersionEx failed"}},
      {"posix",
       edit(SystemDescription{},
            [](auto& s) {
              s.platform = SystemDescription::kPosix;
              s.systemName = "Linux";
              s.release = "6.1.0";
              s.buildText = "#1 SMP";
              s.nativeArchitecture = 9;
            }),
       {"Linux 6.1.0 (build #1 SMP), 64-bit"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(LogPath());
    EXPECT_EQ(VersionLines(c.system), c.lines) << c.what;
  }
}

TEST_F(SystemInfoTest, ThisMachine) {
  LogSystemInfo();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "System:");
  EXPECT_NE(lines[8].find(" (build "), std::string::npos) << lines[8];
}
