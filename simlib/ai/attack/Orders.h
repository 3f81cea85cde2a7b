// The flight's side of the player's commands for an aircraft of a flight: the flight queries the
// command processor asks and the player's orders to his flight, each answering its reply text.
#pragma once

#include <functional>
#include <memory>

#include "simlib/aircraft/PlayerCommands.h"

namespace vrt {

class AI_Formation;
class Aircraft;

// What the orders ask of the air combat; each empty hook has the answer named at it.
struct FlightOrderServices {
  // An all-fighter flight attacks the enemy aircraft's flight (false: not available).
  std::function<bool(AI_Formation& flight, Aircraft& enemy)> airAttack;
  // The return-to-base order ends the flight's formation fight, and its members' solo fights and
  // defences (nothing).
  std::function<void(AI_Formation& flight)> endFormationFight;
  std::function<void(AI_Formation& flight)> endSoloFights;
};
FlightOrderServices& TheFlightOrderServices();

// Null for an aircraft outside any flight.
std::unique_ptr<PlayerCommandTarget> MakeFlightCommandTarget(Aircraft& aircraft);

}  // namespace vrt
