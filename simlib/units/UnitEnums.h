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

}  // namespace vrt
