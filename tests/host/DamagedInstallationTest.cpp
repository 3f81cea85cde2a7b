// Damaged and hostile files in an installation, each flown through the stand-in host with the
// start-up's own log (which ends the process on a fatal report): each costs only its own unit
// with a line naming the file, or refuses the mission with a clear line, and every run ends
// promptly within a bounded address space.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "simlib/models/tools/M3DWriter.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Replaces the first `from` in the file (which must hold it).
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = ReadText(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << ": " << from;
  text.replace(at, from.size(), to);
  WriteText(path, text);
}

// One mission element repeated `count` times inside the sample mission's first formation.
std::string Repeated(const std::string& element, int count) {
  std::string out;
  out.reserve(element.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += element;
  return out;
}

struct Damage {
  const char* what;
  // Damages the installation folder.
  std::function<void(const fs::path& install)> apply;
  int exitCode;
  // A line of the mission log holds all of these.
  std::vector<std::string> line;
};

class DamagedInstallationTest : public ::testing::Test {
 protected:
  struct Run {
    int exitCode = -1;
    std::vector<std::string> log;
  };

  Run Fly(const Damage& damage) {
    const fs::path root = scratch_.Path() / "case";
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path install = root / "JDXWW1 Brellmoor";
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install, fs::copy_options::recursive);
    const fs::path user = root / "AppData/JDX_Games/JDXWW1 Brellmoor";
    fs::create_directories(user);
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", user, fs::copy_options::recursive);
    damage.apply(install);
    // The address space is bounded so that a file claiming memory ends the run instead of the
    // machine; the sanitizer reserves terabytes of address space and is left without the bound.
    const std::string limit = kSanitized ? "" : "ulimit -v 4000000 && ";
    const std::string command = limit + "cd '" + install.string() + "' && DRAV_HOME='" + root.string() +
                                "' DRAV_SETTINGS_DIR='" + (root / "settings").string() + "' timeout 60 '" +
                                DRAV_BINARY_DIR + "/bin/VED3' -window --frames 20 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(root / "logs/mission.log", std::ios::binary);
    for (std::string line; std::getline(in, line);) run.log.push_back(line);
    return run;
  }

  ScratchFolder scratch_;
};

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line.substr(0, 300) + "\n";
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True when one line holds every part, letter case aside (the library spells paths in either).
bool HasLine(const std::vector<std::string>& log, const std::vector<std::string>& parts) {
  for (const std::string& line : log) {
    const std::string lower = Lower(line);
    bool all = true;
    for (const std::string& part : parts) all = all && lower.find(Lower(part)) != std::string::npos;
    if (all) return true;
  }
  return false;
}

const char* const kMission = "missions/Missions/Campaign/campaign.mis";

TEST_F(DamagedInstallationTest, EachDamagedFileCostsItsOwnUnitOrRefusesTheMissionWithALine) {
  auto hostileModel = [] {
    // One node with a name of a megabyte hung 20,000 times below the root.
    vrt::M3DWriter w;
    const int root = w.AddNode("root", 1);
    const int leaf = w.AddNode(std::string(1 << 20, 'n'), 1);
    for (int i = 0; i < 20000; ++i) w.AddChild(root, leaf, 0, 0, 0);
    const std::vector<uint8_t> bytes = w.Bytes();
    return std::string(bytes.begin(), bytes.end());
  };
  const Damage table[] = {
      // Flight models of types the mission does not fly: the type is left out, the mission flies.
      {"a flight-model file that does not parse",
       [](const fs::path& i) { WriteText(i / "aircraft/SE5_Sqd/SE5_Sqd.xfm", "<xFM"); },
       0,
       {"ERROR flight model of 'se5_sqd' not built: ", "SE5_Sqd.xfm", "the type is left out"}},
      {"unit data without a flight-model file",
       [](const fs::path& i) { fs::remove(i / "aircraft/SE5_Sqd/SE5_Sqd.xfm"); },
       0,
       {"ERROR flight model of 'se5_sqd' not built: ", "the type is left out"}},
      {"a load limit below 0",
       [](const fs::path& i) {
         Replace(i / "aircraft/SE5_Sqd/SE5_Sqd.xfm", "maxGLoad=\"6\"", "maxGLoad=\"-50\"");
       },
       0,
       {"ERROR flight model of 'se5_sqd' not built: ", "XFM.Perf.maxGLoad: value not above 0",
        "the type is left out"}},
      // A model whose walk would copy a megabyte per node: refused at load, the unit keeps the
      // default box.
      {"a hostile model",
       [&](const fs::path& i) { WriteText(i / "objects/runway_grass.m3d", hostileModel()); },
       0,
       {"M3D: Model file '", "runway_grass.m3d' is damaged: ", "is longer than 255 bytes",
        "the unit takes the default box"}},
      // Runway widths that would claim lanes by the billion: the field's unit is refused.
      {"a runway a million kilometres wide",
       [](const fs::path& i) { Replace(i / "objects/runway_grass.xdp", "Width=\"60\"", "Width=\"1e9\""); },
       0,
       {"runway_grass.xdp.Airbase.Runway.Width=1e+09: not a width of 0 to 2000 metres"}},
      {"a runway wider than a float-to-int conversion",
       [](const fs::path& i) { Replace(i / "objects/runway_grass.xdp", "Width=\"60\"", "Width=\"1e12\""); },
       0,
       {"runway_grass.xdp.Airbase.Runway.Width=1e+12: not a width"}},
      // Integers past 32 bits are bad numbers, never wrapped.
      {"a unit's integer past 32 bits",
       [](const fs::path& i) {
         Replace(i / "objects/runway_grass.xdp", "Hardness=\"1\"", "Hardness=\"4294967297\"");
       },
       0,
       {"Bad integer data for attribute ", "runway_grass.xdp", "Hardness"}},
      {"a mission's integer past 32 bits",
       [](const fs::path& i) { Replace(i / kMission, "Morale=\"7\"", "Morale=\"2147483648\""); },
       1,
       {"Bad integer data for attribute ", "campaign.mis", "Morale"}},
      // A date that is none leaves the host's calendar as it is, with an error line.
      {"a date of the 45th of the 13th month",
       [](const fs::path& i) { Replace(i / kMission, "Date=\"4/23/1917\"", "Date=\"13/45/1917\""); },
       0,
       {"ERROR Bad ", "campaign.mis", "Params.Date"}},
      // The clock's day has 24 hours (the installation repairs mission errors).
      {"a start time past midnight",
       [](const fs::path& i) { Replace(i / kMission, "14:00", "25:99"); },
       0,
       {"WARNING Params: Time='25:59' not valid. Must be between 00:00 and 23:59. Using 23:59."}},
      {"a coordinate past the map",
       [](const fs::path& i) { Replace(i / kMission, "Lat=\"N50*15'00\"", "Lat=\"1e300\""); },
       1,
       {"Invalid latitude string '1e300'"}},
      // Values of the mission that no flight can use: repaired with a warning or refused.
      {"a country no installation knows",
       [](const fs::path& i) { Replace(i / kMission, "Country=\"Britain\"", "Country=\"Atlantis\""); },
       1,
       {"Country 'Atlantis' is not found in '", "country.xml'"}},
      {"a weather file climbing out of the installation",
       [](const fs::path& i) {
         Replace(i / kMission, "Weather=\"Spring_Good.xml\"", "Weather=\"../../../../etc/passwd\"");
       },
       1,
       {"Params: Weather='../../../../etc/passwd' names a file outside the installation's weather folder"}},
      {"a negative start time",
       [](const fs::path& i) { Replace(i / kMission, "14:00", "-5:00"); },
       0,
       {"WARNING Params: Time='-5:00' not valid. Must be between 00:00 and 23:59. Using 0:00."}},
      {"fuel of -50 per cent",
       [](const fs::path& i) {
         Replace(i / kMission, "FormType=\"Vic\"", "FormType=\"Vic\" FuelPct=\"-50\"");
       },
       0,
       {"WARNING AirFormation #1 No. 22 Squadron ID(1000) Invalid 'FuelPct' value '-50.000000'."}},
      {"a repeated aircraft ID",
       [](const fs::path& i) { Replace(i / kMission, "Unit ID=\"2001\"", "Unit ID=\"1001\""); },
       0,
       {"WARNING ID '1001' occurs more than once. changing subsequent occurance to '1000'"}},
      {"a latitude past the pole",
       [](const fs::path& i) { Replace(i / kMission, "Lat=\"N50*15'00\"", "Lat=\"N95*15'00\""); },
       1,
       {"Invalid latitude string 'N95*15'00'"}},
      {"2,000 aircraft",
       [](const fs::path& i) {
         Replace(i / kMission, "<Unit ID=\"1002\" Type=\"BristolF2B_Sqd\"/>",
                 Repeated("<Unit Type=\"BristolF2B_Sqd\"/>", 2000));
       },
       1,
       {"the mission holds 2003 aircraft; at most 200 can be flown"}},
      // Large missions are refused before they cost minutes.
      {"an element of 40,000 attributes",
       [](const fs::path& i) {
         std::string attributes;
         for (int n = 0; n < 40000; ++n) attributes += " a" + std::to_string(n) + "=\"1\"";
         Replace(i / kMission, "<Params ", "<Params" + attributes + " ");
       },
       1,
       {"campaign.mis", "An element holds more than 128 attributes."}},
      {"a squad name of a megabyte on 2,000 waypoints",
       [](const fs::path& i) {
         Replace(i / kMission, "SquadName=\"No. 22 Squadron\"",
                 "SquadName=\"" + std::string(1 << 20, 'S') + "\"");
         Replace(
             i / kMission, "<Route>",
             "<Route>" + Repeated("<Waypoint Type=\"turn\" Lat=\"N50*15'00\" Lon=\"E2*35'00\" Alt=\"3000\" "
                                  "Speed=\"100%\" Time=\"10:00\"/>",
                                  2000));
       },
       0,
       {"WARNING AirFormation #1 " + std::string(100, 'S') +
        "... ID(1000): SquadName is longer than 100 characters. Cut to 100."}},
      {"ten thousand and one units",
       [](const fs::path& i) {
         Replace(i / kMission, "<Unit ID=\"1002\" Type=\"BristolF2B_Sqd\"/>",
                 Repeated("<Unit Type=\"BristolF2B_Sqd\"/>", 10001));
       },
       1,
       {"the mission holds 10008 formations and units; at most 10000 can be flown"}},
      {"a million waypoints",
       [](const fs::path& i) {
         Replace(i / kMission, "<Route>", "<Route>" + Repeated("<Waypoint/>", 1000000));
       },
       1,
       {"campaign.mis", "The document holds more than 200000 elements."}},
      {"an overview text of 20 megabytes",
       [](const fs::path& i) { Replace(i / kMission, "Patrol the lines", std::string(20 << 20, 'x')); },
       1,
       {"campaign.mis", "The document is larger than 16 MiB."}},
      {"a mission of 100 megabytes",
       [](const fs::path& i) { fs::resize_file(i / kMission, 100 << 20); },
       1,
       {"campaign.mis", "larger than 64 MiB"}},
  };
  for (const Damage& damage : table) {
    SCOPED_TRACE(damage.what);
    const Run run = Fly(damage);
    EXPECT_EQ(run.exitCode, damage.exitCode) << Text(run.log);
    EXPECT_TRUE(HasLine(run.log, damage.line)) << Text(run.log);
    if (damage.exitCode == 0) {
      EXPECT_TRUE(HasLine(run.log, {"MsgLoop ended"})) << Text(run.log);
    }
  }
}

}  // namespace
