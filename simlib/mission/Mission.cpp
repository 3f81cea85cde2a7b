#include "simlib/mission/Mission.h"

#include "simlib/config/SimulationXML.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

MissionServices& TheMissionServices() { return CurrentTable<MissionServices>::Get(); }

Mission& TheMission() { return CurrentLibraryState<Mission>(); }

KdString ResolveMissionPath(const KdString& given, const KdString& currentFolder,
                            const KdString& userDataFolder) {
  if (given.IsEmpty()) return userDataFolder + "\\missions\\_mission.xml";
  KdString path = given.Trim('"').Trim('\'');
  if (path.StartsWith("/", kExactCase)) return path;
  KdPathParts parts(path, KdString("xml"));
  if (parts.drive.IsEmpty()) parts.Split(currentFolder + "\\missions\\" + path, KdString("xml"));
  return parts.FullPath();
}

void Mission::LoadFile(KdString path) {
  HostProcess* host = Hosts().process;
  KdString userData = host ? KdString(host->UserDataFolder().c_str()) : KdString();
  path = ResolveMissionPath(path, GetCurrentFolder(), userData);

  MissionXML& mission = GlobalMissionXML();
  mission.LoadDocument(path, true);
  mission.Validate();
  if (SimulationXML().dev.logMissionFile.IsTrue()) {
    mission.missionText.Replace("\r\n", "\n", 0, kExactCase);
    LOG& log = MissionLog();
    log.Write("");
    log.Write("");
    log.Write(mission.missionText.CStr());
    log.Write("");
    log.Write("");
  }
  MissionServices& services = TheMissionServices();
  if (services.createOutcomeRecords) services.createOutcomeRecords(mission);
  for (const auto& formation : mission.airFormations)
    formation->aiFormation = services.makeFormationAI ? services.makeFormationAI(*formation) : nullptr;
  mission.DumpRoutes();
}

}  // namespace vrt
