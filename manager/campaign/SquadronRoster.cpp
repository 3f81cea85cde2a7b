// The squadron roster: pilots and observers unpacked from their dossier lines, their slots and
// machines, the player's observer and the hub's list of airmen. The build runs as ordered steps
// over one RosterBuild; a data fault in a record (a number that is not one, a slot that does not
// exist, a record too short) is the runtime's VbError and ends the build with the pilots file
// report. Anything else is a fault of the program and goes to the caller as it is.

#include "manager/base/NationCaptions.h"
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

int FirstActive(const SquadronStateFields& s, std::array<int, 3> order) {
  for (int k : order)
    if (IsTrue(s.GSlotActive[static_cast<std::size_t>(k)])) return k;
  return 0;
}

class RosterBuild {
 public:
  RosterBuild(SquadronStateFields& s, const ShellVars& g, const PilotVars& career, SquadronHubState& state,
              AppContext& ctx)
      : s_(s), g_(g), career_(career), state_(state), ctx_(ctx) {}

  // Roster number being processed, for the failure report (0 between passes).
  int current = 0;

  void ClearList() {
    for (auto& line : state_.SquadPilotList) line.clear();
    s_.GActivePilotsNum = 0;
    s_.GActiveObserversNum = 0;
    wingMark_ = {};
  }

  // Empty records close up first, so the count covers every real pilot and no pass below meets
  // an empty position or the arrays a departed pilot left behind.
  void CloseUpRoster() { s_.GSquadronPilotsNum = CompactSquadPilotRecords(s_, s_.GSquadronPilotsNum); }

  void FirstPilotPass() {
    for (current = 1; current <= s_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      const std::vector<std::string> f = Split(s_.GSquadPilotRecords.at(n), ";");
      if (f.size() < kOldPilotRecordFields)
        throw VbError(VbErrorCode::kSubscriptOutOfRange, "pilot record too short");
      UnpackSquadPilotFields(s_, current, f);
      s_.GSquadPilotOnStrength[current] = VbFlag(OnSquadronStrength(s_.GSquadPilotStatus[n]));
      CheckAssignment(n);
      s_.GSquadPilotCraftStatus[n] = "None Available";
      s_.GSquadPilotCraftAllocated[n] = 0;
      ChooseSlotByRank(n);
      if (s_.GSquadronRole != "Reconnaissance" && s_.GSquadronRole != "Bomber" &&
          current == s_.GWingmanSquadIndex) {
        s_.GSquadPilotCraftSlot[n] = std::to_string(s_.GPlayerCraftSlotNum);
        wingMark_[n] = " -- (" + career_.Career().GWingmanTitle + ")";
      }
      if (s_.GSquadronSecondType == -1) HeavyBomberSlot(n);
      const std::size_t used = SlotIndex(CInt(s_.GSquadPilotCraftSlot[n]));
      Log("**Player Squadron AI Pilot" + std::to_string(current) + " " + s_.GSquadPilotRank[n] + " " +
          s_.GSquadPilotFirstName[n] + " " + s_.GSquadPilotLastName[n] +
          " Rank Num: " + std::to_string(s_.GSquadPilotRankNum[n]) +
          " Craft Slot: " + s_.GSquadPilotCraftSlot[n] + " Craft: " + s_.GSquadronCraftSlots[used]);
    }
    current = 0;
  }

  void AssignmentPass() {
    for (current = 1; current <= s_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      s_.GSquadPilotDefaultSlot[n] = s_.GSquadPilotCraftSlot[n];
      if (s_.GSquadPilotCraftSlotNum[n] != s_.GSquadPilotCraftSlotPrev[n])
        s_.GSquadPilotCraftRepairDays[n] = 0;
      const int s = s_.GSquadPilotCraftSlotNum[n];
      if (IsTrue(s_.GSquadPilotOnStrength[current]) && s >= 1 && IsTrue(s_.GSlotActive[SlotIndex(s)])) {
        const auto k = static_cast<std::size_t>(s);
        s_.GSquadPilotCraftSlot[n] = std::to_string(s);
        ++s_.GSlotPilotsNum[k];
        s_.GSlotManned[k] = -1;
        Log("**Player Squadron AI Pilot is Overridden:" + std::to_string(current) + " " +
            s_.GSquadPilotRank[n] + " " + s_.GSquadPilotFirstName[n] + " " + s_.GSquadPilotLastName[n] +
            " Rank Num: " + std::to_string(s_.GSquadPilotRankNum[n]) +
            " Craft Overidden to Slot: " + std::to_string(s) + " Craft: " + s_.GSquadronCraftSlots[k]);
        s_.GSquadPilotCraftName[n] = s_.GSquadronCraftSlots[k];
        s_.GSquadPilotRecords[n] = PackSquadPilotRecord(s_, current);
      }
      s_.GSquadPilotCraftSlotPrev[n] = s_.GSquadPilotCraftSlotNum[n];
    }
    current = 0;
  }

  void FillList() {
    line_ = 0;
    Add(g_.Shell().GPlayerRank + "  " + g_.Shell().GPlayerFirstName + "  " + g_.Shell().GPlayerLastName +
            "  - (Player)" + " - " + s_.GCraftFriendlyName +
            (career_.Career().GPlayerChosenSlot >= 1 ? " (!) " : " ") + s_.GPlayerCraftStatus,
        IsTrue(s_.GPlayerCraftAllocated), true);
    for (int i = 1; i <= s_.GSquadAcesNum && i <= 10; ++i) {
      const std::size_t a =
          CheckedIndex(s_.GSquadAceRank, s_.GSquadAceInService[static_cast<std::size_t>(i)]);
      Add(s_.GSquadAceRank[a] + " " + s_.GSquadAceNames.at(a) + " " + s_.GSquadAceLastNames.at(a) + " - " +
              s_.GSquadAceCraftName.at(a) +
              (s_.GSquadAceOwnCraft.at(a) == -1 ? " (*) Allocated" : " Allocated"),
          false, false);
    }
    for (current = 1; current <= s_.GSquadronPilotsNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      if (s_.GSquadPilotStatus[n] != "In Service") continue;
      const std::size_t s = SlotIndex(CInt(s_.GSquadPilotCraftSlot[n]));
      std::string text = s_.GSquadPilotRank[n] + " " + s_.GSquadPilotFirstName[n] + " " +
                         s_.GSquadPilotLastName[n] + " " + wingMark_[n] + " - " +
                         s_.GSlotCraftFriendlyName[s] + (s_.GSquadPilotCraftSlotNum[n] >= 1 ? " (!) " : " ") +
                         s_.GSquadPilotCraftStatus[n];
      if (s_.GSquadPilotCraftRepairDays[n] > 0)
        text += "-" + std::to_string(s_.GSquadPilotCraftRepairDays[n]) + "d";
      ++s_.GActivePilotsNum;
      s_.GActivePilotList[static_cast<std::size_t>(s_.GActivePilotsNum)] = static_cast<int16_t>(current);
      Add(text, IsTrue(s_.GSquadPilotCraftAllocated[n]), true);
    }
    current = 0;
    if (s_.GPilotsGroundedNum > 0) {
      Add("", false, false);
      Add(" Number of Active Pilots Grounded: " + std::to_string(s_.GPilotsGroundedNum), false, false);
    }
    state_.SquadNotes = "   (*) = Specified Ace Machine                 (!) = Machine Assigned by Player";
  }

  void ObserverPass() {
    if (s_.GSquadronRole != "Reconnaissance" && s_.GSquadronRole != "Bomber" && !IsTrue(s_.GDualRoleSquadron))
      return;
    if (s_.GSquadronObserversNum > 16) {
      Log("!!Warning: Problem:  'SquadronPilots' Module GSquadronObserversNum Exceeded 16!- Setting to 16!");
      s_.GSquadronObserversNum = 16;
    }
    for (current = 1; current <= s_.GSquadronObserversNum; ++current) {
      const auto n = static_cast<std::size_t>(current);
      const std::vector<std::string> f = Split(s_.GSquadObserverRecords[n], ";");
      if (f.size() < kObserverRecordFields)
        throw VbError(VbErrorCode::kSubscriptOutOfRange, "observer record too short");
      UnpackSquadObserverFields(s_, current, f);
      s_.GSquadObserverSkill[n] = s_.GSquadronSkillLevel;
      if (s_.GSquadObserverStatus[n].empty() || s_.GSquadObserverStatus[n] == "In Service") {
        s_.GSquadObserverStatus[n] = "In Service";
        ++s_.GActiveObserversNum;
        s_.GActiveObserverList[static_cast<std::size_t>(s_.GActiveObserversNum)] =
            static_cast<int16_t>(current);
      }
    }
    current = 0;
    ChoosePlayerObserver();
  }

  void Totals() {
    for (std::size_t k = 1; k <= kSlots; ++k)
      Log("**Player Squadron Number Of Craft Required For Slot" + std::to_string(k) + " : " +
          std::to_string(s_.GSlotPilotsNum[k]) + " : " + s_.GSquadronCraftSlots[k]);
    const std::string& nation = g_.Shell().GPlayerNation;
    state_.ActiveAirmen = Captioned("Active Airmen", nation) + ": " +
                          std::to_string(s_.GActivePilotsNum + s_.GSquadAcesNum + 1) + " " +
                          Captioned("out of", nation) + "  " +
                          std::to_string(s_.GSquadronPilotsNum + s_.GSquadAcesNum + 1);
    state_.ManpowerStatus =
        "Current Squadron Personnel Status: Active Pilots and Aces: " +
        std::to_string(s_.GSquadAcesNum + s_.GActivePilotsNum + 1) +
        "    Inactive Pilots: " + std::to_string(s_.GSquadronPilotsNum - s_.GActivePilotsNum);
  }

 private:
  void Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

  // The player's machine assignment follows its aircraft to another slot, or is dropped.
  void CheckAssignment(std::size_t n) {
    int16_t& assigned = s_.GSquadPilotCraftSlotNum[n];
    std::string& assignedCraft = s_.GSquadPilotCraftName[n];
    if (assigned < 1) return;
    const std::size_t a = SlotIndex(assigned);
    if (IsTrue(s_.GSlotActive[a]) && (assignedCraft.empty() || assignedCraft == s_.GSquadronCraftSlots[a]))
      return;
    int moved = 0;
    for (int k = 1; k <= kSlots && moved == 0; ++k)
      if (s_.GSquadronCraftSlots[static_cast<std::size_t>(k)] == assignedCraft) moved = k;
    if (moved != 0) {
      assigned = static_cast<int16_t>(moved);
    } else {
      assigned = 0;
      assignedCraft.clear();
      s_.GSquadPilotCraftSlotPrev[n] = 0;
    }
  }

  void ChooseSlotByRank(std::size_t n) {
    const int r = s_.GSquadPilotRankNum[n];
    int slot = 0;
    if (r >= s_.GRankBreakSlot1)
      slot = FirstActive(s_, {1, 2, 3});
    else if (r >= s_.GRankBreakSlot2)
      slot = FirstActive(s_, {2, 3, 1});
    else
      slot = FirstActive(s_, {3, 2, 1});
    if (slot == 0) return;
    s_.GSquadPilotCraftSlot[n] = std::to_string(slot);
    if (IsTrue(s_.GSquadPilotOnStrength[static_cast<long>(n)]) && s_.GSquadPilotCraftSlotNum[n] == 0) {
      ++s_.GSlotPilotsNum[static_cast<std::size_t>(slot)];
      s_.GSlotManned[static_cast<std::size_t>(slot)] = -1;
    }
  }

  void HeavyBomberSlot(std::size_t n) {
    s_.GSquadPilotCraftSlot[n] = std::to_string(s_.GPlayerCraftSlotNum);
    const std::size_t s = SlotIndex(s_.GSquadronSecondTypeSlot);
    for (std::size_t k = 1; k <= kSlots; ++k) {
      if (k == s) continue;
      s_.GSlotManned[k] = 0;
      s_.GSlotPilotsNum[k] = 0;
    }
    s_.GSlotManned[s] = -1;
    ++s_.GSlotPilotsNum[s];
  }

  void ChoosePlayerObserver() {
    const int present = s_.GPlayerObserverIndex;
    const bool keep = (present >= 1 && present <= 16 &&
                       s_.GSquadObserverStatus[static_cast<std::size_t>(present)] == "In Service") ||
                      s_.GActiveObserversNum == 0;
    if (keep) return;
    int k = CInt(static_cast<double>(ctx_.random.Rnd()) * s_.GActiveObserversNum);
    if (k < 1) k = 1;
    if (k > s_.GActiveObserversNum) k = s_.GActiveObserversNum;
    s_.GPlayerObserverIndex = s_.GActiveObserverList[static_cast<std::size_t>(k)];
  }

  void Add(const std::string& text, bool allocated, bool colour) {
    if (line_ >= state_.SquadPilotList.size()) return;  // a longer roster is cut at the list's last line
    state_.SquadPilotList[line_] = text;
    if (colour) state_.SquadPilotListAllocated[line_] = allocated;
    ++line_;
  }

  SquadronStateFields& s_;
  const ShellVars& g_;
  const PilotVars& career_;
  SquadronHubState& state_;
  AppContext& ctx_;
  std::array<std::string, kRosterRows> wingMark_{};
  std::size_t line_ = 0;
};

}  // namespace

void SquadronHub::SquadronPilots() {
  RosterBuild build(s_, shell_, career_, state_, ctx_);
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
    criticalFile_.Raise();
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
