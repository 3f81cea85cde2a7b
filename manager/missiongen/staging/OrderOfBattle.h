#pragma once
// The historical order of battle for the campaign date: air activity and flight sizes of both
// sides in the player's sector group, today's battles, attitudes and incursion ranges, and whether a
// battle in the player's region is coming within the next days.

#include <cstdint>

#include "manager/base/AppContext.h"

namespace drav::missiongen {

// The enemy's principal nation from the player's side.
void Allegience(AppContext& ctx);
// Today's record of GCampaignDataPath + "VRTWW1OOB.txt" into the order-of-battle variables.
void GetOOB(AppContext& ctx);
// GBattleAhead: -1 when a battle in the player's region falls within the next `days` days.
void GetOOBFuture(AppContext& ctx, int16_t days);

struct LookAheadDate {
  int16_t day = 0;
  int16_t month = 0;
  int16_t year = 0;
};
// Carries an overflowing day into the next month (February always 28 days) and a month past
// December into the next year.
void NormaliseLookAheadDate(LookAheadDate& date);

}  // namespace drav::missiongen
