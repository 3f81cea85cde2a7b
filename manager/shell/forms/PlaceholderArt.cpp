#include "manager/shell/forms/PlaceholderArt.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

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

QFont FaceFont(int pixelSize) {
  QFont f("Serif");
  f.setBold(true);
  f.setPixelSize(std::max(6, pixelSize));
  return f;
}

// Room left and right of a caption inside its face, so that the rounded edge does not touch it.
int SidePadding(int height) { return std::max(4, height / 4); }

}  // namespace

QPixmap BannerPicture(QSize size) {
  return Titled(size, "Brellmoor Ostrel3", QColor(60, 50, 35), QColor(20, 16, 12), 36);
}

QPixmap BarPicture(QSize size) { return Titled(size, {}, QColor(50, 42, 30), QColor(15, 12, 9), 10); }

QPixmap SplashPicture(QSize size) {
  return Titled(size, "Brellmoor Ostrel3", QColor(70, 60, 45), QColor(10, 8, 6), 48);
}

QPixmap PlainSplashPicture(QSize size) { return Titled(size, {}, QColor(70, 60, 45), QColor(10, 8, 6), 48); }

QPixmap LoadingPicture(QSize size) {
  return Titled(size, "Loading", QColor(40, 45, 50), QColor(5, 5, 5), 40);
}

void MakeButtonFace(QLabel* face, const QString& caption, bool lit) {
  face->setPixmap(QPixmap());
  face->setText(caption);
  // Every face carries the screens' period serif at the size its screen gave it.
  QFont font = face->font();
  font.setFamily("Palatino Linotype");
  face->setFont(font);
  face->setAlignment(Qt::AlignCenter);
  face->setWordWrap(false);
  const QString name = face->objectName();
  face->setStyleSheet(lit ? QString("QLabel#%1 { color: rgb(255, 240, 190); background: rgb(150, 40, 30); "
                                    "border: 2px solid rgb(255, 230, 150); border-radius: 8px; }")
                                .arg(name)
                          : QString("QLabel#%1 { color: rgb(225, 199, 128); background: rgb(45, 38, 30); "
                                    "border: 2px solid rgb(120, 100, 60); border-radius: 8px; }")
                                .arg(name));
}

void LayOutButtonRow(const std::vector<QLabel*>& faces, int rowLeft, int rowWidth, int middleY, int minWidth,
                     int height) {
  if (faces.empty()) return;
  const int slot = rowWidth / static_cast<int>(faces.size());
  const int gap = std::max(4, slot / 20);
  const int pad = SidePadding(height);
  // The largest font, up to 2/5 of the face height, at which every caption fits its slot.
  int pixels = std::max(6, height * 2 / 5);
  for (; pixels > 6; --pixels) {
    const QFontMetrics fm(FaceFont(pixels));
    const bool fits = std::all_of(faces.begin(), faces.end(), [&](const QLabel* face) {
      return fm.horizontalAdvance(face->text()) + 2 * pad <= slot - gap && fm.height() + 4 <= height;
    });
    if (fits) break;
  }
  // One width for the whole row, that of the longest caption, so that the faces line up.
  const QFontMetrics fm(FaceFont(pixels));
  int width = minWidth;
  for (const QLabel* face : faces) width = std::max(width, fm.horizontalAdvance(face->text()) + 2 * pad);
  width = std::min(width, slot - gap);
  const int first = rowLeft + (rowWidth - slot * static_cast<int>(faces.size())) / 2;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    QLabel* face = faces[i];
    face->setFont(FaceFont(pixels));
    face->setGeometry(first + static_cast<int>(i) * slot + (slot - width) / 2, middleY - height / 2, width,
                      height);
  }
}

}  // namespace drav::forms
