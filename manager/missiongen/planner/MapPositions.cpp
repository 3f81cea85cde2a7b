// Positions on the period map image: the home field and the squadron's centre of operations, by a
// flat projection of the map frame onto the image.

#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/records/LatLonText.h"

namespace drav::planner {

namespace {

void SetMapFrame(BriefPlanForm& form) {
  form.MapWestLon = -7.0;
  form.MapEastLon = 14.0;
  form.MapNorthLat = 55.0;
  form.MapSouthLat = 41.0;
  form.MapLonSpan = 21.0;
  form.MapLatSpan = 14.0;
}

// Reads both texts (mending a decimal comma in place) and projects them; throws before writing
// anything when a text cannot be read.
void Project(BriefPlanForm& form, records::PositionTexts texts, double& x, double& y) {
  const double latitude = texts.Lat();
  const double longitude = texts.Lon();
  x = (longitude - form.MapWestLon) / form.MapLonSpan * form.MapImageWidth;
  y = (form.MapNorthLat - latitude) / form.MapLatSpan * form.MapImageHeight;
}

}  // namespace

void MissionPlanner::HomeFieldCoords() {
  SetMapFrame(form_);
  form_.MapImageWidth = 8140;
  form_.MapImageHeight = 8120;
  Project(form_, positions_.HomeField(), form_.HomeFieldImageX, form_.HomeFieldImageY);
  p_.GHomeFieldMapX = form_.HomeFieldImageX;
  p_.GHomeFieldMapY = form_.HomeFieldImageY;
}

void MissionPlanner::CentreOfOperationsCoords() {
  SetMapFrame(form_);
  Project(form_, positions_.CentreOfOperations(), form_.CentreOpsImageX, form_.CentreOpsImageY);
}

}  // namespace drav::planner
