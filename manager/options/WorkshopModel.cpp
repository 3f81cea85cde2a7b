#include "manager/options/WorkshopModel.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/runtime/Convert.h"
#include "platform/settings/SettingsValues.h"

namespace drav::options {

namespace {

using V = OptionsFields;
constexpr std::string_view kClick = "button1.wav";

std::string Attr(std::string_view name, std::string_view value) {
  return std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string Num(double value) { return drav::runtime::CStr(value); }

template <class T>
const drav::shell::WorkshopValueRow& Row(T V::*var) {
  return drav::shell::WorkshopValueRowOf(drav::shell::WorkshopPageHome{var});
}

}  // namespace

namespace {

// The rows of one of the page's controls, in the rows' order.
template <class Def, class Make>
std::vector<Def> DefsOf(drav::shell::WorkshopControl control, Make make) {
  std::vector<Def> defs;
  for (const drav::shell::WorkshopValueRow& row : drav::shell::WorkshopValueRows()) {
    if (row.control == control) defs.push_back(make(row, std::get<int16_t V::*>(row.page)));
  }
  return defs;
}

}  // namespace

const std::vector<SliderDef>& SliderDefs() {
  static const std::vector<SliderDef> defs = DefsOf<SliderDef>(
      drav::shell::WorkshopControl::kSlider, [](const drav::shell::WorkshopValueRow& row, int16_t V::*var) {
        return SliderDef{row.pageControl,
                         row.caption,
                         var,
                         row.step,
                         static_cast<int>(row.low),
                         static_cast<int>(row.high),
                         row.sound};
      });
  return defs;
}

const std::vector<SeasonalDef>& SeasonalDefs() {
  static const std::vector<SeasonalDef> defs =
      DefsOf<SeasonalDef>(drav::shell::WorkshopControl::kBrightness,
                          [](const drav::shell::WorkshopValueRow& row, int16_t V::*var) {
                            return SeasonalDef{row.pageControl, row.caption, var};
                          });
  return defs;
}

const std::vector<CounterDef>& CounterDefs() {
  static const std::vector<CounterDef> defs = DefsOf<CounterDef>(
      drav::shell::WorkshopControl::kCounter, [](const drav::shell::WorkshopValueRow& row, int16_t V::*var) {
        return CounterDef{row.pageControl, var};
      });
  return defs;
}

const std::vector<OptionGroupDef>& OptionGroupDefs() {
  // Each stored state is named by its home; its key is the settings table's.
  static const std::vector<OptionGroupDef> defs = [] {
    std::vector<OptionGroupDef> all;
    for (const drav::shell::WorkshopGroupRow& group : drav::shell::WorkshopGroupRows()) {
      OptionGroupDef def{group.group, group.frame, {}};
      for (const drav::shell::WorkshopButtonRow& button : group.buttons) {
        const drav::shell::SettingRow* stored = std::visit(
            [](auto home) -> const drav::shell::SettingRow* {
              if constexpr (std::is_same_v<decltype(home), std::monostate>) {
                return nullptr;
              } else if constexpr (std::is_same_v<decltype(home), bool drav::shell::WorkshopButtons::*>) {
                return &drav::shell::MainSettingRow(home);
              } else {
                return &drav::shell::MainSettingRow(static_cast<int16_t drav::shell::SettingsVars::*>(home));
              }
            },
            button.stored);
        def.buttons.push_back({button.control, button.caption, stored});
      }
      all.push_back(std::move(def));
    }
    return all;
  }();
  return defs;
}

std::string DetermineAlpha(int level) {
  static const char* const kAlpha[] = {"19", "33", "4C", "66", "7F", "99", "B2", "CC", "E6", "FF"};
  return kAlpha[std::clamp(level, 1, 10) - 1];
}

std::string DotsLine(const OptionsVars& v) {
  return "        <Dots " + Attr("on", "y") + " " + Attr("symbol", ".") + " " + Attr("colour", "0xFF505050") +
         " " + Attr("fontSize", "VerySmall") + " " + Attr("backgroundScreen", "n") + " " +
         Attr("dropShadow", "n") + " " + Attr("maxRange_met", std::to_string(v.Options().GDotsMaxRange)) +
         "/>";
}

std::string LabelsLine(const OptionsVars& v) {
  return "    <Labels " + Attr("mode", "Identity") + " " +
         Attr("distanceFactor", Num(v.Options().GLabelDistanceFactor)) + " " + Attr("fontSize", "VerySmall") +
         " " + Attr("backgroundScreen", "y") + " " + Attr("dropShadow", "n") + ">";
}

std::string PlayerEffectsLine(const OptionsVars& v) {
  return "    <PlayerEffects " + Attr("gTolerance", v.Options().GPlayerGTolerance) + " " +
         Attr("healthEffect", v.Options().GHealthEffect) + " " + Attr("healthTexture", "Health") + " " +
         Attr("healthColour", v.Options().GHealthColour) + " " +
         Attr("gogglesframeEffect", v.Options().GGogglesFrameEffect) + " " +
         Attr("gogglesframeTexture", "GogglesFrame") + " " +
         Attr("gogglesframeColour", v.Options().GGogglesFrameColour) + " " +
         Attr("gogglesglassEffect", v.Options().GGogglesGlassEffect) + " " +
         Attr("gogglesglassTexture", "GogglesGlass") + " " +
         Attr("gogglesglassColour", v.Options().GGogglesGlassColour) + " " +
         Attr("rainFramesNum", std::to_string(v.Options().GGogglesRainFrames)) + " " +
         Attr("rainRate", std::to_string(v.Options().GGogglesRainRate)) + " " +
         Attr("isDirty", v.Options().GGogglesDirty) + "/>";
}

std::string MapLine(const OptionsVars& v) {
  return "    <Map " + Attr("show", "n") + " " + Attr("showRoute", v.Options().GMapShowRoute) + " " +
         Attr("showBackGroundImage", "y") + " " + Attr("backGroundImage", "map_background.dds") + " " +
         Attr("showOverlays", "y") + " " + Attr("showFrontLine", "y") + " " +
         Attr("frontLineColour", "0xFF000000") + " " + Attr("frontLineWeight_pix", "3") + " " +
         Attr("frontLineStep_pix", "3") + " " + Attr("currRange_met", "64000") + " " +
         Attr("minRange_met", "32000") + " " + Attr("maxRange_met", "256000") + " " +
         Attr("maximizeOnScreen", v.Options().GMapMaximize) + " " + Attr("fontSize", "Small") + " " +
         Attr("generateWaterBackGround", "n") + " " + Attr("waterColour", "0xFF98A6B1") + "/>";
}

double StoredPatchNumber(AppContext& ctx) {
  const std::string stored =
      ctx.settings->GetSetting(drav::settings::kManagerApp, "Settings", "GVRT6Patch", "0");
  const double patch = drav::settings::ParseDouble(stored).value_or(0);
  return patch > 0 ? patch - 901000 : patch;
}

std::string VersionCaption(AppContext& ctx, OptionsVars& v) {
  const double patch = StoredPatchNumber(ctx);
  v.f_.GPatchNumber = patch;
  const std::string prefix = patch < 10 ? "DRAV 'Hallowmere' V1.0" : "DRAV 'Hallowmere' V1.";
  return prefix + Num(patch);
}

std::string KeyDownMessage(int keyCode, bool shift, bool control) {
  if (keyCode != 121) return {};
  if (shift && control) return "Control+Shift F10";
  if (shift) return "Shift F10";
  if (control) return "Control F10";
  return {};
}

void WorkshopModel::ClickSound() {
  if (squadron_.Squadron().GSoundsOn == 0) host_.PlaySoundOpening(std::string(kClick));
}

void WorkshopModel::ClickSlider(std::string_view control) {
  for (const SliderDef& s : SliderDefs()) {
    if (s.control != control) continue;
    if (s.sound) ClickSound();
    int value = v_.f_.*s.var + s.step;
    if (value > s.high) value = s.low;
    v_.f_.*s.var = static_cast<int16_t>(value);
    if (s.var == &V::GSimTerrainDetail) {
      host_.DeleteTerrainCaches();
      v_.f_.GDetailOverlaysHigh = drav::runtime::VbFlag(value > 2);
      v_.f_.GDetailOverlaysNormal = drav::runtime::VbFlag(value <= 2);
    } else if (s.var == &V::GSimSceneryDetail) {
      host_.DeleteTerrainCaches();
    } else if (s.var == &V::GSimTerrainRenderDistance) {
      host_.ReadRenderDistance(v_, v_.Options().GSimTerrainRenderDistance);
    } else if (s.var == &V::GSimCloudVariability) {
      if (v_.Options().GSimWeatherSystemSize > v_.Options().GWeatherSystemSizeMax)
        v_.f_.GSimWeatherSystemSize = v_.f_.GWeatherSystemSizeMax;
    } else if (s.var == &V::GSimSeaAnimScale) {
      v_.f_.GWaterDetailScale = v_.f_.GSimSeaAnimScale;
    }
    return;
  }
}

void WorkshopModel::SeasonalMouseDown(std::string_view control, MouseButton button) {
  for (const SeasonalDef& s : SeasonalDefs()) {
    if (s.control != control) continue;
    ClickSound();
    int value = v_.f_.*s.var;
    if (button == MouseButton::kLeft) value = value + 1 > 10 ? -10 : value + 1;
    if (button == MouseButton::kRight) value = value - 1 < -10 ? 10 : value - 1;
    v_.f_.*s.var = static_cast<int16_t>(value);
    return;
  }
}

void WorkshopModel::ClickCounter(std::string_view control) {
  for (const CounterDef& s : CounterDefs()) {
    if (s.control != control) continue;
    if (Guarded()) return;
    ClickSound();
    int value = v_.f_.*s.var + 1;
    if (value > 10 || value < 1) value = 1;
    v_.f_.*s.var = static_cast<int16_t>(value);
    if (s.var != &V::GSimHeadMovVal) {
      GogglesColours();
      WritePlayerEffects();
    }
    return;
  }
}

void WorkshopModel::GogglesColours() {
  v_.f_.GGogglesFrameAlpha = DetermineAlpha(v_.f_.GGogglesFrameOpacity);
  v_.f_.GGogglesGlassAlpha = DetermineAlpha(v_.f_.GGogglesGlassOpacity);
  v_.f_.GGogglesFrameColour = "0x" + v_.f_.GGogglesFrameAlpha + v_.f_.GGogglesFrameRGB;
  v_.f_.GGogglesGlassColour = "0x" + v_.f_.GGogglesGlassAlpha + v_.f_.GGogglesGlassRGB;
}

void WorkshopModel::WritePlayerEffects() { host_.Poke_UI_Settings("<PlayerEffects", PlayerEffectsLine(v_)); }

int WorkshopModel::FullLabelDistance() const {
  return static_cast<int>(std::lround(v_.Options().GLabelDistanceFactor * 700));
}
int WorkshopModel::IDLabelDistance() const {
  return static_cast<int>(std::lround(v_.Options().GLabelDistanceFactor * 1400));
}
int WorkshopModel::MinLabelDistance() const {
  return static_cast<int>(std::lround(v_.Options().GLabelDistanceFactor * 2800));
}

std::string WorkshopModel::ClickStepper(Stepper stepper, bool up, std::string_view shownText) {
  const bool labels = stepper == Stepper::kDotLabelDistance || stepper == Stepper::kLabelDistanceFactor;
  if (labels && Guarded()) return std::string(shownText);
  ClickSound();
  // What the user typed is used when it is a number; other text leaves the value as it was.
  auto typed = drav::runtime::TryCDbl(shownText);
  switch (stepper) {
    case Stepper::kDotLabelDistance: {
      int value = static_cast<int>(typed.value_or(v_.Options().GDotsMaxRange)) + (up ? 200 : -200);
      if (up && value > 20000) value = 20000;
      if (!up && value < MinLabelDistance() + 200) value = MinLabelDistance() + 200;
      v_.f_.GDotsMaxRange = static_cast<int16_t>(value);
      host_.Poke_UI_Settings("<Dots", DotsLine(v_));
      return std::to_string(value);
    }
    case Stepper::kLabelDistanceFactor: {
      // Tenths counted whole so that repeated steps do not drift.
      double value =
          std::round((typed.value_or(v_.Options().GLabelDistanceFactor) + (up ? 0.1 : -0.1)) * 10) / 10;
      v_.f_.GLabelDistanceFactor = value = drav::shell::HeldToRange(Row(&V::GLabelDistanceFactor), value);
      host_.Poke_UI_Settings("<Labels", LabelsLine(v_));
      if (v_.Options().GDotsMaxRange < MinLabelDistance() + 200) {
        v_.f_.GDotsMaxRange = static_cast<int16_t>(MinLabelDistance() + 200);
        host_.Poke_UI_Settings("<Dots", DotsLine(v_));
      }
      return Num(value);
    }
    case Stepper::kExtCamFOV: {
      int value = static_cast<int>(typed.value_or(v_.Options().GSimExtCameraFOVVal)) + (up ? 5 : -5);
      if (up && value >= 85) value = 80;
      if (!up && value <= 10) value = 15;
      v_.f_.GSimExtCameraFOVVal = static_cast<int16_t>(value);
      return std::to_string(value);
    }
    default: {
      int16_t OptionsFields::*var = stepper == Stepper::kEngineSL    ? &V::GEngineSL
                                    : stepper == Stepper::kEffectsSL ? &V::GEffectsSL
                                    : stepper == Stepper::kCockpitSL ? &V::GCockpitSL
                                                                     : &V::GUserInterfaceSL;
      const auto value = static_cast<int>(
          drav::shell::HeldToRange(Row(var), static_cast<int>(typed.value_or(v_.f_.*var)) + (up ? 10 : -10)));
      v_.f_.*var = static_cast<int16_t>(value);
      return std::to_string(value);
    }
  }
}

void WorkshopModel::ClickOption(OptionGroup group, int index) {
  using G = OptionGroup;
  const auto flag = [index](int which) { return drav::runtime::VbFlag(index == which); };
  const auto guarded = [this] { return Guarded(); };
  selected_[group] = index;
  switch (group) {
    case G::kLightBellCurve:
      v_.f_.GLightBellCurveFlatten = flag(0);
      v_.f_.GLightBellCurveValue = index == 0 ? 5 : 10;
      break;
    case G::kHeadshake:
      if (guarded()) return;
      v_.f_.GHeadshakeOn = flag(0);
      break;
    case G::kGogglesFrame:
      v_.f_.GGogglesOn = flag(0);
      v_.f_.GGogglesFrameEffect = index == 0 ? "y" : "n";
      v_.f_.GGogglesFrameRGB = "050505";
      GogglesColours();
      WritePlayerEffects();
      break;
    case G::kGogglesGlass:
      v_.f_.GGogglesGlassOn = flag(0);
      v_.f_.GGogglesGlassEffect = index == 0 ? "y" : "n";
      v_.f_.GGogglesGlassRGB = "050505";
      GogglesColours();
      WritePlayerEffects();
      break;
    case G::kGogglesDirt:
      v_.f_.GGogglesStaticDirtOn = flag(0);
      v_.f_.GGogglesDynamicDirtOn = flag(1);
      break;
    case G::kGogglesRain:
      v_.f_.GGogglesStaticRainOn = flag(0);
      v_.f_.GGogglesDynamicRainOn = flag(1);
      break;
    case G::kInjuryColour:
      // The stored choice sets the texts of the line even during start-up; only the write waits.
      v_.f_.GHealthEffect = index == 2 ? "n" : "y";
      v_.f_.GHealthColour = index == 1 ? "0xFF000000" : "0xFF7F0000";
      if (guarded()) return;
      WritePlayerEffects();
      break;
    case G::kInjuryType:
      v_.f_.GHealthTunnel = flag(0);
      break;
    case G::kMapWaypoints:
      v_.f_.GMapShowRoute = index == 0 ? "y" : "n";
      if (guarded()) return;
      host_.Poke_UI_Settings("<Map", MapLine(v_));
      break;
    case G::kMapSize:
      v_.f_.GMapMaximize = index == 0 ? "y" : "n";
      if (guarded()) return;
      host_.Poke_UI_Settings("<Map", MapLine(v_));
      break;
    case G::kHudDisplay: {
      if (guarded()) return;
      v_.f_.GHardCoreHUD = flag(0);
      const std::string source =
          ctx_.shell.Shell().GSceneryStorePath +
          (index == 0 ? "\\ViewUI\\HardCore\\ViewUI.xml" : "\\ViewUI\\Default\\ViewUI.xml");
      // A missing source leaves the old file in place.
      (void)ctx_.files.CopyFile(source, ctx_.shell.Shell().GAppDataPath + "\\ViewUI.xml", true);
      break;
    }
    case G::kVSync:
      v_.f_.GSimVSyncDriver = flag(0);
      v_.f_.GSimVSyncOn = flag(1);
      v_.f_.GSimVSyncOff = flag(2);
      break;
    case G::kWoodsDensity:
      v_.f_.GTerraindetailLow = flag(0);
      v_.f_.GTerrainDetailNormal = flag(1);
      v_.f_.GTerraindetailHigh = flag(2);
      break;
    case G::kSkinRes:
      v_.f_.GSkinsHi = flag(0);
      v_.f_.GSkinsNormal = flag(1);
      v_.f_.GSkinsLow = flag(2);
      break;
    case G::kBulletDecals:
      v_.f_.GBulletDecalsOn = flag(0);
      v_.f_.GBulletDecalsOff = flag(1);
      break;
    case G::kCockpitDamage:
      v_.f_.GCockpitDamageEffectsOn = flag(0);
      v_.f_.GCockpitDamageEffectsOff = flag(1);
      break;
    case G::kCloudFog:
      v_.f_.GCloudFogOn = flag(0);
      break;
    case G::kWind:
      v_.f_.GWindOn = index == 0;
      break;
    case G::kWindAffectsPlayer:
      v_.f_.GPWindOn = index == 0;
      break;
    case G::kRainAndSnow:
      v_.f_.GPrecipOff = flag(1);
      break;
    case G::kWeatherStats:
      v_.f_.GWeatherStatOn = flag(0);
      break;
    case G::kMenuMusic:
      squadron_.SetSoundsOn(flag(0));
      break;
    case G::kCampaignVideos:
      v_.f_.GHistoricalVidsOn = flag(0);
      break;
    case G::kOverGEffects:
      v_.f_.GEffectsOn = flag(0);
      break;
    case G::kSunGlare:
      v_.f_.GlareOn = flag(0);
      break;
  }
}

int WorkshopModel::SelectedOption(OptionGroup group) const {
  using G = OptionGroup;
  const auto pick = [](std::initializer_list<int16_t> flags) {
    int i = 0;
    for (int16_t f : flags) {
      if (f != 0) return i;
      ++i;
    }
    return -1;
  };
  const auto pair = [](bool first) { return first ? 0 : 1; };
  if (const auto it = selected_.find(group); it != selected_.end()) return it->second;
  switch (group) {
    case G::kLightBellCurve:
      return pair(v_.Options().GLightBellCurveFlatten != 0);
    case G::kHeadshake:
      return pair(v_.Options().GHeadshakeOn != 0);
    case G::kGogglesFrame:
      return pair(v_.Options().GGogglesOn != 0);
    case G::kGogglesGlass:
      return pair(v_.Options().GGogglesGlassOn != 0);
    case G::kGogglesDirt:
      return v_.Options().GGogglesStaticDirtOn != 0 ? 0 : v_.Options().GGogglesDynamicDirtOn != 0 ? 1 : 2;
    case G::kGogglesRain:
      return v_.Options().GGogglesStaticRainOn != 0 ? 0 : v_.Options().GGogglesDynamicRainOn != 0 ? 1 : 2;
    case G::kInjuryColour:
      return v_.Options().GHealthEffect == "n" ? 2 : v_.Options().GHealthColour == "0xFF000000" ? 1 : 0;
    case G::kInjuryType:
      return pair(v_.Options().GHealthTunnel != 0);
    case G::kMapWaypoints:
      return pair(v_.Options().GMapShowRoute == "y");
    case G::kMapSize:
      return pair(v_.Options().GMapMaximize == "y");
    case G::kHudDisplay:
      return pair(v_.Options().GHardCoreHUD != 0);
    case G::kVSync:
      return pick({v_.Options().GSimVSyncDriver, v_.Options().GSimVSyncOn, v_.Options().GSimVSyncOff});
    case G::kWoodsDensity:
      return pick({v_.Options().GTerraindetailLow, v_.Options().GTerrainDetailNormal,
                   v_.Options().GTerraindetailHigh});
    case G::kSkinRes:
      return pick({v_.Options().GSkinsHi, v_.Options().GSkinsNormal, v_.Options().GSkinsLow});
    case G::kBulletDecals:
      return pick({v_.Options().GBulletDecalsOn, v_.Options().GBulletDecalsOff});
    case G::kCockpitDamage:
      return pick({v_.Options().GCockpitDamageEffectsOn, v_.Options().GCockpitDamageEffectsOff});
    case G::kCloudFog:
      return pair(v_.Options().GCloudFogOn != 0);
    case G::kWind:
      return pair(v_.Options().GWindOn);
    case G::kWindAffectsPlayer:
      return pair(v_.Options().GPWindOn);
    case G::kRainAndSnow:
      return pair(v_.Options().GPrecipOff == 0);
    case G::kWeatherStats:
      return pair(v_.Options().GWeatherStatOn != 0);
    case G::kMenuMusic:
      return pair(squadron_.Squadron().GSoundsOn != 0);
    case G::kCampaignVideos:
      return pair(v_.Options().GHistoricalVidsOn != 0);
    case G::kOverGEffects:
      return pair(v_.Options().GEffectsOn != 0);
    case G::kSunGlare:
      return pair(v_.Options().GlareOn != 0);
  }
  return -1;
}

void WorkshopModel::HollywoodSounds_Click() {
  ClickSound();
  v_.f_.GEngineSL = 20;
  v_.f_.GEffectsSL = 100;
  v_.f_.GCockpitSL = 100;
  v_.f_.GUserInterfaceSL = 100;
}

void WorkshopModel::RealisticSounds_Click() {
  ClickSound();
  v_.f_.GEngineSL = 50;
  v_.f_.GEffectsSL = 100;
  v_.f_.GCockpitSL = 90;
  v_.f_.GUserInterfaceSL = 100;
}

void WorkshopModel::Label23_Click(const std::function<std::string()>& getInstallPath,
                                  const std::function<std::string()>& getAppDataFolder) {
  ShellVars& shell = ctx_.shell;
  if (getInstallPath) {
    shell.SetInstallFolder(getInstallPath());
  }
  const std::string folder = (getAppDataFolder ? getAppDataFolder() : std::string()) + "\\JDX_Games\\" +
                             shell.Shell().GProductFolder;
  if (ctx_.files.FolderExists(folder)) {
    ctx_.dialogs->MsgBox("Exists: " + folder);
    return;
  }
  // The "JDX_Games" parent is created too, so that the click always yields the folder.
  if (ctx_.files.CreateFolders(folder)) {
    ctx_.dialogs->MsgBox("Created: " + folder);
  } else {
    ctx_.dialogs->MsgBox("Not Created: " + folder);
  }
}

}  // namespace drav::options
