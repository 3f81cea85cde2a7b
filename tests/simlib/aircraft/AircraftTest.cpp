// Aircraft, balloon and plane objects: the factory and its parts, the balloon's fall, the plane
// object's own answers, its trace lines and the commands it refuses.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "host/PlaneObject.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/mission/MissionRecords.h"

namespace {

// A host whose plane physics answers from the flight data and moves an aircraft when told to.
class PlaneHost : public RecordingHost {
 public:
  double PlaneOperation(uint32_t, HostFlightState* fd, const char* operation, double* values, int) override {
    operations.push_back(operation);
    const std::string name = operation;
    if (name == "GetPosition" && answer) {
      values[0] = 12.0;
      values[1] = 34.0;
      values[2] = 56.0;
    }
    if (name == "SetPosition_geod_Game" && fd) fd->posAlt_fx += static_cast<int64_t>(10.0 * kFixedPerMetre);
    if (name == "GetPitch") return 0.5;
    return 0.0;
  }
  void AircraftCommand(uint32_t id, int32_t command, uintptr_t, int32_t value) override {
    commands.push_back(std::to_string(id) + " " + std::to_string(command) + " " + std::to_string(value));
  }
  void NamedSound(const char* name, uint32_t id, int32_t flags, const float*, double, bool player) override {
    sounds.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(flags) +
                     (player ? " player" : ""));
  }
  bool answer = false;
  std::vector<std::string> operations;
  std::vector<std::string> sounds;
  std::vector<std::string> commands;
};

class AircraftObjects : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    SetHost(&plane_);
  }
  AirUnitRecord Record(const char* type, int player) {
    AirUnitRecord record;
    record.type = type;
    if (player >= 0) record.isPlayer = XmlBool{static_cast<uint8_t>(player), 0};
    return record;
  }
  PlaneHost plane_;
};

TEST_F(AircraftObjects, FactoryMakesAnAircraftWithAllItsParts) {
  AirUnitRecord record = Record("scout", -1);
  Aircraft* aircraft = Aircraft::Factory(&record);
  ASSERT_NE(aircraft, nullptr);
  EXPECT_TRUE(CAST::isaAircraft(aircraft));
  EXPECT_FALSE(aircraft->IsPlayer());  // no IsPlayer: an AI aircraft
  ASSERT_TRUE(aircraft->physPlane && aircraft->ai && aircraft->gunManager);
  EXPECT_EQ(aircraft->fd, aircraft->physPlane->flightData);
  EXPECT_EQ(aircraft->fd->flightModel, fm_);
  EXPECT_EQ(aircraft->unitData, scout_);
  EXPECT_EQ(aircraft->name, "scout");
  EXPECT_NE(aircraft->objectId, 0u);
  EXPECT_EQ(static_cast<uint32_t>(record.objectId), aircraft->objectId);
  EXPECT_EQ(static_cast<uint32_t>(aircraft->fd->ownerID), aircraft->objectId);
  EXPECT_EQ(static_cast<uint32_t>(aircraft->physPlane->objectID), aircraft->objectId);
  EXPECT_EQ(TheObjectWorld().GetAircraftForRecord(record), aircraft);
  EXPECT_EQ(aircraft->unsetMarkerA, 0xF00FF00Fu);
  EXPECT_EQ(aircraft->hostWord, 123456789);

  AirUnitRecord player = Record("scout", 1);
  Aircraft* mine = Aircraft::Factory(&player);
  EXPECT_TRUE(mine->IsPlayer());
  EXPECT_EQ(TheObjectWorld().GetPlayerObject().first, mine);
  AirUnitRecord notPlayer = Record("scout", 0);
  EXPECT_FALSE(Aircraft::Factory(&notPlayer)->IsPlayer());
}

TEST_F(AircraftObjects, FactoryOfAnUnknownTypeIsFatal) {
  AirUnitRecord record = Record("zeppelin", 0);
  EXPECT_EQ(FatalText([&] { Aircraft::Factory(&record); }),
            "FlightData::GetFlightModelData(zeppelin) type not found");
}

TEST_F(AircraftObjects, UnsupportedSlotsAreFatal) {
  AirUnitRecord record = Record("scout", 0);
  Aircraft* aircraft = Aircraft::Factory(&record);
  EXPECT_EQ(FatalText([&] { aircraft->GetTargetID(); }), "Aircraft::GetTargetID");
  EXPECT_EQ(FatalText([&] { aircraft->virtFn00A4(); }), "Aircraft::virtFn00A4");
}

TEST_F(AircraftObjects, DestroyedBalloonFallsDoublingItsSpeedUpToSixteen) {
  RegisterAircraftMakers();
  UnitTypeMask mask{kBalloonType, 0};
  WorldObject* object = WorldObjectFactory(&mask);
  ASSERT_TRUE(CAST::isaBalloon(object));
  Balloon* balloon = static_cast<Balloon*>(object);
  balloon->SetPosition_met(KdVec3::FromXYZ(0.0, 100.0, 0.0));
  balloon->Move();
  balloon->Think();
  EXPECT_DOUBLE_EQ(balloon->GetAltitude_met(), 100.0);  // intact: nothing happens
  balloon->GetDamageData()->overallDamage = kDamageStageDestroyed;
  balloon->Think();
  for (int i = 0; i < 7; ++i) balloon->Move();
  EXPECT_DOUBLE_EQ(balloon->GetAltitude_met(), 100.0 - 0.9921875);
  balloon->Move();
  EXPECT_DOUBLE_EQ(balloon->GetAltitude_met(), 100.0 - 1.9921875);
  balloon->Move();
  EXPECT_DOUBLE_EQ(balloon->fallSpeed_mps, 16.0);
  EXPECT_DOUBLE_EQ(balloon->GetAltitude_met(), 100.0 - 2.9921875);
}

TEST_F(AircraftObjects, PlaneObjectWithoutFlightData) {
  PhysPlane plane;
  EXPECT_EQ(plane.IsOnGround(), 0);
  EXPECT_DOUBLE_EQ(plane.SqrtDensityRatio(), 1.0);
  EXPECT_EQ(plane.ZeroQuery(), 0);
  double v[4] = {1, 2, 3, 4};
  plane.GetVelocity(v);  // the host leaves it: the marker stays
  EXPECT_DOUBLE_EQ(v[0], kUnansweredQuery);
  EXPECT_DOUBLE_EQ(v[3], 0.0);
  double m[16] = {};
  plane.GetOrientation(m);
  EXPECT_DOUBLE_EQ(m[0], kUnansweredQuery);
  double p[3];
  plane.GetPosition(p);
  EXPECT_DOUBLE_EQ(p[0], kUnansweredQuery);
  plane_.answer = true;
  plane.GetPosition(p);
  EXPECT_DOUBLE_EQ(p[0], 12.0);
  EXPECT_DOUBLE_EQ(plane.GetPitch(), 0.5);
}

TEST_F(AircraftObjects, PlaneObjectAnswersFromItsFlightData) {
  AirUnitRecord record = Record("scout", 0);
  Aircraft* aircraft = Aircraft::Factory(&record);
  PhysPlane& plane = *aircraft->physPlane;
  aircraft->fd->onGround = 1;
  aircraft->fd->sqrtDensityRatio = 0.9;
  EXPECT_EQ(plane.IsOnGround(), 1);
  EXPECT_DOUBLE_EQ(plane.SqrtDensityRatio(), 0.9);
  plane.SetObjectID(0x00ABCDEF);
  EXPECT_EQ(aircraft->fd->ownerID, 0x00ABCDEF);
  aircraft->fd->posAlt_fx = static_cast<int64_t>(250.5 * kFixedPerMetre);
  EXPECT_DOUBLE_EQ(plane.GetHostAltitude_met(), 250.5);
}

TEST_F(AircraftObjects, TraceLinesCarryTheIdAndThePositionBeforeAndAfter) {
  AirUnitRecord record = Record("scout", 0);
  Aircraft* aircraft = Aircraft::Factory(&record);
  PhysPlane& plane = *aircraft->physPlane;
  plane.SetObjectID(0x0401ABCD);
  TheObjectWorld().gameClock = 2.5;
  plane.SetVelocity_met_Game(0);
  plane.SetByCode_Game(0x1234, 1, 2.0);
  plane.ReplaceFD_InitMFD_Game(0);
  plane.SetPosition_geod_Game(0);
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 4u);
  auto has = [&](const std::string& text) {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("\tSetVelocity_met_Game\t2.500000\t0x0401ABCD"));
  EXPECT_TRUE(has("\tSetByCode_Game\t2.500000\t0x0401ABCD\t0x00001234"));
  EXPECT_TRUE(has("\t2.500000\tReplaceFD_InitMFD_Game\t0x0401ABCD"));
  EXPECT_TRUE(has("\tSetPosition_geod_Game\t2.500000\t0x0401ABCD\tbefore\t0.000000\t0.000000\t0.000000\t"));
  EXPECT_TRUE(has("\tafter\t0.000000\t0.000000\t10.000000\t"));
  EXPECT_EQ(plane_.operations.back(), "SetPosition_geod_Game");
}

TEST_F(AircraftObjects, CommandsOfTheAircraftsOwnProcessorAreFatalHere) {
  PhysPlane plane;
  EXPECT_EQ(FatalText([&] { plane.CmdInput(CMD_ENGINE_AUTO_START, 1); }),
            "PhysPlane::CmdInput(CMD_ENGINE_AUTO_START_00010132)  S.N.O");
  EXPECT_EQ(FatalText([&] { plane.CmdInput(CMD_WAR_EMERGENCY_POWER, 1); }),
            "PhysPlane::CmdInput(CMD_WAR_EMERGENCY_POWER_00010130)  S.N.O");
  plane.CmdInput(0x00010100, 7);
  ASSERT_FALSE(plane_.operations.empty());
  EXPECT_EQ(plane_.operations.back(), "CmdInput");
}

TEST_F(AircraftObjects, CommandsTheLibraryDoesNotKnowGoToTheHost) {
  AirUnitRecord record = Record("scout", 1);
  Aircraft* aircraft = Aircraft::Factory(&record);
  aircraft->ACCmd(0x7FFF0001, 0, 3);
  ASSERT_EQ(plane_.commands.size(), 1u);
  EXPECT_EQ(plane_.commands[0], std::to_string(aircraft->objectId) + " " + std::to_string(0x7FFF0001) + " 3");
}

TEST_F(AircraftObjects, NamedSoundsGoToTheObjectOrThePlayer) {
  AirUnitRecord record = Record("scout", 1);
  Aircraft* aircraft = Aircraft::Factory(&record);
  SendHudMessage("stall", aircraft);
  SendHudMessageAt("bomb", nullptr, 1, 2, 3, 0, 5);
  ASSERT_EQ(plane_.sounds.size(), 2u);
  EXPECT_EQ(plane_.sounds[0], "stall " + std::to_string(aircraft->objectId) + " 128 player");
  EXPECT_EQ(plane_.sounds[1], "bomb " + std::to_string(aircraft->objectId) + " 128 player");
}

TEST(FormationAI, EachFormationGetsItsSixTactics) {
  static int made;
  made = 0;  // again on every run of the test
  static char tactics[6];
  FormationTacticFactories& f = TheFormationTacticFactories();
  f.a2af = [](AI_Formation*) { return reinterpret_cast<TacticsBase*>(&tactics[made++]); };
  f.escort = f.formUpF = f.goHome = f.transitF = f.a2af;
  f.waypoint = [] { return reinterpret_cast<TacticsBase*>(&tactics[made++]); };
  AirFormationRecord record;
  AI_Formation* formation = AI_FormationFactory(record);
  EXPECT_EQ(formation->afr, &record);
  EXPECT_EQ(formation->prevWayptIx, -1);
  EXPECT_EQ(formation->loopStartIx, -1);
  // Made in the order A2AF, Escort, FormUpF, GoHome, TransitF, Waypoint.
  EXPECT_EQ(formation->tacticsA2AF, reinterpret_cast<TacticsBase*>(&tactics[0]));
  EXPECT_EQ(formation->tacticsFormUpF, reinterpret_cast<TacticsBase*>(&tactics[2]));
  EXPECT_EQ(formation->tacticsTransitF, reinterpret_cast<TacticsBase*>(&tactics[4]));
  EXPECT_EQ(formation->tacticsWaypoint, reinterpret_cast<TacticsBase*>(&tactics[5]));
  f = FormationTacticFactories{};
}

}  // namespace

namespace {

// The stand-in host's plane physics behind the recording host.
class StandInPlaneHost : public RecordingHost {
 public:
  double PlaneOperation(uint32_t, HostFlightState* fd, const char* operation, double* values,
                        int count) override {
    return drav::host::PlanePhysicsOperation(fd, operation, values, count);
  }
};

TEST_F(AircraftFixture, HostObjectFollowsThePlaneObjectsFlightState) {
  StandInPlaneHost host;
  SetHost(&host);
  AirUnitRecord record;
  record.type = "scout";
  Aircraft* aircraft = Aircraft::Factory(&record);
  FlightData& fd = *aircraft->fd;
  fd.posNorth_fx = static_cast<int64_t>(5000.0 * kFixedPerMetre);
  fd.posEast_fx = static_cast<int64_t>(3000.0 * kLongitudeUnitsPerMetre * kFixedPerMetre);
  fd.posAlt_fx = static_cast<int64_t>(800.0 * kFixedPerMetre);
  fd.vel_world_ft = KdVec3::FromXYZ(0.0, 0.0, 100.0);
  fd.pitch_rad = 0.1;
  fd.heading_rad = M_PI / 2;
  fd.accel_world = KdVec3::FromXYZ(10.0, 0.0, 0.0);
  fd.angRates_rad = KdVec3::FromXYZ(0.0, 0.2, 0.0);
  aircraft->SyncHostObject();
  EXPECT_NEAR(aircraft->acceleration.x, 3.048, 1e-12);
  EXPECT_DOUBLE_EQ(aircraft->angularRates.y, 0.2);
  const KdVec3 p = aircraft->GetPosition_met();
  EXPECT_NEAR(p.x, 3000.0, 0.01);
  EXPECT_NEAR(p.y, 800.0, 0.01);
  EXPECT_NEAR(p.z, 5000.0, 0.01);
  EXPECT_NEAR(aircraft->speed, 30.48, 1e-9);
  EXPECT_DOUBLE_EQ(aircraft->pitch, 0.1);
  EXPECT_DOUBLE_EQ(aircraft->heading, M_PI / 2);
  // Heading east: the object's forward axis points east.
  const KdVec3 ahead = aircraft->LocalToWorld(KdVec3::FromXYZ(0.0, 0.0, 1.0)) - aircraft->GetPosition_met();
  EXPECT_NEAR(ahead.x, std::cos(0.1), 0.01);
  SetHost(&host_);
}

}  // namespace
