#include <gtest/gtest.h>

#include "manager/shell/startup/Startup.h"

using namespace drav::startup;

namespace {

TEST(ScreenFactorsTest, TableOfScreens) {
  struct Case {
    int width, height;
    bool multiOn, centre;
    int storedWidth;
    double controlScale, aspect, aspect169;
    int ultraWide, multiActive, leftTwips;
    float formX, formY;
  };
  const Case cases[] = {
      {1024, 768, false, false, 1024, 0.5, 1024.0 / 768, 1.77777 / (1024.0 / 768), 0, 0, 0, 1.0f, 1.0f},
      {1920, 1080, false, false, 1920, 0.75, 1920.0 / 1080, 1.77777 / (1920.0 / 1080), 0, 0, 0, 1.875f,
       1.40625f},
      {5760, 1080, false, false, 5760, 1.0, 5760.0 / 1080, 1.77777 / (5760.0 / 1080), -1, 0, 0, 5.625f,
       1.40625f},
      {5760, 1080, true, false, 1920, 1.0, 1920.0 / 1080, 1.77777 / (1920.0 / 1080), -1, -1, 0, 1.875f,
       1.40625f},
      {5760, 1080, true, true, 1920, 1.0, 1920.0 / 1080, 1.77777 / (1920.0 / 1080), -1, -1, 28800, 1.875f,
       1.40625f},
      {1600, 900, false, false, 1600, 0.75, 1600.0 / 900, 1.77777 / (1600.0 / 900), 0, 0, 0, 1.5625f,
       1.171875f},
      {1400, 1050, false, false, 1400, 0.5, 1400.0 / 1050, 1.77777 / (1400.0 / 1050), 0, 0, 0, 1.3671875f,
       1.3671875f},
      {2000, 1000, false, false, 2000, 1.0, 2.0, 1.77777 / 2.0, 0, 0, 0, 1.953125f, 1.3020833f},
      {1999, 1000, false, false, 1999, 0.75, 1.999, 1.77777 / 1.999, 0, 0, 0, 1.9521484f, 1.3020833f},
      // 2561 / 3 = 853.67 is taken to the nearest integer.
      {2561, 900, true, false, 854, 1.0, 854.0 / 900, 1.77777 / (854.0 / 900), -1, -1, 0, 854.0f / 1024,
       900.0f / 768},
  };
  for (const Case& c : cases) {
    const ScreenFactors f = ComputeScreenFactors(c.width, c.height, c.multiOn, c.centre, 1024);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.multiOn ? " multi" : ""));
    EXPECT_EQ(f.width, c.storedWidth);
    EXPECT_EQ(f.height, c.height);
    EXPECT_DOUBLE_EQ(f.controlScale, c.controlScale);
    EXPECT_DOUBLE_EQ(f.aspect, c.aspect);
    EXPECT_DOUBLE_EQ(f.aspect43, 1.3333 / c.aspect);
    EXPECT_DOUBLE_EQ(f.aspect169, c.aspect169);
    EXPECT_EQ(f.ultraWide, c.ultraWide);
    EXPECT_EQ(f.multiMonitorActive, c.multiActive);
    EXPECT_EQ(f.formLeftTwips, c.leftTwips);
    EXPECT_FLOAT_EQ(f.formScaleX, c.formX);
    EXPECT_FLOAT_EQ(f.formScaleY, c.formY);
  }
}

TEST(ScreenFactorsTest, FormWiderThanDesignShrinksItsFactors) {
  const ScreenFactors f = ComputeScreenFactors(1920, 1080, false, false, 1031);
  EXPECT_FLOAT_EQ(f.formScaleX, 1.875f * 0.8f);
  EXPECT_FLOAT_EQ(f.formScaleY, 1.40625f * 0.8f);
  EXPECT_FLOAT_EQ(ComputeScreenFactors(1920, 1080, false, false, 1030).formScaleX, 1.875f);
}

TEST(ScreenFactorsTest, ButtonsAndMainPicture) {
  EXPECT_EQ(MenuButtonSize(1.0).width, 186);
  EXPECT_EQ(MenuButtonSize(0.75).width, 140);  // 139.5 halves to even
  EXPECT_EQ(MenuButtonSize(0.75).height, 48);
  EXPECT_EQ(MenuButtonSize(0.5).width, 93);
  EXPECT_EQ(ButtonTopOnBar(700, 68, 64), 702);
  // Single ultra-wide screen: the picture narrowed to a third and centred in the freed width.
  const PictureSpan p = WidenMainPicture({0, 5760}, 5760, 1.77777 / (5760.0 / 1080));
  EXPECT_EQ(p.width, 1920);
  EXPECT_EQ(p.left, 1920);
  const PictureSpan same = WidenMainPicture({10, 1000}, 1920, 1.0);
  EXPECT_EQ(same.left, 10);
  EXPECT_EQ(same.width, 1000);
}

}  // namespace
