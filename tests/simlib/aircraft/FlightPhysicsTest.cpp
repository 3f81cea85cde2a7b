// Flights of the sample fighter and two-seater in the stand-in host's flight model, each held
// against what the type's own flight-model figures give.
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

class FlightPhysicsTest : public FlightFixture {};

// Throttle (percent) at which the type's drag figure meets the engine's thrust at a speed.
double LevelThrottle_pct(const TestFlight& flight, double speed_mps) {
  const FlightModel& fm = *flight.fm;
  const double alt = flight.Altitude();
  const double drag = fm.Drag_lbs(alt, flight.fd->currWeight_lbs, speed_mps);
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 30; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double thrust =
        drav::host::PropellerThrust_lbs(fm, fm.AirDensity(alt), alt, speed_mps * kFeetPerMetre, mid) *
        fm.engineCount;
    (thrust < drag ? lo : hi) = mid;
  }
  return 50.0 * (lo + hi);
}

TEST_F(FlightPhysicsTest, LevelFlightAtCruisePowerHoldsAltitudeAndSpeedFor120Seconds) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const double cruise = fm.SpeedAtPercent_mps(75.0, 1000.0, fm.LoadedWeight_lbs());
    TestFlight flight(type, 1000.0, cruise);
    SetAllThrottles_pct(*flight.fd, LevelThrottle_pct(flight, cruise));
    // Trimmed: the speed the power holds through the gusts (its mean over 30 s) lies near the
    // type's figure.
    double sum = 0.0;
    for (int second = 0; second < 30; ++second) {
      flight.Fly(1.0, 0.0, 0.0, true, 1000.0);
      sum += flight.Speed();
    }
    const double trimmed = sum / 30.0;
    EXPECT_NEAR(trimmed, cruise, 0.1 * cruise);
    for (int second = 1; second <= 120; ++second) {
      flight.Fly(1.0, 0.0, 0.0, true, 1000.0);
      ASSERT_NEAR(flight.Altitude(), 1000.0, 30.0) << "after " << second << " s";
      ASSERT_NEAR(flight.Speed(), trimmed, 0.05 * trimmed) << "after " << second << " s";
    }
  }
}

TEST_F(FlightPhysicsTest, FullPowerClimbComesNearTheTypesClimbRate) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const double W = fm.LoadedWeight_lbs();
    const double speed = 1.5 * fm.StallSpeed_mps(500.0, W);
    const double rate = fm.ClimbRate_mps(500.0, W, speed);
    TestFlight flight(type, 500.0, speed);
    SetAllThrottles_pct(*flight.fd, 100.0);
    flight.FlySpeed(20.0, speed);
    const double start = flight.Altitude();
    flight.FlySpeed(30.0, speed);
    const double climb = (flight.Altitude() - start) / 30.0;
    EXPECT_NEAR(flight.Speed(), speed, 0.1 * speed);
    EXPECT_NEAR(climb, rate, 0.25 * rate) << "climb " << rate << " m/s at " << speed << " m/s";
  }
}

TEST_F(FlightPhysicsTest, SustainedTurnComesNearTheTypesRateOfTurn) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const double W = fm.LoadedWeight_lbs();
    const double speed = fm.SpeedAtPercent_mps(50.0, 1000.0, W);
    const double rateOfTurn = fm.RateOfTurn_deg(1000.0, speed, W);
    // The bank of a level turn at that rate and speed.
    const double bank = std::atan(rateOfTurn / kRadToDeg * speed / 9.80665) * kRadToDeg;
    TestFlight flight(type, 1000.0, speed);
    SetAllThrottles_pct(*flight.fd, 100.0);
    flight.Fly(15.0, 0.0, bank, true, 1000.0);
    double turned = 0.0;
    for (int i = 0; i < 160; ++i) {
      const double before = flight.fd->autopilotSet.apHeading_deg;
      flight.Fly(kWorldStep, 0.0, bank, true, 1000.0);
      turned += WrapAngle180(flight.fd->autopilotSet.apHeading_deg - before);
    }
    const double measured = turned / 10.0;
    EXPECT_NEAR(std::fabs(measured), rateOfTurn, 0.2 * rateOfTurn) << "bank " << bank;
    EXPECT_GT(measured, 0.0) << "a right bank turns right";
    EXPECT_NEAR(flight.Altitude(), 1000.0, 60.0);
  }
}

TEST_F(FlightPhysicsTest, ThrottleClosedAndStickBackWarnsStallsAndLosesHeight) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const double speed = fm.SpeedAtPercent_mps(50.0, 1500.0, fm.LoadedWeight_lbs());
    TestFlight flight(type, 1500.0, speed);
    FlightData& fd = *flight.fd;
    fd.isPlayer = 1;
    fd.playerHasControls = 1;
    fd.fmRealismFactor = 1.0;
    SetAllThrottles_pct(fd, 0.0);
    SetElevator_pct(fd, 100.0);
    bool warned = false, stalled = false;
    double warnedAt = 0.0, stalledAt = 0.0, altitudeAtStall = 0.0, lowestAfter = 1e9;
    for (int i = 1; i <= 16 * 25; ++i) {
      flight.Step();
      if (fd.stallWarning && !warned) {
        warned = true;
        warnedAt = i * kWorldStep;
      }
      if (fd.alpha_deg > fm.stallAlpha_deg && !stalled) {
        stalled = true;
        stalledAt = i * kWorldStep;
        altitudeAtStall = flight.Altitude();
      }
      if (stalled) lowestAfter = std::min(lowestAfter, flight.Altitude());
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stalled);
    EXPECT_LE(warnedAt, stalledAt) << "the warning comes first";
    EXPECT_LT(lowestAfter, altitudeAtStall - 30.0) << "stalled at " << stalledAt << " s";
  }
}

TEST_F(FlightPhysicsTest, EnginesBurnFuelTankByTankAndStopWhenItIsGone) {
  TestFlight flight("SE5_Sqd", 1500.0, 45.0);
  FlightData& fd = *flight.fd;
  // A quarter of a pound in each of two tanks.
  for (FuelTankEntry& tank : fd.fuelTanks) tank.content_lbs = 0.0;
  fd.fuelTanks[6].content_lbs = 0.25;
  fd.fuelTanks[0].content_lbs = 0.25;
  fd.engineBlock[0].feedingTank = 6;
  SetAllThrottles_pct(fd, 100.0);
  flight.Fly(2.0, 0.0);
  EXPECT_TRUE(fd.engineBlock[0].running);
  EXPECT_GT(fd.engineForce.z, 0.0);
  // 200 hp at full throttle burns about 0.028 lb a second: both tanks are dry within 20 s.
  flight.Fly(20.0, 0.0);
  EXPECT_EQ(fd.fuelTanks[6].content_lbs, 0.0);
  EXPECT_EQ(fd.fuelTanks[0].content_lbs, 0.0);
  EXPECT_EQ(fd.engineBlock[0].feedingTank, 0) << "the engine moved on to the next tank";
  EXPECT_FALSE(fd.engineBlock[0].running);
  EXPECT_EQ(fd.engineForce.z, 0.0);
  // Unlimited fuel feeds it again once it is started.
  fd.unlimitedFuel = 1;
  InitEnginePowerState(fd, 3, 0);
  flight.Fly(1.0, 0.0);
  EXPECT_GT(fd.engineForce.z, 0.0);
}

TEST_F(FlightPhysicsTest, OneSeedGivesTheSamePositionsAtEveryStep) {
  auto fly = [](int32_t seed) {
    TheLcgRand().Seed(seed);
    RequestNoiseTables();
    TheObjectWorld().gameClock = 0.0;
    TestFlight flight("SE5_Sqd", 800.0, 45.0, 30.0);
    SetAllThrottles_pct(*flight.fd, 80.0);
    std::vector<KdVec3> track;
    for (int i = 0; i < 16 * 30; ++i) {
      flight.Fly(kWorldStep, 1.0, 20.0);
      track.push_back(flight.Position());
    }
    return track;
  };
  const std::vector<KdVec3> first = fly(7), second = fly(7), other = fly(8);
  ASSERT_EQ(first.size(), second.size());
  bool differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].x, second[i].x) << "step " << i;
    ASSERT_EQ(first[i].y, second[i].y) << "step " << i;
    ASSERT_EQ(first[i].z, second[i].z) << "step " << i;
    differs = differs || first[i].y != other[i].y;
  }
  EXPECT_TRUE(differs) << "the gusts come from the seeded generator";
}

// The share of the weight on the ground that the points behind the centre of gravity carry when
// the aircraft stands on all its gear: the balance of moments between the mean points in front of
// it and behind it.
double AftShare(const FlightData& fd) {
  double fore = 0.0, aft = 0.0;
  int fores = 0, afts = 0;
  for (const ContactPoint& p : fd.flightModel->contactPoints) {
    if ((p.flags & (kCpWheel | kCpSkid)) == 0) continue;
    if (p.position_ft.z > fd.CoG_ft.z) {
      fore += p.position_ft.z;
      ++fores;
    } else {
      aft += p.position_ft.z;
      ++afts;
    }
  }
  if (fores == 0 || afts == 0) return afts > 0 ? 1.0 : 0.0;
  fore /= fores;
  aft /= afts;
  return (fore - fd.CoG_ft.z) / (fore - aft);
}

// The ground roll that the type's figures give from rest to a speed at the three-point attitude:
// the engine's full-throttle thrust against the drag of the wing at that attitude and the friction
// of the wheels and the tail skid on the surface under the weight that the wing does not yet carry,
// shared between them as the gear stands, summed over small steps of speed.
double ThreePointRollFromFigures_met(const FlightData& fd, double alpha_rad, double speed_mps) {
  const FlightModel& fm = *fd.flightModel;
  double wheel[3], skid[3];
  FrictionTableEntry(FrictionPointClass(kCpWheel), fd.surfaceType, wheel);
  FrictionTableEntry(FrictionPointClass(kCpSkid), fd.surfaceType, skid);
  const double aft = AftShare(fd);
  const double friction = (1.0 - aft) * wheel[0] + aft * skid[0];
  const double weight = fd.currWeight_lbs;
  const double cl = InterpAirTable(fm.CL_A, alpha_rad);
  const double cd = fm.aeroCoefficients->Cd0 + cl * cl * fm.geometry->inducedDragFactor;
  const double density = fm.AirDensity(0.0);
  constexpr int kSteps = 400;
  const double dv = speed_mps / kSteps;
  double roll = 0.0;
  for (int i = 0; i < kSteps; ++i) {
    const double v = (i + 0.5) * dv;
    const double v_fps = v * kFeetPerMetre;
    const double qs = 0.5 * density * v_fps * v_fps * fm.geometry->wing_area;
    const double thrust = drav::host::PropellerThrust_lbs(fm, density, 0.0, v_fps, 1.0) * fm.engineCount;
    const double net = thrust - qs * cd - friction * std::max(weight - qs * cl, 0.0);
    roll += v * dv / (9.80665 * net / weight);
  }
  return roll;
}

TEST_F(FlightPhysicsTest, TakeOffAtFullThrottleRollsAndLiftsOffNearTheTypesFigures) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    TestFlight flight(type, 0.0, 0.0);
    FlightData& fd = *flight.fd;
    const FlightModel& fm = *flight.fm;
    const double threePoint = -fm.staticPitch_rad;  // nose up, radians
    // The speed at which the wing at the three-point attitude carries the weight.
    const double liftoff =
        fm.SpeedForLiftCoef_mps(0.0, fd.currWeight_lbs, InterpAirTable(fm.CL_A, threePoint));
    SetAttitude_deg(fd, -threePoint * 180.0 / std::numbers::pi, 0.0, 0.0);
    InitContactPoints(fd);
    QueryGround(fd, 0.0, true);
    PlaceOnGround(fd);
    SetAllThrottles_pct(fd, 100.0);
    const KdVec3 start = flight.Position();
    // The pilot holds the three-point attitude; lift-off is the start of two seconds off the ground.
    double airborneFor = 0.0, liftoffSpeed = 0.0, roll = 0.0, bias = 0.0;
    for (int i = 0; i < 16 * 40 && airborneFor < 2.0; ++i) {
      const double error = threePoint + fd.pitch_rad;
      bias = std::clamp(bias + error * 10.0, -60.0, 60.0);
      SetElevator_pct(fd, std::clamp(300.0 * error + bias + 60.0 * fd.angRates_rad.x, -100.0, 100.0));
      flight.Step();
      if (fd.onGround) {
        airborneFor = 0.0;
      } else {
        if (airborneFor == 0.0) {
          liftoffSpeed = flight.Speed();
          const KdVec3 at = flight.Position();
          roll = std::hypot(at.x - start.x, at.z - start.z);
        }
        airborneFor += kWorldStep;
      }
    }
    EXPECT_GE(airborneFor, 2.0);
    EXPECT_NEAR(liftoffSpeed, liftoff, 0.15 * liftoff);
    // The roll to the speed at which it left the ground, whose own check is the one above.
    const double figures = ThreePointRollFromFigures_met(fd, threePoint, liftoffSpeed);
    EXPECT_NEAR(roll, figures, 0.15 * figures) << "lift-off at " << liftoffSpeed << " m/s";
    EXPECT_GT(flight.Altitude(), 1.5);
  }
}

// Full rudder at top speed and at cruise, ailerons left free and held level: the sideslip stays
// within what a fin and rudder of the period hold (about 20 degrees) and still comes to several.
TEST_F(FlightPhysicsTest, FullRudderHoldsTheSideslipBelowTheFinsStall) {
  struct Case {
    double percent;
    bool aileronsHeld;
  };
  const Case cases[] = {{100.0, false}, {100.0, true}, {75.0, false}, {75.0, true}};
  for (const char* type : kTypes) {
    const FlightModel& fm = *SampleType(type);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << type << " at " << c.percent << " % power, ailerons "
                                        << (c.aileronsHeld ? "held level" : "free"));
      const double speed = fm.SpeedAtPercent_mps(c.percent, 1000.0, fm.LoadedWeight_lbs());
      TestFlight flight(type, 1000.0, speed);
      FlightData& fd = *flight.fd;
      SetAllThrottles_pct(fd, c.percent);
      SetRudder_pct(fd, 100.0);
      double largest = 0.0;
      for (int i = 0; i < 16 * 4; ++i) {
        if (c.aileronsHeld) {
          const double rightBank = -fd.autopilotSet.apBank_deg;
          SetAileron_pct(fd,
                         std::clamp(-rightBank * 2.0 + fd.autopilotSet.apBankRate_dps * 0.5, -100.0, 100.0));
        }
        flight.Step();
        largest = std::max(largest, std::fabs(fd.beta_rad * kRadToDeg));
      }
      EXPECT_LT(largest, 22.0);
      EXPECT_GT(largest, 5.0);
    }
  }
}

TEST_F(FlightPhysicsTest, StalledWithFullRudderItSpinsAndRecovers) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    const FlightModel& fm = *SampleType(type);
    const double speed = fm.SpeedAtPercent_mps(0.0, 1500.0, fm.LoadedWeight_lbs());
    TestFlight flight(type, 1500.0, speed);
    FlightData& fd = *flight.fd;
    SetAllThrottles_pct(fd, 0.0);
    SetElevator_pct(fd, 100.0);
    double turned = 0.0, alphaSum = 0.0;
    for (int i = 1; i <= 16 * 20; ++i) {
      if (fd.alpha_deg > fm.stallAlpha_deg) SetRudder_pct(fd, 100.0);
      const double heading = fd.autopilotSet.apHeading_deg;
      flight.Step();
      if (i > 16 * 15) {
        turned += WrapAngle180(fd.autopilotSet.apHeading_deg - heading);
        alphaSum += fd.alpha_deg;
      }
    }
    // The last five seconds: stalled and turning more than three quarters of a turn.
    EXPECT_GT(alphaSum / (16 * 5), fm.stallAlpha_deg);
    EXPECT_GT(std::fabs(turned), 270.0);
    EXPECT_LT(flight.Altitude(), 1500.0 - 150.0);
    // Opposite rudder and stick forward: the rotation stops and the wing flies again.
    SetRudder_pct(fd, -100.0);
    SetElevator_pct(fd, -40.0);
    for (int i = 0; i < 16 * 3; ++i) flight.Step();
    SetRudder_pct(fd, 0.0);
    SetElevator_pct(fd, 0.0);
    for (int i = 0; i < 16 * 3; ++i) flight.Step();
    EXPECT_LT(fd.alpha_deg, fm.stallAlpha_deg);
    EXPECT_LT(std::fabs(fd.autopilotSet.apHeadingRate_dps), 30.0);
  }
}

// The roll rate of full aileron held for a second after a quarter second's build-up, at a true
// airspeed (mph) near sea level.
double FullAileronRollRate_dps(const char* type, double speed_mph) {
  TheObjectWorld().gameClock = 0.0;
  TestFlight flight(type, 100.0, speed_mph * 0.44704);
  FlightData& fd = *flight.fd;
  SetAileron_pct(fd, 100.0);
  double turned = 0.0;
  for (int i = 0; i < 20; ++i) {
    const double before = fd.autopilotSet.apBank_deg;
    flight.Step();
    if (i >= 4) turned += std::fabs(WrapAngle180(fd.autopilotSet.apBank_deg - before));
  }
  return turned;
}

// Up to the document's roll speed the ailerons keep their whole power; past it, in a dive, they
// lose it as the dynamic pressure rises: half of it is gone a third of the way from the roll speed
// to three times the top speed. The S.E.5's document gives a roll speed of 100 mph and a top speed
// of 138 mph, so at 180 mph the pressure has gone 0.702 of the way to that point (by the squares
// of the speeds) and 0.649 of the power is left: the rate rises by 1.8 x 0.649, not by 1.8.
TEST_F(FlightPhysicsTest, PastItsRollSpeedTheAileronsLoseTheirPowerWithTheDynamicPressure) {
  const double atRollSpeed = FullAileronRollRate_dps("SE5_Sqd", 100.0);
  const double below = FullAileronRollRate_dps("SE5_Sqd", 80.0);
  const double inADive = FullAileronRollRate_dps("SE5_Sqd", 180.0);
  EXPECT_NEAR(below / atRollSpeed, 0.8, 0.04);
  const double left = 1.0 - 0.5 * (180.0 * 180.0 - 100.0 * 100.0) / (204.667 * 204.667 - 100.0 * 100.0);
  EXPECT_NEAR(inADive / atRollSpeed, 1.8 * left, 0.05 * 1.8 * left);
}

}  // namespace
}  // namespace vrt::test
