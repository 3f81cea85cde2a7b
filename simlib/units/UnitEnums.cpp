#include "simlib/units/UnitEnums.h"

#include <iterator>

#include "simlib/core/EnumWords.h"
#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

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

// Sparse word lists: (code, word) pairs, searched in table order.
struct CodeWord {
  int32_t code;
  const char* word;
};

template <size_t N>
int32_t PairsFromText(const CodeWord (&table)[N], const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return kUnsetInt;
  }
  if (text.Equals("invalid", kNoCase)) return kBadInt;
  if (text.Equals("missing", kNoCase)) return kUnsetInt;
  for (const CodeWord& entry : table)
    if (text.Equals(entry.word, kNoCase)) return entry.code;
  XmlFatal(path + " '" + text + "' not valid");
}

template <size_t N>
KdString PairsToText(const CodeWord (&table)[N], int32_t code) {
  if (code == kBadInt) return KdString("invalid");
  for (const CodeWord& entry : table)
    if (entry.code == code) return KdString(entry.word);
  return KdString("missing");
}

constexpr CodeWord kWeaponTypes[] = {{kWeaponNone, "none"},
                                     {kWeaponBomb, "bomb"},
                                     {kWeaponRocket, "rocket"},
                                     {kWeaponTorpedo, "torpedo"},
                                     {kWeaponBullet, "bullet"},
                                     {kWeaponShell, "shell"},
                                     {kWeaponBulletOrShell, "BULLET_OR_SHELL"},
                                     {kWeaponGun, "gun"},
                                     {kWeaponFlakGun, "flak_gun"},
                                     {kWeaponCannon, "cannon"},
                                     {kWeaponGunOrCannon, "GUN_OR_CANNON"},
                                     {kWeaponAny, "any"},
                                     {kWeaponDropTank, "drop_tank"},
                                     {kWeaponPylon, "pylon"},
                                     {kWeaponRocketContainer, "rocket_container"},
                                     {kWeaponBombContainer, "bomb_container"}};
constexpr CodeWord kGunTypes[] = {{kWeaponGun, "gun"}, {kWeaponFlakGun, "flak_gun"}};
constexpr CodeWord kSceneryLevels[] = {{-1, "-1"}, {1, "1"}, {4, "4"}, {16, "16"}, {64, "64"}};
constexpr CodeWord kSurfaceTypes[] = {
    {0, "concrete"},     {1, "grass"},       {2, "water"},      {3, "grass_bumpy"}, {4, "asphalt"},
    {5, "short_grass"},  {6, "long_grass"},  {7, "hard_turf"},  {8, "snow"},        {9, "ice"},
    {10, "urban"},       {11, "forest"},     {12, "dirt"},      {13, "coral"},      {14, "gravel"},
    {15, "oil_treated"}, {16, "steel_mats"}, {17, "bituminus"}, {18, "brick"},      {19, "macadam"},
    {20, "planks"},      {21, "sand"},       {22, "shale"},     {23, "tarmac"},     {24, "_"},
    {255, "none"}};
constexpr CodeWord kMissionTypes[] = {{0x1, "nothing"},
                                      {0x1, "recon"},
                                      {0x2, "intercept"},
                                      {0x4, "bomber_intercept"},
                                      {0x8, "sweep"},
                                      {0x10, "escort"},
                                      {0x20, "cap"},
                                      {0x40, "gai"},
                                      {0x80, "strike"},
                                      {0x100, "cas"},
                                      {0x200, "search_destroy"},
                                      {0x400, "convoy_raid"},
                                      {0x800, "anti_ship"},
                                      {0x8000, "qc"}};

const char* const kCollideWords[] = {"0", "1", "2", "3"};
const char* const kClassWords[] = {"none", "m3d", "effect", "decal"};
const char* const kStationWords[] = {"pilot_station", "gunner_station", "bomber_Station"};
const char* const kViewEventWords[] = {
    "HeadPitchUp",       "HeadPitchUpRight", "HeadPitchUpLeft", "HeadPitchDown", "HeadPitchDownRight",
    "HeadPitchDownLeft", "HeadRotLeft",      "HeadRotRight",    nullptr,         nullptr,
    "HeadStop"};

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
const EnumWords kCollide = MarkerCodes(kCollideWords, 0);
const EnumWords kClass = MarkerCodes(kClassWords, kClassNone);
const EnumWords kStation = MarkerCodes(kStationWords, kPilotStation);
const EnumWords kViewEvent = MarkerCodes(kViewEventWords, 26);

static_assert(std::size(kCategoryWords) == kCategoryFormation - 1);
static_assert(std::size(kEffectWords) == kEffectTrack - 1);

}  // namespace

DEFINE_ENUM_WORD_FUNCTIONS(UnitCategoryFromText, UnitCategoryToText, kCategory)
DEFINE_ENUM_WORD_FUNCTIONS(UnitPlacementFromText, UnitPlacementToText, kPlacement)
DEFINE_ENUM_WORD_FUNCTIONS(UnitObjectTypeFromText, UnitObjectTypeToText, kObjectType)
DEFINE_ENUM_WORD_FUNCTIONS(ThresholdEffectFromText, ThresholdEffectToText, kThreshold)
DEFINE_ENUM_WORD_FUNCTIONS(EffectTypeFromText, EffectTypeToText, kEffect)
DEFINE_ENUM_WORD_FUNCTIONS(CollideFromText, CollideToText, kCollide)
DEFINE_ENUM_WORD_FUNCTIONS(UnitClassFromText, UnitClassToText, kClass)
DEFINE_ENUM_WORD_FUNCTIONS(SeatStationTypeFromText, SeatStationTypeToText, kStation)
DEFINE_ENUM_WORD_FUNCTIONS(ViewEventFromText, ViewEventToText, kViewEvent)

#define DEFINE_PAIR_FUNCTIONS(FromName, ToName, table)                          \
  int32_t FromName(const KdString& path, const KdString& text, bool required) { \
    return PairsFromText(table, path, text, required);                          \
  }                                                                             \
  KdString ToName(int32_t code) { return PairsToText(table, code); }

DEFINE_PAIR_FUNCTIONS(WeaponTypeFromText, WeaponTypeToText, kWeaponTypes)
DEFINE_PAIR_FUNCTIONS(GunTypeFromText, GunTypeToText, kGunTypes)
DEFINE_PAIR_FUNCTIONS(SceneryLevelFromText, SceneryLevelToText, kSceneryLevels)
DEFINE_PAIR_FUNCTIONS(SurfaceTypeFromText, SurfaceTypeToText, kSurfaceTypes)
#undef DEFINE_PAIR_FUNCTIONS

int32_t MissionTypeFromText(const KdString& word) {
  if (word.IsEmpty()) return 0;
  for (const CodeWord& entry : kMissionTypes)
    if (word.Equals(entry.word, kNoCase)) return entry.code;
  return kBadInt;
}

UnitTypeMask UnitCategoryTypeMask(int32_t category) {
  static constexpr uint32_t kLow[] = {0x2,       0x10,       0x200,      0x1000,     0x2000,
                                      0x4000,    0x8000,     0x10000,    0x20000,    0x40000,
                                      0x100000,  0x200000,   0x400000,   0x800000,   0x1000000,
                                      0x2000000, 0x10000000, 0x20000000, 0x40000000, 0x80000000};
  static constexpr uint32_t kHigh[] = {0x1, 0x2, 0x4, 0x10, 0x400, 0x1000};
  if (category >= kCategoryLevelBomber && category <= kCategoryFactory)
    return UnitTypeMask{kLow[category - kCategoryLevelBomber], 0};
  if (category >= kCategoryNoncombatant && category <= kCategoryFormation)
    return UnitTypeMask{0, kHigh[category - kCategoryNoncombatant]};
  return UnitTypeMask{};
}

}  // namespace vrt
