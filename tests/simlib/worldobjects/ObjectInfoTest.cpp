// Object info managers (rebuild timing and the rules of the list) and the player-distance rule.
#include "simlib/worldobjects/ObjectInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WorldObjectTestSupport.h"

namespace {

KdVec3 V(double x, double y, double z) { return KdVec3{x, y, z, 0.0}; }

class ObjectInfoFixture : public WorldFixture {
 protected:
  WorldObject* Make(ClassTag tag, UnitTypeMask mask, const KdVec3& at, uint32_t flags = 0) {
    WorldObject* object = ObjectFactory(tag);
    object->unitTypeMask = mask;
    object->SetPosition_met(at);
    TheObjectWorld().AddObject(object);
    object->flags |= flags;
    return object;
  }

  static bool Holds(const ObjectInfoManager& m, const WorldObject* o) {
    return std::find(m.found.begin(), m.found.end(), o) != m.found.end();
  }
};

TEST_F(ObjectInfoFixture, RebuildsOncePerIntervalAndCatchesUp) {
  TargetInfoManager m;
  EXPECT_EQ(CAST::isaObjectInfoManager(&m), &m);
  WorldObject* owner = Make(ClassTag::kAircraft, {0x10, 0}, V(0, 0, 0));
  WorldObject* other = Make(ClassTag::kAircraft, {0x10, 0}, V(100, 0, 0));
  m.nextRebuild = 1280;
  m.found = {owner};  // a stale entry shows whether the list was rebuilt
  struct Step {
    uint32_t time;
    bool rebuilt;
    int32_t next;
  } steps[] = {
      {1000, false, 1280}, {1280, true, 2560}, {2000, false, 2560}, {9000, true, 3840}, {9000, true, 5120}};
  for (const Step& s : steps) {
    TheObjectWorld().timeCounter = s.time;
    m.found = {owner};
    m.Rebuild(owner);
    EXPECT_EQ(Holds(m, other), s.rebuilt) << s.time;
    EXPECT_EQ(m.nextRebuild, s.next) << s.time;
  }
}

TEST_F(ObjectInfoFixture, TheListTakesLiveObjectsOfTheWantedTypesInRange) {
  FriendInfoManager m;  // the gun manager's set-up: 3000 m, types 0x3FF, statics taken
  WorldObject* owner = Make(ClassTag::kAircraft, {0x10, 0}, V(1000, 500, 1000));
  WorldObject* outOfAction = nullptr;
  struct Case {
    const char* what;
    ClassTag tag;
    UnitTypeMask mask;
    KdVec3 offset;
    uint32_t flags;
    bool taken;
  } cases[] = {
      {"fighter near", ClassTag::kAircraft, {0x10, 0}, V(100, 0, 0), 0, true},
      {"exactly at the range", ClassTag::kAircraft, {0x2, 0}, V(3000, 0, 0), 0, true},
      {"a millimetre beyond", ClassTag::kAircraft, {0x2, 0}, V(3000.007, 0, 0), 0, false},
      {"height counts", ClassTag::kAircraft, {0x2, 0}, V(2000, 2300, 0), 0, false},
      {"other types", ClassTag::kShipVehicle, {0x1000, 0}, V(10, 0, 0), 0, false},
      {"gone", ClassTag::kAircraft, {0x10, 0}, V(10, 0, 0), kWorldObjectGone, false},
      {"dead", ClassTag::kAircraft, {0x10, 0}, V(10, 0, 0), kWorldObjectDead, false},
      {"dying", ClassTag::kAircraft, {0x10, 0}, V(10, 0, 0), kWorldObjectDying, false},
      {"effect manager", ClassTag::kEffectMgr, {0x3FF, 0}, V(10, 0, 0), 0, false},
      {"out of action", ClassTag::kAircraft, {0x10, 0}, V(20, 0, 0), 0, false},
      {"static object", ClassTag::kStaticObject, {0x1, 0}, V(10, 0, 0), kWorldObjectLibraryStatic, true},
  };
  std::vector<std::pair<const Case*, WorldObject*>> made;
  for (const Case& c : cases) {
    WorldObject* o = Make(c.tag, c.mask, owner->GetPosition_met() + c.offset, c.flags);
    made.push_back({&c, o});
    if (std::string(c.what) == "out of action") outOfAction = o;
  }
  TheObjectInfoServices().isOutOfAction = [&](WorldObject& a) { return &a == outOfAction; };
  TheObjectWorld().timeCounter = 0;
  m.Rebuild(owner);
  EXPECT_FALSE(Holds(m, owner));
  for (const auto& [c, o] : made) EXPECT_EQ(Holds(m, o), c->taken) << c->what;

  // With the ignore-static byte the library's statics stay out.
  m.ignoreStatic = 1;
  m.nextRebuild = 0;
  m.Rebuild(owner);
  EXPECT_FALSE(Holds(m, made.back().second));
  EXPECT_EQ(m.found.size(), 2u);
}

TEST_F(ObjectInfoFixture, EffectsFarFromThePlayerSkipTheirThinkAndLeave) {
  WorldObject* player = Make(ClassTag::kAircraft, {0x10, 0}, V(0, 0, 0), kWorldObjectPlayer);
  TheObjectWorld().SetPlayerObject(player);
  WorldObject* nearEffect = Make(ClassTag::kEffectMgr, {}, V(0, 0, 29999));
  WorldObject* farEffect = Make(ClassTag::kEffectMgr, {}, V(0, 0, 30000));  // north: exact in host units
  EXPECT_FALSE(WorldCanSkipThink(*nearEffect));
  EXPECT_EQ(TheObjectWorld().GetObjectByID(nearEffect->objectId), nearEffect);
  EXPECT_TRUE(WorldCanSkipThink(*farEffect));
  EXPECT_EQ(TheObjectWorld().GetObjectByID(farEffect->objectId), nullptr);
  EXPECT_FALSE(WorldCanSkipThink(*player));  // the player itself never skips
}

TEST_F(ObjectInfoFixture, WithoutAFlaggedPlayerTheGlobalLayerIsSearched) {
  WorldObject* player = Make(ClassTag::kAircraft, {0x10, 0}, V(0, 0, 0));  // flag lost
  TheObjectWorld().SetPlayerObject(player);
  WorldObject* flagged = Make(ClassTag::kStaticObject, {}, V(0, 0, 0), kWorldObjectPlayer);
  WorldObject* plain = Make(ClassTag::kStaticObject, {}, V(0, 0, 0));
  GlobalLayerUnit a, b, c, d;
  a.worldObject = flagged;
  b.worldObject = flagged;
  c.worldObject = plain;  // no player flag
  d.classTag = ClassTag::kNone;
  d.worldObject = flagged;  // no global-layer unit
  int searches = 0;
  TheObjectInfoServices().globalLayerSearch =
      [&](const KdVec3&, double, const std::function<void(GlobalLayerUnit*, const WorldPos&)>& visit) {
        ++searches;
        visit(&c, WorldPos::FromMetres(V(10, 0, 0)));
        visit(&d, WorldPos::FromMetres(V(20, 0, 0)));
        visit(&a, WorldPos::FromMetres(V(500, 0, 0)));
        visit(&b, WorldPos::FromMetres(V(300, 0, 0)));
      };
  EXPECT_EQ(FindPlayerNear(V(0, 0, 0), 1000), flagged);
  EXPECT_EQ(FindPlayerNear(V(0, 0, 0), 299), nullptr);
  EXPECT_EQ(searches, 2);
  // A flagged player answers alone: no search.
  player->flags |= kWorldObjectPlayer;
  EXPECT_EQ(FindPlayerNear(V(0, 0, 999), 1000), player);
  EXPECT_EQ(FindPlayerNear(V(0, 0, 1000), 1000), nullptr);
  EXPECT_EQ(searches, 2);
}

}  // namespace
