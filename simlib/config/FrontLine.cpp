/*
 * Describes, compares and writes a front line whose points are kept as coordinate texts, and turns
 * those texts into map positions. Reading fills only the texts, so ParseCoordinates has to run
 * afterwards, before a position is used.
 */
#include "simlib/config/FrontLine.h"

#include "simlib/core/Geodesy.h"

namespace vrt {

void FrontLinePointRecord::Fields(XmlFieldList& f) const {
  f.String("Lat", Lat, kMissingValue);
  f.String("Lon", Lon, kMissingValue);
}

KdString FrontLinePointRecord::WriteRecord(const char* tag, int indent) const {
  KdString written = XmlRecord::WriteRecord(tag, indent);
  // An empty result from the base means there was nothing to write; the bare tag then stands in
  // for the point.
  if (!written.IsEmpty()) return written;
  return IndentText(indent) + "<" + tag + "/>";
}

KdString FrontLinePointRecord::FirstDifference(const XmlRecord& other) const {
  // The cast is unchecked, so the caller must pass a record of this same type.
  const auto& o = static_cast<const FrontLinePointRecord&>(other);
  if (!Lat.Equals(o.Lat.CStr(), kNoCase)) return KdString("lat");
  if (!Lon.Equals(o.Lon.CStr(), kNoCase)) return KdString("lon");
  return KdString();
}

void FrontLineBase::Fields(XmlFieldList& f) const {
  f.Date("Date", date, kMissingValue);
  f.List("Point", "points", points);
}

KdString FrontLineBase::FirstDifference(const XmlRecord& other) const {
  const auto& o = static_cast<const FrontLineBase&>(other);
  if (date != o.date) return KdString("date");
  // Must come before the loop, which indexes both lists with the same i.
  if (points.size() != o.points.size()) return KdString("points");
  for (size_t i = 0; i < points.size(); ++i) {
    KdString d = points[i]->FirstDifference(*o.points[i]);
    // The point's own field name is appended, giving for example "points.lat"; the index is not
    // part of it.
    if (!d.IsEmpty()) return KdString("points.") + d;
  }
  return KdString();
}

void FrontLineXML::ParseCoordinates() {
  KdString report;
  for (size_t i = 0; i < points.size(); ++i) {
    FrontLinePointRecord& p = *points[i];
    KdString number(static_cast<int>(i), "%d");
    p.position.x = ParseLongitude(p.Lon);
    if (p.position.x == kBadDouble)
      report += KdString("FrontLine Point #") + number + ": Invalid longitude string '" + p.Lon + "'\n\n";
    p.position.z = ParseLatitude(p.Lat);
    if (p.position.z == kBadDouble)
      report += KdString("FrontLine Point #") + number + ": Invalid latitude string '" + p.Lat + "'\n\n";
    p.position.y = 0.0;
  }
  // Raised only after the loop, so one run gathers the faults of all points; the text is cut to
  // 1000 characters.
  if (!report.IsEmpty()) XmlFatal(KdString("FrontLineXML:: ") + filePath + "\n\n" + report.Mid(0, 1000));
}

FrontLineXML& GlobalFrontLineXML() {
  static FrontLineXML document;
  return document;
}

}  // namespace vrt
