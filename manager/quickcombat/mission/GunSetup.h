#pragma once
// The player's guns by date: the rate of fire of the Lewis and the Vickers guns follows the date
// of the Allied craft of the flight, the Spandau set-up that of the German craft. The seven flags
// (exactly one of each family -1) choose the gun data and sounds the hand-over copies into the
// host before the flight; one run-log line reports the choice.

#include <cstdint>

#include "manager/base/AppContext.h"
#include "manager/quickcombat/QuickCombatVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::quickcombat {

struct CraftDate {
  int16_t year = 0, month = 0;
};

// The three families' choices for an Allied and a German date.
struct GunSetup {
  bool lewis12 = false;      // else rate 9
  int16_t vickersRof = 6;    // 6, 8 or 12
  bool spandau1917 = false;  // else the 1916 set-up
};
GunSetup GunSetupFor(CraftDate allied, CraftDate german);

// The quick combat's: the player's craft is the Allied one unless the player flies for Germany,
// the enemy's the other (the craft dates the quick-combat look-ups leave, GPlayerCraftYear/Month
// and GEnemyCraftYear/Month). Sets the squadron's gun flags and logs "--QCFlight: Gun Setup Data
// reported as: ".
void QCFlight(AppContext& ctx, const QuickCombatVars& q, SquadronStateVars& squadron);

// A scenario's: the Allied date is the scenario's own, whatever the nation; the German date as
// for the quick combat. Logs "--MissionFlight: Gun Setup Data reported as: ".
void MissionFlight(AppContext& ctx, const QuickCombatVars& q, SquadronStateVars& squadron,
                   CraftDate scenario);

}  // namespace drav::quickcombat
