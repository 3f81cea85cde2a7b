// The statistics block and the HUD status item read the trim, the flaps and the wheel brakes of a
// real aircraft's flight data (not only of a hand-made snapshot).

#include <gtest/gtest.h>

#include <algorithm>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/interface/HudStatus.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/interface/Statistics.h"

namespace vrt {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class AircraftSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    model->geometry->elevator_trim_limit = 0.2;
    fd.flightModel = model.get();
    aircraft.fd = &fd;
  }
  FlightModelPtr model{FlightModel::Create(false)};
  FlightData fd;
  Aircraft aircraft;
};

TEST_F(AircraftSnapshot, TheTrimLineShowsTheElevatorTrimAgainstItsLimit) {
  DisplayPreferences preferences;
  for (const std::string& line : StatisticsLines(StatisticsOf(aircraft, preferences, true), true))
    EXPECT_NE(line.rfind("Trim", 0), 0u) << line;
  SetElevatorTrim_pct(fd, -25.0);
  EXPECT_TRUE(
      Has(StatisticsLines(StatisticsOf(aircraft, preferences, true), true), "Trim  -25.0%  0.0%  0.0%"));
  // A type without a trim limit shows no trim, whatever the input says.
  model->geometry->elevator_trim_limit = 0.0;
  for (const std::string& line : StatisticsLines(StatisticsOf(aircraft, preferences, true), true))
    EXPECT_NE(line.rfind("Trim", 0), 0u) << line;
}

TEST_F(AircraftSnapshot, TheFlightModelLineMarksAFlightModelOfTheHostsAirData) {
  DisplayPreferences preferences;
  fd.fmRealismFactor = 1.0;
  model->xfmLoaded = true;
  EXPECT_EQ(StatisticsLines(StatisticsOf(aircraft, preferences, true), true).back().rfind("G  ", 0), 0u);
  model->xfmLoaded = false;
  EXPECT_EQ(StatisticsLines(StatisticsOf(aircraft, preferences, true), true).back(), "FM hard .air");
  fd.fmRealismFactor = 0.5;
  EXPECT_EQ(StatisticsLines(StatisticsOf(aircraft, preferences, true), true).back(), "FM medium .air");
  // While the AI flies the aircraft there is no flight-model line.
  EXPECT_EQ(StatisticsLines(StatisticsOf(aircraft, preferences, false), true).back().rfind("G  ", 0), 0u);
}

// The engine line tells a start under way, and with war emergency power the power the host's
// engine delivers.
TEST_F(AircraftSnapshot, TheEngineLineFollowsTheStartAndThePowerOfTheFlightData) {
  const auto engineLine = [&] {
    HudStatusInput in;
    EXPECT_TRUE(HudStatusOf(aircraft, true, in));
    const std::vector<std::string> lines = HudStatusLines(in);
    return lines.empty() ? std::string() : lines.front();
  };
  model->engineCount = 1;
  fd.engineBlock[0].running = 1;
  fd.engineBlock[0].throttle_frac = 0.5;
  fd.engineStarting = 1;
  EXPECT_EQ(engineLine(), "Engine starting");
  fd.engineStarting = 0;
  EXPECT_EQ(engineLine(), "Engine 50%");
  model->emergency_boost_type = 1;
  fd.engineBlock[0].power_ftlbps = 110.0 * 550.0;
  EXPECT_EQ(engineLine(), "Engine 50% 110HP");
}

TEST_F(AircraftSnapshot, FlapAndBrakeLinesFollowTheFlightData) {
  HudStatusInput bare;
  ASSERT_TRUE(HudStatusOf(aircraft, true, bare));
  const std::vector<std::string> none = HudStatusLines(bare);
  EXPECT_FALSE(std::any_of(none.begin(), none.end(), [](const std::string& l) {
    return l.rfind("Flaps", 0) == 0 || l.rfind("Brakes", 0) == 0;
  }));

  FlapSystem flaps;
  flaps.type = 1;
  flaps.positionCount = 3;
  flaps.positions[0] = {0, 0.0};
  flaps.positions[1] = {1, 0.2};
  flaps.positions[2] = {2, 0.4};
  flaps.maxAngle_rad = 0.4;
  flaps.extendingTime_s = 2.0;  // the whole 0.4 rad in 2 s
  model->flapSystems.push_back(flaps);
  model->hasFlaps = true;
  ContactPoint wheel;
  wheel.flags = 0x2;
  model->contactPoints.push_back(wheel);
  fd.InitFlapsData();
  fd.brakeLeft = 0.5;
  fd.brakeRight = 1.0;
  const auto lines = [&] {
    HudStatusInput in;
    EXPECT_TRUE(HudStatusOf(aircraft, true, in));
    return HudStatusLines(in);
  };
  SetFlaps(fd, 1);
  EXPECT_TRUE(Has(lines(), "Flaps cmd 1 / 2"));
  EXPECT_TRUE(Has(lines(), "Flaps ext  0.00%"));
  EXPECT_TRUE(Has(lines(), "Brakes L/R  50% /  100%"));
  // The flaps travel toward the commanded angle and stop there.
  MoveFlaps(fd, 0.5);
  EXPECT_TRUE(Has(lines(), "Flaps ext  25.00%"));
  MoveFlaps(fd, 1.0);
  EXPECT_TRUE(Has(lines(), "Flaps ext  50.00%"));
  // A command beyond the last position stops at it.
  SetFlaps(fd, 7);
  MoveFlaps(fd, 0.5);
  EXPECT_TRUE(Has(lines(), "Flaps cmd 2 / 2"));
  EXPECT_TRUE(Has(lines(), "Flaps ext  75.00%"));
  MoveFlaps(fd, 5.0);
  EXPECT_TRUE(Has(lines(), "Flaps ext  100.00%"));
  // Raised, they come back at the same rate.
  SetFlaps(fd, 0);
  MoveFlaps(fd, 1.0);
  EXPECT_TRUE(Has(lines(), "Flaps cmd 0 / 2"));
  EXPECT_TRUE(Has(lines(), "Flaps ext  50.00%"));
}

}  // namespace
}  // namespace vrt
