#include "manager/shell/settings/SettingsTable.h"

#include <stdexcept>

namespace drav::shell {

namespace {

using V = SettingsVars;
using W = WorkshopButtons;

SettingRow Flag(std::string_view name, int16_t V::*home, bool on, bool saved = true) {
  return {name, name, name, SettingKind::kBoolean, on ? "1" : "0", home, true, saved};
}
SettingRow Button(std::string_view name, bool W::*home, bool on, std::string_view key = {}) {
  std::string_view k = key.empty() ? name : key;
  return {name, k, k, SettingKind::kButton, on ? "1" : "0", home, true, true};
}
SettingRow Int(std::string_view name, int16_t V::*home, std::string_view def, bool saved = true) {
  return {name, name, name, SettingKind::kInteger, def, home, true, saved};
}
SettingRow Text(std::string_view name, std::string V::*home, std::string_view def) {
  return {name, name, name, SettingKind::kText, def, home, true, true};
}
SettingRow WriteOnlyFlag(std::string_view name, int16_t V::*home) {
  return {name, name, name, SettingKind::kBoolean, "0", home, false, true};
}
// Read last so that a start and its save keep the multi-monitor choice.
SettingRow LateFlag(std::string_view name, int16_t V::*home) {
  return {name, name, name, SettingKind::kBoolean, "0", home, true, true};
}

std::vector<SettingRow> BuildTable() {
  return {
      // Seasonal look and texture set flags: read only.
      Flag("Autumn", &V::Autumn, true, false),
      Flag("AutumnLight", &V::AutumnLight, false, false),
      Flag("Winter", &V::Winter, false, false),
      Flag("WinterLight", &V::WinterLight, false, false),
      Flag("WinterMed", &V::WinterMed, false, false),
      Flag("WinterFull", &V::WinterFull, false, false),
      Flag("Spring", &V::Spring, false, false),
      Flag("Summer", &V::Summer, true, false),
      Flag("TexturesSummerSpring", &V::TexturesSummerSpring, true, false),
      Flag("TexturesAutumn", &V::TexturesAutumn, false, false),
      Flag("TexturesAutumnLight", &V::TexturesAutumnLight, false, false),
      Flag("TexturesWinter", &V::TexturesWinter, false, false),
      Flag("TexturesWinterLight", &V::TexturesWinterLight, false, false),
      Flag("TexturesWinterMed", &V::TexturesWinterMed, false, false),
      Flag("TexturesWinterFull", &V::TexturesWinterFull, false, false),
      // Weather day state.
      Int("CampaignDayLast", &V::CampaignDayLast, "0"),
      Int("WeatherRandomNumber", &V::WeatherRandomNumber, "0"),
      Int("WDay", &V::WDay, "0"),
      Int("WFront", &V::WFront, "0"),
      Int("WThaw", &V::WThaw, "0"),
      Int("WFrontDay", &V::WFrontDay, "0"),
      Flag("WPrecip", &V::WPrecip, false),
      Flag("WThawing", &V::WThawing, false),
      Int("ADay", &V::ADay, "0"),
      Int("AFront", &V::AFront, "0"),
      Int("AThaw", &V::AThaw, "0"),
      Int("AFrontDay", &V::AFrontDay, "0"),
      Flag("APrecip", &V::APrecip, false),
      Flag("AThawing", &V::AThawing, false),
      Int("SDay", &V::SDay, "0"),
      Int("SFront", &V::SFront, "0"),
      Int("SFrontDay", &V::SFrontDay, "0"),
      Flag("SPrecip", &V::SPrecip, false),
      Int("SpDay", &V::SpDay, "0"),
      Int("SpFront", &V::SpFront, "0"),
      Int("SpFrontDay", &V::SpFrontDay, "0"),
      Flag("SpPrecip", &V::SpPrecip, false),
      Int("AIWeatherOptionLast", &V::AIWeatherOptionLast, "0"),
      Int("Seastate", &V::Seastate, "2"),
      // Menu music, skins, decals, HUD.
      Button("SoundsOn", &W::SoundsOn, true),
      Button("SoundsOff", &W::SoundsOff, false),
      Button("SkinsHi", &W::SkinsHi, true),
      Button("SkinsNormal", &W::SkinsNormal, false),
      Button("BulletDecalsOff", &W::BulletDecalsOff, false),
      Button("BulletDecalsOn", &W::BulletDecalsOn, true),
      Button("SkinsLow", &W::SkinsLow, false),
      Button("NormalF5", &W::NormalF5, true),
      Button("HardCoreF5", &W::HardCoreF5, false),
      Flag("GCampaignNightFlight", &V::GCampaignNightFlight, false),
      Flag("GFlightSetup", &V::GFlightSetup, false),
      Flag("GFlightAltUnitsFeet", &V::GFlightAltUnitsFeet, true),
      Flag("GHeadshakeOn", &V::GHeadshakeOn, false),
      Int("SimHeadMovVal", &V::SimHeadMovVal, "5"),
      Button("WeatherStatOn", &W::WeatherStatOn, false),
      Button("WeatherStatOff", &W::WeatherStatOff, true),
      Button("TerrainDetailLow", &W::TerrainDetailLow, false, "TerraindetailLow"),
      Button("TerrainDetailNormal", &W::TerrainDetailNormal, true),
      Button("TerraindetailHigh", &W::TerraindetailHigh, false),
      Button("HistoricalVidsOn", &W::HistoricalVidsOn, true),
      Button("HistoricalVidsOff", &W::HistoricalVidsOff, false),
      Button("HealthVisBlackOn", &W::HealthVisBlackOn, false),
      Button("HealthVisRedOn", &W::HealthVisRedOn, true),
      Button("HealthVisOff", &W::HealthVisOff, false),
      Button("CloudFogOff", &W::CloudFogOff, true),
      Button("CloudFogOn", &W::CloudFogOn, false),
      Button("LightBellCurveFlatten", &W::LightBellCurveFlatten, true),
      Button("LightBellCurveRaiseLower", &W::LightBellCurveRaiseLower, false),
      Button("WindOn", &W::WindOn, true),
      Flag("GPrecipOff", &V::GPrecipOff, false),
      Button("WindOff", &W::WindOff, false),
      Button("PWindOn", &W::PWindOn, true),
      Button("PWindOff", &W::PWindOff, false),
      Int("GEngineSL", &V::GEngineSL, "20"),
      Int("GEffectsSL", &V::GEffectsSL, "100"),
      Int("GCockpitSL", &V::GCockpitSL, "100"),
      Int("GUserInterfaceSL", &V::GUserInterfaceSL, "100"),
      Text("GMapPath", &V::GMapPath, "0"),
      Text("GBriefingMapPath", &V::GBriefingMapPath, "0"),
      Flag("GNextFlightKnown", &V::GNextFlightKnown, false),
      Int("GNextFlightHour", &V::GNextFlightHour, "0"),
      Int("GNextFlightMins", &V::GNextFlightMins, "0"),
      Text("GLastNationSelected", &V::GLastNationSelected, "Main"),
      Button("GEffectsOn", &W::GEffectsOn, true),
      Button("GEffectsOff", &W::GEffectsOff, false),
      Button("GlareOn", &W::GlareOn, true),
      Button("GlareOff", &W::GlareOff, false),
      Int("GWeaponsLevel", &V::GWeaponsLevel, "0", false),
      Text("GPlayerFormationType", &V::GPlayerFormationType, "Chevron"),
      Text("GFriendlyFormationType", &V::GFriendlyFormationType, "Chevron"),
      Text("GEnemyFormationType", &V::GEnemyFormationType, "Chevron"),
      Text("GQCFriendlyFormationType", &V::GQCFriendlyFormationType, "Chevron"),
      Text("GQCEnemyFormationType", &V::GQCEnemyFormationType, "Chevron"),
      Button("HealthSplatter", &W::HealthSplatter, true),
      Button("HealthTunnel", &W::HealthTunnel, false),
      Button("GogglesOn", &W::GogglesOn, true),
      Button("GogglesOff", &W::GogglesOff, false),
      Button("GogglesGlassOn", &W::GogglesGlassOn, true),
      Button("GogglesGlassOff", &W::GogglesGlassOff, false),
      Int("GGogglesFrameOpacity", &V::GGogglesFrameOpacity, "10"),
      Int("GGogglesGlassOpacity", &V::GGogglesGlassOpacity, "10"),
      Button("MapWayOn", &W::MapWayOn, true),
      Button("MapWayOff", &W::MapWayOff, false),
      Button("MapSmall", &W::MapSmall, false),
      Button("MapLarge", &W::MapLarge, true),
      Int("GDotsMaxRange", &V::GDotsMaxRange, "4000"),
      {"GLabelDistanceFactor", "GLabelDistanceFactor", "GLabelDistanceFactor", SettingKind::kDouble, "1",
       &V::GLabelDistanceFactor, true, true},
      Int("GClaimsInfoPromptCount", &V::GClaimsInfoPromptCount, "0"),
      Int("GWorkshopsInfoPromptCount", &V::GWorkshopsInfoPromptCount, "0"),
      Int("GTransferInfoPromptCount", &V::GTransferInfoPromptCount, "0"),
      // Graphics settings of the host simulator.
      Text("SimResolution", &V::SimResolution, "Not Set"),
      Text("SimBitDepth", &V::SimBitDepth, "32"),
      Int("SimModeVal", &V::SimModeVal, "0"),
      Text("SimAntiAliasing", &V::SimAntiAliasing, "2 samples"),
      Int("SimAircraftDetail", &V::SimAircraftDetail, "5"),
      Int("SimTerrainDetail", &V::SimTerrainDetail, "2"),
      Int("SimSpringTerrainDiffuseAdd", &V::SimSpringTerrainDiffuseAdd, "0"),
      Int("SimSummerTerrainDiffuseAdd", &V::SimSummerTerrainDiffuseAdd, "0"),
      Int("SimAutumnTerrainDiffuseAdd", &V::SimAutumnTerrainDiffuseAdd, "0"),
      Int("SimWinterTerrainDiffuseAdd", &V::SimWinterTerrainDiffuseAdd, "0"),
      Int("SimSpringObjectsDiffuseAdd", &V::SimSpringObjectsDiffuseAdd, "0"),
      Int("SimSummerObjectsDiffuseAdd", &V::SimSummerObjectsDiffuseAdd, "0"),
      Int("SimAutumnObjectsDiffuseAdd", &V::SimAutumnObjectsDiffuseAdd, "0"),
      Int("SimWinterObjectsDiffuseAdd", &V::SimWinterObjectsDiffuseAdd, "0"),
      Int("SimSceneryDetail", &V::SimSceneryDetail, "4"),
      Int("SimEffectsQuality", &V::SimEffectsQuality, "5"),
      Int("SimCloudQuality", &V::SimCloudQuality, "5"),
      Int("SimCloudDensity", &V::SimCloudDensity, "8"),
      Int("SimCloudShadowQuality", &V::SimCloudShadowQuality, "2"),
      Int("SimTerrainRenderDistance", &V::SimTerrainRenderDistance, "100"),
      Int("SimCloudVariability", &V::SimCloudVariability, "1"),
      Int("SimWeatherSystemSize", &V::SimWeatherSystemSize, "2"),
      Int("SimModelsDiffuseVal", &V::SimModelsDiffuseVal, "5"),
      Int("SimAircraftShadows", &V::SimAircraftShadows, "5"),
      Int("SimClearAirTurbulenceSetting", &V::SimClearAirTurbulenceSetting, "8"),
      {"SimInCloudTurbulenceSetting", "SimInCloudTurbulenceSetting", "SimIncLoudTurbulenceSetting",
       SettingKind::kInteger, "8", &V::SimInCloudTurbulenceSetting, true, true},
      Int("SimWindSetting", &V::SimWindSetting, "4"),
      Int("SimTerrainShadows", &V::SimTerrainShadows, "3"),
      Int("SimTerrainBumpMap", &V::SimTerrainBumpMap, "1"),
      Int("SimCloudShadowScale", &V::SimCloudShadowScale, "9"),
      Int("SimCloudShadowDensity", &V::SimCloudShadowDensity, "8"),
      Int("SimExtCameraFOVVal", &V::SimExtCameraFOVVal, "35"),
      Flag("SimVSyncOff", &V::SimVSyncOff, false),
      Flag("SimVSyncOn", &V::SimVSyncOn, false),
      Flag("SimVSyncDriver", &V::SimVSyncDriver, true),
      Int("SimEnvironmentReflections", &V::SimEnvironmentReflections, "5"),
      Int("SimReflectionsSharpness", &V::SimReflectionsSharpness, "5"),
      Int("SimDynamicLights", &V::SimDynamicLights, "1"),
      Int("SimSeaAnimScale", &V::SimSeaAnimScale, "2"),
      // Cockpit damage and goggles.
      Button("CockpitDamageEffectsOn", &W::CockpitDamageEffectsOn, true),
      Button("CockpitDamageEffectsOff", &W::CockpitDamageEffectsOff, false),
      Button("GogglesDynamicRainOn", &W::GogglesDynamicRainOn, true),
      Button("GogglesStaticRainOn", &W::GogglesStaticRainOn, false),
      Button("GogglesRainOff", &W::GogglesRainOff, false),
      Button("GogglesDynamicDirtOn", &W::GogglesDynamicDirtOn, true),
      Button("GogglesStaticDirtOn", &W::GogglesStaticDirtOn, false),
      Button("GogglesDirtOff", &W::GogglesDirtOff, false),
      // Written only, and the multi-monitor choice.
      WriteOnlyFlag("GMissionSetInitialized", &V::GMissionSetInitialized),
      LateFlag("GMultiCentre", &V::GMultiCentre),
      LateFlag("GMultiMonitorsOn", &V::GMultiMonitorsOn),
  };
}

}  // namespace

const std::vector<SettingRow>& MainSettingsTable() {
  static const std::vector<SettingRow> table = BuildTable();
  return table;
}

const SettingRow& MainSettingRow(const SettingHome& home) {
  for (const SettingRow& row : MainSettingsTable()) {
    if (row.home == home) return row;
  }
  throw std::logic_error("no settings row has this home");
}

const std::vector<ButtonFrame>& WorkshopButtonFrames() {
  static const std::vector<ButtonFrame> frames = {
      {" Menu Music", {&W::SoundsOn, &W::SoundsOff}},
      {"Aircraft Skin Res", {&W::SkinsHi, &W::SkinsNormal, &W::SkinsLow}},
      {"Exterior Bullet Decals", {&W::BulletDecalsOff, &W::BulletDecalsOn}},
      {"HUD Display", {&W::NormalF5, &W::HardCoreF5}},
      {"Persistent Weather Stats", {&W::WeatherStatOn, &W::WeatherStatOff}},
      {"Woods / Forests Density", {&W::TerrainDetailLow, &W::TerrainDetailNormal, &W::TerraindetailHigh}},
      {"Campaign Videos", {&W::HistoricalVidsOn, &W::HistoricalVidsOff}},
      {"Injury Visual Effect Colour", {&W::HealthVisBlackOn, &W::HealthVisRedOn, &W::HealthVisOff}},
      {"In Cloud Fog", {&W::CloudFogOff, &W::CloudFogOn}},
      {"Terrain Brightness - 10 to 10", {&W::LightBellCurveFlatten, &W::LightBellCurveRaiseLower}},
      {"Wind", {&W::WindOn, &W::WindOff}},
      {"Wind Affects Player", {&W::PWindOn, &W::PWindOff}},
      {"Over G  Visual Effects", {&W::GEffectsOn, &W::GEffectsOff}},
      {"Sun Glare", {&W::GlareOn, &W::GlareOff}},
      {"Injury Visual Effect Type", {&W::HealthSplatter, &W::HealthTunnel}},
      {"Player Goggles Frame", {&W::GogglesOn, &W::GogglesOff}},
      {"Player Goggles Glass", {&W::GogglesGlassOn, &W::GogglesGlassOff}},
      {"Map Waypoints", {&W::MapWayOn, &W::MapWayOff}},
      {"Map Size", {&W::MapSmall, &W::MapLarge}},
      {"Cockpit Visual Damage Effects", {&W::CockpitDamageEffectsOn, &W::CockpitDamageEffectsOff}},
      {"Rain", {&W::GogglesDynamicRainOn, &W::GogglesStaticRainOn, &W::GogglesRainOff}},
      {"Dirt", {&W::GogglesDynamicDirtOn, &W::GogglesStaticDirtOn, &W::GogglesDirtOff}},
  };
  return frames;
}

const std::vector<DailyRow>& DailySettingsTable() {
  using K = SettingKind;
  static const std::vector<DailyRow> table = {
      {"WDay", K::kInteger, &V::WDay},
      {"WFront", K::kInteger, &V::WFront},
      {"WThaw", K::kInteger, &V::WThaw},
      {"WFrontDay", K::kInteger, &V::WFrontDay},
      {"WThawing", K::kBoolean, &V::WThawing},
      {"WPrecip", K::kBoolean, &V::WPrecip},
      {"WeatherRandomNumber", K::kInteger, &V::WeatherRandomNumber},
      {"CampaignDayLast", K::kInteger, &V::CampaignDayLast},
      {"ADay", K::kInteger, &V::ADay},
      {"AFront", K::kInteger, &V::AFront},
      {"AThaw", K::kInteger, &V::AThaw},
      {"AFrontDay", K::kInteger, &V::AFrontDay},
      {"AThawing", K::kBoolean, &V::AThawing},
      {"APrecip", K::kBoolean, &V::APrecip},
      {"SDay", K::kInteger, &V::SDay},
      {"SFront", K::kInteger, &V::SFront},
      {"SFrontDay", K::kInteger, &V::SFrontDay},
      {"SPrecip", K::kBoolean, &V::SPrecip},
      {"SpDay", K::kInteger, &V::SpDay},
      {"SpFront", K::kInteger, &V::SpFront},
      {"SpFrontDay", K::kInteger, &V::SpFrontDay},
      {"SpPrecip", K::kBoolean, &V::SpPrecip},
      {"AIWeatherOptionLast", K::kInteger, &V::AIWeatherOptionLast},
      {"Groundseason", K::kInteger, &V::Groundseason},
      {"Seastate", K::kInteger, &V::Seastate},
  };
  return table;
}

const std::vector<PatchRow>& PatchTable() {
  static const std::vector<PatchRow> table = {
      {"fileToPatch", "fileToPatch", "GetFromVRT", &V::fileToPatch},
      {"controlOptions", "controlOptions", "0", &V::controlOptions},
      {"patchAndSave", "patchAndSave", "0", &V::patchAndSave},
      {"patchAndRun", "patchAndRun", "1", &V::patchAndRun},
      {"runStockGame", "runSTockGame", "0", &V::runStockGame},
      {"exeInWindow", "exeInWindow", "0", &V::exeInWindow},
      {"windowSizeValue", "windowSizeValue", "1280", &V::windowSizeValue},
      {"waitForExe", "waitForExe", "1", &V::waitForExe},
  };
  return table;
}

}  // namespace drav::shell
