/*
 * Writes the friendly flight paired with the player's, either bombers or patrols he escorts or
 * fighters that escort him, as one FlightBlock. The player's role picks the side, which then
 * decides directive, altitudes, speeds and rendezvous type. Units go in first, then the route:
 * optional climb, rendezvous with the player's formation, target, detach, home and landing. The
 * form itself is changed only after the block is closed. Flags in the route values count as set
 * when they are -1.
 */
#include "manager/missiongen/writer/CompanionFlight.h"

#include <algorithm>

#include "manager/base/AppContext.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "platform/runtime/Convert.h"

namespace drav::missiongen {
namespace {

using runtime::CInt;

// Metres added to the player's altitudes for an escort, at attach, target and detach alike.
constexpr int16_t kEscortAbove = 400;

// With Rnd in [0, 1), a squad morale of 5 gives a sum from 3 to just under 5 before rounding, so
// airmen fall at or a little below the squad's value. The clamp keeps extreme squads within 1 to
// 10.
int16_t AirmanMorale(AppContext& ctx, int16_t squadMorale) {
  return static_cast<int16_t>(std::clamp<int>(CInt(2.0 * ctx.random.Rnd() + 1 + (squadMorale - 3)), 1, 10));
}

// The escortee flies a little below the player, within its machine's reach and not below 500 m.
int16_t EscorteeAltitude(AppContext& ctx, const CompanionValues& c, int16_t missionAltitude) {
  int e = missionAltitude - 100 * CInt(ctx.random.Rnd() + 0.5);
  // A machine that can't reach the altitude goes 324 m under its own limit, not right at it: 2900
  // wanted with a limit of 2800 gives 2476.
  if (e > c.GAIAltitudeMetres) e = c.GAIAltitudeMetres - 324;
  if (e < 500) e = missionAltitude - 150;
  return static_cast<int16_t>(e);
}

// The leading line break starts a new entry in the running log. `role` must bring its own spaces
// on both sides, since none are added around it.
std::string LogLine(const CompanionValues& c, const char* head, const char* role) {
  return "\r\n" + std::string(head) + c.EscortSquadronName + " Flying " + c.GAIFlightCraft +
         ". Flying out of " + c.EscortHomeField + " in " + c.GFriendlySquadRegion + " is" + role +
         c.AITargetName + " " + std::to_string(c.EscortFlightSize) + " Aircraft." + c.AISquadNote + ".";
}

}  // namespace

void WriteCompanionFlight(AppContext& ctx, MissionForm& form, const CompanionValues& c,
                          const PlayerRouteValues& r, const CompanionServices& s,
                          std::array<LatLon, 3>& points) {
  // Checked before the early returns, so an empty service is reported even on a day without a
  // companion.
  s.RefuseEmpty();
  if (r.PlayerFlightEscorts != -1) return;
  // Fighter, Escort and GroundAttack roles get an escortee, Recce and Bomber an escort. With other
  // roles, or a Lone Wolf mission in the first group, the form and `points` stay untouched.
  const bool escortee =
      r.GMissionType != "Lone Wolf Mission" &&
      (r.GPlayerRole == "Fighter" || r.GPlayerRole == "Escort" || r.GPlayerRole == "GroundAttack");
  const bool escort = r.GPlayerRole == "Recce" || r.GPlayerRole == "Bomber";
  if (!escortee && !escort) return;

  const bool strike = escortee && r.GMissionType == "Close Air Support";
  // Drawn before the airmen's morale; changing that order would change the results from the same
  // random sequence.
  const int16_t altitudeE = escortee ? EscorteeAltitude(ctx, c, r.MissionAltitude) : 0;
  // The formation's morale is held to 4 to 9, while the airmen's values below start from the
  // unclamped squad morale.
  const int16_t morale = static_cast<int16_t>(std::clamp<int>(c.AISquadMorale, 4, 9));
  // Only a close air support strike carries a loadout; formation and units share the same number.
  const int16_t payload = strike ? c.GAICraftLoadoutA : 0;
  FlightBlock b(form.Ids,
                {escortee ? (strike ? "strike" : "cap") : "escort", c.GPlayerNation, c.EscortSquadronName,
                 c.GAIFlightLetter, c.AISquadSkill, morale, payload, c.GPlayerFormationType,
                 OffsetScaleText(escortee ? c.GFormationOffsetScaleB : c.GFormationOffsetScaleA)});
  for (int i = 1; i <= c.EscortFlightSize; ++i)
    b.AnonymousUnit({c.EscortPartnerCraft, c.GAISquadNationality, c.AISquadSkill,
                     AirmanMorale(ctx, c.AISquadMorale), payload});
  const std::string log =
      escortee
          ? LogLine(c, "Friendly Bomber Flight to be escorted by player ", " escorted by the player flight ")
          : LogLine(c, "Friendly Fighter Flight escorting player ", " escorting the player flight ");

  const std::string speed = std::to_string(c.GAICruiseSpeed);
  const std::string escortSpeed = std::to_string(r.GEscortSpeed);
  const double radius = escortee ? r.GCircleFieldRadiusWide : r.GCircleFieldRadius;
  const bool climbOut = r.NoMissionTarget != -1 && r.GNoAirStart != -1 && r.GSquadronTransferring != -1 &&
                        r.GPoorWeatherPlayerFlight != -1;
  b.BeginRoute();
  points = s.AroundHomeField(radius);
  // This is simply the block's own number less one, so it names the player's formation only if
  // that was the last one written before this block.
  const int16_t partner = b.PreviousFormationId();
  int16_t homeAlt = 0;
  if (escortee) {
    // An attach altitude of 2000 puts an escortee at 1970 and, in the other branch, an escort at
    // 2400.
    const int attachAlt = r.GEscortAttachAlt - 30;
    if (climbOut) b.PlainWaypoint("altitude", speed, true, points[0], attachAlt);
    b.EscortedRendezvous(speed, partner, r.EscortAttach, attachAlt);
    if (strike) {
      b.PlainWaypoint("bombing", speed, true, r.Target, altitudeE);
    } else {
      // Three circuits between the target and escort waypoint 2, starting at the target; only the
      // legs to escort waypoint 2 are warpable.
      for (int i = 0; i < 6; ++i)
        b.PlainWaypoint("turn", speed, i % 2 != 0, i % 2 == 0 ? r.Target : r.EscortWaypoint2, altitudeE);
    }
    b.PlainWaypoint("EscortedDetach", escortSpeed, true, r.EscortDetach, r.GEscortDetachAlt - 100);
    homeAlt = CInt(altitudeE * 0.75);
  } else {
    const int attachAlt = r.GEscortAttachAlt + kEscortAbove;
    if (climbOut) b.PlainWaypoint("altitude", speed, true, points[0], attachAlt);
    b.EscortingRendezvous(escortSpeed, partner, r.EscortAttach, attachAlt, "00:40");
    b.PlainWaypoint("EscortingPoint", escortSpeed, false, r.Target, r.MissionAltitude + kEscortAbove);
    b.PlainWaypoint("EscortingDetach", escortSpeed, true, r.EscortDetach, r.GEscortDetachAlt + kEscortAbove);
    homeAlt = CInt(0.75 * kEscortAbove + r.MissionAltitude);
  }
  // When no pattern comes back, `points` keeps the values from AroundHomeField, so the turn below
  // still has a valid position.
  if (auto p = s.PatrolAnArea(c.AIHomeField, 0.4 * radius)) points = *p;
  b.PlainWaypoint("turn", speed, false, points[0], homeAlt);
  if (escort && r.GFlightsPlanned == -1)
    b.PlainWaypoint("turn", std::to_string(r.GPlayerCraftCruiseSpeed), false, r.NoteDrop, 500);
  b.PlainWaypoint("landing", speed, false, c.AIHomeField, homeAlt);
  b.Close();
  b.Deployed().FriendlySquads.push_back(SquadDeployedEntry(
      c.EscortSquadronName, std::to_string(c.GFriendlySquadDistance), c.EscortHomeField, "AirStart",
      escortee ? "MissionPlayerFlight(Escortee)" : "MissionPlayerFlight(Escort)"));
  // Up to here the flight exists only in `b`; an exception thrown while building it leaves this
  // routine's changes to the form, start mode and log undone.
  AppendFlight(form, b);
  form.AIFlightStartMode = "AirStart";
  form.GeneratorLogText += log;
  s.CopyFriendlySquadSkin();
}

}  // namespace drav::missiongen
