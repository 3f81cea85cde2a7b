// World objects: the factory's choice by unit type mask, the mask names, position units,
// liveness, transforms, motion prediction and static-object placement and damage notices.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldObjectTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"

namespace {

class WorldObjects : public WorldFixture {};

// A made object the world does not own is freed by the test.
void FreeUnlessInWorld(WorldObject* object) {
  if (object != nullptr && TheObjectWorld().GetObjectByID(object->objectId) != object) delete object;
}

TEST_F(WorldObjects, FactoryChoosesTheClassByMask) {
  auto addedAs = [](ClassTag tag) {
    return [tag](GlobalLayerUnit*) -> WorldObject* {
      auto* object = new MObj();
      object->classTag = tag;
      TheObjectWorld().AddObject(object);
      return object;
    };
  };
  TheWorldObjectMakers().facility = addedAs(ClassTag::kFacility);
  TheWorldObjectMakers().balloon = addedAs(ClassTag::kBalloon);

  struct Case {
    uint32_t typeWord, kindWord;
    const char* className;  // null: fatal
    const char* fatal;
  };
  const Case cases[] = {
      {0x0, 0x400, "Facility", nullptr},
      {0x0, 0x4, "StaticObject", nullptr},
      {0x0, 0x2, "StaticObject", nullptr},
      {0x0, 0x1, "StaticObject", nullptr},
      {0x40000000, 0x0, "StaticObject", nullptr},
      {0x10000000 | 0x200000, 0x0, "StaticObject", nullptr},
      {0x80000000, 0x1000, "StaticObject", nullptr},
      {0x200000, 0x0, "WheeledVehicle", nullptr},
      {0x100000, 0x0, "TrackedVehicle", nullptr},
      {0x400000, 0x0, "RailVehicle", nullptr},
      {0x2000000, 0x0, "Balloon", nullptr},
      {0x1000000, 0x0, "dunno", nullptr},
      {0x2000, 0x0, "ShipVehicle", nullptr},
      {0x8000 | 0x4000, 0x0, "ShipVehicle", nullptr},
      {0x200, 0x0, nullptr, "WorldObjectFactory does not make Aircraft"},
      {0x2, 0x0, nullptr, "WorldObjectFactory does not make Aircraft"},
      {0x800000, 0x0, nullptr, "WorldObjectFactory does not make 'amphibious'"},
      {0x0, 0x10, nullptr, "WorldObjectFactory does not make 'weapon'"},
      {0x200000 | 0x100000, 0x0, nullptr, "WorldObjectFactory does not make ''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeWord);
    SCOPED_TRACE(c.kindWord);
    UnitTypeMask mask{c.typeWord, c.kindWord};
    WorldObject* made = nullptr;
    std::string fatal = FatalText([&] { made = WorldObjectFactory(&mask); });
    if (c.className) {
      ASSERT_NE(made, nullptr);
      EXPECT_STREQ(WorldObjectClassName(made), c.className);
      EXPECT_EQ(fatal, "");
      FreeUnlessInWorld(made);
    } else {
      EXPECT_EQ(fatal, c.fatal);
    }
  }
}

TEST_F(WorldObjects, FactoryWithoutAFacilityMakerRefusesTheMask) {
  TheWorldObjectMakers().facility = nullptr;
  UnitTypeMask mask{0, 0x400};
  EXPECT_EQ(FatalText([&] { WorldObjectFactory(&mask); }), "WorldObjectFactory does not make 'facility'");
}

TEST_F(WorldObjects, StaticObjectsAreFlaggedGivenTheirCountryAndAdded) {
  TheWorldObjectMakers().territoryCountryForStatic = [](const StaticObject&, const GlobalLayerUnit*) {
    return 4;
  };
  StaticObject* object = StaticObject::Factory();
  EXPECT_EQ(object->flags & kWorldObjectLibraryStatic, kWorldObjectLibraryStatic);
  EXPECT_EQ(object->countryIndex, 4);
  EXPECT_EQ(object->objectId & 0xFFFF0000u, 0x04010000u);
  EXPECT_EQ(TheObjectWorld().GetObjectByID(object->objectId), object);
  EXPECT_EQ(host_.calls.back(), "added StaticObject");
}

// A global-layer facility whose completion adds its member units.
struct LayerFacility : GlobalLayerUnit {
  LayerFacility() { classTag = ClassTag::kGlobalLayerFacility; }
  void FinishFacility() override {
    ++finished;
    for (GlobalLayerUnit* member : members) memberUnits.push_back(member);
  }
  std::vector<GlobalLayerUnit*> members;
  int finished = 0;
};

TEST_F(WorldObjects, GlobalLayerUnitsBecomeWorldObjectsOnce) {
  TheWorldObjectMakers().facility = [](GlobalLayerUnit* unit) -> WorldObject* {
    auto* object = new WorldObject();
    object->classTag = ClassTag::kFacility;
    object->name = unit->name;
    TheObjectWorld().AddObject(object);
    return object;
  };
  TheWorldObjectMakers().balloon = [](GlobalLayerUnit*) -> WorldObject* {
    auto* object = new MObj();
    object->classTag = ClassTag::kBalloon;
    TheObjectWorld().AddObject(object);
    return object;
  };
  UnitDefinition tent(UnitKind::kX, 0, KdString("Tent"));
  tent.category = UnitTypeMask{0x20000000, 0};
  UnitDefinition balloon(UnitKind::kX, 0, KdString("drachen"));
  balloon.category = UnitTypeMask{kBalloonType, 0};
  GlobalLayerUnit tentUnit, balloonUnit;
  tentUnit.unitData = &tent;
  balloonUnit.unitData = &balloon;
  LayerFacility field;
  field.name = "aerodrome";
  field.members = {&tentUnit, &balloonUnit};

  WorldObject* made = GlobalLayerDB::InstantiateFacility(&field);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(WorldObjectClassName(made), "Facility");
  EXPECT_EQ(field.finished, 1);
  EXPECT_STREQ(WorldObjectClassName(tentUnit.worldObject), "StaticObject");
  EXPECT_EQ(tentUnit.worldObject->name, "tent");
  EXPECT_STREQ(WorldObjectClassName(balloonUnit.worldObject), "Balloon");
  // A second request gives the same objects and completes nothing again.
  EXPECT_EQ(GlobalLayerDB::InstantiateFacility(&field), made);
  EXPECT_EQ(GlobalLayerDB::InstantiateUnit(&field), made);
  EXPECT_EQ(UpToWObj(&tentUnit), tentUnit.worldObject);
  EXPECT_EQ(field.finished, 1);

  LayerFacility bridge, bridge2;
  bridge.name = "Bridge";
  bridge2.name = "bridge2";
  EXPECT_EQ(GlobalLayerDB::InstantiateFacility(&bridge), nullptr);
  EXPECT_EQ(GlobalLayerDB::InstantiateEmptyFac(&bridge), nullptr);
  EXPECT_NE(GlobalLayerDB::InstantiateEmptyFac(&bridge2), nullptr);

  std::string fatal = FatalText([&] { GlobalLayerDB::InstantiateEmptyFac(&tentUnit); });
  EXPECT_EQ(fatal.rfind("GlobalLayerDB::InstantiateEmptyFac: received invalid glFac ptr '0x", 0), 0u)
      << fatal;
  fatal = FatalText([&] { GlobalLayerDB::InstantiateUnit(nullptr); });
  EXPECT_EQ(fatal, "InstantiateWorld: received invalid glUnit ptr '0x00000000'");

  TheWorldObjectMakers().facility = [](GlobalLayerUnit*) -> WorldObject* { return nullptr; };
  LayerFacility broken;
  broken.name = "depot";
  broken.secondName = "D1";
  EXPECT_EQ(GlobalLayerDB::InstantiateFacility(&broken), nullptr);
  EXPECT_NE(LogLines().back().find("ERROR InstantiateWorld: failed to create Facility for \tdepot\tD1"),
            std::string::npos)
      << LogLines().back();
}

TEST(UnitTypeNames, NamesOnlySingleTypes) {
  struct Case {
    uint32_t typeWord, kindWord;
    const char* name;
  };
  const Case cases[] = {
      {0x2, 0, "level_bomber"},
      {0x80000000, 0, "factory"},
      {0x800000, 0, "amphibious"},
      {0, 0x1000, "formation"},
      {0, 0x2, "runway"},
      {0x3, 0, ""},
      {0x2, 0x1, ""},
      {0, 0x6, ""},
      {0, 0, ""},
      {0x4, 0, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(UnitTypeName(UnitTypeMask{c.typeWord, c.kindWord}), c.name);
  EXPECT_STREQ(UnitTypeMaskToText(UnitTypeMask{0x2000000, 0}).CStr(), "balloon");
}

TEST(HostPositions, ConvertWithTheFlatMapScales) {
  KdVec3 metres = WorldPos{128, 160, 256}.ToMetres();
  EXPECT_NEAR(metres.x, 0.99725679236, 1e-10);
  EXPECT_DOUBLE_EQ(metres.y, 2.0);
  EXPECT_DOUBLE_EQ(metres.z, 1.0);
  EXPECT_DOUBLE_EQ(metres.w, 0.0);

  // The theatre's reference point; integers are truncated toward zero.
  WorldPos p = WorldPos::FromMetres(KdVec3{260263.0, 1.999, 5334266.67, 0});
  EXPECT_EQ(p.longitude, 41756627u);  // 260263 x 160.44012056369715 = 41756627.1
  EXPECT_EQ(p.altitude, 255);
  EXPECT_EQ(p.north, 682786133);  // 5334266.67 x 128 = 682786133.76
  HostPosition d = MetresToHostPosition(KdVec3{1.0, 1.0, -1.0, 0});
  EXPECT_DOUBLE_EQ(d.longitude, kLongitudeUnitsPerMetre);
  EXPECT_DOUBLE_EQ(d.north, -128.0);
}

TEST_F(WorldObjects, GoneDeadDyingAndDestroyed) {
  WorldObject fresh;
  EXPECT_FALSE(IsGone_WO(&fresh));
  EXPECT_TRUE(IsGone_WO(nullptr));
  EXPECT_TRUE(IsLive(&fresh));

  WorldObject dead;
  dead.flags |= kWorldObjectDead;
  EXPECT_TRUE(IsGone_WO(&dead));
  EXPECT_FALSE(IsLive(&dead));

  WorldObject gone;
  gone.flags |= kWorldObjectGone;
  EXPECT_TRUE(IsGone_WO(&gone));

  WorldObject destroyed;
  destroyed.GetDamageData()->overallDamage = kDamageStageDestroyed;
  EXPECT_TRUE(IsGone_WO(&destroyed));
  EXPECT_TRUE(destroyed.IsDestroyed());

  WorldObject dying;
  dying.objectId = 0x04010007;
  dying.flags |= kWorldObjectDying;
  size_t before = LogLines().size();
  EXPECT_TRUE(IsGone_WO(&dying));
  EXPECT_TRUE(IsGone_WO(&dying));
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), before + 2);
  EXPECT_NE(lines.back().find("\tWorldObject::IsGone_WO\t0x04010007\tWOBJ_DEAD_06"), std::string::npos);

  // A plain host object is a world object but no unit.
  EXPECT_FALSE(IsLiveUnit(&fresh));
  StaticObject building;
  EXPECT_TRUE(IsLiveUnit(&building));
}

TEST_F(WorldObjects, NewObjectsTakeTheDefaultUnitData) {
  UnitDefinition ground(UnitKind::kX, 0, KdString("groundunit"));
  ground.category = UnitTypeMask{0x40000000, 0};
  SetDefaultUnitData(&ground);
  WorldObject object;
  SetDefaultUnitData(nullptr);
  EXPECT_EQ(object.unitData, &ground);
  EXPECT_EQ(object.unitTypeMask, ground.category);
  ASSERT_NE(object.aiNotes_000C, nullptr);
  EXPECT_EQ(object.aiNotes_000C->time, 0.0);
  EXPECT_EQ(object.orientation.m[1][1], 1.0);
  EXPECT_EQ(object.damage_00FC, nullptr);
}

TEST_F(WorldObjects, TouchingObjectsHaveNoSurfaceDistance) {
  UnitDefinition five(UnitKind::kX, 0, KdString("five"));
  five.modelRadius_met = 5.0f;
  WorldObject a, b;
  a.SetUnitData(&five);
  b.SetUnitData(&five);
  a.SetPosition_met(KdVec3{0, 100, 1000, 0});
  b.SetPosition_met(KdVec3{0, 100, 1010, 0});
  EXPECT_DOUBLE_EQ(a.SurfaceDistanceTo(b), 0.0);
  b.SetPosition_met(KdVec3{0, 100, 1004, 0});
  EXPECT_DOUBLE_EQ(a.SurfaceDistanceTo(b), -6.0);
}

TEST_F(WorldObjects, LocalAndWorldCoordinatesTurnWithTheHeading) {
  WorldObject object;
  object.SetPosition_met(KdVec3{0, 50, 200, 0});
  object.SetOrientation_deg(0, 0, 90);
  EXPECT_NEAR(object.GetHeading_deg(), 90.0, 1e-12);
  KdVec3 world = object.LocalToWorld(KdVec3{0, 0, 1, 0});  // one metre ahead
  EXPECT_NEAR(world.x, 1.0, 1e-12);
  EXPECT_NEAR(world.y, 50.0, 1e-12);
  EXPECT_NEAR(world.z, 200.0, 1e-12);
  KdVec3 local = object.WorldToLocal(world);
  EXPECT_NEAR(local.x, 0.0, 1e-12);
  EXPECT_NEAR(local.z, 1.0, 1e-12);
}

TEST_F(WorldObjects, EffectsAndRefreshGoToTheHost) {
  WorldObject object;
  object.objectId = 12;
  HostEffect smoke{"fx_smoke"};
  host_.calls.clear();
  object.StartEffect(&smoke, KdVec3{1, 2, 3, 0}, 4, 1, 0);
  object.StartEffect(nullptr, KdVec3{}, -1, 0, 1);
  object.StopEffect(-1);
  object.HostRefresh();
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"effect 12 fx_smoke 4 1 0", "effect 12  -1 0 1",
                                                   "stop 12 -1", "refresh 12"}));
}

TEST(MotionPrediction, ModesTable) {
  MotionInputs in;
  in.velocity = KdVec3{10, 2, 0, 0};
  in.acceleration = KdVec3{1, 1, 0, 0};
  in.turnRate_dps = 45.0;
  struct Case {
    int mode;
    bool horizontalOnly;
    KdVec3 move, velocity;
  };
  const Case cases[] = {
      {0, false, {20, 4, 0, 0}, {10, 2, 0, 0}},
      {1, false, {22, 6, 0, 0}, {12, 4, 0, 0}},
      {1, true, {22, 0, 0, 0}, {12, 0, 0, 0}},
      {2, true, {22, 0, 0, 0}, {12, 0, 0, 0}},
      // A quarter turn to the right over the two seconds: east becomes south.
      {3, true, {0, 0, -22, 0}, {0, 0, -12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    in.horizontalOnly = c.horizontalOnly;
    KdVec3 move, velocity;
    PredictMotion(in, 2.0, c.mode, &move, &velocity);
    EXPECT_NEAR(move.x, c.move.x, 1e-9);
    EXPECT_NEAR(move.y, c.move.y, 1e-9);
    EXPECT_NEAR(move.z, c.move.z, 1e-9);
    EXPECT_NEAR(velocity.x, c.velocity.x, 1e-9);
    EXPECT_NEAR(velocity.y, c.velocity.y, 1e-9);
    EXPECT_NEAR(velocity.z, c.velocity.z, 1e-9);
  }
  // An object without acceleration moves with its velocity in every mode.
  WorldObject object;
  object.velocity = KdVec3{3, 0, 4, 0};
  KdVec3 move = object.PredictMotion(2.0, 3);
  EXPECT_DOUBLE_EQ(move.x, 6.0);
  EXPECT_DOUBLE_EQ(move.z, 8.0);
}

TEST_F(WorldObjects, DamageNoticeSwapsTheModelUnlessTheNameIsMarked) {
  DeadPlanesRecord& dead = SimulationXML().deadPlanes;
  dead.craterModelNamePrefix = "crater_";
  dead.destroyedModelNamePrefix = "dest_";
  dead.damagedModelNamePrefix = "dmg_";
  struct Case {
    const char* unitName;
    bool withModel;
    uint32_t modelFlags;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"hangar", true, 0, {"swap 7", "notice 7"}}, {"Crater_Big", true, 0, {"notice 7"}},
      {"DEST_hangar", true, 0, {"notice 7"}},      {"dmg_tent", true, 0, {"notice 7"}},
      {"hangar", true, 1, {"notice 7"}},           {"hangar", false, 0, {"notice 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitName);
    UnitDefinition unit(UnitKind::kX, 0, KdString(c.unitName));
    unit.fileName = c.unitName;
    StaticObject object;
    object.SetUnitData(&unit);
    if (c.withModel) object.model = std::make_shared<ObjectModel>(ObjectModel{3, c.modelFlags});
    host_.calls.clear();
    EXPECT_EQ(object.OnDamageModelNotice(7), 8);
    EXPECT_EQ(host_.calls, c.calls);
  }
  dead.ResetRecord(KdString("Simulation.DeadPlanes"));
}

TEST_F(WorldObjects, StaticObjectTakesItsPlaceFromAMissionUnit) {
  TheWorldObjectMakers().countryIndex = [](const KdString& name) {
    return name.Equals("Britain", kNoCase) ? 3 : -1;
  };
  StaticObject* object = StaticObject::Factory();
  object->model = std::make_shared<ObjectModel>();
  SingleUnitRecord record;
  record.iXMLID = 77;
  record.type = "hangar";
  record.country = "Britain";
  record.position = KdVec3{0, 0, 1000, 0};
  record.heading_deg = 30.0;
  object->InitFromUnitRecord(record, 0.0, 0.0);
  EXPECT_EQ(object->objectId, 77u);
  EXPECT_EQ(TheObjectWorld().GetObjectByID(77), object);
  EXPECT_EQ(object->name, "hangar");
  EXPECT_EQ(object->countryIndex, 3);
  EXPECT_NEAR(object->GetHeading_deg(), 30.0, 1e-9);
  EXPECT_EQ(object->position.north, 128000);
  EXPECT_NE(object->damage_00FC, nullptr);
  EXPECT_EQ(host_.calls.back(), "placed 77");

  WorldPos where{256, 0, 0};
  EXPECT_FALSE(object->PlaceFromRecord(nullptr, 0.0, "x"));
  EXPECT_FALSE(object->PlaceFromRecord(&where, 0.0, nullptr));
  EXPECT_TRUE(object->PlaceFromRecord(&where, 3.14159265358979323846 / 2, "tent"));
  EXPECT_EQ(object->name, "tent");
  EXPECT_EQ(object->position.north, 256);
  EXPECT_NEAR(object->GetHeading_deg(), 90.0, 1e-9);
}

}  // namespace
