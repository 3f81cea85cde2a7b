// The dossier and the squadron's load share their state: what the dossier load fills, the squadron
// load reads, and what the squadron load and the roster change, the dossier save keeps.

#include <gtest/gtest.h>

#include "PilotFixture.h"
#include "SquadronFixture.h"
#include "manager/records/SquadronHub.h"

namespace {

// The sample pilot in the whole sample world, with the hub's squadron procedures beside his dossier.
class DossierAndSquadron : public PilotFixture {
 protected:
  DossierAndSquadron() : hub_(app_.ctx, squadronNeighbours_) {
    layOutSampleWorld(root_ / "Campaigns/CampaignData");
    // Options that other screens set before the hub's first load.
    g().GHistoricalOps[0] = -1;
    g().GCampaignAirActivity = 5;
    g().GAllAcesOn = -1;
    g().GFirstCampaignEntry = -1;
  }

  void hubRefresh() {
    hub_.SquadronData();
    ASSERT_EQ(g().GSquadronFileError, 0);
    ASSERT_EQ(g().GCriticalFileError, 0);
    hub_.SquadronPilots();
  }

  RecordingSquadronNeighbours squadronNeighbours_;
  drav::records::SquadronHub hub_;
};

TEST_F(DossierAndSquadron, SquadronLoadSeesTheDossierAndTheSaveKeepsWhatItChanged) {
  std::vector<std::string> lines = sample_;
  lines[101] = "SE5a;SE5;";  // two machines in the workshop
  // The squadron's history flies the S.E.5 in slot 3 alone on the pilot's date.
  lines[144] = "0;IdenticalAsSlot3";
  lines[147] = "0;IdenticalAsSlot3";
  writeDossier(1, lines);
  ASSERT_TRUE(stats_.GetPilotDossier(1));
  ASSERT_EQ(g().GRepairCraftCount, 2);
  hubRefresh();

  // Slots 10;SE5a 0 4;SE5, reserves 2;SE5a 0 0;SE5: the balancing moves machines between a slot's
  // strength and its reserve, never out of the slot.
  const int held[] = {0, 12, 0, 4};
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(g().GSquadronCraftCount[k] + g().GSquadronReserveCount[k], held[k]) << "slot " << k;
  EXPECT_EQ(g().GSquadCraftAvailableTotal + g().GSquadCraftReserveTotal, 16);
  EXPECT_EQ(hub_.state().RepairCraft, "Machines Being Repaired : 2");
  EXPECT_EQ(g().GSlotCraftInRepair[1], 1);
  EXPECT_EQ(g().GSlotCraftInRepair[3], 1);

  // The workshops take in a third machine and the player gives pilot 5 a machine of slot 1.
  g().GRepairCraftList[3] = "SE5";
  g().GRepairCraftCount = 3;
  g().GSquadPilotCraftSlotNum[5] = 1;
  g().GSquadPilotCraftName[5] = g().GSquadronCraftSlots[1];
  hub_.SquadronPilots();
  ASSERT_EQ(g().GSquadPilotCraftSlot[5], "1");
  const GlobalVars before = g();

  ASSERT_TRUE(stats_.SavePilotDossier());
  g().GRepairCraftCount = 0;
  g().GRepairCraftList.clear();
  g().GSquadPilotCraftSlotNum[5] = 0;
  g().GSquadPilotCraftName[5].clear();
  for (int k = 1; k <= 3; ++k) {
    g().GSquadronCraftCount[k] = 0;
    g().GSquadronReserveCount[k] = 0;
    g().GSquadronReserveSlots[k].clear();
  }
  ASSERT_TRUE(stats_.GetPilotDossier(1));

  EXPECT_EQ(g().GRepairCraftCount, 3);
  for (long r = 1; r <= 3; ++r) EXPECT_EQ(g().GRepairCraftList[r], before.GRepairCraftList[r]) << r;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(g().GSquadronCraftCount[k], before.GSquadronCraftCount[k]) << "slot " << k;
    EXPECT_EQ(g().GSquadronReserveCount[k], before.GSquadronReserveCount[k]) << "slot " << k;
    EXPECT_EQ(g().GSquadronReserveSlots[k], before.GSquadronReserveSlots[k]) << "slot " << k;
    EXPECT_EQ(g().GSquadronCraftSlots[k], before.GSquadronCraftSlots[k]) << "slot " << k;
  }
  EXPECT_EQ(g().GSquadPilotCraftSlotNum[5], 1);
  EXPECT_EQ(g().GSquadPilotCraftName[5], before.GSquadPilotCraftName[5]);
  EXPECT_EQ(g().GPlayerCraftSaved, before.GPlayerCraft);
}

}  // namespace
