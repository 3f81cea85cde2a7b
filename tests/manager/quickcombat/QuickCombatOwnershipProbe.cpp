// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the pickers' code writes
// the quick combat's fields and must compile; with DRAV_PROBE_OTHER the weather's code, handed the
// same quick-combat state, writes them and must not.
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/QuickCombatVars.h"

struct drav::quickcombat::QuickCombatPickers::OwnershipProbe {
  static void Write(QuickCombatVars& vars) {
    const int16_t seen = vars.QuickCombat().GQCMonth;  // everyone reads the fields as they stand
#if defined(DRAV_PROBE_OWN)
    vars.fields_.GQCHour = seen;
#endif
    static_cast<void>(seen);
  }
};

namespace drav::weather {

struct WeatherOwnershipProbe {
  static void Write(quickcombat::QuickCombatVars& vars) {
    const int16_t seen = vars.QuickCombat().GQCMonth;
#if defined(DRAV_PROBE_OTHER)
    vars.fields_.GQCHour = seen;
#endif
    static_cast<void>(seen);
  }
};

}  // namespace drav::weather
