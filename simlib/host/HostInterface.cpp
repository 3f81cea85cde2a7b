#include "simlib/host/HostInterface.h"

#include "simlib/core/LibraryState.h"

namespace vrt {

// The roles are the current library's: two libraries in one process may each have a host.
const HostRoles& Hosts() { return CurrentLibraryState<HostRoles>(); }
void SetHostRoles(const HostRoles& roles) { CurrentLibraryState<HostRoles>() = roles; }
void SetHost(HostInterface* host) { CurrentLibraryState<HostRoles>() = HostRoles::Of(host); }

}  // namespace vrt
