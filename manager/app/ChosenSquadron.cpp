#include "manager/app/ChosenSquadron.h"

#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/install/InstalledAircraft.h"

namespace drav::app {

bool ChosenSquadronNeighbours::CraftInstalled(const std::string& craft) {
  install::VRTCraftCertify(WholeState::Of(ctx_), WholeState::Of(ctx_), craft);
  return WholeState::Of(ctx_).Squadron().GCraftNotInstalled == 0;
}

// The player is choosing his squadron: he is told when its aircraft may not be flown.
bool ChosenSquadronNeighbours::CraftFlyable(const std::string& craft, const std::string& nation) {
  install::AircraftDataCheck(ctx_, WholeState::Of(ctx_), craft, nation, false, playClick_);
  return WholeState::Of(ctx_).Squadron().GCraftTypeAIOnly == 0 &&
         WholeState::Of(ctx_).Squadron().GCraftTypeUsable != 0;
}

void ChosenSquadronNeighbours::ShowDialogue(const std::string& heading, const std::string& text,
                                            const std::string& photo) {
  if (showDialogue_) showDialogue_(heading, text, photo);
}

std::string ChosenSquadronNeighbours::AceRankOn(const std::string& aceNumber, const std::string& firstName,
                                                const std::string& lastName, const std::string& fileCode) {
  const ShellVars& on = ctx_.shell;
  return records::AceRankOn(ctx_, aceNumber, firstName, lastName, fileCode, on.Shell().GCampaignYear,
                            on.Shell().GCampaignMonth, on.Shell().GCampaignDay);
}

}  // namespace drav::app
