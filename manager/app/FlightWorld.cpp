#include "manager/app/FlightWorld.h"

#include "manager/app/WholeState.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/SeasonalData.h"
#include "platform/runtime/Strings.h"

namespace drav::app {

namespace {

bool On(int16_t flag) { return flag == -1; }

// The pilot, his equipment, the workshop's effect, sound and wind options and the day's weather.
handover::PilotStagingInputs PilotInputs(const AppContext& ctx) {
  const GlobalVars& g = WholeState::Of(ctx);
  handover::PilotStagingInputs p;
  p.nation = g.Shell().GPlayerNation.empty() ? "Britain" : g.Shell().GPlayerNation;
  p.region = g.Squadron().GPlayerRegion.empty() ? "Flanders" : std::string(g.Squadron().GPlayerRegion);
  p.photoNumber = g.Career().GPlayerPhotoNum;
  // Outside the campaign a pilot in another machine than his own gets a drawn face; in the machine
  // of his dossier he keeps the face of his photo.
  const bool outside = On(g.Entry().GQCMode) || On(g.Entry().GCustomMissionMode);
  p.drawnFace = outside && g.Career().GPlayerCraftSaved != g.Picks().GPlayerCraftModelName;
  p.cockpitDamageEffectsOff = On(g.Options().GCockpitDamageEffectsOff);
  p.incendiaryAmmo = On(g.Campaign().GIncendiaryAmmo);
  p.frontBombarded = (On(g.Staging().GBattleRaging) && On(g.Staging().GOOBActivity)) ||
                     g.Career().GMissionType == "Artillery Spotting";
  p.healthTunnelVision = On(g.Options().GHealthTunnel);
  p.gogglesFrameOn = On(g.Options().GGogglesOn);
  p.gogglesGlassOn = On(g.Options().GGogglesGlassOn);
  p.gogglesStaticDirt = On(g.Options().GGogglesStaticDirtOn);
  p.gogglesDynamicDirt = On(g.Options().GGogglesDynamicDirtOn);
  p.gogglesStaticRain = On(g.Options().GGogglesStaticRainOn);
  p.gogglesDynamicRain = On(g.Options().GGogglesDynamicRainOn);
  p.carryRadio = On(g.Squadron().GCarryRadio);
  p.carryCamera = On(g.Squadron().GCarryCamera);
  p.carryNotebook = On(g.Squadron().GCarryNotebook);
  p.weatherPrecip = g.Roster().GWeatherPrecip.empty() ? "Good" : std::string(g.Roster().GWeatherPrecip);
  p.weatherCondition = g.Weather().GPrecipIntensity.empty() ? "Normal" : g.Weather().GPrecipIntensity;
  p.windOn = g.Options().GWindOn;
  p.playerWindOn = g.Options().GPWindOn;
  p.windSetting = g.Options().GSimWindSetting;
  p.clearAirTurbulenceSetting = g.Options().GSimClearAirTurbulenceSetting;
  p.inCloudTurbulenceSetting = g.Options().GSimInCloudTurbulenceSetting;
  // A flight outside the campaign, or before a roster set them, takes off at the single-seaters'
  // spread.
  if (!outside && g.Roster().GTakeoffMaxSpreadSecs > 0) {
    p.minSpreadSecs = g.Roster().GTakeoffMinSpreadSecs;
    p.maxSpreadSecs = g.Roster().GTakeoffMaxSpreadSecs;
    p.minSpreadFormationSecs = g.Roster().GTakeoffMinSpreadFormationSecs;
    p.maxSpreadFormationSecs = g.Roster().GTakeoffMaxSpreadFormationSecs;
  }
  p.gTolerance = g.Options().GPlayerGTolerance;
  p.healthEffect = g.Options().GHealthEffect;
  p.healthColour = g.Options().GHealthColour;
  // The effects follow the options as the workshop last left them; the colours carry their opacity.
  p.frameEffect = p.gogglesFrameOn ? "y" : "n";
  p.frameColour = g.Options().GGogglesFrameColour;
  p.glassEffect = p.gogglesGlassOn ? "y" : "n";
  p.glassColour = g.Options().GGogglesGlassColour;
  return p;
}

// The gameplay page's gunnery levels and the date's gun variants.
handover::GunChoices GunInputs(const GlobalVars& g, const shell::GameplayButtons& b) {
  const auto level = [](bool easy, bool hard) { return easy ? "Easy" : hard ? "Hard" : "Normal"; };
  handover::GunChoices guns;
  guns.groundLevel = level(b.GroundGunEasy, b.GroundGunHard);
  guns.playerLevel = level(b.PlayerGunsEasy, b.PlayerGunsHard);
  guns.rearLevel = level(b.RearGunsEasy, b.RearGunsHard);
  guns.lewis12 = On(g.Squadron().GLewisRof12);
  guns.vickers12 = On(g.Squadron().GGunRofVariantB);
  guns.vickers8 = On(g.Squadron().GGunRofVariantA);
  guns.vickers6 = On(g.Squadron().GVickersRof6);
  guns.spandau1916 = On(g.Squadron().GSpandau1916);
  return guns;
}

// A craft's model in its first skin slot: the squadron form "_Sqd" becomes "_SQ1"; the vehicles
// fly under their own name.
std::string FirstSlotName(const std::string& craft) {
  if (craft.empty() || runtime::ContainsNoCase("Model_T_Ford , bicycle , zeppelin", craft)) return craft;
  const std::string squadron = "_Sqd";
  if (craft.size() > squadron.size() &&
      craft.compare(craft.size() - squadron.size(), squadron.size(), squadron) == 0)
    return craft.substr(0, craft.size() - squadron.size()) + "_SQ1";
  return craft + "_SQ1";
}

handover::AirfieldInputs AirfieldInputsOf(const GlobalVars& g, const shell::WorkshopSettings& settings,
                                          const handover::PilotStagingInputs& pilot, bool quickCombat) {
  const shell::GameplayFields& play = settings.Gameplay().View();
  handover::AirfieldInputs a;
  a.campaignYear = g.Shell().GCampaignYear;
  a.grassOn = On(play.GAirfieldGrassOn);
  a.complexityLow = On(play.GAirfieldCompLow);
  a.complexityMedium = !a.complexityLow && On(play.GAirfieldCompMed);
  a.windDirection = settings.Vars().WindDirection;
  a.playerNation = pilot.nation;
  a.playerRegion = pilot.region;
  a.quickCombat = quickCombat;
  a.quickCombatRegion = g.Career().GQCRegion;
  a.homeFacilityName = g.Staging().GHomeFieldFacilityName;
  // The home field parks the player's own machine in its first skin slot (outside the campaign the
  // flight's machine stands in for the squadron's), and so do an Allied player's other friendly
  // fields, in the campaign too: a quick combat's machine set up in another mode is not today's.
  const std::string slot = FirstSlotName(g.Squadron().GPlayerCraft);
  a.playerCraftSlotName = slot;
  a.quickCombatCraftSlotName = slot;
  return a;
}

}  // namespace

handover::WorldStagingInputs FlightWorldInputs(const AppContext& ctx,
                                               const shell::WorkshopSettings& settings) {
  const shell::SettingsVars& s = settings.Vars();
  const GlobalVars& g = WholeState::Of(ctx);
  handover::WorldStagingInputs in;
  in.season = g.Screen().GSeason.empty() ? "Summer" : g.Screen().GSeason;
  in.variants = {On(s.Spring), On(s.Summer),      On(s.Autumn),    On(s.AutumnLight),
                 On(s.Winter), On(s.WinterLight), On(s.WinterMed), On(s.WinterFull)};
  in.textures = {On(s.TexturesSummerSpring), On(s.TexturesAutumn),      On(s.TexturesAutumnLight),
                 On(s.TexturesWinter),       On(s.TexturesWinterLight), On(s.TexturesWinterMed),
                 On(s.TexturesWinterFull)};
  in.brightness = {s.SimSpringTerrainDiffuseAdd,
                   s.SimSummerTerrainDiffuseAdd,
                   s.SimAutumnTerrainDiffuseAdd,
                   s.SimWinterTerrainDiffuseAdd,
                   s.SimSpringObjectsDiffuseAdd,
                   s.SimSummerObjectsDiffuseAdd,
                   s.SimAutumnObjectsDiffuseAdd,
                   s.SimWinterObjectsDiffuseAdd,
                   g.Options().GLightBellCurveFlatten == -1 ? 5.0 : 10.0};
  // The precipitation animation sets the day's weather chose.
  in.precipAnimSnow = g.Weather().GSnowAnimationSet;
  in.precipAnimRain = g.Weather().GRainAnimationSet;
  in.night.campaignNightFlight = On(s.GCampaignNightFlight);
  in.night.quickCombat = On(g.Entry().GQCMode);
  in.night.customMission = On(g.Entry().GCustomMissionMode);
  in.night.season = in.season;
  in.night.campaignHour = g.Career().GCampaignHour;
  in.detailHigh = On(g.Options().GDetailOverlaysHigh);
  in.detailNormal = On(g.Options().GDetailOverlaysNormal);
  in.terrainRenderDistance = g.Options().GSimTerrainRenderDistance;
  in.screenAspectRatio = g.Screen().GScreenAspect;
  in.externalCameraFov = g.Options().GSimExtCameraFOVVal;
  in.objectsLow = On(g.Options().GTerraindetailLow);
  in.objectsNormal = !in.objectsLow && !On(g.Options().GTerraindetailHigh);
  // The day's condition ("Normal", "Overcast" or "Heavy") the weather drew with its class.
  in.weatherCondition = g.Weather().GPrecipIntensity.empty() ? "Normal" : g.Weather().GPrecipIntensity;
  in.pilot = PilotInputs(ctx);
  in.guns = GunInputs(g, settings.GameplayChoices());
  in.airfield = AirfieldInputsOf(g, settings, in.pilot, in.night.quickCombat);
  // The day's looks the weather drew, and the grass option.
  handover::ShaderDay& day = in.shaderDay;
  day.skyboxColour = g.Weather().GSkyboxColour;
  day.solidSkyboxColour = g.Weather().GSolidSkyboxColour;
  day.fogLayerFadeInStart = static_cast<int16_t>(g.Weather().GFogLayer.fadeInStart);
  day.fogLayerFadeInRange = static_cast<int16_t>(g.Weather().GFogLayer.fadeInRange);
  day.fogLayerFadeOutStart = static_cast<int16_t>(g.Weather().GFogLayer.fadeOutStart);
  day.fogLayerFadeOutRange = static_cast<int16_t>(g.Weather().GFogLayer.fadeOutRange);
  day.grassSwaySpeed = g.Weather().GGrassSwaySpeed;
  day.grassSwayAmp = g.Weather().GGrassSwayAmp;
  day.grassDensity = settings.Gameplay().View().GSimGrassDensity;
  day.winter = s.Winter;
  return in;
}

bool PrepareFlightWorld(AppContext& ctx, shell::WorkshopSettings& settings, bool nightFacilities) {
  handover::WorldStagingInputs in = FlightWorldInputs(ctx, settings);
  in.night.nightFlightActive = nightFacilities;
  // The fog density range of the season and the day's weather class; a seasonal file that cannot
  // give it has been reported and stops the flight.
  weather::SeasonalData data;
  if (!data.Load(ctx)) return false;
  const std::string weatherClass = WholeState::Of(ctx).Roster().GWeatherPrecip.empty()
                                       ? "Good"
                                       : WholeState::Of(ctx).Roster().GWeatherPrecip;
  const auto seasonClass = data.Class(ctx, in.season, weatherClass);
  if (!seasonClass) return false;
  in.shaderDay.fogDensityMin = seasonClass->fogDensityMin;
  in.shaderDay.fogDensityMax = seasonClass->fogDensityMax;
  // The season's turbulence maxima scale the workshop's turbulence levels.
  const auto general = data.General(ctx, in.season, WholeState::Of(ctx).Campaign().GSnapShotWindow);
  if (!general) return false;
  in.pilot.clearAirTurbulenceMax = general->clearAirTurbulenceMax;
  in.pilot.inCloudTurbulenceMax = general->inCloudTurbulenceMax;
  handover::WorldStagingResult out;
  out.textures = in.textures;
  // The goggles' rain and dirt values hold over from the last staging while the glass is off.
  GlobalVars& g = WholeState::Of(ctx);
  out.pilot.rainFramesNum = g.Options().GGogglesRainFrames;
  out.pilot.rainRate = g.Options().GGogglesRainRate;
  out.pilot.gogglesIsDirty = g.Options().GGogglesDirty;
  const bool staged = handover::Prepare_Sim_World(ctx, g, g, in, out);
  g.SetGogglesRain(static_cast<int16_t>(out.pilot.rainFramesNum), static_cast<int16_t>(out.pilot.rainRate),
                   out.pilot.gogglesIsDirty);
  // The scenery sheet step rewrites the winter texture flags; the settings store keeps them.
  shell::WeatherDayFields& s = settings.WeatherDay();
  const auto flag = [](bool set) { return static_cast<int16_t>(set ? -1 : 0); };
  s.TexturesWinter = flag(out.textures[3]);
  s.TexturesWinterLight = flag(out.textures[4]);
  s.TexturesWinterMed = flag(out.textures[5]);
  s.TexturesWinterFull = flag(out.textures[6]);
  return staged;
}

}  // namespace drav::app
