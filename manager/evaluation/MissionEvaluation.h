#pragma once
// The evaluation of a returned flight: the outcomes file is read, then the flight is judged in a
// fixed order of stages (final status, kills, the machine, capture, health, the squadron log,
// results, performance, reconnaissance, closing remark, debrief, claims). The stages work on copies
// of the judgement, the career and the squadron state; once every stage has run, the fields they
// changed on the copies are kept in the program's state in one step, and every other field keeps
// what the program's state holds then; a stage that fails leaves the program's state as it was, so
// nothing half judged is ever saved. No dossier save runs while the evaluation does (a campaign
// that ends in the squadron's reload saves with the save that follows it), so no save writes the
// flight unjudged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/evaluation/JudgedState.h"
#include "manager/evaluation/OutcomesReader.h"
#include "manager/evaluation/ResultsVideo.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/install/InstallVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav {

struct AppContext;
class EvaluationVars;
class PilotVars;
struct SquadronStateVars;

}  // namespace drav

namespace drav::records {

class PilotStats;

}  // namespace drav::records

namespace drav::evaluation {

class AircraftNames;

enum class OutcomesOption { kEasyPilotNeverDies, kNormal, kRealistic };
enum class ClaimsOption { kEasiest, kEasy, kNormal };

struct EvaluationOptions {
  OutcomesOption outcomes = OutcomesOption::kNormal;
  ClaimsOption claims = ClaimsOption::kEasy;
  bool reconNormal = true;
  bool playerStatsOn = false;
  // The per-flight "Pilot Never Dies" choice of a quick combat or scenario.
  bool flightPilotNeverDies = false;
  // The "Transfers: Always" choice: a request is approved once its wait is over.
  bool transfersAlwaysApproved = false;
  // The mission file the flight was sent out with (OutcomeReadOptions::missionFile).
  std::string missionFile;
};

// One claim as the player files it on the claim form.
struct FiledClaim {
  std::string craft;
  std::string circumstances;
  int16_t score = 100;  // the form's assessment
  std::string model;    // the claimed craft's model name ("Observation Balloon" for a balloon)
};

struct ClaimFormAnswer {
  bool rejected = false;  // the form judged the claim erroneous
  std::vector<FiledClaim> claims;
  // The claims the form settled on (pending from now); -1: the victories the flight earned.
  int16_t victories = -1;
};

// Files what the claim form answered for `earned` victories: the pending and made counts and the
// claims wait in the career, the flight's result tag in the judgement, and the lines the dossier
// save writes into the claims log.
void FileClaimForm(EvaluationVars& judged, PilotVars& career, ClaimFormAnswer answer, int16_t earned);
// The same for `k` claims filed without the form (the career's counts and lines only).
void FileClaims(PilotVars& career, const std::vector<FiledClaim>& filed, int16_t k);

// What the chain needs of the screens and the squadron around it. Tests give a recorder.
class EvaluationNeighbours {
 public:
  virtual ~EvaluationNeighbours() = default;
  // The squadron's stock after the player's machine was lost or sent to the workshop, in the
  // squadron state and the judgement (its workshop reports) the evaluation hands.
  virtual void SquadronCraftAccounting(SquadronStateVars& squadron, EvaluationVars& judged,
                                       const std::string& craft, bool lost, bool repair, int16_t days) = 0;
  // The squadron's state after a campaign flight, in what the evaluation hands, and its reload for
  // the day on the same (which may bring the player's machine choice and the complement in the
  // career up to date).
  virtual void SquadronStatusUpdate(EvaluationVars& judged, PilotVars& career,
                                    SquadronStateVars& squadron) = 0;
  // The debrief screen, shown modally; its results page reads the flight from `state` and files
  // its claims there.
  virtual void ShowDebrief(const JudgedState& state, const std::string& heading, const std::string& body,
                           const std::string& narrative, const std::string& picture,
                           const std::string& statistics) = 0;
  // The victory claim form for `available` claims, shown modally, over the squadron in `state`.
  virtual ClaimFormAnswer ShowClaimForm(const JudgedState& state, const std::string& nation,
                                        int16_t available, int16_t groundKills) = 0;
  // Clears the settings' flight-setup flag once a flight is judged (the settings store owns it).
  virtual void ClearFlightSetup() = 0;
  // After an approved transfer: loads the new squadron (GPlayerSquadron) and its members. The
  // dossier reaches disk with the save that follows the evaluation.
  virtual void JoinNewSquadron() = 0;
  // The hub's media player for the results video; none: no video is shown.
  virtual ResultsVideoPlayer* ResultsVideo() { return nullptr; }
};

// The program's state an evaluation reads the flight from and keeps its judgement in: the
// judgement, the career and the squadron's state (which the outcomes read fills, the stages copy
// and `Keep` brings the stages' changes back to in one step), and what it only reads of the rest:
// the screens' view, the historical videos option, the desktop's chassis and the installed videos.
struct EvaluationState {
  EvaluationVars& judgement;
  PilotVars& career;
  SquadronStateVars& squadron;
  JudgedReads rest;
  const options::OptionsVars& options;
  const startup::StartupVars& startup;
  const install::InstallVars& install;
};

struct EvaluationResult {
  OutcomeRead read = OutcomeRead::kMissing;
  bool judged = false;   // the player's record was found and every stage ran
  int failedStage = -1;  // the stage whose failure put everything back
};

class MissionEvaluation {
 public:
  // `draw` gives the chain's uniform draws in [0, 1); the program's generator when not given.
  MissionEvaluation(AppContext& ctx, const EvaluationState& state, AircraftNames& names,
                    records::PilotStats& stats, EvaluationNeighbours& neighbours,
                    std::function<float()> draw = {});

  // Reads the flight's outcome and judges it. The squadron-log entries it makes wait for the
  // next dossier save, which writes them with the flight log, the claims and the dossier.
  EvaluationResult Evaluate(const EvaluationOptions& options);

  // The stage being run (the failure report names it); a test sets a stage to fail.
  int Stage() const { return stage_; }
  void FailAtStage(int stage) { failAt_ = stage; }

 private:
  struct Texts;
  struct Flight;
  // The stages in their order; each reads what the earlier ones found (`Flight`) and adds to the
  // debrief's texts. False: the outcomes hold no record of the player, and nothing is judged.
  bool RunStages(const EvaluationOptions& options, Texts& t);
  // What the stages changed on their copies (and the nations the evaluation read) kept in the
  // program's state in one step.
  void Keep();
  // What follows a kept judgement on the program's state: the join of an approved transfer's
  // squadron and the request closed, and the settings' flight setup cleared.
  void Finish();
  void DetermineResults(const EvaluationOptions& o, Flight& f, Texts& t);
  bool ResetJudgement(const EvaluationOptions& o, Flight& f, Texts& t);  // false: no player record
  void FinalStatus(const EvaluationOptions& o, Flight& f, Texts& t);
  void Kills(const EvaluationOptions& o, Flight& f, Texts& t);
  void Machine(const EvaluationOptions& o, Flight& f, Texts& t);
  void Captivity(const EvaluationOptions& o, Flight& f, Texts& t);
  void Health(const EvaluationOptions& o, Flight& f, Texts& t);
  void SquadLogEntries(const EvaluationOptions& o, Flight& f, Texts& t);
  void Results(const EvaluationOptions& o, Flight& f, Texts& t);
  void Performance(const EvaluationOptions& o, Flight& f, Texts& t);
  void Reconnaissance(const EvaluationOptions& o, Flight& f, Texts& t);
  void ClosingRemark(const EvaluationOptions& o, Flight& f, Texts& t);
  void DebriefBody(const EvaluationOptions& o, Flight& f, Texts& t);
  void SquadronAndDebrief(const EvaluationOptions& o, Flight& f, Texts& t);
  void Claims(const EvaluationOptions& o, Flight& f, Texts& t);
  void CarryOutTransfer(const EvaluationOptions& o, Flight& f, Texts& t);
  void FlightLog();
  // The stages' shared steps: the career's score (kept within its bounds), the flight log's text,
  // the chain's draws rounded and cut, and a squadron-log entry of the active pilot.
  void AddScore(long points);
  void Log(const std::string& s);
  int16_t Nearest(double scale, double offset);
  int16_t Whole(double scale, double offset);
  void SquadLog(const std::string& text);
  std::string KillName(const std::string& simName);
  void Enter(int stage, const char* logLine);
  // What the stages hand the screens they show: the three structs and a view of the rest.
  JudgedState Judged();
  float U();

  AppContext& ctx_;
  // The program's state, read until the judgement is kept into it.
  EvaluationState state_;
  // What the stages change, each in its owner's struct: copies of the evaluation's own judgement,
  // the pilot's career and the squadron's state, taken when the outcome has been read. Everything
  // else they read through `const` views.
  EvaluationVars judged_;
  PilotVars career_;
  SquadronStateVars squadron_;
  // The same as they were copied, against which `Keep` finds what the stages changed.
  EvaluationVars judgedFrom_;
  PilotVars careerFrom_;
  SquadronStateVars squadronFrom_;
  AircraftNames& names_;
  records::PilotStats& stats_;
  EvaluationNeighbours& neighbours_;
  std::function<float()> draw_;
  // The nations a kill's name was looked up under, when the evaluation read them itself.
  std::optional<NationSides> sides_;
  int stage_ = 0;
  int failAt_ = -1;
};

}  // namespace drav::evaluation
