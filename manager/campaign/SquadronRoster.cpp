// The squadron roster: pilots and observers unpacked from their dossier lines, their slots and
// machines, the player's observer and the hub's list of airmen. The build runs as ordered steps
// over one RosterBuild; a data fault in a record (a number that is not one, a slot that does not
// exist, a record too short) is the runtime's VbError and ends the build with the pilots file
// report. Anything else is a fault of the program and goes to the caller as it is.

#include "manager/campaign/SquadronHub.h"
#include "manager/records/SquadMemberRecord.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::records {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

namespace {

constexpr int kSlots = 3;

// A slot number taken from a record or a text: outside 0 to 3 it is bad data, not a fault of
// the program.
std::size_t SlotIndex(long slot) {
  if (slot < 0 || slot > kSlots)
    throw VbError(VbErrorCode::kSubscriptOutOfRange, "aircraft slot " + std::to_string(slot));
  return static_cast<std::size_t>(slot);
}

template <class Array>
std::size_t CheckedIndex(const Array& array, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= array.size())
    throw VbError(VbErrorCode::kSubscriptOutOfRange, "index " + std::to_string(index));
  return static_cast<std::size_t>(index);
}

int FirstActive(const GlobalVars& g, std::array<int, 3> order) {
  for (int k : order)
    if (IsTrue(g.GSlotActive[static_cast<std::size_t>(k)])) return k;
  return 0;
}

class RosterBuild {
 public:
  RosterBuild(GlobalVars& g, SquadronHubState& state, AppContext& ctx) : g_(g), state_(state), ctx_(ctx) {}

  // Roster number being processed, for the failure report (0 between passes).
  int current = 0;

  void ClearList() {
    for (auto& line : state_.SquadPilotList) line.clear();
    g_.GActivePilotsNum = 0;
    g_.GActiveObserversNum = 0;
    wingMark_ = {};
  }

  // Empty records close up first, so the count covers every real pilot and no pass below meets
  // an empty position or the arrays a departed pilot left behind.
  void CloseUpRoster() { g_.GSquadronPilotsNum = CompactSquadPilotRecords(g_, g_.GSquadronPilotsNum); }

  void FirstPilotPass() {
    for (current = 1; current <= g_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      const std::vector<std::string> f = Split(g_.GSquadPilotRecords.at(n), ";");
      if (f.size() < kOldPilotRecordFields)
        throw VbError(VbErrorCode::kSubscriptOutOfRange, "pilot record too short");
      UnpackSquadPilotFields(g_, current, f);
      g_.GSquadPilotOnStrength[current] = VbFlag(OnSquadronStrength(g_.GSquadPilotStatus[n]));
      CheckAssignment(n);
      g_.GSquadPilotCraftStatus[n] = "None Available";
      g_.GSquadPilotCraftAllocated[n] = 0;
      ChooseSlotByRank(n);
      if (g_.GSquadronRole != "Reconnaissance" && g_.GSquadronRole != "Bomber" &&
          current == g_.GWingmanSquadIndex) {
        g_.GSquadPilotCraftSlot[n] = std::to_string(g_.GPlayerCraftSlotNum);
        wingMark_[n] = " -- (" + g_.GWingmanTitle + ")";
      }
      if (g_.GSquadronSecondType == -1) HeavyBomberSlot(n);
      const std::size_t used = SlotIndex(CInt(g_.GSquadPilotCraftSlot[n]));
      Log("**Player Squadron AI Pilot" + std::to_string(current) + " " + g_.GSquadPilotRank[n] + " " +
          g_.GSquadPilotFirstName[n] + " " + g_.GSquadPilotLastName[n] +
          " Rank Num: " + std::to_string(g_.GSquadPilotRankNum[n]) +
          " Craft Slot: " + g_.GSquadPilotCraftSlot[n] + " Craft: " + g_.GSquadronCraftSlots[used]);
    }
    current = 0;
  }

  void AssignmentPass() {
    for (current = 1; current <= g_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      g_.GSquadPilotDefaultSlot[n] = g_.GSquadPilotCraftSlot[n];
      if (g_.GSquadPilotCraftSlotNum[n] != g_.GSquadPilotCraftSlotPrev[n])
        g_.GSquadPilotCraftRepairDays[n] = 0;
      const int s = g_.GSquadPilotCraftSlotNum[n];
      if (IsTrue(g_.GSquadPilotOnStrength[current]) && s >= 1 && IsTrue(g_.GSlotActive[SlotIndex(s)])) {
        const auto k = static_cast<std::size_t>(s);
        g_.GSquadPilotCraftSlot[n] = std::to_string(s);
        ++g_.GSlotPilotsNum[k];
        g_.GSlotManned[k] = -1;
        Log("**Player Squadron AI Pilot is Overridden:" + std::to_string(current) + " " +
            g_.GSquadPilotRank[n] + " " + g_.GSquadPilotFirstName[n] + " " + g_.GSquadPilotLastName[n] +
            " Rank Num: " + std::to_string(g_.GSquadPilotRankNum[n]) +
            " Craft Overidden to Slot: " + std::to_string(s) + " Craft: " + g_.GSquadronCraftSlots[k]);
        g_.GSquadPilotCraftName[n] = g_.GSquadronCraftSlots[k];
        g_.GSquadPilotRecords[n] = PackSquadPilotRecord(g_, current);
      }
      g_.GSquadPilotCraftSlotPrev[n] = g_.GSquadPilotCraftSlotNum[n];
    }
    current = 0;
  }

  void FillList() {
    line_ = 0;
    Add(g_.GPlayerRank + "  " + g_.GPlayerFirstName + "  " + g_.GPlayerLastName + "  - (Player)" + " - " +
            g_.GCraftFriendlyName + (g_.GPlayerChosenSlot >= 1 ? " (!) " : " ") + g_.GPlayerCraftStatus,
        IsTrue(g_.GPlayerCraftAllocated), true);
    for (int i = 1; i <= g_.GSquadAcesNum && i <= 10; ++i) {
      const std::size_t a =
          CheckedIndex(g_.GSquadAceRank, g_.GSquadAceInService[static_cast<std::size_t>(i)]);
      Add(g_.GSquadAceRank[a] + " " + g_.GSquadAceNames.at(a) + " " + g_.GSquadAceLastNames.at(a) + " - " +
              g_.GSquadAceCraftName.at(a) +
              (g_.GSquadAceOwnCraft.at(a) == -1 ? " (*) Allocated" : " Allocated"),
          false, false);
    }
    for (current = 1; current <= g_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      if (g_.GSquadPilotStatus[n] != "In Service") continue;
      const std::size_t s = SlotIndex(CInt(g_.GSquadPilotCraftSlot[n]));
      std::string text = g_.GSquadPilotRank[n] + " " + g_.GSquadPilotFirstName[n] + " " +
                         g_.GSquadPilotLastName[n] + " " + wingMark_[n] + " - " +
                         g_.GSlotCraftFriendlyName[s] + (g_.GSquadPilotCraftSlotNum[n] >= 1 ? " (!) " : " ") +
                         g_.GSquadPilotCraftStatus[n];
      if (g_.GSquadPilotCraftRepairDays[n] > 0)
        text += "-" + std::to_string(g_.GSquadPilotCraftRepairDays[n]) + "d";
      ++g_.GActivePilotsNum;
      g_.GActivePilotList[static_cast<std::size_t>(g_.GActivePilotsNum)] = static_cast<int16_t>(current);
      Add(text, IsTrue(g_.GSquadPilotCraftAllocated[n]), true);
    }
    current = 0;
    if (g_.GPilotsGroundedNum > 0) {
      Add("", false, false);
      Add(" Number of Active Pilots Grounded: " + std::to_string(g_.GPilotsGroundedNum), false, false);
    }
    state_.SquadNotes = "   (*) = Specified Ace Machine                 (!) = Machine Assigned by Player";
  }

  void ObserverPass() {
    if (g_.GSquadronRole != "Reconnaissance" && g_.GSquadronRole != "Bomber" && !IsTrue(g_.GDualRoleSquadron))
      return;
    if (g_.GSquadronObserversNum > 16) {
      Log("!!Warning: Problem:  'SquadronPilots' Module GSquadronObserversNum Exceeded 16!- Setting to 16!");
      g_.GSquadronObserversNum = 16;
    }
    for (current = 1; current <= g_.GSquadronObserversNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      const std::vector<std::string> f = Split(g_.GSquadObserverRecords[n], ";");
      if (f.size() < kObserverRecordFields)
        throw VbError(VbErrorCode::kSubscriptOutOfRange, "observer record too short");
      UnpackSquadObserverFields(g_, current, f);
      g_.GSquadObserverSkill[n] = g_.GSquadronSkillLevel;
      if (g_.GSquadObserverStatus[n].empty() || g_.GSquadObserverStatus[n] == "In Service") {
        g_.GSquadObserverStatus[n] = "In Service";
        ++g_.GActiveObserversNum;
        g_.GActiveObserverList[static_cast<std::size_t>(g_.GActiveObserversNum)] =
            static_cast<int16_t>(current);
      }
    }
    current = 0;
    ChoosePlayerObserver();
  }

  void Totals() {
    for (std::size_t k = 1; k <= kSlots; ++k)
      Log("**Player Squadron Number Of Craft Required For Slot" + std::to_string(k) + " : " +
          std::to_string(g_.GSlotPilotsNum[k]) + " : " + g_.GSquadronCraftSlots[k]);
    state_.ActiveAirmen = "Active Airmen: " + std::to_string(g_.GActivePilotsNum + g_.GSquadAcesNum + 1) +
                          " out of  " + std::to_string(g_.GSquadronPilotsNum + g_.GSquadAcesNum + 1);
    state_.ManpowerStatus =
        "Current Squadron Personnel Status: Active Pilots and Aces: " +
        std::to_string(g_.GSquadAcesNum + g_.GActivePilotsNum + 1) +
        "    Inactive Pilots: " + std::to_string(g_.GSquadronPilotsNum - g_.GActivePilotsNum);
  }

 private:
  void Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

  // The player's machine assignment follows its aircraft to another slot, or is dropped.
  void CheckAssignment(std::size_t n) {
    int16_t& assigned = g_.GSquadPilotCraftSlotNum[n];
    std::string& assignedCraft = g_.GSquadPilotCraftName[n];
    if (assigned < 1) return;
    const std::size_t a = SlotIndex(assigned);
    if (IsTrue(g_.GSlotActive[a]) && (assignedCraft.empty() || assignedCraft == g_.GSquadronCraftSlots[a]))
      return;
    int moved = 0;
    for (int k = 1; k <= kSlots && moved == 0; ++k)
      if (g_.GSquadronCraftSlots[static_cast<std::size_t>(k)] == assignedCraft) moved = k;
    if (moved != 0) {
      assigned = static_cast<int16_t>(moved);
    } else {
      assigned = 0;
      assignedCraft.clear();
      g_.GSquadPilotCraftSlotPrev[n] = 0;
    }
  }

  void ChooseSlotByRank(std::size_t n) {
    const int r = g_.GSquadPilotRankNum[n];
    int slot = 0;
    if (r >= g_.GRankBreakSlot1)
      slot = FirstActive(g_, {1, 2, 3});
    else if (r >= g_.GRankBreakSlot2)
      slot = FirstActive(g_, {2, 3, 1});
    else
      slot = FirstActive(g_, {3, 2, 1});
    if (slot == 0) return;
    g_.GSquadPilotCraftSlot[n] = std::to_string(slot);
    if (IsTrue(g_.GSquadPilotOnStrength[static_cast<long>(n)]) && g_.GSquadPilotCraftSlotNum[n] == 0) {
      ++g_.GSlotPilotsNum[static_cast<std::size_t>(slot)];
      g_.GSlotManned[static_cast<std::size_t>(slot)] = -1;
    }
  }

  void HeavyBomberSlot(std::size_t n) {
    g_.GSquadPilotCraftSlot[n] = std::to_string(g_.GPlayerCraftSlotNum);
    const std::size_t s = SlotIndex(g_.GSquadronSecondTypeSlot);
    for (std::size_t k = 1; k <= kSlots; ++k) {
      if (k == s) continue;
      g_.GSlotManned[k] = 0;
      g_.GSlotPilotsNum[k] = 0;
    }
    g_.GSlotManned[s] = -1;
    ++g_.GSlotPilotsNum[s];
  }

  void ChoosePlayerObserver() {
    const int present = g_.GPlayerObserverIndex;
    const bool keep = (present >= 1 && present <= 16 &&
                       g_.GSquadObserverStatus[static_cast<std::size_t>(present)] == "In Service") ||
                      g_.GActiveObserversNum == 0;
    if (keep) return;
    int k = CInt(static_cast<double>(ctx_.random.Rnd()) * g_.GActiveObserversNum);
    if (k < 1) k = 1;
    if (k > g_.GActiveObserversNum) k = g_.GActiveObserversNum;
    g_.GPlayerObserverIndex = g_.GActiveObserverList[static_cast<std::size_t>(k)];
  }

  void Add(const std::string& text, bool allocated, bool colour) {
    if (line_ >= state_.SquadPilotList.size()) return;  // a longer roster is cut at the list's last line
    state_.SquadPilotList[line_] = text;
    if (colour) state_.SquadPilotListAllocated[line_] = allocated;
    ++line_;
  }

  GlobalVars& g_;
  SquadronHubState& state_;
  AppContext& ctx_;
  std::array<std::string, kRosterRows> wingMark_{};
  std::size_t line_ = 0;
};

}  // namespace

void SquadronHub::SquadronPilots() {
  RosterBuild build(g_, state_, ctx_);
  try {
    build.ClearList();
    build.CloseUpRoster();
    build.FirstPilotPass();
    build.AssignmentPass();
    SquadronStockCheck();
    build.FillList();
    build.ObserverPass();
    build.Totals();
  } catch (const VbError&) {
    g_.GCriticalFileError = -1;
    const std::string n = std::to_string(build.current);
    ctx_.runLog->WriteLine(
        "!!!! FATAL ERROR!: CampaignManager SquadronPilots : Data File Error EOR Check = " + eorCheckLine_ +
        " " + " Pilot Record Number " + n);
    ctx_.dialogs->MsgBox("Pilots File Error EOR Check = " + eorCheckLine_ + " Record Number " + n,
                         MsgButtons::kOk, MsgIcon::kCritical);
    ctx_.dialogs->MsgBox(" Total Records:  Lines Per Record: ");
    ctx_.dialogs->MsgBox(
        " Fatal error reading file from CampaignManager (Pilots):  - suggest Deleting all Pilots in "
        "Workshops");
  }
}

}  // namespace drav::records
