// Draws the theatre's period maps at build time from data, so that map and data always agree: for
// every staged period of the scenery store its "map_background.jpg" (coast and rivers from the
// geography file, the period's towns' squares from its target lists, its front line, a graticule;
// beside it "map_background.towns", the towns' names and places, which the views letter), the
// store's "Battlemaps\zoommap.bmp" overview, and for every battle of the order of battle its map
// "Battlemaps\<year><picture word>.jpg" (the period map nearest the battle's date with the battle's
// ground hatched round its centre and its name lettered over it), one for each year it is fought in.
//
//   drav_map_art <scenery source folder> <geography file> <order of battle file>
//                <scenery output folder> <campaign data output folder> [scale]
//
// Into the campaign data folder go the map room's airfield sprites ("Sprites\<nation>Airfield.bmp"),
// their shared mask ("Sprites\mask.bmp", white where the map shows through), the briefing map's
// nation emblems and target icons ("Sprites\<nation>.bmp", "Sprites\<nation>Factory.bmp" ...), the briefing's
// waypoint icons ("Sprites\waypoint1.bmp" and the rest, with "Sprites\waypointmask.bmp"), the replay's
// markers ("Sprites\Target.bmp", "Sprites\ReplayAirfield.bmp" and the rest), the local map's
// frames ("Nations\<nation>MapPopup.bmp"), the map room panels' banners ("Nations\<nation> Small
// Banner.bmp"), the report sheet's boards ("Nations\<nation>IntellBoard.bmp"; its accept button is the
// campaign data's own "Nations\Controls\<nation>Accept.bmp"), and the aces browser's nation marks
// ("Nations\<nation>.bmp"), blank portrait and
// backdrop ("Aces\Blank.bmp", "Aces\Camo.jpg"), and the newspaper's front-line scenes
// ("News\Frontlines\Picture<n>.jpg", small maps of a stretch of a period's front).
//
// `scale` (default 1) shrinks every picture by that factor, for quick looks.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "manager/maps/MapTowns.h"
#include "manager/maps/MapView.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/records/LatLonText.h"

namespace {

using drav::maps::MapPoint;

struct Shape {
  QString kind;  // land, water, river
  QString name;
  std::vector<QPointF> degrees;  // longitude, latitude
};
struct Place {
  QString name;
  MapPoint at;
  bool major = false;
};

// Muted inks of a staff map.
const QColor kSea(176, 192, 190);
const QColor kLand(226, 216, 188);
const QColor kCoast(92, 84, 66);
const QColor kRiver(88, 116, 138);
const QColor kGrid(140, 124, 100, 150);
const QColor kFront(150, 42, 30);
const QColor kInk(52, 44, 34);

bool ReadGeography(const QString& path, std::vector<Shape>& shapes, std::vector<Place>& places) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  Shape* open = nullptr;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
    if (open == nullptr && (parts[0] == "land" || parts[0] == "water" || parts[0] == "river")) {
      shapes.push_back({parts[0], line.section(' ', 1), {}});
      open = &shapes.back();
    } else if (open == nullptr && parts[0] == "city" && parts.size() >= 4) {
      const double lat = parts[parts.size() - 1].toDouble();
      const double lon = parts[parts.size() - 2].toDouble();
      const QString name = QStringList(parts.mid(1, parts.size() - 3)).join(' ');
      places.push_back({name, drav::maps::DegreesToMapXY(lat, lon), true});
    } else if (open != nullptr && parts[0] == "end") {
      open = nullptr;
    } else if (open != nullptr && parts.size() == 2) {
      open->degrees.emplace_back(parts[0].toDouble(), parts[1].toDouble());
    } else {
      std::fprintf(stderr, "drav_map_art: cannot read the geography line \"%s\"\n", qPrintable(line));
      return false;
    }
  }
  return open == nullptr;
}

// A target list: a count line, a field count line, then records of that many lines each ended by
// "EOR"; a record's first line is its name, its third and fourth the position texts. A town already
// placed (a city of the geography file, or one of another list) keeps its first place: marked twice,
// its name would be lettered twice, the two faces over each other.
void ReadTowns(const QString& path, std::vector<Place>& places) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  for (QString& l : lines) l = l.trimmed();
  QStringList record;
  for (int i = 2; i < lines.size(); ++i) {
    if (lines[i] != "EOR") {
      record << lines[i];
      continue;
    }
    const bool placed = !record.isEmpty() && std::any_of(places.begin(), places.end(), [&](const Place& p) {
      return p.name.compare(record[0], Qt::CaseInsensitive) == 0;
    });
    if (record.size() >= 4 && !placed) {
      std::string lat = record[2].toStdString();
      std::string lon = record[3].toStdString();
      try {
        places.push_back({record[0], drav::maps::LatLonToMapXY(lat, lon), false});
      } catch (const drav::records::LatLonTextError&) {
        std::fprintf(stderr, "drav_map_art: %s: town \"%s\" has no readable position\n", qPrintable(path),
                     qPrintable(record[0]));
      }
    }
    record.clear();
  }
}

std::vector<std::vector<MapPoint>> ReadFront(const QString& path) {
  std::vector<std::vector<MapPoint>> lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  const QRegularExpression point(R"re(Lat="([^"&]*)(?:&quot;)?"\s+Lon="([^"&]*)(?:&quot;)?")re");
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.contains("<FrontLine")) lines.emplace_back();
    const auto m = point.match(line);
    if (!m.hasMatch() || lines.empty()) continue;
    std::string lat = m.captured(1).toStdString();
    std::string lon = m.captured(2).toStdString();
    try {
      lines.back().push_back(drav::maps::LatLonToMapXY(lat, lon));
    } catch (const drav::records::LatLonTextError&) {
    }
  }
  return lines;
}

QPointF Px(const QPointF& lonLat) {
  const MapPoint p = drav::maps::DegreesToMapXY(lonLat.y(), lonLat.x());
  return {p.x, p.y};
}

void DrawBase(QPainter& p, const std::vector<Shape>& shapes) {
  p.fillRect(QRectF(0, 0, drav::maps::kFullMapWidth, drav::maps::kFullMapHeight), kSea);
  for (const Shape& s : shapes) {
    if (s.kind == "river") continue;
    QPolygonF poly;
    for (const QPointF& d : s.degrees) poly << Px(d);
    p.setPen(QPen(kCoast, 5));
    p.setBrush(s.kind == "land" ? kLand : kSea);
    p.drawPolygon(poly);
  }
  // Rivers over the land.
  p.setBrush(Qt::NoBrush);
  for (const Shape& s : shapes) {
    if (s.kind != "river") continue;
    QPainterPath path;
    for (std::size_t i = 0; i < s.degrees.size(); ++i) {
      if (i == 0) {
        path.moveTo(Px(s.degrees[i]));
      } else {
        path.lineTo(Px(s.degrees[i]));
      }
    }
    p.setPen(QPen(kRiver, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  }
}

// The graticule's lines, then its degrees where the views keep the towns' names off them.
void DrawGraticule(QPainter& p) {
  for (int lon = -7; lon <= 14; ++lon) {
    for (int half = 0; half < 2; ++half) {
      const double d = lon + half * 0.5;
      if (d > 14) break;
      const double x = drav::maps::DegreesToMapXY(48, d).x;
      p.setPen(QPen(kGrid, half == 0 ? 3 : 1.5, half == 0 ? Qt::SolidLine : Qt::DashLine));
      p.drawLine(QPointF(x, 0), QPointF(x, drav::maps::kFullMapHeight));
    }
  }
  for (int lat = 41; lat <= 55; ++lat) {
    for (int half = 0; half < 2; ++half) {
      const double d = lat + half * 0.5;
      if (d > 55) break;
      const double y = drav::maps::DegreesToMapXY(d, 0).y;
      p.setPen(QPen(kGrid, half == 0 ? 3 : 1.5, half == 0 ? Qt::SolidLine : Qt::DashLine));
      p.drawLine(QPointF(0, y), QPointF(drav::maps::kFullMapWidth, y));
    }
  }
  p.setFont(drav::maps::DegreeFace());
  p.setPen(kInk);
  for (const drav::maps::MapDegree& degree : drav::maps::MapDegrees()) p.drawText(degree.start, degree.text);
}

void DrawFront(QPainter& p, const std::vector<std::vector<MapPoint>>& front) {
  for (const auto& line : front) {
    QPolygonF poly;
    for (const MapPoint& m : line) poly << QPointF(m.x, m.y);
    p.setPen(QPen(QColor(kFront.red(), kFront.green(), kFront.blue(), 90), 22, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolyline(poly);
    p.setPen(QPen(kFront, 7, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(poly);
  }
}

// The towns' squares; their names are lettered by the map views over the picture (the towns file).
void DrawPlaces(QPainter& p, const std::vector<Place>& places) {
  for (const Place& place : places) {
    const QPointF at(place.at.x, place.at.y);
    const double r = drav::maps::TownSquare(place.major);
    p.setPen(QPen(kInk, 3));
    p.setBrush(place.major ? kInk : kLand);
    p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
  }
}

// The towns file beside a picture saved at `picture`.
bool SaveTowns(const std::vector<Place>& places, const QString& picture) {
  std::vector<drav::maps::MapTown> towns;
  for (const Place& place : places) towns.push_back({place.name, place.at, place.major});
  const std::string path = drav::maps::TownsPathOf(picture.toStdString());
  if (drav::maps::WriteTowns(path, towns)) return true;
  std::fprintf(stderr, "drav_map_art: cannot write %s\n", path.c_str());
  return false;
}

// A battle of the order of battle: the picture word its maps are named by, its title, its centre and
// the years it is fought in (from the end of the record before to the end of its own).
struct Battle {
  QString picture;
  QString title;
  MapPoint centre;
  int firstYear = 0, lastYear = 0, lastMonth = 0;
};

// The order of battle: a count line, a field count line, then records of that many lines each
// ended by "EOR"; a record's fields 3 to 5 are the day, month and year it ends, 6 the battle's
// centre ("N50*0'30.000,E02*41'0.000"), 17 the picture word ("none" or "Null" on quiet days) and 18
// the sector and title pairs.
std::vector<Battle> ReadBattles(const QString& path) {
  std::vector<Battle> battles;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "drav_map_art: cannot read the order of battle %s\n", qPrintable(path));
    return battles;
  }
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  for (QString& l : lines) l = l.trimmed();
  QStringList record;
  int previousYear = 0;
  for (int i = 2; i < lines.size(); ++i) {
    if (lines[i] != "EOR") {
      record << lines[i];
      continue;
    }
    const QStringList r = record;
    record.clear();
    if (r.size() < 19) continue;
    const int year = r[5].toInt();
    const int firstYear = previousYear != 0 ? previousYear : year;
    previousYear = year;
    const QString picture = r[17];
    if (picture.isEmpty() || picture.compare("none", Qt::CaseInsensitive) == 0 || picture == "Null") continue;
    const QStringList at = r[6].split(',');
    if (at.size() != 2) continue;
    std::string lat = at[0].toStdString();
    std::string lon = at[1].toStdString();
    try {
      const QString title = r[18].section(',', 1).section(';', 0, 0);
      battles.push_back({picture, title.isEmpty() ? picture : title, drav::maps::LatLonToMapXY(lat, lon),
                         firstYear, year, r[4].toInt()});
    } catch (const drav::records::LatLonTextError&) {
      std::fprintf(stderr, "drav_map_art: the battle \"%s\" has no readable centre\n", qPrintable(picture));
    }
  }
  return battles;
}

// The battle's ground: a hatched ring of about fifteen miles round its centre and its name in red
// capitals above.
void DrawBattle(QPainter& p, const Battle& b) {
  const QPointF c(b.centre.x, b.centre.y);
  const double r = 260;
  QPainterPath ground;
  ground.addEllipse(c, r * 1.2, r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kFront.red(), kFront.green(), kFront.blue(), 40));
  p.drawPath(ground);
  p.save();
  p.setClipPath(ground);
  p.setPen(QPen(QColor(kFront.red(), kFront.green(), kFront.blue(), 110), 4));
  for (double d = -2 * r; d <= 2 * r; d += 28)
    p.drawLine(c + QPointF(d - r * 1.3, r * 1.3), c + QPointF(d + r * 1.3, -r * 1.3));
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kFront, 9, Qt::DashDotLine, Qt::RoundCap));
  p.drawPath(ground);
  p.setPen(QPen(kFront, 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-40, -40), c + QPointF(40, 40));
  p.drawLine(c + QPointF(-40, 40), c + QPointF(40, -40));
  QFont font("DejaVu Serif");
  font.setPixelSize(76);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  p.setFont(font);
  const QString name = b.title.toUpper();
  const QRectF box(c.x() - 1400, c.y() - r - 130, 2800, 110);
  p.setPen(kLand);
  for (const QPointF& d : {QPointF(-3, 0), QPointF(3, 0), QPointF(0, -3), QPointF(0, 3)})
    p.drawText(box.translated(d), Qt::AlignCenter, name);
  p.setPen(kFront);
  p.drawText(box, Qt::AlignCenter, name);
}

// The staged period folder whose front stands nearest before the month (else the first staged).
QString PeriodOf(const QStringList& staged, int year, int month) {
  QString best;
  for (int y = 1914; y <= year; ++y) {
    for (int m = 1; m <= 12 && (y < year || m <= month); ++m) {
      const QString key = QString::fromStdString(
          drav::missiongen::PeriodKey(static_cast<int16_t>(y), static_cast<int16_t>(m)));
      if (staged.contains(key)) best = key;
    }
  }
  return best.isEmpty() && !staged.isEmpty() ? staged.front() : best;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (image.save(path, format, quality)) return true;
  std::fprintf(stderr, "drav_map_art: cannot write %s\n", qPrintable(path));
  return false;
}

QImage Shrunk(const QImage& image, double scale) {
  if (scale <= 1) return image;
  return image.scaled(int(image.width() / scale), int(image.height() / scale), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

// A square mask, white where the map shows through, black over the disc.
QImage DiscMask(int side, const QRectF& disc) {
  QImage mask(side, side, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(disc);
  return mask;
}

// Discs painted one over the other, in the order given.
void Discs(QPainter& p, std::initializer_list<std::pair<QColor, QRectF>> discs) {
  p.setPen(Qt::NoPen);
  for (const auto& [colour, rect] : discs) {
    p.setBrush(colour);
    p.drawEllipse(rect);
  }
}

// The briefing map's nation emblems ("Sprites\<nation>.bmp" with "<nation>mask.bmp"): a 28-pixel
// roundel, or for Germany a cross pattee on a white field; and its target icons of each kind
// ("Sprites\<nation>Troops.bmp" ... on the shared disc mask): an engraved buff mark on a disc of
// the nation's colour.
bool DrawBriefingEmblems(const QString& out) {
  const struct {
    const char* nation;
    QColor outer, middle, inner;
  } roundels[] = {{"Britain", QColor(30, 50, 140), QColor(240, 240, 235), QColor(190, 30, 30)},
                  {"France", QColor(190, 30, 30), QColor(240, 240, 235), QColor(30, 50, 140)},
                  {"USA", QColor(190, 30, 30), QColor(30, 50, 140), QColor(240, 240, 235)},
                  {"Belgium", QColor(200, 40, 30), QColor(240, 200, 30), QColor(20, 20, 20)},
                  {"Germany", QColor(240, 240, 235), QColor(240, 240, 235), QColor(20, 20, 20)}};
  bool ok = true;
  const QRectF disc(2, 2, 28, 28);
  for (const auto& r : roundels) {
    const bool cross = QString(r.nation) == "Germany";
    QImage emblem(32, 32, QImage::Format_RGB32);
    emblem.fill(Qt::black);
    QPainter p(&emblem);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    if (cross) {
      // A white square with the black cross's arms widening towards its edge.
      p.fillRect(QRect(2, 2, 28, 28), r.outer);
      p.setBrush(r.inner);
      p.drawPolygon(QPolygonF({{10, 3},
                               {22, 3},
                               {18, 14},
                               {29, 10},
                               {29, 22},
                               {18, 18},
                               {22, 29},
                               {10, 29},
                               {14, 18},
                               {3, 22},
                               {3, 10},
                               {14, 14}}));
    } else {
      Discs(p, {{r.outer, disc}, {r.middle, QRectF(7, 7, 18, 18)}, {r.inner, QRectF(11, 11, 10, 10)}});
    }
    p.end();
    ok = Save(emblem, out + "/Sprites/" + r.nation + ".bmp", "BMP") && ok;
    QImage mask(32, 32, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::black);
    if (cross)
      m.drawRect(QRect(2, 2, 28, 28));
    else
      m.drawEllipse(disc);
    m.end();
    ok = Save(mask, out + "/Sprites/" + r.nation + "mask.bmp", "BMP") && ok;

    // The target kinds, engraved in buff on the nation's colour.
    const QColor ground = cross ? QColor(60, 60, 60) : r.outer;
    const QColor buff(235, 222, 190);
    const char* kinds[] = {"Troops", "Factory", "Balloon", "Train", "Convoy"};
    for (const char* kind : kinds) {
      QImage icon(32, 32, QImage::Format_RGB32);
      icon.fill(Qt::black);
      QPainter k(&icon);
      k.setRenderHint(QPainter::Antialiasing, false);
      k.setPen(QPen(buff, 1));
      k.setBrush(ground);
      k.drawEllipse(disc);
      k.setPen(QPen(buff, 2));
      k.setBrush(Qt::NoBrush);
      const QString word(kind);
      if (word == "Troops") {  // three tents
        for (int x : {7, 13, 19}) k.drawPolyline(QPolygonF({{double(x), 21}, {x + 3.0, 13}, {x + 6.0, 21}}));
      } else if (word == "Factory") {  // a saw-tooth roof and a chimney
        k.drawPolyline(QPolygonF({{7, 23},
                                  {7, 15},
                                  {12, 19},
                                  {12, 15},
                                  {17, 19},
                                  {17, 9},
                                  {20, 9},
                                  {20, 19},
                                  {25, 19},
                                  {25, 23},
                                  {7, 23}}));
      } else if (word == "Balloon") {  // the envelope on its cable
        k.drawEllipse(QRectF(9, 7, 14, 10));
        k.drawLine(QPointF(16, 17), QPointF(16, 25));
      } else if (word == "Train") {  // an engine on the rail
        k.drawRect(QRectF(8, 12, 16, 7));
        k.drawLine(QPointF(11, 12), QPointF(11, 8));
        k.drawLine(QPointF(6, 23), QPointF(26, 23));
        for (int x : {11, 16, 21}) k.drawPoint(QPointF(x, 21));
      } else {  // a lorry
        k.drawRect(QRectF(7, 12, 11, 8));
        k.drawRect(QRectF(18, 15, 6, 5));
        for (int x : {10, 21}) k.drawEllipse(QRectF(x - 1.5, 20, 3, 3));
      }
      k.end();
      ok = Save(icon, out + "/Sprites/" + r.nation + kind + ".bmp", "BMP") && ok;
    }
  }
  return ok;
}

// The replay's 9 x 9 markers, drawn with their middle on the event's point: the unit's disc, the
// player's action, the wrecks of an aircraft and of a ground target and a balloon's smoke, with the
// masks of their discs and squares; and its 32 x 32 airfield of the take-offs and landings.
bool DrawReplaySprites(const QString& out) {
  bool ok = true;
  const auto icon = [&](const char* name, QColor fill, QColor rim, bool square) {
    QImage sprite(9, 9, QImage::Format_RGB32);
    sprite.fill(Qt::black);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(rim, 1));
    p.setBrush(fill);
    if (square) {
      p.drawRect(QRect(0, 0, 8, 8));
    } else {
      p.drawEllipse(QRect(0, 0, 8, 8));
    }
    p.end();
    ok = Save(sprite, out + "/Sprites/" + name + ".bmp", "BMP") && ok;
  };
  icon("Target", QColor(200, 20, 20), QColor(250, 240, 220), false);
  icon("PlayerAction", QColor(250, 210, 30), QColor(60, 30, 0), false);
  icon("CrashedAircraft", QColor(40, 40, 40), QColor(230, 120, 20), true);
  icon("DestroyedGroundTarget", QColor(120, 20, 20), QColor(240, 200, 120), true);
  icon("DestroyedGroundSmoke", QColor(150, 150, 150), QColor(60, 60, 60), false);
  ok = Save(DiscMask(9, QRectF(0, 0, 9, 9)), out + "/Sprites/targetmask.bmp", "BMP") && ok;
  ok = Save(DiscMask(9, QRectF(0, 0, 9, 9)), out + "/Sprites/PlayerActionMask.bmp", "BMP") && ok;
  QImage square(9, 9, QImage::Format_RGB32);
  square.fill(Qt::black);
  ok = Save(square, out + "/Sprites/ReplayMask.bmp", "BMP") && ok;
  QImage field(32, 32, QImage::Format_RGB32);
  field.fill(Qt::black);
  QPainter f(&field);
  f.setRenderHint(QPainter::Antialiasing, false);
  Discs(f, {{QColor(235, 228, 205), QRectF(2, 2, 28, 28)}, {QColor(70, 110, 50), QRectF(4, 4, 24, 24)}});
  f.setPen(QPen(QColor(235, 228, 205), 3));
  f.drawLine(QPointF(9, 23), QPointF(23, 9));
  f.end();
  ok = Save(field, out + "/Sprites/ReplayAirfield.bmp", "BMP") && ok;
  return ok;
}

// A 32 x 32 airfield icon: a ring in the nation's colours on black, and the mask of its disc.
bool DrawSprites(const QString& out) {
  const struct {
    const char* nation;
    QColor outer, inner;
  } nations[] = {{"Britain", QColor(30, 50, 140), QColor(190, 30, 30)},
                 {"France", QColor(190, 30, 30), QColor(30, 50, 140)},
                 {"USA", QColor(30, 50, 140), QColor(190, 30, 30)},
                 {"Belgium", QColor(200, 40, 30), QColor(240, 200, 30)},
                 {"Germany", QColor(20, 20, 20), QColor(235, 235, 235)}};
  bool ok = true;
  for (const auto& n : nations) {
    QImage sprite(32, 32, QImage::Format_RGB32);
    sprite.fill(Qt::black);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing, false);
    Discs(p, {{QColor(235, 228, 205), QRectF(2, 2, 28, 28)},
              {n.outer, QRectF(4, 4, 24, 24)},
              {n.inner, QRectF(10, 10, 12, 12)}});
    p.end();
    ok = Save(sprite, out + "/Sprites/" + n.nation + "Airfield.bmp", "BMP") && ok;
  }
  ok = Save(DiscMask(32, QRectF(2, 2, 28, 28)), out + "/Sprites/mask.bmp", "BMP") && ok;
  ok = DrawBriefingEmblems(out) && ok;
  ok = DrawReplaySprites(out) && ok;
  // The briefing's 13 x 13 waypoint icons: a disc lettered with the point's mark, red for the course
  // waypoints, blue for the climb, descent and escort points; their shared mask of the disc.
  const struct {
    const char* name;
    const char* mark;
    QColor colour;
  } waypoints[] = {{"waypoint1", "1", QColor(200, 0, 0)},  {"waypoint2", "2", QColor(200, 0, 0)},
                   {"waypointUp", "U", QColor(0, 0, 139)}, {"waypointDown", "D", QColor(0, 0, 139)},
                   {"waypointA", "A", QColor(0, 0, 139)},  {"waypointD", "D", QColor(0, 0, 139)}};
  QFont mark("DejaVu Sans");
  mark.setPixelSize(10);
  mark.setBold(true);
  for (const auto& w : waypoints) {
    QImage icon(13, 13, QImage::Format_RGB32);
    icon.fill(Qt::black);
    QPainter wp(&icon);
    wp.setRenderHint(QPainter::Antialiasing, false);
    wp.setPen(QPen(QColor(240, 232, 210), 1));
    wp.setBrush(w.colour);
    wp.drawEllipse(QRect(0, 0, 12, 12));
    wp.setFont(mark);
    wp.drawText(QRect(0, 0, 13, 13), Qt::AlignCenter, w.mark);
    wp.end();
    ok = Save(icon, out + "/Sprites/" + w.name + ".bmp", "BMP") && ok;
  }
  ok = Save(DiscMask(13, QRectF(0, 0, 13, 13)), out + "/Sprites/waypointmask.bmp", "BMP") && ok;
  // The local map pop-up's frame of each nation: dark wood with a gold rule round the map's place.
  // The map room panels' small banner of each nation: bands of the nation's two colours round a buff
  // middle band on which the panel prints its heading.
  for (const auto& n : nations) {
    QImage banner(266, 36, QImage::Format_RGB32);
    banner.fill(n.outer);
    QPainter bn(&banner);
    bn.fillRect(QRect(0, 6, 266, 24), n.inner);
    bn.fillRect(QRect(0, 9, 266, 18), QColor(232, 222, 194));
    bn.setPen(QPen(QColor(225, 199, 128), 2));
    bn.drawRect(QRect(1, 1, 263, 33));
    bn.end();
    ok = Save(banner, out + "/Nations/" + n.nation + " Small Banner.bmp", "BMP") && ok;
  }
  for (const auto& n : nations) {
    QImage frame(751, 751, QImage::Format_RGB32);
    frame.fill(QColor(52, 40, 28));
    QPainter f(&frame);
    f.setPen(QPen(QColor(225, 199, 128), 3));
    f.drawRect(QRectF(16, 16, 718, 630));
    f.setPen(QPen(n.outer, 6));
    f.drawRect(QRectF(4, 4, 742, 742));
    f.setPen(QPen(QColor(225, 199, 128), 2));
    f.drawEllipse(QRectF(677, 677, 53, 53));
    f.end();
    ok = Save(frame, out + "/Nations/" + n.nation + "MapPopup.bmp", "BMP") && ok;
    // The report sheet's board: a buff form on a clip board; and its round accept button.
    QImage board(693, 754, QImage::Format_RGB32);
    board.fill(QColor(96, 70, 44));
    QPainter b(&board);
    b.fillRect(QRect(40, 150, 613, 570), QColor(232, 222, 194));
    b.setPen(QPen(QColor(150, 130, 100), 2));
    for (int y = 260; y < 700; y += 24) b.drawLine(70, y, 620, y);
    b.setBrush(QColor(150, 150, 150));
    b.drawRoundedRect(QRect(246, 110, 200, 60), 10, 10);
    b.end();
    ok = Save(board, out + "/Nations/" + n.nation + "IntellBoard.bmp", "BMP") && ok;
  }
  // The aces browser's nation marks (115 x 87): the Allies' roundels, the German cross pattee.
  for (const auto& n : nations) {
    QImage mark(115, 87, QImage::Format_RGB32);
    mark.fill(QColor(24, 20, 16));
    QPainter m(&mark);
    m.setRenderHint(QPainter::Antialiasing, true);
    m.setPen(Qt::NoPen);
    const QPointF c(57.5, 43.5);
    if (QString(n.nation) == "Germany") {
      m.setBrush(QColor(235, 228, 205));
      m.drawRect(QRectF(17, 3, 81, 81));
      m.setBrush(n.outer);
      QPainterPath cross;
      for (int arm = 0; arm < 4; ++arm) {
        QPolygonF a;
        a << QPointF(-7, -8) << QPointF(-18, -37) << QPointF(18, -37) << QPointF(7, -8);
        cross.addPolygon(QTransform().translate(c.x(), c.y()).rotate(90 * arm).map(a));
      }
      cross.addRect(QRectF(c.x() - 8, c.y() - 8, 16, 16));
      m.drawPath(cross.simplified());
    } else {
      m.setBrush(QColor(225, 199, 128));
      m.drawEllipse(c, 41, 41);
      m.setBrush(n.outer);
      m.drawEllipse(c, 37, 37);
      m.setBrush(QColor(240, 236, 226));
      m.drawEllipse(c, 25, 25);
      m.setBrush(n.inner);
      m.drawEllipse(c, 12, 12);
    }
    m.end();
    ok = Save(mark, out + "/Nations/" + n.nation + ".bmp", "BMP") && ok;
  }
  // The aces browser's blank portrait (a grey head and shoulders) and its camouflage backdrop.
  QImage blank(124, 148, QImage::Format_RGB32);
  blank.fill(QColor(200, 196, 186));
  QPainter bp(&blank);
  bp.setRenderHint(QPainter::Antialiasing, true);
  bp.setPen(Qt::NoPen);
  bp.setBrush(QColor(120, 116, 108));
  bp.drawEllipse(QRectF(37, 24, 50, 60));
  bp.drawRoundedRect(QRectF(17, 92, 90, 70), 30, 30);
  bp.end();
  ok = Save(blank, out + "/Aces/Blank.bmp", "BMP") && ok;
  QImage camo(1017, 709, QImage::Format_RGB32);
  camo.fill(QColor(70, 78, 52));
  QPainter cp(&camo);
  cp.setRenderHint(QPainter::Antialiasing, true);
  cp.setPen(Qt::NoPen);
  const QColor patches[] = {QColor(96, 88, 60), QColor(52, 60, 40), QColor(110, 104, 78)};
  for (int i = 0; i < 90; ++i) {
    cp.setBrush(patches[i % 3]);
    const double x = (i * 389) % 1017, y = (i * 211) % 709;
    cp.drawEllipse(QRectF(x - 60, y - 35, 120 + (i % 5) * 20, 70 + (i % 4) * 15));
  }
  cp.end();
  return Save(camo, out + "/Aces/Camo.jpg", "JPEG", 85) && ok;
}

// The newspaper's front-line scenes: "News\Frontlines\Picture<n>.jpg", n from 1 to kScenes, the
// numbers the news page draws from. Scene n shows the front of period (n - 1) mod P (P the periods
// with a front line) in sector (n - 1) div P of the front's length, cut from the period's map at half
// its scale and sized to the page's frame.
constexpr int kScenes = 95;
constexpr int kSceneWidth = 560, kSceneHeight = 170;
constexpr double kSceneCut = 2.0;  // map pixels a scene pixel

// The first month of a period, in words ("June 1916"), from its folder's key.
QString PeriodMonth(const QString& key) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const int plus = key.indexOf('+');
  const int month = plus < 0 ? 1 : key.mid(plus + 1).toInt();
  return QString("%1 %2").arg(kMonths[std::clamp(month, 1, 12) - 1], key.left(4));
}

// The point at `fraction` of the front's whole length.
QPointF AlongFront(const std::vector<std::vector<MapPoint>>& front, double fraction) {
  double total = 0;
  for (const auto& line : front)
    for (std::size_t i = 1; i < line.size(); ++i)
      total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  double left = total * fraction;
  for (const auto& line : front) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const double d = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
      if (left <= d && d > 0) {
        const double t = left / d;
        return {line[i - 1].x + t * (line[i].x - line[i - 1].x),
                line[i - 1].y + t * (line[i].y - line[i - 1].y)};
      }
      left -= d;
    }
  }
  for (auto line = front.rbegin(); line != front.rend(); ++line)
    if (!line->empty()) return {line->back().x, line->back().y};
  return {};
}

// Whether the front has a stretch to deal scenes along.
bool HasStretch(const std::vector<std::vector<MapPoint>>& front) {
  return std::any_of(front.begin(), front.end(), [](const auto& line) { return line.size() >= 2; });
}

// One scene: the period map's cut round `centre`, the names of its towns lettered small where they
// keep clear of each other, the caption naming the town nearest the centre and the period's month,
// and a printer's rule round it all.
QImage DrawScene(const QImage& map, const std::vector<Place>& places, QPointF centre, const QString& month) {
  const double cutW = kSceneWidth * kSceneCut, cutH = kSceneHeight * kSceneCut;
  const QRectF cut(std::clamp(centre.x() - cutW / 2, 0.0, map.width() - cutW),
                   std::clamp(centre.y() - cutH / 2, 0.0, map.height() - cutH), cutW, cutH);
  QImage scene = map.copy(cut.toRect())
                     .scaled(kSceneWidth, kSceneHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter p(&scene);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const auto inScene = [&](const Place& place) {
    return QPointF((place.at.x - cut.left()) / kSceneCut, (place.at.y - cut.top()) / kSceneCut);
  };
  QFont caption("DejaVu Serif");
  caption.setPixelSize(13);
  caption.setBold(true);
  caption.setCapitalization(QFont::SmallCaps);
  const Place* nearest = nullptr;
  double best = 0;
  for (const Place& place : places) {
    const double d = std::hypot(place.at.x - centre.x(), place.at.y - centre.y());
    if (nearest == nullptr || d < best) nearest = &place, best = d;
  }
  const QString title = nearest != nullptr ? QString("The Front near %1, %2").arg(nearest->name, month)
                                           : QString("The Front, %1").arg(month);
  const QRectF plate(6, 6, QFontMetricsF(caption).horizontalAdvance(title) + 16, 22);
  std::vector<QRectF> taken{plate};
  for (const bool major : {true, false}) {
    QFont face("DejaVu Serif");
    face.setPixelSize(major ? 12 : 10);
    face.setBold(major);
    const QFontMetricsF m(face);
    p.setFont(face);
    for (const Place& place : places) {
      if (place.major != major) continue;
      const QPointF at = inScene(place);
      const QRectF box(at.x() + 5, at.y() - m.ascent() / 2 - 1, m.horizontalAdvance(place.name), m.height());
      if (!QRectF(4, 4, kSceneWidth - 8, kSceneHeight - 8).contains(box)) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); }))
        continue;
      taken.push_back(box);
      p.setPen(QColor(kLand.red(), kLand.green(), kLand.blue(), 200));
      for (const QPointF& d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        p.drawText(box.translated(d), Qt::AlignLeft | Qt::AlignVCenter, place.name);
      p.setPen(kInk);
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, place.name);
    }
  }
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(kLand.red(), kLand.green(), kLand.blue(), 230));
  p.drawRect(plate);
  p.setFont(caption);
  p.drawText(plate, Qt::AlignCenter, title);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 3));
  p.drawRect(QRectF(1.5, 1.5, kSceneWidth - 3, kSceneHeight - 3));
  p.setPen(QPen(kInk, 1));
  p.drawRect(QRectF(5.5, 5.5, kSceneWidth - 11, kSceneHeight - 11));
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: drav_map_art <scenery source> <geography file> <order of battle> <scenery output> "
                 "<campaign output> [scale]\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[4]);
  const double scale = argc > 6 ? std::max(1.0, QString(argv[6]).toDouble()) : 1.0;
  std::vector<Shape> shapes;
  std::vector<Place> cities;
  if (!ReadGeography(QString::fromLocal8Bit(argv[2]), shapes, cities)) {
    std::fprintf(stderr, "drav_map_art: cannot read the geography file %s\n", argv[2]);
    return 1;
  }
  QImage base(drav::maps::kFullMapWidth, drav::maps::kFullMapHeight, QImage::Format_RGB32);
  {
    QPainter p(&base);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawBase(p, shapes);
    DrawGraticule(p);
  }
  bool ok = DrawSprites(QString::fromLocal8Bit(argv[5]));
  const std::vector<Battle> battles = ReadBattles(QString::fromLocal8Bit(argv[3]));
  const QDir periods(source + "/Period");
  QStringList staged;
  for (const QString& key : periods.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir folder(periods.filePath(key));
    if (folder.exists("Frontlines") || folder.exists("targets")) staged << key;
  }
  // The periods with a front line, in order, among which the news page's scenes are dealt.
  QStringList fronted;
  for (const QString& key : staged)
    if (HasStretch(ReadFront(periods.filePath(key + "/Frontlines/Frontlines.txt")))) fronted << key;
  const QString scenes = QString::fromLocal8Bit(argv[5]) + "/News/Frontlines/";
  for (const QString& key : staged) {
    const QDir folder(periods.filePath(key));
    std::vector<Place> places = cities;
    for (const QString& f :
         QDir(folder.filePath("targets")).entryList({"*Towns*.txt"}, QDir::Files, QDir::Name)) {
      ReadTowns(folder.filePath("targets/" + f), places);
    }
    QImage map = base.copy();
    {
      QPainter p(&map);
      p.setRenderHint(QPainter::Antialiasing, true);
      DrawFront(p, ReadFront(folder.filePath("Frontlines/Frontlines.txt")));
      DrawPlaces(p, places);
    }
    const QString picture = out + "/Period/" + key + "/Map/map_background.jpg";
    ok = Save(Shrunk(map, scale), picture, "JPEG", 88) && SaveTowns(places, picture) && ok;
    if (const int index = static_cast<int>(fronted.indexOf(key)); index >= 0) {
      const auto front = ReadFront(folder.filePath("Frontlines/Frontlines.txt"));
      const int sectors = (kScenes + static_cast<int>(fronted.size()) - 1) / static_cast<int>(fronted.size());
      for (int n = index + 1; n <= kScenes; n += static_cast<int>(fronted.size())) {
        const int sector = (n - 1) / static_cast<int>(fronted.size());
        const QPointF centre = AlongFront(front, (sector + 0.5) / sectors);
        ok = Save(DrawScene(map, places, centre, PeriodMonth(key)), scenes + QString("Picture%1.jpg").arg(n),
                  "JPEG", 72) &&
             ok;
      }
    }
    for (const Battle& b : battles) {
      if (PeriodOf(staged, b.lastYear, b.lastMonth) != key) continue;
      QImage battle = map.copy();
      {
        QPainter p(&battle);
        p.setRenderHint(QPainter::Antialiasing, true);
        DrawBattle(p, b);
      }
      const QImage shown = Shrunk(battle, scale);
      battle = QImage();
      for (int year = b.firstYear; year <= b.lastYear; ++year) {
        const QString picture = out + "/Period/Battlemaps/" + QString::number(year) + b.picture + ".jpg";
        ok = Save(shown, picture, "JPEG", 88) && SaveTowns(places, picture) && ok;
      }
    }
  }
  ok = Save(Shrunk(base, 10 * scale), out + "/Period/Battlemaps/zoommap.bmp", "BMP") && ok;
  return ok ? 0 : 1;
}
