// The change of the active pilot in the program as it runs, with the sample pilot's flight come back
// and never judged: the change is refused until the flight is judged, the flight goes into its own
// pilot's career and never into the other's, and once it is judged the change goes ahead and takes
// the old outcomes with it.

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <string>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/PilotsWiring.h"
#include "manager/base/LineScrambler.h"
#include "manager/pilots/DossierBook.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "manager/shell/support/SampleInstallation.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
using namespace drav::programtest;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Golden(const std::string& name) {
  return ReadAll(fs::path(DRAV_SOURCE_DIR) / "tests/manager/evaluation/fixtures" / name);
}

// The flights a flight log holds (the count line says how many entries follow; a claim's
// confirmation is an entry of its own, not a flight).
long LogCount(const fs::path& log) {
  const std::vector<std::string> lines = runtime::Split(ReadAll(log), "\r\n");
  const long entries = std::stol(lines.at(0));
  long flights = 0;
  for (long k = 1; k <= entries && k < static_cast<long>(lines.size()); ++k)
    flights += lines[static_cast<std::size_t>(k)].find("Confirmation Received") == std::string::npos;
  return flights;
}

TEST(PilotChangeTest, APilotChangeWaitsForThePendingFlightAndNeverJudgesItIntoTheOtherPilot) {
  SampleInstallation inst;
  const fs::path pilots = inst.scratch.Path() / "JDXWW1 Brellmoor/Campaigns/CampaignData/Pilots";
  // A second pilot: the sample pilot's career under number 2, his dossier scrambled with its own key.
  for (const char* suffix : {"Log.txt", "Claims.txt", "Squads.txt"})
    fs::copy_file(pilots / ("Pilot1" + std::string(suffix)), pilots / ("Pilot2" + std::string(suffix)));
  {
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Pilots/Pilot1Dossier.txt", std::ios::binary);
    std::string out;
    ScramblerState s;
    s.Prepare(GlobalVars{}.Shell().GScramblerKeyStore, "Pilot2Dossier");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out += s.Encrypt(line) + "\r\n";
      s.Change_Key();
    }
    std::ofstream(pilots / "Pilot2Dossier.txt", std::ios::binary) << out;
  }
  // Pilot 1's flight came back and the manager ended before it was judged.
  const fs::path user = inst.scratch.Path() / inst.User("");
  std::ofstream(user / "Outcomes.xml", std::ios::binary) << Golden("Outcomes.xml");
  std::ofstream(user / "vrtData.dat", std::ios::binary) << Golden("vrtData.dat");
  inst.store->SaveSetting("VRTManager4", "Flight", "SentOut", "1");
  inst.store->SaveSetting("VRTManager4", "Settings", "GCampaignPilotID", "1");
  const std::string pilot2 = ReadAll(pilots / "Pilot2Dossier.txt");
  const long pilot1Flights = LogCount(pilots / "Pilot1Log.txt");
  const long pilot2Flights = LogCount(pilots / "Pilot2Log.txt");

  std::unique_ptr<BoxAnswerer> boxes;
  inst.beforeStart = [&boxes](TestAppContext& t) {
    t.keys->Tap(sys::Key::kSpace);
    boxes = std::make_unique<BoxAnswerer>(t.G());
    boxes->Start();
  };
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    GlobalVars& g = inst.live->G();
    ASSERT_EQ(g.Squadron().GCampaignPilotID, 1);
    const auto changeTo = [&](int16_t pilot) {
      hooks.ShowPilots();
      pilots::DossierBook* book = hooks.Pilots()->Book();
      ASSERT_NE(book, nullptr);
      ASSERT_TRUE(book->Roster().Load(pilot));
      inst.live->dialogs->Clear();
      (void)book->Roster().ChangeTheActivePilot(0);
      QApplication::processEvents();
    };
    const auto shown = [&] { return runtime::Join(inst.live->dialogs->Texts(), "\n"); };

    // Asked first: the flight waits for its debrief, and pilot 1 stays active.
    changeTo(2);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_NE(
        shown().find("A flown mission awaits its debrief - finish it before changing the active pilot!"),
        std::string::npos)
        << shown();
    EXPECT_EQ(g.Squadron().GCampaignPilotID, 1);
    EXPECT_TRUE(fs::exists(user / "Outcomes.xml"));
    EXPECT_EQ(ReadAll(pilots / "Pilot2Dossier.txt"), pilot2);

    // The campaign entry judges it into pilot 1's career.
    inst.live->dialogs->Clear();
    hooks.Campaigns_Click();
    EXPECT_NE(shown().find(app::kAwaitingFlightQuestion), std::string::npos) << shown();
    EXPECT_EQ(LogCount(pilots / "Pilot1Log.txt"), pilot1Flights + 1) << ReadAll(pilots / "Pilot1Log.txt");
    ASSERT_NE(hooks.Campaign(), nullptr);
    hooks.Campaign()->Exits_Click();
    QApplication::processEvents();

    // Now the change goes ahead; the old outcomes go with it and nothing reaches pilot 2's career,
    // nor pilot 1's accepted mission that was never handed over: pilot 2 has nothing to forfeit.
    g.SetMissionUnflown(true);
    changeTo(2);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(g.Campaign().GMissionUnflown, 0);
    EXPECT_EQ(shown().find("awaits its debrief"), std::string::npos) << shown();
    EXPECT_EQ(g.Squadron().GCampaignPilotID, 2) << shown();
    EXPECT_FALSE(fs::exists(user / "Outcomes.xml"));
    EXPECT_EQ(inst.live->ctx.settings->GetSetting("VRTManager4", "Flight", "SentOut"), "");
    inst.live->dialogs->Clear();
    hooks.Campaigns_Click();
    EXPECT_EQ(shown().find(app::kAwaitingFlightQuestion), std::string::npos) << shown();
    EXPECT_EQ(LogCount(pilots / "Pilot2Log.txt"), pilot2Flights);
    EXPECT_EQ(LogCount(pilots / "Pilot1Log.txt"), pilot1Flights + 1);
  });
  EXPECT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
}

}  // namespace
