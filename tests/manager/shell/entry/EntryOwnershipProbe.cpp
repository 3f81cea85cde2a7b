// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the campaign entry's code
// writes its own state and must compile; with DRAV_PROBE_OTHER it writes the campaign's squadron
// state and must not.
#include "manager/globals/GlobalVars.h"
#include "manager/shell/entry/CampaignEntry.h"

struct drav::entry::CampaignEntry::OwnershipProbe {
  static void Write(CampaignEntry& entry) {
    const int16_t seen = entry.squadron_.GPlayerDied;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    entry.e_.GQCMode = seen;
#elif defined(DRAV_PROBE_OTHER)
    entry.squadron_.GPlayerDied = seen;
#endif
  }
};
