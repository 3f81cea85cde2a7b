#include <gtest/gtest.h>

#include "manager/options/DesktopModes.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::options;

namespace {

struct DesktopFixture : ::testing::Test {
  TestAppContext t;
  // The display's order: two refresh rates of 1024 x 768 at 32 bits, one at 16 bits.
  RecordingDesktopDisplay display{{{800, 600, 32, 60},
                                   {1024, 768, 16, 75},
                                   {1024, 768, 32, 60},
                                   {1024, 768, 32, 85},
                                   {1920, 1080, 32, 60}},
                                  &t.ctx};
  void Change(int16_t w, int16_t h, int16_t bits, int16_t frequency) {
    ChangeScreenSettings(t.ctx, display, w, h, bits, frequency);
  }
};

TEST_F(DesktopFixture, TakesTheFirstModeOfTheSizeDepthAndRate) {
  Change(1024, 768, 32, 0);
  Change(1024, 768, 32, 70);
  Change(1024, 768, 16, 0);
  EXPECT_EQ(display.Applied(),
            (std::vector<DesktopMode>{{1024, 768, 32, 60}, {1024, 768, 32, 85}, {1024, 768, 16, 75}}));
  int16_t w = 1024, h = 768, bits = 32;
  AutoScreenSettings(t.ctx, display, w, h, bits);
  EXPECT_EQ(display.Applied().back(), (DesktopMode{1024, 768, 32, 60}));
  EXPECT_TRUE(t.dialogs->Texts().empty());
  EXPECT_NE(std::find(t.log->lines.begin(), t.log->lines.end(),
                      "Desktop display mode asked for: 1024x768 32 bits 85 Hz"),
            t.log->lines.end());
}

TEST_F(DesktopFixture, AMissingModeChangesNothingAndSaysNothing) {
  Change(1280, 1024, 32, 0);
  Change(1024, 768, 32, 100);
  Change(1024, 768, 24, 0);
  EXPECT_TRUE(display.Applied().empty());
  EXPECT_TRUE(t.dialogs->Texts().empty());
}

TEST_F(DesktopFixture, EachFailedChangeSaysWhyOnce) {
  const std::pair<ModeChange, const char*> cases[] = {
      {ModeChange::kRestart, "The computer must be restarted in order for the graphics mode to work"},
      {ModeChange::kFailed, "The display driver failed the specified graphics mode"},
      {ModeChange::kBadMode, "The graphics mode is not supported"},
      {ModeChange::kNotUpdated, "Unable to write settings to the registry"},
      {ModeChange::kBadFlags, "You Passed invalid data"},
  };
  for (const auto& [result, text] : cases) {
    t.dialogs->Clear();
    display.result = static_cast<int>(result);
    Change(800, 600, 32, 0);
    EXPECT_EQ(t.dialogs->Texts(), std::vector<std::string>{text});
    EXPECT_EQ(t.dialogs->Last().icon,
              result == ModeChange::kRestart ? dialogs::MsgIcon::kQuestion : dialogs::MsgIcon::kCritical);
  }
  t.dialogs->Clear();
  display.result = 7;
  Change(800, 600, 32, 0);
  EXPECT_TRUE(t.dialogs->Texts().empty());
}

TEST_F(DesktopFixture, ResetGoesBackToTheScreensOwnSizeAt32Bits) {
  OptionsVars v;
  v.SetDesktop(1920, 1080, false, false);
  Reset_Screen(t.ctx, display, v);
  EXPECT_EQ(display.Applied(), (std::vector<DesktopMode>{{1920, 1080, 32, 60}}));
}

// A query as xrandr writes it: a disconnected output first, the primary one with its rates (the
// current one starred, the preferred one plussed), an interlaced mode, and a second screen.
constexpr const char* kXrandrQuery =
    "Screen 0: minimum 8 x 8, current 1920 x 1080, maximum 32767 x 32767\n"
    "DP-1 disconnected (normal left inverted right x axis y axis)\n"
    "HDMI-1 connected primary 1920x1080+0+0 (normal left inverted right x axis y axis) 527mm x 296mm\n"
    "   1920x1080     60.00*+  50.00    59.94  \n"
    "   1920x1080i    60.00    50.00  \n"
    "   1280x720      60.00    59.94  \n"
    "   1024x768      75.03    60.00  \n"
    "HDMI-2 connected 1280x1024+1920+0 (normal left inverted right x axis y axis) 376mm x 301mm\n"
    "   1280x1024     60.02*+\n";

TEST(XrandrQuery, ThePrimaryOutputsModesInTheirOrder) {
  const std::optional<XrandrOutput> out = ParseXrandrQuery(kXrandrQuery);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->name, "HDMI-1");
  EXPECT_EQ(out->modes, (std::vector<DesktopMode>{{1920, 1080, 32, 60},
                                                  {1920, 1080, 32, 50},
                                                  {1920, 1080, 32, 60},
                                                  {1280, 720, 32, 60},
                                                  {1280, 720, 32, 60},
                                                  {1024, 768, 32, 75},
                                                  {1024, 768, 32, 60}}));
  EXPECT_EQ(out->rates,
            (std::vector<std::string>{"60.00", "50.00", "59.94", "60.00", "59.94", "75.03", "60.00"}));
  // Without a primary output the first connected one; without any, none.
  const std::optional<XrandrOutput> first =
      ParseXrandrQuery("VGA-1 connected 800x600+0+0\n   800x600 60.32*\n");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "VGA-1");
  EXPECT_FALSE(ParseXrandrQuery("Screen 0: minimum 8 x 8\nDP-1 disconnected\n"));
}

TEST(XrandrDesktop, ChangesTheOutputsModeOrSaysItFailed) {
  TestAppContext t;
  std::vector<std::vector<std::string>> calls;
  bool refuse = false;
  const XrandrRun run = [&](const std::vector<std::string>& args) -> std::optional<std::string> {
    calls.push_back(args);
    if (args == std::vector<std::string>{"--query"}) return std::string(kXrandrQuery);
    if (refuse) return std::nullopt;
    return std::string();
  };
  std::unique_ptr<DesktopDisplay> display = MakeDesktopDisplay(t.ctx, FixedModeSource({}), run);
  int16_t w = 1024, h = 768, bits = 32, hz = 70;
  ChangeScreenSettings(t.ctx, *display, w, h, bits, hz);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1],
            (std::vector<std::string>{"--output", "HDMI-1", "--mode", "1024x768", "--rate", "75.03"}));
  EXPECT_TRUE(t.dialogs->Texts().empty());
  refuse = true;
  w = 1280, h = 720;
  AutoScreenSettings(t.ctx, *display, w, h, bits);
  EXPECT_EQ(t.dialogs->Texts(),
            (std::vector<std::string>{"The display driver failed the specified graphics mode"}));
}

// Without xrandr the screen's modes are listed and every change is refused, so the player is told.
TEST(XrandrDesktop, WithoutTheToolTheModeCannotBeChangedAndThePlayerIsTold) {
  TestAppContext t;
  const XrandrRun none = [](const std::vector<std::string>&) -> std::optional<std::string> {
    return std::nullopt;
  };
  std::unique_ptr<DesktopDisplay> display = MakeDesktopDisplay(t.ctx, FixedModeSource({{1024, 768}}), none);
  ASSERT_TRUE(display->Mode(0));
  int16_t w = 1024, h = 768, bits = 32, hz = 0;
  ChangeScreenSettings(t.ctx, *display, w, h, bits, hz);
  EXPECT_EQ(t.dialogs->Texts(),
            (std::vector<std::string>{"The display driver failed the specified graphics mode"}));
  EXPECT_NE(
      std::find_if(t.log->lines.begin(), t.log->lines.end(),
                   [](const std::string& l) { return l.find("cannot be changed") != std::string::npos; }),
      t.log->lines.end());
}

}  // namespace
