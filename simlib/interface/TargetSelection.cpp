/*
 * Picks the player's target and hands its object id to the holder, which keeps the selection.
 * Direct selection, the last shooter and cycling all start from the world's player aircraft and
 * change nothing without one. Cycling walks the pilot's neighbour list and filters it with the
 * same visibility test that is offered for the scope, then with side and condition. A refused last
 * shooter is explained through the pilot's instructor text.
 */
#include "simlib/interface/TargetSelection.h"

#include <cmath>

#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/interface/ScopeGeometry.h"
#include "simlib/prep/Facility.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr uint32_t kKindNoncombatant = 1;

Aircraft* PlayerAircraft() {
  return static_cast<Aircraft*>(CAST::isaAircraft(TheObjectWorld().GetPlayerObject().first));
}

void Respond(Aircraft& player, const char* text) {
  // The answer is dropped when the aircraft's ai is not a FullAIPilot.
  if (auto* pilot = dynamic_cast<FullAIPilot*>(player.ai.get())) pilot->instructor.SetResponseText(text);
}

bool FacilityHidesLabel(const WorldObject& object) {
  // Id 0 means the object belongs to no facility, so there is nothing to look up.
  if (object.facilityId == 0) return false;
  const auto* facility =
      static_cast<const Facility*>(CAST::isaFacility(TheObjectWorld().GetObjectByID(object.facilityId)));
  return facility && facility->state.HasMember("noLabel");
}

// An enemy or friend the player may select.
bool IsCandidate(Aircraft& player, WorldObject* object, bool friendly, const TargetHolder& holder) {
  // The kind word may be 0 or the noncombatant bit alone; an airbase, kind 4, cannot be selected.
  // The null test must come first, as the rest reads the object.
  if (!object || (object->unitTypeMask.high & ~kKindNoncombatant) != 0 || IsGone_WO(object)) return false;
  if (auto* aircraft = static_cast<Aircraft*>(CAST::isaAircraft(object));
      aircraft && aircraft->IsOutOfAction())
    return false;
  // Category and range are the display's current ones, so changing either changes what cycling can
  // reach.
  if (!IsShownOnScope(player, *object, holder.TacCategory(), holder.TacRange_met())) return false;
  return TheObjectWorld().SameSide(player, *object) == friendly;
}

}  // namespace

bool IsShownOnScope(const Aircraft& player, WorldObject& object, int32_t category, double range) {
  if (!IsLiveUnit(&object) || !InTacCategory(category, object) || FacilityHidesLabel(object)) return false;
  const KdVec3 d = object.GetPosition_met() - player.GetPosition_met();
  // Height does not count: 3000 m along x and 4000 m along z is 5000 m, however far apart the
  // altitudes are.
  if (std::sqrt(d.x * d.x + d.z * d.z) > range) return false;
  return CloudDensityBetween(player.GetPosition_met(), object.GetPosition_met()) <= 0.875;
}

void SetSelectedTarget(TargetHolder& holder, WorldObject* object) {
  // Without a player aircraft even a null object leaves the old selection in place.
  if (!PlayerAircraft()) return;
  holder.StoreSelectedTarget(object ? object->objectId : 0);
}

void SelectLastShooter(TargetHolder& holder) {
  Aircraft* player = PlayerAircraft();
  if (!player) return;
  // Missing notes are treated like an aircraft that was never hit.
  const uint32_t id = player->aiNotes_000C ? player->aiNotes_000C->lastHitByID : 0;
  if (id == 0) return Respond(*player, "Last shooter - never been shot");
  WorldObject* shooter = TheObjectWorld().GetObjectByID(id);
  if (!shooter) return Respond(*player, "Last shooter - not available");
  if (!CAST::isaAircraft(shooter)) return Respond(*player, "Last shooter - not an aircraft");
  // Tested before the side, so that the player's own aircraft gets its own message. Each refusal
  // leaves the earlier selection as it was.
  if (shooter == player) return Respond(*player, "Last shooter - your own gunner");
  if (TheObjectWorld().SameSide(*player, *shooter)) return Respond(*player, "Last shooter - your own side");
  SetSelectedTarget(holder, shooter);
}

void CycleTarget(TargetHolder& holder, bool friendly, bool forward) {
  Aircraft* player = PlayerAircraft();
  auto* pilot = player ? dynamic_cast<FullAIPilot*>(player->ai.get()) : nullptr;
  if (!pilot || !holder.HasTacDisplay()) return;
  const NeighbourList<AINeighbourObject>& list = pilot->neighbours.neighbourObjects;
  ObjectWorld& world = TheObjectWorld();
  const uint32_t selected = holder.SelectedTarget();
  // Places in the list; -1 before the first, Count() past the last.
  const int count = list.Count();
  int current = -1;
  // A selection that is not in the list, or whose object no longer exists, leaves current at -1,
  // and the walk starts afresh.
  for (int i = 0; i < count && selected != 0; ++i)
    if (list[static_cast<size_t>(i)].objectID == selected && world.GetObjectByID(selected)) current = i;
  const int step = forward ? 1 : -1;
  // With five entries and the third selected (index 2), forward starts at 3 and backward at 1.
  // With no current entry forward starts at 0 and backward at 4.
  const int start = current >= 0 ? current + step : (forward ? 0 : count - 1);
  for (int i = start;; i += step) {
    // There is no wrap-around: leaving the list, at once if it is empty, clears the selection, and
    // the next call enters it from the end that suits its direction.
    if (i < 0 || i >= count) {
      holder.StoreSelectedTarget(0);
      return;
    }
    if (i == current) return;
    WorldObject* object = world.GetObjectByID(list[static_cast<size_t>(i)].objectID);
    if (IsCandidate(*player, object, friendly, holder)) {
      holder.StoreSelectedTarget(object->objectId);
      return;
    }
  }
}

}  // namespace vrt
