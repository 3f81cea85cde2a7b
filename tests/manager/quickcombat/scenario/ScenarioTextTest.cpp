// The text rules of scenario files, one line at a time, on lines as the mission writers and mission
// designers write them.

#include "manager/quickcombat/scenario/ScenarioText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/VbError.h"

using namespace drav::scenario;
using drav::runtime::VbError;

TEST(ScenarioText, TheParametersLineOfTheFlownVersionOnly) {
  EXPECT_TRUE(IsCurrentVersion("<Params Version=\"4.0\" Directive=\"cap\" Date=\"4/12/1917\"/>"));
  EXPECT_TRUE(IsCurrentVersion("<params version=\"4.0\" Date=\"4/12/1917\"/>"));
  EXPECT_FALSE(IsCurrentVersion("<Params Version=\"3.0\" Date=\"4/12/1917\"/>"));
  EXPECT_FALSE(IsCurrentVersion("<Params Directive=\"cap\" Version=\"4.0\"/>"));
}

TEST(ScenarioText, ElementTextsAndTheOverviewsFurtherLines) {
  EXPECT_EQ(ElementText("<Title>Raid on Douai</Title>"), "Raid on Douai");
  EXPECT_EQ(ElementText("  <SubTitle>Escort > the bombers</SubTitle>"), "Escort ");
  EXPECT_EQ(ElementText("<Overview>Take off at 14:30."), "Take off at 14:30.");
  EXPECT_THROW(ElementText("Raid on Douai"), VbError);

  EXPECT_EQ(OverviewPiece("Meet the DH4s over the lines."), "Meet the DH4s over the lines.");
  EXPECT_EQ(OverviewPiece("Land at Izel.</Overview>"), "Land at Izel.");
  EXPECT_EQ(OverviewPiece("</Overview>"), "");
  EXPECT_EQ(OverviewPiece("a > b"), "a ");
  EXPECT_EQ(OverviewPiece("Loadout: 4 x 20lb Cooper"), "You will be flying: Loadout: 4 x 20lb Cooper");
  EXPECT_EQ(OverviewPiece("loadout: none"), "loadout: none");  // the loadout word in its own case only
}

TEST(ScenarioText, ThePlayersUnitLosesItsCopySuffixes) {
  struct Case {
    const char* line;
    const char* craft;
    int payload;
  };
  const Case cases[] = {
      {"<Unit ID=\"9570\" Type=\"Camel_SQ2\" IsPlayer=\"y\" Payload=\"3\" Skill=\"2\"/>", "Camel", 3},
      {"<Unit ID=\"9570\" Type=\"SE5a_Sqd\" IsPlayer=\"y\" Payload=\"0\"/>", "SE5a", 0},
      {"<Unit ID=\"9570\" Type=\"BristolF2B_qc1\" IsPlayer=\"y\" Payload=\"12\"/>", "BristolF2B", 1},
      {"<Unit ID=\"9570\" Type=\"zeppelin\" IsPlayer=\"y\" Payload=\"0\"/>", "zeppelin", 0},
  };
  for (const Case& c : cases) {
    const PlayerUnit unit = PlayerUnitOf(c.line);
    EXPECT_EQ(unit.craft, c.craft) << c.line;
    EXPECT_EQ(unit.payload, c.payload) << c.line;
  }
  EXPECT_THROW(PlayerUnitOf("<Unit ID=\"9570\" Type=\"Camel\" IsPlayer=\"y\" Payload=\"x\"/>"), VbError);
  EXPECT_THROW(PlayerUnitOf("<Unit ID=\"9570\" IsPlayer=\"y\" Type=\"Camel\" Payload=\"1\"/>"), VbError);
}

TEST(ScenarioText, TheFirstWaypointsPositionWithEachOfItsEndings) {
  const char* endings[] = {" Alt=\"1200\"/>", "/>", " FormUp=\"waypoint\"/>"};
  for (const char* end : endings) {
    const std::string line =
        std::string(
            "<Waypoint Type=\"takeoff\" IsWarpable=\"n\" Lat=\"N50*39'12.500&quot;\" Lon=\"E2*31'7&quot;\"") +
        end;
    const WaypointPosition p = WaypointPositionOf(line);
    EXPECT_EQ(p.lat, "N50*39'12.500") << line;
    EXPECT_EQ(p.lon, "E2*31'7") << line;
  }
  EXPECT_THROW(WaypointPositionOf("<Waypoint Type=\"takeoff\" Lat=\"N50*39'12&quot;\" Lon=\"E2*31'7\"/>"),
               VbError);
}

TEST(ScenarioText, DateTimeAndWeatherOfTheParametersLine) {
  const std::string params =
      "<Params Version=\"4.0\" Directive=\"cap\" Date=\"05/12/1917\" Airbase=\"Izel\" Time=\"21:00\" "
      "Weather=\"JDX_Clear Day Spring.xml\" Multiplayer=\"y\"/>";
  const DateTexts date = DateTextsOf(ParamsValue(params, "Date=", "Time="));
  EXPECT_EQ(date.month, "05");
  EXPECT_EQ(date.day, "12");
  EXPECT_EQ(date.year, "1917");
  EXPECT_EQ(HourOf(ParamsValue(params, "Time=", "Weather=")), 21);
  EXPECT_EQ(ParamsValue(params, "Weather=", "Multiplayer="), "JDX_Clear Day Spring.xml");
  EXPECT_EQ(
      ParamsValue("<Params Version=\"4.0\" Weather=\"\" Multiplayer=\"y\"/>", "Weather=", "Multiplayer="),
      "");
  // Out of order or missing attributes are a damaged file.
  EXPECT_THROW(ParamsValue("<Params Time=\"9:00\" Date=\"4/12/1917\"/>", "Date=", "Time="), VbError);
  EXPECT_THROW(DateTextsOf("4-12-1917"), VbError);
  EXPECT_THROW(HourOf("9"), VbError);
  EXPECT_THROW(HourOf("9:xx"), VbError);

  for (const auto& [hour, night] : {std::pair{21, true}, {3, true}, {4, false}, {20, false}})
    EXPECT_EQ(IsNightHour(static_cast<int16_t>(hour)), night) << hour;
  for (const auto& [month, season] : {std::pair{1, "Winter"},
                                      {3, "Winter"},
                                      {4, "Spring"},
                                      {6, "Spring"},
                                      {7, "Summer"},
                                      {9, "Summer"},
                                      {10, "Autumn"},
                                      {12, "Autumn"}})
    EXPECT_EQ(SeasonOfMonth(month), season) << month;
  EXPECT_FALSE(SeasonOfMonth(13));
  EXPECT_FALSE(SeasonOfMonth(0));
}

TEST(ScenarioText, WeatherFilesByTheirShownNames) {
  EXPECT_EQ(WeatherDisplayName("VRTDynamicMissionWeather.xml"), "VRT Dynamic Mission Weather");
  EXPECT_EQ(WeatherDisplayName("JDX_Clear Day Spring.xml"), "JDX Clear Day Spring");
  EXPECT_EQ(WeatherDisplayName("Vrt_Heavy_Rain.xml"), " Heavy Rain");
}

TEST(ScenarioText, TheWeatherValueReplacedOnlyOnLinesWithBothKeys) {
  const std::string start = "Weather=\"", end = " Multiplayer=";
  EXPECT_EQ(PokedLine("<Params Version=\"4.0\" Weather=\"Spring_Good.xml\" Multiplayer=\"y\"/>", start, end,
                      "VRTDynamicMissionWeather.xml"),
            "<Params Version=\"4.0\" Weather=\"VRTDynamicMissionWeather.xml\" Multiplayer=\"y\"/>");
  EXPECT_EQ(PokedLine("<Params Weather=\"\" Multiplayer=\"y\"/>", start, end, "JDX_Fog.xml"),
            "<Params Weather=\"JDX_Fog.xml\" Multiplayer=\"y\"/>");
  EXPECT_FALSE(PokedLine("<Params Weather=\"Spring_Good.xml\" MultiplayerOnly=\"n\"/>", start, end, "x"));
  EXPECT_FALSE(PokedLine("<Params Multiplayer=\"y\"/>", start, end, "x"));
  EXPECT_FALSE(PokedLine("<!-- <Params Weather=\"a.xml\" Multiplayer=\"y\"/> -->", start, end, "x"));
  EXPECT_FALSE(PokedLine("<Params Weather=\"a.xml\" Multiplayer=\"y\"/> /-->", start, end, "x"));
  // The keys are compared in their own letter case.
  EXPECT_FALSE(PokedLine("<Params weather=\"a.xml\" Multiplayer=\"y\"/>", start, end, "x"));
  // Only one quoted value is replaced: an end key before the start key, or attributes run
  // together between them, leave the line as it is (each edit would otherwise grow or cut it).
  EXPECT_FALSE(PokedLine("<Params Multiplayer=\"y\" Weather=\"a.xml\"/>", start, end, "x"));
  EXPECT_FALSE(PokedLine("<Params Weather=\"a.xml\" Time=\"9:00\" Multiplayer=\"y\"/>", start, end, "x"));
  EXPECT_FALSE(PokedLine("<Params Weather=\"a.xml Multiplayer=\"y\"/>", start, end, "x"));
}

// The weather edit of a whole file touches only parameters lines, and a second edit changes
// nothing more; the reading stops at the mission's end as the edit does.
TEST(ScenarioText, TheFilesWeatherEditAndTheReadingAgreeOnTheFile) {
  const std::vector<std::string> file = {
      "<Mission>",
      "<Title>Weather=\"Rain\" Multiplayer= on the Somme</Title>",
      "<SubTitle>Escort</SubTitle>",
      "<Overview>Take off at 14:30.",
      "</Overview>",
      "<Params Version=\"4.0\" Date=\"05/12/1917\" Time=\"14:30\" Weather=\"\" Multiplayer=\"y\"/>",
      "<Unit ID=\"1\" Type=\"Camel_Sqd\" IsPlayer=\"y\" Payload=\"1\"/>",
      "<Waypoint Type=\"takeoff\" Lat=\"N50*17'27&quot;\" Lon=\"E2*40'0&quot;\" Alt=\"100\"/>",
      "</Mission>",
      "after the end",
  };
  const PokedFile once =
      PokedMissionLines(file, "Weather=\"", " Multiplayer=", "VRTDynamicMissionWeather.xml", 5000);
  ASSERT_TRUE(once.closed);
  ASSERT_EQ(once.lines.size(), 9u);
  EXPECT_EQ(once.changed,
            std::vector<std::string>{"<Params Version=\"4.0\" Date=\"05/12/1917\" Time=\"14:30\" "
                                     "Weather=\"VRTDynamicMissionWeather.xml\" Multiplayer=\"y\"/>"});
  EXPECT_EQ(once.lines[1], file[1]);
  const PokedFile twice =
      PokedMissionLines(once.lines, "Weather=\"", " Multiplayer=", "VRTDynamicMissionWeather.xml", 5000);
  EXPECT_EQ(twice.lines, once.lines);

  const ScenarioFile before = ReadScenarioFile(file), after = ReadScenarioFile(once.lines);
  EXPECT_EQ(before.title, "Weather=\"Rain\" Multiplayer= on the Somme");
  EXPECT_EQ(before.weather, "");
  EXPECT_EQ(after.weather, "VRTDynamicMissionWeather.xml");
  ScenarioFile same = after;
  same.weather = before.weather;
  EXPECT_EQ(same, before);
  EXPECT_EQ(before.player.craft, "Camel");
  EXPECT_EQ(before.year, 1917);

  // A waypoint after a "</Mission>" line is not the mission's: the edit would drop it.
  std::vector<std::string> ended = file;
  ended.insert(ended.begin() + 7, "</Mission>");
  EXPECT_TRUE(ReadScenarioFile(ended).damaged);
  EXPECT_FALSE(before.damaged);
}
