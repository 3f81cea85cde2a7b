#include <algorithm>
#include <stdexcept>
#include <utility>

#include "manager/base/AppContext.h"
#include "manager/base/LineScrambler.h"
#include "manager/records/PilotStats.h"
#include "manager/records/PilotStatsDetail.h"
#include "manager/records/SquadMemberRecord.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::records {

using detail::DossierError;
using detail::DossierLineTable;
using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using drav::runtime::CDbl;
using drav::runtime::CInt;
using drav::runtime::CStr;
using drav::runtime::RoundHalfEven;
using drav::runtime::Split;
using drav::runtime::VbError;

namespace {

constexpr const char* kDossierErrorText =
    "Error In Pilot Dossier File! - Try deleting this pilot in Pilot Dossiers or all pilots in Workshops. "
    "This is "
    "probably as a result of manually editing a pilot dossier - it pays to always backup before making "
    "changes! ";

struct NationWords {
  const char* nation;
  const char* letter;
  const char* adjective;
  const char* abbrev;
  const char* observer;
  const char* flightLeader;
  const char* wingman;
  const char* airman;
  const char* flightUnit;
  const char* commander;
};

// "Schwarmführer" in Windows-1252.
constexpr NationWords kNationWords[] = {
    {"Germany", "g", "German", "Ger", "Beobachter", "Schwarmf\xFChrer", "Rottenflieger", "Flieger", "Schwarm",
     "Kommandant"},
    {"Britain", "a", "British", "Bri", "Obs/Gunner", "Flight Leader", "Wingman", "Airman", "Flight", "C.O."},
    {"France", "f", "French", "Fre", "Obs/Artilleur", "Flight Leader", "Ailier", "Aviateur", "Flight",
     "Commandant"},
    {"Belgium", "e", "Belgian", "Blg", "Obs/Artilleur", "Flight Leader", "Ailier", "Aviateur", "Flight",
     "Commandant"},
    {"USA", "u", "American", "US", "Obs/Gunner", "Flight Leader", "Wingman", "Airman", "Flight", "C.O."},
};

struct RoleTitle {
  const char* role;
  const char* german;
  const char* other;
};

constexpr RoleTitle kRoleTitles[] = {
    {"Recce", "Feldflieger", "Recon/Bomber Pilot"},
    {"GroundAttack", "Schlachtflieger", "Ground Support Pilot"},
    {"Bomber", "Kampfflieger", "Bomber Pilot"},
    {"Fighter", "Jagdflieger", "Fighter Pilot"},
    {"Escort", "Feld/Jagdflieger", "Escort/Fighter Pilot"},
    {"SelfEscort", "Feld/Jagdflieger", "Recon/Fighter Pilot"},
};

struct DefaultMedal {
  const char* nation;
  const char* medal;
};

constexpr DefaultMedal kDefaultMedals[] = {
    {"Britain", "Distinguished Service Order;Unknown"},
    {"France", "Medaille Militaire;Unknown"},
    {"Germany", "Eisernes Kreuz 2 Klasse;Unknown"},
    {"USA", "Distinguished Service Cross;Unknown"},
    {"Belgium", "Croix de Guerre;Unknown"},
};

bool IsSpare(const std::string& s) { return s == "Spare"; }
bool IsSpareOrEmpty(const std::string& s) { return s == "Spare" || s.empty(); }

}  // namespace

std::string DefaultMedalSlot(const std::string& nation) {
  for (const DefaultMedal& m : kDefaultMedals)
    if (nation == m.nation) return m.medal;
  return {};
}

namespace detail {

using G = GlobalVars;

namespace {

// Lines whose variable takes the line as it stands and gives it back at the save. Lines with
// rules of their own (nation, medals, roster, training, slots, workshop, placeholders) are
// handled beside the table, in the order of the load.
const DossierLine kDossierLines[] = {
    {2, &G::GPlayerSquadron},
    {3, &G::GPlayerRank},
    {4, &G::GPlayerFirstName, kReadOnly},
    {5, &G::GPlayerLastName, kReadOnly},
    {6, &G::GCampaignDay},
    {7, &G::GCampaignMonth},
    {8, &G::GCampaignYear},
    {9, &G::GCampaignHour},
    {10, &G::GCampaignMinute},
    {11, &G::GPilotFlyingMinutes, kWholeMinutes},
    {16, &G::GClaimsWaitDays},
    {17, &G::GConfirmedVictories},
    {18, &G::GPlayerMedalsNum},
    {28, &G::GFlightFuelPct},
    {29, &G::GFlightAmmoPct},
    {31, &G::GPlayerRole},
    {32, &G::GClaimsPending},
    {33, &G::GPlayerRankNum},
    {34, &G::GPilotStatus, kReadOnly},  // the save applies the death and capture overrides
    {36, &G::GLandingsHome},
    {37, &G::GLandingsFriendly},
    {38, &G::GForcedLandings},
    {39, &G::GShotDownCount},
    {40, &G::GWoundedCount},
    {41, &G::GLightlyWoundedCount},
    {44, &G::GGroundKills},
    {45, &G::GShipKills},
    {46, &G::GMissionsFlown},
    {47, &G::GFatalCrashes},
    {48, &G::GCraftBadlyDamaged},
    {49, &G::GCraftModeratelyDamaged},
    {50, &G::GCraftSlightlyDamaged},
    {51, &G::GLastRecoveryDays},
    {52, &G::GPilotPoints, AtMost(32000)},
    {53, &G::GCraftLost},
    {54, &G::GRoundsFired},
    {55, &G::GRoundHits},
    {56, &G::GBombsDropped},
    {57, &G::GBombHits},
    {58, &G::GRocketsFired},
    {59, &G::GRocketHits},
    {61, &G::GDeathCount},
    {62, &G::GCapturedCount},
    {80, &G::GPlayerObserverIndex},
    {82, &G::GPointsAtLastPromotion, AtMost(32000)},
    {83, &G::GDossierSquadronName, kReadOnly},  // saved from the squadron reader's display name
    {84, &G::GPlayerCraftSaved, kReadOnly},     // saved from the machine flown
    {85, &G::GPlayerCustomSkin},
    {90, &G::GClaimsMade},
    {93, &G::GTransferRequestState},
    {94, &G::GTransferTargetSquadron},
    {95, &G::GTransferWaitDays},
    {96, &G::GTransferResult},
    {97, &G::GTransferTargetQuality},
    {98, &G::GSquadTotalComplementStore},
    {99, &G::GFriendlyFireIncidents},
    {100, &G::GPlayerPhotoNum, kReadOnly},
    {102, &G::GRepairTimers},
    {103, &G::GSquadronFuelStock},
    {104, &G::GSquadronAmmoStock},
    {105, &G::GSquadronSparesPct},
    {106, &G::GSquadronObserversNum},
    {107, &G::GSquadronCraftActive},
    {108, &G::GSquadronAceCraft},
    {109, &G::GSquadronCraftReserve},
    {110, &G::GSquadronAceCraftReserve},
    {134, &G::GReflyMissionType},
    {135, &G::GReflyCounter},
    {137, &G::GLastTargetName},
    {138, &G::GReflyGapCount},
    {139, &G::GReflyRunCount},
    {140, &G::GImprovedLewisNoticed},
    {141, &G::GImprovedVickersNoticed},
    {142, &G::GImprovedVickers2Noticed},
    {149, &G::GDaysSinceLeave},
    {150, &G::GPlayerSkillLevel},
    {151, &G::GPlayerChosenSlot},
    {152, &G::GPlayerChosenSlotCraft},
    {153, &G::GFieldDataAge},
    {157, &G::GFieldExtraDays},
    {159, &G::GReconPhotos},
    {160, &G::GRadioMessagesSent},
};

}  // namespace

std::span<const DossierLine> DossierLineTable() { return kDossierLines; }

}  // namespace detail

std::string PilotStats::DossierPath(int pilotId) const {
  return ctx_.g.GCampaignDataPath + "Pilots\\Pilot" + std::to_string(pilotId) + "Dossier.txt";
}

std::string PilotStats::PilotFilePath(int pilotId, const char* suffix) const {
  return ctx_.g.GCampaignDataPath + "Pilots\\Pilot" + std::to_string(pilotId) + suffix;
}

PilotStats::PilotStats(AppContext& ctx, PilotStatsNeighbours& neighbours)
    : ctx_(ctx), neighbours_(neighbours) {}

// Reads lines 0..lastLine (or as many as line 0 announces when lastLine is negative) into
// PilotDossierLines, unscrambling each with the file's key.
void PilotStats::LoadDossierLines(const std::string& path, int pilotId, long lastLine, long& count) {
  auto file = ctx_.files.ReadLines(path);
  if (!file.Ok()) throw DossierError(file.status.Message());
  const std::vector<std::string>& raw = file.value;

  ScramblerState scrambler;
  scrambler.Prepare(ctx_.g.GScramblerKeyStore, "Pilot" + std::to_string(pilotId) + "Dossier");
  bool scrambled = ctx_.g.GDossierScrambled == -1;
  auto lineAt = [&](long i) {
    if (i >= static_cast<long>(raw.size()))
      throw DossierError("the file ends at line " + std::to_string(raw.size()));
    std::string line = raw[static_cast<std::size_t>(i)];
    if (scrambled) {
      auto plain = scrambler.Decrypt(line);
      if (!plain) throw DossierError("line " + std::to_string(i) + " is not scrambled");
      line = std::move(*plain);
      scrambler.Change_Key();
    }
    return line;
  };

  std::string first = lineAt(0);
  PilotDossierLines[0] = first;
  if (lastLine < 0) {
    count = CInt(first);
    // Only the two formats the product ever wrote are read; any other count would leave lines of
    // an earlier dossier in the array and write them into this pilot's file at the next save.
    if (count != 150 && count != 160) throw DossierError("line 0 holds " + first);
    lastLine = count;
  }
  for (long i = 1; i <= lastLine; ++i) PilotDossierLines[i] = lineAt(i);
}

void PilotStats::ApplyNationWords() {
  auto& g = ctx_.g;
  const Lines& l = PilotDossierLines;
  g.SetPlayerNation(l[1]);
  g.GNationAbbrev.clear();
  for (const NationWords& w : kNationWords) {
    if (g.GPlayerNation != w.nation) continue;
    g.GNationLetter = w.letter;
    g.GNationAdjective = w.adjective;
    g.GNationAbbrev = w.abbrev;
    g.GObserverTitle = w.observer;
    g.GFlightLeaderTitle = w.flightLeader;
    g.GWingmanTitle = w.wingman;
    g.GAirmanTitle = w.airman;
    g.GFlightUnitName = w.flightUnit;
    g.GCommanderTitle = w.commander;
  }
  bool known = false;
  for (const NationWords& w : kNationWords) known = known || g.GPlayerNation == w.nation;
  if (!known) return;
  for (const RoleTitle& r : kRoleTitles)
    if (l[31] == r.role) g.GPilotRoleTitle = g.GPlayerNation == "Germany" ? r.german : r.other;
}

void PilotStats::ReadTableLines(long first, long last) {
  const Lines& l = PilotDossierLines;
  ReadLines<GlobalVars>(
      ctx_.g, DossierLineTable(), [&l](long i) -> const std::string& { return l[i]; }, first, last);
}

void PilotStats::UnpackPilotRoster() {
  auto& g = ctx_.g;
  const Lines& l = PilotDossierLines;
  for (std::size_t p = 1; p <= 16; ++p) g.GSquadPilotRecords[p] = l[62 + static_cast<long>(p)];

  int16_t wingman = CInt(l[79]);
  if (g.GWingmanOn == 0)
    wingman = 0;
  else if (wingman == 0)
    wingman = 1;
  g.GWingmanSquadIndex = wingman;
  ReadTableLines(80, 80);
  int16_t listed = CInt(l[81]);
  if (listed > 16) {
    // A roster holds 16 records; the records beyond cannot exist in the file.
    ctx_.runLog->WriteLine(
        "!!Warning: Problem:  'GetPilotDossier' Module GSquadronPilotsNum Exceeded 16! - Setting to 16!");
    listed = 16;
  }
  // Empty positions close up here, so the count is the number of real pilots and every later
  // pass (roster build, save) sees each of them within it.
  g.GSquadronPilotsNum = listed < 0 ? listed : CompactSquadPilotRecords(g, listed);

  bool upgradeDue = false;
  for (long p = 1; p <= g.GSquadronPilotsNum; ++p) {
    const std::string& record = g.GSquadPilotRecords[static_cast<std::size_t>(p)];
    std::vector<std::string> f = Split(record, ";");
    if (f.size() < kOldPilotRecordFields || f.size() == kOldPilotRecordFields + 1)
      throw DossierError("squadron pilot record " + std::to_string(p) + " has " + std::to_string(f.size()) +
                         " fields");
    UnpackSquadPilotFields(g, p, f);
    g.GSquadPilotOnStrength[p] = drav::runtime::VbFlag(OnSquadronStrength(f[5]));
    const auto row = static_cast<std::size_t>(p);
    if (f.size() == kOldPilotRecordFields) {
      g.GSquadPilotCraftSlotNum[row] = 0;
      g.GSquadPilotCraftName[row].clear();
      upgradeDue = true;
    } else {
      ReadRow<SquadronStateVars, kRosterRows>(
          g, row, SquadPilotMachineFieldTable(),
          [&f](long field) -> const std::string& { return f[static_cast<std::size_t>(field)]; });
    }
    g.GSquadPilotCraftSlotPrev[row] = g.GSquadPilotCraftSlotNum[row];
  }

  // Older records lack the machine fields: rewrite them with 36 fields. Only the records that
  // exist are rebuilt, so an empty position stays empty.
  if (!upgradeDue) return;
  for (long p = 1; p <= g.GSquadronPilotsNum; ++p)
    g.GSquadPilotRecords[static_cast<std::size_t>(p)] = PackSquadPilotRecord(g, p);
}

// Aircraft slots, then the reserve slots.
void PilotStats::ReadSquadronSlots() {
  auto& g = ctx_.g;
  const Lines& l = PilotDossierLines;
  for (long k = 1; k <= 3; ++k) g.GSquadronCraftDisplayNames[k].clear();
  for (long k = 1; k <= 3; ++k) {
    std::vector<std::string> active = Split(l[142 + k], ";");
    std::vector<std::string> reserve = Split(l[145 + k], ";");
    if (active.size() < 2) throw DossierError("line " + std::to_string(142 + k) + " holds " + l[142 + k]);
    if (reserve.size() < 2) throw DossierError("line " + std::to_string(145 + k) + " holds " + l[145 + k]);
    g.GSquadronCraftCount[k] = CInt(active[0]);
    g.GSquadronCraftSlots[k] = active[1];
    g.GSquadronReserveCount[k] = CInt(reserve[0]);
    g.GSquadronReserveSlots[k] = reserve[1];
  }
}

bool PilotStats::JoinSquadron(const std::vector<std::string>& squadron) {
  auto& g = ctx_.g;
  if (linesPilotId_ != g.GCampaignPilotID || !linesComplete_ || squadron.size() < 149) return false;
  const Lines before = PilotDossierLines;
  Lines& l = PilotDossierLines;
  for (auto [first, last] : {std::pair{63L, 81L}, {98L, 98L}, {103L, 110L}, {113L, 128L}, {143L, 148L}})
    for (long i = first; i <= last; ++i) l[i] = squadron[static_cast<std::size_t>(i)];
  try {
    UnpackPilotRoster();
    ReadTableLines(98, 98);
    ReadTableLines(103, 110);
    for (std::size_t p = 1; p <= 16; ++p) g.GSquadObserverRecords[p] = l[112 + static_cast<long>(p)];
    ReadSquadronSlots();
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!Transfer: the new squadron's roster cannot be read: ") + e.what());
    PilotDossierLines = before;
    return false;
  }
  return true;
}

void PilotStats::LoadRemainingLines() {
  auto& g = ctx_.g;
  Lines& l = PilotDossierLines;

  ReadTableLines(82, 110);
  if (g.GSquadronObserversNum > 16) {
    ctx_.runLog->WriteLine(
        "!!Warning: Problem:  'GetPilotDossier' Module GSquadronObserversNum Exceeded 16!- Setting to "
        "GSquadTotalComplementStore! : " +
        CStr(g.GSquadTotalComplementStore));
    g.GSquadronObserversNum = g.GSquadTotalComplementStore;
  }
  for (std::size_t p = 1; p <= 16; ++p) g.GSquadObserverRecords[p] = l[112 + static_cast<long>(p)];

  trainingLoaded_ = g.GPilotInTraining == -1;
  drav::runtime::VbArray<std::string>* results[] = {&g.GTrainingTakeoffResults, &g.GTrainingCircuitResults,
                                                    &g.GTrainingNavigationResults,
                                                    &g.GTrainingFreeFlightResults};
  if (trainingLoaded_) {
    std::vector<std::string> counts = Split(l[111], ";");
    if (counts.size() < 4) throw DossierError("line 111 holds " + l[111]);
    g.GTrainingTakeoffs = CInt(counts[0]);
    g.GTrainingCircuits = CInt(counts[1]);
    g.GTrainingNavigation = CInt(counts[2]);
    g.GTrainingFreeFlights = CInt(counts[3]);
    g.GInstructorRecord = l[112];
    std::vector<std::string> instructor = Split(l[112], ";");
    if (instructor.size() < 3) throw DossierError("line 112 holds " + l[112]);
    g.GInstructorRank = instructor[0];
    g.GInstructorFirstName = instructor[1];
    g.GInstructorLastName = instructor[2];
    for (long k = 0; k < 4; ++k) {
      std::vector<std::string> texts = Split(l[129 + k], ";");
      if (texts.size() < 5) throw DossierError("line " + std::to_string(129 + k) + " holds " + l[129 + k]);
      for (long t = 1; t <= 5; ++t) (*results[k])[t] = texts[static_cast<std::size_t>(t - 1)];
    }
  } else {
    g.GTrainingTakeoffs = g.GTrainingCircuits = g.GTrainingNavigation = g.GTrainingFreeFlights = 0;
    for (auto* list : results) list->Clear();
  }

  ReadTableLines(134, 135);
  g.GMissionRefly = l[136] == "True" ? -1 : 0;
  ReadTableLines(137, 142);

  // Lines added after the first format may still hold their placeholders.
  if (IsSpare(l[149])) l[149] = "0";
  if (IsSpareOrEmpty(l[150]))
    l[150] = RoundHalfEven(g.GPilotFlyingMinutes / 60.0 * 100.0) / 100.0 < 17 ? "1" : "2";
  if (IsSpareOrEmpty(l[151])) l[151] = "0";
  if (IsSpare(l[152])) l[152].clear();
  for (long i = 153; i <= 157; ++i)
    if (IsSpareOrEmpty(l[i])) l[i] = "0";
  if (IsSpareOrEmpty(l[158])) l[158] = "0;0";
  if (IsSpareOrEmpty(l[159])) l[159] = "0";
  if (IsSpareOrEmpty(l[160])) l[160] = "0";

  ReadTableLines(149, 160);
  if (g.GPlayerChosenSlot < 0 || g.GPlayerChosenSlot > 3) {
    // A slot that does not exist is no choice: the pilot flies the slot his rank gives, and the
    // squadron load never sees the number.
    ctx_.runLog->WriteLine("!!Warning: Problem:  'GetPilotDossier' chosen aircraft slot " + l[151] +
                           " does not exist - the slot by rank is used");
    g.GPlayerChosenSlot = 0;
    g.GPlayerChosenSlotCraft.clear();
  }
  for (long k = 1; k <= 3; ++k) g.GPlayerFieldData[k] = CInt(l[153 + k]);
  std::vector<std::string> recon = Split(l[158], ";");
  if (recon.size() < 2) throw DossierError("line 158 holds " + l[158]);
  g.GReconNotes = CDbl(recon[0]);
  g.GReconDrops = CDbl(recon[1]);
  if (g.GPlayerFieldData[1] == 0 || g.GPlayerFieldData[2] == 0 || g.GPlayerFieldData[3] == 0)
    neighbours_.SetPlayerFieldData();

  ReadSquadronSlots();
  for (int reserve = 0; reserve < 2; ++reserve)
    for (long k = 1; k <= 3; ++k)
      ctx_.runLog->WriteLine(
          "**Player Squadron Number Of Craft Available Slot" + std::to_string(k) +
          " From Pilot Dossier : " + CStr(reserve ? g.GSquadronReserveCount[k] : g.GSquadronCraftCount[k]) +
          " : " + (reserve ? g.GSquadronReserveSlots[k] : g.GSquadronCraftSlots[k]));

  // Workshop list: at most six machines, each followed by ';'. Entries are packed from position 1:
  // the save writes the first GRepairCraftCount entries, so a machine left behind a gap would be lost.
  g.GRepairCraftCount = 0;
  std::vector<std::string> repairs = Split(l[101], ";");
  for (long k = 1; k <= 6 && k <= static_cast<long>(repairs.size()); ++k) {
    const std::string& item = repairs[static_cast<std::size_t>(k - 1)];
    if (item == "Null" || item.empty()) continue;
    g.GRepairCraftCount = static_cast<int16_t>(g.GRepairCraftCount + 1);
    g.GRepairCraftList[g.GRepairCraftCount] = item;
  }
}

bool PilotStats::GetPilotDossier(int16_t pilotId) {
  auto& g = ctx_.g;
  g.GDossierMissing = 0;
  std::string path = DossierPath(pilotId);
  CurrentDossierPath = path;
  (void)FinishCutCommit(pilotId);
  if (!ctx_.files.FileExists(path)) {
    g.GDossierMissing = -1;
    return false;
  }

  Lines& l = PilotDossierLines;
  try {
    linesPilotId_ = 0;
    linesComplete_ = false;
    long count = 0;
    LoadDossierLines(path, pilotId, -1, count);
    if (count == 150) {
      ctx_.runLog->WriteLine("**EXPANDING DOSSIER to 160 Records: 'GetPilotDossier' : " + path);
      l[0] = "160";
      for (long i = 151; i <= kDossierLastLine; ++i) l[i].clear();
    }

    ApplyNationWords();
    ReadTableLines(2, 18);
    for (long i = 12; i <= 15; ++i)
      (void)CInt(l[i]);  // enlistment date and a spare counter: numbers, not kept
    MedalIntegrityCheck(l);
    ReadTableLines(19, 41);
    g.GPilotInTraining = g.GPilotStatus == "In Training" ? -1 : 0;
    (void)CInt(l[42]);
    (void)CInt(l[43]);
    ReadTableLines(42, 59);
    (void)CInt(l[60]);
    ReadTableLines(60, 62);

    UnpackPilotRoster();
    LoadRemainingLines();
  } catch (const std::exception& e) {
    // The array now holds part of this dossier: the save must not take lines from it.
    ctx_.runLog->WriteLine(std::string("!!Pilot dossier not loaded: ") + e.what());
    failedLoadPilotId_ = pilotId;
    ctx_.dialogs->MsgBox(kDossierErrorText, MsgButtons::kOk, MsgIcon::kCritical);
    return false;
  }
  linesPilotId_ = pilotId;
  linesComplete_ = true;
  activeLines_.reset();
  failedLoadPilotId_ = 0;

  if (g.GPlayerNation == "Germany") {
    g.GPlayerAlliance = "CentralPowers";
    g.GAirfieldsFilePrefix = "Entente";
  } else {
    g.GPlayerAlliance = "Entente";
    g.GAirfieldsFilePrefix = "CentralPowers";
  }
  if (g.GPilotStatus == "Deceased" || g.GPilotStatus == "Captured") {
    g.GCampaignPilotID = 0;
    g.GDossierMissing = -1;
  }

  GetPilotRanks();
  GetObserverRanks();

  g.GPlayerCraft.clear();
  g.GPlayerCraftPrevious.clear();
  g.GPlayerWounded = 0;
  g.GPlayerInHospital = 0;
  g.GPlayerDied = 0;
  g.GPlayerCaptured = 0;
  g.ClearWarEnded();
  g.GSquadronOutcomeText.clear();
  return true;
}

bool PilotStats::PilotDossierCurrent(int16_t pilotId) {
  auto& g = ctx_.g;
  int stage = 1;
  try {
    // Keep the active pilot's own lines: the save takes his names and medals from them.
    if (linesPilotId_ != 0 && linesPilotId_ == g.GCampaignPilotID && linesComplete_) {
      activeLines_ = PilotDossierLines;
      activeLinesPilotId_ = linesPilotId_;
    }
    for (long i = 0; i <= 150; ++i) PilotDossierLines[i].clear();
    linesPilotId_ = 0;
    linesComplete_ = false;

    stage = 2;
    ShownPilotID = pilotId;
    std::string path = DossierPath(pilotId);
    CurrentDossierPath = path;
    (void)FinishCutCommit(pilotId);
    if (!ctx_.files.FileExists(path)) {
      ctx_.dialogs->MsgBox("Current Pilot Dossier File Not Found! : " + path);
      return false;
    }
    stage = 5;
    long count = 0;
    LoadDossierLines(path, pilotId, 150, count);
    linesPilotId_ = pilotId;
    ShownPilotID = pilotId;
    // The book shows the active pilot himself: his lines in memory hold what changed since his
    // file was written (medals awarded, slots repaired), and the array must stay the lines his
    // save writes, or an award made while the book shows him would be lost.
    if (pilotId == g.GCampaignPilotID && activeLines_ && activeLinesPilotId_ == pilotId) {
      PilotDossierLines = *activeLines_;
      linesComplete_ = true;
      activeLines_.reset();
    }

    stage = 6;
    g.GPilotRosterPos = 0;
    if (g.GPilotRosterCount == 1) {
      g.GPilotRosterPos = 1;
    } else {
      for (long k = 1; k <= g.GPilotRosterCount; ++k)
        if (g.GPilotRosterIDs[k] == pilotId) g.GPilotRosterPos = static_cast<int16_t>(k);
    }

    stage = 7;
    neighbours_.ShowPilotSummary();
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!Pilot dossier not shown: ") + e.what());
    ctx_.dialogs->MsgBox(
        "Error In Current Pilot Dossier File! : " + CurrentDossierPath +
            " Try deleting this pilot in Pilot Dossiers or All Pilots in Workshops. This is probably "
            "as a result of manually editing a pilot dossier - it pays to always backup before making "
            "changes! ",
        MsgButtons::kOk, MsgIcon::kCritical);
    ctx_.dialogs->MsgBox(std::to_string(stage));
    return false;
  }
  return true;
}

void PilotStats::MedalIntegrityCheck(Lines& lines) {
  int16_t held = CInt(lines[18]);
  // Only the nine medal slots are looked at, whatever the count says.
  for (long i = 1; i <= held && i <= 9; ++i) {
    if (lines[18 + i] != "Null") continue;
    ctx_.runLog->WriteLine("!!Error In Medal system Slot : " + std::to_string(i) +
                           " .... re-allocating a medal!");
    if (std::string medal = DefaultMedalSlot(lines[1]); !medal.empty()) lines[18 + i] = std::move(medal);
  }
}

void PilotStats::PilotDossierMedalIntegrityCheck() {
  try {
    MedalIntegrityCheck(PilotDossierLines);
  } catch (const VbError& e) {
    ctx_.runLog->WriteLine(std::string("!!Medal check skipped: ") + e.what());
  }
}

}  // namespace drav::records
