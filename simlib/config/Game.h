// game.xml: the game's general settings. The library itself uses only DefaultTheatre, which
// names the terrain document (terrains\<DefaultTheatre>.xml).
//
// <Game> <General MaxBullets="120" ... DefaultTheatre="Flanders" DefaultGSL="..."
//                 SingleMissionCampaign="..."/> </Game>
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/Markers.h"

namespace vrt {

// One flat set of attributes. Names and defaults are given in Fields, so a new setting needs both
// a member here and a line there.
class GameGeneralRecord : public XmlRecord {
 public:
  // Starts as unset, not as 120: the defaults in Fields belong to reading, and a record built in
  // code does not have them.
  int32_t MaxBullets = kUnsetInt;
  // The three flags have no initialiser here and rely on XmlBool's own starting state.
  XmlBool PlayerInAIMode;
  XmlBool CanExpandFacilities;
  XmlBool CanSpawnFormations;
  KdString DefaultMission = kMissingValue;
  KdString EnvMap = kMissingValue;
  KdString CubeEnvMap = kMissingValue;
  KdString VolFogMap = kMissingValue;
  KdString Skybox = kMissingValue;
  int32_t LightColor_R = kUnsetInt;
  int32_t LightColor_G = kUnsetInt;
  int32_t LightColor_B = kUnsetInt;
  int32_t LightAmbient_R = kUnsetInt;
  int32_t LightAmbient_G = kUnsetInt;
  int32_t LightAmbient_B = kUnsetInt;
  float LightHorizAngle = kUnsetFloat;
  float LightVertAngle = kUnsetFloat;
  int32_t FogColor_R = kUnsetInt;
  int32_t FogColor_G = kUnsetInt;
  int32_t FogColor_B = kUnsetInt;
  KdString DetailObjTex = kMissingValue;
  // Texts kept as written, not numbers.
  KdString VolFogBottom = kMissingValue;
  KdString VolFogTop = kMissingValue;
  int32_t ShowResLoad = kUnsetInt;
  // These three have to be given by the file; Fields marks them required.
  KdString DefaultTheatre = kMissingValue;
  KdString DefaultGSL = kMissingValue;
  KdString SingleMissionCampaign = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "GameGeneralRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// The root has no attributes of its own; its one child carries all the settings.
class GameBase : public ChildrenOnly<XmlDocument> {
 public:
  GameGeneralRecord general;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "Game"); }

 protected:
  const char* DocumentName() const override { return "Game"; }
  const char* RecordClassName() const override { return "GameBase"; }
  // Without a General element the document is refused, even though most of its attributes have
  // defaults.
  void Fields(XmlFieldList& f) const override { f.Child("General", "g.", general).Required(); }
};

GameBase& GlobalGameXML();

}  // namespace vrt
