// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the clock's code changes
// its own state through its named operation and must compile; with DRAV_PROBE_OTHER it writes the
// pilot's dossier directly and must not (the date goes through the clock's hand-over).
#include "manager/campaign/CampaignClock.h"

struct drav::campaign::CampaignClock::OwnershipProbe {
  static void Write(CampaignClock& clock) {
    const int16_t seen = clock.shell_.Shell().GCampaignDay;  // the shell's state is read as it stands
#if defined(DRAV_PROBE_OWN)
    if (seen > 0) clock.c_.MarkNewDay();
#elif defined(DRAV_PROBE_OTHER)
    clock.shell_.Shell().GCampaignDay = seen;
#endif
  }
};
