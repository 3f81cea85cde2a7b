#include "simlib/ai/landing/FlightLinks.h"

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

FlightLinks& TheFlightLinks() {
  static FlightLinks links;
  return links;
}

AI_Formation* FlightOf(const Aircraft& aircraft) {
  return aircraft.afr ? aircraft.afr->aiFormation : nullptr;
}

std::vector<Aircraft*> FlightMembers(AI_Formation& flight) {
  if (TheFlightLinks().members) return TheFlightLinks().members(flight);
  std::vector<Aircraft*> members;
  if (flight.afr == nullptr) return members;
  for (const auto& unit : flight.afr->units) {
    WorldObject* object = TheObjectWorld().GetAircraftForRecord(*unit);
    auto* aircraft = static_cast<Aircraft*>(object);
    if (aircraft && !aircraft->IsOutOfFormation(flight.afr)) members.push_back(aircraft);
  }
  return members;
}

Aircraft* FlightLeader(AI_Formation& flight) {
  if (TheFlightLinks().leader) return TheFlightLinks().leader(flight);
  const std::vector<Aircraft*> members = FlightMembers(flight);
  return members.empty() ? nullptr : members.front();
}

}  // namespace vrt
