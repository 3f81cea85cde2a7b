// Mission drones flown by the AI pilot on the stand-in host's flight model: the level drone from
// a banked start, the weaving target, the loop, a start between two world steps, the end of the
// tail slide, the drone values of a new mission and an unflown type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PilotFlightSupport.h"
#include "simlib/core/MathUtil.h"

namespace vrt::test {
namespace {

class DroneTest : public PilotFlightFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  static void FlyUntil(PilotFlight& p, double t) {
    while (TheObjectWorld().gameClock < t) p.Step();
  }
};

TEST_P(DroneTest, LevelDroneHoldsWhatItHadAtItsStart) {
  PilotFlight p(GetParam(), 1000.0, 50.0, 20.0);
  p.unit.drone.type = kDroneLevel;
  p.unit.drone.start_secs = 10;
  FlyUntil(p, 10.0);
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "NONE");
  p.Step();
  const double altitude = p.pilot->droneAlt_met, heading = p.pilot->droneHeading_deg,
               speed = p.pilot->droneSpeed_mps;
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "drone|");
  EXPECT_GT(std::fabs(WrapAngle180(heading)), 10.0) << "the banked start has turned the aircraft";
  FlyUntil(p, 70.0);
  double altitudeError = 0, headingError = 0, speedError = 0;
  while (TheObjectWorld().gameClock <= 130.0) {
    p.Step();
    altitudeError = std::max(altitudeError, std::fabs(p.aircraft.GetAltitude_met() - altitude));
    headingError = std::max(headingError, std::fabs(WrapAngle180(p.aircraft.GetHeading_deg() - heading)));
    speedError = std::max(speedError, std::fabs(p.Speed() - speed));
  }
  EXPECT_LT(altitudeError, 10.0);
  // The gusts knock the heading about by up to some 2 degrees now and then, which the drone takes
  // back within a few seconds.
  EXPECT_LT(headingError, 2.5);
  EXPECT_LT(speedError, 2.0);
}

INSTANTIATE_TEST_SUITE_P(BundledTypes, DroneTest, ::testing::Values("SE5_Sqd", "BristolF2B_Sqd"));

TEST_F(DroneTest, TargetDroneHoldsEachBankOfItsSeries) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  SetAllThrottles_pct(p.fd(), 100.0);
  p.unit.drone.type = kDroneTarget;
  p.unit.drone.start_secs = 10;
  // Each bank from the second half of its window on (the reversals take a few seconds).
  const struct {
    double from, to, bank;
  } windows[] = {{15, 20, -30}, {40, 60, -40},   {70, 80, 60}, {85, 90, -70},
                 {95, 100, 60}, {130, 160, -50}, {175, 180, 0}};
  for (const auto& w : windows) {
    FlyUntil(p, w.from);
    double worst = 0;
    while (TheObjectWorld().gameClock < w.to) {
      p.Step();
      worst = std::max(worst, std::fabs(WrapAngle180(p.Bank() - w.bank)));
    }
    EXPECT_LT(worst, 5.0) << "bank " << w.bank << " from " << w.from << " s";
  }
}

TEST_F(DroneTest, LoopDroneDivesTo130MphThenPullsThrough) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.unit.drone.type = kDroneLoop;
  p.unit.drone.start_secs = 10;
  FlyUntil(p, 10.0);
  double fastest = 0;
  bool inverted = false, throughTheLoop = false;
  while (TheObjectWorld().gameClock < 40.0 && !throughTheLoop) {
    p.Step();
    fastest = std::max(fastest, p.Speed());
    if (std::fabs(p.Bank()) > 150.0 && p.Pitch() < -30.0) inverted = true;
    // Upright again on the heading it started on, nose coming up out of the dive.
    if (inverted && std::fabs(p.Bank()) < 30.0 && std::fabs(WrapAngle180(p.Heading())) < 20.0 &&
        p.Pitch() < 0.0)
      throughTheLoop = true;
  }
  EXPECT_GT(fastest * 2.23693181818182, 130.0);
  EXPECT_TRUE(inverted);
  EXPECT_TRUE(throughTheLoop);
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "drone|loop");
}

TEST_F(DroneTest, AStartBetweenTwoStepsRunsItsStartAtTheNextStep) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.unit.drone.type = kDroneLevel;
  p.unit.drone.start_secs = 10.03;
  FlyUntil(p, 10.0);
  p.Step();
  EXPECT_FALSE(p.pilot->isDrone);
  const double altitude = p.aircraft.GetAltitude_met();
  p.Step();
  EXPECT_TRUE(p.pilot->isDrone);
  EXPECT_DOUBLE_EQ(p.pilot->droneAlt_met, altitude);
  EXPECT_GT(p.pilot->droneSpeed_mps, 30.0);
  FlyUntil(p, 40.0);
  EXPECT_NEAR(p.aircraft.GetAltitude_met(), altitude, 20.0);
}

TEST_F(DroneTest, TailSlideWindsDownAfterAMinute) {
  PilotFlight p("SE5_Sqd", 1500.0, 50.0);
  p.unit.drone.type = kDroneTailSlide;
  p.unit.drone.start_secs = 10;
  FlyUntil(p, 69.5);
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "drone|");
  FlyUntil(p, 71.0);
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "drone|cleanup");
  EXPECT_EQ(p.pilot->CurrentTactic(), TACS_NONE);
  FlyUntil(p, 73.0);
  EXPECT_FALSE(p.pilot->isDrone);
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "NONE");
}

TEST_F(DroneTest, EachMissionsTargetDroneTakesItsOwnAltitude) {
  for (double altitude : {800.0, 1200.0}) {
    ResetDroneValuesForMission();
    TheObjectWorld().gameClock = 0;
    PilotFlight p("SE5_Sqd", altitude, 50.0);
    SetAllThrottles_pct(p.fd(), 100.0);
    p.unit.drone.type = kDroneTarget;
    p.unit.drone.start_secs = 1;
    FlyUntil(p, 1.0);
    p.Step();
    EXPECT_NEAR(p.pilot->autopilot->altitude.desAlt, altitude, 20.0);
  }
}

// An unflown type flies the tactic with one line for each pilot, the second mission's pilot too
// (it may stand where the first mission's pilot stood in memory).
TEST_F(DroneTest, EachMissionsPilotReportsItsUnflownDroneTypeOnce) {
  ThePilotServices().flyFightDrone = nullptr;
  for (int mission = 1; mission <= 2; ++mission) {
    ResetDroneValuesForMission();
    TheObjectWorld().gameClock = 0;
    PilotFlight p("SE5_Sqd", 1000.0, 50.0);
    p.unit.drone.type = kDronePursuit;
    p.unit.drone.start_secs = 1;
    FlyUntil(p, 3.0);
    EXPECT_FALSE(p.pilot->isDrone);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("is not flown") != std::string::npos; }),
        mission);
  }
}

}  // namespace
}  // namespace vrt::test
