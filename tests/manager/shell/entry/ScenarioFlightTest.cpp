// A scenario flown through the program's wiring on the sample pilot: the main menu's custom-mission
// entry opens the scenario screen on the nation's scenario folder, its Fly points the host at the
// scenario file itself, starts a host like VED3 that leaves canned outcomes, judges the flight into
// the dossier and shows the screen again with the pilot's date and the scenario's own weather; a
// host that fails is told and nothing is judged.

#include <gtest/gtest.h>

#include <QApplication>

#include "FlightWiringFixture.h"
#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/QuickCombatList.h"
#include "manager/quickcombat/scenario/VRTPeriodSet.h"
#include "manager/shell/support/PressButton.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;

namespace {

const char* kScenario = "missions/Scenarios/Britain/Arras Dawn Patrol.xml";

class ScenarioFlightTest : public FlightWiringFixture {
 protected:
  ScenarioFlightTest() {
    // The installation's own scenario and simulation settings, as the product ships them.
    WriteFile(kScenario, Shipped());
    WriteFile("simulation.xml", ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/host/simulation.xml"));
  }
  static std::string Shipped() { return ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/host" / kScenario); }
  scenario::VRTPeriodSet* Enter() {
    wiring_->EnterScenarios();
    scenario::VRTPeriodSet* s = wiring_->ScenarioScreen();
    EXPECT_NE(s, nullptr) << Shown();
    return s;
  }
  ::testing::AssertionResult Fly(scenario::VRTPeriodSet* s) {
    return programtest::PressPictureButton(s, s->Button("Accept"), "Accept");
  }
  std::string Scenario() const { return ReadBytes(root_.Path() / kScenario); }
};

TEST_F(ScenarioFlightTest, TheScenarioFileIsFlownInPlaceAndJudgedIntoTheDossier) {
  const std::vector<std::string> before = ReadDossier(1);
  scenario::VRTPeriodSet* s = Enter();
  ASSERT_NE(s, nullptr);
  const int16_t year = G().Shell().GCampaignYear, month = G().Shell().GCampaignMonth,
                day = G().Shell().GCampaignDay;
  ASSERT_EQ(year, 1917);
  EXPECT_EQ(s->MissionList->Text(), "Arras Dawn Patrol") << Shown();
  EXPECT_EQ(s->Missionname->text().toStdString(), "Dawn Patrol over Arras");
  EXPECT_EQ(s->ScenarioCraftInvalid, 0) << Shown();
  EXPECT_EQ(G().Entry().GCustomMissionMode, -1);
  // A weather category of the list: the file flies with the generated weather.
  const std::vector<std::string> items = s->WeatherList->Items();
  const auto heavy = std::find(items.begin(), items.end(), "Heavy Weather");
  ASSERT_NE(heavy, items.end());
  s->WeatherList->Select(static_cast<int>(heavy - items.begin()));
  s->show();
  const std::size_t entry = app_.dialogs->BusySteps().size();
  ASSERT_TRUE(Fly(s));
  QApplication::processEvents();
  // The host's files are told in their three steps, as the campaign's flight tells its set-up.
  using Steps = std::vector<std::pair<int, int>>;
  EXPECT_EQ(BusyStepsSince(entry), (Steps{{1, 3}, {2, 3}, {3, 3}, {0, 0}}));

  const std::string host = HostLog();
  EXPECT_EQ(std::count(host.begin(), host.end(), '\n'), 1) << host << Shown();
  const std::string simulation = ReadBytes(root_.Path() / "simulation.xml");
  EXPECT_NE(simulation.find("missionXMLFile=\"Scenarios\\Britain\\Arras Dawn Patrol.xml\""),
            std::string::npos)
      << simulation;
  EXPECT_NE(simulation.find("                flyForPlayer=\"n\""), std::string::npos);
  EXPECT_NE(simulation.find("                ALLIED_INCURSION_RANGE_met=\"-1\""), std::string::npos);
  EXPECT_TRUE(fs::exists(root_.Path() / "Weather/VRTDynamicMissionWeather.xml"));
  EXPECT_TRUE(LogHas("--'Poke_Mission_File' New Poke Line is... - New File Line: <Params Version=\"4.0\""));
  EXPECT_TRUE(LogHas("--MissionFlight: Gun Setup Data reported as: Lewis ROF:9 Vickers ROF:8 "));
  // The scenario's own weather is back; judged and saved at the pilot's own date.
  EXPECT_EQ(Scenario(), Shipped());
  EXPECT_NE(ReadDossier(1), before);
  EXPECT_EQ(G().Career().GCampaignFlightFlown, 0);
  EXPECT_EQ(G().Entry().GScenarioLaunched, -1);
  EXPECT_EQ(G().Shell().GCampaignYear, year);
  EXPECT_EQ(G().Shell().GCampaignMonth, month);
  EXPECT_EQ(G().Shell().GCampaignDay, day);
  ASSERT_EQ(wiring_->ScenarioScreen(), s);
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->Picture2->isHidden());
  ExpectTheKillsNamed();
}

TEST_F(ScenarioFlightTest, AFailedHostIsToldAndNothingIsJudged) {
  const std::vector<std::string> before = ReadDossier(1);
  scenario::VRTPeriodSet* s = Enter();
  ASSERT_NE(s, nullptr);
  Mode("exit1");
  s->show();
  ASSERT_TRUE(Fly(s));
  EXPECT_NE(Shown().find("The flight did not come back complete: "), std::string::npos) << Shown();
  EXPECT_EQ(ReadDossier(1), before);
  EXPECT_EQ(Scenario(), Shipped());
  EXPECT_EQ(G().Career().GCampaignFlightFlown, -1);
  EXPECT_EQ(G().Shell().GCampaignYear, 1917);  // the scenario's date until the screen is left
  EXPECT_EQ(G().Shell().GCampaignMonth, 8);
  EXPECT_EQ(G().Shell().GCampaignDay, 20);
  EXPECT_TRUE(s->Button("Exits")->Offered());
  EXPECT_TRUE(s->Picture2->isHidden());
  // Leaving puts the pilot's date back and the menu's buttons on.
  EXPECT_TRUE(programtest::PressPictureButton(s, s->Button("Exits"), "Exits"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(G().Entry().GCustomMissionMode, 0);
  EXPECT_EQ(G().Shell().GCampaignDay, 15);
  EXPECT_EQ(wiring_->ScenarioScreen(), nullptr);
}

}  // namespace
