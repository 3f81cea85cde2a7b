#include "manager/squadrons/AircraftAllocation.h"

#include <algorithm>
#include <cstdlib>

namespace drav::squadrons {

bool SlotInUse(const SquadronStateVars& g, int slot) {
  if (slot < 1 || slot > 3) return false;
  const std::string& model = g.Squadron().GSquadronCraftSlots[static_cast<std::size_t>(slot)];
  return !model.empty() && model != "Invalid" && model.rfind("IdenticalAs", 0) != 0;
}

bool PilotAvailable(const std::string& status) {
  for (const char* gone : {"Killed", "Killed In Action", "Killed In Fatal Crash", "Died From Wounds",
                           "Missing Presumed Dead", "Captured - Awaiting Replacement"})
    if (status == gone) return false;
  return true;
}

int AircraftAllocation::NextSlot(const SquadronStateVars& g, int slot) {
  do {
    slot = slot >= 3 ? 0 : slot + 1;
  } while (slot != 0 && !SlotInUse(g, slot));
  return slot;
}

std::string AircraftAllocation::SlotName(int slot) const {
  return slot >= 1 && slot <= 3 ? s_.Squadron().GSlotCraftFriendlyName[static_cast<std::size_t>(slot)]
                                : std::string{};
}

std::string AircraftAllocation::PilotCraft(int pilot) const {
  const auto u = static_cast<std::size_t>(pilot);
  const int slot = s_.Squadron().GSquadPilotCraftSlotNum[u];
  if (slot != 0) return SlotName(slot);
  return "Default: " + SlotName(std::atoi(s_.Squadron().GSquadPilotDefaultSlot[u].c_str()));
}

std::vector<AllocationRow> AircraftAllocation::Build() {
  std::vector<AllocationRow> rows;
  if (s_.Squadron().GSquadronSecondType == -1) return rows;
  const int pilots = std::clamp<int>(s_.Squadron().GSquadronPilotsNum, 0, 16);
  s_.KeepPilotCraftSlots(pilots);
  // The type the player flies: his allocation where it stands, else his rank's.
  std::string craft = SlotName(s_.Squadron().GPlayerCraftSlotNum);
  if (career_.Career().GPlayerChosenSlot == 0) craft = "Default: " + craft;
  rows.push_back({AllocationRow::Kind::kPlayer, 0,
                  shell_.Shell().GPlayerRank + "  " + shell_.Shell().GPlayerFirstName + "  " +
                      shell_.Shell().GPlayerLastName + "  - (Player) : ",
                  craft, true});
  const int aces = std::clamp<int>(s_.Squadron().GSquadAcesNum, 0, 10);
  for (int a = 1; a <= aces; ++a) {
    const auto u = static_cast<std::size_t>(a);
    if (s_.Squadron().GSquadAceStatus[u].find("In Service") == std::string::npos) continue;
    std::string aceCraft = s_.Squadron().GSquadAceCraftName[u];
    if (s_.Squadron().GSquadAceOwnCraft[u] == -1) aceCraft += " (*)";
    rows.push_back({AllocationRow::Kind::kAce, a,
                    s_.Squadron().GSquadAceRank[u] + " " + s_.Squadron().GSquadAceNames[u] + " " +
                        s_.Squadron().GSquadAceLastNames[u] + " : ",
                    aceCraft, false});
  }
  for (int j = 1; j <= pilots; ++j) {
    const auto u = static_cast<std::size_t>(j);
    const std::string name = s_.Squadron().GSquadPilotRank[u] + " " + s_.Squadron().GSquadPilotFirstName[u] +
                             " " + s_.Squadron().GSquadPilotLastName[u] + " : ";
    if (PilotAvailable(s_.Squadron().GSquadPilotStatus[u])) {
      rows.push_back({AllocationRow::Kind::kPilot, j, name, PilotCraft(j), true});
    } else {
      rows.push_back({AllocationRow::Kind::kPilot, j, name + s_.Squadron().GSquadPilotStatus[u], "", false});
    }
  }
  rows.push_back({AllocationRow::Kind::kNote, 0,
                  " Note: Historical Aces and Historical Pilots cannot be changed!", "", false});
  return rows;
}

std::string AircraftAllocation::Click(const AllocationRow& row) {
  if (s_.Squadron().GSquadronSecondType == -1 || !row.clickable) return {};
  if (row.kind == AllocationRow::Kind::kPlayer) {
    const int slot = NextSlot(s_, career_.Career().GPlayerChosenSlot);
    PlayerMachineHandOver(career_).ChosenSlot(static_cast<int16_t>(slot));
    s_.PlayerSlotChangedInWorkshops();
    return slot != 0 ? SlotName(slot) : "Default: " + SlotName(s_.Squadron().GPlayerRankSlot);
  }
  const auto u = static_cast<std::size_t>(row.index);
  s_.AllocatePilotCraft(u, static_cast<int16_t>(NextSlot(s_, s_.Squadron().GSquadPilotCraftSlotNum[u])));
  return PilotCraft(row.index);
}

}  // namespace drav::squadrons
