#include "simlib/worldlists/FacilityMasterList.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "simlib/core/KdPathParts.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/mission/FacilityDocument.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;

KdVec3 Ground(const XmlPair& eastNorth) { return KdVec3{eastNorth.first, 0.0, eastNorth.second, 0.0}; }

// An angle of the file as the entry's float; a value beyond the float range stays at its edge
// rather than reaching an undefined conversion.
float AngleFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

}  // namespace

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

int32_t RouteTypeFromText(const KdString& text) {
  static const struct {
    const char* word;
    int32_t code;
  } kinds[] = {{"direct", kRouteDirect},
               {"airbase", kRouteAirbase},
               {"major_road", 1},
               {"minor_road", 2},
               {"trail", 3},
               {"railroad", kRouteRailroad},
               {"waterline", 5},
               {"waterpoly", 6},
               {"shoreline", kRouteShoreline},
               {"shippinglane", 8}};
  for (const auto& k : kinds)
    if (text.Equals(k.word, kNoCase)) return k.code;
  return kUnsetInt;
}

// ---------------------------------------------------------------------------------------------
// FacilityXML_Game

void FacilityXML_Game::FromDocument(const FacilityXML& doc, FacilityOutline outline) {
  for (const auto& u : doc.units) {
    FacilityUnitRecord_Game unit;
    unit.type = u->type;
    unit.position_met = Ground(u->position_met);
    unit.angle_rad = AngleFloat(u->angle_deg * kPi / 180.0);
    units.push_back(unit);
    locations_met.push_back(unit.position_met);
  }
  for (const auto& r : doc.routes) {
    FacilityRouteRecord_Game route;
    const int32_t kind = RouteTypeFromText(r->name);
    route.typeCode = kind == kUnsetInt ? kRouteAirbase : kind;
    route.snap = r->type.Equals("snap", kNoCase) && (kind == kRouteRailroad || kind == kRouteShoreline);
    for (const auto& p : r->points) route.points.push_back(Ground(p->position_met));
    route.name = r->name;
    routes.push_back(route);
    // A later snap route replaces an earlier one.
    if (route.snap) snapRouteIx = static_cast<int32_t>(routes.size() - 1);
  }
  outerDistance_met = doc.outerDistance_met;
  radius = 5000.0;
  for (size_t k = 0; k < doc.groundPlane.size(); ++k) {
    const FacilityGroundPlaneRecord& p = *doc.groundPlane[k];
    FacilityGroundPlaneRecord_Game plane;
    if (k == 0) {
      plane.position_met = Ground(p.position_met);
      plane.size_met = KdVec3{p.size_met.first, 0.0, p.size_met.second, 0.0};
      plane.angle_deg = AngleFloat(p.angle_deg);
    }
    groundPlanes.push_back(plane);
    // Corners of every plane, the later ones too, with the plane's angle left out.
    const double x = p.position_met.first, y = p.position_met.second;
    const double w = p.size_met.first, h = p.size_met.second;
    locations_met.push_back(KdVec3{x - w / 2, 0.0, y - h / 2, 0.0});
    locations_met.push_back(KdVec3{x + w / 2, 0.0, y - h / 2, 0.0});
    locations_met.push_back(KdVec3{x + w / 2, 0.0, y + h / 2, 0.0});
    locations_met.push_back(KdVec3{x - w / 2, 0.0, y + h / 2, 0.0});
  }
  if (outline) outline(locations_met);
  groundPlane_minX_met = groundPlane_maxX_met = groundPlane_minY_met = groundPlane_maxY_met = 0.0;
  for (const KdVec3& v : locations_met) {
    groundPlane_minX_met = std::min(groundPlane_minX_met, v.x);
    groundPlane_maxX_met = std::max(groundPlane_maxX_met, v.x);
    groundPlane_minY_met = std::min(groundPlane_minY_met, v.z);
    groundPlane_maxY_met = std::max(groundPlane_maxY_met, v.z);
  }
  fileName = KdPathParts(doc.filePath).name;
  type = doc.type;
  // Pieces are kept as written: no trimming, an empty piece is a word too.
  if (!doc.flags.IsEmpty() && !doc.flags.Equals(kMissingValue, kExactCase)) {
    KdArray<KdString> words;
    doc.flags.Split(',', words);
    for (int i = 0; i < words.Size(); ++i) flags.insert(words[i].CStr());
  }
  priority = doc.priority;
}

bool FacilityXML_Game::HasFlag(const char* word) const { return flags.count(word ? word : "") != 0; }

// ---------------------------------------------------------------------------------------------
// FacilityMasterList

FacilityMasterList& FacilityMasterList::Instance() { return CurrentLibraryState<FacilityMasterList>(); }

FacilityMasterList* FacilityMasterList::Get() {
  FacilityMasterList& list = Instance();
  return list.filled_ ? &list : nullptr;
}

void FacilityMasterList::Clear() {
  entries_.clear();
  byName_.clear();
  largestOuterDistance_met_ = 0.0;
  filled_ = false;
}

const FacilityXML_Game& FacilityMasterList::Add(const FacilityXML& doc, int32_t index) {
  entries_.push_back(std::make_unique<FacilityXML_Game>(index));
  FacilityXML_Game& entry = *entries_.back();
  entry.FromDocument(doc, outline);
  // The unset marker of a file without OuterDistance takes part in the maximum too.
  largestOuterDistance_met_ = std::max(largestOuterDistance_met_, entry.outerDistance_met);
  // The first file of a name wins, as a look-up from the front of the list finds it.
  byName_.emplace(entry.fileName.CStr(), entries_.size() - 1);
  filled_ = true;
  return entry;
}

void FacilityMasterList::EnumerateStuff(const KdString& root) {
  const KdString folder = root + "\\facilities\\";
  if (!KdPathParts(folder).FirstInaccessible("r").IsEmpty())
    XmlFatal(KdString("FacilityMasterList: folder '") + folder + "' not found.");
  std::error_code ec;
  std::vector<std::filesystem::directory_entry> found;
  for (std::filesystem::directory_iterator it(NativePath(folder.CStr()), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".xml") == 0) found.push_back(*it);
  }
  if (ec) XmlFatal("FacilityMasterList::EnumerateStuff: FindFirstFile failed");
  // One order on every machine: names ignoring letter case, as the folder listing of the
  // installation's file system gives them.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return NoCaseLess()(a.path().filename().string(), b.path().filename().string());
  });
  int32_t index = 0;
  for (const auto& entry : found) {
    const std::string name = entry.path().filename().string();
    // Skipped entries still count.
    if (name != "." && name != ".." && !entry.is_directory(ec)) {
      FacilityXML doc;
      doc.LoadDocument(folder + name.c_str(), true);
      Add(doc, index);
    }
    ++index;
  }
  filled_ = true;
}

const FacilityXML_Game* FacilityMasterList::Find(const char* name) const {
  auto it = byName_.find(name ? name : "");
  return it == byName_.end() ? nullptr : entries_[it->second].get();
}

namespace {

void Put(std::string& out, const KdString& line) {
  out += line.CStr();
  out += '\n';
}

KdString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
KdString Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  KdString s;
  s.FormatV(format, args);
  va_end(args);
  return s;
}

KdString Four(const KdVec3& v) { return Fmt("%f\t%f\t%f\t%f", v.x, v.y, v.z, v.w); }

void DumpEntry(std::string& out, const FacilityXML_Game& e, unsigned address) {
  Put(out, Fmt("\t\tfacility@\t0x%08X", address));
  Put(out, Fmt("\t\tunit count\t%d", static_cast<int>(e.units.size())));
  for (size_t i = 0; i < e.units.size(); ++i) {
    const auto& u = e.units[i];
    Put(out, Fmt("\t\tunit[%d]", static_cast<int>(i)));
    Put(out, KdString("\t\t\ttype_0000\t") + u.type);
    Put(out, KdString("\t\t\tposition_met_0020\t") + Four(u.position_met));
    Put(out, Fmt("\t\t\tangle_rad_0040(deg)\t%.2f", u.angle_rad * 180.0 / kPi));
    Put(out, Fmt("\t\t\tdbl_0048\t%f", u.dbl_0048));
  }
  Put(out, Fmt("\t\troute count\t%d", static_cast<int>(e.routes.size())));
  for (size_t i = 0; i < e.routes.size(); ++i) {
    const auto& r = e.routes[i];
    Put(out, Fmt("\t\troute[%d]", static_cast<int>(i)));
    Put(out, Fmt("\t\t\ttypeCode_0000\t0x%08X\t", static_cast<unsigned>(r.typeCode)) + r.name);
    for (size_t j = 0; j < r.points.size(); ++j)
      Put(out, Fmt("\t\t\tpoints_0004[%d]\t", static_cast<int>(j)) + Four(r.points[j]));
    Put(out, Fmt("\t\t\tsnap_0014\t%d", r.snap ? 1 : 0));
    Put(out, KdString("\t\t\tname_0018\t") + r.name);
  }
  Put(out, Fmt("\t\tground plane count\t%d", static_cast<int>(e.groundPlanes.size())));
  for (size_t i = 0; i < e.groundPlanes.size(); ++i) {
    const auto& p = e.groundPlanes[i];
    Put(out, Fmt("\t\tground plane[%d]", static_cast<int>(i)));
    Put(out, KdString("\t\t\tposition_met_0000\t") + Four(p.position_met));
    Put(out, KdString("\t\t\tsize_met_0020\t") + Four(p.size_met));
    Put(out, Fmt("\t\t\tangle_deg_0040\t%f", p.angle_deg));
  }
  Put(out, Fmt("\t\tunit position count\t%d", static_cast<int>(e.locations_met.size())));
  for (size_t i = 0; i < e.locations_met.size(); ++i)
    Put(out, Fmt("\t\tlocations_met_0030[%d]\t", static_cast<int>(i)) + Four(e.locations_met[i]));
  const struct {
    const char* name;
    double value;
  } numbers[] = {{"outerDistance_met_0040", e.outerDistance_met},       {"radius_0048", e.radius},
                 {"groundPlane_minX_met_0050", e.groundPlane_minX_met}, {"dunno0058", 0.0},
                 {"groundPlane_maxY_met_0060", e.groundPlane_maxY_met}, {"dunno0068", 0.0},
                 {"groundPlane_maxX_met_0070", e.groundPlane_maxX_met}, {"dunno0078", 0.0},
                 {"groundPlane_minY_met_0080", e.groundPlane_minY_met}, {"dunno0088", 0.0}};
  for (const auto& n : numbers) Put(out, Fmt("\t\t%s\t%f", n.name, n.value));
  Put(out, KdString("\t\tfileName_0090\t") + e.fileName);
  Put(out, KdString("\t\ttype_00AC\t") + e.type);
  Put(out, Fmt("\t\tindex_00C8\t0x%08X", static_cast<unsigned>(e.index)));
  Put(out, Fmt("\t\tflags count\t%d", static_cast<int>(e.flags.size())));
  int i = 0;
  for (const std::string& word : e.flags) Put(out, Fmt("\t\tflag[%d]\t%s", i++, word.c_str()));
  Put(out, Fmt("\t\tpriority_00F4\t0x%08X", static_cast<unsigned>(e.priority)));
  Put(out, Fmt("\t\tsnapRouteIx_00F8\t0x%08X", static_cast<unsigned>(e.snapRouteIx)));
  Put(out, Fmt("\t\tdunno00FC\t0x%08X", 0u));
}

}  // namespace

void FacilityMasterList::Dump(const KdString& path) const {
  std::string out;
  Put(out, "FacilityMasterList");
  Put(out, Fmt("\tsizeof(FacilityUnitRecord_Game)\t0x%08X", 0x50u));
  Put(out, Fmt("\tsizeof(FacilityRouteRecord_Game)\t0x%08X", 0x34u));
  Put(out, Fmt("\tsizeof(FacilityGroundPlaneRecord_Game)\t0x%08X", 0x48u));
  Put(out, Fmt("\tsizeof(FacilityXML_Game)\t0x%08X", 0x108u));
  Put(out, Fmt("\tfacility count\t%d", Size()));
  for (int i = 0; i < Size(); ++i) {
    // Entries have no host address here; the dump names each by its place in the list.
    const unsigned address = static_cast<unsigned>(i);
    Put(out, Fmt("\tfacility[%d]\t0x%08X", i, address));
    DumpEntry(out, (*this)[i], address);
  }
  std::FILE* f = OpenLibraryFile(path.CStr(), "wb");
  if (!f) XmlFatal(KdString("FacilityMasterList::Dump failed to open ") + path);
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

const FacilityXML_Game* GetFacXml(const char* name) {
  const FacilityMasterList* list = FacilityMasterList::Get();
  return list ? list->Find(name) : nullptr;
}

}  // namespace vrt
