#pragma once
// The player's flight on a day that a player script fixes: one formation with the player, his
// wingman, the flight's aces and AI pilots, and a route taken from the mission type, the player's
// role and the aircraft alone (no companion flight, no escort waypoints, no skin slots).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

struct ScriptedFlightValues {
  std::string GAcesSharedCraft;
  int16_t GPlayerCraftLoadoutA = 0;
  int16_t GRegionMinAltitude = 500;
};

struct ScriptedFlightServices {
  // The aircraft record of the aces' craft; false when it is missing.
  std::function<bool(const std::string& craft)> FriendlyAircraftData;
  std::function<std::array<LatLon, 3>(double r)> AroundHomeField;
  std::function<std::array<LatLon, 3>(double r)> AroundTarget;
  // The area pattern around a centre; empty after its own reported failure (the points stay).
  std::function<std::optional<std::array<LatLon, 3>>(const LatLon& centre, double r)> PatrolAnArea;

  // The writer refuses a set with an empty service, by its name, before writing anything.
  void RefuseEmpty() const {
    RequireGiven(FriendlyAircraftData, "ScriptedFlightServices: FriendlyAircraftData");
    RequireGiven(AroundHomeField, "ScriptedFlightServices: AroundHomeField");
    RequireGiven(AroundTarget, "ScriptedFlightServices: AroundTarget");
    RequireGiven(PatrolAnArea, "ScriptedFlightServices: PatrolAnArea");
  }
};

inline constexpr std::string_view kScriptedFlightFailureBox = "Fatal error setting up player scripted flight";
inline constexpr std::string_view kScriptedFlightFailureLog =
    "??Fatal error setting up player scripted flight!!!!!";

// Writes the flight whole or not at all. `player` holds the roster (positions 1 to GFlightBAces are
// the aces, the AI pilots follow), `route` the course and the mission's pattern words; its
// MissionAltitude, AttackAltitude and pattern words may change. `aiUnitCraft` is GAIUnitCraft.
PlayerFlightResult PlayerScriptedFlight(AppContext& ctx, WriterState& state, MissionForm& form,
                                        const PlayerFlightValues& player, const ScriptedFlightValues& script,
                                        PlayerRouteValues& route, const ScriptedFlightServices& services,
                                        const std::string& aiUnitCraft);

}  // namespace drav::missiongen
