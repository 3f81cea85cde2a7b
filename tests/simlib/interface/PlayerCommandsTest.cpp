// The command slot: button releases, the statistics switch, label modes, views, pause, the
// pass-on chain and the time compression with its log line.

#include "simlib/program/SimClock.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/interface/InterfaceFixture.h"

namespace {

double g_now = 100.0;
double TestClock() { return g_now; }

class PlayerCommandsTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    SetIntervalClock(&TestClock);
  }
  void TearDown() override {
    SetIntervalClock(nullptr);
    InterfaceTest::TearDown();
  }
  LabelsRecord& Labels() { return GlobalUIXML().labels; }
};

TEST_F(PlayerCommandsTest, ReleaseCommandsOfPressCommands) {
  const std::pair<int32_t, int32_t> cases[] = {{15, 17},       {16, 17},       {26, 36},       {33, 36},
                                               {34, 0},        {14, 0},        {65538, 65541}, {65539, 65542},
                                               {65540, 65543}, {65869, 65870}, {65870, 0},     {0, 0}};
  for (const auto& [press, release] : cases) EXPECT_EQ(ButtonDownToButtonUp(press), release) << press;
}

TEST_F(PlayerCommandsTest, StatisticsSwitchGoesToTheBlockAndBackAndIsSaved) {
  playerUI.preferences.statisticsState = 2;  // the host's second display
  playerUI.HandleCommand(kCmdStatistics, 0, nullptr);
  EXPECT_EQ(playerUI.preferences.statisticsState, 4);
  EXPECT_NE(SavedUi().find("state=\"flightData\""), std::string::npos) << SavedUi();
  playerUI.HandleCommand(kCmdStatistics, 0, nullptr);
  EXPECT_EQ(playerUI.preferences.statisticsState, 0);
  EXPECT_NE(SavedUi().find("state=\"nothing\""), std::string::npos) << SavedUi();
  // Passed on to the current view as well.
  EXPECT_EQ(playerUI.current->commands, (std::vector<int32_t>{kCmdStatistics, kCmdStatistics}));
}

TEST_F(PlayerCommandsTest, LabelModeCycle) {
  struct Case {
    int32_t mode;
    bool dots;
    int32_t modeAfter;
    bool dotsAfter;
  };
  const Case cases[] = {{73, false, 72, false},
                        {72, false, 72, true},
                        {72, true, 71, true},
                        {71, true, 73, false},
                        {75, true, 75, true}};
  for (const Case& c : cases) {
    Labels().mode = c.mode;
    Labels().dots.on = XmlBool{static_cast<uint8_t>(c.dots), 0};
    Labels().mindReaderEx.on = XmlBool{1, 0};
    std::remove(UiPath().c_str());
    playerUI.HandleCommand(kCmdLabelCycle, 0, nullptr);
    EXPECT_EQ(Labels().mode, c.modeAfter) << c.mode;
    EXPECT_EQ(Labels().dots.on.IsTrue(), c.dotsAfter) << c.mode;
    EXPECT_EQ(Labels().mindReaderEx.on.IsTrue(), c.mode == 75) << c.mode;
    EXPECT_FALSE(SavedUi().empty()) << "saved also when nothing changed, mode " << c.mode;
  }
  EXPECT_EQ(world_.responses.size(), 5u);
}

TEST_F(PlayerCommandsTest, LabelModeKeysShowHideAndSwitch) {
  Labels().mode = 73;
  playerUI.HandleCommand(kCmdIdentityLabels, 0, nullptr);  // hidden: shown in that mode
  EXPECT_TRUE(displays_.labelsVisible);
  EXPECT_EQ(Labels().mode, 72);
  playerUI.HandleCommand(kCmdActivityLabels, 0, nullptr);  // visible in another mode: switched
  EXPECT_EQ(Labels().mode, 73);
  playerUI.HandleCommand(kCmdActivityLabels, 0, nullptr);  // the same mode again, no dots: hidden
  EXPECT_FALSE(displays_.labelsVisible);
  playerUI.HandleCommand(kCmdDots, 0, nullptr);  // dots on while hidden: shown as dots
  EXPECT_TRUE(displays_.labelsVisible);
  EXPECT_EQ(Labels().mode, 71);
  playerUI.HandleCommand(kCmdDots, 0, nullptr);  // dots off in the dots mode: hidden
  EXPECT_FALSE(displays_.labelsVisible);
  EXPECT_NE(SavedUi().find("<Dots on=\"n\""), std::string::npos) << SavedUi();
}

TEST_F(PlayerCommandsTest, ViewCycle) {
  struct Case {
    ViewSlot from;
    bool forward;
    bool cockpitAllowed;
    ViewSlot to;
  };
  const Case cases[] = {
      {kViewMain, true, true, kViewCockpit},     {kViewMain, true, false, kViewOutside},
      {kViewMain, false, true, kViewTarget},     {kViewCockpit, true, true, kViewOutside},
      {kViewCockpit, false, true, kViewMain},    {kViewOutside, true, true, kViewTarget},
      {kViewOutside, false, true, kViewCockpit}, {kViewOutside, false, false, kViewMain},
      {kViewTarget, true, true, kViewMain},      {kViewTarget, false, true, kViewOutside},
      {kView88, true, false, kViewMain},         {kView89, false, true, kViewCockpit},
  };
  for (const Case& c : cases) {
    world_.pilotDamage = c.cockpitAllowed ? 0.0 : 1.0;
    playerUI.SelectView(c.from);
    playerUI.HandleCommand(c.forward ? kCmdNextView : kCmdPreviousView, 0, nullptr);
    EXPECT_EQ(playerUI.current, playerUI.views[c.to]) << c.from << " " << c.forward;
  }
}

TEST_F(PlayerCommandsTest, CockpitViewNeedsALivePilotAndACameraAboveGround) {
  world_.pilotDamage = 1.0;
  playerUI.HandleCommand(kCmdCockpitView, 0, nullptr);
  EXPECT_TRUE(playerUI.IsCurrent(kViewMain));
  world_.pilotDamage = 0.99;
  playerUI.HandleCommand(kCmdCockpitView, 0, nullptr);
  EXPECT_TRUE(playerUI.IsCurrent(kViewCockpit));
  // The camera, at the pilot's eye, comes within 0.01 m of the ground: the next check leaves for
  // the outside view.
  world_.ground_met = 100.0;
  world_.eye_met = 100.02;
  playerUI.CheckCockpitView();
  EXPECT_TRUE(playerUI.IsCurrent(kViewCockpit));
  EXPECT_EQ(playerUI.views[kViewCockpit]->cameraHeight_met[1], 100.02);
  world_.eye_met = 100.005;
  playerUI.CheckCockpitView();
  EXPECT_TRUE(playerUI.IsCurrent(kViewOutside));
}

TEST_F(PlayerCommandsTest, TwoPausePressesWithinADebounceIntervalPauseOnce) {
  playerUI.HandleCommand(kCmdPause, 0, nullptr);
  EXPECT_TRUE(playerUI.pause.paused);
  EXPECT_EQ(playerUI.pauseTextFrames, 0);
  g_now += 0.1;
  playerUI.HandleCommand(kCmdPause, 0, nullptr);
  EXPECT_TRUE(playerUI.pause.paused);
  g_now += 0.15;
  playerUI.HandleCommand(kCmdPause, 0, nullptr);
  EXPECT_FALSE(playerUI.pause.paused);
  EXPECT_EQ(playerUI.pauseTextFrames, 255);
  EXPECT_EQ(world_.pauses, (std::vector<bool>{true, false}));
  // Not in the view where Esc does nothing.
  g_now += 1.0;
  playerUI.SelectView(kViewNoEscape);
  playerUI.HandleCommand(kCmdPause, 0, nullptr);
  EXPECT_FALSE(playerUI.pause.paused);
}

TEST_F(PlayerCommandsTest, TurretCommandGoesToTheAircraftOnly) {
  int stationCommands = 0;
  MannedStation turret;
  turret.isTurret = true;
  turret.command = [&stationCommands](int32_t, uintptr_t, const char*) {
    ++stationCommands;
    return false;
  };
  playerUI.gunStation = &turret;
  playerUI.HandleCommand(kCmdTurretToAircraft, 0, nullptr);
  EXPECT_EQ(world_.aircraftCommands, (std::vector<int32_t>{kCmdTurretToAircraft}));
  EXPECT_EQ(stationCommands, 0);
  EXPECT_TRUE(playerUI.current->commands.empty());
  // Another command reaches the station, then the view since the station did not take it.
  playerUI.HandleCommand(1234, 0, nullptr);
  EXPECT_EQ(stationCommands, 1);
  EXPECT_EQ(playerUI.current->commands, (std::vector<int32_t>{1234}));
}

TEST_F(PlayerCommandsTest, ViewStepsNeedAPilotWhoCanMove) {
  playerUI.HandleCommand(46, 0, nullptr);
  playerUI.HandleCommand(43, 0, nullptr);
  world_.pilotDamage = 0.96;
  playerUI.HandleCommand(44, 0, nullptr);
  EXPECT_EQ(world_.viewSteps, (std::vector<int32_t>{-1, 1}));
}

TEST_F(PlayerCommandsTest, CompressionDoublesUpToTheLimitAndLogsEachChange) {
  SimulationXML().dev.minTimeCompression = 1.0;
  SimulationXML().dev.maxTimeCompression = 4.0;
  for (int i = 0; i < 3; ++i) playerUI.HandleCommand(kCmdIncreaseCompression, 0, nullptr);
  EXPECT_EQ(TheWorld().timeCompression, 4.0f);
  EXPECT_EQ(TheWorld().warpState, 3);
  const std::vector<std::string> lines = LogLines();
  int increases = 0;
  std::string last;
  for (const std::string& line : lines)
    if (line.find("\tINCREASE_COMP\twas\t") != std::string::npos) {
      ++increases;
      last = line;
    }
  EXPECT_EQ(increases, 3);
  // At the maximum: "was" the factor, "now" still logged.
  EXPECT_NE(last.find("\twas\t4.000000\tsimHz\t0x"), std::string::npos) << last;
  EXPECT_NE(last.find("\tnow\tcomp\tsimHz\t0x"), std::string::npos) << last;
  playerUI.HandleCommand(kCmdNormalTime, 0, nullptr);
  EXPECT_EQ(TheWorld().timeCompression, 1.0f);
  EXPECT_TRUE(Logged("\tNORMAL_TIME\twas\t4.000000\tsimHz\t0x")) << LogLines().back();
  EXPECT_NE(LogLines().back().find("\tnow\tnormal\tsimHz"), std::string::npos) << LogLines().back();
}

TEST_F(PlayerCommandsTest, CompressionInAHostWarpIsRefused) {
  TheWorld().warpState = 1;
  TheWorld().timeCompression = 8.0f;
  playerUI.HandleCommand(kCmdIncreaseCompression, 0, nullptr);
  EXPECT_EQ(TheWorld().timeCompression, 8.0f);
  const std::string line = LogLines().back();
  EXPECT_NE(line.find("\tINCREASE_COMP\twas\twarp\tsimHz\t0x"), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 9), "\tWARP!!!!");
  EXPECT_EQ(line.find("\tnow\t"), std::string::npos) << line;
}

TEST_F(PlayerCommandsTest, UnitsAndUrgentMessagesAreSaved) {
  playerUI.HandleCommand(kCmdUnits, 0, nullptr);
  EXPECT_TRUE(playerUI.preferences.metric);
  EXPECT_NE(SavedUi().find("<UI Units=\"metric\""), std::string::npos) << SavedUi();
  playerUI.HandleCommand(kCmdUrgentAlways, 0, nullptr);
  EXPECT_NE(SavedUi().find("urgentMsgsAlways=\"n\""), std::string::npos) << SavedUi();
  EXPECT_EQ(world_.responses, (std::vector<std::string>{"Message Display off"}));
}

}  // namespace
