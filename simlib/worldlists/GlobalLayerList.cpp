#include "simlib/worldlists/GlobalLayerList.h"

#include "simlib/core/Geodesy.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;

// Commas between a pair of double quotes are dropped, and the quotes with them.
KdString WithoutQuotes(const KdString& line) {
  KdString out;
  bool quoted = false;
  for (int i = 0; i < line.Length(); ++i) {
    const char c = line[i];
    if (c == '"')
      quoted = !quoted;
    else if (!(quoted && c == ','))
      out += c;
  }
  return out;
}

// The strict number reading; kBadDouble when the text is no number.
double Number(const KdString& text) {
  KdString copy = text;
  return copy.ToDouble();
}

WorldPos Geod(double north_met, double east_met) {
  return WorldPos{static_cast<int32_t>(TruncatedWord(north_met * kHostUnitsPerMetre)),
                  TruncatedWord(east_met * kLongitudeUnitsPerMetre), 0};
}

}  // namespace

GlobalLayerList& GlobalLayerList::Instance() { return CurrentLibraryState<GlobalLayerList>(); }

const GlobalLayerEntry* GlobalLayerList::FindKey(const char* key) const {
  auto it = entries_.find(key ? key : "");
  return it == entries_.end() ? nullptr : &it->second;
}

GlobalLayerEntry& GlobalLayerList::Insert(const KdString& key, const GlobalLayerEntry& entry) {
  return entries_.emplace(key.CStr(), entry).first->second;
}

void GlobalLayerList::ReportLine(const KdString& message, const KdArray<KdString>& lines, int index) const {
  KdString line =
      KdString("GlobalLayerList: ") + message + "line[" + KdString(index + 1, "%d") + "] " + lines[index];
  if (errorSink)
    errorSink(line);
  else
    MissionLog().Error(line);
}

void GlobalLayerList::LoadCsv(const KdString& root, const FacilityMasterList* facilities, bool customer) {
  const KdString path = root + "\\global_layer\\global_layer.csv";
  KdString text;
  text.LoadFile(path, false, true);
  KdArray<KdString> lines;
  text.SplitLines(lines);
  bool dataError = false;
  for (int i = 2; i < lines.Size(); ++i) {
    KdArray<KdString> c;
    WithoutQuotes(lines[i]).Split(',', c);
    const int n = c.Size();
    if (n == 0) continue;
    // Too short to name its unit: the table is damaged beyond reading on.
    if (n < 9)
      XmlFatal(KdString("GlobalLayerList: a line needs at least 9 columns line[") + KdString(i + 1, "%d") +
               "] " + lines[i]);
    auto error = [&](const KdString& message) {
      ReportLine(message, lines, i);
      dataError = true;
    };
    if (FindKey(c[8].CStr())) {
      error(KdString("duplicate ID '") + c[8] + "'");
      continue;
    }
    // The entry stays, with what was filled before a failing step.
    GlobalLayerEntry& e = Insert(c[8], GlobalLayerEntry{});
    e.Key = c[8];
    e.type = c[0] + "_" + c[1] + "_" + c[2];
    if (!facilities || !facilities->Find(e.type.CStr())) {
      error(KdString("undefined facility '") + e.type + "'");
      continue;
    }
    const double north = ParseLatitude(c[3]);
    if (north == kBadDouble) {
      error(KdString("invalid Lat '") + c[3] + "'");
      continue;
    }
    const double east = ParseLongitude(c[4]);
    if (east == kBadDouble) {
      error(KdString("invalid Lon '") + c[4] + "'");
      continue;
    }
    e.geod = Geod(north, east);
    const double heading = Number(c[5]);
    if (heading == kBadDouble) {
      error(KdString("invalid Angle '") + c[5] + "'");
      continue;
    }
    e.angle = heading * kPi / 180.0;
    if (!c[6].IsEmpty()) {
      const double altitude = Number(c[6]);
      if (altitude == kBadDouble) {
        error(KdString("invalid Altitude '") + c[6] + "'");
        continue;
      }
      e.altitude_met = altitude;
    }
    e.name = c[7];
    if (n > 12) e.city = c[12];
    if (n > 11) e.country = c[11];
    e.flags = 0;
    if (n > 16 && c[16].Equals("y", kNoCase)) e.flags |= kGlFlagColumn16;
    e.snap_geod = e.geod;
    if (n > 18 && !c[17].IsEmpty() && !c[18].IsEmpty()) {
      const double snapNorth = ParseLatitude(c[17]);
      const double snapEast = snapNorth == kBadDouble ? kBadDouble : ParseLongitude(c[18]);
      if (snapNorth == kBadDouble) {
        ReportLine(KdString("invalid SnapLat '") + c[17] + "' ignored", lines, i);
      } else if (snapEast == kBadDouble) {
        ReportLine(KdString("invalid SnapLon '") + c[18] + "' ignored", lines, i);
      } else {
        e.snap_geod = Geod(snapNorth, snapEast);
        e.flags |= kGlFlagSnapPosition;
      }
    }
    e.snapHeading_rad = e.angle;
    if (n > 19 && !c[19].IsEmpty()) {
      const double value = Number(c[19]);
      if (value == kBadDouble) {
        ReportLine(KdString("invalid SnapHeading '") + c[19] + "' ignored", lines, i);
        e.snapHeading_rad = 0.0;
      } else {
        e.snapHeading_rad = value * kPi / 180.0;
      }
    }
    if (n > 20) e.lockAlt = c[20];
  }
  if (dataError && !customer)
    XmlFatal("GlobalLayerList: data error(s) were encountered. Check the log file.");
}

namespace {

KdString Metres(const WorldPos& p) {
  KdString s;
  // The words as the table's conversion left them: signed.
  s.Format("\t%.1f\t%.1f\t%.1f", p.north / kHostUnitsPerMetre,
           static_cast<int32_t>(p.longitude) / kLongitudeUnitsPerMetre, p.altitude / kHostUnitsPerMetre);
  return s;
}

KdString Tabbed(const KdString& text) { return KdString("\t") + text; }

KdString Degrees(double radians) {
  KdString s;
  s.Format("\t%.1f", radians * 180.0 / kPi);
  return s;
}

}  // namespace

void GlobalLayerList::Dump(const KdString& path) const {
  std::FILE* f = OpenLibraryFile(path.CStr(), "wb");
  if (!f) XmlFatal(KdString("GlobalLayerList::Dump failed to open ") + path);
  KdString out =
      "\tKey\ttype_0020\tgeod_003C.lon\tgeod_003C.lat\tgeod_003C.alt\tangle_0048\tname_0050\tcity_006C"
      "\tcountry_0088\tflags_00A4\tsnap_geod_00A8.lon\tsnap_geod_00A8.lat\tsnap_geod_00A8.alt\tdunno00B4"
      "\tsnapHeading_rad_00B8\tlockAlt_00C0\tdunno00DC\taltitude_met_00E0\n";
  for (const auto& [key, e] : entries_) {
    // The two unnamed words are not written, so later values stand left of their titles.
    KdString flags;
    flags.Format("\t0x%08X", static_cast<unsigned>(e.flags) & 0xFFFFu);
    KdString altitude;
    altitude.Format("\t%.1f", e.altitude_met);
    out += Tabbed(e.Key) + Tabbed(e.type) + Metres(e.geod) + Degrees(e.angle) + Tabbed(e.name) +
           Tabbed(e.city) + Tabbed(e.country) + flags + Metres(e.snap_geod) + Degrees(e.snapHeading_rad) +
           Tabbed(e.lockAlt) + altitude + "\n";
  }
  std::fwrite(out.CStr(), 1, static_cast<size_t>(out.Length()), f);
  std::fclose(f);
}

}  // namespace vrt
