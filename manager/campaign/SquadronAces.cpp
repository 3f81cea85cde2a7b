// The squadron's aces for the date: the aces file, their ranks and own machines, and the
// hand-over of ace-slot or player machines to single aces.

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

namespace {

bool IsNoAce(const std::string& number) { return number == "NULL" || number == "Null" || number.empty(); }

// Whether the day y-m-d is not before the day on.
struct OnDay {
  int16_t year, month, day;
};
bool DateNotBefore(int16_t y, int16_t m, int16_t d, OnDay on) {
  return y > on.year || (y == on.year && m > on.month) || (y == on.year && m == on.month && d >= on.day);
}

}  // namespace

// Where the aces file was found damaged, for the report.
struct SquadronHub::AceFileFailure {
  std::string eorLine;
  int recordNumber = 0;
};

void SquadronHub::SquadronAces() {
  for (int i = 1; i <= 10; ++i) {
    s_.GSquadAceRank[i].clear();
    s_.GSquadAceNames[i].clear();
    s_.GSquadAceLastNames[i].clear();
    s_.GSquadAceStatus[i].clear();
    // Only an ace flying his own machine has a skin; another ace at this place keeps none.
    s_.GSquadAceCraftSkin[i].clear();
    aceFileCodes_[i].clear();
  }
  s_.GSquadAcesNum = 0;
  // Ace number of each ace found, by the index his values are stored at: a list with gaps or
  // unknown numbers then still pairs each ace with his own number and files.
  std::array<std::string, 11> foundNumbers{};

  const std::string path = shell_.Shell().GCampaignDataPath + shell_.Shell().GPlayerNation +
                           (IsTrue(s_.GAllAcesOn) ? "Aces.txt" : "TopAces.txt");
  RecordFileReader reader(ctx_);
  AceFileFailure where;
  auto failure = [&] {
    criticalFile_.Raise();
    ctx_.runLog->WriteLine("!!!! FATAL ERROR!: CampaignManager SquadronAces : Data File Error EOR Check = " +
                           where.eorLine + " " + " Ace Record Number " + std::to_string(where.recordNumber));
    ctx_.dialogs->MsgBox("Aces Data File Error EOR Check = " + where.eorLine + " " + " Ace Record Number " +
                             std::to_string(where.recordNumber),
                         MsgButtons::kOk, MsgIcon::kCritical);
    ctx_.dialogs->MsgBox(path + " Total Records: " + reader.CountText() +
                         " Lines Per Record: " + shell_.Shell().GRecordLinesPerRecord);
    ctx_.dialogs->MsgBox(" Fatal error reading file from CampaignManager (Aces) : " + path + " ");
  };

  int found = -1;
  try {
    if (reader.Open(path, false)) found = FindSquadronAces(reader, foundNumbers, where);
  } catch (const VbError&) {
    // A date that is no number, a record beyond the file's end, more than ten aces.
    found = -1;
  }
  if (found < 0) {
    failure();
    return;
  }
  LoadAceFiles(found, foundNumbers);
  s_.GSquadAcesActiveNum = s_.GSquadAcesNum;
}

// Reads the whole aces file and takes the squadron's aces in the order of GSquadAceNumbers: names,
// rank, file code and status for the date. Returns how many were found, or -1 for a record that
// does not end in "EOR" (`where` tells which).
int SquadronHub::FindSquadronAces(RecordFileReader& reader, std::array<std::string, 11>& foundNumbers,
                                  AceFileFailure& where) {
  const std::string defaultRank = shell_.Shell().GPlayerNation == "Germany" ? "5" : "3";
  const int count = reader.Count();
  const int L = reader.LinesPerRecord();
  if (L < 1) throw VbError(VbErrorCode::kSubscriptOutOfRange, "lines per record");
  // The whole file after the header, up to and with "EOF".
  auto& lines = lineBuffers_.FileLines();
  std::size_t stored = 0;
  bool sawEof = false;
  std::string line;
  while (stored + 1 < lines.size() && reader.ReadLine(line)) {
    lines[++stored] = line;
    if (line == "EOF") {
      sawEof = true;
      break;
    }
  }
  reader.Close();
  if (!sawEof) throw VbError(VbErrorCode::kSubscriptOutOfRange, "aces file without EOF");
  auto field = [&](int j, int k) -> const std::string& {
    const std::size_t index = static_cast<std::size_t>(1 + (j - 1) * L + k);
    if (index > stored) throw VbError(VbErrorCode::kSubscriptOutOfRange, "aces record beyond the file's end");
    return lines[index];
  };

  int n = 0;
  for (int d = 1; d <= 10; ++d) {
    const std::string number = s_.GSquadAceNumbers[d];
    if (IsNoAce(number)) continue;
    for (int j = 1; j <= count; ++j) {
      where.recordNumber = j;
      where.eorLine = field(j, L - 1);
      if (where.eorLine != "EOR") return -1;
      if (field(j, 0) != number) continue;
      ++n;
      if (n > 10) throw VbError(VbErrorCode::kSubscriptOutOfRange, "more than ten aces");
      foundNumbers[static_cast<std::size_t>(n)] = number;
      s_.GSquadAceRankNum[n] = defaultRank;
      s_.GSquadAceNames[n] = field(j, 1);
      s_.GSquadAceLastNames[n] = field(j, 2);
      s_.GSquadAceRank[n] = field(j, 16);
      for (int r = 1; r <= s_.GPilotRankCount && r <= 20; ++r)
        if (s_.GPilotRankNames[r] == s_.GSquadAceRank[n]) s_.GSquadAceRankNum[n] = std::to_string(r);
      if (field(j, 6) != "xx") {
        std::string code = Replace(field(j, 9), ".txt", "", Compare::kText);
        code = Replace(code, "Kill", "", Compare::kText);
        aceFileCodes_[n] = code;
        s_.GSquadAceStatus[n] = "Killed";
        const int16_t dd = CInt(field(j, 6)), dm = CInt(field(j, 7)), dy = CInt(field(j, 8));
        const bool after = dy > shell_.Shell().GCampaignYear ||
                           (dy == shell_.Shell().GCampaignYear && dm > shell_.Shell().GCampaignMonth) ||
                           (dy == shell_.Shell().GCampaignYear && dm == shell_.Shell().GCampaignMonth &&
                            dd > shell_.Shell().GCampaignDay);
        if (after) {
          s_.GSquadAceStatus[n] = "In Service";
          ++s_.GSquadAcesNum;
          s_.GSquadAceInService[static_cast<std::size_t>(s_.GSquadAcesNum)] = static_cast<int16_t>(n);
        }
      }
      break;
    }
  }
  return n;
}

// Rank and craft files of the aces found; an ace's own machine when its role suits the squadron.
void SquadronHub::LoadAceFiles(int found, const std::array<std::string, 11>& foundNumbers) {
  const std::string& service = s_.GSquadronServiceType;
  for (int e = 1; e <= found; ++e) {
    const std::string number = foundNumbers[static_cast<std::size_t>(e)];
    if (IsNoAce(number)) continue;
    const std::string first = s_.GSquadAceNames[e];
    const std::string last = s_.GSquadAceLastNames[e];
    GetAceRank(number, first, last, aceFileCodes_[e]);
    if (!s_.GAceRankName.empty()) {
      s_.GSquadAceRank[e] = s_.GAceRankName;
      s_.GSquadAceRankNum[e] = std::to_string(s_.GAceRankNum);
    }
    GetAceCraft(number, first, last, aceFileCodes_[e]);
    if (s_.GAceCraftModel.empty() || s_.GAceCraftName.empty()) continue;
    SquadronAircraftData("SpecificAce", s_.GAceCraftModel, 0);
    const std::string& role = s_.GSpecificAceCraftRole;
    const bool fighterOk = (service == "GroundAttack" || service == "Fighter" || service == "Escort" ||
                            service == "SelfEscort") &&
                           role == "Fighter";
    const bool bomberOk =
        (service == "Bomber" || service == "Reccy" || service == "SelfEscort") && role == "Bomber";
    if (!fighterOk && !bomberOk) {
      ctx_.runLog->WriteLine(
          "!!Specific Ace Craft From Ace Craft File Invalid Role!!- NOT USED!!: CampaignManager Squadron "
          "Aces : Ace "
          "Number " +
          std::to_string(e) + " Ace:" + first + " " + last + " Ace Craft:" + s_.GAceCraftModel);
      continue;
    }
    UseAceCraft(static_cast<int16_t>(e));
    s_.GSquadAceOwnCraft[e] = -1;
    if (s_.GAceCraftSkin != "Spare" && s_.GAceCraftSkin != "NULL" && !s_.GAceCraftSkin.empty())
      s_.GSquadAceCraftSkin[e] = s_.GAceCraftSkin;
  }
}

namespace {

// Finds an ace's rank or craft file: by file code, by ace number, then by the name without blanks.
std::string FindAceFile(AppContext& ctx, const std::string& folder, const std::string& ending,
                        const std::string& aceNumber, const std::string& firstName,
                        const std::string& lastName, const std::string& fileCode) {
  for (const std::string& stem : {fileCode, aceNumber, Replace(firstName + lastName, " ", "")}) {
    if (stem.empty()) continue;
    const std::string path = folder + stem + ending;
    if (ctx.files.FileExists(path)) return path;
  }
  return {};
}

// Reads the ace's period file up to the first record valid on the day (or its last record), its
// period into the check dates when they are given. False after a damaged file was logged.
bool ReadAcePeriod(AppContext& ctx, SquadronStateFields* dates, OnDay on, const std::string& path,
                   const std::string& procedure, bool& matched) {
  RecordFileReader reader(ctx);
  matched = false;
  auto damaged = [&] {
    ctx.runLog->WriteLine("!!!! USER FILE ERROR!: CampaignManager " + procedure +
                          " : Data File Error EOR Check = " + reader.EorCheckLine() + " " +
                          " Ace File: " + path);
    return false;
  };
  try {
    if (!reader.Open(path, false)) return damaged();
    for (int r = 1; r <= reader.Count(); ++r) {
      if (reader.ReadRecord() != RecordRead::kDone) return damaged();
      std::array<int16_t, 6> period{};
      for (std::size_t k = 0; k < period.size(); ++k) period[k] = CInt(reader.Field(static_cast<int>(k) + 1));
      if (dates) {
        dates->GCheckDateFromDay = period[0];
        dates->GCheckDateFromMonth = period[1];
        dates->GCheckDateFromYear = period[2];
        dates->GCheckDateToDay = period[3];
        dates->GCheckDateToMonth = period[4];
        dates->GCheckDateToYear = period[5];
      }
      if (!reader.RecordEndsWell()) return damaged();
      if (DateNotBefore(period[5], period[4], period[3], on)) {
        matched = true;
        break;
      }
    }
    reader.Close();
  } catch (const VbError&) {
    return damaged();
  }
  return true;
}

}  // namespace

void SquadronHub::GetAceRank(const std::string& aceNumber, const std::string& firstName,
                             const std::string& lastName, const std::string& fileCode) {
  s_.GAceRankName.clear();
  s_.GAceRankNum = 0;
  const std::string who = " Ace:" + firstName + " " + lastName;
  const std::string path = FindAceFile(ctx_, shell_.Shell().GCampaignDataPath + "Aces\\Ranks\\", "Rank.txt",
                                       aceNumber, firstName, lastName, fileCode);
  if (path.empty()) {
    ctx_.runLog->WriteLine(
        "**Could not find matching Ace Rank File!: CampaignManager GetAceRank : Ace Number " + aceNumber +
        who + " Ace File Code:" + fileCode);
    return;
  }
  bool matched = false;
  if (!ReadAcePeriod(
          ctx_, &s_,
          OnDay{shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth, shell_.Shell().GCampaignDay},
          path, "GetAceRank", matched))
    return;
  if (!matched)
    ctx_.runLog->WriteLine(
        "**Could not find matching Ace Rank File Date match!: CampaignManager GetAceRank : Ace Number " +
        aceNumber + who + " Ace File Code:" + fileCode);
  s_.GAceRankName = shell_.Shell().GRecordLines[7];
  for (int r = 1; r <= s_.GPilotRankCount && r <= 20; ++r)
    if (s_.GPilotRankNames[r] == s_.GAceRankName) s_.GAceRankNum = static_cast<int16_t>(r);
  if (s_.GAceRankNum == 0) {
    ctx_.runLog->WriteLine(
        "!!Ace Rank File Rank specified not found: CampaignManager GetAceCraft : Ace Number " + aceNumber +
        who + " Ace File Code:" + fileCode + " Ace Rank: " + s_.GAceRankName);
    s_.GAceRankName.clear();
  }
}

std::string AceRankOn(AppContext& ctx, const std::string& aceNumber, const std::string& firstName,
                      const std::string& lastName, const std::string& fileCode, int16_t year, int16_t month,
                      int16_t day) {
  const std::string path = FindAceFile(ctx, ctx.shell.Shell().GCampaignDataPath + "Aces\\Ranks\\", "Rank.txt",
                                       aceNumber, firstName, lastName, fileCode);
  bool matched = false;
  if (path.empty() || !ReadAcePeriod(ctx, nullptr, OnDay{year, month, day}, path, "GetAceRank", matched))
    return {};
  return ctx.shell.Shell().GRecordLines[7];
}

void SquadronHub::GetAceCraft(const std::string& aceNumber, const std::string& firstName,
                              const std::string& lastName, const std::string& fileCode) {
  s_.GAceCraftName.clear();
  s_.GAceCraftModel.clear();
  s_.GAceCraftSkin.clear();
  const std::string who = " Ace:" + firstName + " " + lastName;
  const std::string path = FindAceFile(ctx_, shell_.Shell().GCampaignDataPath + "Aces\\Aircraft\\",
                                       "Craft.txt", aceNumber, firstName, lastName, fileCode);
  if (path.empty()) return;
  bool matched = false;
  if (!ReadAcePeriod(
          ctx_, &s_,
          OnDay{shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth, shell_.Shell().GCampaignDay},
          path, "GetAceCraft", matched))
    return;
  if (!matched)
    ctx_.runLog->WriteLine(
        "**Could not find matching Ace Craft File Date match!: CampaignManager GetAceCraft : Ace Number " +
        aceNumber + who + " Ace File Code: " + fileCode);
  s_.GAceCraftName = shell_.Shell().GRecordLines[7];
  s_.GAceCraftModel = Replace(shell_.Shell().GRecordLines[8], "_AC1", "");
  s_.GAceCraftSkin = shell_.Shell().GRecordLines[9];

  // An ace's machine that is not installed only takes the machine from that ace: the squadron's
  // not-installed flag, which stops the campaign entry, is left as the squadron check set it.
  const bool installed = nb_.CraftInstalled(s_.GAceCraftModel);
  if (!installed) {
    ctx_.runLog->WriteLine(
        "!!Ace Craft File Aircraft specified is invalid: CampaignManager GetAceCraft : Ace Number " +
        aceNumber + who + " Ace File Code: " + fileCode + " Ace Craft: " + s_.GAceCraftModel);
    s_.GAceCraftName.clear();
    s_.GAceCraftModel.clear();
    s_.GAceCraftSkin.clear();
  }
  const std::string skin = s_.GAceCraftSkin;
  if (skin == "Spare" || skin == "NULL" || skin == "Null" || skin.empty()) {
    s_.GAceCraftSkin.clear();
  } else if (!ctx_.files.FileExists(shell_.Shell().GCampaignDataPath + "Skins\\" + skin + ".dds")) {
    ctx_.runLog->WriteLine(
        "!!Ace Craft File Aircraft Skin Specified not found: CampaignManager GetAceCraft : Ace Number " +
        aceNumber + who + " Ace File Code: " + fileCode + " Ace Skin: " + skin);
    s_.GAceCraftSkin.clear();
  } else if (!ContainsNoCase(skin, s_.GAceCraftModel)) {
    ctx_.runLog->WriteLine(
        "!!Ace Craft File Aircraft Skin Specified does not match Aircraft Specified: CampaignManager "
        "GetAceCraft : Ace "
        "Number " +
        aceNumber + who + " Ace File Code: " + fileCode + " Ace Skin: " + skin +
        " Ace Craft: " + s_.GAceCraftModel);
    s_.GAceCraftSkin.clear();
  }
  ctx_.runLog->WriteLine("**Matching Ace Aircraft File FOUND!!: CampaignManager GetAceCraft : Ace Number " +
                         aceNumber + who + " Ace File Code: " + fileCode +
                         " Ace Craft: " + s_.GAceCraftModel);
}

void SquadronHub::UseAceCraft(int16_t aceIndex) {
  const auto i = static_cast<std::size_t>(aceIndex);
  s_.GSquadAceCraftName.at(i) = s_.GAceCraftName;
  s_.GSquadAceCraftModel.at(i) = s_.GAceCraftModel;
  s_.GSquadAceCraftSpeed.at(i) = s_.GSpecificAceCraftSpeed;
  s_.GSquadAceCraftRange.at(i) = s_.GSpecificAceCraftRange;
  s_.GSquadAceCraftCeiling.at(i) = s_.GSpecificAceCraftCeiling;
  s_.GSquadAceCraftRole.at(i) = s_.GSpecificAceCraftRole;
  s_.GSquadAceCraftAltitudeMetres.at(i) = s_.GSpecificAceCraftAltitudeMetres;
  s_.GSquadAceCraftGroundAttack.at(i) = s_.GSpecificAceCraftGroundAttack;
  s_.GSquadAceCraftField6B.at(i) = s_.GSpecificAceCraftField6B;
  s_.GSquadAceCraftLoadoutA.at(i) = s_.GSpecificAceCraftLoadoutA;
  s_.GSquadAceCraftLoadoutB.at(i) = s_.GSpecificAceCraftLoadoutB;
  s_.GSquadAceCraftLoadoutIds.at(i) = s_.GSpecificAceCraftLoadoutIds;
  s_.GSquadAceCraftLoadouts.at(i) = s_.GSpecificAceCraftLoadouts;
}

void SquadronHub::AssignAceCraft(int16_t ace, int16_t slot) {
  const auto a = static_cast<std::size_t>(ace);
  const auto k = static_cast<std::size_t>(slot);
  s_.GSquadAceCraftName.at(a) = s_.GAceSlotCraftFriendlyName.at(k);
  s_.GSquadAceCraftModel.at(a) = s_.GSlotCraftNames.at(k);
  s_.GSquadAceCraftSpeed.at(a) = s_.GAceSlotCraftSpeed.at(k);
  s_.GSquadAceCraftRange.at(a) = s_.GAceSlotCraftRange.at(k);
  s_.GSquadAceCraftCeiling.at(a) = s_.GAceSlotCraftCeiling.at(k);
  s_.GSquadAceCraftRole.at(a) = s_.GAceSlotCraftRole.at(k);
  s_.GSquadAceCraftAltitudeMetres.at(a) = s_.GAceSlotCraftAltitudeMetres.at(k);
  s_.GSquadAceCraftGroundAttack.at(a) = s_.GAceSlotCraftGroundAttack.at(k);
  s_.GSquadAceCraftField6B.at(a) = s_.GAceSlotCraftField6B.at(k);
  s_.GSquadAceCraftLoadoutA.at(a) = s_.GAceSlotCraftLoadoutA.at(k);
  s_.GSquadAceCraftLoadoutB.at(a) = s_.GAceSlotCraftLoadoutB.at(k);
  s_.GSquadAceCraftLoadoutIds.at(a) = s_.GAceSlotCraftLoadoutIds.at(k);
  s_.GSquadAceCraftLoadouts.at(a) = s_.GAceSlotCraftLoadouts.at(k);
  s_.GSquadAceOwnCraft.at(a) = 0;
}

void SquadronHub::AssignAcePlayerCraft(int16_t ace) {
  const auto a = static_cast<std::size_t>(ace);
  s_.GSquadAceCraftName.at(a) = s_.GCraftFriendlyName;
  s_.GSquadAceCraftModel.at(a) = s_.GPlayerCraft;
  s_.GSquadAceCraftSpeed.at(a) = s_.GPlayerCraftSpeed;
  s_.GSquadAceCraftRange.at(a) = s_.GPlayerCraftRange;
  s_.GSquadAceCraftCeiling.at(a) = s_.GPlayerCraftCeiling;
  s_.GSquadAceCraftRole.at(a) = s_.GSquadronRole;
  s_.GSquadAceCraftAltitudeMetres.at(a) = s_.GPlayerCraftAltitudeMetres;
  s_.GSquadAceCraftGroundAttack.at(a) = s_.GPlayerCraftGroundAttack;
  s_.GSquadAceCraftField6B.at(a) = s_.GPlayerCraftField6B;
  s_.GSquadAceCraftLoadoutA.at(a) = s_.GPlayerCraftLoadoutA;
  s_.GSquadAceCraftLoadoutB.at(a) = s_.GPlayerCraftLoadoutB;
  s_.GSquadAceCraftLoadoutIds.at(a) = s_.GCraftLoadoutIds;
  s_.GSquadAceCraftLoadouts.at(a) = s_.GCraftLoadouts;
  s_.GSquadAceOwnCraft.at(a) = 0;
}

void SquadronHub::AssignPlayerCraft(const std::string&, const std::string& craftName,
                                    const std::string& skinName, int16_t slot) {
  s_.GPlayerCraft = craftName;
  s_.GPlayerCraftSkin = skinName;
  s_.GPlayerSlotNote = "Player Ranking sets Slot Used for Player Craft To Slot " + std::to_string(slot);
  s_.GPlayerCraftSlotNum = slot;
  s_.GSlotManned.at(static_cast<std::size_t>(slot)) = -1;
  s_.GSlotPilotsNum.at(static_cast<std::size_t>(slot)) = 1;
}

}  // namespace drav::records
