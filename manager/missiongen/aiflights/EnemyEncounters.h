#pragma once
// The enemy flights sent into the player's way: up to two flights near the player's target,
// waypoint or home field (or waiting on the airfield the player attacks), and one flight led by
// aces; and the friendly and enemy ace flights of the day.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/missiongen/aiflights/AiBuilders.h"

namespace drav::aiflights {

// The places of the player's mission where an enemy flight can appear.
struct EncounterPlaces {
  bool target = false, waypoint = false, homeField = false;
};

// Whether an encounter draw d passes the year's threshold for the encounter level ("High"
// -1 or "Med"/realistic -1). `aceFlight` takes the ace flight's lower High thresholds of 1917 and
// 1918. A year outside 1914..1918 never passes.
bool EncounterPasses(double d, int year, int16_t high, int16_t realistic, bool aceFlight);

// The place of a fighter (bomber = false) or bomber flight from the three reach flags; `draw` is
// asked for nearest(r x 10 + 1) only when two or three places are reachable. `scramble`: the
// player's mission type contains "Scramble" (bombers then go for the home field).
EncounterPlaces SelectPlace(int16_t reachHome, int16_t reachWaypoint, int16_t reachTarget, bool bomber,
                            bool scramble, const std::function<int()>& draw);

void MissionEnemyFlights(AIFlightContext& c, missiongen::MissionForm& form);
void MissionEnemyAceFlight(AIFlightContext& c, missiongen::MissionForm& form);
void OtherFriendlyAceFlights(AIFlightContext& c, missiongen::MissionForm& form);
void OtherEnemyAceFlights(AIFlightContext& c, missiongen::MissionForm& form);

}  // namespace drav::aiflights
