// The final status of a pilot or formation and the alliance of a destroyed object to its
// destroyer: codes, their texts in outcomes.xml and the event table, and the texts read back.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

enum FinalStatus : int32_t {
  kFsInvalid = 0,
  kFsMissing = 1,  // not set
  kFsFatalCrash = 2,
  kFsFatalFire = 3,
  kFsFatalExplosion = 4,
  kFsDestroyedBySelf = 5,
  kFsDestroyedByFriendly = 6,
  kFsDestroyedByEnemy = 7,
  kFsLandedAtDestination = 8,
  kFsLandedAtFriendly = 9,
  kFsForcedDown = 10,
  kFsDitched = 11,
  kFsOnAirfield = 12,
  kFsOnGround = 13,
  kFsInAir = 14,
  kFsGone = 15,  // "Missing": no aircraft left in the world
};

enum Alliance : int32_t {
  kAllianceInvalid = 0,
  kAllianceMissing = 1,
  kAllianceSelf = 2,
  kAllianceFriendly = 3,
  kAllianceEnemy = 4,
};

// Lost or destroyed: the statuses a later event never replaces.
bool IsFatalStatus(int32_t status);

// Any code outside the table gives "missing" ("ocMissing").
KdString FinalStatusText(int32_t code);
KdString AllianceText(int32_t code);
// Empty text: 1 (fatal "<label> not found" when required). "missing" matches only letter for
// letter, so that "Missing" and "MISSING" reach code 15; every other text ignores letter case.
// An unknown text is fatal ("<label> '<text>' not valid").
int32_t FinalStatusFromText(const KdString& label, const KdString& text, bool required);
int32_t AllianceFromText(const KdString& label, const KdString& text, bool required);

}  // namespace vrt
