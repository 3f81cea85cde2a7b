// The statistics block's lines: speeds in both unit systems, heading and trim without a minus on
// zero, and the flight-model line.

#include "simlib/interface/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "support/CommaLocale.h"

namespace {

using vrt::StatisticsInput;
using vrt::StatisticsLines;

StatisticsInput Sample() {
  StatisticsInput in;
  in.fps = 40.4;
  in.gpu_mb = 512;
  in.virtual_mb = 1234.4;
  in.year = 17;
  in.month = 4;
  in.day = 9;
  in.hour = 6;
  in.minute = 5;
  in.worldTime_secs = 95.6;
  in.trueAirspeed_fps = 150.0;  // 88.87 kt, 102.27 mph, 164.59 kph
  in.groundSpeed_fps = 100.0;   // 59.25 kt, 68.18 mph, 109.73 kph
  in.altitude_met = 1000.0;     // 3280.84 ft
  in.heightAboveGround_met = 900.0;
  in.heading_deg = 270.4;
  in.loadFactor = 1.04;
  return in;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(StatisticsTest, ImperialShowsKnotsAndMilesMetricOnlyKilometres) {
  const std::vector<std::string> imperial = StatisticsLines(Sample(), false);
  ASSERT_EQ(imperial.size(), 7u);
  EXPECT_EQ(imperial[0], "40 FPS    512 gpu   1234 virt    9/04/17    6:05 hrs     96 secs");
  EXPECT_EQ(imperial[2], "TAS (kts)  89  GS (kts) 59 kt");
  EXPECT_EQ(imperial[3], "TAS (mph)  102  GS (mph) 68 mi");
  EXPECT_EQ(imperial[4], "Alt 3281 ft (ASL) : 2953 ft (AGL)");
  EXPECT_EQ(imperial[5], "Hdg  270\xB0");
  EXPECT_EQ(imperial[6], "G  1.0");
  const std::vector<std::string> metric = StatisticsLines(Sample(), true);
  ASSERT_EQ(metric.size(), 6u);
  EXPECT_EQ(metric[2], "TAS (Kph) 165  GS (Kph) 110 km");
  EXPECT_EQ(metric[3], "Alt 1000 m (ASL) : 900 m (AGL)");
}

TEST(StatisticsTest, NoMinusOnValuesThatRoundToZero) {
  StatisticsInput in = Sample();
  in.heading_deg = -0.3;
  in.loadFactor = -0.04;
  in.trim[0] = -0.0004;  // -0.04 percent of a limit of 1
  in.trimLimit[0] = 1.0;
  in.trim[1] = 0.25;
  in.trimLimit[1] = 0.5;
  in.trim[2] = 3.0;  // a limit too small to divide by
  in.trimLimit[2] = 0.00005;
  const std::vector<std::string> lines = StatisticsLines(in, true);
  EXPECT_TRUE(Has(lines, "Hdg  0\xB0"));
  EXPECT_TRUE(Has(lines, "G  0.0"));
  EXPECT_TRUE(Has(lines, "Trim  0.0%  50.0%  0.0%"));
  in.trim[1] = 0.0;
  for (const std::string& line : StatisticsLines(in, true))
    EXPECT_EQ(line.rfind("Trim", 0), std::string::npos);
}

TEST(StatisticsTest, FlightModelLine) {
  struct Case {
    double realism;
    bool airData;
    bool playerFlying;
    const char* line;
  };
  const Case cases[] = {{0.0, false, true, "FM easy"},     {0.5, false, true, "FM medium"},
                        {0.25, false, true, "FM hard"},    {1.0, false, true, nullptr},
                        {1.0, true, true, "FM hard .air"}, {0.0, false, false, nullptr}};
  for (const Case& c : cases) {
    StatisticsInput in = Sample();
    in.realism = c.realism;
    in.airData = c.airData;
    in.playerFlying = c.playerFlying;
    const std::vector<std::string> lines = StatisticsLines(in, true);
    if (c.line)
      EXPECT_EQ(lines.back(), c.line) << c.realism;
    else
      EXPECT_EQ(lines.back().rfind("G  ", 0), 0u) << c.realism;
  }
}

TEST(StatisticsTest, NumbersKeepTheirPointUnderACommaLocale) {
  StatisticsInput in = Sample();
  in.loadFactor = 2.46;
  const bool comma = MakeCommaLocaleAvailable();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (comma) std::setlocale(LC_NUMERIC, kCommaLocale);
  const std::vector<std::string> lines = StatisticsLines(in, true);
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_TRUE(Has(lines, "G  2.5"));
}

}  // namespace
