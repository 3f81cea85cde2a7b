// What the AI pilot asks of the library's higher layers.
#pragma once

#include <functional>

namespace vrt {

struct PilotServices {
  // Ends the mission without asking the player (nothing when empty).
  std::function<void()> endMission;
};
PilotServices& ThePilotServices();

}  // namespace vrt
