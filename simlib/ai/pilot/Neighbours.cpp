// The neighbour survey: the world's objects within vision range of the aircraft, filtered by
// kind, size, side and cloud, into the three range-sorted lists.
#include "simlib/ai/pilot/Neighbours.h"

#include <algorithm>
#include <atomic>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/Facility.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// An object flag the host sets on objects that are never to be listed.
constexpr uint32_t kNeverListed = 0x80;
// The model radius at which an object is seen out to the full vision range.
constexpr double kReferenceRadius_met = 7.5;
// Dense cloud hides an object.
constexpr double kOpaqueCloud = 0.99;
// The search kind of the survey.
constexpr int32_t kSurveyKind = 3;

bool IsBridge(const WorldObject& object) {
  const Facility* facility = CAST::isaFacility(&object) ? static_cast<const Facility*>(&object) : nullptr;
  return facility && facility->state.entry && facility->state.entry->type.Equals("bridge", kNoCase);
}

bool ClearOfCloud(const KdVec3& a, const KdVec3& b) { return CloudDensityBetween(a, b) <= kOpaqueCloud; }

}  // namespace

double NeighbourLists::AlertRadius_met(const Aircraft& self) {
  if (!self.ai || self.ai->CurrentTactic() != TACS_TAKEOFF || self.ai->CurrentTacticState() != kTakeoffAlert)
    return 0.0;
  double radius = 50.0;
  if (self.afr && self.afr->route.waypoints.size() > 0) {
    const double outer = self.afr->route.waypoints[0]->outerDistance_met;
    if (outer != kUnsetDouble && outer < radius) radius = outer;
  }
  return radius;
}

bool NeighbourLists::Scan(const Aircraft& self, double worldTime, NeighbourIds* ids) {
  if (self.waitingToTakeOff) return false;
  const uint32_t id = self.objectId;
  if (worldTime < DueTime(id)) return false;
  nextNeighbourScan += kScanPeriod_secs;
  // A pilot that has not surveyed for a long while (a late flight, a long wait for take-off)
  // takes up its place in the cycle at once rather than surveying every step until it catches up.
  while (DueTime(id) <= worldTime) nextNeighbourScan += kScanPeriod_secs;
  Survey(self, worldTime);
  // Into the room the last survey's ids left.
  if (ids) ids->Refill(neighbourObjects, [](const AINeighbourObject& e) { return e.objectID; });
  return true;
}

void NeighbourLists::Survey(const Aircraft& self, double worldTime) {
  const AIRecord& ai = SimulationXML().ai;
  // The lists' gatherers keep their room from one survey to the next, on each thread: pilots
  // thinking side by side survey at once.
  thread_local Context context;
  context.objects.clear();
  context.facilities.clear();
  context.flights.clear();
  context.flightsListed.clear();
  context.self = &self;
  context.worldTime = worldTime;
  context.alertRadius_met = AlertRadius_met(self);
  context.maxRange_met = SettingOr(ai.vis.maxRange_met, 5000.0);
  context.collisionRange_met = SettingOr(ai.COLLISION_RANGE_met, 500.0);
  // Found through the world's spatial index (the filter moves nothing), in the walk's order.
  thread_local std::vector<WorldObject*> found;
  TheObjectWorld().ObjectsInRadius(self.GetPosition_met(), context.maxRange_met, found);
  // Each object's notes, which the filter stamps, are asked of the memory a few objects ahead.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < found.size(); ++i) {
    if (i + kAhead < found.size())
      if (const AiNotes* notes = found[i + kAhead]->aiNotes_000C.get()) __builtin_prefetch(notes, 1);
    Consider(found[i], &context, kSurveyKind);
  }
  // Sorted once at the end rather than inserted one by one: a crowded sky would cost the square
  // of its count.
  neighbourObjects.Refill(context.objects);
  neighbourFlights.Refill(context.flights);
  neighbourFacilities.Refill(context.facilities);
}

void NeighbourLists::Consider(WorldObject* object, void* contextPointer, int32_t /*kind*/) {
  if (object == nullptr) return;
  Context& c = *static_cast<Context*>(contextPointer);
  const Aircraft& self = *c.self;
  // The own aircraft is never its own neighbour, live or not.
  if (object == &self || (IsLiveUnit(object) && (object->flags & kNeverListed) != 0)) return;
  // Every pilot of the step stamps the same time: those thinking side by side may stamp one
  // object at once.
  if (object->aiNotes_000C)
    std::atomic_ref<double>(object->aiNotes_000C->time).store(c.worldTime, std::memory_order_relaxed);

  const KdVec3 own = self.GetPosition_met();
  const KdVec3 there = object->GetPosition_met();
  const double d = own.DistanceTo(there);
  const uint32_t low = object->unitTypeMask.low, high = object->unitTypeMask.high;
  const bool airbase = low == 0 && high == 4;
  const bool pureNoncombatant = low == 0 && high == 1;
  const double radius = object->unitData ? object->unitData->modelRadius_met : 0.0;
  bool accepted = (airbase || (high & ~1u) == 0) && !CAST::isaEffectMgr(object) &&
                  (!pureNoncombatant || d <= 4.0 * c.collisionRange_met) &&
                  d <= c.maxRange_met * (radius / kReferenceRadius_met) && ClearOfCloud(own, there);
  const Aircraft* aircraft = CAST::isaAircraft(object) ? static_cast<const Aircraft*>(object) : nullptr;
  if (!accepted && aircraft && !TheObjectWorld().SameSide(self, *object) && d <= c.alertRadius_met)
    accepted = ClearOfCloud(own, there);

  if (accepted) {
    c.objects.push_back({d, object->objectId, 0});
    // A flight keeps the range of its member found first. The flights already listed are looked
    // up by their records, kept sorted: a crowded sky's hundreds of flights, each compared with
    // every member found, cost the product of the two. A flight's members mostly follow each other.
    if (aircraft && aircraft->afr && (c.flights.empty() || c.flights.back().afr != aircraft->afr)) {
      const auto at = std::lower_bound(c.flightsListed.begin(), c.flightsListed.end(), aircraft->afr);
      if (at == c.flightsListed.end() || *at != aircraft->afr) {
        c.flightsListed.insert(at, aircraft->afr);
        c.flights.push_back({d, aircraft->afr, 0});
      }
    }
  }
  if (CAST::isaFacility(object) && !IsBridge(*object)) c.facilities.push_back({d, object->objectId, 0});
}

std::vector<uint32_t> NeighbourLists::ObjectIds() const {
  std::vector<uint32_t> ids;
  ids.reserve(static_cast<size_t>(neighbourObjects.Count()));
  for (const AINeighbourObject& entry : neighbourObjects) ids.push_back(entry.objectID);
  return ids;
}

void NeighbourLists::RemoveAll() {
  neighbourObjects.RemoveAll();
  neighbourFlights.RemoveAll();
  neighbourFacilities.RemoveAll();
}

}  // namespace vrt
