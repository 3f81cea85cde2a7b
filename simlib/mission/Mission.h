// The mission state of the run: resolving the mission path, loading and checking the mission,
// and the flags the player interface reads.
#pragma once

#include <functional>

#include "simlib/core/KdString.h"
#include "simlib/mission/MissionDocument.h"

namespace vrt {

class AI_Formation;

// What loading hands to the subsystems that follow it: the outcome records of every aircraft and
// formation, and the AI state of every flight. Both are left empty until those subsystems fill
// them in; an empty formation factory leaves the link null.
struct MissionServices {
  std::function<void(MissionXML& mission)> createOutcomeRecords;
  std::function<AI_Formation*(AirFormationRecord& formation)> makeFormationAI;
};
MissionServices& TheMissionServices();

// The mission file's path from what start-up hands over. An empty path is the per-user data
// folder's "\missions\_mission.xml"; quotes around the path are dropped; a name without an
// extension gains ".xml"; a path without a drive letter lies in the "missions" folder below the
// working folder. An absolute path of this machine ("/...") is taken as it is.
KdString ResolveMissionPath(const KdString& path, const KdString& currentFolder,
                            const KdString& userDataFolder);

class Mission {
 public:
  // Resolves the path, loads the file into the global mission document (fatal when missing),
  // runs the mission check, logs the regenerated text when logMissionFile is on, creates the
  // outcome records and the AI of every flight, and dumps the routes into the mission log.
  void LoadFile(KdString path);

  bool objectsPrepared = false;
  bool firstFrameDrawn = false;
  bool playerStartsAirborne = false;
  double startAltitudeFactor = 0.0;
};

Mission& TheMission();

}  // namespace vrt
