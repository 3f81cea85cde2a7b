// The squadron's stock of machines: balance, aces' machines, allocation, workshops and orders.

#include "manager/campaign/SquadronHub.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using namespace drav::runtime;

namespace {
constexpr const char* kCrLf = "\r\n";
bool IsNoAce(const std::string& number) { return number == "NULL" || number == "Null" || number.empty(); }
}  // namespace

void SquadronHub::SquadronStockCheck() {
  s_.GOtherAceCraftNum = 0;
  for (int i = 1; i <= 10; ++i) {
    s_.GOtherAceCraftCount[i] = 0;
    s_.GOtherAceCraftModel[i].clear();
    s_.GOtherAceCraftName[i].clear();
  }
  for (int k = 1; k <= 3; ++k) {
    s_.GAceSlotCraftCount[k] = 0;
    s_.GSlotCraftOnOrder[k] = 0;
  }
  state_.CraftInventory.clear();

  BalanceSlotMachines();
  CountAceMachines();
  StockCaption();
  AllocateMachines();
  MachinesOnOrder();
  state_.RepairCraft = s_.GRepairCraftCount < 1
                           ? " No Machines Being Repaired"
                           : "Machines Being Repaired : " + std::to_string(s_.GRepairCraftCount);
  s_.GSquadronCraftActive =
      CInt(s_.GSquadronCraftCount[1] + s_.GSquadronCraftCount[2] + s_.GSquadronCraftCount[3]);
  s_.GSquadCraftReserveTotal =
      CInt(s_.GSquadronReserveCount[1] + s_.GSquadronReserveCount[2] + s_.GSquadronReserveCount[3]);
  StockLog();
}

// Each slot keeps a machine per pilot where it can; the rest go to (or come from) the reserve.
void SquadronHub::BalanceSlotMachines() {
  for (int k = 1; k <= 3; ++k) {
    int A = s_.GSquadronCraftCount[k], R = s_.GSquadronReserveCount[k];
    const int P = s_.GSlotPilotsNum[k];
    if (A < P && R > 0) {
      const int t = A + R;
      R = t - P < 0 ? 0 : t - P;
      A = t - R;
    }
    if (A > P) {
      R += A - P;
      A = P;
    }
    s_.GSquadronCraftCount[k] = CInt(A);
    s_.GSquadronReserveCount[k] = CInt(R);
    s_.GSlotCraftCount[k] = CInt(A);
    s_.GSlotCraftReserveCount[k] = CInt(R);
    s_.GSlotCraftInRepair[k] = 0;
  }
}

// The aces' machines: of a slot's type, of an ace slot's type, or their own (other) types.
void SquadronHub::CountAceMachines() {
  // Only the aces in service fly: their indexes are listed in GSquadAceInService.
  for (int s = 1; s <= s_.GSquadAcesNum && s <= 10; ++s) {
    const int i = s_.GSquadAceInService[static_cast<std::size_t>(s)];
    if (i < 1 || i > 10) continue;
    if (IsNoAce(s_.GSquadAceNumbers[i])) continue;
    const std::string& m = s_.GSquadAceCraftModel[i];
    int slot = 0;
    for (int k = 1; k <= 3 && slot == 0; ++k)
      if (m == s_.GSquadronCraftSlots[k]) slot = k;
    if (slot != 0) {
      ++s_.GSlotCraftCount[slot];
      continue;
    }
    for (int k = 1; k <= 3 && slot == 0; ++k)
      if (m == s_.GSlotCraftNames[k]) slot = k;
    if (slot != 0) {
      ++s_.GAceSlotCraftCount[slot];
      continue;
    }
    if (s_.GSquadAceOwnCraft[i] != -1) continue;
    int entry = 0;
    for (int e = 1; e <= s_.GOtherAceCraftNum && entry == 0; ++e)
      if (s_.GOtherAceCraftModel[e] == m) entry = e;
    if (entry != 0) {
      ++s_.GOtherAceCraftCount[entry];
    } else if (s_.GOtherAceCraftNum < 10) {
      entry = ++s_.GOtherAceCraftNum;
      s_.GOtherAceCraftModel[entry] = m;
      s_.GOtherAceCraftName[entry] = s_.GSquadAceCraftName[i];
      s_.GOtherAceCraftCount[entry] = 1;
    }
  }
}

void SquadronHub::StockCaption() {
  std::string& caption = state_.CraftInventory;
  for (int k = 1; k <= 3; ++k) {
    if (!IsTrue(s_.GSlotActive[k])) continue;
    const std::string& name = s_.GSlotCraftFriendlyName[k];
    if (s_.GSlotCraftCount[k] > 0) caption += name + " x " + std::to_string(s_.GSlotCraftCount[k]) + kCrLf;
    if (s_.GSlotCraftReserveCount[k] > 0)
      caption += name + " x " + std::to_string(s_.GSlotCraftReserveCount[k]) + " (Res.)" + kCrLf;
    if (s_.GSlotCraftReserveCount[k] == 0 && s_.GSlotCraftCount[k] > 0)
      caption += std::string("No Reserves") + kCrLf;
    caption += kCrLf;
  }
  for (int k = 1; k <= 3; ++k) {
    if (s_.GAceSlotCraftCount[k] > 0)
      caption +=
          s_.GAceSlotCraftFriendlyName[k] + " x " + std::to_string(s_.GAceSlotCraftCount[k]) + kCrLf + kCrLf;
  }
  for (int e = 1; e <= s_.GOtherAceCraftNum; ++e)
    caption += s_.GOtherAceCraftName[e] + " x " + std::to_string(s_.GOtherAceCraftCount[e]) + kCrLf;
}

// The player first, then the roster in order, while the slot has machines; a pilot whose machine
// is in repair waits. A roster slot outside 1 to 3 has no machines to give.
void SquadronHub::AllocateMachines() {
  std::array<int, 4> allocated{};
  s_.GPilotsGroundedNum = s_.GSquadronPilotsNum;
  const auto p = static_cast<std::size_t>(s_.GPlayerCraftSlotNum);
  if (p >= 1 && p <= 3 && allocated[p] < s_.GSquadronCraftCount[p]) {
    ++allocated[p];
    s_.GPlayerCraftStatus = "Allocated";
    s_.GPlayerCraftAllocated = -1;
  }
  for (int n = 1; n <= s_.GSquadronPilotsNum && n <= 16; ++n) {
    if (s_.GSquadPilotStatus[n] != "In Service") {
      --s_.GPilotsGroundedNum;
      continue;
    }
    const int s = CInt(s_.GSquadPilotCraftSlot[n]);
    if (s < 1 || s > 3) continue;
    if (allocated[static_cast<std::size_t>(s)] >= s_.GSquadronCraftCount[s]) continue;
    if (s_.GSquadPilotCraftRepairDays[n] != 0) {
      s_.GSquadPilotCraftStatus[n] = "In Repair";
      s_.GSquadPilotCraftAllocated[n] = 0;
      continue;
    }
    ++allocated[static_cast<std::size_t>(s)];
    s_.GSquadPilotCraftStatus[n] = "Allocated";
    s_.GSquadPilotCraftAllocated[n] = -1;
    --s_.GPilotsGroundedNum;
  }
}

// A manned slot orders machines up to its pilots plus two, counting those in repair.
void SquadronHub::MachinesOnOrder() {
  for (long r = 1; r <= s_.GRepairCraftCount && r <= s_.GRepairCraftList.UBound(); ++r)
    for (int k = 1; k <= 3; ++k)
      if (s_.GRepairCraftList[r] == s_.GSquadronCraftSlots[k]) ++s_.GSlotCraftInRepair[k];

  std::string& caption = state_.CraftInventory;
  bool anyOrder = false;
  for (int k = 1; k <= 3; ++k) {
    if (IsTrue(s_.GSlotManned[k]))
      s_.GSlotCraftOnOrder[k] =
          CInt(s_.GSlotPilotsNum[k] + 2 -
               (s_.GSquadronCraftCount[k] + s_.GSquadronReserveCount[k] + s_.GSlotCraftInRepair[k]));
    if (s_.GSlotCraftOnOrder[k] >= 1) anyOrder = true;
  }
  if (!anyOrder) {
    caption += std::string(kCrLf) + "No Machines On Order";
    return;
  }
  caption += std::string(kCrLf) + "Machines On Order:" + kCrLf;
  for (int k = 1; k <= 3; ++k) {
    if (s_.GSlotCraftOnOrder[k] <= 0) continue;
    caption += std::to_string(s_.GSlotCraftOnOrder[k]) + " x " +
               nb_.GetAircraftFriendlyName(shell_.Shell().GPlayerNation, s_.GSquadronCraftSlots[k]) + kCrLf;
  }
}

void SquadronHub::StockLog() {
  ctx_.runLog->WriteLine("**Player Squadron Active Slots : ");
  for (int k = 1; k <= 3; ++k)
    ctx_.runLog->WriteLine("**Player Squadron Number Of Craft Available Slot" + std::to_string(k) + " : " +
                           std::to_string(s_.GSquadronCraftCount[k]) + " : " + s_.GSquadronCraftSlots[k]);
  for (int k = 1; k <= 3; ++k)
    ctx_.runLog->WriteLine("**Player Squadron Number Of Reserve Craft Available Slot" + std::to_string(k) +
                           " : " + std::to_string(s_.GSquadronReserveCount[k]) + " : " +
                           s_.GSquadronReserveSlots[k]);
}

}  // namespace drav::records
