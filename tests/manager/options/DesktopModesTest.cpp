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
  v.GScreenResWidth = 1920;
  v.GScreenResHeight = 1080;
  Reset_Screen(t.ctx, display, v);
  EXPECT_EQ(display.Applied(), (std::vector<DesktopMode>{{1920, 1080, 32, 60}}));
}

}  // namespace
