#pragma once
// Staging of the campaign period: the period's set of front lines, terrain files, map pictures,
// global layer and target lists is copied from the scenery store into the host simulator's and the
// manager's folders; the flying-craft lists are written for the date; the player's home airfield
// becomes the player facility of the global layer, which the host's compiler then builds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/base/ShellVars.h"
#include "manager/base/ToolProcess.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::world {
class BriefFormVars;
}

namespace drav::missiongen {

// The period key of a campaign date ("1914" ... "1918+11"), which names the period's folder.
std::string PeriodKey(int16_t year, int16_t month);
// The store's folder of the period of a date.
std::string PeriodFolderOf(const ShellVars& shell, int16_t year, int16_t month);
// The store holds a period for the date, or for the campaign date (a date past, or before, the
// installed periods has none).
bool PeriodInstalled(const AppContext& ctx, int16_t year, int16_t month);
bool PeriodInstalled(const AppContext& ctx);

// What the caller plugs in. Every member may be left empty.
struct StagingHooks {
  // Lets the interface draw the busy prompt.
  std::function<void()> processEvents;
  // Keeps GMapPath and GBriefingMapPath in the run's settings object; the store is written either way.
  std::function<void(std::string map, std::string briefingMap)> keepMapPaths;
  // Starts the global-layer compiler; a ProcessToolRunner when empty.
  ToolRunner* compiler = nullptr;
  // The briefing form, whose target of the day the ranging guns are placed beside.
  const world::BriefFormVars* briefForm = nullptr;
  int compilerTimeoutMs = 60000;
};

inline constexpr const char* kCompilerArguments =
    "gsl.lib -bridgedescr bridgedesc.txt -bridgepolys HydPoly_Bridges.txt -bridgepolys HydPoly_RRBridges.txt "
    "-bridgelines HydLines_Bridges.txt -bridgelines HydLines_RRBridges.txt -facility global_layer.csv";

class MissionBriefStaging {
 public:
  // The staging writes its own variables and the shell's critical-file flag; it reads the campaign
  // date and folders (the context's shell), the player's home airbase and his nation's words.
  MissionBriefStaging(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron,
                      const PilotVars& pilot, StagingHooks hooks = {});

  // The staging run: front lines, flying-craft lists, global layer, targets. On success the busy
  // prompt stays up for the caller to close; after a failure it is closed and GCriticalFileError
  // is -1.
  void SetPeriod();
  void SetFrontLines();
  void SetGlobalLayer();
  void SetTargets();
  void CopyQClocations();

  // Adapts the staged global_layer.csv to the day and starts the compiler; never fails the
  // staging run.
  void SetPlayerFacility();
  // Rewrites the player airfield's facility file and the player vehicle facility file.
  void EditPlayerFacilites();

  void SetupCurrentFlyingAircraftLists();

  // Maintenance of the host's unit data files: every aircraft type's spawn flag set to "n", and
  // with the second also a ground-crash effect drawn for each type.
  void SetAircraftSpawns();
  void SetAircraftSpawnsAndEffects();

  // One copy of a step: every file of `sourceFolder` matching `pattern` into `destination`.
  struct CopyOp {
    std::string sourceFolder;
    std::string pattern;
    std::string destination;
    std::string name;  // the copy's name in the front-line report ("copying LCF")
  };
  std::vector<CopyOp> FrontLineCopies() const;
  std::vector<CopyOp> GlobalLayerCopies() const;
  std::vector<CopyOp> TargetCopies() const;
  std::vector<CopyOp> QCLocationCopies() const;

  // Defined only by the build check that shows a write into another subsystem's state refused.
  struct OwnershipProbe;

 private:
  enum class Step { kFrontLines, kGlobalLayer, kTargets, kQCLocations };
  std::string PeriodFolder() const;
  std::vector<CopyOp> CopiesOf(Step step) const;
  void SetMapPaths();
  // Checks every copy of the steps before any is made, so that a missing file stages nothing.
  // Reports the first missing source or destination as its step's failure; false then.
  bool CheckCopies(const std::vector<Step>& steps);
  bool RunStep(Step step);
  // No period folder for the campaign date: said plainly, with the folder as the player finds it.
  void ReportNoPeriod();
  void ReportStepFailure(Step step, const std::string& copyName);
  void BusyPrompt(const std::string& text);
  bool CopyAvailable(const CopyOp& op) const;
  void EditAircraftFiles(bool withEffects);

  AppContext& ctx_;
  // The staging writes only its own variables; the rest of the program's state it reads.
  StagingVars& s_;
  const ShellVars& shell_;
  const SquadronStateVars& squadron_;
  const PilotVars& pilot_;
  // What the staging leaves in another subsystem's state, through its owner's hand-over.
  CriticalFileErrorFlag criticalFile_;
  StagingHooks hooks_;
};

}  // namespace drav::missiongen
