#include "manager/maps/MapLabels.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <optional>

namespace drav::maps {

namespace {

// Pixels kept between two labels, and between a point and a label set beside it (clear of the
// icons drawn on the point).
constexpr double kGap = 2.0;
constexpr double kBeside = 14.0;
constexpr int kShifts = 3;
// Pixels of the lettering's ink a name may cover and still count as clear of it.
constexpr int kLetteringInk = 6;

}  // namespace

int LetteringInk(const QImage& drawn, const QRectF& box) {
  const QRect area = box.toAlignedRect() & drawn.rect();
  int inked = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = drawn.pixel(x, y);
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      if (r + g + b < 330 && r - b >= 8 && r - g < 30) ++inked;
    }
  return inked;
}

bool CoversLettering(const QImage& drawn, const QRectF& box) {
  return LetteringInk(drawn, box) > kLetteringInk;
}

void MapLabels::Add(const QString& text, QPointF at, double down, QColor colour, bool centred) {
  if (text.trimmed().isEmpty()) return;
  wanted_.push_back({text, at, down, colour, centred});
}

bool MapLabels::Clear(const QRectF& box) const {
  for (const PlacedLabel& l : placed_)
    if (l.box.adjusted(-kGap, -kGap, kGap, kGap).intersects(box)) return false;
  return true;
}

const std::vector<PlacedLabel>& MapLabels::Draw(QPainter& painter) {
  placed_.clear();
  const QFontMetricsF metrics(font_);
  const auto* drawn = dynamic_cast<const QImage*>(painter.device());
  painter.save();
  painter.setFont(font_);
  for (const Wanted& w : wanted_) {
    const double width = metrics.horizontalAdvance(w.text), height = metrics.ascent() + metrics.descent();
    const QRectF asked(w.centred ? w.at.x() - width / 2 : w.at.x(), w.at.y() + w.down - metrics.ascent(),
                       width, height);
    // The places next to the point: the asked one and its mirror about the point, each also slid
    // to start or end at the point, then right and left of the point, level with it, half a line
    // up or down, then a line up or down.
    const QRectF mirrored = asked.translated(0, 2 * (w.at.y() - asked.center().y()));
    const double slide = w.centred ? width / 2 - kBeside / 2 : 0.0;
    const QRectF right(w.at.x() + kBeside, w.at.y() - height / 2, width, height);
    const QRectF left(w.at.x() - kBeside - width, w.at.y() - height / 2, width, height);
    const double half = height / 2 + kGap;
    const std::vector<QRectF> near{asked,
                                   mirrored,
                                   asked.translated(slide, 0),
                                   asked.translated(-slide, 0),
                                   mirrored.translated(slide, 0),
                                   mirrored.translated(-slide, 0),
                                   right,
                                   left,
                                   right.translated(0, -half),
                                   right.translated(0, half),
                                   left.translated(0, -half),
                                   left.translated(0, half),
                                   right.translated(0, -2 * half),
                                   right.translated(0, 2 * half),
                                   left.translated(0, -2 * half),
                                   left.translated(0, 2 * half)};
    // Further off, a line at a time on the asked side and then on the other: only when other names
    // fill every place next to the point, since a name lines away reads as another place's.
    const double side = w.down < 0 ? -1.0 : 1.0;
    std::vector<QRectF> far;
    for (int k = 1; k <= kShifts; ++k) far.push_back(asked.translated(0, side * k * (height + kGap)));
    for (int k = 1; k <= kShifts; ++k) far.push_back(mirrored.translated(0, -side * k * (height + kGap)));
    // Next to the point clear of the map's own lettering, the nearest first; else next to it where
    // the least of the lettering lies under it.
    std::optional<QRectF> chosen;
    int leastInk = 0;
    for (const QRectF& box : near) {
      if (!Clear(box)) continue;
      const int ink = drawn ? LetteringInk(*drawn, box) : 0;
      if (ink <= kLetteringInk) {
        chosen = box;
        break;
      }
      if (!chosen || ink < leastInk) {
        chosen = box;
        leastInk = ink;
      }
    }
    for (const QRectF& box : far)
      if (!chosen && Clear(box)) chosen = box;
    if (!chosen) continue;
    painter.setPen(w.colour);
    painter.drawText(QPointF(chosen->left(), chosen->top() + metrics.ascent()), w.text);
    placed_.push_back({w.text, *chosen, w.at});
  }
  painter.restore();
  wanted_.clear();
  return placed_;
}

}  // namespace drav::maps
