#include "manager/campaign/NoticePhoto.h"

#include <algorithm>
#include <vector>

namespace drav::campaign {

std::string PickNoticePhoto(AppContext& ctx, const std::string& kind) {
  const GlobalVars& g = ctx.g;
  auto path = [&](int n) {
    return g.GCampaignDataPath + "Nations\\Photos\\" + g.GPlayerNation + kind + std::to_string(n) + ".jpg";
  };
  std::vector<std::string> existing;
  for (int n = 1; n <= 10; ++n)
    if (ctx.files.FileExists(path(n))) existing.push_back(path(n));
  if (existing.empty()) {
    ctx.dialogs->MsgBox("Cannot Find Photo Of Type " + path(1));
    return path(1);
  }
  const auto k = static_cast<std::size_t>(ctx.random.Rnd() * static_cast<float>(existing.size()));
  return existing[std::min(k, existing.size() - 1)];
}

}  // namespace drav::campaign
