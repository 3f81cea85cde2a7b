#pragma once
// What the mission replay works with of the program's state, filled by the wiring: the screens'
// layout and sound state (the map view's and the click's), the region lists whose airfield look-up
// finds the home field, and what it only reads: the squadron's state (its name, home field and
// region, the sounds option, the aircraft look-up's display name), the career (the dossier's
// squadron name) and the start-up's control scale. The shell's state it reaches through the context.

#include "manager/campaign/RegionSquads.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::replay {

struct ReplayReads {
  ScreenVars& screen;
  RegionSquadVars& regions;
  options::OptionsVars& options;  // the map view's
  const SquadronStateVars& squadron;
  const PilotVars& pilot;
  const startup::StartupVars& startup;
};

}  // namespace drav::replay
