#pragma once
// What the hub's status texts and the morning briefing read of the program's state: the player's
// names and the date, the squadron's deployment, the career, the clock's flags, the entry's date
// texts, the season, the region's battles and air war, and the promotion value. The caller fills it.

#include "manager/base/ShellVars.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::campaign {

struct NarrativeReads {
  const ShellVars& shell;
  const SquadronStateVars& squadron;
  const PilotVars& pilot;
  const CampaignVars& campaign;
  const entry::EntryVars& entry;
  const ScreenVars& screen;
  const missiongen::StagingVars& staging;
  const startup::StartupVars& startup;
};

}  // namespace drav::campaign
