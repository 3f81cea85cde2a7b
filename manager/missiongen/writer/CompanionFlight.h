#pragma once
// The companion of the player's flight when the mission pairs it with an escort: the friendly
// strike or patrol flight that the player's fighters escort (the escortee), or the friendly
// fighters that escort the player's bombers or reconnaissance machines (the escort). It is written
// right after the player's formation, starts in the air, and names the player's formation in its
// rendezvous.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/missiongen/writer/PlayerRoute.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

struct MissionForm;

struct CompanionValues {
  std::string EscortSquadronName, EscortPartnerCraft, EscortHomeField;
  int16_t EscortFlightSize = 1;
  LatLon AIHomeField;
  int16_t AISquadSkill = 2, AISquadMorale = 5;
  std::string AISquadNote;
  std::string GAIFlightLetter, GAISquadNationality, GFriendlySquadRegion, GAIFlightCraft, AITargetName;
  int16_t GFriendlySquadDistance = 0;
  int16_t GAICruiseSpeed = 0, GAIAltitudeMetres = 0, GAICraftLoadoutA = 0;
  std::string GPlayerNation, GPlayerFormationType{"Chevron"};
  int16_t GFormationOffsetScaleA = 5, GFormationOffsetScaleB = 7;
};

struct CompanionServices {
  std::function<std::array<LatLon, 3>(double r)> AroundHomeField;
  // The area pattern around the companion's home field; empty after its own reported failure.
  std::function<std::optional<std::array<LatLon, 3>>(const LatLon& centre, double r)> PatrolAnArea;
  std::function<void()> CopyFriendlySquadSkin;

  // The writer refuses a set with an empty service, by its name, before writing anything.
  void RefuseEmpty() const {
    RequireGiven(AroundHomeField, "CompanionServices: AroundHomeField");
    RequireGiven(PatrolAnArea, "CompanionServices: PatrolAnArea");
    RequireGiven(CopyFriendlySquadSkin, "CompanionServices: CopyFriendlySquadSkin");
  }
};

// Writes the escortee or the escort (or nothing when the day has no companion) as its own block
// after the player's formation. `route` holds the player's course, altitudes and conditions as his
// route left them; `points` the course points as the last routine left them.
void WriteCompanionFlight(AppContext& ctx, MissionForm& form, const CompanionValues& companion,
                          const PlayerRouteValues& route, const CompanionServices& services,
                          std::array<LatLon, 3>& points);

}  // namespace drav::missiongen
