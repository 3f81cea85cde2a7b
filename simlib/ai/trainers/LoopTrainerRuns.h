// The training stages of the single-loop trainers (coordination, yaw, angle of attack, climb,
// descent, roll limits, heading, glide slope, range, turn radius) and the climb tests, entered
// into the run mode's stage table.
#pragma once

#include "simlib/ai/trainers/Training.h"

namespace vrt {

void PlugLoopTrainers(TrainerRuns& runs);

}  // namespace vrt
