// vrt-missioncheck [--refuse] [--host FOLDER] [--print] MISSION.xml
//
// Judges a mission file as the library's start-up would, outside the host: the host folder's
// configuration documents, facility types, global layer and unit data, the mission read by the
// library's own reader, the mission check, then the placement checks of the start-up (unit types
// installed, fighter duties, airships, the home airbase, and sound files and loadouts where the
// build asks for them). Prints
// every finding and every line that a reader logged as a warning or error, one block each; with
// --print, then the mission text as the host would receive it.
//
// The host folder is FOLDER, else the working folder, as for the host itself. --refuse turns every
// repair into an error, as correctMissionErrors="n" does.
//
// Exit status: 0 when the mission can be flown as written or repaired, 1 when a reader or a check
// found an ERROR, 2 when the mission or the host folder could not be read, 3 for a bad command
// line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simlib/config/SimulationXML.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionCheck.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/program/Program.h"
#include "simlib/program/UnitServices.h"
#include "simlib/vrt/tools/Survives.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldlists/GlobalLayerList.h"
#include "simlib/worldobjects/UnitDataLookups.h"

using namespace vrt;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vrt-missioncheck [--refuse] [--host FOLDER] [--print] MISSION.xml\n");
  return 3;
}

// The mission log of the run, a scratch file read back after each step: the lines that report a
// problem are the tool's findings; the file goes when the tool ends.
class LogCapture {
 public:
  LogCapture() {
    std::error_code ec;
    path_ = (std::filesystem::temp_directory_path(ec) /
             ("vrt-missioncheck-" + std::to_string(static_cast<long>(getpid())) + ".log"))
                .string();
    LOG& log = MissionLog();
    log.INIT(true, false, LOG::kThrow, path_.c_str(), true, false);
  }
  ~LogCapture() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Prints the problem lines written since the last call, without their time stamps; true when
  // one of them is an ERROR or a fatal report.
  bool Flush() {
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    bool error = false;
    std::string line;
    while (std::getline(in, line)) {
      read_ += line.size() + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!Stamped(line)) {
        // The further lines of a many-line report belong to it: what was repaired, and why.
        if (printing_ && !line.empty()) std::printf("%s\n", line.c_str());
        continue;
      }
      const std::string text = line.substr(kStampLength);
      printing_ = false;
      for (const char* category : {"ERROR ", "EXCEPTION ", "WARNING ", "TellUser "}) {
        if (text.compare(0, std::strlen(category), category) != 0) continue;
        std::printf("%s\n", text.c_str());
        if (category[0] == 'E') error = true;
        printing_ = true;
        break;
      }
    }
    std::fflush(stdout);
    return error;
  }

 private:
  // "YYYY/MM/DD hh:mm:ss " before the first line of every report.
  static constexpr std::size_t kStampLength = 20;
  static bool Stamped(const std::string& line) {
    return line.size() >= kStampLength && line[4] == '/' && line[7] == '/' && line[10] == ' ' &&
           line[13] == ':' && line[16] == ':' && line[19] == ' ';
  }
  bool printing_ = false;
  std::string path_;
  std::size_t read_ = 0;
};

// The start-up's placement rules, by the start-up's own group. An aircraft type that has unit
// data but no flight model is left out of the flight.
void ToolPlacementFindings(MissionXML& mission, const PlacementSettings& placement,
                           MissionFindings& findings) {
  PlacementFindings(mission, placement, findings);
  if (findings.HasError()) return;
  for (const auto& formation : mission.airFormations)
    for (const auto& unit : formation->units)
      if (FindFM(unit->type.CStr()) == nullptr)
        findings.Warning(KdString("no flight model for '") + unit->type + "': the aircraft is left out\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool refuse = false;
  bool print = false;
  std::string host = ".";
  std::string missionPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--refuse") == 0) {
      refuse = true;
    } else if (std::strcmp(argv[i], "--print") == 0) {
      print = true;
    } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
      host = argv[++i];
    } else if (argv[i][0] == '-' || !missionPath.empty()) {
      return Usage();
    } else {
      missionPath = argv[i];
    }
  }
  if (missionPath.empty()) return Usage();

  std::error_code ec;
  const std::string mission = std::filesystem::absolute(missionPath, ec).string();
  std::string hostText = std::filesystem::absolute(host, ec).lexically_normal().string();
  if (hostText.size() > 1 && hostText.back() == '/') hostText.pop_back();
  const KdString hostFolder(hostText.c_str());
  LogCapture capture;

  // The host folder: what the start-up reads before the mission.
  // A check reads the installation; it never writes into it.
  GlobalUIXML().saveRepairs = false;
  const bool hostRead = Survives([&] {
    LoadDocumentSteps(hostFolder);
    FacilityMasterList& facilities = FacilityMasterList::Instance();
    facilities.Clear();
    facilities.EnumerateStuff(hostFolder);
    GlobalLayerList::Instance().LoadCsv(hostFolder, FacilityMasterList::Get(), true);
    LoadUnitData(hostFolder + "\\");
  });
  bool error = capture.Flush();
  if (!hostRead) {
    std::fprintf(stderr,
                 "vrt-missioncheck: '%s' is not a host folder the mission can be checked against; run "
                 "the tool in the installation folder or name it with --host\n",
                 hostFolder.CStr());
    return 2;
  }

  MissionXML& document = GlobalMissionXML();
  if (!Survives([&] { document.LoadDocument(KdString(mission.c_str()), true); })) {
    capture.Flush();
    return 2;
  }
  error = capture.Flush() || error;

  MissionCheckSettings settings = MissionCheckSettings::FromSimulation();
  if (refuse) settings.repair = false;
  PlacementSettings placement = PlacementSettings::FromSimulation();
  placement.simFolder = hostFolder;
  if (refuse) placement.repair = false;
  MissionFindings findings;
  const bool checked = Survives([&] {
    document.Check(settings, findings);
    if (findings.HasError()) return;
    if (settings.sqdAircraftOnly) document.RenameToSquadronAircraft();
    ToolPlacementFindings(document, placement, findings);
  });
  const KdString text = findings.Text();
  if (!text.IsEmpty()) std::printf("%s\n", text.CStr());
  error = capture.Flush() || error || findings.HasError();
  if (!checked) return 2;
  if (print) std::printf("%s\n", document.missionText.CStr());
  return error ? 1 : 0;
}
