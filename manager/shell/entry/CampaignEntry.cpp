#include "manager/shell/entry/CampaignEntry.h"

#include "manager/base/Calendar.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/records/DutyRoster.h"

namespace drav::entry {

CampaignEntry::CampaignEntry(AppContext& ctx, EntryState state, EntryHooks& hooks)
    : ctx_(ctx),
      e_(state.own),
      squadron_(state.squadron),
      career_(state.career),
      options_(state.options),
      criticalFile_(ctx.shell),
      squadronsScreen_(state.startup),
      flightFlown_(state.career),
      nation_(ctx.shell),
      hooks_(hooks) {}

void CampaignEntry::Unlock() { hooks_.LockMenu(false); }

bool CampaignEntry::NoActivePilot() {
  if (squadron_.Squadron().GCampaignPilotID != 0) return false;
  hooks_.Pilots_Click();
  return true;
}

// The menu locked under the hourglass, its picture hidden and the other modes' forms unloaded.
void CampaignEntry::LockAndClear() {
  hooks_.LockMenu(true);
  hooks_.SetPointer(Pointer::kHourglass);
  hooks_.YieldToUi();
  hooks_.ShowPicture1(false);
}

void CampaignEntry::DossierMissingNotice(bool defaultNation) {
  if (defaultNation && ctx_.shell.Shell().GPlayerNation.empty()) nation_.Set("Britain");
  const std::string photo = records::PickNationPhoto(ctx_, ctx_.shell.Shell().GPlayerNation, "Killed");
  const std::string heading = ctx_.shell.Shell().GPlayerNation == "Germany" ? "INFORMATIONEN" : "INFORMATION";
  CampaignDialogue& box = hooks_.Dialogue();
  box.DisplayDialogueData(heading, std::string(kDossierMissingNotice), "", photo, 0, "");
  box.ShowModal();
  hooks_.ClearCampaignStarted();
}

bool CampaignEntry::Staging(bool unloadBusyBox, dialogs::BusySteps* steps) {
  const auto step = [steps](int n) {
    if (steps) steps->Step(n);
  };
  hooks_.ShowPicture2(true);
  step(1);
  hooks_.SetTargets();
  if (ctx_.shell.Shell().GCriticalFileError == -1) return false;
  step(2);
  hooks_.DataRefresh();
  if (unloadBusyBox) hooks_.UnloadBusyBox();
  if (ctx_.shell.Shell().GCriticalFileError == -1) return false;
  step(3);
  hooks_.SetPeriod();
  if (unloadBusyBox) hooks_.UnloadBusyBox();
  return ctx_.shell.Shell().GCriticalFileError != -1;
}

void CampaignEntry::Campaigns_Click() {
  criticalFile_.Clear();
  squadronsScreen_.Clear();
  e_.ClearSquadronsScreenFlags();
  e_.ClearHubChildOpen();
  hooks_.YieldToUi();
  hooks_.Unload(Form::kSquadronsWorker);
  if (NoActivePilot()) return;
  LockAndClear();
  for (Form f : {Form::kCampaignDialogue, Form::kMissionBrief, Form::kHub, Form::kQuickCombat})
    hooks_.Unload(f);
  flightFlown_.Clear();
  e_.EnterCampaign();
  if (squadron_.Squadron().GSoundsOn == 0 && options_.Options().GMessageShowing == 0) hooks_.PlayClickSound();

  hooks_.GetPilotDossier(squadron_.Squadron().GCampaignPilotID);
  if (career_.Career().GDossierMissing == -1) {
    DossierMissingNotice(true);
    Unlock();
    hooks_.SetPointer(Pointer::kNormal);
    hooks_.OpenPilotsBook();
    return;
  }
  CheckHistoricalDates(ctx_.shell, hooks_.Dialogue(), *ctx_.dialogs);
  if (ctx_.shell.Shell().GWarEnded == -1) {
    Unlock();
    hooks_.SetPointer(Pointer::kNormal);
    return;
  }

  ctx_.runLog->WriteLine("--Campaign: Entering State");
  hooks_.YieldToUi();
  hooks_.Unload(Form::kSquadronsWorker);
  hooks_.YieldToUi();
  const auto stop = [&] {
    hooks_.SetPointer(Pointer::kNormal);
    Unlock();
    hooks_.ShowPicture2(false);
    hooks_.Unload(Form::kSquadronsWorker);
  };
  // The way into the hub told in its five steps: the targets, the squadron's data, the period, the
  // hub's own set-up and the day's duty roster.
  dialogs::BusySteps steps(*ctx_.dialogs, kCampaignEntrySteps);
  if (!Staging(false, &steps) || squadron_.Squadron().GCraftNotInstalled == -1) {
    stop();
    return;
  }
  hooks_.YieldToUi();
  hooks_.YieldToUi();
  steps.Step(4);
  hooks_.HubPreload();
  hooks_.YieldToUi();
  steps.Step(5);
  hooks_.DutyRoster();
  if (ctx_.shell.Shell().GCriticalFileError == -1) {
    stop();
    return;
  }

  hooks_.HideMenu();
  ctx_.clock->SleepMs(1000);
  ctx_.runLog->WriteLine("--Campaign Player Stats: " + squadron_.Squadron().GPlayerSquadron + " in " +
                         squadron_.Squadron().GPlayerRegion + " Date: " + e_.Entry().GCampaignDateText +
                         " Time: " + e_.Entry().GCampaignTimeText);
  Unlock();
  hooks_.ShowPicture2(false);
  squadronsScreen_.Request();
  e_.ClearSquadronsScreenFlags();
}

void CampaignEntry::QCMission_Click() {
  criticalFile_.Clear();
  hooks_.Unload(Form::kQuickCombat);
  QuickCombat(true);
}

void CampaignEntry::QCMenu_Click() { QuickCombat(false); }

void CampaignEntry::QuickCombat(bool fromMenu) {
  if (NoActivePilot()) return;
  if (fromMenu) {
    LockAndClear();
    hooks_.Unload(Form::kCampaignDialogue);
    hooks_.Unload(Form::kHub);
  } else {
    hooks_.SetPointer(Pointer::kHourglass);
    hooks_.YieldToUi();
    hooks_.ShowPicture1(false);
    hooks_.Unload(Form::kCampaignDialogue);
  }
  flightFlown_.Clear();
  e_.EnterQuickCombat();
  if (squadron_.Squadron().GSoundsOn == 0) hooks_.PlayClickSound();
  const Pointer endPointer = fromMenu ? Pointer::kArrow : Pointer::kNormal;
  const auto commonEnd = [&] {
    Unlock();
    hooks_.ShowPicture2(false);
    hooks_.SetPointer(endPointer);
  };

  hooks_.GetPilotDossier(squadron_.Squadron().GCampaignPilotID);
  CheckHistoricalDates(ctx_.shell, hooks_.Dialogue(), *ctx_.dialogs);
  if (ctx_.shell.Shell().GWarEnded == -1) {
    Unlock();
    hooks_.SetPointer(Pointer::kNormal);
    return;
  }
  if (career_.Career().GDossierMissing == -1) {
    DossierMissingNotice(false);
    commonEnd();
    hooks_.OpenPilotsBook();
    return;
  }
  ctx_.runLog->WriteLine(fromMenu ? "--Missions and QC: Entering State" : "--DRAV QC: Entering State");
  hooks_.YieldToUi();
  // The way in is told in its steps, as the campaign's is: the screen's set-up takes many seconds.
  dialogs::BusySteps steps(*ctx_.dialogs, kQuickCombatEntrySteps);
  if (!Staging(false, &steps)) {
    commonEnd();
    return;
  }
  if (squadron_.Squadron().GCraftNotInstalled == -1) {
    hooks_.SetPointer(Pointer::kNormal);
    Unlock();
    if (fromMenu) hooks_.ShowPicture2(false);
    return;
  }
  steps.Step(4);
  hooks_.QCCraftSetup();
  e_.KeepCampaignCraft(squadron_.Squadron().GCraftFriendlyName, squadron_.Squadron().GPlayerCraft);
  hooks_.YieldToUi();
  hooks_.YieldToUi();
  e_.SkinSwapsUndone();
  steps.Step(5);
  hooks_.PreloadQuickCombat();
  if (fromMenu) {
    hooks_.ShowQuickCombat();
    hooks_.YieldToUi();
    Unlock();
    hooks_.ShowPicture2(false);
    hooks_.HideWorkshop();
    hooks_.HideMenu();
    hooks_.YieldToUi();
    return;
  }
  Unlock();
  e_.SkinSwapsUndone();
  hooks_.PreloadQuickCombat();
  hooks_.ShowQuickCombat();
  hooks_.HideWorkshop();
  ctx_.clock->SleepMs(1000);
  hooks_.HideMenu();
  hooks_.ShowPicture2(false);
}

void CampaignEntry::CustomMission_Click() {
  e_.ClearScenarioPilotCanDie();
  criticalFile_.Clear();
  if (NoActivePilot()) return;
  hooks_.LockMenu(true);
  if (squadron_.Squadron().GSoundsOn == 0) hooks_.PlayClickSound();
  hooks_.ShowPicture1(false);
  for (Form f : {Form::kScenarioScreen, Form::kCampaignDialogue, Form::kHub}) hooks_.Unload(f);
  hooks_.SetPointer(Pointer::kHourglass);
  hooks_.YieldToUi();
  const auto commonEnd = [&] {
    hooks_.SetPointer(Pointer::kNormal);
    flightFlown_.Clear();
    e_.LeaveCustomMissions();
    Unlock();
    hooks_.ShowPicture2(false);
    hooks_.UnloadBusyBox();
  };

  hooks_.GetPilotDossier(squadron_.Squadron().GCampaignPilotID);
  if (career_.Career().GDossierMissing == -1) {
    DossierMissingNotice(false);
    commonEnd();
    hooks_.OpenPilotsBook();
    return;
  }
  if (!Staging(true)) {
    commonEnd();
    return;
  }
  if (squadron_.Squadron().GCraftNotInstalled == -1) {
    commonEnd();
    return;
  }
  CheckHistoricalDates(ctx_.shell, hooks_.Dialogue(), *ctx_.dialogs);
  if (ctx_.shell.Shell().GWarEnded == -1) {
    commonEnd();
    return;
  }
  e_.KeepCampaignDate(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                      ctx_.shell.Shell().GCampaignDay);
  hooks_.SetPointer(Pointer::kNormal);
  hooks_.ShowPicture1(true);
  hooks_.YieldToUi();
  const std::string message =
      "Assigned Pilot is:  " + ctx_.shell.Shell().GPlayerRank + " " + ctx_.shell.Shell().GPlayerFirstName +
      " " + ctx_.shell.Shell().GPlayerLastName + " flying for:  " + ctx_.shell.Shell().GPlayerNation + "." +
      "\r\nWarning: Dying in these Scenarios will kill your active pilot! - You can override this below for "
      "practice!\r\nPlease Note: These Quick Scenarios do not fully represent a DRAV campaign experience, "
      "as "
      "items such as skins for squads and aces are all generic defaults. In addition no claims will be "
      "awarded "
      "for any kills - air or ground!";
  const std::string photo = records::PickNationPhoto(ctx_, ctx_.shell.Shell().GPlayerNation, "Transfer");
  e_.EnterCustomMissions();
  hooks_.ShowScenarioScreen("ACTIVE PILOT FOR MISSION", message, photo);
  hooks_.YieldToUi();
}

}  // namespace drav::entry
