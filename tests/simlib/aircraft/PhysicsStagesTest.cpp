// The stages of the physics step one by one: attitude and air angles, atmosphere and wind,
// controls and engines, control travel, envelope queries and the position setter, health and
// fuel, and the step's own rules (sub-steps, sums, clamps, damage bypass, the state guard).
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "simlib/aircraft/ControlTravel.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"

namespace vrt::test {
namespace {

constexpr double kPi = std::numbers::pi;

// A record on the sample fighter's flight model, standing still at 1000 m.
struct Record {
  Record() : flight("SE5_Sqd", 1000.0, 0.0) {}
  FlightData& operator*() { return *flight.fd; }
  FlightData* operator->() { return flight.fd.get(); }
  TestFlight flight;
};

class PhysicsStagesTest : public FlightFixture {};

// ---- Attitude and air angles.

TEST_F(PhysicsStagesTest, AttitudeSurvivesTheMatrixAndAnIntegrationWithoutRates) {
  struct Case {
    double pitch, bank, heading;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{10, 0, 90}, Case{-30, 45, -120}, Case{5, -60, 179},
                        Case{-80, 170, -5}, Case{60, -150, -90}}) {
    Record r;
    SetAttitude_deg(*r, c.pitch, c.bank, c.heading);
    r->angRates_rad = KdVec3{};
    for (int cycle = 0; cycle < 2; ++cycle) IntegrateAttitude(*r, kWorldStep);
    // The angles come back from the single-precision matrix.
    EXPECT_NEAR(r->pitch_rad * 180 / kPi, c.pitch, 0.05);
    EXPECT_NEAR(r->bank_rad * 180 / kPi, c.bank, 0.05);
    EXPECT_NEAR(r->heading_rad * 180 / kPi, c.heading, 0.05);
    // The kept cosines and sines are those of the kept angles, signs and all.
    const double angles[3] = {r->pitch_rad, r->bank_rad, r->heading_rad};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(r->eulerTrig[2 * i], std::cos(angles[i]), 1e-7) << i;
      EXPECT_NEAR(r->eulerTrig[2 * i + 1], std::sin(angles[i]), 1e-7) << i;
    }
    // Body to world and back is the identity.
    const KdVec3 v{3.0, -7.0, 11.0, 0.0};
    const KdVec3 back = TransformToBody(TransformToWorld(v, r->bodyMatrixF), r->bodyMatrixF);
    EXPECT_NEAR(back.x, v.x, 1e-4);
    EXPECT_NEAR(back.y, v.y, 1e-4);
    EXPECT_NEAR(back.z, v.z, 1e-4);
  }
}

TEST_F(PhysicsStagesTest, RatesTurnTheAttitudeTheWayTheAxesSay) {
  // About the right axis the nose goes down (pitch positive), about the up axis it turns right.
  // On the first step after set-up the previous derivative is the new one (a full step).
  Record r;
  r->stepStarted = r->firstStepPending = 1;
  r->angRates_rad = KdVec3{0.1, 0.0, 0.0, 0.0};
  IntegrateAttitude(*r, kWorldStep);
  r->firstStepPending = 0;
  for (int i = 1; i < 16; ++i) IntegrateAttitude(*r, kWorldStep);
  EXPECT_NEAR(r->pitch_rad, 0.1, 1e-4);
  // Without the first-step rule the trapezoid starts from a zero derivative: half a step short.
  SetAttitude_deg(*r, 0, 0, 0);
  for (double& q : r->quatRate) q = 0.0;
  r->angRates_rad = KdVec3{0.0, 0.2, 0.0, 0.0};
  for (int i = 0; i < 16; ++i) IntegrateAttitude(*r, kWorldStep);
  EXPECT_NEAR(r->heading_rad, 0.2 - 0.2 * kWorldStep / 2, 1e-4);
  EXPECT_EQ(r->heading32, Angle32(r->heading_rad));
}

TEST_F(PhysicsStagesTest, AngleOfAttackAndSideslipInEveryQuarter) {
  struct Case {
    double u, v, w, alpha_deg, beta_deg;
  };
  const Case cases[] = {
      {100, 0, -10, std::atan(0.1) * 180 / kPi, 0},  // air from below: positive
      {100, 10, 0, 0, std::asin(10 / std::sqrt(10100.0)) * 180 / kPi},
      {0, 0, 0, -90, 90},  // no airspeed
      {0, -1, -5, 90, -std::asin(1 / std::sqrt(26.0)) * 180 / kPi},
  };
  for (const Case& c : cases) {
    Record r;
    r->velRelWind_physics_ft = KdVec3{c.u, c.v, c.w, 0.0};
    r->tasSquared = c.u * c.u + c.v * c.v + c.w * c.w;
    r->trueAirspeed_fps = std::sqrt(r->tasSquared);
    UpdateKinematics(*r);
    EXPECT_NEAR(r->alpha_deg, c.alpha_deg, 1e-9);
    EXPECT_NEAR(r->beta_rad * 180 / kPi, c.beta_deg, 1e-9);
  }
  // Flying backwards with the air from below lies between -180 and -90 degrees.
  Record r;
  r->velRelWind_physics_ft = KdVec3{-50, 0, 20, 0.0};
  r->tasSquared = 2900;
  r->trueAirspeed_fps = std::sqrt(2900.0);
  UpdateKinematics(*r);
  EXPECT_GT(r->alpha_deg, -180.0);
  EXPECT_LT(r->alpha_deg, -90.0);
  EXPECT_EQ(r->alphaRate, 0.0);
}

TEST_F(PhysicsStagesTest, StallWarningOnlyForThePlayerInTheAirByRealism) {
  struct Case {
    bool player, onGround;
    double realism, alphaBelowStall;
    int warning, preWarning;
  };
  const Case cases[] = {
      {false, false, 1.0, -1.0, 0, 0},  // the computer's aircraft: never
      {true, true, 1.0, -1.0, 0, 0},    // standing on the ground: never
      {true, false, 1.0, -0.5, 1, 0},   // at the stall angle itself
      {true, false, 1.0, 0.5, 0, 1},    // one degree short: the pre-warning
      {true, false, 0.0, 1.5, 1, 0},    // lowest realism: two degrees earlier
      {true, false, 0.0, 2.5, 0, 1},
  };
  // The warning sounds "stall" on the player's aircraft and lights the stall indicator.
  struct WarningHost : HostInterface {
    int64_t PerformanceFrequency() override { return 1; }
    int64_t PerformanceCounter() override { return 0; }
    void TerminateProcess(int) override {}
    void NamedSound(const char* name, uint32_t, int32_t, const float*, double, bool) override {
      calls.push_back(name);
    }
    void FlightWarningIndicator(HostFlightData&, int indicator, bool on) override {
      calls.push_back("indicator " + std::to_string(indicator) + (on ? " on" : " off"));
    }
    std::vector<std::string> calls;
  } host;
  SetHost(&host);
  for (const Case& c : cases) {
    Record r;
    r->playerHasControls = c.player;
    r->onGround = c.onGround;
    r->fmRealismFactor = c.realism;
    r->velRelWind_physics_ft = KdVec3{r->flightModel->vsi_fps, 0, 0, 0};
    r->alpha_deg = r->flightModel->stallAlpha_deg - c.alphaBelowStall;
    host.calls.clear();
    UpdateStallWarning(*r);
    EXPECT_EQ(r->stallWarning, c.warning) << c.alphaBelowStall;
    EXPECT_EQ(r->stallPreWarning, c.preWarning) << c.alphaBelowStall;
    const std::vector<std::string> expected = !c.player || c.onGround ? std::vector<std::string>{}
                                              : c.warning
                                                  ? std::vector<std::string>{"stall", "indicator 4 on"}
                                                  : std::vector<std::string>{"indicator 4 off"};
    EXPECT_EQ(host.calls, expected) << c.alphaBelowStall;
  }
  SetHost(&host_);
}

TEST_F(PhysicsStagesTest, RollOffFactorApproachesMinusOneByThirds) {
  Record r;
  r->aoaSmoothed_deg = 0.6 * r->flightModel->stallAlpha_deg;
  r->beta_rad = 3.0 * kPi / 180;
  double expected = 0.0;
  for (int i = 0; i < 5; ++i) {
    UpdateRollOff(*r);
    expected = expected * 2.0 / 3.0 - 1.0 / 3.0;
    EXPECT_NEAR(r->rollOffFactor, expected, 1e-12);
  }
}

// ---- Atmosphere and wind.

TEST_F(PhysicsStagesTest, AtmosphereReadsThreeQuartersOfTheAltitudeLow) {
  struct Case {
    double altitude, lookUp;
  };
  for (const Case& c : {Case{4000, 3000}, Case{8000, 8000}, Case{0, 0}}) {
    Record r;
    r->altitude_ft = c.altitude * kFeetPerMetre;
    r->atmosphereCountdown = 0.0f;
    CalcAtmosphere(*r, kWorldStep);
    EXPECT_NEAR(r->airTemperature_C, r->flightModel->StdTemperature_C(c.lookUp), 1e-9);
    EXPECT_NEAR(r->airPressure_hPa, r->flightModel->StdPressure_hPa(c.lookUp), 1e-9);
    const double T_R = r->airTemperature_C * 1.8 + 491.7;
    EXPECT_NEAR(r->airDensity, r->airPressure_hPa * 2.088576 / T_R / 1716.0, 1e-12);
  }
}

TEST_F(PhysicsStagesTest, AtmosphereOfSlowAircraftRefreshesOnceASecond) {
  Record r;
  r->atmosphereCountdown = 0.0f;
  r->altitude_ft = 3000.0;
  EXPECT_TRUE(AtmosphereDue(*r, kWorldStep));
  // The countdown of one second runs out over sixteen steps; the seventeenth refreshes.
  int due = 0;
  for (int i = 0; i < 16; ++i) due += AtmosphereDue(*r, kWorldStep);
  EXPECT_EQ(due, 0);
  EXPECT_TRUE(AtmosphereDue(*r, kWorldStep));
  r->vel_world_ft.y = 250.0;  // climbing steeply: every step
  r->atmosphereCountdown = 0.0f;
  due = 0;
  for (int i = 0; i < 4; ++i) due += AtmosphereDue(*r, kWorldStep);
  EXPECT_EQ(due, 4);
}

class WindTest : public PhysicsStagesTest {
 protected:
  void SetUp() override {
    PhysicsStagesTest::SetUp();
    saved_ = SimulationXML().bumps;
  }
  void TearDown() override {
    SimulationXML().bumps = saved_;
    PhysicsStagesTest::TearDown();
  }
  BumpsRecord saved_;
};

TEST_F(WindTest, SmoothedWindClosesOnItsTargetBy79in80EachStep) {
  BumpsRecord& bumps = SimulationXML().bumps;
  bumps.windSpeedOverride_met = 10.0;
  bumps.windSmoothPeriod_secs = 5.0;
  bumps.localWindScaleHorz_pct = 0.0;
  bumps.localWindScaleVert_pct = 0.0;
  bumps.clearTurbulenceScale_pct = 0.0;
  bumps.cloudTurbulenceScale_pct = 0.0;
  Record r;
  r->heightAboveGround_ft = 2000.0;
  for (int k = 1; k <= 3; ++k) {
    CalcWind(*r);
    EXPECT_NEAR(10.0 - r->windAvg_met.z, 10.0 * std::pow(79.0 / 80.0, k), 1e-9);
  }
  // On the runway an aeroplane feels a tenth of it and nothing vertical.
  r->heightAboveGround_ft = 0.0;
  r->onGround = 1;
  CalcWind(*r);
  const double typeBumps =
      r->flightModel->aiPreferences && r->flightModel->aiPreferences->bumps != kUnsetDouble
          ? r->flightModel->aiPreferences->bumps
          : 1.0;
  EXPECT_NEAR(r->windWorld_met.z, 0.1 * typeBumps * r->windAvg_met.z, 1e-9);
  EXPECT_EQ(r->windWorld_met.y, 0.0);
  // An override of 0 is no wind at all.
  bumps.windSpeedOverride_met = 0.0;
  CalcWind(*r);
  EXPECT_EQ(r->windWorld_met.Length(), 0.0);
}

TEST_F(PhysicsStagesTest, ShapingChannelsAreOneSharedField) {
  ShapingChannel& gust = TheShapingChannel(kGustVertical);
  const KdVec3 p{1234.0, 500.0, -800.0, 0.0};
  const double a = gust.Evaluate(p, 12.5);
  EXPECT_EQ(gust.Evaluate(p, 12.5), a);
  EXPECT_LE(std::fabs(a), gust.amplitude);
  ShapingChannel off = gust;
  off.amplitude = 0.0;
  EXPECT_EQ(off.EvaluateExp(p, 12.5), 0.0);
  ShapingChannel unit{1.0, KdVec3{}, 1e-9, 1.0};  // saturated: clamped to 1 (or -1)
  EXPECT_NEAR(std::fabs(unit.EvaluateExp(KdVec3{0.3, 0.2, 0.1, 0.0}, 0.0)), 1.0, 1e-12);
}

TEST_F(PhysicsStagesTest, AirDataFromTheRelativeWind) {
  Record r;
  r->vel_craft_ft = KdVec3{0.0, 0.0, 3.2 * r->speedOfSound_fps, 0.0};
  UpdateAirData(*r, kWorldStep);
  EXPECT_EQ(r->mach20480, 65535);
  EXPECT_NEAR(r->dynPressure_psf, 0.5 * r->airDensity * r->tasSquared, 1e-9);
  r->vel_craft_ft = KdVec3{0.0, -10.0, 100.0, 0.0};
  UpdateAirData(*r, kWorldStep);
  EXPECT_NEAR(r->velRelWind_physics_ft.x, 100.0, 1e-12);
  EXPECT_NEAR(r->velRelWind_physics_ft.z, -10.0, 1e-12);
  EXPECT_NEAR(r->mach20480, std::trunc(std::sqrt(10100.0) / r->speedOfSound_fps * 20480), 0.0);
}

// ---- Controls and engines.

class ControlsTest : public PhysicsStagesTest {
 protected:
  void SetUp() override {
    PhysicsStagesTest::SetUp();
    saved_ = GlobalBuildCfg().wwi_ver4219_aiControlsFixes;
    savedRudder_ = GlobalBuildCfg().wwi_ver4202_rudderFix;
  }
  void TearDown() override {
    GlobalBuildCfg().wwi_ver4219_aiControlsFixes = saved_;
    GlobalBuildCfg().wwi_ver4202_rudderFix = savedRudder_;
    PhysicsStagesTest::TearDown();
  }
  XmlBool saved_, savedRudder_;
};

TEST_F(ControlsTest, PercentToUnitsTruncatesOrRoundsBySwitch) {
  Record r;
  SetElevator_pct(*r, 33.33);
  EXPECT_EQ(r->elevatorInput, 5460);
  SetAllThrottles_pct(*r, -50.0);
  EXPECT_EQ(r->throttleInput[0], -1638);
  SetAllThrottles_pct(*r, 150.0);
  EXPECT_EQ(r->throttleInput[3], 16384);
  SetRudder_pct(*r, 100.0);
  EXPECT_EQ(r->rudderInput, 8192);
  GlobalBuildCfg().wwi_ver4219_aiControlsFixes = XmlTrue();
  SetElevator_pct(*r, 33.33);
  EXPECT_EQ(r->elevatorInput, 5461);
  GlobalBuildCfg().wwi_ver4202_rudderFix = XmlTrue();
  SetRudder_pct(*r, 100.0);
  EXPECT_EQ(r->rudderInput, 16384);
  EXPECT_DOUBLE_EQ(Rudder_pct(*r), 100.0);
}

TEST_F(ControlsTest, MovesAreRateLimited) {
  EXPECT_DOUBLE_EQ(StepTowardTarget(100.0, 100.0, 0.0, kElevatorRate), 6.25);
  EXPECT_DOUBLE_EQ(StepTowardTarget(-100.0, 50.0, 0.0, kElevatorRate), -3.125);
  EXPECT_DOUBLE_EQ(StepTowardTarget(2.0, 100.0, 0.0, kElevatorRate), 2.0);
  EXPECT_DOUBLE_EQ(StepAtRate(500.0, 100.0, 10.0, kElevatorRate), 16.25);
  Record r;
  for (int i = 0; i < 4; ++i) MoveAileronsToward_pct(*r, 100.0, 100.0);
  EXPECT_NEAR(Aileron_pct(*r), 25.0, 0.01);
}

TEST_F(ControlsTest, PowerStatesAndWarEmergencyPower) {
  Record r;
  InitEnginePowerState(*r, 2, 0);
  EXPECT_EQ(r->engineBlock[0].rpm, 700.0);
  EXPECT_EQ(r->engineBlock[0].throttle_frac, 0.0);
  InitEnginePowerState(*r, 1, 0);
  EXPECT_EQ(r->engineBlock[0].running, 0);
  EXPECT_FALSE(IsEngineStartingOrRunning(*r));
  // The sample types have no war emergency power: never engaged.
  EXPECT_FALSE(ToggleWEP(*r));
  // An AI start toggles its own sequence.
  EXPECT_TRUE(ToggleEngineStart(*r));
  EXPECT_TRUE(IsEngineStartingOrRunning(*r));
  EXPECT_FALSE(ToggleEngineStart(*r));
}

// ---- Control travel.

TEST_F(PhysicsStagesTest, ControlTravelTabulatesTheGridLines) {
  Record r;
  const RateAtDeflection rate = [](const FlightData&, double d) { return 2.0 * d; };
  struct Case {
    double a, b;
    std::vector<double> deflections;
  };
  const Case cases[] = {
      {10, 20, {10, 20}},
      {0, 100, {0, 25, 50, 75, 100}},
      {100, -100, {100, 75, 50, 25, 0, -25, -50, -75, -100}},
      {-10, 10, {-10, 10}},
      {10, 60, {10, 25, 50, 60}},
  };
  for (const Case& c : cases) {
    ControlTravelTable table;
    const double total = IntegrateRateOverControlTravel(*r, c.a, c.b, 25.0, 50.0, rate, table);
    ASSERT_EQ(table.count, static_cast<int>(c.deflections.size())) << c.a << " to " << c.b;
    for (int i = 0; i < table.count; ++i) EXPECT_DOUBLE_EQ(table.points[i].deflection_pct, c.deflections[i]);
    // The rate is linear in the deflection, so the trapezoids are exact.
    EXPECT_NEAR(total, (c.b * c.b - c.a * c.a) / 50.0 * (c.b > c.a ? 1 : -1), 1e-9);
    EXPECT_EQ(table.points[table.count - 1].angle_deg, total);
  }
}

// ---- Envelope queries and the position setter.

TEST_F(PhysicsStagesTest, StallDangerByDamagedStallSpeedAndAngle) {
  Record r;
  r->currWeight_lbs = r->flightModel->LoadedWeight_lbs();
  SetPosition_met(*r, KdVec3{0, 0, 0, 0});
  const double vs = r->flightModel->StallSpeed_mps(0.0, r->currWeight_lbs);
  const double amax = r->flightModel->stallAlpha_deg;
  double speed = -1, angle = -1;
  EXPECT_NEAR(StallDanger(*r, 1.1 * vs, amax / 1.25, &speed, &angle), 0.0, 1e-9);
  EXPECT_NEAR(StallDanger(*r, vs, 0.0), 1.0, 1e-9);
  EXPECT_NEAR(StallDanger(*r, 1.05 * vs, 0.0, &speed, &angle), 0.5, 1e-6);
  EXPECT_EQ(angle, 0.0);
  EXPECT_NEAR(StallDanger(*r, 100.0, amax), 1.0, 1e-9);
  // Wings shot away: the stall speed has no bound.
  int16_t entries[8] = {};
  int32_t map[86];
  for (int32_t& m : map) m = -1;
  map[23 + 11] = 0;
  map[30 + 11] = 1;
  entries[1] = 100;
  entries[5] = 100;
  r->damageEntries_0472 = entries;
  r->systemMap_2D70 = map;
  StallDanger(*r, 200.0, 0.0, &speed);
  EXPECT_NEAR(WingDamage_frac(*r), 0.8, 1e-12);
  EXPECT_LT(StallDanger(*r, 1000.0, 0.0), 1.0 + 1e-12);
}

TEST_F(PhysicsStagesTest, PositionSetterClampsLatitudeAndAltitude) {
  Record r;
  SetPosition_met(*r, KdVec3{1000.0, 40000.0, 2.0e7, 0.0});
  EXPECT_EQ(r->altitude_ft, 100000.0);
  EXPECT_NEAR(r->latitude_rad, 89.5 * kPi / 180.0, 1e-12);
  EXPECT_EQ(r->posAlt_fx, static_cast<int64_t>(40000.0 * 4294967296.0));
  const KdVec3 back = r->GetPosition_met();
  EXPECT_NEAR(back.x, 1000.0, 1e-6);
  EXPECT_NEAR(back.z, 2.0e7, 1e-6);
}

// ---- Health and fuel.

TEST_F(PhysicsStagesTest, HealthFactorsFromTheHostDamageTable) {
  Record r;
  EXPECT_EQ(ElevatorHealth(*r), 1.0);
  EXPECT_EQ(WingHealth(*r), 1.0);
  int16_t entries[4 * 4] = {};
  int32_t map[86];
  for (int32_t& m : map) m = -1;
  map[kSysElevatorCable + 11] = 0;
  map[kSysAileronLeft + 11] = 1;
  map[kSysRudderLeft + 11] = 2;
  entries[0 * 4 + 1] = 100;  // elevator cable cut
  entries[1 * 4 + 1] = 50;   // left aileron half gone
  entries[2 * 4 + 1] = 100;  // left rudder gone
  r->damageEntries_0472 = entries;
  r->systemMap_2D70 = map;
  EXPECT_EQ(ElevatorHealth(*r), 0.0);
  EXPECT_DOUBLE_EQ(AileronHealth(*r), 0.5 * (0.5 + 1.0));
  EXPECT_DOUBLE_EQ(RudderHealth(*r), 0.5);
  EXPECT_DOUBLE_EQ(WingHealth(*r), 1.0);
}

TEST_F(PhysicsStagesTest, AircraftFactorsAndTheCrippledTest) {
  Record r;
  SetFuelLoad(*r, 1.0, 0);
  std::map<int, double> damage;
  const SystemDamageOf d = [&damage](int s) { return damage.count(s) ? damage.at(s) : 0.0; };
  EXPECT_FALSE(AircraftIsCrippled(false, *r, d));
  EXPECT_TRUE(AircraftIsCrippled(true, *r, d));
  EXPECT_EQ(AircraftEngineHealth(*r, d), 1.0);
  // Elevator cable cut, elevators intact: the aircraft's factor stays 1 (the flight data's is 0).
  damage[kSysElevatorCable] = 1.0;
  EXPECT_EQ(AircraftElevatorHealth(d), 1.0);
  damage[kSysEngineOne] = 0.5;
  EXPECT_EQ(AircraftEngineHealth(*r, d), 0.5);
  EXPECT_FALSE(AircraftIsPilotKilled(d));
  damage[kSysPilot] = 0.995;
  EXPECT_TRUE(AircraftIsPilotKilled(d));
  // Every tank that holds fuel sits in a system shot through: crippled though fuel remains.
  for (int s = 11; s <= 17; ++s) damage[s] = 1.0;
  EXPECT_GT(TotalFuel_lbs(*r), 0.0);
  EXPECT_TRUE(AircraftIsCrippled(false, *r, d));
  for (int s = 11; s <= 17; ++s) damage[s] = 0.0;
  damage[kSysOilReservoir] = 1.0;
  EXPECT_TRUE(AircraftIsCrippled(false, *r, d));
  damage[kSysOilReservoir] = 0.0;
  // Only unusable fuel left.
  for (FuelTankEntry& t : r->fuelTanks)
    t.content_lbs = t.tankRecord ? r->flightModel->fuelWeight_lbPerGal * t.tankRecord->unusable_gal : 0.0;
  EXPECT_TRUE(AircraftIsCrippled(false, *r, d));
}

TEST_F(PhysicsStagesTest, FuelLoadFillsTheMainTanksInOrder) {
  Record r;
  const double capacity = TotalFuelCapacity_lbs(*r);
  ASSERT_GT(capacity, 0.0);
  SetFuelLoad(*r, 1.5, 0);
  std::vector<double> full;
  for (const FuelTankEntry& t : r->fuelTanks) full.push_back(t.content_lbs);
  SetFuelLoad(*r, 1.0, 0);
  for (int i = 0; i < kFlightFuelTanks; ++i) EXPECT_EQ(r->fuelTanks[i].content_lbs, full[i]);
  EXPECT_NEAR(TotalFuel_lbs(*r), capacity, 1e-9);
  // A load smaller than tank 6 stays there.
  const double small = 0.5 * TankCapacity_lbs(*r, 6);
  SetFuelLoad(*r, small / capacity, 0);
  EXPECT_NEAR(r->fuelTanks[6].content_lbs, small, 1e-9);
  for (int tank : {7, 8, 0, 1, 2, 3, 4, 5, 9, 10}) EXPECT_EQ(r->fuelTanks[tank].content_lbs, 0.0);
  EXPECT_EQ(r->fuelTanks[9].flags & kTankFlagEmpty, kTankFlagEmpty);
  EXPECT_EQ(InitialEngineState(*r), 6);
  r->useDefaultFuelTank = 1;
  EXPECT_EQ(InitialEngineState(*r), 1);
  r->engineBlock[0].feedingTank = 0;
  EXPECT_FALSE(EngineFeeds(*r, 0));
  r->unlimitedFuel = 1;
  EXPECT_TRUE(EngineFeeds(*r, 0));
  // The stand-in host's own loading fills every main tank to the fraction.
  HostFuelCall(*r, 0.5, 0);
  EXPECT_NEAR(TotalFuel_lbs(*r), 0.5 * (capacity - TankCapacity_lbs(*r, 9) - TankCapacity_lbs(*r, 10)), 1e-9);
}

// ---- The step's own rules.

TEST_F(PhysicsStagesTest, SubStepsByWeightSpeedAndSettings) {
  DevRecord saved = SimulationXML().dev;
  struct Case {
    double weight, speedOverFast;
    XmlBool always, never;
    int subSteps;
    uint8_t onGround = 0;
  };
  const Case cases[] = {
      {1399, 0.5, XmlBool{}, XmlBool{}, 4},    {1400, 0.5, XmlBool{}, XmlBool{}, 2},
      {1400, 1.2, XmlBool{}, XmlBool{}, 4},    {1399, 0.5, XmlBool{}, XmlTrue(), 2},
      {3000, 0.5, XmlTrue(), XmlTrue(), 4},    {3000, 0.0, XmlBool{}, XmlBool{}, 4, 1},  // on its gear
      {3000, 0.0, XmlBool{}, XmlTrue(), 2, 1},
  };
  for (const Case& c : cases) {
    Record r;
    r->onGround = c.onGround;
    r->currWeight_lbs = c.weight;
    MakeEnvelopeWeights(*r);
    r->trueAirspeed_fps = c.speedOverFast * FastSpeed_mps(*r) * kFeetPerMetre;
    SimulationXML().dev.alwaysUseHiResPhysics = c.always;
    SimulationXML().dev.neverUseHiResPhysics = c.never;
    EXPECT_EQ(ChooseSubSteps(*r), c.subSteps) << c.weight;
  }
  SimulationXML().dev = saved;
}

TEST_F(PhysicsStagesTest, CollisionMomentsTakeTheSignsOfTheForceProducts) {
  Record r;
  r->collisionForce = KdVec3{3.0, -4.0, 0.0, 0.0};
  r->collisionForceTimer = 0.05;
  SumForcesAndMoments(*r, 0.03125);
  // m1 = 2|(Y, Z)| negative for Y Z < 0 (here 0: positive); m2 = 2|(X, Y)| negative (X Y < 0) into
  // the third moment; m3 = 2|(X, Z)| negative for X Z <= 0 into the second.
  EXPECT_NEAR(r->totalMoment.x - r->CoLMoment.x, 8.0, 1e-12);
  EXPECT_NEAR(r->totalMoment.z - r->CoLMoment.z, -10.0, 1e-12);
  EXPECT_NEAR(r->totalMoment.y - r->CoLMoment.y, -6.0, 1e-12);
  EXPECT_NEAR(r->totalForce.x, 3.0, 1e-12);
  EXPECT_NEAR(r->collisionForceTimer, 0.05 - 0.03125, 1e-12);
  SumForcesAndMoments(*r, 0.03125);
  EXPECT_EQ(r->collisionForceTimer, 0.0);
  SumForcesAndMoments(*r, 0.03125);
  EXPECT_EQ(r->collisionForce.Length(), 0.0);
}

TEST_F(PhysicsStagesTest, ContactForcesFadeOnlyWhileACrashFadeRuns) {
  struct Case {
    int active;
    double factor, expected;
  };
  // Outside a fade the factor is ignored (it is 0 before the contact points are set up).
  const Case cases[] = {{0, 0.0, 1.0}, {0, 0.5, 1.0}, {1, 1.0, 1.0}, {1, 0.25, 0.25}, {1, 0.0, 0.0}};
  for (const Case& c : cases) {
    Record r;
    r->sideForce = r->liftForce = r->dragForce = 0.0;
    r->hostForce_2F50 = r->force = r->engineForce = r->hostForce_04E5 = KdVec3{};
    r->engineMoment = r->aeroMoment = r->moment = r->hostMoment_0575 = r->extraMoment = r->hostMoment_2F68 =
        KdVec3{};
    r->cpForce = KdVec3{100.0, 2000.0, -300.0, 0.0};
    r->cpMoment = KdVec3{40.0, -50.0, 60.0, 0.0};
    r->crashFadeActive = c.active;
    r->crashFadeFactor = c.factor;
    SumForcesAndMoments(*r, 0.03125);
    EXPECT_NEAR(r->totalForce.x, 100.0 * c.expected, 1e-9) << c.active << " " << c.factor;
    EXPECT_NEAR(r->totalForce.y, 2000.0 * c.expected, 1e-9) << c.active << " " << c.factor;
    EXPECT_NEAR(r->totalForce.z, -300.0 * c.expected, 1e-9) << c.active << " " << c.factor;
    EXPECT_NEAR(r->totalMoment.x, 40.0 * c.expected, 1e-9) << c.active << " " << c.factor;
    EXPECT_NEAR(r->totalMoment.z, 60.0 * c.expected, 1e-9) << c.active << " " << c.factor;
  }
}

// A host whose accelerations are out of bounds, or not numbers at all, and which records what
// its first integration sees.
class WildHost : public drav::host::HeadlessHost {
 public:
  WildHost() : HeadlessHost(0, 16, {}) {}
  void FlightAccelerations(HostFlightData& fd) override {
    fd.accel_world = KdVec3{300.0, -300.0, value, 0.0};
  }
  void FlightIntegrate(HostFlightData& fd, int phase, double h) override {
    if (phase == 1) seen.push_back(fd.accel_world);
    HeadlessHost::FlightIntegrate(fd, phase, h);
    if (phase == 1 && poison) fd.angRates_rad.x = std::nan("");
  }
  double value = 10.0;
  bool poison = false;
  std::vector<KdVec3> seen;
};

TEST_F(PhysicsStagesTest, WorldAccelerationIsClampedBeforeTheIntegration) {
  WildHost wild;
  SetHost(&wild);
  TestFlight flight("SE5_Sqd", 1000.0, 40.0);
  flight.Step();
  ASSERT_FALSE(wild.seen.empty());
  for (const KdVec3& a : wild.seen) {
    EXPECT_EQ(a.x, kMaxWorldAccel_fps2);
    EXPECT_EQ(a.y, -kMaxWorldAccel_fps2);
    EXPECT_EQ(a.z, 10.0);
  }
  SetHost(&host_);
}

TEST_F(PhysicsStagesTest, AStateThatIsNotANumberTakesTheAircraftOutOfTheFight) {
  WildHost wild;
  wild.poison = true;
  SetHost(&wild);
  static int takenOut = 0;
  takenOut = 0;
  TheFlightStepStages().takeOutOfFight = [](FlightData&) { ++takenOut; };
  TestFlight flight("SE5_Sqd", 1000.0, 40.0);
  flight.fd->ownerID = 0x04010007;
  const int64_t north = flight.fd->posNorth_fx, alt = flight.fd->posAlt_fx;
  flight.Step();
  EXPECT_EQ(flight.fd->stateInvalid, 1);
  EXPECT_EQ(takenOut, 1);
  EXPECT_EQ(flight.fd->posNorth_fx, north);
  EXPECT_EQ(flight.fd->posAlt_fx, alt);
  EXPECT_TRUE(FlightStateIsSound(*flight.fd));
  EXPECT_TRUE(Logged("PhysPlane::Update(0x04010007)"));
  // Later steps leave it alone.
  flight.Step();
  EXPECT_EQ(takenOut, 1);
  EXPECT_EQ(flight.fd->posNorth_fx, north);
  SetHost(&host_);
}

TEST_F(PhysicsStagesTest, DamageBypassHidesDamageDuringTheStepOnly) {
  // A host that notes what the physics sees of the rudder and the left wing.
  class Watcher : public drav::host::HeadlessHost {
   public:
    Watcher() : HeadlessHost(0, 16, {}) {}
    void FlightAeroStage(HostFlightData& fd, int stage) override {
      if (stage == 1) {
        // The physics step hands the host its own flight data.
        const FlightData& full = static_cast<FlightData&>(fd);
        rudder = SystemDamage_frac(full, kSysRudder);
        wing = SystemDamage_frac(full, kSysLeftWing);
      }
      HeadlessHost::FlightAeroStage(fd, stage);
    }
    double rudder = -1, wing = -1;
  } watcher;
  SetHost(&watcher);
  TestFlight flight("SE5_Sqd", 1000.0, 40.0);
  int16_t entries[8] = {};
  int32_t map[86];
  for (int32_t& m : map) m = -1;
  map[kSysRudder + 11] = 0;
  map[kSysLeftWing + 11] = 1;
  entries[1] = 60;
  entries[5] = 30;
  flight.fd->damageEntries_0472 = entries;
  flight.fd->systemMap_2D70 = map;
  flight.fd->damageBypass = 1;
  flight.Step();
  EXPECT_EQ(watcher.rudder, 0.0);
  EXPECT_NEAR(watcher.wing, 0.3, 1e-12);
  EXPECT_EQ(entries[1], 60);
  EXPECT_EQ(entries[5], 30);
  SetHost(&host_);
}

TEST_F(PhysicsStagesTest, HeadingRateWrapsThroughSouth) {
  Record r;
  r->autopilotSet.apPrevHeading_deg = 179.0;
  SetAttitude_deg(*r, 0.0, 0.0, -179.0);
  r->currWeight_lbs = 2000.0;
  r->stateInvalid = 0;
  TheFlightStepStages().updateGroundContact = [](FlightData&, double) { return false; };
  PhysPlaneUpdate(*r, kWorldStep);
  EXPECT_NEAR(r->autopilotSet.apHeading_deg, -179.0, 1e-4);
  EXPECT_NEAR(r->autopilotSet.apHeadingRate_dps, 2.0 / kWorldStep, 1e-2);
}

TEST_F(PhysicsStagesTest, ComingToRestEndsTheSubStepsWithTheClockAsBefore) {
  DevRecord saved = SimulationXML().dev;
  static int atRestCalls = 0, rows = 0;
  atRestCalls = rows = 0;
  TheFlightStepStages().checkAtRest = [](FlightData&) { return ++atRestCalls == 2; };
  TheFlightStepStages().crashTapeRow = [](FlightData&, const char*) { ++rows; };
  SimulationXML().dev.crashTapeFreq_secs = 0.03125;
  TestFlight flight("SE5_Sqd", 1000.0, 40.0);
  flight.fd->currWeight_lbs = 1000.0;  // light: four sub-steps
  TheObjectWorld().gameClock = 10.0;
  PhysPlaneUpdate(*flight.fd, kWorldStep);
  EXPECT_EQ(flight.fd->subSteps, 4);
  EXPECT_EQ(atRestCalls, 2);
  EXPECT_EQ(flight.fd->isStill, 1);
  EXPECT_EQ(TheObjectWorld().gameClock, 10.0);
  // The sub-step that came to rest writes no crash-tape row; the one before it does.
  EXPECT_EQ(rows, 1);
  // The airship's sub-steps end the same way.
  atRestCalls = rows = 0;
  SimulationXML().dev.crashTapeFreq_secs = 0.03125;
  TestFlight airship("SE5_Sqd", 500.0, 10.0);
  airship.fd->subSteps = 4;
  StepAirship(*airship.fd, kWorldStep);
  EXPECT_EQ(atRestCalls, 2);
  EXPECT_EQ(rows, 1);
  SimulationXML().dev = saved;
}

TEST_F(PhysicsStagesTest, CrashTapeRowsEverySubStepOnlyWhenItsPeriodIsShorterThanTheStep) {
  DevRecord saved = SimulationXML().dev;
  static int rows = 0;
  TheFlightStepStages().crashTapeRow = [](FlightData&, const char* label) {
    EXPECT_STREQ(label, "phys hiFreq");
    ++rows;
  };
  for (double period : {kWorldStep, 0.03}) {
    rows = 0;
    SimulationXML().dev.crashTapeFreq_secs = period;
    TestFlight flight("SE5_Sqd", 1000.0, 40.0);
    PhysPlaneUpdate(*flight.fd, kWorldStep);
    EXPECT_EQ(rows, period < kWorldStep ? flight.fd->subSteps : 0) << period;
    EXPECT_FALSE(SimulationXML().dev.crashTapeAI.IsTrue());
  }
  SimulationXML().dev = saved;
}

TEST_F(PhysicsStagesTest, AnAirshipCarriesItsWeightAndKeepsLevelInBank) {
  class Recorder : public drav::host::HeadlessHost {
   public:
    Recorder() : HeadlessHost(0, 16, {}) {}
    void FlightIntegrate(HostFlightData& fd, int phase, double h) override {
      HeadlessHost::FlightIntegrate(fd, phase, h);
      if (phase == 2) banks.push_back(fd.bank_rad);
      if (phase == 1) angularY.push_back(fd.curr_angAcc.y);
    }
    std::vector<double> banks, angularY;
  } recorder;
  SetHost(&recorder);
  TestFlight flight("SE5_Sqd", 500.0, 10.0);
  FlightData& fd = *flight.fd;
  SetAttitude_deg(fd, -5.0, 20.0, 40.0);
  for (double position : {30.0, 0.0, -30.0}) fd.airshipCells.push_back(AirshipCell{0, position});
  fd.subSteps = 4;
  StepAirship(fd, kWorldStep);
  EXPECT_NEAR(fd.airshipForces.zep_gas_force_lbs, fd.currWeight_lbs, 1e-9);
  EXPECT_NEAR(fd.airshipForces.zep_m_gas, 0.0, 1e-9);
  ASSERT_EQ(recorder.banks.size(), 4u);
  for (double bank : recorder.banks) EXPECT_EQ(bank, 0.0);
  for (double y : recorder.angularY) EXPECT_EQ(y, 0.0);
  EXPECT_NEAR(fd.heading_rad * 180 / kPi, 40.0, 1.0);
  SetHost(&host_);
}

TEST_F(PhysicsStagesTest, PitchingMomentHooks) {
  Record r;
  EXPECT_EQ(Jex_Cm0(nullptr), 0.0);
  EXPECT_EQ(Jex_Cm0_AoA(nullptr, 5.0), 0.0);
  EXPECT_EQ(JexCalcWind(nullptr), 0);
  EXPECT_EQ(Jex_Cm0(r.flight.fd.get()), CalcCm0(*r));
  EXPECT_EQ(Jex_Cm0_AoA(r.flight.fd.get(), 5.0), CalcCm0_AoA(*r, 5.0));
  // The moment at an angle follows the type's table (radians), untouched without damage.
  EXPECT_NEAR(CalcCm0_AoA(*r, 5.0), InterpAirTable(r->flightModel->Cm0_A, 5.0 * kPi / 180), 1e-12);
  // A moment that vanishes stays exactly 0 whatever the damage.
  int16_t entries[4] = {0, 100, 0, 0};
  int32_t map[86];
  for (int32_t& m : map) m = 0;
  r->damageEntries_0472 = entries;
  r->systemMap_2D70 = map;
  EXPECT_EQ(CalcCm0_AoA(*r, 0.0), 0.0);
}

}  // namespace
}  // namespace vrt::test
