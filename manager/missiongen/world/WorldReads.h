#pragma once
// What the world services read of the other subsystems' state; the program's wiring (or a test)
// fills it with the program's state.

#include "manager/base/ShellVars.h"
#include "manager/campaign/RegionSquads.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/install/InstallVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::world {

struct WorldReads {
  const ShellVars& shell;               // the campaign date, the data folder, the player's nation
  const SquadronStateVars& squadron;    // the player's squadron, its positions and the look-ups' results
  const PilotVars& pilot;               // the files' prefix and the flight log's target
  const startup::StartupVars& startup;  // the data-error and wind-safety settings
  const RegionSquadVars& regions;       // the region squadron lists
  const install::InstallVars& install;  // the machines the host has installed
};

}  // namespace drav::world
