#pragma once
// The historical order of battle for the campaign date: air activity and flight sizes of both
// sides in the player's sector group, today's battles, attitudes and incursion ranges, and whether a
// battle in the player's region is coming within the next days.

#include <cstdint>

#include "manager/base/AppContext.h"
#include "manager/base/ShellVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"

namespace drav::missiongen {

// The enemy's principal nation from the player's side.
void Allegience(const ShellVars& shell, world::EnemyNationHandOver enemy);
// Today's record of GCampaignDataPath + "VRTWW1OOB.txt" into the order-of-battle variables.
// The record read is the staging's own; the player's squadron's operations frequency and the
// friendly aces' activity go to their owners through the hand-overs.
void GetOOB(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron, const RosterVars& roster,
            records::OpsFrequencyHandOver opsFrequency, FriendlyAceActivityHandOver friendlyAces);
// GBattleAhead: -1 when a battle in the player's region falls within the next `days` days.
void GetOOBFuture(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron, int16_t days);

struct LookAheadDate {
  int16_t day = 0;
  int16_t month = 0;
  int16_t year = 0;
};
// Carries an overflowing day into the next month (February always 28 days) and a month past
// December into the next year.
void NormaliseLookAheadDate(LookAheadDate& date);

}  // namespace drav::missiongen
