#include "simlib/ai/landing/FlightSetUp.h"

#include <cstdio>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/landing/Landing.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kLandingSearch_met = 50000.0;
// Far enough to reach any field of the theatre.
constexpr double kGoHomeSearch_met = 1.0e7;

KdString TraceLine(const char* operation, AI_Formation& flight, Aircraft& leader, const char* text) {
  KdString line;
  line.Format("\t%s\t%s\t0x%08X\t%s\t%s", operation, flight.afr ? AirFormationLabel(*flight.afr).CStr() : "",
              static_cast<unsigned>(leader.objectId), leader.name.c_str(), text);
  return line;
}

}  // namespace

bool InitFlightTakeoff(AI_Formation& flight, const AirWaypointRecord& waypoint) {
  Aircraft* leader = flight.ac_leader;
  if (leader == nullptr) {
    MissionLog().Exception("AI_Formation::InitTakeoff: ac_leader is NULL");
    return false;
  }
  // The field the mission's preparation placed the flight on.
  if (flight.fieldMgr == nullptr && flight.afr) flight.fieldMgr = FieldsOf(*flight.afr).takeoffField;
  for (Aircraft* member : aif::MembersInPlay(flight)) {
    FullAIPilot* pilot = aif::PilotOf(member);
    auto* takeoff = pilot ? static_cast<TacticsTakeoff*>(pilot->tacsTakeoff.get()) : nullptr;
    if (takeoff) pilot->tactic = takeoff;
    if (takeoff == nullptr || !takeoff->InitTakeoff(waypoint.position, waypoint.duration_secs)) {
      MissionLog().Exception("AI_Formation::InitTakeoff: tacsTakeoff failed to initialize");
      return false;
    }
  }
  if (waypoint.outerDistance_met == kUnsetDouble)
    aif::TacsChange(flight, TACS_TAKEOFF, kWpTakeoff, KdString(), kUnsetDouble, 0, 0, nullptr);
  else
    aif::TacsChange(flight, TACS_TAKEOFF, kWpSearchIntercept, waypoint.XMLID_target,
                    waypoint.outerDistance_met, 0, 0, nullptr);
  return true;
}

bool InitFlightLanding(AI_Formation& flight, const AirWaypointRecord& waypoint) {
  Aircraft* leader = flight.ac_leader;
  if (leader == nullptr) {
    MissionLog().Exception("AI_Formation::InitLanding: ac_leader is NULL");
    return false;
  }
  const int32_t kind = AirfieldKindForAircraft(*leader);
  const int32_t country = leader->GetCountryIndex();
  AirfieldMgr* field =
      FindAirfield(country, waypoint.position, kLandingSearch_met, "AI_Formation::InitLanding", kind);
  if (field == nullptr) {
    // No field near the waypoint: home to the nearest friendly field rather than ending the run.
    MissionLog().Error(
        TraceLine("AIF::InitLanding", flight, *leader,
                  "no field available at landing destination: going home to the nearest field"));
    field = FindAirfield(country, leader->GetPosition_met(), kGoHomeSearch_met, "AI_Formation::InitLanding",
                         kind);
    if (field == nullptr && kind != kAirfieldAny)
      field = FindAirfield(country, leader->GetPosition_met(), kGoHomeSearch_met, "AI_Formation::InitLanding",
                           kAirfieldAny);
    if (field == nullptr) {
      MissionLog().Error(TraceLine("AIF::InitLanding", flight, *leader, "no friendly field at all"));
      return false;
    }
  }
  return InitFlightLanding2(flight, *field);
}

bool InitFlightLanding2(AI_Formation& flight, AirfieldMgr& field) {
  Aircraft* leader = flight.ac_leader;
  FullAIPilot* pilot = aif::PilotOf(leader);
  if (leader == nullptr) {
    MissionLog().Exception("AI_Formation::InitLanding2: ac_leader is NULL");
    return false;
  }
  if (pilot == nullptr || !pilot->tacsLand) {
    MissionLog().Exception("AI_Formation::InitLanding2: the leader has no landing tactic");
    return false;
  }
  flight.landingField = &field;
  auto& landing = static_cast<TacticsLand&>(*pilot->tacsLand);
  landing.airfield = &field;
  const KdVec3 lead = leader->GetPosition_met();
  for (Aircraft* member : aif::MembersInPlay(flight)) {
    if (member == leader) continue;
    const int32_t tactic = aif::TacticOf(member);
    const bool follower = tactic == TACS_FOLLOWER;
    if (follower && member->GetPosition_met().DistanceTo(lead) <= 4000.0) continue;
    AirFormationRecord* own = aif::LeaveFormation(flight, member, false);
    // One that is not in a fight of its own lands at the same field as a flight of its own: the
    // transit it takes with it has already arrived and would fly it on past the field.
    const bool fighting =
        tactic == TACS_A2A || tactic == TACS_A2AD || tactic == TACS_A2S || tactic == TACS_END_GAME;
    if (!fighting && own && own != flight.afr && own->aiFormation)
      InitFlightLanding2(*own->aiFormation, field);
  }
  pilot->tactic = &landing;
  landing.ScheduleFlight();
  aif::TacsChange(flight, TACS_LAND, kWpMissing, KdString(), kUnsetDouble, 0, 0, nullptr);
  aif::DisbandFormation(flight);
  return true;
}

void RegisterTakeoffAndLanding() {
  PilotTacticFactories& own = ThePilotTacticFactories();
  own.takeoff = TacticsTakeoffFactory;
  own.land = TacticsLandFactory;
  FlightLandingServices& flights = TheFlightLandingServices();
  flights.initTakeoff = [](AI_Formation& flight) {
    const AirWaypointRecord* waypoint = aif::Waypoint(flight, flight.wayptIx);
    return waypoint != nullptr && InitFlightTakeoff(flight, *waypoint);
  };
  flights.initLanding = [](AI_Formation& flight) {
    const AirWaypointRecord* waypoint = aif::Waypoint(flight, flight.wayptIx);
    return waypoint != nullptr && InitFlightLanding(flight, *waypoint);
  };
  flights.landingDestination = [](AI_Formation& flight, const AirWaypointRecord& landing, KdVec3& point) {
    return flight.ac_leader != nullptr && TacticsLand::DestinationQuery(*flight.ac_leader, landing, point);
  };
  flights.takeoffField = [](FullAIPilot& pilot) -> AirfieldMgr* {
    const auto* takeoff = static_cast<const TacticsTakeoff*>(pilot.tacsTakeoff.get());
    return takeoff ? takeoff->airfield : nullptr;
  };
}

void ReleaseLandingLane(Aircraft& aircraft) {
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  if (pilot != nullptr && pilot->tacsLand) static_cast<TacticsLand&>(*pilot->tacsLand).ReleaseLane();
}

}  // namespace vrt
