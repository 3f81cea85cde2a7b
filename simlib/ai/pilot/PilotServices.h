// What the AI pilot asks of the library's higher layers.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;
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

  // Real seconds of the performance counter, whatever the time compression: the clock of the
  // instructor's messages (0 when empty).
  std::function<double()> realTime;
  // The condition monitor's reach into the damage model: a system's damage fraction (0 when
  // empty), a system worsened by a fraction, and a named visual effect started at the aircraft
  // (nothing when empty).
  std::function<double(Aircraft& aircraft, int32_t system)> systemDamage;
  std::function<void(Aircraft& aircraft, int32_t system, double fraction)> worsenSystem;
  std::function<void(Aircraft& aircraft, const char* effect)> startEffect;
};
PilotServices& ThePilotServices();

}  // namespace vrt
