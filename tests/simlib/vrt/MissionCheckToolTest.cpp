// vrt-missioncheck as a user runs it: the manager's known-answer missions against the sample host
// folder, named with --host from another folder or found as the working folder; no host folder;
// a mission whose reader drops a bad date; printing the mission only on request.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = DRAV_SOURCE_DIR;
const fs::path kGolden = kSource / "tests/manager/missiongen/writer/golden";
const fs::path kHost = kSource / "data/host";

// The warnings of the sample installation's own unit files, before every mission's findings.
// Every whole aircraft of the installation (not the clone skin slots) has no flares.
const std::string kInstallationWarnings = [] {
  std::string text;
  for (const char* unit :
       {"AlbatrosD3_J26", "AlbatrosD3_OBS", "AlbatrosD3_SOL", "AlbatrosD3_Sqd", "AlbatrosD5_OBS",
        "AlbatrosD5_SOL", "AlbatrosD5_Sqd", "Avro504_OBS",    "Avro504_SOL",    "Avro504_Sqd",
        "BristolF2B_OBS", "BristolF2B_SOL", "BristolF2B_Sqd", "Camel_OBS",      "Camel_SOL",
        "Camel_Sqd",      "DFWC5_FFA6",     "DFWC5_OBS",      "DFWC5_SOL",      "DFWC5_Sqd",
        "DH2_OBS",        "DH2_SOL",        "DH2_Sqd",        "FE2b_OBS",       "FE2b_SOL",
        "FE2b_Sqd",       "FokkerD7_OBS",   "FokkerD7_SOL",   "FokkerD7_Sqd",   "FokkerDr1_OBS",
        "FokkerDr1_SOL",  "FokkerDr1_Sqd",  "FokkerE3_OBS",   "FokkerE3_SOL",   "FokkerE3_Sqd",
        "LVGC2_FFA6",     "LVGC2_OBS",      "LVGC2_SOL",      "LVGC2_Sqd",      "Nieuport17_OBS",
        "Nieuport17_SOL", "Nieuport17_Sqd", "SE5_OBS",        "SE5_SOL",        "SE5_Sqd",
        "Spad13_OBS",     "Spad13_SOL",     "Spad13_Sqd"})
    text += "WARNING " + kHost.string() + "/aircraft/" + unit + "/" + unit + ".xdp.  No flares.\n";
  return text;
}();

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MissionCheckToolTest : public ::testing::Test {
 protected:
  // The tool with `args`, started in `folder`.
  ToolRun Run(const std::string& args, const fs::path& folder) {
    const fs::path out = scratch_.Path() / "out.txt";
    const fs::path err = scratch_.Path() / "err.txt";
    const std::string command = "cd '" + folder.string() + "' && '" + DRAV_BINARY_DIR +
                                "/bin/vrt-missioncheck' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
  }
  static std::string Mission(const char* name) { return "'" + (kGolden / name).string() + "'"; }

  ScratchFolder scratch_;
};

TEST_F(MissionCheckToolTest, WritersMissionsAgainstTheSampleHostFolder) {
  const fs::path elsewhere = scratch_.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  struct Case {
    const char* mission;
    int exitCode;
    std::string findings;
  };
  const Case cases[] = {
      {"SampleInstallationDay.xml", 0, ""},
      // Types the installation does not carry are refused as the host's start-up refuses them.
      {"TrainingDay.xml", 1,
       "ERROR AirFormation #1 No. 6 Reserve Squadron-A ID(6000) unit #1 'BE2c_OBS' nicht gefunden.\n\n\n"},
      {"EscortedReconDay.xml", 1,
       "ERROR AirFormation #1 No. 2 Squadron & \"Co\"-B ID(6000) unit #1 'BE2c_Sqd' nicht gefunden.\n\n"
       "ERROR AirFormation #1 No. 2 Squadron & \"Co\"-B ID(6000) unit #2 'BE2c_SQ1' nicht gefunden.\n\n"
       "ERROR AirFormation #2 No. 2 Squadron & \"Co\"-A ID(6001) unit #1 'Pup_SQ1' nicht gefunden.\n\n"
       "ERROR AirFormation #2 No. 2 Squadron & \"Co\"-A ID(6001) unit #2 'Pup_AC1' nicht gefunden.\n\n\n"},
  };
  for (const Case& c : cases) {
    const ToolRun named = Run("--refuse --host '" + kHost.string() + "' " + Mission(c.mission), elsewhere);
    EXPECT_EQ(named.exitCode, c.exitCode) << c.mission << "\n" << named.out << named.err;
    EXPECT_EQ(named.out, kInstallationWarnings + c.findings) << c.mission;
    EXPECT_EQ(named.err, "") << c.mission;
    // Started in the host folder, the tool finds it as the host does.
    const ToolRun found = Run("--refuse " + Mission(c.mission), kHost);
    EXPECT_EQ(found.exitCode, c.exitCode) << c.mission << "\n" << found.out << found.err;
    EXPECT_NE(found.out.find(c.findings), std::string::npos) << c.mission << "\n" << found.out;
  }
}

TEST_F(MissionCheckToolTest, WithoutAHostFolderItSaysSoAndBlamesNoMission) {
  const fs::path empty = scratch_.Path() / "empty";
  fs::create_directories(empty);
  for (const std::string& args :
       {Mission("SampleInstallationDay.xml"),
        "--host '" + empty.string() + "' " + Mission("SampleInstallationDay.xml")}) {
    const ToolRun run = Run(args, empty);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(run.err, "vrt-missioncheck: '" + empty.string() +
                           "' is not a host folder the mission can be checked against; run the tool in the "
                           "installation folder or name it with --host\n")
        << args;
    EXPECT_EQ(run.out.find("FormType"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("AirFormation"), std::string::npos) << run.out;
  }
}

TEST_F(MissionCheckToolTest, ReadersErrorIsAFindingAndTheMissionIsPrintedOnRequest) {
  std::string text = ReadAll(kGolden / "SampleInstallationDay.xml");
  const std::size_t date = text.find("Date=\"");
  ASSERT_NE(date, std::string::npos);
  text.replace(date, text.find('"', date + 6) + 1 - date, "Date=\"13/45/1917\"");
  const fs::path mission = scratch_.Path() / "bad_date.xml";
  std::ofstream(mission, std::ios::binary) << text;
  const std::string args = "--host '" + kHost.string() + "' '" + mission.string() + "'";
  const ToolRun run = Run(args, scratch_.Path());
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_EQ(run.out, kInstallationWarnings + "ERROR Bad month/day/year data for attribute " +
                         mission.string() + ".Mission.Params.Date\n" +
                         "WARNING Params: Date='13/45/1917' is not a date of the calendar (month/day/year). "
                         "Flown without a date.\n\n\n");
  // The mission text as the host would receive it, without the date it could not read.
  const ToolRun printed = Run("--print " + args, scratch_.Path());
  EXPECT_EQ(printed.exitCode, 1);
  ASSERT_EQ(printed.out.find(run.out), 0u) << printed.out;
  EXPECT_NE(printed.out.find("<Params Time="), std::string::npos) << printed.out;
  EXPECT_EQ(run.out.find("<Params"), std::string::npos);
}

// A check reads the installation and writes nothing into it, not even the repairs the host's
// start-up would save.
TEST_F(MissionCheckToolTest, TheHostFolderIsLeftAsItWas) {
  const fs::path host = scratch_.Path() / "host";
  fs::copy(kHost, host, fs::copy_options::recursive);
  // A transparent colour is a repair the start-up saves.
  std::string ui = ReadAll(host / "ui.xml");
  const std::size_t colour = ui.find("leaderColour=\"");
  ASSERT_NE(colour, std::string::npos);
  ui.replace(colour, ui.find('"', colour + 14) + 1 - colour, "leaderColour=\"0x00FF0000\"");
  std::ofstream(host / "ui.xml", std::ios::binary) << ui;
  auto snapshot = [&] {
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(host))
      listing += entry.path().string() + (entry.is_regular_file() ? " " + ReadAll(entry.path()) : "") + "\n";
    return listing;
  };
  const std::string before = snapshot();
  const ToolRun run = Run("--host '" + host.string() + "' " + Mission("SampleInstallationDay.xml"), host);
  EXPECT_NE(run.out.find("leaderColour"), std::string::npos) << run.out;
  EXPECT_TRUE(snapshot() == before);
}

}  // namespace
