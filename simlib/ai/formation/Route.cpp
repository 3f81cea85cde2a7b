// A flight along its route: the start, arrival at each waypoint, loops and their loiter
// substitution, the transit toward the next waypoint, moves to another waypoint and the end of
// the route, which sends the flight home.
#include <cfloat>
#include <cmath>
#include <map>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Sighting.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::aif {

namespace {

// When each StartLoop was last reached, to tell a loop flown in an instant.
std::map<const AirWaypointRecord*, double>& LoopReachedAt() {
  return CurrentLibraryState<std::map<const AirWaypointRecord*, double>>();
}

KdString TypeText(int32_t type) { return WaypointTypeToText(type); }

// The mission's flight that the text names by its ID or its squadron name; null when none does.
AirFormationRecord* FlightNamed(const KdString& text) {
  for (const auto& record : GlobalMissionXML().airFormations) {
    KdString id;
    id.Format("%d", record->iXMLID);
    if (text.Equals(id.CStr(), kNoCase) ||
        (!record->squadName.IsMissing() && text.Equals(record->squadName.CStr(), kNoCase)))
      return record.get();
  }
  return nullptr;
}

bool IsHeld(int32_t type) { return type == 6 || type == 7 || type == 8 || type == 11 || type == 17; }

}  // namespace

void ForgetReachedLoops() { LoopReachedAt().clear(); }

bool InitAIF(AI_Formation& f) {
  if (f.afr && !f.afr->units.empty()) {
    f.ac_leader =
        static_cast<Aircraft*>(CAST::isaAircraft(TheObjectWorld().GetAircraftForRecord(*f.afr->units[0])));
    f.leaderID = f.ac_leader ? f.ac_leader->objectId : 0;
  }
  if (!IsValidWayptIx(f, f.wayptIx)) {
    MissionLog().Exception("AI_Formation::InitAIF: bad route or bad wayptIx");
    return false;
  }
  for (const auto& w : f.afr->route.waypoints) LoopReachedAt().erase(w.get());
  for (Aircraft* a : MembersInPlay(f))
    if (a->ai) a->ai->InitForMission();
  return true;
}

void StartRoute(AI_Formation& f) {
  f.wayptIx = 0;
  const AirWaypointRecord* first = Waypoint(f, 0);
  const int32_t type = first ? first->type : kWpInvalid;
  switch (type) {
    case kWpTakeoff:
      if (const auto& takeoff = TheFlightLandingServices().initTakeoff)
        takeoff(f);
      else
        MissionLog().Write((TraceLine(f, "\tAIF::InitTakeoff") + "\tno take-off tactic").CStr());
      return;
    case 3:
    case 4:
    case 10:
      InitTransit(f, true, true);
      ArrivedAtWaypoint(f, false);
      return;
    case 6:
    case 7:
    case 8:
    case 11:
    case 17:
      InitTransit(f, true, true);
      return;
    case 5:
    case 9:
    case 12:
    case 13:
    case 18:
    case 32:
      MissionLog().Exception(TypeText(type) + " invalid as first waypoint");
    default:
      if (type >= 20 && type <= 31) {
        InitTransit(f, true, true);
        ArrivedAtWaypoint(f, false);
        return;
      }
      KdString text;
      text.Format("waypoint type 0x%08X not recognized", static_cast<unsigned>(type));
      MissionLog().Exception(text);
  }
}

bool SetWayptIx(AI_Formation& f, int32_t index, bool check) {
  if (check && !IsValidWayptIx(f, index)) return false;
  if (index != f.wayptIx) {
    f.prevWayptIx = f.wayptIx;
    f.wayptIx = index;
  }
  return true;
}

bool AdvanceWayptIx(AI_Formation& f) {
  const int32_t length = RouteLength(f);
  if (f.wayptIx >= length) return false;
  if (f.loopStartIx < 0) {
    SetWayptIx(f, f.wayptIx + 1, false);
    return f.wayptIx < length;
  }
  const double now = TheObjectWorld().gameClock;
  if (f.loopEndTime_secs > now) {
    const bool atEnd = CurrentWaypointType(f) == kWpEndLoop;
    SetWayptIx(f, atEnd ? f.loopStartIx : f.wayptIx + 1, true);
    return true;
  }
  f.loopStartIx = -1;
  int32_t next = length + 1;
  for (int32_t i = f.wayptIx; i < length; ++i) {
    if (Waypoint(f, i)->type == kWpEndLoop) {
      next = i + 1;
      break;
    }
  }
  SetWayptIx(f, next, false);
  return f.wayptIx < length;
}

void GoToNextWaypoint(AI_Formation& f) {
  if (AdvanceWayptIx(f))
    InitTransit(f, true, true);
  else
    InitGoHome(f, GO_HOME_NORMAL);
}

void InitTransit(AI_Formation& f, bool startTransit, bool tellEscorts) {
  RequireLeader(f, "AI_Formation::InitTransit");
  AirWaypointRecord* w = Waypoint(f, f.wayptIx);
  if (!w) MissionLog().Exception("AI_Formation::InitTransit: invalid waypoint index");
  KdString line = TraceLine(f, "\tAIF::InitTransit");
  line += KdString(f.wayptIx, "\t%d") + "\t" + TypeText(w->type);
  const double now = TheObjectWorld().gameClock;
  if (w->type == kWpStartLoop && f.loopStartIx != f.wayptIx) {
    f.loopEndTime_secs = (w->duration_secs == kUnsetDouble ? 0.0 : w->duration_secs) + now;
    f.loopStartIx = f.wayptIx;
  }
  if (w->type == kWpLanding) {
    KdVec3 point;
    const auto& destination = TheFlightLandingServices().landingDestination;
    if (destination && destination(f, *w, point)) w->position = point;
  }
  if (startTransit && w->outerDistance_met == kUnsetDouble &&
      (IsAttackWaypoint(w->type) || IsSearchAttackWaypoint(w->type)) && f.ac_leader->fd) {
    const double pct = w->speed_pct == kUnsetDouble ? 75.0 : w->speed_pct;
    const double speed = SpeedAtPercentAt_mps(*f.ac_leader->fd, pct, w->position.y);
    const auto& runIn = TheFlightAttackServices().runInDistance_met;
    w->outerDistance_met = 60.0 * speed + (runIn ? runIn(f, *w) : 0.0);
    KdString more;
    more.Format("\tA2S outerDistance_met\t%f", w->outerDistance_met);
    line += more;
  }
  MissionLog().Write(line.CStr());
  if (startTransit) {
    if (FullAIPilot* leader = PilotOf(f.ac_leader)) leader->tactic = f.tacticsTransitF;
    TacsChange(f, TACS_TRANSIT_F, w->type, w->XMLID_target, w->outerDistance_met, w->duration_secs, w->passes,
               w);
    if (!(f.prevWayptIx == -1 && !IsHeld(w->type)))
      static_cast<TacticsTransitF*>(f.tacticsTransitF)->InitTransitF(*w);
  }
  InitFollowers(f);
  if (tellEscorts) TellEscorts(f);
}

void InitNewTransit(AI_Formation& f, int32_t index, bool startTransit, bool tellEscorts) {
  if (!SetWayptIx(f, index, true)) {
    KdString text;
    text.Format("\tAI_Formation::InitNewTransit(%d) invalid waypoint index", index);
    MissionLog().Exception(text);
  }
  InitTransit(f, startTransit, tellEscorts);
}

void SetNextWaypoint(AI_Formation& f, int32_t index, bool tellEscorts) {
  RequireLeader(f, "AI_Formation::SetNextWaypoint");
  if (!SetWayptIx(f, index, true)) {
    KdString text;
    text.Format("\tAI_Formation::SetNextWaypoint(%d) invalid waypoint index", index);
    MissionLog().Exception(text);
  }
  f.loopEndTime_secs = 0;
  f.loopStartIx = 0;
  if (tellEscorts) TellEscorts(f);
}

void ArrivedAtWaypointIx(AI_Formation& f, int32_t arrivedWayptIx) {
  RequireLeader(f, "AI_Formation::ArrivedAtWaypoint(arrivedWayptIx)");
  if (!SetWayptIx(f, arrivedWayptIx, true)) {
    KdString text;
    text.Format("\tAI_Formation::ArrivedAtWaypoint(%d) invalid waypoint index", arrivedWayptIx);
    MissionLog().Exception(text);
  }
  ArrivedAtWaypoint(f, false);
}

namespace {

void DumpRoute(const AI_Formation& f) {
  KdString line = TraceLine(f, "\tAIF::Route");
  for (int32_t i = 0; i < RouteLength(f); ++i) line += KdString(i, "\t%d:") + TypeText(Waypoint(f, i)->type);
  MissionLog().Write(line.CStr());
}

// A loop flown again within 15 s of its last round: the StartLoop becomes a Turn and its EndLoop a
// Loiter of the loop's time. False when the route holds no EndLoop to loiter at.
bool SubstituteLoiter(AI_Formation& f, AirWaypointRecord& start, KdString& line) {
  DumpRoute(f);
  start.type = kWpTurn;
  f.loopStartIx = -1;
  while (f.wayptIx < RouteLength(f) && CurrentWaypointType(f) != kWpEndLoop) {
    if (!AdvanceWayptIx(f)) break;
  }
  AirWaypointRecord* end = Waypoint(f, f.wayptIx);
  if (!end || end->type != kWpEndLoop) return false;
  end->type = kWpLoiter;
  end->duration_secs = start.duration_secs;
  f.wayptIx -= 1;
  line += "\tWaypoint loop completed instantly\tWaypoints are too close together\tSubstituting 'loiter'";
  MissionLog().Write(line.CStr());
  DumpRoute(f);
  return true;
}

}  // namespace

void ArrivedAtWaypoint(AI_Formation& f, bool skipWaypt) {
  RequireLeader(f, "AI_Formation::ArrivedAtWaypoint(skipWaypt)");
  AirWaypointRecord* w = Waypoint(f, f.wayptIx);
  if (!w) {
    InitGoHome(f, GO_HOME_NORMAL);
    return;
  }
  if (f.prevWayptIx != -1) TellMembers(f, "Arrived at waypoint");
  KdString line;
  line.Format("\t%f\tAIF::ArrivedAtWaypoint%s\t%s\t0x%08X\t%s\tix %d\t%s", TheObjectWorld().gameClock,
              skipWaypt ? "\tSKIP" : "", Label(f).CStr(), static_cast<unsigned>(f.ac_leader->objectId),
              f.ac_leader->name.c_str(), f.wayptIx, TypeText(w->type).CStr());
  MissionLog().Write(line.CStr());
  const double now = TheObjectWorld().gameClock;
  bool record = true;
  if (w->type == kWpStartLoop) {
    const auto reached = LoopReachedAt().find(w);
    if (reached != LoopReachedAt().end() && now < reached->second + 15.0) {
      if (!SubstituteLoiter(f, *w, line)) {
        InitGoHome(f, GO_HOME_NORMAL);
        return;
      }
      w = Waypoint(f, f.wayptIx);
      record = false;
    }
  }
  if (record) {
    if (w->type == kWpStartLoop) LoopReachedAt()[w] = now;
    w->reached = XmlBool{1, 0};
    if (const auto& reached = TheAircraftServices().waypointReached) reached(*f.ac_leader, *f.afr, f.wayptIx);
  }
  switch (w->type) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 17:
      GoToNextWaypoint(f);
      return;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
      if (const auto& attack = TheFlightAttackServices().attackWaypoint)
        attack(f, *w);
      else
        GoToNextWaypoint(f);
      return;
    case kWpEndLoop:
      if (skipWaypt) f.loopStartIx = -1;
      GoToNextWaypoint(f);
      return;
    case kWpLanding:
      EndOwnEscort(f, 3, line, "\tlanding forces escort termination");
      ReleaseEscorts(f);
      InitLanding(f);
      return;
    case kWpLandAnywhere:
      if (f.wayptIx + 1 < RouteLength(f)) f.afr->route.waypoints.resize(static_cast<size_t>(f.wayptIx) + 1);
      GoToNextWaypoint(f);
      return;
    case kWpEscortingRendezvous: {
      AirFormationRecord* target = static_cast<TacticsTransitF*>(f.tacticsTransitF)->AFR_Target();
      if (!target) target = FlightNamed(w->XMLID_target);
      if (target && TheFlightEscortServices().initEscort)
        InitEscort(f, *target);
      else
        InitGoHome(f, GO_HOME_NORMAL);
      return;
    }
    case kWpEscortedDetach:
      ReleaseEscorts(f);
      GoToNextWaypoint(f);
      return;
    case kWpIntercept: {
      // The flight looks for the enemy the waypoint names, as far as it can see, and turns on him
      // once it is on its way to the next waypoint.
      const int32_t cycle = SimulationXML().ai.vis.offensiveSearchCycle_secs;
      const int32_t looks = 60 / (cycle == kUnsetInt || cycle <= 0 ? 6 : cycle);
      const KdString target = w->XMLID_target;
      AirFormationRecord* enemy = fight::SearchNearestTarget(target, *f.ac_leader, 99999.0, looks);
      GoToNextWaypoint(f);
      if (enemy) SeenTheEnemy(f, enemy, kWpIntercept, target, fight::TD_airOffense, nullptr);
      return;
    }
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: {
      TacsStackEntry& top = TacsTopEntry(f);
      top.wayptType = w->type;
      top.targetID = w->XMLID_target;
      top.outerDistance_met = w->outerDistance_met;
      top.time_secs = w->duration_secs;
      top.passes = w->passes;
      top.waypt = w;
      GoToNextWaypoint(f);
      return;
    }
    case kWpSearchEnd: {
      TacsStackEntry& top = TacsTopEntry(f);
      top.wayptType = 0;
      top.targetID = kMissingValue;
      top.outerDistance_met = 0;
      top.time_secs = 0;
      top.passes = 0;
      top.waypt = nullptr;
      GoToNextWaypoint(f);
      return;
    }
    default: {
      // The mission check refuses or repairs these before the flight; one that gets through is
      // flown past as a turn point rather than ending the run.
      KdString error;
      error.Format("waypoint type 0x%08X not recognized: flown as a Turn", static_cast<unsigned>(w->type));
      MissionLog().Error((line + "\t" + error).CStr());
      GoToNextWaypoint(f);
    }
  }
}

int32_t NearestWaypoint(const AI_Formation& f, const KdVec3& point, double& distance) {
  distance = 3.4028234663852886e38;
  int32_t best = -1;
  for (int32_t i = 0; i < RouteLength(f); ++i) {
    const double d = (Waypoint(f, i)->position - point).Length();
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace vrt::aif
