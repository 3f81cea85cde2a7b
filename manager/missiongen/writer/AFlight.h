#pragma once
// Flight A, the squadron's second flight, flown by the computer beside the player's: its formation
// line, one unit per airman of the day's roster, and its route, which meets the player's course
// and works the player's target by the rules of its aircraft, or escorts the player's flight.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

struct FlightAAirman {
  std::string FirstName;  // GFlightAPilotNames(i)
  std::string LastName;   // GFlightBPilotNames(i)
  int16_t Skill = 0, Morale = 0, FuelPct = 100, AmmoPct = 100, Loadout = 0;
  std::string Craft;  // GFlightACraft(i), the base model
  int16_t IsAce = 0;  // GFlightAIsAce(i)
};

struct AFlightValues {
  std::vector<FlightAAirman> FlightA;  // 0 to 16 airmen
  int16_t AceSkill = 3;                // GAceSkill(0)
  int16_t GSquadronSkill = 2;
  int16_t GAcesUsePlayerCraft = 0;
  std::string GPlayerCraft, GPlayerNation, GPlayerSquadron, GHomeField;
  std::string GFriendlyFormationType{"Chevron"};
  int16_t GFormationOffsetScaleA = 5, GFormationOffsetScaleB = 7;
  int16_t GFlightACanBomb = 0;
  int16_t GFriendlySquadDistance = 0;
  std::string GMissionCategory, PlayerDirective;
  // Route conditions of flight A.
  LatLon FlightStart;  // GFlightStartLat, GFlightStartLon
  std::string GCraftSeatsOther;
  int16_t GAFlightAttacks = 0, GAFlightCanDogfight = 1, GHomeDefenceSquadron = 0,
          GAFlightHomeDefenceBombing = 0;
  std::string GPlayerRegion;
};

// Writes flight A (nothing when it has no airmen, on an airworthiness test or a Lone Wolf mission).
// `route` holds the player's course as his writers left it (positions, altitudes, conditions, pattern
// words; GEscortDetachUsed); its pattern words may change. Returns the formation's morale.
int16_t MissionAFlight(AppContext& ctx, MissionForm& form, const AFlightValues& values,
                       PlayerRouteValues& route, const PlayerFlightServices& services,
                       const RouteCoursePoints& courses, std::array<LatLon, 3>& points,
                       std::string& aiUnitCraft);

}  // namespace drav::missiongen
