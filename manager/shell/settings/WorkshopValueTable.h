#pragma once
// The workshop page's values, one row each: the stored key, its type, range and default, what a
// bad stored text becomes, the store's home and the workshop's, and the page's control that sets
// it. The main settings' reads and writes, the copy between the store and the workshop, and the
// page's sliders, brightness pictures and counters are all served from these rows, so an option's
// key, default and range are written here only.

#include <string_view>
#include <variant>
#include <vector>

#include "manager/options/OptionsVars.h"
#include "manager/shell/settings/SettingsTable.h"

namespace drav::shell {

// What the main settings reader makes of a stored number outside the row's range. A text that is
// not a value of the row's type always makes the first read warn and reset the main settings, and
// the read within that reset take the row's default.
enum class OutOfRange {
  kKept,     // no range of its own (a mode index, a distance bounded by another value, a text)
  kClamped,  // held to the nearest end of the range, so that the page's control steps within it
};

// The page's control that changes the value, and so the owner's operation that sets it: the
// workshop model's ClickSlider, SeasonalMouseDown, ClickCounter, ClickStepper or ClickOption, the
// display modes' handlers, or the desktop's monitor choice.
enum class WorkshopControl {
  kSlider,       // steps by `step`; past the range's top it starts again at its bottom
  kBrightness,   // -10 to 10, wrapping both ways
  kCounter,      // 1 to 10, wrapping past 10
  kStepper,      // Up/Dn buttons beside a box
  kOptionGroup,  // a button of an option group stands for it
  kDisplayMode,  // the display mode lists
  kMonitors,     // the multi-monitor choice
};

using WorkshopStoredHome = std::variant<int16_t WorkshopValueFields::*, double WorkshopValueFields::*,
                                        std::string WorkshopValueFields::*>;
using WorkshopPageHome = std::variant<int16_t options::OptionsFields::*, double options::OptionsFields::*,
                                      std::string options::OptionsFields::*>;

struct WorkshopValueRow {
  std::string_view key;      // spelling written to the store
  std::string_view readKey;  // spelling read from the store
  SettingKind kind;          // kBoolean, kInteger, kDouble or kText
  std::string_view defaultText;
  double low, high;  // the range (numbers)
  OutOfRange outOfRange;
  WorkshopStoredHome stored;
  WorkshopPageHome page;
  WorkshopControl control;
  std::string_view pageControl;  // the control's name (sliders, pictures, counters)
  std::string_view caption;      // sliders: the frame caption before the value; pictures: the season
  int step;                      // sliders: the step of one click
  bool sound;                    // sliders: a click sounds
};

// The page's option groups, one row each: its frame and its buttons, each button with where the
// store keeps its selected state and, for a button stored under its own key, that key and its
// default. The main settings' button rows, the reader's frames of buttons that clear each other and
// the page's groups are served from these rows; the owner's operation that takes a choice is the
// workshop model's ClickOption(group, index).
enum class OptionGroup {
  kLightBellCurve,
  kHeadshake,
  kGogglesFrame,
  kGogglesGlass,
  kGogglesDirt,
  kGogglesRain,
  kInjuryColour,
  kInjuryType,
  kMapWaypoints,
  kMapSize,
  kHudDisplay,
  kVSync,
  kWoodsDensity,
  kSkinRes,
  kBulletDecals,
  kCockpitDamage,
  kCloudFog,
  kWind,
  kWindAffectsPlayer,
  kRainAndSnow,
  kWeatherStats,
  kMenuMusic,
  kCampaignVideos,
  kOverGEffects,
  kSunGlare,
};

struct WorkshopButtonRow {
  std::string_view control;  // the page's button (a stored button's home bears its name)
  std::string_view caption;
  // Where the store keeps the selected state: the button's own key, the flag of a value row that
  // the group stands for, or nowhere.
  std::variant<std::monostate, bool WorkshopButtons::*, int16_t WorkshopValueFields::*> stored;
  std::string_view key;  // a button's own key (its control's name unless spelled otherwise)
  bool defaultOn;        // a button's own key: its stored default (one button of a group is on)
};

struct WorkshopGroupRow {
  OptionGroup group;
  std::string_view frame;
  std::vector<WorkshopButtonRow> buttons;  // in the page's order, which is the order of the values
};

// Every group, in the order of OptionGroup.
const std::vector<WorkshopGroupRow>& WorkshopGroupRows();
// The button stored in `home`. Throws std::logic_error when no button is.
const WorkshopButtonRow& WorkshopButtonRowOf(bool WorkshopButtons::*home);

// Every row; the sliders and the brightness pictures in the page's order.
const std::vector<WorkshopValueRow>& WorkshopValueRows();
// The row of a store's home or a workshop's home. Throws std::logic_error when no row has it.
const WorkshopValueRow& WorkshopValueRowOf(const WorkshopStoredHome& stored);
const WorkshopValueRow& WorkshopValueRowOf(const WorkshopPageHome& page);
// The row written under `key`, or null.
const WorkshopValueRow* FindWorkshopValueRow(std::string_view key);

// The value a stored number becomes under the row's range rule.
double HeldToRange(const WorkshopValueRow& row, double value);

}  // namespace drav::shell
