#pragma once
// The host's dialogs and screen bitmaps of one flight mode, copied from the scenery store before
// every flight, and the host's StableMedia.xml rebuilt from the store's scrambled media dialogue.

#include <string_view>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kFileSetupError =
    "Error Setting Up DRAV files. Try un-installing and re-installing DRAV!";

// Copies the sets of `mode` ("QC", "Campaign" or "Multiplayer", exactly; any other copies none) and
// writes StableMedia.xml. Every source is listed and the media dialogue read whole before anything
// is copied: a missing set, a set without files, an unreadable or damaged media dialogue stops with
// the message, a run-log line naming the path and GCriticalFileError, and changes nothing; false.
bool FileSetup(AppContext& ctx, std::string_view mode);

}  // namespace drav::handover
