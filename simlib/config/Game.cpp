/*
 * Binds the attributes of the General element to their members and gives the defaults for those
 * that may be left out. It also holds the one document shared by all callers.
 */
#include "simlib/config/Game.h"

namespace vrt {

void GameGeneralRecord::Fields(XmlFieldList& f) const {
  f.Int("MaxBullets", MaxBullets, 120);
  // Defaults of flags are passed as text, in the form the file uses.
  f.Bool("PlayerInAIMode", PlayerInAIMode, "false");
  f.Bool("CanExpandFacilities", CanExpandFacilities, "true");
  f.Bool("CanSpawnFormations", CanSpawnFormations, "true");
  f.String("DefaultMission", DefaultMission, "");
  f.String("EnvMap", EnvMap, "panoramic_cubic_test.dds");
  f.String("CubeEnvMap", CubeEnvMap, "panoramic_cubic_test.dds");
  f.String("VolFogMap", VolFogMap, "fogmap.tga");
  f.String("Skybox", Skybox, "clouds");
  f.Int("LightColor_R", LightColor_R, 255);
  f.Int("LightColor_G", LightColor_G, 255);
  f.Int("LightColor_B", LightColor_B, 255);
  f.Int("LightAmbient_R", LightAmbient_R, 64);
  f.Int("LightAmbient_G", LightAmbient_G, 64);
  f.Int("LightAmbient_B", LightAmbient_B, 64);
  f.Float("LightHorizAngle", LightHorizAngle, -45.0f);
  f.Float("LightVertAngle", LightVertAngle, 45.0f);
  f.Int("FogColor_R", FogColor_R, 200);
  f.Int("FogColor_G", FogColor_G, 200);
  f.Int("FogColor_B", FogColor_B, 200);
  f.String("DetailObjTex", DetailObjTex, "detail.tga");
  // These defaults are strings, so the trailing f is part of the text and is kept.
  f.String("VolFogBottom", VolFogBottom, "00.0f");
  f.String("VolFogTop", VolFogTop, "50.0f");
  f.Int("ShowResLoad", ShowResLoad, 1);
  // This and the next two have no usable default, only the unset marker, and so must be in the
  // file.
  f.String("DefaultTheatre", DefaultTheatre, kMissingValue).Required();
  f.String("DefaultGSL", DefaultGSL, kMissingValue).Required();
  f.String("SingleMissionCampaign", SingleMissionCampaign, kMissingValue).Required();
  // Has no member to go to; only the name is listed here.
  f.Ignore("ShowUIWorld");
}

GameBase& GlobalGameXML() {
  // Built on the first call and then kept, so each caller sees the same settings.
  static GameBase document;
  return document;
}

}  // namespace vrt
