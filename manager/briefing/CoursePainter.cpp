#include "manager/briefing/CoursePainter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <utility>

#include <QPainter>

#include "manager/briefing/BriefingForm.h"
#include "manager/maps/MapLabels.h"
#include "manager/maps/MapView.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/Convert.h"

namespace drav::briefing {

namespace {

const QColor kOut(170, 79, 0);
const QColor kRound(250, 185, 5);
const QColor kHome(78, 150, 5);

struct Point {
  double x = 0, y = 0;
  std::string name;     // "Home", "U", "1", "Target", ...
  const char* picture;  // the waypoint icon, or nullptr
  int16_t alt = 0;      // metres; 0 prints none
  QColor colour;        // the plain marker's, when the icon is missing
};

bool Listed(const planner::BriefPlanForm& form, const char* entry) {
  const auto& list = form.Course.WaypointList;
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The squadron's name as its labels print it: the dossier's own when short enough.
std::string SquadronLabel(const PilotVars& pilot, const SquadronStateVars& squadron) {
  return pilot.Career().GDossierSquadronName.size() <= 20 && !pilot.Career().GDossierSquadronName.empty()
             ? pilot.Career().GDossierSquadronName
             : squadron.Squadron().GPlayerSquadron;
}

}  // namespace

std::string TargetKindWord(const std::string& targetKind) {
  // Letter case aside: the lists are named "ObsBalloons" as well as "Obsballoons".
  static const std::pair<const char*, const char*> kWords[] = {
      {"frontsectors", "Troops"}, {"towns", "Factory"},   {"obsballoons", "Balloon"},
      {"airfields", "Airfield"},  {"railyards", "Train"}, {"troops", "Convoy"}};
  std::string kind = targetKind;
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [list, word] : kWords)
    if (kind == list) return word;
  return {};
}

std::string OwnershipPeriod(int year, int month) {
  switch (year) {
    case 1914:
    case 1915:
      return std::to_string(year);
    case 1916:
      return month <= 5 ? "1916" : "1916+6";
    case 1917:
      return "1917+6";
    case 1918:
      return month <= 1    ? "1918"
             : month <= 3  ? "1918+2"
             : month <= 5  ? "1918+4"
             : month <= 8  ? "1918+6"
             : month <= 10 ? "1918+9"
                           : "1918+11";
    default:
      return {};
  }
}

void ResolveTargetOwner(AppContext& ctx, world::WorldVars& world, const PilotVars& pilot,
                        planner::BriefPlanForm& form) {
  if (world.World().GTargetNation != "By Squad") return;
  struct Owner {
    const char* nation;
    const char* nationality;
    const char* logged;
  };
  static const Owner kOwners[] = {
      {"Britain", "British", "Britain"}, {"Belgium", "Belgian", "Belgium"}, {"USA", "American", "American"}};
  const Owner* found = nullptr;
  const std::string period =
      OwnershipPeriod(ctx.shell.Shell().GCampaignYear, ctx.shell.Shell().GCampaignMonth);
  for (const Owner& owner : kOwners) {
    const std::string path =
        ctx.shell.Shell().GCampaignDataPath + "Ownership\\" + owner.nation + "Airfields" + period + ".txt";
    const auto real = ctx.files.RealPath(path);
    if (!real || !ctx.files.FileExists(path)) {
      ctx.runLog->WriteLine(std::string("!!QC DrawPlayerField - ") + owner.logged +
                            " Ownership File Not Found - Skipping :" + path);
      continue;
    }
    std::ifstream in(real.value, std::ios::binary);
    std::string line;
    while (!found && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == pilot.Career().GMissionTargetName) found = &owner;
    }
    if (found) break;
  }
  const Owner france{"France", "French", ""};
  const Owner& owner = found ? *found : france;
  world::PlannedTargetHandOver(world).Nation(owner.nation, owner.nationality);
  form.TargetNationalityLabel = owner.nationality;
}

double RadiusPixels(int16_t viewSize, int16_t miles) {
  if (viewSize <= 0) return 0;
  return 1126.0 / viewSize * miles * 15.75;
}

namespace {

// The course's points in flying order, home first; the target's index in `targetAt` (0 without).
std::vector<Point> Points(const planner::BriefPlanForm& form, const planner::PlannerVars& planner,
                          std::size_t& targetAt) {
  const missiongen::CourseForm& c = form.Course;
  const bool target = form.NoMissionTarget != -1;
  std::vector<Point> points;
  points.push_back({form.HomeFieldMapX, form.HomeFieldMapY, "Home", nullptr, 0, QColor(20, 60, 20)});
  const bool airStart = planner.Plan().GNoAirStart == -1;
  if (Listed(form, "Circle Up Waypoint U") && !airStart)
    points.push_back(
        {c.CircleUp.MapX, c.CircleUp.MapY, "U", "waypointUp.bmp", planner.Plan().GCircleUpAlt, Qt::darkBlue});
  if (Listed(form, "Escort Attach Waypoint A"))
    points.push_back({c.EscortAttach.MapX, c.EscortAttach.MapY, "A", "waypointA.bmp",
                      planner.Plan().GEscortAttachAlt, Qt::darkBlue});
  if (Listed(form, "Waypoint 1"))
    points.push_back({form.Waypoint1MapX, form.Waypoint1MapY, "1", "waypoint1.bmp",
                      planner.Plan().GWaypoint1Alt, QColor(200, 0, 0)});
  if (Listed(form, "Circle Down Waypoint D"))
    points.push_back({c.CircleDown.MapX, c.CircleDown.MapY, "D", "waypointDown.bmp",
                      planner.Plan().GCircleDownAlt, Qt::darkBlue});
  targetAt = target ? points.size() : 0;
  if (target)
    points.push_back(
        {form.TargetMapX, form.TargetMapY, "Target", nullptr, planner.Plan().GTargetAlt, Qt::black});
  if (Listed(form, "Waypoint 2"))
    points.push_back({form.Waypoint2MapX, form.Waypoint2MapY, "2", "waypoint2.bmp",
                      planner.Plan().GWaypoint2Alt, QColor(200, 0, 0)});
  if (Listed(form, "Escort Waypoint 2"))
    points.push_back({c.EscortWaypoint2.MapX, c.EscortWaypoint2.MapY, "2", "waypoint2.bmp",
                      planner.Plan().GWaypoint2Alt, QColor(200, 0, 0)});
  if (Listed(form, "Escort Detach Waypoint D"))
    points.push_back({c.EscortDetach.MapX, c.EscortDetach.MapY, "D", "waypointD.bmp",
                      planner.Plan().GEscortDetachAlt, Qt::darkBlue});
  // An observer's notes are dropped at the headquarters on the way home, as the flight's route
  // flies it; a flight paired with an escort goes home from its detach point.
  if (target && planner.Plan().GFlightsPlanned == -1 && !form.NoteBagOrder.empty() &&
      form.PlayerFlightEscorts == 0)
    points.push_back({form.NoteDropMapX, form.NoteDropMapY, "HQ", nullptr, 0, Qt::darkGreen});
  return points;
}

}  // namespace

std::vector<maps::MapPoint> CoursePoints(const planner::BriefPlanForm& form,
                                         const planner::PlannerVars& planner) {
  std::size_t targetAt = 0;
  std::vector<maps::MapPoint> at;
  for (const Point& pt : Points(form, planner, targetAt)) at.push_back({pt.x, pt.y});
  return at;
}

std::vector<std::string> PaintCourse(maps::MapCanvas& canvas, const planner::BriefPlanForm& form,
                                     const CourseReads& r, bool feet, const SpriteLoader& sprite,
                                     std::vector<maps::PlacedLabel>* drawn) {
  const missiongen::CourseForm& c = form.Course;
  const bool target = form.NoMissionTarget != -1;
  const bool airStart = r.planner.Plan().GNoAirStart == -1;
  std::size_t targetAt = 0;
  const std::vector<Point> points = Points(form, r.planner, targetAt);

  QPainter& p = canvas.painter;
  p.setRenderHint(QPainter::Antialiasing);
  const QColor text(r.startup.Startup().GMapTextRed, r.startup.Startup().GMapTextGreen,
                    r.startup.Startup().GMapTextBlue);
  QFont font("Verdana");
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  maps::MapLabels names(font);
  // Every marker's box, which the map's town names keep off.
  std::vector<QRectF> marks;
  auto mark = [&](const Point& pt, bool place) {
    names.Mark(canvas.At(pt.x, pt.y), QRectF(canvas.At(pt.x, pt.y) - QPointF(6, 6), QSizeF(12, 12)), place);
    marks.push_back(QRectF(canvas.At(pt.x, pt.y) - QPointF(6, 6), QSizeF(12, 12)));
    p.setPen(Qt::NoPen);
    p.setBrush(pt.colour);
    p.drawEllipse(canvas.At(pt.x, pt.y), 6, 6);
    p.setBrush(Qt::NoBrush);
  };
  auto icon = [&](const Point& pt, const std::string& picture, const std::string& mask, int shift,
                  bool place = true) {
    const QPointF at = canvas.At(pt.x, pt.y);
    const std::shared_ptr<const QImage> image = sprite ? sprite(picture, mask) : nullptr;
    if (!image) return mark(pt, place);
    const QPointF corner(runtime::RoundHalfEven(at.x()) - shift, runtime::RoundHalfEven(at.y()) - shift);
    canvas.Sprite(*image, corner);
    names.Mark(at, QRectF(corner, QSizeF(image->size())), place);
    marks.push_back(QRectF(corner, QSizeF(image->size())));
  };
  // Written once everything else is drawn, in the order asked, each where no other name lies.
  auto print = [&](const Point& pt, const std::string& s, double down) {
    names.Add(QString::fromStdString(s), canvas.At(pt.x, pt.y), down, text);
  };

  // The airfield under everything; then the legs; the waypoint icons and their altitudes on top.
  const std::string airfield =
      (r.shell.Shell().GPlayerNation == "Britain" || r.shell.Shell().GPlayerNation == "France" ||
               r.shell.Shell().GPlayerNation == "USA" || r.shell.Shell().GPlayerNation == "Belgium"
           ? r.shell.Shell().GPlayerNation
           : std::string("Germany")) +
      "Airfield.bmp";
  // The nation emblems lie at a distance in map pixels from their points, so it grows with the zoom.
  auto emblem = [&](const std::string& nation, double x, double y) {
    icon(Point{x, y, nation, nullptr, 0, Qt::darkGray}, nation + ".bmp", nation + "mask.bmp", 0, false);
  };
  const Point& start = points.front();
  const bool german = r.shell.Shell().GPlayerNation == "Germany";
  if (r.staging.Staging().GBattleRaging == 0)
    emblem(r.shell.Shell().GPlayerNation, start.x + (german ? 22 : -55), start.y + (german ? 22 : 0));
  if (target) {
    const Point& t = points[targetAt];
    const bool england =
        r.squadron.Squadron().GPlayerRegion == "England" && r.shell.Shell().GPlayerNation == "Britain";
    const bool enemy = form.TargetSide == "Enemy", friendly = form.TargetSide == "Friendly";
    if (!england && r.staging.Staging().GBattleRaging != -1 && (enemy || friendly)) {
      const double dx = enemy ? (german ? -75 : 24) : (german ? -155 : 84);
      const double dy = enemy ? (german ? -5 : 0) : (german ? 32 : 0);
      emblem(r.world.GTargetNation, t.x + dx, t.y + dy);
    }
    icon(t, r.world.GTargetNation + TargetKindWord(r.planner.Plan().GTargetType) + ".bmp", "mask.bmp", 16);
    if (!form.NoteBagOrder.empty())
      icon(Point{form.NoteDropMapX, form.NoteDropMapY, "HQ", nullptr, 0, Qt::darkGreen},
           r.shell.Shell().GPlayerNation + "Troops.bmp", "mask.bmp", 16);
    if (r.campaign.Campaign().GSquadronTransferring == -1) icon(t, airfield, "mask.bmp", 16);
  }
  icon(start, airfield, "mask.bmp", 16);
  const Point partner{form.EscortPartnerFieldMapX, form.EscortPartnerFieldMapY, "Partner", nullptr, 0,
                      QColor(20, 60, 20)};
  if (form.EscortPartnerFieldShown) icon(partner, airfield, "mask.bmp", 16);
  for (std::size_t i = 1; i <= points.size(); ++i) {
    const Point& from = points[i - 1];
    const Point& to = i < points.size() ? points[i] : points.front();
    if (i == 1 && airStart) continue;  // an air start begins in the air: no climb-out leg
    QColor colour = kOut;
    if (i == points.size()) {
      colour = kHome;
    } else if (target && i == targetAt && from.name == "D") {
      colour = kRound;
    } else if (target && i == targetAt + 1) {
      colour = to.name == "2" ? kRound : kHome;
    } else if (target && i > targetAt) {
      colour = kHome;
    }
    p.setPen(QPen(colour, 2));
    p.drawLine(canvas.At(from.x, from.y), canvas.At(to.x, to.y));
  }
  // The partner's flight joins at A from its field and goes home from D, under the waypoint icons.
  if (form.EscortPartnerFieldShown) {
    const auto partnerLeg = [&](const char* entry, const missiongen::CoursePoint& to, QColor colour) {
      if (!Listed(form, entry)) return;
      p.setPen(QPen(colour, 2));
      p.drawLine(canvas.At(partner.x, partner.y), canvas.At(to.MapX, to.MapY));
    };
    partnerLeg("Escort Attach Waypoint A", c.EscortAttach, kOut);
    partnerLeg("Escort Detach Waypoint D", c.EscortDetach, kHome);
  }
  // The names by weight: the home field and the target, their squadron and side, the altitudes,
  // the escort partner's field last.
  const Point& home = points.front();
  const std::string squadron = r.squadron.Squadron().GPilotInTraining == -1
                                   ? std::string("Training Field")
                                   : SquadronLabel(r.pilot, r.squadron);
  print(home, r.squadron.Squadron().GHomeField, -34);
  const Point* t = target ? &points[targetAt] : nullptr;
  const bool newHome = t && r.campaign.Campaign().GSquadronTransferring == -1;
  if (t) print(*t, newHome ? std::string("New Home Field") : form.TargetMapLabel, -34);
  print(home, squadron, 14);
  if (t) print(*t, newHome ? SquadronLabel(r.pilot, r.squadron) : form.TargetNationalityLabel, 14);
  std::vector<std::string> labels;
  for (const Point& pt : points) {
    const std::string alt = pt.alt ? AltitudeLabel(pt.alt, feet) : std::string();
    labels.push_back(pt.name + (alt.empty() ? "" : " " + alt));
    if (pt.picture) {
      icon(pt, pt.picture, "waypointmask.bmp", 6);
      if (!alt.empty()) names.AddFigure(QString::fromStdString(alt), canvas.At(pt.x, pt.y), -24, text);
    }
  }
  if (t && !newHome && t->alt)
    names.AddFigure(QString::fromStdString(AltitudeLabel(t->alt, feet)), canvas.At(t->x, t->y), -10, text,
                    17);
  if (form.EscortPartnerFieldShown) {
    print(partner, form.EscortHomeField, -34);
    print(partner, form.EscortSquadronName, 14);
  }
  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawEllipse(canvas.At(home.x, home.y), 1, 1);
  // The squadron's local and regional radius about its centre of operations (the home field when
  // the centre is not known).
  QPointF centre = canvas.At(home.x, home.y);
  try {
    std::string lat = r.squadron.Squadron().GCentreOfOperationsLat;
    std::string lon = r.squadron.Squadron().GCentreOfOperationsLon;
    if (!lat.empty() && !lon.empty()) {
      const maps::MapPoint m = maps::LatLonToMapXY(lat, lon);
      centre = canvas.At(m.x, m.y);
    }
  } catch (const records::LatLonTextError&) {
  }
  p.setPen(QPen(QColor(255, 0, 0), 1));
  for (int16_t miles : {r.squadron.Squadron().GSquadronPatrolRange, r.squadron.Squadron().GRegionalRadius}) {
    const double r = RadiusPixels(canvas.geometry.ViewSize, miles);
    if (r > 0) p.drawEllipse(centre, r, r);
  }
  // The labels placed first, then the town names lettered clear of the markers and of the labels,
  // then the labels drawn over them.
  const std::vector<maps::PlacedLabel>& placed = names.Place(p);
  std::vector<QRectF> boxes;
  for (const maps::PlacedLabel& l : placed) boxes.push_back(l.box);
  canvas.LetterTowns(marks, boxes);
  names.Paint(p);
  if (drawn) *drawn = placed;
  return labels;
}

}  // namespace drav::briefing
