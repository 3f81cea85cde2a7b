#include "simlib/units/UnitEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {

const char* const kCategoryWords[] = {
    "level_bomber", "tactical_bomber", "fighter_bomber", "carrier",   "cruiser",   "destroyer",
    "submarine",    "battle",          "patrol",         "auxiliary", "tracked",   "wheeled",
    "rail",         "amphibious",      "bailout",        "balloon",   "artillery", "equipment",
    "structure",    "factory",         "noncombatant",   "runway",    "airbase",   "weapon",
    "facility",     "formation"};
const char* const kPlacementWords[] = {"none", "vertical", "normal"};
const char* const kObjectTypeWords[] = {"moving", "static", "weapon", "gun"};
const char* const kThresholdWords[] = {"Library", "Break", "Explode", "Fire"};
const char* const kEffectWords[] = {
    "Shells15",    "Shells14",        "Shells13",     "Shells12",      "Shells11",     "Shells10",
    "Shells9",     "Shells8",         "Shells7",      "Shells6",       "Shells5",      "Shells4",
    "Shells3",     "Shells2",         "Shells1",      "Shells0",       "ScrapeWater",  "ScrapeConcrete",
    "ScrapeDirt",  "ScrapeTouchDown", "WheelWater",   "WheelConcrete", "WheelDirt",    "WheelTouchDown",
    "TouchDown",   "StartEngine3",    "StartEngine2", "StartEngine1",  "StartEngine0", "StartEngine",
    "JetExhaust3", "JetExhaust2",     "JetExhaust1",  "JetExhaust0",   "JetExhaust",   "Track"};

template <size_t N>
constexpr EnumWords OwnCodes(const char* const (&words)[N]) {
  return MakeEnumWords(words, 2, 0, 1);
}
template <size_t N>
constexpr EnumWords MarkerCodes(const char* const (&words)[N], int32_t first) {
  return MakeEnumWords(words, first, kBadInt, kUnsetInt);
}

const EnumWords kCategory = OwnCodes(kCategoryWords);
const EnumWords kPlacement = MarkerCodes(kPlacementWords, kPlacementNone);
const EnumWords kObjectType = MarkerCodes(kObjectTypeWords, kObjectMoving);
const EnumWords kThreshold = MarkerCodes(kThresholdWords, kThresholdLibrary);
const EnumWords kEffect = OwnCodes(kEffectWords);

static_assert(std::size(kCategoryWords) == kCategoryFormation - 1);
static_assert(std::size(kEffectWords) == kEffectTrack - 1);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(UnitCategoryFromText, UnitCategoryToText, kCategory)
DEFINE_ENUM_WORD_FUNCTIONS(UnitPlacementFromText, UnitPlacementToText, kPlacement)
DEFINE_ENUM_WORD_FUNCTIONS(UnitObjectTypeFromText, UnitObjectTypeToText, kObjectType)
DEFINE_ENUM_WORD_FUNCTIONS(ThresholdEffectFromText, ThresholdEffectToText, kThreshold)
DEFINE_ENUM_WORD_FUNCTIONS(EffectTypeFromText, EffectTypeToText, kEffect)

}  // namespace vrt
