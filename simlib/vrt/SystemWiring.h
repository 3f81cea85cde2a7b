#pragma once
// Hands the crash collector, system information log, map background builder and head tracking
// to the program's start-up.

namespace vrt {
void WireSystemServices();
}
