#pragma once
// Hands the crash collector, system information log, map background builder, head tracking and
// display-mode routines to the program's start-up.

namespace vrt {
void WireSystemServices();
}
