/*
 * Checks the performance questions a flight model answers: speeds, turns, climb, drag, fuel and
 * station sums. A query turns altitude, speed and weight into weights over a few trained bands,
 * then blends the records held in the envelope's slots; where no record is bound it falls back to
 * a formula or a fixed number. Tests push records into the autopilot settings and must then bind
 * them, because the slots are plain pointers into those lists and do not follow a push. Expected
 * values are mostly worked out by hand from the aeroplane set up in the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"

using namespace vrt;

namespace {

// Metres per second in one mile per hour, so the fixture's 120 mph is about 53.64 m/s.
constexpr double kMps = 0.447040894081788;

// A small hand-built aeroplane: ceiling 10000 ft (bands 200, 1624 and 3048 m), 120 mph, light
// and gross weights 1500 and 2000 lb.
class FlightModelQueriesTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
    fm->ceiling_ft = 10000;
    fm->maxSpeed_mph = 120;
    fm->weights->lightWeight_lbs = 1500;
    fm->weights->grossWeight_lbs = 2000;
    fm->geometry->wing_area = 250;
    fm->clMax = 1.2;
    fm->autopilotSettings->aircraftName = "Scout";
    // Nothing is recorded yet, so this leaves the slots empty and a fresh fixture answers from its
    // fallbacks. A test that adds records has to bind again before it asks.
    fm->BindAllEnvelopeRecords();
  }
  void TearDown() override {
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }

  AutopilotSettings& Ap() { return *fm->autopilotSettings; }
  // The Add helpers append to the settings' lists without binding, which lets a test add a whole
  // group and bind once.
  void AddMinSpeed(int a, double v) {
    auto r = std::make_shared<MinSpeedRecord>();
    r->altitudeWord = a;
    r->minSpeed_met = v;
    Ap().minSpeedRecords.push_back(r);
  }
  void AddMaxSpeed(int a, int c, double v) {
    auto r = std::make_shared<MaxSpeedRecord>();
    r->altitudeWord = a;
    r->weightWord = c;
    r->maxSpeed_met = v;
    Ap().maxSpeedRecords.push_back(r);
  }
  void AddDive(int a, double throttle, double pitch, double speed, bool oob = false) {
    auto r = std::make_shared<DiveSpeedRecord>();
    r->altitudeWord = a;
    r->throttles_pct = throttle;
    r->pitch_deg = pitch;
    r->diveSpeed_met = speed;
    // The flag is touched just for out-of-bounds records, so the others keep the record's default.
    if (oob) r->oob = XmlTrue();
    Ap().diveSpeedRecords.push_back(r);
  }
  double W(const EnvelopeWeights& w, int i) { return w.weights[i]; }

  FlightModel* fm = nullptr;
};

TEST_F(FlightModelQueriesTest, BandAltitudesFromCeilingOrRecord) {
  // 10000 ft is 3048 m. The middle band lies halfway between the 200 m low band and the high one:
  // (200 + 3048) / 2 = 1624.
  EXPECT_DOUBLE_EQ(fm->HighAltitude_met(), 3048.0);
  EXPECT_DOUBLE_EQ(fm->MidAltitude_met(), 1624.0);
  EXPECT_DOUBLE_EQ(fm->VavAltitudeToValue(vavLowAlt), 200.0);
  // A recorded maximum altitude takes the place of the ceiling and moves the middle band too: (200
  // + 4000) / 2 = 2100. It is read at query time, so no binding is needed.
  Ap().maxAltitude.maxAltitude_met = 4000;
  EXPECT_DOUBLE_EQ(fm->HighAltitude_met(), 4000.0);
  EXPECT_DOUBLE_EQ(fm->VavAltitudeToValue(vavMidAlt), 2100.0);
  // The envelope's no-altitude stand-in is no band altitude.
  Ap().maxAltitude.maxAltitude_met = kNoTrainedAltitude;
  EXPECT_DOUBLE_EQ(fm->HighAltitude_met(), 3048.0);
}

TEST_F(FlightModelQueriesTest, AltitudeAndWeightWeights) {
  struct Case {
    double alt, weight;
    double low, mid, high, light, heavy;
  } cases[] = {
      {0, 2500, 1, 0, 0, 0, 1},         // the altitude floor: 0 m counts as 200 m
      {200, 1750, 1, 0, 0, 0.5, 0.5},   //
      {912, 1000, 0.5, 0.5, 0, 1, 0},   // halfway between 200 and 1624
      {2336, 2000, 0, 0.5, 0.5, 0, 1},  // halfway between 1624 and 3048
      {9000, 1500, 0, 0, 1, 1, 0},      //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alt);
    EnvelopeWeights w;
    // Speed 0 is passed because the checks here read just the altitude and weight entries. Both
    // are held at their ends: 2500 lb counts as 2000, 1000 lb as 1500 and 9000 m as 3048. Inside
    // the range the split is linear, as in (912 - 200) / 1424 = 0.5.
    fm->MakeEnvelopeWeights(w, c.alt, 0, c.weight);
    EXPECT_NEAR(W(w, kWtLowAlt), c.low, 1e-12);
    EXPECT_NEAR(W(w, kWtMidAlt), c.mid, 1e-12);
    EXPECT_NEAR(W(w, kWtHighAlt), c.high, 1e-12);
    EXPECT_NEAR(W(w, kWtLightWt), c.light, 1e-12);
    EXPECT_NEAR(W(w, kWtHeavyWt), c.heavy, 1e-12);
  }
}

TEST_F(FlightModelQueriesTest, FallbacksWithoutRecords) {
  const double vmax = 120 * kMps;
  EXPECT_DOUBLE_EQ(fm->MaxSpeed_mps(0, 1800), vmax);
  EXPECT_DOUBLE_EQ(fm->FastSpeed_mps(0, 1800), vmax);
  EXPECT_DOUBLE_EQ(fm->DiveSpeed_mps(0, 100, 30), 1.25 * vmax);
  double stall = fm->StallSpeed_mps(0, 1800);
  // Lift equal to weight, solved for speed in feet per second and turned into metres. With a
  // standard sea-level density near 0.0023769 the root is about 71 ft/s, or 21.7 m/s.
  EXPECT_NEAR(stall, std::sqrt(1800 / (0.5 * fm->AirDensity(0) * 250 * 1.2)) * 0.3048, 1e-12);
  // A wide range: 1.3 x stall; a narrow one: 30 percent of the way from stall to maximum.
  ASSERT_LE(2 * stall, vmax);
  EXPECT_DOUBLE_EQ(fm->MinSpeed_mps(0, 1800), 1.3 * stall);
  // At 60 mph the maximum is about 26.8 m/s, less than twice the stall speed, which selects the
  // narrow rule: about 21.7 + 0.3 * 5.2 = 23.2 m/s. The fallback reads the field on each call, so
  // changing it needs no binding.
  fm->maxSpeed_mph = 60;
  double narrowMax = 60 * kMps;
  EXPECT_NEAR(fm->SlowSpeed_mps(0, 1800), stall + 0.3 * (narrowMax - stall), 1e-12);
  // Put back before the weights are made, since they depend on the speed range.
  fm->maxSpeed_mph = 120;

  EnvelopeWeights w;
  fm->MakeEnvelopeWeights(w, 500, 40, 1800);
  EXPECT_EQ(fm->TurnRadius180_met(500, 40, 1800, 1.0), 2000);
  EXPECT_EQ(fm->TurnDistanceInFromWeights(w), 2000);
  EXPECT_EQ(fm->MaxTurnRadius180_met(500), 2000);
  EXPECT_EQ(fm->RollLimit_deg(500, 40, 1800), 45);
  EXPECT_EQ(fm->RateOfTurn_deg(500, 40, 1800), 15);
  EXPECT_EQ(fm->TurnRateFactor(500, 40, 1800), 15);
  // The two climb queries have different fallbacks, 5 here and 15 from weights, so one cannot
  // replace the other when no record is bound.
  EXPECT_EQ(fm->RateOfClimb_met(500, 40, 1800), 5);
  EXPECT_EQ(fm->RateOfClimbFromWeights_met(w), 15);
  // A positive deflection gives a negative rate. The roll fallback is zero at zero deflection,
  // whereas the pitch fallback below still gives -10 there and 20 for a negative deflection.
  EXPECT_EQ(fm->RollRateAtDeflection_deg(w, 50), -10);
  EXPECT_EQ(fm->RollRateAtDeflection_deg(w, 0), 0);
  EXPECT_EQ(fm->PitchRateAtDeflection_deg(w, 0), -10);
  EXPECT_EQ(fm->PitchRateAtDeflection_deg(w, -30), 20);

  EXPECT_EQ(fm->FindMaxSafeDive_deg(true), 15);
  auto lines = LogLines();
  // One line in the log means that the fallbacks asked for above were silent and that the dive
  // search alone warned.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("WARNING Scout: FindMaxSafeDive_deg has no data. Using 15 degrees"),
            std::string::npos);
}

TEST_F(FlightModelQueriesTest, MinimumSpeedBlendsTheAltitudeBands) {
  AddMinSpeed(vavLowAlt, 30);
  AddMinSpeed(vavMidAlt, 35);
  AddMinSpeed(vavHighAlt, 40);
  fm->BindMinSpeedRecords();
  EXPECT_DOUBLE_EQ(fm->MinSpeed_mps(0, 1800), 30);
  // 912 m is halfway between the low and middle bands, so the result is (30 + 35) / 2 = 32.5.
  // Likewise 2336 m gives (35 + 40) / 2, and 8000 m is held at the high band.
  EXPECT_DOUBLE_EQ(fm->MinSpeed_mps(912, 1800), 32.5);
  EXPECT_DOUBLE_EQ(fm->MinSpeed_mps(2336, 1800), 37.5);
  EXPECT_DOUBLE_EQ(fm->MinSpeed_mps(8000, 1800), 40);
  // An airship flies as slowly as it likes, unless it is a trainer's drone.
  fm->isAirship = true;
  // The airship rule wins over bound records, and the drone flag brings the blended 32.5 back.
  EXPECT_EQ(fm->SlowSpeed_mps(912, 1800), 0);
  fm->isTrainerDrone = true;
  EXPECT_DOUBLE_EQ(fm->SlowSpeed_mps(912, 1800), 32.5);
}

TEST_F(FlightModelQueriesTest, BandSpeedsAndPercentages) {
  AddMinSpeed(vavLowAlt, 30);
  AddMinSpeed(vavMidAlt, 30);
  AddMinSpeed(vavHighAlt, 30);
  AddMaxSpeed(vavLowAlt, vavLightWt, 60);
  AddMaxSpeed(vavMidAlt, vavLightWt, 60);
  AddMaxSpeed(vavHighAlt, vavLightWt, 60);
  AddMaxSpeed(vavLowAlt, vavHeavyWt, 50);
  AddMaxSpeed(vavMidAlt, vavHeavyWt, 50);
  AddMaxSpeed(vavHighAlt, vavHeavyWt, 50);
  fm->BindAllEnvelopeRecords();
  // 1750 lb is halfway between the light and heavy weights: (60 + 50) / 2 = 55.
  EXPECT_DOUBLE_EQ(fm->MaxSpeed_mps(0, 1750), 55);
  EXPECT_DOUBLE_EQ(fm->FastSpeed_mps(0, 2000), 50);
  // Percent runs from the slow speed at 0 to the fast speed at 100, here 30 + 0.5 * (50 - 30) =
  // 40. It may go past 100, up to a cap of 1000: 30 + 10 * 20 = 230, and 5000 gives the same.
  EXPECT_DOUBLE_EQ(fm->SpeedAtPercent_mps(50, 0, 2000), 40);
  EXPECT_DOUBLE_EQ(fm->SpeedAtPercent_mps(200, 0, 2000), 70);
  EXPECT_DOUBLE_EQ(fm->SpeedAtPercent_mps(1000, 0, 2000), 230);
  EXPECT_DOUBLE_EQ(fm->SpeedAtPercent_mps(5000, 0, 2000), 230);
  // The middle speed is the 50 percent point, not a record of its own.
  EXPECT_DOUBLE_EQ(fm->VavSpeedToValue(vavMidSpeed, 0, 2000), 40);

  // Speed weights: the middle band speed is all MidSpeed; between middle and fast a blend.
  EnvelopeWeights w;
  // With 30, 40 and 50 m/s as the slow, middle and fast speeds, 45 m/s splits evenly between the
  // last two, and 20 m/s is held at the slow end.
  fm->MakeEnvelopeWeights(w, 0, 40, 2000);
  EXPECT_DOUBLE_EQ(W(w, kWtMidSpeed), 1);
  EXPECT_DOUBLE_EQ(W(w, kWtFastSpeed), 0);
  fm->MakeEnvelopeWeights(w, 0, 45, 2000);
  EXPECT_DOUBLE_EQ(W(w, kWtMidSpeed), 0.5);
  EXPECT_DOUBLE_EQ(W(w, kWtFastSpeed), 0.5);
  fm->MakeEnvelopeWeights(w, 0, 20, 2000);
  EXPECT_DOUBLE_EQ(W(w, kWtSlowSpeed), 1);
}

TEST_F(FlightModelQueriesTest, DiveSpeedRowsByThrottleAndColumnsByPitch) {
  // The loop relies on the altitude words being consecutive. Heavy gets 80 and light 85 in the low
  // band, so the level case further down can tell which of the two was used.
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) AddMaxSpeed(a, vavHeavyWt, 80);
  AddMaxSpeed(vavLowAlt, vavLightWt, 85);
  // Speed is 100 + throttle + pitch, which gives every row and column its own value: a wrong row
  // is off by 50, a wrong column by 15.
  for (double t : {0.0, 50.0, 100.0})
    for (double p : {15.0, 30.0, 45.0, 60.0}) AddDive(vavLowAlt, t, p, 100 + t + p);
  fm->BindAllEnvelopeRecords();
  struct Case {
    double throttle, pitch, speed;
  } cases[] = {
      {49, 30, 130},     // throttle 0-49: the 0 percent row
      {50, 30, 180},     //
      {99, 30, 180},     //
      {100, 30, 230},    //
      {150, 30, 230},    // above 100: the 100 percent row
      {0, 37.5, 137.5},  // between the 30 and 45 degree columns
      {0, 52.5, 152.5},  //
      {0, 60, 160},      //
      {0, 80, 160},      // held at 60 degrees
      {0, 0, 80},        // level: the heavy maximum speed
      {0, 7.5, 97.5},    // between level and 15 degrees
  };
  // Throttle picks a row without blending, while pitch blends between columns. At 37.5 degrees and
  // no throttle that is (130 + 145) / 2 = 137.5; at 7.5 degrees the level speed serves as the
  // lower column, (80 + 115) / 2 = 97.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.throttle << " " << c.pitch);
    EXPECT_NEAR(fm->DiveSpeed_mps(0, c.throttle, c.pitch), c.speed, 1e-9);
  }
  // A dive speed word is answered from the 100 percent throttle row: 100 + 100 + 45 = 245.
  EXPECT_NEAR(fm->VavSpeedToValue(vavDive45Speed, 0, 1800), 245, 1e-9);

  // Dive weights: halfway from the fast speed (no MinSpeed records: the maximum speed) to the
  // 15-degree dive speed, then halfway between the 30 and 45 degree dive speeds.
  const double fast = 120 * kMps;
  EnvelopeWeights level, dive;
  // The 100 percent row is used here as well, with dive speeds 215, 230, 245 and 260. The level
  // set stays at the fast band however far the speed lies above it.
  fm->MakeEnvelopeWeightsWithDive(level, dive, 0, (fast + 215) / 2, 2000);
  EXPECT_EQ(W(level, kWtFastSpeed), 1);
  EXPECT_NEAR(W(dive, kWtDive15Speed), 0.5, 1e-12);
  EXPECT_NEAR(W(dive, kWtFastSpeed), 0.5, 1e-12);
  // 237.5 is the midpoint of 230 and 245. The fast weight of the dive set stays at 1 beside the
  // pair, so the speed weights of such a set add up to 2 and must not be summed as one blend.
  fm->MakeEnvelopeWeightsWithDive(level, dive, 0, 237.5, 2000);
  EXPECT_NEAR(W(dive, kWtDive45Speed), 0.5, 1e-12);
  EXPECT_NEAR(W(dive, kWtDive30Speed), 0.5, 1e-12);
  EXPECT_EQ(W(dive, kWtFastSpeed), 1);
  fm->MakeEnvelopeWeightsWithDive(level, dive, 0, 500, 2000);
  EXPECT_EQ(W(dive, kWtDive60Speed), 1);
  // Not above the fast speed: the dive set is the level set.
  fm->MakeEnvelopeWeightsWithDive(level, dive, 0, 30, 2000);
  // Twelve entries cover three altitudes, two weights, three level speeds and four dive speeds.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(W(dive, i), W(level, i));
}

TEST_F(FlightModelQueriesTest, MaxSafeDiveSkipsOutOfBoundsRecords) {
  // Three records offer 45 degrees and none counts: this one is out of bounds, another has 50
  // percent throttle and the last is in the middle band. That leaves 30. The search works on the
  // list itself, as nothing is bound here.
  AddDive(vavLowAlt, 0, 45, 140, true);
  AddDive(vavLowAlt, 0, 30, 130);
  AddDive(vavLowAlt, 50, 45, 150);
  AddDive(vavMidAlt, 0, 45, 150);
  EXPECT_EQ(fm->FindMaxSafeDive_deg(true), 30);
  fm->ClearDiveSpeedRecords();
  AddDive(vavLowAlt, 0, 45, 140);
  EXPECT_EQ(fm->FindMaxSafeDive_deg(true), 45);
  // The warning belongs to the case without data, so a search that finds a record has to stay
  // silent.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(FlightModelQueriesTest, InvalidWordsAndZeroLiftSlopeAreFatal) {
  // The 60-degree word has no speed value here, although the 45-degree word does. Zero is refused
  // too, so a word left unset cannot pass for a band.
  EXPECT_EQ(FatalOf([&] { fm->VavSpeedToValue(vavDive60Speed, 0, 1800); }),
            "FlightModel::VavSpeedToValue: invalid speedWord 0x00000007");
  EXPECT_EQ(FatalOf([&] { fm->VavSpeedToValue(0, 0, 1800); }),
            "FlightModel::VavSpeedToValue: invalid speedWord 0x00000000");
  EXPECT_EQ(FatalOf([&] { fm->VavSpeedToDivePitch(8); }),
            "FlightModel::VavSpeedToDivePitch: invalid speedWord 0x00000008");
  EXPECT_EQ(fm->VavSpeedToDivePitch(vavDive30Speed), 30);
  // The slope is a divisor and is still zero in the fixture, so the call has to fail rather than
  // return an infinite angle.
  EXPECT_EQ(FatalOf([&] { fm->SolveLiftEqn(0, 1800, 40); }),
            "FlightModel::SolveLiftEqn: liftSlope_perDeg==0");
  fm->liftSlope_perDeg = 0.1;
  fm->zeroLiftAlpha_deg = -2;
  double cl = fm->LiftCoefficient(0, 1800, 40);
  // Angle is lift coefficient over slope plus the zero-lift angle. With standard sea-level density
  // the coefficient is about 0.352, so the answer is near 3.52 - 2 = 1.52 degrees.
  EXPECT_NEAR(fm->SolveLiftEqn(0, 1800, 40), cl / 0.1 - 2, 1e-12);
}

TEST_F(FlightModelQueriesTest, TurnRollAndPitchBlends) {
  for (int a = vavLowAlt; a <= vavHighAlt; ++a)
    for (int k = 1; k <= 3; ++k) {
      auto t = std::make_shared<TurnRadiusRecord>();
      t->altitudeWord = a;
      t->speedWord = k;
      // Band and speed can be read back from the radius: 102 is the low band at the middle speed,
      // 303 the high band at the fast speed.
      t->radius180_met = 100.0 * a + k;
      t->distanceIn_met = 10;
      Ap().turnRadiusRecords.push_back(t);
    }
  auto roll = std::make_shared<RollRateRecord>();
  roll->altitudeWord = vavLowAlt;
  roll->speedWord = vavMidSpeed;
  roll->rollRate025_deg = 20;
  roll->rollRate050_deg = 40;
  roll->rollRate075_deg = 60;
  roll->rollRate100_deg = 80;
  Ap().rollRateRecords.push_back(roll);
  auto pitch = std::make_shared<PitchRateRecord>();
  pitch->altitudeWord = vavLowAlt;
  pitch->speedWord = vavMidSpeed;
  pitch->pitchRate025_deg = 5;
  pitch->pitchRate050_deg = 10;
  pitch->pitchRate075_deg = 15;
  pitch->pitchRate100_deg = 20;
  Ap().pitchRateRecords.push_back(pitch);
  fm->BindAllEnvelopeRecords();

  EnvelopeWeights w;
  // These weights are set by hand and pick one band and one speed, so the results below are single
  // records rather than mixtures.
  w.weights[kWtLowAlt] = 1;
  w.weights[kWtMidSpeed] = 1;
  double r = 102;
  EXPECT_DOUBLE_EQ(fm->TurnRadius180FromWeights(w, 1.0), r);
  // The radius is divided by the tangent of the fraction times 45 degrees. At 1.0 the tangent is 1
  // and the record comes back unchanged; at 0.5 it is 102 / 0.4142, about 246.3.
  EXPECT_NEAR(fm->TurnRadius180FromWeights(w, 0.5), r / std::tan(std::numbers::pi / 8), 1e-9);
  double p55 = r / std::tan(0.55 * std::numbers::pi / 4), p50 = r / std::tan(0.5 * std::numbers::pi / 4);
  // Between steps of 0.05 the radius is interpolated linearly. Halfway from 0.5 to 0.55 that is
  // (246.25 + 221.25) / 2 = 233.75, while the tangent formula itself would give about 233.2, so
  // the tolerance tells the two apart.
  EXPECT_NEAR(fm->TurnRadius180FromWeights(w, 0.525), (p55 + p50) / 2, 1e-6);
  EXPECT_DOUBLE_EQ(fm->TurnDistanceInFromWeights(w), 10);
  // The one roll-rate record stands in for all three speed words.
  EXPECT_DOUBLE_EQ(fm->RollRateAtDeflection_deg(w, 50), -40);
  EXPECT_DOUBLE_EQ(fm->RollRateAtDeflection_deg(w, -50), 40);
  // Pitch is not symmetric: a negative deflection of 50 gives twice the recorded 10, a positive
  // one gives the plain value with its sign turned. Deflection is held at 100, so 150 reads the
  // last column.
  EXPECT_DOUBLE_EQ(fm->PitchRateAtDeflection_deg(w, -50), 20);
  EXPECT_DOUBLE_EQ(fm->PitchRateAtDeflection_deg(w, 50), -10);
  EXPECT_DOUBLE_EQ(fm->PitchRateAtDeflection_deg(w, 150), -20);
  // The largest band radius over the speed words at the high band.
  EXPECT_DOUBLE_EQ(fm->MaxTurnRadius180_met(9000), 303);
}

TEST_F(FlightModelQueriesTest, FuelWeightsAndDrag) {
  fm->fuelTanks[kTankCenter1].capacity_gal = 20;
  fm->fuelTanks[kTankLeftMain].capacity_gal = 15;
  fm->fuelWeight_lbPerGal = 6.0f;
  // Both tanks count: (20 + 15) * 6 = 210.
  EXPECT_DOUBLE_EQ(fm->FullFuelWeight_lbs(), 210);
  fm->fuelWeight_lbPerGal = 6.7f;
  // 6.7 has no exact float value, hence the wider tolerance from here on wherever fuel is part of
  // the sum.
  EXPECT_NEAR(fm->FullFuelWeight_lbs(), 234.5, 1e-4);
  fm->weights->emptyWeight_lbs = 1000;
  fm->weights->stationWeight_lbs = 180;
  // Empty, station and full fuel weight together: 1000 + 180 + 234.5. The basic weight below
  // leaves the fuel out.
  EXPECT_NEAR(fm->LoadedWeight_lbs(), 1414.5, 1e-4);
  EXPECT_DOUBLE_EQ(fm->BasicWeight_lbs(), 1180);
  XFMBase doc;
  doc.weight.empty_lbs = 900;
  for (double wt : {120.0, 35.0}) {
    auto load = std::make_shared<xFM_StnLoadRecord>();
    load->wt_lbs = wt;
    doc.layout.loads.push_back(load);
  }
  // Summed from the document alone, 900 + 120 + 35 = 1055; the model's own 1000 and 180 lb play no
  // part.
  EXPECT_DOUBLE_EQ(fm->DocumentBasicWeight_lbs(&doc), 1055);

  fm->aeroCoefficients->Cd0 = 0.04;
  fm->geometry->inducedDragFactor = 0.05;
  // Dynamic pressure needs feet per second, because density, area and weight are in foot and pound
  // units.
  double q = 0.5 * fm->AirDensity(0) * std::pow(40 * 3.280839895013123, 2);
  double cl = 1800 / (q * 250);
  EXPECT_NEAR(fm->Drag_lbs(0, 1800, 40), q * 250 * (cl * cl * 0.05 + 0.04), 1e-9);
  // At zero speed the lift coefficient would divide by zero pressure, so what remains is the drag
  // coefficient without its induced part.
  EXPECT_DOUBLE_EQ(fm->DragCoefficient(0, 1800, 0), 0.04);

  fm->engineType = 1;
  fm->engineDataValid = 1;
  EXPECT_EQ(fm->MaxLevelSpeedEstimate_fps(), 200);
  fm->engineDataValid = 0;
  EXPECT_EQ(fm->MaxLevelSpeedEstimate_fps(), 0);
  fm->engineType = 0;
  EXPECT_EQ(fm->DefaultPropEfficiency(), 0.5);
  fm->turbocharged = 1;
  fm->critical_altitude = 10000;
  EXPECT_EQ(fm->DefaultPowerAltitude_ft(), 10000);
  // 3048 m is the critical altitude of 10000 ft. Full power holds up to there and falls off above
  // it.
  EXPECT_DOUBLE_EQ(fm->PowerAltitudeFactor(3048), 1.0);
  EXPECT_LT(fm->PowerAltitudeFactor(4000), 1.0);
  // A stopped propeller gives 0 instead of a division by zero. At 1500 rpm, or 25 turns a second,
  // the ratio is 50 / (25 * 2) = 1.
  EXPECT_EQ(FlightModel::AdvanceRatio(50, 0, 2), 0.0);
  EXPECT_DOUBLE_EQ(FlightModel::AdvanceRatio(50, 1500, 2), 1.0);
}

TEST_F(FlightModelQueriesTest, ThrustClimbAndCeiling) {
  fm->engineCount = 1;
  fm->max_rated_hp = 200;
  fm->max_rated_rpm = 2000;
  fm->propeller_diameter = 8;
  fm->aeroCoefficients->Cd0 = 0.04;
  fm->geometry->inducedDragFactor = 0.05;
  // Efficiency 0.8 at every advance ratio and blade angle.
  AirTable2D& eta = fm->propEfficiencyTable;
  eta.rows = 3;
  eta.columns = 3;
  // The first row and first column hold the axis values and the inner four cells the data; equal
  // data makes the lookup independent of both inputs.
  double cells[3][3] = {{0, 0, 2}, {0, 0.8, 0.8}, {1, 0.8, 0.8}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) eta.cells[i][j] = cells[i][j];
  double sigma = fm->AirDensity(0) / 0.0023769;
  // Power is scaled by the density ratio, and 550 turns horsepower into foot-pounds per second. At
  // a ratio of 1 this is 88000 / 131.2, about 671 lb.
  EXPECT_NEAR(fm->ThrustAvailable_lbs(0, 40), 200 * sigma * 0.8 * 550 / (40 * 3.280839895013123), 1e-9);
  // The scan starts at the stall speed (whole metres per second).
  fm->vsi_fps = fm->StallSpeed_mps(0, 1800) * 3.280839895013123;
  double speed = 0, rate = 0;
  fm->BestClimb(0, 1800, speed, rate);
  EXPECT_GT(rate, 0);
  EXPECT_GE(speed, std::trunc(fm->StallSpeed_mps(0, 1800)));
  EXPECT_LT(speed, 300);
  EXPECT_DOUBLE_EQ(rate, fm->ClimbRate_mps(0, 1800, speed));
  double ceiling = fm->CeilingEstimate_met(1800);
  EXPECT_GE(ceiling, 100);
  EXPECT_LE(ceiling, 50000);
  // The estimate is checked by its meaning: 100 m higher, the thrust at the stall speed no longer
  // covers the drag.
  EXPECT_LT(fm->ThrustAvailable_lbs(ceiling + 100, fm->StallSpeed_mps(ceiling + 100, 1800)),
            fm->Drag_lbs(ceiling + 100, 1800, fm->StallSpeed_mps(ceiling + 100, 1800)));
}

TEST_F(FlightModelQueriesTest, MinSpeedEnvelopeFromTrainedRecords) {
  auto speed = [&](int a, double v, double alt) {
    auto r = std::make_shared<SpeedRecord>();
    r->altitudeWord = a;
    r->speedWord = vavSlowSpeed;
    r->speed_met = v;
    r->alt_met = alt;
    Ap().speedRecords.push_back(r);
  };
  // The high record is pushed before the low one, so the result cannot depend on the records
  // arriving in band order.
  speed(vavHighAlt, 41, 2900);
  speed(vavLowAlt, 30, 200);
  auto pitch = std::make_shared<PitchRecord>();
  pitch->altitudeWord = vavHighAlt;
  pitch->speedWord = vavSlowSpeed;
  pitch->speed_met = 44;
  pitch->alt_met = 2800;
  Ap().pitchRecords.push_back(pitch);
  fm->BuildMinSpeedEnvelope();
  ASSERT_EQ(Ap().minSpeedRecords.size(), 3u);
  EXPECT_EQ(Ap().minSpeedRecords[0]->altitudeWord, vavHighAlt);
  // The slow-speed records of both lists compete. The pitch record's 44 beats 41, and the altitude
  // stored is that record's 2800 m.
  EXPECT_EQ(Ap().minSpeedRecords[0]->minSpeed_met, 44);
  EXPECT_EQ(Ap().minSpeedRecords[0]->alt_met, 2800);
  // A band without training still gets a record, with speed 0 and the altitude worked out from the
  // ceiling. 1624 also shows that the altitude was taken before the new maximum of 2800 m was
  // stored, which would have made it 1500.
  EXPECT_EQ(Ap().minSpeedRecords[1]->minSpeed_met, 0);
  EXPECT_EQ(Ap().minSpeedRecords[1]->alt_met, 1624);
  EXPECT_EQ(Ap().minSpeedRecords[2]->minSpeed_met, 30);
  EXPECT_EQ(Ap().maxAltitude.maxAltitude_met, 2800);
  // The build binds its own result. The slot points at the record that the list owns, so the two
  // must be cleared together.
  EXPECT_EQ(fm->envelope.minSpeedRecs[vavHighAlt - 1], Ap().minSpeedRecords[0].get());
  auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" limits minSpeed_met vavHighAlt 44.000000 minSpeed_met vavMidAlt 0.000000 "
                              "minSpeed_met vavLowAlt 30.000000 maxAltitude_met 2800.000000"),
            std::string::npos);

  Ap().date = "2020-01-01";
  // Clearing empties the trained lists and the slots that pointed into them, and unsets the
  // maximum altitude, but descriptive data such as the date survives.
  fm->ClearAutopilotData();
  EXPECT_TRUE(Ap().minSpeedRecords.empty());
  EXPECT_TRUE(Ap().speedRecords.empty());
  EXPECT_EQ(Ap().maxAltitude.maxAltitude_met, kUnsetDouble);
  EXPECT_EQ(fm->envelope.minSpeedRecs[0], nullptr);
  EXPECT_STREQ(Ap().date.CStr(), "2020-01-01");
}

TEST_F(FlightModelQueriesTest, OneRecordBindsEverySlotOfItsKind) {
  auto t = std::make_shared<TurnRadiusRecord>();
  t->altitudeWord = vavMidAlt;
  t->speedWord = vavFastSpeed;
  Ap().turnRadiusRecords.push_back(t);
  auto limit = std::make_shared<RollLimitRecord>();
  limit->altitudeWord = vavMidAlt;
  limit->speedWord = vavDive30Speed;
  limit->limit_deg = 60;
  Ap().rollLimitRecords.push_back(limit);
  fm->BindAllEnvelopeRecords();
  for (auto& row : fm->envelope.turnRadiusRecs)
    for (TurnRadiusRecord* slot : row) EXPECT_EQ(slot, t.get());
  // The low band's dive words hold the middle band's records.
  EXPECT_EQ(fm->envelope.rollLimitRecs[vavLowAlt - 1][vavDive30Speed - 1], limit.get());
  EnvelopeWeights w;
  w.weights[kWtHighAlt] = 1;
  w.weights[kWtDive30Speed] = 0.5;
  // The weight is applied as it stands, without scaling the speed weights to a sum of 1: 60 * 0.5
  // = 30.
  EXPECT_DOUBLE_EQ(fm->RollLimitFromWeights_deg(w), 30);
  fm->ClearTurnRadiusRecords();
  EXPECT_EQ(fm->envelope.turnRadiusRecs[0][0], nullptr);
  // The pointers went with the records, so the query takes its fallback instead of reading freed
  // memory.
  EXPECT_EQ(fm->TurnRadius180FromWeights(w, 1.0), 2000);
}

// A dive set keeps the fast band at 1 beside its dive pair; a six-speed blend reads the fast band
// only below the 15-degree dive speed, and beyond the 45-degree dive keeps the 45-degree band.
TEST_F(FlightModelQueriesTest, ASixSpeedBlendInADiveIsTheBlendOfItsOwnDiveBands) {
  // There is no 60-degree band: the blend has six speeds, the three level ones and dives up to 45
  // degrees.
  const struct {
    int speedWord;
    double limit;
  } bands[] = {{vavFastSpeed, 80}, {vavDive15Speed, 60}, {vavDive30Speed, 50}, {vavDive45Speed, 40}};
  for (int a = vavLowAlt; a <= vavHighAlt; ++a)
    for (const auto& b : bands) {
      auto r = std::make_shared<RollLimitRecord>();
      r->altitudeWord = a;
      r->speedWord = b.speedWord;
      r->limit_deg = b.limit;
      Ap().rollLimitRecords.push_back(r);
    }
  fm->BindAllEnvelopeRecords();
  struct Case {
    double fast, d15, d30, d45, d60, limit;
  } cases[] = {
      {1, 0, 0, 0, 0, 80},      // level at the fast speed
      {0.5, 0.5, 0, 0, 0, 70},  // halfway to the 15-degree dive speed
      {1, 0.5, 0.5, 0, 0, 55},  // between the 15- and 30-degree dive speeds
      {1, 0, 0.5, 0.5, 0, 45},  // between the 30- and 45-degree dive speeds
      {1, 0, 0, 0.5, 0.5, 40},  // beyond the 45-degree dive speed
      {1, 0, 0, 0, 1, 40},      // beyond the 60-degree dive speed
  };
  // The third case gives 0.5 * 60 + 0.5 * 50 = 55; adding the fast band's weight of 1 would make
  // it 135. In the fifth, the 45-degree band takes the full weight, 40, not half of it.
  for (const Case& c : cases) {
    EnvelopeWeights w;
    w.weights[kWtMidAlt] = 1;
    w.weights[kWtFastSpeed] = c.fast;
    w.weights[kWtDive15Speed] = c.d15;
    w.weights[kWtDive30Speed] = c.d30;
    w.weights[kWtDive45Speed] = c.d45;
    w.weights[kWtDive60Speed] = c.d60;
    EXPECT_DOUBLE_EQ(fm->RollLimitFromWeights_deg(w), c.limit) << c.d15 << " " << c.d30 << " " << c.d45;
  }
}

TEST_F(FlightModelQueriesTest, ControlTablesAndRollEstimate) {
  // Effectiveness by dynamic pressure; each table reaches 0.5 at a different pressure.
  auto fill = [](Air_tbldb_2F& t, double q) {
    // Resetting the count drops rows already in the table, so the three added ones are its whole
    // content.
    t.count = 0;
    t.Add(0, 1);
    t.Add(q, 0.5);
    t.Add(2 * q, 0);
  };
  fill(fm->Cm_de_Q, 40);
  fill(fm->Cl_da_Q, 20);
  fill(fm->Cn_dr_Q, 30);
  double density = fm->AirDensity(0);
  // The aileron table drops to 0.5 at the lowest pressure, 20, and sets the result. With standard
  // sea-level density that is about 39.5 m/s.
  EXPECT_NEAR(fm->MinControlTableSpeed_mps(0, 0.5), std::sqrt(20 / (0.5 * density)) * 0.3048, 1e-12);
  EXPECT_NEAR(fm->SpeedForTableValue_mps(fm->Cm_de_Q, density, 0.5), std::sqrt(40 / (0.5 * density)) * 0.3048,
              1e-12);

  fm->geometry->aileron_up_limit = 0.3;
  fm->geometry->aileron_down_limit = 0.2;
  fm->geometry->wing_span = 30;
  fm->aeroCoefficients->Cl_da = 0.2;
  fm->aeroCoefficients->Cl_p = -0.4;
  // The mean of the two aileron limits, 0.25 rad, in degrees and times the ratio of the two roll
  // coefficients: 14.32 * 0.2 / -0.4, about -7.16.
  double factor = 0.25 * 180 / std::numbers::pi * 0.2 / -0.4;
  EXPECT_NEAR(fm->AileronRollFactor_deg(), factor, 1e-12);
  double v = 10 * 3.280839895013123;
  double q = 0.5 * density * v * v;
  // The factor is scaled by half deflection, by twice the speed over the span, and by the aileron
  // table at this dynamic pressure.
  EXPECT_NEAR(fm->EstimateRollRate(10, 0, 0.5), factor * 0.5 * 2 * v / 30 * InterpAirTable(fm->Cl_da_Q, q),
              1e-9);
}

TEST_F(FlightModelQueriesTest, FuelAndStationSummariesAndCompression) {
  fm->fuelWeight_lbPerGal = 6.0f;
  fm->fuelTanks[kTankLeftMain] = FuelTank{0, KdVec3::FromXYZ(-3, 1, 2), 10, 0, 0};
  fm->fuelTanks[kTankCenter2] = FuelTank{0, KdVec3::FromXYZ(0, 2, 4), 20, 0, 0};
  fm->fuelTanks[kTankExternal1] = FuelTank{0, KdVec3::FromXYZ(0, 4, 1), 30, 0, 2};
  double tanks[6];
  fm->FuelTankSummary(tanks);
  // The first tank in centre-first order, then the weighted others.
  EXPECT_DOUBLE_EQ(tanks[0], 2 * 0.3048);
  EXPECT_DOUBLE_EQ(tanks[2], 120);
  // The left main tank holds 10 * 6 = 60 lb and the external one 30 * 6 = 180 lb. Their weighted
  // height is 780 / 240 = 3.25 ft, stored in metres.
  EXPECT_NEAR(tanks[3], (1 * 60 + 4 * 180) / 240.0 * 0.3048, 1e-12);
  EXPECT_NEAR(tanks[4], (2 * 60 + 1 * 180) / 240.0 * 0.3048, 1e-12);
  EXPECT_DOUBLE_EQ(tanks[5], 240);
  KdVec3 moment;
  fm->FuelMoment(moment);
  // The moment sums the three tanks as pounds times feet, with no change to metres. For y that is
  // 6 * (10 * 1 + 20 * 2 + 30 * 4) = 1020.
  EXPECT_DOUBLE_EQ(moment.x, 6 * (-30.0));
  EXPECT_DOUBLE_EQ(moment.y, 6 * (10 + 40 + 120.0));

  fm->weights->stations = {{100, KdVec3::FromXYZ(0, 1, 1)},
                           {50, KdVec3::FromXYZ(0, 2, 2)},
                           {10, KdVec3::FromXYZ(0, 3, 3)},
                           {30, KdVec3::FromXYZ(0, 7, 7)}};
  double stations[9];
  // Nine numbers have to hold any count of stations: the first two keep their own entries, and the
  // rest merge into one at their weighted position, here 240 / 40 = 6 ft.
  fm->StationSummary(stations);
  EXPECT_DOUBLE_EQ(stations[2], 100);
  EXPECT_DOUBLE_EQ(stations[4], 2 * 0.3048);
  EXPECT_NEAR(stations[6], (3 * 10 + 7 * 30) / 40.0 * 0.3048, 1e-12);
  EXPECT_DOUBLE_EQ(stations[8], 40);

  fm->cylinder_displacement = 0.1;
  fm->number_of_cylinders = 9;
  fm->SetCompressionRatio(5);
  // The clearance is 0.1 / (5 - 1) = 0.025, and adding the swept 0.1 gives 0.125, five times the
  // clearance. The ratio is a divisor less one, so it has to be above 1.
  EXPECT_DOUBLE_EQ(fm->cylinderVolume, 0.125);
  EXPECT_DOUBLE_EQ(fm->clearanceVolume2, 0.025);
  EXPECT_DOUBLE_EQ(fm->totalDisplacement, 0.9);
  EXPECT_DOUBLE_EQ(fm->compressionRatioPowM14, std::pow(5, -1.4));
}

TEST_F(FlightModelQueriesTest, EnvelopeWithoutTrainedHighBand) {
  // This earlier record must vanish: the build draws on the trained speed and pitch lists, both
  // empty here, and not on the old minimum speeds.
  AddMinSpeed(vavLowAlt, 99);
  fm->BuildMinSpeedEnvelope();
  ASSERT_EQ(Ap().minSpeedRecords.size(), 3u);
  for (const auto& r : Ap().minSpeedRecords) EXPECT_EQ(r->minSpeed_met, 0);
  EXPECT_EQ(Ap().minSpeedRecords[0]->alt_met, kNoTrainedAltitude);
  EXPECT_EQ(Ap().maxAltitude.maxAltitude_met, kNoTrainedAltitude);
  // The stand-in is no band altitude: the bands still come from the ceiling.
  EXPECT_DOUBLE_EQ(fm->HighAltitude_met(), 3048);
  EXPECT_DOUBLE_EQ(Ap().minSpeedRecords[2]->alt_met, 200);
}

TEST_F(FlightModelQueriesTest, NewFlightModelIsEmpty) {
  EXPECT_FALSE(fm->hostStorage);
  EXPECT_FALSE(fm->xfmLoaded);
  EXPECT_FALSE(fm->isAirship);
  EXPECT_TRUE(fm->cloneSource.IsEmpty());
  EXPECT_TRUE(fm->contactPoints.empty());
  EXPECT_TRUE(fm->airStore.IsEmpty());
  ASSERT_NE(fm->keyboardResponse, nullptr);
  FlightModel* host = FlightModel::Create(true);
  EXPECT_TRUE(host->hostStorage);
  EXPECT_EQ(host->engineCount, 0);
  EXPECT_EQ(host->CL_A.count, 0);
  EXPECT_EQ(host->Cm_de_Q.capacity, 5);
  // TearDown releases just the fixture's model, so this second one has to be released here.
  FlightModel::Release(host);
}

}  // namespace
