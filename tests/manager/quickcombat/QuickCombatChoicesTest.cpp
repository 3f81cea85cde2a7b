#include "manager/quickcombat/QuickCombatChoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/MemorySettingsStore.h"
#include "support/ScratchFolder.h"

using namespace drav::quickcombat;
using drav::settings::kManagerApp;

namespace {

// Every stored choice set away from its first-visit value.
QuickCombatChoices Changed() {
  QuickCombatChoices c;
  c.GEnemyGroundSkillType = 3;
  c.GQCNumWingmen = 10;
  c.GQCEnemyNumWingmen = 11;
  c.GEnemyPilotSkillType = 4;
  c.GPilotSkillType = 1;
  c.LocationList = "Landing";
  c.GFlakSkillType = 0;
  c.GQCTODType = 1;
  c.GQCSituationType = 2;
  c.GQCMissionType = 8;
  c.GQCEnemyNation = "Germany";
  c.GEnemyCraft = "Fokker D.VII";
  c.QCEnemyAltitude = "14500";
  c.GQCEnemyCraftDistance = 20;
  c.GQCEnemyTargetDistance = 1;
  c.GQCPlayerLastNation = "France";
  c.GQCPlayerSelectedCraft = "Spad XIII";
  c.GQCEnemyLastNation = "Germany";
  c.GQCEnemySelectedCraft = "Albatros D.Va";
  return c;
}

void ExpectSame(const QuickCombatChoices& a, const QuickCombatChoices& b) {
  EXPECT_EQ(a.GEnemyGroundSkillType, b.GEnemyGroundSkillType);
  EXPECT_EQ(a.GQCNumWingmen, b.GQCNumWingmen);
  EXPECT_EQ(a.GQCEnemyNumWingmen, b.GQCEnemyNumWingmen);
  EXPECT_EQ(a.GEnemyPilotSkillType, b.GEnemyPilotSkillType);
  EXPECT_EQ(a.GPilotSkillType, b.GPilotSkillType);
  EXPECT_EQ(a.LocationList, b.LocationList);
  EXPECT_EQ(a.GFlakSkillType, b.GFlakSkillType);
  EXPECT_EQ(a.GQCTODType, b.GQCTODType);
  EXPECT_EQ(a.GQCSituationType, b.GQCSituationType);
  EXPECT_EQ(a.GQCMissionType, b.GQCMissionType);
  EXPECT_EQ(a.GQCEnemyNation, b.GQCEnemyNation);
  EXPECT_EQ(a.GEnemyCraft, b.GEnemyCraft);
  EXPECT_EQ(a.QCEnemyAltitude, b.QCEnemyAltitude);
  EXPECT_EQ(a.GQCEnemyCraftDistance, b.GQCEnemyCraftDistance);
  EXPECT_EQ(a.GQCEnemyTargetDistance, b.GQCEnemyTargetDistance);
  EXPECT_EQ(a.GQCPlayerLastNation, b.GQCPlayerLastNation);
  EXPECT_EQ(a.GQCPlayerSelectedCraft, b.GQCPlayerSelectedCraft);
  EXPECT_EQ(a.GQCEnemyLastNation, b.GQCEnemyLastNation);
  EXPECT_EQ(a.GQCEnemySelectedCraft, b.GQCEnemySelectedCraft);
}

std::string Stored(drav::settings::SettingsStore& store, std::string_view key) {
  return store.GetSetting(kManagerApp, "Settings", key, "<missing>");
}

}  // namespace

TEST(QuickCombatChoices, EveryChoiceSurvivesTwoSaveLoadCyclesOnDisk) {
  ScratchFolder folder("qc");
  const QuickCombatChoices changed = Changed();
  {
    drav::settings::IniSettingsStore store(folder.Path());
    ASSERT_TRUE(Save_Settings(store, changed));
  }
  QuickCombatChoices second;
  for (int cycle = 0; cycle < 2; ++cycle) {
    drav::settings::IniSettingsStore store(folder.Path());
    QuickCombatChoices read;
    EXPECT_TRUE(Get_Settings(store, read).empty());
    ExpectSame(read, changed);
    ASSERT_TRUE(Save_Settings(store, read));
    // Distances are stored as whole numbers ("20", not "20.0").
    EXPECT_EQ(Stored(store, "GQCEnemyCraftDistance"), "20");
    EXPECT_EQ(Stored(store, "QCEnemyAltitude"), "14500");
  }
}

TEST(QuickCombatChoices, AnEmptyStoreGivesTheFirstVisitChoices) {
  drav::settings::MemorySettingsStore store;
  QuickCombatChoices read = Changed();
  EXPECT_TRUE(Get_Settings(store, read).empty());
  EXPECT_EQ(read.GQCMissionType, 0);    // Free Flight
  EXPECT_EQ(read.GQCSituationType, 0);  // Head to Head
  EXPECT_EQ(read.GQCNumWingmen, 0);
  EXPECT_EQ(read.GQCEnemyNumWingmen, 1);  // one enemy aircraft
  EXPECT_EQ(read.GEnemyPilotSkillType, 2);
  EXPECT_EQ(read.GPilotSkillType, 2);
  EXPECT_EQ(read.GEnemyGroundSkillType, 1);
  EXPECT_EQ(read.GFlakSkillType, 2);
  EXPECT_EQ(read.GQCTODType, 2);
  EXPECT_EQ(read.LocationList, "2000");
  EXPECT_EQ(read.QCEnemyAltitude, "10000");
  EXPECT_EQ(read.GQCEnemyCraftDistance, 2);
  EXPECT_EQ(read.GQCEnemyTargetDistance, 2);
  EXPECT_EQ(read.GQCEnemyNation, "Britain");
  EXPECT_EQ(read.GEnemyCraft, "SE5a Hispano-Suiza");
  EXPECT_EQ(read.GQCPlayerLastNation, "");
  EXPECT_EQ(read.GQCEnemySelectedCraft, "");
  // Nothing is written by a read.
  EXPECT_TRUE(store.GetAllKeys(kManagerApp, "Settings").empty());
}

TEST(QuickCombatChoices, ADamagedNumberFallsBackToItsFirstVisitValueAlone) {
  drav::settings::MemorySettingsStore store;
  ASSERT_TRUE(Save_Settings(store, Changed()));
  store.SaveSetting(kManagerApp, "Settings", "GQCNumWingmen", "lots");
  store.SaveSetting(kManagerApp, "Settings", "GQCEnemyCraftDistance", "");
  store.SaveSetting(kManagerApp, "Settings", "GPilotSkillType", "99999");
  store.SaveSetting(kManagerApp, "Settings", "LocationList", "");  // a text is taken as it stands
  QuickCombatChoices read;
  const std::vector<std::string> mended = Get_Settings(store, read);
  EXPECT_EQ(mended, (std::vector<std::string>{"GQCNumWingmen", "GPilotSkillType", "GQCEnemyCraftDistance"}));
  EXPECT_EQ(read.GQCNumWingmen, 0);
  EXPECT_EQ(read.GPilotSkillType, 2);
  EXPECT_EQ(read.GQCEnemyCraftDistance, 2);
  EXPECT_EQ(read.LocationList, "");
  EXPECT_EQ(read.GQCEnemyNumWingmen, 11);  // the others as stored
  EXPECT_EQ(read.GQCEnemyTargetDistance, 1);
  // A distance stored as "3" reads back as 3 miles.
  store.SaveSetting(kManagerApp, "Settings", "GQCEnemyCraftDistance", "3");
  Get_Settings(store, read);
  EXPECT_EQ(read.GQCEnemyCraftDistance, 3);
}

TEST(QuickCombatChoices, ListWords) {
  EXPECT_EQ(WingmenWord(0), "None");
  EXPECT_EQ(WingmenWord(10), "Ten");
  EXPECT_EQ(WingmenWord(11), std::nullopt);
  EXPECT_EQ(EnemyWingmenWord(0), std::nullopt);  // the list keeps its text
  EXPECT_EQ(EnemyWingmenWord(1), "None");
  EXPECT_EQ(EnemyWingmenWord(2), "One");
  EXPECT_EQ(EnemyWingmenWord(11), "Ten");
  EXPECT_EQ(EnemyWingmenWord(12), std::nullopt);
  EXPECT_EQ(SkillWord(0), std::nullopt);
  EXPECT_EQ(SkillWord(1), "Rookie");
  EXPECT_EQ(SkillWord(4), "Random");
  EXPECT_EQ(SkillWord(5), std::nullopt);
}

TEST(QuickCombatChoices, FirstVisitOfABritishPilotMeetsAGermanRandomEnemy) {
  QuickCombatChoices c;
  EXPECT_EQ(TakeUpPlayerCraft(c, "Britain", "Sopwith Camel"), "Sopwith Camel");
  EXPECT_EQ(c.GQCPlayerLastNation, "Britain");
  EXPECT_EQ(c.GEnemyCraft, "");  // shown as "A Random Aircraft" by the enemy catalogue
  EXPECT_TRUE(TakeUpEnemyNation(c, "Britain"));
  EXPECT_EQ(c.GQCEnemyNation, "Germany");
  EXPECT_EQ(TakeUpEnemyCraft(c), std::nullopt);
  EXPECT_EQ(c.GQCEnemyLastNation, "Germany");
}

TEST(QuickCombatChoices, StoredCraftAreTakenUpOnlyForTheirNation) {
  QuickCombatChoices c = Changed();  // chosen by a French pilot against Germany
  EXPECT_EQ(TakeUpPlayerCraft(c, "France", "Nieuport 17"), "Spad XIII");
  EXPECT_EQ(c.GEnemyCraft, "Fokker D.VII");
  EXPECT_FALSE(TakeUpEnemyNation(c, "France"));
  EXPECT_EQ(TakeUpEnemyCraft(c), "Albatros D.Va");

  // Another nation's pilot starts from the campaign craft and a random enemy.
  c = Changed();
  EXPECT_EQ(TakeUpPlayerCraft(c, "Britain", "Sopwith Camel"), "Sopwith Camel");
  EXPECT_EQ(c.GQCPlayerSelectedCraft, "");
  EXPECT_EQ(c.GEnemyCraft, "");

  // A German pilot against a German enemy fights Britain; the stored enemy craft is dropped.
  c = Changed();
  EXPECT_TRUE(TakeUpEnemyNation(c, "Germany"));
  EXPECT_EQ(c.GQCEnemyNation, "Britain");
  EXPECT_EQ(c.GQCEnemySelectedCraft, "");
  EXPECT_EQ(c.GEnemyCraft, "");
  EXPECT_EQ(TakeUpEnemyCraft(c), std::nullopt);
  EXPECT_EQ(c.GQCEnemyLastNation, "Britain");

  // An Entente pilot against his own nation fights Germany and keeps the enemy craft name.
  c = Changed();
  c.GQCEnemyNation = "France";
  EXPECT_TRUE(TakeUpEnemyNation(c, "France"));
  EXPECT_EQ(c.GQCEnemyNation, "Germany");
  EXPECT_EQ(c.GQCEnemySelectedCraft, "");
  EXPECT_EQ(c.GEnemyCraft, "Fokker D.VII");

  // Two Entente nations: the enemy becomes Germany and both craft are dropped.
  c = Changed();
  c.GQCEnemyNation = "USA";
  EXPECT_TRUE(TakeUpEnemyNation(c, "Britain"));
  EXPECT_EQ(c.GQCEnemyNation, "Germany");
  EXPECT_EQ(c.GEnemyCraft, "");
}
