#pragma once
// The military defence facilities along the front, thinned for the campaign year (from no crews
// and AA guns in 1914 to four of each per facility in 1918) and written into the host's facilities.

#include <string_view>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kFrontlineError =
    "Populate Frontline Facility: Set Up Error... Trying to write ";

// Thins every file of the store's day (or night) infrastructure set whose name holds
// "military_defence" and writes it over the host's file of that name, so each flight starts from
// the full set and a later year gets its lines back. Every source is read whole first (it must
// reach "</Facility>"); a failure shows kFrontlineError with the path, raises GCriticalFileError,
// writes nothing and returns false.
bool PopulateFrontlineFacility(AppContext& ctx, int campaignYear, bool nightSet);

}  // namespace drav::handover
