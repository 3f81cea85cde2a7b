#pragma once
// The host's command line: window size and full-screen flag of the FrameWork, the run mode, and
// the autopilot trainer's aircraft slice. Mode switches are accepted in developer mode only.

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class FrameWork;

enum RunMode : int32_t {
  kRunDevConsole = 0,
  kRunFly = 1,
  kRunModelView = 2,
  kRunDevParsing = 3,
  kRunTrainer = 4,
  kRunCreateTerrain = 5,
  kRunTerrainSetup = 6,
  kRunRegistryMission = 7,
  kRunControlOptions = 8,
};

// simulation.xml Dev `customer` set and false.
bool DeveloperMode();

// Fatal conflicts end the run through the mission log.
void ParseCommandLine(const char* commandLine, FrameWork& frameWork, int32_t& runMode, KdString& missionPath,
                      int32_t& sliceCount, int32_t& sliceNumber);

}  // namespace vrt
