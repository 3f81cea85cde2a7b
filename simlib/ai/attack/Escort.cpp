// The escort tactic of a flight: its leader keeps station above and behind a member of the
// escorted flight, its route follows the escorted flight's through its escort section, and the
// escort ends when the escorted flight lands, is lost or releases it, or the section ends.
#include "simlib/ai/attack/Escort.h"

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/config/Formations.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kEscortSlots = 16;

}  // namespace

KdString EscortStateText(int32_t state) {
  static const char* const kTexts[] = {"ESCORT_NONE",     "ESCORT_ATTACHED", "ESCORT_RELEASED",
                                       "ESCORT_COMPLETE", "ESCORT_FAILED",   "ESCORT_ABANDONED"};
  return state >= 0 && state <= 5 ? KdString(kTexts[state]) : KdString("ESCORT_????");
}

std::vector<KdVec3> EscortSlots() {
  // Read for each escort from the mission's own layouts, so a second mission in one process
  // takes its own formations.xml.
  std::vector<KdVec3> slots;
  const FormationLayoutsXML& layouts = FormationLayouts();
  if (const FormationLayoutRecord* layout = layouts.FindLayout("escort")) {
    KdArray<KdVec3> positions;
    int16_t extendsRight = 0;
    layouts.MakePositions(layout, positions, kEscortSlots, extendsRight);
    for (int i = 0; i < positions.Size(); ++i) slots.push_back(positions[i]);
  }
  if (slots.empty())
    for (int i = 0; i < kEscortSlots; ++i) slots.push_back(KdVec3{0.0, 300.0 * i, -300.0 * i, 0.0});
  return slots;
}

TacticsEscort::TacticsEscort(AI_Formation* flight) : TacticsBase(flight, TACS_ESCORT) {}

KdString TacticsEscort::HeadLine(const char* text) const {
  KdString line;
  Aircraft* leader = aif->ac_leader;
  line.Format("\t%f\t%s\t%s\t0x%08X\t%s", TheObjectWorld().gameClock, text, aif::Label(*aif).CStr(),
              leader ? static_cast<unsigned>(leader->objectId) : 0u, leader ? leader->name.c_str() : "");
  return line;
}

void TacticsEscort::InitEscort(AirFormationRecord& record) {
  if (!aif->ac_leader) MissionLog().Exception("TacticsEscort::InitEscort: aif->ac_leader is NULL");
  Aircraft* leader = aif->ac_leader;
  if (!(leader->IsPlayer() && leader->fd && leader->fd->playerHasControls))
    if (const auto& realism = TheAircraftServices().setFlightModelRealism; realism && leader->fd)
      realism(*leader->fd, 0);
  escorted = &record;
  if (record.aiFormation) aif::AddEscort(*record.aiFormation, aif->afr);
  slots = EscortSlots();
  escortState = ESCORT_ATTACHED;
  MissionLog().Write(HeadLine("\tTacticsEscort::InitEscort").CStr());
}

void TacticsEscort::Think() {
  Aircraft* leader = aif->ac_leader;
  if (!leader) return;
  FullAIPilot* pilot = aif::PilotOf(leader);
  if (pilot && MoraleShouldContinue(*pilot) != AI_SC_CONTINUE) {
    AirFormationRecord* own = aif::LeaveFormation(*aif, leader, true);
    if (own && own->aiFormation) aif::InitGoHome(*own->aiFormation, GO_HOME_RUN);
    return;
  }
  AI_Formation* other = escorted ? escorted->aiFormation : nullptr;
  if (!other || aif::CountMembersInPlay(*other) == 0) {
    Terminated(ESCORT_FAILED);
    return;
  }
  if (pendingReason != 0) {
    const int32_t reason = pendingReason;
    pendingReason = 0;
    Terminated(reason);
    return;
  }
  const std::vector<KdVec3> waypoints = std::move(pendingWaypoints);
  pendingWaypoints.clear();
  for (const KdVec3& w : waypoints) {
    OnEscortNewWaypt(w);
    if (aif::TacsTop(*aif) != TACS_ESCORT) return;
  }
  if (escortState != ESCORT_ATTACHED) return;
  if (pilot) pilot->instructor.AddInstructorText("Remain with the escorted formation");
  Aircraft* otherLeader = other->ac_leader;
  if (!otherLeader) return;
  const int32_t code = aif::TacticOf(otherLeader);
  double altitudeEffort = 0.75, headingEffort = 0.5;
  switch (code) {
    case TACS_END_GAME:
      Terminated(ESCORT_FAILED);
      return;
    case TACS_LAND:
      Terminated(ESCORT_COMPLETE);
      return;
    case TACS_ESCORT:
    case TACS_FOLLOWER:
    case TACS_GO_HOME:
    case TACS_TRANSIT_F:
      break;
    case TACS_A2A:
    case TACS_A2AD:
    case TACS_A2A_F:
    case TACS_A2S:
    case TACS_TAKEOFF:
      altitudeEffort = 0.5, headingEffort = 0.25;
      break;
    default:
      return;
  }
  const int32_t k = aif::IndexOfEscort(*other, aif->afr);
  if (k < 0) {
    Terminated(ESCORT_FAILED);
    return;
  }
  Aircraft* member = aif::MemberAt(*other, k);
  if (!member || !aif::InPlay(*other, member)) member = otherLeader;
  auto* follower = pilot ? static_cast<TacticsFollower*>(pilot->tacsFollower.get()) : nullptr;
  const size_t slot =
      static_cast<size_t>(k + 1) < slots.size() ? static_cast<size_t>(k + 1) : slots.size() - 1;
  if (follower && !slots.empty()) follower->KeepStation(*member, slots[slot], altitudeEffort, headingEffort);
}

void TacticsEscort::OnEscortNewWaypt(const KdVec3& position) {
  if (!aif->ac_leader) MissionLog().Exception("TacticsEscort::OnEscortNewWaypt: aif->ac_leader is NULL");
  if (aif::TacsFind(*aif, TACS_ESCORT) == -1)
    MissionLog().Exception(HeadLine("\tOnEscortNewWaypt") + "\tnot escorting anything");
  if (escortState != ESCORT_ATTACHED)
    MissionLog().Exception(HeadLine("\tOnEscortNewWaypt") + "\twrong state\t" + EscortStateText(escortState));
  if (aif::TacsTop(*aif) != TACS_ESCORT) {
    pendingWaypoints.push_back(position);
    return;
  }
  double distance = 0.0;
  const int32_t a = aif::NearestWaypoint(*aif, position, distance);
  if (a < 0) return;
  const int32_t j = a == aif->wayptIx ? a : (a > 0 ? a - 1 : 0);
  ArrivedAtWaypoint(j, a);
}

KdString TacticsEscort::ArrivedAtWaypoint(int32_t j, int32_t a) {
  const AirWaypointRecord* w = aif::Waypoint(*aif, j);
  const int32_t type = w ? w->type : kWpTurn;
  if (type == kWpEscortingRendezvous || type == kWpEscortingPoint) {
    aif::SetNextWaypoint(*aif, a, false);
    return "continue escort";
  }
  if (type == kWpEscortingDetach) {
    Terminated(ESCORT_COMPLETE);
    return "escort complete";
  }
  for (int32_t i = j + 1; i < aif::RouteLength(*aif); ++i) {
    const int32_t later = aif::Waypoint(*aif, i)->type;
    if (later == kWpEscortingRendezvous || later == kWpEscortingPoint) {
      aif::SetNextWaypoint(*aif, a, false);
      return "before escort section - continue";
    }
  }
  Terminated(ESCORT_COMPLETE);
  return "after escort section - complete";
}

void TacticsEscort::OnEscortReleased() {
  if (!aif->ac_leader) {
    KdString line;
    line.Format("\t%f\tTacticsEscort::OnEscortReleased\tnot escorting anything or no leader",
                TheObjectWorld().gameClock);
    MissionLog().Write(line.CStr());
    return;
  }
  if (aif::TacsFind(*aif, TACS_ESCORT) == -1) {
    MissionLog().Write((HeadLine("\tTacticsEscort::OnEscortReleased") + "\tnot escorting anything").CStr());
    return;
  }
  Terminated(ESCORT_RELEASED);
}

void TacticsEscort::Terminated(int32_t reason) {
  if (!aif->ac_leader) MissionLog().Exception("TacticsEscort::Terminated: aif->ac_leader is NULL");
  if (aif::TacsTop(*aif) != TACS_ESCORT) {
    pendingReason = reason;
    return;
  }
  if (escortState == ESCORT_ATTACHED && escorted && escorted->aiFormation)
    aif::RemoveEscort(*escorted->aiFormation, aif->afr);
  escortState = reason;
  MissionLog().Write(
      (HeadLine(("\tTacticsEscort::Terminated(" + EscortStateText(reason) + ")").CStr())).CStr());
  for (int32_t i = aif->wayptIx; i < aif::RouteLength(*aif); ++i)
    if (aif::Waypoint(*aif, i)->type == kWpEscortingDetach) {
      // The flight is on its route again from the detach point.
      const TacsStackEntry top = aif::TacsTopEntry(*aif);
      aif::TacsChange(*aif, TACS_TRANSIT_F, top.wayptType, top.targetID, top.outerDistance_met, top.time_secs,
                      top.passes, top.waypt);
      if (FullAIPilot* pilot = aif::PilotOf(aif->ac_leader)) pilot->tactic = aif->tacticsTransitF;
      // The escort's moves of the route pointer leave a loop marked as running, which would end
      // the route at the next advance: no loop runs past the detach point.
      aif->loopStartIx = -1;
      aif::ArrivedAtWaypointIx(*aif, i);
      return;
    }
  MissionLog().Error((HeadLine(("\tTacticsEscort::Terminated(" + EscortStateText(reason) + ")").CStr()) +
                      "\tEscortingDetach waypoint not found. going home. SNO")
                         .CStr());
  aif::InitGoHome(*aif, GO_HOME_AVOID);
}

KdString TacticsEscort::Name() const {
  switch (escortState) {
    case ESCORT_ATTACHED:
      return "Escort";
    case ESCORT_RELEASED:
      return "Escort|released";
    case ESCORT_COMPLETE:
      return "Escort|complete";
    case ESCORT_FAILED:
      return "Escort|failed";
    default:
      return "Escort|?";
  }
}

KdString TacticsEscort::FriendlyName() const {
  if (escortState == ESCORT_ATTACHED && escorted) return "Escorting " + TacticTargetName(*escorted);
  return "Escort";
}

void RegisterEscort() {
  TheFormationTacticFactories().escort = [](AI_Formation* flight) -> TacticsBase* {
    auto* made = new (std::nothrow) TacticsEscort(flight);
    if (!made) MissionLog().Exception("TacticsEscortFactory: out of storage");
    return made;
  };
  FlightEscortServices& s = TheFlightEscortServices();
  const auto escortOf = [](AI_Formation& f) { return static_cast<TacticsEscort*>(f.tacticsEscort); };
  s.initEscort = [escortOf](AI_Formation& f, AirFormationRecord& escorted) {
    if (TacticsEscort* e = escortOf(f)) e->InitEscort(escorted);
  };
  s.onEscortNewWaypt = [escortOf](AI_Formation& f, const KdVec3& w) {
    if (TacticsEscort* e = escortOf(f)) e->OnEscortNewWaypt(w);
  };
  s.onEscortReleased = [escortOf](AI_Formation& f) {
    if (TacticsEscort* e = escortOf(f)) e->OnEscortReleased();
  };
  s.attached = [escortOf](AI_Formation& f) {
    TacticsEscort* e = escortOf(f);
    return e && e->escortState == ESCORT_ATTACHED;
  };
  s.terminated = [escortOf](AI_Formation& f, int32_t reason) {
    if (TacticsEscort* e = escortOf(f)) e->Terminated(reason);
  };
  s.escorted = [escortOf](AI_Formation& f) {
    TacticsEscort* e = escortOf(f);
    return e ? e->escorted : nullptr;
  };
}

}  // namespace vrt
