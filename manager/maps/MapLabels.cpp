#include "manager/maps/MapLabels.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <optional>

namespace drav::maps {

bool CoversLettering(const QImage& drawn, const QRectF& box) {
  const QRect area = box.toAlignedRect() & drawn.rect();
  int inked = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = drawn.pixel(x, y);
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      if (r + g + b < 330 && r - b >= 8 && r - g < 30) ++inked;
    }
  return inked > 6;
}

namespace {

// Pixels kept between two labels, and between a point and a label set beside it (clear of the
// icons drawn on the point).
constexpr double kGap = 2.0;
constexpr double kBeside = 14.0;
constexpr int kShifts = 3;

}  // namespace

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
    // The same side of the point first, then the other: the mirror of the asked box about the point.
    const double side = w.down < 0 ? -1.0 : 1.0;
    const QRectF mirrored = asked.translated(0, 2 * (w.at.y() - asked.center().y()));
    const QRectF right(w.at.x() + kBeside, w.at.y() - height / 2, width, height);
    const QRectF left(w.at.x() - kBeside - width, w.at.y() - height / 2, width, height);
    std::vector<QRectF> places{asked};
    for (int k = 1; k <= kShifts; ++k) places.push_back(asked.translated(0, side * k * (height + kGap)));
    places.push_back(mirrored);
    for (int k = 1; k <= kShifts; ++k) places.push_back(mirrored.translated(0, -side * k * (height + kGap)));
    places.push_back(right);
    places.push_back(left);
    // Clear of the map's own lettering within two lines of the point, the nearest first; then next
    // to the point over the lettering: a name moved three lines away from its point reads as
    // another place's, so the farthest places serve only to clear the other names.
    const double line = height + kGap;
    const std::vector<QRectF> near{asked, mirrored, right, left};
    const std::vector<QRectF> nearOrALine{asked,
                                          asked.translated(0, side * line),
                                          mirrored,
                                          mirrored.translated(0, -side * line),
                                          right,
                                          left,
                                          asked.translated(0, 2 * side * line),
                                          mirrored.translated(0, -2 * side * line)};
    std::optional<QRectF> chosen;
    for (const std::vector<QRectF>* tried :
         std::initializer_list<const std::vector<QRectF>*>{&nearOrALine, &near, &places}) {
      const bool clearOfLettering = tried == &nearOrALine;
      if (clearOfLettering && !drawn) continue;
      for (const QRectF& box : *tried)
        if (Clear(box) && (!clearOfLettering || !CoversLettering(*drawn, box))) {
          chosen = box;
          break;
        }
      if (chosen) break;
    }
    if (!chosen) continue;
    painter.setPen(w.colour);
    painter.drawText(QPointF(chosen->left(), chosen->top() + metrics.ascent()), w.text);
    placed_.push_back({w.text, *chosen});
  }
  painter.restore();
  wanted_.clear();
  return placed_;
}

}  // namespace drav::maps
