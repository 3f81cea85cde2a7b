#pragma once
// The world staging of the day's flight from the program's values: the season and its variant and
// texture flags of the settings store, the workshop's options, the flight's hour, nation and
// field; and what the staging leaves (the winter texture flags) back in the settings store.

#include "manager/base/AppContext.h"
#include "manager/handover/WorldStaging.h"
#include "manager/shell/settings/SettingsVars.h"

namespace drav::app {

handover::WorldStagingInputs FlightWorldInputs(const AppContext& ctx, const shell::SettingsVars& settings);

// Stages the world for the flight; false after a failure the staging has reported.
bool PrepareFlightWorld(AppContext& ctx, shell::SettingsVars& settings);

}  // namespace drav::app
