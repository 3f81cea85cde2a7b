#pragma once
// The host's 2-D drawing context of a frame, as the player interface draws through it: screen
// texts in the host's five fonts, untextured triangle fans and lists of screen vertices, render
// states and full-screen textured rectangles. The headless default has fixed font metrics and
// draws nothing; `DrawRecorder` keeps every call of a frame, so tests and the stand-in host can
// show what a frame put on the screen. Header only: the stand-in host uses it without linking
// the library.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "simlib/host/HostInterface.h"

namespace vrt {

inline constexpr int32_t kHostFontCount = 5;
// Render states the interface sets around its own primitives: 12 before, 1 after.
inline constexpr int32_t kRenderStateOverlay = 12;
inline constexpr int32_t kRenderStateNormal = 1;

// The scene the view shows, as the library hands it to the host's scene render: the eye (metres
// east, north and up; its heading from north, clockwise, and its pitch, nose up, in radians) and
// the world's objects in play (the position of each in metres and its model's radius).
struct HostSceneCamera {
  double east_met = 0, north_met = 0, altitude_met = 0;
  double heading_rad = 0, pitch_rad = 0;
};
struct HostSceneObject {
  uint32_t objectId = 0;
  double east_met = 0, north_met = 0, altitude_met = 0;
  double radius_met = 0;
};
// One label entry of the scene render: the object, where its marker and its text go on the screen
// (pixels) and its depth (0 near, 1 far).
struct HostLabelEntry {
  uint32_t objectId = 0;
  float markerX = 0.0f, markerY = 0.0f;
  float textX = 0.0f, textY = 0.0f;
  double depth = 0.0;
};
// The host's box around the selected target: its texture, the source rectangle in it and its size
// on the screen.
struct HostTargetBox {
  HostTexture* texture = nullptr;
  HostRect source;
  int32_t width = 0, height = 0;
};

class HostRenderContext {
 public:
  virtual ~HostRenderContext() = default;

  virtual void ScreenSize(int32_t& width, int32_t& height) {
    width = 1024;
    height = 768;
  }
  // Line height in pixels of font 0..4 (1 very large, 0 large, 2 medium, 4 small, 3 very small);
  // an index outside that range has the small font's height.
  virtual int32_t FontHeight(int32_t font) {
    static constexpr int32_t kHeights[kHostFontCount] = {18, 24, 14, 10, 12};
    return font >= 0 && font < kHostFontCount ? kHeights[font] : kHeights[4];
  }
  // Width and height of `text` in the font: half the line height per character.
  virtual void MeasureText(const char* text, int32_t font, int32_t& width, int32_t& height) {
    height = FontHeight(font);
    width = static_cast<int32_t>(std::string(text ? text : "").size()) * (height / 2);
  }
  // The text at (x, y); alignment 0 from x to the right, any other value centred on x.
  virtual void DrawText(int32_t /*x*/, int32_t /*y*/, const char* /*text*/, uint32_t /*colour*/,
                        int32_t /*font*/, int32_t /*alignment*/) {}
  virtual void SetRenderState(int32_t /*state*/) {}
  // Untextured primitives: a triangle fan of `triangles` triangles (triangles + 2 vertices), and
  // an indexed triangle list.
  virtual void DrawFan(const ScreenItem* /*vertices*/, int32_t /*triangles*/) {}
  virtual void DrawIndexed(const ScreenItem* /*vertices*/, int32_t /*vertexCount*/,
                           const uint16_t* /*indices*/, int32_t /*triangles*/) {}
  // A line list: `count` vertices, each pair one line.
  virtual void DrawLines(const ScreenItem* /*vertices*/, int32_t /*count*/) {}
  // A texture (found by the game's texture look-up) over the destination rectangle, tinted.
  virtual void DrawTexturedRect(const HostTexture& /*texture*/, const HostRect& /*source*/,
                                const HostRect& /*destination*/, uint32_t /*colour*/) {}
  // A texture over four screen vertices drawn as a triangle fan, each vertex with its own texture
  // coordinates and tint.
  virtual void DrawTexturedQuad(const HostTexture& /*texture*/, const ScreenItem* /*quad*/) {}
  // The device's viewport, which cuts everything drawn at its edges; the whole screen unless set.
  virtual HostRect Viewport() {
    int32_t width = 0, height = 0;
    ScreenSize(width, height);
    return {0, 0, width, height};
  }
  virtual void SetViewport(const HostRect& /*viewport*/) {}
  // The current view draws itself, its camera's two projection values multiplied by
  // `projectionScale` for this frame; the cockpit.
  virtual void DrawView(const char* /*viewName*/, double /*projectionScale*/) {}
  // The renderer's near clip distance (metres) for the scene of this frame.
  virtual void SetNearClipDistance(float /*distance_met*/) {}
  // The label entries of the scene: the host chooses the objects that may get a label and places
  // their markers and texts. A context that renders no scene collects none.
  virtual void CollectLabelEntries(const HostSceneCamera& /*camera*/,
                                   const std::vector<HostSceneObject>& /*objects*/,
                                   std::vector<HostLabelEntry>& /*entries*/) {}
  // The host's target box; false while it has none enabled.
  virtual bool TargetBox(HostTargetBox& /*box*/) { return false; }
  virtual void DrawCockpit() {}

  // Primitives drawn in this frame (the host's frame counter).
  int32_t primitivesDrawn = 0;
};

// One recorded call of a frame.
struct DrawnItem {
  enum Kind { kText, kFan, kTriangles, kTexture, kRenderState, kView, kLines, kQuad, kViewport };
  Kind kind = kText;
  int32_t x = 0, y = 0;
  std::string text;  // the text, the texture's name, the view's name
  uint32_t colour = 0;
  int32_t font = 0;
  int32_t alignment = 0;
  int32_t state = 0;
  std::vector<ScreenItem> vertices;
  HostRect destination;
};

class DrawRecorder : public HostRenderContext {
 public:
  void ScreenSize(int32_t& w, int32_t& h) override {
    w = width;
    h = height;
  }
  void DrawText(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font,
                int32_t alignment) override {
    DrawnItem item;
    item.kind = DrawnItem::kText;
    item.x = x;
    item.y = y;
    item.text = text ? text : "";
    item.colour = colour;
    item.font = font;
    item.alignment = alignment;
    items.push_back(item);
  }
  void SetRenderState(int32_t state) override {
    DrawnItem item;
    item.kind = DrawnItem::kRenderState;
    item.state = state;
    items.push_back(item);
  }
  void DrawFan(const ScreenItem* vertices, int32_t triangles) override {
    DrawnItem item;
    item.kind = DrawnItem::kFan;
    item.vertices.assign(vertices, vertices + triangles + 2);
    if (!item.vertices.empty()) item.colour = item.vertices[0].diffuse;
    items.push_back(item);
  }
  void DrawIndexed(const ScreenItem* vertices, int32_t vertexCount, const uint16_t* indices,
                   int32_t triangles) override {
    DrawnItem item;
    item.kind = DrawnItem::kTriangles;
    for (int32_t i = 0; i < triangles * 3; ++i)
      if (indices[i] < vertexCount) item.vertices.push_back(vertices[indices[i]]);
    if (!item.vertices.empty()) item.colour = item.vertices[0].diffuse;
    items.push_back(item);
  }
  void DrawLines(const ScreenItem* vertices, int32_t count) override {
    DrawnItem item;
    item.kind = DrawnItem::kLines;
    item.vertices.assign(vertices, vertices + count);
    if (!item.vertices.empty()) item.colour = item.vertices[0].diffuse;
    items.push_back(item);
  }
  void DrawTexturedRect(const HostTexture& texture, const HostRect& /*source*/, const HostRect& destination,
                        uint32_t colour) override {
    DrawnItem item;
    item.kind = DrawnItem::kTexture;
    item.text = texture.name;
    item.colour = colour;
    item.destination = destination;
    items.push_back(item);
  }
  void DrawTexturedQuad(const HostTexture& texture, const ScreenItem* quad) override {
    DrawnItem item;
    item.kind = DrawnItem::kQuad;
    item.text = texture.name;
    item.vertices.assign(quad, quad + 4);
    item.colour = quad[0].diffuse;
    items.push_back(item);
  }
  HostRect Viewport() override { return viewportSet ? viewport : HostRenderContext::Viewport(); }
  void SetViewport(const HostRect& rect) override {
    viewport = rect;
    viewportSet = true;
    DrawnItem item;
    item.kind = DrawnItem::kViewport;
    item.destination = rect;
    items.push_back(item);
  }
  void DrawView(const char* viewName, double projectionScale) override {
    DrawnItem item;
    item.kind = DrawnItem::kView;
    item.text = viewName ? viewName : "";
    if (projectionScale != 1.0) {
      char scale[32];
      std::snprintf(scale, sizeof scale, " x%.2f", projectionScale);
      item.text += scale;
    }
    items.push_back(item);
  }
  void SetNearClipDistance(float distance_met) override { nearClip_met = distance_met; }

  // The texts drawn, in order (shadows included).
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const DrawnItem& item : items)
      if (item.kind == DrawnItem::kText) texts.push_back(item.text);
    return texts;
  }
  // One line per item: "text X Y COLOUR fFONT aALIGN TEXT", "fan COLOUR N", "triangles COLOUR N",
  // "lines COLOUR N", "texture NAME COLOUR", "quad NAME COLOUR", "viewport L T R B", "state N",
  // "view NAME" (with " x1.25" for a zoomed-out frame).
  std::vector<std::string> Describe() const {
    std::vector<std::string> lines;
    char buffer[96];
    for (const DrawnItem& item : items) {
      switch (item.kind) {
        case DrawnItem::kText:
          std::snprintf(buffer, sizeof buffer, "text %d %d 0x%08X f%d a%d ", item.x, item.y, item.colour,
                        item.font, item.alignment);
          lines.push_back(buffer + item.text);
          break;
        case DrawnItem::kFan:
        case DrawnItem::kTriangles:
        case DrawnItem::kLines:
          std::snprintf(buffer, sizeof buffer, "%s 0x%08X %zu",
                        item.kind == DrawnItem::kFan         ? "fan"
                        : item.kind == DrawnItem::kTriangles ? "triangles"
                                                             : "lines",
                        item.colour, item.vertices.size());
          lines.push_back(buffer);
          break;
        case DrawnItem::kTexture:
          std::snprintf(buffer, sizeof buffer, " 0x%08X", item.colour);
          lines.push_back("texture " + item.text + buffer);
          break;
        case DrawnItem::kQuad:
          std::snprintf(buffer, sizeof buffer, " 0x%08X", item.colour);
          lines.push_back("quad " + item.text + buffer);
          break;
        case DrawnItem::kViewport:
          std::snprintf(buffer, sizeof buffer, "viewport %d %d %d %d", item.destination.left,
                        item.destination.top, item.destination.right, item.destination.bottom);
          lines.push_back(buffer);
          break;
        case DrawnItem::kRenderState:
          lines.push_back("state " + std::to_string(item.state));
          break;
        case DrawnItem::kView:
          lines.push_back("view " + item.text);
          break;
      }
    }
    return lines;
  }
  void Clear() {
    items.clear();
    primitivesDrawn = 0;
    viewportSet = false;
  }

  int32_t width = 1024;
  int32_t height = 768;
  std::vector<DrawnItem> items;
  HostRect viewport;
  bool viewportSet = false;
  // The near clip distance the renderer was last given; 0 before the first frame.
  float nearClip_met = 0.0f;
};

}  // namespace vrt
