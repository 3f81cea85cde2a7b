// The quick-combat screen's pickers driven through the real form: the type, situation, region and
// location lists over the sample campaign's target lists, the steppers, the flight sizes, the
// toggles, the payload list and the formation picker.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PickersWorld.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/quickcombat/FormationPicker.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/shell/forms/Screenstretch.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {
namespace {

class PickersScreenTest : public ::testing::Test, protected PickersWorld {
 protected:
  void SetUp() override {
    screen = std::make_unique<VRTQuickCombat>(t.ctx, QuickCombatStateOf(t.G()), form, hooks,
                                              PickersFor(t.ctx, &pickers));
  }
  int Clicks(const char* wav) const {
    int n = 0;
    for (const auto& p : t.sound->PlayedSounds())
      if (p.path.find(wav) != std::string::npos) ++n;
    return n;
  }
  std::unique_ptr<VRTQuickCombat> screen;
  QuickCombatPickers* pickers = nullptr;
};

TEST_F(PickersScreenTest, ChoosingATypeFillsSituationsAndPlacesOnTheForm) {
  screen->RegionList->Select(0);
  screen->LocationList->SetText("Field");
  screen->QCType->Select(4);  // Railyards
  EXPECT_EQ(t.G().QuickCombat().GQCChoices.GQCMissionType, 4);
  EXPECT_EQ(screen->LocationList->Text(), "1500");
  EXPECT_EQ(screen->SituationList->Items(), (std::vector<std::string>{"Attack", "Defend", "Reccy"}));
  EXPECT_EQ(screen->SituationList->Text(), "Attack");
  EXPECT_EQ(screen->AirfieldList->Items(),
            (std::vector<std::string>{"Bahnhof Roulers", "Bahnhof Courtrai", "Bahnhof Menin"}));
  EXPECT_EQ(screen->AirfieldList->Text(), "Bahnhof Roulers");
  EXPECT_EQ(screen->FacilityStatus->text().toStdString(), "German Railyard");
  EXPECT_FALSE(screen->TargetDistanceDisplay->isHidden());
  EXPECT_EQ(t.G().Picks().GQCLocation, "Bahnhof Roulers");

  // The user picks "Defend": the player's own railyards.
  screen->SituationList->Select(1);
  EXPECT_EQ(screen->AirfieldList->Items().size(), 2u);

  // The enemy top cover switched on offers its filters; Free Flight takes them away again.
  screen->Button("EnemyNoTopCover")->clicked();
  EXPECT_TRUE(screen->EnemyCoverYearFilterList->isEnabled());
  screen->QCType->Select(0);  // Free Flight
  EXPECT_FALSE(screen->EnemyAircraftList->isEnabled());
  EXPECT_FALSE(screen->EnemyCoverAircraftList->isEnabled());
  EXPECT_FALSE(screen->EnemyCoverYearFilterList->isEnabled());
  EXPECT_FALSE(screen->EnemyCoverTypeFilterList->isEnabled());
  EXPECT_FALSE(screen->SituationList->isEnabled());
  EXPECT_TRUE(screen->TargetDistanceDisplay->isHidden());
  EXPECT_EQ(screen->AirfieldList->Text(), "Estree Blanche");
}

TEST_F(PickersScreenTest, SteppersMoveTheirBoxes) {
  t.G().ChooseStartTime(23, 55);
  screen->MinuteUp->click();
  EXPECT_EQ(screen->Minute->text(), "0");
  EXPECT_EQ(screen->Hour->text(), "0");
  EXPECT_EQ(Clicks("button1.wav"), 2);

  screen->LocationList->SetText("1500");
  auto* down = screen->findChild<QToolButton*>("PlayerAltDn");
  ASSERT_NE(down, nullptr);
  down->click();
  down->click();
  down->click();
  EXPECT_EQ(screen->LocationList->Text(), "1200");
  SquadronFieldsByHand(t.G()).GPlayerCraftCeiling = 16000;
  screen->LocationList->SetText("18000");
  screen->findChild<QToolButton*>("PlayerAltUp")->click();
  EXPECT_EQ(screen->LocationList->Text(), "16000");
  EXPECT_EQ(Clicks("button2.wav"), 1);

  drav::quickcombat::TakeChoices(t.G(), [&](auto& ch) { ch.GQCEnemyCraftDistance = 20; });
  screen->EnemyDistanceUp->click();
  EXPECT_EQ(screen->EnemyDistanceDisplay->text(), "20");
  screen->FuelPercent->setText("5");
  screen->FuelPercentDn->click();
  EXPECT_EQ(screen->FuelPercent->text(), "0");
  EXPECT_EQ(t.G().QuickCombat().GQCFuelPct, 0);
}

TEST_F(PickersScreenTest, SizesSkillsAndToggles) {
  screen->NumEnemyWingmen->Select(3);  // "Four"
  EXPECT_EQ(t.G().QuickCombat().GQCChoices.GQCEnemyNumWingmen, 5);
  screen->TopCoverNumWingmen->Select(10);  // "None"
  EXPECT_EQ(t.G().QuickCombat().GQCTopCoverNumWingmen, 1);
  screen->EnemyPilotSkillList->Select(2);
  EXPECT_EQ(t.G().QuickCombat().GQCChoices.GEnemyPilotSkillType, 3);

  screen->Button("FriendlyNoTopCover")->clicked();
  EXPECT_TRUE(screen->Button("FriendlyTopCover")->Offered());
  EXPECT_FALSE(screen->Button("FriendlyNoTopCover")->Offered());
  EXPECT_EQ(screen->TopCoverNumWingmen->Text(), "Three");
  EXPECT_EQ(t.G().QuickCombat().GQCTopCoverNumWingmen, 4);
  screen->Button("FriendlyTopCover")->clicked();
  EXPECT_EQ(screen->TopCoverNumWingmen->Text(), "None");
  EXPECT_EQ(t.G().QuickCombat().GQCTopCoverNumWingmen, 1);

  screen->QCType->SetText("Free Flight");
  screen->Button("EnemyNoTopCover")->clicked();
  EXPECT_FALSE(screen->Button("EnemyTopCover")->Offered());
  EXPECT_EQ(t.G().QuickCombat().GQCTopCoverNumEnemyWingmen, 1);
  EXPECT_EQ(Clicks("button2.wav"), 1);

  hooks.OutcomesEasy = [] { return true; };
  screen->Button("PilotDies")->clicked();
  EXPECT_EQ(t.G().QuickCombat().GScenarioPilotNeverDies, -1);
  screen->Button("PilotNeverDies")->clicked();
  EXPECT_EQ(t.G().QuickCombat().GScenarioPilotNeverDies, -1);
  EXPECT_FALSE(t.dialogs->Shown().empty());

  t.G().SetMessageShowing(true);
  const int before = Clicks("button1.wav");
  screen->Button("IncendiaryOff")->clicked();
  EXPECT_EQ(t.G().Campaign().GIncendiaryAmmo, -1);
  EXPECT_EQ(Clicks("button1.wav"), before);
}

// A stored enemy of a craft the host no longer holds is shown, and flown, as a random one; a stored
// craft the host holds stays chosen.
TEST_F(PickersScreenTest, AStoredEnemyTheHostLacksIsDrawnAtRandom) {
  GlobalVars& g = t.G();
  screen->NationsList->SetText("Britain");
  drav::quickcombat::TakeChoices(g, [&](auto& ch) { ch.GEnemyCraft = "Sopwith Camel"; });
  pickers->FillEnemyCraftList();
  EXPECT_EQ(screen->EnemyAircraftList->Text(), "Sopwith Camel");

  // A listing of the host's craft without the Camel.
  std::vector<std::string> kept;
  for (int i = 0; i < g.Installation().GCraftInstalledNum; ++i)
    kept.push_back(g.Installation().GCraftInstalledList[i] == "Camel"
                       ? "gone"
                       : g.Installation().GCraftInstalledList[i]);
  g.ForgetInstalledCraft();
  for (const std::string& craft : kept) g.AddInstalledCraft(craft);
  pickers->FillEnemyCraftList();
  EXPECT_EQ(screen->EnemyAircraftList->Text(), "A Random Aircraft");
  EXPECT_EQ(g.QuickCombat().GQCChoices.GEnemyCraft, "A Random Aircraft");
  const auto items = screen->EnemyAircraftList->Items();
  EXPECT_EQ(std::find(items.begin(), items.end(), "Sopwith Camel"), items.end());
}

TEST_F(PickersScreenTest, ChoosingTheOwnCraftLooksItUpAndOffersItsPayloads) {
  GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GCraftFriendlyName = "Sopwith Pup";
  pickers->FillPlayerCraftLists();
  const std::vector<std::string> own = screen->AircraftList->Items();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(screen->AircraftList->Text(), "Sopwith Pup");
  const auto camel = std::find(own.begin(), own.end(), "Sopwith Camel");
  ASSERT_NE(camel, own.end());

  g.ChoosePlayerLoadout(7);
  screen->LocationList->SetText("18000");
  screen->AircraftList->Select(static_cast<int>(camel - own.begin()));
  EXPECT_EQ(g.Squadron().GCraftFriendlyName, "Sopwith Camel");
  EXPECT_EQ(g.QuickCombat().GQCChoices.GQCPlayerSelectedCraft, "Sopwith Camel");
  EXPECT_EQ(g.Picks().GPlayerCraftModelName, "Camel");
  EXPECT_EQ(g.Squadron().GPlayerCraftEngineType, "Rotary");  // the flight's intro sounds are the rotary's
  EXPECT_EQ(g.Plan().GPlayerLoadout[0], 0);
  // The record's ceilings are 19000 and 16000 feet: the smaller caps the start.
  EXPECT_EQ(g.Squadron().GPlayerCraftCeiling, 16000);
  EXPECT_EQ(screen->LocationList->Text(), "16000");
  EXPECT_EQ(screen->PayloadList->Items(), (std::vector<std::string>{"Cooper Bombs 4x20lb", "None"}));
  EXPECT_EQ(screen->PayloadList->Text(), "None");
  EXPECT_TRUE(screen->PayloadList->isEnabled());
  screen->PayloadList->Select(0);
  EXPECT_EQ(g.Plan().GPlayerLoadout[0], 1);
  EXPECT_EQ(g.Picks().GPayloadIdx, 1);
  // The blank profile stands in for the missing picture.
  EXPECT_FALSE(screen->PlayerCraftProfile->pixmap().isNull());
  EXPECT_EQ(screen->PlayerIconLabel->text(), "Sopwith Camel");

  // The top cover's look-up leaves the shared ceiling at the record's first figure, never lowered.
  const std::vector<std::string> cover = screen->CoverAircraftList->Items();
  const auto coverCamel = std::find(cover.begin(), cover.end(), "Sopwith Camel");
  ASSERT_NE(coverCamel, cover.end());
  screen->CoverAircraftList->Select(static_cast<int>(coverCamel - cover.begin()));
  EXPECT_EQ(g.Picks().GQCPlayerCoverCraftModel, "Camel");
  EXPECT_EQ(g.Squadron().GPlayerCraftCeiling, 19000);

  // An inline-engined machine flies to the inline engine's intro sounds.
  const auto se5a = std::find(own.begin(), own.end(), "S.E.5a");
  ASSERT_NE(se5a, own.end());
  screen->AircraftList->Select(static_cast<int>(se5a - own.begin()));
  EXPECT_EQ(g.Picks().GPlayerCraftModelName, "SE5a");
  EXPECT_EQ(g.Squadron().GPlayerCraftEngineType, "Inline");

  // A craft the record file does not hold is reported, and the last craft's payloads go.
  screen->AircraftList->SetText("Sopwith Dolphin");
  screen->AircraftList->click();
  EXPECT_EQ(g.Shell().GCriticalFileError, -1);
  EXPECT_TRUE(screen->PayloadList->Items().empty());
  EXPECT_FALSE(screen->PayloadList->isEnabled());
  EXPECT_EQ(g.Squadron().GPlayerCraftLoadoutA, 0);
}

// With no enemy nation chosen the enemy lists keep what they show; only their names are forgotten.
TEST_F(PickersScreenTest, NoEnemyNationLeavesTheEnemyListsAsTheyWere) {
  screen->NationsList->SetText("Britain");
  pickers->FillEnemyCraftList();
  pickers->FillEnemyCoverCraftList();
  const std::vector<std::string> enemy = screen->EnemyAircraftList->Items();
  const std::vector<std::string> cover = screen->EnemyCoverAircraftList->Items();
  const std::string shown = screen->EnemyCoverAircraftList->Text();
  ASSERT_FALSE(enemy.empty());
  ASSERT_FALSE(pickers->EnemyCraftNames().empty());

  screen->NationsList->SetText("");
  pickers->FillEnemyCraftList();
  pickers->FillEnemyCoverCraftList();
  EXPECT_EQ(screen->EnemyAircraftList->Items(), enemy);
  EXPECT_EQ(screen->EnemyCoverAircraftList->Items(), cover);
  EXPECT_EQ(screen->EnemyAircraftList->Text(), "A Random Aircraft");
  EXPECT_EQ(screen->EnemyCoverAircraftList->Text(), shown);
  EXPECT_TRUE(pickers->EnemyCraftNames().empty());
  EXPECT_TRUE(pickers->EnemyCoverCraftNames().empty());
}

// A nation without an aircraft file: the fills break off and choose no shown text.
TEST_F(PickersScreenTest, AnEnemyFillThatBreaksOffShowsNoChoice) {
  GlobalVars& g = t.G();
  drav::quickcombat::TakeChoices(g, [&](auto& ch) { ch.GEnemyCraft = ""; });
  screen->NationsList->SetText("Atlantis");
  pickers->FillEnemyCraftList();
  pickers->FillEnemyCoverCraftList();
  EXPECT_TRUE(screen->EnemyAircraftList->Items().empty());
  EXPECT_EQ(screen->EnemyAircraftList->Text(), "");
  EXPECT_EQ(screen->EnemyCoverAircraftList->Text(), "");
  EXPECT_EQ(g.QuickCombat().GQCChoices.GEnemyCraft, "");
}

// The year list's last word lifts the filter again: the own list is whole once more.
TEST_F(PickersScreenTest, TheYearListsAllPutsBackEveryYearsCraft) {
  pickers->FillPlayerCraftLists();
  const std::vector<std::string> every = screen->AircraftList->Items();
  ASSERT_EQ(screen->FilterListPlayer->Text(), "All");
  screen->FilterListPlayer->Select(3);  // "1915"
  EXPECT_EQ(form.PlayerYearFilter, 1915);
  EXPECT_LT(screen->AircraftList->Items().size(), every.size());
  screen->FilterListPlayer->Select(4);  // "All"
  EXPECT_EQ(screen->FilterListPlayer->Text(), "All");
  EXPECT_EQ(form.PlayerYearFilter, 0);
  EXPECT_EQ(screen->AircraftList->Items(), every);
}

TEST_F(PickersScreenTest, ACraftPictureOpensItsDataSheetButARandomEnemyHasNone) {
  GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GCraftFriendlyName = "Sopwith Pup";
  pickers->FillPlayerCraftLists();
  const std::vector<std::string> own = screen->AircraftList->Items();
  screen->AircraftList->Select(
      static_cast<int>(std::find(own.begin(), own.end(), "Sopwith Camel") - own.begin()));
  ASSERT_EQ(g.Picks().GPlayerCraftModelName, "Camel");
  const auto openSheets = [this] {
    std::vector<pilots::AircraftSheet*> open;
    for (auto* sheet : screen->findChildren<pilots::AircraftSheet*>())
      if (sheet->isVisible()) open.push_back(sheet);
    return open;
  };
  const int clicks = Clicks("button1.wav");
  QTest::mouseClick(screen->PlayerCraftProfile, Qt::LeftButton);
  ASSERT_EQ(openSheets().size(), 1u);
  EXPECT_NE(openSheets().front()->Logic().View().name.find("Camel"), std::string::npos)
      << openSheets().front()->Logic().View().name;
  EXPECT_EQ(Clicks("button1.wav"), clicks + 1);
  // A second picture click replaces the sheet: one stays open.
  QTest::mouseClick(screen->PlayerCraftProfile, Qt::LeftButton);
  EXPECT_EQ(openSheets().size(), 1u);

  for (auto* sheet : openSheets()) sheet->close();
  screen->EnemyAircraftList->SetText("A Random Aircraft");
  QTest::mouseClick(screen->EnemyCraftProfile, Qt::LeftButton);
  EXPECT_TRUE(openSheets().empty());
  EXPECT_EQ(Clicks("button2.wav"), 1);
  EXPECT_EQ(Clicks("button1.wav"), clicks + 2);
}

TEST_F(PickersScreenTest, FormationPickerCyclesTheVariable) {
  std::string own = "Chevron", enemy = "Vic";
  pickers->UseFormations(own, enemy,
                         [&](bool isEnemy, std::string f) { (isEnemy ? enemy : own) = std::move(f); });
  Picture("Nations/Formations/Britain_Chevron.bmp", 40, 30);
  Picture("Nations/Formations/Britain_Diamond.bmp", 40, 30);
  screen->Button("FormationType")->clicked();
  auto* picker = static_cast<FormationPicker*>(screen->findChild<QWidget*>("VRTFormationType"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->FormationType->text(), "Chevron");
  picker->FormationChange->clicked();
  EXPECT_EQ(own, "Diamond");
  EXPECT_EQ(picker->FormationType->text(), "Diamond");
  picker->FormationChange->clicked();  // "Vic" has no picture here
  EXPECT_EQ(own, "Vic");
  EXPECT_EQ(t.dialogs->Last().text.rfind("Display Player Nation Formation Setting Error: File Missing: ", 0),
            0u);
  picker->Close2->clicked();
}

}  // namespace
}  // namespace drav::quickcombat
