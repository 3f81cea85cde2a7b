// Damaged machines in a fight, flown in the stand-in host: a novice's Albatros whose engine fails
// in his fight with an ace withdraws and is not sent back into it by his own flight each time the
// ace attacks, and when the ace is killed while he runs from him he goes on home; a wrecked Bristol
// whose observer can still fire stays the opponent of the flight that fights it, which gives up the
// Bristol only once its rear gun is broken too; a pilot who has wrecked his opponent and waits for
// his leader turns on the enemy that shoots at him.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class DamagedFightFlightTest : public HostFlightFixture {
 protected:
  // `fixture` with the damage lines `script` (frames from the flight's start), flown for 400 s; with
  // `player` the unit `unit` is the player's machine (the library flying it) in place of the far one.
  HostRun FlyDamaged(const char* fixture, const std::string& run, const std::string& script, bool player,
                     const std::string& unit) {
    const fs::path mission = scratch_.Path() / (run + ".xml");
    fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures" / fixture, mission,
                  fs::copy_options::overwrite_existing);
    if (player)
      EditFile(mission, [&unit](std::string& text) {
        ReplaceAll(text, " Skill=\"1\" IsPlayer=\"y\"/>", " Skill=\"1\"/>");
        const std::string from = "<Unit ID=\"" + unit + "\" Type=\"AlbatrosD3_Sqd\" Skill=\"1\"/>";
        EXPECT_NE(text.find(from), std::string::npos);
        ReplaceAll(text, from,
                   "<Unit ID=\"" + unit + "\" Type=\"AlbatrosD3_Sqd\" Skill=\"1\" IsPlayer=\"y\"/>");
      });
    const fs::path lines = scratch_.Path() / (run + ".txt");
    std::ofstream(lines) << script;
    return Fly(mission, "--fps 16 --clock 1917-04-23T14:00 --script '" + lines.string() + "'", run, 6400,
               AiFightsToTheEnd);
  }
  // The world times of the mission log's lines holding every one of `parts`.
  static std::vector<double> Times(const HostRun& run, const std::vector<std::string>& parts) {
    std::vector<double> times;
    for (const std::string& line : run.log) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      if (all && Fields(line).size() > 1) times.push_back(std::stod(Fields(line)[1]));
    }
    return times;
  }
};

constexpr const char* kAlbatros = "0x04010002";

// His engine failing 100 s in (his fight with the S.E.5 ace begun at some 80 s), the Albatros's
// fight withdraws at its next decision and he runs home; the ace, on his tail, shoots at him. His
// flight, of him alone, once turned him back to fight at each attack, and his fight withdrew again
// 10 s later, until he was shot down. The library flying him as the player's machine does the same.
TEST_F(DamagedFightFlightTest, AMachineWhoseEngineFailsIsNotTurnedBackIntoTheFightItLeft) {
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "the player's machine" : "an AI machine");
    const HostRun run =
        FlyDamaged("failing_engine_mission.xml", player ? "engine-player" : "engine-ai",
                   std::string("1600 damage ") + kAlbatros + " engine_one 0.4\n", player, "2001");
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    const std::vector<double> fought =
        Times(run, {"\tAlbatrosD3_Sqd\t", kAlbatros, "\tA2A StartFight\tSE5_Sqd"});
    ASSERT_FALSE(fought.empty()) << Text(run.log);
    ASSERT_LT(fought.front(), 100.0);
    // His fight's 10-s decision runs away (his engine), and is his fight's last decision.
    const std::vector<double> decided = Times(run, {"\tA2A\tShouldFight\tAlbatrosD3_Sqd\t", kAlbatros});
    const std::vector<double> left =
        Times(run, {"\tA2A\tShouldFight\tAlbatrosD3_Sqd\t", kAlbatros, "\tA2A_SF_RUN_AWAY\t"});
    ASSERT_FALSE(left.empty()) << Text(run.log);
    EXPECT_GT(left.front(), 100.0);
    EXPECT_LT(left.front(), 112.0);
    EXPECT_EQ(decided.back(), left.front());
    // He goes home, and while the ace still fights him on the way his flight runs from him again,
    // as his fight's withdrawal does, and never turns on him. His escape may be a long dive that
    // the ace gives up, too low and damaged to be worth it, before the flight turns for home.
    const std::vector<double> home = Times(run, {"TacticsGoHome::InitGoHome", "AirFormation #2000"});
    ASSERT_FALSE(home.empty()) << Text(run.log);
    EXPECT_FALSE(Times(run, {"0x04010001\thit\t", kAlbatros}).empty()) << Text(run.log);
    const std::vector<double> aceFights = Times(
        run, {"\tA2A\tShouldFight\tSE5_Sqd\t0x04010001\tAlbatrosD3_Sqd\t", kAlbatros, "\tA2A_SF_FIGHT\t"});
    if (!aceFights.empty() && aceFights.back() > home.front()) {
      EXPECT_FALSE(
          Times(run, {kAlbatros, "\tA2AF::ShouldFight:\tTD_airSelfDefense", "\tAIF_RUN_AWAY\t"}).empty())
          << Text(run.log);
    }
    EXPECT_EQ(Times(run, {kAlbatros, "\tA2AF::ShouldFight:\t", "\tAIF_FIGHT\t"}).size(), 1u) << Text(run.log);
    EXPECT_EQ(fought.size(), 1u) << Text(run.log);
    EXPECT_EQ(Times(run, {"TacsPush(TACS_A2A_F)", "AirFormation #2000"}).size(), 1u) << Text(run.log);
  }
}

// On his way home the ace attacks him and his flight's self-defence runs (108 s); the ace's pilot is
// killed at 112 s. His run, begun by his flight on the way home, once formed up after it and popped
// the flight's go-home, its only tactic, a fatal error; he goes on home.
TEST_F(DamagedFightFlightTest, ARunBegunOnTheWayHomeEndsOnTheWayHome) {
  const HostRun run = FlyDamaged(
      "failing_engine_mission.xml", "run-home",
      std::string("1600 damage ") + kAlbatros + " engine_one 0.4\n1792 damage 0x04010001 pilot 1\n", false,
      "2001");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const std::vector<double> ran =
      Times(run, {kAlbatros, "\tA2AF::ShouldFight:\tTD_airSelfDefense", "\tAIF_RUN_AWAY\t"});
  ASSERT_FALSE(ran.empty()) << Text(run.log);
  EXPECT_LT(ran.front(), 112.0);
  EXPECT_TRUE(Times(run, {"TacsPop(TACS_GO_HOME)", kAlbatros}).empty()) << Text(run.log);
}

// The Bristol wrecked 90 s in (its fuselage and engine half gone), while the Albatros flight's far
// chase of it is on: with its observer's Lewis ready the flight fights on, never giving it up. The
// flight once took any wreck for no opponent, flew on past it, and the observer shot at the leader
// again and again. With the rear gun broken too it is given up.
TEST_F(DamagedFightFlightTest, AWreckedTwoSeaterWhoseGunnerCanFireStaysAnOpponent) {
  const std::string wreck =
      "1440 damage 0x04010001 fuselage_structure 0.6\n1440 damage 0x04010001 engine_one 0.4\n";
  struct Case {
    const char* name;
    std::string script;
    bool opponent;
  } cases[] = {
      {"rear gun ready", wreck, true},
      {"rear gun broken", wreck + "1440 damage 0x04010001 tail_gun 1.0\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun run =
        FlyDamaged("wrecked_two_seater_mission.xml", c.opponent ? "gun" : "no-gun", c.script, false, "");
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    // The flight sighted the Bristol and decided to fight it before it was wrecked.
    const std::vector<double> decided =
        Times(run, {kAlbatros, "\tA2AF::ShouldFight:\tTD_airOffense\tFormation_fighter_v_bomber\tAIF_FIGHT"});
    ASSERT_FALSE(decided.empty()) << Text(run.log);
    ASSERT_LT(decided.front(), 90.0);
    const size_t givenUp = Times(run, {"No Opponent: Too Damaged"}).size();
    const size_t started = Times(run, {"\tA2A StartFight\tBristolF2B_Sqd\t0x04010001"}).size();
    if (c.opponent) {
      // Never given up: the flight still decides to fight it after it was wrecked, whether or not
      // its chase closes before the Bristol, running for its field, is out of reach.
      EXPECT_EQ(givenUp, 0u) << Text(run.log);
      EXPECT_GT(decided.back(), 90.0) << Text(run.log);
      EXPECT_LE(started, 2u) << Text(run.log);
    } else {
      EXPECT_GT(givenUp, 0u) << Text(run.log);
      EXPECT_EQ(started, 0u) << Text(run.log);
    }
  }
}

// The novice's DFW wrecked 102.5 s in and its rear gun broken, his fight gives it up at its next
// decision while his leader still fights the other DFW, and he circles to wait for him. That DFW's
// observer shoots at him: he turns on it at its first round that strikes, as a pilot shot at in any
// other tactic does. Waiting so, he once answered no round at all (his fight, over, was taken to
// answer for him) and circled on under the observer's fire. The library flying him as the
// player's machine does the same.
TEST_F(DamagedFightFlightTest, APilotWaitingForHisLeaderAfterHisFightTurnsOnTheEnemyThatShootsHim) {
  constexpr const char* kNovice = "0x04010002";
  const std::string script =
      "1640 damage 0x04010003 fuselage_structure 0.6\n"
      "1640 damage 0x04010003 engine_one 0.4\n"
      "1640 damage 0x04010003 tail_gun 1.0\n";
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "the player's machine" : "an AI machine");
    const std::string name = player ? "waiting-player" : "waiting-ai";
    const fs::path mission = scratch_.Path() / (name + ".xml");
    fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/wrecked_foe_mission.xml", mission,
                  fs::copy_options::overwrite_existing);
    if (player)
      EditFile(mission, [](std::string& text) {
        ReplaceAll(text, " Skill=\"1\" IsPlayer=\"y\"/>", " Skill=\"1\"/>");
        const std::string from = "<Unit ID=\"1002\" Type=\"SE5_Sqd\" Skill=\"1\"/>";
        EXPECT_NE(text.find(from), std::string::npos);
        ReplaceAll(text, from, "<Unit ID=\"1002\" Type=\"SE5_Sqd\" Skill=\"1\" IsPlayer=\"y\"/>");
      });
    const fs::path lines = scratch_.Path() / (name + ".txt");
    std::ofstream(lines) << script;
    const HostRun run = Fly(mission, "--fps 16 --clock 1917-04-23T14:00 --script '" + lines.string() + "'",
                            name, 3200, AiFightsToTheEnd);
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    const std::vector<double> waiting =
        Times(run, {kNovice, "\tFormUpAfterAction_Init\tcant follow leader\tTACS_A2A_F\tInitJoinUp"});
    ASSERT_FALSE(waiting.empty()) << Text(run.log);
    ASSERT_GT(waiting.front(), 102.5);
    ASSERT_LT(waiting.front(), 115.0);
    std::vector<double> struck;
    for (const double t : Times(run, {"\t0x04010004\thit\t", kNovice}))
      if (t > waiting.front()) struck.push_back(t);
    ASSERT_FALSE(struck.empty()) << Text(run.log);
    // In the step of the first round that strikes him, he leaves his waiting for a fight of his own
    // against the DFW.
    const std::vector<double> turned =
        Times(run, {"\tSE5_Sqd\t", kNovice, "\tA2A StartFight\tDFWC5_Sqd\t0x04010004"});
    const std::vector<double> solo = Times(run, {"\tSE5_Sqd\t", kNovice, "\tsolo A2A"});
    ASSERT_FALSE(turned.empty()) << Text(run.log);
    EXPECT_EQ(turned.front(), struck.front()) << Text(run.log);
    ASSERT_FALSE(solo.empty()) << Text(run.log);
    EXPECT_EQ(solo.front(), struck.front()) << Text(run.log);
  }
}

}  // namespace
