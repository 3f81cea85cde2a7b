// The flight's ground search: on a search-attack leg, or once its leader is within an attack
// waypoint's outer distance, the leader looks among the objects it sees for the leg's ground target
// and, finding one, starts the flight's attack.
#include <cmath>

#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/TargetSearch.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt::aif {

void SearchForStuff_Ground(AI_Formation& f) {
  Aircraft* leader = f.ac_leader;
  if (!leader) MissionLog().Exception("AI_Formation::SearchForStuff_Ground: ac_leader is NULL");
  FullAIPilot* p = PilotOf(leader);
  if (!p || TacticOf(leader) != TACS_TRANSIT_F || f.tacsStack.empty() || !TacsTopEntry(f).active) return;
  auto* attack = static_cast<TacticsA2S*>(p->tacsA2S.get());
  if (!attack) return;
  // A copy: the attack's start pushes onto the stack.
  TacsStackEntry e = TacsTopEntry(f);
  bool chosen = IsSearchAttackWaypoint(e.wayptType) && attack->HasWeaponsFor(e.wayptType);
  if (!chosen) {
    AirWaypointRecord* w = Waypoint(f, f.wayptIx);
    if (w && (IsSearchAttackWaypoint(w->type) || IsAttackWaypoint(w->type)) &&
        attack->HasWeaponsFor(w->type)) {
      const KdVec3 d = w->position - leader->GetPosition_met();
      if (std::hypot(d.x, d.z) < w->outerDistance_met) {
        // A target of the global layer named by the waypoint stands in the world from now on, so
        // that the leader can see it.
        PlaceDesignatedLayerFacilities(w->position, w->outerDistance_met, w->XMLID_target);
        e = TacsStackEntry(TACS_A2S, w->type, w->XMLID_target, w->outerDistance_met, w->duration_secs,
                           w->passes, w);
        chosen = true;
      }
    }
  }
  // The search's own rules pick the target: a mission facility or unit by number, else the
  // nearby ground objects whose group and unit names answer the designation.
  if (!chosen ||
      !TgtSearch::Search(p->neighbourAircraft.Ids(), fight::TD_ground, e.targetID, 0, *leader, false, 1))
    return;
  p->tactic = attack;
  InitA2S(f, e.wayptType, e.targetID, 0, e.outerDistance_met, e.time_secs, e.passes, e.waypt);
}

}  // namespace vrt::aif
