// What the AI pilot asks of the library's higher layers.
#pragma once

#include <cstdint>
#include <functional>

namespace vrt {

class FullAIPilot;

struct PilotServices {
  // Ends the mission without asking the player (nothing when empty).
  std::function<void()> endMission;
  // The pilot's flight checks its leader (nothing when empty).
  std::function<void(FullAIPilot& pilot)> checkLeader;
  // The pilot's periodic searches for enemies, each step before its tactic (nothing when empty).
  std::function<void(FullAIPilot& pilot)> searchForStuff;
  // An enemy's or a friend's rounds struck the pilot's aircraft (nothing when empty).
  std::function<void(FullAIPilot& pilot, uint32_t shooterId)> bulletStrike;
};
PilotServices& ThePilotServices();

}  // namespace vrt
