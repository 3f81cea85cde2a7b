#include "simlib/worldobjects/ObjectInfo.h"

#include <limits>

#include "simlib/core/HookTable.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kPlayerRange_met = 30000.0;

struct RebuildWalk {
  ObjectInfoManager* manager;
  WorldObject* owner;
};

bool SharesType(const UnitTypeMask& a, const UnitTypeMask& b) {
  return (a.low & b.low) != 0 || (a.high & b.high) != 0;
}

void Consider(WorldObject* object, void* context, int32_t /*kind*/) {
  const RebuildWalk& walk = *static_cast<RebuildWalk*>(context);
  ObjectInfoManager& m = *walk.manager;
  if (object == walk.owner || !SharesType(object->unitTypeMask, m.typeMask) || IsGone_WO(object) ||
      CAST::isaEffectMgr(object))
    return;
  const ObjectInfoServices& services = TheObjectInfoServices();
  if (CAST::isaAircraft(object) && services.isOutOfAction && services.isOutOfAction(*object)) return;
  if (m.ignoreStatic != 0 && (object->flags & kWorldObjectLibraryStatic) != 0) return;
  if ((object->GetPosition_met() - walk.owner->GetPosition_met()).Length() <= m.range)
    m.Add(walk.owner, object);
}

}  // namespace

ObjectInfoServices& TheObjectInfoServices() { return CurrentTable<ObjectInfoServices>::Get(); }

void ObjectInfoManager::Rebuild(WorldObject* owner) {
  ObjectWorld& world = TheObjectWorld();
  if (nextRebuild > static_cast<int32_t>(world.timeCounter)) return;
  nextRebuild += interval;
  Clear();
  if (owner == nullptr) return;
  // Every object in play, whatever its distance; the range test is the manager's own.
  RebuildWalk walk{this, owner};
  world.ForEachObjectInRadius(owner->GetPosition_met(), std::numeric_limits<double>::infinity(), &Consider,
                              &walk, 0);
}

WorldObject* FindPlayerNear(const KdVec3& point, double radius) {
  const auto [player, flagged] = TheObjectWorld().GetPlayerObject();
  if (player != nullptr && flagged)
    return player->GetPosition_met().DistanceTo(point) < radius ? player : nullptr;
  double best = radius;
  WorldObject* bestObject = nullptr;
  const ObjectInfoServices& services = TheObjectInfoServices();
  if (!services.globalLayerSearch) return nullptr;
  services.globalLayerSearch(point, radius, [&](GlobalLayerUnit* unit, const WorldPos& position) {
    if (!CAST::isaGlobalLayerUnit(unit)) return;
    WorldObject* object = CAST::isaWorldObject(unit->worldObject);
    if (object == nullptr || !object->IsPlayer()) return;
    const double d = position.ToMetres().DistanceTo(point);
    if (d < best) {
      best = d;
      bestObject = object;
    }
  });
  return bestObject;
}

bool WorldCanSkipThink(WorldObject& object) {
  if (object.IsPlayer()) return false;
  if (FindPlayerNear(object.GetPosition_met(), kPlayerRange_met) != nullptr) return false;
  TheObjectWorld().RemoveObject(&object);
  return true;
}

}  // namespace vrt
