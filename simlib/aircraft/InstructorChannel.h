// Where the aircraft's answers to the player's commands reach the instructor of its AI pilot,
// which lives above this layer: the library wires the channel at start-up.
#pragma once

#include <functional>

#include "simlib/core/KdString.h"
#include "simlib/core/LibraryState.h"

namespace vrt {

class Aircraft;

struct InstructorChannel {
  // The aircraft's one response line (nothing when empty).
  std::function<void(Aircraft& aircraft, const KdString& text)> setResponse;
};

inline InstructorChannel& TheInstructorChannel() { return CurrentLibraryState<InstructorChannel>(); }

}  // namespace vrt
