// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the briefing's code marks
// the day's report shown through the weather's named operation and must compile; with
// DRAV_PROBE_OTHER it writes the flag itself and must not.
#include "manager/weather/WeatherVars.h"

namespace drav::briefing {

struct WeatherOwnershipProbe {
  static void Write(weather::WeatherVars& vars) {
    const int16_t seen =
        vars.Weather().GWeatherReportPending;  // everyone reads the day's weather as it stands
#if defined(DRAV_PROBE_OWN)
    if (seen == -1) vars.WeatherReportShown();
#elif defined(DRAV_PROBE_OTHER)
    vars.f_.GWeatherReportPending = seen;
#endif
  }
};

}  // namespace drav::briefing
