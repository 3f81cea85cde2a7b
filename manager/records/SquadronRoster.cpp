// The squadron roster: pilots and observers unpacked from their dossier lines, their slots and
// machines, the player's observer and the hub's list of airmen.

#include <exception>

#include "manager/records/SquadMemberRecord.h"
#include "manager/records/SquadronHub.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

namespace {

bool withSquadron(const std::string& status) {
  return status == "In Service" || status == "On Leave" || status == "Lightly Wounded" || status == "Badly Wounded" ||
         status == "Missing" || status == "Captured";
}

int firstActive(const GlobalVars& g, std::array<int, 3> order) {
  for (int k : order)
    if (isTrue(g.GSlotActive[k])) return k;
  return 0;
}

}  // namespace

void SquadronHub::SquadronPilots() {
  auto& g = g_;
  auto& list = state_.SquadPilotList;
  int n = 0;
  auto log = [this](const std::string& line) { ctx_.runLog->WriteLine(line); };
  try {
    for (auto& line : list) line.clear();
    g.GActivePilotsNum = 0;
    g.GActiveObserversNum = 0;
    std::array<std::string, 17> wingMark{};

    const int N = g.GSquadronPilotsNum;
    for (n = 1; n <= N; ++n) {
      const std::string& record = g.GSquadPilotRecords.at(static_cast<std::size_t>(n));
      if (record == "N/A" || record.empty()) {
        --g.GSquadronPilotsNum;
        continue;
      }
      const std::vector<std::string> f = Split(record, ";");
      if (f.size() < 34) throw VbError(VbErrorCode::SubscriptOutOfRange, "pilot record too short");
      UnpackSquadPilotFields(g, n, f);
      g.GSquadPilotOnStrength[n] = vbFlag(withSquadron(g.GSquadPilotStatus[n]));

      int16_t& assigned = g.GSquadPilotCraftSlotNum[n];
      std::string& assignedCraft = g.GSquadPilotCraftName[n];
      if (assigned >= 1) {
        const auto a = static_cast<std::size_t>(assigned);
        if (!isTrue(g.GSlotActive.at(a)) || (!assignedCraft.empty() && assignedCraft != g.GSquadronCraftSlots.at(a))) {
          int moved = 0;
          for (int k = 1; k <= 3 && moved == 0; ++k)
            if (g.GSquadronCraftSlots[k] == assignedCraft) moved = k;
          if (moved != 0) {
            assigned = static_cast<int16_t>(moved);
          } else {
            assigned = 0;
            assignedCraft.clear();
            g.GSquadPilotCraftSlotPrev[n] = 0;
          }
        }
      }
      g.GSquadPilotCraftStatus[n] = "None Available";
      g.GSquadPilotCraftAllocated[n] = 0;

      const int r = g.GSquadPilotRankNum[n];
      int slot = 0;
      if (r >= g.GRankBreakSlot1) slot = firstActive(g, {1, 2, 3});
      else if (r >= g.GRankBreakSlot2) slot = firstActive(g, {2, 3, 1});
      else slot = firstActive(g, {3, 2, 1});
      if (slot != 0) {
        g.GSquadPilotCraftSlot[n] = std::to_string(slot);
        if (isTrue(g.GSquadPilotOnStrength[n]) && assigned == 0) {
          ++g.GSlotPilotsNum[slot];
          g.GSlotManned[slot] = -1;
        }
      }
      if (g.GSquadronRole != "Reconnaissance" && g.GSquadronRole != "Bomber" && n == g.GWingmanSquadIndex) {
        g.GSquadPilotCraftSlot[n] = std::to_string(g.GPlayerCraftSlotNum);
        wingMark[static_cast<std::size_t>(n)] = " -- (" + g.GWingmanTitle + ")";
      }
      if (g.GSquadronSecondType == -1) {
        g.GSquadPilotCraftSlot[n] = std::to_string(g.GPlayerCraftSlotNum);
        const int s = g.GSquadronSecondTypeSlot;
        for (int k = 1; k <= 3; ++k) {
          if (k == s) continue;
          g.GSlotManned[k] = 0;
          g.GSlotPilotsNum[k] = 0;
        }
        g.GSlotManned.at(static_cast<std::size_t>(s)) = -1;
        ++g.GSlotPilotsNum.at(static_cast<std::size_t>(s));
      }
      const auto used = static_cast<std::size_t>(CInt(g.GSquadPilotCraftSlot[n]));
      log("**Player Squadron AI Pilot" + std::to_string(n) + " " + g.GSquadPilotRank[n] + " " +
          g.GSquadPilotFirstName[n] + " " + g.GSquadPilotLastName[n] + " Rank Num: " + std::to_string(r) +
          " Craft Slot: " + g.GSquadPilotCraftSlot[n] + " Craft: " + g.GSquadronCraftSlots.at(used));
    }

    for (n = 1; n <= g.GSquadronPilotsNum; ++n) {
      g.GSquadPilotDefaultSlot[n] = g.GSquadPilotCraftSlot[n];
      if (g.GSquadPilotCraftSlotNum[n] != g.GSquadPilotCraftSlotPrev[n]) g.GSquadPilotCraftRepairDays[n] = 0;
      const int s = g.GSquadPilotCraftSlotNum[n];
      if (isTrue(g.GSquadPilotOnStrength[n]) && s >= 1 && isTrue(g.GSlotActive.at(static_cast<std::size_t>(s)))) {
        g.GSquadPilotCraftSlot[n] = std::to_string(s);
        ++g.GSlotPilotsNum[s];
        g.GSlotManned[s] = -1;
        log("**Player Squadron AI Pilot is Overridden:" + std::to_string(n) + " " + g.GSquadPilotRank[n] + " " +
            g.GSquadPilotFirstName[n] + " " + g.GSquadPilotLastName[n] + " Rank Num: " +
            std::to_string(g.GSquadPilotRankNum[n]) + " Craft Overidden to Slot: " + std::to_string(s) + " Craft: " +
            g.GSquadronCraftSlots[s]);
        g.GSquadPilotCraftName[n] = g.GSquadronCraftSlots[s];
        g.GSquadPilotRecords[n] = PackSquadPilotRecord(g, n);
      }
      g.GSquadPilotCraftSlotPrev[n] = g.GSquadPilotCraftSlotNum[n];
    }
    n = 0;

    SquadronStockCheck();

    std::size_t line = 0;
    auto add = [&](const std::string& text, bool allocated, bool colour) {
      if (line >= list.size()) return;  // a longer roster is cut at the list's last line
      list[line] = text;
      if (colour) state_.SquadPilotListAllocated[line] = allocated;
      ++line;
    };
    add(g.GPlayerRank + "  " + g.GPlayerFirstName + "  " + g.GPlayerLastName + "  - (Player)" + " - " +
            g.GCraftFriendlyName + (g.GPlayerChosenSlot >= 1 ? " (!) " : " ") + g.GPlayerCraftStatus,
        isTrue(g.GPlayerCraftAllocated), true);
    for (int i = 1; i <= g.GSquadAcesNum && i <= 10; ++i) {
      const auto a = static_cast<std::size_t>(g.GSquadAceInService[static_cast<std::size_t>(i)]);
      add(g.GSquadAceRank.at(a) + " " + g.GSquadAceNames.at(a) + " " + g.GSquadAceLastNames.at(a) + " - " +
              g.GSquadAceCraftName.at(a) + (g.GSquadAceOwnCraft.at(a) == -1 ? " (*) Allocated" : " Allocated"),
          false, false);
    }
    for (n = 1; n <= g.GSquadronPilotsNum; ++n) {
      if (g.GSquadPilotStatus[n] != "In Service") continue;
      const auto s = static_cast<std::size_t>(CInt(g.GSquadPilotCraftSlot[n]));
      std::string text = g.GSquadPilotRank[n] + " " + g.GSquadPilotFirstName[n] + " " + g.GSquadPilotLastName[n] + " " +
                         wingMark[static_cast<std::size_t>(n)] + " - " + g.GSlotCraftFriendlyName.at(s) +
                         (g.GSquadPilotCraftSlotNum[n] >= 1 ? " (!) " : " ") + g.GSquadPilotCraftStatus[n];
      if (g.GSquadPilotCraftRepairDays[n] > 0) text += "-" + std::to_string(g.GSquadPilotCraftRepairDays[n]) + "d";
      ++g.GActivePilotsNum;
      g.GActivePilotList[static_cast<std::size_t>(g.GActivePilotsNum)] = static_cast<int16_t>(n);
      add(text, isTrue(g.GSquadPilotCraftAllocated[n]), true);
    }
    n = 0;
    if (g.GPilotsGroundedNum > 0) {
      add("", false, false);
      add(" Number of Active Pilots Grounded: " + std::to_string(g.GPilotsGroundedNum), false, false);
    }
    state_.SquadNotes = "   (*) = Specified Ace Machine                 (!) = Machine Assigned by Player";

    if (g.GSquadronRole == "Reconnaissance" || g.GSquadronRole == "Bomber" || isTrue(g.GDualRoleSquadron)) {
      if (g.GSquadronObserversNum > 16) {
        log("!!Warning: Problem:  'SquadronPilots' Module GSquadronObserversNum Exceeded 16!- Setting to 16!");
        g.GSquadronObserversNum = 16;
      }
      for (n = 1; n <= g.GSquadronObserversNum; ++n) {
        const std::vector<std::string> f = Split(g.GSquadObserverRecords[n], ";");
        if (f.size() < 32) throw VbError(VbErrorCode::SubscriptOutOfRange, "observer record too short");
        g.GSquadObserverRank[n] = f[0];
        g.GSquadObserverFirstName[n] = f[1];
        g.GSquadObserverLastName[n] = f[2];
        g.GSquadObserverClaims[n] = CInt(f[3]);
        g.GSquadObserverKills[n] = CInt(f[4]);
        g.GSquadObserverStatus[n] = f[5];
        g.GSquadObserverHospitalDays[n] = CInt(f[6]);
        g.GSquadObserverEvadeDays[n] = CInt(f[7]);
        g.GSquadObserverLeaveDays[n] = CInt(f[8]);
        g.GSquadObserverReplacementDays[n] = CInt(f[9]);
        g.GSquadObserverField10[n] = CInt(f[10]);
        g.GSquadObserverRankNum[n] = CInt(f[11]);
        g.GSquadObserverPoints[n] = CInt(f[12]);
        g.GSquadObserverPromotionPoints[n] = CInt(f[13]);
        g.GSquadObserverMorale[n] = CInt(f[14]);
        g.GSquadObserverSkill[n] = g.GSquadronSkillLevel;
        g.GSquadObserverBirthDay[n] = f[16];
        g.GSquadObserverBirthMonth[n] = f[17];
        g.GSquadObserverBirthYear[n] = f[18];
        g.GSquadObserverBio[n] = f[19];
        g.GSquadObserverPhotoNum[n] = CInt(f[20]);
        g.GSquadObserverMissions[n] = CInt(f[21]);
        g.GSquadObserverFlyingMinutes[n] = CDbl(f[22]);
        g.GSquadObserverMedalsNum[n] = CInt(f[23]);
        g.GSquadObserverEnlistDate[n] = f[24];
        g.GSquadObserverBirthPlace[n] = f[25];
        for (int k = 1; k <= 6; ++k) g.GSquadObserverMedals[static_cast<std::size_t>((k - 1) * 16 + n)] = f[25 + k];
        if (g.GSquadObserverStatus[n].empty() || g.GSquadObserverStatus[n] == "In Service") {
          g.GSquadObserverStatus[n] = "In Service";
          ++g.GActiveObserversNum;
          g.GActiveObserverList[static_cast<std::size_t>(g.GActiveObserversNum)] = static_cast<int16_t>(n);
        }
      }
      n = 0;
      const int current = g.GPlayerObserverIndex;
      const bool keep = (current != 0 && current >= 1 && current <= 16 &&
                         g.GSquadObserverStatus[static_cast<std::size_t>(current)] == "In Service") ||
                        g.GActiveObserversNum == 0;
      if (!keep) {
        int k = CInt(static_cast<double>(ctx_.random.Rnd()) * g.GActiveObserversNum);
        if (k < 1) k = 1;
        if (k > g.GActiveObserversNum) k = g.GActiveObserversNum;
        g.GPlayerObserverIndex = g.GActiveObserverList[static_cast<std::size_t>(k)];
      }
    }

    for (int k = 1; k <= 3; ++k)
      log("**Player Squadron Number Of Craft Required For Slot" + std::to_string(k) + " : " +
          std::to_string(g.GSlotPilotsNum[k]) + " : " + g.GSquadronCraftSlots[k]);
    state_.ActiveAirmen = "Active Airmen: " + std::to_string(g.GActivePilotsNum + g.GSquadAcesNum + 1) + " out of  " +
                          std::to_string(g.GSquadronPilotsNum + g.GSquadAcesNum + 1);
    state_.ManpowerStatus = "Current Squadron Personnel Status: Active Pilots and Aces: " +
                            std::to_string(g.GSquadAcesNum + g.GActivePilotsNum + 1) +
                            "    Inactive Pilots: " + std::to_string(g.GSquadronPilotsNum - g.GActivePilotsNum);
  } catch (const std::exception&) {
    g.GCriticalFileError = -1;
    log("!!!! FATAL ERROR!: CampaignManager SquadronPilots : Data File Error EOR Check = " + eorCheckLine_ + " " +
        " Pilot Record Number " + std::to_string(n));
    ctx_.dialogs->MsgBox("Pilots File Error EOR Check = " + eorCheckLine_ + " Record Number " + std::to_string(n),
                         MsgButtons::Ok, MsgIcon::Critical);
    ctx_.dialogs->MsgBox(" Total Records:  Lines Per Record: ");
    ctx_.dialogs->MsgBox(" Fatal error reading file from CampaignManager (Pilots):  - suggest Deleting all Pilots in "
                         "Workshops");
  }
}

}  // namespace drav::records
