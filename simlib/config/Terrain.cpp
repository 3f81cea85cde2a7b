#include "simlib/config/Terrain.h"

#include "simlib/core/Geodesy.h"

namespace vrt {

void TerrainBase::Fields(XmlFieldList& f) const {
  f.String("OriginLat", OriginLat, kMissingValue).Required();
  f.String("OriginLon", OriginLon, kMissingValue).Required();
  f.String("WinterSeason", WinterSeason, kMissingValue).Required();
  f.Int("QuadTreeRootDim", QuadTreeRootDim, 4194304);
  f.String("LandClassField", LandClassField, kMissingValue).Required();
  f.String("PreCompiledTexturePrefix", PreCompiledTexturePrefix, kMissingValue).Required();
  f.String("WaterPrefix", WaterPrefix, kMissingValue).Required();
  f.String("MeshLibrary", MeshLibrary, kMissingValue).Required();
  f.Int("VectorMosaicGridSize", VectorMosaicGridSize, 16384);
  f.String("VectorMosaicPrefix", VectorMosaicPrefix, kMissingValue).Required();
  f.String("LinkedSceneryLinePatternDatabase", LinkedSceneryLinePatternDatabase, kMissingValue).Required();
  f.String("MeshBuilderBudgets", MeshBuilderBudgets, kMissingValue).Required();
  f.String("PreCompiledTextureBudget", PreCompiledTextureBudget, kMissingValue).Required();
  f.String("SceneryObjectDatabase", SceneryObjectDatabase, kMissingValue).Required();
  f.String("VectorDataLiningDatabase", VectorDataLiningDatabase, kMissingValue).Required();
}

void TerrainXML::AfterLoad() {
  double x = ParseLongitude(OriginLon);
  if (x == kBadDouble)
    XmlFatal(KdString("Terrain: ") + filePath + "\n\nInvalid longitude string '" + OriginLon + "'");
  double z = ParseLatitude(OriginLat);
  if (z == kBadDouble)
    XmlFatal(KdString("Terrain: ") + filePath + "\n\nInvalid latitude string '" + OriginLat + "'");
  Origin.x = x;
  Origin.y = 0.0;
  Origin.z = z;
}

TerrainXML& GlobalTerrainXML() {
  static TerrainXML document;
  return document;
}

}  // namespace vrt
