#include "manager/shell/settings/WorkshopSettings.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "manager/shell/settings/SettingsTable.h"
#include "manager/shell/settings/WorkshopValueTable.h"
#include "platform/settings/SettingsValues.h"

namespace drav::shell {

namespace {

using drav::settings::kManagerApp;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for clang before 17, which does not deduce an aggregate's arguments (the fuzz build).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The stored text of a value as Save_Settings writes it.
std::string StoredText(const SettingRow& row, const SettingsVars& vars, const WorkshopButtons& buttons) {
  using drav::settings::BooleanText;
  return std::visit(Overloaded{
                        [&](int16_t SettingsVars::*m) {
                          return row.kind == SettingKind::kBoolean ? BooleanText(vars.*m != 0)
                                                                   : drav::settings::IntegerText(vars.*m);
                        },
                        [&](double SettingsVars::*m) { return drav::settings::DoubleText(vars.*m); },
                        [&](std::string SettingsVars::*m) { return vars.*m; },
                        [&](bool WorkshopButtons::*m) { return BooleanText(buttons.*m); },
                    },
                    row.home);
}

// Whether `text` converts to the row's type (texts always do).
bool WellFormed(const SettingRow& row, const std::string& text) {
  switch (row.kind) {
    case SettingKind::kBoolean:
    case SettingKind::kButton:
      return drav::settings::ParseBoolean(text).has_value();
    case SettingKind::kInteger:
      return drav::settings::ParseInteger(text).has_value();
    case SettingKind::kDouble:
      return drav::settings::ParseDouble(text).has_value();
    case SettingKind::kText:
      return true;
  }
  return false;
}

// The workshop's folder without its trailing backslash.
std::string WithoutTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

std::string ResetWarningText(int number, const drav::settings::SettingsStore& store) {
  const std::string file = store.Location(kManagerApp);
  const std::string where = file.empty() ? std::string("the settings file and its folder")
                                         : "the settings file " + file + " and its folder " +
                                               std::filesystem::path(file).parent_path().string();
  return "Warning" + std::to_string(number) +
         ": Auto Resetting Registry Settings to Default :- Please check that workshops are set up to your "
         "preferences. If problem persists at each Start of DRAV then check that you can write " +
         where + ", or failing that a re-install of DRAV might be required.";
}

ReadOutcome WorkshopSettings::Get_Settings() {
  if (ReadMain(resetting_)) return ReadOutcome::kRead;
  ctx_.dialogs->MsgBox(ResetWarningText(1, *ctx_.settings), dialogs::MsgButtons::kOk,
                       dialogs::MsgIcon::kNone);
  Reset_Settings();
  return ReadOutcome::kResetDone;
}

void WorkshopSettings::SelectWorkshopButton(std::string_view name, bool WorkshopButtons::*member,
                                            bool value) {
  if (!value) {
    buttons_.*member = false;
    return;
  }
  if (buttons_.*member) return;  // already selected: no change, no handler
  for (const ButtonFrame& frame : WorkshopButtonFrames()) {
    if (std::find(frame.buttons.begin(), frame.buttons.end(), member) == frame.buttons.end()) continue;
    for (bool WorkshopButtons::*other : frame.buttons) buttons_.*other = false;
  }
  buttons_.*member = true;
  if (hooks_.workshopClick) hooks_.workshopClick(name);
}

bool WorkshopSettings::ReadMain(bool lenient) {
  auto& store = *ctx_.settings;
  for (const SettingRow& row : MainSettingsTable()) {
    if (!row.read) continue;
    std::string text = store.GetSetting(kManagerApp, kSettingsSection, row.readKey, row.defaultText);
    if (!WellFormed(row, text)) {
      if (!lenient) return false;
      // Inside a reset a value that survived the clearing of the store takes its default, so the
      // reset cannot start itself again.
      ctx_.runLog->WriteLine("!! Settings: " + std::string(row.key) + " holds \"" + text +
                             "\"; its default is used");
      text = std::string(row.defaultText);
    }
    // A workshop value outside its row's range becomes what the row says.
    const auto held = [&](double value) {
      if (row.option == nullptr) return value;
      const double kept = HeldToRange(*row.option, value);
      if (kept != value)
        ctx_.runLog->WriteLine("!! Settings: " + std::string(row.key) + " holds \"" + text + "\"; " +
                               drav::settings::DoubleText(kept) + " is used");
      return kept;
    };
    std::visit(Overloaded{
                   [&](int16_t SettingsVars::*m) {
                     vars_.*m = row.kind == SettingKind::kBoolean
                                    ? static_cast<int16_t>(*drav::settings::ParseBoolean(text) ? -1 : 0)
                                    : static_cast<int16_t>(held(*drav::settings::ParseInteger(text)));
                   },
                   [&](double SettingsVars::*m) { vars_.*m = held(*drav::settings::ParseDouble(text)); },
                   [&](std::string SettingsVars::*m) { vars_.*m = text; },
                   [&](bool WorkshopButtons::*m) {
                     SelectWorkshopButton(row.name, m, *drav::settings::ParseBoolean(text));
                   },
               },
               row.home);
    if (row.name == "GPlayerFormationType" &&
        (vars_.GPlayerFormationType == "Fingertip" || vars_.GPlayerFormationType == "Vic")) {
      vars_.GPlayerFormationType = "Chevron";
    }
  }
  AfterMainRead();
  return true;
}

void WorkshopSettings::AfterMainRead() {
  if (vars_.SimResolution.empty()) vars_.SimResolution = "Not Set";
  if (vars_.SimBitDepth.empty()) vars_.SimBitDepth = "32";

  // The weather generator's starting limits, never stored.
  SettingsVars fresh;
  vars_.WFrontDayMin = fresh.WFrontDayMin;
  vars_.WFrontDayMax = fresh.WFrontDayMax;
  vars_.WFrontLimit = fresh.WFrontLimit;
  vars_.WThawLimit = fresh.WThawLimit;
  vars_.WPrecipLevel = fresh.WPrecipLevel;
  vars_.AFrontDayMin = fresh.AFrontDayMin;
  vars_.AFrontDayMax = fresh.AFrontDayMax;
  vars_.AFrontLimit = fresh.AFrontLimit;
  vars_.AThawLimit = fresh.AThawLimit;
  vars_.APrecipLevel = fresh.APrecipLevel;
  vars_.SFrontDayMin = fresh.SFrontDayMin;
  vars_.SFrontDayMax = fresh.SFrontDayMax;
  vars_.SFrontLimit = fresh.SFrontLimit;
  vars_.SpFrontDayMin = fresh.SpFrontDayMin;
  vars_.SpFrontDayMax = fresh.SpFrontDayMax;
  vars_.SpFrontLimit = fresh.SpFrontLimit;
  vars_.GFriendlyFormationType = "Chevron";
  vars_.GEnemyFormationType = "Chevron";

  // The hand-over values live from one read to the next: always rebuilt from their defaults.
  ctx_.settings->DeleteSetting(kManagerApp, kPatchSection);
  for (const PatchRow& row : PatchTable()) {
    vars_.*row.home = ctx_.settings->GetSetting(kManagerApp, kPatchSection, row.readKey, row.defaultText);
  }
}

bool WorkshopSettings::Save_Settings() {
  auto& store = *ctx_.settings;
  drav::settings::SettingsBatch batch(store);
  bool ok = store.SaveSetting(kManagerApp, kSettingsSection, "VED3Path",
                              WithoutTrailingBackslash(ctx_.shell.Shell().GInstallPath)) &&
            store.SaveSetting(kManagerApp, kSettingsSection, "ApplicationDataPath",
                              ctx_.shell.Shell().GAppDataPath);
  for (const SettingRow& row : MainSettingsTable()) {
    if (!ok) break;
    if (row.saved)
      ok = store.SaveSetting(kManagerApp, kSettingsSection, row.key, StoredText(row, vars_, buttons_));
  }
  for (const PatchRow& row : PatchTable()) {
    if (!ok) break;
    ok = store.SaveSetting(kManagerApp, kPatchSection, row.key, vars_.*row.home);
  }
  ok = batch.Commit() && ok;
  if (!ok) {
    ctx_.dialogs->MsgBox(std::string(kSaveErrorText), dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
  return ok;
}

bool WorkshopSettings::Save_Daily_Settings() {
  auto& store = *ctx_.settings;
  drav::settings::SettingsBatch batch(store);
  bool ok = true;
  for (const DailyRow& row : DailySettingsTable()) {
    if (!ok) break;
    std::string text = row.kind == SettingKind::kBoolean ? drav::settings::BooleanText(vars_.*row.home != 0)
                                                         : drav::settings::IntegerText(vars_.*row.home);
    ok = store.SaveSetting(kManagerApp, kSettingsSection, row.key, text);
  }
  return batch.Commit() && ok;
}

}  // namespace drav::shell
