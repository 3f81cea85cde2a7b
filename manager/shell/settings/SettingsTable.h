#pragma once
// The main settings table: every key of the "Settings" section that the main settings read or
// save, in reading order, with its type, default text and home. Reading and saving are driven by it.

#include <string_view>
#include <variant>
#include <vector>

#include "manager/shell/settings/SettingsVars.h"

namespace drav::shell {

enum class SettingKind {
  kBoolean,  // -1/0 flag, written "True"/"False"
  kButton,   // option button of the workshop, written "True"/"False"
  kInteger,  // 16-bit, decimal
  kDouble,   // point-decimal
  kText,     // unchanged
};

struct WorkshopValueRow;

using SettingHome = std::variant<int16_t SettingsVars::*, double SettingsVars::*, std::string SettingsVars::*,
                                 bool WorkshopButtons::*>;

struct SettingRow {
  std::string_view name;     // the home's name (for a button: the button's name)
  std::string_view key;      // spelling written to the store
  std::string_view readKey;  // spelling read from the store (same key without regard to case)
  SettingKind kind;
  std::string_view defaultText;
  SettingHome home;
  bool read;   // read by Get_Settings (in table order)
  bool saved;  // written by Save_Settings (in table order)
  // The workshop page's row of the value (its range and the rule for a bad stored value), or null.
  const WorkshopValueRow* option = nullptr;
};

// Every row, in reading order; rows that are only written come last.
const std::vector<SettingRow>& MainSettingsTable();
// The row whose home is `home`: the one declaration of that value's stored key. Throws
// std::logic_error when no row has it, so that a code table naming an undeclared home fails at once.
const SettingRow& MainSettingRow(const SettingHome& home);

// One frame of option buttons of the workshop, in reading order.
struct ButtonFrame {
  std::string_view caption;
  std::vector<bool WorkshopButtons::*> buttons;
};
const std::vector<ButtonFrame>& WorkshopButtonFrames();

// The day state keys that Save_Daily_Settings writes, in writing order.
struct DailyRow {
  std::string_view key;
  SettingKind kind;  // kInteger or kBoolean
  int16_t SettingsVars::*home;
};
const std::vector<DailyRow>& DailySettingsTable();

// The "Patch" section, in writing order.
struct PatchRow {
  std::string_view key;
  std::string_view readKey;
  std::string_view defaultText;
  std::string SettingsVars::*home;
};
const std::vector<PatchRow>& PatchTable();

}  // namespace drav::shell
