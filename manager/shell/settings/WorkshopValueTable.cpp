#include "manager/shell/settings/WorkshopValueTable.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "platform/settings/SettingsValues.h"

namespace drav::shell {

namespace {

using S = WorkshopValueFields;
using P = options::OptionsFields;
using C = WorkshopControl;
using K = SettingKind;

WorkshopValueRow Slider(std::string_view key, int16_t S::*stored, int16_t P::*page, std::string_view def,
                        int low, int high, std::string_view control, std::string_view caption, int step = 1,
                        bool sound = true) {
  return {key, key, K::kInteger, def, double(low), double(high), OutOfRange::kClamped, stored, page,
          C::kSlider, control, caption, step, sound};
}
WorkshopValueRow Brightness(std::string_view key, int16_t S::*stored, int16_t P::*page, std::string_view control,
                            std::string_view season) {
  return {key, key, K::kInteger, "0", -10, 10, OutOfRange::kClamped, stored, page, C::kBrightness, control,
          season, 1, true};
}
WorkshopValueRow Counter(std::string_view key, int16_t S::*stored, int16_t P::*page, std::string_view def,
                         std::string_view control) {
  return {key, key, K::kInteger, def, 1, 10, OutOfRange::kClamped, stored, page, C::kCounter, control, {}, 1, true};
}
template <class T>
WorkshopValueRow Stepper(std::string_view key, T S::*stored, T P::*page, std::string_view def, double low,
                         double high, OutOfRange outOfRange) {
  return {key,        key,    std::is_same_v<T, double> ? K::kDouble : K::kInteger,
          def,        low,    high,
          outOfRange, stored, page,
          C::kStepper, {},    {},
          0,          false};
}
WorkshopValueRow Flag(std::string_view key, int16_t S::*stored, int16_t P::*page, bool on,
                      C control = C::kOptionGroup) {
  return {key,     key,     K::kBoolean, on ? "1" : "0", -1, 0, OutOfRange::kKept, stored, page, control, {}, {},
          0,       false};
}
WorkshopValueRow Mode(std::string_view key, std::string S::*stored, std::string P::*page, std::string_view def) {
  return {key, key, K::kText, def, 0, 0, OutOfRange::kKept, stored, page, C::kDisplayMode, {}, {}, 0, false};
}

std::vector<WorkshopValueRow> Build() {
  std::vector<WorkshopValueRow> rows = {
      // The detail sliders, in the page's order.
      Slider("SimAircraftDetail", &S::SimAircraftDetail, &P::GSimAircraftDetail, "5", 1, 5, "AircraftDetailChange",
             "Aircraft Detail:"),
      Slider("SimTerrainDetail", &S::SimTerrainDetail, &P::GSimTerrainDetail, "2", 1, 5, "TerrainDetailChange",
             "Terrain Detail:"),
      Slider("SimSceneryDetail", &S::SimSceneryDetail, &P::GSimSceneryDetail, "4", 1, 5, "SceneryDensityChange",
             "Scenery Density:"),
      Slider("SimEffectsQuality", &S::SimEffectsQuality, &P::GSimEffectsQuality, "5", 1, 5, "EffectsQualityChange",
             "Effects Quality:"),
      Slider("SimCloudQuality", &S::SimCloudQuality, &P::GSimCloudQuality, "5", 1, 5, "CloudQualityChange",
             "Cloud Quality:"),
      Slider("SimTerrainRenderDistance", &S::SimTerrainRenderDistance, &P::GSimTerrainRenderDistance, "100", 50,
             150, "TerrainDistanceValChange", "Render Dist(km):", 25),
      Slider("SimCloudDensity", &S::SimCloudDensity, &P::GSimCloudDensity, "8", 1, 10, "CloudDensityValChange",
             "Cloud Render Density:"),
      Slider("SimCloudShadowQuality", &S::SimCloudShadowQuality, &P::GSimCloudShadowQuality, "2", 1, 4,
             "CloudShadowQualityChange", "Cloud Shadow Quality:", 1, false),
      Slider("SimCloudVariability", &S::SimCloudVariability, &P::GSimCloudVariability, "1", 1, 2,
             "CloudVariabilityChange", "Weather Grid Res:", 1, false),
      // Its top is the workshop's largest weather system (GWeatherSystemSizeMax, 3).
      Slider("SimWeatherSystemSize", &S::SimWeatherSystemSize, &P::GSimWeatherSystemSize, "2", 1, 3,
             "WeatherSysSizeChange", "Weather System Max Size:", 1, false),
      Slider("SimAircraftShadows", &S::SimAircraftShadows, &P::GSimAircraftShadows, "5", 1, 5,
             "AircraftShadowsChange", "Aircraft Shadow Detail:"),
      Slider("SimTerrainShadows", &S::SimTerrainShadows, &P::GSimTerrainShadows, "3", 0, 3, "TerrainShadowsChange",
             "Terrain Shadow Detail:"),
      Slider("SimTerrainBumpMap", &S::SimTerrainBumpMap, &P::GSimTerrainBumpMap, "1", 0, 1, "BumpMapChange",
             "Terrain Bump Map:"),
      Slider("SimCloudShadowScale", &S::SimCloudShadowScale, &P::GSimCloudShadowScale, "9", 0, 10,
             "CloudShadowScaleChange", "Cloud Shadow Scale:"),
      Slider("SimCloudShadowDensity", &S::SimCloudShadowDensity, &P::GSimCloudShadowDensity, "8", 1, 10,
             "CloudShadowDensityChange", "Cloud Shadow Opacity:"),
      Slider("SimEnvironmentReflections", &S::SimEnvironmentReflections, &P::GSimEnvironmentReflections, "5", 1, 9,
             "EnvironReflectionsChange", "Environment Reflections:"),
      Slider("SimReflectionsSharpness", &S::SimReflectionsSharpness, &P::GSimReflectionsSharpness, "5", 1, 9,
             "ReflectionSharpnessChange", "Aircraft Glossiness:"),
      Slider("SimDynamicLights", &S::SimDynamicLights, &P::GSimDynamicLights, "1", 0, 1, "DynamicLightsValChange",
             "Dynamic Lights:"),
      Slider("SimSeaAnimScale", &S::SimSeaAnimScale, &P::GSimSeaAnimScale, "2", 1, 6, "SeaAnimScaleValChange",
             "Sea Animation Scale:"),
      Slider("SimModelsDiffuseVal", &S::SimModelsDiffuseVal, &P::GSimModelsDiffuseVal, "5", 1, 10,
             "ModelsDiffuseChange", "Model Brightness:", 1, false),
      // The wind and turbulence sliders, 0 to 10.
      Slider("SimWindSetting", &S::SimWindSetting, &P::GSimWindSetting, "4", 0, 10, "WindChange", "Wind:"),
      Slider("SimClearAirTurbulenceSetting", &S::SimClearAirTurbulenceSetting, &P::GSimClearAirTurbulenceSetting,
             "8", 0, 10, "ClearTurbChange", "Turbulence:"),
      Slider("SimInCloudTurbulenceSetting", &S::SimInCloudTurbulenceSetting, &P::GSimInCloudTurbulenceSetting, "8",
             0, 10, "InCloudTurbChange", "Turb In Cloud:"),

      // The seasonal brightness pictures: terrain, then objects.
      Brightness("SimSpringTerrainDiffuseAdd", &S::SimSpringTerrainDiffuseAdd, &P::GSimSpringTerrainDiffuseAdd,
                 "SpringDiffuseChange", "Spring"),
      Brightness("SimSummerTerrainDiffuseAdd", &S::SimSummerTerrainDiffuseAdd, &P::GSimSummerTerrainDiffuseAdd,
                 "SummerDiffuseChange", "Summer"),
      Brightness("SimAutumnTerrainDiffuseAdd", &S::SimAutumnTerrainDiffuseAdd, &P::GSimAutumnTerrainDiffuseAdd,
                 "AutumnDiffuseChange", "Autumn"),
      Brightness("SimWinterTerrainDiffuseAdd", &S::SimWinterTerrainDiffuseAdd, &P::GSimWinterTerrainDiffuseAdd,
                 "WinterDiffuseChange", "Winter"),
      Brightness("SimSpringObjectsDiffuseAdd", &S::SimSpringObjectsDiffuseAdd, &P::GSimSpringObjectsDiffuseAdd,
                 "SpringObjectsDiffuseChange", "Spring"),
      Brightness("SimSummerObjectsDiffuseAdd", &S::SimSummerObjectsDiffuseAdd, &P::GSimSummerObjectsDiffuseAdd,
                 "SummerObjectsDiffuseChange", "Summer"),
      Brightness("SimAutumnObjectsDiffuseAdd", &S::SimAutumnObjectsDiffuseAdd, &P::GSimAutumnObjectsDiffuseAdd,
                 "AutumnObjectsDiffuseChange", "Autumn"),
      Brightness("SimWinterObjectsDiffuseAdd", &S::SimWinterObjectsDiffuseAdd, &P::GSimWinterObjectsDiffuseAdd,
                 "WinterObjectsDiffuseChange", "Winter"),

      // The counters: head movement and the goggles' visibility.
      Counter("SimHeadMovVal", &S::SimHeadMovVal, &P::GSimHeadMovVal, "5", "HeadShakeMovChange"),
      Counter("GGogglesFrameOpacity", &S::GGogglesFrameOpacity, &P::GGogglesFrameOpacity, "10",
              "GoggleFrameVisibilityChange"),
      Counter("GGogglesGlassOpacity", &S::GGogglesGlassOpacity, &P::GGogglesGlassOpacity, "10",
              "GoggleGlassVisibilityChange"),

      // The steppers. The label distance's bottom follows the label factor, and the camera's box
      // takes a typed number, so neither holds a range of its own.
      Stepper("GDotsMaxRange", &S::GDotsMaxRange, &P::GDotsMaxRange, "4000", 0, 20000, OutOfRange::kKept),
      Stepper("GLabelDistanceFactor", &S::GLabelDistanceFactor, &P::GLabelDistanceFactor, "1", 0.1, 4,
              OutOfRange::kClamped),
      Stepper("GEngineSL", &S::GEngineSL, &P::GEngineSL, "20", 0, 100, OutOfRange::kClamped),
      Stepper("GEffectsSL", &S::GEffectsSL, &P::GEffectsSL, "100", 0, 100, OutOfRange::kClamped),
      Stepper("GCockpitSL", &S::GCockpitSL, &P::GCockpitSL, "100", 0, 100, OutOfRange::kClamped),
      Stepper("GUserInterfaceSL", &S::GUserInterfaceSL, &P::GUserInterfaceSL, "100", 0, 100, OutOfRange::kClamped),
      Stepper("SimExtCameraFOVVal", &S::SimExtCameraFOVVal, &P::GSimExtCameraFOVVal, "35", 15, 80,
              OutOfRange::kKept),

      // Flags that option groups stand for.
      Flag("GHeadshakeOn", &S::GHeadshakeOn, &P::GHeadshakeOn, false),
      Flag("GPrecipOff", &S::GPrecipOff, &P::GPrecipOff, false),
      Flag("SimVSyncOff", &S::SimVSyncOff, &P::GSimVSyncOff, false),
      Flag("SimVSyncOn", &S::SimVSyncOn, &P::GSimVSyncOn, false),
      Flag("SimVSyncDriver", &S::SimVSyncDriver, &P::GSimVSyncDriver, true),

      // The display modes: the mode's index is checked against the mode list by its handlers.
      Mode("SimResolution", &S::SimResolution, &P::GSimResolution, "Not Set"),
      Mode("SimBitDepth", &S::SimBitDepth, &P::GSimBitDepth, "32"),
      {"SimModeVal", "SimModeVal", K::kInteger, "0", 0, 0, OutOfRange::kKept, &S::SimModeVal, &P::GSimModeVal,
       C::kDisplayMode, {}, {}, 0, false},
      Mode("SimAntiAliasing", &S::SimAntiAliasing, &P::GSimAntiAliasing, "2 samples"),

      // The multi-monitor choice.
      Flag("GMultiCentre", &S::GMultiCentre, &P::GMultiCentre, false, C::kMonitors),
      Flag("GMultiMonitorsOn", &S::GMultiMonitorsOn, &P::GMultiMonitorsOn, false, C::kMonitors),
  };
  // The key read under another spelling.
  for (WorkshopValueRow& row : rows) {
    if (row.key == "SimInCloudTurbulenceSetting") row.readKey = "SimIncLoudTurbulenceSetting";
  }
  return rows;
}

}  // namespace

const std::vector<WorkshopValueRow>& WorkshopValueRows() {
  static const std::vector<WorkshopValueRow> rows = Build();
  return rows;
}

const WorkshopValueRow& WorkshopValueRowOf(const WorkshopStoredHome& stored) {
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    if (row.stored == stored) return row;
  }
  throw std::logic_error("no workshop value row has this home of the store");
}

const WorkshopValueRow& WorkshopValueRowOf(const WorkshopPageHome& page) {
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    if (row.page == page) return row;
  }
  throw std::logic_error("no workshop value row has this home of the workshop");
}

const WorkshopValueRow* FindWorkshopValueRow(std::string_view key) {
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

double HeldToRange(const WorkshopValueRow& row, double value) {
  if (row.outOfRange == OutOfRange::kKept) return value;
  return std::clamp(value, row.low, row.high);
}

WorkshopValueFields::WorkshopValueFields() {
  for (const WorkshopValueRow& row : WorkshopValueRows()) {
    std::visit(
        [&](auto home) {
          using T = std::remove_reference_t<decltype(this->*home)>;
          if constexpr (std::is_same_v<T, std::string>) {
            this->*home = std::string(row.defaultText);
          } else if constexpr (std::is_same_v<T, double>) {
            this->*home = *drav::settings::ParseDouble(row.defaultText);
          } else if (row.kind == SettingKind::kBoolean) {
            this->*home = static_cast<int16_t>(*drav::settings::ParseBoolean(row.defaultText) ? -1 : 0);
          } else {
            this->*home = *drav::settings::ParseInteger(row.defaultText);
          }
        },
        row.stored);
  }
}

}  // namespace drav::shell
