// A balloon attack flown in the stand-in host as a campaign mission words it: the AllWeapons
// waypoint names the balloon "<target's name>|balloon", and the balloon is no object of the
// mission but a unit of the installation's global layer, hanging 1200 m over its winch. The S.E.5
// finds it, shoots it down, and the outcome files credit its pilot, as the manager's reader of
// them counts it: one enemy balloon, near the mission's target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFlightSupport.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "support/StartupByHand.h"
#include "tests/manager/evaluation/EvaluationFixture.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

namespace {

// The manager's reader of a flight's files over the files the flight left.
struct FlownFiles : EvaluationFixture {
  void TestBody() override {}
  using EvaluationFixture::events;
  using EvaluationFixture::G;
  using EvaluationFixture::Lay;
  using EvaluationFixture::outcomes;
  using EvaluationFixture::Read;
};

class BalloonAttackFlightTest : public HostFlightFixture {
 protected:
  HostRun FlyAttack(const std::string& run, const std::string& target) {
    return Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/balloon_attack_mission.xml", "--fps 16", run,
               16 * 600, [&target](const fs::path& install) {
                 AiFliesForPlayer(install);
                 EditFile(install / "missions/Missions/Campaign/campaign.mis", [&target](std::string& text) {
                   ReplaceAll(text, "TargetID=\"Ballon Wervik|balloon\"", "TargetID=\"" + target + "\"");
                 });
               });
  }
  fs::path User(const std::string& run) const {
    return scratch_.Path() / run / "AppData/JDX_Games/JDXWW1 Brellmoor";
  }
};

TEST_F(BalloonAttackFlightTest, TheLayersBalloonIsFoundShotDownAndCreditedToItsDestroyer) {
  const HostRun run = FlyAttack("wervik", "Ballon Wervik|balloon");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int target = Find(run.log, "A2S TARGET\t0x04010001\tSE5_Sqd\tg_obs_balloon\t");
  ASSERT_GE(target, 0) << Text(run.log);
  // The balloon's id, before its count of attackers.
  const std::string balloon = Fields(run.log[static_cast<size_t>(target)])[6];
  EXPECT_GE(Find(run.log, "\t0x04010001\trounds\t", target), 0) << Text(run.log);
  EXPECT_GE(Find(run.log, "\t" + balloon + "\tdestroyed\t", target), 0) << Text(run.log);

  // The event table's row: the balloon (at its height over the 25 m ground) and its destroyer.
  const std::vector<std::string> table = Lines(User("wervik") / "vrtData.dat", 0);
  const int row = Find(table, ";BalloonDestroyed;");
  ASSERT_GE(row, 0) << Text(table);
  const std::vector<std::string> f = [&] {
    std::vector<std::string> out(1);
    for (char c : table[static_cast<size_t>(row)]) {
      if (c == ';')
        out.emplace_back();
      else
        out.back().push_back(c);
    }
    return out;
  }();
  ASSERT_GT(f.size(), 16u);
  EXPECT_EQ("0x" + f[8], balloon);
  EXPECT_EQ(f[10], "g_obs_balloon");
  EXPECT_EQ(f[13], "1225");
  EXPECT_EQ(f[16], "04010001");
  EXPECT_EQ(Find(table, ";BalloonDestroyedByFriendly;"), -1);

  // The manager reads the player's kill: one enemy balloon, at the mission's target.
  FlownFiles files;
  files.outcomes = FileText(User("wervik") / "outcomes.xml");
  files.events = FileText(User("wervik") / "vrtData.dat");
  files.Lay();
  drav::world::PlannedTargetHandOver(files.G()).Position("N50*46'50.000", "E03*02'40.000");
  ASSERT_EQ(files.Read(), drav::evaluation::OutcomeRead::kRead);
  EXPECT_EQ(files.G().Judgement().GOutcomePlayerFound, -1);
  EXPECT_EQ(files.G().Judgement().GOutcomeBalloonKills, 1);
  EXPECT_EQ(files.G().Judgement().GOutcomeFriendlyBalloonKills, 0);
  // The German mark in its name is what the home office reads in a balloon claim's evidence.
  EXPECT_EQ(files.G().Judgement().GKillsBalloonTypes[1], "g_obs_balloon");
  EXPECT_EQ(files.G().Judgement().GKillsBalloonNear, 1);
}

// The balloon is found by its own name: another balloon's name, 12 km away, finds nothing at the
// waypoint, and nothing is shot down.
TEST_F(BalloonAttackFlightTest, AnotherBalloonsNameFindsNoBalloonAtTheWaypoint) {
  const HostRun run = FlyAttack("moorslede", "Ballon Moorslede|balloon");
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "A2S TARGET"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, "TacticsA2S::Done(NO_TARGET)"), 0) << Text(run.log);
  EXPECT_EQ(Find(Lines(User("moorslede") / "vrtData.dat", 0), "BalloonDestroyed"), -1);
}

// The quick combat's own balloon attack: the player flight as its writer writes it for the
// balloon at Wervik chosen on the screen, in a mission frame of the host's wording. Its attack
// line names the balloon, which hangs in the global layer, not in the mission, and the S.E.5
// finds it and shoots it down.
TEST_F(BalloonAttackFlightTest, AQuickCombatBalloonAttackFindsTheChosenBalloonAndShootsItDown) {
  using namespace drav::quickcombat;
  drav::TestAppContext t;
  drav::GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Squadron";
  g.SetPlayerNation("Britain");
  g.ChooseSkillLevel(3);
  g.TakeFlightLoads(80, 100);
  drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
  drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleB = 7;
  drav::startup::StartupFieldsByHand(g).GMissionStartWaypoint = "takeoff";
  drav::quickcombat::TakeChoices(g, [&](auto& ch) {
    ch.GPilotSkillType = 2;
    ch.GQCNumWingmen = 0;
    ch.GQCEnemyCraftDistance = 2;
    ch.GQCEnemyTargetDistance = 3;
  });
  QCMissionState state;
  state.StartLat = "N50*46'50.000";
  state.StartLon = "E03*02'40.000";
  state.TargetName = "Ballon Wervik";
  state.MissionText =
      "<Mission>\r\n<Params Date=\"8/20/1917\" Time=\"10:00\" Weather=\"Spring_Good.xml\"/>\r\n";
  QCScreenView screen;
  screen.QCType = "Observation Balloons";
  screen.SituationList = "Attack";
  screen.LocationList = "6000";
  screen.PayloadList = "None";
  screen.FriendlyFormationType = "Vic";
  CraftFound craft;
  craft.model = "SE5";
  craft.simName = "SE5_QC1";
  craft.squadSimName = "SE5_SQ1";
  craft.role = "Fighter";
  craft.cruise = 95;
  craft.altitudeMetres = 5000;
  craft.groundAttack = 1;
  drav::handover::HandoverVars own;
  QCMissionRun build{
      t.ctx, QuickCombatStateOf(t.G()), state, screen, own, FindsNoCraftButTheEnemys(t.ctx, screen)};
  build.lookUps.UserAircraftData = [&craft]() -> std::optional<CraftFound> { return craft; };
  MissionPlayerFlight(build);
  ASSERT_EQ(state.MissionFileError, 0);
  ASSERT_NE(state.MissionText.find("TargetID=\"Ballon Wervik|balloon\""), std::string::npos)
      << state.MissionText;
  state.MissionText +=
      "<FrontLine>\r\n<Point Lat=\"N51*00'00\" Lon=\"E2*55'00\"/>\r\n<Point Lat=\"N50*50'00\" "
      "Lon=\"E2*56'00\"/>\r\n<Point Lat=\"N50*40'00\" Lon=\"E2*55'00\"/>\r\n</FrontLine>\r\n</Mission>\r\n";
  const fs::path mission = scratch_.Path() / "qc_balloon.xml";
  std::ofstream(mission, std::ios::binary) << state.MissionText;

  const HostRun run = Fly(mission, "--fps 16", "qc", 16 * 600, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int target = Find(run.log, "A2S TARGET\t0x04010001\tSE5_QC1\tg_obs_balloon\t");
  ASSERT_GE(target, 0) << state.MissionText << Text(run.log);
  // The balloon's id, before its count of attackers.
  const std::string balloon = Fields(run.log[static_cast<size_t>(target)])[6];
  EXPECT_GE(Find(run.log, "\t" + balloon + "\tdestroyed\t", target), 0) << Text(run.log);
  EXPECT_GE(Find(Lines(User("qc") / "vrtData.dat", 0), ";BalloonDestroyed;"), 0);
}

}  // namespace
