#include "manager/base/SquadronEmblem.h"

#include "manager/base/AppContext.h"
#include "manager/records/RecordsVars.h"

namespace drav {

std::string SquadronEmblemPath(const AppContext& ctx, const std::string& emblem, const std::string& squadron,
                               const std::string& displayName, const std::string& nation) {
  const std::string folder = ctx.shell.Shell().GCampaignDataPath + "Squadrons\\";
  auto file = [](const std::string& stem, const char* tail) { return stem.empty() ? stem : stem + tail; };
  for (const std::string& name :
       {emblem, file(squadron, ".bmp"), file(displayName, ".bmp"), file(nation, "blank.bmp")})
    if (!name.empty() && ctx.files.FileExists(folder + name)) return folder + name;
  return {};
}

std::string SquadronShownName(const SquadronStateVars& s) {
  return s.Squadron().GSquadronDisplayName.empty() ? s.Squadron().GPlayerSquadron
                                                   : s.Squadron().GSquadronDisplayName;
}

std::string PlayerSquadronEmblemPath(const AppContext& ctx, const SquadronStateVars& s) {
  return SquadronEmblemPath(ctx, s.Squadron().GSquadronEmblem, s.Squadron().GPlayerSquadron,
                            s.Squadron().GSquadronDisplayName, ctx.shell.Shell().GPlayerNation);
}

std::string EmblemMissingText(const AppContext& ctx) {
  return " Warning Emblem file not found in " +
         ctx.files.ShownPath(ctx.shell.Shell().GCampaignDataPath + "Squadrons");
}

}  // namespace drav
