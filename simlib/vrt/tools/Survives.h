// The tools' run of one step in the mission log's throw mode.
#pragma once

#include "simlib/core/KdString.h"

namespace vrt {

// Runs `step`; a fatal report (thrown in the log's throw mode) gives false.
template <class Step>
bool Survives(Step step) {
  try {
    step();
    return true;
  } catch (const KdString&) {
    return false;
  }
}

}  // namespace vrt
