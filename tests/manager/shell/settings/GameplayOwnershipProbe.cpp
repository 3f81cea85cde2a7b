// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the settings object's code
// writes the gameplay fields and must compile; with DRAV_PROBE_OTHER the gameplay page's code,
// handed the same gameplay state, writes them and must not.
#include "manager/shell/settings/GameplayVars.h"
#include "manager/shell/settings/WorkshopSettings.h"

struct drav::shell::WorkshopSettings::OwnershipProbe {
  static void Write(GameplayVars& vars) {
    const int16_t seen = vars.View().GFMLevel;  // everyone reads the fields as they stand
#if defined(DRAV_PROBE_OWN)
    vars.f_.GLogAll = seen;
#endif
    static_cast<void>(seen);
  }
};

namespace drav::options {

struct GameplayPageOwnershipProbe {
  static void Write(shell::GameplayVars& vars) {
    const int16_t seen = vars.View().GFMLevel;
#if defined(DRAV_PROBE_OTHER)
    vars.f_.GLogAll = seen;
#endif
    static_cast<void>(seen);
  }
};

}  // namespace drav::options
