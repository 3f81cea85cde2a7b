// Words of the enumerated attributes of the unit data files and their codes.
//
// Two families. UnitCategory and EffectType keep "invalid" and "missing" as their own codes 0
// and 1, the words following from 2. UnitPlacement, UnitObjectType and ThresholdEffect use the
// library's markers: kBadInt for "invalid", kUnsetInt for "missing".
//
// Text to code takes the message path (the record's prefix, the attribute name and "."). An empty
// text gives the missing code, after the fatal "<path> not found" when required; "invalid" and
// "missing" give their codes without a report; any other unknown word is fatal
// ("<path> '<word>' not valid"). Words match ignoring letter case. Code to text gives "invalid"
// for the invalid code and "missing" for every code outside the table. Writers leave an
// attribute out while it holds its family's missing code.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// "Category" of "General".
enum UnitCategory : int32_t {
  kCategoryInvalid = 0,
  kCategoryMissing = 1,
  kCategoryLevelBomber = 2,
  kCategoryTacticalBomber,
  kCategoryFighterBomber,
  kCategoryCarrier,
  kCategoryCruiser,
  kCategoryDestroyer,
  kCategorySubmarine,
  kCategoryBattle,
  kCategoryPatrol,
  kCategoryAuxiliary,
  kCategoryTracked,
  kCategoryWheeled,
  kCategoryRail,
  kCategoryAmphibious,
  kCategoryBailout,
  kCategoryBalloon,
  kCategoryArtillery,
  kCategoryEquipment,
  kCategoryStructure,
  kCategoryFactory,
  kCategoryNoncombatant,
  kCategoryRunway,
  kCategoryAirbase,
  kCategoryWeapon,
  kCategoryFacility,
  kCategoryFormation
};

// "Placement" of "General".
enum UnitPlacement : int32_t { kPlacementNone = 0, kPlacementVertical = 1, kPlacementNormal = 2 };

// "Type" of "General".
enum UnitObjectType : int32_t { kObjectMoving = 1, kObjectStatic = 2, kObjectWeapon = 3, kObjectGun = 4 };

// "Effect" of a damage threshold.
enum ThresholdEffect : int32_t {
  kThresholdLibrary = 0,
  kThresholdBreak = 1,
  kThresholdExplode = 2,
  kThresholdFire = 3
};

// "type" of an effect. The shell effects run backwards: Shells15 has the lowest code.
enum EffectType : int32_t {
  kEffectInvalid = 0,
  kEffectMissing = 1,
  kEffectShells15 = 2,
  kEffectShells14,
  kEffectShells13,
  kEffectShells12,
  kEffectShells11,
  kEffectShells10,
  kEffectShells9,
  kEffectShells8,
  kEffectShells7,
  kEffectShells6,
  kEffectShells5,
  kEffectShells4,
  kEffectShells3,
  kEffectShells2,
  kEffectShells1,
  kEffectShells0,
  kEffectScrapeWater,
  kEffectScrapeConcrete,
  kEffectScrapeDirt,
  kEffectScrapeTouchDown,
  kEffectWheelWater,
  kEffectWheelConcrete,
  kEffectWheelDirt,
  kEffectWheelTouchDown,
  kEffectTouchDown,
  kEffectStartEngine3,
  kEffectStartEngine2,
  kEffectStartEngine1,
  kEffectStartEngine0,
  kEffectStartEngine,
  kEffectJetExhaust3,
  kEffectJetExhaust2,
  kEffectJetExhaust1,
  kEffectJetExhaust0,
  kEffectJetExhaust,
  kEffectTrack
};

int32_t UnitCategoryFromText(const KdString& path, const KdString& text, bool required);
KdString UnitCategoryToText(int32_t code);
int32_t UnitPlacementFromText(const KdString& path, const KdString& text, bool required);
KdString UnitPlacementToText(int32_t code);
int32_t UnitObjectTypeFromText(const KdString& path, const KdString& text, bool required);
KdString UnitObjectTypeToText(int32_t code);
int32_t ThresholdEffectFromText(const KdString& path, const KdString& text, bool required);
KdString ThresholdEffectToText(int32_t code);
int32_t EffectTypeFromText(const KdString& path, const KdString& text, bool required);
KdString EffectTypeToText(int32_t code);

// The other word lists of the unit data files. Each follows the markers' family: kBadInt for
// "invalid", kUnsetInt for "missing".
//
// "WeaponType" of "Weapon": a bit mask, whose combined words ("BULLET_OR_SHELL", "GUN_OR_CANNON",
// "any") are words of their own; a mask without a word writes "missing".
inline constexpr int32_t kWeaponNone = 0;
inline constexpr int32_t kWeaponBomb = 0x1;
inline constexpr int32_t kWeaponRocket = 0x10;
inline constexpr int32_t kWeaponTorpedo = 0x100;
inline constexpr int32_t kWeaponBullet = 0x1000;
inline constexpr int32_t kWeaponShell = 0x2000;
inline constexpr int32_t kWeaponBulletOrShell = 0x3000;
inline constexpr int32_t kWeaponGun = 0x10000;
inline constexpr int32_t kWeaponFlakGun = 0x20000;
inline constexpr int32_t kWeaponCannon = 0x40000;
inline constexpr int32_t kWeaponGunOrCannon = 0x50000;
inline constexpr int32_t kWeaponAny = 0x50111;
inline constexpr int32_t kWeaponDropTank = 0x100000;
inline constexpr int32_t kWeaponPylon = 0x1000000;
inline constexpr int32_t kWeaponRocketContainer = 0x2000000;
inline constexpr int32_t kWeaponBombContainer = 0x4000000;

// "Class" of "General".
enum UnitClass : int32_t { kClassNone = 0, kClassM3d = 1, kClassEffect = 2, kClassDecal = 3 };

// "Type" of a seat's station.
enum SeatStationType : int32_t { kPilotStation = 1, kGunnerStation = 2, kBomberStation = 3 };

int32_t WeaponTypeFromText(const KdString& path, const KdString& text, bool required);
KdString WeaponTypeToText(int32_t code);
// "gunType" of "Gun": the gun bits of the weapon types.
int32_t GunTypeFromText(const KdString& path, const KdString& text, bool required);
KdString GunTypeToText(int32_t code);
// "Collide" of "General": "0" to "3".
int32_t CollideFromText(const KdString& path, const KdString& text, bool required);
KdString CollideToText(int32_t code);
int32_t UnitClassFromText(const KdString& path, const KdString& text, bool required);
KdString UnitClassToText(int32_t code);
// "SceneryLevel" of "General": "-1", "1", "4", "16", "64" as those numbers.
int32_t SceneryLevelFromText(const KdString& path, const KdString& text, bool required);
KdString SceneryLevelToText(int32_t code);
// "SurfaceType" of a runway: "concrete" 0 to "_" 24, and "none" 255.
int32_t SurfaceTypeFromText(const KdString& path, const KdString& text, bool required);
KdString SurfaceTypeToText(int32_t code);
int32_t SeatStationTypeFromText(const KdString& path, const KdString& text, bool required);
KdString SeatStationTypeToText(int32_t code);
// "event" of a station's view: the head commands 26 to 36 (34 and 35 have no word).
int32_t ViewEventFromText(const KdString& path, const KdString& text, bool required);
KdString ViewEventToText(int32_t code);

// One word of a loadout's "MissionType" list: its bit; 0 for the empty word; kBadInt for a word
// that is none (the caller reports it). Never fatal.
int32_t MissionTypeFromText(const KdString& word);

// The 64-bit unit type mask of a "Category" code, as two 32-bit words; 0, 0 for a code that is
// no category.
struct UnitTypeMask {
  uint32_t low = 0;
  uint32_t high = 0;
  bool operator==(const UnitTypeMask&) const = default;
};
UnitTypeMask UnitCategoryTypeMask(int32_t category);

}  // namespace vrt
