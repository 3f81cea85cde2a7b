#pragma once

#include <cstdint>
#include <string>

namespace drav::entry {

// Program-wide variables of the menu's entries into the campaign, quick combat and the custom
// scenarios: the hand-shake with the squadron tables worker and what the modes keep while they
// change the campaign's date or aircraft. Flags are -1/0.
struct EntryVars {
  // The mode the menu entered: quick combat or a custom mission (-1), neither for the campaign; the
  // first hub load after a campaign entry (or the program's start) announces no arrivals.
  int16_t GQCMode = 0;
  int16_t GCustomMissionMode = 0;
  int16_t GFirstCampaignEntry = 0;
  // A newly active pilot's next campaign entry is his first.
  void AwaitFirstCampaignEntry() { GFirstCampaignEntry = -1; }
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
  // The quick combat's skin swaps: the enemy's not made yet, or both undone.
  void NoEnemySkinSwapped() { GQCEnemySkinSwapped = 0; }
  void SkinSwapsUndone() { GQCPlayerSkinSwapped = GQCEnemySkinSwapped = 0; }
  // A custom scenario has gone to the host.
  void MarkScenarioLaunched() { GScenarioLaunched = -1; }
  // The player leaves quick combat, or the custom scenarios, for the menu.
  void LeaveQuickCombat() { GQCMode = 0; }
  void LeaveCustomMissions() { GCustomMissionMode = 0; }
  // The campaign date and time as the day's refresh words them; the entry logs them.
  std::string GCampaignDateText;
  std::string GCampaignTimeText;

  // The campaign date and time in words, as the day's refresh leaves them.
  void SetCampaignDateTexts(const std::string& date, const std::string& time) {
    GCampaignDateText = date;
    GCampaignTimeText = time;
  }
  // A box or pop-up of the hub is up (-1) or none is (0).
  void SetHubChildOpen(bool open) { GHubChildOpen = open ? -1 : 0; }
  // The hub has loaded once since the campaign's entry.
  void EndFirstCampaignEntry() { GFirstCampaignEntry = 0; }
  // The debrief's confirmation launched the scenario (-1) or declined it (0).
  void SetScenarioLaunched(bool launched) { GScenarioLaunched = launched ? -1 : 0; }

  // A mode that changes the campaign's date keeps the campaign's own here until it leaves.
  void KeepCampaignDate(int16_t year, int16_t month, int16_t day) {
    GSavedCampaignYear = year;
    GSavedCampaignMonth = month;
    GSavedCampaignDay = day;
  }
};

}  // namespace drav::entry
