// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the clock's code writes
// its own state and must compile; with DRAV_PROBE_OTHER it writes the pilot's dossier directly and
// must not (the date goes through the clock's hand-over).
#include "manager/campaign/CampaignClock.h"
#include "manager/globals/GlobalVars.h"

struct drav::campaign::CampaignClock::OwnershipProbe {
  static void Write(CampaignClock& clock) {
    const int16_t seen = clock.g_.GCampaignDay;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    clock.c_.GNewDay = seen;
#elif defined(DRAV_PROBE_OTHER)
    clock.g_.GCampaignDay = seen;
#endif
  }
};
