#pragma once
// The settings procedures of the workshop form: the main settings read and save, the day state
// save, the gameplay settings read and save, and the resets. Logic only: the workshop and the
// gameplay options screen show the values and supply their click handlers as hooks.

#include <functional>
#include <string>
#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/base/InfoPrompts.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/settings/GameplayVars.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::shell {

inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kPatchSection = "Patch";

// The warning shown when malformed settings were reset (`number` 1 for the main settings, 2 for the
// gameplay settings): it names the settings file and its folder as they are on disk, which the
// player must be able to write.
std::string ResetWarningText(int number, const drav::settings::SettingsStore& store);
inline constexpr std::string_view kSaveErrorText = "Error saving registry settings!";
inline constexpr std::string_view kSave2ErrorText = "Error saving Registry Settings2!";

// What the screens plug in. Every hook may be left empty.
struct SettingsHooks {
  // A workshop option button became selected by the reader (the button's click handler).
  std::function<void(std::string_view button)> workshopClick;
  // A gameplay option button became chosen by the reader (its choice handler).
  std::function<void(std::string_view button)> gameplayClick;
  // The click sound of a clickable control.
  std::function<void()> playClick;
  // The data folder integrity check (used by Set_Initial_State only).
  std::function<void()> integrityCheck;
  // Starts the installation's configuration batch file (used by Reset_Program only).
  std::function<void()> runConfigBat;
  // The settings were reset to their defaults (Defaults_Click): the screens show the new values.
  std::function<void()> settingsReset;
};

enum class ReadOutcome {
  kRead,       // every value read
  kResetDone,  // a malformed value: warning shown, store reset to its defaults
};

// The program's state the gameplay settings read and save and the resets set and read: the squadron
// state's stored choices (historical operations, flight altitudes, aces, wingman), its sounds switch
// and pilot number, the planner's air density; the start-up's air activity levels const.
struct SettingsState {
  SquadronStateVars& squadron;
  planner::PlannerVars& planner;
  const startup::StartupVars& startup;
};

class WorkshopSettings {
 public:
  WorkshopSettings(AppContext& ctx, SettingsState state) : ctx_(ctx), st_(state) {}

  // Defined only by the build check that shows a write into the gameplay fields refused elsewhere.
  struct OwnershipProbe;

  const SettingsVars& Vars() const { return vars_; }
  // The weather generator's own values, kept here between runs.
  WeatherDayFields& WeatherDay() { return vars_; }

  // ---- The campaign's and the flight's keys.
  // A flight set up for the day, or none, so that the next plan chooses its mission again.
  void SetFlightSetup(bool set) { vars_.GFlightSetup = set ? -1 : 0; }
  void SetCampaignStarted(bool started) { vars_.GCampaignStarted = started ? -1 : 0; }
  void SetNextFlightTime(int16_t hour, int16_t mins) {
    vars_.GNextFlightHour = hour;
    vars_.GNextFlightMins = mins;
  }
  // The next flight's time is no longer known (a new pilot, a pilot reset).
  void ForgetNextFlightTime() { vars_.GNextFlightKnown = 0; }
  void SetCampaignNightFlight(bool night) { vars_.GCampaignNightFlight = night ? -1 : 0; }
  void SetFlightAltitudesInFeet(bool feet) { vars_.GFlightAltUnitsFeet = feet ? -1 : 0; }
  // The mission set is to be set up again (the integrity check replaced its files).
  void ForgetMissionSet() { vars_.GMissionSetInitialized = 0; }
  void SetLastNationSelected(std::string nation) { vars_.GLastNationSelected = std::move(nation); }
  // The period's map and briefing map pictures that the staging chose.
  void SetMapPaths(std::string map, std::string briefingMap) {
    vars_.GMapPath = std::move(map);
    vars_.GBriefingMapPath = std::move(briefingMap);
  }
  void SetWeaponsLevel(int16_t level) { vars_.GWeaponsLevel = level; }
  void SetPlayerFormation(std::string formation) { vars_.GPlayerFormationType = std::move(formation); }
  // Whether an explanation is shown once more (each three times at most), counted in the store's keys.
  bool ExplainClaimsOnceMore() { return ExplainOnceMore(vars_.GClaimsInfoPromptCount); }
  bool ExplainTransferOnceMore() { return ExplainOnceMore(vars_.GTransferInfoPromptCount); }
  bool ExplainWorkshopsOnceMore() { return ExplainOnceMore(vars_.GWorkshopsInfoPromptCount); }
  // The quick combat's formations of the two sides.
  void SetQuickCombatFormation(bool enemy, std::string formation) {
    (enemy ? vars_.GQCEnemyFormationType : vars_.GQCFriendlyFormationType) = std::move(formation);
  }
  // The patcher's target: the host simulator's executable the player chose.
  void UseSimExecutable(std::string path) { vars_.fileToPatch = std::move(path); }
  // The workshop page's values and option buttons as the page now shows them.
  void TakeWorkshopValues(const WorkshopValueFields& values, const WorkshopButtons& buttons) {
    static_cast<WorkshopValueFields&>(vars_) = values;
    buttons_ = buttons;
  }
  const WorkshopButtons& Buttons() const { return buttons_; }
  GameplayVars& Gameplay() { return gameplay_; }
  const GameplayVars& Gameplay() const { return gameplay_; }
  GameplayButtons& GameplayChoices() { return gameplayButtons_; }
  const GameplayButtons& GameplayChoices() const { return gameplayButtons_; }
  SettingsHooks& Hooks() { return hooks_; }

  // Main settings (workshop form).
  ReadOutcome Get_Settings();
  // False when the store could not be written ("Error saving registry settings!" shown once).
  bool Save_Settings();
  // The weather generator's day state alone; false on a write failure (no message: the caller's).
  bool Save_Daily_Settings();

  // Gameplay settings (gameplay options screen).
  ReadOutcome Get_Settings2();
  bool Save_Settings2();

  // Resets.
  void Reset_Registry_Settings();
  void Reset_Settings();
  // Asks, resets every setting to its default (the active pilot stays active), shows the
  // defaults and says so.
  void Defaults_Click();
  void PilotClear_Click();
  void Clear_Registry_Settings();
  void Rebuild_Registry_Settings();
  void Set_Initial_State();
  void Reset_Program();

  // The campaign hub's two keys: GCampaignStarted and GCampaignPilotID (the active pilot).
  void CM_GetSettings();
  // Stores both keys at once (the hub's CM_SaveSettings); false when the store refused one.
  bool WriteCampaignKeys();

  // Points the patcher at the host simulator's executable (GInstallPath + "VED3.exe") and writes
  // that key alone, as the start-up and Reset_Settings do. False when the store refused it.
  bool SetFileToPatch();

  // The destination path of the workshop's last file copy (the integrity check and the asset
  // copier keep it); the pilot reset names it when it fails.
  void SetLastCopyDestination(std::string path) { lastCopyDestination_ = std::move(path); }

 private:
  bool ReadMain(bool lenient);
  bool ReadGameplay(bool lenient);
  void DeriveGameplay();
  void ChooseGameplayButton(std::string_view name, bool GameplayButtons::*member);
  void SelectWorkshopButton(std::string_view name, bool WorkshopButtons::*member, bool value);
  void AfterMainRead();
  // Reads both settings groups and saves them back, readers lenient.
  void ReadAndSaveAll();
  void PlayClick();

  AppContext& ctx_;
  SettingsState st_;
  SettingsVars vars_;
  WorkshopButtons buttons_;
  GameplayVars gameplay_;
  GameplayButtons gameplayButtons_;
  SettingsHooks hooks_;
  bool resetting_ = false;
  // Destination of the workshop's last file copy, named in the pilot reset's error message.
  std::string lastCopyDestination_;
};

}  // namespace drav::shell
