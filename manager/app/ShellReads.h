#pragma once
// The program's state as the shell's screens and the options work with it: each view names the
// structs its part takes, filled here from the whole state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/options/GameplayOptions.h"
#include "manager/shell/entry/CampaignEntry.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/shell/startup/Startup.h"

namespace drav {

inline options::GameplayState GameplayStateOf(GlobalVars& g) {
  return {.screen = g, .squadron = g, .career = g, .roster = g, .startup = g, .planner = g, .options = g};
}
inline shell::SettingsState SettingsStateOf(GlobalVars& g) {
  return {.squadron = g, .planner = g, .startup = g};
}
inline entry::EntryState EntryStateOf(GlobalVars& g) {
  return {.own = g, .startup = g, .career = g, .squadron = g, .options = g};
}
inline startup::StartupState StartupStateOf(GlobalVars& g) {
  return {.own = g, .screen = g, .options = g, .squadron = g, .career = g, .entry = g};
}

}  // namespace drav
