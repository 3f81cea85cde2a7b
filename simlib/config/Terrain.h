// terrains\<theatre>.xml: the theatre's terrain, all attributes of the root element <Terrain/>.
// The library uses the origin (as a position in metres), QuadTreeRootDim and LandClassField.
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"

namespace vrt {

class TerrainBase : public XmlDocument {
 public:
  KdString OriginLat = kMissingValue;
  KdString OriginLon = kMissingValue;
  // Metres, x east from OriginLon, z north from OriginLat; set only by TerrainXML::AfterLoad.
  KdVec3 Origin;
  KdString WinterSeason = kMissingValue;
  int32_t QuadTreeRootDim = kUnsetInt;
  KdString LandClassField = kMissingValue;
  KdString PreCompiledTexturePrefix = kMissingValue;
  KdString WaterPrefix = kMissingValue;
  KdString MeshLibrary = kMissingValue;
  int32_t VectorMosaicGridSize = kUnsetInt;
  KdString VectorMosaicPrefix = kMissingValue;
  KdString LinkedSceneryLinePatternDatabase = kMissingValue;
  KdString MeshBuilderBudgets = kMissingValue;
  KdString PreCompiledTextureBudget = kMissingValue;
  KdString SceneryObjectDatabase = kMissingValue;
  KdString VectorDataLiningDatabase = kMissingValue;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "Terrain"); }

 protected:
  const char* DocumentName() const override { return "Terrain"; }
  const char* RecordClassName() const override { return "TerrainBase"; }
  void Fields(XmlFieldList& f) const override;
};

class TerrainXML : public TerrainBase {
 public:
  // Converts the origin texts; a text that is no latitude or longitude is fatal.
  void AfterLoad() override;
};

TerrainXML& GlobalTerrainXML();

}  // namespace vrt
