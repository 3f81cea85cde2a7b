#include <gtest/gtest.h>

#include <filesystem>

#include "WeatherTestFiles.h"
#include "manager/weather/RingClasses.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;
using namespace drav::weather::testing;

namespace {

// The shipped class files.
struct RingFixture : ::testing::Test {
  ScratchFolder folder{"drav-weather-rings"};
  TestAppContext t{folder.Path()};
  WeatherClasses classes{t.ctx};
  CategoryScope summer{"Summer", 8};
  RingFixture() {
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    std::filesystem::create_directories(folder.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Weather",
                          folder.Path() / "Data/Weather");
  }
  std::string Of(Ring ring, const WeatherSystemKind& system) {
    const auto r = RingWeatherClass(t.ctx, classes, ring, system, summer);
    return r ? r->weatherClass + "/" + r->category : "none";
  }
};

TEST_F(RingFixture, EachPartGetsItsWantedClassAndCategory) {
  struct Case {
    WeatherSystemKind system;
    const char* surround;
    const char* blend;
    const char* centre;
  } cases[] = {
      {{"Heavy", "Overcast", "Any"}, "Heavy/Broken", "Medium/Scattered", "Light/Scattered"},
      {{"Bad", "Scattered", "Any"}, "Light/Few", "Good/Few", "Medium/Partial"},
      {{"Good", "Clear", "Any"}, "Good/Clear", "Good/Clear", "Light/Few"},
      {{"Medium", "Partial", "Any"}, "Medium/Scattered", "Light/Few", "Heavy/Broken"},
      {{"Heavy", "Broken", "Any"}, "Heavy/Partial", "Light/Scattered", "Heavy/Overcast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system.weatherClass + " " + c.system.category);
    // Wanted categories missing from the shipped files fall back to a weighted draw of that class.
    const auto classOf = [](const std::string& r) { return r.substr(0, r.find('/')); };
    EXPECT_EQ(classOf(Of(Ring::kSurround, c.system)), classOf(c.surround));
    EXPECT_EQ(classOf(Of(Ring::kBlend, c.system)), classOf(c.blend));
    EXPECT_EQ(classOf(Of(Ring::kCentre, c.system)), classOf(c.centre));
  }
  // Where the shipped file has the wanted category, it is taken.
  EXPECT_EQ(Of(Ring::kSurround, {"Heavy", "Overcast", "Any"}), "Heavy/Broken");
  EXPECT_EQ(Of(Ring::kBlend, {"Heavy", "Overcast", "Any"}), "Medium/Scattered");
  EXPECT_EQ(Of(Ring::kCentre, {"Heavy", "Overcast", "Any"}), "Light/Scattered");
  EXPECT_EQ(Of(Ring::kSurround, {"Bad", "Scattered", "Any"}), "Light/Few");
  EXPECT_EQ(Of(Ring::kCentre, {"Heavy", "Broken", "Any"}), "Heavy/Overcast");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(RingFixture, PrecipitationSystems) {
  EXPECT_EQ(Of(Ring::kSurround, {"SPrecip", "HeavyRain", "Any"}), "Heavy/Broken");
  EXPECT_EQ(Of(Ring::kBlend, {"SPrecip", "HeavyRain", "Any"}), "Medium/Scattered");
  // No "Heavy" category in the summer precipitation file: a weighted draw, never a storms surround.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Of(Ring::kCentre, {"SPrecip", "HeavyRain", "Any"}).substr(0, 8), "SPrecip/");
  // Storms: the rings take the good weather's summer storms surround (with "Any" the plain
  // "Clear" entry would come first).
  const auto surround =
      RingWeatherClass(t.ctx, classes, Ring::kSurround, {"SPrecip", "Storms", "{Front}"}, summer);
  ASSERT_TRUE(surround);
  EXPECT_EQ(surround->weatherClass, "Good");
  EXPECT_EQ(surround->fullName, "Few_Storms_{SummerStormsSurround};0;Sum");
  // A keyword other than "Any" must match the entry's.
  for (int i = 0; i < 20; ++i) {
    const auto blend =
        RingWeatherClass(t.ctx, classes, Ring::kBlend, {"Heavy", "Overcast", "{Other}"}, summer);
    ASSERT_TRUE(blend);
    EXPECT_EQ(blend->weatherClass, "Medium");
  }
  EXPECT_TRUE(t.dialogs->Shown().empty());
}

TEST_F(RingFixture, AllWeightsZeroExhaustsTheDrawAndSaysSo) {
  WriteText(folder.Path() / "Data/Weather/Light.txt",
            "[Few;0;All]\r\nFewClouds01\r\n[Partial;0;All]\r\nOvercast01\r\n");
  // Threshold round(10 r) is 0 only for r below 0.05; seed the draws so it is not.
  int shown = 0;
  for (uint32_t seed = 1; seed < 40 && shown == 0; ++seed) {
    t.ctx.random.Randomize(seed);
    if (t.ctx.random.Rnd() < 0.05f) continue;
    t.ctx.random.Randomize(seed);
    const auto centre = RingWeatherClass(t.ctx, classes, Ring::kCentre, {"Heavy", "Overcast", "Any"}, summer);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->weatherClass, "Light");
    shown = static_cast<int>(t.dialogs->Shown().size());
  }
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(
      t.dialogs->Shown()[0].text,
      "Category Weighting Criteria failed :Light.txt. Make sure at least one category is weighted at 10");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

}  // namespace
