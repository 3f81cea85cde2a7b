#include "manager/options/OptionsVars.h"

namespace drav::options {

namespace {
int16_t Flag(bool on) { return on ? int16_t{-1} : int16_t{0}; }
}  // namespace

void OptionsVars::SetUpLooks(const StartupLooks& looks) {
  using Skins = StartupLooks::Skins;
  GSkinsHi = Flag(looks.skins == Skins::kHigh);
  GSkinsNormal = Flag(looks.skins == Skins::kNormal);
  GSkinsLow = Flag(looks.skins == Skins::kLow);
  GBulletDecalsOff = Flag(!looks.bulletDecalsOn);
  GBulletDecalsOn = Flag(looks.bulletDecalsOn);
  GCloudFogOn = Flag(looks.cloudFogOn);
  GWindOn = looks.windOn;
  GHistoricalVidsOn = Flag(looks.historicalVidsOn);
  GTerrainDetailNormal = Flag(looks.terrainNormal);
  GHealthEffect = looks.health == StartupLooks::Health::kOff ? "n" : "y";
  GHealthColour = looks.health == StartupLooks::Health::kBlack ? "0xFF000000" : "0xFF7F0000";
  GGogglesFrameEffect = looks.gogglesOn ? "y" : "n";
  GGogglesFrameColour = "0x" + looks.frameAlpha + "050505";
  GGogglesGlassOn = Flag(looks.gogglesGlassOn);
  GGogglesGlassEffect = looks.gogglesGlassOn ? "y" : "n";
  GGogglesGlassColour = "0x" + looks.glassAlpha + "050505";
}

}  // namespace drav::options
