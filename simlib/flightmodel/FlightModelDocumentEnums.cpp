#include "simlib/flightmodel/FlightModelDocumentEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {

const char* const kPropTypeWords[] = {"Speed", "Average", "Climb"};
const char* const kWingConfigWords[] = {"Unspecified", "Monoplane", "Biplane", "Triplane"};
const char* const kGearConfigWords[] = {"Quad", "Tricycle", "TailDragger", "Generic"};
const char* const kGearFunctionWords[] = {"Main", "Front", "Rear", "Fwd", "Tail", "Generic"};
const char* const kContactTypeWords[] = {"Wheel", "ScrapeXX", "Skid", "Float", "WaterRudder"};
const char* const kContactSoundWords[] = {"CenterGear", "AuxGear",   "LeftGear", "RightGear", "Fuselage",
                                          "LeftWing",   "RightWing", "Aux1",     "Aux2",      "Tail"};

static_assert(std::size(kPropTypeWords) == kPropTypeClimb - kPropTypeSpeed + 1);
static_assert(std::size(kWingConfigWords) == kWingConfigTriplane + 1);
static_assert(std::size(kGearConfigWords) == kGearConfigGeneric + 1);
static_assert(std::size(kGearFunctionWords) == kGearFunctionGeneric + 1);
static_assert(std::size(kContactTypeWords) == kContactTypeWaterRudder - kContactTypeWheel + 1);
static_assert(std::size(kContactSoundWords) == kContactSoundTail + 1);

const EnumWords kPropTypes = MakeEnumWords(kPropTypeWords, kPropTypeSpeed, kBadInt, kUnsetInt);
const EnumWords kWingConfigs = MakeEnumWords(kWingConfigWords, kWingConfigUnspecified, kBadInt, kUnsetInt);
const EnumWords kGearConfigs = MakeEnumWords(kGearConfigWords, kGearConfigQuad, kBadInt, kUnsetInt);
const EnumWords kGearFunctions = MakeEnumWords(kGearFunctionWords, kGearFunctionMain, kBadInt, kUnsetInt);
const EnumWords kContactTypes = MakeEnumWords(kContactTypeWords, kContactTypeWheel, kBadInt, kUnsetInt);
const EnumWords kContactSounds =
    MakeEnumWords(kContactSoundWords, kContactSoundCenterGear, kBadInt, kUnsetInt);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(PropTypeFromText, PropTypeToText, kPropTypes)
DEFINE_ENUM_WORD_FUNCTIONS(WingConfigFromText, WingConfigToText, kWingConfigs)
DEFINE_ENUM_WORD_FUNCTIONS(GearConfigFromText, GearConfigToText, kGearConfigs)
DEFINE_ENUM_WORD_FUNCTIONS(GearFunctionFromText, GearFunctionToText, kGearFunctions)
DEFINE_ENUM_WORD_FUNCTIONS(ContactTypeFromText, ContactTypeToText, kContactTypes)
DEFINE_ENUM_WORD_FUNCTIONS(ContactSoundFromText, ContactSoundToText, kContactSounds)

}  // namespace vrt
