#include "manager/campaign/CraftAssignments.h"

#include "manager/campaign/SquadronHub.h"
#include "manager/records/DutyRoster.h"
#include "manager/records/SquadMemberRecord.h"

namespace drav::records {

namespace {

// Model name of a slot, empty for 0 (the slot follows the rank).
std::string SlotModel(const GlobalVars& g, int slot) {
  if (slot < 1 || slot > 3) return {};
  return g.GSquadronCraftSlots[static_cast<std::size_t>(slot)];
}

}  // namespace

bool CheckCraftAssignments(AppContext& ctx, SquadronHub& hub, DutyRoster& roster,
                           const std::function<void()>& showPlayerCraft) {
  GlobalVars& g = ctx.g;
  if (g.GPlayerChosenSlot != g.GPlayerEffectiveSlot) {
    g.GPlayerChosenSlotCraft = SlotModel(g, g.GPlayerChosenSlot);
    g.GPlayerSlotChanged = -1;
  }
  for (int n = 1; n <= g.GSquadronPilotsNum && n <= 16; ++n) {
    const auto p = static_cast<std::size_t>(n);
    if (g.GSquadPilotCraftSlotNum[p] == g.GSquadPilotCraftSlotPrev[p]) continue;
    g.GSquadPilotCraftName[p] = SlotModel(g, g.GSquadPilotCraftSlotNum[p]);
    g.GPilotSlotsChanged = -1;
  }
  if (g.GPlayerSlotChanged != -1 && g.GPilotSlotsChanged != -1) return false;

  g.GPlayerSlotChanged = 0;
  g.GPilotSlotsChanged = 0;
  hub.SquadronData();
  if (showPlayerCraft) showPlayerCraft();
  for (int n = 1; n <= g.GSquadronPilotsNum && n <= 16; ++n)
    g.GSquadPilotRecords[static_cast<std::size_t>(n)] = PackSquadPilotRecord(g, n);
  hub.SquadronAces();
  hub.SquadronPilots();
  roster.Run();
  return true;
}

}  // namespace drav::records
