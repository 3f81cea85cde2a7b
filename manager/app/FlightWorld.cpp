#include "manager/app/FlightWorld.h"

#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/SeasonalData.h"

namespace drav::app {

handover::WorldStagingInputs FlightWorldInputs(const AppContext& ctx,
                                               const shell::WorkshopSettings& settings) {
  const shell::SettingsVars& s = settings.Vars();
  const GlobalVars& g = ctx.g;
  handover::WorldStagingInputs in;
  in.season = g.GSeason.empty() ? "Summer" : g.GSeason;
  const auto on = [](int16_t flag) { return flag == -1; };
  in.variants = {on(s.Spring), on(s.Summer),      on(s.Autumn),    on(s.AutumnLight),
                 on(s.Winter), on(s.WinterLight), on(s.WinterMed), on(s.WinterFull)};
  in.textures = {on(s.TexturesSummerSpring), on(s.TexturesAutumn),      on(s.TexturesAutumnLight),
                 on(s.TexturesWinter),       on(s.TexturesWinterLight), on(s.TexturesWinterMed),
                 on(s.TexturesWinterFull)};
  in.brightness = {s.SimSpringTerrainDiffuseAdd,
                   s.SimSummerTerrainDiffuseAdd,
                   s.SimAutumnTerrainDiffuseAdd,
                   s.SimWinterTerrainDiffuseAdd,
                   s.SimSpringObjectsDiffuseAdd,
                   s.SimSummerObjectsDiffuseAdd,
                   s.SimAutumnObjectsDiffuseAdd,
                   s.SimWinterObjectsDiffuseAdd,
                   g.GLightBellCurveFlatten == -1 ? 5.0 : 10.0};
  // The precipitation animation sets the day's weather chose.
  in.precipAnimSnow = g.GSnowAnimationSet;
  in.precipAnimRain = g.GRainAnimationSet;
  in.night.campaignNightFlight = on(s.GCampaignNightFlight);
  in.night.quickCombat = on(g.GQCMode);
  in.night.customMission = on(g.GCustomMissionMode);
  in.night.season = in.season;
  in.night.campaignHour = g.GCampaignHour;
  in.detailHigh = on(g.GDetailOverlaysHigh);
  in.detailNormal = on(g.GDetailOverlaysNormal);
  in.terrainRenderDistance = g.GSimTerrainRenderDistance;
  in.screenAspectRatio = g.GScreenAspect;
  in.externalCameraFov = g.GSimExtCameraFOVVal;
  in.pilot.nation = g.GPlayerNation.empty() ? "Britain" : g.GPlayerNation;
  in.pilot.region = g.GPlayerRegion.empty() ? "Flanders" : std::string(g.GPlayerRegion);
  in.airfield.campaignYear = g.GCampaignYear;
  in.airfield.playerNation = in.pilot.nation;
  in.airfield.playerRegion = in.pilot.region;
  in.airfield.quickCombat = in.night.quickCombat;
  // The day's looks the weather drew, and the grass option.
  handover::ShaderDay& day = in.shaderDay;
  day.skyboxColour = g.GSkyboxColour;
  day.solidSkyboxColour = g.GSolidSkyboxColour;
  day.fogLayerFadeInStart = static_cast<int16_t>(g.GFogLayer.fadeInStart);
  day.fogLayerFadeInRange = static_cast<int16_t>(g.GFogLayer.fadeInRange);
  day.fogLayerFadeOutStart = static_cast<int16_t>(g.GFogLayer.fadeOutStart);
  day.fogLayerFadeOutRange = static_cast<int16_t>(g.GFogLayer.fadeOutRange);
  day.grassSwaySpeed = g.GGrassSwaySpeed;
  day.grassSwayAmp = g.GGrassSwayAmp;
  day.grassDensity = settings.Gameplay().GSimGrassDensity;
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
  const std::string weatherClass = ctx.g.GWeatherPrecip.empty() ? "Good" : ctx.g.GWeatherPrecip;
  const auto seasonClass = data.Class(ctx, in.season, weatherClass);
  if (!seasonClass) return false;
  in.shaderDay.fogDensityMin = seasonClass->fogDensityMin;
  in.shaderDay.fogDensityMax = seasonClass->fogDensityMax;
  handover::WorldStagingResult out;
  out.textures = in.textures;
  const bool staged = handover::Prepare_Sim_World(ctx, in, out);
  // The scenery sheet step rewrites the winter texture flags; the settings store keeps them.
  shell::SettingsVars& s = settings.Vars();
  const auto flag = [](bool set) { return static_cast<int16_t>(set ? -1 : 0); };
  s.TexturesWinter = flag(out.textures[3]);
  s.TexturesWinterLight = flag(out.textures[4]);
  s.TexturesWinterMed = flag(out.textures[5]);
  s.TexturesWinterFull = flag(out.textures[6]);
  return staged;
}

}  // namespace drav::app
