#include "manager/options/SettingsBridge.h"

#include <type_traits>
#include <variant>

#include "manager/shell/settings/WorkshopValueTable.h"

namespace drav::options {

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
  }
  return true;
}

// Every value of the workshop page copied one way, home to home as its row names them.
void CopyValues(bool toOptions, drav::shell::WorkshopValueFields& s, OptionsFields& v) {
  for (const drav::shell::WorkshopValueRow& row : drav::shell::WorkshopValueRows()) {
    std::visit(
        [&](auto stored) {
          using T = std::remove_reference_t<decltype(s.*stored)>;
          T OptionsFields::*page = std::get<T OptionsFields::*>(row.page);
          if (toOptions) {
            v.*page = s.*stored;
          } else {
            s.*stored = v.*page;
          }
        },
        row.stored);
  }
}

}  // namespace

void FromSettings(const drav::shell::WorkshopValueFields& s, OptionsVars& v) {
  auto copy = s;
  CopyValues(true, copy, v.f_);
}

void ToSettingsValues(const OptionsVars& v, drav::shell::WorkshopValueFields& s) {
  OptionsFields fields = v.Options();
  CopyValues(false, s, fields);
}

void ToSettings(WorkshopModel& model, drav::shell::WorkshopSettings& settings) {
  drav::shell::WorkshopValueFields s = settings.Vars();
  drav::shell::WorkshopButtons b = settings.Buttons();
  ToSettingsValues(model.Vars(), s);
  // Each group's stored buttons, from the settings table's rows that its buttons name (the
  // groups kept as flags travel with the values above).
  for (const OptionGroupDef& def : OptionGroupDefs()) {
    const int selected = model.SelectedOption(def.group);
    for (std::size_t i = 0; i < def.buttons.size(); ++i) {
      const drav::shell::SettingRow* row = def.buttons[i].stored;
      if (row == nullptr) continue;
      if (const auto* member = std::get_if<bool drav::shell::WorkshopButtons::*>(&row->home))
        b.** member = static_cast<int>(i) == selected;
    }
  }
  settings.TakeWorkshopValues(s, b);
}

bool ClickStoredButton(WorkshopModel& model, std::string_view key) {
  for (const OptionGroupDef& def : OptionGroupDefs()) {
    for (std::size_t i = 0; i < def.buttons.size(); ++i) {
      const drav::shell::SettingRow* row = def.buttons[i].stored;
      if (row == nullptr || !SameKey(row->key, key)) continue;
      model.ClickOption(def.group, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

}  // namespace drav::options
