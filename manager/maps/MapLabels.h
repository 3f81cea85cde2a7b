#pragma once
// Names written on a map view kept readable: labels are placed in the order given (the most
// important first), each clear of every label placed before it and next to its point: where its
// painter asked, the mirror of that about the point, each slid to start or end at the point, then
// right and left of the point (level, then half a line and a line up or down). On a view drawn into an
// image the first of those clear of the map picture's own lettering (its town names) is taken,
// else the one over the least of it. Only when other labels fill every place next to the point is
// it set further off, up to three lines on the same side and then on the other. A label with no
// place clear of the other labels is left out rather than written over another.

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
  // Places and draws every label added, in order; returns what was drawn.
  const std::vector<PlacedLabel>& Draw(QPainter& painter);
  const std::vector<PlacedLabel>& Placed() const { return placed_; }

 private:
  struct Wanted {
    QString text;
    QPointF at;
    double down;
    QColor colour;
    bool centred;
  };
  bool Clear(const QRectF& box) const;

  QFont font_;
  std::vector<Wanted> wanted_;
  std::vector<PlacedLabel> placed_;
};

}  // namespace drav::maps
