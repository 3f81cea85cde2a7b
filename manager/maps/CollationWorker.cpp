// The collation worker's step machine and its progress bar.

#include "manager/maps/CollationWorker.h"

#include <exception>

#include "platform/runtime/Convert.h"

namespace drav::maps {

// The collators' neighbours as the worker hands them on: the aircraft check goes through, the
// interface turns are the worker's own ticks.
class CollationWorker::Quiet final : public records::RegionCollationNeighbours {
 public:
  explicit Quiet(records::RegionCollationNeighbours& outer) : outer_(outer) {}
  void AircraftDataCheck(const std::string& craft, const std::string& nation) override {
    outer_.AircraftDataCheck(craft, nation);
  }
  void YieldToUi() override {}

 private:
  records::RegionCollationNeighbours& outer_;
};

CollationWorker::CollationWorker(AppContext& ctx, const MapsState& state,
                                 records::RegionCollationNeighbours& neighbours, MapsVars& vars)
    : ctx_(ctx), st_(state), vars_(vars), neighbours_(std::make_unique<Quiet>(neighbours)) {
  pass_.setInterval(kCollationPollMs);
  progress_.setInterval(kCollationProgressMs);
  QObject::connect(&pass_, &QTimer::timeout, [this] { Tick(); });
  QObject::connect(&progress_, &QTimer::timeout, [this] { ProgressTick(); });
}

CollationWorker::~CollationWorker() = default;

void CollationWorker::Load() {
  if (Loaded()) return;
  failedRequest_ = false;
  pass_.setInterval(kCollationPollMs);
  pass_.start();
  progress_.start();
}

void CollationWorker::Unload() {
  pass_.stop();
  progress_.stop();
  collation_.reset();
  phase_ = Phase::kIdle;
}

std::string CollationWorker::ProgressCaption(int progress) {
  const auto n = static_cast<int>(runtime::RoundHalfEven(progress / (100.0 / kProgressBarLength)));
  return std::string(static_cast<std::size_t>(std::max(0, n)), 'I');
}

void CollationWorker::Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

std::string CollationWorker::DateText() const {
  return std::to_string(ctx_.shell.Shell().GCampaignDay) + "/" +
         std::to_string(ctx_.shell.Shell().GCampaignMonth) + "/" +
         std::to_string(ctx_.shell.Shell().GCampaignYear);
}

void CollationWorker::Tick() {
  if (inTick_) return;
  inTick_ = true;
  try {
    if (st_.squadron.Squadron().GPilotInTraining == -1) {
      // A pilot in training needs no tables; said once for the spell, not every second.
      if (!trainingLogged_) Log("Training No Squadron Database Collation Required");
      trainingLogged_ = true;
      collation_.reset();
      phase_ = Phase::kIdle;
      pass_.setInterval(kCollationPollMs);
      st_.startup.SquadronTablesReady();
      st_.startup.CollationEnded();
    } else {
      trainingLogged_ = false;
      if (st_.startup.Startup().GSquadronsScreenPending == 0) failedRequest_ = false;
      if (phase_ != Phase::kIdle) {
        StepPass();
      } else if (st_.startup.Startup().GSquadronsScreenPending == -1 &&
                 st_.startup.Startup().GSquadronsScreenDone == 0 && !failedRequest_) {
        StartPass();
      }
    }
  } catch (const std::exception& e) {
    // A failure ends the pass and keeps the worker; the tables stay out of date.
    Log("Squadron Database Collation Failed for: " + DateText() + ": " + e.what());
    collation_.reset();
    phase_ = Phase::kIdle;
    st_.startup.CollationEnded();
    failedRequest_ = true;
    pass_.setInterval(kCollationPollMs);
  }
  inTick_ = false;
}

void CollationWorker::StartPass() {
  st_.startup.CollationStarted();
  vars_.f_.GCollationProgress = 1;
  st_.regions.ClearSquadCounts();
  Log("Squadron Database Collation Started for: " + DateText());
  const bool homeDefence = st_.squadron.Squadron().GPlayerRegion == "England";
  if (homeDefence) vars_.f_.GCollationProgress = 90;
  collation_ = std::make_unique<records::SquadCollation>(
      ctx_, records::CollationState{st_.squadron, st_.regions, st_.world}, *neighbours_,
      records::Side::kFriendly, homeDefence ? "Home Defence" : "Fighter");
  collation_->OnBomberLists([this] { vars_.f_.GCollationProgress = 25; });
  phase_ = Phase::kFriendly;
  // While a pass runs the next squadron follows as soon as the interface is idle.
  pass_.setInterval(0);
}

void CollationWorker::StepPass() {
  if (st_.startup.Startup().GSquadronsScreenPending == 0) {
    EndPass();
    return;
  }
  if (collation_->Next()) {
    ++squadronsRead_;
    return;
  }
  if (phase_ == Phase::kFriendly && st_.squadron.Squadron().GPlayerRegion != "England") {
    vars_.f_.GCollationProgress = 50;
    collation_ = std::make_unique<records::SquadCollation>(
        ctx_, records::CollationState{st_.squadron, st_.regions, st_.world}, *neighbours_,
        records::Side::kEnemy, "Fighter");
    collation_->OnBomberLists([this] { vars_.f_.GCollationProgress = 75; });
    phase_ = Phase::kEnemy;
    return;
  }
  EndPass();
}

void CollationWorker::EndPass() {
  collation_.reset();
  phase_ = Phase::kIdle;
  pass_.setInterval(kCollationPollMs);
  if (st_.startup.Startup().GSquadronsScreenPending == -1) {
    Log("Squadron Database Collation Completed for: " + DateText());
    st_.startup.SquadronTablesReady();
    vars_.f_.GCollationProgress = 100;
    if (showProgress) showProgress(ProgressCaption(100));
  } else {
    Log("Squadron Database Collation Stopped for: " + DateText());
  }
  st_.startup.CollationEnded();
}

void CollationWorker::ProgressTick() {
  if (st_.startup.Startup().GCollationRunning != -1 || st_.entry.Entry().GHubChildOpen != 0) return;
  if (showProgress) showProgress(ProgressCaption(vars_.f_.GCollationProgress));
  ++vars_.f_.GCollationProgress;
}

}  // namespace drav::maps
