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

namespace vrt {

// Value kinds: one element whose single required attribute "val" holds the value.
class IntRecord : public XmlRecord {
 public:
  // Keeps the unset marker until a read or the caller replaces it, so test for kUnsetInt before
  // using a value that may not have been loaded.
  int32_t value = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "intRecord"; }
  // Required here concerns the attribute inside the element. Whether the element itself may be
  // left out is decided by the parent's Fields. NearClipDist shows the difference: the element may
  // be absent, but once present it needs its val.
  void Fields(XmlFieldList& f) const override { f.Int("val", value, kUnsetInt).Required(); }
};

// The value kind for switches; most of the override list uses it.
class BoolRecord : public XmlRecord {
 public:
  XmlBool value;

 protected:
  const char* RecordClassName() const override { return "boolRecord"; }
  // The default is the missing marker and not "false", so a switch without a value is not quietly
  // taken as off.
  void Fields(XmlFieldList& f) const override { f.Bool("val", value, kMissingValue).Required(); }
};

// Keeps the text as written, with no number check. The triangle and terrain texture budgets use
// this kind, so code that needs a number from them must convert it.
class StringRecord : public XmlRecord {
 public:
  KdString value = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "stringRecord"; }
  void Fields(XmlFieldList& f) const override { f.String("val", value, kMissingValue).Required(); }
};

// The one value kind that replaces WriteRecord, to control how its number is printed. Its reading
// still goes through Fields like the others.
class FloatRecord : public XmlRecord {
 public:
  // Two tests for unset exist: WriteRecord allows a difference of 0.0001, while NearClipDistance
  // compares exactly. A changed marker has to work with both.
  float value = kUnsetFloat;
  // "%.15g" of the single-precision value.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "floatRecord"; }
  void Fields(XmlFieldList& f) const override { f.Float("val", value, kUnsetFloat).Required(); }
};

// Direct3D constants by name. The value of "missing" is each kind's unset value.
inline constexpr int32_t kD3DMultiSampleMissing = 1;
// An unset value must not appear in its name table, or the unset state would be written as a real
// constant. The pools use 0 to 2, so 3 is free.
inline constexpr int32_t kD3DPoolMissing = 3;
// Zero is free because the swap effects are numbered from 1 to 4.
inline constexpr int32_t kD3DSwapEffectMissing = 0;

// These three do not fail: a number outside the table gives "missing". For example, D3DPoolName(1)
// gives "D3DPOOL_MANAGED" and D3DPoolName(7) gives "missing".
KdString D3DMultiSampleName(int32_t value);
KdString D3DPoolName(int32_t value);
KdString D3DSwapEffectName(int32_t value);
// The parsers match names without regard to case and do not accept numbers, so "1" is an error
// where "D3DPOOL_MANAGED" is meant. The path is used only in the error text. Empty text gives the
// kind's unset value, or an error when required is true.
int32_t ParseD3DMultiSample(const KdString& path, const KdString& text, bool required);
int32_t ParseD3DPool(const KdString& path, const KdString& text, bool required);
int32_t ParseD3DSwapEffect(const KdString& path, const KdString& text, bool required);

class D3dMultiSampleRecord : public XmlRecord {
 public:
  // Zero would be wrong as a start, since it is D3DMULTISAMPLE_NONE, a real choice. Starting at 1
  // keeps "not set" apart from "no multisampling".
  int32_t value = kD3DMultiSampleMissing;

 protected:
  const char* RecordClassName() const override { return "d3dMultiSampleRecord"; }
  void Fields(XmlFieldList& f) const override {
    // The parser and the name function are a pair and must share one table, so that a value read
    // from the file is written back under the same name. "D3DMULTISAMPLE_4_SAMPLES" is stored as 4
    // and comes back as that name.
    f.Enum("val", value, "missing", ParseD3DMultiSample, D3DMultiSampleName).Required();
  }
};

// Used by four overrides: the pools of the vertex buffers, the index buffers and the two composite
// textures.
class D3dPoolRecord : public XmlRecord {
 public:
  // A zero start would read as D3DPOOL_DEFAULT, so the unset value is given explicitly.
  int32_t value = kD3DPoolMissing;

 protected:
  const char* RecordClassName() const override { return "d3dPoolRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Enum("val", value, "missing", ParseD3DPool, D3DPoolName).Required();
  }
};

// Used by one override, FullscreenSwapEffect.
class D3dSwapEffectRecord : public XmlRecord {
 public:
  int32_t value = kD3DSwapEffectMissing;

 protected:
  const char* RecordClassName() const override { return "d3dSwapEffectRecord"; }
  void Fields(XmlFieldList& f) const override {
    // The default text "missing" is itself understood by the parser, which turns it into 0.
    // "D3DSWAPEFFECT_FLIP" becomes 2.
    f.Enum("val", value, "missing", ParseD3DSwapEffect, D3DSwapEffectName).Required();
  }
};

// Unlike the value kinds above, this record has two attributes of its own instead of a single val.
class LimitRecord : public XmlRecord {
 public:
  int32_t Scale = kUnsetInt;
  int32_t MaxDim = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "LimitRecord"; }
  void Fields(XmlFieldList& f) const override {
    // Both are required, so an element that gives only MaxDim is refused; there is no default
    // scale to fall back on.
    f.Int("Scale", Scale, kUnsetInt).Required();
    f.Int("MaxDim", MaxDim, kUnsetInt).Required();
  }
};

// clang-format off
#define DRAV_TEXTURE_LIMITS(X)                                                                 \
  X(aircraftmodels) X(compositeterrain) X(compositeterrainsource) X(effects) X(hud)            \
  X(nonaircraftmodels) X(precompiledterrain) X(shadows) X(ui) X(uncategorized)
// clang-format on

class TextureLimitsRecord : public ChildrenOnlyRecord {
 public:
// Turns each name in the list into a member: X(hud) becomes a LimitRecord called hud. Fields
// expands the same list, so a new limit is added in one place and gets its member and its element
// together.
#define DRAV_LIMIT_MEMBER(name) ::vrt::LimitRecord name;
  // Members are declared in list order, which is also the order in which Fields adds them.
  DRAV_TEXTURE_LIMITS(DRAV_LIMIT_MEMBER)
#undef DRAV_LIMIT_MEMBER

 protected:
  const char* RecordClassName() const override { return "TextureLimitsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// The 125 override elements in their one order (reading, writing, comparing).
// clang-format off
#define DRAV_GRAPHICS_OVERRIDES(X)                                                             \
  X(::vrt::BoolRecord, DisableWarningBoxes) X(::vrt::BoolRecord, DisableSound)                               \
  X(::vrt::BoolRecord, DisableIntroMovie) X(::vrt::BoolRecord, DisableMovieUI)                               \
  X(::vrt::BoolRecord, DisableUIAnimations) X(::vrt::BoolRecord, SafeMode) X(::vrt::BoolRecord, NoDXT1)             \
  X(::vrt::BoolRecord, NoDXT3) X(::vrt::BoolRecord, NoDXT5) X(::vrt::BoolRecord, DisableIndexBuffers)               \
  X(::vrt::BoolRecord, DisableVertexBuffers) X(::vrt::BoolRecord, Disable1600x1200)                          \
  X(::vrt::BoolRecord, Disable1280x1024) X(::vrt::BoolRecord, Disable1024x768)                               \
  X(::vrt::BoolRecord, DualPassRender) X(::vrt::BoolRecord, HighResolutionZBuffer)                           \
  X(::vrt::BoolRecord, TerrainDetailTexture) X(::vrt::BoolRecord, DisableWindowed)                           \
  X(::vrt::BoolRecord, DisableValidateDevice) X(::vrt::BoolRecord, DisableWriteOnlyVB)                       \
  X(::vrt::BoolRecord, DisableWriteOnlyIB) X(::vrt::BoolRecord, DisableTriangleStrips)                       \
  X(::vrt::BoolRecord, UnsupportedHardware) X(::vrt::BoolRecord, UnsupportedDriver)                          \
  X(::vrt::BoolRecord, DisableCompositeTerrainTextureMips) X(::vrt::BoolRecord, DisableCompositeTerrainTextures) \
  X(::vrt::BoolRecord, DisableCompositeGroundPlaneTextures)                                           \
  X(::vrt::BoolRecord, DisableCompositeAircraftTextures) X(::vrt::BoolRecord, DisableScenery)                \
  X(::vrt::BoolRecord, DisableEnvironmentMapping) X(::vrt::BoolRecord, DisableShadows)                       \
  X(::vrt::BoolRecord, DisableWhiteOut) X(::vrt::BoolRecord, DisableTerrainLighting)                         \
  X(::vrt::BoolRecord, DisableSceneryLighting) X(::vrt::BoolRecord, DisableSun) X(::vrt::BoolRecord, DisableStars)  \
  X(::vrt::BoolRecord, DisableRenderText) X(::vrt::BoolRecord, DisableLabels)                                \
  X(::vrt::BoolRecord, DisableTacticalDisplay) X(::vrt::BoolRecord, DisableTargetCone)                       \
  X(::vrt::BoolRecord, DisableHUD) X(::vrt::BoolRecord, DisableChat) X(::vrt::BoolRecord, DisableAdvisor)           \
  X(::vrt::BoolRecord, DisableSimWarnings) X(::vrt::BoolRecord, DisableTimeCompress)                         \
  X(::vrt::BoolRecord, DisableWeather) X(::vrt::BoolRecord, DisableClouds)                                   \
  X(::vrt::BoolRecord, DisableBlendToOffscreen) X(::vrt::BoolRecord, DisableClear)                           \
  X(::vrt::BoolRecord, DisableTerrainRender) X(::vrt::BoolRecord, DisableTerrainUpdate)                      \
  X(::vrt::BoolRecord, DisableSceneDBRender) X(::vrt::BoolRecord, DisableWaterRender)                        \
  X(::vrt::BoolRecord, DisableWaterShorelineRender) X(::vrt::BoolRecord, DisableWaterReflectionRender)       \
  X(::vrt::BoolRecord, DisableWaterAnimationRender) X(::vrt::BoolRecord, DisableTerrainTextureRingBlend)     \
  X(::vrt::BoolRecord, DisableFog) X(::vrt::BoolRecord, DisableRain)                                         \
  X(::vrt::BoolRecord, DisableTexturedAlphaMaterial) X(::vrt::BoolRecord, DisableShellCasings)               \
  X(::vrt::BoolRecord, DisableTerrainDiffuseLighting) X(::vrt::BoolRecord, DisableTerrainDecalRender)        \
  X(::vrt::BoolRecord, DisableVCFog) X(::vrt::BoolRecord, DisableInCloudEffect) X(::vrt::BoolRecord, DisablePropDiscs) \
  X(::vrt::IntRecord, CompositeAircraftTextureBudget) X(::vrt::IntRecord, CompositeAircraftTextureMaxDim)    \
  X(::vrt::D3dPoolRecord, CompositeAircraftTexturePool) X(::vrt::IntRecord, CompositeAircraftTextureUsage)   \
  X(::vrt::StringRecord, CompositeTerrainTextureBudget) X(::vrt::D3dPoolRecord, VertexBufferPool)            \
  X(::vrt::D3dPoolRecord, IndexBufferPool) X(::vrt::StringRecord, PreCompiledTerrainTextureBudget)           \
  X(::vrt::IntRecord, UserShadowTextureBudget) X(::vrt::IntRecord, AIShadowTextureBudget)                    \
  X(::vrt::IntRecord, ObjectShadowTextureBudget) X(::vrt::IntRecord, UserShadowSize)                         \
  X(::vrt::IntRecord, AIShadowSize) X(::vrt::IntRecord, ObjectShadowSize) X(::vrt::IntRecord, MaxParticles)         \
  X(::vrt::IntRecord, ZBiasBitsResolution) X(::vrt::IntRecord, ZBiasTerrainDecal)                            \
  X(::vrt::IntRecord, ZBiasWaterPolyNear) X(::vrt::IntRecord, ZBiasWaterPolyFar)                             \
  X(::vrt::IntRecord, ZBiasWaterLineNear) X(::vrt::IntRecord, ZBiasWaterLineFar)                             \
  X(::vrt::IntRecord, ZBiasFlatEffects) X(::vrt::IntRecord, ZBiasShadow) X(::vrt::IntRecord, ZBiasTerrainAlphaNear) \
  X(::vrt::IntRecord, ZBiasTerrainAlphaFar) X(::vrt::IntRecord, ZBiasObject) X(::vrt::IntRecord, ZBiasObjectFar)    \
  X(::vrt::IntRecord, ZBiasEffects) X(::vrt::IntRecord, ZBiasClouds)                                         \
  X(::vrt::IntRecord, TerrainVertexBufferCapacity) X(::vrt::IntRecord, TerrainIndexBufferCapacity)           \
  X(::vrt::IntRecord, VertexCacheSize) X(::vrt::IntRecord, BackClipDist) X(::vrt::FloatRecord, NearClipDist)        \
  X(::vrt::FloatRecord, InteriorWaterLoadingFactor) X(::vrt::IntRecord, WaterDetailTextureSize)              \
  X(::vrt::FloatRecord, WaterElevationBias) X(::vrt::FloatRecord, WaterElevationBiasFactor)                  \
  X(::vrt::FloatRecord, NearPassBackClipDist) X(::vrt::FloatRecord, FarPassNearClipDist)                     \
  X(::vrt::FloatRecord, FogStartDist) X(::vrt::IntRecord, CloudScale) X(::vrt::IntRecord, TerrainBestImageQuality)  \
  X(::vrt::IntRecord, MaxLandClassVariations) X(::vrt::IntRecord, TerrainMaxBlenderInstPerFrameNear)         \
  X(::vrt::IntRecord, TerrainMaxBlenderInstPerFrameFar) X(::vrt::StringRecord, SceneryTriangleBudget)        \
  X(::vrt::StringRecord, TerrainTriangleBudget) X(::vrt::IntRecord, MaxModelLOD)                             \
  X(::vrt::D3dSwapEffectRecord, FullscreenSwapEffect) X(::vrt::D3dPoolRecord, CompositeTerrainTexturePool)   \
  X(::vrt::IntRecord, CompositeTerrainTextureUsage) X(::vrt::IntRecord, TextMaxTextures)                     \
  X(::vrt::IntRecord, OverallGraphicDetail) X(::vrt::IntRecord, AircraftDetail) X(::vrt::IntRecord, SceneryDetail)  \
  X(::vrt::IntRecord, TerrainDetail) X(::vrt::IntRecord, EffectsQuality) X(::vrt::IntRecord, CloudsQuality)
// clang-format on

class GraphicsOverridesRecord : public ChildrenOnlyRecord {
 public:
// The first argument picks the member's type and so the kind of value the element accepts.
// X(::vrt::FloatRecord, NearClipDist) declares a float record called NearClipDist. The expansion
// in Fields uses only the name.
#define DRAV_OVERRIDE_MEMBER(kind, name) kind name;
  // A name added to the list becomes a required element at once, so existing files without it are
  // refused until they are updated or Fields relaxes it, as it does for NearClipDist. Changing a
  // kind alters which texts are accepted for that element.
  DRAV_GRAPHICS_OVERRIDES(DRAV_OVERRIDE_MEMBER)
#undef DRAV_OVERRIDE_MEMBER

 protected:
  const char* RecordClassName() const override { return "GraphicsOverridesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// The root holds no settings as attributes; everything sits in child elements, down to the value
// records at the bottom.
class GraphicsConfigBase : public ChildrenOnly<XmlDocument> {
 public:
  // The members are records, not plain numbers, so code reads them through value, as in
  // config.FileVersion.value.
  IntRecord FileVersion;
  IntRecord Adapter;
  IntRecord Device;
  IntRecord Mode;
  // Given by name in the file and stored as the Direct3D number; the other settings around it are
  // plain integers.
  D3dMultiSampleRecord MultisampleType;
  IntRecord VendorId;
  IntRecord DeviceId;
  IntRecord VersionNumberLowPart;
  IntRecord VersionNumberHighPart;
  TextureLimitsRecord TextureLimits;
  // Two levels below the root: NearClipDistance reaches its number through
  // ConfigOverrides.NearClipDist.value.
  GraphicsOverridesRecord ConfigOverrides;

  // "Config" is the name of the root element, not of the file or of this class.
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

}  // namespace vrt
