// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the calendar fills the
// base's own state and must compile; with DRAV_PROBE_OTHER it is handed the squadron state to write
// and must not.
#include "manager/base/Calendar.h"
#include "manager/globals/GlobalVars.h"

void ProbeCalendarWrite(drav::ShellVars& shell, drav::SquadronStateVars& squadron,
                        const drav::GlobalVars& g) {
#if defined(DRAV_PROBE_OWN)
  drav::DetSeason(shell, g.Shell().GCampaignMonth);
#elif defined(DRAV_PROBE_OTHER)
  drav::DetSeason(squadron, g.Shell().GCampaignMonth);
#endif
}
