#include "manager/maps/MapLabels.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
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
// The farthest a label's box stands from its point and still reads as next to it (the painters'
// farthest place, a baseline 34 pixels above the point), and the step of the places tried within it.
constexpr double kNextTo = 34.0;
constexpr double kStep = 2.0;
// The nearest a place found within the bound comes to its point: clear of a small icon on it.
constexpr double kOffItsPoint = 7.0;
// The places within the bound whose lettering is weighed when none is clear of it.
constexpr std::size_t kInkWeighed = 64;
// The places held by other labels a figure tries to free, at each number of faults.
constexpr std::size_t kHeldTried = 240;
// More than every fault a place can have.
constexpr int kFaults = 8;

// How far a box stands from a point (0 when over it).
double FromPoint(const QRectF& b, QPointF at) {
  const double dx = std::max({b.left() - at.x(), 0.0, at.x() - b.right()});
  const double dy = std::max({b.top() - at.y(), 0.0, at.y() - b.bottom()});
  return std::hypot(dx, dy);
}

bool Same(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5; }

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

void MapLabels::AddFigure(const QString& text, QPointF at, double down, QColor colour, double across) {
  if (text.trimmed().isEmpty()) return;
  wanted_.push_back({text, at, down, colour, across == 0, true, across});
}

void MapLabels::Mark(QPointF at, QRectF box, bool place) { marks_.push_back({at, box, place}); }

int MapLabels::Faults(const Wanted& w, const QRectF& box, const QRectF& view) const {
  int faults = 0;
  if (!view.isEmpty() && !view.contains(box)) faults |= 4;
  const QRectF inner = box.adjusted(1, 1, -1, -1);
  const double own = FromPoint(box, w.at);
  for (const Marked& m : marks_) {
    const bool mine = Same(m.at, w.at);
    if (m.box.intersects(inner)) faults |= 2;
    if (w.figure && m.place && !mine && FromPoint(box, m.at) < own) faults |= 1;
  }
  return faults;
}

std::vector<QRectF> MapLabels::Within(const Wanted& w, double width, double height) const {
  std::vector<std::pair<double, QRectF>> within;
  for (double x = w.at.x() - width - kNextTo; x <= w.at.x() + kNextTo; x += kStep)
    for (double y = w.at.y() - height - kNextTo; y <= w.at.y() + kNextTo; y += kStep) {
      const QRectF box(x, y, width, height);
      const double d = FromPoint(box, w.at);
      if (d >= kOffItsPoint && d <= kNextTo - 1) within.emplace_back(d, box);
    }
  std::stable_sort(within.begin(), within.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QRectF> boxes;
  boxes.reserve(within.size());
  for (const auto& [d, box] : within) boxes.push_back(box);
  return boxes;
}

bool MapLabels::Clear(const QRectF& box, const std::vector<char>* moving) const {
  for (std::size_t i = 0; i < placed_.size(); ++i)
    if (!(moving && (*moving)[i]) && placed_[i].box.adjusted(-kGap, -kGap, kGap, kGap).intersects(box))
      return false;
  return true;
}

const std::vector<PlacedLabel>& MapLabels::Draw(QPainter& painter) {
  Place(painter);
  Paint(painter);
  return placed_;
}

void MapLabels::Paint(QPainter& painter) {
  const QFontMetricsF metrics(font_);
  painter.save();
  painter.setFont(font_);
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    painter.setPen(inks_[i]);
    painter.drawText(QPointF(placed_[i].box.left(), placed_[i].box.top() + metrics.ascent()),
                     placed_[i].text);
  }
  painter.restore();
  wanted_.clear();
  marks_.clear();
}

const std::vector<PlacedLabel>& MapLabels::Place(QPainter& painter) {
  placed_.clear();
  inks_.clear();
  const QFontMetricsF metrics(font_);
  const auto* drawn = dynamic_cast<const QImage*>(painter.device());
  const QRectF view =
      painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : QRectF();
  // Each figure placed so far: its label's index, its places within the bound and their faults.
  struct Figure {
    std::size_t label;
    std::vector<QRectF> places;
    std::vector<int> faults;
    int at;                          // the place it holds
    std::vector<std::size_t> order;  // its places, the fewest faults first
  };
  const auto sortPlaces = [](Figure& g) {
    g.order.resize(g.places.size());
    for (std::size_t i = 0; i < g.order.size(); ++i) g.order[i] = i;
    std::stable_sort(g.order.begin(), g.order.end(),
                     [&](std::size_t a, std::size_t b) { return g.faults[a] < g.faults[b]; });
  };
  std::vector<Figure> figures;
  // The first place clear of the map's own lettering among `places` taken in order, else the one
  // over the least of it (of the first few, past the points' own places).
  const auto leastInk = [&](const std::vector<QRectF>& places, std::size_t weigh) -> std::optional<QRectF> {
    std::optional<QRectF> best;
    int least = 0;
    for (std::size_t i = 0; i < places.size() && i < weigh; ++i) {
      const int ink = drawn ? LetteringInk(*drawn, places[i]) : 0;
      if (ink <= kLetteringInk) return places[i];
      if (!best || ink < least) best = places[i], least = ink;
    }
    return best;
  };
  for (const Wanted& w : wanted_) {
    const double width = metrics.horizontalAdvance(w.text), height = metrics.ascent() + metrics.descent();
    const QRectF asked(w.centred ? w.at.x() - width / 2 : w.at.x() + w.across,
                       w.at.y() + w.down - metrics.ascent(), width, height);
    // The places next to the point: the asked one and its mirror about the point, each also slid
    // to start or end at the point, then right and left of the point, level with it, half a line
    // up or down, then a line up or down.
    const QRectF mirrored = asked.translated(0, 2 * (w.at.y() - asked.center().y()));
    const double slide = w.centred ? width / 2 - kBeside / 2 : 0.0;
    // The point's own icons: a name over them reads cut where their ink lies under its letters, so
    // the places beside the point stand beyond them, and the asked place and its mirror are also
    // tried moved off them, above or below.
    QRectF own;
    for (const Marked& m : marks_)
      if (Same(m.at, w.at)) own = own.isNull() ? m.box : own.united(m.box);
    const double rightEdge =
        own.isNull() ? w.at.x() + kBeside : std::max(w.at.x() + kBeside, own.right() + kGap);
    const double leftEdge =
        own.isNull() ? w.at.x() - kBeside : std::min(w.at.x() - kBeside, own.left() - kGap);
    const QRectF right(rightEdge, w.at.y() - height / 2, width, height);
    const QRectF left(leftEdge - width, w.at.y() - height / 2, width, height);
    const auto offOwn = [&own, &w](const QRectF& box) {
      if (own.isNull() || !own.intersects(box)) return box;
      return box.center().y() >= w.at.y() ? box.translated(0, own.bottom() + kGap - box.top())
                                          : box.translated(0, own.top() - kGap - box.bottom());
    };
    const double half = height / 2 + kGap;
    const std::vector<QRectF> near{asked,
                                   offOwn(asked),
                                   mirrored,
                                   offOwn(mirrored),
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
    std::optional<QRectF> chosen;
    if (!w.figure) {
      // A name: of the places next to it with the fewest faults, the first clear of the lettering,
      // else the one over the least of it; anywhere within the bound only where that lessens the
      // faults.
      const auto fewest = [&](const std::vector<QRectF>& places, int& faults) {
        std::vector<QRectF> best;
        faults = kFaults;
        for (const QRectF& box : places) {
          if (!Clear(box)) continue;
          const int f = Faults(w, box, view);
          if (f < faults) best.clear(), faults = f;
          if (f == faults) best.push_back(box);
        }
        return best;
      };
      int nearFaults = 0, withinFaults = 0;
      const std::vector<QRectF> nearBest = fewest(near, nearFaults);
      std::vector<QRectF> withinBest;
      if (nearFaults > 0) withinBest = fewest(Within(w, width, height), withinFaults);
      chosen = nearFaults > 0 && withinFaults < nearFaults ? leastInk(withinBest, kInkWeighed)
                                                           : leastInk(nearBest, near.size());
      // A later figure may move it to another place next to its point with no more faults, clear
      // of the lettering.
      if (chosen) {
        Figure f{placed_.size(), {}, {}, -1, {}};
        for (const QRectF& box : near)
          if (!drawn || box == *chosen || LetteringInk(*drawn, box) <= kLetteringInk) {
            if (box == *chosen) f.at = static_cast<int>(f.places.size());
            f.places.push_back(box);
            f.faults.push_back(Faults(w, box, view));
          }
        if (f.at < 0)
          f.places.push_back(*chosen), f.faults.push_back(Faults(w, *chosen, view)),
              f.at = static_cast<int>(f.places.size()) - 1;
        sortPlaces(f);
        figures.push_back(std::move(f));
      }
    } else {
      // A figure: its places next to it and then within the bound, the fewest faults first; a
      // place held by one figure already placed is taken when that one can move to another of
      // its places with no more faults, so that the first figures placed do not crowd out the
      // later ones.
      Figure f{placed_.size(), near, {}, -1, {}};
      for (const QRectF& box : Within(w, width, height)) f.places.push_back(box);
      for (std::size_t i = 0; i < f.places.size(); ++i) f.faults.push_back(Faults(w, f.places[i], view));
      sortPlaces(f);
      const std::vector<std::size_t>& order = f.order;
      for (std::size_t k = 0; k < order.size() && !chosen;) {
        const int level = f.faults[order[k]];
        std::vector<QRectF> clear;
        std::vector<std::size_t> held;
        for (; k < order.size() && f.faults[order[k]] == level; ++k) {
          const QRectF& box = f.places[order[k]];
          if (Clear(box))
            clear.push_back(box);
          else if (held.size() < kHeldTried)
            held.push_back(order[k]);
        }
        if (!clear.empty()) {
          chosen = leastInk(clear, kInkWeighed);
          break;
        }
        for (std::size_t i : held) {
          const QRectF& box = f.places[i];
          // The labels holding the place, each moved in turn to another of its places with no
          // more faults, clear of the others and of this place.
          std::vector<char> moving(placed_.size(), 0);
          std::vector<Figure*> movers;
          for (Figure& g : figures)
            if (placed_[g.label].box.adjusted(-kGap, -kGap, kGap, kGap).intersects(box))
              moving[g.label] = 1, movers.push_back(&g);
          std::size_t holders = 0;
          for (const PlacedLabel& l : placed_)
            holders += l.box.adjusted(-kGap, -kGap, kGap, kGap).intersects(box);
          if (movers.empty() || movers.size() > 2 || holders != movers.size()) continue;
          std::vector<std::pair<Figure*, std::size_t>> moves;
          for (Figure* g : movers) {
            const int holds = g->faults[static_cast<std::size_t>(g->at)];
            bool moved = false;
            for (std::size_t m : g->order) {
              if (g->faults[m] > holds) break;
              const QRectF& to = g->places[m];
              if (static_cast<int>(m) == g->at || !Clear(to, &moving) ||
                  to.adjusted(-kGap, -kGap, kGap, kGap).intersects(box) ||
                  std::any_of(moves.begin(), moves.end(), [&](const auto& mv) {
                    return mv.first->places[mv.second].adjusted(-kGap, -kGap, kGap, kGap).intersects(to);
                  }))
                continue;
              moves.emplace_back(g, m);
              moved = true;
              break;
            }
            if (!moved) break;
          }
          if (moves.size() != movers.size()) continue;
          for (const auto& [g, m] : moves) {
            g->at = static_cast<int>(m);
            placed_[g->label].box = g->places[m];
          }
          chosen = box;
          break;
        }
      }
      if (chosen) {
        f.at = static_cast<int>(std::find(f.places.begin(), f.places.end(), *chosen) - f.places.begin());
        figures.push_back(std::move(f));
      }
    }
    // Further off, a line at a time on the asked side and then on the other: only when other names
    // fill every place next to the point, since a name lines away reads as another place's.
    const double side = w.down < 0 ? -1.0 : 1.0;
    for (int k = 1; k <= kShifts && !chosen; ++k)
      if (const QRectF box = asked.translated(0, side * k * (height + kGap)); Clear(box)) chosen = box;
    for (int k = 1; k <= kShifts && !chosen; ++k)
      if (const QRectF box = mirrored.translated(0, -side * k * (height + kGap)); Clear(box)) chosen = box;
    if (!chosen) continue;
    placed_.push_back({w.text, *chosen, w.at});
    inks_.push_back(w.colour);
  }
  return placed_;
}

}  // namespace drav::maps
