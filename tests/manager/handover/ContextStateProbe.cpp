// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the hand-over's code
// reads the install folder through the context's share for the services and must compile; with
// DRAV_PROBE_OTHER it reaches the whole program state through the context and must not.
#include <string>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"

namespace drav::handover {

struct ContextStateProbe {
  static std::string InstallFolder(AppContext& ctx) {
#if defined(DRAV_PROBE_OWN)
    return ctx.shell.Shell().GInstallPath;
#elif defined(DRAV_PROBE_OTHER)
    return ctx.g.Shell().GInstallPath;
#endif
  }
};

}  // namespace drav::handover
