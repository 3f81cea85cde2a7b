#include "manager/options/OptionsVars.h"

#include <algorithm>

namespace drav::options {

namespace {
int16_t Flag(bool on) { return on ? int16_t{-1} : int16_t{0}; }
}  // namespace

void OptionsVars::SetUpLooks(const StartupLooks& looks) {
  using Skins = StartupLooks::Skins;
  f_.GSkinsHi = Flag(looks.skins == Skins::kHigh);
  f_.GSkinsNormal = Flag(looks.skins == Skins::kNormal);
  f_.GSkinsLow = Flag(looks.skins == Skins::kLow);
  f_.GBulletDecalsOff = Flag(!looks.bulletDecalsOn);
  f_.GBulletDecalsOn = Flag(looks.bulletDecalsOn);
  f_.GCloudFogOn = Flag(looks.cloudFogOn);
  f_.GWindOn = looks.windOn;
  f_.GHistoricalVidsOn = Flag(looks.historicalVidsOn);
  f_.GTerrainDetailNormal = Flag(looks.terrainNormal);
  f_.GHealthEffect = looks.health == StartupLooks::Health::kOff ? "n" : "y";
  f_.GHealthColour = looks.health == StartupLooks::Health::kBlack ? "0xFF000000" : "0xFF7F0000";
  f_.GGogglesFrameEffect = looks.gogglesOn ? "y" : "n";
  f_.GGogglesFrameColour = "0x" + looks.frameAlpha + "050505";
  f_.GGogglesGlassOn = Flag(looks.gogglesGlassOn);
  f_.GGogglesGlassEffect = looks.gogglesGlassOn ? "y" : "n";
  f_.GGogglesGlassColour = "0x" + looks.glassAlpha + "050505";
}

void OptionsVars::ClampDetailLevels() {
  for (int16_t* level : {&f_.GSimAircraftDetail, &f_.GSimSceneryDetail, &f_.GSimTerrainDetail,
                         &f_.GSimEffectsQuality, &f_.GSimCloudQuality})
    *level = std::clamp<int16_t>(*level, 1, 5);
}

}  // namespace drav::options
