// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN code handed the staging's
// variables keeps an order of battle through the named operation and must compile; with
// DRAV_PROBE_OTHER the hub's code writes a field itself and must not.
#include "manager/missiongen/staging/StagingVars.h"

namespace drav::campaign {

struct StagingFieldsOwnershipProbe {
  static void Write(missiongen::StagingVars& vars) {
    missiongen::OrderOfBattleDay day = vars.Staging();  // everyone reads them as they stand
#if defined(DRAV_PROBE_OWN)
    vars.TakeOrderOfBattle(day);
#elif defined(DRAV_PROBE_OTHER)
    vars.f_.GBattleRaging = day.GBattleRaging;
#endif
  }
};

}  // namespace drav::campaign
