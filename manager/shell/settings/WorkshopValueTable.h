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
