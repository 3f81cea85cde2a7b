#pragma once
// What the briefing's screen and its acceptance work on beside the briefing's own state and the
// shell's state of the context: the structs whose operations they call and those they only read.

#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/startup/StartupVars.h"
#include "manager/weather/WeatherVars.h"

namespace drav::briefing {

struct BriefingState {
  // The flight's weather choice and the maker's skin list's answer.
  ScreenVars& screen;
  // The player's custom skin; the mission's type, target name and hour.
  PilotVars& pilot;
  // The air start and the altitudes the course editor changes; the plan's loadouts and category.
  planner::PlannerVars& planner;
  // The mission accepted; the squadron's move.
  campaign::CampaignVars& campaign;
  // The weather report shown.
  weather::WeatherVars& weather;
  // The squadron's load errors forgotten; its loadouts, field, region and sounds.
  SquadronStateVars& squadron;
  // The message flag.
  options::OptionsVars& options;
  // The owner of an airfield target (through its hand-over); the target and the next event stop.
  world::WorldVars& world;
  // Read only: the flights' sizes and the player's extra, the game mode, the battle's state and
  // the map text colours.
  const RosterVars& roster;
  const entry::EntryVars& entry;
  const missiongen::StagingVars& staging;
  const startup::StartupVars& startup;
};

}  // namespace drav::briefing
