// The four text styles, the shadow's grey, the alpha scale, the box of a centred text and the
// spacing of stacked lines.

#include "simlib/interface/ScreenText.h"

#include "tests/simlib/interface/InterfaceFixture.h"

namespace {

class ScreenTextTest : public InterfaceTest {};

// A recorder whose every text is 100 pixels wide and 12 high.
class WideTextRecorder : public DrawRecorder {
 public:
  void MeasureText(const char*, int32_t, int32_t& w, int32_t& h) override {
    w = 100;
    h = 12;
  }
};

TEST_F(ScreenTextTest, AutomaticStyleShadowsOnlyNearWhiteText) {
  struct Case {
    uint32_t colour;
    size_t texts;
  };
  const Case cases[] = {{0xFFF0F0F0u, 2}, {0xFFEFFFFFu, 1}, {0xFFFFFFFFu, 2}, {0xFF204090u, 1}};
  for (const Case& c : cases) {
    DrawRecorder r;
    DrawScreenText(r, 10, 20, "text", c.colour, 1.0, 2, kAlignLeft, kTextAutomatic, 0);
    EXPECT_EQ(r.Texts().size(), c.texts) << std::hex << c.colour;
  }
}

TEST_F(ScreenTextTest, ShadowGreyIsTheOppositeOfTheBrightestChannel) {
  DrawTextShadowed(recorder, {10, 20}, "white", 0xFFFFFFFFu, 1.0, 2, kAlignLeft);
  DrawTextShadowed(recorder, {10, 40}, "black", 0xFF000000u, 1.0, 2, kAlignLeft);
  ASSERT_EQ(recorder.items.size(), 4u);
  EXPECT_EQ(recorder.items[0].colour, 0xFF7F7F7Fu);  // 255 + 128 wraps to 127
  EXPECT_EQ(recorder.items[0].x, 11);
  EXPECT_EQ(recorder.items[0].y, 21);
  EXPECT_EQ(recorder.items[1].colour, 0xFFFFFFFFu);
  EXPECT_EQ(recorder.items[2].colour, 0xFF808080u);
}

TEST_F(ScreenTextTest, AlphaScaleTruncates) {
  EXPECT_EQ(ScaleAlpha(0xFF123456u, 0.5), 0x7F123456u);
  EXPECT_EQ(ScaleAlpha(0x5FFFFFFFu, 1.0), 0x5FFFFFFFu);
  DrawScreenText(recorder, 0, 0, "half", 0xFF204090u, 0.5, 2, kAlignLeft, kTextPlain, 0);
  ASSERT_EQ(recorder.items.size(), 1u);
  EXPECT_EQ(recorder.items[0].colour, 0x7F204090u);
}

TEST_F(ScreenTextTest, CentredBoxSpansHalfTheWidthEachSide) {
  WideTextRecorder r;
  DrawTextBoxed(r, {400, 50}, "boxed", 0xFF000000u, 1.0, 1, kAlignCentre);
  const std::vector<std::string> drawn = r.Describe();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], "state 12");
  EXPECT_EQ(drawn[1], "fan 0x5FFFFFFF 4");
  EXPECT_EQ(drawn[2], "state 1");
  EXPECT_EQ(drawn[3], "text 400 50 0xFF000000 f1 a2 boxed");
  const std::vector<ScreenItem>& box = r.items[1].vertices;
  EXPECT_EQ(box[0].x, 347.0f);  // left, bottom first
  EXPECT_EQ(box[0].y, 62.0f);
  EXPECT_EQ(box[1].y, 50.0f);
  EXPECT_EQ(box[2].x, 451.0f);
  EXPECT_EQ(r.primitivesDrawn, 2);
  WideTextRecorder left;
  DrawTextBoxed(left, {400, 50}, "boxed", 0xFF000000u, 1.0, 9, kAlignLeft);
  EXPECT_EQ(left.items[1].vertices[0].x, 399.0f);
  EXPECT_EQ(left.items[1].vertices[2].x, 501.0f);
  EXPECT_EQ(left.items[3].font, 4);  // a font outside the five becomes the small one
}

TEST_F(ScreenTextTest, LinesAreSpacedByTheHudTextFontWhateverTheirOwn) {
  // HUDText is "Small": font 4.
  ScreenPoint at{7, 5};
  at = DrawScreenText(recorder, at.x, at.y, "large", 0xFFFFFFFFu, 1.0, 1, kAlignLeft, kTextPlain, 5);
  EXPECT_EQ(at, (ScreenPoint{7, 5 + recorder.FontHeight(4) + 5}));
  at = DrawScreenText(recorder, at.x, at.y, "small", 0xFFFFFFFFu, 1.0, 3, kAlignLeft, kTextPlain, 0);
  EXPECT_EQ(at.y, 5 + 2 * recorder.FontHeight(4) + 5);
  ScreenPoint hud{0, 100};
  DrawHudLine(recorder, hud, "hud");
  EXPECT_EQ(hud.y, 100 + recorder.FontHeight(4) + 5);
  // HUDText with its background: boxed.
  EXPECT_EQ(recorder.Describe().back(), "text 0 100 0xFF204090 f4 a0 hud");
  EXPECT_EQ(recorder.Describe()[recorder.Describe().size() - 3], "fan 0x5FFFFFFF 4");
}

}  // namespace
