// The view's rows and its screen-free arithmetic.

#include <algorithm>
#include <cmath>

#include "manager/maps/MapView.h"
#include "manager/records/LatLonText.h"

namespace drav::maps {

namespace {

constexpr Centring Plain(int16_t lowest, double x, double y, bool clamp) {
  return Centring{true, lowest, kFullMapWidth, CentreAt{x, 1024, y, 768}, clamp};
}
constexpr Centring kNone{};
// The replay centres its point 512 / 1020 across and 384 / 1400 down the view square.
constexpr Centring kReplayCentre{true, 50, kFullMapWidth, CentreAt{512, 1020, 384, 1400}, false};

// Order of the fields: see MapViewRow. Each row's lines: start; zoom zones; right button;
// centrings and the rest.
// clang-format off
const std::vector<MapViewRow> kRows = {
    {MapScreen::kMapRoom, "VRTIntelRoom", 55, 0.4f, 0.26f, true, 0.505, 0.65, true,
     95, 0, false,   1, 0, 0,    95, 1, false,
     RightZoom::kStepCapped, 95, false, true, false,
     Plain(0, 370, 220, false), kNone, false, true, true, false, false},
    {MapScreen::kSquadHistory, "VRTSquadHistory", 60, 0.48f, 0.46f, true, 0.61, 0.65, true,
     95, 0, false,   1, 0, 0,    95, 1, false,
     RightZoom::kStepWrap65, 95, false, true, true,
     Plain(50, 310, 204, false), Centring{true, 0, 3800, CentreAt{300, 1024, 155, 768}, true},
     false, true, true, true, false},
    {MapScreen::kBriefing, "VRTMissionBrief", 70, 0.4f, 0.26f, true, 0.61, 0.63, true,
     95, 90, false,  5, 90, 0,   95, 5, false,
     RightZoom::kZoomInStep, 95, false, true, false,
     Plain(70, 340, 220, false), kNone, false, true, true, false, false},
    {MapScreen::kReplay, "VRTMissionReplay", 80, 0.48f, 0.46f, true, 0.605, 0.71, true,
     98, 90, true,   1, 90, 5,   98, 1, true,
     RightZoom::kStepCapped, 95, false, true, false,
     kReplayCentre, kReplayCentre,
     true, true, false, false, true},
    {MapScreen::kQuickCombat, "VRTQuickCombat", 75, 0.4f, 0.26f, true, 0.605, 0.71, true,
     95, 0, false,   1, 0, 0,    85, 1, false,
     RightZoom::kStepWrap65, 95, true, true, false,
     Plain(0, 320, 120, true), kNone, false, true, true, false, false},
    {MapScreen::kLocalMap, "VRTLocalMap", 0, 0.48f, 0.46f, true, 0.605, 0.71, false,
     95, 0, false,   1, 0, 0,    95, 1, false,
     RightZoom::kStepWrap65, 95, false, true, false,
     Plain(0, 150, 130, false), kNone, false, false, true, false, false},
};
// clang-format on

}  // namespace

const std::vector<MapViewRow>& MapViewRows() { return kRows; }

const MapViewRow& MapViewRowOf(MapScreen screen) {
  for (const MapViewRow& row : kRows) {
    if (row.screen == screen) return row;
  }
  return kRows.front();
}

int16_t NInt16(double v) { return static_cast<int16_t>(std::nearbyint(v)); }
int32_t NInt32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

MapPoint LatLonToMapXY(std::string& latitude, std::string& longitude, double width, double height) {
  const double lat = records::SimLatLonToDegrees(latitude, false);
  const double lon = records::SimLatLonToDegrees(longitude, true);
  return DegreesToMapXY(lat, lon, width, height);
}

// The map's frame: 7 degrees west to 14 east, 55 north down to 41 north.
MapPoint DegreesToMapXY(double latitude, double longitude, double width, double height) {
  return MapPoint{(longitude - (-7.0)) / (14.0 - (-7.0)) * width, (55.0 - latitude) / (55.0 - 41.0) * height};
}

int16_t MapGeometry::ViewSizeFor(int base) const { return NInt16((100.0 - ZoomPercent) / 100.0 * base); }

MapGeometry::Cut MapGeometry::ApplyZoom() {
  ViewSize = ViewSizeFor(FullMapWidth);
  const float travelX = static_cast<float>(FullMapWidth - ViewSize);
  const float travelY = static_cast<float>(FullMapHeight - ViewSize);
  Cut cut;
  cut.left = NInt32(static_cast<double>(travelX) * PanX);
  cut.top = NInt32(static_cast<double>(travelY) * PanY);
  cut.side = ViewSize;
  cut.renderWidth = RenderWidth();
  cut.renderHeight = RenderHeight();
  SourceLeft = static_cast<double>(travelX) * PanX;
  SourceTop = static_cast<double>(travelY) * PanY;
  return cut;
}

QPointF MapGeometry::RenderPos(double x, double y) const {
  return {(x - SourceLeft) / ViewSize * kRenderSquare * StretchX,
          (y - SourceTop) / ViewSize * kRenderSquare * StretchY};
}

float MapGeometry::LimitX() const {
  const double z = ZoomPercent / 100.0;
  return static_cast<float>(row->kX / z + 0.39 * z);
}

float MapGeometry::LimitY() const {
  const double z = ZoomPercent / 100.0;
  return static_cast<float>(row->kY / z + 0.39 * z);
}

void MapGeometry::CheckPan() {
  const float limitX = LimitX();
  const float limitY = LimitY();
  if (PanX < 0) {
    PanX = 0;
  } else if (PanX > limitX) {
    PanX = limitX;
  }
  if (PanY < 0) {
    PanY = 0;
  } else if (PanY > limitY) {
    PanY = limitY;
  }
}

bool MapGeometry::ZoomIn() {
  if (row->zoomInIdleAtTop && ZoomPercent >= row->zoomTop) return false;
  const int step = row->zoomInFineFrom != 0 && ZoomPercent >= row->zoomInFineFrom ? 1 : 5;
  ZoomPercent = static_cast<int16_t>(std::min<int>(ZoomPercent + step, row->zoomTop));
  return true;
}

bool MapGeometry::ZoomOut() {
  if (row->zoomOutIdleAt != 0 && ZoomPercent == row->zoomOutIdleAt) return false;
  const int step = row->zoomOutFineAbove != 0 && ZoomPercent > row->zoomOutFineAbove ? 1 : 5;
  ZoomPercent = static_cast<int16_t>(std::max<int>(ZoomPercent - step, row->zoomFloor));
  return true;
}

bool MapGeometry::ZoomMax() {
  if (row->extremesIdleWhenThere && ZoomPercent == row->zoneMax) return false;
  ZoomPercent = row->zoneMax;
  return true;
}

bool MapGeometry::ZoomMin() {
  if (row->extremesIdleWhenThere && ZoomPercent == row->zoneMin) return false;
  ZoomPercent = row->zoneMin;
  return true;
}

void MapGeometry::RightButtonZoom() {
  switch (row->rightZoom) {
    case RightZoom::kStepCapped:
      ZoomPercent = static_cast<int16_t>(std::min<int>(ZoomPercent + 5, row->rightTop));
      break;
    case RightZoom::kZoomInStep:
      ZoomIn();
      ZoomPercent = std::min(ZoomPercent, row->rightTop);
      break;
    case RightZoom::kStepWrap65:
      ZoomPercent = static_cast<int16_t>(ZoomPercent + 5 > 95 ? 65 : ZoomPercent + 5);
      break;
  }
}

void MapGeometry::Centre(const Centring& c) {
  if (c.lowestZoom != 0 && ZoomPercent < c.lowestZoom) ZoomPercent = c.lowestZoom;
  const int16_t side = ViewSizeFor(c.viewBase);
  const double overX = c.at.xOver != 0 ? c.at.xOver : RenderWidth();
  const double overY = c.at.yOver != 0 ? c.at.yOver : RenderHeight();
  ViewSize = ViewSizeFor(FullMapWidth);
  PanX = static_cast<float>((CentreX - c.at.x / overX * side) / (FullMapWidth - side));
  PanY = static_cast<float>((CentreY - c.at.y / overY * side) / (FullMapHeight - side));
  if (c.clampAfter) CheckPan();
}

void MapGeometry::CentreOn(double x, double y) {
  ViewSize = ViewSizeFor(FullMapWidth);
  if (FullMapWidth > ViewSize) PanX = static_cast<float>((x - ViewSize / 2.0) / (FullMapWidth - ViewSize));
  if (FullMapHeight > ViewSize) PanY = static_cast<float>((y - ViewSize / 2.0) / (FullMapHeight - ViewSize));
}

void MapGeometry::DragStep(double dx, double dy, double width, double height) {
  const double f = (110 - ZoomPercent) / 1000.0;
  PanX = static_cast<float>(PanX + (dx / width - 0.5) * f);
  PanY = static_cast<float>(PanY + (dy / height - 0.5) * f);
  if (row->dragClamp) CheckPan();
}

void MapGeometry::PanStep(int index) {
  const float step = static_cast<float>((110 - ZoomPercent) / 1000.0);
  switch (index) {
    case 0:
      PanY -= step;
      break;
    case 1:
      PanX += step;
      break;
    case 2:
      PanY += step;
      break;
    case 3:
      PanX -= step;
      break;
    default:
      return;
  }
  CheckPan();
}

}  // namespace drav::maps
