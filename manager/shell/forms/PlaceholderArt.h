#pragma once
// Pictures that the forms carry themselves (banner, bar, splash and loading artwork), painted at
// run time so that no art file is needed for them, and the faces of the picture buttons.

#include <QPixmap>
#include <QString>
#include <vector>

class QLabel;

namespace drav::forms {

QPixmap BannerPicture(QSize size = QSize(1019, 139));
QPixmap BarPicture(QSize size = QSize(1029, 43));
// The splash artwork: a picture with the product's name across its middle.
QPixmap SplashPicture(QSize size = QSize(1209, 640));
// The same artwork without a name, for screens that write over it.
QPixmap PlainSplashPicture(QSize size = QSize(1209, 640));
QPixmap LoadingPicture(QSize size = QSize(1024, 787));

// Makes `face` a button face that says `caption`: unlit, or lit (the face under the mouse).
void MakeButtonFace(QLabel* face, const QString& caption, bool lit);

// Sizes a row of button faces of height `height`, each at least `minWidth` wide and wide enough for
// its caption, and spreads them evenly over `rowWidth` pixels from `rowLeft`, centred on `middleY`.
// Where the row is too narrow the captions get a smaller font, so that every word stays whole.
void LayOutButtonRow(const std::vector<QLabel*>& faces, int rowLeft, int rowWidth, int middleY, int minWidth,
                     int height);

}  // namespace drav::forms
