#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {
HostInterface* gHost = nullptr;
}

HostInterface* Host() { return gHost; }
void SetHost(HostInterface* host) { gHost = host; }

}  // namespace vrt
