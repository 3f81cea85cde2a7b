// The workshops' allocation list driven through its labels offscreen: the cycle through the slots in
// use, rows that cannot be changed, and the player's allocation through two dossier saves.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "../records/PilotFixture.h"
#include "ScreenClicks.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/Workshops.h"

using namespace drav::squadrons;

namespace {

void Squadron(GlobalVars& g) {
  const char* models[] = {"", "SE5", "Invalid", "Camel"};
  const char* names[] = {"", "S.E.5", "", "Sopwith Camel"};
  for (std::size_t s = 1; s <= 3; ++s) {
    g.GSquadronCraftSlots[s] = models[s];
    g.GSlotCraftFriendlyName[s] = names[s];
  }
  g.GSlotActive[1] = 6;
  g.GSquadronReserveCount[3] = 2;
  g.GSquadAcesNum = 1;
  g.GSquadAceNames[1] = "Albert";
  g.GSquadAceLastNames[1] = "Ball";
  g.GSquadAceRank[1] = "Captain";
  g.GSquadAceStatus[1] = "In Service";
  g.GSquadAceCraftName[1] = "Nieuport 17";
  g.GSquadAceOwnCraft[1] = -1;
  g.GSquadronPilotsNum = 2;
  for (std::size_t j = 1; j <= 2; ++j) {
    g.GSquadPilotRank[j] = "Lt.";
    g.GSquadPilotFirstName[j] = "First" + std::to_string(j);
    g.GSquadPilotLastName[j] = "Last" + std::to_string(j);
    g.GSquadPilotCraftSlotNum[j] = 0;
    g.GSquadPilotDefaultSlot[j] = "1";
  }
  g.GSquadPilotStatus[1] = "In Service";
  g.GSquadPilotStatus[2] = "Killed In Action";
  g.GPlayerChosenSlot = 0;
  g.GPlayerEffectiveSlot = 1;
  g.GPlayerRankSlot = 1;
}

void ClickLabel(QLabel* label) {
  MoveOver(label);
  QTest::mouseClick(label, Qt::LeftButton);
}

class WorkshopsTest : public PilotFixture {
 protected:
  WorkshopsTest() { EnsureApp(); }
};

}  // namespace

TEST_F(WorkshopsTest, AClickCyclesThroughTheSlotsInUseAndDefault) {
  Squadron(G());
  Workshops shop(app_.ctx);
  shop.Load();
  shop.show();
  const auto& rows = shop.Rows();
  ASSERT_EQ(rows.size(), 5u);  // player, ace, two pilots, note
  EXPECT_EQ(shop.AircraftLabel(0)->text(), "Default: S.E.5");
  EXPECT_EQ(shop.AircraftLabel(1)->text(), "Nieuport 17 (*)");
  EXPECT_FALSE(shop.AircraftLabel(1)->isEnabled());
  EXPECT_FALSE(shop.AircraftLabel(3)->isVisible());  // a pilot killed in action
  EXPECT_EQ(rows[3].name, "Lt. First2 Last2 : Killed In Action");
  EXPECT_EQ(rows[4].name, " Note: Historical Aces and Historical Pilots cannot be changed!");

  std::vector<std::string> seen;
  for (int k = 0; k < 4; ++k) {
    ClickLabel(shop.AircraftLabel(2));
    seen.push_back(shop.AircraftLabel(2)->text().toStdString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"S.E.5", "Sopwith Camel", "Default: S.E.5", "S.E.5"}));
  EXPECT_EQ(G().GSquadPilotCraftSlotNum[1], 1);
  EXPECT_EQ(G().GSquadPilotCraftSlotPrev[1], 0);  // the snapshot the re-check compares with
  ClickLabel(shop.AircraftLabel(1));
  EXPECT_EQ(shop.AircraftLabel(1)->text(), "Nieuport 17 (*)");

  int closed = 0;
  shop.closed = [&closed] { ++closed; };
  Click(shop.Button("Back"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(shop.isVisible());
}

TEST_F(WorkshopsTest, ThePlayersAllocationSurvivesTwoDossierSaves) {
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  Squadron(G());
  Workshops shop(app_.ctx);
  shop.Load();
  shop.show();
  ClickLabel(shop.AircraftLabel(0));
  EXPECT_EQ(shop.AircraftLabel(0)->text(), "S.E.5");
  ClickLabel(shop.AircraftLabel(0));
  EXPECT_EQ(shop.AircraftLabel(0)->text(), "Sopwith Camel");
  EXPECT_EQ(G().GPlayerSlotChanged, -1);
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_TRUE(stats_.SavePilotDossier()) << cycle;
    G().GPlayerChosenSlot = 0;
    ASSERT_TRUE(stats_.GetPilotDossier(1)) << cycle;
    EXPECT_EQ(G().GPlayerChosenSlot, 3) << cycle;
  }
  EXPECT_EQ(ReadDossier(1).at(151), "3");
}

TEST_F(WorkshopsTest, OneSlotForEveryCrewShowsNoList) {
  Squadron(G());
  G().GSquadronSecondType = -1;
  Workshops shop(app_.ctx);
  shop.Load();
  EXPECT_TRUE(shop.Rows().empty());
  EXPECT_FALSE(shop.AircraftLabel(0)->isVisibleTo(&shop));
}

TEST_F(WorkshopsTest, TheInventoryShowsTheSlotsMachines) {
  Squadron(G());
  fs::create_directories(root_.Path() / "Campaigns/CampaignData/Profiles");
  QImage profile(40, 20, QImage::Format_RGB32);
  profile.fill(Qt::darkGreen);
  profile.save(
      QString::fromStdString((root_.Path() / "Campaigns/CampaignData/Profiles/blank_profile.jpg").string()),
      "JPG");
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    forms::SetScreenMetrics(G(), size.width(), size.height());
    Workshops shop(app_.ctx);
    shop.Load();
    shop.show();
    EXPECT_EQ(shop.size(), size);
    EXPECT_EQ(shop.CraftNames[0]->text(), "6 x S.E.5");
    EXPECT_EQ(shop.CraftNames[1]->text(), "2 x Sopwith Camel in Res.");
    EXPECT_FALSE(shop.CraftIcons[0]->pixmap().isNull());
    EXPECT_FALSE(shop.CraftIcons[2]->isVisible());
    EXPECT_EQ(shop.RepairList->text(), "No Machines In Repair");
    EXPECT_EQ(shop.grab().size(), size);
  }
}
