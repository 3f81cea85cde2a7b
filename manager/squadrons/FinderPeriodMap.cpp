#include "manager/squadrons/FinderPeriodMap.h"

#include <QPainter>

#include "manager/records/LatLonText.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/squadrons/EnlistmentPlace.h"

namespace drav::squadrons {

FinderPeriodMap::FinderPeriodMap(AppContext& ctx)
    : ctx_(ctx), view_(new maps::MapView(ctx, ctx.g, maps::MapScreen::kSquadHistory)) {
  view_->AddPainter([this](maps::MapCanvas& canvas) {
    if (!homeField_ || sprite_.isNull()) return;
    const QPointF at = canvas.At(homeField_->x, homeField_->y);
    canvas.Sprite(sprite_, at - QPointF(sprite_.width() / 2.0, sprite_.height() / 2.0));
  });
}

// The view belongs to the browser once the finder has placed it there.
FinderPeriodMap::~FinderPeriodMap() {
  if (view_->parent() == nullptr) delete view_;
}

QWidget* FinderPeriodMap::Widget() { return view_; }

std::optional<maps::MapPoint> AirbaseOnMap(AppContext& ctx, const std::string& periodFolder,
                                           const std::string& alliance, const std::string& region,
                                           const std::string& airbaseId) {
  auto at = AirbasePosition(ctx, periodFolder, alliance, region, airbaseId);
  if (!at) return std::nullopt;
  try {
    return maps::LatLonToMapXY(at->lat, at->lon);
  } catch (const records::LatLonTextError&) {
    return std::nullopt;
  }
}

void FinderPeriodMap::ShowHomeField(const Day& date, const FoundSquadron& period, const std::string& nation) {
  const std::string folder = PeriodFolder(ctx_, date.year, date.month);
  const std::string picture = folder + "\\map\\map_background.jpg";
  if (picture != mapPicture_) {
    mapPicture_ = picture;
    if (!view_->LoadMapPicture(picture)) {
      ctx_.dialogs->MsgBox("VRTSquadHistory Load Map File Error - " + picture, dialogs::MsgButtons::kOk,
                           dialogs::MsgIcon::kCritical);
    }
  }
  const std::string alliance = AllianceOf(nation);
  if (nation != spriteNation_) {
    spriteNation_ = nation;
    sprite_ =
        forms::LoadPicture(ctx_, ctx_.g.GCampaignDataPath + "Sprites\\" + nation + "Airfield.bmp").toImage();
  }
  homeField_ = AirbaseOnMap(ctx_, folder, alliance, period.region, period.airbase);
  const maps::MapPoint centre =
      homeField_.value_or(maps::MapPoint{maps::kFullMapWidth / 2.0, maps::kFullMapHeight / 2.0});
  view_->Start(centre.x, centre.y);
}

void FinderPeriodMap::Apply(Control control) {
  switch (control) {
    case Control::kZoomIn:
      view_->ZoomInClick();
      break;
    case Control::kZoomOut:
      view_->ZoomOutClick();
      break;
    case Control::kZoomMax:
      view_->ZoomMaxClick();
      break;
    case Control::kZoomMin:
      view_->ZoomMinClick();
      break;
    case Control::kCentre:
      view_->CentreClick();
      break;
    default:
      view_->PanClick(static_cast<int>(control) - static_cast<int>(Control::kPanUp));
      break;
  }
}

void FinderPeriodMap::SetSmooth(bool smooth) {
  view_->SetSmooth(smooth);
  view_->Redraw();
}

}  // namespace drav::squadrons
