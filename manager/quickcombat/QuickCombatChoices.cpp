#include "manager/quickcombat/QuickCombatChoices.h"

#include <array>
#include <variant>

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsValues.h"

namespace drav::quickcombat {

namespace {

using C = QuickCombatChoices;
using drav::settings::kManagerApp;
constexpr std::string_view kSection = "Settings";

struct ChoiceRow {
  std::string_view key;
  std::variant<int16_t C::*, double C::*, std::string C::*> home;
};

// Reading and writing order; the first-visit values are those of QuickCombatChoices.
const std::array<ChoiceRow, 19> kRows = {{
    {"GEnemyGroundSkillType", &C::GEnemyGroundSkillType},
    {"GQCNumWingmen", &C::GQCNumWingmen},
    {"GQCEnemyNumWingmen", &C::GQCEnemyNumWingmen},
    {"GEnemyPilotSkillType", &C::GEnemyPilotSkillType},
    {"GPilotSkillType", &C::GPilotSkillType},
    {"LocationList", &C::LocationList},
    {"GFlakSkillType", &C::GFlakSkillType},
    {"GQCTODType", &C::GQCTODType},
    {"GQCSituationType", &C::GQCSituationType},
    {"GQCMissionType", &C::GQCMissionType},
    {"GQCEnemyNation", &C::GQCEnemyNation},
    {"GEnemyCraft", &C::GEnemyCraft},
    {"QCEnemyAltitude", &C::QCEnemyAltitude},
    {"GQCEnemyCraftDistance", &C::GQCEnemyCraftDistance},
    {"GQCEnemyTargetDistance", &C::GQCEnemyTargetDistance},
    {"GQCPlayerLastNation", &C::GQCPlayerLastNation},
    {"GQCPlayerSelectedCraft", &C::GQCPlayerSelectedCraft},
    {"GQCEnemyLastNation", &C::GQCEnemyLastNation},
    {"GQCEnemySelectedCraft", &C::GQCEnemySelectedCraft},
}};

constexpr std::array<std::string_view, 11> kCountWords = {"None", "One",   "Two",   "Three", "Four", "Five",
                                                          "Six",  "Seven", "Eight", "Nine",  "Ten"};
constexpr std::array<std::string_view, 4> kSkillWords = {"Rookie", "Veteran", "Ace", "Random"};

// The text a value is stored as: a whole number in decimals, a distance as "2", a text as it is.
std::string StoredText(const ChoiceRow& row, const QuickCombatChoices& choices) {
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::decay_t<decltype(choices.*member)>;
        if constexpr (std::is_same_v<T, std::string>)
          return choices.*member;
        else if constexpr (std::is_same_v<T, int16_t>)
          return drav::settings::IntegerText(choices.*member);
        else
          return drav::settings::DoubleText(choices.*member);
      },
      row.home);
}

// Takes a stored text into the row's home; false when it is no number of the home's type.
bool TakeText(const ChoiceRow& row, const std::string& text, QuickCombatChoices& choices) {
  return std::visit(
      [&](auto member) {
        using T = std::decay_t<decltype(choices.*member)>;
        std::optional<T> value;
        if constexpr (std::is_same_v<T, std::string>)
          value = text;
        else if constexpr (std::is_same_v<T, int16_t>)
          value = drav::settings::ParseInteger(text);
        else
          value = drav::settings::ParseDouble(text);
        if (value) choices.*member = *value;
        return value.has_value();
      },
      row.home);
}

}  // namespace

std::vector<std::string> Get_Settings(drav::settings::SettingsStore& store, QuickCombatChoices& choices) {
  const QuickCombatChoices first;
  std::vector<std::string> mended;
  for (const ChoiceRow& row : kRows) {
    const std::string firstText = StoredText(row, first);
    if (TakeText(row, store.GetSetting(kManagerApp, kSection, row.key, firstText), choices)) continue;
    TakeText(row, firstText, choices);
    mended.emplace_back(row.key);
  }
  return mended;
}

bool Save_Settings(drav::settings::SettingsStore& store, const QuickCombatChoices& choices) {
  drav::settings::SettingsBatch batch(store);
  for (const ChoiceRow& row : kRows)
    store.SaveSetting(kManagerApp, kSection, row.key, StoredText(row, choices));
  return batch.Commit();
}

std::optional<std::string> WingmenWord(int16_t wingmen) {
  if (wingmen < 0 || wingmen > 10) return std::nullopt;
  return std::string(kCountWords[static_cast<std::size_t>(wingmen)]);
}

std::optional<std::string> EnemyWingmenWord(int16_t enemyAircraft) {
  if (enemyAircraft < 1) return std::nullopt;
  return WingmenWord(static_cast<int16_t>(enemyAircraft - 1));
}

std::optional<std::string> SkillWord(int16_t skill) {
  if (skill < 1 || skill > 4) return std::nullopt;
  return std::string(kSkillWords[static_cast<std::size_t>(skill - 1)]);
}

std::string TakeUpPlayerCraft(QuickCombatChoices& choices, std::string_view playerNation,
                              const std::string& campaignCraft) {
  std::string shown = campaignCraft;
  if (choices.GQCPlayerLastNation == playerNation && !choices.GQCPlayerSelectedCraft.empty())
    shown = choices.GQCPlayerSelectedCraft;
  if (choices.GQCPlayerLastNation != playerNation) {
    choices.GQCPlayerLastNation = playerNation;
    choices.GQCPlayerSelectedCraft.clear();
    choices.GEnemyCraft.clear();
  }
  return shown;
}

bool TakeUpEnemyNation(QuickCombatChoices& choices, std::string_view playerNation) {
  bool changed = false;
  if (choices.GQCEnemyNation == playerNation) {
    if (playerNation == "Germany") {
      choices.GQCEnemyNation = "Britain";
      choices.GEnemyCraft.clear();
    } else {
      choices.GQCEnemyNation = "Germany";
    }
    choices.GQCEnemySelectedCraft.clear();
    changed = true;
  }
  if (choices.GQCEnemyNation != "Germany" && playerNation != "Germany") {
    choices.GQCEnemyNation = "Germany";
    choices.GQCEnemySelectedCraft.clear();
    choices.GEnemyCraft.clear();
    changed = true;
  }
  return changed;
}

std::optional<std::string> TakeUpEnemyCraft(QuickCombatChoices& choices) {
  std::optional<std::string> shown;
  if (!choices.GQCEnemySelectedCraft.empty() && choices.GQCEnemyLastNation == choices.GQCEnemyNation)
    shown = choices.GQCEnemySelectedCraft;
  if (choices.GQCEnemyLastNation != choices.GQCEnemyNation) {
    choices.GQCEnemyLastNation = choices.GQCEnemyNation;
    choices.GQCEnemySelectedCraft.clear();
  }
  return shown;
}

}  // namespace drav::quickcombat
