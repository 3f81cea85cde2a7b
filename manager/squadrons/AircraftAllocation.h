#pragma once
// The workshops' allocation list: the player, the aces in service and the squadron's pilots with
// the aircraft type each flies. A click on the player's or an available pilot's type cycles it
// through the squadron's slots in use and back to "Default" (the slot of his rank); aces and
// pilots who are dead, missing or captured cannot be changed. Closing the workshops leaves the
// changed allocations for the squadron's re-check, which takes them over.

#include <string>
#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::squadrons {

struct AllocationRow {
  enum class Kind { kPlayer, kAce, kPilot, kNote };
  Kind kind = Kind::kPilot;
  int index = 0;  // ace or pilot number (1-based); 0 for the player and the note
  std::string name, craft;
  bool clickable = false;
};

// A slot holds a type of its own: not empty, "Invalid" or a repeat of another slot.
bool SlotInUse(const SquadronStateVars& g, int slot);
// A pilot who can be given a machine: none of the dead, missing or captured states.
bool PilotAvailable(const std::string& status);

class AircraftAllocation {
 public:
  AircraftAllocation(SquadronStateVars& s, PilotVars& career, const ShellVars& shell)
      : s_(s), career_(career), shell_(shell) {}

  // The rows, after the snapshot of the pilots' allocations that the re-check compares with.
  // Empty when every crew flies one slot.
  std::vector<AllocationRow> Build();
  // The click on a row's type: its new text ("" when the row cannot be changed).
  std::string Click(const AllocationRow& row);

 private:
  static int NextSlot(const SquadronStateVars& g, int slot);
  std::string SlotName(int slot) const;
  std::string PilotCraft(int pilot) const;

  // The allocations are the squadron state's and the player's chosen slot the career's; the
  // workshops leave them through this one class. The player's names are only read.
  SquadronStateVars& s_;
  PilotVars& career_;
  const ShellVars& shell_;
};

}  // namespace drav::squadrons
