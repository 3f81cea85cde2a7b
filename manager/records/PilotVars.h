#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "manager/records/LatLonText.h"
#include "platform/runtime/VbArray.h"

namespace drav {

// The squadron's stores and the gun improvements its pilots have been told of, as a squadron day
// works them out before they are kept.
struct SquadronStores {
  int16_t fuel = 0, rounds = 0, sparesPct = 0;
  int16_t lewisTold = 0, vickersTold = 0, vickers2Told = 0;
};

// Program-wide variables of the pilot's career: what the dossier holds and restores, the
// squadron roster it carries, the rank tables, the values that the evaluation, the clock and the
// quick-combat screen leave for the next save, and the last map distance. Whole numbers are 16-bit
// as in the dossier; flags are -1/0. Arrays are 1-based as the roster positions are.
struct PilotFields {
  template <class T>
  using Array = drav::runtime::VbArray<T>;

  static constexpr long kRosterSize = 16;
  static constexpr long kMedalSlotsPerAirman = 6;
  static constexpr long kRankTableSize = 20;
  static constexpr long kAircraftSlots = 3;
  static constexpr long kClaimLines = 8;
  static constexpr long kDestroyedCraftSize = 100;

  // Active pilot. GCampaignPilotID is 0 when there is none; GDossierMissing is -1 when the
  // pilot's dossier is missing or his career is over.
  int16_t GDossierMissing = 0;
  // The dossier book's roster: the pilot numbers whose dossiers exist, and the one shown.
  Array<int16_t> GPilotRosterIDs{1, 100};
  int16_t GPilotRosterCount = 0;
  int16_t GPilotRosterPos = 0;

  // Identity and clock (the nation, rank, names and date live in ShellVars).
  int16_t GCampaignHour = 0;
  int16_t GCampaignMinute = 0;
  double GPilotFlyingMinutes = 0;
  int16_t GPlayerPhotoNum = 0;

  // Words that follow from the nation and the role.
  std::string GNationLetter;
  std::string GNationAdjective;
  std::string GNationAbbrev;
  std::string GObserverTitle;
  std::string GFlightLeaderTitle;
  std::string GWingmanTitle;
  std::string GAirmanTitle;
  std::string GFlightUnitName;
  std::string GAirfieldsFilePrefix;

  // Career counters.
  int16_t GClaimsWaitDays = 0;
  int16_t GConfirmedVictories = 0;
  int16_t GPlayerMedalsNum = 0;
  int16_t GClaimsPending = 0;
  int16_t GClaimsMade = 0;
  int16_t GLandingsHome = 0;
  int16_t GLandingsFriendly = 0;
  int16_t GForcedLandings = 0;
  int16_t GShotDownCount = 0;
  int16_t GWoundedCount = 0;
  int16_t GLightlyWoundedCount = 0;
  int16_t GGroundKills = 0;
  int16_t GShipKills = 0;
  int16_t GFatalCrashes = 0;
  int16_t GCraftBadlyDamaged = 0;
  int16_t GCraftModeratelyDamaged = 0;
  int16_t GCraftSlightlyDamaged = 0;
  int16_t GLastRecoveryDays = 0;
  int16_t GPilotPoints = 0;
  int16_t GPointsAtLastPromotion = 0;
  int16_t GCraftLost = 0;
  double GRoundsFired = 0;
  double GRoundHits = 0;
  double GBombsDropped = 0;
  double GBombHits = 0;
  double GRocketsFired = 0;
  double GRocketHits = 0;
  int16_t GDeathCount = 0;
  int16_t GCapturedCount = 0;
  int16_t GFriendlyFireIncidents = 0;
  double GReconNotes = 0;
  double GReconDrops = 0;
  double GReconPhotos = 0;
  double GRadioMessagesSent = 0;

  // Flight preferences.
  int16_t GFlightFuelPct = 100;
  int16_t GFlightAmmoPct = 100;
  std::string GPlayerCustomSkin;

  // Squadron state carried by the dossier and read and changed by the squadron's load: the slot
  // and reserve counts and types, the workshop list (also filled by the workshops), the player's
  // own slot choice, and his machine and custom skin at the last save, against which the load
  // resets the skin when the machine changed.
  std::string GDossierSquadronName;
  std::string GPlayerCraftSaved;
  std::string GPlayerCraftPrevious;
  int16_t GSquadTotalComplementStore = 0;
  int16_t GSquadronFuelStock = 0;
  int16_t GSquadronAmmoStock = 0;
  int16_t GSquadronSparesPct = 0;
  int16_t GSquadronAceCraft = 0;
  int16_t GSquadronAceCraftReserve = 0;
  Array<std::string> GSquadronCraftDisplayNames{1, kAircraftSlots};
  int16_t GPlayerChosenSlot = 0;
  std::string GPlayerChosenSlotCraft;
  int16_t GFieldDataAge = 0;
  Array<int16_t> GPlayerFieldData{1, 3};
  int16_t GFieldExtraDays = 0;

  // Transfer request.
  std::string GTransferTargetQuality;
  std::string GTransferOldSquadron;

  // Training.
  int16_t GTrainingTakeoffs = 0;
  int16_t GTrainingCircuits = 0;
  int16_t GTrainingNavigation = 0;
  int16_t GTrainingFreeFlights = 0;
  std::string GInstructorRecord;
  std::string GInstructorRank;
  std::string GInstructorFirstName;
  std::string GInstructorLastName;
  Array<std::string> GTrainingTakeoffResults{1, 5};
  Array<std::string> GTrainingCircuitResults{1, 5};
  Array<std::string> GTrainingNavigationResults{1, 5};
  Array<std::string> GTrainingFreeFlightResults{1, 5};

  // Refly orders and small campaign flags.
  std::string GReflyMissionType;
  int16_t GReflyCounter = 0;
  int16_t GMissionRefly = 0;
  // The target ID of the last planned mission, which a re-flight ordered later searches for.
  std::string GLastTargetName;
  int16_t GReflyGapCount = 0;
  int16_t GReflyRunCount = 0;
  int16_t GImprovedLewisNoticed = 0;
  int16_t GImprovedVickersNoticed = 0;
  int16_t GImprovedVickers2Noticed = 0;
  int16_t GDaysSinceLeave = 0;
  int16_t GPlayerSkillLevel = 0;

  // Per-flight state, cleared by the dossier load.
  int16_t GPlayerWounded = 0;
  int16_t GPlayerInHospital = 0;
  std::string GSquadronOutcomeText;

  // Rank tables of the player's nation and service.
  int16_t GObserverRankCount = 0;
  Array<std::string> GObserverRankNames{1, kRankTableSize};

  // Left for the next dossier save by the evaluation of a returned flight.
  int16_t GFlightLogPending = 0;
  int16_t GTimeAdvancePending = 0;
  int16_t GCampaignFlightFlown = 0;
  std::string GMissionSummaryText;
  std::string GClaimsRemark;
  double GMissionDurationMinutes = 0;
  int16_t GLogFixedValue = 100;
  std::string GFlightResultText;
  int16_t GClaimConfirmCount = 0;
  int16_t GClaimsThisFlight = 0;
  int16_t GClaimLinesCount = 0;
  Array<std::string> GClaimEnemyCraft{1, kClaimLines};
  Array<std::string> GClaimCircumstances{1, kClaimLines};
  Array<int16_t> GClaimScore{1, kClaimLines};
  Array<std::string> GClaimCraftTruncated{1, kClaimLines};
  std::string GOutcomeAircraftDestroyed;
  std::string GOutcomeBalloonsDestroyed;
  std::string GOutcomeGroundDestroyed;
  Array<std::string> GDestroyedCraftName{1, kDestroyedCraftSize};
  Array<std::string> GDestroyedCraftSquad{1, kDestroyedCraftSize};
  Array<std::string> GDestroyedCraftPilotFirst{1, kDestroyedCraftSize};
  Array<std::string> GDestroyedCraftPilotLast{1, kDestroyedCraftSize};

  // The planned mission as the flight log records it.
  std::string GMissionType;
  std::string GMissionTargetName;
  std::string GFlightTargetType;
  std::string GFlightTargetLat;
  std::string GFlightTargetLon;

  // Quick combat and scenario flights.
  int16_t GLogAll = 0;
  std::string GQCRegion;
  std::string GQCAirfield;
  std::string GPlayerGunVariant;

  // Equal when every variable is.
  bool operator==(const PilotFields&) const = default;
};

struct PilotByHand;
class FlightLogTarget;
class PlannedDayHandOver;
class FlightUnitHandOver;
class PlayerMachineHandOver;
class CareerClaimsHandOver;
namespace records {
class PilotStats;
class FlightCareerHandOver;
class PlayerFateHandOver;
class TransferAnswerHandOver;
}  // namespace records

// The dossier's code (records::PilotStats, its load and save) and the records' hand-overs write the
// career's fields; the other subsystems change them through the named operations below; everyone
// reads them through Career().
class PilotVars {
 public:
  template <class T>
  using Array = PilotFields::Array<T>;
  static constexpr long kRosterSize = PilotFields::kRosterSize;
  static constexpr long kMedalSlotsPerAirman = PilotFields::kMedalSlotsPerAirman;
  static constexpr long kRankTableSize = PilotFields::kRankTableSize;
  static constexpr long kAircraftSlots = PilotFields::kAircraftSlots;
  static constexpr long kClaimLines = PilotFields::kClaimLines;
  static constexpr long kDestroyedCraftSize = PilotFields::kDestroyedCraftSize;

  const PilotFields& Career() const { return f_; }

  // The roster of the `count` pilots found (`numbers` their pilot numbers), and the place shown.
  void ListRoster(int16_t count, const int16_t* numbers) {
    f_.GPilotRosterCount = count;
    for (long k = 1; k <= 100; ++k) f_.GPilotRosterIDs[k] = k <= count ? numbers[k - 1] : 0;
  }
  void ShowRosterPlace(int16_t position) { f_.GPilotRosterPos = position; }
  // A new pilot's enlistment starts at the first photo and the ordinary skill.
  void EnlistmentDefaults() {
    f_.GPlayerPhotoNum = 1;
    f_.GPlayerSkillLevel = 1;
  }
  // The enlistment's portrait, numbered in the nation's photo folder.
  void ChoosePhoto(int16_t number) { f_.GPlayerPhotoNum = number; }
  void SetMedalCount(int16_t medals) { f_.GPlayerMedalsNum = medals; }
  // The player's fuel and ammunition loads, as he plans them for the flight.
  void SetFlightFuelPct(int16_t pct) { f_.GFlightFuelPct = pct; }
  void SetFlightAmmoPct(int16_t pct) { f_.GFlightAmmoPct = pct; }
  // The skin the pilot's machine wears on every campaign flight; "Spare" is the squadron's own.
  void ChooseCustomSkin(const std::string& skin) { f_.GPlayerCustomSkin = skin; }
  // The quality of squadron a transfer request asks for ("Null" with no request).
  void SetTransferTargetQuality(std::string quality) { f_.GTransferTargetQuality = std::move(quality); }
  // Headquarters' orders to fly a debriefed operation again: each debrief counts a flight since the
  // last run of orders (at most a year's worth); a flight not ordered again ends a run, and the
  // second order of a run starts the count afresh.
  void CountReflyGap() {
    if (++f_.GReflyGapCount > 365) f_.GReflyGapCount = 0;
  }
  void EndReflyRun() {
    if (f_.GReflyRunCount > 0) f_.GReflyGapCount = 0;
    f_.GReflyRunCount = 0;
  }
  void OrderRefly() {
    if (++f_.GReflyRunCount >= 2) f_.GReflyGapCount = 0;
    f_.GMissionRefly = -1;
  }
  void ChooseSkillLevel(int16_t level) { f_.GPlayerSkillLevel = level; }
  // A training flight landed at home counts one more of its kind (take-offs and circuits up to 4,
  // navigation and free flights up to 2) and keeps its dated mark at that count.
  void RecordTrainingLanding(const std::string& datedMark) {
    auto record = [&](int16_t& counter, int max, Array<std::string>& marks) {
      counter = static_cast<int16_t>(std::min(counter + 1, max));
      marks[counter] = datedMark;
    };
    if (f_.GMissionType == "Take-off") record(f_.GTrainingTakeoffs, 4, f_.GTrainingTakeoffResults);
    if (f_.GMissionType == "Circuits") record(f_.GTrainingCircuits, 4, f_.GTrainingCircuitResults);
    if (f_.GMissionType == "Navigation") record(f_.GTrainingNavigation, 2, f_.GTrainingNavigationResults);
    if (f_.GMissionType == "Free Flight") record(f_.GTrainingFreeFlights, 2, f_.GTrainingFreeFlightResults);
  }
  // The returned flight's time in the air, as its outcome tells it (0 for an outcome refused).
  void SetFlightDuration(double minutes) { f_.GMissionDurationMinutes = minutes; }
  void ClearFlightResult() { f_.GFlightResultText.clear(); }
  // The log book's choice: every flight (-1) or the campaign's only (0).
  void SetLogAll(int16_t all) { f_.GLogAll = all; }
  // The region and the place a quick combat flies from, as the flight log names them.
  void KeepQCPlace(const std::string& region, const std::string& airfield) {
    f_.GQCRegion = region;
    f_.GQCAirfield = airfield;
  }
  // The quick combat's player aircraft as the flight log and the claims name it: the record name of
  // the craft chosen on the screen.
  void KeepGunVariant(const std::string& recordName) { f_.GPlayerGunVariant = recordName; }

  // The pending squadron-log entry and the last map distance live in RecordsVars.

  // A flight of the player's is under way (the host flies or its outcome waits), or none is.
  void SetFlightFlown(bool flown) { f_.GCampaignFlightFlown = flown ? -1 : 0; }
  // The career as a flight's evaluation worked it out on its copy of `from`, kept in one step: each
  // field the evaluation changed takes its value, every other keeps its own, so that what changed
  // it meanwhile survives.
  void KeepJudgedFlight(const PilotVars& from, const PilotVars& judged);
  // The clock has taken the advance a dossier save asked for.
  void TakeTimeAdvance() { f_.GTimeAdvancePending = 0; }
  // The campaign's hour and minute as the clock moves them.
  void SetCampaignTime(int16_t hour, int16_t minute) {
    f_.GCampaignHour = hour;
    f_.GCampaignMinute = minute;
  }
  // The clock's day counters after a move: the days since the last leave, the age of the field's
  // data, the countdown of its extra days and the field's layout.
  void KeepDayCounters(int16_t daysSinceLeave, int16_t fieldDays, int16_t fieldCountdown,
                       const std::array<int16_t, 3>& layout) {
    f_.GDaysSinceLeave = daysSinceLeave;
    f_.GFieldDataAge = fieldDays;
    f_.GFieldExtraDays = fieldCountdown;
    for (std::size_t k = 0; k < 3; ++k) f_.GPlayerFieldData[static_cast<long>(k + 1)] = layout[k];
  }
  // A leave taken starts the count of days since the last one again.
  void LeaveTaken() { f_.GDaysSinceLeave = 0; }
  // The re-fly order ends: a new debrief starts without one, a chosen time advance ends it.
  void EndRefly() { f_.GMissionRefly = 0; }
  // The points a promotion is counted from: a new rank's at his score, a forfeited mission's lower.
  void PromotedAtScore() { f_.GPointsAtLastPromotion = f_.GPilotPoints; }
  void SetPointsAtLastPromotion(int16_t points) { f_.GPointsAtLastPromotion = points; }
  // The player's wound is over (his return, or the campaign left).
  void ClearWound() { f_.GPlayerWounded = 0; }
  // The squadron's typical complement as the day's check steps it.
  void KeepTotalComplement(int16_t complement) { f_.GSquadTotalComplementStore = complement; }
  // The mission type of a flight judged after a restart, kept with the flight.
  void RestoreMissionType(const std::string& type) { f_.GMissionType = type; }

  SquadronStores Stores() const {
    return {f_.GSquadronFuelStock,    f_.GSquadronAmmoStock,      f_.GSquadronSparesPct,
            f_.GImprovedLewisNoticed, f_.GImprovedVickersNoticed, f_.GImprovedVickers2Noticed};
  }
  // The stores a squadron day leaves, kept in one step.
  void KeepStores(const SquadronStores& s) {
    f_.GSquadronFuelStock = s.fuel;
    f_.GSquadronAmmoStock = s.rounds;
    f_.GSquadronSparesPct = s.sparesPct;
    f_.GImprovedLewisNoticed = s.lewisTold;
    f_.GImprovedVickersNoticed = s.vickersTold;
    f_.GImprovedVickers2Noticed = s.vickers2Told;
  }
  // Equal when every variable is (a test shows that a step which failed left them as they were).
  bool operator==(const PilotVars&) const = default;

 private:
  friend class records::PilotStats;
  friend class records::FlightCareerHandOver;
  friend class records::PlayerFateHandOver;
  friend class records::TransferAnswerHandOver;
  friend class FlightLogTarget;
  friend class PlannedDayHandOver;
  friend class FlightUnitHandOver;
  friend class PlayerMachineHandOver;
  friend class CareerClaimsHandOver;
  friend struct PilotByHand;
  PilotFields f_;
};

// The flight log's text of a target's kind: " Target Type: Front Sector ", " Target Type: N/A ".
inline std::string FlightLogTypeText(const std::string& word) { return " Target Type: " + word + " "; }

// The one way another subsystem leaves the planned mission's target for the flight log: the mission
// world's script target look-up names the player's target through it.
class FlightLogTarget {
 public:
  explicit FlightLogTarget(PilotVars& vars) : vars_(vars) {}
  // A target of no known kind leaves the log's type text empty, not the last flight's.
  void HandOver(const std::string& name, const std::string& lat, const std::string& lon) {
    vars_.f_.GMissionTargetName = name;
    vars_.f_.GFlightTargetLat = lat;
    vars_.f_.GFlightTargetLon = lon;
    vars_.f_.GFlightTargetType.clear();
  }
  // The kind of the target just handed over, as the log's type text shows it.
  void Type(const std::string& word) { vars_.f_.GFlightTargetType = FlightLogTypeText(word); }
  // The target's name alone (the mission planner's transfer flight and its script target).
  void Name(const std::string& name) {
    vars_.f_.GMissionTargetName = name;
    vars_.f_.GFlightTargetType.clear();
  }
  // The ID of the target taken, which the dossier keeps for a re-flight.
  void LastTargetId(const std::string& id) { vars_.f_.GLastTargetName = id; }
  // The target's position texts for a reading, which mends a decimal comma in place.
  records::PositionTexts PositionRead() { return {vars_.f_.GFlightTargetLat, vars_.f_.GFlightTargetLon}; }

 private:
  PilotVars& vars_;
};

// The one way the mission planner leaves the day's mission type, the end of a re-flight and a
// script's start time in the pilot's state.
class PlannedDayHandOver {
 public:
  explicit PlannedDayHandOver(PilotVars& vars) : vars_(vars) {}
  void MissionType(const std::string& type) { vars_.f_.GMissionType = type; }
  void EndRefly() { vars_.EndRefly(); }
  void StartHour(int16_t hour) { vars_.f_.GCampaignHour = hour; }
  void StartMinute(int16_t minute) { vars_.f_.GCampaignMinute = minute; }

 private:
  PilotVars& vars_;
};

// The one way the duty roster names the German flight's unit (GFlightUnitName "Schwarm" or "Kette"
// by the day's flight sizes), which the dossier keeps.
class FlightUnitHandOver {
 public:
  explicit FlightUnitHandOver(PilotVars& vars) : vars_(vars) {}
  void Name(const std::string& unit) { vars_.f_.GFlightUnitName = unit; }

 private:
  PilotVars& vars_;
};

// The one way the squadron procedures bring the player's own machine choice in line with the
// squadron's slots: the slot he chose and its machine (GPlayerChosenSlot, GPlayerChosenSlotCraft),
// the machine he flew last (GPlayerCraftPrevious), and a new machine's skin reset (GPlayerCustomSkin
// "Spare", GPlayerCraftSaved the new machine).
class PlayerMachineHandOver {
 public:
  explicit PlayerMachineHandOver(PilotVars& vars) : vars_(vars) {}
  void ChosenSlot(int16_t slot) { vars_.f_.GPlayerChosenSlot = slot; }
  void ChosenSlotCraft(const std::string& craft) { vars_.f_.GPlayerChosenSlotCraft = craft; }
  void PreviousCraft(const std::string& craft) { vars_.f_.GPlayerCraftPrevious = craft; }
  void NewMachine(const std::string& craft) {
    vars_.f_.GPlayerCustomSkin = "Spare";
    vars_.f_.GPlayerCraftSaved = craft;
  }

 private:
  PilotVars& vars_;
};

// One claim line as the player filed it, for the claims log that the dossier save writes.
struct FiledClaimLine {
  std::string craft;
  std::string circumstances;
  int16_t score = 100;
  std::string truncated;  // the claimed model as the log keeps it
};

// What the home office's judging of the pending claims credits to the career.
struct ClaimsCredit {
  int16_t victories = 0;       // the confirmed victories with the judged ones
  int16_t skill = 0;           // the skill level with them
  int16_t confirmedLines = 0;  // the log lines confirmed (GClaimConfirmCount)
};

// The one way the evaluation leaves the player's claims in the career: the claims a flight filed
// (pending and made counts, the lines for the claims log, the first day of their wait), the home
// office's credit, the wait and the settling of the pending claims.
class CareerClaimsHandOver {
 public:
  explicit CareerClaimsHandOver(PilotVars& vars) : vars_(vars) {}
  void FileFlightClaims(int16_t victories, const std::vector<FiledClaimLine>& lines) {
    vars_.f_.GClaimsPending = Clamp(vars_.f_.GClaimsPending + victories);
    vars_.f_.GClaimsMade = Clamp(vars_.f_.GClaimsMade + victories);
    const long count = std::min<long>(static_cast<long>(lines.size()), PilotVars::kClaimLines);
    for (long n = 1; n <= count; ++n) {
      const FiledClaimLine& claim = lines[static_cast<std::size_t>(n - 1)];
      vars_.f_.GClaimEnemyCraft[n] = claim.craft;
      vars_.f_.GClaimCircumstances[n] = claim.circumstances;
      vars_.f_.GClaimScore[n] = claim.score;
      vars_.f_.GClaimCraftTruncated[n] = claim.truncated;
    }
    vars_.f_.GClaimLinesCount = static_cast<int16_t>(count);
    vars_.f_.GClaimsThisFlight = static_cast<int16_t>(count);
  }
  // A form's claims start their wait at its first day.
  void StartWait() {
    if (vars_.f_.GClaimsWaitDays == 0) vars_.f_.GClaimsWaitDays = 1;
  }
  void WaitDays(int16_t days) { vars_.f_.GClaimsWaitDays = days; }
  void Credit(const ClaimsCredit& credit) {
    vars_.f_.GConfirmedVictories = credit.victories;
    vars_.f_.GPlayerSkillLevel = credit.skill;
    vars_.f_.GClaimConfirmCount = credit.confirmedLines;
  }
  void Settle() { vars_.f_.GClaimsPending = 0; }

 private:
  static int16_t Clamp(long v) { return static_cast<int16_t>(std::clamp(v, 0L, 32767L)); }
  PilotVars& vars_;
};

// The one way the menu's entries start a mode with no campaign flight flown yet
// (GCampaignFlightFlown 0).
class FlightFlownReset {
 public:
  explicit FlightFlownReset(PilotVars& vars) : vars_(vars) {}
  void Clear() { vars_.SetFlightFlown(false); }

 private:
  PilotVars& vars_;
};

}  // namespace drav
