// The quick-combat screen's map preview: the period of the career date, the map pictures, the
// location's map point and its icon, and the centring on the location.

#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include "manager/quickcombat/ScreenRules.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/records/LatLonText.h"
#include "platform/files/Win1252.h"

namespace drav::quickcombat {

void VRTQuickCombat::SetMapPeriod() {
  const auto period = MapPeriod(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth);
  if (!period) return;
  q_.fields_.GPeriodTargetsPath =
      ctx_.shell.Shell().GSceneryStorePath + "\\Period\\" + *period + "\\targets\\";
  f_.PeriodMapFile =
      ctx_.shell.Shell().GSceneryStorePath + "\\Period\\" + *period + "\\map\\map_background.jpg";
}

void VRTQuickCombat::LoadMapFile() {
  const std::string map = st_.staging.Staging().GBattleRaging != 0
                              ? ctx_.shell.Shell().GSceneryStorePath + "\\Period\\Battlemaps\\" +
                                    std::to_string(ctx_.shell.Shell().GCampaignYear) +
                                    st_.staging.Staging().GBattlePicture + ".jpg"
                              : f_.PeriodMapFile;
  const auto fail = [this](const std::string& path) {
    ctx_.dialogs->MsgBox("VRTQuickCombat Load Map File Error " + path, dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
  };
  if (!MapPicture->LoadMapPicture(map)) {
    fail(map);
    return;
  }
  // The zoom-map picture is read for its check only: the preview never shows it.
  const std::string zoomMap = ctx_.shell.Shell().GSceneryStorePath + "\\Period\\Battlemaps\\zoommap.bmp";
  const auto real = ctx_.files.RealPath(zoomMap);
  if (!real || QImageReader(QString::fromStdString(real.value.string())).size().isEmpty()) fail(zoomMap);
}

void VRTQuickCombat::SetLocationMapPoint() {
  const LocationPoint p = LocationMapPoint(f_.LocationLat, f_.LocationLon);
  f_.LocationMapX = p.x;
  f_.LocationMapY = p.y;
  q_.TakeMapPoint(f_.LocationLat, f_.LocationLon);
}

void VRTQuickCombat::RedrawMap() {
  iconsOn_ = true;
  MapPicture->Redraw();
}

void VRTQuickCombat::CentreMapOnLocation() {
  iconsOn_ = true;
  maps::MapGeometry& geo = MapPicture->Geometry();
  geo.CentreX = f_.LocationMapX;
  geo.CentreY = f_.LocationMapY;
  MapPicture->CentreClick();
}

void VRTQuickCombat::PlotMapIcons(maps::MapCanvas& c) {
  // The load draws the bare map; the first location choice brings the icons.
  if (!iconsOn_) return;
  const QPointF p = c.At(f_.LocationMapX, f_.LocationMapY);
  const LocationIcon icon = LocationIconOf(QCType->Text(), f_.LocationIsSight != 0);
  if (icon.sprite) {
    const auto sprite = ctx_.files.RealPath(ctx_.shell.Shell().GCampaignDataPath + "Sprites\\" +
                                            f_.LocationOwner + icon.sprite);
    const auto mask = ctx_.files.RealPath(ctx_.shell.Shell().GCampaignDataPath + "Sprites\\mask.bmp");
    std::shared_ptr<const QImage> picture;
    if (sprite && mask) picture = maps::MapPictures::Sprite(sprite.value.string(), mask.value.string());
    if (!picture) {
      // Said once: every redraw of the view draws the icon again.
      if (!plotErrorShown_) {
        plotErrorShown_ = true;
        ctx_.dialogs->MsgBox("Error plotting waypoint or icons on Map", dialogs::MsgButtons::kOk,
                             dialogs::MsgIcon::kCritical);
      }
      return;
    }
    sprite_ = picture;
  }
  if (sprite_) c.Sprite(*sprite_, QPointF(maps::NInt32(p.x() - 16), maps::NInt32(p.y() - 16)));
  c.painter.setPen(QPen(QColor(255, 255, 0), 1));
  c.painter.setBrush(Qt::NoBrush);
  c.painter.drawEllipse(p, 1.0, 1.0);
  QFont font("Verdana");
  font.setPointSize(12);
  font.setBold(true);
  c.painter.setFont(font);
  c.painter.setPen(QColor(st_.startup.Startup().GMapTextRed, st_.startup.Startup().GMapTextGreen,
                          st_.startup.Startup().GMapTextBlue));
  const int ascent = QFontMetrics(font).ascent();
  const auto label = [&](const std::string& text, int characterWidth, double top) {
    c.painter.drawText(QPointF(p.x() - LabelShift(text.size(), characterWidth), top + ascent),
                       files::ToQString(text));
  };
  if (f_.LocationInBattle != 0) {
    label(f_.BattleLocationText, 10, p.y() - 34);
    label(f_.BattleNameText, 9, p.y() + 14);
  } else {
    label(f_.LocationName, 10, p.y() - 34);
    if (icon.secondLabel) label(f_.LocationNationality, 9, p.y() + 14);
  }
}

}  // namespace drav::quickcombat
