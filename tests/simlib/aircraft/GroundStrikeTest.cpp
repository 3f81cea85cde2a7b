// The stand-in host's flight model against the ground and in rotation: strikes at every attitude
// and speed, a free rotation, the wheels' sideways friction and the roll damping of the type's
// table.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "PhysicsTestSupport.h"
#include "host/FlightPhysics.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/GroundContact.h"

namespace vrt::test {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
const char* const kTypes[] = {"SE5_Sqd", "BristolF2B_Sqd"};

// Flights on the flat ground of the stand-in host, with the library's contact stages and the
// surface crashes (by their damage case) recorded.
class GroundFlightTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    TheContactHooks().collisionStressDamage = [this](FlightData&, int damageCase, int, double, int,
                                                     uint32_t tag, const void*) {
      if ((tag & 0xFFFF0000u) == 0x50FF0000u) surfaceCrashes.push_back(damageCase);
    };
  }
  std::vector<int> surfaceCrashes;
};

// How far the lowest contact point lies below the centre of gravity at the present attitude.
double LowestPointDrop_ft(const FlightData& fd) {
  double lowest = 0.0;
  for (const ContactPoint& p : fd.flightModel->contactPoints)
    lowest = std::min(lowest, TransformToWorld(p.position_ft - fd.CoG_ft, fd.bodyMatrixF).y);
  return -lowest;
}

// An aircraft standing on its gear at the three-point attitude, heading north, its throttle set.
TestFlight OnItsGear(const char* type, double throttle_pct) {
  TestFlight flight(type, 0.0, 0.0);
  FlightData& fd = *flight.fd;
  SetAttitude_deg(fd, flight.fm->staticPitch_rad * kRadToDeg, 0.0, 0.0);
  InitContactPoints(fd);
  QueryGround(fd, 0.0, true);
  PlaceOnGround(fd);
  SetAllThrottles_pct(fd, throttle_pct);
  return flight;
}

TEST_F(GroundFlightTest, GroundStrikesAtEveryAttitudeEndWithinReachOfTheSurface) {
  for (const char* type : kTypes) {
    for (double bank : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0, 180.0}) {
      for (double pitch : {-60.0, -45.0, -30.0, -15.0, 0.0, 10.0}) {
        for (double speed : {20.0, 40.0, 60.0}) {
          SCOPED_TRACE(::testing::Message()
                       << type << " bank " << bank << " pitch " << pitch << " speed " << speed);
          surfaceCrashes.clear();
          // Engine idle, the lowest point half a metre above the ground, the flight path at the
          // nose's pitch, and at least 3 degrees down.
          TestFlight flight(type, 100.0, speed);
          FlightData& fd = *flight.fd;
          SetAllThrottles_pct(fd, 0.0);
          SetAttitude_deg(fd, -pitch, bank, 0.0);
          const double path = std::min(pitch, -3.0) / kRadToDeg;
          fd.vel_world_ft = KdVec3{0.0, std::sin(path), std::cos(path), 0.0} * (speed * kFeetPerMetre);
          fd.vel_craft_ft = TransformToBody(fd.vel_world_ft, fd.bodyMatrixF);
          InitContactPoints(fd);
          SetPosition_met(fd, KdVec3{0.0, LowestPointDrop_ft(fd) * kMetresPerFoot + 0.5, 0.0, 0.0});
          fd.heightAboveGround_ft = fd.altitude_ft;
          UpdateAirData(fd, 0.0);
          UpdateKinematics(fd);
          bool reachedSurface = false;
          for (int i = 0; i < 16 * 8; ++i) {
            flight.Step();
            ASSERT_FALSE(fd.stateInvalid) << "step " << i;
            ASSERT_TRUE(FlightStateIsSound(fd)) << "step " << i;
            ASSERT_GT(flight.Altitude(), -2.0) << "step " << i;
            // No force of the ground speeds the aircraft up.
            ASSERT_LT(fd.vel_world_ft.Length() * kMetresPerFoot, 1.05 * speed) << "step " << i;
            // The crash's step lifts the wreck back out of the surface it found.
            reachedSurface = reachedSurface || fd.heightAboveGround_ft <= 0.0 || fd.crashed;
          }
          // The centre of gravity reaching the surface is the crash, charged once, and holds the
          // aircraft with its lowest contact point on the surface.
          EXPECT_EQ(fd.crashed != 0, reachedSurface);
          EXPECT_EQ(surfaceCrashes,
                    reachedSurface ? std::vector<int>{DC_BODY_TERRAIN_00} : std::vector<int>{});
          if (fd.crashed) {
            EXPECT_LT(fd.vel_world_ft.Length(), 0.5);
            // Within a foot: the held wreck may still turn a little on its points after the crash.
            EXPECT_NEAR(LowestPointHeight_ft(fd), 0.0, 1.0);
          }
          // A dive into the ground is a crash; a level touch-down on the wheels is not.
          const bool dive = pitch == -60.0 && speed == 60.0, touchDown = bank == 0.0 && pitch >= 0.0;
          if (dive || touchDown) {
            EXPECT_EQ(fd.crashed != 0, dive);
          }
        }
      }
    }
  }
}

TEST_F(GroundFlightTest, RotationWithoutForceKeepsTheVelocity) {
  TestFlight flight("SE5_Sqd", 1000.0, 30.0);
  FlightData& fd = *flight.fd;
  // 20 rad/s about each body axis in turn and about all three at once, the weight carried by an
  // equal force: the velocity in the world stays what it was over 10 s.
  const KdVec3 rates[] = {
      {20.0, 0.0, 0.0, 0.0}, {0.0, 20.0, 0.0, 0.0}, {0.0, 0.0, 20.0, 0.0}, {11.5, 11.5, 11.5, 0.0}};
  for (const KdVec3& rate : rates) {
    SetAttitude_deg(fd, -10.0, 20.0, 30.0);
    fd.vel_craft_ft = KdVec3{10.0, -5.0, 100.0, 0.0};
    fd.vel_world_ft = TransformToWorld(fd.vel_craft_ft, fd.bodyMatrixF);
    const KdVec3 start = fd.vel_world_ft;
    const double h = kWorldStep / 4.0;
    for (int i = 0; i < 16 * 4 * 10; ++i) {
      fd.angRates_rad = rate;
      fd.totalMoment = KdVec3{};
      fd.totalForce = TransformToBody(KdVec3{0.0, fd.mass_slug * 32.174, 0.0, 0.0}, fd.bodyMatrixF);
      drav::host::FlightAccelerations(fd);
      fd.curr_angAcc = KdVec3{};
      drav::host::FlightIntegrate(fd, 1, h);
      IntegrateAttitude(fd, h);
      drav::host::FlightIntegrate(fd, 2, h);
    }
    EXPECT_NEAR(fd.vel_world_ft.Length(), start.Length(), 0.001 * start.Length());
    EXPECT_NEAR(fd.vel_craft_ft.Length(), start.Length(), 0.001 * start.Length());
    EXPECT_LT((fd.vel_world_ft - start).Length(), 0.001 * start.Length());
  }
}

TEST_F(GroundFlightTest, WheelsStopASidewaysDriftWithinTwoSeconds) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    TestFlight flight = OnItsGear(type, 0.0);
    FlightData& fd = *flight.fd;
    for (int i = 0; i < 16; ++i) flight.Step();
    // Rolling north at 10 m/s and drifting east at 3 m/s.
    fd.vel_world_ft = KdVec3{3.0, 0.0, 10.0, 0.0} * kFeetPerMetre;
    fd.vel_craft_ft = TransformToBody(fd.vel_world_ft, fd.bodyMatrixF);
    fd.groundSpeed_ft = fd.vel_world_ft.Length();
    for (int i = 0; i < 16 * 2; ++i) flight.Step();
    EXPECT_LT(std::fabs(fd.vel_craft_ft.x * kMetresPerFoot), 0.1) << "still drifting";
    EXPECT_GT(fd.vel_craft_ft.z * kMetresPerFoot, 5.0) << "still rolling";
    EXPECT_LT(std::fabs(fd.heading_rad * kRadToDeg), 5.0);
    EXPECT_EQ(fd.onGround, 1);
  }
}

TEST_F(GroundFlightTest, FullRudderAtSpeedStillLoopsTheAircraftOnTheGround) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    TestFlight flight = OnItsGear(type, 100.0);
    FlightData& fd = *flight.fd;
    for (int i = 0; i < 16 * 20 && flight.Speed() < 15.0; ++i) flight.Step();
    ASSERT_GE(flight.Speed(), 15.0);
    SetRudder_pct(fd, 100.0);
    double turned = 0.0;
    for (int i = 0; i < 16 * 6; ++i) {
      const double before = fd.heading_rad;
      flight.Step();
      turned += std::remainder(fd.heading_rad - before, 2.0 * std::numbers::pi) * kRadToDeg;
    }
    EXPECT_GT(std::fabs(turned), 90.0);
    EXPECT_FALSE(fd.crashed);
  }
}

TEST_F(GroundFlightTest, RollDampingFadesAlongTheTypesTableOverTheAngleOfAttack) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    TestFlight flight(type, 1000.0, 40.0);
    FlightData& fd = *flight.fd;
    const Air_tbldb_2F& table = flight.fm->Cl_B_A;
    ASSERT_EQ(table.count, 9);
    ASSERT_EQ(table.points[4].x, 0.0);
    // The roll moment that a roll rate adds, at an angle of attack in degrees.
    auto damping = [&](double alpha_deg) {
      fd.alpha_deg = alpha_deg;
      fd.aoa_rad = alpha_deg / kRadToDeg;
      fd.beta_rad = 0.0;
      fd.rollOffFactor = 0.0;
      fd.elevator_rad = fd.aileronLeft_rad = fd.aileronRight_rad = fd.rudder_rad = 0.0;
      double moment[2];
      for (int k = 0; k < 2; ++k) {
        fd.angRates_rad = KdVec3{0.0, 0.0, k == 0 ? 0.5 : -0.5, 0.0};
        drav::host::FlightAeroStage(fd, 2);
        moment[k] = fd.aeroMoment.z;
      }
      return moment[0] - moment[1];
    };
    // Whole while the flow is attached, up to half the stall angle; from there to the stall the
    // table is read at twice the excess over that half, so that half-way to the stall it is the
    // table's at half the stall angle (its points are degrees).
    const double full = damping(0.0);
    ASSERT_NE(full, 0.0);
    const double stall = flight.fm->stallAlpha_deg;
    const double x = table.points[5].x, y = table.points[5].y;
    ASSERT_GT(x, stall);
    EXPECT_NEAR(damping(0.45 * stall) / full, 1.0, 1e-9);
    EXPECT_NEAR(damping(-0.45 * stall) / full, 1.0, 1e-9);
    EXPECT_NEAR(damping(0.75 * stall) / full, 1.0 + (y - 1.0) * 0.5 * stall / x, 0.01);
    EXPECT_NEAR(damping(0.95 * stall) / full, 1.0 + (y - 1.0) * 0.9 * stall / x, 0.01);
  }
}

}  // namespace
}  // namespace vrt::test
