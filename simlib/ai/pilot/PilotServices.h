// What the AI pilot asks of the library's higher layers.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdString.h"

namespace vrt {

class FullAIPilot;

struct PilotServices {
  // Ends the mission without asking the player (nothing when empty).
  std::function<void()> endMission;
  // The pilot's flight checks its leader (nothing when empty).
  std::function<void(FullAIPilot& pilot)> checkLeader;
  // The pilot's periodic searches for enemies, each step before its tactic (nothing when empty).
  std::function<void(FullAIPilot& pilot)> searchForStuff;
  // The fight's drones, a manoeuvre flown alone or a gun pursuit: the start (false: refused, with
  // an error line), one step (false: the manoeuvre has finished) and the manoeuvre's state text.
  // Empty: these drones are not flown.
  std::function<bool(FullAIPilot& pilot, int32_t type)> startFightDrone;
  std::function<bool(FullAIPilot& pilot, int32_t type)> flyFightDrone;
  std::function<KdString(const FullAIPilot& pilot)> fightDroneText;
  // An enemy's or a friend's rounds struck the pilot's aircraft (nothing when empty).
  std::function<void(FullAIPilot& pilot, uint32_t shooterId)> bulletStrike;
};
PilotServices& ThePilotServices();

}  // namespace vrt
