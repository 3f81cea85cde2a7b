/*
 * Reads and writes the graphics override file, in which each setting is an element with its value
 * in an attribute. Two macro lists in the header produce both the members and the field
 * descriptions, so the two stay in step. Direct3D constants pass through small name tables in both
 * directions, with "missing" standing for the unset value. The renderer's near clip distance is
 * taken from the result, with a fallback.
 */
#include "simlib/config/GraphicsOverrides.h"

namespace vrt {

namespace {

struct D3DName {
  const char* name;
  int32_t value;
};

// The value 1 has no entry, because kD3DMultiSampleMissing uses it. An entry with that value would
// make an unset record write a real name.
const D3DName kMultiSamples[] = {
    {"D3DMULTISAMPLE_NONE", 0},        {"D3DMULTISAMPLE_2_SAMPLES", 2},   {"D3DMULTISAMPLE_3_SAMPLES", 3},
    {"D3DMULTISAMPLE_4_SAMPLES", 4},   {"D3DMULTISAMPLE_5_SAMPLES", 5},   {"D3DMULTISAMPLE_6_SAMPLES", 6},
    {"D3DMULTISAMPLE_7_SAMPLES", 7},   {"D3DMULTISAMPLE_8_SAMPLES", 8},   {"D3DMULTISAMPLE_9_SAMPLES", 9},
    {"D3DMULTISAMPLE_10_SAMPLES", 10}, {"D3DMULTISAMPLE_11_SAMPLES", 11}, {"D3DMULTISAMPLE_12_SAMPLES", 12},
    {"D3DMULTISAMPLE_13_SAMPLES", 13}, {"D3DMULTISAMPLE_14_SAMPLES", 14}, {"D3DMULTISAMPLE_15_SAMPLES", 15},
    {"D3DMULTISAMPLE_16_SAMPLES", 16}};
// Values run from 0 to 2, which leaves 3 free as the unset value.
const D3DName kPools[] = {{"D3DPOOL_DEFAULT", 0}, {"D3DPOOL_MANAGED", 1}, {"D3DPOOL_SYSTEMMEM", 2}};
// Values start at 1, so here 0 can mean unset.
const D3DName kSwapEffects[] = {{"D3DSWAPEFFECT_DISCARD", 1},
                                {"D3DSWAPEFFECT_FLIP", 2},
                                {"D3DSWAPEFFECT_COPY", 3},
                                {"D3DSWAPEFFECT_COPY_VSYNC", 4}};

template <size_t N>
KdString NameOf(const D3DName (&table)[N], int32_t value) {
  // Searches by value, not by index, so a table may have gaps. A value without an entry comes out
  // as "missing", which ValueOf reads back as the unset value.
  for (const D3DName& d : table)
    if (d.value == value) return KdString(d.name);
  return KdString("missing");
}

template <size_t N>
int32_t ValueOf(const D3DName (&table)[N], int32_t missing, const KdString& path, const KdString& text,
                bool required) {
  // Empty text is an error only when required; the word "missing" itself is accepted further down
  // even then.
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return missing;
  }
  for (const D3DName& d : table)
    if (text.Equals(d.name, kNoCase)) return d.value;
  if (text.Equals("missing", kNoCase)) return missing;
  // Ends the function without a return value, so it relies on XmlFatal not returning.
  XmlFatal(path + " '" + text + "' not valid");
}

}  // namespace

KdString D3DMultiSampleName(int32_t value) { return NameOf(kMultiSamples, value); }
KdString D3DPoolName(int32_t value) { return NameOf(kPools, value); }
KdString D3DSwapEffectName(int32_t value) { return NameOf(kSwapEffects, value); }

int32_t ParseD3DMultiSample(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kMultiSamples, kD3DMultiSampleMissing, path, text, required);
}
int32_t ParseD3DPool(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kPools, kD3DPoolMissing, path, text, required);
}
int32_t ParseD3DSwapEffect(const KdString& path, const KdString& text, bool required) {
  return ValueOf(kSwapEffects, kD3DSwapEffectMissing, path, text, required);
}

KdString FloatRecord::WriteRecord(const char* tag, int indent) const {
  // Empty text tells the caller that there is nothing to write for an unset value.
  if (NearlyEqualF(value, kUnsetFloat, 0.0001f)) return KdString();
  // Widening to double shows the stored single-precision value: 0.1f is written as
  // 0.100000001490116.
  return IndentText(indent) + "<" + tag + " val=" + XmlQuotedText(XmlDoubleText(static_cast<double>(value))) +
         "/>";
}

void TextureLimitsRecord::Fields(XmlFieldList& f) const {
// The member's name is also the element name and the path prefix, so renaming a member changes the
// file format.
#define DRAV_LIMIT_FIELD(name) f.Child(#name, #name ".", name).Required();
  DRAV_TEXTURE_LIMITS(DRAV_LIMIT_FIELD)
#undef DRAV_LIMIT_FIELD
}

void GraphicsOverridesRecord::Fields(XmlFieldList& f) const {
#define DRAV_OVERRIDE_FIELD(kind, name) f.Child(#name, #name ".", name).Required();
  // Has to come before the Find below, which looks up a field this list adds. Every override
  // starts as required; only that one is relaxed.
  DRAV_GRAPHICS_OVERRIDES(DRAV_OVERRIDE_FIELD)
#undef DRAV_OVERRIDE_FIELD
  // The renderer falls back to its own near clip distance when the file leaves it out.
  f.Find("NearClipDist")->required = false;
}

void GraphicsConfigBase::Fields(XmlFieldList& f) const {
  f.Child("FileVersion", "FileVersion.", FileVersion).Required();
  f.Child("Adapter", "Adapter.", Adapter).Required();
  f.Child("Device", "Device.", Device).Required();
  f.Child("Mode", "Mode.", Mode).Required();
  f.Child("MultisampleType", "MultisampleType.", MultisampleType).Required();
  f.Child("VendorId", "VendorId.", VendorId).Required();
  f.Child("DeviceId", "DeviceId.", DeviceId).Required();
  f.Child("VersionNumberLowPart", "VersionNumberLowPart.", VersionNumberLowPart).Required();
  f.Child("VersionNumberHighPart", "VersionNumberHighPart.", VersionNumberHighPart).Required();
  f.Child("TextureLimits", "TextureLimits.", TextureLimits).Required();
  // The element is ConfigOverrides, but the path prefix says GraphicsOverrides.
  f.Child("ConfigOverrides", "GraphicsOverrides.", ConfigOverrides).Required();
}

float NearClipDistance(const GraphicsConfigBase& config) {
  float d = config.ConfigOverrides.NearClipDist.value;
  // The exact comparison works because an unread value still holds the very constant it was
  // initialised with. Any other number, zero included, is passed on unchanged.
  return d == kUnsetFloat ? 3.5f : d;
}

GraphicsConfigBase& GraphicsConfig() {
  static GraphicsConfigBase document;
  return document;
}

}  // namespace vrt
