#pragma once
// The squadron collation worker: rebuilds the four region squadron lists in the background while
// the hub stays usable. A pass is a step machine driven by its timer, one squadron per tick, so
// the interface runs between squadrons and never inside one; no tick runs inside another. The
// campaign clock, the hub and the map room request, hold and restart passes through the flags
// GSquadronsScreenPending, GSquadronsScreenDone, GCollationRunning and GSquadUpdateSet.
//
// The hub loads the worker on its activation (Load), unloads it on its exits (Unload), and shows
// the progress caption through `showProgress` in its label "SquadronsProgress".

#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/maps/MapsState.h"
#include "manager/maps/MapsVars.h"

namespace drav::maps {

inline constexpr int kCollationPollMs = 1000;
inline constexpr int kCollationProgressMs = 1500;
inline constexpr int kProgressBarLength = 75;

class CollationWorker {
 public:
  // `vars`: the worker's program-wide flags (GSquadUpdateSet, GCollationProgress).
  CollationWorker(AppContext& ctx, const MapsState& state, records::RegionCollationNeighbours& neighbours,
                  MapsVars& vars);
  ~CollationWorker();

  // Starts the two timers; no effect when loaded already.
  void Load();
  // Stops the timers and drops a pass under way (the flags keep their values).
  void Unload();
  bool Loaded() const { return pass_.isActive(); }

  // The pass timer's step: starts a requested pass, reads one squadron of a running one, or ends it.
  void Tick();
  // The progress timer's step: the bar's caption while a pass runs and no hub box is open.
  void ProgressTick();

  // The caption of the hub's progress label: n "I" characters.
  std::function<void(const std::string&)> showProgress;

  QTimer& PassTimer() { return pass_; }
  QTimer& ProgressTimer() { return progress_; }
  // Squadrons read by the passes so far (a test's measure of the steps).
  int SquadronsRead() const { return squadronsRead_; }
  bool PassUnderWay() const { return phase_ != Phase::kIdle; }

  // The bar's caption for a progress counter.
  static std::string ProgressCaption(int progress);

 private:
  enum class Phase { kIdle, kFriendly, kEnemy };
  class Quiet;

  void StartPass();
  void StepPass();
  void EndPass();
  void Log(const std::string& line);
  std::string DateText() const;

  AppContext& ctx_;
  MapsState st_;
  MapsVars& vars_;
  std::unique_ptr<Quiet> neighbours_;
  QTimer pass_;
  QTimer progress_;
  Phase phase_ = Phase::kIdle;
  std::unique_ptr<records::SquadCollation> collation_;
  bool inTick_ = false;
  bool trainingLogged_ = false;
  // A pass that failed waits for a new request rather than failing again every second.
  bool failedRequest_ = false;
  int squadronsRead_ = 0;
};

}  // namespace drav::maps
