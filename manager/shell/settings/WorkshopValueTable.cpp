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
  return {key,    key,  K::kInteger, def,     double(low), double(high), OutOfRange::kClamped,
          stored, page, C::kSlider,  control, caption,     step,         sound};
}
WorkshopValueRow Brightness(std::string_view key, int16_t S::*stored, int16_t P::*page,
                            std::string_view control, std::string_view season) {
  return {key,    key,  K::kInteger,    "0",     -10,    10, OutOfRange::kClamped,
          stored, page, C::kBrightness, control, season, 1,  true};
}
WorkshopValueRow Counter(std::string_view key, int16_t S::*stored, int16_t P::*page, std::string_view def,
                         std::string_view control) {
  return {key,    key,  K::kInteger, def,     1,  10, OutOfRange::kClamped,
          stored, page, C::kCounter, control, {}, 1,  true};
}
template <class T>
WorkshopValueRow Stepper(std::string_view key, T S::*stored, T P::*page, std::string_view def, double low,
                         double high, OutOfRange outOfRange) {
  return {key,         key,    std::is_same_v<T, double> ? K::kDouble : K::kInteger,
          def,         low,    high,
          outOfRange,  stored, page,
          C::kStepper, {},     {},
          0,           false};
}
WorkshopValueRow Flag(std::string_view key, int16_t S::*stored, int16_t P::*page, bool on,
                      C control = C::kOptionGroup) {
  return {key, key, K::kBoolean, on ? "1" : "0", -1, 0, OutOfRange::kKept, stored, page, control,
          {},  {},  0,           false};
}
// The display mode's index, which its handlers check against the mode list.
WorkshopValueRow ModeIndex(std::string_view key, int16_t S::*stored, int16_t P::*page, std::string_view def) {
  return {key,    key,  K::kInteger,     def, 0,  0, OutOfRange::kKept,
          stored, page, C::kDisplayMode, {},  {}, 0, false};
}
// A row whose key is read under another spelling.
WorkshopValueRow ReadAs(WorkshopValueRow row, std::string_view readKey) {
  row.readKey = readKey;
  return row;
}
WorkshopValueRow Mode(std::string_view key, std::string S::*stored, std::string P::*page,
                      std::string_view def) {
  return {key, key, K::kText, def, 0, 0, OutOfRange::kKept, stored, page, C::kDisplayMode, {}, {}, 0, false};
}

std::vector<WorkshopValueRow> Build() {
  return {
      // The detail sliders, in the page's order.
      Slider("SimAircraftDetail", &S::SimAircraftDetail, &P::GSimAircraftDetail, "5", 1, 5,
             "AircraftDetailChange", "Aircraft Detail:"),
      Slider("SimTerrainDetail", &S::SimTerrainDetail, &P::GSimTerrainDetail, "2", 1, 5,
             "TerrainDetailChange", "Terrain Detail:"),
      Slider("SimSceneryDetail", &S::SimSceneryDetail, &P::GSimSceneryDetail, "4", 1, 5,
             "SceneryDensityChange", "Scenery Density:"),
      Slider("SimEffectsQuality", &S::SimEffectsQuality, &P::GSimEffectsQuality, "5", 1, 5,
             "EffectsQualityChange", "Effects Quality:"),
      Slider("SimCloudQuality", &S::SimCloudQuality, &P::GSimCloudQuality, "5", 1, 5, "CloudQualityChange",
             "Cloud Quality:"),
      Slider("SimTerrainRenderDistance", &S::SimTerrainRenderDistance, &P::GSimTerrainRenderDistance, "100",
             50, 150, "TerrainDistanceValChange", "Render Dist(km):", 25),
      Slider("SimCloudDensity", &S::SimCloudDensity, &P::GSimCloudDensity, "8", 1, 10,
             "CloudDensityValChange", "Cloud Render Density:"),
      Slider("SimCloudShadowQuality", &S::SimCloudShadowQuality, &P::GSimCloudShadowQuality, "2", 1, 4,
             "CloudShadowQualityChange", "Cloud Shadow Quality:", 1, false),
      Slider("SimCloudVariability", &S::SimCloudVariability, &P::GSimCloudVariability, "1", 1, 2,
             "CloudVariabilityChange", "Weather Grid Res:", 1, false),
      // Its top is the workshop's largest weather system (GWeatherSystemSizeMax, 3).
      Slider("SimWeatherSystemSize", &S::SimWeatherSystemSize, &P::GSimWeatherSystemSize, "2", 1, 3,
             "WeatherSysSizeChange", "Weather System Max Size:", 1, false),
      Slider("SimAircraftShadows", &S::SimAircraftShadows, &P::GSimAircraftShadows, "5", 1, 5,
             "AircraftShadowsChange", "Aircraft Shadow Detail:"),
      Slider("SimTerrainShadows", &S::SimTerrainShadows, &P::GSimTerrainShadows, "3", 0, 3,
             "TerrainShadowsChange", "Terrain Shadow Detail:"),
      Slider("SimTerrainBumpMap", &S::SimTerrainBumpMap, &P::GSimTerrainBumpMap, "1", 0, 1, "BumpMapChange",
             "Terrain Bump Map:"),
      Slider("SimCloudShadowScale", &S::SimCloudShadowScale, &P::GSimCloudShadowScale, "9", 0, 10,
             "CloudShadowScaleChange", "Cloud Shadow Scale:"),
      Slider("SimCloudShadowDensity", &S::SimCloudShadowDensity, &P::GSimCloudShadowDensity, "8", 1, 10,
             "CloudShadowDensityChange", "Cloud Shadow Opacity:"),
      Slider("SimEnvironmentReflections", &S::SimEnvironmentReflections, &P::GSimEnvironmentReflections, "5",
             1, 9, "EnvironReflectionsChange", "Environment Reflections:"),
      Slider("SimReflectionsSharpness", &S::SimReflectionsSharpness, &P::GSimReflectionsSharpness, "5", 1, 9,
             "ReflectionSharpnessChange", "Aircraft Glossiness:"),
      Slider("SimDynamicLights", &S::SimDynamicLights, &P::GSimDynamicLights, "1", 0, 1,
             "DynamicLightsValChange", "Dynamic Lights:"),
      Slider("SimSeaAnimScale", &S::SimSeaAnimScale, &P::GSimSeaAnimScale, "2", 1, 6, "SeaAnimScaleValChange",
             "Sea Animation Scale:"),
      Slider("SimModelsDiffuseVal", &S::SimModelsDiffuseVal, &P::GSimModelsDiffuseVal, "5", 1, 10,
             "ModelsDiffuseChange", "Model Brightness:", 1, false),
      // The wind and turbulence sliders, 0 to 10.
      Slider("SimWindSetting", &S::SimWindSetting, &P::GSimWindSetting, "4", 0, 10, "WindChange", "Wind:"),
      Slider("SimClearAirTurbulenceSetting", &S::SimClearAirTurbulenceSetting,
             &P::GSimClearAirTurbulenceSetting, "8", 0, 10, "ClearTurbChange", "Turbulence:"),
      ReadAs(Slider("SimInCloudTurbulenceSetting", &S::SimInCloudTurbulenceSetting,
                    &P::GSimInCloudTurbulenceSetting, "8", 0, 10, "InCloudTurbChange", "Turb In Cloud:"),
             "SimIncLoudTurbulenceSetting"),

      // The seasonal brightness pictures: terrain, then objects.
      Brightness("SimSpringTerrainDiffuseAdd", &S::SimSpringTerrainDiffuseAdd,
                 &P::GSimSpringTerrainDiffuseAdd, "SpringDiffuseChange", "Spring"),
      Brightness("SimSummerTerrainDiffuseAdd", &S::SimSummerTerrainDiffuseAdd,
                 &P::GSimSummerTerrainDiffuseAdd, "SummerDiffuseChange", "Summer"),
      Brightness("SimAutumnTerrainDiffuseAdd", &S::SimAutumnTerrainDiffuseAdd,
                 &P::GSimAutumnTerrainDiffuseAdd, "AutumnDiffuseChange", "Autumn"),
      Brightness("SimWinterTerrainDiffuseAdd", &S::SimWinterTerrainDiffuseAdd,
                 &P::GSimWinterTerrainDiffuseAdd, "WinterDiffuseChange", "Winter"),
      Brightness("SimSpringObjectsDiffuseAdd", &S::SimSpringObjectsDiffuseAdd,
                 &P::GSimSpringObjectsDiffuseAdd, "SpringObjectsDiffuseChange", "Spring"),
      Brightness("SimSummerObjectsDiffuseAdd", &S::SimSummerObjectsDiffuseAdd,
                 &P::GSimSummerObjectsDiffuseAdd, "SummerObjectsDiffuseChange", "Summer"),
      Brightness("SimAutumnObjectsDiffuseAdd", &S::SimAutumnObjectsDiffuseAdd,
                 &P::GSimAutumnObjectsDiffuseAdd, "AutumnObjectsDiffuseChange", "Autumn"),
      Brightness("SimWinterObjectsDiffuseAdd", &S::SimWinterObjectsDiffuseAdd,
                 &P::GSimWinterObjectsDiffuseAdd, "WinterObjectsDiffuseChange", "Winter"),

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
      Stepper("GUserInterfaceSL", &S::GUserInterfaceSL, &P::GUserInterfaceSL, "100", 0, 100,
              OutOfRange::kClamped),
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
      ModeIndex("SimModeVal", &S::SimModeVal, &P::GSimModeVal, "0"),
      Mode("SimAntiAliasing", &S::SimAntiAliasing, &P::GSimAntiAliasing, "2 samples"),

      // The multi-monitor choice.
      Flag("GMultiCentre", &S::GMultiCentre, &P::GMultiCentre, false, C::kMonitors),
      Flag("GMultiMonitorsOn", &S::GMultiMonitorsOn, &P::GMultiMonitorsOn, false, C::kMonitors),
  };
}

using W = WorkshopButtons;
using G = OptionGroup;

// A button stored under its own key, its control's name unless `key` spells it otherwise.
WorkshopButtonRow Own(std::string_view control, std::string_view caption, bool W::*home, bool on,
                      std::string_view key = {}) {
  return {control, caption, home, key.empty() ? control : key, on};
}
// A button that a value row's flag stands for, or (null) one the store keeps nothing of.
WorkshopButtonRow Of(std::string_view control, std::string_view caption, int16_t S::*flag) {
  if (flag == nullptr) return {control, caption, std::monostate{}, {}, false};
  return {control, caption, flag, {}, false};
}

std::vector<WorkshopGroupRow> BuildGroups() {
  return {
      {G::kLightBellCurve,
       "Terrain Brightness - 10 to 10",
       {Own("LightBellCurveFlatten", "Dawn/Dusk", &W::LightBellCurveFlatten, true),
        Own("LightBellCurveRaiseLower", "All Day", &W::LightBellCurveRaiseLower, false)}},
      {G::kHeadshake,
       "Headshake",
       {Of("HeadshakeOn", "On", &S::GHeadshakeOn), Of("HeadshakeOff", "Off", nullptr)}},
      {G::kGogglesFrame,
       "Player Goggles Frame",
       {Own("GogglesOn", "On", &W::GogglesOn, true), Own("GogglesOff", "Off", &W::GogglesOff, false)}},
      {G::kGogglesGlass,
       "Player Goggles Glass",
       {Own("GogglesGlassOn", "On", &W::GogglesGlassOn, true),
        Own("GogglesGlassOff", "Off", &W::GogglesGlassOff, false)}},
      {G::kGogglesDirt,
       "Dirt",
       {Own("GogglesStaticDirtOn", "Stat", &W::GogglesStaticDirtOn, false),
        Own("GogglesDynamicDirtOn", "Dyn", &W::GogglesDynamicDirtOn, true),
        Own("GogglesDirtOff", "Off", &W::GogglesDirtOff, false)}},
      {G::kGogglesRain,
       "Rain",
       {Own("GogglesStaticRainOn", "Stat", &W::GogglesStaticRainOn, false),
        Own("GogglesDynamicRainOn", "Dyn", &W::GogglesDynamicRainOn, true),
        Own("GogglesRainOff", "Off", &W::GogglesRainOff, false)}},
      {G::kInjuryColour,
       "Injury Visual Effect Colour",
       {Own("HealthVisRedOn", "Red", &W::HealthVisRedOn, true),
        Own("HealthVisBlackOn", "Black", &W::HealthVisBlackOn, false),
        Own("HealthVisOff", "Off", &W::HealthVisOff, false)}},
      {G::kInjuryType,
       "Injury Visual Effect Type",
       {Own("HealthTunnel", "Tunnel Vision", &W::HealthTunnel, false),
        Own("HealthSplatter", "Goggles Splatter", &W::HealthSplatter, true)}},
      {G::kMapWaypoints,
       "Map Waypoints",
       {Own("MapWayOn", "On", &W::MapWayOn, true), Own("MapWayOff", "Off", &W::MapWayOff, false)}},
      {G::kMapSize,
       "Map Size",
       {Own("MapLarge", "Large", &W::MapLarge, true), Own("MapSmall", "Small", &W::MapSmall, false)}},
      {G::kHudDisplay,
       "HUD Display",
       {Own("HardCoreF5", "Hard Core", &W::HardCoreF5, false),
        Own("NormalF5", "Normal", &W::NormalF5, true)}},
      {G::kVSync,
       "VSync",
       {Of("SimVSyncDriver", "Driver Setting", &S::SimVSyncDriver),
        Of("SimVSyncOn", "Force On", &S::SimVSyncOn), Of("SimVSyncOff", "Force Off", &S::SimVSyncOff)}},
      {G::kWoodsDensity,
       "Woods / Forests Density",
       {Own("TerrainDetailLow", "Low", &W::TerrainDetailLow, false, "TerraindetailLow"),
        Own("TerrainDetailNormal", "Medium", &W::TerrainDetailNormal, true),
        Own("TerraindetailHigh", "High", &W::TerraindetailHigh, false)}},
      {G::kSkinRes,
       "Aircraft Skin Res",
       {Own("SkinsHi", "Hi ", &W::SkinsHi, true), Own("SkinsNormal", "Normal", &W::SkinsNormal, false),
        Own("SkinsLow", "Low", &W::SkinsLow, false)}},
      {G::kBulletDecals,
       "Exterior Bullet Decals",
       {Own("BulletDecalsOn", "On", &W::BulletDecalsOn, true),
        Own("BulletDecalsOff", "Off", &W::BulletDecalsOff, false)}},
      {G::kCockpitDamage,
       "Cockpit Visual Damage Effects",
       {Own("CockpitDamageEffectsOn", "On", &W::CockpitDamageEffectsOn, true),
        Own("CockpitDamageEffectsOff", "Off", &W::CockpitDamageEffectsOff, false)}},
      {G::kCloudFog,
       "In Cloud Fog",
       {Own("CloudFogOn", "On", &W::CloudFogOn, false), Own("CloudFogOff", "Off", &W::CloudFogOff, true)}},
      {G::kWind, "Wind", {Own("WindOn", "On", &W::WindOn, true), Own("WindOff", "Off", &W::WindOff, false)}},
      {G::kWindAffectsPlayer,
       "Wind Affects Player",
       {Own("PWindOn", "On", &W::PWindOn, true), Own("PWindOff", "Off", &W::PWindOff, false)}},
      {G::kRainAndSnow,
       "Rain and Snow",
       {Of("PrecipOn", "On", nullptr), Of("PrecipOff", "Off", &S::GPrecipOff)}},
      {G::kWeatherStats,
       "Persistent Weather Stats",
       {Own("WeatherStatOn", "On", &W::WeatherStatOn, false),
        Own("WeatherStatOff", "Off", &W::WeatherStatOff, true)}},
      {G::kMenuMusic,
       " Menu Music",
       {Own("SoundsOn", "On", &W::SoundsOn, true), Own("SoundsOff", "Off", &W::SoundsOff, false)}},
      {G::kCampaignVideos,
       "Campaign Videos",
       {Own("HistoricalVidsOn", "On", &W::HistoricalVidsOn, true),
        Own("HistoricalVidsOff", "Off", &W::HistoricalVidsOff, false)}},
      {G::kOverGEffects,
       "Over G  Visual Effects",
       {Own("GEffectsOn", "On", &W::GEffectsOn, true), Own("GEffectsOff", "Off", &W::GEffectsOff, false)}},
      {G::kSunGlare,
       "Sun Glare",
       {Own("GlareOn", "On", &W::GlareOn, true), Own("GlareOff", "Off", &W::GlareOff, false)}},
  };
}

}  // namespace

const std::vector<WorkshopGroupRow>& WorkshopGroupRows() {
  static const std::vector<WorkshopGroupRow> rows = BuildGroups();
  return rows;
}

const WorkshopButtonRow& WorkshopButtonRowOf(bool WorkshopButtons::*home) {
  for (const WorkshopGroupRow& group : WorkshopGroupRows()) {
    for (const WorkshopButtonRow& button : group.buttons) {
      if (const auto* own = std::get_if<bool WorkshopButtons::*>(&button.stored);
          own != nullptr && *own == home)
        return button;
    }
  }
  throw std::logic_error("no workshop button is stored in this home");
}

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
