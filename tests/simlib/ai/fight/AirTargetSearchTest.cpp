// The target search on two flights of three S.E.5s, British and German, a few kilometres apart:
// the group searches pass over aircraft that two pilots attack, a designated aircraft is the
// leader's own and stands for its flight for the wingmen, designation texts name a flight and a
// unit, a parked aircraft is a ground target only, and the nearby search has no range cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simlib/ai/fight/Decisions.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/TargetSearch.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/mission/MissionEnums.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;

class AirTargetSearchTest : public MissionLogTest {
 protected:
  void SetUp() override {
    MissionLogTest::SetUp();
    vision_ = SimulationXML().ai.vis;
    SimulationXML().ai.vis.imperfect = XmlBool{0, 0};
    world_ = std::make_unique<FlightWorld>();
    TheObjectWorld().sideTable[2] = 1;
    ours_ = &world_->AddFlight(1000, 3, {{kWpTurn, 200000, 5600000}, {kWpTurn, 200000, 5620000}});
    theirs_ = &world_->AddFlight(2000, 3, {{kWpTurn, 203000, 5600000}, {kWpTurn, 203000, 5620000}});
    for (int i = 0; i < 3; ++i) Enemy(i)->countryIndex = 2;
    world_->Start();
  }
  void TearDown() override {
    world_.reset();
    TheObjectWorld().sideTable[2] = 0;
    SimulationXML().ai.vis = vision_;
  }

  Aircraft* Own(int i) const { return FlightWorld::Member(*ours_, i); }
  Aircraft* Enemy(int i) const { return FlightWorld::Member(*theirs_, i); }
  int EnemyIndex(const WorldObject* o) const {
    for (int i = 0; i < 3; ++i)
      if (o == Enemy(i)) return i;
    return -1;
  }
  void SetAttackers(const std::vector<int>& counts) const {
    for (int i = 0; i < 3; ++i) Enemy(i)->aiNotes_000C->attackerCount = counts[static_cast<size_t>(i)];
  }
  std::vector<uint32_t> EnemyIds() const {
    return {Enemy(0)->objectId, Enemy(1)->objectId, Enemy(2)->objectId};
  }

  std::unique_ptr<FlightWorld> world_;
  AirFormationRecord* ours_ = nullptr;
  AirFormationRecord* theirs_ = nullptr;
  VisionRecord vision_;
};

// The member of the enemy flight picked for each of our pilots, by the attackers already on each
// member: two attackers is enough, the fewest wins, a tie goes to the later member of the flight.
TEST_F(AirTargetSearchTest, TheFlightSearchSpreadsOverTheMembersByTheirAttackers) {
  struct Case {
    std::vector<int> attackers;
    int expected;  // -1: none
  } cases[] = {
      {{0, 0, 0}, 2}, {{1, 0, 0}, 2},  {{0, 0, 1}, 1}, {{0, 1, 1}, 0},
      {{0, 2, 2}, 0}, {{2, 2, 2}, -1}, {{1, 1, 3}, 1}, {{3, 1, 0}, 2},
  };
  for (const Case& c : cases) {
    SetAttackers(c.attackers);
    for (int searcher = 0; searcher < 3; ++searcher) {
      const Aircraft* found =
          TgtSearch::SearchFormation(*theirs_, TD_airOffense, "", *Own(searcher), nullptr, true, 1);
      EXPECT_EQ(EnemyIndex(found), c.expected)
          << c.attackers[0] << c.attackers[1] << c.attackers[2] << " searcher " << searcher;
      // The designation text of the flight's id asks the same of the flight.
      const WorldObject* byText =
          TgtSearch::Search(EnemyIds(), TD_airOffense, "2000", 0, *Own(searcher), true, 1);
      EXPECT_EQ(EnemyIndex(byText), c.expected);
    }
  }
}

TEST_F(AirTargetSearchTest, ADesignatedAircraftIsTheLeadersAndStandsForItsFlightForTheWingmen) {
  SetAttackers({0, 0, 0});
  const uint32_t designated = Enemy(2)->objectId;
  EXPECT_EQ(TgtSearch::Search(EnemyIds(), TD_airOffense, "", designated, *Own(0), true, 1), Enemy(2));
  for (int wingman = 1; wingman < 3; ++wingman) {
    const WorldObject* found =
        TgtSearch::Search(EnemyIds(), TD_airOffense, "", designated, *Own(wingman), true, 1);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, Enemy(2));
    EXPECT_EQ(EnemyIndex(found), 1);  // the later of the two left, neither attacked
  }
  // With the rest of its flight taken, a wingman's search finds none there and falls to the
  // designation text, here the nearby objects.
  SetAttackers({2, 2, 0});
  EXPECT_EQ(TgtSearch::Search(EnemyIds(), TD_airOffense, "", designated, *Own(1), true, 1), Enemy(2));
}

TEST_F(AirTargetSearchTest, DesignationTextsNameAFlightAUnitOrTheNearbyObjects) {
  SetAttackers({0, 0, 0});
  const std::vector<uint32_t> near = EnemyIds();
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"2000|SE5_Sqd", 2},         // the flight, its members by model name
      {"2000|aircraft", 2},        // by category
      {"2000|fighter_bomber", 2},  // by type text
      {"2000|BristolF2B_Sqd", -1},
      {"2002", 1},           // one aircraft by its mission id
      {"MISSING_VALUE", 0},  // the nearest of the nearby objects
      {"", 0},
      {"|SE5_Sqd", 0},
      {"|BristolF2B_Sqd", -1},
      {"Jasta 11", -1},  // a group that no object stands in
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyIndex(TgtSearch::Search(near, TD_airOffense, c.text, 0, *Own(0), true, 1)), c.expected)
        << c.text;
  // A world object of our own side by its id: a line in the log, and nothing.
  const std::string friendId = std::to_string(Own(1)->objectId);
  EXPECT_EQ(TgtSearch::Search(near, TD_airOffense, friendId.c_str(), 0, *Own(0), true, 1), nullptr);
  EXPECT_EQ(Count(LogLines(), "target ID '" + friendId + "' is friendly."), 1);
  // An enemy object by its id, with a unit filter the object need not pass.
  const std::string enemyId = std::to_string(Enemy(1)->objectId) + "|BristolF2B_Sqd";
  EXPECT_EQ(TgtSearch::Search(near, TD_airOffense, enemyId.c_str(), 0, *Own(0), true, 1), Enemy(1));
}

TEST_F(AirTargetSearchTest, TheNearbySearchWeighsAttackersAndDistanceWithoutARangeCap) {
  // 3 km away, 3.06 km and 3.06 km; an aircraft far beyond any sighting range still counts when
  // the search always sees.
  Aircraft* far = Enemy(2);
  far->SetPosition_met(KdVec3{260000, 1000, 5600000, 0});
  SetAttackers({2, 0, 0});
  // Two attackers cost 2000 m: the second, 60 m further, wins.
  EXPECT_EQ(EnemyIndex(TgtSearch::Search(EnemyIds(), TD_airOffense, "", 0, *Own(0), true, 1)), 1);
  SetAttackers({2, 2, 0});
  // Both near ones taken: the first in the list stays, as the far one scores worse.
  EXPECT_EQ(EnemyIndex(TgtSearch::Search(EnemyIds(), TD_airOffense, "", 0, *Own(0), true, 1)), 0);
  EXPECT_EQ(TgtSearch::Search({far->objectId}, TD_airOffense, "", 0, *Own(0), true, 1), far);
}

TEST_F(AirTargetSearchTest, TheDomainsOfAnAircraftByWhatItDoesAndWhetherItIsParked) {
  Aircraft* enemy = Enemy(0);
  auto& theirPilot = *dynamic_cast<FullAIPilot*>(enemy->ai.get());
  // Flying, fighting nobody: an air target only.
  EXPECT_TRUE(TgtSearch::MatchDomain(*enemy, TD_airOffense, *Own(0)));
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_airSelfDefense, *Own(0)));
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_airFormationDefense, *Own(0)));
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_ground, *Own(0)));
  // Fighting our wingman alone: it attacks our flight, not our leader.
  theirPilot.tactic = theirPilot.tacsA2A.get();
  theirPilot.SetOpponent(Own(1)->objectId);
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_airSelfDefense, *Own(0)));
  EXPECT_TRUE(TgtSearch::MatchDomain(*enemy, TD_airSelfDefense, *Own(1)));
  EXPECT_TRUE(TgtSearch::MatchDomain(*enemy, TD_airFormationDefense, *Own(0)));
  // Standing on the ground: with its engine running still an air target, stopped a ground one.
  FlightData& fd = *enemy->fd;
  fd.onGround = 1;
  fd.engineStarting = 0;
  fd.engineBlock[0].running = 1;
  EXPECT_TRUE(TgtSearch::MatchDomain(*enemy, TD_airOffense, *Own(0)));
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_ground, *Own(0)));
  fd.engineBlock[0].running = 0;
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_airOffense, *Own(0)));
  EXPECT_FALSE(TgtSearch::MatchDomain(*enemy, TD_airSelfDefense, *Own(1)));
  EXPECT_TRUE(TgtSearch::MatchDomain(*enemy, TD_ground, *Own(0)));
  EXPECT_EQ(TgtSearch::Search({enemy->objectId}, TD_ground, "", 0, *Own(0), false, 1), enemy);
  EXPECT_EQ(TgtSearch::Search({enemy->objectId}, TD_airOffense, "", 0, *Own(0), true, 1), nullptr);
}

}  // namespace
}  // namespace vrt::test
