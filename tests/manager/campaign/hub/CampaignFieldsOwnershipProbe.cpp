// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the hand-over's code,
// handed the campaign's variables, ends the day's newness through the named operation and must
// compile; with DRAV_PROBE_OTHER it writes the flag itself and must not.
#include "manager/campaign/CampaignVars.h"

namespace drav::handover {

struct CampaignFieldsOwnershipProbe {
  static void Write(campaign::CampaignVars& vars) {
    const int16_t seen = vars.Campaign().GNewDay;  // everyone reads them as they stand
#if defined(DRAV_PROBE_OWN)
    if (seen == -1) vars.DayGoesOn();
#elif defined(DRAV_PROBE_OTHER)
    vars.f_.GNewDay = seen;
#endif
  }
};

}  // namespace drav::handover
