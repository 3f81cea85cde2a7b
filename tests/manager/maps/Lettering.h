#pragma once
// Where the sample map picture letters its town names (tools/mapart): right of and below the
// town's mark, in a serif face. The boxes are worked out here from the map art's rules, not from
// the manager's own check of a drawn view.

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include <vector>

#include "manager/maps/MapView.h"

namespace drav::maptest {

// A town's lettering on the view: `pixels` high on the map picture, its mark `mark` pixels wide.
inline QRectF LetteredBox(const maps::MapGeometry& geo, const char* name, double lat, double lon, int pixels,
                          bool bold, double mark) {
  QFont f("DejaVu Serif");
  f.setPixelSize(pixels);
  f.setBold(bold);
  const maps::MapPoint at = maps::DegreesToMapXY(lat, lon);
  const QRectF box = QFontMetricsF(f).tightBoundingRect(name).translated(at.x + mark + 8, at.y + mark);
  return QRectF(geo.RenderPos(box.left(), box.top()), geo.RenderPos(box.right(), box.bottom()));
}

// The towns lettered near the sample squadron's field at Estree Blanche: Boulogne a city (44
// pixels, bold, its mark 12 pixels), St Omer a town (30, mark 8).
inline std::vector<QRectF> TownsNearEstreeBlanche(const maps::MapGeometry& geo) {
  return {LetteredBox(geo, "Boulogne", 50.72, 1.61, 44, true, 12),
          LetteredBox(geo, "St Omer", 50.75, 2.0 + 15 / 60.0 + 10 / 3600.0, 30, false, 8)};
}

}  // namespace drav::maptest
