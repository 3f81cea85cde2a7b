#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "manager/records/LatLonText.h"
#include "platform/runtime/VbArray.h"

namespace drav {

// Program-wide variables of the squadron and pilot records (pilot dossier, squadron state). The
// campaign's squadron procedures (manager/campaign) compute them for the date and are their only
// writers besides the records themselves (the dossier load restores them, the member records
// unpack into them); other subsystems leave values here through the hand-overs below.
// The player's identity texts that every subsystem shows (GPlayerNation, GPlayerRank,
// GPlayerFirstName, GPlayerLastName) live in ShellVars, because the shell's readers need them.
//
// Arrays indexed by slot (1 to 3), ace (1 to 10), loadout position or roster number (1 to 16) keep
// the program's 1-based numbering: entry 0 is never used. Flags are -1 (true) and 0 (false).

// `GPilotStatus` once the squadron's records have run out: the career is over.
inline constexpr const char* kCareerEndStatus = "Career End";

struct PlayerCraftRecord;
// The squadron a new career starts in, as the squadron finder chose it from its history.
struct SquadronChoice {
  std::string squadron, role, homeField, airbase, region, emblem, displayName, quality;
};

struct SquadronStateVars;
struct SquadronByHand;
struct PilotVars;
struct AppContext;
class RosterVars;
class RunLog;
class EvaluationVars;
namespace records {
class SquadronHub;
class DutyRoster;
struct CraftAccountingCall;
bool CheckCraftAssignments(SquadronStateVars& s, PilotVars& career, SquadronHub& hub, DutyRoster& roster,
                           const std::function<void()>& showPlayerCraft);
void Checkdate(SquadronStateVars& s);
bool SquadronCraftAccounting(SquadronStateVars& s, EvaluationVars& judged, RunLog& log,
                             const CraftAccountingCall& call);
bool RestoreFlownRoster(const std::string& text, RosterVars& roster, SquadronStateVars& squadron,
                        PilotVars& pilot);
class PilotStats;
class Collation;
class PlayerFateHandOver;
class TransferAnswerHandOver;
class CheckDatesHandOver;
class SquadronRecordHandOver;
class LookupResultsHandOver;
class SquadronPositionsRead;
class OpsFrequencyHandOver;
}  // namespace records
namespace campaign {
class TransferRequestStore;
struct SquadronDayState;
struct SquadronDayHooks;
void SquadronDailyOperations(AppContext& ctx, const SquadronDayState& state, const SquadronDayHooks& hooks);
}  // namespace campaign

// The squadron state's fields: everyone reads them through SquadronStateVars::Squadron(); the
// records' and the squadron procedures' code (the friends below) writes them, and every other
// subsystem changes them through the named operations and hand-overs.
struct SquadronStateFields {
  template <class T, std::size_t N>
  using Arr = std::array<T, N + 1>;  // 1-based, N entries
  using Text = std::string;

  // --- Pilot and campaign values that the dossier load sets and the squadron load reads.
  Text GPlayerSquadron;
  Text GPlayerRole;  // "Fighter", "Bomber", "Recce", "GroundAttack"
  int16_t GPlayerRankNum = 0;
  int16_t GCampaignPilotID = 0;
  Text GPilotStatus;
  Text GPilotRoleTitle;
  Text GCommanderTitle;
  int16_t GPilotInTraining = 0;
  int16_t GMissionsFlown = 0;
  Text GTransferRequestState;
  Text GTransferTargetSquadron;
  int16_t GTransferWaitDays = 0;
  Text GTransferResult;
  int16_t GPlayerDied = 0;
  int16_t GPlayerCaptured = 0;

  // Rank list of the player's service and its two slot break points (the rank reader fills them):
  // GRankBreakSlot1 is the lowest rank number that flies slot 1, GRankBreakSlot2 the lowest that
  // flies slot 2.
  static constexpr std::size_t kMaxRanks = 20;
  Arr<Text, kMaxRanks> GPilotRankNames{};
  int16_t GPilotRankCount = 0;
  int16_t GRankBreakSlot1 = 0;
  int16_t GRankBreakSlot2 = 0;

  // --- Flags of other subsystems that the load reads or clears.
  int16_t GTransferJustApproved = 0;
  int16_t GForceNewMachineMessage = 0;
  int16_t GWelcomeNewSquadron = 0;
  int16_t GResponseYes = 0;
  std::array<int16_t, 2> GHistoricalOps{-1, 0};  // first entry: operations follow history
  int16_t GFlightAltByOption = 0;
  int16_t GCampaignAirActivity = 5;  // 1 to 10
  int16_t GAllAcesOn = -1;
  int16_t GWingmanOn = 0;
  int16_t GSoundsOn = 0;
  int16_t GAIAltitudeSafetyFighter = 0;   // percent
  int16_t GAIAltitudeSafetyOther = 0;     // percent
  int16_t GCraftCruiseSpeedModifier = 0;  // percent

  // Squadron log entry waiting for the dossier's squad log.
  int16_t GSquadLogPending = 0;
  Text GSquadLogText;
  int16_t GSquadLogPilotID = 0;

  // --- Squadron values for the date.
  Text GSquadronStatusText;
  int16_t GSquadronOperational = 0;
  int16_t GSquadronMoving = 0;
  int16_t GSquadronDeploying = 0;
  int16_t GSquadronDeparting = 0;
  int16_t GSquadronWorkingUp = 0;
  int16_t GSquadronInTraining = 0;
  int16_t GSquadronStoodDown = 0;
  int16_t GSquadronDefence = 0;
  Text GSquadronOpsFrequency;
  Text GSquadronMissionTypes;
  Text GSquadronPosture;
  Text GSquadronServiceType;
  Text GSquadronRatingText;
  Text GSquadronQuality;
  Text GSquadronSkillModifier;
  Text GSquadronNamesFile;
  Text GSquadronEmblem;
  Text GSquadronDisplayName;
  Text GPlayerRegion;
  Text GHomeField;
  Text GHomeAirbaseID;
  Text GPlayerAlliance;  // "Entente" or "CentralPowers"
  int16_t GSquadronOffensive = 0;
  int16_t GSquadronSkillLevel = 2;
  int16_t GSquadronPilotSkill = 5;
  double GSquadronReachMiles = 0;
  double GSquadronAltMinFeet = 0;
  double GSquadronAltMaxFeet = 0;
  int16_t GFlightAltMinMetres = 0;
  int16_t GFlightAltMaxMetres = 0;
  int16_t GCheckDateFromDay = 0;
  int16_t GCheckDateFromMonth = 0;
  int16_t GCheckDateFromYear = 0;
  int16_t GCheckDateToDay = 0;
  int16_t GCheckDateToMonth = 0;
  int16_t GCheckDateToYear = 0;
  int16_t GSquadronFileError = 0;
  int16_t GSquadronDataError = 0;

  // Equipment of the day.
  int16_t GRadioFitted = 0;
  int16_t GCameraFitted = 0;
  int16_t GNotebookFitted = 0;
  int16_t GCameraUnavailable = 0;
  int16_t GRadioUnavailable = 0;
  int16_t GCarryRadio = 0;
  int16_t GCarryCamera = 0;
  int16_t GCarryNotebook = 0;
  Text GEquipmentNote;

  // --- Aircraft slots (1 to 3).
  Arr<Text, 3> GSquadronCraftSlots{};
  // The machines in service and in reserve by slot, the reserve types and the machines in service
  // in all (the dossier keeps the first three).
  drav::runtime::VbArray<int16_t> GSquadronCraftCount{1, 3};
  drav::runtime::VbArray<int16_t> GSquadronReserveCount{1, 3};
  drav::runtime::VbArray<Text> GSquadronReserveSlots{1, 3};
  int16_t GSquadronCraftActive = 0;
  int16_t GSquadronCraftReserve = 0;
  // The workshop: the machines in repair (places 1 to 6) and their days left, "d;" each.
  static constexpr long kRepairListSize = 6;
  drav::runtime::VbArray<Text> GRepairCraftList{1, kRepairListSize};
  int16_t GRepairCraftCount = 0;
  Text GRepairTimers;
  // The craft assignment re-check: the player's slot or a pilot's slot changed in the workshops
  // (the player's previous slot is GPlayerEffectiveSlot).
  int16_t GPlayerSlotChanged = 0;
  int16_t GPilotSlotsChanged = 0;
  Arr<int16_t, 3> GSlotActive{};
  Arr<int16_t, 3> GSlotManned{};
  Arr<int16_t, 3> GSlotPilotsNum{};
  Arr<int16_t, 3> GSlotPilotsNumPrev{};
  Arr<int16_t, 3> GSlotNotInstalled{};
  Arr<Text, 3> GSlotCraftFriendlyName{};
  Arr<int16_t, 3> GSlotCraftScrapped{};
  Arr<Text, 3> GSquadronStateRecord{};
  Arr<Text, 3> GSlotCraftNames{};  // ace slots' base names
  int16_t GCraftNotInstalled = 0;
  // The latest to-date of the squadron's history records last read, year * 10000 + month * 100 +
  // day (0: none read): the day its career ends on once the records run out.
  int32_t GRecordsLastDay = 0;
  int16_t GCraftScrappedNum = 0;
  int16_t GSquadronSecondType = 0;
  int16_t GSquadronSecondTypeSlot = 0;
  int16_t GDualRoleSquadron = 0;

  // --- The player's machine.
  int16_t GPlayerCraftSlotNum = 0;
  int16_t GPlayerRankSlot = 0;
  int16_t GPlayerEffectiveSlot = 0;
  Text GPlayerCraft;
  Text GCraftFriendlyName;
  Text GPlayerCraftSkin;
  Text GPlayerSlotNote;
  Text GPlayerCraftSimName;
  Text GPlayerCraftSkinModel;
  Text GPlayerCraftStatus;
  int16_t GPlayerCraftAllocated = 0;
  int16_t GAllAceSlotsInvalid = 0;
  Text GAceFallbackCraft;
  Text GAceFallbackCraftModel;
  Text GAceCraftDisplayName;
  Text GAceSlotsNote;
  Text GCraftSeats;
  Text GFlightASeats;
  // The available total of the three slots is GSquadronCraftActive (dossier line 107).
  int16_t GSquadCraftReserveTotal = 0;

  // --- Aircraft records: the four request sets.
  static constexpr std::size_t kLoadoutIds = 7;  // loadout positions 3 to 9, entries 1 to 7
  static constexpr std::size_t kLoadouts = 9;    // loadout positions 1 to 9
  using LoadoutIds = Arr<int16_t, kLoadoutIds>;
  using LoadoutNames = Arr<Text, kLoadouts>;

  Text GSquadronRole;  // role of the player's aircraft
  double GPlayerCraftSpeed = 0;
  double GPlayerCraftRange = 0;
  double GPlayerCraftCeiling = 0;
  int16_t GPlayerCraftCruiseSpeed = 0;
  int16_t GPlayerCraftStallSpeed = 0;
  int16_t GPlayerCraftAltitudeMetres = 0;
  int16_t GPlayerCraftGroundAttack = 0;
  int16_t GPlayerCraftField6B = 0;
  int16_t GPlayerCraftLoadoutA = 0;
  int16_t GPlayerCraftLoadoutB = 0;
  LoadoutIds GCraftLoadoutIds{};
  LoadoutNames GCraftLoadouts{};
  Arr<int16_t, kLoadouts> GCraftLoadoutHasModel{};  // by payload number 1 to 9
  Text GPlayerCraftEngineType;
  Text GPlayerCraftField7;
  int16_t GCraftTypeAIOnly = 0;
  int16_t GCraftTypeUsable = 0;

  Arr<Text, 3> GSlotCraftRole{};
  Arr<int16_t, 3> GSlotCraftGroundAttack{};
  Arr<int16_t, 3> GSlotCraftLoadoutA{};
  Arr<int16_t, 3> GSlotCraftLoadoutB{};
  Arr<LoadoutIds, 3> GSlotCraftLoadoutIds{};
  Arr<LoadoutNames, 3> GSlotCraftLoadouts{};

  Arr<Text, 3> GAceSlotCraftFriendlyName{};
  Arr<double, 3> GAceSlotCraftSpeed{};
  Arr<double, 3> GAceSlotCraftRange{};
  Arr<double, 3> GAceSlotCraftCeiling{};
  Arr<Text, 3> GAceSlotCraftRole{};
  Arr<int16_t, 3> GAceSlotCraftAltitudeMetres{};
  Arr<int16_t, 3> GAceSlotCraftGroundAttack{};
  Arr<int16_t, 3> GAceSlotCraftField6B{};
  Arr<int16_t, 3> GAceSlotCraftLoadoutA{};
  Arr<int16_t, 3> GAceSlotCraftLoadoutB{};
  Arr<LoadoutIds, 3> GAceSlotCraftLoadoutIds{};
  Arr<LoadoutNames, 3> GAceSlotCraftLoadouts{};

  double GSpecificAceCraftSpeed = 0;
  double GSpecificAceCraftRange = 0;
  double GSpecificAceCraftCeiling = 0;
  Text GSpecificAceCraftRole;
  int16_t GSpecificAceCraftAltitudeMetres = 0;
  int16_t GSpecificAceCraftGroundAttack = 0;
  int16_t GSpecificAceCraftField6B = 0;
  int16_t GSpecificAceCraftLoadoutA = 0;
  int16_t GSpecificAceCraftLoadoutB = 0;
  LoadoutIds GSpecificAceCraftLoadoutIds{};
  LoadoutNames GSpecificAceCraftLoadouts{};

  // Home field.
  Text GCoordLat;
  Text GCoordLon;
  Text GFieldSpawn3Lat;
  Text GFieldSpawn3Lon;
  Text GFieldSpawn2Lat;
  Text GFieldSpawn2Lon;

  // --- Aces (1 to 10).
  static constexpr std::size_t kMaxAces = 10;
  Arr<Text, kMaxAces> GSquadAceNumbers{};
  Arr<Text, kMaxAces> GSquadAceNames{};
  Arr<Text, kMaxAces> GSquadAceLastNames{};
  Arr<Text, kMaxAces> GSquadAceRank{};
  Arr<Text, kMaxAces> GSquadAceRankNum{};
  Arr<Text, kMaxAces> GSquadAceStatus{};
  Arr<int16_t, kMaxAces> GSquadAceOwnCraft{};
  Arr<Text, kMaxAces> GSquadAceCraftModel{};
  Arr<Text, kMaxAces> GSquadAceCraftName{};
  Arr<double, kMaxAces> GSquadAceCraftSpeed{};
  Arr<double, kMaxAces> GSquadAceCraftRange{};
  Arr<double, kMaxAces> GSquadAceCraftCeiling{};
  Arr<Text, kMaxAces> GSquadAceCraftRole{};
  Arr<int16_t, kMaxAces> GSquadAceCraftAltitudeMetres{};
  Arr<int16_t, kMaxAces> GSquadAceCraftGroundAttack{};
  Arr<int16_t, kMaxAces> GSquadAceCraftField6B{};
  Arr<int16_t, kMaxAces> GSquadAceCraftLoadoutA{};
  Arr<int16_t, kMaxAces> GSquadAceCraftLoadoutB{};
  Arr<LoadoutIds, kMaxAces> GSquadAceCraftLoadoutIds{};
  Arr<LoadoutNames, kMaxAces> GSquadAceCraftLoadouts{};
  Arr<Text, kMaxAces> GSquadAceCraftSkin{};
  Arr<int16_t, kMaxAces> GSquadAceInService{};
  int16_t GSquadAcesNum = 0;
  int16_t GSquadAcesActiveNum = 0;
  Text GAceRankName;
  int16_t GAceRankNum = 0;
  Text GAceCraftName;
  Text GAceCraftModel;
  Text GAceCraftSkin;

  // --- Stock of machines.
  Arr<int16_t, 3> GSlotCraftCount{};
  Arr<int16_t, 3> GSlotCraftReserveCount{};
  Arr<int16_t, 3> GAceSlotCraftCount{};
  Arr<int16_t, 3> GSlotCraftInRepair{};
  Arr<int16_t, 3> GSlotCraftOnOrder{};
  Arr<Text, kMaxAces> GOtherAceCraftModel{};
  Arr<Text, kMaxAces> GOtherAceCraftName{};
  Arr<int16_t, kMaxAces> GOtherAceCraftCount{};
  int16_t GOtherAceCraftNum = 0;
  int16_t GPilotsGroundedNum = 0;

  // --- Roster (1 to 16). Medal k of airman n is at entry (k - 1) * 16 + n.
  static constexpr std::size_t kMaxAirmen = 16;
  static constexpr std::size_t kMedals = 6;
  // -1 while the pilot is with the squadron: the dossier load derives it from the status, each
  // roster build again.
  drav::runtime::VbArray<int16_t> GSquadPilotOnStrength{1, static_cast<long>(kMaxAirmen)};
  Arr<Text, kMaxAirmen> GSquadPilotRecords{};
  Arr<Text, kMaxAirmen> GSquadObserverRecords{};
  int16_t GSquadronPilotsNum = 0;
  int16_t GSquadronObserversNum = 0;
  int16_t GWingmanSquadIndex = 0;
  int16_t GPlayerObserverIndex = 0;

  Arr<Text, kMaxAirmen> GSquadPilotRank{};
  Arr<Text, kMaxAirmen> GSquadPilotFirstName{};
  Arr<Text, kMaxAirmen> GSquadPilotLastName{};
  Arr<int16_t, kMaxAirmen> GSquadPilotClaims{};
  Arr<int16_t, kMaxAirmen> GSquadPilotKills{};
  Arr<Text, kMaxAirmen> GSquadPilotStatus{};
  Arr<int16_t, kMaxAirmen> GSquadPilotRecoveryDays{};
  Arr<int16_t, kMaxAirmen> GSquadPilotReturnDays{};
  Arr<int16_t, kMaxAirmen> GSquadPilotLeaveDays{};
  Arr<int16_t, kMaxAirmen> GSquadPilotReplacementDays{};
  Arr<int16_t, kMaxAirmen> GSquadPilotCraftRepairDays{};
  Arr<int16_t, kMaxAirmen> GSquadPilotRankNum{};
  Arr<int16_t, kMaxAirmen> GSquadPilotPoints{};
  Arr<int16_t, kMaxAirmen> GSquadPilotPointsAtPromotion{};
  Arr<int16_t, kMaxAirmen> GSquadPilotMorale{};
  Arr<int16_t, kMaxAirmen> GSquadPilotSkill{};
  Arr<Text, kMaxAirmen> GSquadPilotBirthDay{};
  Arr<Text, kMaxAirmen> GSquadPilotBirthMonth{};
  Arr<Text, kMaxAirmen> GSquadPilotBirthYear{};
  Arr<Text, kMaxAirmen> GSquadPilotBio{};
  Arr<int16_t, kMaxAirmen> GSquadPilotPhotoNum{};
  Arr<int16_t, kMaxAirmen> GSquadPilotMissions{};
  Arr<double, kMaxAirmen> GSquadPilotFlyingMinutes{};
  Arr<int16_t, kMaxAirmen> GSquadPilotMedalsNum{};
  Arr<Text, kMaxAirmen> GSquadPilotEnlistDate{};
  Arr<Text, kMaxAirmen> GSquadPilotBirthPlace{};
  Arr<int16_t, kMaxAirmen> GSquadPilotMoraleUp{};
  Arr<int16_t, kMaxAirmen> GSquadPilotMoraleDown{};
  Arr<Text, kMedals * kMaxAirmen> GSquadPilotMedals{};
  Arr<int16_t, kMaxAirmen> GSquadPilotCraftSlotNum{};
  Arr<Text, kMaxAirmen> GSquadPilotCraftName{};
  Arr<Text, kMaxAirmen> GSquadPilotCraftSlot{};
  Arr<Text, kMaxAirmen> GSquadPilotDefaultSlot{};
  Arr<int16_t, kMaxAirmen> GSquadPilotCraftSlotPrev{};
  Arr<Text, kMaxAirmen> GSquadPilotCraftStatus{};
  Arr<int16_t, kMaxAirmen> GSquadPilotCraftAllocated{};
  int16_t GActivePilotsNum = 0;
  Arr<int16_t, kMaxAirmen> GActivePilotList{};

  Arr<Text, kMaxAirmen> GSquadObserverRank{};
  Arr<Text, kMaxAirmen> GSquadObserverFirstName{};
  Arr<Text, kMaxAirmen> GSquadObserverLastName{};
  Arr<int16_t, kMaxAirmen> GSquadObserverClaims{};
  Arr<int16_t, kMaxAirmen> GSquadObserverKills{};
  Arr<Text, kMaxAirmen> GSquadObserverStatus{};
  Arr<int16_t, kMaxAirmen> GSquadObserverHospitalDays{};
  Arr<int16_t, kMaxAirmen> GSquadObserverEvadeDays{};
  Arr<int16_t, kMaxAirmen> GSquadObserverLeaveDays{};
  Arr<int16_t, kMaxAirmen> GSquadObserverReplacementDays{};
  Arr<int16_t, kMaxAirmen> GSquadObserverField10{};
  Arr<int16_t, kMaxAirmen> GSquadObserverRankNum{};
  Arr<int16_t, kMaxAirmen> GSquadObserverPoints{};
  Arr<int16_t, kMaxAirmen> GSquadObserverPromotionPoints{};
  Arr<int16_t, kMaxAirmen> GSquadObserverMorale{};
  Arr<int16_t, kMaxAirmen> GSquadObserverSkill{};
  Arr<Text, kMaxAirmen> GSquadObserverBirthDay{};
  Arr<Text, kMaxAirmen> GSquadObserverBirthMonth{};
  Arr<Text, kMaxAirmen> GSquadObserverBirthYear{};
  Arr<Text, kMaxAirmen> GSquadObserverBio{};
  Arr<int16_t, kMaxAirmen> GSquadObserverPhotoNum{};
  Arr<int16_t, kMaxAirmen> GSquadObserverMissions{};
  Arr<double, kMaxAirmen> GSquadObserverFlyingMinutes{};
  Arr<int16_t, kMaxAirmen> GSquadObserverMedalsNum{};
  Arr<Text, kMaxAirmen> GSquadObserverEnlistDate{};
  Arr<Text, kMaxAirmen> GSquadObserverBirthPlace{};
  Arr<Text, kMedals * kMaxAirmen> GSquadObserverMedals{};
  int16_t GActiveObserversNum = 0;
  Arr<int16_t, kMaxAirmen> GActiveObserverList{};

  // --- Operating area.
  int16_t GFrontDistanceMiles = 0;
  Text GCentreOfOperationsLat;
  Text GCentreOfOperationsLon;
  int16_t GSquadronPatrolRange = 0;
  int16_t GRegionalRadius = 0;
  int16_t GLandingWaypointAlt = 0;
  int16_t GNearestFrontIndex = 0;
  Text GNearestFrontLat;
  Text GNearestFrontLon;
  int16_t GNearestFrontMiles = 0;

  // Gun variants in force for the date.
  int16_t GLewisRof9 = -1;
  int16_t GLewisRof12 = 0;
  int16_t GVickersRof6 = -1;
  int16_t GGunRofVariantA = 0;
  int16_t GGunRofVariantB = 0;
  int16_t GSpandau1916 = -1;
  int16_t GSpandau1917 = 0;

  // Airman k's next medal, in his next of the kMedals places.
  void AwardAirmanMedal(int k, const Text& medal) {
    const int16_t n = ++GSquadPilotMedalsNum[static_cast<std::size_t>(k)];
    GSquadPilotMedals[static_cast<std::size_t>(n - 1) * kMaxAirmen + static_cast<std::size_t>(k)] = medal;
  }
  // Equal when every variable is (a test shows that a step which failed left them as they were).
  bool operator==(const SquadronStateFields&) const = default;
};

struct SquadronStateVars : private SquadronStateFields {
 public:
  template <class T, std::size_t N>
  using Arr = SquadronStateFields::Arr<T, N>;
  using Text = SquadronStateFields::Text;
  using LoadoutIds = SquadronStateFields::LoadoutIds;
  using LoadoutNames = SquadronStateFields::LoadoutNames;
  using SquadronStateFields::kLoadoutIds;
  using SquadronStateFields::kLoadouts;
  using SquadronStateFields::kMaxAces;
  using SquadronStateFields::kMaxAirmen;
  using SquadronStateFields::kMaxRanks;
  using SquadronStateFields::kMedals;
  using SquadronStateFields::kRepairListSize;

  const SquadronStateFields& Squadron() const { return *this; }
  using SquadronStateFields::AwardAirmanMedal;

  // The active pilot (0: none).
  void MakeActivePilot(int16_t pilot) { GCampaignPilotID = pilot; }
  // A new career's squadron (an empty role keeps the one held) and how the pilot goes to it:
  // through training or not, his machine not yet found missing, and at the first step of his rank
  // when the squadron's record names the rank.
  void EnlistIn(const SquadronChoice& c, bool training, bool ranked) {
    GPlayerSquadron = c.squadron;
    if (!c.role.empty()) GPlayerRole = c.role;
    GHomeField = c.homeField;
    GHomeAirbaseID = c.airbase;
    GPlayerRegion = c.region;
    GSquadronEmblem = c.emblem;
    GSquadronDisplayName = c.displayName;
    GSquadronQuality = c.quality;
    GPilotInTraining = training ? -1 : 0;
    GCraftNotInstalled = 0;
    if (ranked) GPlayerRankNum = 1;
  }
  // The gameplay choice of the campaign's air activity, which sizes the operating area.
  void SetCampaignAirActivity(int16_t level) { GCampaignAirActivity = level; }
  void SetWingmanOn(int16_t on) { GWingmanOn = on; }
  // The gameplay choice of operations that follow history.
  void FollowHistoricalOps(bool follow = true) { GHistoricalOps[0] = follow ? -1 : 0; }
  void SetAllAcesOn(int16_t on) { GAllAcesOn = on; }
  void SetSoundsOn(int16_t on) { GSoundsOn = on; }
  // The AI flights' factors of the manager INI file, in percent.
  void SetAIFlightFactors(int16_t cruiseSpeedModifier, int16_t altitudeSafetyFighter,
                          int16_t altitudeSafetyOther) {
    GCraftCruiseSpeedModifier = cruiseSpeedModifier;
    GAIAltitudeSafetyFighter = altitudeSafetyFighter;
    GAIAltitudeSafetyOther = altitudeSafetyOther;
  }
  // The squadron values a dossier save writes from the squadron reader, set to a newly active
  // pilot's own from his dossier: until his squadron is read they would still be the last pilot's.
  void SquadronOfDossier(const Text& emblem, const Text& displayName, const Text& craftName,
                         const Text& homeField, const Text& region) {
    GSquadronEmblem = emblem;
    GSquadronDisplayName = displayName;
    GCraftFriendlyName = craftName;
    GHomeField = homeField;
    GPlayerRegion = region;
  }
  // The gameplay choice of a fixed flight altitude band, which the squadron's record then leaves
  // as it is.
  void SetFlightAltitudeBand(int16_t maxMetres, int16_t minMetres) {
    GFlightAltMaxMetres = maxMetres;
    GFlightAltMinMetres = minMetres;
    GFlightAltByOption = -1;
  }
  // The gameplay choice of the squadron's own altitude band; the band stays until the next read.
  void FollowHistoricalAltitude() { GFlightAltByOption = 0; }
  // What the player's machine carries besides its guns (flags -1/0).
  void ChooseCarried(int16_t radio, int16_t camera, int16_t notebook) {
    GCarryRadio = radio;
    GCarryCamera = camera;
    GCarryNotebook = notebook;
  }
  void PlayerSlotChangedInWorkshops() { GPlayerSlotChanged = -1; }
  // The workshops are entered afresh: nothing changed there yet.
  void NoSlotChanges() {
    GPlayerSlotChanged = 0;
    GPilotSlotsChanged = 0;
  }
  // A roster rebuild with no squadron read before it (a day of an activity summary) counts each
  // slot's pilots afresh; the last counts become the previous day's.
  void StartSlotPilotCounts() {
    for (std::size_t k = 1; k <= 3; ++k) {
      GSlotPilotsNumPrev[k] = GSlotPilotsNum[k];
      GSlotPilotsNum[k] = 0;
    }
  }
  void SetCraftNotInstalled(bool notInstalled) { GCraftNotInstalled = notInstalled ? -1 : 0; }
  // Leaving the briefing forgets the squadron's load failures (machine not installed, bad data).
  void ForgetSquadronLoadErrors() { GCraftNotInstalled = GSquadronDataError = 0; }
  // The squadron's three aircraft slots by their type names (entry 0 unused).
  void SetCraftSlots(const Arr<Text, 3>& names) {
    for (std::size_t k = 1; k <= 3; ++k) GSquadronCraftSlots[k] = names[k];
  }
  // The player's machine cannot be flown yet: no machine and no slot state.
  void NoPlayerCraft() {
    GPlayerCraft.clear();
    for (std::size_t k = 1; k <= 3; ++k) {
      GSquadronStateRecord[k].clear();
      GSlotCraftNames[k].clear();
    }
  }
  // An enlistment left unfinished leaves no machine, no slot state and no missing-machine flag.
  void DropEnlistmentCraft() {
    GCraftNotInstalled = 0;
    NoPlayerCraft();
  }
  // A change of the active pilot empties the squadron's aircraft state, the slots' types too.
  void EmptyAircraftState() {
    NoPlayerCraft();
    for (std::size_t k = 1; k <= 3; ++k) GSquadronCraftSlots[k].clear();
  }
  // The player's machine as the lists show it (its display name), and as the host knows it.
  void ChooseCraft(const Text& friendlyName) { GCraftFriendlyName = friendlyName; }
  void SetPlayerCraft(const Text& craft) { GPlayerCraft = craft; }
  // A machine accepted for a scenario flight: its seats follow its role.
  void AcceptPlayerCraft(const Text& craft) {
    GCraftSeats =
        GSquadronRole == "Reconnaissance" || GSquadronRole == "Bomber" ? "Two Seater" : "Single Seater";
    GPlayerCraft = craft;
  }
  // The player's machine as a craft look-up finds it: its ceiling, its two special loadouts and its
  // engine kind ("Inline" or "Rotary", which picks the flight's intro sounds).
  void TakeCraftLookUp(double ceiling, int16_t loadoutA, int16_t loadoutB, const Text& engineType) {
    GPlayerCraftCeiling = ceiling;
    GPlayerCraftLoadoutA = loadoutA;
    GPlayerCraftLoadoutB = loadoutB;
    GPlayerCraftEngineType = engineType;
  }
  void KeepCraftCeiling(double ceiling) { GPlayerCraftCeiling = ceiling; }
  void KeepLoadoutA(int16_t loadoutA) { GPlayerCraftLoadoutA = loadoutA; }
  // Before a craft record is read: no loadouts beyond the standard one, no special ones.
  void ClearPlayerCraftLoadouts() {
    for (std::size_t k = 1; k < GCraftLoadouts.size(); ++k) GCraftLoadouts[k].clear();
    GCraftLoadoutIds.fill(0);
  }
  void NoSpecialLoadouts() { GPlayerCraftLoadoutA = GPlayerCraftLoadoutB = 0; }
  // A machine without an engine type is taken for a rotary.
  void DefaultEngineType() {
    if (GPlayerCraftEngineType.empty()) GPlayerCraftEngineType = "Rotary";
  }
  // A scenario flight's machine as its record in the nation's aircraft file gives it.
  void TakePlayerCraftRecord(const PlayerCraftRecord& record);
  // The slots of the first `pilots` airmen kept as their previous ones, before the allocation
  // changes them; an airman's slot allocated (0: his default).
  void KeepPilotCraftSlots(int pilots) {
    for (int j = 1; j <= pilots; ++j)
      GSquadPilotCraftSlotPrev[static_cast<std::size_t>(j)] =
          GSquadPilotCraftSlotNum[static_cast<std::size_t>(j)];
  }
  void AllocatePilotCraft(std::size_t pilot, int16_t slot) { GSquadPilotCraftSlotNum[pilot] = slot; }
  // The gun variants in force: the Lewis at 12 rounds (or 9), the Vickers' rate (6, 8 or 12), the
  // 1917 Spandau (or the 1916).
  void SetGunVariants(bool lewis12, int vickersRof, bool spandau1917) {
    GLewisRof12 = lewis12 ? -1 : 0;
    GLewisRof9 = lewis12 ? 0 : -1;
    GVickersRof6 = vickersRof == 6 ? -1 : 0;
    GGunRofVariantA = vickersRof == 8 ? -1 : 0;
    GGunRofVariantB = vickersRof == 12 ? -1 : 0;
    GSpandau1917 = spandau1917 ? -1 : 0;
    GSpandau1916 = spandau1917 ? 0 : -1;
  }
  // The variants the manager starts with, until a date's are known.
  void StartGunVariants() {
    GLewisRof9 = -1, GLewisRof12 = 0, GVickersRof6 = 0, GGunRofVariantA = -1;
    GGunRofVariantB = 0, GSpandau1917 = -1, GSpandau1916 = 0;
  }
  // The squadron's state as a flight's evaluation worked it out on its copy of `from`, kept in one
  // step: each field the evaluation changed takes its value, every other keeps its own, so that
  // what changed it meanwhile survives.
  void KeepJudgedFlight(const SquadronStateVars& from, const SquadronStateVars& judged);
  // The squadron's fields as a day's or a flight's books worked them out whole on their copy, kept
  // in one step.
  void KeepWorkedOut(SquadronStateFields worked) {
    static_cast<SquadronStateFields&>(*this) = std::move(worked);
  }
  // The pilot's career is over: no pilot is the campaign's, and his fate flags are cleared.
  void CloseCareer() {
    ClearPlayerFate();
    GCampaignPilotID = 0;
  }
  // Neither dead nor captured (the campaign is left).
  void ClearPlayerFate() { GPlayerDied = GPlayerCaptured = 0; }
  // The rank number the morning briefing's promotion check leaves.
  void SetPlayerRankNum(int16_t rankNum) { GPlayerRankNum = rankNum; }
  // An entry of the active pilot's squadron log, waiting for the dossier to append it.
  void LeaveSquadLogEntry(const std::string& text) {
    GSquadLogText = text;
    GSquadLogPending = -1;
    GSquadLogPilotID = GCampaignPilotID;
  }
  // The pilot finished flight school: he is in service with no missions flown yet.
  void CompleteTraining() {
    GPilotInTraining = 0;
    GPilotStatus = "In Service";
    GMissionsFlown = 0;
  }
  // A transfer request to `squadron` waits `waitDays` for approval.
  void AwaitTransfer(const Text& squadron, int16_t waitDays) {
    GTransferRequestState = "Requested";
    GTransferTargetSquadron = squadron;
    GTransferWaitDays = waitDays;
    GTransferResult = "Awaiting Approval";
  }
  // The dialog boxes' Yes answer (-1) or none (0).
  void SetDialogAnswer(bool yes) { GResponseYes = yes ? -1 : 0; }
  // The player's machine as its record in the installation's aircraft list classes it: flown by the
  // computer only, usable by the player (flags -1/0).
  void TakeCraftType(int16_t aiOnly, int16_t usable) {
    GCraftTypeAIOnly = aiOnly;
    GCraftTypeUsable = usable;
  }
  // No machine of a squadron looked at is installed.
  void MarkCraftNotInstalled() { GCraftNotInstalled = -1; }
  bool operator==(const SquadronStateVars&) const = default;

 private:
  friend class records::SquadronHub;
  friend class records::PilotStats;
  friend class records::Collation;
  friend class records::PlayerFateHandOver;
  friend class records::TransferAnswerHandOver;
  friend class records::CheckDatesHandOver;
  friend class records::SquadronRecordHandOver;
  friend class records::LookupResultsHandOver;
  friend class records::SquadronPositionsRead;
  friend class records::OpsFrequencyHandOver;
  friend class campaign::TransferRequestStore;
  friend bool records::CheckCraftAssignments(SquadronStateVars& s, PilotVars& career,
                                             records::SquadronHub& hub, records::DutyRoster& roster,
                                             const std::function<void()>& showPlayerCraft);
  friend void records::Checkdate(SquadronStateVars& s);
  friend bool records::SquadronCraftAccounting(SquadronStateVars& s, EvaluationVars& judged, RunLog& log,
                                               const records::CraftAccountingCall& call);
  friend bool records::RestoreFlownRoster(const std::string& text, RosterVars& roster,
                                          SquadronStateVars& squadron, PilotVars& pilot);
  friend void campaign::SquadronDailyOperations(AppContext& ctx, const campaign::SquadronDayState& state,
                                                const campaign::SquadronDayHooks& hooks);
  // The tests' by-hand fields (tests/support/SquadronByHand.h).
  friend struct SquadronByHand;
};

struct RecordsVars : SquadronStateVars {};

// The player's machine as one record of the nation's aircraft file describes it (a scenario's).
struct PlayerCraftRecord {
  double speed = 0;
  double range = 0;
  std::string field7;
  int16_t aiOnly = 0;  // -1: a craft only the computer flies
  int16_t usable = 0;
  std::string role;
  int16_t altitudeMetres = 0;
  // The special loadouts of fields 4 and 5, their names at loadout positions 1 and 2.
  std::optional<int16_t> loadoutA, loadoutB;
  int16_t groundAttack = 0;
  int16_t field6B = 0;
  std::string engineType;
  int16_t cruiseSpeed = 0;
  int16_t stallSpeed = 0;
  SquadronStateVars::LoadoutIds loadoutIds{};
  SquadronStateVars::LoadoutNames loadouts{};
};

}  // namespace drav

namespace drav::records {

// The from and to dates of a squadron history record.
struct CheckDates {
  int16_t fromDay = 0, fromMonth = 0, fromYear = 0;
  int16_t toDay = 0, toMonth = 0, toYear = 0;
};

// The one way another subsystem leaves a history record's checked dates in GCheckDateFrom* and
// GCheckDateTo* (the mission world's script squadron look-up does).
class CheckDatesHandOver {
 public:
  explicit CheckDatesHandOver(SquadronStateVars& vars) : vars_(vars) {}
  void HandOver(const CheckDates& d) {
    vars_.GCheckDateFromDay = d.fromDay;
    vars_.GCheckDateFromMonth = d.fromMonth;
    vars_.GCheckDateFromYear = d.fromYear;
    vars_.GCheckDateToDay = d.toDay;
    vars_.GCheckDateToMonth = d.toMonth;
    vars_.GCheckDateToYear = d.toYear;
  }

 private:
  SquadronStateVars& vars_;
};

// The one way the enlistment's readers leave the chosen squadron's period record in the squadron
// state: the squadron, its aircraft, its aces and the pilots left beside them.
class SquadronRecordHandOver {
 public:
  explicit SquadronRecordHandOver(SquadronStateVars& vars) : vars_(vars) {}
  void Squadron(const std::string& homeField, const std::string& airbase, const std::string& region,
                const std::string& displayName, const std::string& quality) {
    vars_.GHomeField = homeField;
    vars_.GHomeAirbaseID = airbase;
    vars_.GPlayerRegion = region;
    vars_.GSquadronDisplayName = displayName;
    vars_.GSquadronEmblem = displayName + ".bmp";
    vars_.GSquadronQuality = quality;
  }
  void Role(const std::string& role) { vars_.GPlayerRole = role; }
  void Craft(const std::string& display, const std::string& name, const std::string& skin) {
    vars_.GCraftFriendlyName = display;
    vars_.GPlayerCraft = name;
    vars_.GPlayerCraftSkin = skin;
  }
  void SimName(const std::string& simName) { vars_.GPlayerCraftSimName = simName; }
  // The aircraft cannot be flown yet.
  void NoCraft() { vars_.NoPlayerCraft(); }
  void Ace(std::size_t k, const std::string& name, const std::string& status) {
    vars_.GSquadAceNames[k] = name;
    vars_.GSquadAceStatus[k] = status;
  }
  void AcesInService(int16_t n) { vars_.GSquadAcesNum = n; }
  void PilotsLeft(int16_t n) { vars_.GSquadronPilotsNum = n; }

 private:
  SquadronStateVars& vars_;
};

// The one way the mission planner clears the records' look-up results before it asks for them: the
// nearest front-line point (GNearestFrontIndex 0: none) and the last dialog answer.
class LookupResultsHandOver {
 public:
  explicit LookupResultsHandOver(SquadronStateVars& vars) : vars_(vars) {}
  void NoNearestFront() { vars_.GNearestFrontIndex = 0; }
  void NoDialogAnswer() { vars_.GResponseYes = 0; }

 private:
  SquadronStateVars& vars_;
};

// The one way another subsystem reads the squadron's stored position texts (the home field, its
// second spawn point, the centre of operations): a reading mends a decimal comma in place.
class SquadronPositionsRead {
 public:
  explicit SquadronPositionsRead(SquadronStateVars& vars) : vars_(vars) {}
  PositionTexts HomeField() { return {vars_.GCoordLat, vars_.GCoordLon}; }
  PositionTexts FieldSpawn2() { return {vars_.GFieldSpawn2Lat, vars_.GFieldSpawn2Lon}; }
  PositionTexts CentreOfOperations() { return {vars_.GCentreOfOperationsLat, vars_.GCentreOfOperationsLon}; }

 private:
  SquadronStateVars& vars_;
};

// The one way the order of battle raises the squadron's operations frequency for local battle
// support (GSquadronOpsFrequency).
class OpsFrequencyHandOver {
 public:
  explicit OpsFrequencyHandOver(SquadronStateVars& vars) : vars_(vars) {}
  void Frequency(const std::string& frequency) { vars_.GSquadronOpsFrequency = frequency; }

 private:
  SquadronStateVars& vars_;
};

}  // namespace drav::records
