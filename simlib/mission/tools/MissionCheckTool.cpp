// vrt-missioncheck [--refuse] [--host FOLDER] MISSION.xml
//
// Loads a mission file with the library's own reader, runs the mission check and prints the
// findings, then the mission text as the host would receive it. The host folder (default: the
// working folder) supplies simulation.xml, formations.xml and global_layer/frontLine.xml, as at
// start-up. --refuse turns every repair into an error, as correctMissionErrors="n" does.
//
// Exit status: 0 when the mission can be flown, 1 when the check found an ERROR, 2 when the file
// could not be read or its form is wrong, 3 for a bad command line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "simlib/config/Formations.h"
#include "simlib/config/FrontLine.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionCheck.h"
#include "simlib/mission/MissionDocument.h"

using namespace vrt;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vrt-missioncheck [--refuse] [--host FOLDER] MISSION.xml\n");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  bool refuse = false;
  std::string host = ".";
  std::string missionPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--refuse") == 0) {
      refuse = true;
    } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
      host = argv[++i];
    } else if (argv[i][0] == '-' || !missionPath.empty()) {
      return Usage();
    } else {
      missionPath = argv[i];
    }
  }
  if (missionPath.empty()) return Usage();

  LOG& log = MissionLog();
  log.enabled = false;
  LogThrowMode throwMode(log);

  std::error_code ec;
  const std::string mission = std::filesystem::absolute(missionPath, ec).string();
  const std::string hostFolder = std::filesystem::absolute(host, ec).string();
  MissionXML& document = GlobalMissionXML();
  MissionFindings findings;
  try {
    SimulationXML().LoadDocument(KdString((hostFolder + "/simulation.xml").c_str()), false);
    FormationLayouts().LoadDocument(KdString((hostFolder + "/formations.xml").c_str()), false);
    FrontLineXML& frontLine = GlobalFrontLineXML();
    if (frontLine.LoadDocument(KdString((hostFolder + "/global_layer/frontLine.xml").c_str()), false))
      frontLine.ParseCoordinates();
  } catch (const KdString& message) {
    std::fprintf(stderr, "host settings: %s\n", message.CStr());
    return 2;
  }
  try {
    document.LoadDocument(KdString(mission.c_str()), true);
  } catch (const KdString& message) {
    std::fprintf(stderr, "%s\n", message.CStr());
    return 2;
  }
  MissionCheckSettings settings = MissionCheckSettings::FromSimulation();
  if (refuse) settings.repair = false;
  try {
    document.Check(settings, findings);
  } catch (const KdString& message) {
    std::fprintf(stderr, "%s\n", message.CStr());
    return 2;
  }
  const KdString text = findings.Text();
  if (!text.IsEmpty()) std::printf("%s\n", text.CStr());
  std::printf("%s\n", document.missionText.CStr());
  return findings.HasError() ? 1 : 0;
}
