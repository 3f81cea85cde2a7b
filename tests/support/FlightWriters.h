#pragma once
// The flights a test writes none of. The mission assembly takes no set with a writer missing, so a
// test that writes some flights only gives the others as no-ops.

#include "manager/missiongen/planner/PlanToMission.h"
#include "manager/missiongen/writer/MissionAssembly.h"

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

}  // namespace drav::testing
