#pragma once
// The global layer list: the units of the global layer, one entry per row of the global-layer
// table global_layer\global_layer.csv below the installation folder, each placing one facility
// of a facility type in the world. Keys (the rows' IDs) are unique ignoring letter case.
//
// Table: two heading lines, then one row per unit. Text between a pair of double quotes loses
// its commas and the quotes. Columns, split at ",":
//   0-2 facility type parts (joined by "_"), 3 latitude, 4 longitude, 5 heading (degrees),
//   6 altitude (metres, may be empty), 7 name, 8 ID, 11 country, 12 city, 16 "y" (flag 0x100),
//   17 snap latitude, 18 snap longitude, 19 snap heading (degrees), 20 lockAlt.
// Columns from 9 on may be missing.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/WorldPos.h"
#include "simlib/worldlists/FacilityMasterList.h"

namespace vrt {

inline constexpr int32_t kGlFlagSnapPosition = 0x1;
inline constexpr int32_t kGlFlagColumn16 = 0x100;

struct GlobalLayerEntry {
  KdString Key;
  KdString type;       // the facility type
  WorldPos geod;       // altitude word 0
  double angle = 0.0;  // radians
  KdString name;
  KdString city;
  KdString country;
  int32_t flags = 0;
  WorldPos snap_geod;
  double snapHeading_rad = 0.0;
  KdString lockAlt;
  double altitude_met = 0.0;
};

class GlobalLayerList {
 public:
  using Entries = std::map<std::string, GlobalLayerEntry, NoCaseLess>;

  // The list of the run.
  static GlobalLayerList& Instance();

  // Reads root + "\global_layer\global_layer.csv" (root: the installation folder, no trailing
  // back-slash) into the list. Types are looked up in `facilities` (none defined when null).
  // Data errors are logged; unless `customer` is on they are fatal once the whole table has
  // been read.
  void LoadCsv(const KdString& root, const FacilityMasterList* facilities, bool customer);
  // The developer dump to a file path.
  void Dump(const KdString& path) const;

  // Null when absent.
  const GlobalLayerEntry* FindKey(const char* key) const;
  // A new entry under the key, or the present one (unchanged) when a key equal to it ignoring
  // letter case is there.
  GlobalLayerEntry& Insert(const KdString& key, const GlobalLayerEntry& entry);

  const Entries& entries() const { return entries_; }
  int Size() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

  // Where error lines go; the mission log's ERROR lines unless a test replaces it.
  std::function<void(const KdString& line)> errorSink;

 private:
  // One "GlobalLayerList: " error line naming the table line (index from 0).
  void ReportLine(const KdString& message, const KdArray<KdString>& lines, int index) const;

  Entries entries_;
};

}  // namespace vrt
