// Words of the enumerated attributes of the flight-model document (.xfm). Each value is kept as
// an int code; the file holds its word. From-text functions take the dotted path of the
// attribute (ending in "name."), the text read and a required flag: an empty text is unset
// ("not found" when required), "invalid" the failed-parse marker, "missing" unset, any other
// unknown word a fatal "' not valid". To-text functions give "invalid" for the failed-parse
// marker and "missing" for every code without a word.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// `propType` of Power. There are no codes 0 to 4.
enum xFM_PropType : int32_t { kPropTypeSpeed = 5, kPropTypeAverage = 6, kPropTypeClimb = 7 };

// `nWings` of Wings.
enum xFM_WingConfig : int32_t {
  kWingConfigUnspecified = 0,
  kWingConfigMonoplane = 1,
  kWingConfigBiplane = 2,
  kWingConfigTriplane = 3,
};

// `config` of LandingGear.
enum xFM_GearConfig : int32_t {
  kGearConfigQuad = 0,
  kGearConfigTricycle = 1,
  kGearConfigTailDragger = 2,
  kGearConfigGeneric = 3,
};

// `function` of Gear.
enum xFM_GearFunction : int32_t {
  kGearFunctionMain = 0,
  kGearFunctionFront = 1,
  kGearFunctionRear = 2,
  kGearFunctionFwd = 3,
  kGearFunctionTail = 4,
  kGearFunctionGeneric = 5,
};

// `type` of Gear. There is no code 0.
enum xFM_ContactType : int32_t {
  kContactTypeWheel = 1,
  kContactTypeScrapeXX = 2,
  kContactTypeSkid = 3,
  kContactTypeFloat = 4,
  kContactTypeWaterRudder = 5,
};

// `sound` of Gear and Scrape.
enum xFM_ContactSound : int32_t {
  kContactSoundCenterGear = 0,
  kContactSoundAuxGear = 1,
  kContactSoundLeftGear = 2,
  kContactSoundRightGear = 3,
  kContactSoundFuselage = 4,
  kContactSoundLeftWing = 5,
  kContactSoundRightWing = 6,
  kContactSoundAux1 = 7,
  kContactSoundAux2 = 8,
  kContactSoundTail = 9,
};

KdString PropTypeToText(int32_t code);
int32_t PropTypeFromText(const KdString& name, const KdString& text, bool required);
KdString WingConfigToText(int32_t code);
int32_t WingConfigFromText(const KdString& name, const KdString& text, bool required);
KdString GearConfigToText(int32_t code);
int32_t GearConfigFromText(const KdString& name, const KdString& text, bool required);
KdString GearFunctionToText(int32_t code);
int32_t GearFunctionFromText(const KdString& name, const KdString& text, bool required);
KdString ContactTypeToText(int32_t code);
int32_t ContactTypeFromText(const KdString& name, const KdString& text, bool required);
KdString ContactSoundToText(int32_t code);
int32_t ContactSoundFromText(const KdString& name, const KdString& text, bool required);

}  // namespace vrt
