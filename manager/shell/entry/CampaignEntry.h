#pragma once
// The main menu's entries into the manager's modes: the campaign, quick combat and the custom
// scenarios. Each checks for an active pilot with a usable dossier whose war has not ended,
// stages the pilot's period, and hands over to its mode's screen. The entries' own state is
// EntryVars (with the mode flags); the rest they read, or set through their owners' hand-overs. The menu's
// forms and the other subsystems are reached through EntryHooks, so tests run the entries with scripted
// hooks.

#include <cstdint>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav {

class CampaignDialogue;

}  // namespace drav

namespace drav::entry {

// The steps the busy box counts on the way into the hub.
inline constexpr int kCampaignEntrySteps = 5;
// The quick combat's: the targets, the squadron's data, the period, its machines and its screen.
inline constexpr int kQuickCombatEntrySteps = 5;

// The menu pointers the entries set.
enum class Pointer { kArrow = 1, kHourglass = 11, kNormal = 12 };

// Forms of other subsystems that an entry unloads before it stages.
enum class Form { kCampaignDialogue, kMissionBrief, kHub, kQuickCombat, kScenarioScreen, kSquadronsWorker };

class EntryHooks {
 public:
  virtual ~EntryHooks() = default;

  // --- The menu.
  // Disables (true) or enables the seven lit images.
  virtual void LockMenu(bool locked) = 0;
  virtual void SetPointer(Pointer pointer) {}
  virtual void ShowPicture1(bool visible) {}
  // The menu's cover while a mode is being staged.
  virtual void ShowPicture2(bool visible) {}
  virtual void HideMenu() {}
  virtual void YieldToUi() {}
  virtual void PlayClickSound() {}
  // The menu's pilots entry: opens the dossier book for choosing or enlisting a pilot.
  virtual void Pilots_Click() = 0;
  // The pilots' book after the notice of a missing dossier, which has said why.
  virtual void OpenPilotsBook() { Pilots_Click(); }
  // Clears the settings store's campaign-started flag.
  virtual void ClearCampaignStarted() {}

  // --- Forms of other subsystems.
  virtual void Unload(Form form) {}
  virtual void UnloadBusyBox() {}
  virtual void HideWorkshop() {}
  virtual CampaignDialogue& Dialogue() = 0;

  // --- The pilot, the period and the day.
  virtual void GetPilotDossier(int16_t pilotId) = 0;
  // Period staging: the target lists, the day's refresh and the period's files. Each sets
  // GCriticalFileError after telling the user when it fails.
  virtual void SetTargets() = 0;
  virtual void DataRefresh() = 0;
  virtual void SetPeriod() = 0;

  // --- The modes.
  // The hub's preload (welcome texts, video) and the day's duty roster.
  virtual void HubPreload() = 0;
  virtual void DutyRoster() = 0;
  // Quick combat: default aircraft by nation, the screen's preload, and showing it.
  virtual void QCCraftSetup() {}
  virtual void PreloadQuickCombat() {}
  virtual void ShowQuickCombat() = 0;
  // The scenario screen with its heading, message and photo.
  virtual void ShowScenarioScreen(const std::string& heading, const std::string& message,
                                  const std::string& photo) = 0;
};

// The program's state the entries work with: their own, the start-up's and the career's whose
// hand-overs they call, the squadron state (the active pilot, his squadron and machine, the sounds
// switch) and the workshop's message flag const; the shell's state they reach through the context.
struct EntryState {
  EntryVars& own;
  startup::StartupVars& startup;
  PilotVars& career;
  const SquadronStateVars& squadron;
  const options::OptionsVars& options;
};

class CampaignEntry {
 public:
  CampaignEntry(AppContext& ctx, EntryState state, EntryHooks& hooks);

  // The menu has run its start-up guard before each of these.
  void Campaigns_Click();
  void QCMission_Click();
  void CustomMission_Click();
  // The quick-combat entry without the menu's lock, for callers outside the menu.
  void QCMenu_Click();

  // Defined only by the build check that shows a write into another subsystem's state refused.
  struct OwnershipProbe;

 private:
  // The notice of a missing dossier (dead, captured or unselected pilot).
  void DossierMissingNotice(bool defaultNation);
  // Target lists, day's refresh and period staging; false after a failure (already told).
  // `steps` (when given) counts its three steps, the first three of the entry's.
  bool Staging(bool unloadBusyBox, dialogs::BusySteps* steps = nullptr);
  void Unlock();
  // Opens the dossier book when no pilot is active.
  bool NoActivePilot();
  void LockAndClear();
  // The quick-combat entry; `fromMenu` false for the public variant.
  void QuickCombat(bool fromMenu);

  AppContext& ctx_;
  // The entries write only their own variables; the rest of the program's state they read.
  EntryVars& e_;
  const SquadronStateVars& squadron_;
  const PilotVars& career_;
  const options::OptionsVars& options_;
  // What the entries leave in other subsystems' state, each through its owner's hand-over.
  CriticalFileErrorFlag criticalFile_;
  startup::SquadronsScreenHandOver squadronsScreen_;
  FlightFlownReset flightFlown_;
  PlayerNationDefault nation_;
  EntryHooks& hooks_;
};

}  // namespace drav::entry
