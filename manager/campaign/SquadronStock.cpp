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
  g_.GOtherAceCraftNum = 0;
  for (int i = 1; i <= 10; ++i) {
    g_.GOtherAceCraftCount[i] = 0;
    g_.GOtherAceCraftModel[i].clear();
    g_.GOtherAceCraftName[i].clear();
  }
  for (int k = 1; k <= 3; ++k) {
    g_.GAceSlotCraftCount[k] = 0;
    g_.GSlotCraftOnOrder[k] = 0;
  }
  state_.CraftInventory.clear();

  BalanceSlotMachines();
  CountAceMachines();
  StockCaption();
  AllocateMachines();
  MachinesOnOrder();
  state_.RepairCraft = g_.GRepairCraftCount < 1
                           ? " No Machines Being Repaired"
                           : "Machines Being Repaired : " + std::to_string(g_.GRepairCraftCount);
  g_.GSquadronCraftActive =
      CInt(g_.GSquadronCraftCount[1] + g_.GSquadronCraftCount[2] + g_.GSquadronCraftCount[3]);
  g_.GSquadCraftReserveTotal =
      CInt(g_.GSquadronReserveCount[1] + g_.GSquadronReserveCount[2] + g_.GSquadronReserveCount[3]);
  StockLog();
}

// Each slot keeps a machine per pilot where it can; the rest go to (or come from) the reserve.
void SquadronHub::BalanceSlotMachines() {
  for (int k = 1; k <= 3; ++k) {
    int A = g_.GSquadronCraftCount[k], R = g_.GSquadronReserveCount[k];
    const int P = g_.GSlotPilotsNum[k];
    if (A < P && R > 0) {
      const int t = A + R;
      R = t - P < 0 ? 0 : t - P;
      A = t - R;
    }
    if (A > P) {
      R += A - P;
      A = P;
    }
    g_.GSquadronCraftCount[k] = CInt(A);
    g_.GSquadronReserveCount[k] = CInt(R);
    g_.GSlotCraftCount[k] = CInt(A);
    g_.GSlotCraftReserveCount[k] = CInt(R);
    g_.GSlotCraftInRepair[k] = 0;
  }
}

// The aces' machines: of a slot's type, of an ace slot's type, or their own (other) types.
void SquadronHub::CountAceMachines() {
  // Only the aces in service fly: their indexes are listed in GSquadAceInService.
  for (int s = 1; s <= g_.GSquadAcesNum && s <= 10; ++s) {
    const int i = g_.GSquadAceInService[static_cast<std::size_t>(s)];
    if (i < 1 || i > 10) continue;
    if (IsNoAce(g_.GSquadAceNumbers[i])) continue;
    const std::string& m = g_.GSquadAceCraftModel[i];
    int slot = 0;
    for (int k = 1; k <= 3 && slot == 0; ++k)
      if (m == g_.GSquadronCraftSlots[k]) slot = k;
    if (slot != 0) {
      ++g_.GSlotCraftCount[slot];
      continue;
    }
    for (int k = 1; k <= 3 && slot == 0; ++k)
      if (m == g_.GSlotCraftNames[k]) slot = k;
    if (slot != 0) {
      ++g_.GAceSlotCraftCount[slot];
      continue;
    }
    if (g_.GSquadAceOwnCraft[i] != -1) continue;
    int entry = 0;
    for (int e = 1; e <= g_.GOtherAceCraftNum && entry == 0; ++e)
      if (g_.GOtherAceCraftModel[e] == m) entry = e;
    if (entry != 0) {
      ++g_.GOtherAceCraftCount[entry];
    } else if (g_.GOtherAceCraftNum < 10) {
      entry = ++g_.GOtherAceCraftNum;
      g_.GOtherAceCraftModel[entry] = m;
      g_.GOtherAceCraftName[entry] = g_.GSquadAceCraftName[i];
      g_.GOtherAceCraftCount[entry] = 1;
    }
  }
}

void SquadronHub::StockCaption() {
  std::string& caption = state_.CraftInventory;
  for (int k = 1; k <= 3; ++k) {
    if (!IsTrue(g_.GSlotActive[k])) continue;
    const std::string& name = g_.GSlotCraftFriendlyName[k];
    if (g_.GSlotCraftCount[k] > 0) caption += name + " x " + std::to_string(g_.GSlotCraftCount[k]) + kCrLf;
    if (g_.GSlotCraftReserveCount[k] > 0)
      caption += name + " x " + std::to_string(g_.GSlotCraftReserveCount[k]) + " (Res.)" + kCrLf;
    if (g_.GSlotCraftReserveCount[k] == 0 && g_.GSlotCraftCount[k] > 0)
      caption += std::string("No Reserves") + kCrLf;
    caption += kCrLf;
  }
  for (int k = 1; k <= 3; ++k) {
    if (g_.GAceSlotCraftCount[k] > 0)
      caption +=
          g_.GAceSlotCraftFriendlyName[k] + " x " + std::to_string(g_.GAceSlotCraftCount[k]) + kCrLf + kCrLf;
  }
  for (int e = 1; e <= g_.GOtherAceCraftNum; ++e)
    caption += g_.GOtherAceCraftName[e] + " x " + std::to_string(g_.GOtherAceCraftCount[e]) + kCrLf;
}

// The player first, then the roster in order, while the slot has machines; a pilot whose machine
// is in repair waits. A roster slot outside 1 to 3 has no machines to give.
void SquadronHub::AllocateMachines() {
  std::array<int, 4> allocated{};
  g_.GPilotsGroundedNum = g_.GSquadronPilotsNum;
  const auto p = static_cast<std::size_t>(g_.GPlayerCraftSlotNum);
  if (p >= 1 && p <= 3 && allocated[p] < g_.GSquadronCraftCount[p]) {
    ++allocated[p];
    g_.GPlayerCraftStatus = "Allocated";
    g_.GPlayerCraftAllocated = -1;
  }
  for (int n = 1; n <= g_.GSquadronPilotsNum && n <= 16; ++n) {
    if (g_.GSquadPilotStatus[n] != "In Service") {
      --g_.GPilotsGroundedNum;
      continue;
    }
    const int s = CInt(g_.GSquadPilotCraftSlot[n]);
    if (s < 1 || s > 3) continue;
    if (allocated[static_cast<std::size_t>(s)] >= g_.GSquadronCraftCount[s]) continue;
    if (g_.GSquadPilotCraftRepairDays[n] != 0) {
      g_.GSquadPilotCraftStatus[n] = "In Repair";
      g_.GSquadPilotCraftAllocated[n] = 0;
      continue;
    }
    ++allocated[static_cast<std::size_t>(s)];
    g_.GSquadPilotCraftStatus[n] = "Allocated";
    g_.GSquadPilotCraftAllocated[n] = -1;
    --g_.GPilotsGroundedNum;
  }
}

// A manned slot orders machines up to its pilots plus two, counting those in repair.
void SquadronHub::MachinesOnOrder() {
  for (long r = 1; r <= g_.GRepairCraftCount && r <= g_.GRepairCraftList.UBound(); ++r)
    for (int k = 1; k <= 3; ++k)
      if (g_.GRepairCraftList[r] == g_.GSquadronCraftSlots[k]) ++g_.GSlotCraftInRepair[k];

  std::string& caption = state_.CraftInventory;
  bool anyOrder = false;
  for (int k = 1; k <= 3; ++k) {
    if (IsTrue(g_.GSlotManned[k]))
      g_.GSlotCraftOnOrder[k] =
          CInt(g_.GSlotPilotsNum[k] + 2 -
               (g_.GSquadronCraftCount[k] + g_.GSquadronReserveCount[k] + g_.GSlotCraftInRepair[k]));
    if (g_.GSlotCraftOnOrder[k] >= 1) anyOrder = true;
  }
  if (!anyOrder) {
    caption += std::string(kCrLf) + "No Machines On Order";
    return;
  }
  caption += std::string(kCrLf) + "Machines On Order:" + kCrLf;
  for (int k = 1; k <= 3; ++k) {
    if (g_.GSlotCraftOnOrder[k] <= 0) continue;
    nb_.GetAircraftFriendlyName(g_.GPlayerNation, g_.GSquadronCraftSlots[k]);
    caption += std::to_string(g_.GSlotCraftOnOrder[k]) + " x " + g_.GCraftFriendlyNameResult + kCrLf;
  }
}

void SquadronHub::StockLog() {
  ctx_.runLog->WriteLine("**Player Squadron Active Slots : ");
  for (int k = 1; k <= 3; ++k)
    ctx_.runLog->WriteLine("**Player Squadron Number Of Craft Available Slot" + std::to_string(k) + " : " +
                           std::to_string(g_.GSquadronCraftCount[k]) + " : " + g_.GSquadronCraftSlots[k]);
  for (int k = 1; k <= 3; ++k)
    ctx_.runLog->WriteLine("**Player Squadron Number Of Reserve Craft Available Slot" + std::to_string(k) +
                           " : " + std::to_string(g_.GSquadronReserveCount[k]) + " : " +
                           g_.GSquadronReserveSlots[k]);
}

}  // namespace drav::records
