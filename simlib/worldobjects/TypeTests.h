// Type tests: the library tells the classes of objects apart, host and library classes alike, by
// the one class identity every such object carries. Each test answers the object itself when it
// passes and null when it does not, so a caller tests and uses the result in one step.
//
// Tests are exact: an object passes only when its identity is the very class of the test (or one
// of the classes the test lists), never for a class derived from it. A library class never passes
// the test of the host class it stands beside, and the reverse.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vrt {

class UnitDefinition;

// Class identities. Host classes are the classes the host world owns; library classes are ours.
enum class ClassTag : uint16_t {
  kNone = 0,
  // Host world-object classes.
  kHostWorldObject,
  kHostMObj,
  kHostStaticObject,
  kGenericVehicle,
  kWheeledVehicle,
  kTrackedVehicle,
  kShipVehicle,
  kRailVehicle,
  kBailoutObject,
  kBombObject,
  kRocketObject,
  kBulletObject,
  kHostFacility,
  kFacilityUnit,
  kDynamicObject,
  kDamagePartObject,
  kGroundFormation,
  kGenericFormation,
  kAirbaseObject,
  kEffectMgr,
  kGlobalLayerUnit,
  kGlobalLayerFacility,
  kBomberStation,
  // Other host classes.
  kObjectEvent,
  kSkippedEvent,
  kGunTurretObject,
  kUIOverlayItem,
  kTargetInfoManager,
  kFriendInfoManager,
  kDamagePartModel,
  kHostPhysics,
  kGame,
  kHostFrameWork,
  kHostPlayerUI,
  // Library classes.
  kAircraft,
  kBalloon,
  kStaticObject,
  kFacility,
  kPhysPlane,
  kPlayerUI,
  kAIPilot,
  kTacticsBase,
  kTacticsA2A,
  kTacticsA2AD,
  kTacticsA2AF,
  kTacticsA2S,
  kTacticsEndGame,
  kTacticsEscort,
  kTacticsFollower,
  kTacticsGoHome,
  kTacticsLand,
  kTacticsTakeoff,
  kTacticsTransitF,
  // The waypoint and form-up tactics carry the identity of the waypoint record they begin with.
  kAirWaypointRecord,
  kDamageRulesRecord,
};

// The class identity of an object that the type tests look at. Constructors set it; a derived
// constructor overwrites its base's.
struct ClassIdentity {
  ClassTag classTag = ClassTag::kNone;
};

// The type tests. Every test takes any pointer to a type with a `classTag` member and returns it
// unchanged or null; a null pointer fails every test.
#define DRAV_CAST_TEST(name, ...)        \
  template <class T>                     \
  static T* name(T* object) {            \
    return Match(object, {__VA_ARGS__}); \
  }

struct CAST {
  template <class T>
  static T* Match(T* object, std::initializer_list<ClassTag> tags) {
    if (object == nullptr) return nullptr;
    for (ClassTag tag : tags)
      if (object->classTag == tag) return object;
    return nullptr;
  }

  // Host classes.
  DRAV_CAST_TEST(isaBombObject, ClassTag::kBombObject)
  DRAV_CAST_TEST(isaBomberStation, ClassTag::kBomberStation)
  DRAV_CAST_TEST(isaBulletObject, ClassTag::kBulletObject)
  DRAV_CAST_TEST(isaRocketObject, ClassTag::kRocketObject)
  DRAV_CAST_TEST(isaEffectMgr, ClassTag::kEffectMgr)
  DRAV_CAST_TEST(isaFacilityUnit, ClassTag::kFacilityUnit)
  DRAV_CAST_TEST(isaGroundFormation, ClassTag::kGroundFormation)
  DRAV_CAST_TEST(isaFormationObject, ClassTag::kGroundFormation, ClassTag::kGenericFormation)
  DRAV_CAST_TEST(isaGlobalLayerFacility, ClassTag::kGlobalLayerFacility)
  DRAV_CAST_TEST(isaGlobalLayerUnit, ClassTag::kGlobalLayerUnit, ClassTag::kGlobalLayerFacility)
  DRAV_CAST_TEST(isaObjectEvent, ClassTag::kObjectEvent)
  DRAV_CAST_TEST(isaSkippedEvent, ClassTag::kSkippedEvent)
  DRAV_CAST_TEST(isaGunTurretObject, ClassTag::kGunTurretObject)
  DRAV_CAST_TEST(isaUIOverlayItem, ClassTag::kUIOverlayItem)
  DRAV_CAST_TEST(isaTargetInfoManager, ClassTag::kTargetInfoManager)
  DRAV_CAST_TEST(isaFriendInfoManager, ClassTag::kFriendInfoManager)
  DRAV_CAST_TEST(isaObjectInfoManager, ClassTag::kTargetInfoManager, ClassTag::kFriendInfoManager)
  DRAV_CAST_TEST(isaDamagePartModel, ClassTag::kDamagePartModel)
  DRAV_CAST_TEST(isaHostPhysics, ClassTag::kHostPhysics)
  DRAV_CAST_TEST(isaGame, ClassTag::kGame)
  DRAV_CAST_TEST(isaHostFrameWork, ClassTag::kHostFrameWork)
  DRAV_CAST_TEST(isaHostPlayerUI, ClassTag::kHostPlayerUI)

  // Library classes.
  DRAV_CAST_TEST(isaAircraft, ClassTag::kAircraft)
  DRAV_CAST_TEST(isaBalloon, ClassTag::kBalloon)
  DRAV_CAST_TEST(isaStaticObject, ClassTag::kStaticObject)
  DRAV_CAST_TEST(isaFacility, ClassTag::kFacility)
  DRAV_CAST_TEST(isaPhysPlane, ClassTag::kPhysPlane)
  DRAV_CAST_TEST(isaAIPilot, ClassTag::kAIPilot)
  DRAV_CAST_TEST(isaTacticsA2A, ClassTag::kTacticsA2A)
  DRAV_CAST_TEST(isaTacticsA2AD, ClassTag::kTacticsA2AD)
  DRAV_CAST_TEST(isaTacticsA2AF, ClassTag::kTacticsA2AF)
  DRAV_CAST_TEST(isaTacticsA2S, ClassTag::kTacticsA2S)
  DRAV_CAST_TEST(isaTacticsEndGame, ClassTag::kTacticsEndGame)
  DRAV_CAST_TEST(isaTacticsEscort, ClassTag::kTacticsEscort)
  DRAV_CAST_TEST(isaTacticsFollower, ClassTag::kTacticsFollower)
  DRAV_CAST_TEST(isaTacticsGoHome, ClassTag::kTacticsGoHome)
  DRAV_CAST_TEST(isaTacticsLand, ClassTag::kTacticsLand)
  DRAV_CAST_TEST(isaTacticsTakeoff, ClassTag::kTacticsTakeoff)
  DRAV_CAST_TEST(isaTacticsTransitF, ClassTag::kTacticsTransitF)
  DRAV_CAST_TEST(isaTacticsWaypoint, ClassTag::kAirWaypointRecord)
  DRAV_CAST_TEST(isaTacticsFormUpF, ClassTag::kAirWaypointRecord)
  DRAV_CAST_TEST(isaTactics, ClassTag::kTacticsBase, ClassTag::kTacticsGoHome, ClassTag::kTacticsTakeoff,
                 ClassTag::kTacticsLand, ClassTag::kTacticsTransitF, ClassTag::kTacticsFollower,
                 ClassTag::kTacticsEscort, ClassTag::kTacticsA2A, ClassTag::kTacticsA2AD,
                 ClassTag::kTacticsA2AF, ClassTag::kTacticsA2S, ClassTag::kTacticsEndGame)
  DRAV_CAST_TEST(isaDamageRulesRecord, ClassTag::kDamageRulesRecord)

  // Composite tests over world objects.
  DRAV_CAST_TEST(isaMovingObject, ClassTag::kAircraft, ClassTag::kGenericVehicle, ClassTag::kWheeledVehicle,
                 ClassTag::kTrackedVehicle, ClassTag::kShipVehicle, ClassTag::kGroundFormation,
                 ClassTag::kRailVehicle, ClassTag::kBalloon, ClassTag::kHostMObj, ClassTag::kGenericFormation)
  DRAV_CAST_TEST(isaUnit, ClassTag::kAircraft, ClassTag::kGenericVehicle, ClassTag::kWheeledVehicle,
                 ClassTag::kTrackedVehicle, ClassTag::kShipVehicle, ClassTag::kFacilityUnit,
                 ClassTag::kRailVehicle, ClassTag::kBalloon, ClassTag::kStaticObject)
  // Host facilities, global-layer units and bomber stations are no world objects: a global-layer
  // unit counts only once it has been instantiated as one.
  DRAV_CAST_TEST(isaWorldObject, ClassTag::kAircraft, ClassTag::kFacilityUnit, ClassTag::kGroundFormation,
                 ClassTag::kAirbaseObject, ClassTag::kFacility, ClassTag::kGenericVehicle,
                 ClassTag::kWheeledVehicle, ClassTag::kTrackedVehicle, ClassTag::kShipVehicle,
                 ClassTag::kRailVehicle, ClassTag::kBalloon, ClassTag::kHostMObj, ClassTag::kGenericFormation,
                 ClassTag::kBombObject, ClassTag::kRocketObject, ClassTag::kBulletObject,
                 ClassTag::kHostWorldObject, ClassTag::kStaticObject, ClassTag::kDynamicObject,
                 ClassTag::kDamagePartObject, ClassTag::kEffectMgr)

  // Unit data classes: the kind of a unit definition.
  static const UnitDefinition* isaUnitDataAircraft(const UnitDefinition* unit);
  static const UnitDefinition* isaUnitDataVehicle(const UnitDefinition* unit);
  static const UnitDefinition* isaUnitDataContainer(const UnitDefinition* unit);
  static const UnitDefinition* isaUnitDataX(const UnitDefinition* unit);
  static UnitDefinition* isaUnitDataAircraft(UnitDefinition* unit);
  static UnitDefinition* isaUnitDataVehicle(UnitDefinition* unit);
  static UnitDefinition* isaUnitDataContainer(UnitDefinition* unit);
  static UnitDefinition* isaUnitDataX(UnitDefinition* unit);
};

#undef DRAV_CAST_TEST

}  // namespace vrt
