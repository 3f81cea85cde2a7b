// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the period staging's code
// changes its own state through its named operation and must compile; with DRAV_PROBE_OTHER it
// writes the shell's and must not.
#include "manager/missiongen/staging/PeriodStaging.h"

struct drav::missiongen::MissionBriefStaging::OwnershipProbe {
  static void Write(MissionBriefStaging& staging) {
    const int16_t seen = staging.shell_.Shell().GCampaignYear;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    if (seen > 0) staging.s_.MarkGothaListed();
#elif defined(DRAV_PROBE_OTHER)
    staging.shell_.Shell().GCriticalFileError = seen;
#endif
  }
};
