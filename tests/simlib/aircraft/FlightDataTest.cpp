// The flight data record: the fill from the aircraft type, the autopilot constants of the .air
// records, the refusals of an unusable flight model, and the mass properties and small set-up
// operations with hand-computed answers.
#include <gtest/gtest.h>

#include <cmath>

#include "AircraftTestSupport.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

constexpr double kG = 32.174;

class FlightDataFill : public AircraftFixture {};

TEST_F(FlightDataFill, FillsFromTheTypeAndItsAutopilotRecords) {
  AirBytes air;
  air.Record(0x1199, AirBytes::Doubles(
                         896, {{56, 1.5}, {56 + 24, 7.0}, {56 + 48, 2.0}, {672, 3.0}, {672 + 48, 4.0}}));
  air.Record(0x1203, AirBytes::Doubles(36, {{0, 90.0}}));
  ASSERT_TRUE(fm_->airStore.IndexAirRecords(air.bytes, "scout.air"));
  fm_->geometry->spoiler_limit = 0.1;
  fm_->image1101_4 = 77;
  FlightData fd;
  EXPECT_EQ(fd.apd_g_0004, &fd.apd_g);
  fd.bank32 = 5;
  fd.GetFlightModelData_Etc("Scout");
  EXPECT_EQ(fd.unitData, scout_);
  EXPECT_EQ(fd.flightModel, fm_);
  ASSERT_TRUE(fd.apd_g.autopilot_0004);
  const HostAutopilotRecord& ap = *fd.apd_g.autopilot_0004;
  EXPECT_DOUBLE_EQ(ap.blockA_0014[0], 3.0);  // doubled
  EXPECT_DOUBLE_EQ(ap.blockA_0014[3], 0.0);  // cleared
  EXPECT_DOUBLE_EQ(ap.blockA_0014[6], 2.0);
  EXPECT_DOUBLE_EQ(ap.blockB_004C[0], 3.0);
  EXPECT_DOUBLE_EQ(ap.blockB_004C[6], 4.0);
  EXPECT_DOUBLE_EQ(ap.value_00CC, M_PI / 2);
  EXPECT_DOUBLE_EQ(fd.hostValue_100F, M_PI / 2);
  EXPECT_DOUBLE_EQ(fd.apd_g.value_04A0, 0.25);
  EXPECT_EQ(fd.hostStepDivisor, 16);
  EXPECT_EQ(fd.hostInt_22E9, 1);
  EXPECT_EQ(fd.hostInt_00AA, 77);
  EXPECT_EQ(fd.hostInt_00BA, 1);
  EXPECT_EQ(fd.bank32, 0x000B0000u);
}

TEST_F(FlightDataFill, TheFillTouchesNothingElse) {
  FlightData fd;
  fd.GetFlightModelData_Etc("scout");
  EXPECT_EQ(fd.posNorth_fx | fd.posEast_fx | fd.posAlt_fx, 0);
  EXPECT_EQ(fd.pitch32 | fd.bank32 | fd.heading32, 0u);
  EXPECT_EQ(fd.vel_craft_ft.Length() + fd.vel_world_ft.Length() + fd.angRates_rad.Length(), 0.0);
  EXPECT_EQ(fd.currWeight_lbs + fd.mass_slug + fd.roll_MOI_ft + fd.CoG_ft.Length(), 0.0);
  for (const EngineBlock& engine : fd.engineBlock) EXPECT_EQ(engine.throttle_frac, 0.0);
  for (const FuelTankEntry& tank : fd.fuelTanks) EXPECT_EQ(tank.tankRecord, nullptr);
  EXPECT_FALSE(fd.electrics.Present());
  EXPECT_TRUE(fd.FDContactPoints_0ACF.empty() && fd.cpDamage_frac.empty() && fd.airshipCells.empty());
  EXPECT_EQ(fd.isPlayer + fd.playerHasControls + fd.firstStepPending + fd.subSteps, 0);
  EXPECT_EQ(fd.onGround, 0);
  EXPECT_EQ(fd.systemFlags_2F84 | fd.systemFlags_2F88, 0u);
  EXPECT_EQ(fd.apd_g.playerInputsReady, 0);
}

TEST_F(FlightDataFill, AutopilotRecordsOfTheWrongSizeLeaveTheirFieldsAlone) {
  AirBytes air;
  air.Record(0x1199, AirBytes::Doubles(895, {{56, 1.5}}));
  air.Record(0x1203, AirBytes::Doubles(35, {{0, 90.0}}));
  ASSERT_TRUE(fm_->airStore.IndexAirRecords(air.bytes, "scout.air"));
  FlightData fd;
  fd.GetFlightModelData_Etc("scout");
  EXPECT_DOUBLE_EQ(fd.apd_g.autopilot_0004->blockA_0014[0], 0.0);
  EXPECT_DOUBLE_EQ(fd.hostValue_100F, 0.0);
  EXPECT_EQ(fd.bank32, 0u);  // a level bank stays level
}

TEST_F(FlightDataFill, MissingTypeOrFlightModelIsFatal) {
  units_.Add(UnitKind::kAircraft, "nofm");
  EXPECT_EQ(FatalText([] { FlightData().GetFlightModelData_Etc("zeppelin"); }),
            "FlightData::GetFlightModelData(zeppelin) type not found");
  EXPECT_EQ(FatalText([] { FlightData().GetFlightModelData_Etc("nofm"); }),
            "FlightData::GetFlightModelData(nofm) uda->sud_01F8==NULL");
  AttachFlightModel(scout_, nullptr);
  EXPECT_EQ(FatalText([] { FlightData().GetFlightModelData_Etc("scout"); }),
            "FlightData::GetFlightModelData(scout) uda->sud_01F8->fm_000C==NULL");
}

// A zero or missing mass, inertia or wing area, or an unset value, is refused naming the field.
TEST_F(FlightDataFill, UnusableFlightModelValuesAreRefusedByName) {
  struct Case {
    void (*spoil)(FlightModel&);
    const char* text;
  };
  const Case cases[] = {
      {[](FlightModel& f) { f.weights->emptyWeight_lbs = 0.0; },
       "FlightData(scout) weights.emptyWeight_lbs: value is 0 or missing"},
      {[](FlightModel& f) { f.weights->pitchMoi = -5.0; },
       "FlightData(scout) weights.pitchMoi: value is 0 or missing"},
      {[](FlightModel& f) { f.weights->yawMoi = kUnsetDouble; },
       "FlightData(scout) weights.yawMoi: value not set"},
      {[](FlightModel& f) { f.geometry->wing_area = 0.0; },
       "FlightData(scout) geometry.wing_area: value is 0 or missing"},
      {[](FlightModel& f) { f.geometry->rudder_limit = NAN; },
       "FlightData(scout) geometry.rudder_limit: value not a finite number"},
      {[](FlightModel& f) { f.staticPitch_rad = INFINITY; },
       "FlightData(scout) staticPitch_rad: value not a finite number"},
  };
  for (const Case& c : cases) {
    FlightData fd;
    fd.GetFlightModelData_Etc("scout");
    const WeightBalance savedWeights = *fm_->weights;
    const AirframeGeometry savedGeometry = *fm_->geometry;
    const float savedPitch = fm_->staticPitch_rad;
    c.spoil(*fm_);
    EXPECT_EQ(FatalText([&] { fd.CheckFlightModelValues(); }), c.text);
    *fm_->weights = savedWeights;
    *fm_->geometry = savedGeometry;
    fm_->staticPitch_rad = savedPitch;
  }
  FlightData fd;
  fd.GetFlightModelData_Etc("scout");
  EXPECT_EQ(FatalText([&] { fd.CheckFlightModelValues(); }), "");
}

class MassProperties : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    fd.GetFlightModelData_Etc("scout");
    for (int i = 0; i < kFlightFuelTanks; ++i) fd.fuelTanks[i].tankRecord = &fm_->fuelTanks[i];
    fd.InitMassFromFlightModel();
  }
  FlightData fd;
};

TEST_F(MassProperties, BaseMassComesFromTheWeightRecord) {
  EXPECT_DOUBLE_EQ(fd.currWeight_lbs, 1000.0);
  EXPECT_DOUBLE_EQ(fd.baseWeightExtra_lbs, 1150.0);
  EXPECT_DOUBLE_EQ(fd.CoG_ft.y, 1.0);
  EXPECT_DOUBLE_EQ(fd.CoG_ft.z, 2.0);
  fd.CalcMassProperties();
  // Empty tanks, no crew, no payload: the empty aircraft.
  EXPECT_DOUBLE_EQ(fd.currWeight_lbs, 1000.0);
  EXPECT_DOUBLE_EQ(fd.mass_slug, 1000.0 / kG);
  EXPECT_DOUBLE_EQ(fd.roll_MOI_ft, 1000.0);
  EXPECT_DOUBLE_EQ(fd.coupled_MOI_ft, 100.0);
  EXPECT_DOUBLE_EQ(fd.cgMarginFactor, (3.0 - 2.0) / 5.0);
}

TEST_F(MassProperties, CrewFuelDropTanksAndPayloadAddUp) {
  fd.crewWeight_lbs = 200.0;
  fd.fuelTanks[3].content_lbs = 100.0;  // at (3, 0, 0)
  fd.fuelTanks[9].content_lbs = 50.0;   // a carried drop tank at (9, 0, 0)
  fd.fuelTanks[9].dropTankCarried = 1.0;
  fd.fuelTanks[10].content_lbs = 10.0;  // a released one: weight, no drag
  fd.fuelTanks[10].dropTankCarried = 1.0;
  fd.fuelTanks[10].dropTankReleased = 1;
  fd.dynPressure_psf = 100.0;
  fd.payloadWeight_lbs = 40.0;
  fd.payloadMoment = KdVec3::FromXYZ(0.0, 0.0, 400.0);
  for (int i = 0; i < 7; ++i) fd.payloadInertia[i] = i + 1.0;
  fd.CalcMassProperties();

  EXPECT_DOUBLE_EQ(fd.currWeight_lbs, 1000.0 + 200.0 + 100.0 + 50.0 + 10.0 + 40.0);
  EXPECT_DOUBLE_EQ(fd.massMoment.x, 300.0 + 450.0 + 100.0);
  EXPECT_DOUBLE_EQ(fd.massMoment.z, 2000.0 + 400.0);
  EXPECT_DOUBLE_EQ(fd.CoG_ft.x, 850.0 / 1400.0);
  // Each point mass about the centre of gravity (0, 1, 2) it found: d = p - (0, 1, 2).
  const double crew = 200.0 / kG, fuel = 100.0 / kG, drop = 50.0 / kG, released = 10.0 / kG;
  EXPECT_NEAR(fd.roll_MOI_ft, 1000.0 + crew * 1 + fuel * 10 + drop * 82 + released * 101 + 1.0, 1e-9);
  EXPECT_NEAR(fd.pitch_MOI_ft, 2000.0 + (crew + fuel + drop + released) * 5 + 2.0, 1e-9);
  EXPECT_NEAR(fd.yaw_MOI_ft, 3000.0 + crew * 4 + fuel * 13 + drop * 85 + released * 104 + 3.0, 1e-9);
  EXPECT_NEAR(fd.coupled_MOI_ft, 100.0 + (crew + fuel + drop + released) * 2 + 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(fd.dropTankDrag, 4.7);
  EXPECT_DOUBLE_EQ(fd.extraMoment.x, 5.0);
  EXPECT_DOUBLE_EQ(fd.extraMoment.y, 4.7 * 50.0 + 6.0);
  EXPECT_DOUBLE_EQ(fd.extraMoment.z, 7.0);
}

TEST_F(MassProperties, PayloadClearAndZeroMassLeaveNoTrace) {
  fd.payloadWeight_lbs = 40.0;
  fd.payloadInertia[2] = 9.0;
  fd.ClearPayloadMoments();
  const double roll = fd.roll_MOI_ft;
  fd.AddPointMass(0.0, KdVec3::FromXYZ(100.0, 100.0, 100.0));
  EXPECT_DOUBLE_EQ(fd.roll_MOI_ft, roll);
  fd.CalcMassProperties();
  EXPECT_DOUBLE_EQ(fd.currWeight_lbs, 1000.0);
  EXPECT_DOUBLE_EQ(fd.yaw_MOI_ft, 3000.0);
}

TEST_F(MassProperties, ElectricsControlAxesAndFlags) {
  struct Case {
    int16_t engines;
    int32_t mask;
  };
  for (Case c : {Case{1, 1}, Case{2, 3}, Case{3, 7}, Case{4, 15}, Case{0, 0}, Case{6, 0}}) {
    FlightData e;
    e.flightModel = fm_;
    fm_->engineCount = c.engines;
    e.InitElectrics();
    EXPECT_EQ(e.electrics.generatorMask, c.mask) << c.engines;
  }
  fm_->engineCount = 1;
  fd.InitElectrics();
  const ElectricsBlock& el = fd.electrics;
  EXPECT_TRUE(el.Present());
  double ratings = 0.0;
  for (int i = 0; i < 32; ++i) {
    ratings += el.circuits[i].rating;
    EXPECT_EQ(el.circuits[i].bus, (i == 5 || i == 11) ? &el.busVolts[1] : &el.busVolts[0]) << i;
    EXPECT_DOUBLE_EQ(el.circuits[i].limit, 16.8);
  }
  EXPECT_DOUBLE_EQ(ratings, 20 + 10 + 9 * 15 + 3 * 2 + 16 * 5 + 2 * 3);
  EXPECT_EQ(el.auxBuses[0], &el.busVolts[4]);
  EXPECT_DOUBLE_EQ(el.generatorVolts, 28.0);

  TheLcgRand().Seed(7);
  fd.InitControlAxes();
  EXPECT_EQ(fd.controlAxisBlock[2].entries[1].mode, 1);
  EXPECT_DOUBLE_EQ(fd.controlAxisBlock[2].entries[2].scale, 1.0);
  EXPECT_EQ(fd.controlAxisBlock[0].entries[5].mode, 0);
  for (double r : fd.riggingOffset) EXPECT_LE(std::fabs(r), 0.25);
  EXPECT_EQ(fd.hostInt_215B, 1);

  fd.SetSystemFlags();
  EXPECT_EQ(fd.systemFlags_2F84, 0x1Fu);
  FlightData noElectrics;
  noElectrics.flightModel = fm_;
  fm_->engineType = 2;
  noElectrics.engineBlock[0].descriptionWord_014F = 3;
  noElectrics.SetSystemFlags();
  EXPECT_EQ(noElectrics.systemFlags_2F84, 0x1u);
}

TEST_F(MassProperties, ResetsAndFlapList) {
  fd.crashed = 3;
  fd.G = 4.0;
  fd.engineBlock[2].value_188B = 9.0;
  fd.ResetStepState();
  EXPECT_EQ(fd.crashed, 0);
  EXPECT_DOUBLE_EQ(fd.G, 1.0);
  EXPECT_DOUBLE_EQ(fd.engineBlock[2].value_188B, 0.0);
  fd.ResetGauges();
  EXPECT_DOUBLE_EQ(fd.gauges.value_2DA0, 100.0);
  fd.ClearGearState();
  EXPECT_EQ(fd.gearBlock.word_2D6C, -1);

  fd.InitFlapsData();
  EXPECT_EQ(fd.flapList, nullptr);  // no flaps, no list
  FlapSystem a, b;
  a.positionCount = 3;
  b.positionCount = 5;
  fm_->flapSystems = {a, b};
  fd.InitFlapsData();
  ASSERT_NE(fd.flapList, nullptr);
  ASSERT_EQ(fd.flapList->nodes.size(), 2u);
  EXPECT_EQ(fd.flapList->nodes[1].definition, &fm_->flapSystems[1]);
  EXPECT_EQ(fd.flapList->mostPositions, 5);
}

TEST_F(MassProperties, AirLaunchWithoutPowerSetsNothing) {
  fd.engineBlock[0].throttle_frac = 0.3;
  fm_->ratedPower_hp = 0;
  fd.AirLaunch(50.0, 1000.0);
  EXPECT_DOUBLE_EQ(fd.engineBlock[0].throttle_frac, 0.3);
}

TEST_F(MassProperties, AirLaunchMixtureFollowsTheDensityTable) {
  fm_->ratedPower_hp = 100;
  fd.mixtureControl = 1;
  fd.CalcMassProperties();
  fd.AirLaunch(0.0, 0.0);  // standing: no propeller setting
  EXPECT_DOUBLE_EQ(fd.engineBlock[0].propSetting, 0.0);
  const double ratio = fm_->AirDensity(3000.0) / 0.0023769;
  fd.AirLaunch(40.0, 3000.0);
  // Between the table points (0.713, 0.5) and (0.77, 0.6) at about 3 km.
  ASSERT_GT(ratio, 0.713);
  ASSERT_LT(ratio, 0.77);
  EXPECT_NEAR(fd.engineBlock[0].mixture_frac, 0.5 + (ratio - 0.713) / (0.77 - 0.713) * 0.1, 1e-12);
  const auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\tscout\tAirLaunch\taltitude_met\t3000.000000\tfuelMixture_setting\t"),
            std::string::npos);
}

}  // namespace
