#pragma once
// What quick combat and the scenarios work with, filled by the program's wiring: quick combat's own
// state, the structs whose owners' operations it calls (the campaign date and mode it stands in
// for, the player's craft, loadout and fate, the screens' choices, the start-up's flight sizes, the
// last flight's debrief), and `const` views of what it only reads. The shell's state it reaches
// through the context.

#include "manager/campaign/CampaignVars.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/options/OptionsVars.h"
#include "manager/quickcombat/QuickCombatVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/install/InstallVars.h"
#include "manager/shell/startup/StartupVars.h"
#include "manager/weather/WeatherVars.h"

namespace drav::quickcombat {

struct QuickCombatState {
  QuickCombatVars& own;
  SquadronStateVars& squadron;
  PilotVars& pilot;
  ScreenVars& screen;
  entry::EntryVars& entry;
  startup::StartupVars& startup;
  campaign::CampaignVars& campaign;
  options::OptionsVars& options;
  planner::PlannerVars& planner;
  world::WorldVars& world;
  weather::WeatherVars& weather;
  // Only its operation that forgets the last flight's debrief.
  EvaluationVars& evaluation;
  // Read only: the period map paths, the roster's flight places and the installed craft.
  const missiongen::StagingVars& staging;
  const RosterVars& roster;
  const install::InstallVars& install;
};

}  // namespace drav::quickcombat
