// The flight's fight in the library's world, two flights of two S.E.5s 3000 m apart and heading
// for each other: the lines with which it ends or checks its morale, and the fatal reports of a
// flight that has lost its leader.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

// A gun manager with a fixed gun that can fire, or none.
class FixedGuns : public GunManager {
 public:
  explicit FixedGuns(bool loaded) : loaded_(loaded) {}
  bool HasFixedGun() override { return loaded_; }
  double FixedGunRange_met() override { return loaded_ ? 200.0 : 0.0; }

 private:
  bool loaded_;
};

class FlightFightTest : public MissionLogTest {
 protected:
  void SetUp() override {
    MissionLogTest::SetUp();
    ours_ = &world_.AddFlight(100, 2, {{kWpTurn, 0, 0}, {kWpTurn, 0, 20000}});
    theirs_ = &world_.AddFlight(200, 2, {{kWpTurn, 0, 3000}, {kWpTurn, 0, -20000}});
    world_.Start();
    for (const AirFormationRecord* flight : {ours_, theirs_})
      for (int i = 0; i < 2; ++i)
        FlightWorld::Member(*flight, i)->gunManager = std::make_unique<FixedGuns>(true);
    leader_ = FlightWorld::Member(*ours_, 0);
    ordered_ = TheObjectWorld().gameClock;
    ASSERT_TRUE(aif::AttackOrder(*ours_->aiFormation, *FlightWorld::Member(*theirs_, 0)));
    flights_ = static_cast<TacticsA2AF*>(ours_->aiFormation->tacticsA2AF);
  }
  FullAIPilot& Pilot(Aircraft* a) { return *dynamic_cast<FullAIPilot*>(a->ai.get()); }
  // The tab-separated fields of a log line after its date and time and the tab that follows them.
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (!fields.empty()) fields.erase(fields.begin());
    return fields;
  }
  std::string LeaderId() const {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(leader_->objectId));
    return text;
  }

  FlightWorld world_;
  AirFormationRecord* ours_ = nullptr;
  AirFormationRecord* theirs_ = nullptr;
  Aircraft* leader_ = nullptr;
  TacticsA2AF* flights_ = nullptr;
  double ordered_ = 0.0;
};

TEST_F(FlightFightTest, ALeaderWithoutAGunLeavesTheFightAtOnceWithItsTraceLine) {
  leader_->gunManager = std::make_unique<FixedGuns>(false);
  ASSERT_EQ(Pilot(leader_).tactic, flights_);
  flights_->Think();
  const int at = Find(LogLines(), "No fixed gun or no ammo");
  ASSERT_GE(at, 0);
  const std::vector<std::string> f = Fields(LogLines()[static_cast<size_t>(at)]);
  const std::vector<std::string> expected = {std::to_string(TheObjectWorld().gameClock), LeaderId(),
                                             "SE5_Sqd", "A2AF", "No fixed gun or no ammo"};
  EXPECT_EQ(f, expected);
  EXPECT_EQ(Find(LogLines(), "Timed Morale Check"), -1);
  EXPECT_NE(Pilot(leader_).tactic, flights_);
}

TEST_F(FlightFightTest, TheTimedMoraleCheckWritesTheTimeAndTheDecision) {
  // Still far apart 10 s on: the flight closes as one and checks its morale once.
  world_.RunUntil(10.5, [] {});
  const std::vector<std::string> lines = LogLines();
  const int at = Find(lines, "A2AF: Timed Morale Check:");
  ASSERT_GE(at, 0);
  const std::vector<std::string> f = Fields(lines[static_cast<size_t>(at)]);
  ASSERT_EQ(f.size(), 3u) << lines[static_cast<size_t>(at)];
  // The first step at or after 10 s from the order.
  EXPECT_GE(std::stod(f[0]), ordered_ + 10.0);
  EXPECT_LT(std::stod(f[0]), ordered_ + 10.0 + 0.0625);
  EXPECT_EQ(f[1], "A2AF: Timed Morale Check:");
  EXPECT_EQ(f[2].rfind("AIF_", 0), 0u) << f[2];
  EXPECT_EQ(Count(lines, "A2AF: Timed Morale Check:"), 1);
}

TEST_F(FlightFightTest, AFlightWithoutItsLeaderIsAFatalReport) {
  AI_Formation& flight = *ours_->aiFormation;
  Aircraft* wingman = FlightWorld::Member(*ours_, 1);
  Aircraft* enemy = FlightWorld::Member(*theirs_, 0);
  struct Case {
    std::function<void()> call;
    std::string report;
  } cases[] = {
      {[&] { aif::SeenTheEnemy(flight, theirs_, 20, "", fight::TD_airOffense, nullptr); },
       "AI_Formation::SeenTheEnemy: ac_leader is NULL"},
      {[&] { aif::InitA2A(flight, 20, "", 0, false); }, "AI_Formation::InitA2A: ac_leader is NULL"},
      {[&] { aif::InitA2A_RunAway(flight, *enemy); }, "AI_Formation::InitA2A_RunAway: ac_leader is NULL"},
      {[&] { SearchForStuff(Pilot(wingman)); }, "\tAIPilot::SearchForStuff\tSE5_Sqd\t"},
  };
  flight.ac_leader = nullptr;
  for (const Case& c : cases) {
    EXPECT_THROW(c.call(), KdString) << c.report;
    EXPECT_GE(Find(LogLines(), c.report), 0) << c.report;
  }
  EXPECT_GE(Find(LogLines(), "\tac->afr->aif->ac_leader is NULL"), 0);
  flight.ac_leader = leader_;
}

}  // namespace
}  // namespace vrt::test
