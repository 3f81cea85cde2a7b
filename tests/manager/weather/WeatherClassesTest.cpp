#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "manager/weather/WeatherClasses.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;

namespace {

struct ClassFixture : ::testing::Test {
  ScratchFolder folder{"drav-weather-classes"};
  TestAppContext t{folder.Path()};
  WeatherClasses classes{t.ctx};
  std::string weatherDir = (folder.Path() / "Data/Weather").string();
  ClassFixture() {
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    std::filesystem::create_directories(folder.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/tests/manager/weather/fixtures/Weather",
                          folder.Path() / "Data/Weather");
  }
  std::vector<std::string> Names(const std::vector<Category>& categories) {
    std::vector<std::string> names;
    for (const Category& c : categories) names.push_back(c.name + "/" + c.shape + "/" + c.keyword);
    return names;
  }
};

TEST_F(ClassFixture, CategoriesFollowTheSeasonAndMonthLimits) {
  auto winter = classes.GetCategories("Mixed", {"Winter", 2});
  ASSERT_TRUE(winter);
  EXPECT_EQ(Names(*winter), (std::vector<std::string>{"Clear/Random/", "Few/Cells/", "Partial/Cells/",
                                                      "HeavyRain/Cells/{SummerStormsSurround}"}));
  EXPECT_EQ((*winter)[1].weight, 5);
  EXPECT_EQ((*winter)[1].fullName, "Few;5;Win:1to3;Cells");
  ASSERT_EQ(t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(t.dialogs->Shown()[0].text,
            "Invalid Season Month Limitations - will be ignored!: Win ; Partial in class "
            "file: Mixed");
  auto april = classes.GetCategories("Mixed", {"Winter", 4});  // outside Win:1to3
  ASSERT_TRUE(april);
  EXPECT_EQ(april->size(), 3u);
  auto autumn = classes.GetCategories("Mixed", {"Autumn", 10});
  ASSERT_TRUE(autumn);
  EXPECT_EQ(Names(*autumn), (std::vector<std::string>{"Clear/Random/", "Scattered/Random/"}));
  auto ignoring = classes.GetCategories("Mixed", {"Autumn", 10, true});
  ASSERT_TRUE(ignoring);
  EXPECT_EQ(ignoring->size(), 6u);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(ClassFixture, ClassFileFailures) {
  struct Case {
    const char* weatherClass;
    const char* box;  // the first box shown
    const char* fatal;
  } cases[] = {
      {"BadName", "Invalid Category Name!: Scattered Showers in class file: BadName",
       "!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read Weather Class File  Error: "
       "C:\\Data\\Weather\\BadName.txt "
       "Category: Few Number of Category Options Found for current Season Sum: 0"},
      {"Missing", nullptr,
       "!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read Weather Class File  Error: "
       "C:\\Data\\Weather\\Missing.txt "
       "Category: Few Number of Category Options Found for current Season Sum: 0"},
      {"Showers", nullptr,
       "!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read Weather Class File  Error: "
       "C:\\Data\\Weather\\Showers.txt "
       "Number of Categories Found for current Season Sum: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weatherClass);
    TestAppContext fresh{folder.Path()};
    ShellFieldsByHand(fresh.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    WeatherClasses reader{fresh.ctx};
    EXPECT_FALSE(reader.GetCategories(c.weatherClass, {"Summer", 8}, "Few"));
    EXPECT_EQ(fresh.ctx.shell.Shell().GCriticalFileError, -1);
    ASSERT_FALSE(fresh.dialogs->Shown().empty());
    if (c.box) {
      EXPECT_EQ(fresh.dialogs->Shown().front().text, c.box);
    }
    EXPECT_EQ(fresh.dialogs->Shown().back().text, c.fatal);
    ASSERT_EQ(fresh.log->lines.size(), 1u);
    EXPECT_EQ(fresh.log->lines[0], c.fatal);
  }
}

TEST_F(ClassFixture, FileChoiceDrawsAmongTheSectionsOptions) {
  // One option, ".xml" added.
  EXPECT_EQ(classes.WeatherFileName("Mixed", "Clear", "Clear;10;All", "Winter"), "Clear01.xml");
  // A missing group is warned about and dropped; the XML stays.
  EXPECT_EQ(classes.WeatherFileName("Mixed", "Few", "Few;5;Win:1to3;Cells", "Winter"), "FewClouds.xml");
  EXPECT_EQ(t.dialogs->Shown().back().text,
            "!!!! Warning!: Weather Class Group not found in: Mixed Group: MissingGroup.txt");
  // Two options: the second three times as often as the first.
  std::map<std::string, int> counts;
  for (int i = 0; i < 4000; ++i)
    ++counts[*classes.WeatherFileName("Mixed", "Scattered", "Scattered;8;Spr:4to5,Aut:10to11", "Autumn")];
  EXPECT_NEAR(counts["Showers.txt"] / 4000.0, 0.75, 0.03);
  EXPECT_NEAR(counts["Scattered01.xml"] / 4000.0, 0.25, 0.03);
  // Background: never a group, never fog.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(classes.WeatherFileName("Background", "Few", "Few;10", "Summer", true), "Clear01.xml");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  // A section whose only option is a missing group.
  EXPECT_FALSE(classes.WeatherFileName("OnlyMissingGroup", "Clear", "Clear", "Summer"));
  EXPECT_EQ(t.dialogs->Shown()[t.dialogs->Shown().size() - 2].text,
            "No Category Options for: Clear in Weather Class : OnlyMissingGroup.txt");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
}

TEST_F(ClassFixture, GroupFiles) {
  EXPECT_EQ(classes.GroupFiles("Showers.txt"),
            (std::vector<std::string>{"Rain01.xml", "Rain02.xml", "Drizzle01.xml"}));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  for (const char* group : {"TooLarge.txt", "Nowhere.txt", "..\\Showers.txt"}) {
    SCOPED_TRACE(group);
    drav::CriticalFileErrorFlag(t.ctx.shell).Clear();
    EXPECT_FALSE(classes.GroupFiles(group));
    EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
    EXPECT_EQ(t.log->lines.back(), std::string("!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read "
                                               "Weather Group File Error: C:\\Data\\Weather\\") +
                                       group);
  }
}

}  // namespace
