// The re-check after the workshops on the sample pilot's squadron: nothing happens without a
// change; a pilot moved to another slot, or the player's slot, rebuilds records and roster once.

#include <gtest/gtest.h>

#include <algorithm>

#include "SquadronFixture.h"
#include "manager/campaign/CraftAssignments.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/records/DutyRoster.h"
#include "manager/records/PilotFixture.h"
#include "platform/runtime/Strings.h"

using namespace drav;

namespace {

class QuietRoster : public drav::records::DutyRosterNeighbours {
 public:
  CampaignDialogue& Dialogue() override { return dialogue; }
  void SavePilotDossier() override {}
  void TimeAdvance() override {}
  void HubExit() override {}
  RecordingDialogue dialogue;
};

class CraftAssignments : public PilotFixture {
 protected:
  CraftAssignments()
      : hub_(app_.ctx, app_.G(), app_.G(), app_.G(), squadronNeighbours_),
        roster_(app_.ctx, app_.G(), {app_.G(), app_.G(), app_.G(), app_.G(), app_.G()},
                {planner::RosterLoadoutsHandOver(app_.G()), FlightUnitHandOver(app_.G()),
                 DialogCancelReset(app_.G())},
                rosterNeighbours_) {
    LayOutSampleWorld(root_.Path() / "Campaigns/CampaignData");
    G().GHistoricalOps[0] = -1;
    G().GAllAcesOn = -1;
    squadronNeighbours_.ctx = &app_.ctx;
    EXPECT_TRUE(stats_.GetPilotDossier(1));
    hub_.SquadronData();
    hub_.SquadronPilots();
    app_.log->lines.clear();
  }

  bool Check() {
    return drav::records::CheckCraftAssignments(app_.G(), app_.G(), hub_, roster_, [this] { ++profiles_; });
  }
  long RosterRuns() const {
    return std::count_if(app_.log->lines.begin(), app_.log->lines.end(), [](const std::string& l) {
      return l.rfind("Total Squadron Complement Store Including Player: ", 0) == 0;
    });
  }

  RecordingSquadronNeighbours squadronNeighbours_;
  drav::records::SquadronHub hub_;
  QuietRoster rosterNeighbours_;
  drav::records::DutyRoster roster_;
  int profiles_ = 0;
};

TEST_F(CraftAssignments, NoChangeTouchesNothing) {
  const auto records = G().GSquadPilotRecords;
  EXPECT_FALSE(Check());
  EXPECT_EQ(G().GSquadPilotRecords, records);
  EXPECT_EQ(profiles_, 0);
  EXPECT_EQ(RosterRuns(), 0);
  EXPECT_TRUE(app_.log->lines.empty());
}

TEST_F(CraftAssignments, PilotMovedToAnotherSlotRebuildsOnce) {
  ASSERT_NE(G().GSquadPilotCraftSlotPrev[5], 1);
  G().GSquadPilotCraftSlotNum[5] = 1;
  EXPECT_TRUE(Check());
  EXPECT_EQ(G().GSquadPilotCraftName[5], G().GSquadronCraftSlots[1]);
  const std::vector<std::string> f = drav::runtime::Split(G().GSquadPilotRecords[5], ";");
  ASSERT_EQ(f.size(), 36u);
  EXPECT_EQ(f[34], "1");
  EXPECT_EQ(f[35], G().GSquadronCraftSlots[1]);
  EXPECT_EQ(profiles_, 1);
  EXPECT_EQ(RosterRuns(), 1);
  EXPECT_EQ(G().GPilotSlotsChanged, 0);
  // The roster build takes the new slot as the previous one: a second check finds nothing.
  EXPECT_FALSE(Check());
}

TEST_F(CraftAssignments, PlayerSlotZeroEmptiesHisChosenCraft) {
  G().GPlayerEffectiveSlot = 1;
  G().GPlayerChosenSlot = 0;
  G().GPlayerChosenSlotCraft = "SE5a";
  EXPECT_TRUE(Check());
  EXPECT_TRUE(G().GPlayerChosenSlotCraft.empty());
  EXPECT_EQ(G().GPlayerSlotChanged, 0);
  EXPECT_EQ(RosterRuns(), 1);
}

}  // namespace
