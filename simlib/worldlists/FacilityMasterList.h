#pragma once
// The facility master list: every facility type of the world, one entry per facility file
// facilities\<type>.xml below the installation folder, in the order the folder lists them.
// Entries are built once at start-up and never removed or moved, so pointers to them stay valid
// for the run.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class FacilityXML;

// The outline routine a host may run on an entry's locations (it may reorder and thin them);
// none runs by default.
using FacilityOutline = void (*)(std::vector<KdVec3>& locations);

// Route kinds of a route's Name.
inline constexpr int32_t kRouteDirect = -2;
inline constexpr int32_t kRouteAirbase = 0;
inline constexpr int32_t kRouteRailroad = 4;
inline constexpr int32_t kRouteShoreline = 7;
// The route kind of a word (ignoring letter case); kUnsetInt for an empty or unknown word.
int32_t RouteTypeFromText(const KdString& text);

// Letter case ignored, as the host compares flag words.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct FacilityUnitRecord_Game {
  KdString type;
  KdVec3 position_met;  // (east, 0, north)
  float angle_rad = 0.0f;
  double dbl_0048 = 0.0;
};

struct FacilityRouteRecord_Game {
  int32_t typeCode = 0;
  std::vector<KdVec3> points;  // (east, 0, north) each
  bool snap = false;
  KdString name;
};

struct FacilityGroundPlaneRecord_Game {
  KdVec3 position_met;  // centre (east, 0, north)
  KdVec3 size_met;      // (east-west, 0, north-south)
  float angle_deg = 0.0f;
};

// One facility type.
class FacilityXML_Game {
 public:
  explicit FacilityXML_Game(int32_t index = 0) : index(index) {}

  // Fills the entry from a loaded facility document; the entry keeps its index.
  void FromDocument(const FacilityXML& doc, FacilityOutline outline = nullptr);
  // Whether the type's Flags list the word (ignoring letter case).
  bool HasFlag(const char* word) const;

  std::vector<FacilityUnitRecord_Game> units;
  std::vector<FacilityRouteRecord_Game> routes;
  // Only the first plane keeps its values; later ones are all zero.
  std::vector<FacilityGroundPlaneRecord_Game> groundPlanes;
  // Unit positions, then four corners per ground plane.
  std::vector<KdVec3> locations_met;
  double outerDistance_met = 0.0;
  double radius = 0.0;
  // The box of the locations, always holding the facility's origin.
  double groundPlane_minX_met = 0.0;
  double groundPlane_maxY_met = 0.0;
  double groundPlane_maxX_met = 0.0;
  double groundPlane_minY_met = 0.0;
  KdString fileName;  // the file name without folder and extension: the type's name
  KdString type;      // the document's Type
  int32_t index = 0;  // position in the folder listing
  std::set<std::string, NoCaseLess> flags;
  int32_t priority = 0;
  int32_t snapRouteIx = -1;
};

class FacilityMasterList {
 public:
  // The list of the run.
  static FacilityMasterList& Instance();
  // The list of the run once it has been filled, else null.
  static FacilityMasterList* Get();

  void Clear();
  // Reads every facility file of root + "\facilities\" (root: the installation folder, no
  // trailing back-slash). Every fault is fatal.
  void EnumerateStuff(const KdString& root);
  // The entry of a facility name (the file name, ignoring letter case), or null.
  const FacilityXML_Game* Find(const char* name) const;
  // Appends an entry built from a loaded document (the next index).
  const FacilityXML_Game& Add(const FacilityXML& doc, int32_t index);
  // The developer dump to a file path.
  void Dump(const KdString& path) const;

  int Size() const { return static_cast<int>(entries_.size()); }
  const FacilityXML_Game& operator[](int i) const { return *entries_[static_cast<size_t>(i)]; }
  double LargestOuterDistance_met() const { return largestOuterDistance_met_; }
  bool IsFilled() const { return filled_; }

  FacilityOutline outline = nullptr;

 private:
  std::vector<std::unique_ptr<FacilityXML_Game>> entries_;
  std::map<std::string, size_t, NoCaseLess> byName_;
  double largestOuterDistance_met_ = 0.0;
  bool filled_ = false;
};

// GetFacXml: the entry of a facility name in the list of the run, or null.
const FacilityXML_Game* GetFacXml(const char* name);

}  // namespace vrt
