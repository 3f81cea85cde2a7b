#pragma once
// The program's state as the shell's screens and the options work with it: each view names the
// structs its part takes, filled here from the whole state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/options/GameplayOptions.h"
#include "manager/shell/entry/CampaignEntry.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/shell/startup/Startup.h"

namespace drav {

inline options::GameplayState GameplayStateOf(GlobalVars& g) { return {g, g, g, g, g, g, g}; }
inline shell::SettingsState SettingsStateOf(GlobalVars& g) { return {g, g, g}; }
inline entry::EntryState EntryStateOf(GlobalVars& g) { return {g, g, g, g, g}; }
inline startup::StartupState StartupStateOf(GlobalVars& g) { return {g, g, g, g, g, g}; }

}  // namespace drav
