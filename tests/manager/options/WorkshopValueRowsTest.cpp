#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "RecordingHost.h"
#include "manager/app/ShellReads.h"
#include "manager/options/SettingsBridge.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/shell/settings/WorkshopValueTable.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/SettingsValues.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::options;
using drav::settings::kManagerApp;
using drav::shell::OutOfRange;
using drav::shell::SettingKind;
using drav::shell::WorkshopValueRow;
using drav::shell::WorkshopValueRows;

namespace {

// One start of the workshop over the settings file in `folder`, wired as the start-up wires it: the
// stored values read into the page, and the page's values saved back.
struct Start {
  explicit Start(const std::string& folder) {
    t.ctx.shell.SetInstallFolder("C:\\Games\\JDXWW1 Brellmoor");
    t.ctx.settings = std::make_unique<drav::settings::IniSettingsStore>(folder);
    settings.Hooks().workshopClick = [this](std::string_view key) {
      FromSettings(settings.Vars(), v);
      ClickStoredButton(model, key);
    };
  }
  shell::ReadOutcome Read() {
    v.SetManagerLoading(true);
    const shell::ReadOutcome outcome = settings.Get_Settings();
    FromSettings(settings.Vars(), v);
    v.SetManagerLoading(false);
    return outcome;
  }
  void Save() {
    ToSettings(model, settings);
    ASSERT_TRUE(settings.Save_Settings());
  }
  void Store(std::string_view key, std::string_view text) {
    ASSERT_TRUE(t.ctx.settings->SaveSetting(kManagerApp, "Settings", key, text));
  }
  std::string Stored(std::string_view key) {
    return t.ctx.settings->GetSetting(kManagerApp, "Settings", key, "(none)");
  }
  // The page's value of a row as a number, or its text.
  double Number(const WorkshopValueRow& row) const {
    return std::visit(
        [&](auto page) -> double {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v.Options().*page)>, std::string>) {
            return 0;
          } else {
            return static_cast<double>(v.Options().*page);
          }
        },
        row.page);
  }
  std::string Text(const WorkshopValueRow& row) const {
    const auto* page = std::get_if<std::string OptionsFields::*>(&row.page);
    return page != nullptr ? v.Options().**page : std::string();
  }

  TestAppContext t;
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  shell::WorkshopSettings settings{t.ctx, SettingsStateOf(t.G())};
};

double Parsed(const WorkshopValueRow& row, std::string_view text) {
  if (row.kind == SettingKind::kBoolean) return *drav::settings::ParseBoolean(text) ? -1 : 0;
  return *drav::settings::ParseDouble(text);
}

// A stored text of the row other than its default, inside its range, as the file would hold it.
std::string OtherText(const WorkshopValueRow& row) {
  switch (row.kind) {
    case SettingKind::kBoolean:
      return row.defaultText == "1" ? "False" : "True";
    case SettingKind::kText:
      return "Chosen " + std::string(row.key);
    case SettingKind::kDouble:
      return "2.5";
    default: {
      const double def = Parsed(row, row.defaultText);
      const double other =
          row.outOfRange == OutOfRange::kKept ? def + 3 : (def == row.high ? row.low : row.high);
      return drav::settings::IntegerText(static_cast<int>(other));
    }
  }
}

}  // namespace

// Every row's default is the value a fresh workshop and a fresh store hold, and what a start over an
// empty settings file writes.
TEST(WorkshopValueRows, DefaultsAreTheFreshValuesAndTheFirstSave) {
  ScratchFolder scratch;
  Start start(scratch.Path().string());
  const OptionsVars fresh;
  ASSERT_EQ(start.Read(), shell::ReadOutcome::kRead);
  start.Save();
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    SCOPED_TRACE(row.key);
    std::visit(
        [&](auto page) {
          const auto& value = fresh.Options().*page;
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>) {
            EXPECT_EQ(value, row.defaultText);
          } else {
            EXPECT_EQ(static_cast<double>(value), Parsed(row, row.defaultText));
          }
        },
        row.page);
    if (row.kind == SettingKind::kText) {
      EXPECT_EQ(start.Stored(row.key), row.defaultText);
    } else {
      EXPECT_EQ(Parsed(row, start.Stored(row.key)), Parsed(row, row.defaultText));
    }
  }
}

// Every row's value, changed in the settings file, reaches the page; the page's save writes the
// same text, and two more starts keep the file as it is.
TEST(WorkshopValueRows, EveryRowRoundTripsThroughTheSettingsFile) {
  ScratchFolder scratch;
  {
    Start first(scratch.Path().string());
    for (const WorkshopValueRow& row : WorkshopValueRows()) first.Store(row.key, OtherText(row));
  }
  std::string file;
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    Start start(scratch.Path().string());
    ASSERT_EQ(start.Read(), shell::ReadOutcome::kRead);
    for (const WorkshopValueRow& row : WorkshopValueRows()) {
      SCOPED_TRACE(row.key);
      const std::string text = OtherText(row);
      if (row.kind == SettingKind::kText) {
        EXPECT_EQ(start.Text(row), text);
      } else {
        EXPECT_EQ(start.Number(row), Parsed(row, text));
      }
    }
    start.Save();
    for (const WorkshopValueRow& row : WorkshopValueRows())
      EXPECT_EQ(start.Stored(row.key), OtherText(row)) << row.key;
    const std::string now = scratch.Read("VRTManager4.ini");
    if (cycle > 0) {
      EXPECT_EQ(now, file);
    }
    file = now;
  }
}

// A stored value outside a row's range becomes what the row says: held to the nearer end, or kept;
// a text that is no value of the row's type resets the main settings, after which the row holds its
// default.
TEST(WorkshopValueRows, BadStoredValuesBecomeWhatTheirRowsSay) {
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    SCOPED_TRACE(row.key);
    if (row.kind == SettingKind::kInteger || row.kind == SettingKind::kDouble) {
      // Below the range, above it.
      for (const double outside : {row.low - 7, row.high + 7}) {
        ScratchFolder scratch;
        Start start(scratch.Path().string());
        start.Store(row.key, drav::settings::DoubleText(outside));
        ASSERT_EQ(start.Read(), shell::ReadOutcome::kRead);
        const double expected = row.outOfRange == OutOfRange::kClamped
                                    ? (outside < row.low ? row.low : row.high)
                                    : (row.kind == SettingKind::kInteger ? std::nearbyint(outside) : outside);
        EXPECT_DOUBLE_EQ(start.Number(row), expected) << outside;
        start.Save();
        EXPECT_DOUBLE_EQ(Parsed(row, start.Stored(row.key)), expected);
      }
    }
    if (row.kind == SettingKind::kText) continue;  // every text is a value
    ScratchFolder scratch;
    Start start(scratch.Path().string());
    start.Store(row.key, "unreadable");
    EXPECT_EQ(start.Read(), shell::ReadOutcome::kResetDone);
    EXPECT_DOUBLE_EQ(start.Number(row), Parsed(row, row.defaultText));
    EXPECT_DOUBLE_EQ(Parsed(row, start.Stored(row.key)), Parsed(row, row.defaultText));
  }
}

// The page's sliders step through their rows' ranges and start again at the bottom.
TEST(WorkshopValueRows, EverySliderStepsThroughItsRowsRange) {
  TestAppContext t;
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  for (const SliderDef& s : SliderDefs()) {
    SCOPED_TRACE(s.control);
    const WorkshopValueRow& row = shell::WorkshopValueRowOf(shell::WorkshopPageHome{s.var});
    EXPECT_EQ(s.low, row.low);
    EXPECT_EQ(s.high, row.high);
    int16_t seen_low = v.Options().*s.var, seen_high = seen_low;
    for (int click = 0; click < 30; ++click) {
      model.ClickSlider(s.control);
      const int16_t value = v.Options().*s.var;
      EXPECT_GE(value, row.low);
      EXPECT_LE(value, row.high);
      seen_low = std::min(seen_low, value);
      seen_high = std::max(seen_high, value);
    }
    EXPECT_EQ(seen_low, row.low);
    EXPECT_EQ(seen_high, row.high);
  }
}

// Every option group's choice, clicked on the page, is in the settings file after the save and
// chosen again at the next start; a second save writes the same file.
TEST(WorkshopGroupRows, EveryGroupsChoiceRoundTripsThroughTheSettingsFile) {
  ScratchFolder scratch;
  std::map<OptionGroup, int> chosen;
  {
    Start start(scratch.Path().string());
    ASSERT_EQ(start.Read(), shell::ReadOutcome::kRead);
    for (const shell::WorkshopGroupRow& group : shell::WorkshopGroupRows()) {
      const int next = (start.model.SelectedOption(group.group) + 1) % static_cast<int>(group.buttons.size());
      start.model.ClickOption(group.group, next);
      chosen[group.group] = next;
    }
    start.Save();
  }
  const std::string file = scratch.Read("VRTManager4.ini");
  Start again(scratch.Path().string());
  ASSERT_EQ(again.Read(), shell::ReadOutcome::kRead);
  for (const shell::WorkshopGroupRow& group : shell::WorkshopGroupRows()) {
    SCOPED_TRACE(group.frame);
    EXPECT_EQ(again.model.SelectedOption(group.group), chosen[group.group]);
    for (std::size_t i = 0; i < group.buttons.size(); ++i) {
      const shell::WorkshopButtonRow& button = group.buttons[i];
      if (!std::holds_alternative<bool shell::WorkshopButtons::*>(button.stored)) continue;
      EXPECT_EQ(again.Stored(button.key), static_cast<int>(i) == chosen[group.group] ? "True" : "False")
          << button.key;
    }
  }
  again.Save();
  EXPECT_EQ(scratch.Read("VRTManager4.ini"), file);
}

// A button's key holding a text that is no truth value resets the main settings, after which its
// group has its default button chosen.
TEST(WorkshopGroupRows, AnUnreadableButtonResetsToItsGroupsDefault) {
  for (const shell::WorkshopGroupRow& group : shell::WorkshopGroupRows()) {
    for (const shell::WorkshopButtonRow& button : group.buttons) {
      if (!std::holds_alternative<bool shell::WorkshopButtons::*>(button.stored)) continue;
      SCOPED_TRACE(button.key);
      ScratchFolder scratch;
      Start start(scratch.Path().string());
      start.Store(button.key, "unreadable");
      EXPECT_EQ(start.Read(), shell::ReadOutcome::kResetDone);
      for (std::size_t i = 0; i < group.buttons.size(); ++i) {
        const auto* own = std::get_if<bool shell::WorkshopButtons::*>(&group.buttons[i].stored);
        if (own == nullptr) continue;
        EXPECT_EQ(start.settings.Buttons().**own, group.buttons[i].defaultOn) << group.buttons[i].key;
        EXPECT_EQ(start.Stored(group.buttons[i].key), group.buttons[i].defaultOn ? "True" : "False");
      }
    }
  }
}
