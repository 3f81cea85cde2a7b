#include "manager/app/CampaignWiring.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "manager/campaign/SquadronFlightBooks.h"
#include "manager/missiongen/staging/OrderOfBattle.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/forms/VRTMenuScreen.h"

namespace drav::app {

CampaignWiring::CampaignWiring(AppContext& ctx, forms::VRTMenuScreen& menu, QWidget& hub)
    : ctx_(ctx),
      menu_(menu),
      hub_(hub),
      stats_(ctx, *this),
      squadron_(ctx, *this),
      roster_(ctx, *this),
      entry_(ctx, *this) {
  SquadronNeighbours::ctx = &ctx;
}

// ---------------------------------------------------------------- the menu

void CampaignWiring::LockMenu(bool locked) {
  for (int b = 0; b < forms::kMenuButtonCount; ++b)
    if (QLabel* face = menu_.LitFace(static_cast<forms::MenuButton>(b))) face->setEnabled(!locked);
}

void CampaignWiring::SetPointer(entry::Pointer pointer) {
  menu_.setCursor(pointer == entry::Pointer::kHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
}

void CampaignWiring::ShowPicture1(bool visible) {
  if (menu_.Picture1) menu_.Picture1->setVisible(visible);
}

void CampaignWiring::ShowPicture2(bool visible) {
  if (menu_.Picture2) menu_.Picture2->setVisible(visible);
}

void CampaignWiring::HideMenu() { menu_.hide(); }

void CampaignWiring::YieldToUi() { QApplication::processEvents(); }

void CampaignWiring::PlayClickSound() { forms::ShellSounds(ctx_, ctx_.g).PlaySoundOpening("button1.wav"); }

// The entry opens the pilots' book only when no pilot is active: the player is told why.
void CampaignWiring::Pilots_Click() {
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kNoActivePilot));
  menu_.Pilots_Click();
}

void CampaignWiring::ClearCampaignStarted() {
  if (clearCampaignStarted) clearCampaignStarted();
}

// The stand-in hub is the only one of these forms that exists; unloading it hides it.
void CampaignWiring::Unload(entry::Form form) {
  if (form == entry::Form::kHub) hub_.hide();
}

// ---------------------------------------------------------------- pilot, period and day

void CampaignWiring::GetPilotDossier(int16_t pilotId) { stats_.GetPilotDossier(pilotId); }

void CampaignWiring::SetTargets() {
  if (stageTargets) stageTargets();
}

void CampaignWiring::SetPeriod() {
  if (stagePeriod) stagePeriod();
}

// Stands in for the hub's refresh of the day: the player's side, the squadron's state and roster
// for the date, and the order of battle, whose enemy follows the side.
void CampaignWiring::DataRefresh() {
  ResolveNations(ctx_, nations_);
  squadron_.SquadronData();
  if (ctx_.g.GCriticalFileError == -1 || ctx_.g.GSquadronFileError == -1) {
    ctx_.g.GCriticalFileError = -1;
    return;
  }
  squadron_.SquadronPilots();
  // The day's order of battle and the next days' for the planner.
  missiongen::Allegience(ctx_);
  missiongen::GetOOB(ctx_);
  missiongen::GetOOBFuture(ctx_, 5);
}

void CampaignWiring::HubPreload() {
  hub_.show();
  hub_.raise();
}

void CampaignWiring::DutyRoster() { roster_.Run(); }

void CampaignWiring::ShowQuickCombat() {
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "This part of DRAV is not available yet.");
}

void CampaignWiring::ShowScenarioScreen(const std::string&, const std::string&, const std::string&) {
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "This part of DRAV is not available yet.");
}

void CampaignWiring::TimeAdvance() {}

// ---------------------------------------------------------------- squadron procedures

bool CampaignWiring::CraftInstalled(const std::string& baseName) {
  const GlobalVars& g = ctx_.g;
  for (long i = 0; i < g.GCraftInstalledNum && i <= g.GCraftInstalledList.UBound(); ++i)
    if (g.GCraftInstalledList[i] == baseName) return true;
  return false;
}

void CampaignWiring::Exits_Click() {
  hub_.hide();
  menu_.show();
}

void CampaignWiring::ProcessSquadLog() { stats_.ProcessSquadLog(); }

void CampaignWiring::SquadronCraftAccounting(const std::string& scrappedType) {
  records::CraftAccountingCall call;
  call.updateTimers = true;
  call.scrapSlot = scrappedType;
  records::SquadronCraftAccounting(ctx_, call);
}

void CampaignWiring::SavePilotDossier() { stats_.SavePilotDossier(); }

void CampaignWiring::GetAircraftFriendlyName(const std::string&, const std::string& model) {
  GlobalVars& g = ctx_.g;
  g.GCraftFriendlyNameResult = model;
  for (std::size_t k = 1; k <= 3; ++k)
    if (g.GSquadronCraftSlots[k] == model && !g.GSlotCraftFriendlyName[k].empty())
      g.GCraftFriendlyNameResult = g.GSlotCraftFriendlyName[k];
}

void CampaignWiring::ShowHub() { hub_.show(); }

// ---------------------------------------------------------------- dialogue box stand-in

bool CampaignWiring::DisplayDialogueData(const std::string& heading, const std::string& message,
                                         const std::string& failure, const std::string&, int16_t,
                                         const std::string&) {
  dialogueText_ = heading + "\r\n\r\n" + message + (failure.empty() ? "" : "\r\n" + failure);
  return true;
}

bool CampaignWiring::ShowModal() {
  ctx_.g.GResponseCancel = 0;
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, dialogueText_);
  return true;
}

}  // namespace drav::app
