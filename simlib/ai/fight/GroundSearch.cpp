// The flight's ground search: on a search-attack leg, or once its leader is within an attack
// waypoint's outer distance, the leader looks among the objects it sees for the leg's ground target
// and, finding one, starts the flight's attack.
#include <cmath>

#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// Type bits of something worth striking: never the bailout bit, the reserved bits or kind bits
// alone.
constexpr uint32_t kStrikeableTypeBits = 0xF2F7F3FF;

int32_t Attackers(const WorldObject& o) { return o.aiNotes_000C ? o.aiNotes_000C->attackerCount : 0; }

// A ground target: anything but an aircraft, or an aircraft parked with no engine starting or
// running.
bool OnGroundDomain(WorldObject& o) {
  auto* aircraft = static_cast<Aircraft*>(CAST::isaAircraft(&o));
  if (!aircraft) return true;
  return aircraft->physPlane && aircraft->physPlane->IsOnGround() != 0 &&
         !(aircraft->fd && IsEngineStartingOrRunning(*aircraft->fd));
}

}  // namespace

namespace fight {

WorldObject* SearchGround(FullAIPilot& searcher, const KdString& designation) {
  Aircraft& own = *searcher.aircraft;
  const KdVec3 at = own.GetPosition_met();
  WorldObject* best = nullptr;
  double bestScore = 0.0;
  for (auto* node = searcher.neighbours.neighbourObjects.First(); node; node = node->next) {
    WorldObject* o = TheObjectWorld().GetObjectByID(node->value.objectID);
    if (!o || o == &own || IsGone_WO(o) || (o->unitTypeMask.low & kStrikeableTypeBits) == 0 ||
        TheObjectWorld().SameSide(own, *o) || !OnGroundDomain(*o) || !MatchesDesignation(*o, designation))
      continue;
    // Ground targets are always seen. The first one found whatever its attackers; a later one
    // when it scores lower and fewer than two already attack it.
    const double score = Attackers(*o) * 1000.0 + o->GetPosition_met().DistanceTo(at);
    if (!best || (score < bestScore && Attackers(*o) < 2)) {
      best = o;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace fight

namespace aif {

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
        e = TacsStackEntry(TACS_A2S, w->type, w->XMLID_target, w->outerDistance_met, w->duration_secs,
                           w->passes, w);
        chosen = true;
      }
    }
  }
  if (!chosen || !fight::SearchGround(*p, e.targetID)) return;
  p->tactic = attack;
  InitA2S(f, e.wayptType, e.targetID, 0, e.outerDistance_met, e.time_secs, e.passes, e.waypt);
}

}  // namespace aif

}  // namespace vrt
