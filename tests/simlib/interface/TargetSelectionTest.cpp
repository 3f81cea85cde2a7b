// Target selection round the player's aircraft: cycling through the enemies and friends of its
// neighbour list as the tactical display shows them, and the last-shooter key's answers.
#include <gtest/gtest.h>

#include <vector>

#include "simlib/ai/PilotTestSupport.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/interface/ScopeGeometry.h"
#include "simlib/interface/TargetSelection.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::test {
namespace {

class Holder : public TargetHolder {
 public:
  uint32_t SelectedTarget() const override { return selected; }
  void StoreSelectedTarget(uint32_t id) override { selected = id; }
  bool HasTacDisplay() const override { return true; }
  int32_t TacCategory() const override { return category; }
  double TacRange_met() const override { return range; }

  uint32_t selected = 0;
  int32_t category = kTacAircraft;
  double range = 8000.0;
};

class TargetSelectionTest : public PilotFixture {
 protected:
  void SetUp() override {
    PilotFixture::SetUp();
    TheObjectWorld().sideTable[1] = 1;
    player = PlaceAircraft(1000.0, 1000.0, 1000.0);
    player->flags |= kWorldObjectPlayer;
    TheObjectWorld().SetPlayerObject(player);
    player->ai = MakeFullAIPilot(*player);
    pilot = static_cast<FullAIPilot*>(player->ai.get());
    // Nearest first: an enemy, a friend, an enemy beyond the scope's range, an enemy.
    enemyNear = Neighbour(1500.0, 1, 500.0);
    friendly = Neighbour(2000.0, 0, 1000.0);
    enemyFar = Neighbour(10000.0, 1, 9000.0);
    enemyMid = Neighbour(4000.0, 1, 3000.0);
  }
  void TearDown() override {
    TheObjectWorld().sideTable[1] = 0;
    PilotFixture::TearDown();
  }
  Aircraft* Neighbour(double east, int32_t country, double range) {
    Aircraft* a = PlaceAircraft(east, 1000.0, 1000.0, 7.5f, country);
    pilot->neighbours.neighbourObjects.AddByRange({range, a->objectId, 0});
    return a;
  }
  std::vector<uint32_t> Presses(bool friendly, bool forward, int count) {
    std::vector<uint32_t> picked;
    for (int i = 0; i < count; ++i) {
      CycleTarget(holder, friendly, forward);
      picked.push_back(holder.selected);
    }
    return picked;
  }

  Holder holder;
  Aircraft* player = nullptr;
  FullAIPilot* pilot = nullptr;
  Aircraft *enemyNear = nullptr, *friendly = nullptr, *enemyFar = nullptr, *enemyMid = nullptr;
};

TEST_F(TargetSelectionTest, CyclingWalksTheShownEnemiesAndClearsPastTheEnd) {
  const uint32_t a = enemyNear->objectId, b = enemyMid->objectId;
  EXPECT_EQ(Presses(false, true, 4), (std::vector<uint32_t>{a, b, 0, a}));
  holder.selected = 0;
  EXPECT_EQ(Presses(false, false, 3), (std::vector<uint32_t>{b, a, 0}));
  EXPECT_EQ(Presses(true, true, 2), (std::vector<uint32_t>{friendly->objectId, 0}));

  // An enemy forced down is skipped; on the balloons' category no aircraft can be chosen.
  holder.selected = 0;
  enemyNear->forcedDown = true;
  EXPECT_EQ(Presses(false, true, 1), (std::vector<uint32_t>{b}));
  holder.category = kTacBalloons;
  EXPECT_EQ(Presses(false, true, 1), (std::vector<uint32_t>{0}));
  // Cloud denser than 0.875 hides them all.
  holder.category = kTacAll;
  weather.density = 0.9;
  EXPECT_EQ(Presses(false, true, 1), (std::vector<uint32_t>{0}));
}

TEST_F(TargetSelectionTest, LastShooterAnswersOrSelects) {
  const auto response = [this] {
    return pilot->instructor.responseTexts.empty() ? std::string()
                                                   : pilot->instructor.responseTexts.back().CStr();
  };
  player->aiNotes_000C = std::make_unique<AiNotes>();
  SelectLastShooter(holder);
  EXPECT_EQ(response(), "Last shooter - never been shot");
  holder.selected = enemyMid->objectId;
  player->aiNotes_000C->lastHitByID = player->objectId;
  SelectLastShooter(holder);
  EXPECT_EQ(response(), "Last shooter - your own gunner");
  EXPECT_EQ(holder.selected, enemyMid->objectId);
  player->aiNotes_000C->lastHitByID = friendly->objectId;
  SelectLastShooter(holder);
  EXPECT_EQ(response(), "Last shooter - your own side");
  player->aiNotes_000C->lastHitByID = 0x7FFFFFFF;
  SelectLastShooter(holder);
  EXPECT_EQ(response(), "Last shooter - not available");
  EXPECT_EQ(pilot->instructor.responseTexts.size(), 1u);
  player->aiNotes_000C->lastHitByID = enemyNear->objectId;
  SelectLastShooter(holder);
  EXPECT_EQ(holder.selected, enemyNear->objectId);
}

}  // namespace
}  // namespace vrt::test
