#pragma once
// The photo of a campaign notice or weather box chosen among the pictures that exist.

#include <string>

#include "manager/base/AppContext.h"

namespace drav::records {

// GCampaignDataPath + "Nations\Photos\" + nation + kind + n + ".jpg" for a random n from 1 to
// `count` among the files that exist. With none, "Cannot Find Photo Of Type " and the path of
// number 1 is shown, and that path is returned all the same.
std::string PickExistingPhoto(AppContext& ctx, const std::string& nation, const std::string& kind, int count);

}  // namespace drav::records
