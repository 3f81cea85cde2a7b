#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace drav {

// The last flight's outcome as the outcomes file reported it. The outcomes reader resets and fills
// it as a whole (a failed read leaves it reset); the evaluation, the debrief and the squadron's
// update read it. Arrays are 1-based (entry 0 unused); flags are -1/0.
struct OutcomeRecord {
  template <class T, std::size_t N>
  using Arr = std::array<T, N + 1>;
  using Text = std::string;

  static constexpr std::size_t kReconRecords = 10;
  static constexpr std::size_t kKillNames = 100;
  static constexpr std::size_t kSquadRows = 25;
  static constexpr std::size_t kWaypoints = 16;

  // The player's outcome.
  int16_t GOutcomePlayerFound = 0;
  Text GOutcomeCraftName;
  Text GOutcomeFinalStatus;
  int16_t GOutcomeOverEnemyLines = 0;
  Text GOutcomeAirfieldName;
  double GOutcomeRangeToSafetyKm = 0;
  int16_t GOutcomeFuelPct = 0;
  int16_t GOutcomePilotDamagePct = 0;
  int16_t GOutcomeCraftDamagePct = 0;
  Text GOutcomeFinalLat;
  Text GOutcomeFinalLon;
  double GOutcomeHitByRound = 0;
  double GOutcomeRoundsFired = 0, GOutcomeRoundsHit = 0;
  double GOutcomeRocketsFired = 0, GOutcomeRocketsHit = 0;
  double GOutcomeBombsDropped = 0, GOutcomeBombsHit = 0;
  Text GOutcomePilotHealthText;
  Text GOutcomeObserverHealthText;
  Text GOutcomeCraftDamageText;
  int16_t GOutcomeHospitalDays = 0;
  int16_t GOutcomeRepairTime = 0;

  // Final-status and band flags.
  int16_t GOutcomeDestroyedByEnemy = 0, GOutcomeFatalCrash = 0, GOutcomePilotKilled = 0;
  int16_t GOutcomeLanded = 0, GOutcomeLandedHome = 0, GOutcomeDitched = 0, GOutcomeForcedDown = 0;
  int16_t GOutcomeOnGround = 0, GOutcomeInAir = 0, GOutcomeMissing = 0;
  int16_t GOutcomePilotShookUp = 0, GOutcomePilotLightlyWounded = 0, GOutcomePilotSeverelyWounded = 0;
  int16_t GOutcomePilotMortallyWounded = 0;
  int16_t GOutcomeCraftSlightDamage = 0, GOutcomeCraftLightDamage = 0, GOutcomeCraftHeavyDamage = 0;
  int16_t GOutcomeCraftDestroyed = 0;

  // The player's kill lists and counts.
  int16_t GOutcomeAircraftKills = 0, GOutcomeFriendlyAircraftKills = 0;
  int16_t GOutcomeGroundKills = 0, GOutcomeFriendlyGroundKills = 0;
  int16_t GOutcomeBalloonKills = 0, GOutcomeFriendlyBalloonKills = 0;
  int16_t GOutcomeShipKills = 0, GOutcomeFriendlyShipKills = 0;
  Arr<Text, kKillNames> GKillsAircraftTypes{}, GOutcomeFriendlyAircraftNames{};
  Arr<Text, kKillNames> GKillsGroundTypes{}, GKillsFriendlyGroundTypes{};
  Arr<Text, kKillNames> GKillsBalloonTypes{}, GKillsFriendlyBalloonTypes{};
  Arr<Text, kKillNames> GKillsShipTypes{}, GKillsFriendlyShipTypes{};
  Text GKillsAircraftTypesText, GKillsBalloonTypesText, GKillsGroundSummary;
  int16_t GKillIndex = 0;
  Arr<Text, kKillNames> GKillsSquadName{}, GKillsPilotFirstName{}, GKillsPilotLastName{};
  // Every enemy aircraft the player destroyed, in the file's order (at most kKillNames): its type,
  // squadron and pilot, among which the claims log finds each claim's witness.
  int16_t GDestroyedEnemyCount = 0;
  Arr<Text, kKillNames> GDestroyedEnemyType{}, GDestroyedEnemySquad{};
  Arr<Text, kKillNames> GDestroyedEnemyPilotFirst{}, GDestroyedEnemyPilotLast{};

  // Kill-distance counters: the player and his flight, and the squadron's other pilots.
  int16_t GKillsAircraftNear = 0, GKillsAircraftFar = 0;
  int16_t GKillsBalloonNear = 0, GKillsBalloonFar = 0;
  int16_t GKillsGroundNear = 0, GKillsGroundFar = 0;
  int16_t GSquadKillsAircraftNear = 0, GSquadKillsAircraftFar = 0;
  int16_t GSquadKillsBalloonNear = 0, GSquadKillsBalloonFar = 0;
  int16_t GSquadKillsGroundNear = 0, GSquadKillsGroundFar = 0;

  // The player's reconnaissance records.
  int16_t GReconNotesCount = 0, GReconDropsCount = 0, GReconPhotosCount = 0, GReconRadioCount = 0;
  int16_t GReconNoteIndex = 0, GReconDropIndex = 0, GReconPhotoIndex = 0, GReconRadioIndex = 0;
  Arr<Text, kReconRecords> GReconNoteTime{}, GReconDropTime{}, GReconPhotoTime{}, GReconRadioTime{};
  Arr<int32_t, kReconRecords> GReconNoteAlt{}, GReconDropAlt{}, GReconPhotoAlt{}, GReconRadioAlt{};
  Arr<Text, kReconRecords> GReconPhotoLat{}, GReconPhotoLon{};
  Arr<int16_t, kReconRecords> GReconNoteTooLow{}, GReconPhotoTooLow{}, GReconPhotoTooHigh{};
  Arr<int16_t, kReconRecords> GReconDropTooHigh{}, GReconRadioTooLow{};
  Arr<int16_t, kReconRecords> GReconNoteUnsteady{}, GReconPhotoUnsteady{};
  Arr<int16_t, kReconRecords> GReconNoteVisHigh{}, GReconPhotoVisHigh{}, GReconRadioVisHigh{};
  Arr<int16_t, kReconRecords> GReconNoteOnTarget{}, GReconRadioOnTarget{}, GReconPhotoOnTarget{};
  Arr<int16_t, kReconRecords> GReconDropOnTarget{};
  Arr<int32_t, kReconRecords> GReconPhotoDistance{};
  int32_t GReconDropDistance = 0;
  int32_t GReconAllowedDistanceSum = 0;
  Arr<int16_t, kReconRecords> GReconPhotoPlateFault{}, GReconPhotoExposureFault{}, GReconPhotoDamageFault{};
  Arr<int16_t, kReconRecords> GReconRadioReceived{};

  // The squadron's other pilots, in file order.
  int16_t GOutcomeSquadCount = 0;
  Arr<Text, kSquadRows> GOutcomeSquadFirstName{}, GOutcomeSquadLastName{};
  Arr<Text, kSquadRows> GOutcomeSquadCraftName{}, GOutcomeSquadCraftModel{}, GOutcomeSquadName{};
  Arr<Text, kSquadRows> GOutcomeSquadFinalStatus{}, GOutcomeSquadAirfield{};
  Arr<int16_t, kSquadRows> GOutcomeSquadOverEnemyLines{};
  Arr<double, kSquadRows> GOutcomeSquadRangeToSafetyKm{};
  Arr<int16_t, kSquadRows> GOutcomeSquadFuelPct{}, GOutcomeSquadPilotDamagePct{},
      GOutcomeSquadCraftDamagePct{};
  Arr<Text, kSquadRows> GOutcomeSquadHealthText{}, GOutcomeSquadCraftDamageText{};
  // A crew marked "(HA)" in the outcomes comes back whatever befell it: killed, mortally or
  // severely wounded reads lightly wounded, missing reads found.
  void CrewComesBack(std::size_t row) {
    Text& health = GOutcomeSquadHealthText[row];
    if (health == "Killed" || health == "Mortally Wounded" || health == "Severely Wounded")
      health = "Lightly Wounded";
    Text& state = GOutcomeSquadFinalStatus[row];
    if (state == "Missing") state = "Missing - Found";
  }
  Arr<int16_t, kSquadRows> GOutcomeSquadRepairTime{};
  Arr<int16_t, kSquadRows> GOutcomeSquadDestroyedByEnemy{}, GOutcomeSquadFatalCrash{}, GOutcomeSquadKilled{};
  Arr<int16_t, kSquadRows> GOutcomeSquadLandedHome{}, GOutcomeSquadMissing{};
  Arr<int16_t, kSquadRows> GOutcomeSquadLightlyWounded{}, GOutcomeSquadSeverelyWounded{};
  Arr<int16_t, kSquadRows> GOutcomeSquadMortallyWounded{};
  Arr<int16_t, kSquadRows> GOutcomeSquadCraftSlightDamage{}, GOutcomeSquadCraftLightDamage{};
  Arr<int16_t, kSquadRows> GOutcomeSquadCraftHeavyDamage{}, GOutcomeSquadCraftDestroyed{};
  Arr<int16_t, kSquadRows> GOutcomeSquadHitByRound{};
  Arr<int16_t, kSquadRows> GOutcomeSquadRoundsFired{}, GOutcomeSquadRoundsHit{};
  Arr<int16_t, kSquadRows> GOutcomeSquadRocketsFired{}, GOutcomeSquadRocketsHit{};
  Arr<int16_t, kSquadRows> GOutcomeSquadBombsDropped{}, GOutcomeSquadBombsHit{};
  Arr<int16_t, kSquadRows> GOutcomeSquadAircraftKills{}, GOutcomeSquadGroundKills{},
      GOutcomeSquadBalloonKills{};

  // One flight's waypoint table (the player's flight "-B", the squadron's other flight "-A").
  struct FlightTable {
    Arr<Text, kWaypoints> WpType{}, WpStatus{}, WpLat{}, WpLon{}, WpAlt{};
    Arr<int16_t, kWaypoints> WpTimeMinutes{}, WpSurvivors{}, WpMorale{};
    int16_t WpCount = 0, WpCompleted = 0;
    Text FinalStatus;
    int16_t AttackWp = 0, LoiterWp = 0, RendezvousWp = 0, EscortPointWp = 0, DetachWp = 0;
    int16_t LandingWp = 0, LandedWp = 0;
    bool operator==(const FlightTable&) const = default;
  };
  FlightTable GFlightB;
  FlightTable GFlightA;
  bool operator==(const OutcomeRecord&) const = default;
};

// The evaluation's own program-wide variables: the outcome record and the lookups' results.
struct EvaluationFields : OutcomeRecord {
  // Results of the two distance calculations, in minutes of arc.
  double GTargetDistance = 0;
  double GDropZoneDistance = 0;
  // The plan's drop point (GNoteDropLat/Lon), bag order (GFlightsPlanned), planned altitude
  // (GTargetAlt) and reconnaissance tasks (GRecommendNotebook/Camera/Radio) are the planner's own.

  // What one evaluation of a returned flight judged (reset at its start).
  int16_t GPlayerEscaped = 0;
  int16_t GHospitalDays = 0;
  int16_t GCaptivityDays = 0;
  int16_t GClaimsAvailable = 0;
  int16_t GClaimGroundKills = 0;
  int16_t GLogged = 0;
  int16_t GTrainingHomeLanding = 0;
  int16_t GAccurateNotes = 0, GAccuratePhotos = 0, GAccurateMessages = 0;
  int16_t GBagAtCorrectLocation = 0, GBagDroppedNotBrought = 0, GBagWrongLocation = 0, GBagNotDropped = 0;
  int16_t GBagDamaged = 0;
  std::string GFlightResultTag;
  std::string GFlightLogText;
  // The workshop's report on the player's machine, left by the squadron's craft accounting.
  std::string GWorkshopReport;
  // The squadron's debrief narrative, and the whole debrief last shown.
  std::string GDebriefText;
  std::string GLastDebriefText;
  // The commander's report as the flight log keeps it, and the debrief's route and objective scores.
  std::string GDebriefReport;
  int16_t GDebriefProgress = 0;
  int16_t GDebriefObjective = 0;
  // A squadron airman's award of the last medal call, and its text for the squadron report.
  int16_t GAIMedalAwarded = 0;
  std::string GAIMedalText;
  // The home office's last judging of the pending claims, and its answer.
  int16_t GClaimsConfirmedCount = 0;
  int16_t GClaimsRejectedCount = 0;
  std::string GClaimsMessage;
  int16_t GMedalAwarded = 0;
  std::string GMedalAwardedName;
  // The observers' hospital and captivity days, by roster position.
  std::array<int16_t, 17> GObserverHospitalDays{};
  std::array<int16_t, 17> GObserverCaptivityDays{};
  // The squadron's update after a flight: each observer's result of the flight by roster number
  // (observers who did not fly keep their old text), and the squadron information text.
  std::array<std::string, 31> GObserverFlightResult{};
  // Told once after the flight's time advance (or in the welcome back after an absence), then gone.
  std::string GSquadronMissionReport;
  // The workshop's lines of the day (machines received and returned), appended by the craft
  // accounting; the day's update owns and clears it.
  std::string GSquadronDailyReport;
  // Equal when every variable is (a test shows that a step which failed left them as they were).
  bool operator==(const EvaluationFields&) const = default;
};

struct AppContext;
class PilotVars;
struct ShellVars;
struct SquadronStateVars;
class EvaluationVars;
class SquadronOutcomeHandOver;
// Defined by the tests only (tests/support/EvaluationByHand.h), for a judged value no producer
// makes on its own in the case a test builds.
struct EvaluationByHand;

namespace planner {
class PlannerVars;
}  // namespace planner

namespace records {
class PilotStats;
}  // namespace records

namespace evaluation {
class MissionEvaluation;
class HomeOffice;
struct ClaimFormAnswer;
struct PlayerMedalAward;
void DetermineCaptivity(AppContext& ctx, EvaluationVars& judged, const PilotVars& career);
void DetermineMissionResults(EvaluationVars& judged, PilotVars& career, const SquadronStateVars& squad,
                             const planner::PlannerVars& mission, const ShellVars& shell,
                             const std::function<float()>& draw);
void AwardPlayerMedal(EvaluationVars& judged, PilotVars& career, const ShellVars& shell,
                      records::PilotStats& stats, const PlayerMedalAward& award);
void FileClaimForm(EvaluationVars& judged, PilotVars& career, ClaimFormAnswer answer, int16_t earned);
}  // namespace evaluation

// The evaluation's code (the evaluation's stages, the home office, the claim form's filing) writes
// these; the squadron's update and the screens change them only through the named operations here
// and the hand-over below; everyone reads them through Judgement().
class EvaluationVars {
 public:
  const EvaluationFields& Judgement() const { return f_; }

  // The outcomes reader's record of the flight, kept whole (an empty one after a failed read).
  void TakeOutcome(OutcomeRecord record) { static_cast<OutcomeRecord&>(f_) = std::move(record); }
  // A crew marked "(HA)" in the outcomes comes back whatever befell it (the results table's rule).
  void CrewComesBack(std::size_t row) { f_.CrewComesBack(row); }
  // A squadron airman's award of the last medal call: its text, none when nothing was awarded.
  void TakeAIMedal(const std::optional<std::string>& text) {
    f_.GAIMedalText = text.value_or("");
    f_.GAIMedalAwarded = text ? -1 : 0;
  }
  // A time advance that moves no campaign time leaves no absence behind.
  void ClearAbsence() { f_.GHospitalDays = f_.GCaptivityDays = 0; }
  // The welcome back ends an escape.
  void EscapeOver() { f_.GPlayerEscaped = 0; }
  // No debrief of an earlier flight is shown or logged for the next one.
  void ForgetDebrief() {
    f_.GDebriefText.clear();
    f_.GDebriefReport.clear();
  }
  // Told once after the flight's time advance (or in the welcome back after an absence), then gone.
  void MissionReportTold() { f_.GSquadronMissionReport.clear(); }
  // The judgement as a flight's evaluation worked it out on its copy of `from`, kept in one step:
  // each field the evaluation changed takes its value, every other keeps its own.
  void KeepJudgedFlight(const EvaluationVars& from, const EvaluationVars& judged);
  // Equal when every variable is (a test shows that a step which failed left them as they were).
  bool operator==(const EvaluationVars&) const = default;

 private:
  friend class evaluation::MissionEvaluation;
  friend class evaluation::HomeOffice;
  friend class SquadronOutcomeHandOver;
  friend struct EvaluationByHand;
  friend void evaluation::DetermineCaptivity(AppContext&, EvaluationVars&, const PilotVars&);
  friend void evaluation::DetermineMissionResults(EvaluationVars&, PilotVars&, const SquadronStateVars&,
                                                  const planner::PlannerVars&, const ShellVars&,
                                                  const std::function<float()>&);
  friend void evaluation::AwardPlayerMedal(EvaluationVars&, PilotVars&, const ShellVars&,
                                           records::PilotStats&, const evaluation::PlayerMedalAward&);
  friend void evaluation::FileClaimForm(EvaluationVars&, PilotVars&, evaluation::ClaimFormAnswer, int16_t);
  EvaluationFields f_;
};

// The one way the campaign's squadron update and craft accounting leave what a flight did to the
// squadron in the evaluation's state: the squadron information text, each observer's result, the
// workshop's reports, and the fate the update decides for an airman's outcome row (missing, his
// machine lost).
class SquadronOutcomeHandOver {
 public:
  explicit SquadronOutcomeHandOver(EvaluationVars& vars) : vars_(vars) {}
  void SetMissionReport(std::string text) { vars_.f_.GSquadronMissionReport = std::move(text); }
  void SetObserverResult(std::size_t observer, std::string text) {
    vars_.f_.GObserverFlightResult.at(observer) = std::move(text);
  }
  const std::string& WorkshopReport() const { return vars_.f_.GWorkshopReport; }
  void SetWorkshopReport(std::string text) { vars_.f_.GWorkshopReport = std::move(text); }
  // The workshop's lines of the day so far; they grow by whole lines only.
  const std::string& DailyReport() const { return vars_.f_.GSquadronDailyReport; }
  void AddDailyReportLine(const std::string& line) { vars_.f_.GSquadronDailyReport += line; }
  // Puts the day's lines back as they were before a failed accounting.
  void RestoreDailyReport(const std::string& lines) { vars_.f_.GSquadronDailyReport = lines; }
  void SetHealthText(std::size_t row, std::string text) {
    vars_.f_.GOutcomeSquadHealthText[row] = std::move(text);
  }
  void Missing(std::size_t row) { vars_.f_.GOutcomeSquadMissing[row] = -1; }
  void MachineLost(std::size_t row, const std::string& state) {
    vars_.f_.GOutcomeSquadCraftDestroyed[row] = -1;
    vars_.f_.GOutcomeSquadCraftHeavyDamage[row] = 0;
    vars_.f_.GOutcomeSquadCraftLightDamage[row] = 0;
    vars_.f_.GOutcomeSquadCraftSlightDamage[row] = 0;
    vars_.f_.GOutcomeSquadCraftDamageText[row] = state;
  }

 private:
  EvaluationVars& vars_;
};

}  // namespace drav
