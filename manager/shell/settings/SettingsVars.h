#pragma once

#include <cstdint>
#include <string>

namespace drav::shell {

// The weather generator's own values, which the settings store keeps between runs: the season's
// looks and texture sets, the day state and the per-season limits. The generator (and the staging's
// scenery step, for the winter textures) write them through the store's WeatherDay(); nothing else
// may. Flags are -1/0.
struct WeatherDayFields {
  // Seasonal look and terrain texture set flags (read only).
  int16_t Autumn = -1, AutumnLight = 0, Winter = 0, WinterLight = 0, WinterMed = 0, WinterFull = 0,
          Spring = 0, Summer = -1;
  int16_t TexturesSummerSpring = -1, TexturesAutumn = 0, TexturesAutumnLight = 0, TexturesWinter = 0,
          TexturesWinterLight = 0, TexturesWinterMed = 0, TexturesWinterFull = 0;

  // Weather generator's day state.
  int16_t CampaignDayLast = 0, WeatherRandomNumber = 0;
  int16_t WDay = 0, WFront = 0, WThaw = 0, WFrontDay = 0, WPrecip = 0, WThawing = 0;
  int16_t ADay = 0, AFront = 0, AThaw = 0, AFrontDay = 0, APrecip = 0, AThawing = 0;
  int16_t SDay = 0, SFront = 0, SFrontDay = 0, SPrecip = 0;
  int16_t SpDay = 0, SpFront = 0, SpFrontDay = 0, SpPrecip = 0;
  int16_t AIWeatherOptionLast = 0, Seastate = 2, Groundseason = 0;
  // The day's surface wind direction in whole degrees (0 with the wind option off), which the
  // airfields' flags and windsocks are turned to; never stored.
  int16_t WindDirection = 0;

  // Weather generator's per-season limits: fixed starting values, never stored.
  int16_t WFrontDayMin = 5, WFrontDayMax = 7, WFrontLimit = 4, WThawLimit = 1;
  int16_t AFrontDayMin = 5, AFrontDayMax = 7, AFrontLimit = 4, AThawLimit = 3;
  int16_t SFrontDayMin = 7, SFrontDayMax = 10, SFrontLimit = 3;
  int16_t SpFrontDayMin = 7, SpFrontDayMax = 10, SpFrontLimit = 3;
  std::string WPrecipLevel{"Med"}, APrecipLevel{"Low"};
};

// The workshop page's values: the player's effects, sounds and labels, the host simulator's graphics
// and the monitors. The page's choices reach them whole, through the store's TakeWorkshopValues().
// Each value's key, default and range are its row's (WorkshopValueTable.h); a fresh set holds every
// row's default.
struct WorkshopValueFields {
  WorkshopValueFields();

  // Player effects, sound and labels.
  int16_t GHeadshakeOn, SimHeadMovVal, GPrecipOff;
  int16_t GEngineSL, GEffectsSL, GCockpitSL, GUserInterfaceSL;
  int16_t GGogglesFrameOpacity, GGogglesGlassOpacity, GDotsMaxRange;
  double GLabelDistanceFactor;

  // Graphics settings of the host simulator.
  std::string SimResolution, SimBitDepth;
  int16_t SimModeVal;
  std::string SimAntiAliasing;
  int16_t SimAircraftDetail, SimTerrainDetail;
  int16_t SimSpringTerrainDiffuseAdd, SimSummerTerrainDiffuseAdd, SimAutumnTerrainDiffuseAdd,
      SimWinterTerrainDiffuseAdd;
  int16_t SimSpringObjectsDiffuseAdd, SimSummerObjectsDiffuseAdd, SimAutumnObjectsDiffuseAdd,
      SimWinterObjectsDiffuseAdd;
  int16_t SimSceneryDetail, SimEffectsQuality, SimCloudQuality, SimCloudDensity;
  int16_t SimCloudShadowQuality, SimTerrainRenderDistance, SimCloudVariability;
  int16_t SimWeatherSystemSize, SimModelsDiffuseVal, SimAircraftShadows;
  int16_t SimClearAirTurbulenceSetting, SimInCloudTurbulenceSetting, SimWindSetting;
  int16_t SimTerrainShadows, SimTerrainBumpMap, SimCloudShadowScale, SimCloudShadowDensity;
  int16_t SimExtCameraFOVVal;
  int16_t SimVSyncOff, SimVSyncOn, SimVSyncDriver;
  int16_t SimEnvironmentReflections, SimReflectionsSharpness, SimDynamicLights, SimSeaAnimScale;

  // Multi-monitor choice (written here, read by the main menu's load).
  int16_t GMultiCentre, GMultiMonitorsOn;
};

// The homes of the main settings: program-wide variables (G and Sim names), the weather generator's
// values, the workshop page's values and the hand-over values of the "Patch" section. The store
// alone changes them, through its named operations; others read them const. Flags are -1/0.
struct SettingsVars : WeatherDayFields, WorkshopValueFields {
  // Campaign and flight state.
  int16_t GMissionSetInitialized = 0, GCampaignNightFlight = 0, GFlightSetup = 0, GFlightAltUnitsFeet = -1;
  int16_t GNextFlightKnown = 0, GNextFlightHour = 0, GNextFlightMins = 0;
  std::string GMapPath{"0"}, GBriefingMapPath{"0"}, GLastNationSelected{"Main"};
  int16_t GClaimsInfoPromptCount = 0, GTransferInfoPromptCount = 0, GWorkshopsInfoPromptCount = 0;
  int16_t GWeaponsLevel = 0;
  std::string GPlayerFormationType{"Chevron"}, GFriendlyFormationType{"Chevron"},
      GEnemyFormationType{"Chevron"};
  std::string GQCFriendlyFormationType{"Chevron"}, GQCEnemyFormationType{"Chevron"};

  // Hand-over values of the "Patch" section.
  std::string fileToPatch{"GetFromVRT"}, patchAndSave{"0"}, patchAndRun{"1"}, runStockGame{"0"};
  std::string controlOptions{"0"}, exeInWindow{"0"}, windowSizeValue{"1280"}, waitForExe{"1"};

  // Campaign keys kept by the hub, cleared by the pilot reset.
  int16_t GCampaignStarted = 0;
};

// The workshop's option buttons: true = selected. Before the first read every button is clear; the
// workshop screen may set its initial state before calling the reader.
struct WorkshopButtons {
  bool SoundsOn = false, SoundsOff = false;
  bool SkinsHi = false, SkinsNormal = false, SkinsLow = false;
  bool BulletDecalsOff = false, BulletDecalsOn = false;
  bool NormalF5 = false, HardCoreF5 = false;
  bool WeatherStatOn = false, WeatherStatOff = false;
  bool TerrainDetailLow = false, TerrainDetailNormal = false, TerraindetailHigh = false;
  bool HistoricalVidsOn = false, HistoricalVidsOff = false;
  bool HealthVisBlackOn = false, HealthVisRedOn = false, HealthVisOff = false;
  bool CloudFogOff = false, CloudFogOn = false;
  bool LightBellCurveFlatten = false, LightBellCurveRaiseLower = false;
  bool WindOn = false, WindOff = false;
  bool PWindOn = false, PWindOff = false;
  bool GEffectsOn = false, GEffectsOff = false;
  bool GlareOn = false, GlareOff = false;
  bool HealthSplatter = false, HealthTunnel = false;
  bool GogglesOn = false, GogglesOff = false;
  bool GogglesGlassOn = false, GogglesGlassOff = false;
  bool MapWayOn = false, MapWayOff = false;
  bool MapSmall = false, MapLarge = false;
  bool CockpitDamageEffectsOn = false, CockpitDamageEffectsOff = false;
  bool GogglesDynamicRainOn = false, GogglesStaticRainOn = false, GogglesRainOff = false;
  bool GogglesDynamicDirtOn = false, GogglesStaticDirtOn = false, GogglesDirtOff = false;
};

}  // namespace drav::shell
