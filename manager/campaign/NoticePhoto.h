#pragma once

#include <string>

#include "manager/base/AppContext.h"

namespace drav::campaign {

// The photo of a campaign notice: one of the nation's existing pictures of the kind ("Transfer",
// "Success", "Logged") numbered 1 to 10, drawn among those that exist. When none exists the player
// is told "Cannot Find Photo Of Type " and the first path, which the notice then shows without.
std::string PickNoticePhoto(AppContext& ctx, const std::string& kind);

}  // namespace drav::campaign
