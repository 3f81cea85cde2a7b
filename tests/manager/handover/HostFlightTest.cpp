// The stand-in host started by the hand-over on an installation laid out as the bundled one: the
// mission file where the fly path writes it and simulation.xml pointed at it by the selection
// writer, a short frame budget, the per-user folder shared through the environment. The host must
// load that mission and end in order.

#include <gtest/gtest.h>

#include <cstdlib>

#include "manager/app/HandOverReads.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/HostLauncher.h"
#include "manager/handover/MissionSelection.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::HandOverResult;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct QuietHub : drav::handover::HandOverNeighbours {
  int evaluated = 0;
  void ShowCover(bool) override {}
  void LockHub() override {}
  void ShowExitOnly() override {}
  void ShowReturnedHub() override {}
  void ShowCareerOver(const std::string&) override {}
  void HubExit() override {}
  void PlaySound(const std::string&) override {}
  drav::handover::FlightJudgement Evaluate() override {
    ++evaluated;
    return drav::handover::FlightJudgement::kJudged;
  }
  bool SaveDossier() override { return true; }
  void JudgeFlightInCommit(const std::string&) override {}
  std::string LastJudgedFlight(int) override { return {}; }
  void ProcessClaims() override {}
  void EndCampaign() override {}
};

TEST(HostFlightTest, TheStandInHostFliesTheMissionTheFlyPathPointedItAt) {
  ScratchFolder root("host-flight");
  const fs::path install = root.Path() / "JDXWW1 Brellmoor";
  const fs::path user = root.Path() / "AppData/JDX_Games/JDXWW1 Brellmoor";
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::create_directories(install / "campaigns/CampaignData/Default");
  fs::create_directories(user);
  fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install, copy);
  fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", user, copy);
  fs::copy(fs::path(DRAV_BINARY_DIR) / "data/DRAVScenery", root.Path() / "DRAVScenery", copy);
  fs::copy_file(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Default/Uisel.xml",
                install / "campaigns/CampaignData/Default/uisel.xml");
  // The host finds the per-user folder as the manager does.
  setenv("DRAV_HOME", root.Path().c_str(), 1);
  setenv("DRAV_SETTINGS_DIR", (root.Path() / "settings").c_str(), 1);
  // The host's one-copy lock stands in the temporary folder, one for the machine: another full-screen
  // flight flown on it at the same time would refuse this one.
  setenv("TMPDIR", root.Path().c_str(), 1);

  drav::TestAppContext t(root.Path());
  auto& g = t.G();
  g.SetInstallFolder("C:\\JDXWW1 Brellmoor");
  g.SetAppDataFolder("C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
  g.SetSceneryStore("C:\\DRAVScenery");
  drav::ShellFieldsByHand(g).GSimExePath = g.Shell().GInstallPath + "VED3.exe";
  g.SetMissionAccepted(true);
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GPlayerCraftSimName = "SE5a_Sqd";
  // The mission goes where the fly path writes it, under a name of the writer's.
  const std::string mission = drav::handover::FlightMissionFolder(g) + "VRT_Camp_Mission.xml";
  ASSERT_TRUE(t.ctx.files.CreateFolders(drav::handover::FlightMissionFolder(g)).Ok());
  ASSERT_TRUE(
      t.ctx.files.WriteAllAtomic(mission, Read(install / "missions/Missions/Campaign/campaign.mis")).Ok());
  fs::remove(install / "missions/Missions/Campaign/campaign.mis");
  drav::handover::HandoverVars own;
  ASSERT_TRUE(drav::handover::PrepareHostFiles(t.ctx, SelectionReadsOf(t.G()), t.G(), own, {}))
      << t.dialogs->Texts().size();
  ASSERT_NE(Read(install / "simulation.xml").find("missionXMLFile=\"Historical\\VRT_Camp_Mission.xml\""),
            std::string::npos);

  t.settings->SaveSetting(drav::settings::kManagerApp, "Host", "Program", DRAV_BINARY_DIR "/bin/VED3");
  t.settings->SaveSetting(drav::settings::kManagerApp, "Host", "FrameBudget", "20");
  // Generous: on a loaded machine the host starts slowly, and a short limit ends a sound flight.
  t.settings->SaveSetting(drav::settings::kManagerApp, "Host", "TimeoutSeconds", "600");
  drav::missiongen::ProcessToolRunner runner;
  QuietHub hub;
  drav::handover::FlightHandOver handOver(t.ctx, HandOverStateOf(t.G()), hub, runner,
                                          drav::handover::HostRunFromSettings(t.ctx, DRAV_BINARY_DIR "/bin"));
  const HandOverResult result = handOver.GoVED3();

  bool ended = false;
  for (const std::string& line : t.log->lines)
    ended |= line.find("Buffer this run is: exit code 0") != std::string::npos;
  const std::string log = Read(root.Path() / "logs/mission.log");
  EXPECT_TRUE(ended) << log;
  EXPECT_EQ(log.find("EXCEPTION"), std::string::npos) << log;
  EXPECT_NE(log.find("PrepareSim done"), std::string::npos) << log;
  EXPECT_NE(log.find("\tAircraft::Init\t"), std::string::npos) << log;
  // The bundled store's campaign dialogs and media reached the installation.
  EXPECT_TRUE(fs::exists(install / "Dialogs/Outcomes.xml"));
  EXPECT_NE(Read(install / "help/helpers/types/StableMedia.xml").find("<MediaDialogue>"), std::string::npos);
  // The library's outcome recording leaves both files in the per-user folder (under its own
  // spelling, outcomes.xml; the manager's file layer reads it as Outcomes.xml), and the flight,
  // ended by the frame budget, comes back judged.
  EXPECT_TRUE(fs::exists(user / "outcomes.xml"));
  EXPECT_TRUE(fs::exists(user / "vrtData.dat"));
  EXPECT_EQ(result, HandOverResult::kReturned)
      << (t.dialogs->Texts().empty() ? "" : t.dialogs->Texts().back());
}

}  // namespace
