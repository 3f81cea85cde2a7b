#pragma once
// Pictures that the forms carry themselves (button faces, banner, bar, splash and loading
// artwork), painted at run time so that no art file is needed for them.

#include <QPixmap>
#include <QString>

namespace drav::forms {

QPixmap ButtonFace(const QString& caption, bool lit, QSize size = QSize(186, 64));
QPixmap BannerPicture(QSize size = QSize(1019, 139));
QPixmap BarPicture(QSize size = QSize(1029, 43));
QPixmap SplashPicture(QSize size = QSize(1209, 640));
QPixmap LoadingPicture(QSize size = QSize(1024, 787));

}  // namespace drav::forms
