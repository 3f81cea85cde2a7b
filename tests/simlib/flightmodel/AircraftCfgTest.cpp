// The weight, fuel, contact-point and engine readers of aircraft.cfg, with their .air fallbacks.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "HostFileTestSupport.h"

using namespace vrt;
using namespace hostfile_test;

namespace {

// ---------------------------------------------------------------------------------------------
// Weight and balance, stations, fuel

TEST_F(HostFileTest, WeightAndBalanceReordersPositionsAndAddsTheDatum) {
  // The file lists a position as z, x, y, so the datum 1, 2, 3 is stored as x = 2, y = 3, z = 1.
  // The same reordering applies to the centre of gravity and the stations, and only then is the
  // datum added.
  DotAirLoader& l = Prepare(
      "[WEIGHT_AND_BALANCE]\nreference_datum_position = 1, 2, 3\nempty_weight_CG_position = 10, 0, -1\n"
      "empty_weight_yaw_MOI = -5\nmax_number_of_stations = 4\nstation_load.0 = 150, 1, 2, 3\n"
      "station_load.2 = 50, 0, 0, 0\n");
  l.LoadWeightAndBalance();
  const WeightBalance& w = *fm->weights;
  EXPECT_DOUBLE_EQ(l.referenceDatum_ft.x, 2.0);
  EXPECT_DOUBLE_EQ(l.referenceDatum_ft.y, 3.0);
  EXPECT_DOUBLE_EQ(l.referenceDatum_ft.z, 1.0);
  // From 10, 0, -1 the reordered position is (0, -1, 10); adding the datum (2, 3, 1) gives (2, 2,
  // 11).
  EXPECT_DOUBLE_EQ(w.emptyCg_ft.x, 2.0);
  EXPECT_DOUBLE_EQ(w.emptyCg_ft.y, 2.0);
  EXPECT_DOUBLE_EQ(w.emptyCg_ft.z, 11.0);
  // A negative moment of inertia is raised to 0.
  EXPECT_DOUBLE_EQ(w.yawMoi, 0.0);
  // Keys 0 and 2 count two stations; the reading takes keys 0 and 1, so station 2 is lost.
  ASSERT_EQ(w.stations.size(), 2u);
  EXPECT_DOUBLE_EQ(w.stations[0].weight_lbs, 150.0);
  EXPECT_DOUBLE_EQ(w.stations[0].position_ft.x, 2.0 + 2.0);
  EXPECT_DOUBLE_EQ(w.stations[0].position_ft.z, 1.0 + 1.0);
  EXPECT_DOUBLE_EQ(w.stations[1].weight_lbs, 0.0);
  EXPECT_DOUBLE_EQ(w.stationWeight_lbs, 150.0);
  // The moment uses the position with the datum already added: 150 * (1 + 1) = 300.
  EXPECT_DOUBLE_EQ(w.stationMoment.z, 300.0);
}

TEST_F(HostFileTest, WeightsFromTheAirRecordsWithoutTheSection) {
  AirFileWriter air;
  air.Record(0x1101, Rec(250).I32(28, 2500).bytes);
  // Four 32-bit moments of inertia; the second is the pitch value and the last the coupled one, as
  // the checks below show.
  air.Record(0x1001, Rec(16).I32(0, 800).I32(4, 900).I32(8, 1500).I32(12, 10).bytes);
  DotAirLoader& l = Prepare("", std::move(air));
  fm->ammoWeight_lbs = 20;
  l.LoadWeightAndBalance();
  const WeightBalance& w = *fm->weights;
  EXPECT_DOUBLE_EQ(w.cgForwardLimit, 0.0);
  EXPECT_DOUBLE_EQ(w.cgAftLimit, 1.0);
  EXPECT_TRUE(w.stations.empty());
  EXPECT_DOUBLE_EQ(w.emptyWeight_lbs, 2500.0);
  EXPECT_DOUBLE_EQ(w.pitchMoi, 900.0);
  EXPECT_DOUBLE_EQ(w.coupledMoi, 10.0);
  // The light weight is the empty weight plus the ammunition: 2500 + 20 = 2520.
  EXPECT_DOUBLE_EQ(w.lightWeight_lbs, 2520.0);

  // The record weight includes the station loads.
  AirFileWriter again;
  again.Record(0x1101, Rec(250).I32(28, 2500).bytes);
  DotAirLoader& l2 =
      Prepare("[WEIGHT_AND_BALANCE]\nstation_load.0 = 150, 0, 0, 0\nstation_load.1 = 50, 0, 0, 0\n",
              std::move(again));
  l2.LoadWeightAndBalance();
  // The two stations are taken off the record's weight: 2500 - 150 - 50 = 2300. Without this their
  // loads would count twice.
  EXPECT_DOUBLE_EQ(fm->weights->emptyWeight_lbs, 2300.0);
}

TEST_F(HostFileTest, FuelTanksAndFuelWeight) {
  // An explicit fuel_type decides the weight per gallon. Without the key the engine type does: 6.7
  // for type 0 and 6.0 for type 2.
  struct Case {
    const char* cfg;
    int engineType;
    float perGallon;
  } cases[] = {{"[fuel]\nfuel_type = 1\ncenter1 = 0, 0, 0, 10, 0\n", 0, 6.0f},
               {"[fuel]\ncenter1 = 0, 0, 0, 10, 0\n", 0, 6.7f},
               {"[fuel]\ncenter1 = 0, 0, 0, 10, 0\n", 2, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    DotAirLoader& l = Prepare(c.cfg);
    fm->engineType = static_cast<uint8_t>(c.engineType);
    l.LoadFuel();
    EXPECT_FLOAT_EQ(fm->fuelWeight_lbPerGal, c.perGallon);
  }

  // Tanks of capacity 0 give way to the eleven tank records; a tank read from the file is
  // external only among the two external names.
  Rec tank(48);
  // The 48 bytes are a 32-bit word, five doubles from byte 4 on and a closing 32-bit word. The
  // doubles are unaligned, so their offsets are 4, 12, 20, 28 and 36.
  tank.I32(0, 3).D(4, 1.0).D(12, 2.0).D(20, 3.0).D(28, 15.0).D(36, 1.0).I32(44, 0);
  AirFileWriter air;
  air.Record(0x0531, tank.bytes);
  DotAirLoader& l =
      Prepare("[fuel]\nleftMain = 0, 0, 0, 0, 0\nnumber_of_tank_selectors = 2\n", std::move(air));
  l.LoadFuel();
  const FuelTank& c1 = fm->fuelTanks[kTankCenter1];
  EXPECT_EQ(c1.recordWord, 3);
  // Positions in a tank record are already in x, y, z order, so the third double is z. The cfg key
  // below is reordered instead: 1, 2, 3 gives x = 2 and z = 1.
  EXPECT_DOUBLE_EQ(c1.position_ft.z, 3.0);
  EXPECT_DOUBLE_EQ(c1.capacity_gal, 15.0);
  // Falling back to the tank records does not discard the section's other keys.
  EXPECT_EQ(fm->tankSelectorCount, 2);

  DotAirLoader& l2 = Prepare("[fuel]\nexternal1 = 1, 2, 3, 30, 1\n");
  l2.LoadFuel();
  const FuelTank& e1 = fm->fuelTanks[kTankExternal1];
  EXPECT_EQ(e1.tankKind, 2);
  EXPECT_DOUBLE_EQ(e1.position_ft.x, 2.0);
  EXPECT_DOUBLE_EQ(e1.position_ft.z, 1.0);
  EXPECT_DOUBLE_EQ(e1.unusable_gal, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Contact points

TEST_F(HostFileTest, ContactPointsFromTheirKeys) {
  // The five points cover a plain wheel, a short list with an unknown class, a retractable wheel,
  // one with only a retraction time, and one with a lower damage speed. The values of a list are
  // taken by place, so a value left out in the middle would shift all those after it.
  DotAirLoader& l = Prepare(
      "[contact_points]\n"
      "point.0 = 1, -5.5, 0, -4, 1000, 0, 0.5, 30, 0.3, 1.5, 0.8, 0, 0, 0, 0, 0\n"
      "point.1 = 7, 2, 0, -1\n"
      "point.2 = 1, 10, -3, -4, 600, 1, 0.8, 180, 0.3, 2, 0.5, 4, 6, 12, 100, 150\n"
      "point.3 = 1, 10, 3, -4, 600, 2, 0.8, 0, 0.3, 2, 0.5, 0, 5, 3, 100, 90\n"
      "point.4 = 1, 10, 0, -4, 600, 0, 0.8, 0, 0.3, 2, 0.5, 4, 6, 0, 100, 120\n"
      "static_pitch = 370\nsteering_constants = 4\ntailwheel_lock = 1\n");
  l.LoadContactPointsSection();
  ASSERT_EQ(fm->contactPoints.size(), 5u);
  const ContactPoint& p0 = fm->contactPoints[0];
  EXPECT_EQ(p0.flags, 0x418);
  EXPECT_DOUBLE_EQ(p0.position_ft.x, 0.0);
  EXPECT_DOUBLE_EQ(p0.position_ft.y, -4.0);
  EXPECT_DOUBLE_EQ(p0.position_ft.z, -5.5);
  // The threshold is given per minute and stored per second: 1000 / 60 = 16.67.
  EXPECT_NEAR(p0.impactDamageThreshold_fps, 16.6666666667, 1e-9);
  EXPECT_DOUBLE_EQ(p0.steeringAngle_rad, 30 * kDeg);
  // The full compression is the static compression times the ratio: 0.3 * 1.5 = 0.45.
  EXPECT_NEAR(p0.maxCompression_ft, 0.45, 1e-12);
  EXPECT_DOUBLE_EQ(p0.compressionRatio, 1.5);
  EXPECT_DOUBLE_EQ(p0.dampingRatio, 0.8);
  EXPECT_EQ(p0.soundCode, 0);
  EXPECT_DOUBLE_EQ(p0.extensionRate, 0.0);
  // A short list is padded and an unknown class becomes a scrape point, with a log line.
  EXPECT_EQ(fm->contactPoints[1].flags, 0x828);
  EXPECT_DOUBLE_EQ(fm->contactPoints[1].wheelRadius_ft, 0.0);
  EXPECT_TRUE(Logged("Scout: [contact_points]point.1 invalid type(7) using 2, scrape point"));
  const ContactPoint& p2 = fm->contactPoints[2];
  EXPECT_EQ(p2.soundCode, 8);
  EXPECT_TRUE(Logged("Scout: [contact_points]point.2 invalid sound code(12) using 8, Aux2Scrape"));
  // The steering angle of 180 marks a castoring wheel; the 30 of point.0 is an ordinary steering
  // angle.
  EXPECT_EQ(p2.castoring, 1);
  // On top of the wheel's 0x418, brake code 1 adds 0x2 and a retractable gear adds 0x100.
  EXPECT_EQ(p2.flags, 0x418 | 0x2 | 0x100);
  // The file gives times and the model keeps rates: an extension time of 4 becomes 1 / 4, a
  // retraction time of 6 becomes 1 / 6.
  EXPECT_DOUBLE_EQ(p2.extensionRate, 0.25);
  EXPECT_NEAR(p2.retractionRate, 1.0 / 6.0, 1e-12);
  // The damage speed of 150 knots is turned into feet per second and stored as a dynamic pressure,
  // half the density times the speed squared.
  EXPECT_NEAR(p2.damageDynamicPressure, 0.5 * std::pow(150 * 1.68780986, 2) * 0.0023769, 1e-9);
  EXPECT_DOUBLE_EQ(p2.retractionSpeedLimit_kt, 100.0);
  // Extension time 0 with a retraction time: not retractable.
  const ContactPoint& p3 = fm->contactPoints[3];
  EXPECT_EQ(p3.flags & 0x100, 0);
  EXPECT_DOUBLE_EQ(p3.retractionRate, 0.0);
  EXPECT_DOUBLE_EQ(p3.damageDynamicPressure, 0.0);
  // The lowest damage speed counts retractable gear only. That leaves 150 and 120; the 90 of
  // point.3 is lower but is passed over because that wheel does not retract.
  EXPECT_NEAR(fm->minGearDamageSpeed_mph, 120 * 1.1516, 1e-9);
  EXPECT_TRUE(fm->hasRetractableGear);
  // 370 degrees wraps to 10, and the key's sign is turned round, giving -10.
  EXPECT_NEAR(fm->staticPitch_rad, -10 * kDeg, 1e-6);
  // The key's single value 4 is not used; both constants come out at 3 and 5.
  EXPECT_DOUBLE_EQ(fm->steeringConstants[0], 3.0);
  EXPECT_DOUBLE_EQ(fm->steeringConstants[1], 5.0);
  EXPECT_EQ(fm->tailWheelLockFlag, 1) << "point.0 is a wheel on the centre line behind the origin";
}

// A kind, brake or sound code that is no 32-bit whole number is refused as invalid like any unknown
// one, and its log line gives the number as the file wrote it.
TEST_F(HostFileTest, ContactPointCodesOutsideWholeNumbersAreInvalid) {
  // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid brake code, and the flags of
  // point.1 would gain 0x2.
  DotAirLoader& l = Prepare(
      "[contact_points]\n"
      "point.0 = 1e20, 10, 0, -4, 600, 3e9, 0.8, 0, 0.3, 2, 0.5, 0, 0, -5e12, 100, 90\n"
      "point.1 = 1, 10, 0, -4, 600, 4294967297, 0.8, 0, 0.3, 2, 0.5, 0, 0, 3, 100, 90\n");
  l.LoadContactPointsSection();
  ASSERT_EQ(fm->contactPoints.size(), 2u);
  EXPECT_EQ(fm->contactPoints[0].flags, 0x828);
  EXPECT_EQ(fm->contactPoints[0].soundCode, 8);
  EXPECT_TRUE(Logged("Scout: [contact_points]point.0 invalid type(1e+20) using 2, scrape point"));
  EXPECT_TRUE(Logged("Scout: [contact_points]point.0 invalid sound code(-5e+12) using 8, Aux2Scrape"));
  EXPECT_EQ(fm->contactPoints[1].flags, 0x418);  // no brake
  EXPECT_EQ(fm->contactPoints[1].soundCode, 3);
  // Fractions are cut towards zero. 2147483647 is the largest value that fits, and the next one up
  // gives INT32_MIN, which therefore stands for a number out of range.
  EXPECT_EQ(CfgWholeNumber(-2.7), -2);
  EXPECT_EQ(CfgWholeNumber(2147483647.0), INT32_MAX);
  EXPECT_EQ(CfgWholeNumber(2147483648.0), INT32_MIN);
}

TEST_F(HostFileTest, ContactPointCountAndHoles) {
  // Four keys exist but the maximum is 3, so point.3 is left out.
  DotAirLoader& l = Prepare(
      "[contact_points]\nmax_number_of_points = 3\npoint.0 = 2, 0, 0, 0\npoint.1 = 2, 1, 0, 0\n"
      "point.2 = 2, 2, 0, 0\npoint.3 = 2, 3, 0, 0\n");
  l.LoadContactPointsSection();
  EXPECT_EQ(fm->contactPoints.size(), 3u);

  AirFileWriter air;
  // The tolerance of 1e-6 fixes the scales: 65535 must come out as a whole metre (a divisor of
  // 65536 would give 3.28079 feet), and 910 as 5 degrees, which is 182 units to a degree.
  air.Record(0x0301, Rec(12).I32(6, 65535).I16(10, 910).bytes);
  DotAirLoader& holes = Prepare(
      "[contact_points]\npoint.0 = 2, 0, 0, 0\npoint.1 = 2, 1, 0, 0\npoint.3 = 2, 3, 0, 0\ntailwheel_lock = "
      "1\n",
      std::move(air));
  holes.LoadContactPointsSection();
  ASSERT_EQ(fm->contactPoints.size(), 3u);
  // Three keys are found, so indices 0 to 2 are read. Key 2 does not exist and leaves an empty
  // point, and point.3 is never reached.
  EXPECT_EQ(fm->contactPoints[2].flags, 0);
  // Attitude from record 0301: one metre of height, 5 degrees of pitch, not negated.
  EXPECT_NEAR(fm->staticCgHeight_ft, 3.280839895013123, 1e-6);
  EXPECT_NEAR(fm->staticPitch_rad, 5 * kDeg, 1e-6);
  // The lock is asked for, but all points here are of class 2, scrape points, so there is no wheel
  // to lock.
  EXPECT_EQ(fm->tailWheelLockFlag, 0) << "no tail wheel";
}

// Counts the file gives are read up to 256, with a line naming the file past that: three billion
// ran for minutes, past 2^31 the counter overflowed.
TEST_F(HostFileTest, HostileKeyCountsAreCapped) {
  // The values stand on both sides of the limit: 256 is accepted without a log line and 257 is
  // capped. 4294967297 would look like 1 if it were cut to 32 bits, and -5 must read nothing.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    bool capped;
  } cases[] = {
      {"WEIGHT_AND_BALANCE", "max_number_of_stations", "3e9", true},
      {"WEIGHT_AND_BALANCE", "max_number_of_stations", "1e300", true},
      {"WEIGHT_AND_BALANCE", "max_number_of_stations", "257", true},
      {"WEIGHT_AND_BALANCE", "max_number_of_stations", "256", false},
      {"WEIGHT_AND_BALANCE", "max_number_of_stations", "-5", false},
      {"contact_points", "max_number_of_points", "3e9", true},
      {"contact_points", "max_number_of_points", "4294967297", true},
      {"contact_points", "max_number_of_points", "256", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    const std::string station = std::string(c.section) == "contact_points" ? "point" : "station_load";
    DotAirLoader& l =
        Prepare(std::string("[") + c.section + "]\n" + c.key + " = " + c.value + "\n" + station +
                ".0 = 2, 0, 0, 0\n" + station + ".255 = 2, 1, 0, 0\n" + station + ".256 = 2, 2, 0, 0\n");
    // Empties the log after loading the file, so that the check at the end of the loop sees only
    // lines written by this case's section reader.
    std::ofstream(LogPath(), std::ios::trunc);
    if (station == "point")
      l.LoadContactPointsSection();
    else
      l.LoadWeightAndBalance();
    // Keys 0 and 255 lie inside the cap, key 256 outside it.
    const size_t found = station == "point" ? fm->contactPoints.size() : fm->weights->stations.size();
    const bool negative = std::string(c.value) == "-5";
    // The size is the number of keys found and not the highest index, so keys 0 and 255 give 2.
    EXPECT_EQ(found, negative ? 0u : 2u);
    // Compared in both directions: the line must appear when the count is capped and must be
    // absent when it is not.
    EXPECT_EQ(Logged(cfg->FileName().CStr() + std::string(": [") + c.section + "] " + c.key + "="), c.capped);
  }
}

// ---------------------------------------------------------------------------------------------
// Engines, piston engine, propeller

const char* const kPiston =
    "cylinder_displacement = 1728\ncompression_ratio = 5\nnumber_of_cylinders = 9\nmax_rated_rpm = 1200\n"
    "max_rated_hp = 100\nfuel_metering_type = 0\ncooling_type = 0\nnormalized_starter_torque = 0.3\n";

// The values differ on purpose from those in kPiston, so a test can tell which source filled a
// field: displacement 3456 against 1728, ratio 6 against 5, 7 cylinders against 9.
Bytes PistonRecord() {
  Rec r(116);
  r.D(0, 3456).D(8, 6).I32(16, 7).D(20, 2000).D(28, 200).D(56, 30).D(80, 5000);
  return r.bytes;
}

TEST_F(HostFileTest, EnginePositionsAndCount) {
  DotAirLoader& l = Prepare("[GeneralEngineData]\nengine_type = 1\nEngine.0 = 1, 2, 3\nEngine.2 = 4, 5, 6\n");
  l.LoadEngines();
  // The count is the number of keys, but each position stays at its key's own index. Engine.2
  // therefore fills slot 2 and slot 1 stays at zero.
  EXPECT_EQ(fm->engineCount, 2);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[0].x, 2.0);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[0].z, 1.0);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[2].y, 6.0);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[1].x, 0.0);

  AirFileWriter air;
  air.Record(0x0311, Rec(2).I16(0, 3).bytes);
  DotAirLoader& none = Prepare("[GeneralEngineData]\nengine_type = 2\n", std::move(air));
  none.LoadEngines();
  // Engine type 2 gives no engines, even though record 0311 says 3.
  EXPECT_EQ(fm->engineCount, 0);

  // More engines than the flight model holds are capped with a warning.
  AirFileWriter many;
  many.Record(0x0311, Rec(2).I16(0, 6).bytes);
  Rec positions(72);
  // Each position is three 32-bit numbers, 12 bytes, with z last. The unit is a twelfth of a foot,
  // so the fourth engine's 48 becomes 4.0 feet.
  for (int i = 0; i < 6; ++i) positions.I32(12 * i + 8, 12 * (i + 1));
  many.Record(0x1002, positions.bytes);
  DotAirLoader& capped = Prepare("[GeneralEngineData]\nengine_type = 1\n", std::move(many));
  capped.LoadEngines();
  EXPECT_EQ(fm->engineCount, 4);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[3].z, 4.0);
  EXPECT_TRUE(Logged("DotAirLoader(Scout) .air record 0311 gives 6 engines; the first 4 are used"));
}

TEST_F(HostFileTest, PistonEngineFromKeysOrRecord) {
  // engine_type missing and record 0310 holding 0: a piston engine, read whole from its keys.
  AirFileWriter air;
  air.Record(0x0310, Bytes{0});
  air.Record(0x0505, PistonRecord());
  DotAirLoader& l = Prepare(
      std::string("[Piston_engine]\n") + kPiston + "turbocharged = 0\npower_scalar = 1.1\n", std::move(air));
  l.LoadEngines();
  EXPECT_EQ(fm->engineType, 0);
  EXPECT_EQ(fm->engineDataValid, 1);
  // The displacement is divided by 1728, the cubic inches in a cubic foot.
  EXPECT_DOUBLE_EQ(fm->cylinder_displacement, 1.0);
  // The power scalar is already multiplied in: 100 * 1.1 = 110.
  EXPECT_NEAR(fm->max_rated_hp, 110.0, 1e-9);
  // The clearance volume is the displacement over the ratio less one, 1 / (5 - 1) = 0.25, and the
  // cylinder volume adds the two: 1 + 0.25 = 1.25.
  EXPECT_NEAR(fm->cylinderVolume, 1.25, 1e-12);
  EXPECT_NEAR(fm->clearanceVolume, 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(fm->fuel_flow_scalar, 1.0);
  EXPECT_DOUBLE_EQ(fm->engineLimits0541[0], 1.0);

  // One key missing: every field comes from the record, also those the file gives.
  std::string lacking = std::string(kPiston);
  // Only cooling_type is removed. The group is taken whole or not at all, so a mix of file and
  // record values can't arise.
  lacking.erase(lacking.find("cooling_type"), std::string("cooling_type = 0\n").size());
  AirFileWriter air2;
  air2.Record(0x0505, PistonRecord());
  DotAirLoader& l2 =
      Prepare("[GeneralEngineData]\nengine_type = 0\n[Piston_engine]\n" + lacking, std::move(air2));
  l2.LoadEngines();
  EXPECT_DOUBLE_EQ(fm->cylinder_displacement, 2.0);
  EXPECT_DOUBLE_EQ(fm->compression_ratio, 6.0);
  EXPECT_EQ(fm->number_of_cylinders, 7);
  EXPECT_EQ(fm->ratedPower_hp, 200);
  // The record's pressure of 30 is converted on loading by the factor 70.7286096, inches of
  // mercury to pounds per square foot.
  EXPECT_DOUBLE_EQ(fm->max_design_mp, 30 * 70.7286096);

  // Piston_engine.0 wins over Piston_engine.
  DotAirLoader& l3 = Prepare(std::string("[GeneralEngineData]\nengine_type = 0\n[Piston_engine.0]\n") +
                             kPiston + "turbocharged = 0\n[Piston_engine]\nmax_rated_hp = 500\n");
  l3.LoadEngines();
  EXPECT_DOUBLE_EQ(fm->max_rated_hp, 100.0);
}

TEST_F(HostFileTest, TurbochargedEngineDesignPressureRatio) {
  AirFileWriter air;
  // The table is the line y = 2x, which makes a reverse lookup easy to follow: it halves its
  // argument.
  air.Table(0x0506, {{0.0, 0.0}, {1.0, 2.0}});
  DotAirLoader& l =
      Prepare(std::string("[GeneralEngineData]\nengine_type = 0\n[Piston_engine]\n") + kPiston +
                  "turbocharged = 1\nmax_design_mp = 35\nmin_design_mp = 10\ncritical_altitude = 50000\n"
                  "emergency_boost_type = 0\nemergency_boost_mp_offset = 0\n"
                  "emergency_boost_gain_offset = 0\nfuel_air_auto_mixture = 3\nauto_ignition = 0\n",
              std::move(air));
  l.LoadEngines();
  EXPECT_EQ(fm->engineDataValid, 1);
  // The duration has no key here. It takes the value 315 and the group still counts as complete.
  EXPECT_EQ(fm->emergency_boost_duration, 315);
  // Any such non-zero value is stored as a plain 1; the file gives 3.
  EXPECT_EQ(fm->fuel_air_auto_mixture, 1);
  // The pressure is taken at 11000 m, not at 50000 ft.
  EXPECT_NEAR(fm->designMpRatio, 2.6182991964782105, 1e-9);
}

TEST_F(HostFileTest, PropellerGroupsAndRotation) {
  const char* group1 =
      "propeller_type = 1\npropeller_diameter = 8\npropeller_moi = 5\npropeller_blades = 3\nbeta_max = 30\n"
      "beta_min = 10\nmin_gov_rpm = 600\nprop_tc = 0.1\ngear_reduction_ratio = 1\nfixed_pitch_beta = 20\n"
      "low_speed_theory_limit = 80\n";
  // A complete first group of a fixed propeller: the second group is not needed.
  DotAirLoader& l = Prepare(std::string("[propeller]\n") + group1 + "rotation = 1, -1\n");
  fm->engineCount = 3;
  EXPECT_TRUE(l.LoadPropeller());
  EXPECT_EQ(fm->propellerValid, 1);
  EXPECT_EQ(fm->propeller_blades, 3);
  // Angles from the cfg file are in degrees and are stored in radians.
  EXPECT_DOUBLE_EQ(fm->beta_min, 10 * kDeg);
  EXPECT_DOUBLE_EQ(fm->thrust_scalar, 1.0);
  EXPECT_EQ(fm->propRotation[0], 1);
  EXPECT_EQ(fm->propRotation[1], -1);
  // Two rotations are given for three engines, so the third slot stays 0, as does the unused
  // fourth.
  EXPECT_EQ(fm->propRotation[2], 0);
  EXPECT_EQ(fm->propRotation[3], 0);

  struct Blades {
    double moi;
    // The blade count is worked out from the moment of inertia, the one input that changes between
    // the cases: at a diameter of 8, 10 gives two blades, 13 three and 30 four.
    int32_t blades;
  } blades[] = {{5.0, 2}, {30.0, 4}, {10.0, 2}, {13.0, 3}};
  for (const Blades& b : blades) {
    SCOPED_TRACE(b.moi);
    Rec r(76);
    r.I32(0, 1).D(4, 8.0).D(12, b.moi).D(28, 0.5);
    AirFileWriter air;
    air.Record(0x0510, r.bytes);
    DotAirLoader& fromRecord = Prepare("[propeller]\nrotation = -2\n", std::move(air));
    fm->engineCount = 1;
    EXPECT_TRUE(fromRecord.LoadPropeller());
    EXPECT_EQ(fm->propeller_blades, b.blades);
    EXPECT_DOUBLE_EQ(fm->beta_min, 0.5) << "record angles stay as they are";
    // The rotation of -2 is not taken as -1; it gives the ordinary direction 1.
    EXPECT_EQ(fm->propRotation[0], 1);
  }

  // A variable-pitch propeller without its feathering group or record 0509 is not loaded.
  std::string variable = std::string("[propeller]\n") + group1;
  variable.replace(variable.find("propeller_type = 1"), 18, "propeller_type = 0");
  DotAirLoader& l2 = Prepare(variable + "rotation = -1.0\n");
  fm->engineCount = 1;
  EXPECT_FALSE(l2.LoadPropeller());
  EXPECT_EQ(fm->propellerValid, 0);
  // The key asks for -1, but a propeller that fails to load leaves the rotation at 0.
  EXPECT_EQ(fm->propRotation[0], 0);

  // Without the rotation key every propeller turns one way.
  DotAirLoader& l3 = Prepare(std::string("[propeller]\n") + group1);
  l3.LoadPropeller();
  // All four slots are set, whatever the number of engines.
  for (int32_t r : fm->propRotation) EXPECT_EQ(r, 1);
}

TEST_F(HostFileTest, ValuesThatWouldDivideByZeroAreRefused) {
  std::string ratioOne =
      std::string("[GeneralEngineData]\nengine_type = 0\n[Piston_engine]\n") + kPiston + "turbocharged = 0\n";
  // A ratio of 1 makes the divisor of the clearance volume, ratio less one, exactly 0.
  ratioOne.replace(ratioOne.find("compression_ratio = 5"), 21, "compression_ratio = 1");
  DotAirLoader& l = Prepare(ratioOne);
  EXPECT_EQ(FatalOf([&] { l.LoadEngines(); }),
            "DotAirLoader(Scout) compression_ratio - 1: value is 0 and divides");

  AirFileWriter air;
  // The diameter at byte 4 is left unset and so reads as 0, while the type and the moment of
  // inertia are given.
  air.Record(0x0510, Rec(76).I32(0, 1).D(12, 5.0).bytes);
  DotAirLoader& prop = Prepare("", std::move(air));
  EXPECT_EQ(FatalOf([&] { prop.LoadPropeller(); }),
            "DotAirLoader(Scout) propeller_diameter: value is 0 and divides");

  // The cruise-speed estimate of a piston aircraft divides by the wing area.
  DotAirLoader& cruise = Prepare("");
  // These fields are set by hand because no engine or aerodynamic section is loaded; they lead
  // LoadTuning into the piston estimate with the wing area still 0.
  fm->engineDataValid = 1;
  fm->engineType = 0;
  fm->aeroCoefficients->Cd0 = 0.03;
  EXPECT_EQ(FatalOf([&] { cruise.LoadTuning(); }), "DotAirLoader(Scout) wing_area: value is 0 and divides");
}

}  // namespace
