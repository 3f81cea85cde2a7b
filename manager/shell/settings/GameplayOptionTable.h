#pragma once
// The gameplay page's on/off options, one row each: the stored key or keys, their type and range,
// the default, what a bad stored text does, the page's two buttons and the owner's operation that
// takes the choice. The gameplay settings reader and writer, the summary and the options page are
// all served from these rows, so an option's keys, defaults, buttons and handler are written here
// only; its homes stay the button pair of GameplayButtons and the owner's own variable.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/settings/GameplayVars.h"
#include "manager/shell/settings/SettingsTable.h"

namespace drav::shell {

// What the gameplay settings reader does with a stored text that is not a value of the row's type.
enum class BadValue {
  // The first read warns once and resets the gameplay settings to their defaults; the read that
  // follows a reset takes the row's default and notes it in the run log.
  kResetGameplay,
};

// How the option is kept in the settings file.
enum class OnOffStorage {
  kButtons,  // each button under its own control name, "True" for the chosen one
  kFlag,     // one flag key holding the option's value
};

// The owners whose operations take a choice: the gameplay flags, the squadron state, and the host's
// simulation lines (through the context's files).
struct OnOffOwners {
  GameplayVars& gameplay;
  SquadronStateVars& squadron;
  AppContext& ctx;
};

struct OnOffButton {
  std::string_view control;  // the page's button, and its stored key when the buttons are stored
  std::string_view caption;
  std::string_view tip;
  bool GameplayButtons::*state;
  int16_t value;  // -1 for the "on" button, 0 for the "off" one
};

struct OnOffOption {
  std::string_view frame;                  // the page's frame caption
  std::string_view summaryOn, summaryOff;  // the settings summary's line for each choice
  OnOffStorage storage;
  std::string_view key;  // the flag key (kFlag only)
  SettingKind kind;      // kBoolean: written "True"/"False", read as any truth value
  // The values the owner may be given: its "on" and its "off".
  static constexpr int16_t low = -1, high = 0;
  bool defaultOn;  // the stored default
  BadValue badValue;
  std::array<OnOffButton, 2> buttons;  // in the page's order
  int initial;                         // the button chosen when the page is made
  // The reader takes the choice from the "off" button (on unless it is chosen) rather than from the
  // "on" one (off unless it is chosen): the two differ when a stored file chose neither.
  bool offDecides;
  // The owner's operation that takes the choice (-1 on, 0 off), and where it keeps it; null where
  // the owner keeps it only in the host's simulation lines.
  void (*apply)(OnOffOwners&, int16_t);
  int16_t (*value)(const OnOffOwners&);

  const OnOffButton& On() const { return buttons[0].value == -1 ? buttons[0] : buttons[1]; }
  const OnOffButton& Off() const { return buttons[0].value == -1 ? buttons[1] : buttons[0]; }
  // The stored text of the default for `key` (a flag key or a button's control name).
  std::string_view DefaultText(std::string_view key) const;
};

enum class OnOff {
  kForceFeedback,
  kAutoMixture,
  kUnlimitedFuel,
  kInvincible,
  kWingman,
  kTargetRange,
  kTransfers,
  kRecon,
  kAirfieldGrass,
  kHistoricalMissionTypes,
  kAxisIncursionLimit,
  kAlliedIncursionLimit,
  kAllAces,
  kGunJams,
  kRandomFailures,
  kEngineReliability,
  kAIDamageAffectsSkill,
  kAIReducedVision,
  kAIEnhanced,
};

// Every row, in the order of OnOff.
const std::vector<OnOffOption>& OnOffOptions();
const OnOffOption& OnOffRow(OnOff option);

// The gameplay page's other options, one row each: two or more buttons that clear each other, each
// with its caption, tip and chosen state, and for a button kept under its own key its stored
// default. A bad stored text of such a key resets the gameplay settings (as for an on/off option).
// The gameplay settings reader and writer and the page take the options' buttons, keys and defaults
// from these rows; the page's handlers are the owners' operations.
struct ChoiceButton {
  std::string_view control;  // the page's button, and its stored key when `stored`
  std::string_view caption;
  std::string_view tip;
  bool GameplayButtons::*state;  // null for the one group whose state is not kept
  bool stored;                   // kept under its own key
  bool defaultOn;                // the stored default
  std::string_view writeKey;     // the key's spelling when written, where it differs
};

struct ChoiceOption {
  std::string_view frame;
  std::string_view tip;
  std::vector<ChoiceButton> buttons;  // in the page's order
  int initial;                        // the button chosen when the page is made; -1 none
  BadValue badValue;
};

enum class Choice {
  kMissionFrequency,
  kAirActivity,
  kFlightAltitude,
  kFlightPosition,
  kDateAdvance,
  kWeatherCancelsFlights,
  kWeatherAffectsOps,
  kEncounters,
  kAIManeuvers,
  kAINeverBacksDown,
  kClaims,
  kPromotions,
  kOutcomes,
  kMainGuns,
  kRearGuns,
  kGroundGuns,
  kAirfieldComplexity,
  kBusyPictures,
  kLog,
  kPlayerStats,
  kMissionEditor,
  kMissionTypes,
};

// The gameplay settings' other stored values, one row each: a flag or whole number of the gameplay
// fields kept under its own key, with its default and range and what a stored number outside the
// range becomes. A stored text that is not a value of the row's type resets the gameplay settings.
struct GameplayValue {
  std::string_view key;
  SettingKind kind;  // kBoolean or kInteger
  std::string_view defaultText;
  int16_t low, high;      // the range (numbers)
  bool outsideIsDefault;  // a number outside the range is read as the default; else it is kept
  int16_t GameplayFields::*home;
  bool read;  // read by the gameplay reader (else only written)
  BadValue badValue;
};
const std::vector<GameplayValue>& GameplayValues();
// The row of `home`. Throws std::logic_error when none has it.
const GameplayValue& GameplayValueOf(int16_t GameplayFields::*home);

// Every row, in the order of Choice.
const std::vector<ChoiceOption>& ChoiceOptions();
const ChoiceOption& ChoiceRow(Choice option);
// The option and the button whose chosen state is kept in `state`. Throw std::logic_error when
// none is.
const ChoiceOption& ChoiceOptionOf(bool GameplayButtons::*state);
const ChoiceButton& ChoiceButtonOf(bool GameplayButtons::*state);

}  // namespace drav::shell
