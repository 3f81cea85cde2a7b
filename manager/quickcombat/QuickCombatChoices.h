#pragma once
// The quick combat's lasting choices: the nineteen values kept in the settings store between
// visits, their reading and saving, the words its lists show for them, and the rules by which a
// stored craft or enemy nation is taken up again at an entry. Logic only: the quick-combat screen
// shows the texts these give and hands the values to the hand-over.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::settings {
class SettingsStore;
}

namespace drav::quickcombat {

// The homes of the stored choices, with the values a first visit starts from. The two list
// texts are what the start altitude list and the enemy altitude list show.
struct QuickCombatChoices {
  int16_t GEnemyGroundSkillType = 1;  // 1 Rookie, 2 Veteran, 3 Ace
  int16_t GQCNumWingmen = 0;          // 0 to 10
  int16_t GQCEnemyNumWingmen = 1;     // leader counted: 0 or 1 none, 2 to 11 one to ten wingmen
  int16_t GEnemyPilotSkillType = 2;   // 1 Rookie, 2 Veteran, 3 Ace, 4 Random
  int16_t GPilotSkillType = 2;
  std::string LocationList{"2000"};  // "Field", feet, "Random", "Landing"
  int16_t GFlakSkillType = 2;        // 0 Low, 1 Medium, 2 High
  int16_t GQCTODType = 2;
  int16_t GQCSituationType = 0;  // 0 Head to Head, 1 Advantage, 2 Disadvantage
  int16_t GQCMissionType = 0;    // quick-flight type 0 to 8
  std::string GQCEnemyNation{"Britain"};
  std::string GEnemyCraft{"SE5a Hispano-Suiza"};  // display name, or "A Random Aircraft"
  std::string QCEnemyAltitude{"10000"};           // feet
  double GQCEnemyCraftDistance = 2;               // miles
  double GQCEnemyTargetDistance = 2;              // miles
  std::string GQCPlayerLastNation;
  std::string GQCPlayerSelectedCraft;
  std::string GQCEnemyLastNation;
  std::string GQCEnemySelectedCraft;
};

// Reads the nineteen keys of the "Settings" section. A missing key, or a number key whose text is
// no number of its type, gives that key's first-visit value; the keys so mended are returned (in
// reading order) for the caller's run log.
std::vector<std::string> Get_Settings(drav::settings::SettingsStore& store, QuickCombatChoices& choices);
// Writes the nineteen keys in one batch. False when the store refused it; nothing is then changed.
bool Save_Settings(drav::settings::SettingsStore& store, const QuickCombatChoices& choices);

// The words of the wingmen and skill lists; nullopt for a value the list has no word for (the
// list then keeps the text it showed).
std::optional<std::string> WingmenWord(int16_t wingmen);             // 0 "None", 1..10 "One".."Ten"
std::optional<std::string> EnemyWingmenWord(int16_t enemyAircraft);  // 1 "None", 2..11 "One".."Ten"
std::optional<std::string> SkillWord(int16_t skill);                 // 1..4 "Rookie".."Random"

// Entry rule of the player's craft. Given the campaign craft the player catalogue shows, returns
// the craft to show: the stored one when it was chosen for this pilot's nation. A stored craft of
// another nation is dropped, with the enemy craft, and the nation is remembered.
std::string TakeUpPlayerCraft(QuickCombatChoices& choices, std::string_view playerNation,
                              const std::string& campaignCraft);
// Entry rule of the enemy nation: one side is always "Germany". True when the enemy nation was
// changed (the screen then shows it and refills the enemy catalogues).
bool TakeUpEnemyNation(QuickCombatChoices& choices, std::string_view playerNation);
// Entry rule of the enemy craft, after the enemy catalogue is filled: the stored craft to show,
// or nullopt when the list keeps what it shows. A stored craft of another nation is dropped.
std::optional<std::string> TakeUpEnemyCraft(QuickCombatChoices& choices);

}  // namespace drav::quickcombat
