// The quick combat's pickers without a screen: steppers, flight sizes and skills, the formation
// cycle, types and situations, the start-altitude rules, payloads and profile pictures.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "manager/quickcombat/CraftChoice.h"
#include "manager/quickcombat/FlightSizes.h"
#include "manager/quickcombat/FlightTypes.h"
#include "manager/quickcombat/Payloads.h"
#include "manager/quickcombat/Steppers.h"
#include "platform/system/Random.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

constexpr StepDirection kUp = StepDirection::kUp, kDown = StepDirection::kDown;

TEST(QuickCombatSteppers, HourAndMinuteWrap) {
  EXPECT_EQ(StepHour(23, kUp), 0);
  EXPECT_EQ(StepHour(0, kDown), 23);
  EXPECT_EQ(StepHour(9, kUp), 10);
  const MinuteStep up = StepMinute(55, kUp);
  EXPECT_EQ(up.minute, 0);
  EXPECT_TRUE(up.hourStepped);
  const MinuteStep down = StepMinute(0, kDown);
  EXPECT_EQ(down.minute, 55);
  EXPECT_TRUE(down.hourStepped);
  EXPECT_EQ(StepMinute(20, kUp).minute, 25);
  EXPECT_FALSE(StepMinute(20, kUp).hourStepped);
}

TEST(QuickCombatSteppers, AltitudeBoundsCeilingAndWords) {
  struct Case {
    std::string box;
    StepDirection dir;
    double ceiling;
    std::string want;
    bool capped;
  };
  const Case cases[] = {
      {"1500", kDown, 0, "1300", false},    {"1300", kDown, 0, "1200", false},
      {"1200", kDown, 0, "1200", false},    {"18000", kUp, 0, "18000", false},
      {"18000", kUp, 16000, "16000", true}, {"17900", kUp, 0, "18000", false},
      {"2000", kUp, 1000, "1000", true},    {"1000", kDown, 1000, "1200", false},
      {"8000", kUp, 9000, "8200", false},
  };
  for (const Case& c : cases) {
    const auto step = StepAltitude(c.box, c.dir, c.ceiling, std::to_string(static_cast<int>(c.ceiling)));
    ASSERT_TRUE(step) << c.box;
    EXPECT_EQ(step->text, c.want) << c.box;
    EXPECT_EQ(step->capped, c.capped) << c.box;
  }
  for (const char* word : {"Field", "Landing", "Random", "high", ""}) {
    EXPECT_FALSE(StepAltitude(word, kUp, 16000, "16000")) << word;
    EXPECT_FALSE(StepAltitude(word, kDown, 0, "0")) << word;
  }
}

TEST(QuickCombatSteppers, EnemyAltitudeListCapsAtCeiling) {
  EXPECT_EQ(CapEnemyAltitude("14000", 12000), "12000");
  EXPECT_FALSE(CapEnemyAltitude("12000", 12000));
  EXPECT_FALSE(CapEnemyAltitude("Random", 100));
  EXPECT_FALSE(CapEnemyAltitude("14000", 0));
}

TEST(QuickCombatSteppers, DistancesAndLoads) {
  EXPECT_EQ(StepDistance(1, kDown), 1);
  EXPECT_EQ(StepDistance(20, kUp), 20);
  EXPECT_EQ(StepDistance(2.5, kDown), 1.5);
  EXPECT_EQ(StepDistance(1.5, kDown), 1);
  EXPECT_EQ(StepDistance(19.5, kUp), 20);
  EXPECT_EQ(DistanceText(2), "2");
  EXPECT_EQ(DistanceText(2.5), "2.5");

  auto up = StepPercent("100", kUp);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->text, "100");
  EXPECT_EQ(up->percent, 100);
  auto down = StepPercent("5", kDown);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->text, "0");
  EXPECT_EQ(StepPercent("0", kDown)->text, "0");
  EXPECT_EQ(StepPercent("70", kUp)->percent, 75);
  EXPECT_EQ(StepPercent("2.5", kUp)->text, "7.5");
  EXPECT_EQ(StepPercent("2.5", kUp)->percent, 8);
  EXPECT_FALSE(StepPercent("full", kUp));
}

TEST(QuickCombatFlightSizes, WordsGiveTheirNumbers) {
  sys::Random random;
  struct Case {
    SizeList list;
    const char* word;
    int16_t want;
  };
  const Case cases[] = {
      {SizeList::kNumWingmen, "None", 0},
      {SizeList::kNumWingmen, "One", 1},
      {SizeList::kNumWingmen, "Ten", 10},
      {SizeList::kNumEnemyWingmen, "None", 0},
      {SizeList::kNumEnemyWingmen, "One", 2},
      {SizeList::kNumEnemyWingmen, "Ten", 11},
      {SizeList::kTopCoverNumWingmen, "None", 1},
      {SizeList::kTopCoverNumWingmen, "Ten", 11},
      {SizeList::kTopCoverNumEnemyWingmen, "None", 0},
      {SizeList::kTopCoverNumEnemyWingmen, "Three", 4},
      {SizeList::kNumWingmen, "three", 7},  // no word: the value stays
  };
  for (const Case& c : cases) {
    const SizeChoice choice = ChooseFlightSize(c.list, c.word, 7, "", random);
    EXPECT_EQ(choice.value, c.want) << c.word;
    EXPECT_EQ(choice.text, c.word);
    EXPECT_FALSE(choice.refused);
  }
}

TEST(QuickCombatFlightSizes, ZeppelinFliesAlone) {
  sys::Random random;
  for (const char* word : {"Four", "Random"}) {
    const SizeChoice c = ChooseFlightSize(SizeList::kNumEnemyWingmen, word, 5, "ZeppelinL30", random);
    EXPECT_EQ(c.value, 0) << word;
    EXPECT_EQ(c.text, "None");
    EXPECT_TRUE(c.refused);
  }
  const SizeChoice none =
      ChooseFlightSize(SizeList::kTopCoverNumEnemyWingmen, "None", 5, "l30_zeppelin", random);
  EXPECT_EQ(none.value, 0);
  EXPECT_FALSE(none.refused);
  // The player's lists know no zeppelin rule.
  EXPECT_EQ(ChooseFlightSize(SizeList::kNumWingmen, "Four", 0, "Zeppelin", random).value, 4);
}

TEST(QuickCombatFlightSizes, RandomDrawsWithinTheListsRange) {
  EXPECT_EQ(DrawnSize(0.0, 10, 0), 1);
  EXPECT_EQ(DrawnSize(0.95, 10, 0), 10);   // 10.5 goes to the even 10
  EXPECT_EQ(DrawnSize(0.999, 10, 0), 10);  // 10.99 rounds to 11, kept at 10
  EXPECT_EQ(DrawnSize(0.999, 11, 1), 11);
  EXPECT_EQ(DrawnSize(0.05, 10, 0), 2);  // 1.5 goes to 2
  sys::Random random;
  random.Randomize(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const SizeChoice c = ChooseFlightSize(SizeList::kTopCoverNumWingmen, "Random", 0, "", random);
    EXPECT_EQ(c.text, "Random");
    seen.insert(c.value);
  }
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 10);
  EXPECT_EQ(seen.size(), 10u);
}

TEST(QuickCombatFlightSizes, SkillsAndFormations) {
  EXPECT_EQ(SkillOfWord("Rookie"), 1);
  EXPECT_EQ(SkillOfWord("Random"), 4);
  EXPECT_FALSE(SkillOfWord("ace"));

  EXPECT_EQ(FormationPicturePath("C:\\Data\\", "Britain", "Chevron"),
            "C:\\Data\\Nations\\Formations\\Britain_Chevron.bmp");
}

TEST(QuickCombatFlightTypes, CodesAndSituations) {
  EXPECT_EQ(FlightTypeCode("Over The Lines"), 7);
  EXPECT_EQ(FlightTypeCode("Factories"), 8);
  EXPECT_FALSE(FlightTypeCode("free flight"));
  int withTargetDistance = 0;
  for (const FlightType& t : FlightTypes()) withTargetDistance += t.targetType;
  EXPECT_EQ(withTargetDistance, 5);

  const auto air = SituationsFor("Turkey Shoot", "England", "Britain");
  ASSERT_TRUE(air);
  EXPECT_EQ(air->entries, (std::vector<std::string>{"Head to Head", "Advantage", "Disadvantage"}));
  EXPECT_EQ(air->selected, 0);
  const auto home = SituationsFor("Railyards", "England", "Britain");
  EXPECT_EQ(home->entries, (std::vector<std::string>{"Attack", "Defend", "Reccy"}));
  EXPECT_EQ(home->selected, 1);
  EXPECT_EQ(SituationsFor("Railyards", "Flanders", "Britain")->selected, 0);
  EXPECT_EQ(SituationsFor("Railyards", "England", "France")->selected, 0);
  EXPECT_EQ(SituationsFor("Observation Balloons", "Flanders", "Germany")->entries,
            (std::vector<std::string>{"Attack", "Defend"}));
  EXPECT_FALSE(SituationsFor("", "Flanders", "Germany"));

  EXPECT_EQ(SituationCode("Advantage"), 1);
  EXPECT_FALSE(SituationCode("Attack"));
  EXPECT_TRUE(ShowsTargetToAttack("Reccy"));
  EXPECT_FALSE(ShowsTargetToAttack("Defend"));
}

TEST(QuickCombatFlightTypes, TargetPicturesFollowThePlayersSide) {
  EXPECT_EQ(TargetPicture("Airfields", false, "Germany"), "Profiles\\g_airfield_M.jpg");
  EXPECT_EQ(TargetPicture("Airfields", true, "Germany"), "Profiles\\a_airfield_M.jpg");
  EXPECT_EQ(TargetPicture("Airfields", false, "France"), "Profiles\\a_airfield_M.jpg");
  EXPECT_EQ(TargetPicture("Airfields", true, "France"), "Profiles\\g_airfield_M.jpg");
  EXPECT_EQ(TargetPicture("Factories", true, "Britain"), "Profiles\\g_town_M.jpg");
  EXPECT_EQ(TargetPicture("Observation Balloons", false, "USA"), "Profiles\\a_obs_balloon_M.jpg");
  EXPECT_EQ(TargetPicture("Combat Flight", true, "USA"), "");
}

TEST(QuickCombatStartAltitude, RulesByTypeSituationSightAndCeiling) {
  struct Case {
    std::string type, situation, start;
    bool sight;
    double ceiling;
    std::string want;
    int sounds;
  };
  const Case cases[] = {
      {"Free Flight", "Head to Head", "Field", false, 0, "Field", 0},
      {"Combat Flight", "Head to Head", "Field", false, 0, "Field", 0},
      {"Turkey Shoot", "Head to Head", "Field", false, 0, "Field", 0},
      {"Ground Forces", "Attack", "Field", false, 0, "1500", 1},
      {"Airfields", "Defend", "Field", false, 0, "Field", 0},
      {"Airfields", "Attack", "Field", false, 0, "1500", 1},
      {"Free Flight", "Head to Head", "Field", true, 0, "1500", 1},
      {"Free Flight", "Head to Head", "Landing", false, 0, "Landing", 0},
      {"Combat Flight", "Head to Head", "Landing", false, 0, "Landing", 0},
      {"Turkey Shoot", "Head to Head", "Landing", false, 0, "1500", 1},
      {"Free Flight", "Head to Head", "12000", false, 9000, "9000", 1},
      {"Free Flight", "Head to Head", "8000", false, 9000, "8000", 0},
      {"Free Flight", "Head to Head", "12000", false, 0, "12000", 0},
      {"Free Flight", "Head to Head", "Random", false, 100, "Random", 0},
      {"Free Flight", "Head to Head", "high", false, 100, "high", 0},
      // The fallback itself above the ceiling: the nested run caps it.
      {"Railyards", "Attack", "Field", false, 1000, "1000", 2},
  };
  for (const Case& c : cases) {
    StartAltitudeInputs in{c.type, c.situation, c.sight, c.ceiling,
                           std::to_string(static_cast<int>(c.ceiling))};
    std::string text = c.start;
    EXPECT_EQ(ApplyStartAltitudeRules(in, text), c.sounds) << c.type << " " << c.start;
    EXPECT_EQ(text, c.want) << c.type << " " << c.start;
  }
}

TEST(QuickCombatStartAltitude, TypeCorrections) {
  EXPECT_FALSE(TypeMovesStart("Free Flight", "Field", ""));
  EXPECT_TRUE(TypeMovesStart("Combat Flight", "Field", ""));
  EXPECT_FALSE(TypeMovesStart("Combat Flight", "Landing", ""));
  EXPECT_TRUE(TypeMovesStart("Factories", "Landing", ""));
  EXPECT_FALSE(TypeMovesStart("Airfields", "Field", "Defend"));
  EXPECT_TRUE(TypeMovesStart("Airfields", "Field", "Attack"));
  EXPECT_FALSE(TypeMovesStart("Railyards", "2000", "Attack"));
}

CraftFound Loadouts(int16_t a, int16_t b, std::vector<std::pair<int, std::string>> more) {
  CraftFound f;
  f.loadoutA = a;
  f.loadoutB = b;
  if (a > 0) f.loadouts.names[1] = "Bombs 4x112lb";
  if (b > 0) f.loadouts.names[2] = "Flares";
  for (const auto& [slot, name] : more) {
    f.loadouts.ids[static_cast<std::size_t>(slot)] = static_cast<int16_t>(slot + 10);
    f.loadouts.names[static_cast<std::size_t>(slot)] = name;
  }
  return f;
}

TEST(QuickCombatPayloads, ListsOfferTheirSlots) {
  const PayloadListFill none = FillPayloadList(SlotsOf(Loadouts(0, 0, {})), kPlayerPayloadSlots);
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(none.text, "");
  EXPECT_FALSE(none.enabled);

  const PayloadListFill equipment =
      FillPayloadList(SlotsOf(Loadouts(0, 0, {{3, "Camera"}})), kPlayerPayloadSlots);
  EXPECT_EQ(equipment.entries, std::vector<std::string>{"Camera"});
  EXPECT_EQ(equipment.text, "None");
  EXPECT_TRUE(equipment.enabled);

  const PayloadListFill mixed = FillPayloadList(SlotsOf(Loadouts(2, 0, {{4, "Radio"}})), kPlayerPayloadSlots);
  EXPECT_EQ(mixed.entries, (std::vector<std::string>{"Bombs 4x112lb", "Radio", "None"}));

  const PayloadSlots late = SlotsOf(Loadouts(0, 0, {{7, "Bombs A"}, {8, "Bombs B"}, {9, "Bombs C"}}));
  EXPECT_EQ(FillPayloadList(late, kEnemyPayloadSlots).entries, std::vector<std::string>{"Bombs A"});
  EXPECT_EQ(FillPayloadList(late, kPlayerPayloadSlots).entries.size(), 3u);
}

TEST(QuickCombatPayloads, ChoicesSetCodesAndEquipment) {
  const PayloadSlots slots =
      SlotsOf(Loadouts(2, 3, {{4, "Camera Mk2"}, {5, "Wireless radio"}, {6, "NoteBook"}}));
  const PlayerPayload camera = ChoosePlayerPayload(slots, "Camera Mk2");
  EXPECT_EQ(camera.loadout, 14);
  EXPECT_EQ(camera.carryCamera, -1);
  EXPECT_EQ(camera.carryRadio, 0);
  EXPECT_EQ(ChoosePlayerPayload(slots, "Wireless radio").carryRadio, -1);
  EXPECT_EQ(ChoosePlayerPayload(slots, "NoteBook").carryNotebook, -1);
  const PlayerPayload bombs = ChoosePlayerPayload(slots, "Bombs 4x112lb");
  EXPECT_EQ(bombs.loadout, 2);
  EXPECT_EQ(bombs.carryCamera, 0);
  const PlayerPayload none = ChoosePlayerPayload(slots, "None");
  EXPECT_EQ(none.loadout, 0);
  EXPECT_EQ(none.carryCamera, 0);
  EXPECT_EQ(ChoosePlayerPayload(slots, "typed").loadout, 0);

  EXPECT_EQ(ChooseEnemyPayload(slots, "Flares", 0), 3);
  EXPECT_EQ(ChooseEnemyPayload(slots, "None", 3), 0);
  EXPECT_EQ(ChooseEnemyPayload(slots, "typed", 3), 3);
}

TEST(QuickCombatCraftChoice, ProfilePicturesAndCeilingCap) {
  std::set<std::string> files = {"C:\\D\\Profiles\\Camel_M.jpg", "C:\\D\\Profiles\\blank_profile.jpg",
                                 "C:\\D\\Profiles\\Random.jpg"};
  const auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  EXPECT_EQ(ProfilePicturePath("C:\\D\\", "Camel", false, exists), "C:\\D\\Profiles\\Camel_M.jpg");
  EXPECT_EQ(ProfilePicturePath("C:\\D\\", "Pup", false, exists), "C:\\D\\Profiles\\blank_profile.jpg");
  EXPECT_EQ(ProfilePicturePath("C:\\D\\", "a random craft", true, exists), "C:\\D\\Profiles\\Random.jpg");
  EXPECT_EQ(ProfilePicturePath("C:\\D\\", "Random", false, exists), "C:\\D\\Profiles\\blank_profile.jpg");
  EXPECT_EQ(TargetPicturePath("C:\\D\\", "Profiles\\g_town_M.jpg", exists),
            "C:\\D\\Profiles\\blank_profile.jpg");
  files.erase("C:\\D\\Profiles\\blank_profile.jpg");
  EXPECT_FALSE(ProfilePicturePath("C:\\D\\", "Pup", false, exists));

  EXPECT_EQ(CapStartAltitude("14000", 12000, "12000"), "12000");
  EXPECT_FALSE(CapStartAltitude("Field", 12000, "12000"));
  EXPECT_FALSE(CapStartAltitude("14000", 0, "0"));
  EXPECT_FALSE(CapStartAltitude("10000", 12000, "12000"));
}

}  // namespace
