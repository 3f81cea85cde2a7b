// The quick-combat screen's rules without a screen, against figures worked out by hand.

#include "manager/quickcombat/ScreenRules.h"

#include <gtest/gtest.h>

#include "manager/records/LatLonText.h"

using namespace drav::quickcombat;

namespace {

TEST(ScreenRulesTest, LayoutFactorsFollowTheScreenAndTheDensityAtLoad) {
  struct Case {
    int width, height, inner;
    float x, y;
  };
  for (const Case& c : {Case{1280, 1024, 1024, 1.25f, 1.3333334f}, Case{1280, 1024, 1031, 1.0f, 1.0666667f},
                        Case{1280, 1024, 1030, 1.25f, 1.3333334f}, Case{1024, 768, 1024, 1.0f, 1.0f}}) {
    const ScreenScale s = LoadScale(c.width, c.height, c.inner);
    EXPECT_FLOAT_EQ(s.x, c.x) << c.inner;
    EXPECT_FLOAT_EQ(s.y, c.y) << c.inner;
  }
}

TEST(ScreenRulesTest, StartTimeTakesTheMinutesToTheNearestFive) {
  struct Case {
    int16_t hour, minute, wantHour, wantMinute;
  };
  for (const Case& c : {Case{9, 58, 10, 0}, Case{23, 58, 0, 0}, Case{9, 57, 9, 55}, Case{9, 2, 9, 0},
                        Case{9, 3, 9, 5}, Case{9, -4, 9, 0}, Case{14, 30, 14, 30}}) {
    const ClockTime t = StartTime(c.hour, c.minute);
    EXPECT_EQ(t.hour, c.wantHour) << c.hour << ":" << c.minute;
    EXPECT_EQ(t.minute, c.wantMinute) << c.hour << ":" << c.minute;
  }
}

TEST(ScreenRulesTest, PeriodsAndTracerFollowTheCareerDate) {
  struct Case {
    int16_t year, month;
    const char* map;
    const char* ownership;
    bool tracer;
  };
  for (const Case& c : {Case{1914, 9, "1914", "1914", false}, Case{1916, 5, "1916", "1916", false},
                        Case{1916, 6, "1916+6", "1916+6", false}, Case{1917, 5, "1917", "1917+6", false},
                        Case{1917, 6, "1917+6", "1917+6", true}, Case{1918, 1, "1918", "1918", true},
                        Case{1918, 2, "1918+2", "1918+2", true}, Case{1918, 4, "1918+4", "1918+4", true},
                        Case{1918, 8, "1918+6", "1918+6", true}, Case{1918, 9, "1918+9", "1918+9", true},
                        Case{1918, 11, "1918+11", "1918+11", true}}) {
    EXPECT_EQ(MapPeriod(c.year, c.month).value_or("none"), c.map) << c.year << "/" << c.month;
    EXPECT_EQ(OwnershipPeriod(c.year, c.month).value_or("none"), c.ownership) << c.year << "/" << c.month;
    EXPECT_EQ(TracerIssued(c.year, c.month), c.tracer) << c.year << "/" << c.month;
  }
  EXPECT_FALSE(MapPeriod(1919, 3));
  EXPECT_FALSE(MapPeriod(1913, 12));
  EXPECT_FALSE(OwnershipPeriod(1919, 3));
}

TEST(ScreenRulesTest, TypesSetTheScreenUp) {
  struct Case {
    int16_t code;
    const char* name;
    bool enemy, situation, target;
    const char* kind;
  };
  for (const Case& c :
       {Case{0, "Free Flight", false, false, false, "Airfield"},
        Case{1, "Combat Flight", true, true, false, "Airfield"},
        Case{2, "Turkey Shoot", true, false, false, "Airfield"},
        Case{3, "Ground Forces", true, true, true, ""}, Case{4, "Railyards", true, true, true, "Railyard"},
        Case{5, "Observation Balloons", true, true, true, "Balloon"},
        Case{6, "Airfields", true, true, true, "Airfield"}, Case{7, "Over The Lines", true, true, false, ""},
        Case{8, "Factories", true, true, true, "Factory"}}) {
    const auto t = TypeSetUpOf(c.code);
    ASSERT_TRUE(t) << c.code;
    EXPECT_EQ(t->name, c.name);
    EXPECT_EQ(t->enemyEnabled, c.enemy) << c.code;
    EXPECT_EQ(t->situationEnabled, c.situation) << c.code;
    EXPECT_EQ(t->targetDistanceShown, c.target) << c.code;
    EXPECT_EQ(t->targetKind, c.kind) << c.code;
  }
  EXPECT_FALSE(TypeSetUpOf(9));
  EXPECT_FALSE(TypeSetUpOf(-1));
  EXPECT_EQ(RegionPosition("Flanders"), 0);
  EXPECT_EQ(RegionPosition("Denmark"), 7);
  EXPECT_FALSE(RegionPosition("Italy"));
}

TEST(ScreenRulesTest, HeadingUsesTheShortNameForLongDisplayNames) {
  EXPECT_EQ(SquadronHeading(false, "No. 3 Squadron", "3Sqn", "Pilot"), "No. 3 Squadron - Pilot");
  // Twenty characters are too many for the heading.
  EXPECT_EQ(SquadronHeading(false, "No. 100 Squadron RFC", "100Sqn", "Flight Leader"),
            "100Sqn - Flight Leader");
  EXPECT_EQ(SquadronHeading(false, "No. 10 Squadron RFC", "10Sqn", "Pilot"), "No. 10 Squadron RFC - Pilot");
  EXPECT_EQ(SquadronHeading(true, "No. 3 Squadron", "3Sqn", "Pilot"), "In Training");
  EXPECT_EQ(PilotCaption("Lt", "John", "Smith"), "Lt John Smith");
}

TEST(ScreenRulesTest, EnemyNationsAreTheOtherSides) {
  const std::vector<std::string> allied{"Britain", "France", "USA"}, central{"Germany", "Austria"};
  EXPECT_EQ(EnemyNations("Allied", allied, 3, central, 2).names, central);
  EXPECT_EQ(EnemyNations("CP", allied, 3, central, 2).names, allied);
  // A nation missing from the nations file has no side: it meets the Allied nations.
  EXPECT_EQ(EnemyNations("", allied, 2, central, 2).names, (std::vector<std::string>{"Britain", "France"}));
  EXPECT_TRUE(EnemyNations("Allied", allied, 0, central, 0).names.empty());
  const NationList beyond = EnemyNations("CP", allied, 5, central, 2);
  EXPECT_FALSE(beyond.complete);
  EXPECT_EQ(beyond.names, allied);
  EXPECT_TRUE(ShowsEnemyNation("Combat Flight", "Germany"));
  EXPECT_FALSE(ShowsEnemyNation("Free Flight", "Germany"));
  EXPECT_FALSE(ShowsEnemyNation("Combat Flight", "Select"));
  EXPECT_FALSE(ShowsEnemyNation("Combat Flight", "None"));
}

TEST(ScreenRulesTest, SeasonsGiveTheirGroundCoversMonthsAndWeathers) {
  EXPECT_EQ(GroundCoversOf("Winter").entries,
            (std::vector<std::string>{"Snow by Weather", "No Snow", "Light Snow", "Full Snow"}));
  EXPECT_EQ(GroundCoversOf("Autumn").entries,
            (std::vector<std::string>{"Snow by Weather", "No Snow", "Light Snow"}));
  EXPECT_EQ(GroundCoversOf("Summer").entries, std::vector<std::string>{"No Snow in this Season"});
  EXPECT_EQ(GroundCoversOf("Summer").shown, "No Snow in this Season");
  EXPECT_EQ(GroundCoversOf("Monsoon").entries, std::vector<std::string>{"Snow by Weather"});
  EXPECT_EQ(GroundCoversOf("Winter").shown, "Snow by Weather");

  EXPECT_EQ(SeasonMonth("Winter"), 1);
  EXPECT_EQ(SeasonMonth("Spring"), 4);
  EXPECT_EQ(SeasonMonth("Summer"), 7);
  EXPECT_EQ(SeasonMonth("Autumn"), 10);
  EXPECT_FALSE(SeasonMonth("Monsoon"));
  EXPECT_EQ(SeasonTypeOf("Summer"), 0);
  EXPECT_EQ(SeasonTypeOf("Winter"), 1);
  EXPECT_EQ(SeasonTypeOf("Autumn"), 1);
  EXPECT_FALSE(SeasonTypeOf(""));

  EXPECT_EQ(FixedWeathers("Summer"),
            (std::vector<std::string>{"Auto Weather", "Good Weather", "Light Weather", "Reasonable Weather",
                                      "Heavy Weather", "Rainy Weather", "Summer Stormy Weather",
                                      "Morning Foggy Weather"}));
  EXPECT_EQ(FixedWeathers("Winter"),
            (std::vector<std::string>{"Auto Weather", "Good Weather", "Light Weather", "Reasonable Weather",
                                      "Heavy Weather", "Rainy Weather", "Snowy Weather",
                                      "Winter Stormy Weather", "Morning Foggy Weather"}));
}

TEST(ScreenRulesTest, WeatherFilesOfTheSeasonAreOffered) {
  struct Case {
    const char* file;
    const char* season;
    const char* entry;  // nullptr: not offered
  };
  for (const Case& c : {
           Case{"JDX_Summer Haze.xml", "Summer", "Summer Haze"},
           Case{"JDX_Clear Day.xml", "Winter", "Clear Day"},
           Case{"JDX_Clear Day.XML", "Spring", "Clear Day"},
           Case{"JDX_Summer Haze.xml", "Winter", nullptr},
           // The prefix is found in any letter case but removed only as written.
           Case{"jdx_summer rain.xml", "Summer", "jdx_summer rain"},
           Case{"JDX_Vrt_Summer.xml", "Summer", nullptr},
           Case{"JDX_Summer test.xml", "Summer", nullptr},
           Case{"JDX_Summer Box.xml", "Summer", nullptr},
           Case{"JDX_Summer Thick Sky.xml", "Summer", nullptr},
           Case{"JDX_VRTDynamic Summer.xml", "Summer", nullptr},
           Case{"Summer Plain.xml", "Summer", nullptr},
       }) {
    const auto entry = WeatherFileEntry(c.file, c.season);
    if (c.entry == nullptr) {
      EXPECT_FALSE(entry) << c.file;
    } else {
      EXPECT_EQ(entry.value_or("-"), c.entry) << c.file;
    }
  }
  EXPECT_EQ(WeatherChoiceOf("Heavy Weather"), "Heavy Weather");
  EXPECT_EQ(WeatherChoiceOf("Summer Haze"), "JDX_Summer Haze.xml");
  // " Weather" is looked for with its leading space and letter case.
  EXPECT_EQ(WeatherChoiceOf("Stormweather"), "JDX_Stormweather.xml");

  const auto autumnFog = FoggyStartTime("Morning Foggy Weather", "Autumn");
  ASSERT_TRUE(autumnFog);
  EXPECT_EQ(autumnFog->hour, 7);
  EXPECT_EQ(autumnFog->minute, 30);
  const auto summerMist = FoggyStartTime("Misty Morning Flanders", "Summer");
  ASSERT_TRUE(summerMist);
  EXPECT_EQ(summerMist->hour, 5);
  EXPECT_EQ(summerMist->minute, 0);
  EXPECT_FALSE(FoggyStartTime("misty morning", "Summer"));
  EXPECT_FALSE(FoggyStartTime("Good Weather", "Summer"));
}

TEST(ScreenRulesTest, LocationTextsBecomePointsOfTheMap) {
  std::string lat = "N51*57'33.287", lon = "E2*53'01.123";
  LocationPoint p = LocationMapPoint(lat, lon);
  // (55 - 51.959246) / 14 x 8120 and (2.883645 + 7) / 21 x 8140.
  EXPECT_NEAR(p.y, 1763.64, 0.01);
  EXPECT_NEAR(p.x, 3831.09, 0.01);
  lon = "W2*53'01.123";
  EXPECT_NEAR(LocationMapPoint(lat, lon).x, 1595.58, 0.01);
  lon = "w2*53'01.123";
  EXPECT_NEAR(LocationMapPoint(lat, lon).x, 1595.58, 0.01);

  std::string comma = "N50*30'15,500", point = "N50*30'15.500", east = "E0*0'0";
  const double withComma = LocationMapPoint(comma, east).y;
  EXPECT_EQ(comma, "N50*30'15.500");
  EXPECT_DOUBLE_EQ(withComma, LocationMapPoint(point, east).y);
  // 50 degrees 30 minutes 15 seconds: (55 - 50.504167) / 14 x 8120.
  std::string whole = "N50*30'15";
  EXPECT_NEAR(LocationMapPoint(whole, east).y, 2607.58, 0.01);

  std::string bad = "N51", fine = "E2*53'01.123";
  EXPECT_THROW(LocationMapPoint(bad, fine), drav::records::LatLonTextError);
}

TEST(ScreenRulesTest, TheTypeChoosesTheIconAndItsLabels) {
  struct Case {
    const char* type;
    bool sight;
    const char* sprite;
    bool second;
  };
  for (const Case& c :
       {Case{"Free Flight", false, "Airfield.bmp", true}, Case{"Combat Flight", true, "Factory.bmp", true},
        Case{"Turkey Shoot", false, "Airfield.bmp", true}, Case{"Airfields", false, "Airfield.bmp", true},
        Case{"Ground Forces", false, "Troops.bmp", true}, Case{"Railyards", false, "train.bmp", false},
        Case{"Observation Balloons", false, "balloon.bmp", true},
        Case{"Over The Lines", false, "Troops.bmp", false}, Case{"Factories", false, "Factory.bmp", false}}) {
    const LocationIcon icon = LocationIconOf(c.type, c.sight);
    ASSERT_NE(icon.sprite, nullptr) << c.type;
    EXPECT_STREQ(icon.sprite, c.sprite) << c.type;
    EXPECT_EQ(icon.secondLabel, c.second) << c.type;
  }
  EXPECT_EQ(LocationIconOf("Zeppelin Raid", false).sprite, nullptr);
  EXPECT_TRUE(LocationIconOf("Zeppelin Raid", false).secondLabel);
  // Half the length times the character width, halves to even: 5 x 9 / 2 = 22.5 gives 22.
  EXPECT_EQ(LabelShift(5, 9), 22);
  EXPECT_EQ(LabelShift(7, 9), 32);
  EXPECT_EQ(LabelShift(6, 10), 30);
}

}  // namespace
