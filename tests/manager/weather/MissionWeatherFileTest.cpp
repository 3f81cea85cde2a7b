#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "WeatherTestFiles.h"
#include "manager/weather/MissionWeatherFile.h"
#include "support/CommaLocale.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;
using namespace drav::weather::testing;

namespace {

TEST(WeatherGridCells, PositionsGiveTheirColumnAndRow) {
  struct Case {
    int minutes;
    const char* lat;
    const char* lon;
    int column, row;
  } cases[] = {{30, "N50*30'00.000", "E2*15'00.000", 19, 19}, {30, "N50*30'00.000", "W1*45'00.000", 11, 19},
               {30, "N41*00'00.000", "W6*59'00.000", 1, 1},   {30, "N41*31'00.000", "E0*00'00.000", 15, 2},
               {30, "N50*17'30.000", "E02*47'0.000", 20, 19}, {60, "N50*30'00.000", "W2*30'00.000", 5, 10},
               {60, "N50*30'00.000", "E2*30'00.000", 10, 10}, {60, "N54*59'59.000", "E13*59'00.000", 21, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
    const WeatherGrid grid(c.minutes);
    const auto p = grid.CellOf(c.lat, c.lon);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->column, c.column);
    EXPECT_EQ(p->row, c.row);
  }
  // The theatre's west edge itself lies in the column before the first: nothing clamps here.
  EXPECT_EQ(WeatherGrid(30).CellOf("N41*00'00.000", "W7*00'00.000")->column, 0);
  EXPECT_FALSE(WeatherGrid(30).CellOf("N50", "E2*15'00.000"));
}

TEST(WeatherGridCells, GridSizeAndEdgeTexts) {
  const WeatherGrid half(30), whole(60);
  EXPECT_EQ(half.Columns(), 42);
  EXPECT_EQ(half.Rows(), 28);
  EXPECT_EQ(whole.Columns(), 21);
  EXPECT_EQ(whole.Rows(), 14);
  EXPECT_EQ(half.WestEdge(1), "W7 0");
  EXPECT_EQ(half.WestEdge(2), "W6 30");
  EXPECT_EQ(half.WestEdge(3), "W6 0");
  EXPECT_EQ(half.WestEdge(14), "W0 30");
  EXPECT_EQ(half.EastEdge(14), "E0 0");
  EXPECT_EQ(whole.WestEdge(2), "W6 0");
  EXPECT_EQ(half.SouthEdge(1), "N41 0");
  EXPECT_EQ(half.NorthEdge(2), "N42 0");
  EXPECT_EQ(half.NorthEdge(28), "N55 0");
  EXPECT_EQ(half.EastEdge(42), "E14 0");
  EXPECT_TRUE(half.At(5, 5).IsEmpty());
  EXPECT_EQ(half.At(5, 5).weatherClass, "None");
}

TEST(WeatherGridCells, XmlAttributeAccess) {
  const std::string line = "<CloudLayer cloudfile=\"Stratus\" MinAltitude=\"800\" MaxAltitude=\"1400\" />";
  EXPECT_EQ(ReadXmlVariable(line, "cloudfile=\""), "Stratus");
  EXPECT_EQ(ReadXmlVariable(line, "MaxAltitude=\""), "1400");
  EXPECT_FALSE(ReadXmlVariable(line, "CloudCount=\""));
  EXPECT_EQ(ReadXmlVariable("<A x=\"12", "x=\""), "12");
  EXPECT_EQ(PokeXmlVariable(line, "MinAltitude=\"", 650),
            "<CloudLayer cloudfile=\"Stratus\" MinAltitude=\"650\" MaxAltitude=\"1400\" />");
  EXPECT_EQ(PokeXmlVariable("<A x=\"12", "x=\"", 3), "<A x=\"3");
}

// The shipped weather data laid out in an installation, with an old mission weather file.
struct MissionSetup {
  ScratchFolder folder{"drav-weather-mission"};
  TestAppContext t{folder.Path()};
  WeatherClasses classes{t.ctx};
  WeatherGrid grid{30};
  MissionWeatherInputs in;
  std::filesystem::path target = folder.Path() / "VED3/Weather/VRTDynamicMissionWeather.xml";
  const std::string old = "<Weather Name=\"yesterday\">\r\n</Weather>\r\n";

  MissionSetup() {
    t.ctx.shell.SetInstallFolder("C:\\VED3");
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    std::filesystem::create_directories(folder.Path() / "VED3");
    std::filesystem::create_directories(folder.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/host/Weather",
                          folder.Path() / "VED3/Weather");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Weather",
                          folder.Path() / "Data/Weather");
    WriteText(target, old);
    in.season = "Summer";
    in.backgroundFogColour = "0.6,0.62,0.7";
    in.windSetting = 5;
    in.cloudDensity = 8;
    in.cloudAltitudes = [](const std::string&, const std::string& cloudFile) -> CloudBand {
      if (cloudFile == "Stratus") return {false, std::pair{700, 1200}};
      if (cloudFile == "Nimbostratus") return {false, std::pair{450, 2000}};
      return {};
    };
    // Summer "Bad": the home field's cell, the target 40 km east, a fog-suffixed ring cell that
    // adds a file of its own and one that is left out.
    grid.Background().weatherFile = "Clear01.xml";
    grid.At(20, 19) = {"Player", "Bad", "Overcast", "Overcast01.xml", "NoRain", "0.6,0.62,0.7",
                       "0.4",    6,     250};
    grid.At(21, 19) = {"Target", "Bad", "Rain", "RainGroup.txt", "HeavyRain", "0.6,0.6,0.6", "0.5", 8,
                       260,      600,   1500};
    grid.At(20, 20) = {
        "Player:Good:Fog", "Light", "Few", "FewClouds01.xml", "NoRain", "0.7,0.75,0.85", "0.2", 3, 90};
    grid.At(19, 19) = {
        "Player:Good:Fog", "Good", "Clear", "Clear01.xml", "NoRain", "0.75,0.8,0.9", "0.1", 2, 90};
  }

  void ExpectFailedWithOldFile(const std::string& path) {
    EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
    const std::string text =
        "Dynamic Weather File Error, or Dynamic Weather XML File missing. Try un-installing and "
        "re-installing DRAV! : " +
        path;
    ASSERT_FALSE(t.log->lines.empty());
    EXPECT_EQ(t.log->lines.back(),
              "!!!! FATAL ERROR!: SceneryManager VRTMakeDynamicWeatherFileWeather : " + text);
    ASSERT_FALSE(t.dialogs->Shown().empty());
    EXPECT_EQ(t.dialogs->Shown().back().text, text);
    if (std::filesystem::exists(target)) {
      EXPECT_EQ(ReadText(target), old);
    }
  }
};

struct MissionFixture : ::testing::Test, MissionSetup {};

TEST_F(MissionFixture, TheFileEqualsTheGoldenFileAndParses) {
  ASSERT_TRUE(WriteMissionWeatherFile(t.ctx, grid, in, classes));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  const std::string golden =
      std::string(DRAV_SOURCE_DIR) + "/tests/manager/weather/fixtures/VRTDynamicMissionWeather.xml";
  const std::string written = ReadText(target);
  if (std::getenv("DRAV_WRITE_GOLDEN")) WriteText(golden, written);
  EXPECT_EQ(written, ReadText(golden));

  TiXmlDocument doc;
  ASSERT_TRUE(doc.Parse(written.c_str())) << doc.ErrorDesc();
  const TiXmlElement* root = doc.RootElement();
  ASSERT_TRUE(root);
  EXPECT_STREQ(root->Attribute("Name"), "VRTDynamicWeather V1.0 2024");
  int objects = 0;
  for (const TiXmlElement* o = root->FirstChildElement("WeatherObject"); o;
       o = o->NextSiblingElement("WeatherObject"))
    ++objects;
  EXPECT_EQ(objects, 3);
}

// Under a comma-decimal locale the file is the same, byte for byte.
TEST_F(MissionFixture, NumbersArePointDecimalWhateverTheLocale) {
  // The numeric category alone, as the other locale tests switch it: a whole-locale switch and
  // back leaves the C library's composite locale name allocated for the process.
  ASSERT_TRUE(MakeCommaLocaleAvailable());
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, kCommaLocale);
  const bool written = WriteMissionWeatherFile(t.ctx, grid, in, classes);
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadText(target), ReadText(std::string(DRAV_SOURCE_DIR) +
                                       "/tests/manager/weather/fixtures/VRTDynamicMissionWeather.xml"));
}

TEST_F(MissionFixture, WindOffGivesStillCells) {
  in.windOn = false;
  auto lines = BuildMissionWeatherLines(t.ctx, grid, in, classes);
  ASSERT_TRUE(lines);
  for (const std::string& line : *lines)
    if (line.rfind("<WeatherObject", 0) == 0) {
      EXPECT_NE(line.find("Windspeed=\"0\" windDir=\"0\""), std::string::npos) << line;
    }
}

TEST(MissionWeatherFailures, FailuresLeaveTheOldFileByteForByte) {
  struct Case {
    const char* name;
    std::function<void(MissionSetup&)> arrange;
    std::string lastFile;  // the path the messages name
  } cases[] = {
      {"a class file missing", [](MissionSetup& f) { f.grid.At(20, 20).ident = "Player:Nowhere:Fog"; },
       "C:\\Data\\Weather\\Nowhere.txt"},
      {"a group of 21 names",
       [](MissionSetup& f) {
         std::string names;
         for (int i = 0; i < 21; ++i) names += "Rain01\r\n";
         WriteText(f.folder.Path() / "Data/Weather/TooLarge.txt", names);
         f.grid.At(21, 19).weatherFile = "TooLarge.txt";
       },
       "C:\\Data\\Weather\\TooLarge.txt"},
      {"a weather file missing", [](MissionSetup& f) { f.grid.At(20, 19).weatherFile = "Gone.xml"; },
       "C:\\VED3\\Weather\\Gone.xml"},
      {"a cloud layer without its quoted attribute",
       [](MissionSetup& f) {
         WriteText(f.folder.Path() / "VED3/Weather/Broken.xml",
                   "<Weather Name=\"Broken\">\r\n<CloudLayer cloudfile=Stratus MinAltitude=\"1\" "
                   "/>\r\n</Weather>\r\n");
         f.grid.At(20, 19).weatherFile = "Broken.xml";
       },
       "C:\\VED3\\Weather\\Broken.xml"},
      {"more than 64000 lines",
       [](MissionSetup& f) {
         std::string many = "<Weather Name=\"Many\">\r\n";
         for (int i = 0; i < 60; ++i) many += "<CloudLayer cloudfile=\"Cirrus\" CloudCount=\"1\" />\r\n";
         WriteText(f.folder.Path() / "VED3/Weather/Many.xml", many + "</Weather>\r\n");
         for (int c = 1; c <= f.grid.Columns(); ++c)
           for (int r = 1; r <= f.grid.Rows(); ++r)
             f.grid.At(c, r) = {"S1", "Bad", "Overcast", "Many.xml", "NoRain", "0.5", "0.5", 1, 1};
       },
       "C:\\VED3\\Weather\\Many.xml"},
      {"the write refused",
       [](MissionSetup& f) { f.t.ctx.files.SetRewriteFault([](files::RewriteStep) { return true; }); },
       "C:\\VED3\\Weather\\VRTDynamicMissionWeather.xml"},
      {"the mission weather file missing", [](MissionSetup& f) { std::filesystem::remove(f.target); },
       "C:\\VED3\\Weather\\VRTDynamicMissionWeather.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionSetup f;
    c.arrange(f);
    EXPECT_FALSE(WriteMissionWeatherFile(f.t.ctx, f.grid, f.in, f.classes));
    f.ExpectFailedWithOldFile(c.lastFile);
    if (std::string(c.name) == "the mission weather file missing") {
      EXPECT_FALSE(std::filesystem::exists(f.target));
    }
  }
}

}  // namespace

namespace {

TEST(CloudTypeAltitudes, BandsByCloudType) {
  ScratchFolder folder{"drav-weather-clouds"};
  TestAppContext t{folder.Path()};
  ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
  std::filesystem::create_directories(folder.Path() / "Data");
  std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/tests/manager/weather/fixtures/Weather",
                        folder.Path() / "Data/Weather");
  CloudAltitudes clouds{t.ctx};
  for (int i = 0; i < 50; ++i) {
    const CloudBand b = clouds.Draw("Summer", "Rain01.xml", "CUMULUS");
    ASSERT_TRUE(b.band);
    EXPECT_GE(b.band->first, 1000);
    EXPECT_LE(b.band->first, 4000);
    EXPECT_EQ(b.band->first % 100, 0);
    EXPECT_NEAR(b.band->second - b.band->first, 500, 100);  // 1250 and 1750 become 1200 and 1800
  }
  struct Case {
    const char* weatherFile;
    const char* cloudType;
    std::optional<std::pair<int, int>> band;
  } cases[] = {
      {"Rain01.xml", "Altostratus", std::pair{0, 0}},   // matched by the first key line, no band given
      {"Late.xml", "Altostratus", std::pair{0, 0}},     // an exclusion after its key line has no effect
      {"Rain01.xml", "Cirrus", std::pair{6000, 6000}},  // no range, ended by "["
      {"Late.xml", "Cumulus", std::nullopt},            // excluded by name, any case
      {"Late.xml", "Cirrus", std::nullopt},
      {"Rain01.xml", "Nimbus", std::pair{400, 400}},  // a negative range
      {"MorningFog.xml", "Nimbus", std::nullopt},     // excluded by keyword, any case
      {"banned.xml", "Nimbus", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weatherFile) + " " + c.cloudType);
    const CloudBand b = clouds.Draw("Summer", c.weatherFile, c.cloudType);
    EXPECT_FALSE(b.failed);
    EXPECT_EQ(b.band, c.band);
  }
  EXPECT_EQ(t.dialogs->Shown().size(), 0u);
  EXPECT_FALSE(clouds.Draw("Summer", "Rain01.xml", "Fractus").band);
  ASSERT_EQ(t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(t.dialogs->Shown()[0].text,
            "Cloud Type Altitude File Error: Unknown Cloud Type: Fractus Min Max Alts will not be changed!");
  EXPECT_TRUE(clouds.Draw("Summer", "Rain01.xml", "Broken").failed);
  EXPECT_TRUE(clouds.Draw("Spring", "Rain01.xml", "Cirrus").failed);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t.log->lines.back(),
            "!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read Cloud Type Altitudes File Error: "
            "C:\\Data\\Weather\\SpringCloudTypeAltitudes.txt");
}

}  // namespace
