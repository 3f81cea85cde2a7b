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
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"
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

// A German ground formation of three lorries near our flight, each knowing its formation: its id
// names the formation, whose members are chosen by their attackers with no cap; a designated
// lorry is the leader's own and stands for the rest of its formation for the wingmen; an empty
// formation gives nothing of its own.
TEST_F(AirTargetSearchTest, AGroundFormationSpreadsItsAttackersOverItsMembers) {
  static UnitDefinition lorryUnit(UnitKind::kVehicle, 0, KdString("lorry"));
  auto* formation = new GroundFormation();
  formation->countryIndex = 2;
  TheObjectWorld().AddObject(formation);
  ASSERT_TRUE(TheObjectWorld().AssignObjectID(3000, formation->objectId));
  std::vector<WorldObject*> lorries;
  for (int i = 0; i < 3; ++i) {
    auto* lorry = new MObj();
    lorry->unitData = &lorryUnit;
    lorry->unitTypeMask = {kWheeledType, 0};
    lorry->countryIndex = 2;
    lorry->SetPosition_met(KdVec3{201000.0 + 20.0 * i, 25.0, 5601000.0, 0.0});
    TheObjectWorld().AddObject(lorry);
    lorry->groundFormationId = formation->objectId;
    formation->memberIds.push_back(lorry->objectId);
    lorries.push_back(lorry);
  }
  const auto index = [&lorries](const WorldObject* o) {
    for (size_t i = 0; i < lorries.size(); ++i)
      if (o == lorries[i]) return static_cast<int>(i);
    return -1;
  };
  const std::vector<uint32_t> near = {lorries[0]->objectId, lorries[1]->objectId, lorries[2]->objectId};
  struct Case {
    std::vector<int> attackers;
    int expected;
  } cases[] = {{{1, 0, 1}, 1}, {{0, 1, 1}, 0}, {{3, 2, 4}, 1}, {{2, 2, 2}, -2}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i)
      lorries[static_cast<size_t>(i)]->aiNotes_000C->attackerCount = c.attackers[static_cast<size_t>(i)];
    for (int searcher = 0; searcher < 3; ++searcher) {
      const WorldObject* found = TgtSearch::Search(near, TD_ground, "3000", 0, *Own(searcher), true, 1);
      if (c.expected == -2)
        EXPECT_GE(index(found), 0);  // all alike: one of them
      else
        EXPECT_EQ(index(found), c.expected) << c.attackers[0] << c.attackers[1] << c.attackers[2];
      EXPECT_EQ(TgtSearch::BestInGroundFormation(*formation, TD_ground, "", *Own(searcher), nullptr, true, 1),
                found);
    }
  }
  // By the unit wanted after "|": a lorry, no tank.
  EXPECT_GE(index(TgtSearch::Search(near, TD_ground, "3000|lorry", 0, *Own(0), true, 1)), 0);
  EXPECT_EQ(TgtSearch::Search({}, TD_ground, "3000|tank", 0, *Own(0), true, 1), nullptr);
  for (WorldObject* lorry : lorries) lorry->aiNotes_000C->attackerCount = 0;
  const uint32_t designated = lorries[1]->objectId;
  EXPECT_EQ(TgtSearch::Search(near, TD_ground, "", designated, *Own(0), true, 1), lorries[1]);
  for (int wingman = 1; wingman < 3; ++wingman) {
    const WorldObject* found = TgtSearch::Search(near, TD_ground, "", designated, *Own(wingman), true, 1);
    EXPECT_GE(index(found), 0);
    EXPECT_NE(found, lorries[1]);
  }
  GroundFormation empty;
  EXPECT_EQ(TgtSearch::BestInGroundFormation(empty, TD_ground, "", *Own(0), nullptr, true, 1), nullptr);
}

}  // namespace
}  // namespace vrt::test
