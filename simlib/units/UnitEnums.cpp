#include "simlib/units/UnitEnums.h"

#include <iterator>

#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace {

struct Family {
  const char* const* words;  // word of code first + i
  int count;
  int32_t first;
  int32_t invalid;
  int32_t missing;
};

int32_t FromText(const Family& fam, const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return fam.missing;
  }
  if (text.Equals("invalid", kNoCase)) return fam.invalid;
  if (text.Equals("missing", kNoCase)) return fam.missing;
  for (int i = 0; i < fam.count; ++i)
    if (text.Equals(fam.words[i], kNoCase)) return fam.first + i;
  XmlFatal(path + " '" + text + "' not valid");
}

KdString ToText(const Family& fam, int32_t code) {
  if (code == fam.invalid) return KdString("invalid");
  // Compared in 64 bits: the markers lie far outside every table.
  int64_t i = static_cast<int64_t>(code) - fam.first;
  if (i >= 0 && i < fam.count) return KdString(fam.words[i]);
  return KdString("missing");
}

const char* const kCategoryWords[] = {
    "level_bomber", "tactical_bomber", "fighter_bomber", "carrier",     "cruiser",
    "destroyer",    "submarine",       "battle",         "patrol",      "auxiliary",
    "tracked",      "wheeled",         "rail",           "amphibious",  "bailout",
    "balloon",      "artillery",       "equipment",      "structure",   "factory",
    "noncombatant", "runway",          "airbase",        "weapon",      "facility",
    "formation"};
const char* const kPlacementWords[] = {"none", "vertical", "normal"};
const char* const kObjectTypeWords[] = {"moving", "static", "weapon", "gun"};
const char* const kThresholdWords[] = {"Library", "Break", "Explode", "Fire"};
const char* const kEffectWords[] = {
    "Shells15",      "Shells14",       "Shells13",     "Shells12",        "Shells11",
    "Shells10",      "Shells9",        "Shells8",      "Shells7",         "Shells6",
    "Shells5",       "Shells4",        "Shells3",      "Shells2",         "Shells1",
    "Shells0",       "ScrapeWater",    "ScrapeConcrete", "ScrapeDirt",    "ScrapeTouchDown",
    "WheelWater",    "WheelConcrete",  "WheelDirt",    "WheelTouchDown",  "TouchDown",
    "StartEngine3",  "StartEngine2",   "StartEngine1", "StartEngine0",    "StartEngine",
    "JetExhaust3",   "JetExhaust2",    "JetExhaust1",  "JetExhaust0",     "JetExhaust",
    "Track"};

template <size_t N>
constexpr Family OwnCodes(const char* const (&words)[N]) {
  return Family{words, static_cast<int>(N), 2, 0, 1};
}
template <size_t N>
constexpr Family MarkerCodes(const char* const (&words)[N], int32_t first) {
  return Family{words, static_cast<int>(N), first, kBadInt, kUnsetInt};
}

const Family kCategory = OwnCodes(kCategoryWords);
const Family kPlacement = MarkerCodes(kPlacementWords, kPlacementNone);
const Family kObjectType = MarkerCodes(kObjectTypeWords, kObjectMoving);
const Family kThreshold = MarkerCodes(kThresholdWords, kThresholdLibrary);
const Family kEffect = OwnCodes(kEffectWords);

static_assert(std::size(kCategoryWords) == kCategoryFormation - 1);
static_assert(std::size(kEffectWords) == kEffectTrack - 1);

}  // namespace

#define UNIT_ENUM(FromName, ToName, fam)                                          \
  int32_t FromName(const KdString& path, const KdString& text, bool required) {   \
    return FromText(fam, path, text, required);                                   \
  }                                                                               \
  KdString ToName(int32_t code) { return ToText(fam, code); }
UNIT_ENUM(UnitCategoryFromText, UnitCategoryToText, kCategory)
UNIT_ENUM(UnitPlacementFromText, UnitPlacementToText, kPlacement)
UNIT_ENUM(UnitObjectTypeFromText, UnitObjectTypeToText, kObjectType)
UNIT_ENUM(ThresholdEffectFromText, ThresholdEffectToText, kThreshold)
UNIT_ENUM(EffectTypeFromText, EffectTypeToText, kEffect)
#undef UNIT_ENUM
