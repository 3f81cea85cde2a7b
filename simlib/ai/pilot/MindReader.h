// What an AI aircraft is doing and thinking, as the player's labels show it: the activity text
// (its flight's name, its type, what its tactic is doing, how far it is) and the mind-reader text
// (the pilot's tactic and state with its avoidance manoeuvres).
#pragma once

#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;
class WorldObject;

// Straight-line metres from the world's player object to the object; 0 without a player object.
double DistanceFromPlayerObject(const WorldObject& object);

KdString ActivityText(Aircraft& aircraft);
KdString MindReaderText(Aircraft& aircraft);

}  // namespace vrt
