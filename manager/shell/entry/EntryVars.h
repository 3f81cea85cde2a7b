#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace drav::entry {

// Program-wide variables of the menu's entries into the campaign, quick combat and the custom
// scenarios: the hand-shake with the squadron tables worker and what the modes keep while they
// change the campaign's date or aircraft. Flags are -1/0.
struct EntryFields {
  // The mode the menu entered: quick combat or a custom mission (-1), neither for the campaign; the
  // first hub load after a campaign entry (or the program's start) announces no arrivals.
  int16_t GQCMode = 0;
  int16_t GCustomMissionMode = 0;
  int16_t GFirstCampaignEntry = 0;
  int16_t GSquadronsScreenDeferred = 0;
  int16_t GSquadronsScreenBusy = 0;
  int16_t GHubChildOpen = 0;
  int16_t GSavedCampaignYear = 0;
  int16_t GSavedCampaignMonth = 0;
  int16_t GSavedCampaignDay = 0;
  std::string GSavedCraftFriendlyName;
  std::string GSavedPlayerCraft;
  int16_t GQCPlayerSkinSwapped = 0;
  int16_t GQCEnemySkinSwapped = 0;
  int16_t GScenarioPilotCanDie = 0;
  int16_t GScenarioLaunched = 0;
  // The campaign date and time as the day's refresh words them; the entry logs them.
  std::string GCampaignDateText;
  std::string GCampaignTimeText;
};

// The entries and the modes change these only through the named operations; everyone reads them
// through Entry().
class EntryVars {
 public:
  const EntryFields& Entry() const { return f_; }

  // The menu enters the campaign: neither quick combat nor a custom mission, and the hub's next
  // load is the entry's first.
  void EnterCampaign() {
    f_.GQCMode = f_.GCustomMissionMode = 0;
    f_.GFirstCampaignEntry = -1;
  }
  // The menu enters quick combat, or the custom scenarios (none launched yet).
  void EnterQuickCombat() { f_.GQCMode = -1; }
  void EnterCustomMissions() {
    f_.GScenarioLaunched = 0;
    f_.GCustomMissionMode = -1;
  }
  // The player leaves quick combat, or the custom scenarios, for the menu.
  void LeaveQuickCombat() { f_.GQCMode = 0; }
  void LeaveCustomMissions() { f_.GCustomMissionMode = 0; }

  // A newly active pilot's next campaign entry is his first.
  void AwaitFirstCampaignEntry() { f_.GFirstCampaignEntry = -1; }
  // The hub has loaded once since the campaign's entry.
  void EndFirstCampaignEntry() { f_.GFirstCampaignEntry = 0; }

  // The hand-shake with the squadron tables worker starts over.
  void ClearSquadronsScreenFlags() { f_.GSquadronsScreenDeferred = f_.GSquadronsScreenBusy = 0; }
  // A box or pop-up of the hub comes up, or goes.
  void MarkHubChildOpen() { f_.GHubChildOpen = -1; }
  void ClearHubChildOpen() { f_.GHubChildOpen = 0; }

  // A mode that changes the campaign's date keeps the campaign's own here until it leaves.
  void KeepCampaignDate(int16_t year, int16_t month, int16_t day) {
    f_.GSavedCampaignYear = year;
    f_.GSavedCampaignMonth = month;
    f_.GSavedCampaignDay = day;
  }
  // Quick combat keeps the campaign's aircraft (its name and model) until it leaves.
  void KeepCampaignCraft(std::string friendlyName, std::string craft) {
    f_.GSavedCraftFriendlyName = std::move(friendlyName);
    f_.GSavedPlayerCraft = std::move(craft);
  }
  // The campaign date and time in words, as the day's refresh leaves them.
  void KeepCampaignDateTexts(std::string date, std::string time) {
    f_.GCampaignDateText = std::move(date);
    f_.GCampaignTimeText = std::move(time);
  }

  // The quick combat's skin swaps: the player's or the enemy's made (true) or not, or both undone.
  void PlayerSkinSwapped(bool swapped) { f_.GQCPlayerSkinSwapped = swapped ? -1 : 0; }
  void EnemySkinSwapped(bool swapped) { f_.GQCEnemySkinSwapped = swapped ? -1 : 0; }
  void SkinSwapsUndone() { f_.GQCPlayerSkinSwapped = f_.GQCEnemySkinSwapped = 0; }

  // A custom scenario's pilot cannot die until the player says so.
  void ClearScenarioPilotCanDie() { f_.GScenarioPilotCanDie = 0; }
  // A custom scenario has gone to the host, or the debrief's confirmation declined it.
  void MarkScenarioLaunched() { f_.GScenarioLaunched = -1; }
  void ClearScenarioLaunched() { f_.GScenarioLaunched = 0; }

 private:
  EntryFields f_;
};

}  // namespace drav::entry
