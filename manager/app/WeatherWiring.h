#pragma once
// The day's weather where the program needs it: the hub's next-mission day runs the day's cycle and
// decides the regions' weather, and the briefing's Fly builds the mission weather file for the
// planned flight and names it to the host.

#include "manager/base/AppContext.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/campaign/NextMissionDay.h"

namespace drav::shell {
class WorkshopSettings;
}

namespace drav::app {

class CampaignFlight;

// Fills the next-mission day's weather hook and the fly path's weather hook.
void ConnectWeather(AppContext& ctx, shell::WorkshopSettings& settings, CampaignFlight& flight,
                    campaign::MissionDayHooks& day, drav::CampaignDialogue& dialogue);

}  // namespace drav::app
