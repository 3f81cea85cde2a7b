#pragma once

#include "manager/base/ShellVars.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/campaign/RegionSquads.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/missiongen/writer/MissionWriterVars.h"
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

namespace drav {

// The manager's program-wide G variables under their own names, one struct per subsystem so that
// each subsystem declares its own; every variable lives in exactly one of them. The context keeps
// it, and only the wiring reaches it (manager/app/WholeState.h), handing each subsystem its own
// struct and views of the rest. The settings store's homes are not here: they belong to the one
// WorkshopSettings object of the run.
struct GlobalVars : ShellVars,
                    RecordsVars,
                    PilotVars,
                    ScreenVars,
                    options::OptionsVars,
                    install::InstallVars,
                    startup::StartupVars,
                    RegionSquadVars,
                    RosterVars,
                    entry::EntryVars,
                    world::WorldVars,
                    missiongen::MissionWriterVars,
                    missiongen::StagingVars,
                    planner::PlannerVars,
                    EvaluationVars,
                    campaign::CampaignVars,
                    quickcombat::QuickCombatVars,
                    weather::WeatherVars {};

}  // namespace drav
