// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the campaign's code sets
// a settings key through the store's named operation and the weather generator writes its own day
// state, and must compile; with DRAV_PROBE_OTHER the campaign's code writes the key itself and
// must not.
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::campaign {

struct SettingsOwnershipProbe {
  static void Write(shell::WorkshopSettings& settings) {
    const int16_t seen = settings.Vars().GCampaignStarted;  // everyone reads the settings as they stand
#if defined(DRAV_PROBE_OWN)
    settings.SetCampaignStarted(seen == 0);
    settings.WeatherDay().WDay = seen;
#elif defined(DRAV_PROBE_OTHER)
    settings.Vars().GCampaignStarted = seen;
#endif
    static_cast<void>(seen);
  }
};

}  // namespace drav::campaign
