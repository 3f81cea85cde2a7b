#pragma once
// The workshop's option controls without a screen: the five handler families, the option
// groups, the sound presets, the version caption, the UI.xml lines and leaving the workshop. The
// form VRTSceneryManager is a thin view that forwards each control event here and shows the
// resulting values.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/settings/SettingsTable.h"
#include "manager/shell/settings/WorkshopValueTable.h"

namespace drav::options {

// What the option handlers reach outside the workshop. ContextWorkshopHost is the program's.
class WorkshopHost {
 public:
  virtual ~WorkshopHost() = default;
  // Plays a click ("button1.wav") whatever the options say; the model decides whether to call.
  virtual void PlaySoundOpening(const std::string& fileName) = 0;
  // Replaces every non-comment line of the host's UI.xml that holds `key` by `line`.
  virtual void Poke_UI_Settings(const std::string& key, const std::string& line) = 0;
  virtual void DeleteTerrainCaches() = 0;
  // Reads the render distance data of `km` into the workshop's values.
  virtual void ReadRenderDistance(OptionsVars& vars, int16_t km) = 0;
};

// The program's: the manager's sounds, the line-replace writer of UI.xml and the terrain file
// deletion.
class ContextWorkshopHost : public WorkshopHost {
 public:
  ContextWorkshopHost(AppContext& ctx, ScreenVars& screen) : ctx_(ctx), screen_(screen) {}
  void PlaySoundOpening(const std::string& fileName) override;
  void Poke_UI_Settings(const std::string& key, const std::string& line) override;
  void DeleteTerrainCaches() override;
  void ReadRenderDistance(OptionsVars& vars, int16_t km) override;

 private:
  AppContext& ctx_;
  ScreenVars& screen_;
};

// Families A to C are served from the workshop page's value rows (WorkshopValueTable.h), which
// give each its control, its home, its range and its caption.
// Family A: step sliders; past the range's top a slider starts again at its bottom.
struct SliderDef {
  std::string_view control;  // the clickable picture
  std::string_view caption;  // the frame caption before the value
  int16_t OptionsFields::*var;
  int step;
  int low, high;
  bool sound;
};
const std::vector<SliderDef>& SliderDefs();

// Family B: seasonal brightness, -10 to 10.
struct SeasonalDef {
  std::string_view control;
  std::string_view caption;
  int16_t OptionsFields::*var;
};
const std::vector<SeasonalDef>& SeasonalDefs();
enum class MouseButton { kLeft, kRight, kOther };

// Family C: cyclic counters 1 to 10 (head movement, goggles frame, goggles glass).
struct CounterDef {
  std::string_view control;
  int16_t OptionsFields::*var;
};
const std::vector<CounterDef>& CounterDefs();

// Family D: Up/Dn steppers.
enum class Stepper {
  kDotLabelDistance,
  kLabelDistanceFactor,
  kEngineSL,
  kEffectsSL,
  kCockpitSL,
  kUserInterfaceSL,
  kExtCamFOV
};

// Family E: option groups; buttons in the order of the values. The groups and their buttons are
// the rows of WorkshopGroupRows().
using OptionGroup = drav::shell::OptionGroup;
struct OptionButtonDef {
  std::string_view control;
  std::string_view caption;
  // The settings table's row of the button's selected state (a workshop button, or the flag the
  // group stands for); null when the store keeps none for it.
  const drav::shell::SettingRow* stored;
};
struct OptionGroupDef {
  OptionGroup group;
  std::string_view frame;
  std::vector<OptionButtonDef> buttons;
};
const std::vector<OptionGroupDef>& OptionGroupDefs();

// "19", "33", ... "FF" for levels 1 to 10.
std::string DetermineAlpha(int level);

// The four UI.xml lines built from the variables.
std::string DotsLine(const OptionsVars& v);
std::string LabelsLine(const OptionsVars& v);
std::string PlayerEffectsLine(const OptionsVars& v);
std::string MapLine(const OptionsVars& v);

// The installed patch number: the stored "GVRT6Patch" less 901000 when above 0; 0 for a text
// that is no number (the caption is never worth a failure).
double StoredPatchNumber(AppContext& ctx);
// The version caption from the stored "GVRT6Patch"; sets GPatchNumber.
std::string VersionCaption(AppContext& ctx, OptionsVars& v);

// The text Form_KeyDown shows for F10 with Shift / Control, or "" when none.
std::string KeyDownMessage(int keyCode, bool shift, bool control);

class WorkshopModel {
 public:
  // The squadron state holds the sounds switch (GSoundsOn) that the menu music buttons set.
  WorkshopModel(AppContext& ctx, OptionsVars& vars, SquadronStateVars& squadron, WorkshopHost& host)
      : ctx_(ctx), v_(vars), squadron_(squadron), host_(host) {}

  // Defined only by the build check that shows a write into the workshop's fields refused elsewhere.
  struct OwnershipProbe;

  OptionsVars& Vars() { return v_; }

  void ClickSlider(std::string_view control);
  void SeasonalMouseDown(std::string_view control, MouseButton button);
  void ClickCounter(std::string_view control);
  // `shownText` is what the box shows now (the user may have typed); returns the new text.
  std::string ClickStepper(Stepper stepper, bool up, std::string_view shownText);
  void ClickOption(OptionGroup group, int index);
  // Which button of a group is selected: the last one clicked (even when its handler was guarded),
  // else the one the variables select; -1 when none.
  int SelectedOption(OptionGroup group) const;

  void HollywoodSounds_Click();
  void RealisticSounds_Click();

  // The label-distance captions (metres).
  int FullLabelDistance() const;
  int IDLabelDistance() const;
  int MinLabelDistance() const;

  // Whether the "Dirt" and "Rain" frames and the visibility controls are enabled / shown.
  bool HeadMovementEnabled() const { return v_.Options().GHeadshakeOn != 0; }
  bool GogglesFrameVisibilityEnabled() const { return v_.Options().GGogglesOn != 0; }
  bool GogglesGlassVisibilityEnabled() const { return v_.Options().GGogglesGlassOn != 0; }

  // The click sound of the screen: plays only while GSoundsOn is 0.
  void ClickSound();

  // Per-user data folder: "Exists: " or "Created: " and the path, shown in a message box.
  // getInstallPath / getAppDataFolder are the registry reads.
  void Label23_Click(const std::function<std::string()>& getInstallPath,
                     const std::function<std::string()>& getAppDataFolder);

 private:
  void GogglesColours();
  void WritePlayerEffects();
  bool Guarded() const { return v_.Options().GManagerLoading != 0; }

  AppContext& ctx_;
  OptionsVars& v_;
  SquadronStateVars& squadron_;
  WorkshopHost& host_;
  std::map<OptionGroup, int> selected_;
};

}  // namespace drav::options
