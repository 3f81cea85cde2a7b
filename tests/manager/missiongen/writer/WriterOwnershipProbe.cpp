// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the mission writer's code
// writes its own state and must compile; with DRAV_PROBE_OTHER it writes the shell's and must
// not.
#include "manager/missiongen/writer/WriterState.h"

void ProbeWrite(drav::missiongen::WriterState& state) {
  const int16_t seen = state.shell.Shell().GCampaignYear;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
  state.own.TakeFrontLineRating({.GTargetNearFront = seen});
#elif defined(DRAV_PROBE_OTHER)
  state.shell.Shell().GCampaignYear = seen;
#endif
}
