#pragma once
// Display names of simulator aircraft names: a model folder name, often with a skin-slot or mode
// suffix ("Spad13_Sqd", "Camel_SQ3", "Camel_QC1"), is looked up in the nation's aircraft record
// file ("<campaign data><nation>Aircraft.txt", scrambled) by its bare model name.

#include <map>
#include <string>

namespace drav {

struct AppContext;
struct SquadronStateVars;

}  // namespace drav

namespace drav::evaluation {

// The name with every skin-slot and mode suffix removed ("_Sqd", "_sqd", "_QC1", "_qc1", "_SQ1".."_SQ5",
// "_sq1".."_sq5", "_AC1".."_AC4", "_ac1".."_ac4", each in exactly that letter case).
std::string BareModelName(std::string name);

// What one look-up answers. `ok` is false when the nation's file is damaged; `display` then holds the
// display name of the bad record (empty when the file could not be read) and `base` the bare model
// name (empty when the file could not be read).
struct CraftNameLookup {
  bool ok = false;
  std::string display;  // the display name; "Unknown", or the trainee's own craft, when not found
  std::string base;     // the bare model name; "Unknown", or the trainee's own model, when not found
};

// The lookup. Each nation's file is read once and kept; a file that changed on disk since is read
// again.
class AircraftNames {
 public:
  explicit AircraftNames(AppContext& ctx) : ctx_(ctx) {}

  // The display name and bare model name of `name`, which is left bare. Not found: "Unknown"
  // twice, or the player's own craft (read from `squadron`) while he is in training. A damaged
  // file (refused marker, a matching record without "EOR", a missing file) sets GCriticalFileError
  // and shows the fatal file report.
  CraftNameLookup Lookup(const std::string& nation, std::string& name, const SquadronStateVars& squadron);

 private:
  struct NationFile {
    long long stamp = -1;
    // Record key in lower case -> display name; an empty name marks a record that ended badly.
    std::map<std::string, std::string> names;
    std::map<std::string, int> badRecord;
  };
  bool Load(const std::string& path, const std::string& nation, NationFile& file);

  AppContext& ctx_;
  std::map<std::string, NationFile> files_;
};

}  // namespace drav::evaluation
