#include "manager/options/SettingsBridge.h"

#include "platform/runtime/Convert.h"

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

// One value copied both ways.
template <class A, class B>
void Copy(bool toOptions, A& options, B& settings) {
  if (toOptions) {
    options = settings;
  } else {
    settings = options;
  }
}

template <class S, class V>
void CopyValues(bool toOptions, S& s, V& v) {
  Copy(toOptions, v.GHeadshakeOn, s.GHeadshakeOn);
  Copy(toOptions, v.GSimHeadMovVal, s.SimHeadMovVal);
  Copy(toOptions, v.GPrecipOff, s.GPrecipOff);
  Copy(toOptions, v.GEngineSL, s.GEngineSL);
  Copy(toOptions, v.GEffectsSL, s.GEffectsSL);
  Copy(toOptions, v.GCockpitSL, s.GCockpitSL);
  Copy(toOptions, v.GUserInterfaceSL, s.GUserInterfaceSL);
  Copy(toOptions, v.GGogglesFrameOpacity, s.GGogglesFrameOpacity);
  Copy(toOptions, v.GGogglesGlassOpacity, s.GGogglesGlassOpacity);
  Copy(toOptions, v.GDotsMaxRange, s.GDotsMaxRange);
  Copy(toOptions, v.GLabelDistanceFactor, s.GLabelDistanceFactor);
  Copy(toOptions, v.GSimResolution, s.SimResolution);
  Copy(toOptions, v.GSimBitDepth, s.SimBitDepth);
  Copy(toOptions, v.GSimModeVal, s.SimModeVal);
  Copy(toOptions, v.GSimAntiAliasing, s.SimAntiAliasing);
  Copy(toOptions, v.GSimAircraftDetail, s.SimAircraftDetail);
  Copy(toOptions, v.GSimTerrainDetail, s.SimTerrainDetail);
  Copy(toOptions, v.GSimSpringTerrainDiffuseAdd, s.SimSpringTerrainDiffuseAdd);
  Copy(toOptions, v.GSimSummerTerrainDiffuseAdd, s.SimSummerTerrainDiffuseAdd);
  Copy(toOptions, v.GSimAutumnTerrainDiffuseAdd, s.SimAutumnTerrainDiffuseAdd);
  Copy(toOptions, v.GSimWinterTerrainDiffuseAdd, s.SimWinterTerrainDiffuseAdd);
  Copy(toOptions, v.GSimSpringObjectsDiffuseAdd, s.SimSpringObjectsDiffuseAdd);
  Copy(toOptions, v.GSimSummerObjectsDiffuseAdd, s.SimSummerObjectsDiffuseAdd);
  Copy(toOptions, v.GSimAutumnObjectsDiffuseAdd, s.SimAutumnObjectsDiffuseAdd);
  Copy(toOptions, v.GSimWinterObjectsDiffuseAdd, s.SimWinterObjectsDiffuseAdd);
  Copy(toOptions, v.GSimSceneryDetail, s.SimSceneryDetail);
  Copy(toOptions, v.GSimEffectsQuality, s.SimEffectsQuality);
  Copy(toOptions, v.GSimCloudQuality, s.SimCloudQuality);
  Copy(toOptions, v.GSimCloudDensity, s.SimCloudDensity);
  Copy(toOptions, v.GSimCloudShadowQuality, s.SimCloudShadowQuality);
  Copy(toOptions, v.GSimTerrainRenderDistance, s.SimTerrainRenderDistance);
  Copy(toOptions, v.GSimCloudVariability, s.SimCloudVariability);
  Copy(toOptions, v.GSimWeatherSystemSize, s.SimWeatherSystemSize);
  Copy(toOptions, v.GSimModelsDiffuseVal, s.SimModelsDiffuseVal);
  Copy(toOptions, v.GSimAircraftShadows, s.SimAircraftShadows);
  Copy(toOptions, v.GSimClearAirTurbulenceSetting, s.SimClearAirTurbulenceSetting);
  Copy(toOptions, v.GSimInCloudTurbulenceSetting, s.SimInCloudTurbulenceSetting);
  Copy(toOptions, v.GSimWindSetting, s.SimWindSetting);
  Copy(toOptions, v.GSimTerrainShadows, s.SimTerrainShadows);
  Copy(toOptions, v.GSimTerrainBumpMap, s.SimTerrainBumpMap);
  Copy(toOptions, v.GSimCloudShadowScale, s.SimCloudShadowScale);
  Copy(toOptions, v.GSimCloudShadowDensity, s.SimCloudShadowDensity);
  Copy(toOptions, v.GSimExtCameraFOVVal, s.SimExtCameraFOVVal);
  Copy(toOptions, v.GSimVSyncOff, s.SimVSyncOff);
  Copy(toOptions, v.GSimVSyncOn, s.SimVSyncOn);
  Copy(toOptions, v.GSimVSyncDriver, s.SimVSyncDriver);
  Copy(toOptions, v.GSimEnvironmentReflections, s.SimEnvironmentReflections);
  Copy(toOptions, v.GSimReflectionsSharpness, s.SimReflectionsSharpness);
  Copy(toOptions, v.GSimDynamicLights, s.SimDynamicLights);
  Copy(toOptions, v.GSimSeaAnimScale, s.SimSeaAnimScale);
  Copy(toOptions, v.GMultiCentre, s.GMultiCentre);
  Copy(toOptions, v.GMultiMonitorsOn, s.GMultiMonitorsOn);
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
