// The sample fighter set up at mission start and stepped by its own Move loop in the stand-in
// host's flight model: on its take-off slot it stands still with its brakes set; started in the
// air it flies off at the waypoint's speed and altitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AircraftTestSupport.h"
#include "PhysicsTestSupport.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/aircraft/SceneryContact.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"

namespace {

class SampleAircraft : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    fm_ = vrt::test::SampleType("SE5_Sqd");
    ASSERT_NE(fm_, nullptr);
    unit_ = &units_.Add(UnitKind::kAircraft, "SE5_Sqd");
    SetUnitDataMasterList(&units_);
    AttachFlightModel(unit_, fm_);
    SetHost(&stage_);
    RegisterAircraftMakers();
    TheAircraftServices().takeoffHeading_deg = [](AirfieldMgr*) { return 90.0; };
    PreparedFlights().clear();
    TheObjectWorld().gameClock = 0.0;
    formation_.country = "Britain";
    for (int i = 0; i < 2; ++i) {
      auto wp = std::make_shared<AirWaypointRecord>();
      wp->type = i == 0 ? kWpTakeoff : kWpTurn;
      wp->position = KdVec3::FromXYZ(1000.0 + 3000.0 * i, 1000.0, 2000.0);
      wp->alt_met = 1000.0;
      wp->speed_pct = 75.0;
      formation_.route.waypoints.push_back(wp);
    }
  }
  void TearDown() override {
    PreparedFlights().clear();
    AttachFlightModel(unit_, nullptr);
    SetUnitDataMasterList(nullptr);
    WorldFixture::TearDown();
  }
  Aircraft* SetUpAircraft(AirUnitRecord& unit) {
    unit.type = "SE5_Sqd";
    Aircraft* aircraft = Aircraft::Factory(&unit);
    EXPECT_TRUE(Aircraft::Init(aircraft, &formation_, &unit, 0));
    return aircraft;
  }
  void Step(Aircraft& aircraft, int steps) {
    for (int i = 0; i < steps; ++i) {
      aircraft.Move();
      aircraft.Think();
      TheObjectWorld().gameClock += kWorldStep;
    }
  }

  TestUnits units_;
  UnitDefinition* unit_ = nullptr;
  FlightModel* fm_ = nullptr;
  drav::host::HeadlessHost stage_{0, 16, {}};
  AirFormationRecord formation_;
};

TEST_F(SampleAircraft, OnItsSlotItStandsStillWithBrakesSet) {
  FieldsOf(formation_).takeoffField = reinterpret_cast<AirfieldMgr*>(0x10);
  AirUnitRecord unit;
  unit.takeoffSlot = 0;
  unit.takeoffQueuePos = 0;
  unit.takeoffPos_met = KdVec3::FromXYZ(1000.0, 0.0, 2000.0);
  unit.engineStartTime_secs = 60.0;
  unit.takeoffTime_secs = 90.0;
  Aircraft* aircraft = SetUpAircraft(unit);
  const KdVec3 start = aircraft->fd->GetPosition_met();
  EXPECT_EQ(aircraft->fd->parkingBrake, 0x7FFF);
  Step(*aircraft, 16 * 10);
  const KdVec3 now = aircraft->fd->GetPosition_met();
  EXPECT_LT(std::hypot(now.x - start.x, now.z - start.z), 0.5);
  EXPECT_NEAR(now.y, start.y, 0.5);
  EXPECT_EQ(aircraft->fd->onGround, 1);
  EXPECT_EQ(aircraft->fd->firstStepPending, 0);  // the physics step ran
  // The host object agrees with the plane object.
  EXPECT_NEAR(aircraft->GetPosition_met().x, now.x, 0.01);
}

TEST_F(SampleAircraft, InTheAirItFliesOffAtTheWaypointSpeedAndAltitude) {
  AirUnitRecord unit;  // no slot: an air start at the first waypoint
  FieldsOf(formation_).takeoffField = reinterpret_cast<AirfieldMgr*>(0x10);
  Aircraft* aircraft = SetUpAircraft(unit);
  const double speed = aircraft->fd->vel_craft_ft.z * kMetresPerFoot;
  EXPECT_NEAR(speed, fm_->SpeedAtPercent_mps(75.0, 1000.0, aircraft->fd->currWeight_lbs), 0.1 * speed);
  const KdVec3 start = aircraft->fd->GetPosition_met();
  EXPECT_NEAR(start.y, 1000.0, 1e-6);
  EXPECT_GT(aircraft->fd->engineBlock[0].throttle_frac, 0.0);  // the air launch's throttle
  EXPECT_LE(aircraft->fd->engineBlock[0].throttle_frac, 1.0);
  Step(*aircraft, 32);
  const KdVec3 now = aircraft->fd->GetPosition_met();
  // Two seconds heading east at about the set-up speed, still near the waypoint's altitude.
  EXPECT_NEAR(now.x - start.x, 2.0 * speed, 0.2 * 2.0 * speed);
  EXPECT_NEAR(now.z, start.z, 0.1 * 2.0 * speed);
  EXPECT_NEAR(now.y, 1000.0, 30.0);
  EXPECT_EQ(aircraft->fd->onGround, 0);
  EXPECT_EQ(aircraft->fd->firstStepPending, 0);  // the physics step ran
}

TEST_F(SampleAircraft, ThePlayersCommandKeysReachItsFlightData) {
  AirUnitRecord unit;
  FieldsOf(formation_).takeoffField = reinterpret_cast<AirfieldMgr*>(0x10);
  Aircraft* aircraft = SetUpAircraft(unit);
  FlightData& fd = *aircraft->fd;
  fd.playerHasControls = 1;
  fd.autoTrim = 0;
  aircraft->ACCmd(CMD_TOGGLE_AUTOTRIM, 0, 0);
  EXPECT_EQ(fd.autoTrim, 1);
  aircraft->ACCmd(CMD_TOGGLE_AUTOTRIM, 0, 0);
  EXPECT_EQ(fd.autoTrim, 0);
  fd.playerHasControls = 0;  // the AI flies: the key is ignored
  aircraft->ACCmd(CMD_TOGGLE_AUTOTRIM, 0, 0);
  EXPECT_EQ(fd.autoTrim, 0);
}

TEST_F(SampleAircraft, TheContactStageChecksTheOwnersPointsAgainstScenery) {
  AirUnitRecord unit;
  FieldsOf(formation_).takeoffField = reinterpret_cast<AirfieldMgr*>(0x10);
  Aircraft* aircraft = SetUpAircraft(unit);
  FlightData& fd = *aircraft->fd;
  ASSERT_GT(fd.ContactPointCount(), 0);
  const auto& check = TheContactHooks().checkSceneryContacts;
  ASSERT_TRUE(check);
  // Flight data whose owner is not in the world is left alone.
  fd.ownerID = static_cast<int32_t>(aircraft->objectId + 1000);
  check(fd);
  EXPECT_EQ(fd.sceneryQuery, nullptr);
  fd.ownerID = static_cast<int32_t>(aircraft->objectId);
  check(fd);
  ASSERT_NE(fd.sceneryQuery, nullptr);
  EXPECT_EQ(fd.sceneryQuery->hits.size(),
            static_cast<size_t>(std::min(fd.ContactPointCount(), kMaxSweptPoints)));
  EXPECT_EQ(fd.sceneryQuery->hits[0].point, &fd.FDContactPoints_0ACF[0]);
}

}  // namespace
