// The heading, glide-slope and range trainers on a sample fighter of the stand-in host's flight
// model: their drones fly their legs, their scores on series set by hand match figures worked out
// from the score rules, and their records, rows and search tables hold what the search found.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/AlphaTrainer.h"
#include "simlib/ai/trainers/ClimbTrainers.h"
#include "simlib/ai/trainers/GlideSlopeTrainer.h"
#include "simlib/ai/trainers/HeadingTrainer.h"
#include "simlib/ai/trainers/IcarusClimbs.h"
#include "simlib/ai/trainers/RangeTrainer.h"
#include "simlib/ai/trainers/StaggerTrainer.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/PhysicsTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"

#include "SeriesTestSupport.h"
#include "TrainingRunStart.h"

namespace vrt::test {
namespace {

constexpr const char* kType = "SE5_Sqd";

class LoopTrainersFlightTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    savedFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
  }
  void TearDown() override {
    std::filesystem::current_path(savedFolder_);
    FlightFixture::TearDown();
  }
  // A flight model of its own, loaded afresh: records other tests train into the shared sample
  // model change how every loop flies.
  FlightModel* Fm() {
    if (!fm_) fm_.reset(FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", kType, 0, 0, 0, 0, 0));
    return fm_.get();
  }
  AP_InitialConditions Band(int32_t altitudeWord, int32_t speedWord) {
    AP_InitialConditions c;
    c.SetupInitialConditions(kType, Fm(), altitudeWord, speedWord, 0);
    return c;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  FlightModelPtr fm_;
  std::filesystem::path savedFolder_;
};

// The heading trainer with its search bounds open to the test.
class HeadingTrainerUnderTest : public AP_HeadingTrainer {
 public:
  using AP_HeadingTrainer::AP_HeadingTrainer;
  using AP_TrainerBase::WidenBounds;
};

// Every series of a hand-set drone at segment `last`, with NOT_COMPLETE segments after 0.
void OpenSegments(DRONE& d, int last) {
  for (int s = 0; s < kSeriesCount; ++s)
    for (int i = 1; i <= last; ++i) SetSegment(d.Series(static_cast<DroneSeries>(s)), i, kSegNotComplete, 0);
  for (int s = 0; s < kSeriesCount; ++s)
    d.Series(static_cast<DroneSeries>(s)).segments[0].state = kSegConverged;
}

// ---- Heading trainer

TEST_F(LoopTrainersFlightTest, ALevelHeadingScoreNamesThePhaseThatStoppedAndAnOrbitScoresItsSettling) {
  AP_HeadingTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  // Stopped in the turn-in, the first or the second capture without a failing series.
  const int32_t stopped[3] = {4500000, 3500000, 2500000};
  for (int n = 2; n <= 4; ++n) {
    DroneHeadingAzimuth d(kType, c);
    OpenSegments(d, n - 1);
    EXPECT_EQ(t.ScoreLevel(d), stopped[n - 2]) << n;
  }
  {
    // The first capture missed its heading.
    DroneHeadingAzimuth d(kType, c);
    OpenSegments(d, 2);
    d.hdg.segments[2].state = kSegMissed;
    EXPECT_EQ(t.ScoreLevel(d), 30000000 + 1000000 + 300000);
  }
  {
    // The second capture sank out of its altitude band after 20 s: heading fine, altitude fails.
    DroneHeadingAzimuth d(kType, c);
    OpenSegments(d, 3);
    SetSegment(d.alt, 3, kSegOobLow, 320);
    EXPECT_EQ(t.ScoreLevel(d), 20000000 + 2000000 + 700000 - 20);
  }
  {
    // The orbit flown: the three capture and orbit durations plus the squared largest sink.
    DroneHeadingAzimuth d(kType, c);
    OpenSegments(d, 4);
    d.alt.segments[0].last = 1000;
    const double mins[4] = {995, 990, 998, 900};  // the orbit's own sink does not count
    for (int k = 1; k <= 4; ++k) d.alt.segments[k].min = mins[k - 1];
    for (int k = 2; k <= 4; ++k) SetSegment(d.hdg, k, kSegConverged, 100 * k);
    EXPECT_EQ(t.ScoreLevel(d), 200 + 300 + 400 + 100);
    // An orbit whose heading has not settled still scores on its settling when nothing failed.
    d.hdg.segments[4].state = kSegNotComplete;
    EXPECT_EQ(t.ScoreLevel(d), 200 + 300 + 400 + 100);
    d.roll.segments[4].state = kSegOscillated;
    d.roll.segments[4].steps = 160;
    EXPECT_EQ(t.ScoreLevel(d), 10000000 + 4000000 + 400000 - 10);
  }
}

TEST_F(LoopTrainersFlightTest, ADiveTurnScoresBestJustPastTheBandsRollLimit) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearRollLimitRecords();
  auto limit = std::make_shared<RollLimitRecord>();
  limit->altitudeWord = vavMidAlt;
  limit->speedWord = vavDive15Speed;
  limit->weightWord = vavHeavyWt;
  limit->limit_deg = 40;
  doc.rollLimitRecords.push_back(limit);
  AP_HeadingTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavDive15Speed);
  struct Case {
    double bank;
    int32_t score;
  } cases[] = {{40.0, 0}, {-40.4, 960}, {20.0, 250}, {60.0, 0}, {80.0, 0}, {30.0, 62}};
  for (const Case& k : cases) {
    DroneHeadingAzimuthDive d(kType, c);
    OpenSegments(d, 2);
    SetSegment(d.hdg, 2, kSegConverged, 0);
    for (int i = 0; i <= 2; ++i) d.pitch.segments[i].last = d.pitch.segments[i].min = 15;
    d.bank = k.bank;
    EXPECT_EQ(t.ScoreDive(d), k.score) << k.bank;
  }
  // Below the high band the first capture ends the X: its steps, the squared turning points of
  // heading, pitch and bank in the turn-in and the capture, and the squared pitch drop count.
  DroneHeadingAzimuthDive d(kType, c);
  OpenSegments(d, 2);
  SetSegment(d.hdg, 2, kSegConverged, 300, 2);
  SetSegment(d.pitch, 1, kSegNotComplete, 0, 3);
  SetSegment(d.roll, 2, kSegNotComplete, 0, 1);
  for (int i = 0; i <= 2; ++i) d.pitch.segments[i].last = d.pitch.segments[i].min = 15;
  d.pitch.segments[2].min = 11;
  d.bank = 40;
  EXPECT_EQ(t.ScoreDive(d), 300 + 4 + 9 + 1 + 16);
  // Stopped in the turn-in: the first failing test of that phase.
  DroneHeadingAzimuthDive turnIn(kType, c);
  OpenSegments(turnIn, 1);
  SetSegment(turnIn.hdg, 1, kSegTimeOut, 1920);
  EXPECT_EQ(t.ScoreDive(turnIn), 40000000 + 1000000 + 800000);
}

TEST_F(LoopTrainersFlightTest, AMidBandHeadingSearchFindsGainsThatTurnCaptureBothHeadingsAndOrbit) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearHeadingRecords();
  HeadingTrainerUnderTest t(kType, Fm(), nullptr);
  AP_InitialConditions c;
  XResult found;
  ASSERT_TRUE(t.RunFirst3(vavMidAlt, vavMidSpeed, c, 4, 0, found));
  EXPECT_LT(found.score, kScoreEdge);
  const int32_t i = found.index;
  const auto& d = static_cast<const DroneHeadingAzimuth&>(*t.GetX(i)->drone);
  ASSERT_EQ(d.hdg.SegmentCount(), 5);
  // The turn-in turned right (a right bank is negative); the first capture came back 90 degrees
  // left of where it ended, the second 5 degrees right of the first.
  EXPECT_GT(d.rot, 0.5);
  EXPECT_LT(d.bank, -5.0);
  EXPECT_NEAR(WrapAngle180(d.hdg.segments[2].last - d.firstHeading), 0.0, 1.0);
  EXPECT_NEAR(WrapAngle180(d.hdg.segments[3].last - d.secondHeading), 0.0, 1.0);
  EXPECT_NEAR(WrapAngle180(d.secondHeading - d.hdg.segments[2].last), 5.0, 0.1);
  EXPECT_EQ(d.roll.segments[4].state, kSegConverged);
  ASSERT_EQ(doc.headingRecords.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->rot_deg, d.rot);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->hrg, t.variables[1].ValueAt(found.id[1]));
  t.DeallocateXs();
  // An X at the centre: the defaults' gains.
  const int32_t centre = t.RunExperiment(XId{}, c);
  // The record of an X carries its gains and its rate of turn; an id never flown has none.
  XResult best = t.GetX(centre)->Result();
  t.UpdateVavData(best, c);
  ASSERT_EQ(doc.headingRecords.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->hg, 0.35);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->hrg, -0.6);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->rrg, 0.15);
  const double rot = static_cast<const DroneHeadingAzimuth&>(*t.GetX(centre)->drone).rot;
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->rot_deg, rot);
  best.id = MakeXId(1, 0, 0);
  t.UpdateVavData(best, c);
  ASSERT_EQ(doc.headingRecords.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.headingRecords[0]->hg, 0.35 * 1.189207115002721);
  EXPECT_EQ(doc.headingRecords[0]->rot_deg, 0.0);
  // Its table: score and rate of turn for the one flown id, "--" for the rest of the bounds.
  t.WidenBounds(0, 0, 0);
  t.WidenBounds(1, 0, 1);
  t.WidenBounds(2, 0, 0);
  t.PrintSearchTable3(c, "RunTest");
  const std::string table = ReadFile("aircraft/SE5_Sqd/xfm/H_RunTest_search.txt");
  char cells[200];
  std::snprintf(cells, sizeof cells, "score\n\t0\t0\n\t0\t%d\n\t1\t--\n\nrot\n\t0\t0\n\t0\t%.1f\n\t1\t--\n\n",
                t.GetX(centre)->score, rot);
  EXPECT_NE(table.find(std::string("\n\n") + kType + "\t" + c.LogRow().CStr() + "\n\n" + cells),
            std::string::npos)
      << table;
}

// A trained heading or ascent record takes its band's place in the flight model's envelope at
// once: the turn and climb queries read it, not the loaded record it replaced (which is freed).
TEST_F(LoopTrainersFlightTest, ATrainedHeadingOrAscentRecordIsTheOneTheEnvelopeQueriesRead) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  EnvelopeWeights w;
  w.weights[kWtMidAlt] = 1.0;
  w.weights[kWtMidSpeed] = 1.0;
  ASSERT_NE(Fm()->envelope.headingRecs[vavMidAlt - 1][vavMidSpeed - 1], nullptr);
  ASSERT_NE(Fm()->envelope.ascentRecs[vavMidAlt - 1][vavMidSpeed - 1], nullptr);
  ASSERT_NE(Fm()->RateOfTurnFromWeights_deg(w), 0.0);
  ASSERT_NE(Fm()->RateOfClimbFromWeights_met(w), 0.0);

  AP_HeadingTrainer heading(kType, Fm(), nullptr);
  heading.DeallocateXs();
  XResult best;
  best.id = MakeXId(1, 0, 0);
  heading.UpdateVavData(best, c);
  EXPECT_EQ(Fm()->envelope.headingRecs[vavMidAlt - 1][vavMidSpeed - 1], doc.headingRecords.back().get());
  // No drone flew that id, so its record carries no rate of turn.
  EXPECT_EQ(Fm()->RateOfTurnFromWeights_deg(w), 0.0);

  AP_AscentTrainer ascent(kType, Fm(), nullptr);
  ascent.DeallocateXs();
  ascent.UpdateVavData(best, c);
  EXPECT_EQ(Fm()->envelope.ascentRecs[vavMidAlt - 1][vavMidSpeed - 1], doc.ascentRecords.back().get());
  EXPECT_EQ(Fm()->RateOfClimbFromWeights_met(w), 0.0);
}

// ---- Glide-slope trainer

TEST_F(LoopTrainersFlightTest, ADiveTurnEndsWithItsFirstCaptureBelowTheHighBandAndItsSecondInIt) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearHeadingRecords();
  AP_HeadingTrainer t(kType, Fm(), nullptr);
  for (int32_t a : {vavMidAlt, vavHighAlt}) {
    AP_InitialConditions c;
    XResult best;
    ASSERT_TRUE(t.RunFirst3(a, vavDive15Speed, c, 4, 0, best)) << a;
    const auto& d = static_cast<const DroneHeadingAzimuth&>(*t.GetX(best.index)->drone);
    EXPECT_EQ(d.alt.SegmentCount(), a == vavHighAlt ? 4 : 3) << a;
    EXPECT_NEAR(WrapAngle180(d.hdg.segments[2].last - d.firstHeading), 0.0, 2.5) << a;
    EXPECT_GT(d.rollFrac, 0.0) << a;
    EXPECT_NE(FindAPRecord(doc.headingRecords, a, vavDive15Speed, 0, true), nullptr) << a;
  }
}

TEST_F(LoopTrainersFlightTest, TheMiddleBandsSteepestDiveTurnFindsItsGainsAboveTheGround) {
  StartAsTheTrainingRunDoes(kType, Fm());
  Fm()->ClearHeadingRecords();
  AP_HeadingTrainer t(kType, Fm(), nullptr);
  ExpectTheBandsGainsFoundOverTheGround(t, Band(vavMidAlt, vavDive45Speed), 3,
                                        [&](AP_InitialConditions& c, XResult& best) {
                                          return t.RunFirst3(vavMidAlt, vavDive45Speed, c, 4, 0, best);
                                        });
}

TEST_F(LoopTrainersFlightTest, TheApproachScoreRewardsEndingBelowTheLine) {
  AP_GlideSlopeTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavLowAlt, vavSlowSpeed);
  {
    // Stopped while slowing down, nothing failing.
    DroneGlideSlope d(kType, c);
    OpenSegments(d, 1);
    d.errorData.NewSegment();
    EXPECT_EQ(t.ScoreGlideSlope(d), 43000000);
  }
  const auto settled = [&](double altError) {
    DroneGlideSlope d(kType, c);
    OpenSegments(d, 2);
    while (d.errorData.SegmentCount() < 3) d.errorData.NewSegment();
    for (DroneData* s : {static_cast<DroneData*>(&d.alt), &d.speed, &d.errorData})
      s->segments[2].state = kSegConverged;
    d.speed.segments[2].nX = 2;
    // Swings of 3 and 1 m from the third turning point on.
    d.errorData.segments[2].nX = 4;
    d.errorData.segments[2].amplitudes[2] = 3;
    d.errorData.segments[2].amplitudes[3] = 1;
    d.altError = altError;
    d.descent.y = -140.5;
    return t.ScoreGlideSlope(d);
  };
  EXPECT_EQ(settled(5.0), 8 + 16 + 25 - 140);
  EXPECT_EQ(settled(-5.0), 8 + 16 - 125 - 140);
  // Out of the altitude band on the line.
  DroneGlideSlope low(kType, c);
  OpenSegments(low, 2);
  while (low.errorData.SegmentCount() < 3) low.errorData.NewSegment();
  SetSegment(low.alt, 2, kSegOobLow, 480);
  EXPECT_EQ(t.ScoreGlideSlope(low), 32000000 + 700000 - 30);
  low.errorData.segments[2].state = kSegMissed;
  EXPECT_EQ(t.ScoreGlideSlope(low), 31000000 + 300000);
  low.errorData.segments[2].state = kSegNoFuel;
  EXPECT_ANY_THROW(t.ScoreGlideSlope(low));
}

TEST_F(LoopTrainersFlightTest, AnApproachSlowsDownThenFliesTheLineLaidAlongItsHeading) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  // A type without a trained approach: the trainer's own gains fly the line.
  Fm()->ResetGlideSlopeRecord();
  AP_GlideSlopeTrainer t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavLowAlt, vavSlowSpeed);
  const int32_t i = t.RunExperiment(XId{}, c);
  const auto& d = static_cast<const DroneGlideSlope&>(*t.GetX(i)->drone);
  // The low band flies at 500 m.
  EXPECT_DOUBLE_EQ(d.conditions.LaunchAlt(), 500.0);
  ASSERT_EQ(d.alt.SegmentCount(), 3) << t.GetX(i)->score;
  EXPECT_NEAR(d.approachSpeed, 1.35 * StallSpeed_mps(d.Fd()), 0.05 * d.approachSpeed);
  EXPECT_NEAR(d.speed.segments[1].last, d.approachSpeed, 1.0);
  // With the default angles of 4.5 and 6 degrees the line drops 150 m over 150 / sin 5.25 deg.
  EXPECT_DOUBLE_EQ(d.line.y, -150.0);
  EXPECT_NEAR(std::hypot(d.line.x, d.line.z), 1639.3152622992345, 1e-6);
  EXPECT_NEAR(
      WrapAngle180(std::atan2(d.line.x, d.line.z) * 180.0 / 3.141592653589793 - d.hdg.segments[1].last), 0.0,
      1.0);
  // The line is flown at most twice the time its length takes at the speed it began with; on
  // the stand-in's gusty air the height error does not settle to its 0.2 % tolerance in that time.
  EXPECT_LE(d.alt.segments[2].steps,
            static_cast<int32_t>(2 * d.lineLength / d.speed.segments[1].last * 16) + 2);
  EXPECT_GT(d.alt.segments[2].steps, 16 * d.lineLength / d.speed.segments[1].last);
  EXPECT_EQ(d.errorData.SegmentCount(), 3);
  t.UpdateVavData(t.GetX(i)->Result(), c);
  const GlideSlopeRecord& r = doc.glideSlope;
  EXPECT_TRUE(r.read);
  EXPECT_DOUBLE_EQ(r.ag, 4.0);
  EXPECT_DOUBLE_EQ(r.arg, -24.0);
  EXPECT_DOUBLE_EQ(r.srg, -64.0);
  EXPECT_DOUBLE_EQ(r.alt_met, d.descent.y);
  EXPECT_DOUBLE_EQ(r.angle_deg, d.finalAngle_deg);
  EXPECT_DOUBLE_EQ(r.lead_met, d.lead_met);
  EXPECT_DOUBLE_EQ(r.horz_met, std::hypot(d.descent.x, d.descent.z));
}

// The driver's glide-slope stage trains the type's approach, and an approach flown on the record
// it wrote (the loop reading its gains as an AI landing does) settles on the line, not above it.
TEST_F(LoopTrainersFlightTest, AnApproachOnTheTrainedGainsSettlesOnTheLine) {
  Fm()->ResetGlideSlopeRecord();
  RunGlideSlopeTrainer(kType, Fm(), nullptr);
  const GlideSlopeRecord& r = Fm()->autopilotSettings->glideSlope;
  ASSERT_TRUE(r.read);
  // The record's approach came down along the line: its descent angle is the line's.
  EXPECT_NEAR(r.angle_deg, 5.25, 0.5);
  EXPECT_LT(std::fabs(r.lead_met), 50.0);

  AP_GlideSlopeTrainer t(kType, Fm(), nullptr);
  AP_InitialConditions c = Band(vavLowAlt, vavSlowSpeed);
  c.cmdAlt = 500.0;
  c.launchPos.y = 500.0;
  DroneGlideSlope d(kType, c);
  d.RunTest();
  ASSERT_EQ(d.alt.SegmentCount(), 3);
  EXPECT_EQ(d.errorData.segments[2].state, kSegConverged);
  EXPECT_LT(std::fabs(d.altError), 3.0);
  EXPECT_NEAR(d.finalAngle_deg, 5.25, 0.5);
  EXPECT_LT(t.ScoreGlideSlope(d), kScoreEdge);
}

// ---- Range trainer

TEST_F(LoopTrainersFlightTest, TheRangeTargetAsksForItsBandsShareOfTheSpeedSpan) {
  struct Case {
    int32_t altitudeWord, speedWord;
    double p1, p2;
  } cases[] = {{vavMidAlt, vavMidSpeed, 55, 45},
               {vavHighAlt, vavFastSpeed, 70, 80},
               {vavLowAlt, vavFastSpeed, 80, 90},
               {vavMidAlt, vavSlowSpeed, 10, 5}};
  for (const Case& k : cases) {
    const AP_InitialConditions c = Band(k.altitudeWord, k.speedWord);
    DroneRange d(kType, c);
    // The envelope weights of the drone's launch state, as its first step makes them.
    FlightData& f = d.Fd();
    f.flightModel->MakeEnvelopeWeightsWithDive(f.envWeights, f.envWeightsDive, c.LaunchAlt(),
                                               f.trueAirspeed_fps * 0.3048, f.currWeight_lbs);
    d.target.InitAC(f, c);
    const double slow = SlowSafeSpeed_mps(d.Fd()), fast = FastSpeed_mps(d.Fd());
    ASSERT_GT(fast, slow + 1.0);
    EXPECT_NEAR(d.target.speed1, slow + k.p1 / 100 * (fast - slow), 1e-9) << k.altitudeWord << k.speedWord;
    EXPECT_NEAR(d.target.speed2, slow + k.p2 / 100 * (fast - slow), 1e-9) << k.altitudeWord << k.speedWord;
    // 15 s of flight to the north.
    EXPECT_NEAR(d.target.position.z - f.GetPosition_met().z, 15 * f.trueAirspeed_fps * 0.3048, 1e-6);
  }
}

TEST_F(LoopTrainersFlightTest, TheRangeScoreAddsSwingsTimeFinalErrorAndOvershoot) {
  AP_RangeTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  DroneRange d(kType, c);
  OpenSegments(d, 2);
  while (d.rangeData.SegmentCount() < 3) d.rangeData.NewSegment();
  for (int i = 1; i <= 2; ++i) SetSegment(d.rangeData, i, kSegConverged, 400 * i, i);
  d.rangeData.segments[1].last = 2.0;
  d.rangeData.segments[2].last = -1.0;
  d.rangeData.segments[1].min = 5.0;
  d.rangeData.segments[2].min = -3.0;  // ran 3 m past the station point
  d.throttles.segments[1].nX = 4;
  d.throttles.segments[1].amplitudes[2] = 1.25;
  d.throttles.segments[1].amplitudes[3] = 0.5;
  // Leg 1: 17 + 200 + 100 + 1; leg 2: 400 + 25 + 4 + 9.
  EXPECT_EQ(t.ScoreRange(d), 318 + 438);
  // A second leg that missed its station; a first leg that timed out.
  d.rangeData.segments[2].state = kSegMissed;
  EXPECT_EQ(t.ScoreRange(d), 31000000 + 300000);
  DroneRange first(kType, c);
  OpenSegments(first, 1);
  first.rangeData.NewSegment();
  SetSegment(first.rangeData, 1, kSegTimeOut, 9601);
  EXPECT_EQ(t.ScoreRange(first), 41000000 + 800000);
  first.rangeData.segments[1].state = kSegNotComplete;
  EXPECT_EQ(t.ScoreRange(first), 41000000 + 900000);
}

TEST_F(LoopTrainersFlightTest, AStationKeepingTestFollowsBothSpeedChangesToItsStation) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearRangeRecords();
  AP_RangeTrainer t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const int32_t i = t.RunExperiment(XId{}, c);
  const auto& d = static_cast<const DroneRange&>(*t.GetX(i)->drone);
  ASSERT_EQ(d.speed.SegmentCount(), 3) << t.GetX(i)->score;
  for (int leg = 1; leg <= 2; ++leg) {
    EXPECT_EQ(d.rangeData.segments[leg].state, kSegConverged) << leg;
    EXPECT_LE(std::fabs(d.rangeData.segments[leg].last), 10.0) << leg;
  }
  // The drone ends at the target's second speed.
  EXPECT_NEAR(d.speed_mps, d.target.speed2, 2.0);
  EXPECT_LT(t.GetX(i)->score, kScoreEdge);
  t.UpdateVavData(t.GetX(i)->Result(), c);
  const RangeRecord* r = FindAPRecord(doc.rangeRecords, vavMidAlt, vavMidSpeed, 0, true);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->rg, 1.0);
  EXPECT_DOUBLE_EQ(r->rrg, 12.0);
  EXPECT_DOUBLE_EQ(r->srg, -40.0);
}

// ---- Angle-of-attack trainer

// The table files carry the trainer's letter as UTF-8 text (a lone 0xE5 byte is no valid name
// here); a second table to the same name is appended, another name in between empties the file.
TEST_F(LoopTrainersFlightTest, TheAngleOfAttackTablesGoToAFileNamedInUtf8AndAppendUntilAnotherNameIsWritten) {
  AP_AlphaTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const std::string block = std::string("\n\n") + kType + "\t" + c.LogRow().CStr() + "\n\n";
  const std::filesystem::path folder = std::filesystem::path("aircraft") / kType / "xfm";
  const std::string name = "\xC3\xA5_RunTest_search.txt";
  // The blocks a table file holds (each log line carries its time stamp before it).
  const auto blocks = [&](const std::string& file) {
    const std::string text = ReadFile((folder / file).string());
    int n = 0;
    for (size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + 1)) ++n;
    return n;
  };
  t.PrintSearchTable3(c, "RunTest");
  t.PrintSearchTable3(c, "RunTest");
  EXPECT_EQ(blocks(name), 2);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find('\xE5'), std::string::npos) << entry.path();
  t.PrintSearchTable3(c, "Other");
  t.PrintSearchTable3(c, "RunTest");
  EXPECT_EQ(blocks(name), 1);
  EXPECT_EQ(blocks("\xC3\xA5_Other_search.txt"), 1);
}

// ---- Climb tests

TEST_F(LoopTrainersFlightTest, TheClimbTestsFlyHeavyThenLightAndTabulateEveryFiveSeconds) {
  std::filesystem::create_directories("aircraft/SE5_Sqd/xfm");
  // Each climb keeps the weight it starts with, so that it ends where the climb gives out.
  TheFlightStepStages().calcMassProperties = [](FlightData&) {};
  DevRecord& dev = SimulationXML().dev;
  dev.crashTapeFreq_secs = 0.25;
  // The climb flies on the angle-of-attack loop: gains that hold this type's angle of attack
  // in every band, as a training run's angle-of-attack stage leaves them.
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearAlphaRecords();
  for (int32_t a = vavLowAlt; a <= vavHighAlt; ++a)
    for (int32_t sp = vavSlowSpeed; sp <= vavFastSpeed; ++sp) {
      auto r = std::make_shared<AlphaRecord>();
      r->altitudeWord = a;
      r->speedWord = sp;
      r->weightWord = vavHeavyWt;
      r->alt_met = Fm()->VavAltitudeToValue(a);
      r->speed_met = Fm()->VavSpeedToValue(sp, r->alt_met, Fm()->weights->grossWeight_lbs);
      r->ag = 0.1;
      r->arg = -0.05;
      r->prg = 0.02;
      doc.alphaRecords.push_back(r);
    }
  double heavy = 0, light = 0;
  IcarusRun(*Fm(), true, heavy, light);
  EXPECT_EQ(dev.crashTapeFreq_secs, 0.25);
  const auto rows = Rows(LogLines(), "Icarus");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2], "HeavyWt");
  EXPECT_EQ(rows[1][2], "LightWt");
  // The light climb starts no heavier and climbs at least as high.
  EXPECT_LE(std::stod(rows[1][3]), std::stod(rows[0][3]));
  EXPECT_NEAR(std::stod(rows[0][7]), heavy, 1e-5);
  EXPECT_NEAR(std::stod(rows[1][7]), light, 1e-5);
  EXPECT_GT(heavy, Fm()->VavAltitudeToValue(vavLowAlt) + 500.0);
  EXPECT_GE(light, heavy - 50.0);
  for (const auto& row : rows) {
    EXPECT_TRUE(row[5] == "NO_PROGRESS" || row[5] == "STALLED" || row[5] == "STALL") << row[5];
    EXPECT_GT(std::stod(row[11]), 0.0);  // fuel burnt
  }
  // The light climb's tanks hold what the heavy climb burnt and a fifth of their capacity, full at
  // most: its start weight is lighter by the rest of a full load, if any. The heavy climb goes on
  // until it no longer gains, near the absolute ceiling, where the climb rate dwindles: the S.E.5a
  // takes nearly two hours and burns nearly nine tenths of its tanks, so its light climb starts full.
  AP_InitialConditions full;
  full.SetupInitialConditions(kType, Fm(), vavLowAlt, vavFastSpeed, vavHeavyWt);
  const double capacity = TotalFuel_lbs(DRONE(kType, full).Fd());
  EXPECT_NEAR(std::stod(rows[0][3]) - std::stod(rows[1][3]),
              std::max(0.8 * capacity - std::stod(rows[0][11]), 0.0), 0.01);
  // One row per 5 s of the climb, then the first empty row.
  const std::string table = ReadFile("aircraft/SE5_Sqd/xfm/icarus_heavy.txt");
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "time\taltitude\tpitch\talpha\telev\tTAS\troc\taltFactor\tCL");
  int n = 0;
  std::string last;
  while (std::getline(in, line) && !line.empty()) {
    EXPECT_EQ(line.substr(0, line.find('\t')), FormatText("%.2f", n * 5 / 60.0).CStr()) << n;
    last = line;
    ++n;
  }
  EXPECT_EQ(last, FormatText("%.2f", (n - 1) * 5 / 60.0).CStr() + std::string(8, '\t'));
  EXPECT_EQ(table.substr(table.size() - 2), "\n\n");
  const double minutes = std::stod(rows[0][9]);
  // Samples at climb steps 1, 81, 161, ...: the empty row follows the last one in the climb.
  EXPECT_EQ(n - 1, static_cast<int>(minutes * 60 * 16 - 1) / 80 + 1);
}

// The airship's climb with its steering open to the test.
class AirshipClimbUnderTest : public IcarusDrone_Airship {
 public:
  using IcarusDrone_Airship::IcarusDrone_Airship;
  using IcarusDrone_Airship::SteerClimb;
};

TEST_F(LoopTrainersFlightTest, TheAirshipClimbAimsAtTheDocumentsTrainingLimitNotTheLoweredCeiling) {
  // The type's document gives a training limit of 15,000 ft; the air-launch stage leaves the
  // model's ceiling at the ceiling it found, here below the climb's start.
  ASSERT_EQ(Fm()->xfm->perf.trainingLimit_ft, 15000.0);
  Fm()->ceiling_ft = 500.0;
  AP_InitialConditions c;
  c.SetupInitialConditions(kType, Fm(), vavLowAlt, vavFastSpeed, vavHeavyWt);
  AirshipClimbUnderTest d(kType, c);
  d.SteerClimb();
  const double toLimit = CalcAirshipPitchToAltitude_deg(15000.0 * 0.3048, d.Fd());
  EXPECT_LT(toLimit, 0.0);  // nose up: the autopilot set's pitches are positive nose down
  EXPECT_DOUBLE_EQ(d.Ap().pitchLoop.targetPitch, toLimit);
}

// ---- Stagger manoeuvre trainer

TEST_F(LoopTrainersFlightTest, AStaggerCostsFivePerMetreLostAndThreePerMetreGained) {
  MVR_StaggerTrainer3 t(kType, Fm(), nullptr, true);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const auto score = [&](double lastAlt) {
    DroneStagger3 d(kType, c);
    OpenSegments(d, 1);
    t.ScoreStagger(d);  // the targets of this aircraft
    DroneDataSegment& r = d.roll.segments[1];
    r.max = d.minRoll_deg + 1;
    r.min = -d.minRoll_deg - 1;
    d.pitch.segments[1].min = -d.maxPitchUp;
    d.pitch.segments[1].max = d.maxPitchDown;
    d.alt.segments[1].first = 1000;
    d.alt.segments[1].last = lastAlt;
    return t.ScoreStagger(d);
  };
  EXPECT_EQ(score(990), 50);
  EXPECT_EQ(score(1010), 30);
  // Stopped by a failing series: the first of bank, pitch, speed, altitude.
  DroneStagger3 d(kType, c);
  OpenSegments(d, 1);
  SetSegment(d.pitch, 1, kSegOobHigh, 160);
  EXPECT_EQ(t.ScoreStagger(d), 42000000 + 700000 - 10);
}

TEST_F(LoopTrainersFlightTest, AStaggerSearchStaysWithinItsLimitsAndWritesTheBandsRecord) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearStagger3Records();
  MVR_StaggerTrainer3 t(kType, Fm(), nullptr, false);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  // 75 x sqrt(0.5) = 53.03 is inside the weave rate's 50..100; 37.5 is refused unflown.
  EXPECT_EQ(t.RunExperiment(MakeXId(-2, 0, 0), c), -1);
  EXPECT_EQ(t.FindX(MakeXId(-2, 0, 0)), -1);
  const int32_t i = t.RunExperiment(MakeXId(-1, 0, 0), c);
  ASSERT_GE(i, 0);
  EXPECT_EQ(t.Xs().size(), 2u);
  EXPECT_EQ(t.Xs()[0].drone, nullptr);
  // Not quiet: the experiment's row.
  EXPECT_EQ(Rows(LogLines(), "ST").size(), 1u);
  AP_InitialConditions band;
  XResult best;
  ASSERT_TRUE(t.RunFirst3(vavMidAlt, vavMidSpeed, band, 4, 0, best));
  EXPECT_LT(best.score, kScoreEdge);
  const Stagger3Record* r = FindAPRecord(doc.stagger3Records, vavMidAlt, vavMidSpeed, 0, true);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->thetaRate_deg, t.variables[0].ValueAt(best.id[0]));
  EXPECT_DOUBLE_EQ(r->rollRate_pct, t.variables[1].ValueAt(best.id[1]));
  EXPECT_DOUBLE_EQ(r->pitchRate_pct, t.variables[2].ValueAt(best.id[2]));
  for (const TrainerX& x : t.Xs())
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(t.variables[k].LevelInRange(x.id[k]) || !x.drone);
  // The driver's quiet run writes no header and no rows.
  const size_t rows = Rows(LogLines(), "ST").size();
  MVR_StaggerTrainer3 quiet(kType, Fm(), nullptr, true);
  quiet.DeallocateXs();
  quiet.RunExperiment(XId{}, c);
  EXPECT_EQ(Rows(LogLines(), "ST").size(), rows);
}

}  // namespace
}  // namespace vrt::test
