#pragma once
// The zoomable, draggable period map that the map room, the squadron history, the briefing, the
// mission replay, the quick combat setup and the local map pop-up embed. One design: a square of
// the whole map picture is cut out at the zoom and pan of the moment, stretched into a hidden
// render buffer of 1020 x 1020 design pixels, overlaid by the screen's painters and copied into the
// visible control in one step. The screens differ only in the parameters of their row
// (MapViewRowOf). The geometry is screen-free (MapGeometry); MapView is the widget around it.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/ScreenVars.h"

class QPainter;

namespace drav::maps {

inline constexpr int16_t kFullMapWidth = 8140;
inline constexpr int16_t kFullMapHeight = 8120;
inline constexpr int kRenderSquare = 1020;  // side of the render buffer in design pixels
inline constexpr int kDragIntervalMs = 50;

enum class MapScreen { kMapRoom, kSquadHistory, kBriefing, kReplay, kQuickCombat, kLocalMap };

// What the right mouse button does to the zoom before the pan is clamped and the view re-centred.
enum class RightZoom {
  kStepCapped,  // + 5, at most the row's rightTop
  kZoomInStep,  // the row's zoom-in step
  kStepWrap65,  // + 5; above 95 it becomes 65
};

// A point the centring brings the remembered point to, as fractions of the view square. A
// denominator of 0 stands for the screen's render width (x) or height (y) in pixels.
struct CentreAt {
  double x = 0, xOver = 1024;
  double y = 0, yOver = 768;
};

// A centring: lowest zoom it raises the zoom to first (0: none), the view size it assumes is formed
// from `viewBase` map pixels, where the remembered point lands, whether CheckPan follows.
struct Centring {
  bool present = false;
  int16_t lowestZoom = 0;
  int viewBase = kFullMapWidth;
  CentreAt at;
  bool clampAfter = false;
};

// One screen's parameters of the view.
struct MapViewRow {
  MapScreen screen;
  const char* formName;
  int16_t startZoom;  // 0: the caller's zoom
  float startPanX, startPanY;
  bool smoothAtStart;  // HALFTONE on the visible map and the render buffer
  double kX, kY;       // CheckPan limit = K / z + 0.39 z
  bool hasZones;       // the five click zones
  // Zoom in: + 5, or + 1 from `zoomInFineFrom` up (0: never fine), at most `zoomTop`; a click at
  // `zoomTop` does nothing at all (no redraw) when `zoomInIdleAtTop`.
  int16_t zoomTop;
  int16_t zoomInFineFrom;
  bool zoomInIdleAtTop;
  // Zoom out: - 5, or - 1 above `zoomOutFineAbove` (0: never fine), at least `zoomFloor`; a click at
  // `zoomOutIdleAt` does nothing at all (0: none).
  int16_t zoomFloor;
  int16_t zoomOutFineAbove;
  int16_t zoomOutIdleAt;
  // Zoom maximum and minimum zones; with `extremesIdleWhenThere` a click on the zone of the zoom
  // already shown does nothing.
  int16_t zoneMax, zoneMin;
  bool extremesIdleWhenThere;
  // Right button: zoom rule, a click sound of its own (played while GSoundsOn is 0), whether the
  // centring that follows is silent, and whether the second centring replaces the plain one.
  RightZoom rightZoom;
  int16_t rightTop;  // the right button's highest zoom
  bool rightClickSound;
  bool rightCentreSilent;
  bool rightUsesSecondCentring;
  Centring centre;              // the Centre zone
  Centring second;              // the screen's second centring (present: false when it has none)
  bool zonesUseSecondCentring;  // the zoom zones re-centre by the second centring
  bool dragClamp;               // the drag step runs CheckPan
  bool dragRedraws;             // the drag step redraws (else the screen's own loop does)
  bool panButtons;              // four pan buttons and the smoothing box
  bool zoomCaption;             // "Current Zoom : " label
};

const MapViewRow& MapViewRowOf(MapScreen screen);
const std::vector<MapViewRow>& MapViewRows();

// A map position in pixels of the whole map picture.
struct MapPoint {
  double x = 0;
  double y = 0;
};

// The map position of a host position text pair on a map of width W and height H (the whole map
// picture, or 4096 each for a fraction of the map). A decimal comma is mended in the caller's texts.
// Throws records::LatLonTextError when a text is not a position.
MapPoint LatLonToMapXY(std::string& latitude, std::string& longitude, double width = kFullMapWidth,
                       double height = kFullMapHeight);

// The same projection of decimal degrees (latitude north, longitude negative west).
MapPoint DegreesToMapXY(double latitude, double longitude, double width = kFullMapWidth,
                        double height = kFullMapHeight);

// Nearest integers with halves to the even neighbour, as the view's conversions round.
int16_t NInt16(double v);
int32_t NInt32(double v);

// The screen-free state and arithmetic of one view.
struct MapGeometry {
  const MapViewRow* row;
  int16_t ZoomPercent = 55;
  float PanX = 0.4f, PanY = 0.26f;
  int16_t ViewSize = 0;
  int16_t FullMapWidth = kFullMapWidth, FullMapHeight = kFullMapHeight;
  double SourceLeft = 0, SourceTop = 0;
  double CentreX = 0, CentreY = 0;
  float StretchX = 1.0f, StretchY = 1.0f;

  explicit MapGeometry(const MapViewRow& r) : row(&r) {}

  // The square cut out of the whole map (map pixels) and the render area it is stretched into.
  struct Cut {
    int32_t left = 0, top = 0, side = 0;
    int32_t renderWidth = 0, renderHeight = 0;
  };
  int16_t ViewSizeFor(int base) const;
  // ViewSize, the cut and SourceLeft/SourceTop for the present zoom and pan.
  Cut ApplyZoom();
  int32_t RenderWidth() const { return NInt32(kRenderSquare * StretchX); }
  int32_t RenderHeight() const { return NInt32(kRenderSquare * StretchY); }
  // The render position of a map position (after ApplyZoom).
  QPointF RenderPos(double x, double y) const;

  float LimitX() const;
  float LimitY() const;
  void CheckPan();
  // Zoom changes of the zones and the right button; false when the click does nothing at all.
  bool ZoomIn();
  bool ZoomOut();
  bool ZoomMax();
  bool ZoomMin();
  void RightButtonZoom();
  // The pan that brings the remembered point to the centring's place.
  void Centre(const Centring& c);
  // The pan that puts a map position at the middle of the view at the present zoom.
  void CentreOn(double x, double y);
  // One drag step with the cursor at (dx, dy) from the visible map's top-left corner.
  void DragStep(double dx, double dy, double width, double height);
  // One step of pan button 0 (up), 1 (right), 2 (down) or 3 (left).
  void PanStep(int index);
};

// The decoded pictures of the views: one decoded image per file however many views show it, and
// each sprite with its mask combined once into a picture with transparency. A picture lives while
// a view holds it.
class MapPictures {
 public:
  // Null when the file cannot be read as a picture.
  static std::shared_ptr<const QImage> Map(const std::string& realPath);
  // The sprite made transparent where the mask is white; null when either file cannot be read.
  static std::shared_ptr<const QImage> Sprite(const std::string& spritePath, const std::string& maskPath);
  // Pictures decoded and still held (for the memory check of many open views).
  static int HeldCount();
};

// What a screen's overlay painter draws with: the painter on the render buffer and the projection
// of map positions onto it.
// `letterTowns` is the view's lettering of its town names (required: an empty one throws
// std::logic_error).
struct MapCanvas {
  using Lettering = std::function<void(const std::vector<QRectF>& marks, const std::vector<QRectF>& names)>;
  MapCanvas(QPainter& painter, const MapGeometry& geometry, Lettering letterTowns);
  QPainter& painter;
  const MapGeometry& geometry;
  QPointF At(double mapX, double mapY) const { return geometry.RenderPos(mapX, mapY); }
  // A sprite with its top-left corner at a render position.
  void Sprite(const QImage& sprite, QPointF topLeft) const;
  // Letters the map's town names around the markers' boxes (render pixels): in a view that letters
  // around its markers, a painter calls this once its markers are drawn (and before its own labels,
  // which keep off the lettering), or once its own labels are placed and before they are drawn,
  // giving their boxes as `names`, which the town names keep off too.
  void LetterTowns(const std::vector<QRectF>& marks, const std::vector<QRectF>& names = {}) const {
    letterTowns_(marks, names);
  }

 private:
  Lettering letterTowns_;
};

struct MapTown;
struct LetteredTown;

// The map position the zoom zones zoom about, kept at the middle of the view (the briefing's
// course); when it gives none, the zones keep the pan as it stands.
using ZoomAbout = std::function<std::optional<MapPoint>()>;
// The zoom of every map but the briefing's, which has no course to keep in view: the pan stays.
inline ZoomAbout KeepThePan() {
  return [] { return std::optional<MapPoint>(); };
}

// What a map view works on: the screen's state (its sounds), the workshop's message flag that it
// raises around a silent centring, and the squadron state's sound switch, read only.
struct MapViewState {
  ScreenVars& screen;
  options::OptionsVars& options;
  const SquadronStateVars& squadron;
};

// The visible map control with its hidden render buffer and drag timer.
class MapView : public QWidget {
 public:
  using Painter = std::function<void(MapCanvas&)>;

  // `zoomAbout` is required (an empty one throws std::logic_error).
  MapView(AppContext& ctx, const MapViewState& state, MapScreen screen, ZoomAbout zoomAbout,
          QWidget* parent = nullptr);

  MapGeometry& Geometry() { return geo_; }
  const MapGeometry& Geometry() const { return geo_; }
  const MapViewRow& Row() const { return *geo_.row; }

  // The screen's stretch factors (the render buffer's area is 1020 StretchX x 1020 StretchY).
  void SetStretch(float x, float y);
  // HALFTONE (smooth) or COLORONCOLOR stretching of the visible map; the smoothing box's effect.
  void SetSmooth(bool smooth);
  bool Smooth() const { return smooth_; }
  // The whole map picture by its manager path; false (and no picture) when it cannot be read. A
  // picture of another size than the map is taken to cover the same frame.
  bool LoadMapPicture(const std::string& path);
  void SetMapImage(std::shared_ptr<const QImage> image) { image_ = std::move(image); }
  const std::shared_ptr<const QImage>& MapImage() const { return image_; }
  // The map's towns, whose names the view letters over the picture (read with the picture from
  // its towns file; none for a picture with its names drawn in).
  void SetTowns(std::vector<MapTown> towns);
  const std::vector<MapTown>& Towns() const { return *towns_; }
  // Whether the names are lettered when a painter has drawn its markers (MapCanvas::LetterTowns)
  // rather than before the painters; the names and the markers' boxes of the last drawing.
  void LetterAroundMarks(bool around) { letterAroundMarks_ = around; }
  const std::vector<LetteredTown>& Lettered() const { return *lettered_; }
  const std::vector<QRectF>& Marks() const { return marks_; }

  // Overlay painters, run in the order added on every redraw.
  void AddPainter(Painter painter) { painters_.push_back(std::move(painter)); }

  // The start of the view: the row's start zoom (or `zoom` where the row takes the caller's),
  // the remembered point, a first drawing and a silent centring.
  void Start(double centreX, double centreY, int16_t zoom = 0);

  // The redraw sequence: ApplyZoom, the painters, BlitMapView.
  void Redraw();
  void ApplyZoom();
  void BlitMapView();
  const QImage& RenderBuffer() const { return buffer_; }
  int RedrawCount() const { return redraws_; }

  // What the screen does before every centring (the briefing takes its sheets off the map);
  // nothing when empty.
  void SetBeforeCentre(std::function<void()> call) { beforeCentre_ = std::move(call); }

  // The click zones and buttons.
  void CentreClick();
  void ZoomInClick();
  void ZoomOutClick();
  void ZoomMaxClick();
  void ZoomMinClick();
  void PanClick(int index);
  // The row's second centring (none when the row has none).
  void SecondCentre();
  // A call made with GMessageShowing -1 for its duration (no click sound), 0 afterwards.
  void Silently(const std::function<void()>& call);

  QTimer& DragTimer() { return drag_; }
  // One drag step at the cursor's present position.
  void DragTick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ClickSound();
  // A zoom zone: the click sound, the row's change and, when it acts, the redraw or re-centring.
  void ZoomZone(bool (MapGeometry::*change)());

  std::function<void()> beforeCentre_;
  AppContext& ctx_;
  ScreenVars& sv_;
  options::OptionsVars& options_;
  const SquadronStateVars& squadron_;
  ZoomAbout zoomAbout_;
  MapGeometry geo_;
  bool smooth_ = true;
  std::shared_ptr<const QImage> image_;
  QImage buffer_;  // the render buffer (MapSource)
  QImage shown_;   // what the visible map shows (MapPicture), updated by one copy
  std::vector<Painter> painters_;
  std::shared_ptr<std::vector<MapTown>> towns_;
  bool letterAroundMarks_ = false;
  std::shared_ptr<std::vector<LetteredTown>> lettered_;
  std::vector<QRectF> marks_;
  QTimer drag_;
  int redraws_ = 0;
};

}  // namespace drav::maps
