#include <algorithm>
#include <stdexcept>

#include "manager/records/PilotStats.h"
#include "manager/records/PilotStatsDetail.h"
#include "manager/records/SquadMemberRecord.h"
#include "manager/shell/AppContext.h"
#include "manager/shell/LineScrambler.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::records {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using drav::runtime::CDbl;
using drav::runtime::CInt;
using drav::runtime::CStr;
using drav::runtime::roundHalfEven;
using drav::runtime::Split;
using drav::runtime::VbError;
using detail::DossierError;

namespace {

constexpr const char* kDossierErrorText =
    "Error In Pilot Dossier File! - Try deleting this pilot in Pilot Dossiers or all pilots in Workshops. This is "
    "probably as a result of manually editing a pilot dossier - it pays to always backup before making changes! ";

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
    {"France", "f", "French", "Fre", "Obs/Artilleur", "Flight Leader", "Ailier", "Aviateur", "Flight", "Commandant"},
    {"Belgium", "e", "Belgian", "Blg", "Obs/Artilleur", "Flight Leader", "Ailier", "Aviateur", "Flight", "Commandant"},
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
    {"Britain", "Distinguished Service Order;Unknown"}, {"France", "Medaille Militaire;Unknown"},
    {"Germany", "Eisernes Kreuz 2 Klasse;Unknown"},      {"USA", "Distinguished Service Cross;Unknown"},
    {"Belgium", "Croix de Guerre;Unknown"},
};

bool isSpare(const std::string& s) { return s == "Spare"; }
bool isSpareOrEmpty(const std::string& s) { return s == "Spare" || s.empty(); }

}  // namespace

namespace detail {

bool MemberLeftStrength(const std::string& status) {
  return status == "Killed" || status == "Captured - Awaiting Replacement" || status == "Missing Presumed Dead" ||
         status == "Killed In Fatal Crash" || status == "Killed In Action" || status == "Died From Wounds";
}

}  // namespace detail

std::string PilotStats::DossierPath(int pilotId) const {
  return ctx_.g.GCampaignDataPath + "Pilots\\Pilot" + std::to_string(pilotId) + "Dossier.txt";
}

std::string PilotStats::PilotFilePath(int pilotId, const char* suffix) const {
  return ctx_.g.GCampaignDataPath + "Pilots\\Pilot" + std::to_string(pilotId) + suffix;
}

PilotStats::PilotStats(AppContext& ctx, PilotStatsNeighbours& neighbours) : ctx_(ctx), neighbours_(neighbours) {}

// Reads lines 0..lastLine (or as many as line 0 announces when lastLine is negative) into
// PilotDossierLines, unscrambling each with the file's key.
void PilotStats::LoadDossierLines(const std::string& path, int pilotId, long lastLine, long& count) {
  auto file = ctx_.files.ReadLines(path);
  if (!file.ok()) throw DossierError(file.status.message());
  const std::vector<std::string>& raw = file.value;

  ScramblerState scrambler;
  scrambler.Prepare(ctx_.g.GScramblerKeyStore, "Pilot" + std::to_string(pilotId) + "Dossier");
  bool scrambled = ctx_.g.GDossierScrambled == -1;
  auto lineAt = [&](long i) {
    if (i >= static_cast<long>(raw.size())) throw DossierError("the file ends at line " + std::to_string(raw.size()));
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
  g.GPlayerNation = l[1];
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
  g.GPlayerObserverIndex = CInt(l[80]);
  int16_t listed = CInt(l[81]);
  if (listed > 16) {
    // A roster holds 16 records; the records beyond cannot exist in the file.
    ctx_.runLog->WriteLine("!!Warning: Problem:  'GetPilotDossier' Module GSquadronPilotsNum Exceeded 16! - Setting to 16!");
    listed = 16;
  }
  g.GSquadronPilotsNum = listed;

  std::vector<long> stored;
  bool upgradeDue = false;
  for (long p = 1; p <= listed; ++p) {
    const std::string& record = g.GSquadPilotRecords[p];
    if (record == "N/A" || record.empty()) {
      g.GSquadronPilotsNum = static_cast<int16_t>(g.GSquadronPilotsNum - 1);
      continue;
    }
    std::vector<std::string> f = Split(record, ";");
    if (f.size() < 34 || f.size() == 35)
      throw DossierError("squadron pilot record " + std::to_string(p) + " has " + std::to_string(f.size()) + " fields");
    stored.push_back(p);
    UnpackSquadPilotFields(g, p, f);
    g.GSquadPilotOnStrength[p] = detail::MemberLeftStrength(f[5]) ? 0 : -1;
    if (f.size() == 34) {
      g.GSquadPilotCraftSlotNum[p] = 0;
      g.GSquadPilotCraftSlotPrev[p] = 0;
      g.GSquadPilotCraftName[p].clear();
      upgradeDue = true;
    } else {
      g.GSquadPilotCraftSlotNum[p] = CInt(f[34]);
      g.GSquadPilotCraftSlotPrev[p] = g.GSquadPilotCraftSlotNum[p];
      g.GSquadPilotCraftName[p] = f[35];
    }
  }

  // Older records lack the machine fields: rewrite them with 36 fields. Only the records that
  // exist are rebuilt, so an empty position stays empty.
  if (!upgradeDue) return;
  for (long p : stored) g.GSquadPilotRecords[p] = PackSquadPilotRecord(g, p);
}

void PilotStats::LoadRemainingLines() {
  auto& g = ctx_.g;
  Lines& l = PilotDossierLines;

  g.GPointsAtLastPromotion = std::min<int16_t>(CInt(l[82]), 32000);
  g.GDossierSquadronName = l[83];
  g.GPlayerCraftSaved = l[84];
  g.GPlayerCustomSkin = l[85];
  g.GClaimsMade = CInt(l[90]);
  g.GTransferRequestState = l[93];
  g.GTransferTargetSquadron = l[94];
  g.GTransferWaitDays = CInt(l[95]);
  g.GTransferResult = l[96];
  g.GTransferTargetQuality = l[97];
  g.GSquadTotalComplementStore = CInt(l[98]);
  g.GFriendlyFireIncidents = CInt(l[99]);
  g.GPlayerPhotoNum = CInt(l[100]);
  g.GRepairTimers = l[102];
  g.GSquadronFuelStock = CInt(l[103]);
  g.GSquadronAmmoStock = CInt(l[104]);
  g.GSquadronSparesPct = CInt(l[105]);
  g.GSquadronObserversNum = CInt(l[106]);
  if (g.GSquadronObserversNum > 16) {
    ctx_.runLog->WriteLine(
        "!!Warning: Problem:  'GetPilotDossier' Module GSquadronObserversNum Exceeded 16!- Setting to "
        "GSquadTotalComplementStore! : " +
        CStr(g.GSquadTotalComplementStore));
    g.GSquadronObserversNum = g.GSquadTotalComplementStore;
  }
  g.GSquadronCraftActive = CInt(l[107]);
  g.GSquadronAceCraft = CInt(l[108]);
  g.GSquadronCraftReserve = CInt(l[109]);
  g.GSquadronAceCraftReserve = CInt(l[110]);
  for (std::size_t p = 1; p <= 16; ++p) g.GSquadObserverRecords[p] = l[112 + static_cast<long>(p)];

  trainingLoaded_ = g.GPilotInTraining == -1;
  drav::runtime::VbArray<std::string>* results[] = {&g.GTrainingTakeoffResults, &g.GTrainingCircuitResults,
                                                    &g.GTrainingNavigationResults, &g.GTrainingFreeFlightResults};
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
    for (auto* list : results) list->clear();
  }

  g.GReflyMissionType = l[134];
  g.GReflyCounter = CInt(l[135]);
  g.GMissionRefly = l[136] == "True" ? -1 : 0;
  g.GLastTargetName = l[137];
  g.GReflyGapCount = CInt(l[138]);
  g.GReflyRunCount = CInt(l[139]);
  g.GImprovedLewisNoticed = CInt(l[140]);
  g.GImprovedVickersNoticed = CInt(l[141]);
  g.GImprovedVickers2Noticed = CInt(l[142]);

  // Lines added after the first format may still hold their placeholders.
  if (isSpare(l[149])) l[149] = "0";
  if (isSpareOrEmpty(l[150])) l[150] = roundHalfEven(g.GPilotFlyingMinutes / 60.0 * 100.0) / 100.0 < 17 ? "1" : "2";
  if (isSpareOrEmpty(l[151])) l[151] = "0";
  if (isSpare(l[152])) l[152].clear();
  for (long i = 153; i <= 157; ++i)
    if (isSpareOrEmpty(l[i])) l[i] = "0";
  if (isSpareOrEmpty(l[158])) l[158] = "0;0";
  if (isSpareOrEmpty(l[159])) l[159] = "0";
  if (isSpareOrEmpty(l[160])) l[160] = "0";

  g.GDaysSinceLeave = CInt(l[149]);
  g.GPlayerSkillLevel = CInt(l[150]);
  g.GPlayerChosenSlot = CInt(l[151]);
  g.GPlayerChosenSlotCraft = l[152];
  g.GFieldDataAge = CInt(l[153]);
  for (long k = 1; k <= 3; ++k) g.GPlayerFieldData[k] = CInt(l[153 + k]);
  g.GFieldExtraDays = CInt(l[157]);
  std::vector<std::string> recon = Split(l[158], ";");
  if (recon.size() < 2) throw DossierError("line 158 holds " + l[158]);
  g.GReconNotes = CDbl(recon[0]);
  g.GReconDrops = CDbl(recon[1]);
  g.GReconPhotos = CDbl(l[159]);
  g.GRadioMessagesSent = CDbl(l[160]);
  if (g.GPlayerFieldData[1] == 0 || g.GPlayerFieldData[2] == 0 || g.GPlayerFieldData[3] == 0)
    neighbours_.SetPlayerFieldData();

  // Aircraft slots, then the reserve slots.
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
  for (int reserve = 0; reserve < 2; ++reserve)
    for (long k = 1; k <= 3; ++k)
      ctx_.runLog->WriteLine("**Player Squadron Number Of Craft Available Slot" + std::to_string(k) +
                             " From Pilot Dossier : " +
                             CStr(reserve ? g.GSquadronReserveCount[k] : g.GSquadronCraftCount[k]) + " : " +
                             (reserve ? g.GSquadronReserveSlots[k] : g.GSquadronCraftSlots[k]));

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
    g.GPlayerSquadron = l[2];
    g.GPlayerRank = l[3];
    g.GPlayerFirstName = l[4];
    g.GPlayerLastName = l[5];
    g.GCampaignDay = CInt(l[6]);
    g.GCampaignMonth = CInt(l[7]);
    g.GCampaignYear = CInt(l[8]);
    g.GCampaignHour = CInt(l[9]);
    g.GCampaignMinute = CInt(l[10]);
    g.GPilotFlyingMinutes = roundHalfEven(CDbl(l[11]));
    for (long i = 12; i <= 15; ++i) (void)CInt(l[i]);  // enlistment date and a spare counter: numbers, not kept
    g.GClaimsWaitDays = CInt(l[16]);
    g.GConfirmedVictories = CInt(l[17]);
    g.GPlayerMedalsNum = CInt(l[18]);
    MedalIntegrityCheck(l);
    g.GFlightFuelPct = CInt(l[28]);
    g.GFlightAmmoPct = CInt(l[29]);
    g.GPlayerRole = l[31];
    g.GClaimsPending = CInt(l[32]);
    g.GPlayerRankNum = CInt(l[33]);
    g.GPilotStatus = l[34];
    g.GPilotInTraining = g.GPilotStatus == "In Training" ? -1 : 0;
    g.GLandingsHome = CInt(l[36]);
    g.GLandingsFriendly = CInt(l[37]);
    g.GForcedLandings = CInt(l[38]);
    g.GShotDownCount = CInt(l[39]);
    g.GWoundedCount = CInt(l[40]);
    g.GLightlyWoundedCount = CInt(l[41]);
    (void)CInt(l[42]);
    (void)CInt(l[43]);
    g.GGroundKills = CInt(l[44]);
    g.GShipKills = CInt(l[45]);
    g.GMissionsFlown = CInt(l[46]);
    g.GFatalCrashes = CInt(l[47]);
    g.GCraftBadlyDamaged = CInt(l[48]);
    g.GCraftModeratelyDamaged = CInt(l[49]);
    g.GCraftSlightlyDamaged = CInt(l[50]);
    g.GLastRecoveryDays = CInt(l[51]);
    g.GPilotPoints = std::min<int16_t>(CInt(l[52]), 32000);
    g.GCraftLost = CInt(l[53]);
    g.GRoundsFired = CDbl(l[54]);
    g.GRoundHits = CDbl(l[55]);
    g.GBombsDropped = CDbl(l[56]);
    g.GBombHits = CDbl(l[57]);
    g.GRocketsFired = CDbl(l[58]);
    g.GRocketHits = CDbl(l[59]);
    (void)CInt(l[60]);
    g.GDeathCount = CInt(l[61]);
    g.GCapturedCount = CInt(l[62]);

    UnpackPilotRoster();
    LoadRemainingLines();
  } catch (const std::exception& e) {
    // The array now holds part of this dossier: the save must not take lines from it.
    ctx_.runLog->WriteLine(std::string("!!Pilot dossier not loaded: ") + e.what());
    failedLoadPilotId_ = pilotId;
    ctx_.dialogs->MsgBox(kDossierErrorText, MsgButtons::Ok, MsgIcon::Critical);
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
  g.GWarEnded = 0;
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
    ctx_.dialogs->MsgBox("Error In Current Pilot Dossier File! : " + CurrentDossierPath +
                             " Try deleting this pilot in Pilot Dossiers or All Pilots in Workshops. This is probably "
                             "as a result of manually editing a pilot dossier - it pays to always backup before making "
                             "changes! ",
                         MsgButtons::Ok, MsgIcon::Critical);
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
    ctx_.runLog->WriteLine("!!Error In Medal system Slot : " + std::to_string(i) + " .... re-allocating a medal!");
    for (const DefaultMedal& m : kDefaultMedals)
      if (lines[1] == m.nation) lines[18 + i] = m.medal;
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
