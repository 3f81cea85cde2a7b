#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <set>

#include "../shell/forms/FormsTestSupport.h"
#include "WeatherTestFiles.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/CampaignDialogueBox.h"
#include "manager/records/NoticePhoto.h"
#include "manager/weather/WeatherDay.h"
#include "manager/weather/WeatherReport.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::weather;
using namespace drav::weather::testing;

namespace {

// The day's brief through the real campaign dialogue box, offscreen: heading, forecast, a Logged
// photo, closed by Esc.
struct ShownBrief {
  std::string heading, message;
};
ShownBrief ShowTheForecast(const std::string& nation) {
  FormsWorld w;
  GlobalVars& g = w.t.G();
  g.SetPlayerNation(nation);
  SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn";
  SquadronFieldsByHand(g).GSquadronDisplayName = "56 Squadron";
  w.Picture("Squadrons/56Sqn.bmp", 150, 172);
  for (const char* p :
       {"CampaignDialogue.bmp", "Controls/Accept.bmp", "Controls/Details.bmp", "Controls/Decline.bmp"}) {
    const std::string path(p);
    const std::size_t at = path.find('/') + 1;
    w.Picture("Nations/" + path.substr(0, at) + nation + path.substr(at), 64, 64);
  }
  w.Picture("Nations/Photos/" + nation + "Logged2.jpg", 64, 64);
  shell::SettingsVars s;
  WeatherVars weather;
  s.SpDay = 5, s.SpFrontDay = 8;  // two days before the front: the forecast
  AdvanceWeatherDay(s, weather, {"Spring", nation}, w.t.ctx.random);
  EXPECT_EQ(weather.Weather().GWeatherReportPending, -1);
  pilots::CampaignDialogueService service{
      w.t.ctx, {w.t.G(), w.t.G(), w.t.G().World()}, nullptr, [](const std::string&, const std::string&) {}};
  ShownBrief shown;
  bool seen = false, closedByEscape = false;
  QTimer::singleShot(0, [&] {
    pilots::CampaignDialogueBox* box = service.Box();
    ASSERT_TRUE(box);
    seen = box->isVisible();
    shown.heading = box->Heading->text().toStdString();
    shown.message = box->Message->text().toStdString();
    QTimer::singleShot(5000, box, &QDialog::reject);  // never hang the run should Esc fail
    const auto tick = [box] { QMetaObject::invokeMethod(box->Timer1, "timeout", Qt::DirectConnection); };
    box->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box));  // the keys answer only the active box
    tick();                                         // the key poll first sees no key held
    w.t.keys->Tap(sys::Key::kEscape);
    tick();
    closedByEscape = !box->isVisible();
  });
  EXPECT_TRUE(ShowWeatherBrief(w.t.ctx, weather, service));
  EXPECT_TRUE(seen);
  EXPECT_TRUE(closedByEscape);
  EXPECT_EQ(service.Box(), nullptr);  // closed
  EXPECT_EQ(weather.Weather().GWeatherReportPending, 0);
  EXPECT_TRUE(w.t.dialogs->Shown().empty()) << "the Logged photo was found";
  return shown;
}

TEST(WeatherBrief, TheBoxShowsTheForecastAndClosesOnEscape) {
  const ShownBrief shown = ShowTheForecast("Britain");
  EXPECT_EQ(shown.heading, "WEATHER BRIEF");
  EXPECT_NE(shown.message.find("clouds are brewing - weather will deteriorate in the next day or so"),
            std::string::npos);
}

// A German pilot reads the meteorologists' forecast in German.
TEST(WeatherBrief, AGermanPilotReadsTheForecastInGerman) {
  const ShownBrief shown = ShowTheForecast("Germany");
  EXPECT_EQ(shown.heading, "WETTERBERICHT");
  for (const char* german : {"Hier die neueste Meldung der Wetterwarte:",
                             "es zieht sich zu - das Wetter wird sich in den n\u00e4chsten ein, zwei Tagen "
                             "verschlechtern."})
    EXPECT_NE(shown.message.find(german), std::string::npos) << german << ": " << shown.message;
  for (const char* english : {"Here is", "Meteorological", "clouds", "weather"})
    EXPECT_EQ(shown.message.find(english), std::string::npos) << english << ": " << shown.message;
}

struct ReportFixture : ::testing::Test {
  ScratchFolder folder{"drav-weather-report"};
  TestAppContext t{folder.Path()};
  RecordingDialogue dialogue;
  WeatherVars w;
  shell::SettingsVars s;
  ReportFixture() {
    t.ctx.shell.SetInstallFolder("C:\\VED3");
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetPlayerNation("Germany");
    std::filesystem::create_directories(folder.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Weather",
                          folder.Path() / "Data/Weather");
    WriteText(folder.Path() / "VED3/effects/fxtextures/state.txt", "Calm\r\n");
    WriteText(folder.Path() / "Store/Shaders/d3d8.ini", "SeaState=Calm\r\nWriteLog=0\r\n");
    WriteText(folder.Path() / "Data/Nations/Photos/GermanySuccess3.jpg", "x");
    WriteText(folder.Path() / "Data/Nations/Photos/GermanyLogged1.jpg", "x");
  }
};

TEST_F(ReportFixture, PhotosAreChosenAmongTheFilesThatExist) {
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(records::PickExistingPhoto(t.ctx, "Germany", "Success", 10),
              "C:\\Data\\Nations\\Photos\\GermanySuccess3.jpg");
  EXPECT_TRUE(t.dialogs->Shown().empty());
  const std::string missing = records::PickExistingPhoto(t.ctx, "France", "Success", 10);
  EXPECT_EQ(missing, "C:\\Data\\Nations\\Photos\\FranceSuccess1.jpg");
  ASSERT_EQ(t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(t.dialogs->Shown()[0].text, "Cannot Find Photo Of Type " + missing);
}

TEST_F(ReportFixture, BadWeatherCancelsTheDayWithTheDialogueText) {
  w.Report(w.Weather().GWeatherReport, true);
  CancelFlights(t.ctx, w, dialogue, "Weather : Precipitation and heavy cloud cover.");
  EXPECT_EQ(w.Weather().GWeatherPermitsFlying, 0);
  EXPECT_EQ(w.Weather().GWeatherReportPending, 0);
  EXPECT_EQ(dialogue.heading, "WETTERBERICHT: All Flights Cancelled!");
  EXPECT_EQ(t.ctx.shell.Shell().GDialogueText, dialogue.heading);
  EXPECT_NE(dialogue.message.find(
                "! Here is the latest from the local Meteorological Unit: \r\nWeather : Precipitation"),
            std::string::npos);
  EXPECT_EQ(dialogue.picture, "C:\\Data\\Nations\\Photos\\GermanySuccess3.jpg");
  EXPECT_EQ(dialogue.shown, 1);
}

TEST_F(ReportFixture, AChosenXmlGoesThroughTheChosenFilePathWithARandomSeaState) {
  s.Groundseason = 7;
  s.WPrecip = -1;
  const auto chosen = EstablishWeatherFileName(t.ctx, w, s, "Rain01.xml", true, dialogue);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->weatherFileName, "Rain01.xml");
  EXPECT_EQ(chosen->weatherChoiceName, "Rain01");
  EXPECT_EQ(chosen->fileClass.weatherClass, "Heavy");
  EXPECT_EQ(w.Weather().GPrecipIntensity, "Heavy");
  EXPECT_EQ(dialogue.heading, "WETTERREPORT");
  EXPECT_EQ(dialogue.message, "Weather File: Rain01.xml\r\n Sea State: " + w.Weather().GSeaStateName +
                                  "\r\n Seasonal Cover Type: Winter Med\r\n Front: Snowing\r\n");
  EXPECT_EQ(ReadText(folder.Path() / "VED3/effects/fxtextures/state.txt"), w.Weather().GSeaStateKey + "\r\n");
  EXPECT_GE(w.Weather().GGrassSwaySpeed, 0.6);
  EXPECT_LE(w.Weather().GGrassSwayAmp, 1.0);
  // The sea state is drawn: over many days more than one comes up.
  std::set<std::string> states;
  for (int i = 0; i < 40; ++i) {
    EstablishWeatherFileName(t.ctx, w, s, "Clear01.xml", false, dialogue);
    states.insert(w.Weather().GSeaStateKey);
  }
  EXPECT_GT(states.size(), 3u);
}

TEST_F(ReportFixture, WeatherClassesOfWeatherFiles) {
  struct Case {
    const char* file;
    const char* weatherClass;
    const char* intensity;
  } cases[] = {{"Clear01.xml", "Good", "Normal"}, {"FewClouds02.xml", "Good", "Normal"},
               {"Fog01.xml", "Light", "Normal"},  {"Overcast01.xml", "Heavy", "Overcast"},
               {"Rain07.xml", "Heavy", "Heavy"},  {"Snow01.xml", "Medium", "Heavy"}};
  for (const Case& c : cases) {
    const auto r = GetWeatherClass(t.ctx, c.file);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->weatherClass, c.weatherClass) << c.file;
    EXPECT_EQ(r->precipIntensity, c.intensity) << c.file;
  }
  EXPECT_TRUE(t.dialogs->Shown().empty());
  EXPECT_EQ(GetWeatherClass(t.ctx, "Odd.xml")->weatherClass, "Good");
  EXPECT_EQ(t.dialogs->Shown().back().text,
            "Fog Density File Error: Unspecified Weather.xml: Odd.xml - no Class Found will use 'Good'");
}

TEST(WeatherReportLines, ChoicesAndFogLayers) {
  EXPECT_EQ(ChoiceReportLine("Summer Stormy Weather"),
            "Overcast, Broken or Partial Cloud Cover and Rain in places with Lighting");
  EXPECT_EQ(ChoiceReportLine("Morning Foggy Weather"), "Morning Fog Patches in places");
  EXPECT_FALSE(ChoiceReportLine("Auto Weather"));
  sys::Random random(3);
  FogLayerRanges ranges;
  ranges.fadeInStart = {100, 200};
  ranges.fadeOutRange = {50, 50};
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const FogLayerValues v = DetermineFogSpriteData(random, ranges);
    seen.insert(v.fadeInStart);
    EXPECT_EQ(v.fadeOutRange, 50);
  }
  EXPECT_EQ(*seen.begin(), 101);   // never the minimum
  EXPECT_EQ(*seen.rbegin(), 201);  // one above the maximum
}

}  // namespace
