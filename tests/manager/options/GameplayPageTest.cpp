// The gameplay options page driven through its widgets: each click sets the program-wide values at
// once, the AI and damage choices rewrite the host's simulation lines on disk, the questions of the
// third-party choices, the grass stepper, and the page's own way out.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "manager/app/ShellReads.h"
#include "manager/options/GameplayOptions.h"
#include "manager/options/VRTSettings2.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/ScreenCheck.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/StartupByHand.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::options;

namespace {

// The lines of the host's simulation file that the choices rewrite, as the sample host ships them.
constexpr const char* kSimulation =
    "<Simulation>\r\n"
    "                gunsJam=\"y\"\r\n"
    "                        neverBackDown=\"n\"\r\n"
    "                        offensiveSearchCycle_secs=\"6\"\r\n"
    "                        defensiveSearchCycle_secs=\"6\"\r\n"
    "                        groundSearchCycle_secs=\"11\"\r\n"
    "                        maxRange_met=\"4750\"\r\n"
    "                        perfectRange_met=\"1250\"\r\n"
    "                        <Stall acePlus=\"0.5\" ace=\"0.5\" veteran=\"0.5\" novice=\"0\" "
    "substitute=\"Stagger\"/>\r\n"
    "                         <FailureRule SystemID=\"engine_one\" average_hrs=\"15\" damageAmount_pct=\"1\" "
    "frequency_secs=\"60\" dump=\"y\"/>\r\n"
    "</Simulation>\r\n";

struct PageFixture : ::testing::Test {
  FormsWorld world;
  shell::WorkshopSettings settings{world.t.ctx, SettingsStateOf(world.t.G())};
  std::vector<std::string> sounds;
  GameplayOptions model{world.t.ctx, GameplayStateOf(world.t.G()), settings,
                        [this](const std::string& wav) { sounds.push_back(wav); }};
  int workshopLeft = 0;
  std::unique_ptr<VRTSettings2> page;

  PageFixture() {
    SquadronFieldsByHand(world.t.G()).GSoundsOn = 0;
    world.scratch.Write("Install/simulation.xml", kSimulation);
    model.ChooseInitial();
    page =
        std::make_unique<VRTSettings2>(world.t.ctx, world.sv, world.t.G(), model, [this] { ++workshopLeft; });
    page->show();
    QApplication::processEvents();
  }
  GlobalVars& G() { return world.t.G(); }
  shell::GameplayVars& V() { return settings.Gameplay(); }
  void Click(const char* control) {
    QRadioButton* radio = page->OptionButton(control);
    ASSERT_NE(radio, nullptr) << control;
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  std::string Simulation() const { return world.scratch.Read("Install/simulation.xml"); }
  bool Shows(const char* control) { return page->OptionButton(control)->isChecked(); }
};

TEST_F(PageFixture, EveryGroupStartsWithItsInitialChoiceCaptionsAndTips) {
  EXPECT_EQ(GameplayGroupDefs().size() + GameplayListDefs().size(), 43u);
  for (const char* control : {"AirfieldCompLow",
                              "AFGrassOff",
                              "ReconNormal",
                              "BusyPicturesOn",
                              "EngineReliabilityNormal",
                              "WeatherCancelsFlightsOptional",
                              "WeatherAffectsOpsOff",
                              "AlliedLimitAIIncRangeOff",
                              "AxisLimitAIIncRangeOff",
                              "WingmanOff",
                              "LimitedAIManeuvers",
                              "ExtendedMissionEditorOff",
                              "AllAcesOff",
                              "AIDamageAffectsSkillOff",
                              "AIReducedVisionOff",
                              "AINeverBacksDownOff",
                              "CampaignMedium",
                              "FlightAltHigh",
                              "CampAdvAuto",
                              "LogCampaign",
                              "CampaignAirVeryLight",
                              "UnlimFuelOff",
                              "TransferReview",
                              "AIEnhancedOff",
                              "HistoricalMissionTypesOff",
                              "GroundGunNormal",
                              "RearGunsNormal",
                              "GunJamsOn",
                              "VRTRealismNormal",
                              "PlayerGunsNormal",
                              "TargetRangeNormal",
                              "InvincibleOff",
                              "AutoMixtureOff",
                              "FFOff",
                              "VRTOutcomesRealistic",
                              "RandomFailuresOn",
                              "ExtendedMissionTypesOff",
                              "EncountersHigh",
                              "VRTPromotionsNormal"}) {
    EXPECT_TRUE(Shows(control)) << control;
  }
  for (const char* control :
       {"PlayerNeverLeads", "PlayerInRank", "PlayerAlwaysLeads", "PlayerStatsOn", "PlayerStatsOff"})
    EXPECT_FALSE(Shows(control)) << control;
  EXPECT_EQ(page->OptionButton("FlightAltMedium")->text(), "Medium up to  10000ft");
  EXPECT_EQ(page->OptionButton("WeatherCancelsFlightsOptional")->toolTip(), "User Decides");
  EXPECT_EQ(page->OptionButton("CampaignHistorical")->toolTip(),
            "Linked to Historical Weather Mode - weather affects mission frequency");
  EXPECT_EQ(page->Frame("Grnd Gun Accuracy/RoF")->toolTip(),
            "Adjusts Flak and MG Ground units Accuracy and RoF");
  EXPECT_EQ(page->Frame("Rear Guns ")->toolTip(), "Affects All Rear Firing Guns - AI and Player!");
  EXPECT_EQ(page->GrassDensityVal->text(), "1");
  ASSERT_EQ(page->FMSetting->count(), 3);
  EXPECT_EQ(page->FMSetting->item(2)->text(), "Easy");
  EXPECT_EQ(page->WeaponsSetting->item(1)->text(), "Strong");
}

TEST_F(PageFixture, ClicksSetTheProgramWideValuesAtOnce) {
  struct Case {
    const char* click;
    std::vector<std::pair<const char*, const int16_t*>> expect;
    std::vector<int16_t> values;
  };
  const Case cases[] = {
      {"CampaignHistorical",
       {{"sorties medium", &V().View().GSortiesMedium},
        {"historical ops", &SquadronFieldsByHand(G()).GHistoricalOps[0]},
        {"weather affects ops", &G().Startup().GWeatherAffectsOps[0]}},
       {0, -1, -1}},
      {"CampaignLight",
       {{"sorties light", &V().View().GSortiesLight},
        {"historical ops", &SquadronFieldsByHand(G()).GHistoricalOps[0]},
        {"weather affects ops", &G().Startup().GWeatherAffectsOps[0]}},
       {-1, 0, 0}},
      {"FlightAltMedium",
       {{"max", &SquadronFieldsByHand(G()).GFlightAltMaxMetres},
        {"min", &SquadronFieldsByHand(G()).GFlightAltMinMetres},
        {"fixed", &SquadronFieldsByHand(G()).GFlightAltByOption}},
       {3000, 2000, -1}},
      {"FlightAltLow",
       {{"max", &SquadronFieldsByHand(G()).GFlightAltMaxMetres},
        {"min", &SquadronFieldsByHand(G()).GFlightAltMinMetres}},
       {1500, 1000}},
      {"FlightAltHistorical",
       {{"max", &SquadronFieldsByHand(G()).GFlightAltMaxMetres},
        {"min", &SquadronFieldsByHand(G()).GFlightAltMinMetres},
        {"fixed", &SquadronFieldsByHand(G()).GFlightAltByOption}},
       {1500, 1000, 0}},
      {"PlayerNeverLeads",
       {{"in rank", &G().Roster().GPlayerInRank}, {"never leads", &G().Roster().GPlayerNeverLeads}},
       {0, -1}},
      {"PlayerInRank",
       {{"in rank", &G().Roster().GPlayerInRank}, {"never leads", &G().Roster().GPlayerNeverLeads}},
       {-1, 0}},
      {"PlayerAlwaysLeads",
       {{"in rank", &G().Roster().GPlayerInRank}, {"never leads", &G().Roster().GPlayerNeverLeads}},
       {0, 0}},
      {"WeatherCancelsFlightsOn",
       {{"cancels", &V().View().GWeatherCancelsFlights},
        {"optional", &V().View().GWeatherCancelsFlightsOptional}},
       {-1, 0}},
      {"WeatherCancelsFlightsOff",
       {{"cancels", &V().View().GWeatherCancelsFlights},
        {"optional", &V().View().GWeatherCancelsFlightsOptional}},
       {0, 0}},
      {"LogAll", {{"log all", &V().View().GLogAll}, {"dossier's log all", &G().Career().GLogAll}}, {-1, -1}},
      {"BusyPicturesOff",
       {{"busy", &V().View().GBusyPictures}, {"dialog's busy", &G().Screen().GBusyPicturesOn}},
       {0, 0}},
      {"AllAcesOn", {{"all aces", &SquadronFieldsByHand(G()).GAllAcesOn}}, {-1}},
      {"WingmanOn", {{"wingman", &SquadronFieldsByHand(G()).GWingmanOn}}, {-1}},
      {"CampAdvManual", {{"auto advance", &V().View().GCampaignAutoAdvance}}, {0}},
      {"AirfieldCompMed",
       {{"low", &V().View().GAirfieldCompLow},
        {"med", &V().View().GAirfieldCompMed},
        {"high", &V().View().GAirfieldCompHigh}},
       {0, -1, 0}},
      {"EncountersOff",
       {{"high", &V().View().GEncountersHigh},
        {"med", &V().View().GEncountersRealistic},
        {"off", &V().View().GEncountersOff}},
       {0, 0, -1}},
      {"UnlimFuelOn", {{"unlimited", &V().View().GUnlimitedFuelAmmo}}, {-1}},
      {"TransferAlways", {{"transfers", &V().View().GTransferAlways}}, {-1}},
      {"AllAIManeuvers", {{"all maneuvers", &V().View().GAllManeuversOn}}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    Click(c.click);
    EXPECT_TRUE(Shows(c.click));
    for (std::size_t i = 0; i < c.expect.size(); ++i)
      EXPECT_EQ(*c.expect[i].second, c.values[i]) << c.expect[i].first;
  }
  // The chosen state is what the store keeps and the readers see.
  EXPECT_TRUE(settings.GameplayChoices().CampaignLight);
  EXPECT_FALSE(settings.GameplayChoices().CampaignHistorical);
  EXPECT_FALSE(Shows("CampaignHistorical"));

  for (const auto& [item, level] :
       {std::pair{"Easy", 0}, std::pair{"Medium", 1}, std::pair{"Realistic", 2}}) {
    const auto found = page->FMSetting->findItems(item, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(page->FMSetting->viewport(), Qt::LeftButton, {},
                      page->FMSetting->visualItemRect(found.front()).center());
    EXPECT_EQ(V().View().GFMLevel, level) << item;
  }
  // The keys choose as well: down from "Realistic" is "Medium".
  QTest::keyClick(page->FMSetting, Qt::Key_Down);
  EXPECT_EQ(V().View().GFMLevel, 1);
  const auto strongest = page->WeaponsSetting->findItems("Strongest", Qt::MatchExactly);
  QTest::mouseClick(page->WeaponsSetting->viewport(), Qt::LeftButton, {},
                    page->WeaponsSetting->visualItemRect(strongest.front()).center());
  EXPECT_EQ(settings.Vars().GWeaponsLevel, 2);
}

// Each air activity button gives the day's flights its own level of the manager's INI file (levels
// distinct here so that a button giving its place in the row, or none, shows).
TEST_F(PageFixture, AnAirActivityButtonSetsTheFlightDensityToItsLevel) {
  drav::startup::StartupFieldsByHand(G()).GAirActivityVeryLight = 2;
  drav::startup::StartupFieldsByHand(G()).GAirActivityLight = 3;
  drav::startup::StartupFieldsByHand(G()).GAirActivityMedium = 5;
  drav::startup::StartupFieldsByHand(G()).GAirActivityHeavy = 7;
  drav::startup::StartupFieldsByHand(G()).GAirActivityVeryHeavy = 8;
  drav::startup::StartupFieldsByHand(G()).GAirActivityUltraHeavy = 10;
  for (const auto& [control, level] :
       {std::pair{"CampaignAirHeavy", 7}, std::pair{"CampaignAirVeryLight", 2},
        std::pair{"CampaignAirLight", 3}, std::pair{"CampaignAirUltraHeavy", 10},
        std::pair{"CampaignAirVeryHeavy", 8}, std::pair{"CampaignAirMedium", 5}}) {
    SCOPED_TRACE(control);
    Click(control);
    EXPECT_TRUE(Shows(control));
    EXPECT_EQ(G().Plan().GCampaignAirDensity, level);
  }
}

TEST_F(PageFixture, AiAndDamageChoicesRewriteTheSimulationLinesAtOnce) {
  Click("GunJamsOff");
  Click("AINeverBacksDownOn");
  Click("AIReducedVisionOn");
  Click("AllAIManeuvers");
  Click("EngineReliabilityHigh");
  const std::string sim = Simulation();
  EXPECT_NE(sim.find("\r\n                gunsJam=\"n\"\r\n"), std::string::npos) << sim;
  EXPECT_NE(sim.find("\r\n                        neverBackDown=\"y\"\r\n"), std::string::npos);
  EXPECT_NE(sim.find("\r\n                        maxRange_met=\"3500\"\r\n"), std::string::npos);
  EXPECT_NE(sim.find("\r\n                        groundSearchCycle_secs=\"15\"\r\n"), std::string::npos);
  EXPECT_NE(
      sim.find("\r\n                        <Stall acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\"/>\r\n"),
      std::string::npos);
  EXPECT_NE(sim.find("<FailureRule SystemID=\"engine_one\" average_hrs=\"90\""), std::string::npos);
  EXPECT_EQ(sim.find("gunsJam=\"y\""), std::string::npos);
  Click("GunJamsOn");
  Click("LimitedAIManeuvers");
  EXPECT_NE(Simulation().find("gunsJam=\"y\""), std::string::npos);
  EXPECT_NE(Simulation().find("substitute=\"Stagger\"/>"), std::string::npos);
  EXPECT_EQ(V().View().GAllManeuversOn, 0);
}

TEST_F(PageFixture, ThirdPartyChoicesAskAndFallBackToOff) {
  // Yes, but the campaign data has no mission types folder: told once, Off stays chosen.
  world.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
  Click("ExtendedMissionTypesOn");
  EXPECT_EQ(world.t.dialogs->Texts(),
            (std::vector<std::string>{"Enable 3rd Party Mission Types? (Not Supported!!)",
                                      "Mission Types Folder does not exist in \\Campaigns\\CampaignData!"}));
  EXPECT_TRUE(Shows("ExtendedMissionTypesOff"));
  EXPECT_FALSE(Shows("ExtendedMissionTypesOn"));
  EXPECT_EQ(V().View().GExtendedMissionTypesOn, 0);
  // With the folder there, Yes turns them on.
  world.File("MissionTypes/readme.txt");
  world.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
  Click("ExtendedMissionTypesOn");
  EXPECT_TRUE(Shows("ExtendedMissionTypesOn"));
  EXPECT_EQ(V().View().GExtendedMissionTypesOn, -1);

  world.t.dialogs->Clear();
  world.t.dialogs->Queue(dialogs::DialogAnswer::Cancel());
  Click("ExtendedMissionEditorOn");
  EXPECT_EQ(world.t.dialogs->Texts(),
            (std::vector<std::string>{"Enable 3rd Party Mission Editor Interface? (Not Supported!!)"}));
  EXPECT_TRUE(Shows("ExtendedMissionEditorOff"));
  EXPECT_EQ(V().View().GExtendedMissionEditorOn, 0);
  world.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
  Click("ExtendedMissionEditorOn");
  EXPECT_EQ(V().View().GExtendedMissionEditorOn, -1);

  // Applied while the manager starts, a stored On asks nothing.
  world.t.dialogs->Clear();
  G().SetStartingUp(true);
  Click("ExtendedMissionEditorOff");
  Click("ExtendedMissionEditorOn");
  EXPECT_TRUE(world.t.dialogs->Texts().empty());
}

TEST_F(PageFixture, GrassStepperWrapsBothWays) {
  QPushButton* stepper = page->GrassDensityValChange;
  QTest::mouseClick(stepper, Qt::RightButton);
  EXPECT_EQ(page->GrassDensityVal->text(), "10");
  QTest::mouseClick(stepper, Qt::LeftButton);
  EXPECT_EQ(page->GrassDensityVal->text(), "1");
  QTest::mouseClick(stepper, Qt::LeftButton);
  QTest::mouseClick(stepper, Qt::LeftButton);
  EXPECT_EQ(V().View().GSimGrassDensity, 3);
  V().ChooseGrassDensity(7);
  QTest::mouseClick(stepper, Qt::MiddleButton);
  EXPECT_EQ(page->GrassDensityVal->text(), "3");
  EXPECT_EQ(V().View().GSimGrassDensity, 3);
  EXPECT_EQ(sounds.size(), 5u);
}

TEST_F(PageFixture, MainMenuLightsUnderThePointerSavesHidesAndLeavesTheWorkshop) {
  EXPECT_FALSE(page->MainMenu->isVisible());
  MoveOver(page->MainMenuButton);
  EXPECT_TRUE(page->MainMenu->isVisible());
  MoveOver(page->ButtonBar);
  EXPECT_FALSE(page->MainMenu->isVisible());
  Click("LogAll");
  MoveOver(page->MainMenuButton);
  EXPECT_EQ(workshopLeft, 0);
  QTest::mouseClick(page->MainMenu, Qt::LeftButton);
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(workshopLeft, 1);
  EXPECT_EQ(world.t.settings->GetSetting("VRTManager4", "Settings", "LogAll", "?"), "True");
  EXPECT_EQ(world.t.settings->GetSetting("VRTManager4", "Settings", "LogCampaign", "?"), "False");
  EXPECT_EQ(sounds, (std::vector<std::string>{"button1.wav"}));
}

TEST(GameplayPageScreen, FillsTheScreenWithEveryCaptionWhole) {
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    const std::string tag = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(tag);
    FormsWorld world;
    forms::SetScreenMetrics(world.sv, width, height);
    drav::startup::StartupFieldsByHand(world.t.G()).GControlScale = forms::VRTMenuScreen::ControlScale(width);
    shell::WorkshopSettings settings(world.t.ctx, SettingsStateOf(world.t.G()));
    GameplayOptions model(world.t.ctx, GameplayStateOf(world.t.G()), settings);
    model.ChooseInitial();
    VRTSettings2 page(world.t.ctx, world.sv, world.t.G(), model, [] {});
    page.show();
    QApplication::processEvents();
    screencheck::SaveGrab(&page, "gameplay-" + tag);
    EXPECT_EQ(page.geometry(), QRect(0, 0, width, height));
    std::string faults;
    for (const std::string& f : screencheck::CaptionFaults(&page, QRect(0, 0, width, height)))
      faults += "\n  " + f;
    EXPECT_EQ(faults, "");
  }
}

}  // namespace
