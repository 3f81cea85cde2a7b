#pragma once
// On which side of the staged front line an AI airman of the player's nation came down, and so
// whether he can be taken prisoner (GAICanBeCaptured): a German airman on the Allied side, any
// other on the German side or, but for a Briton, west of Greenwich. The line is the period's
// "MissionData\Frontlines.txt"; positions are compared as numbers, so a point written without
// zero-filled degrees or minutes sorts where it lies.

#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/records/PilotVars.h"

namespace drav::campaign {

// `finalLat` and `finalLon` are normalised in place (zero-filled minutes and seconds, "E0" east
// degrees), as the caller's texts. A failure (no front-line file, a damaged point, more than four
// breaks in the line, a run the line never leaves) shows "Error resolving AI Landing/Captivity
// Criteria " and leaves GAICanBeCaptured 0. It sets the flag in the clock's state `c` and reads the
// flight's time from the career.
void DetermineAICaptivity(AppContext& ctx, CampaignVars& c, const PilotVars& career, std::string& finalLat,
                          std::string& finalLon);

}  // namespace drav::campaign
