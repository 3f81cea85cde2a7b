#pragma once
// Names written on a map view kept readable: labels are placed in the order given (the most
// important first), each clear of every label placed before it and next to its point: where its
// painter asked, the mirror of that about the point, each also moved off the point's own icons and
// slid to start or end at the point, then right and left of the point beyond its icons (level, then
// half a line and a line up or down). On a view drawn into an
// image the first of those clear of the map picture's own lettering (its town names) is taken,
// else the one over the least of it. Only when other labels fill every place next to the point is
// it set further off, up to three lines on the same side and then on the other. A label with no
// place clear of the other labels is left out rather than written over another.
//
// Where none of those places is whole on the view and clear of the marks (the course's icons, its
// own point's too), any place within the bound of its point is tried, the nearest first. A
// figure (an altitude) is one of many alike, told apart by nearness alone, so it also keeps nearer
// its own point than any other marked point where it can.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QImage;
class QPainter;

namespace drav::maps {

// The pixels of a box of a drawn view in the map picture's own lettering's dark brown ink (its town
// names and marks), told from the grey line, the blue rivers and the red front by their hue; it
// holds lettering when there are enough of them.
int LetteringInk(const QImage& drawn, const QRectF& box);
bool CoversLettering(const QImage& drawn, const QRectF& box);

struct PlacedLabel {
  QString text;
  QRectF box;  // the text's box as drawn (the face's ascent and descent, its advance)
  QPointF at;  // the point it names
};

class MapLabels {
 public:
  explicit MapLabels(QFont font) : font_(std::move(font)) {}

  // A label centred across `at` (or starting there, when not `centred`), its baseline `down`
  // pixels below it (negative: above).
  void Add(const QString& text, QPointF at, double down, QColor colour, bool centred = true);
  // A figure of the marked point `at`, asked `across` pixels right of it (centred when 0).
  void AddFigure(const QString& text, QPointF at, double down, QColor colour, double across = 0);
  // A mark (an icon) drawn over `box` for the point `at`: the labels of other points keep off it
  // where they can, and a figure nearer it than its own point, when it marks a `place` (a nation's
  // emblem beside a point marks none), would read as its figure.
  void Mark(QPointF at, QRectF box, bool place = true);
  // Places and draws every label added, in order; returns what was drawn.
  const std::vector<PlacedLabel>& Draw(QPainter& painter);
  // The two halves of Draw, for a painter that letters something else around the places between
  // them: the places on the painter's device, then the names drawn there.
  const std::vector<PlacedLabel>& Place(QPainter& painter);
  void Paint(QPainter& painter);
  const std::vector<PlacedLabel>& Placed() const { return placed_; }

 private:
  struct Wanted {
    QString text;
    QPointF at;
    double down;
    QColor colour;
    bool centred;
    bool figure = false;
    double across = 0;
  };
  // Clear of every label placed but those `moving`.
  bool Clear(const QRectF& box, const std::vector<char>* moving = nullptr) const;
  // The places of a `width` x `height` box within the bound of its point, the nearest first.
  std::vector<QRectF> Within(const Wanted& w, double width, double height) const;
  // What a place next to its point lacks, the worst first: a place off the view, over a mark (its
  // own point's too), a figure nearer another marked point; 0 for none.
  int Faults(const Wanted& w, const QRectF& box, const QRectF& view) const;
  struct Marked {
    QPointF at;
    QRectF box;
    bool place;
  };
  std::vector<Marked> marks_;

  QFont font_;
  std::vector<Wanted> wanted_;
  std::vector<PlacedLabel> placed_;
  std::vector<QColor> inks_;
};

}  // namespace drav::maps
