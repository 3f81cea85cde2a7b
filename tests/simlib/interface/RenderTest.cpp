// The render slot: the centred pause and time texts, what a frame draws in order, and the G-force
// screen effect's smoothing.

#include "simlib/config/GraphicsOverrides.h"
#include "simlib/interface/PlayerEffects.h"
#include "tests/simlib/interface/InterfaceFixture.h"

namespace {

class RenderTest : public InterfaceTest {
 protected:
  // The centred texts of one frame (at a quarter of the screen height).
  std::vector<std::string> CentreTexts() {
    recorder.Clear();
    playerUI.Render(recorder);
    std::vector<std::string> texts;
    for (const DrawnItem& item : recorder.items)
      if (item.kind == DrawnItem::kText && item.y == recorder.height / 4 && item.x == recorder.width / 2)
        texts.push_back(item.text);
    return texts;
  }
};

TEST_F(RenderTest, TimeIndicatorTexts) {
  struct Case {
    int32_t mode;
    float factor;
    const char* text;
  };
  const Case cases[] = {{3, 4.0f, "X4"},     {3, 64.0f, "X64"},     {3, 0.5f, "X0.5"},
                        {3, 0.25f, "X0.25"}, {3, 0.125f, "X0.125"}, {3, 0.0625f, "X0.0625"},
                        {0, 1.0f, ""},       {1, 1.0f, "Warp"},     {1, 4.0f, "Warp"}};
  for (const Case& c : cases) EXPECT_STREQ(TimeIndicatorText(c.mode, c.factor).CStr(), c.text) << c.factor;
}

TEST_F(RenderTest, CompressionShowsInTheCentreInWhite) {
  TheWorld().timeCompression = 4.0f;
  TheWorld().warpState = 3;
  EXPECT_EQ(CentreTexts(), (std::vector<std::string>{"X4"}));
  // Near-white text: its shadow one pixel down and right, then the text, centred.
  const std::vector<std::string> drawn = recorder.Describe();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], "view MainView");
  EXPECT_EQ(drawn[1], "text 513 193 0xFF7F7F7F f0 a2 X4");
  EXPECT_EQ(drawn[2], "text 512 192 0xFFFFFFFF f0 a2 X4");
}

TEST_F(RenderTest, PauseTextShowsFor150FramesAndTheIndicatorNotWhilePaused) {
  TheWorld().timeCompression = 2.0f;
  TheWorld().warpState = 3;
  playerUI.HandleCommand(kCmdPause, 0, nullptr);
  for (int frame = 0; frame < 150; ++frame) ASSERT_EQ(CentreTexts().size(), 1u) << frame;
  EXPECT_TRUE(CentreTexts().empty());
  EXPECT_TRUE(playerUI.pause.paused);
}

TEST_F(RenderTest, NothingWithoutAPlayerAircraft) {
  world_.hasAircraft = false;
  playerUI.Render(recorder);
  EXPECT_TRUE(recorder.items.empty());
}

TEST_F(RenderTest, FirstFrameTakesTheStatisticsStateAndUnitsFromUiXml) {
  GlobalUIXML().coordinates.state = 4;
  GlobalUIXML().Units = 1;
  playerUI.Render(recorder);
  EXPECT_EQ(playerUI.preferences.statisticsState, 4);
  EXPECT_TRUE(playerUI.preferences.metric);
  EXPECT_TRUE(Logged("\tPlayerUI::Render\tkilroy"));
  // Later frames leave the preferences to the commands.
  playerUI.preferences.metric = false;
  playerUI.Render(recorder);
  EXPECT_FALSE(playerUI.preferences.metric);
}

TEST_F(RenderTest, EveryFrameHandsTheRendererTheOverridesNearClipDistance) {
  // The bundled overrides file sets 1.5; without the element the renderer gets 3.5.
  const std::string path = std::string(DRAV_SOURCE_DIR) + "/data/user/ConfigOverrides.xml";
  ASSERT_TRUE(GraphicsConfig().LoadDocument(path.c_str(), true));
  playerUI.Render(recorder);
  EXPECT_EQ(recorder.nearClip_met, 1.5f);
  GraphicsConfig().ResetRecord("Config.");
  recorder.nearClip_met = 0.0f;
  playerUI.Render(recorder);
  EXPECT_EQ(recorder.nearClip_met, 3.5f);
  EXPECT_EQ(playerUI.preferences.nearClip_met, 3.5f);
}

TEST_F(RenderTest, ZoomOutRequestWidensExactlyOneFrame) {
  const auto viewOfFrame = [this] {
    recorder.Clear();
    playerUI.Render(recorder);
    return recorder.Describe().front();
  };
  playerUI.HandleCommand(kCmdZoomOut, 0, nullptr);
  EXPECT_EQ(viewOfFrame(), "view MainView x1.25");
  EXPECT_EQ(viewOfFrame(), "view MainView");
  SimulationXML().dev.alwaysUseZoomOutFix = XmlBool{1, 0};
  EXPECT_EQ(viewOfFrame(), "view MainView x1.25");
  EXPECT_EQ(viewOfFrame(), "view MainView x1.25");
  SimulationXML().dev.alwaysUseZoomOutFix = XmlBool{};
  SimulationXML().dev.neverUseZoomOutFix = XmlBool{1, 0};
  playerUI.HandleCommand(kCmdZoomOut, 0, nullptr);
  EXPECT_EQ(viewOfFrame(), "view MainView");
  SimulationXML().dev.neverUseZoomOutFix = XmlBool{};
}

TEST_F(RenderTest, AlertIsBlackTextOnTheBoxAtTheCentre) {
  DrawAlert(recorder, "Press <Return>", 2);
  const std::vector<std::string> drawn = recorder.Describe();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1], "fan 0x5FFFFFFF 4");
  EXPECT_EQ(drawn[3], "text 512 384 0xFF000000 f1 a2 Press <Return>");
  recorder.Clear();
  DrawAlert(recorder, "Press <Return>", 0);
  DrawAlert(recorder, "", 2);
  EXPECT_TRUE(recorder.items.empty());
}

TEST_F(RenderTest, GForceEffectSmoothsFortySevenToOne) {
  // gTolerance 5 and 4 g: the target is 0.5.
  int32_t level = NextGEffectLevel(0, 4.0, 5.0);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(NextGEffectLevel(level, 4.0, 5.0), 2);
  EXPECT_EQ(NextGEffectLevel(0, 3.0, 5.0), 0);
  EXPECT_EQ(NextGEffectLevel(100, 9.0, 5.0), 100);
  // Negative g: a redout from 4 - T (no effect) to 2 - T (full).
  EXPECT_EQ(NextGEffectLevel(-100, -3.0, 5.0), -100);
  EXPECT_EQ(NextGEffectLevel(0, -2.0, 5.0), -1);
}

}  // namespace
