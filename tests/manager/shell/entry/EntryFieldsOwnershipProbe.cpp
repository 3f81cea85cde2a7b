// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the quick combat's code,
// handed the entries' variables, leaves quick combat through the named operation and must compile;
// with DRAV_PROBE_OTHER it writes the mode flag itself and must not.
#include "manager/shell/entry/EntryVars.h"

namespace drav::quickcombat {

struct EntryFieldsOwnershipProbe {
  static void Write(entry::EntryVars& vars) {
    const int16_t seen = vars.Entry().GQCMode;  // everyone reads them as they stand
#if defined(DRAV_PROBE_OWN)
    if (seen == -1) vars.LeaveQuickCombat();
#elif defined(DRAV_PROBE_OTHER)
    vars.f_.GQCMode = seen;
#endif
  }
};

}  // namespace drav::quickcombat
