// A drone built from a pattern drone of the air-launch trainer, flying the sample fighter on the
// stand-in host's flight model: it starts where the pattern stopped (its values, series and
// aircraft's flight state), goes on in the pattern's phase, and shares nothing with the pattern
// afterwards; a trainer's experiment starts from its band's pattern.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/AlphaTrainer.h"
#include "simlib/ai/trainers/AxisTrainers.h"
#include "simlib/ai/trainers/ClimbTrainers.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/GlideSlopeTrainer.h"
#include "simlib/ai/trainers/HeadingTrainer.h"
#include "simlib/ai/trainers/RangeTrainer.h"
#include "simlib/ai/trainers/SpeedTrainer.h"
#include "simlib/ai/trainers/YawTrainers.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

#include "SampleFlightFixture.h"

namespace vrt::test {
namespace {

// A trainer whose drone a test may build.
template <class Trainer>
struct Open : Trainer {
  using Trainer::MakeDrone;
  using Trainer::Trainer;
};

template <class Trainer>
std::unique_ptr<TrainerDrone> DroneOf(FlightModel* fm, const AP_InitialConditions& c, TrainerDrone* pattern) {
  Open<Trainer> trainer("SE5_Sqd", fm, nullptr);
  return trainer.MakeDrone(c, pattern);
}

class PatternDroneFlightTest : public SampleFlightFixture {
 protected:
  // A pattern drone as the air-launch trainer makes and keeps one: phase 0 flown as an air launch.
  std::unique_ptr<DRONE> Pattern(const AP_InitialConditions& c) {
    AP_AirLaunchTrainer launch(kType, Fm());
    std::unique_ptr<TrainerDrone> d = launch.RunOneICSimple(c, false, false, false);
    auto* drone = dynamic_cast<DRONE*>(d.get());
    if (!drone) return nullptr;
    (void)d.release();
    return std::unique_ptr<DRONE>(drone);
  }

  static void ExpectSameSegment(const DroneDataSegment& a, const DroneDataSegment& b, const char* what) {
    EXPECT_EQ(a.steps, b.steps) << what;
    EXPECT_EQ(a.state, b.state) << what;
    EXPECT_EQ(a.nX, b.nX) << what;
    EXPECT_DOUBLE_EQ(a.first, b.first) << what;
    EXPECT_DOUBLE_EQ(a.last, b.last) << what;
    EXPECT_DOUBLE_EQ(a.min, b.min) << what;
    EXPECT_DOUBLE_EQ(a.max, b.max) << what;
    EXPECT_EQ(a.extremumValues, b.extremumValues) << what;
  }

  // What a flight step moves of a drone's aircraft.
  struct FlightSnapshot {
    int64_t alt_fx, north_fx;
    double tas_fps, alpha, pitch, throttle, rpm, fuel, weight;
    double quat[4];
    int32_t speedSegments, speedSteps;
    explicit FlightSnapshot(const DRONE& d)
        : alt_fx(d.Fd().posAlt_fx),
          north_fx(d.Fd().posNorth_fx),
          tas_fps(d.Fd().trueAirspeed_fps),
          alpha(d.Fd().alpha_deg),
          pitch(d.Ap().pitch()),
          throttle(d.Fd().engineBlock[0].throttle_frac),
          rpm(d.Fd().engineBlock[0].rpm),
          fuel(d.Fd().fuelTanks[0].content_lbs),
          weight(d.Fd().currWeight_lbs),
          quat{d.Fd().quat[0], d.Fd().quat[1], d.Fd().quat[2], d.Fd().quat[3]},
          speedSegments(d.speed.SegmentCount()),
          speedSteps(d.speed.Seg().steps) {}
    void ExpectSame(const FlightSnapshot& o) const {
      EXPECT_EQ(alt_fx, o.alt_fx);
      EXPECT_EQ(north_fx, o.north_fx);
      EXPECT_EQ(tas_fps, o.tas_fps);
      EXPECT_EQ(alpha, o.alpha);
      EXPECT_EQ(pitch, o.pitch);
      EXPECT_EQ(throttle, o.throttle);
      EXPECT_EQ(rpm, o.rpm);
      EXPECT_EQ(fuel, o.fuel);
      EXPECT_EQ(weight, o.weight);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(quat[i], o.quat[i]);
      EXPECT_EQ(speedSegments, o.speedSegments);
      EXPECT_EQ(speedSteps, o.speedSteps);
    }
  };
};

TEST_F(PatternDroneFlightTest, ADroneFromAPatternStartsWhereThePatternStoppedAndGoesOnInItsPhase) {
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const std::unique_ptr<DRONE> pattern = Pattern(c);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(pattern->speed.SegmentCount(), 2);
  DRONE clone(kType, c, pattern.get());

  // The values and every series with its finished phase 0.
  EXPECT_EQ(clone.totalSteps, pattern->totalSteps);
  EXPECT_GT(clone.totalSteps, 0);
  EXPECT_EQ(clone.tgtSpeedSet, pattern->tgtSpeedSet);
  EXPECT_EQ(clone.stepLimit, kPhaseBudget);
  EXPECT_DOUBLE_EQ(clone.tgtAlt, pattern->tgtAlt);
  EXPECT_DOUBLE_EQ(clone.prevTgtAlt, pattern->prevTgtAlt);
  EXPECT_DOUBLE_EQ(clone.endPitch, pattern->endPitch);
  EXPECT_DOUBLE_EQ(clone.pitchCmd, pattern->pitchCmd);
  EXPECT_DOUBLE_EQ(clone.speed_mps, pattern->speed_mps);
  EXPECT_FALSE(clone.recordCrashTape);
  for (int s = 0; s < kSeriesCount; ++s) {
    const DroneData& mine = clone.Series(static_cast<DroneSeries>(s));
    const DroneData& its = pattern->Series(static_cast<DroneSeries>(s));
    ASSERT_EQ(mine.SegmentCount(), its.SegmentCount()) << its.name.CStr();
    EXPECT_EQ(mine.currentSegment, 1) << its.name.CStr();
    EXPECT_EQ(mine.sampleCount, its.sampleCount) << its.name.CStr();
    ExpectSameSegment(mine.segments[0], its.segments[0], its.name.CStr());
  }
  EXPECT_EQ(clone.elevator.tolerance, 5.0);

  // The aircraft's flight state, at the band's launch position.
  const FlightData& f = clone.Fd();
  const FlightData& p = pattern->Fd();
  EXPECT_EQ(f.firstStepPending, 0);
  EXPECT_DOUBLE_EQ(f.trueAirspeed_fps, p.trueAirspeed_fps);
  EXPECT_DOUBLE_EQ(f.alpha_deg, p.alpha_deg);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(f.quat[i], p.quat[i]);
  EXPECT_DOUBLE_EQ(f.vel_world_ft.z, p.vel_world_ft.z);
  EXPECT_DOUBLE_EQ(f.engineBlock[0].rpm, p.engineBlock[0].rpm);
  EXPECT_DOUBLE_EQ(f.engineBlock[0].throttle_frac, p.engineBlock[0].throttle_frac);
  EXPECT_DOUBLE_EQ(f.fuelTanks[0].content_lbs, p.fuelTanks[0].content_lbs);
  EXPECT_DOUBLE_EQ(f.currWeight_lbs, p.currWeight_lbs);
  EXPECT_DOUBLE_EQ(f.autopilotSet.apPitch_deg, p.autopilotSet.apPitch_deg);
  EXPECT_NEAR(f.GetHostAltitude_met(), c.LaunchAlt(), 1e-6);
  EXPECT_NEAR(clone.DroneAircraft().GetPosition_met().y, c.LaunchAlt(), 1e-6);
  // The loops fly on as the pattern's did, each the clone's own.
  const AP_ControllerSet& ap = clone.Ap();
  EXPECT_EQ(ap.speed.active, pattern->Ap().speed.active);
  EXPECT_DOUBLE_EQ(ap.speed.desSpeed, pattern->Ap().speed.desSpeed);
  EXPECT_TRUE(ap.speed.planeSpeedMode);
  EXPECT_DOUBLE_EQ(ap.pitchLoop.targetPitch, pattern->Ap().pitchLoop.targetPitch);
  EXPECT_EQ(ap.speed.owner, &ap);
  EXPECT_EQ(ap.heading.owner, &ap);
  EXPECT_EQ(f.autopilotSet.controllers, &ap);
  EXPECT_EQ(f.apd_g_0004, &f.apd_g);
  ASSERT_TRUE(f.apd_g.autopilot_0004);
  EXPECT_NE(f.apd_g.autopilot_0004.get(), p.apd_g.autopilot_0004.get());
  for (const FDContactPoint& point : f.FDContactPoints_0ACF) {
    if (!point.gearState) continue;
    for (const auto& theirs : p.gearStates) EXPECT_NE(point.gearState, theirs.get());
  }

  // The run goes on in phase 1, without a start of its own: phase 0 stays the pattern's, and the
  // first sample of phase 1 is the pattern's speed.
  clone.RunTest();
  ASSERT_EQ(clone.speed.SegmentCount(), 2);
  ExpectSameSegment(clone.speed.segments[0], pattern->speed.segments[0], "speed after the run");
  ExpectSameSegment(clone.alt.segments[0], pattern->alt.segments[0], "alt after the run");
  EXPECT_EQ(clone.speed.segments[1].state, kSegTimeOut);
  EXPECT_EQ(clone.speed.segments[1].steps, kPhaseBudget + 1);
  EXPECT_NEAR(clone.speed.segments[1].first, pattern->speed_mps, 0.5);
  EXPECT_EQ(clone.totalSteps, pattern->totalSteps + kPhaseBudget + 1);
}

TEST_F(PatternDroneFlightTest, AClonedDroneAndItsPatternFlyApartAndTheCloneOutlivesIt) {
  const AP_InitialConditions c = Band(vavLowAlt, vavFastSpeed);
  std::unique_ptr<DRONE> pattern = Pattern(c);
  ASSERT_TRUE(pattern);
  const FlightSnapshot patternBefore(*pattern);
  DRONE first(kType, c, pattern.get());
  ASSERT_EQ(first.speed.SegmentCount(), 2);
  ExpectSameSegment(first.speed.segments[0], pattern->speed.segments[0], "speed");
  first.RunTest();
  // Flying the clone moved nothing of the pattern.
  FlightSnapshot(*pattern).ExpectSame(patternBefore);

  auto second = std::make_unique<DRONE>(kType, c, pattern.get());
  const FlightSnapshot secondBefore(*second);
  // Flying the pattern moves nothing of the clone.
  pattern->RunTest();
  FlightSnapshot(*second).ExpectSame(secondBefore);
  // Without its pattern the clone flies as the first one did.
  pattern.reset();
  second->RunTest();
  ASSERT_EQ(second->speed.SegmentCount(), first.speed.SegmentCount());
  for (DroneSeries s : {kSeriesSpeed, kSeriesAlt, kSeriesPitch, kSeriesThrottles})
    ExpectSameSegment(second->Series(s).segments[1], first.Series(s).segments[1],
                      first.Series(s).name.CStr());
  EXPECT_EQ(second->totalSteps, first.totalSteps);
}

// The loops read their gain records again: records the pattern's loops pointed at may be gone.
TEST_F(PatternDroneFlightTest, AClonesLoopsReadTheRecordsTheTypeHoldsNow) {
  struct Reload {
    ~Reload() { ReloadSampleTypeAfter(kType); }
  } reload;
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const std::unique_ptr<DRONE> pattern = Pattern(c);
  ASSERT_TRUE(pattern);
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  ASSERT_FALSE(doc.speedRecords.empty());
  ASSERT_FALSE(doc.rollRecords.empty());
  doc.speedRecords.clear();
  doc.rollRecords.clear();
  DRONE clone(kType, c, pattern.get());
  // The loops' state is the pattern's, their records the type's own.
  EXPECT_TRUE(clone.Ap().speed.active);
  EXPECT_DOUBLE_EQ(clone.Ap().speed.desSpeed, pattern->Ap().speed.desSpeed);
  bool patternHasOne = false;
  for (const SpeedRecord* r : pattern->Ap().speed.records) patternHasOne = patternHasOne || r;
  EXPECT_TRUE(patternHasOne);
  for (const SpeedRecord* r : clone.Ap().speed.records) EXPECT_EQ(r, nullptr);
  for (const RollRecord* r : clone.Ap().rollLoop.records) EXPECT_EQ(r, nullptr);
}

// A trainer's experiment starts from its band's pattern drone: its phase 0 is the pattern's, and
// its step total counts the pattern's phase.
TEST_F(PatternDroneFlightTest, ARollExperimentStartsFromItsBandsPatternDrone) {
  AP_AirLaunchTrainer launch(kType, Fm());
  ASSERT_TRUE(launch.CreatePatternDrone(vavMidAlt, vavMidSpeed, vavHeavyWt, false));
  const auto* pattern = dynamic_cast<const DRONE*>(launch.PatternDrone(vavMidAlt, vavMidSpeed, vavHeavyWt));
  ASSERT_NE(pattern, nullptr);
  AP_RollTrainer trainer(kType, Fm(), &launch);
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const int32_t index = trainer.RunExperiment(MakeXId(0, 0), c);
  const auto* drone = dynamic_cast<const DroneRoll*>(trainer.GetX(index)->drone.get());
  ASSERT_NE(drone, nullptr);
  ASSERT_GE(drone->roll.SegmentCount(), 2);
  ExpectSameSegment(drone->roll.segments[0], pattern->roll.segments[0], "roll");
  ExpectSameSegment(drone->speed.segments[0], pattern->speed.segments[0], "speed");
  EXPECT_GT(drone->totalSteps, pattern->totalSteps);
  // The pattern itself did not fly the experiment.
  EXPECT_EQ(pattern->roll.SegmentCount(), 2);
}

// Which trainers start their experiments from the band's pattern drone: all but those that move the
// band's start (the angle-of-attack trainer's high band, the climb trainers' moved bands, the glide
// slope's low band, a dive test raised to end over the ground) and the yaw and coordination
// trainers, whose tests fly their own start.
TEST_F(PatternDroneFlightTest, EachTrainerStartsFromThePatternUnlessItMovesTheBandsStart) {
  AP_AirLaunchTrainer launch(kType, Fm());
  struct Case {
    const char* what;
    int32_t altitudeWord, speedWord;
    std::function<std::unique_ptr<TrainerDrone>(FlightModel*, const AP_InitialConditions&, TrainerDrone*)>
        make;
    bool fromPattern;
    // A band this low (a low-ceiling type's middle band) leaves a dive test too little height.
    double cmdAlt_met = 0;
  };
  const std::vector<Case> cases = {
      {"speed", vavMidAlt, vavMidSpeed, DroneOf<AP_SpeedTrainer>, true},
      {"range", vavMidAlt, vavMidSpeed, DroneOf<AP_RangeTrainer>, true},
      {"heading", vavMidAlt, vavMidSpeed, DroneOf<AP_HeadingTrainer>, true},
      {"alpha", vavMidAlt, vavMidSpeed, DroneOf<AP_AlphaTrainer>, true},
      {"alpha high", vavHighAlt, vavMidSpeed, DroneOf<AP_AlphaTrainer>, false},
      {"ascent", vavMidAlt, vavMidSpeed, DroneOf<AP_AscentTrainer>, true},
      {"ascent high", vavHighAlt, vavMidSpeed, DroneOf<AP_AscentTrainer>, false},
      {"descent", vavMidAlt, vavMidSpeed, DroneOf<AP_DescentTrainer>, true},
      {"descent low", vavLowAlt, vavSlowSpeed, DroneOf<AP_DescentTrainer>, false},
      {"glide slope low", vavLowAlt, vavSlowSpeed, DroneOf<AP_GlideSlopeTrainer>, false},
      {"coordination", vavMidAlt, vavMidSpeed, DroneOf<AP_CoordinationTrainer>, false},
      {"heading dive", vavMidAlt, vavDive45Speed, DroneOf<AP_HeadingTrainer>, true},
      {"heading raised dive", vavMidAlt, vavDive45Speed, DroneOf<AP_HeadingTrainer>, false, 1000.0},
      {"pitch raised dive", vavMidAlt, vavDive45Speed,
       [](FlightModel* fm, const AP_InitialConditions& c, TrainerDrone* p) {
         return std::unique_ptr<TrainerDrone>(std::make_unique<DronePitch>("SE5_Sqd", c, PatternOf(p)));
       },
       false, 1000.0},
  };
  for (const Case& k : cases) {
    if (!launch.PatternDrone(k.altitudeWord, k.speedWord, vavHeavyWt)) {
      ASSERT_TRUE(launch.CreatePatternDrone(k.altitudeWord, k.speedWord, vavHeavyWt, false)) << k.what;
    }
    TrainerDrone* pattern = launch.PatternDrone(k.altitudeWord, k.speedWord, vavHeavyWt);
    AP_InitialConditions c = Band(k.altitudeWord, k.speedWord);
    if (k.cmdAlt_met > 0) {
      c.launchPos.y += k.cmdAlt_met - c.cmdAlt;
      c.cmdAlt = k.cmdAlt_met;
    }
    const std::unique_ptr<TrainerDrone> drone = k.make(Fm(), c, pattern);
    EXPECT_EQ(drone->SegmentCount(kSeriesSpeed), k.fromPattern ? 2 : 1) << k.what;
    if (k.fromPattern) {
      EXPECT_EQ(drone->totalSteps, pattern->totalSteps) << k.what;
    }
  }
}

}  // namespace
}  // namespace vrt::test
