#pragma once
// The world staging of the day's flight from the program's values: the season and its variant and
// texture flags of the settings store, the workshop's options, the flight's hour, nation and
// field; and what the staging leaves (the winter texture flags) back in the settings store.

#include "manager/base/AppContext.h"
#include "manager/handover/WorldStaging.h"

namespace drav::shell {
class WorkshopSettings;
}

namespace drav::app {

handover::WorldStagingInputs FlightWorldInputs(const AppContext& ctx,
                                               const shell::WorkshopSettings& settings);

// Stages the world for the flight with the day's shader values (the fog density range of the season
// and weather class read now); false after a failure the staging or the seasonal data has reported.
// `nightFacilities`: a flight outside the campaign that flies at night gets the night facilities.
bool PrepareFlightWorld(AppContext& ctx, shell::WorkshopSettings& settings, bool nightFacilities = false);

}  // namespace drav::app
