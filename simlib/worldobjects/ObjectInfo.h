// Object info managers and the player-distance rule: two pieces of the world loop that decide by
// distance which objects matter. An info manager keeps, for one owner, the nearby objects of
// chosen unit types (an aircraft's gun manager holds a target and a friend manager), rebuilt once
// per interval. The player-distance rule lets effect managers far from every player skip their
// Think and leave the world.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/core/KdVec3.h"
#include "simlib/core/WorldPos.h"
#include "simlib/units/UnitEnums.h"
#include "simlib/worldobjects/TypeTests.h"

namespace vrt {

class GlobalLayerUnit;
class WorldObject;

class ObjectInfoManager : public ClassIdentity {
 public:
  virtual ~ObjectInfoManager() = default;
  // Empties the found objects.
  virtual void Clear() = 0;
  // Takes `object` into the found objects of `owner`.
  virtual void Add(WorldObject* owner, WorldObject* object) = 0;

  // Once the world time (1/256 s) reaches the next rebuild time: advances it by one interval and
  // refills the list with every live object of the wanted types within range of the owner.
  void Rebuild(WorldObject* owner);

  int32_t nextRebuild = 0;  // world time in 1/256 s
  int32_t interval = 1280;  // 1/256 s: 5 s
  double range = 3000.0;    // metres
  UnitTypeMask typeMask{0x3FF, 0};
  uint8_t ignoreStatic = 0;
  std::vector<WorldObject*> found;
};

class TargetInfoManager : public ObjectInfoManager {
 public:
  TargetInfoManager() { classTag = ClassTag::kTargetInfoManager; }
  void Clear() override { found.clear(); }
  void Add(WorldObject* /*owner*/, WorldObject* object) override { found.push_back(object); }
};

class FriendInfoManager : public ObjectInfoManager {
 public:
  FriendInfoManager() { classTag = ClassTag::kFriendInfoManager; }
  void Clear() override { found.clear(); }
  void Add(WorldObject* /*owner*/, WorldObject* object) override { found.push_back(object); }
};

// What the rules ask of aircraft and of the host's global layer. Empty hooks answer: never out of
// action, no global-layer units.
struct ObjectInfoServices {
  std::function<bool(WorldObject& aircraft)> isOutOfAction;
  // The host's spatial search of the global layer: `visit` for each unit near the point, with its
  // position.
  std::function<void(const KdVec3& point, double radius,
                     const std::function<void(GlobalLayerUnit* unit, const WorldPos& position)>& visit)>
      globalLayerSearch;
};
ObjectInfoServices& TheObjectInfoServices();

// The player-flagged world object nearest to the point and strictly closer than radius, or null.
// The world's player object answers alone when it carries the flag; otherwise the global layer
// is searched.
WorldObject* FindPlayerNear(const KdVec3& point, double radius);
// Whether an effect manager may skip its Think this step: no player within 30 km. The object has
// then been removed from the world.
bool WorldCanSkipThink(WorldObject& object);

}  // namespace vrt
