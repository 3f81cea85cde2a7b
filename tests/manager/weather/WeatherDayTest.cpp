#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "WeatherTestFiles.h"
#include "manager/app/ShellReads.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/WeatherDay.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;
using namespace drav::weather::testing;

namespace {

const char* const kSeasons[] = {"Spring", "Summer", "Autumn", "Winter"};

// One line per day: season, day number, option, ground cover, sea state, and the forecast sentence
// when one is pending.
std::string DayLine(const std::string& season, int day, const shell::SettingsVars& s, const WeatherVars& w) {
  std::ostringstream line;
  line << season << ' ' << day << ' ' << w.Weather().GWeatherOptionNumber << ' ' << s.Groundseason << ' '
       << s.Seastate;
  if (w.Weather().GWeatherReportPending == -1) {
    // The sentence between the report's fixed middle and its closing.
    const std::string middle = "Meteorological Unit: ";
    const auto from = w.Weather().GWeatherReport.find(middle) + middle.size();
    line << " |" << w.Weather().GWeatherReport.substr(from, w.Weather().GWeatherReport.find(". \r\n") - from);
  }
  return line.str();
}

// 120 days from each season's start with a fixed seed give the checked-in table.
TEST(WeatherDay, OneHundredTwentyDaysOfEachSeasonFollowTheGoldenTable) {
  std::string table;
  for (const char* season : kSeasons) {
    shell::SettingsVars s;
    WeatherVars w;
    sys::Random random(40);
    DayInputs in{season, "Britain"};
    for (int day = 1; day <= 120; ++day) {
      AdvanceWeatherDay(s, w, in, random);
      table += DayLine(season, day, s, w) + "\n";
    }
  }
  const std::string golden =
      std::string(DRAV_SOURCE_DIR) + "/tests/manager/weather/fixtures/WeatherCycle.txt";
  if (std::getenv("DRAV_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << table;
  EXPECT_EQ(table, ReadText(golden));
}

// The rules that the golden table must show, checked day by day against the cycle's own counters.
TEST(WeatherDay, ForecastsComeTwoDaysBeforeTheFrontAndBadDaysRaiseTheSea) {
  struct Case {
    const char* season;
    const char* ahead;    // a piece of the forecast two days ahead
    const char* arrival;  // a piece of the arrival forecast
  } cases[] = {{"Spring", "clouds are brewing", "the rain will continue for a few days"},
               {"Summer", "rain is expected", "the rain will continue for the next few days"},
               {"Autumn", "a pressure system is building", "may prevail"},
               {"Winter", "high posibility of snow", "the poor weather conditions"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    shell::SettingsVars s;
    WeatherVars w;
    sys::Random random(7);
    int aheadDay = -10, fronts = 0;
    for (int day = 1; day <= 120; ++day) {
      AdvanceWeatherDay(s, w, {c.season, "France"}, random);
      const int16_t o = w.Weather().GWeatherOptionNumber;
      ASSERT_GE(o, 1);
      ASSERT_LE(o, 6);
      EXPECT_EQ(s.Seastate == 4, o >= 5) << day;
      EXPECT_EQ(w.Weather().GWeatherAirActivity, o >= 4 ? 1 : 2);
      EXPECT_EQ(s.AIWeatherOptionLast, o);
      if (w.Weather().GWeatherReportPending != -1) continue;
      if (w.Weather().GWeatherReport.find(c.ahead) != std::string::npos) aheadDay = day;
      if (w.Weather().GWeatherReport.find(c.arrival) != std::string::npos) {
        EXPECT_EQ(o, 6) << day;
        EXPECT_EQ(day - aheadDay, 2) << day;
        ++fronts;
      }
    }
    EXPECT_GE(fronts, 8);
  }
}

TEST(WeatherDay, SpringFollowsTheWorkedExample) {
  shell::SettingsVars s;
  WeatherVars w;
  sys::Random random(3);
  AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);
  EXPECT_EQ(s.SpDay, 1);
  const int frontDay = s.SpFrontDay;
  ASSERT_GE(frontDay, 7);
  ASSERT_LE(frontDay, 10);
  for (int day = 2; day < frontDay; ++day) {
    AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);
    if (day == frontDay - 3) {
      EXPECT_EQ(w.Weather().GWeatherOptionNumber, 3);
    }
    if (day == frontDay - 2) {
      EXPECT_GE(w.Weather().GWeatherOptionNumber, 4);
      EXPECT_LE(w.Weather().GWeatherOptionNumber, 5);
      EXPECT_NE(w.Weather().GWeatherReport.find(
                    " clouds are brewing - weather will deteriorate in the next day or so. \r\n"),
                std::string::npos);
      EXPECT_EQ(w.Weather().GWeatherReport.find("Listen Up Men"), std::string::npos);
    }
    if (day == frontDay - 1) {
      EXPECT_EQ(w.Weather().GWeatherOptionNumber, 5);
    }
  }
  AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);  // the front arrives
  EXPECT_EQ(s.SpPrecip, -1);
  EXPECT_EQ(s.SpFront, 1);
  EXPECT_EQ(s.SpDay, 0);
  EXPECT_EQ(s.SpFrontDay, 0);
  EXPECT_EQ(w.Weather().GWeatherOptionNumber, 6);
  EXPECT_EQ(s.Groundseason, 1);
  AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);
  EXPECT_EQ(w.Weather().GWeatherOptionNumber, 6);
  AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);  // third day: the front ends
  EXPECT_EQ(s.SpPrecip, 0);
  EXPECT_EQ(s.SpFront, 0);
  EXPECT_EQ(w.Weather().GWeatherOptionNumber, 3);
  EXPECT_NE(w.Weather().GWeatherReport.find(" weather will hold clear for some time so let's get cracking"),
            std::string::npos);
  AdvanceWeatherDay(s, w, {"Spring", "Britain"}, random);
  EXPECT_EQ(s.SpDay, 1);
  EXPECT_GE(s.SpFrontDay, 7);
  EXPECT_EQ(w.Weather().GWeatherReportPending, 0);  // no forecast on the first quiet day
}

// The snow covers from the front's arrival: winter's one-day thaw ends on the front's last day
// ("Med": Winter Light, Winter Med from the third day, Winter at the end of the fourth); autumn's
// three-day thaw runs on over the next quiet days.
TEST(WeatherDay, SnowCoverFollowsTheFrontAndTheThaw) {
  struct Case {
    const char* season;
    const char* level;
    std::vector<int16_t> covers;  // Groundseason day by day
  } cases[] = {{"Winter", "Med", {6, 6, 7, 5, 5}},
               {"Winter", "High", {7, 7, 8, 5, 5}},
               {"Winter", "Low", {5, 5, 6, 5, 5}},
               {"Autumn", "Low", {3, 3, 4, 3, 3, 3, 3}},
               {"Autumn", "Med", {4, 4, 4, 4, 4, 3, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.season) + " " + c.level);
    shell::SettingsVars s;
    WeatherVars w;
    sys::Random random(11);
    const bool winter = c.season == std::string("Winter");
    (winter ? s.WDay : s.ADay) = 4;
    (winter ? s.WFrontDay : s.AFrontDay) = 5;
    (winter ? s.WPrecipLevel : s.APrecipLevel) = c.level;
    for (std::size_t day = 0; day < c.covers.size(); ++day) {
      AdvanceWeatherDay(s, w, {c.season, "Germany"}, random);
      EXPECT_EQ(s.Groundseason, c.covers[day]) << day;
      if (day == 3) {
        EXPECT_NE(w.Weather().GWeatherReport.find(winter ? " the worst is over" : " the weather is clearing"),
                  std::string::npos);
        EXPECT_EQ(w.Weather().GWeatherReport.find("Good Luck"), std::string::npos);  // German closings
      }
    }
    EXPECT_EQ(winter ? s.WThawing : s.AThawing, 0);
    EXPECT_EQ(winter ? s.WThaw : s.AThaw, 0);
  }
  shell::SettingsVars s;
  SetGroundCover(s, GroundCover::kWinter);
  EXPECT_EQ(s.Winter, -1);
  EXPECT_EQ(s.Spring, -1);
  EXPECT_EQ(s.TexturesWinter, -1);
  EXPECT_EQ(s.WinterLight + s.Autumn + s.Summer + s.TexturesSummerSpring, 0);
}

TEST(WeatherDay, QuickCombatSnowChoice) {
  struct Case {
    const char* season;
    const char* snow;
    int16_t mode;
    int16_t cover;
  } cases[] = {{"Winter", "Light Snow", -1, 6},
               {"Winter", "Full Snow", -1, 8},
               {"Autumn", "Full Snow", -1, 3},
               {"Autumn", "Light Snow", -1, 4},
               {"Winter", "Full Snow", 0, 5}};
  for (const Case& c : cases) {
    shell::SettingsVars s;
    WeatherVars w;
    sys::Random random(2);
    DayInputs in{c.season, "France", c.mode, 0, c.snow};
    AdvanceWeatherDay(s, w, in, random);
    EXPECT_EQ(s.Groundseason, c.cover) << c.season << " " << c.snow;
    if (c.mode == -1) {
      EXPECT_EQ(w.Weather().GWeatherReportPending, 0);
    }
  }
}

TEST(WeatherDay, ACounterPastItsFrontDayStartsOver) {
  shell::SettingsVars s;
  WeatherVars w;
  sys::Random random(9);
  s.SDay = 12;
  s.SFrontDay = 9;
  AdvanceWeatherDay(s, w, {"Summer", "France"}, random);
  EXPECT_EQ(s.SDay, 0);
  AdvanceWeatherDay(s, w, {"Summer", "France"}, random);
  EXPECT_EQ(s.SDay, 1);
  EXPECT_GE(s.SFrontDay, 7);
  EXPECT_LE(s.SFrontDay, 10);
}

// Saved to the settings store and read back by a new run, the cycle continues the same sequence.
TEST(WeatherDay, TheCycleSavedAndReadBackContinuesTheSameSequence) {
  std::string straight, resumed;
  {
    shell::SettingsVars s;
    WeatherVars w;
    sys::Random random(21);
    for (int day = 1; day <= 60; ++day) {
      AdvanceWeatherDay(s, w, {"Winter", "France"}, random);
      straight += DayLine("Winter", day, s, w) + "\n";
    }
  }
  TestAppContext t;
  sys::Random random(21);
  WeatherVars w;
  for (int cycle = 0; cycle < 3; ++cycle) {
    shell::WorkshopSettings run(t.ctx, SettingsStateOf(t.G()));
    run.Get_Settings();
    for (int day = cycle * 20 + 1; day <= cycle * 20 + 20; ++day) {
      AdvanceWeatherDay(run.WeatherDay(), w, {"Winter", "France"}, random);
      resumed += DayLine("Winter", day, run.Vars(), w) + "\n";
    }
    ASSERT_TRUE(run.Save_Daily_Settings());
  }
  EXPECT_EQ(resumed, straight);
}

TEST(WeatherDay, TheChoiceGoesToTheBuilderOrTheChosenFilePath) {
  struct Case {
    const char* choice;
    bool dynamic;
    const char* expected;
  } cases[] = {{"", true, "build Auto Weather"},
               {"Rainy Weather", true, "build Rainy Weather"},
               {"Storm.xml", true, "chosen"},
               {"Auto Weather", false, "chosen"}};
  for (const Case& c : cases) {
    shell::SettingsVars s;
    WeatherVars w;
    std::string choice = c.choice;
    sys::Random random(1);
    std::string called;
    WeatherFileSteps steps{[&](int16_t report, const std::string& type) {
                             EXPECT_EQ(report, -1);
                             called = "build " + type;
                           },
                           [&] { called = "chosen"; }};
    WeatherGen(s, w, {"Summer", "France"}, random, choice, -1, c.dynamic, steps);
    EXPECT_EQ(called, c.expected) << c.choice;
  }
}

TEST(WeatherDay, ResetZeroesTheCycleOnly) {
  shell::SettingsVars s;
  s.WDay = 3, s.APrecip = -1, s.SpFrontDay = 9, s.AIWeatherOptionLast = 5, s.Groundseason = 7;
  WeatherResetNow(s);
  EXPECT_EQ(s.WDay, 0);
  EXPECT_EQ(s.APrecip, 0);
  EXPECT_EQ(s.SpFrontDay, 0);
  EXPECT_EQ(s.AIWeatherOptionLast, 5);
  EXPECT_EQ(s.Groundseason, 7);
}

}  // namespace
