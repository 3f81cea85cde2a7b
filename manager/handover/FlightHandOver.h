#pragma once
// The hand-over of an accepted campaign flight to the host simulator and back: the old outcomes go,
// the host runs as a child process and is waited for, and a good return (exit 0, an outcomes file,
// an event table that shows the flight ended) goes to the evaluation and the dossier's commit.
// Every failure stops with a message naming its cause and loses nothing: the outcomes files stay
// where the host left them, and a settings record marks the flight as sent out until its commit, so
// a later campaign entry can still evaluate it.

#include <string>
#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/base/ToolProcess.h"
#include "manager/handover/MissionSelection.h"

namespace drav::handover {

inline constexpr std::string_view kNotAccepted = "Goto the Briefing Room and accept your assignment!";
inline constexpr std::string_view kGoingToHangar = "--Campaign: Going to Hangar";
inline constexpr std::string_view kReturning = "--Campaign: Returning from DRAV and Setting Up";
inline constexpr std::string_view kHostFatal = "DRAV dll Reports Fatal Error - Runtime has Failed!";
// The settings record (application "VRTManager4") of a flight sent out and not yet committed.
inline constexpr std::string_view kFlightSection = "Flight";
inline constexpr std::string_view kSentOutKey = "SentOut";

// What the hand-over asks of the hub and the records around it.
class HandOverNeighbours {
 public:
  virtual ~HandOverNeighbours() = default;
  // The hub's full-screen cover while the flight is away.
  virtual void ShowCover(bool shown) = 0;
  // The hub's buttons hidden and its timers stopped, for the whole hand-over.
  virtual void LockHub() = 0;
  // After a failed flight: the hub can only be left.
  virtual void ShowExitOnly() = 0;
  // After an ordinary return: the next-mission way on, the dossier and the replay, timers running.
  virtual void ShowReturnedHub() = 0;
  // After death or capture: the status shown before the final one, then only dossier, replay, exit.
  virtual void ShowCareerOver(const std::string& lastStatus) = 0;
  // The hub's exit back to the main menu.
  virtual void HubExit() = 0;
  virtual void PlaySound(const std::string& file) = 0;
  // The evaluation chain over the outcomes files; true when the flight was judged.
  virtual bool Evaluate() = 0;
  // The dossier's one commit (with the clock's advance when the evaluation asked for it).
  virtual bool SaveDossier() = 0;
  // At the end of a career: the outstanding claims settled, and the campaign marked not started.
  virtual void ProcessClaims() = 0;
  virtual void EndCampaign() = 0;
  // Lets pending screen events run (the covers drawn before the manager waits).
  virtual void ProcessEvents() {}
};

// The host's files of an accepted flight once its mission file is written: simulation.xml pointed
// at the mission and the user selections (with the world's staging), then the graphics overrides.
// False after the first failure, which has been reported and raised GCriticalFileError.
bool PrepareHostFiles(AppContext& ctx, HandoverVars& own, const WorldPreparation& prepare);

// Deletes the outcomes file and the event table of the last flight. False, after telling the
// player and the log, when one exists and cannot be deleted: it could pass for the next flight's.
bool DeleteLastOutcomes(AppContext& ctx);
// Why the host's run (started as `host`) does not count as a finished flight: a failed run, no
// outcomes file, or an event table that does not show the flight ended. Empty when it counts.
std::string HostReturnFault(AppContext& ctx, const missiongen::ToolRun& host,
                            const missiongen::ToolOutcome& outcome);

enum class HandOverResult {
  kNotAccepted,      // no accepted briefing: nothing changed
  kAlreadyUnderway,  // a second call during a hand-over
  kStopped,          // a failure before the host started; the host did not run
  kHostFailed,       // the host ran and did not return a finished flight
  kNotCommitted,     // the flight came back but its evaluation or commit failed
  kReturned,         // judged and committed: the hub offers the next mission
  kCareerOver,       // judged and committed; the pilot died or was captured
  kLeftHub,          // judged and committed; the player's machine is not installed: the hub was left
};

class FlightHandOver {
 public:
  // `host` is how the host starts (HostRunFromSettings); `runner` starts it.
  FlightHandOver(AppContext& ctx, HandOverNeighbours& hub, missiongen::ToolRunner& runner,
                 missiongen::ToolRun host);

  // The hub's fly entry, called by the briefing's Fly once the briefing is accepted.
  HandOverResult GoVED3();

  // DeleteLastOutcomes.
  bool DeleteOutcomesFiles() { return DeleteLastOutcomes(ctx_); }

  // A flight was sent out and never committed, and its outcomes file is there: the campaign entry
  // offers its evaluation (EvaluateReturnedFlight).
  bool FlightAwaitingEvaluation() const;
  // A good return: the evaluation, the commit and the hub after it.
  HandOverResult EvaluateReturnedFlight();

 private:
  void KeepPlanTexts();
  void RestorePlanTexts();
  // A failure before the host started: told (unless already reported), the hub left or locked.
  HandOverResult Stop(const std::string& cause);
  HandOverResult LeaveHub();
  void Log(const std::string& line);

  AppContext& ctx_;
  HandOverNeighbours& hub_;
  missiongen::ToolRunner& runner_;
  missiongen::ToolRun host_;
};

}  // namespace drav::handover
