// Where the pilot's step meets the neighbour monitoring, the instructor and the ground
// avoidance. Until those are connected the step scans nothing, instructs nothing and never
// pulls up.
#include "simlib/ai/pilot/Pilot.h"

namespace vrt {

void FullAIPilot::InitGroundAvoidance() {}
void FullAIPilot::ScanNeighbours() {}
void FullAIPilot::InstructorBeginStep() {}
void FullAIPilot::InstructorUpdate() {}
void FullAIPilot::InstructStartEngines() {}
bool FullAIPilot::GroundAvoidanceStep() { return false; }

}  // namespace vrt
