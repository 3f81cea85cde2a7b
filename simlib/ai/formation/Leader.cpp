// Who leads a flight: the leader check every pilot asks for, the hand-over to the next member,
// an aircraft leaving its flight with a copy of the flight's state, and a flight broken up.
#include <memory>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::aif {

namespace {

KdString MemberLine(const AI_Formation& f, const char* text, const Aircraft* aircraft) {
  KdString line;
  line.Format("\t%f%s\t%s\t0x%08X\t%s", TheObjectWorld().gameClock, text, Label(f).CStr(),
              static_cast<unsigned>(aircraft ? aircraft->objectId : 0),
              aircraft ? aircraft->name.c_str() : "");
  return line;
}

bool AnyEngineRunning(const Aircraft& aircraft) {
  if (!aircraft.fd) return false;
  for (int i = 0; i < EngineCount(*aircraft.fd); ++i)
    if (aircraft.fd->engineBlock[i].running) return true;
  return false;
}

// The flight takes on its leader's own fight, unless it fights already: the form-up at the fight's
// end then pops that entry and leaves the flight what it did before.
void TakeOnOwnFight(AI_Formation& f, FullAIPilot* leader) {
  auto* solo = leader ? static_cast<TacticsA2A*>(leader->tacsA2A.get()) : nullptr;
  const int32_t top = TacsTop(f);
  if (solo && top != TACS_A2A_F && top != TACS_A2A)
    TacsPush(f, TACS_A2A_F, solo->startReason, solo->targetName, kUnsetValue, 0, 0, nullptr);
}

}  // namespace

Aircraft* NextLeaderCandidate(const AI_Formation& f, const Aircraft* excluded) {
  for (Aircraft* a : MembersInPlay(f))
    if (a != excluded) return a;
  return nullptr;
}

Aircraft* Leader(AI_Formation& f) {
  const double now = TheObjectWorld().gameClock;
  if (f.leaderCheckTime_secs == 0.0) {
    f.leaderCheckTime_secs = now;
    if (!f.afr || f.afr->units.empty()) return nullptr;
    return static_cast<Aircraft*>(CAST::isaAircraft(TheObjectWorld().GetAircraftForRecord(*f.afr->units[0])));
  }
  f.leaderCheckTime_secs = now;
  Aircraft* first = nullptr;
  const int32_t inPlay = CountMembersInPlay(f, first);
  if (inPlay == 0) {
    f.ac_leader = nullptr;
    f.leaderID = 0;
    return nullptr;
  }
  if (inPlay == 1) {
    if (first != f.ac_leader) NewLeader(f, first);
    return f.ac_leader;
  }
  auto* leader = static_cast<Aircraft*>(TheObjectWorld().GetAircraftByID(f.leaderID));
  const char* reason = nullptr;
  bool alive = false;
  if (!leader) {
    KdString line;
    line.Format("\t%f\tMISSING LEADER\t%s\t0x%08X", now, Label(f).CStr(), static_cast<unsigned>(f.leaderID));
    MissionLog().Write(line.CStr());
    reason = "";
  } else if (leader->formationLeft == f.afr) {
    reason = "\tLEADER DEPARTED";
  } else if (!InPlay(f, leader)) {
    reason = "\tDEAD LEADER";
  } else {
    // A leader on its take-off or landing, or not yet started on anything (a flight waiting for
    // a take-off that is not flown), is on the ground or has its engine off by intent.
    const int32_t code = TacticOf(leader);
    const bool ownTactic = code == TACS_TAKEOFF || code == TACS_LAND || code == TACS_NONE;
    if (!ownTactic && leader->physPlane && leader->physPlane->IsOnGround() != 0) {
      reason = "\tLEADER ON GROUND";
      alive = true;
    } else if (!ownTactic && !AnyEngineRunning(*leader) && !(Aircraft::IsAirship(leader) && now < 120.0)) {
      reason = "\tLEADER ENGINE OFF";
      alive = true;
    }
  }
  if (!reason) return f.ac_leader;
  if (leader) MissionLog().Write(MemberLine(f, reason, leader).CStr());
  Aircraft* candidate = NextLeaderCandidate(f, leader);
  if (!candidate) {
    MissionLog().Write(MemberLine(f, "\tNO NEW LEADER - keeping ex-leader", f.ac_leader).CStr());
    return f.ac_leader;
  }
  AirFormationRecord* exFlight = nullptr;
  if (alive) exFlight = LeaveFormation(f, leader, false);
  NewLeader(f, candidate);
  if (alive && exFlight && exFlight->aiFormation && exFlight != f.afr) InitGoHome(*exFlight->aiFormation, 3);
  return candidate;
}

void NewLeader(AI_Formation& f, Aircraft* aircraft) {
  f.ac_leader = aircraft;
  f.leaderID = aircraft->objectId;
  FullAIPilot* pilot = PilotOf(aircraft);
  const int32_t t = TacticOf(aircraft);
  const int32_t flightTactic = TacsTop(f);
  KdString line = MemberLine(f, "\tNEW LEADER", aircraft) + "\tcurrTactic\t" + TacticsCodeToText(t) +
                  "\tformationTactic\t" + TacticsCodeToText(flightTactic);
  const auto write = [&line](const char* more) { MissionLog().Write((line + more).CStr()); };
  switch (t) {
    case TACS_END_GAME:
      write("\tnew leader is in TACS_END_GAME");
      return;
    case TACS_LAND:
      write("\tnew leader is in TACS_LAND - ok");
      return;
    case TACS_TAKEOFF:
      write("\tnew leader is in TACS_TAKEOFF - ok");
      return;
    case TACS_A2A: {
      write("\tnew leader is in A2A");
      TakeOnOwnFight(f, pilot);
      return;
    }
    case TACS_A2AD:
      // The flight takes on the new leader's defence, so that the defence's end pops its own entry.
      write("\tnew leader is in A2AD");
      if (auto* defence = pilot ? dynamic_cast<TacticsA2AD*>(pilot->tacsA2AD.get()) : nullptr) {
        if (flightTactic != TACS_A2AD)
          PutDefenceOnFlightStack(f, *defence);
        else
          defence->onFlightStack = true;
      }
      return;
    case TACS_A2S:
      // The flight takes on the new leader's attack, so that the attack's end pops its own entry.
      write("\tnew leader is in A2S");
      if (const auto& push = TheFlightAttackServices().ownAttackEntry; push && flightTactic != TACS_A2S)
        push(f, *aircraft);
      return;
    case TACS_A2A_F:
    case TACS_ESCORT:
    case TACS_GO_HOME:
    case TACS_TRANSIT_F:
      MissionLog().Exception("NewLeader: new leader aircraft is already running a leader tactic " +
                             TacticsCodeToText(t));
    case TACS_FOLLOWER:
      break;
    default:
      MissionLog().Exception("NewLeader: unexpected tactic found on new leader " + TacticsCodeToText(t));
  }
  line += "\tnew leader is in TACS_FOLLOWER";
  // The defence on the stack was the fallen leader's own: it ends with him, and the new leader
  // takes up what the flight did before it.
  if (flightTactic == TACS_A2AD) {
    write("\tpop A2AD and return to previous tactic");
    (void)TacsPop(f, "NewLeader");
  }
  AI_Formation& own = Of(aircraft) ? *Of(aircraft) : f;
  const int32_t top = TacsTop(own);
  switch (top) {
    case TACS_A2A:
      write("\tnew leader will InitA2A_Solo");
      InitA2A_Solo(own, *aircraft);
      break;
    case TACS_A2S:
      write("\tnew leader will InitA2S_Solo");
      if (const auto& attack = TheFlightAttackServices().soloAttack) attack(own, *aircraft);
      break;
    case TACS_A2A_F:
      write("\tnew leader switches to TACS_A2A_F");
      pilot->tactic = own.tacticsA2AF;
      break;
    case TACS_ESCORT:
      write("\tnew leader switches to TACS_ESCORT");
      pilot->tactic = own.tacticsEscort;
      break;
    case TACS_GO_HOME: {
      write("\tnew leader switches to TACS_GO_HOME");
      pilot->tactic = own.tacticsGoHome;
      auto* goHome = static_cast<TacticsGoHome*>(own.tacticsGoHome);
      if (goHome && goHome->mode == GO_HOME_NORMAL) goHome->GoHomeNormalFormUp();
      break;
    }
    case TACS_TAKEOFF:
      write("\tformation is in TACS_TAKEOFF\tnew leader will lead formUp");
      if (pilot->tacsTakeoff) pilot->tactic = pilot->tacsTakeoff.get();
      break;
    case TACS_TRANSIT_F:
      write("\tnew leader switches to TACS_TRANSIT_F");
      pilot->tactic = own.tacticsTransitF;
      static_cast<TacticsTransitF*>(own.tacticsTransitF)->TransitFormUp();
      break;
    case TACS_A2AD:
    case TACS_LAND:
      MissionLog().Exception(line + "\tformation is in " + TacticsCodeToText(top) + "\tSNO");
    case TACS_END_GAME:
    case TACS_FOLLOWER:
      MissionLog().Exception(line + "\tformation is in " + TacticsCodeToText(top) + "\tNOT VALID");
    default: {
      KdString code;
      code.Format("\tformation is in 0x%08X\tUNKNOWN", static_cast<unsigned>(top));
      MissionLog().Exception(line + code);
    }
  }
}

AirFormationRecord* LeaveFormation(AI_Formation& f, Aircraft* aircraft, bool tellPlayer) {
  KdString line = MemberLine(f, "\tAIF::LeaveFormation", aircraft);
  line += KdString(static_cast<int>(f.tacsStack.size()), "\t%d");
  if (CountMembersInPlay(f) <= 1) {
    MissionLog().Write((line + "\talready solo").CStr());
    return f.afr;
  }
  if (tellPlayer && aircraft->ai) aircraft->ai->AddUrgentMessage(2, 1, 1.0);
  MissionLog().Write(line.CStr());
  aircraft->formationLeft = f.afr;
  AirFormationRecord& old = *f.afr;
  auto record = std::make_shared<AirFormationRecord>();
  record->country = old.country;
  record->squadName = old.squadName;
  record->skill = old.skill;
  record->morale = old.morale;
  record->payload = old.payload;
  record->fuel_pct = old.fuel_pct;
  record->ammo_pct = old.ammo_pct;
  record->formType = old.formType;
  record->offsetScaleFactor = old.offsetScaleFactor;
  record->layout = old.layout;
  record->directive = kMissingValue;
  record->route.waypoints = old.route.waypoints;
  for (const auto& unit : old.units)
    if (unit.get() == aircraft->aur) record->units.push_back(unit);
  if (aircraft->aur) {
    aircraft->aur->currentFormation = record.get();
    aircraft->aur->workValue = TheObjectWorld().gameClock;
  }
  aircraft->afr = record.get();
  AI_Formation& n = *AI_FormationFactory(*record);
  record->aiFormation = &n;
  n.ac_leader = aircraft;
  n.leaderID = aircraft->objectId;
  n.leaderCheckTime_secs = f.leaderCheckTime_secs;
  n.prevWayptIx = f.prevWayptIx;
  n.wayptIx = f.wayptIx;
  n.loopEndTime_secs = f.loopEndTime_secs;
  n.loopStartIx = f.loopStartIx;
  n.takeoffTime_secs = kUnsetDouble;
  n.fieldMgr = f.fieldMgr;
  if (n.tacticsWaypoint && f.tacticsWaypoint)
    static_cast<TacticsWaypoint*>(n.tacticsWaypoint)
        ->CopyState(*static_cast<TacticsWaypoint*>(f.tacticsWaypoint));
  if (n.tacticsFormUpF && f.tacticsFormUpF) {
    auto* to = static_cast<TacticsFormUpF*>(n.tacticsFormUpF);
    const auto* from = static_cast<TacticsFormUpF*>(f.tacticsFormUpF);
    to->CopyState(*from);
    to->mode = from->mode;
    to->point = from->point;
    to->formUpState = from->formUpState;
    to->followersExpected = from->followersExpected;
    to->finished = from->finished;
    to->deadline_secs = from->deadline_secs;
  }
  for (const TacsStackEntry& e : f.tacsStack) {
    TacsPush(n, e.code, e.wayptType, e.targetID, e.outerDistance_met, e.time_secs, e.passes, e.waypt);
    switch (e.code) {
      case TACS_GO_HOME:
        if (n.tacticsGoHome && f.tacticsGoHome)
          static_cast<TacticsGoHome*>(n.tacticsGoHome)
              ->CopyState(*static_cast<TacticsGoHome*>(f.tacticsGoHome));
        break;
      case TACS_ESCORT: {
        // The aircraft goes on escorting the flight its flight escorted, as a flight of its own.
        const FlightEscortServices& escort = TheFlightEscortServices();
        if (AirFormationRecord* escorted = escort.escorted ? escort.escorted(f) : nullptr;
            escorted && escort.initEscort)
          escort.initEscort(n, *escorted);
        break;
      }
      case TACS_TRANSIT_F:
        if (n.tacticsTransitF && f.tacticsTransitF)
          static_cast<TacticsTransitF*>(n.tacticsTransitF)->transitState =
              static_cast<TacticsTransitF*>(f.tacticsTransitF)->transitState;
        break;
      case TACS_NONE:
      case TACS_END_GAME:
      case TACS_FOLLOWER:
        MissionLog().Exception(line + ": unexpected tactic " + TacticsCodeToText(e.code));
      default:
        break;
    }
  }
  // One that leaves in a fight of its own leads its new flight in that fight.
  if (TacticOf(aircraft) == TACS_A2A) TakeOnOwnFight(n, PilotOf(aircraft));
  if (FullAIPilot* pilot = PilotOf(aircraft); pilot && TacticOf(aircraft) == TACS_FOLLOWER) {
    switch (TacsTop(n)) {
      case TACS_A2A_F:
        pilot->tactic = n.tacticsA2AF;
        break;
      case TACS_ESCORT:
        pilot->tactic = n.tacticsEscort;
        break;
      case TACS_GO_HOME:
        pilot->tactic = n.tacticsGoHome;
        break;
      case TACS_TRANSIT_F:
        pilot->tactic = n.tacticsTransitF;
        break;
      default:
        break;
    }
  }
  GlobalMissionXML().airFormations.push_back(record);
  return record.get();
}

void DisbandFormation(AI_Formation& f) {
  RequireLeader(f, "AI_Formation::DisbandFormation");
  if (CountMembersInPlay(f) <= 1) return;
  MissionLog().Write(
      (TraceLine(f, "\tDISBAND") + "\tcurrTactic\t" + TacticsCodeToText(TacticOf(f.ac_leader))).CStr());
  for (Aircraft* a : MembersInPlay(f))
    if (a != f.ac_leader) LeaveFormation(f, a, false);
}

}  // namespace vrt::aif
