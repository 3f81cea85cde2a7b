#include "manager/shell/settings/SettingsTable.h"

#include <stdexcept>

#include "manager/shell/settings/WorkshopValueTable.h"

namespace drav::shell {

namespace {

using V = SettingsVars;
using W = WorkshopButtons;

SettingRow Flag(std::string_view name, int16_t V::*home, bool on, bool saved = true) {
  return {name, name, name, SettingKind::kBoolean, on ? "1" : "0", home, true, saved};
}
// A workshop button stored under its own key: its key and default are its group's row's.
SettingRow Stored(bool W::*home) {
  const WorkshopButtonRow& button = WorkshopButtonRowOf(home);
  return {button.control, button.key, button.key, SettingKind::kButton, button.defaultOn ? "1" : "0",
          home,           true,       true};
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
// A value of the workshop page: its key, type and default are its row's.
SettingRow ValueRow(const WorkshopValueRow& row, const SettingHome& home) {
  return {row.key, row.key, row.readKey, row.kind, row.defaultText, home, true, true, &row};
}
template <class T>
SettingRow Value(T WorkshopValueFields::*home) {
  return ValueRow(WorkshopValueRowOf(WorkshopStoredHome{home}), static_cast<T V::*>(home));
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
      Stored(&W::SoundsOn),
      Stored(&W::SoundsOff),
      Stored(&W::SkinsHi),
      Stored(&W::SkinsNormal),
      Stored(&W::BulletDecalsOff),
      Stored(&W::BulletDecalsOn),
      Stored(&W::SkinsLow),
      Stored(&W::NormalF5),
      Stored(&W::HardCoreF5),
      Flag("GCampaignNightFlight", &V::GCampaignNightFlight, false),
      Flag("GFlightSetup", &V::GFlightSetup, false),
      Flag("GFlightAltUnitsFeet", &V::GFlightAltUnitsFeet, true),
      Value(&V::GHeadshakeOn),
      Value(&V::SimHeadMovVal),
      Stored(&W::WeatherStatOn),
      Stored(&W::WeatherStatOff),
      Stored(&W::TerrainDetailLow),
      Stored(&W::TerrainDetailNormal),
      Stored(&W::TerraindetailHigh),
      Stored(&W::HistoricalVidsOn),
      Stored(&W::HistoricalVidsOff),
      Stored(&W::HealthVisBlackOn),
      Stored(&W::HealthVisRedOn),
      Stored(&W::HealthVisOff),
      Stored(&W::CloudFogOff),
      Stored(&W::CloudFogOn),
      Stored(&W::LightBellCurveFlatten),
      Stored(&W::LightBellCurveRaiseLower),
      Stored(&W::WindOn),
      Value(&V::GPrecipOff),
      Stored(&W::WindOff),
      Stored(&W::PWindOn),
      Stored(&W::PWindOff),
      Value(&V::GEngineSL),
      Value(&V::GEffectsSL),
      Value(&V::GCockpitSL),
      Value(&V::GUserInterfaceSL),
      Text("GMapPath", &V::GMapPath, "0"),
      Text("GBriefingMapPath", &V::GBriefingMapPath, "0"),
      Flag("GNextFlightKnown", &V::GNextFlightKnown, false),
      Int("GNextFlightHour", &V::GNextFlightHour, "0"),
      Int("GNextFlightMins", &V::GNextFlightMins, "0"),
      Text("GLastNationSelected", &V::GLastNationSelected, "Main"),
      Stored(&W::GEffectsOn),
      Stored(&W::GEffectsOff),
      Stored(&W::GlareOn),
      Stored(&W::GlareOff),
      Int("GWeaponsLevel", &V::GWeaponsLevel, "0", false),
      Text("GPlayerFormationType", &V::GPlayerFormationType, "Chevron"),
      Text("GFriendlyFormationType", &V::GFriendlyFormationType, "Chevron"),
      Text("GEnemyFormationType", &V::GEnemyFormationType, "Chevron"),
      Text("GQCFriendlyFormationType", &V::GQCFriendlyFormationType, "Chevron"),
      Text("GQCEnemyFormationType", &V::GQCEnemyFormationType, "Chevron"),
      Stored(&W::HealthSplatter),
      Stored(&W::HealthTunnel),
      Stored(&W::GogglesOn),
      Stored(&W::GogglesOff),
      Stored(&W::GogglesGlassOn),
      Stored(&W::GogglesGlassOff),
      Value(&V::GGogglesFrameOpacity),
      Value(&V::GGogglesGlassOpacity),
      Stored(&W::MapWayOn),
      Stored(&W::MapWayOff),
      Stored(&W::MapSmall),
      Stored(&W::MapLarge),
      Value(&V::GDotsMaxRange),
      Value(&V::GLabelDistanceFactor),
      Int("GClaimsInfoPromptCount", &V::GClaimsInfoPromptCount, "0"),
      Int("GWorkshopsInfoPromptCount", &V::GWorkshopsInfoPromptCount, "0"),
      Int("GTransferInfoPromptCount", &V::GTransferInfoPromptCount, "0"),
      // Graphics settings of the host simulator.
      Value(&V::SimResolution),
      Value(&V::SimBitDepth),
      Value(&V::SimModeVal),
      Value(&V::SimAntiAliasing),
      Value(&V::SimAircraftDetail),
      Value(&V::SimTerrainDetail),
      Value(&V::SimSpringTerrainDiffuseAdd),
      Value(&V::SimSummerTerrainDiffuseAdd),
      Value(&V::SimAutumnTerrainDiffuseAdd),
      Value(&V::SimWinterTerrainDiffuseAdd),
      Value(&V::SimSpringObjectsDiffuseAdd),
      Value(&V::SimSummerObjectsDiffuseAdd),
      Value(&V::SimAutumnObjectsDiffuseAdd),
      Value(&V::SimWinterObjectsDiffuseAdd),
      Value(&V::SimSceneryDetail),
      Value(&V::SimEffectsQuality),
      Value(&V::SimCloudQuality),
      Value(&V::SimCloudDensity),
      Value(&V::SimCloudShadowQuality),
      Value(&V::SimTerrainRenderDistance),
      Value(&V::SimCloudVariability),
      Value(&V::SimWeatherSystemSize),
      Value(&V::SimModelsDiffuseVal),
      Value(&V::SimAircraftShadows),
      Value(&V::SimClearAirTurbulenceSetting),
      Value(&V::SimInCloudTurbulenceSetting),
      Value(&V::SimWindSetting),
      Value(&V::SimTerrainShadows),
      Value(&V::SimTerrainBumpMap),
      Value(&V::SimCloudShadowScale),
      Value(&V::SimCloudShadowDensity),
      Value(&V::SimExtCameraFOVVal),
      Value(&V::SimVSyncOff),
      Value(&V::SimVSyncOn),
      Value(&V::SimVSyncDriver),
      Value(&V::SimEnvironmentReflections),
      Value(&V::SimReflectionsSharpness),
      Value(&V::SimDynamicLights),
      Value(&V::SimSeaAnimScale),
      // Cockpit damage and goggles.
      Stored(&W::CockpitDamageEffectsOn),
      Stored(&W::CockpitDamageEffectsOff),
      Stored(&W::GogglesDynamicRainOn),
      Stored(&W::GogglesStaticRainOn),
      Stored(&W::GogglesRainOff),
      Stored(&W::GogglesDynamicDirtOn),
      Stored(&W::GogglesStaticDirtOn),
      Stored(&W::GogglesDirtOff),
      // Written only, and the multi-monitor choice (read last so that a start and its save keep it).
      WriteOnlyFlag("GMissionSetInitialized", &V::GMissionSetInitialized),
      Value(&V::GMultiCentre),
      Value(&V::GMultiMonitorsOn),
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
  // Every option group whose buttons are stored under their own keys.
  static const std::vector<ButtonFrame> frames = [] {
    std::vector<ButtonFrame> all;
    for (const WorkshopGroupRow& group : WorkshopGroupRows()) {
      ButtonFrame frame{group.frame, {}};
      for (const WorkshopButtonRow& button : group.buttons) {
        if (const auto* own = std::get_if<bool W::*>(&button.stored)) frame.buttons.push_back(*own);
      }
      if (!frame.buttons.empty()) all.push_back(std::move(frame));
    }
    return all;
  }();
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
