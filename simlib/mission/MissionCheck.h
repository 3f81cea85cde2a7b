// Findings of the mission check and the settings it runs with.
//
// A finding is kept with its severity: an ERROR means the mission cannot be flown, a WARNING
// records a repair. The severity decides, never the words, so a squadron called "Terror Flight"
// does not turn a warning into a refusal.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"

namespace vrt {

class CountryXML;
class FormationLayoutsXML;
class FrontLineXML;

enum class FindingSeverity { kWarning, kError };

struct MissionFinding {
  FindingSeverity severity;
  KdString text;  // begins "ERROR " or "WARNING "
};

class MissionFindings {
 public:
  // `words` follow the "ERROR " or "WARNING " that these add.
  void Error(const KdString& words) {
    items_.push_back({FindingSeverity::kError, KdString("ERROR ") + words});
  }
  void Warning(const KdString& words) {
    items_.push_back({FindingSeverity::kWarning, KdString("WARNING ") + words});
  }
  // A repair in repair mode, else the refusal.
  void RepairOrError(bool repair, const KdString& repairWords, const KdString& errorWords) {
    if (repair)
      Warning(repairWords);
    else
      Error(errorWords);
  }

  bool HasError() const;
  bool IsEmpty() const { return items_.empty(); }
  // Every finding in order, run together as written.
  KdString Text() const;
  const std::vector<MissionFinding>& Items() const { return items_; }

 private:
  std::vector<MissionFinding> items_;
};

struct MissionCheckSettings {
  // Repairs with a WARNING what may be repaired; otherwise the same fault is an ERROR.
  bool repair = true;
  // Aircraft types renamed to their squadron variants after the report.
  bool sqdAircraftOnly = false;
  // Attack waypoints without Time or Passes take these (unset: Passes stays unset).
  double a2sTime_secs = 1200;
  int32_t a2sPasses = kUnsetInt;
  // FormType look-up; null finds no layout.
  const FormationLayoutsXML* layouts = nullptr;
  // The theatre's front line, taken when the mission brings fewer than two points; may be null.
  FrontLineXML* globalFrontLine = nullptr;
  // Country look-up of the formations; null checks no country.
  const CountryXML* countries = nullptr;

  // From the global simulation settings, formation layouts and front line.
  static MissionCheckSettings FromSimulation();
};

// The IDs the uniqueness pass has seen, and where the search for a free one goes on.
struct SeenIDs {
  std::set<int32_t> ids;
  int32_t nextFree = 1000;
};

// One ID of the uniqueness pass: unset IDs are skipped, new ones collected, a repeated one
// renumbered (repair) to the smallest free value from 1000 up, or refused.
void CheckUniqueID(int32_t& id, SeenIDs& seen, bool repair, MissionFindings& findings);

}  // namespace vrt
