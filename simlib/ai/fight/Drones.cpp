// The fight's mission drones: one manoeuvre flown alone by the pilot's own fight tactic, or a gun
// pursuit of a named aircraft of the mission.
#include <charconv>
#include <string>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/FightInternal.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

int32_t DroneManeuver(int32_t type) {
  switch (type) {
    case kDroneRecover:
      return MVR_RECOVER;
    case kDroneRevUnder:
      return MVR_REVERSE_UNDER;
    case kDroneSideSlip:
      return MVR_SIDE_SLIP;
    case kDroneSnap:
      return MVR_SNAP;
    case kDroneStagger:
      return MVR_STAGGER;
    case kDroneStall:
      return MVR_STALL;
    case kDroneVirage:
      return MVR_VIRAGE;
    case kDroneVrille:
      return MVR_VRILLE;
    default:
      return -1;
  }
}

TacticsA2A* SoloFight(const FullAIPilot& pilot) { return dynamic_cast<TacticsA2A*>(pilot.tacsA2A.get()); }

void LogState(const FullAIPilot& pilot, const KdString& state) {
  KdString line;
  line.Format("\t%f\tDrone:\t0x%08X\t%s", TheObjectWorld().gameClock,
              static_cast<unsigned>(pilot.aircraft->objectId), state.CStr());
  MissionLog().Write(line.CStr());
}

bool Refuse(const KdString& text) {
  MissionLog().Error(text);
  return false;
}

// The opponent named by the drone; the mission check refuses the missing, bad and own ids
// before the flight, so here only what can change in flight is asked again.
bool StartPursuit(FullAIPilot& pilot, TacticsA2A& fight, const AirUnitDroneRecord& r) {
  const std::string id = r.XMLID_opponent.CStr();
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
  const AirUnitRecord* unit =
      ec == std::errc() && end == id.data() + id.size() ? GlobalMissionXML().FindAirUnit(number) : nullptr;
  if (!unit) return Refuse(KdString("drone pursuit - ID_opponent '") + r.XMLID_opponent + "' not found");
  auto* target = static_cast<Aircraft*>(TheObjectWorld().GetAircraftForRecord(*unit));
  if (!target) return Refuse("drone pursuit - no opponent aircraft");
  if (target == pilot.aircraft) return Refuse("drone pursuit - opponent is self");
  if (!fightlib::HasFixedGun(*pilot.aircraft)) return Refuse("drone pursuit - no fixed gun");
  if (AI_Formation* f = aif::Of(pilot.aircraft))
    aif::TacsPush(*f, TACS_A2A, kWpIntercept, "", kUnsetValue, 0, 0, nullptr);
  pilot.tactic = &fight;
  fight.InitA2A_Fight(*target, kWpIntercept);
  return true;
}

bool StartFightDrone(FullAIPilot& pilot, int32_t type) {
  TacticsA2A* fight = SoloFight(pilot);
  AirUnitDroneRecord* r = pilot.aircraft && pilot.aircraft->aur ? &pilot.aircraft->aur->drone : nullptr;
  if (!fight || !r)
    return Refuse(KdString("AIPilot::Drone: ") + DroneTypeToText(type) + " has no fight tactic");
  fight->own = pilot.aircraft;
  if (type == kDronePursuit) return StartPursuit(pilot, *fight, *r);
  ManeuverBase* m = fight->Maneuver(DroneManeuver(type));
  fight->SetOpponent(pilot.aircraft, nullptr);
  fight->current = fight::Situation{};
  fight->fightAltitude_met = pilot.aircraft->GetAltitude_met();
  if (!m || !m->InitMvr(*fight, r->turnLeft.IsTrue()))
    return Refuse(KdString("AIPilot::Drone: ") + DroneTypeToText(type) + ".InitMvr() refused");
  // Without a time of its own the manoeuvre keeps the limits its start set.
  if (r->duration_secs != kUnsetDouble) m->SetTimeLimits(r->duration_secs, r->duration_secs);
  // The virage drone holds its turn with the nose 2 degrees up.
  if (type == kDroneVirage) static_cast<ManeuverVirage*>(m)->SetPitchControl(-2.0);
  if (type == kDroneSideSlip) {
    m->SetTimeLimits(60.0, 60.0);
    SetSideSlipModes(*m, 1, 1);
  }
  fight->maneuver = m;
  LogState(pilot, m->StateText());
  return true;
}

KdString FightDroneText(const FullAIPilot& pilot) {
  const TacticsA2A* fight = SoloFight(pilot);
  return fight && fight->maneuver ? fight->maneuver->StateText() : KdString("");
}

bool FlyFightDrone(FullAIPilot& pilot, int32_t type) {
  TacticsA2A* fight = SoloFight(pilot);
  if (!fight) return false;
  if (type == kDronePursuit) {
    // The solo fight decides from here, as long as it is the pilot's tactic; each state its
    // manoeuvres enter goes into the log.
    const ManeuverBase* flown = fight->maneuver;
    const KdString before = FightDroneText(pilot);
    if (pilot.tactic) pilot.tactic->Think();
    // A manoeuvre ended and replaced within the step shows its last state first.
    if (flown && flown != fight->maneuver && std::string(flown->StateText().CStr()) != before.CStr())
      LogState(pilot, flown->StateText());
    const KdString after = FightDroneText(pilot);
    if (std::string(after.CStr()) != before.CStr()) LogState(pilot, after);
    return true;
  }
  if (!fight->maneuver) return false;
  const KdString before = fight->maneuver->StateText();
  const bool going = fight->maneuver->Perform(*fight);
  // Each state the manoeuvre enters, its last one included, goes into the log.
  const KdString after = fight->maneuver->StateText();
  if (std::string(after.CStr()) != before.CStr() || !going) LogState(pilot, after);
  return going;
}

}  // namespace

void RegisterFightDrones() {
  ThePilotServices().startFightDrone = StartFightDrone;
  ThePilotServices().flyFightDrone = FlyFightDrone;
  ThePilotServices().fightDroneText = FightDroneText;
}

}  // namespace vrt
