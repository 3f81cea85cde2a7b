// The flight model built from aircraft.cfg and .air records: small hand-written aircraft.cfg
// texts, .air records from the test-only writer, values worked out by hand.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>

#include "HostFileTestSupport.h"

using namespace vrt;
using namespace hostfile_test;

namespace {

// ---------------------------------------------------------------------------------------------
// The worked examples of the geometry, flap, aerodynamic and tuning readers.

struct WorkedExample {
  // Shown through SCOPED_TRACE, so a failed check in the shared loop tells which example it
  // belongs to.
  const char* name;
  const char* cfg;
  // Fills the .air writer before the loader is prepared. The loop calls it for each example, so an
  // example without records passes NoAir instead of leaving it empty.
  std::function<void(AirFileWriter&)> air;
  // The readers to run (after any values set beforehand).
  std::function<void(DotAirLoader&, FlightModel&)> run;
  // Empty: the run must succeed. Otherwise the start of its fatal report.
  const char* fatal;
  // May be null for an example that expects a fatal report, since the loop moves on before calling
  // it.
  std::function<void(const FlightModel&)> check;
};

void NoAir(AirFileWriter&) {}

TEST_F(HostFileTest, WorkedExamplesOfTheSectionReaders) {
  // Returns a callback that holds its own copy of the record number and the points, so it stays
  // valid after this call has returned.
  auto liftTable = [](int record, std::vector<std::pair<double, double>> points) {
    return [record, points](AirFileWriter& a) { a.Table(record, points); };
  };
  // Angle of attack in radians against lift coefficient. The maximum of 1.4 lies at 0.30 radian,
  // and lift crosses zero between the first two points.
  const std::vector<std::pair<double, double>> lift = {
      {-0.35, -1.0}, {0.0, 0.2}, {0.14, 1.1}, {0.30, 1.4}, {0.40, 1.2}};
  const std::vector<std::pair<double, double>> pitch = {{-0.35, 0.1}, {0.4, -0.1}};
  // Gives the model a nonzero drag coefficient before the reader runs, as the examples using it
  // supply no record for one.
  auto withCd0 = [](DotAirLoader& l, FlightModel& f) {
    f.aeroCoefficients->Cd0 = 0.02;
    l.LoadAeroCoefficients();
  };

  const WorkedExample cases[] = {
      // ---- Wing, tail and control surfaces
      {"wing from area and span alone", "[airplane_geometry]\nwing_area = 300\nwing_span = 30\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadWingGeometry(); }, "",
       [](const FlightModel& f) {
         // Aspect ratio is 30 * 30 / 300 = 3 and the chord is 300 / 30 = 10. With no other key the
         // wing is a rectangle, hence taper 1 and equal root and tip chords. The mean chord is
         // expected slightly above the plain 10.
         const AirframeGeometry& g = *f.geometry;
         EXPECT_DOUBLE_EQ(g.aspectRatio, 3.0);
         EXPECT_DOUBLE_EQ(g.wing_root_chord, 10.0);
         EXPECT_DOUBLE_EQ(g.tipChord_ft, 10.0);
         EXPECT_DOUBLE_EQ(g.taperRatio, 1.0);
         EXPECT_NEAR(g.meanChord_ft, 10.005, 1e-12);
         EXPECT_NEAR(g.wing_cg_refchord, 10.005, 1e-12);
         EXPECT_EQ(f.wingCount, 1);
       }},
      {"wing area 0 reads as 0.1", "[airplane_geometry]\nwing_area = 0\nwing_span = 30\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadWingGeometry(); }, "",
       [](const FlightModel& f) { EXPECT_DOUBLE_EQ(f.geometry->wing_area, 0.1); }},
      {"Oswald factor 0 with aspect ratio 6",
       "[airplane_geometry]\nwing_area = 150\nwing_span = 30\noswald_efficiency_factor = 0\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadWingGeometry(); }, "",
       [](const FlightModel& f) {
         // The aspect ratio is 30 * 30 / 150 = 6. A factor of 0 is replaced by 1 / pi, so the
         // induced drag factor 1 / (pi * 6 * factor) comes to exactly 1 / 6.
         EXPECT_DOUBLE_EQ(f.geometry->aspectRatio, 6.0);
         EXPECT_DOUBLE_EQ(f.geometry->oswald_efficiency_factor, 0.3183098861837907);
         EXPECT_NEAR(f.geometry->inducedDragFactor, 1.0 / 6.0, 1e-12);
       }},
      {"dihedral 910 of record 1204 is 5 degrees", "",
       [](AirFileWriter& a) { a.Record(0x1204, Rec(30).I16(12, 910).bytes); },
       [](DotAirLoader& l, FlightModel&) { l.LoadWingGeometry(); }, "",
       [](const FlightModel& f) { EXPECT_NEAR(f.geometry->wing_dihedral, 0.0872664626, 1e-10); }},
      {"vertical tail span 0 makes the area 0.1", "[airplane_geometry]\nvtail_area = 20\nvtail_span = 0\n",
       NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadTailGeometry(); }, "",
       [](const FlightModel& f) { EXPECT_DOUBLE_EQ(f.geometry->vtail_area, 0.1); }},
      {"elevator up limit 0 is 0.1 radian", "[airplane_geometry]\nelevator_up_limit = 0\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadControlSurfaces(); }, "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.geometry->elevator_up_limit, 0.1);
         // These two angles are 10 degrees although the example supplies no .air record. The key
         // with value 0 affects the up limit alone.
         EXPECT_DOUBLE_EQ(f.image0515[0], 10 * kDeg);
         EXPECT_DOUBLE_EQ(f.image0515[1], 10 * kDeg);
       }},
      {"three spoileron keys give way to record 0340",
       "[airplane_geometry]\nspoilerons_available = 1\naileron_to_spoileron_gain = 5\n"
       "min_ailerons_for_spoilerons = 10\n",
       [](AirFileWriter& a) { a.Record(0x0340, Rec(28).I32(0, 0).D(4, 0.5).D(12, 0.25).D(20, 2.0).bytes); },
       [](DotAirLoader& l, FlightModel&) { l.LoadControlSurfaces(); }, "",
       [](const FlightModel& f) {
         // The keys say 1, 5 and 10, yet the record's values are expected throughout: 0 at offset
         // 0, then 0.5, 0.25 and 2.0. An incomplete set of keys is not mixed with the record.
         EXPECT_EQ(f.spoileronsAvailable, 0);
         EXPECT_DOUBLE_EQ(f.spoileronMinFlaps, 0.5);
         EXPECT_DOUBLE_EQ(f.spoileronMinAilerons, 0.25);
         EXPECT_DOUBLE_EQ(f.spoileronGain, 2.0);
       }},
      {"mean-chord leading edge of -2 in record 1515 becomes 0", "[airplane_geometry]\nwing_span = 30\n",
       [](AirFileWriter& a) { a.Record(0x1515, Rec(40).D(8, -2.0).D(24, 6.0).bytes); },
       [](DotAirLoader& l, FlightModel&) { l.LoadWingGeometry(); }, "",
       [](const FlightModel& f) {
         // The negative value at offset 8 is cut to 0 and the wing apex follows it. The 6.0 at
         // offset 24 still arrives as root chord, so one bad field does not discard the record.
         EXPECT_DOUBLE_EQ(f.geometry->macLeadingEdge_ft, 0.0);
         EXPECT_DOUBLE_EQ(f.geometry->wing_pos_apex_lon, 0.0);
         EXPECT_DOUBLE_EQ(f.geometry->wing_root_chord, 6.0);
       }},
      {"horizontal tail incidence without key or record keeps its value", "", NoAir,
       [](DotAirLoader& l, FlightModel& f) {
         // A value set beforehand shows that the reader leaves the field alone, rather than
         // writing a default of 0 over it.
         f.geometry->htail_incidence = 0.25;
         l.LoadTailGeometry();
       },
       "", [](const FlightModel& f) { EXPECT_DOUBLE_EQ(f.geometry->htail_incidence, 0.25); }},

      // ---- Flaps
      {"three flap positions with two speed limits",
       "[Flaps.0]\ntype = 1\nflaps-position.0 = 0\nflaps-position.1 = 10, 120\nflaps-position.2 = 30, 100\n"
       "damaging-speed = 140\n",
       NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) {
         ASSERT_EQ(f.flapSystems.size(), 1u);
         const FlapSystem& s = f.flapSystems[0];
         EXPECT_EQ(s.type, 1);
         EXPECT_EQ(s.positionCount, 3);
         EXPECT_EQ(s.lastPosition, 2);
         // In a position, x is the number from the key and y the angle, converted from degrees to
         // radians.
         EXPECT_DOUBLE_EQ(s.positions[1].x, 1.0);
         EXPECT_DOUBLE_EQ(s.positions[1].y, 10 * kDeg);
         EXPECT_DOUBLE_EQ(s.positions[2].y, 30 * kDeg);
         // Position 0 has no speed, so the two stages belong to positions 1 and 2.
         EXPECT_EQ(s.speedLimitCount, 2);
         EXPECT_DOUBLE_EQ(s.stages[0].y, 120.0);
         EXPECT_DOUBLE_EQ(s.stages[1].y, 100.0);
         // A stage starts at the fraction of full travel reached by the position before it: 0 / 30
         // for the 120 knot limit and 10 / 30 for the 100 knot limit.
         EXPECT_DOUBLE_EQ(s.stages[0].x, 0.0);
         EXPECT_NEAR(s.stages[1].x, 1.0 / 3.0, 1e-12);
         EXPECT_NEAR(s.damagingSpeed_fps, 140 * 1.68780986, 1e-9);
         // The lowest of 120, 100 and the damaging speed 140 is 100 knots, which is 51.44 metres
         // per second. The damaging speed above is kept in feet per second instead.
         EXPECT_NEAR(f.minFlapSpeed_mps, 51.4444444444444, 1e-9);
         EXPECT_TRUE(f.hasFlaps);
       }},
      {"no damaging speed brings the lowest flap speed to 0",
       "[Flaps.0]\ntype = 1\nflaps-position.0 = 0\nflaps-position.1 = 10, 120\nflaps-position.2 = 30, 100\n",
       NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) { EXPECT_DOUBLE_EQ(f.minFlapSpeed_mps, 0.0); }},
      {"positions 0 and 3 only", "[Flaps]\ntype = 2\nflaps-position.0 = 0\nflaps-position.3 = 20, 90\n",
       NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) {
         ASSERT_EQ(f.flapSystems.size(), 1u);
         const FlapSystem& s = f.flapSystems[0];
         // The gap is closed up in the array but not in the numbering: the second entry still
         // carries x = 3.
         EXPECT_EQ(s.positionCount, 2);
         EXPECT_DOUBLE_EQ(s.positions[1].x, 3.0);
         EXPECT_DOUBLE_EQ(s.positions[1].y, 20 * kDeg);
         EXPECT_DOUBLE_EQ(s.stages[0].y, 90.0);
       }},
      {"a section flaps is read, Flaps.3 never",
       "[flaps]\ntype = 1\nflaps-position.1 = 10\n[Flaps.3]\ntype = 1\nflaps-position.1 = 20\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) {
         ASSERT_EQ(f.flapSystems.size(), 1u);
         // The 10 degrees prove that the unnumbered section was the one read, as Flaps.3 would
         // have given 20.
         EXPECT_DOUBLE_EQ(f.flapSystems[0].maxAngle_rad, 10 * kDeg);
       }},
      {"only position 0 is no flap system", "[Flaps]\ntype = 1\nflaps-position.0 = 15\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) {
         // One position gives no travel, even with an angle of 15 degrees. The lowest flap speed
         // then stays at the largest float value, so a comparison against it finds no limit.
         EXPECT_FALSE(f.hasFlaps);
         EXPECT_DOUBLE_EQ(f.minFlapSpeed_mps, 3.4028234663852886e38);
       }},
      {"flap time, span and system type are bounded",
       "[Flaps]\ntype = 1\nflaps-position.1 = 10\nextending-time = 0\nspan-outboard = 2\nsystem_type = 7\n",
       NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadFlaps(); }, "",
       [](const FlightModel& f) {
         ASSERT_EQ(f.flapSystems.size(), 1u);
         // Time 0 is raised to 0.1, the span fraction 2 is cut to 1 and the system type 7 is cut
         // to 4. The lift scalar has no key and is 1.
         EXPECT_DOUBLE_EQ(f.flapSystems[0].extendingTime_s, 0.1);
         EXPECT_DOUBLE_EQ(f.flapSystems[0].spanOutboard_frac, 1.0);
         EXPECT_EQ(f.flapSystems[0].systemType, 4);
         EXPECT_DOUBLE_EQ(f.flapSystems[0].liftScalar, 1.0);
       }},

      // ---- Aerodynamic coefficients and lift curves
      {"Cd0 from the fixed-point field of record 1101", "",
       [](AirFileWriter& a) { a.Record(0x1101, Rec(250).I16(48, 512).bytes); },
       [](DotAirLoader& l, FlightModel&) { l.LoadAeroCoefficients(); }, "",
       [](const FlightModel& f) { EXPECT_DOUBLE_EQ(f.aeroCoefficients->Cd0, 0.25); }},
      {"flap coefficients only with flaps", "",
       [](AirFileWriter& a) {
         a.Record(0x1539, Rec(48).D(8, 0.7).D(32, 0.4).bytes);
         a.Record(0x1540, Rec(32).D(0, 0.03).D(8, 0.02).bytes);
       },
       [](DotAirLoader& l, FlightModel&) { l.LoadAeroCoefficients(); }, "",
       [](const FlightModel& f) {
         // The records hold 0.7 and 0.02 for the flaps, but no flap section was loaded, so both
         // stay 0. The elevator lift and Cd0 from the same two records are taken all the same.
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->CL_df, 0.0);
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->Cd_df, 0.0);
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->CL_de, 0.4);
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->Cd0, 0.03);
       }},
      {"flap coefficients with a flap section", "[Flaps]\ntype = 1\nflaps-position.1 = 10\n",
       [](AirFileWriter& a) {
         a.Record(0x1539, Rec(48).D(8, 0.7).bytes);
         a.Record(0x1540, Rec(32).D(0, 0.03).D(8, 0.02).bytes);
       },
       [](DotAirLoader& l, FlightModel&) {
         // The flaps must be loaded first, because the coefficient reader takes the flap fields
         // only when the model already has flaps.
         l.LoadFlaps();
         l.LoadAeroCoefficients();
       },
       "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->CL_df, 0.7);
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->Cd_df, 0.02);
       }},
      {"lift curve: maximum, stall, zero lift and slopes", "",
       [&](AirFileWriter& a) {
         a.Table(0x1545, lift);
         a.Table(0x1546, pitch);
       },
       withCd0, "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.clMax, 1.4);
         // The stall angle is that of the highest table point, 0.30 radian or 17.19 degrees, and
         // the pre-stall angle lies 3 degrees below it. In 16-bit angle units, 65536 to the
         // circle, 17.19 degrees is 3129.
         EXPECT_NEAR(f.stallAlpha_deg, 17.18873385, 1e-8);
         EXPECT_NEAR(f.preStallAlpha_deg, 14.18873385, 1e-8);
         EXPECT_EQ(f.stallAlpha_a16, 3129);
         // Between (-0.35, -1.0) and (0, 0.2) the line reaches zero at -0.2 * 0.35 / 1.2 = -0.0583
         // radian, or -3.34 degrees. That is -608 in 16-bit units.
         EXPECT_NEAR(f.zeroLiftAlpha_deg, -3.3422538049, 1e-9);
         EXPECT_EQ(f.zeroLiftAlpha_a16, -608);
         // The slope per radian is taken between the points at 0 and 0.14: (1.1 - 0.2) / 0.14 =
         // 6.43. The slope per degree is not that figure converted, which would be about 0.112, so
         // the two must not be derived from each other.
         EXPECT_NEAR(f.liftSlope_perRad, 0.9 / 0.14, 1e-9);
         EXPECT_NEAR(f.liftSlope_perDeg, 0.0954891384, 1e-9);
         // The pitching moment at zero angle, interpolated between the two points of the table:
         // 0.35 of the 0.75 radian span has passed, which gives about 0.0067.
         EXPECT_NEAR(f.aeroCoefficients->Cm0, 0.1 - 0.35 / 0.75 * 0.2, 1e-12);
       }},
      {"two equal maxima: the first gives the stall angle", "",
       [&](AirFileWriter& a) {
         // The peak is flat from 0.2 to 0.3 radian. Taking the later point would give 17.19
         // degrees instead of the expected 11.46.
         a.Table(0x1545, {{-0.35, -1.0}, {0.0, 0.2}, {0.2, 1.3}, {0.3, 1.3}, {0.4, 1.0}});
         a.Table(0x1546, pitch);
       },
       withCd0, "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.clMax, 1.3);
         EXPECT_NEAR(f.stallAlpha_deg, 11.4591559026, 1e-9);
       }},
      {"maximum lift below 8 degrees from record 1545", "",
       [&](AirFileWriter& a) {
         // The peak at 0.1379 radian is 7.90 degrees, just under the limit of 8, so the whole
         // curve is refused.
         a.Table(0x1545, {{-0.35, -1.0}, {0.0, 0.2}, {0.1379, 1.0}, {0.3, 0.8}});
         a.Table(0x1546, pitch);
       },
       withCd0, "DotAirLoader(Scout) lift curve in .air file record 1545 is invalid", nullptr},
      {"maximum lift below 8 degrees from record 0404", "",
       [&](AirFileWriter& a) {
         // The same curve through the other pair of records. The report writes the record number
         // without its leading zero.
         a.Table(0x0404, {{-0.35, -1.0}, {0.0, 0.2}, {0.1379, 1.0}, {0.3, 0.8}});
         a.Table(0x0473, pitch);
       },
       withCd0, "DotAirLoader(Scout) lift curve in .air file record 404 is invalid", nullptr},
      {"lift table without a pitching-moment table", "", liftTable(0x1545, lift),
       [](DotAirLoader& l, FlightModel& f) {
         // A value that no curve here could give, so that any write to it by the reader shows.
         f.clMax = 9.0;
         f.aeroCoefficients->Cd0 = 0.02;
         l.LoadAeroCoefficients();
       },
       "",
       [](const FlightModel& f) {
         // The table itself is stored with its five points, but the values worked out from it are
         // left alone until a pitching-moment table is there too.
         EXPECT_EQ(f.CL_A.count, 5);
         EXPECT_DOUBLE_EQ(f.clMax, 9.0);
       }},
      {"pitching moment from record 0473 keeps the coefficient Cm0", "",
       [&](AirFileWriter& a) {
         a.Table(0x1545, lift);
         a.Table(0x0473, pitch);
       },
       [](DotAirLoader& l, FlightModel& f) {
         // Set beforehand to tell the two sources apart: interpolating the pitch table would give
         // 0.0067 instead of 0.05.
         f.aeroCoefficients->Cm0 = 0.05;
         f.aeroCoefficients->Cd0 = 0.02;
         l.LoadAeroCoefficients();
       },
       "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.aeroCoefficients->Cm0, 0.05);
         EXPECT_DOUBLE_EQ(f.clMax, 1.4);
       }},
      {"centre of lift from record 1534 without 1547", "",
       [](AirFileWriter& a) { a.Record(0x1534, Rec(24).D(0, 1.0).D(8, 2.0).D(16, 3.0).bytes); }, withCd0, "",
       [](const FlightModel& f) {
         // The three numbers of record 1534 land in the image of record 1547, which the example
         // does not supply.
         EXPECT_DOUBLE_EQ(f.image1547[0], 1.0);
         EXPECT_DOUBLE_EQ(f.image1547[2], 3.0);
       }},

      // ---- Reference speeds, eye point, exits, tail hook, keyboard response, tuning
      {"V_si in miles per hour", "[AirWrench]\nV_si = 60\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) { EXPECT_NEAR(f.vsi_fps, 88.0, 1e-9); }},
      {"flaps-up stall speed in knots", "[Reference Speeds]\nflaps_up_stall_speed = 60\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // 60 knots times 1.68780986 is 101.27 feet per second. Without a flaps-down speed that
         // one is taken as 80 percent of the flaps-up speed.
         EXPECT_NEAR(f.vsi_fps, 101.2685916, 1e-7);
         EXPECT_NEAR(f.vso_fps, 101.2685916 * 0.8, 1e-7);
       }},
      {"no stall speed anywhere", "", NoAir, [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         EXPECT_DOUBLE_EQ(f.vsi_fps, 0.0);
         EXPECT_DOUBLE_EQ(f.vso_fps, 0.0);
       }},
      {"eye point of two numbers comes from record 0301", "[Views]\neyepoint = 1, 2\n",
       [](AirFileWriter& a) { a.Record(0x0301, Rec(12).I16(4, 256).bytes); },
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // Two numbers do not make a point, so the key is ignored as a whole. The record's 256
         // comes out as 3.28 feet, which is one metre.
         EXPECT_DOUBLE_EQ(f.eyepoint_ft.z, 3.280839895013123);
         EXPECT_DOUBLE_EQ(f.eyepoint_ft.x, 0.0);
       }},
      {"six exits are four", "[exits]\nnumber_of_exits = 6\nexit_rate.3 = 0.5\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // The count is cut to four. An exit without its own rate gets 0.33, while exit 3 is still
         // within the limit and keeps its 0.5.
         EXPECT_EQ(f.exitCount, 4);
         EXPECT_DOUBLE_EQ(f.exitRates[0], 0.33);
         EXPECT_DOUBLE_EQ(f.exitRates[3], 0.5);
       }},
      {"no exits", "[exits]\nnumber_of_exits = 0\nexit_rate.0 = 0.5\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // With a count of 0 the rate key is not read, and not even the usual 0.33 is filled in.
         EXPECT_EQ(f.exitCount, 0);
         EXPECT_DOUBLE_EQ(f.exitRates[0], 0.0);
       }},
      {"keyboard response without rudder comes from record 0300",
       "[keyboard_response]\nelevator = 150, 250\naileron = 100, 200\n",
       [](AirFileWriter& a) {
         // Six 16-bit numbers from 1 to 6, none equal to a number in the keys, so a value taken
         // from the wrong source or slot stands out.
         Rec r(12);
         for (int i = 0; i < 6; ++i) r.I16(2 * i, static_cast<int16_t>(i + 1));
         a.Record(0x0300, r.bytes);
       },
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // The elevator and aileron keys are valid but unused: all three pairs must be present, or
         // the record supplies all six numbers.
         for (int i = 0; i < 6; ++i) EXPECT_EQ(f.keyboardResponse->values[i], i + 1);
       }},
      {"keyboard response without rudder or record stays", "[keyboard_response]\nelevator = 150, 250\n",
       NoAir,
       [](DotAirLoader& l, FlightModel& f) {
         f.keyboardResponse->values[0] = 7;
         l.LoadTuning();
       },
       "", [](const FlightModel& f) { EXPECT_EQ(f.keyboardResponse->values[0], 7); }},
      {"full keyboard response",
       "[keyboard_response]\nelevator = 150.9, 250\naileron = 100, 200\nrudder = -3.7, 9\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         // Fractions are cut towards zero, so 150.9 gives 150 and -3.7 gives -3, not -4. The
         // elevator pair starts at index 0 and the rudder pair at index 4.
         EXPECT_EQ(f.keyboardResponse->values[0], 150);
         EXPECT_EQ(f.keyboardResponse->values[4], -3);
       }},
      {"tail hook position is not moved by the datum",
       "[WEIGHT_AND_BALANCE]\nreference_datum_position = 5, 5, 5\n[TailHook]\ntailhook_position = -20, 0, "
       "-2\n",
       NoAir,
       [](DotAirLoader& l, FlightModel&) {
         // The datum has to be loaded before the hook, otherwise a wrongly applied shift of 5 feet
         // could not show.
         l.LoadWeightAndBalance();
         l.LoadTuning();
       },
       "",
       [](const FlightModel& f) {
         // The file order is longitudinal, lateral, vertical, and these go to z, x and y. So -20,
         // 0, -2 becomes z = -20, x = 0, y = -2.
         EXPECT_DOUBLE_EQ(f.tailhookPosition_ft.x, 0.0);
         EXPECT_DOUBLE_EQ(f.tailhookPosition_ft.y, -2.0);
         EXPECT_DOUBLE_EQ(f.tailhookPosition_ft.z, -20.0);
       }},
      {"an empty flight_tuning section leaves every scalar 1", "[flight_tuning]\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadTuning(); }, "",
       [](const FlightModel& f) {
         for (double v :
              {f.cruise_lift_scalar, f.parasite_drag_scalar, f.induced_drag_scalar, f.elevator_effectiveness,
               f.aileron_effectiveness, f.rudder_effectiveness, f.elevator_trim_effectiveness,
               f.aileron_trim_effectiveness, f.rudder_trim_effectiveness, f.pitch_stability, f.roll_stability,
               f.yaw_stability, f.hi_alpha_on_roll, f.hi_alpha_on_yaw})
           EXPECT_DOUBLE_EQ(v, 1.0);
         // Not every default is 1: these two have values of their own and must not be swept up
         // with the scalars.
         EXPECT_DOUBLE_EQ(f.verticalSpeedTimeConstant, 2.0);
         EXPECT_DOUBLE_EQ(f.wingFoldRates[1], 0.12);
       }},
      {"AirWrench with a version and no Vmax_sl", "[AirWrench]\nAirWrenchVersion = 2.0\n", NoAir,
       [](DotAirLoader& l, FlightModel&) { l.LoadAirWrench(); }, "",
       [](const FlightModel& f) {
         EXPECT_TRUE(f.hasAirWrench);
         EXPECT_STREQ(f.airWrenchVersion.CStr(), "2.0");
         // The -1 marks a missing Vmax_sl in a section that does have a version. A section without
         // a version leaves 0.
         EXPECT_DOUBLE_EQ(f.airWrenchVmax_mph, -1.0);
       }},
      {"AirWrench without a version still gives its stall speed", "[AirWrench]\nVmax_sl = 150\nV_si = 60\n",
       NoAir,
       [](DotAirLoader& l, FlightModel&) {
         l.LoadTuning();
         l.LoadAirWrench();
       },
       "",
       [](const FlightModel& f) {
         // Without a version LoadAirWrench takes nothing, so the 150 is not stored. V_si is read
         // by LoadTuning, which does not ask for the version: 60 miles per hour is 88 feet per
         // second.
         EXPECT_FALSE(f.hasAirWrench);
         EXPECT_DOUBLE_EQ(f.airWrenchVmax_mph, 0.0);
         EXPECT_NEAR(f.vsi_fps, 88.0, 1e-9);
       }},
  };

  for (const WorkedExample& c : cases) {
    SCOPED_TRACE(c.name);
    // A new writer for each example, since Prepare takes it over by move and records must not
    // carry on into the next example.
    AirFileWriter air;
    c.air(air);
    DotAirLoader& l = Prepare(c.cfg, std::move(air));
    std::string fatal = FatalOf([&] { c.run(l, *fm); });
    // The field is an empty string, not null, when success is expected, so its first character
    // decides.
    if (*c.fatal) {
      EXPECT_EQ(fatal, c.fatal);
      continue;
    }
    // Ends the whole test at the first unexpected fatal report, as the checks would read a model
    // that is only partly loaded.
    ASSERT_EQ(fatal, "");
    c.check(*fm);
  }
}

// ---------------------------------------------------------------------------------------------
// Defaults, record images and key getters

template <class T>
T At(const uint8_t* bytes, int offset) {
  // Copies the bytes instead of casting the pointer, because fields such as the double at offset
  // 52 are not aligned. The caller must keep offset plus size within the buffer.
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

TEST_F(HostFileTest, DefaultsAndRecordImages) {
  Rec r1101(250);
  // A 16-bit angle: -4096 * 360 / 65536 = -22.5 degrees, checked below as the pre-stall angle.
  r1101.I16(32, -4096);
  // Sixty different nonzero bytes, so that a shifted or partial copy cannot pass the comparison
  // below.
  Bytes long1512(60);
  for (int i = 0; i < 60; ++i) long1512[i] = static_cast<uint8_t>(i + 1);
  Bytes fixed(34, 0x11);

  AirFileWriter air;
  air.Record(0x1101, r1101.bytes).Record(0x0410, fixed);
  air.Table(0x0451, std::vector<std::pair<double, double>>(10, {0.0, 1.0}));
  DotAirLoader& l = Prepare("", std::move(air));
  // Defaults go first, because the records then overwrite them. The other order would wipe out
  // what the .air data supplied.
  l.SetDefaults();
  l.CopyAirRecords();
  // No record 1512 was written, so the image holds the defaults: integers at 0, 4 and 48, with
  // doubles between and after them.
  const uint8_t* image = fm->image1512.data();
  EXPECT_EQ(At<int32_t>(image, 0), 0);
  EXPECT_EQ(At<int32_t>(image, 4), 1);
  EXPECT_DOUBLE_EQ(At<double>(image, 8), 5.15);
  EXPECT_DOUBLE_EQ(At<double>(image, 40), 3.5);
  EXPECT_EQ(At<int32_t>(image, 48), 1);
  EXPECT_DOUBLE_EQ(At<double>(image, 52), 4.9);
  // The table counts one point, yet the first five slots all hold (0, 1), so reading past the
  // count still meets a neutral factor.
  EXPECT_EQ(fm->Cm_de_Q.count, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(fm->Cm_de_Q.points[i].x, 0.0);
    EXPECT_DOUBLE_EQ(fm->Cm_de_Q.points[i].y, 1.0);
  }
  EXPECT_EQ(fm->Cl_B_A.count, 0) << "ten points do not fit a nine-point table";
  EXPECT_DOUBLE_EQ(fm->preStallAlpha_deg, -22.5);
  // The 34 bytes are seventeen 16-bit values, and index 16 is the last, so the copy reached the
  // end of the record.
  EXPECT_EQ(fm->image0410[16], 0x1111);
  EXPECT_DOUBLE_EQ(fm->image0516[0], -0.2);
  EXPECT_DOUBLE_EQ(fm->image0521[1], 1.0);

  // A 60-byte record replaces the whole image; a 56-byte one leaves the defaults.
  AirFileWriter exact;
  exact.Record(0x1512, long1512);
  DotAirLoader& l60 = Prepare("", std::move(exact));
  l60.SetDefaults();
  l60.CopyAirRecords();
  EXPECT_EQ(std::memcmp(fm->image1512.data(), long1512.data(), 60), 0);
  AirFileWriter shortOne;
  // Four bytes short. Had these been copied, the double at offset 52 would be half overwritten,
  // which is why the check reads exactly that one.
  shortOne.Record(0x1512, Bytes(56, 0xFF));
  DotAirLoader& l56 = Prepare("", std::move(shortOne));
  l56.SetDefaults();
  l56.CopyAirRecords();
  EXPECT_DOUBLE_EQ(At<double>(fm->image1512.data(), 52), 4.9);
}

// A getter returns whether the key counts as present and writes to its output only then. The
// lowest float value and -2147483647 count as missing even when the file spells them out.
TEST_F(HostFileTest, KeyGettersTreatTheirMarkersAsMissing) {
  DotAirLoader& l = Prepare(
      "[airplane_geometry]\nwing_area = -3.4028234663852886e38\nwing_span = abc\nnumber = -2147483647\n"
      "flag = 5\nnegative = -3\nhalf = 2.5\n");
  double d = 7.0;
  EXPECT_FALSE(l.GetScaledDouble("airplane_geometry", "wing_area", d, 1.0));
  EXPECT_DOUBLE_EQ(d, 7.0);
  // Text that is not a number is still a present key: the result is true and the value 0.
  EXPECT_TRUE(l.GetScaledDouble("airplane_geometry", "wing_span", d, 1.0));
  EXPECT_DOUBLE_EQ(d, 0.0);
  EXPECT_FALSE(l.GetScaledDouble("nowhere", "wing_span", d, 1.0));
  // The factor is applied to the number read: 2.5 * 2 = 5.
  EXPECT_TRUE(l.GetScaledDouble("airplane_geometry", "half", d, 2.0));
  EXPECT_DOUBLE_EQ(d, 5.0);
  float f = 3.0f;
  EXPECT_FALSE(l.GetScaledFloat("airplane_geometry", "wing_area", f, 1.0));
  EXPECT_FLOAT_EQ(f, 3.0f);
  int32_t i = 9;
  EXPECT_FALSE(l.GetIntValue("airplane_geometry", "number", i));
  EXPECT_EQ(i, 9);
  // Any nonzero number reads as true and is stored as 1, so the 5 does not survive.
  EXPECT_TRUE(l.GetBoolValue("airplane_geometry", "flag", i));
  EXPECT_EQ(i, 1);
  // A negative number is raised to 0.1 and still reported as present, which keeps later divisions
  // by it away from zero.
  EXPECT_TRUE(l.GetPositiveDouble("airplane_geometry", "negative", d, 1.0));
  EXPECT_DOUBLE_EQ(d, 0.1);
}

// ---------------------------------------------------------------------------------------------
// The whole load of a checked-in aircraft.cfg

AirFileWriter ScoutAir(bool withCoefficients) {
  // Makes the .air data for the whole-load tests. The lift and pitch tables are there in both
  // forms, so without coefficients the load gets past the curves and fails for want of Cd0.
  AirFileWriter air;
  if (withCoefficients) {
    air.Record(0x1539, Rec(48).D(32, 0.4).bytes);
    air.Record(0x1540, Rec(32).D(0, 0.03).D(16, 0.01).bytes);
    air.Record(0x1541, Rec(104).D(8, -1.2).bytes);
    air.Record(0x1542, Rec(32).D(0, -0.5).D(24, 0.1).bytes);
    air.Record(0x1543, Rec(48).D(8, -0.4).bytes);
    air.Record(0x1544, Rec(72).D(0, 0.06).bytes);
  }
  air.Table(0x1545, {{-0.35, -1.0}, {0.0, 0.2}, {0.14, 1.1}, {0.30, 1.4}, {0.40, 1.2}});
  air.Table(0x1546, {{-0.35, 0.1}, {0.4, -0.1}});
  return air;
}

std::string FixtureText() {
  // Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an
  // empty text, which the first caller checks for.
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/simlib/flightmodel/fixtures/hostfile/aircraft.cfg",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(HostFileTest, RunLoadsTheCheckedInScout) {
  std::string text = FixtureText();
  ASSERT_FALSE(text.empty());
  Prepare(text, ScoutAir(true));
  // The numbers after cfg are the top speed in metres per second, the ceiling in metres and three
  // load weights in pounds. The checks below find them again in other units.
  std::string fatal = FatalOf([&] { RunDotAirLoader(*fm, "Scout", *cfg, 100, 3000, 300, 40, 20); });
  ASSERT_EQ(fatal, "");
  const WeightBalance& w = *fm->weights;
  // Datum (0, 0, 1): every position read from the file moves one foot forward.
  EXPECT_DOUBLE_EQ(w.emptyCg_ft.z, 0.0);
  ASSERT_EQ(w.stations.size(), 1u);
  EXPECT_DOUBLE_EQ(w.stations[0].position_ft.z, -2.0);
  EXPECT_DOUBLE_EQ(fm->fuelTanks[kTankCenter1].position_ft.y, 1.0);
  EXPECT_DOUBLE_EQ(fm->fuelTanks[kTankCenter1].capacity_gal, 20.0);
  EXPECT_FLOAT_EQ(fm->fuelWeight_lbPerGal, 6.7f);
  EXPECT_DOUBLE_EQ(w.lightWeight_lbs, 1000 + 180 + 20);
  // 20 gallons at 6.7 pounds are 134 pounds, so the sum is 1674. The tolerance is wide because the
  // fuel density is held as a float.
  EXPECT_NEAR(w.grossWeight_lbs, 1000 + 180 + 20 * 6.7 + 300 + 40 + 20, 1e-4);
  // 100 metres per second is 223.69 miles per hour. The ceiling of 3000 metres is 9842.5 feet and
  // is expected as 9800, in whole hundreds.
  EXPECT_NEAR(fm->maxSpeed_mph, 223.693181818182, 1e-9);
  EXPECT_DOUBLE_EQ(fm->ceiling_ft, 9800.0);
  EXPECT_DOUBLE_EQ(fm->loadCoefficient, 0.15);
  EXPECT_DOUBLE_EQ(fm->aeroCoefficients->CY_beta, -2.0);
  EXPECT_DOUBLE_EQ(fm->aeroCoefficients->CY_dr, 0.5);
  EXPECT_DOUBLE_EQ(fm->aeroCoefficients->Cm_de, -1.2);
  EXPECT_NEAR(fm->maxLiftToDrag, 8.181050214975853, 1e-9);
  EXPECT_EQ(fm->engineCount, 1);
  EXPECT_DOUBLE_EQ(fm->enginePositions_ft[0].z, 5.0);
  EXPECT_EQ(fm->engineDataValid, 1);
  EXPECT_DOUBLE_EQ(fm->cylinder_displacement, 1.0);
  // A total of 9.0 against 1.0 for one cylinder: the total is worked out, not copied from the
  // single figure.
  EXPECT_DOUBLE_EQ(fm->totalDisplacement, 9.0);
  EXPECT_EQ(fm->propellerValid, 1);
  EXPECT_EQ(fm->propeller_blades, 2);
  EXPECT_DOUBLE_EQ(fm->beta_min, 20 * kDeg);
  EXPECT_EQ(fm->propRotation[0], 1);
  EXPECT_DOUBLE_EQ(fm->geometry->wing_pos_apex_lon, 1.5);
  EXPECT_DOUBLE_EQ(fm->geometry->htail_pos_lon, -13.0);
  ASSERT_EQ(fm->contactPoints.size(), 3u);
  EXPECT_EQ(fm->contactPoints[0].flags, 0x418 | 0x2);
  EXPECT_EQ(fm->contactPoints[2].castoring, 1);
  EXPECT_GT(fm->contactPoints[0].springConstant, 0.0);
  EXPECT_EQ(fm->hasTailWheel, 1);
  EXPECT_NEAR(fm->staticPitch_rad, -11 * kDeg, 1e-6);
  EXPECT_NEAR(fm->vsi_fps, 40 * 1.68780986, 1e-9);
  EXPECT_GT(fm->cruiseSpeed_fps, fm->vsi_fps);
  // Needed beside the comparison above, which an infinite speed would also pass.
  EXPECT_TRUE(std::isfinite(fm->cruiseSpeed_fps));
  EXPECT_DOUBLE_EQ(fm->eyepoint_ft.z, -2.0);
  EXPECT_DOUBLE_EQ(fm->eyepoint_ft.y, 2.0);
  EXPECT_FALSE(fm->hasAirWrench);
  EXPECT_FALSE(fm->hasFlaps);
}

TEST_F(HostFileTest, RunTakesTheAirWrenchSpeedAndRefusesAMissingDragCoefficient) {
  Prepare(FixtureText() + "\n[AirWrench]\nAirWrenchVersion = 2.0\n", ScoutAir(true));
  ASSERT_EQ(FatalOf([&] { RunDotAirLoader(*fm, "Scout", *cfg, 100, 3000, 0, 0, 0); }), "");
  // The appended section has a version but no Vmax_sl. Its marker -1 then replaces the 223.69 that
  // the passed 100 metres per second would give.
  EXPECT_DOUBLE_EQ(fm->maxSpeed_mph, -1.0);

  // Without coefficient records the parasite drag is 0, which the lift-to-drag ratio divides by.
  Prepare(FixtureText(), ScoutAir(false));
  EXPECT_EQ(FatalOf([&] { RunDotAirLoader(*fm, "Scout", *cfg, 100, 3000, 0, 0, 0); }),
            "DotAirLoader(Scout) Cd0: value is 0 and divides");
}

TEST_F(HostFileTest, LoadBuildsAnAircraftWithoutDocumentFromItsHostFiles) {
  std::filesystem::path folder = Folder() / "sim" / "aircraft" / "Scout";
  std::filesystem::create_directories(folder);
  // The empty .xdp is there to be found by the folder search. No Scout.xfm is written, so the
  // model has to come from aircraft.cfg and Scout.air.
  std::ofstream(folder / "Scout.xdp", std::ios::binary) << "";
  std::ofstream(folder / "aircraft.cfg", std::ios::binary) << FixtureText();
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // on disk before the load starts.
  std::ofstream(folder / "Scout.air", std::ios::binary) << ScoutAir(true).Text();
  FlightModel* loaded = nullptr;
  std::string fatal = FatalOf([&] {
    loaded = FlightModel::CreateAndLoad((Folder() / "sim").string().c_str(), "Scout", 100, 3000, 0, 0, 0);
  });
  ASSERT_EQ(fatal, "");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->xfmLoaded);
  // The same coefficient, speed and contact point count as in the direct run, so both ways into
  // the loader agree.
  EXPECT_DOUBLE_EQ(loaded->aeroCoefficients->CY_beta, -2.0);
  EXPECT_NEAR(loaded->maxSpeed_mph, 223.693181818182, 1e-9);
  EXPECT_EQ(loaded->contactPoints.size(), 3u);
  FlightModel::Release(loaded);
}

}  // namespace
