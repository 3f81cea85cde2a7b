#pragma once
// The re-check after the workshops: when the player or the squadron's pilots were given other
// aircraft slots, the squadron state, the pilots' stored records, the hub's aircraft picture and
// the day's duty roster follow; otherwise nothing changes.

#include <functional>

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::records {

class DutyRoster;
class SquadronHub;

// Over the squadron state `s` and the career (the player's chosen slot). `showPlayerCraft` shows
// the player's aircraft profile on the hub. Returns true when changes were found and everything
// was rebuilt.
bool CheckCraftAssignments(SquadronStateVars& s, PilotVars& career, SquadronHub& hub, DutyRoster& roster,
                           const std::function<void()>& showPlayerCraft);

}  // namespace drav::records
