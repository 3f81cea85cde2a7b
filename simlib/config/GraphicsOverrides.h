// ConfigOverrides.xml: the host's graphics override file in the per-user folder. The library
// checks the whole file strictly at start-up and itself uses only NearClipDist.
//
// <Config>
//   <FileVersion val="3"/> <Adapter/> <Device/> <Mode/> <MultisampleType val="D3DMULTISAMPLE_NONE"/>
//   <VendorId/> <DeviceId/> <VersionNumberLowPart/> <VersionNumberHighPart/>
//   <TextureLimits> <aircraftmodels Scale="0" MaxDim="2048"/> ... ten limits </TextureLimits>
//   <ConfigOverrides> 125 elements, each <Name val="..."/>; NearClipDist alone optional </ConfigOverrides>
// </Config>
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

// Value kinds: one element whose single required attribute "val" holds the value.
class intRecord : public XmlRecord {
 public:
  int32_t value = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "intRecord"; }
  void Fields(XmlFieldList& f) const override { f.Int("val", value, kUnsetInt).Required(); }
};

class boolRecord : public XmlRecord {
 public:
  XmlBool value;

 protected:
  const char* RecordClassName() const override { return "boolRecord"; }
  void Fields(XmlFieldList& f) const override { f.Bool("val", value, kMissingValue).Required(); }
};

class stringRecord : public XmlRecord {
 public:
  KdString value = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "stringRecord"; }
  void Fields(XmlFieldList& f) const override { f.String("val", value, kMissingValue).Required(); }
};

class floatRecord : public XmlRecord {
 public:
  float value = kUnsetFloat;
  // "%.15g" of the single-precision value.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "floatRecord"; }
  void Fields(XmlFieldList& f) const override { f.Float("val", value, kUnsetFloat).Required(); }
};

// Direct3D constants by name. The value of "missing" is each kind's unset value.
inline constexpr int32_t kD3DMultiSampleMissing = 1;
inline constexpr int32_t kD3DPoolMissing = 3;
inline constexpr int32_t kD3DSwapEffectMissing = 0;

KdString D3DMultiSampleName(int32_t value);
KdString D3DPoolName(int32_t value);
KdString D3DSwapEffectName(int32_t value);
int32_t ParseD3DMultiSample(const KdString& path, const KdString& text, bool required);
int32_t ParseD3DPool(const KdString& path, const KdString& text, bool required);
int32_t ParseD3DSwapEffect(const KdString& path, const KdString& text, bool required);

class d3dMultiSampleRecord : public XmlRecord {
 public:
  int32_t value = kD3DMultiSampleMissing;

 protected:
  const char* RecordClassName() const override { return "d3dMultiSampleRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Enum("val", value, "missing", ParseD3DMultiSample, D3DMultiSampleName).Required();
  }
};

class d3dPoolRecord : public XmlRecord {
 public:
  int32_t value = kD3DPoolMissing;

 protected:
  const char* RecordClassName() const override { return "d3dPoolRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Enum("val", value, "missing", ParseD3DPool, D3DPoolName).Required();
  }
};

class d3dSwapEffectRecord : public XmlRecord {
 public:
  int32_t value = kD3DSwapEffectMissing;

 protected:
  const char* RecordClassName() const override { return "d3dSwapEffectRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Enum("val", value, "missing", ParseD3DSwapEffect, D3DSwapEffectName).Required();
  }
};

class LimitRecord : public XmlRecord {
 public:
  int32_t Scale = kUnsetInt;
  int32_t MaxDim = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "LimitRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Int("Scale", Scale, kUnsetInt).Required();
    f.Int("MaxDim", MaxDim, kUnsetInt).Required();
  }
};

#define DRAV_TEXTURE_LIMITS(X)                                                                 \
  X(aircraftmodels) X(compositeterrain) X(compositeterrainsource) X(effects) X(hud)            \
  X(nonaircraftmodels) X(precompiledterrain) X(shadows) X(ui) X(uncategorized)

class TextureLimitsRecord : public ChildrenOnlyRecord {
 public:
#define DRAV_LIMIT_MEMBER(name) LimitRecord name;
  DRAV_TEXTURE_LIMITS(DRAV_LIMIT_MEMBER)
#undef DRAV_LIMIT_MEMBER

 protected:
  const char* RecordClassName() const override { return "TextureLimitsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// The 125 override elements in their one order (reading, writing, comparing).
#define DRAV_GRAPHICS_OVERRIDES(X)                                                             \
  X(boolRecord, DisableWarningBoxes) X(boolRecord, DisableSound)                               \
  X(boolRecord, DisableIntroMovie) X(boolRecord, DisableMovieUI)                               \
  X(boolRecord, DisableUIAnimations) X(boolRecord, SafeMode) X(boolRecord, NoDXT1)             \
  X(boolRecord, NoDXT3) X(boolRecord, NoDXT5) X(boolRecord, DisableIndexBuffers)               \
  X(boolRecord, DisableVertexBuffers) X(boolRecord, Disable1600x1200)                          \
  X(boolRecord, Disable1280x1024) X(boolRecord, Disable1024x768)                               \
  X(boolRecord, DualPassRender) X(boolRecord, HighResolutionZBuffer)                           \
  X(boolRecord, TerrainDetailTexture) X(boolRecord, DisableWindowed)                           \
  X(boolRecord, DisableValidateDevice) X(boolRecord, DisableWriteOnlyVB)                       \
  X(boolRecord, DisableWriteOnlyIB) X(boolRecord, DisableTriangleStrips)                       \
  X(boolRecord, UnsupportedHardware) X(boolRecord, UnsupportedDriver)                          \
  X(boolRecord, DisableCompositeTerrainTextureMips) X(boolRecord, DisableCompositeTerrainTextures) \
  X(boolRecord, DisableCompositeGroundPlaneTextures)                                           \
  X(boolRecord, DisableCompositeAircraftTextures) X(boolRecord, DisableScenery)                \
  X(boolRecord, DisableEnvironmentMapping) X(boolRecord, DisableShadows)                       \
  X(boolRecord, DisableWhiteOut) X(boolRecord, DisableTerrainLighting)                         \
  X(boolRecord, DisableSceneryLighting) X(boolRecord, DisableSun) X(boolRecord, DisableStars)  \
  X(boolRecord, DisableRenderText) X(boolRecord, DisableLabels)                                \
  X(boolRecord, DisableTacticalDisplay) X(boolRecord, DisableTargetCone)                       \
  X(boolRecord, DisableHUD) X(boolRecord, DisableChat) X(boolRecord, DisableAdvisor)           \
  X(boolRecord, DisableSimWarnings) X(boolRecord, DisableTimeCompress)                         \
  X(boolRecord, DisableWeather) X(boolRecord, DisableClouds)                                   \
  X(boolRecord, DisableBlendToOffscreen) X(boolRecord, DisableClear)                           \
  X(boolRecord, DisableTerrainRender) X(boolRecord, DisableTerrainUpdate)                      \
  X(boolRecord, DisableSceneDBRender) X(boolRecord, DisableWaterRender)                        \
  X(boolRecord, DisableWaterShorelineRender) X(boolRecord, DisableWaterReflectionRender)       \
  X(boolRecord, DisableWaterAnimationRender) X(boolRecord, DisableTerrainTextureRingBlend)     \
  X(boolRecord, DisableFog) X(boolRecord, DisableRain)                                         \
  X(boolRecord, DisableTexturedAlphaMaterial) X(boolRecord, DisableShellCasings)               \
  X(boolRecord, DisableTerrainDiffuseLighting) X(boolRecord, DisableTerrainDecalRender)        \
  X(boolRecord, DisableVCFog) X(boolRecord, DisableInCloudEffect) X(boolRecord, DisablePropDiscs) \
  X(intRecord, CompositeAircraftTextureBudget) X(intRecord, CompositeAircraftTextureMaxDim)    \
  X(d3dPoolRecord, CompositeAircraftTexturePool) X(intRecord, CompositeAircraftTextureUsage)   \
  X(stringRecord, CompositeTerrainTextureBudget) X(d3dPoolRecord, VertexBufferPool)            \
  X(d3dPoolRecord, IndexBufferPool) X(stringRecord, PreCompiledTerrainTextureBudget)           \
  X(intRecord, UserShadowTextureBudget) X(intRecord, AIShadowTextureBudget)                    \
  X(intRecord, ObjectShadowTextureBudget) X(intRecord, UserShadowSize)                         \
  X(intRecord, AIShadowSize) X(intRecord, ObjectShadowSize) X(intRecord, MaxParticles)         \
  X(intRecord, ZBiasBitsResolution) X(intRecord, ZBiasTerrainDecal)                            \
  X(intRecord, ZBiasWaterPolyNear) X(intRecord, ZBiasWaterPolyFar)                             \
  X(intRecord, ZBiasWaterLineNear) X(intRecord, ZBiasWaterLineFar)                             \
  X(intRecord, ZBiasFlatEffects) X(intRecord, ZBiasShadow) X(intRecord, ZBiasTerrainAlphaNear) \
  X(intRecord, ZBiasTerrainAlphaFar) X(intRecord, ZBiasObject) X(intRecord, ZBiasObjectFar)    \
  X(intRecord, ZBiasEffects) X(intRecord, ZBiasClouds)                                         \
  X(intRecord, TerrainVertexBufferCapacity) X(intRecord, TerrainIndexBufferCapacity)           \
  X(intRecord, VertexCacheSize) X(intRecord, BackClipDist) X(floatRecord, NearClipDist)        \
  X(floatRecord, InteriorWaterLoadingFactor) X(intRecord, WaterDetailTextureSize)              \
  X(floatRecord, WaterElevationBias) X(floatRecord, WaterElevationBiasFactor)                  \
  X(floatRecord, NearPassBackClipDist) X(floatRecord, FarPassNearClipDist)                     \
  X(floatRecord, FogStartDist) X(intRecord, CloudScale) X(intRecord, TerrainBestImageQuality)  \
  X(intRecord, MaxLandClassVariations) X(intRecord, TerrainMaxBlenderInstPerFrameNear)         \
  X(intRecord, TerrainMaxBlenderInstPerFrameFar) X(stringRecord, SceneryTriangleBudget)        \
  X(stringRecord, TerrainTriangleBudget) X(intRecord, MaxModelLOD)                             \
  X(d3dSwapEffectRecord, FullscreenSwapEffect) X(d3dPoolRecord, CompositeTerrainTexturePool)   \
  X(intRecord, CompositeTerrainTextureUsage) X(intRecord, TextMaxTextures)                     \
  X(intRecord, OverallGraphicDetail) X(intRecord, AircraftDetail) X(intRecord, SceneryDetail)  \
  X(intRecord, TerrainDetail) X(intRecord, EffectsQuality) X(intRecord, CloudsQuality)

class GraphicsOverridesRecord : public ChildrenOnlyRecord {
 public:
#define DRAV_OVERRIDE_MEMBER(kind, name) kind name;
  DRAV_GRAPHICS_OVERRIDES(DRAV_OVERRIDE_MEMBER)
#undef DRAV_OVERRIDE_MEMBER

 protected:
  const char* RecordClassName() const override { return "GraphicsOverridesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class GraphicsConfigBase : public ChildrenOnly<XmlDocument> {
 public:
  intRecord FileVersion;
  intRecord Adapter;
  intRecord Device;
  intRecord Mode;
  d3dMultiSampleRecord MultisampleType;
  intRecord VendorId;
  intRecord DeviceId;
  intRecord VersionNumberLowPart;
  intRecord VersionNumberHighPart;
  TextureLimitsRecord TextureLimits;
  GraphicsOverridesRecord ConfigOverrides;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "Config"); }

 protected:
  const char* DocumentName() const override { return "Config"; }
  const char* RecordClassName() const override { return "GraphicsConfigBase"; }
  void Fields(XmlFieldList& f) const override;
};

// The near clip distance the renderer takes each frame: NearClipDist, or 3.5 while it is unset.
float NearClipDistance(const GraphicsConfigBase& config);

// The global document, loaded from the per-user folder when a run mode starts.
GraphicsConfigBase& GraphicsConfig();
