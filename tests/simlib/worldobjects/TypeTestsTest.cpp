// The type tests: exact class identities, the composite tests as one table, and the unit data
// kinds.
#include <gtest/gtest.h>

#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldObject.h"

using namespace vrt;

namespace {

struct Tagged {
  ClassTag classTag;
};

struct CompositeCase {
  ClassTag tag;
  bool moving;
  bool unit;
  bool worldObject;
};

TEST(TypeTests, CompositeTestsAcceptTheirListedClassesOnly) {
  const CompositeCase cases[] = {
      {ClassTag::kAircraft, true, true, true},
      {ClassTag::kBalloon, true, true, true},
      {ClassTag::kStaticObject, false, true, true},
      {ClassTag::kFacility, false, false, true},
      {ClassTag::kGenericVehicle, true, true, true},
      {ClassTag::kWheeledVehicle, true, true, true},
      {ClassTag::kTrackedVehicle, true, true, true},
      {ClassTag::kShipVehicle, true, true, true},
      {ClassTag::kRailVehicle, true, true, true},
      {ClassTag::kGroundFormation, true, false, true},
      {ClassTag::kGenericFormation, true, false, true},
      {ClassTag::kHostMObj, true, false, true},
      {ClassTag::kFacilityUnit, false, true, true},
      {ClassTag::kAirbaseObject, false, false, true},
      {ClassTag::kBombObject, false, false, true},
      {ClassTag::kRocketObject, false, false, true},
      {ClassTag::kBulletObject, false, false, true},
      {ClassTag::kHostWorldObject, false, false, true},
      {ClassTag::kDynamicObject, false, false, true},
      {ClassTag::kDamagePartObject, false, false, true},
      {ClassTag::kEffectMgr, false, false, true},
      // Not world objects until instantiated, or never.
      {ClassTag::kHostFacility, false, false, false},
      {ClassTag::kHostStaticObject, false, false, false},
      {ClassTag::kGlobalLayerUnit, false, false, false},
      {ClassTag::kGlobalLayerFacility, false, false, false},
      {ClassTag::kBomberStation, false, false, false},
      {ClassTag::kBailoutObject, false, false, false},
      {ClassTag::kAIPilot, false, false, false},
  };
  for (const CompositeCase& c : cases) {
    Tagged object{c.tag};
    SCOPED_TRACE(static_cast<int>(c.tag));
    EXPECT_EQ(CAST::isaMovingObject(&object) == &object, c.moving);
    EXPECT_EQ(CAST::isaUnit(&object) == &object, c.unit);
    EXPECT_EQ(CAST::isaWorldObject(&object) == &object, c.worldObject);
  }
}

TEST(TypeTests, TestsAreExactAndNullFailsEveryTest) {
  Tagged hostStatic{ClassTag::kHostStaticObject};
  Tagged hostFacility{ClassTag::kHostFacility};
  Tagged formUp{ClassTag::kAirWaypointRecord};
  Tagged globalFacility{ClassTag::kGlobalLayerFacility};
  Tagged target{ClassTag::kTargetInfoManager};
  Tagged escort{ClassTag::kTacticsEscort};

  EXPECT_EQ(CAST::isaStaticObject(&hostStatic), nullptr);
  EXPECT_EQ(CAST::isaFacility(&hostFacility), nullptr);
  EXPECT_EQ(CAST::isaTacticsWaypoint(&formUp), &formUp);
  EXPECT_EQ(CAST::isaTacticsFormUpF(&formUp), &formUp);
  EXPECT_EQ(CAST::isaTactics(&formUp), nullptr);
  EXPECT_EQ(CAST::isaTactics(&escort), &escort);
  EXPECT_EQ(CAST::isaTacticsA2A(&escort), nullptr);
  EXPECT_EQ(CAST::isaGlobalLayerUnit(&globalFacility), &globalFacility);
  EXPECT_EQ(CAST::isaGlobalLayerFacility(&globalFacility), &globalFacility);
  EXPECT_EQ(CAST::isaObjectInfoManager(&target), &target);
  EXPECT_EQ(CAST::isaFriendInfoManager(&target), nullptr);

  Tagged* none = nullptr;
  EXPECT_EQ(CAST::isaRocketObject(none), nullptr);
  EXPECT_EQ(CAST::isaWorldObject(none), nullptr);
  EXPECT_EQ(CAST::isaAircraft(none), nullptr);
  EXPECT_EQ(CAST::isaUnitDataX(static_cast<UnitDefinition*>(nullptr)), nullptr);
}

TEST(TypeTests, LibraryStaticObjectPassesItsOwnTestsNotTheHosts) {
  StaticObject object;
  EXPECT_EQ(object.classTag, ClassTag::kStaticObject);
  EXPECT_EQ(CAST::isaStaticObject(&object), &object);
  EXPECT_NE(CAST::isaUnit(&object), nullptr);
  EXPECT_NE(CAST::isaWorldObject(&object), nullptr);
  EXPECT_EQ(CAST::isaMovingObject(&object), nullptr);
  MObj moving;
  EXPECT_NE(CAST::isaMovingObject(&moving), nullptr);
  EXPECT_EQ(CAST::isaUnit(&moving), nullptr);
}

TEST(TypeTests, UnitDataKinds) {
  struct Case {
    UnitKind kind;
    bool aircraft, vehicle, container, x;
  };
  const Case cases[] = {
      {UnitKind::kX, false, false, false, true},
      {UnitKind::kContainer, false, false, true, true},
      {UnitKind::kVehicle, false, true, true, true},
      {UnitKind::kAircraft, true, false, true, true},
  };
  for (const Case& c : cases) {
    UnitDefinition unit(c.kind, 0, KdString("u"));
    EXPECT_EQ(CAST::isaUnitDataAircraft(&unit) != nullptr, c.aircraft);
    EXPECT_EQ(CAST::isaUnitDataVehicle(&unit) != nullptr, c.vehicle);
    EXPECT_EQ(CAST::isaUnitDataContainer(&unit) != nullptr, c.container);
    EXPECT_EQ(CAST::isaUnitDataX(&unit) != nullptr, c.x);
  }
}

}  // namespace
