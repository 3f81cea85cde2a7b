#include "manager/shell/forms/PlaceholderArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace drav::forms {

namespace {

const QColor kGold(225, 199, 128);
const QColor kDarkGold(120, 100, 60);

QPixmap Titled(QSize size, const QString& title, const QColor& top, const QColor& bottom, int pointSize) {
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(pixmap.rect(), g);
  p.setPen(QPen(kDarkGold, 3));
  p.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
  if (!title.isEmpty()) {
    QFont f("Serif", pointSize, QFont::Bold, true);
    p.setFont(f);
    p.setPen(kGold);
    p.drawText(pixmap.rect(), Qt::AlignCenter, title);
  }
  return pixmap;
}

}  // namespace

QPixmap ButtonFace(const QString& caption, bool lit, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = lit ? QColor(150, 40, 30) : QColor(45, 38, 30);
  const QColor edge = lit ? QColor(255, 230, 150) : kDarkGold;
  p.setBrush(fill);
  p.setPen(QPen(edge, std::max(1, size.height() / 16)));
  p.drawRoundedRect(QRectF(pixmap.rect()).adjusted(2, 2, -2, -2), size.height() / 4.0, size.height() / 4.0);
  QFont f("Serif");
  f.setBold(true);
  f.setPixelSize(std::max(6, size.height() * 2 / 5));
  p.setFont(f);
  p.setPen(lit ? QColor(255, 240, 190) : kGold);
  p.drawText(pixmap.rect(), Qt::AlignCenter, caption);
  return pixmap;
}

QPixmap BannerPicture(QSize size) {
  return Titled(size, "Brellmoor Ostrel3", QColor(60, 50, 35), QColor(20, 16, 12), 36);
}

QPixmap BarPicture(QSize size) { return Titled(size, {}, QColor(50, 42, 30), QColor(15, 12, 9), 10); }

QPixmap SplashPicture(QSize size) {
  return Titled(size, "Brellmoor Ostrel3", QColor(70, 60, 45), QColor(10, 8, 6), 48);
}

QPixmap LoadingPicture(QSize size) {
  return Titled(size, "Loading", QColor(40, 45, 50), QColor(5, 5, 5), 40);
}

}  // namespace drav::forms
