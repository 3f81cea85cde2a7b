#pragma once
// Every text the library puts on the screen in flight is drawn here, in one of four styles: on a
// translucent white box, with a drop shadow, automatic (a shadow only for near-white text, which
// would vanish on a bright sky) or plain. Each call answers where the next line goes, so callers
// stack lines without measuring; the line advance is always that of the ui.xml HUDText font, so
// lines of mixed fonts keep one spacing.

#include <cstdint>

#include "simlib/core/Markers.h"
#include "simlib/host/HostDrawing.h"

namespace vrt {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ScreenPoint& other) const { return x == other.x && y == other.y; }
};

enum TextStyle : int32_t { kTextBoxed = 1, kTextShadowed = 2, kTextAutomatic = 3, kTextPlain = 0 };
// Any alignment other than this one centres the text on x.
inline constexpr int32_t kAlignLeft = 0;
inline constexpr int32_t kAlignCentre = 2;
inline constexpr uint32_t kTextBoxColour = 0x5FFFFFFFu;

// The colour with its alpha byte multiplied by `factor`, truncated.
uint32_t ScaleAlpha(uint32_t colour, double factor);

// Draws `text` at (x, y) in `style`; answers (x, y + the HUDText font's line height + extraGap).
ScreenPoint DrawScreenText(HostRenderContext& context, int32_t x, int32_t y, const char* text,
                           uint32_t colour, double alphaScale, int32_t font, int32_t alignment, int32_t style,
                           int32_t extraGap);
void DrawTextBoxed(HostRenderContext& context, ScreenPoint at, const char* text, uint32_t colour,
                   double alphaScale, int32_t font, int32_t alignment);
void DrawTextShadowed(HostRenderContext& context, ScreenPoint at, const char* text, uint32_t colour,
                      double alphaScale, int32_t font, int32_t alignment);

// The four corners of a screen rectangle in fan order (left bottom, left top, right top, right
// bottom), all of one colour.
void RectangleVertices(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
                       ScreenItem vertices[4]);

// `count` vertices as one triangle fan; an indexed triangle list. Both count their triangles in
// the context's frame counter.
void DrawScreenQuad(HostRenderContext& context, const ScreenItem* vertices, int32_t count);
void DrawScreenTriangles(HostRenderContext& context, const ScreenItem* vertices, int32_t vertexCount,
                         const uint16_t* indices, int32_t triangleCount);

// One line in the HUDText style (boxed when its backgroundScreen is set, else automatic, gap 5);
// `at` moves to the next line.
void DrawHudLine(HostRenderContext& context, ScreenPoint& at, const char* text);

// The style of a text group's backgroundScreen flag: boxed when true, automatic otherwise.
int32_t BackgroundStyle(const XmlBool& backgroundScreen);

}  // namespace vrt
