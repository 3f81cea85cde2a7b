/*
 * Draws text and flat shapes through the host's render context. DrawScreenText chooses the style,
 * and the boxed and shadowed routes lay their backing first and then finish with the same plain
 * text call. Its result is the start of the next line, which callers feed into the following call.
 * Nothing is stored here: the line height and the HUD style are read from the global UI settings
 * on each call, and triangle counts are added to the context.
 */
#include "simlib/interface/ScreenText.h"

#include <algorithm>

#include "simlib/config/UiSettings.h"

namespace vrt {

namespace {

constexpr int32_t kFallbackFont = 4;
constexpr int32_t kHudLineGap = 5;
// The text of an automatic style gets a shadow only when red, green and blue are all this bright.
constexpr uint32_t kNearWhite = 240;

// Valid fonts run from 0 to kHostFontCount - 1; a negative or larger number becomes the fallback.
int32_t CheckedFont(int32_t font) { return font >= 0 && font < kHostFontCount ? font : kFallbackFont; }

void DrawPlain(HostRenderContext& context, ScreenPoint at, const char* text, uint32_t colour,
               double alphaScale, int32_t font, int32_t alignment) {
  context.DrawText(at.x, at.y, text, ScaleAlpha(colour, alphaScale), font, alignment);
}

uint32_t Red(uint32_t colour) { return (colour >> 16) & 0xFF; }
uint32_t Green(uint32_t colour) { return (colour >> 8) & 0xFF; }
uint32_t Blue(uint32_t colour) { return colour & 0xFF; }

}  // namespace

uint32_t ScaleAlpha(uint32_t colour, double factor) {
  const double alpha = static_cast<double>(colour >> 24) * factor;
  // Clamped before the cast, since converting a negative or too large double to an integer is
  // undefined. 0x5FFFFFFF at factor 0.5 has alpha 95 * 0.5 = 47.5, cut to 47, and becomes
  // 0x2FFFFFFF.
  const uint32_t scaled = static_cast<uint32_t>(std::clamp(alpha, 0.0, 255.0));
  return (scaled << 24) | (colour & 0x00FFFFFFu);
}

int32_t BackgroundStyle(const XmlBool& backgroundScreen) {
  return backgroundScreen.IsTrue() ? kTextBoxed : kTextAutomatic;
}

ScreenPoint DrawScreenText(HostRenderContext& context, int32_t x, int32_t y, const char* text,
                           uint32_t colour, double alphaScale, int32_t font, int32_t alignment, int32_t style,
                           int32_t extraGap) {
  const ScreenPoint at{x, y};
  // All three channels must pass: 0xF0F0F0 is near white, while pure yellow is not because its
  // blue is 0.
  const bool nearWhite =
      Red(colour) >= kNearWhite && Green(colour) >= kNearWhite && Blue(colour) >= kNearWhite;
  if (style == kTextBoxed)
    DrawTextBoxed(context, at, text, colour, alphaScale, font, alignment);
  else if (style == kTextShadowed || (style == kTextAutomatic && nearWhite))
    DrawTextShadowed(context, at, text, colour, alphaScale, font, alignment);
  else
    DrawPlain(context, at, text, colour, alphaScale, font, alignment);
  // The HUDText font's height outside the host's five fonts falls back to the small font's, as a
  // text's own font does.
  const int32_t lineFont = CheckedFont(GlobalUIXML().hudText.fontSize);
  // From y = 5 with a font 16 pixels high and a gap of 5, the next line starts at y = 26.
  return {x, y + context.FontHeight(lineFont) + extraGap};
}

void DrawTextBoxed(HostRenderContext& context, ScreenPoint at, const char* text, uint32_t colour,
                   double alphaScale, int32_t font, int32_t alignment) {
  // Replaced before measuring, so that the box is sized for the font the text is drawn in.
  font = CheckedFont(font);
  int32_t w = 0, h = 0;
  context.MeasureText(text, font, w, h);
  // The box takes the same alpha factor as the text, so the two fade together.
  const uint32_t boxColour = ScaleAlpha(kTextBoxColour, alphaScale);
  // Left-aligned text starts at x and gets a margin of one pixel on both sides. Centred text
  // reaches half its width to either side: at x = 100 with a width of 40 the box runs from 77 to
  // 121.
  int32_t left = at.x - 1, right = at.x + w + 1;
  if (alignment != kAlignLeft) {
    left = at.x - w / 2 - 3;
    right = at.x + w / 2 + 1;
  }
  const int32_t top = at.y, bottom = at.y + h;
  ScreenItem box[4];
  RectangleVertices(left, top, right, bottom, boxColour, box);
  // The overlay state covers the box alone and is set back before the text, which must come second
  // to lie on top.
  context.SetRenderState(kRenderStateOverlay);
  DrawScreenQuad(context, box, 4);
  context.SetRenderState(kRenderStateNormal);
  DrawPlain(context, at, text, colour, alphaScale, font, alignment);
}

void DrawTextShadowed(HostRenderContext& context, ScreenPoint at, const char* text, uint32_t colour,
                      double alphaScale, int32_t font, int32_t alignment) {
  font = CheckedFont(font);
  // Bright text gets a dark shadow and dark text a light one.
  const uint32_t grey = (std::max({Red(colour), Green(colour), Blue(colour)}) + 128) % 256;
  // The shadow keeps the text's scaled alpha, so it fades with it. The grey is the brightest
  // channel shifted by half the range: 240 gives 112, and 100 gives 228.
  const uint32_t shadow = (ScaleAlpha(colour, alphaScale) & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
  // Drawn one pixel right and down before the text, which then covers all but the offset edge.
  context.DrawText(at.x + 1, at.y + 1, text, shadow, font, alignment);
  DrawPlain(context, at, text, colour, alphaScale, font, alignment);
}

void RectangleVertices(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
                       ScreenItem vertices[4]) {
  const int32_t corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
  for (int i = 0; i < 4; ++i) {
    // Reset must precede the assignments, or it could undo them.
    vertices[i].Reset();
    vertices[i].x = static_cast<float>(corners[i][0]);
    vertices[i].y = static_cast<float>(corners[i][1]);
    vertices[i].diffuse = colour;
  }
}

void DrawScreenQuad(HostRenderContext& context, const ScreenItem* vertices, int32_t count) {
  // A fan of n vertices has n - 2 triangles, so a rectangle counts as 2. Fewer than three vertices
  // form none and would otherwise lower the counter or leave it unchanged after a pointless draw.
  if (count < 3) return;
  context.DrawFan(vertices, count - 2);
  context.primitivesDrawn += count - 2;
}

void DrawScreenTriangles(HostRenderContext& context, const ScreenItem* vertices, int32_t vertexCount,
                         const uint16_t* indices, int32_t triangleCount) {
  // An empty list reaches neither the host nor the counter.
  if (triangleCount <= 0) return;
  context.DrawIndexed(vertices, vertexCount, indices, triangleCount);
  context.primitivesDrawn += triangleCount;
}

void DrawHudLine(HostRenderContext& context, ScreenPoint& at, const char* text) {
  const HUDTextRecord& style = GlobalUIXML().hudText;
  at = DrawScreenText(context, at.x, at.y, text, static_cast<uint32_t>(style.colour), 1.0, style.fontSize,
                      kAlignLeft, BackgroundStyle(style.backgroundScreen), kHudLineGap);
}

}  // namespace vrt
