#pragma once
// The flights a test writes none of. The mission assembly takes no set with a writer missing, so a
// test that writes some flights only gives the others as no-ops.

#include <array>
#include <optional>

#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/planner/PlanToMission.h"
#include "manager/missiongen/writer/CompanionFlight.h"
#include "manager/missiongen/writer/MissionAssembly.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"
#include "manager/missiongen/writer/ScriptedFlight.h"

namespace drav::testing {

// Every writer the set leaves unset becomes a no-op: the test writes none of those flights.
inline void WriteNoOtherFlights(missiongen::MissionFlightWriters& writers) {
  for (const missiongen::NamedFlightWriter& named : missiongen::FlightWriterNames())
    if (!(writers.*named.writer)) writers.*named.writer = [](missiongen::MissionForm&) {};
}

// Every skin copier the planned day's extras leave unset becomes a no-op: the test copies no skins.
inline void CopyNoOtherSkins(planner::PlannedMissionExtras& extras) {
  if (!extras.copyPlayerSquadSkin)
    extras.copyPlayerSquadSkin = [](const std::string&, const std::string&, int16_t) {};
  if (!extras.copyPlayerFlightAceSkin)
    extras.copyPlayerFlightAceSkin = [](const std::string&, const std::string&, int) {};
  if (!extras.copyAFlightAceSkin)
    extras.copyAFlightAceSkin = [](const std::string&, const std::string&, int) {};
  if (!extras.copyAISquadSkin) extras.copyAISquadSkin = [](bool, const std::vector<std::string>&) {};
  if (!extras.copyAIAceSkins) extras.copyAIAceSkins = [](bool, int, const std::vector<std::string>&) {};
}

// The writers take no set of services with one missing, so a test gives the services it does not
// watch as these: nothing enters the ledger, no skin is copied, the ace slot is "SQ1", no route or
// companion is written, and the course points stand as the last routine left them (`points`, the
// array the writer is given, which must outlive the set).
inline void GiveNoOtherServices(missiongen::PlayerFlightServices& s) {
  if (!s.AddPlayerFlightCraft)
    s.AddPlayerFlightCraft = [](const std::string&, const std::string&, int16_t, int16_t, const std::string&,
                                const std::string&) {};
  if (!s.PickPlayerFlightAceSlot)
    s.PickPlayerFlightAceSlot = [](const std::string&) { return std::string("SQ1"); };
  if (!s.CopyPlayerFlightAceSkin)
    s.CopyPlayerFlightAceSkin = [](const std::string&, const std::string&, int) {};
  if (!s.CopyPlayerSquadSkin) s.CopyPlayerSquadSkin = [](const std::string&, const std::string&, int16_t) {};
  if (!s.CopyAFlightAceSkin) s.CopyAFlightAceSkin = [](const std::string&, const std::string&, int) {};
  if (!s.WriteRoute) s.WriteRoute = [](missiongen::FlightBlock&, missiongen::MissionForm&) {};
  if (!s.WriteCompanionFlight) s.WriteCompanionFlight = [](missiongen::MissionForm&) {};
}

inline void GiveNoOtherServices(missiongen::RouteCoursePoints& c,
                                const std::array<missiongen::LatLon, 3>& points) {
  const auto standing = [&points](double) { return points; };
  if (!c.AroundHomeField) c.AroundHomeField = standing;
  if (!c.AroundTarget) c.AroundTarget = standing;
  if (!c.AroundTargetPosition) c.AroundTargetPosition = [] {};
  if (!c.PatrolAnArea)
    c.PatrolAnArea = [](double) -> std::optional<std::array<missiongen::LatLon, 3>> { return {}; };
}

inline void GiveNoOtherServices(missiongen::CompanionServices& c,
                                const std::array<missiongen::LatLon, 3>& points) {
  if (!c.AroundHomeField) c.AroundHomeField = [&points](double) { return points; };
  if (!c.PatrolAnArea)
    c.PatrolAnArea = [](const missiongen::LatLon&,
                        double) -> std::optional<std::array<missiongen::LatLon, 3>> { return {}; };
  if (!c.CopyFriendlySquadSkin) c.CopyFriendlySquadSkin = [] {};
}

inline void GiveNoOtherServices(missiongen::ScriptedFlightServices& s,
                                const std::array<missiongen::LatLon, 3>& points) {
  const auto standing = [&points](double) { return points; };
  if (!s.FriendlyAircraftData) s.FriendlyAircraftData = [](const std::string&) { return true; };
  if (!s.AroundHomeField) s.AroundHomeField = standing;
  if (!s.AroundTarget) s.AroundTarget = standing;
  if (!s.PatrolAnArea)
    s.PatrolAnArea = [](const missiongen::LatLon&,
                        double) -> std::optional<std::array<missiongen::LatLon, 3>> { return {}; };
}

// The AI builders' neighbours doing nothing: the front-line search finds no point (the builders
// make it up from the pattern around the target) and no skin is copied.
inline aiflights::AIFlightServices NoAIFlightServices() {
  aiflights::AIFlightServices s;
  s.FrontLinePoint = [](const std::string&, const std::string&, int16_t&) { return missiongen::LatLon{}; };
  s.CopyFriendlySquadSkin = [] {};
  s.CopyEnemySquadSkin = [] {};
  s.CopyFriendlyAceSkin = [](int) {};
  s.CopyEnemyAceSkin = [](int) {};
  return s;
}

}  // namespace drav::testing
