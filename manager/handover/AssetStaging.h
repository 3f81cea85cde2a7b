#pragma once
// The staging of the scenery store's files into the host for a flight, as a plan: every copy is
// listed first, every source and destination checked, and only then is anything copied, so a
// missing source leaves the host's files as they were. The gun files of the chosen difficulty are
// one plan.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::string_view kStagingFatal =
    "DRAV Source (\\DRAVScenery) or DRAV Destination Folders and or critical Files Missing - Uninstall and "
    "re-install DRAV completely!";
inline constexpr std::string_view kStoreMissing = "Your \\DRAVScenery Folder is missing : re-install DRAV!!";

class StagingPlan {
 public:
  // Every file of `sourceFolder` matching `pattern` into `destination` (overwriting); a pattern
  // that matches nothing is a failure.
  void Copy(std::string sourceFolder, std::string pattern, std::string destination);
  // Every subfolder of `sourceFolder`, whole, into a folder of its name in `destination`.
  void CopyFolders(std::string sourceFolder, std::string destination);
  // One file under a new name; the target's folder must exist.
  void CopyAs(std::string sourceFile, std::string targetFile);
  // A folder that must exist, named as the failing step's destination (or its source).
  void RequireFolder(std::string folder, bool asDestination);
  // Deletes the folder's files of the pattern when the copying reaches it (read-only files are
  // kept; nothing to delete, or a folder that cannot be listed, is no failure).
  void Clear(std::string folder, std::string pattern);
  // Something the copying does in its place: a progress text, or a writer whose files the next
  // copies carry (false: it has reported its failure, and the copying stops). An empty action throws
  // std::logic_error at once.
  void Do(std::function<bool()> action);

  // Checks the store folder, then every source and destination, then copies. The first problem
  // takes the failure path (the fatal run-log line and message with that step's destination and
  // source, GCriticalFileError) before anything is copied; a missing store only shows kStoreMissing.
  bool Run(AppContext& ctx) const;
  // The store folder exists; else kStoreMissing is shown and false.
  static bool StoreReady(AppContext& ctx);

 private:
  struct Step {
    enum class Kind { kPattern, kFolders, kFile, kRequire, kClear, kAction };
    std::string source, pattern, destination;
    Kind kind = Kind::kPattern;
    std::function<bool()> action;
  };
  std::vector<Step> steps_;
};

// The difficulty levels and the date's gun variants.
struct GunChoices {
  std::string groundLevel = "Normal", playerLevel = "Normal", rearLevel = "Normal";  // Easy, Normal, Hard
  bool lewis12 = false;
  bool vickers12 = false, vickers8 = false, vickers6 = false;
  bool spandau1916 = false;
};

// The gun, flak and player and rear gun files of the levels into the host's "Guns", the gun
// sounds into its "Sounds", the bullets into its "weapons".
void PlanGunFiles(StagingPlan& plan, const ShellVars& shell, const GunChoices& guns);

}  // namespace drav::handover
