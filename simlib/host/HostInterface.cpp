#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {
HostRoles gRoles;
}

const HostRoles& Hosts() { return gRoles; }
void SetHostRoles(const HostRoles& roles) { gRoles = roles; }
void SetHost(HostInterface* host) { gRoles = HostRoles::Of(host); }

}  // namespace vrt
