// The ground contact step: friction tables, the lateral factor, ground query rates and the flat
// ground of an aircraft that never gets ground, the at-rest limits, contact forces on land and
// water, contact damage, and three short flights of a hand-built aircraft (a landing that rolls to
// rest, a dive into the ground and a gear-less aircraft ditching) under a small integrator of the
// test's own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactTestSupport.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/aircraft/SurfaceCrash.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/host/HostInterface.h"

using namespace vrt;

namespace {

class GroundContactTest : public ContactFixture {
 protected:
  void SetUp() override {
    ContactFixture::SetUp();
    RecordCharges();
    TheContactHooks().systemDamage_frac = [this](const FlightData&, const char* system) {
      return std::string(system) == "left_gear" ? leftGearDamage : 0.0;
    };
  }
  bool Charged(int damageCase, uint32_t tag) const {
    for (const Charge& c : charges)
      if (c.damageCase == damageCase && c.tag == tag) return true;
    return false;
  }

  // A tail-dragger of 1000 lb: main wheels 4 ft below and 1 ft ahead of the centre of gravity, a
  // tail skid 2 ft below and 15 ft behind, springs of 3000 lb/ft, dampers of 200 lb/(ft/s), sink
  // limit 10 ft/s; scrape points at the nose and the wing tips.
  void BuildTailDragger(bool wheels = true) {
    const auto spring = [](ContactPoint& c) {
      c.springConstant = 3000;
      c.dampingConstant = 200;
      c.impactDamageThreshold_fps = 10;
      c.maxCompression_ft = 0.5;
    };
    if (wheels) {
      spring(Add(kWheel | kCpBrakeLeft, -3, -4, 1));
      spring(Add(kWheel | kCpBrakeRight, 3, -4, 1));
      spring(Add(kSkid, 0, -4, -15));
    }
    for (auto [right, up, forward] : {std::tuple{0.0, -1.0, 6.0}, std::tuple{-15.0, 0.0, 0.0},
                                      std::tuple{15.0, 0.0, 0.0}, std::tuple{0.0, -1.0, -8.0}})
      spring(Add(kScrape, right, up, forward));
    fm->staticCgHeight_ft = 3.9f;
    InitContactPoints(*fd);
    fd->mass_slug = 1000.0 / 32.174;
    fd->isPlayer = 1;
  }

  // Sub-steps of h seconds: contacts, then the test's own integration of a level aircraft (body
  // axes are world axes) under gravity; the end-of-step tests every two sub-steps. Answers the
  // sub-step at which the aircraft came to rest, or -1.
  int Fly(double seconds, double h = 1.0 / 32.0) {
    const int n = static_cast<int>(seconds / h);
    int rest = -1;
    for (int i = 0; i < n; ++i) {
      fd->nearGround = 1;
      fd->heightAboveGround_ft = fd->altitude_ft - fd->groundLevel_ft;
      StepContacts(*fd, h);
      const double weight = fd->mass_slug * 32.174;
      KdVec3 a = (fd->cpForce + KdVec3{0, -weight, 0, 0}) / fd->mass_slug;
      fd->curr_accel = a;
      fd->vel_craft_ft += a * h;
      fd->vel_world_ft = fd->vel_craft_ft;
      fd->groundSpeed_ft = std::hypot(fd->vel_craft_ft.x, fd->vel_craft_ft.z);
      fd->altitude_ft += fd->vel_craft_ft.y * h;
      fd->heightAboveGround_ft = fd->altitude_ft - fd->groundLevel_ft;
      if (CheckAtRest(*fd) && rest < 0) rest = i;
      if (i % 2 == 1) {
        CheckWaterDitching(*fd, 2 * h);
        CalcCollisionDamage_AircraftOnSurface(*fd);
      }
    }
    return rest;
  }

  double leftGearDamage = 0.0;
};

TEST_F(GroundContactTest, FrictionTableAndPointClasses) {
  struct Case {
    int pointClass, surface;
    double rolling, lateral, braking;
  } cases[] = {
      {0, 0, 0.03, 0.64, 0.7}, {0, 2, 1.0, 1.0, 0.0},    {0, 3, 0.09, 0.64, 0.4},  {0, 8, 0.02, 0.3, 0.05},
      {0, 9, 0.02, 0.2, 0.05}, {0, 17, 0.05, 0.55, 0.7}, {0, 23, 0.05, 0.64, 0.7}, {1, 0, 0.7, 0.9, 0.0},
      {1, 2, 0.4, 0.8, 0.0},   {2, 2, 1.0, 2.2, 0.0},    {3, 2, 0.2, 0.6, 0.0},    {3, 6, 0.9, 0.85, 0.0},
      {2, 17, 0.8, 0.7, 0.0},  {1, 21, 0.8, 0.9, 0.0},   {2, 11, 0.9, 0.85, 0.0},  {4, 2, 0.0, 0.00045, 0.0},
      {4, 1, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double v[3];
    FrictionTableEntry(c.pointClass, c.surface, v);
    EXPECT_DOUBLE_EQ(v[0], c.rolling) << c.pointClass << "/" << c.surface;
    EXPECT_DOUBLE_EQ(v[1], c.lateral) << c.pointClass << "/" << c.surface;
    EXPECT_DOUBLE_EQ(v[2], c.braking) << c.pointClass << "/" << c.surface;
  }
  EXPECT_EQ(FrictionPointClass(kWheel), 0);
  EXPECT_EQ(FrictionPointClass(kSkid), 1);
  EXPECT_EQ(FrictionPointClass(kScrape), 2);
  EXPECT_EQ(FrictionPointClass(kFloat), 3);
  EXPECT_EQ(FrictionPointClass(kWaterRudder), 4);
  EXPECT_EQ(FrictionPointClass(kCpActive), 1);
}

TEST_F(GroundContactTest, WheelsOnWaterAndTheLateralFactor) {
  fd->surfaceType = kSurfaceWater;
  struct Case {
    double speed, k;
  } cases[] = {{0.0, 0.0}, {8.44, 0.0}, {21.1, 0.5}, {33.761112, 1.0}, {50.0, 1.0}};
  for (const Case& c : cases) {
    fd->groundSpeed_ft = c.speed;
    double v[3];
    FrictionCoefficients(*fd, kWheel, v);
    EXPECT_NEAR(v[0], c.k, 0.001) << c.speed;
    EXPECT_NEAR(v[1], c.k, 0.001) << c.speed;
    EXPECT_EQ(v[2], 0.0);
  }
  struct Slip {
    double degrees, factor;
  } slips[] = {{0, 0},  {5, 0.3},    {10, 0.6},   {12.5, 0.46}, {15, 0.32}, {20, 0.91},
               {90, 1}, {160, 0.91}, {165, 0.32}, {170, 0.6},   {180, 0},   {200, 0}};
  for (const Slip& s : slips) EXPECT_NEAR(LateralFrictionFactor(s.degrees), s.factor, 1e-9) << s.degrees;
}

TEST_F(GroundContactTest, AtRestLimits) {
  BuildTailDragger();
  fd->contactCounts[kAllContacts] = 3;
  fd->engineBlock[0].running = 1;
  fd->engineBlock[0].throttle_frac = 0.10;
  fd->brakeLeft = fd->brakeRight = 1.0;
  struct Case {
    double speed, linear, angular;
    bool still;
  } cases[] = {{0.39, 40.3, 5.9, true}, {0.41, 0, 0, false}, {0.1, 40.5, 0, false}, {0.1, 0, 6.1, false}};
  for (const Case& c : cases) {
    fd->groundSpeed_ft = c.speed;
    fd->curr_accel = KdVec3{0, c.linear, 0, 0};
    fd->curr_angAcc = KdVec3{c.angular, 0, 0, 0};
    EXPECT_EQ(CheckAtRest(*fd), c.still) << c.speed << " " << c.linear << " " << c.angular;
  }
  fd->groundSpeed_ft = 0.0;
  fd->curr_accel = fd->curr_angAcc = KdVec3{};
  fd->engineBlock[0].throttle_frac = 0.11;  // above 10.5 %
  EXPECT_FALSE(CheckAtRest(*fd));
  fd->takeoffRun = 1;
  fd->crashed = 1;
  EXPECT_FALSE(CheckAtRest(*fd));
  fd->takeoffRun = 0;
  fd->contactCounts[kAllContacts] = 0;
  EXPECT_TRUE(CheckAtRest(*fd));  // a crashed aircraft is at rest
  EXPECT_EQ(fd->stepStarted, 1);
}

TEST_F(GroundContactTest, GroundQueryRates) {
  fm->staticCgHeight_ft = 4.0f;
  struct Case {
    bool player;
    double height, vertical;
    float low, high;
  } cases[] = {
      {false, 200, 0, 2, 4},          {false, 400, 0, 4, 7},       {true, 27, 0, 0, 0},
      {true, 200, -20, 0.36f, 0.36f}, {true, 200, 10, 0.5f, 0.5f}, {true, 200, -100, 0, 0},
      {true, 1000, 0, 2, 2},
  };
  for (const Case& c : cases) {
    fd->isPlayer = c.player;
    fd->heightAboveGround_ft = c.height;
    fd->vel_world_ft = KdVec3{0, c.vertical, 0, 0};
    fd->groundQueryTimer = 0.0f;
    EXPECT_TRUE(GroundQueryDue(*fd, kWorldStep));
    EXPECT_GE(fd->groundQueryTimer, c.low - 1e-6f) << c.height;
    EXPECT_LE(fd->groundQueryTimer, c.high + 1e-6f) << c.height;
  }
  fd->groundQueryTimer = 1.0f;
  EXPECT_FALSE(GroundQueryDue(*fd, 0.25));
  EXPECT_FLOAT_EQ(fd->groundQueryTimer, 0.75f);
}

TEST_F(GroundContactTest, AnAircraftWithoutGroundGetsFlatGroundAfterFiveSeconds) {
  // No host: every ground query fails.
  BuildTailDragger();
  fd->isPlayer = 0;
  fd->firstStepPending = 1;
  fd->altitude_ft = 50;
  int skipped = 0;
  while (!UpdateGroundContact(*fd, kWorldStep) && skipped < 1000) ++skipped;
  EXPECT_EQ(skipped, 81);  // 5 s are passed after 81 steps of 1/16 s; the next step has ground
  EXPECT_EQ(fd->flatGroundFallback, 1);
  EXPECT_EQ(fd->groundLevel_ft, 0.0);
  EXPECT_EQ(fd->heightAboveGround_ft, 50.0);
  // The player's aircraft keeps asking.
  fd->flatGroundFallback = 0;
  fd->groundInfoValid = 0;
  fd->isPlayer = 1;
  fd->timeSinceSetup_secs = 0;
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(UpdateGroundContact(*fd, kWorldStep));
  EXPECT_EQ(fd->flatGroundFallback, 0);
}

TEST_F(GroundContactTest, PointForcesOnLandAndWater) {
  BuildTailDragger();
  fd->heightAboveGround_ft = 3.9;  // wheels and skid 0.1 ft into the ground
  fd->vel_ground_ft = KdVec3{0, -2, 0, 0};
  StepContacts(*fd, 0.03125);  // nearGround is clear: nothing is measured
  EXPECT_EQ(fd->contactCounts[kAllContacts], 0);
  fd->nearGround = 1;
  fd->vel_craft_ft = KdVec3{0, -2, 0, 0};
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(fd->contactCounts[kAllContacts], 3);
  EXPECT_EQ(fd->contactCounts[kGearContacts], 3);
  EXPECT_EQ(fd->contactCounts[kSideGearContacts], 2);  // the tail skid is on the centre line
  EXPECT_EQ(fd->onGround, 1);
  EXPECT_NEAR(Point(0).AGL_ft_0010, -0.1, 1e-9);
  EXPECT_NEAR(Point(0).compression_frac, 0.2, 1e-9);
  EXPECT_NEAR(Point(0).normalForce_lbs, 0.1 * 3000 + 2 * 200, 1e-6);
  EXPECT_NEAR(fd->cpForce.y, 3 * 700.0, 1e-6);
  EXPECT_NEAR(Point(3).AGL_ft_0010, 2.9, 1e-9);  // the nose scrape point is clear: fields cleared
  EXPECT_EQ(Point(3).normalForce_lbs, 0.0);
  // A point exactly at the surface does not touch.
  fd->heightAboveGround_ft = 4.0;
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(fd->contactCounts[kAllContacts], 0);
  EXPECT_EQ(Point(0).surfaceForce.y, 0.0);

  // On water a wheel carries nothing; a scrape point's damping takes at most 3 ft/s.
  fd->surfaceType = kSurfaceWater;
  fd->heightAboveGround_ft = 0.9;
  fd->vel_craft_ft = KdVec3{0, -5, 0, 0};
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(Point(0).normalForce_lbs, 0.0);
  EXPECT_NEAR(Point(3).normalForce_lbs, 0.1 * 3000 + 3 * 200, 1e-6);  // the nose scrape point
  EXPECT_TRUE(Charged(DC_BODY_WATER_01, 0xFF0009));                   // side gear in the water
}

TEST_F(GroundContactTest, ABrakedWheelCreepingForwardIsStoppedNotReversed) {
  BuildTailDragger();
  fd->surfaceType = 0;
  fm->image1101_38 = 32767;
  fd->brakeHold = 1;
  fd->brakeLeft = 1.0;
  fd->nearGround = 1;
  fd->heightAboveGround_ft = 3.9;
  fd->vel_craft_ft = KdVec3{0, 0, 0.5, 0};
  StepContacts(*fd, 0.03125);
  const double limit = Point(0).normalForce_lbs / 32.174 / 0.03125 * 0.5;
  EXPECT_NEAR(Point(0).surfaceForce.z, -limit, 1e-6);
  EXPECT_EQ(fd->stepStarted, 1);
  // Rolling backward the friction pushes forward, within the same limit.
  fd->vel_craft_ft = KdVec3{0, 0, -0.5, 0};
  StepContacts(*fd, 0.03125);
  EXPECT_NEAR(Point(0).surfaceForce.z, limit, 1e-6);
}

TEST_F(GroundContactTest, ContactDamageOfGearAndScrapePoints) {
  BuildTailDragger();
  fd->playerHasControls = 0;
  fd->nearGround = 1;
  fd->heightAboveGround_ft = 3.9;
  // A half-damaged left gear is charged from half its sink limit on: 7 ft/s against 5.
  leftGearDamage = 0.5;
  fd->vel_craft_ft = KdVec3{0, -7, 0, 0};
  StepContacts(*fd, 0.03125);
  ASSERT_EQ(charges.size(), 1u);
  EXPECT_EQ(charges[0].damageCase, DC_GEAR_OVERCOMP_03);
  EXPECT_EQ(charges[0].css, CSS_LEFT_GEAR_10);
  EXPECT_NEAR(charges[0].fraction, (7.0 - 5.0) / 10.0, 1e-9);
  EXPECT_EQ(charges[0].tag, 0xFF0001u);
  EXPECT_EQ(Point(0).broken, 1);
  EXPECT_EQ(Point(1).broken, 0);
  EXPECT_NEAR(fd->cpDamage_frac[0], 0.2, 1e-9);
  // A point 2.5 ft below the surface is destroyed whatever its speed.
  charges.clear();
  fd->heightAboveGround_ft = 1.5;
  fd->vel_craft_ft = KdVec3{};
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(fd->cpDamage_frac[1], 1.0);
  EXPECT_TRUE(Charged(DC_CP_TERRAIN_04, 0xFF0003));  // the right wheel (a gear system)
  EXPECT_NEAR(Point(0).AGL_ft_0010, -0.1, 1e-9);     // the broken left wheel takes no further part
  // An invincible player's contact calls the host's routine instead.
  charges.clear();
  int invincible = 0;
  TheContactHooks().invincibleCollision = [&](FlightData&, double amount) {
    EXPECT_EQ(amount, 2000.0);
    ++invincible;
  };
  fd->playerInvincible = 1;
  StepContacts(*fd, 0.03125);
  EXPECT_GT(invincible, 0);
  EXPECT_FALSE(Charged(DC_CP_TERRAIN_04, 0xFF0003));
}

TEST_F(GroundContactTest, ALandingTouchesDownRollsAndComesToRest) {
  BuildTailDragger();
  fd->surfaceType = kSurfaceGrass;
  fd->altitude_ft = 4.5;
  fd->vel_craft_ft = KdVec3{0, -4, 40, 0};
  const int rest = Fly(60.0);
  ASSERT_GT(rest, 0) << "never came to rest";
  EXPECT_TRUE(charges.empty()) << charges.size();
  EXPECT_LT(fd->groundSpeed_ft, 0.2);
  EXPECT_NEAR(fd->altitude_ft, 4.0 - 1000.0 / 9000.0, 0.05);  // resting on three springs
  // Rolled first: wheels (0.08) and the tail skid (0.8) on grass take about 0.3 g from 40 ft/s.
  EXPECT_GT(rest / 32.0, 2.5);
  EXPECT_LT(rest / 32.0, 10.0);
}

TEST_F(GroundContactTest, ADiveIntoTheGroundIsASurfaceCrash) {
  BuildTailDragger();
  fd->surfaceType = kSurfaceGrass;
  fd->altitude_ft = 8;
  fd->vel_craft_ft = KdVec3{0, -150, 100, 0};
  Fly(0.5);
  EXPECT_TRUE(Charged(DC_GEAR_OVERCOMP_03, 0xFF0001));   // the wheels break first
  EXPECT_TRUE(Charged(DC_BODY_TERRAIN_00, 0x50FF0001));  // then the aircraft is below the surface
}

TEST_F(GroundContactTest, AGearLessAircraftDitchesAndIsLostTwentySecondsLater) {
  BuildTailDragger(false);
  fd->surfaceType = kSurfaceWater;
  fd->altitude_ft = 1.2;
  fd->vel_craft_ft = KdVec3{0, -2, 60, 0};
  Fly(2.0);
  EXPECT_EQ(fd->crashFadeActive, 1);
  EXPECT_FALSE(Charged(DC_DITCHED_0A, 0x50FF0002));
  Fly(20.0);
  EXPECT_TRUE(Charged(DC_DITCHED_0A, 0x50FF0002));
  EXPECT_FALSE(Charged(DC_BODY_WATER_01, 0x50FF0001));  // it floated on its hull until then
  EXPECT_EQ(fd->crashFadeFactor, 0.0);
}

TEST_F(GroundContactTest, SurfaceCrashAndDitchingRules) {
  BuildTailDragger();
  struct Case {
    double height, fadeTime, normalUp;
    int surface;
    int damageCase;
    uint32_t tag;
  } cases[] = {
      {0.0, 0, 1, kSurfaceGrass, DC_BODY_TERRAIN_00, 0x50FF0001},
      {-1.0, 0, 1, kSurfaceWater, DC_BODY_WATER_01, 0x50FF0001},
      {5.0, 20.1, 1, kSurfaceWater, DC_DITCHED_0A, 0x50FF0002},
      {5.0, 0, -0.1, kSurfaceGrass, DC_BODY_TERRAIN_00, 0x50FF0003},
      {5.0, 20.0, 0, kSurfaceGrass, -1, 0},
  };
  for (const Case& c : cases) {
    charges.clear();
    fd->crashed = 0;
    fd->heightAboveGround_ft = c.height;
    fd->crashFadeTime = c.fadeTime;
    fd->groundNormal[1] = c.normalUp;
    fd->surfaceType = c.surface;
    CalcCollisionDamage_AircraftOnSurface(*fd);
    if (c.damageCase < 0) {
      EXPECT_TRUE(charges.empty());
      continue;
    }
    ASSERT_EQ(charges.size(), 1u) << c.height;
    EXPECT_EQ(charges[0].damageCase, c.damageCase);
    EXPECT_EQ(charges[0].css, CSS_FUSELAGE_00);
    EXPECT_EQ(charges[0].fraction, 1.0);
    EXPECT_EQ(charges[0].tag, c.tag);
    // The crash is charged once and holds the aircraft; one that went through the surface lies on
    // it, its lowest contact point on the surface.
    EXPECT_EQ(fd->crashed, 1);
    if (c.height <= 0.0)
      EXPECT_NEAR(LowestPointHeight_ft(*fd), 0.0, 1e-6);
    else
      EXPECT_EQ(fd->heightAboveGround_ft, c.height);
    CalcCollisionDamage_AircraftOnSurface(*fd);
    EXPECT_EQ(charges.size(), 1u);
  }
  // Sliding on water: 5 ft/s does not ditch, more does; floats never do.
  fd->surfaceType = kSurfaceWater;
  fd->onGround = 1;
  fd->groundSpeed_ft = 5.0;
  CheckWaterDitching(*fd, kWorldStep);
  EXPECT_EQ(fd->crashFadeActive, 0);
  fd->contactFlags |= 8;
  fd->groundSpeed_ft = 5.1;
  CheckWaterDitching(*fd, kWorldStep);
  EXPECT_EQ(fd->crashFadeActive, 0);
  fd->contactFlags &= ~8;
  CheckWaterDitching(*fd, kWorldStep);
  EXPECT_EQ(fd->crashFadeActive, 1);
}

TEST_F(GroundContactTest, StressDamageFromLoadFactorAndSpeed) {
  BuildTailDragger();
  fd->playerHasControls = 1;
  fd->stressDamageEnabled = 1;
  fd->overGRealismFactor = 1.0;
  fm->image1101_40 = 6 * 1024;
  fm->image1101_42 = -3 * 1024;
  fd->G = 6.0;  // on the limit: not over
  CheckStressDamage(*fd, 1.0);
  EXPECT_EQ(fd->overG, 0);
  fd->G = 6.01;
  for (int i = 0; i < 5; ++i) CheckStressDamage(*fd, 1.0);
  EXPECT_EQ(fd->overGTime, 5.0);
  EXPECT_TRUE(charges.empty());  // damage only after 5 s (20 s x 0.25)
  for (int i = 0; i < 64 && !fd->overGDamaged; ++i) CheckStressDamage(*fd, kWorldStep);
  ASSERT_EQ(fd->overGDamaged, 1);
  ASSERT_EQ(charges.size(), 1u);
  EXPECT_EQ(charges[0].damageCase, DC_OVER_G_05);
  EXPECT_TRUE(charges[0].css == CSS_LEFT_WING_01 || charges[0].css == CSS_RIGHT_WING_03);
  EXPECT_EQ(charges[0].tag, 0x30FF0001u);
  // Over-speed: the tip ramp is 0 up to 5 s, 0.5 at 12.5 s and 1 at 20 s.
  fd->G = 1.0;
  fm->xfm->perf.damageSpeed_mph = 100.0;
  fd->trueAirspeed_fps = 150.0;  // 102 mph
  struct Step {
    double dt, fraction;
  } steps[] = {{5.0, -1}, {7.5, 0.5}, {7.5, 1.0}};
  for (const Step& s : steps) {
    charges.clear();
    CheckStressDamage(*fd, s.dt);
    if (s.fraction < 0) {
      EXPECT_TRUE(charges.empty());
      continue;
    }
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].damageCase, DC_OVER_SPEED_06);
    EXPECT_NEAR(charges[0].fraction, s.fraction, 1e-9);
    EXPECT_EQ(charges[0].tag, 0x40FF0001u);
  }
  EXPECT_EQ(fd->overspeedWarning, 1);
}

// A type without wing tips loses a wing after the over-speed's wing seconds (30 s) instead of
// having its charges go to tips it does not have.
TEST_F(GroundContactTest, OverSpeedBreaksTheWingOfATypeWithoutWingTips) {
  BuildTailDragger();
  fd->playerHasControls = 1;
  fd->stressDamageEnabled = 1;
  fm->image1101_40 = 6 * 1024;
  fm->image1101_42 = -3 * 1024;
  fd->G = 1.0;
  fm->xfm->perf.damageSpeed_mph = 100.0;
  fd->trueAirspeed_fps = 150.0;  // 102 mph
  TheContactHooks().hasSystem = [](const FlightData&, const char* system) {
    return std::string(system).find("_tip") == std::string::npos;
  };
  for (int i = 0; i < 16 * 30; ++i) CheckStressDamage(*fd, kWorldStep);
  EXPECT_TRUE(charges.empty()) << "nothing before the wing's seconds";
  CheckStressDamage(*fd, kWorldStep);
  ASSERT_EQ(charges.size(), 1u);
  EXPECT_EQ(charges[0].damageCase, DC_OVER_SPEED_06);
  EXPECT_TRUE(charges[0].css == CSS_LEFT_WING_01 || charges[0].css == CSS_RIGHT_WING_03);
  EXPECT_EQ(charges[0].fraction, 1.0);
  EXPECT_EQ(charges[0].tag, 0x40FF0002u);
}

// The seconds beyond a limit are those of one spell: spells of 4 s apart, each shorter than the
// 5 s of the over-g allowance and of the over-speed tip ramp's start, never add up to damage.
TEST_F(GroundContactTest, StressSecondsAreThoseOfOneSpellBeyondTheLimit) {
  BuildTailDragger();
  fd->playerHasControls = 1;
  fd->stressDamageEnabled = 1;
  fd->overGRealismFactor = 1.0;
  fm->image1101_40 = 6 * 1024;
  fm->image1101_42 = -3 * 1024;
  fm->xfm->perf.damageSpeed_mph = 100.0;
  for (int spell = 0; spell < 10; ++spell) {
    fd->G = 6.5;
    fd->trueAirspeed_fps = 150.0;  // 102 mph
    for (int i = 0; i < 64; ++i) CheckStressDamage(*fd, kWorldStep);
    EXPECT_EQ(fd->overGTime, 4.0);
    EXPECT_EQ(fd->overspeedTime, 4.0);
    fd->G = 1.0;
    fd->trueAirspeed_fps = 100.0;
    CheckStressDamage(*fd, kWorldStep);
    EXPECT_EQ(fd->overGTime, 0.0);
    EXPECT_EQ(fd->overspeedTime, 0.0);
  }
  EXPECT_EQ(fd->overGDamaged, 0);
  EXPECT_TRUE(charges.empty());
}

TEST_F(GroundContactTest, PlacingOnTheGround) {
  BuildTailDragger();
  fm->staticPitch_rad = 0.2f;
  int placed = 0;
  TheContactHooks().aircraftPlaced = [&](FlightData&) { ++placed; };
  fd->groundLevel_met = 10.0;
  fd->groundLevel_ft = 32.80839895;
  fd->vel_craft_ft = KdVec3{0, 0, 4, 0};
  PlaceOnGround(*fd);
  EXPECT_EQ(fd->onGround, 1);
  EXPECT_EQ(fd->gearExtentionAmt, 0x3FFF);
  EXPECT_NEAR(fd->altitude_ft, 32.80839895 + 3.9, 1e-5);
  EXPECT_EQ(fd->pitch32, static_cast<uint32_t>(static_cast<int64_t>(0.2f * kAng32PerRadian)));
  EXPECT_EQ(fd->apd_g.value_0496, 10.0);
  EXPECT_EQ(placed, 1);
  EXPECT_DOUBLE_EQ(fd->bumpAngles[0], 1.5707963267948966);
  // Moving at 5 ft/s or more keeps its attitude; on water without floats the gear stays.
  fd->pitch32 = 7;
  fd->vel_craft_ft = KdVec3{0, 0, 5, 0};
  fd->gearExtentionAmt = 0;
  fd->surfaceType = kSurfaceWater;
  PlaceOnGround(*fd);
  EXPECT_EQ(fd->pitch32, 7u);
  EXPECT_EQ(fd->gearExtentionAmt, 0);
  EXPECT_EQ(placed, 1);
  // A stopped aircraft matches the ground's motion.
  fd->groundMotion_fps = KdVec3{1, 0, 2, 0};
  fd->vel_world_ft = KdVec3{50, 0, 50, 0};
  fd->groundAngVel = KdVec3{};
  fd->angRates_rad = KdVec3{1, 1, 1, 0};
  MatchGroundVelocity(*fd, false);
  EXPECT_EQ(fd->vel_world_ft.z, 2.0);
  EXPECT_EQ(fd->angRates_rad.x, 0.0);
  EXPECT_EQ(fd->G, 1.0);
}

// The host's own contact routines the library called: the routine's code and the value in the
// time's place.
struct RecordedRoutines : HostFlightRoutines {
  void FlightContactRoutine(HostFlightData&, int32_t routine, int32_t, double dt) override {
    if (routine == kHostAircraftPlaced || routine == kHostInvincibleCollision) calls.push_back({routine, dt});
  }
  std::vector<std::pair<int32_t, double>> calls;
};

// With the aircraft's services made, placing on the ground runs the host's placed routine once,
// and an invincible player's ground strike its collision routine with the amount 2000.
TEST_F(GroundContactTest, PlacingAndAnInvinciblePlayersStrikeRunTheHostsOwnRoutines) {
  RecordedRoutines host;
  HostRoles roles;
  roles.flight = &host;
  SetHostRoles(roles);
  RegisterAircraftMakers();
  BuildTailDragger();
  fd->groundLevel_met = 10.0;
  fd->groundLevel_ft = 32.80839895;
  fd->vel_craft_ft = KdVec3{0, 0, 4, 0};
  PlaceOnGround(*fd);
  using Calls = std::vector<std::pair<int32_t, double>>;
  EXPECT_EQ(host.calls, (Calls{{kHostAircraftPlaced, 0.0}}));
  SettleOnGround(*fd);
  EXPECT_EQ(host.calls, (Calls{{kHostAircraftPlaced, 0.0}, {kHostAircraftPlaced, 0.0}}));
  host.calls.clear();
  // A point 2.5 ft below the surface would be destroyed.
  fd->playerHasControls = 0;
  fd->nearGround = 1;
  fd->playerInvincible = 1;
  fd->heightAboveGround_ft = 1.5;
  fd->vel_craft_ft = KdVec3{};
  StepContacts(*fd, 0.03125);
  ASSERT_FALSE(host.calls.empty());
  for (const auto& call : host.calls)
    EXPECT_EQ(call, (std::pair<int32_t, double>{kHostInvincibleCollision, 2000.0}));
  EXPECT_TRUE(charges.empty());
  SetHost(nullptr);
}

TEST_F(GroundContactTest, SurfaceFrameAndWaterBumps) {
  float m[16];
  SurfaceFrameFromAngles(0.0, 0.0, m);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], (k % 5 == 0) ? 1.0f : 0.0f) << k;
  SurfaceFrameFromAngles(0.5, 0.25, m);
  EXPECT_FLOAT_EQ(m[1], static_cast<float>(std::sin(0.25) * std::sin(0.5)));
  EXPECT_FLOAT_EQ(m[6], static_cast<float>(-std::sin(0.25)));
  EXPECT_FLOAT_EQ(m[8], static_cast<float>(-std::sin(0.5)));
  EXPECT_FLOAT_EQ(m[10], static_cast<float>(std::cos(0.25) * std::cos(0.5)));
  // The height oscillator on water by sea state.
  fd->surfaceType = kSurfaceWater;
  struct Case {
    double seaState, before, after;
  } cases[] = {
      {1.0, 2.0, 0.0}, {0.8, 2.0, 0.2 * 5.235987756}, {0.5, 2.0, 2.5}, {0.5, 6.2, 6.7 - 6.283185307179586}};
  for (const Case& c : cases) {
    fd->seaState = c.seaState;
    fd->bumpAngles[2] = c.before;
    const KdVec3 bump = SurfaceBumps(*fd, kWorldStep);
    EXPECT_NEAR(fd->bumpAngles[2], c.after, 1e-9) << c.seaState;
    EXPECT_NEAR(bump.z, std::cos(c.after) * 0.5, 1e-9);
  }
  // Concrete has no bumps.
  fd->surfaceType = kSurfaceConcrete;
  const KdVec3 none = SurfaceBumps(*fd, kWorldStep);
  EXPECT_EQ(none.x, 0.0);
  EXPECT_EQ(none.z, 0.0);
}

TEST_F(GroundContactTest, ForceFeedbackAndTheControlUpdates) {
  ControlAxisEntry& elevator = fd->controlAxisBlock[0].entries[0];
  ControlAxisEntry& ailerons = fd->controlAxisBlock[1].entries[0];
  std::vector<std::pair<double, double>> sent;
  elevator.value = 5;
  CalcForceFeedback(*fd);
  EXPECT_EQ(elevator.mode, -1);
  EXPECT_EQ(ailerons.mode, -1);
  EXPECT_EQ(elevator.value, 0.0);
  TheForceFeedbackHooks().devicepresent = [] { return true; };
  TheForceFeedbackHooks().send = [&](double a, double e) { sent.emplace_back(a, e); };
  fm->geometry->wing_area = 200;
  fm->image0320_84 = 2.0;  // elevator deflection coefficient
  fm->image0320_100 = 1.0;
  fm->image0320_108 = 4.0;  // aileron coefficients
  fm->image0320_116 = 1.0;
  fd->elevator_rad = 0.1;
  fd->aileronLeft_rad = fd->aileronRight_rad = 0.05;
  fd->QS = 1000;
  CalcForceFeedback(*fd);
  const double e = 0.1 * 2.0 / 200 * 1.0 * 1000;
  const double a = 0.05 * 4.0 / 200 * 1.0 * 1000;
  EXPECT_EQ(elevator.mode, 1);
  EXPECT_EQ(ailerons.scale, 0.1);
  EXPECT_NEAR(elevator.value, -e / 16384, 1e-12);
  EXPECT_NEAR(ailerons.value, -a / 16384, 1e-12);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(sent[0].first, a * 0.4375, 1e-12);
  EXPECT_NEAR(sent[0].second, e * 0.4375, 1e-12);
  library_.forceFeedback = ForceFeedbackHooks{};
  // The control updates keep the throttles and the gear lever across the host's routines.
  fd->engineBlock[1].throttle_frac = 0.7;
  fd->gearExtentionAmt = 0x3FFF;
  fd->apd_g.playerInputsReady = 1;
  HostControlUpdates(*fd);
  EXPECT_EQ(fd->savedThrottles[1], 0.7);
  EXPECT_EQ(fd->savedGearLever, 0x3FFF);
}

// The airship's player inputs: before the first inputs the host's airship values start from
// their middle and the saved throttles come back; the host's five routines run in order, the
// auto-trim routine only with auto-trim on, and the throttles are saved for the next step.
TEST_F(GroundContactTest, AirshipPlayerInputs) {
  struct RoutineHost : HostInterface {
    int64_t PerformanceFrequency() override { return 1; }
    int64_t PerformanceCounter() override { return 0; }
    void TerminateProcess(int) override {}
    void FlightContactRoutine(HostFlightData&, int32_t routine, int32_t point, double) override {
      calls.push_back(std::to_string(routine) + ":" + std::to_string(point));
    }
    std::vector<std::string> calls;
  } host;
  SetHost(&host);
  fd->savedThrottles[0] = 0.4;
  fd->engineBlock[0].throttle_frac = 0.9;
  fd->apd_g.playerInputsReady = 0;
  fd->playerHasControls = 1;
  fd->autoTrim = 1;
  PlayerInputsAirship(*fd);
  EXPECT_EQ(fd->controlInputs[0], -0.5);
  EXPECT_EQ(fd->controlInputs[2], -0.5);
  EXPECT_EQ(fd->engineBlock[0].throttle_frac, 0.4);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"14:1", "14:2", "14:3", "14:4", "14:5", "13:-1"}));
  // Once the inputs are ready the throttle stays as the player set it, and is saved.
  host.calls.clear();
  fd->apd_g.playerInputsReady = 1;
  fd->autoTrim = 0;
  fd->controlInputs[0] = 0.25;
  fd->engineBlock[0].throttle_frac = 0.8;
  PlayerInputsAirship(*fd);
  EXPECT_EQ(fd->controlInputs[0], 0.25);
  EXPECT_EQ(fd->engineBlock[0].throttle_frac, 0.8);
  EXPECT_EQ(fd->savedThrottles[0], 0.8);
  EXPECT_EQ(host.calls.size(), 5u);
  SetHost(nullptr);
}

}  // namespace

// The highest ground of a circle as a host answers it (none when `answers` is off), and how often
// it was asked; and the host's sub-step terrain routine, counted.
struct RangeTerrain : HostTerrain {
  bool TerrainHeightRange(double, double, double, double, float& lowest, float& highest) override {
    ++asked;
    lowest = 0.0f;
    highest = highest_met;
    return answers;
  }
  float highest_met = 0.0f;
  bool answers = true;
  int asked = 0;
};
struct SubStepTerrainCalls : HostFlightRoutines {
  void FlightContactRoutine(HostFlightData&, int32_t routine, int32_t, double) override {
    calls += routine == kHostSurfaceSubStep;
  }
  int calls = 0;
};

// The sub-step asks the host for the terrain under the points only while the highest ground of the
// circle it stands in, or the plane of its last ground look-up, lies within reach of a point: high
// over low ground it is spared, and the circle's ground is asked for again once it leaves it.
TEST_F(GroundContactTest, TheTerrainUnderThePointsIsAskedForOnlyWhileItMayReachThem) {
  RangeTerrain terrain;
  SubStepTerrainCalls flight;
  HostRoles roles;
  roles.terrain = &terrain;
  roles.flight = &flight;
  SetHostRoles(roles);
  BuildTailDragger();
  fd->groundInfoValid = 1;
  fd->groundLevel_ft = 0.0;
  struct Case {
    const char* what;
    KdVec3 at;  // metres
    float highest_met;
    bool answers;
    int calls, asked;  // after the case's sub-step, counted from the start
  };
  // The tail skid reaches 15.5 ft (4.73 m) from the centre of gravity: with the plane's 50 ft
  // (15.24 m) and the 1 m margin, a point may reach the terrain up to 20.97 m above it.
  const Case cases[] = {
      {"high over low ground", {0, 300, 0, 0}, 100.0f, true, 0, 1},
      {"the same circle is not asked again", {500, 300, 500, 0}, 100.0f, true, 0, 1},
      {"out of the circle a hill top 20 m below", {2500, 300, 0, 0}, 280.0f, true, 1, 2},
      {"20.9 m above the hill's top", {2500, 300.9, 0, 0}, 280.0f, true, 2, 2},
      {"21.1 m above the hill's top", {2500, 301.1, 0, 0}, 280.0f, true, 2, 2},
      {"a host without an answer", {6000, 300, 0, 0}, 0.0f, false, 3, 3},
      {"is asked at every sub-step", {6000, 300, 0, 0}, 0.0f, false, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    terrain.highest_met = c.highest_met;
    terrain.answers = c.answers;
    fd->SetPosition_met(c.at);
    fd->heightAboveGround_ft = fd->altitude_ft - fd->groundLevel_ft;
    fd->nearGround = 0;
    StepContacts(*fd, 0.03125);
    EXPECT_EQ(flight.calls, c.calls);
    EXPECT_EQ(terrain.asked, c.asked);
  }
  // Within 50 ft of the plane of the last look-up it asks whatever the circle's ground.
  terrain.answers = true;
  fd->SetPosition_met(KdVec3{9000, 300, 0, 0});
  fd->groundLevel_ft = fd->altitude_ft - 60.0;
  fd->heightAboveGround_ft = 60.0;
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(flight.calls, 5);
  EXPECT_EQ(terrain.asked, 4);
  SetHost(nullptr);
}
