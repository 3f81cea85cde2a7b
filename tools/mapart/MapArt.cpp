// Draws the theatre's period maps at build time from data, so that map and data always agree: for
// every staged period of the scenery store its "map_background.jpg" (coast and rivers from the
// geography file, the period's towns from its target lists, its front line, a graticule), and the
// store's "Battlemaps\zoommap.bmp" overview.
//
//   drav_map_art <scenery source folder> <geography file> <scenery output folder> [scale]
//
// `scale` (default 1) shrinks every picture by that factor, for quick looks.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>

#include "manager/maps/MapView.h"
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
// "EOR"; a record's first line is its name, its third and fourth the position texts.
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
    if (record.size() >= 4) {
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

void DrawGraticule(QPainter& p) {
  QFont font("DejaVu Serif");
  font.setPixelSize(34);
  font.setItalic(true);
  p.setFont(font);
  for (int lon = -7; lon <= 14; ++lon) {
    for (int half = 0; half < 2; ++half) {
      const double d = lon + half * 0.5;
      if (d > 14) break;
      const double x = drav::maps::DegreesToMapXY(48, d).x;
      p.setPen(QPen(kGrid, half == 0 ? 3 : 1.5, half == 0 ? Qt::SolidLine : Qt::DashLine));
      p.drawLine(QPointF(x, 0), QPointF(x, drav::maps::kFullMapHeight));
      if (half == 0) {
        p.setPen(kInk);
        const QString label = QString("%1°%2").arg(std::abs(lon)).arg(lon < 0 ? "W" : (lon > 0 ? "E" : ""));
        for (int lat = 54; lat >= 42; lat -= 4) {
          p.drawText(QPointF(x + 8, drav::maps::DegreesToMapXY(lat - 0.5, 0).y - 8), label);
        }
      }
    }
  }
  for (int lat = 41; lat <= 55; ++lat) {
    for (int half = 0; half < 2; ++half) {
      const double d = lat + half * 0.5;
      if (d > 55) break;
      const double y = drav::maps::DegreesToMapXY(d, 0).y;
      p.setPen(QPen(kGrid, half == 0 ? 3 : 1.5, half == 0 ? Qt::SolidLine : Qt::DashLine));
      p.drawLine(QPointF(0, y), QPointF(drav::maps::kFullMapWidth, y));
      if (half == 0) {
        p.setPen(kInk);
        for (int lon = -5; lon <= 13; lon += 6) {
          p.drawText(QPointF(drav::maps::DegreesToMapXY(0, lon).x + 8, y - 8), QString("%1°N").arg(lat));
        }
      }
    }
  }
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

void DrawPlaces(QPainter& p, const std::vector<Place>& places) {
  QFont town("DejaVu Serif");
  town.setPixelSize(30);
  QFont city("DejaVu Serif");
  city.setPixelSize(44);
  city.setBold(true);
  for (const Place& place : places) {
    const QPointF at(place.at.x, place.at.y);
    const double r = place.major ? 12 : 8;
    p.setPen(QPen(kInk, 3));
    p.setBrush(place.major ? kInk : kLand);
    p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
    p.setFont(place.major ? city : town);
    p.drawText(at + QPointF(r + 8, r), place.name);
  }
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: drav_map_art <scenery source> <geography file> <scenery output> [scale]\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[3]);
  const double scale = argc > 4 ? std::max(1.0, QString(argv[4]).toDouble()) : 1.0;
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
  bool ok = true;
  const QDir periods(source + "/Period");
  for (const QString& key : periods.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir folder(periods.filePath(key));
    if (!folder.exists("Frontlines") && !folder.exists("targets")) continue;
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
    ok = Save(Shrunk(map, scale), out + "/Period/" + key + "/Map/map_background.jpg", "JPEG", 88) && ok;
  }
  ok = Save(Shrunk(base, 10 * scale), out + "/Period/Battlemaps/zoommap.bmp", "BMP") && ok;
  return ok ? 0 : 1;
}
