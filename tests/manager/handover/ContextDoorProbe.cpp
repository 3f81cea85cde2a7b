// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the hand-over's code
// reads the install folder through the context's share for the services and must compile; with
// DRAV_PROBE_OTHER it asks the wiring's door for the whole program state without the wiring's
// header, which a subsystem may not include, and must not.
#include <string>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"

namespace drav::handover {

struct ContextDoorProbe {
  static std::string InstallFolder(AppContext& ctx) {
#if defined(DRAV_PROBE_OWN)
    return ctx.shell.Shell().GInstallPath;
#elif defined(DRAV_PROBE_OTHER)
    return WholeState::Of(ctx).Shell().GInstallPath;
#endif
  }
};

}  // namespace drav::handover
