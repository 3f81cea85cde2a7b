#pragma once
// What the squadron rooms read of the program's state, filled by their maker: the squadron's state
// (its airmen, aces, machines, role and the sounds option), the career (the dossier's squadron name,
// the titles, the player's victories and claims), the entry's date text, the duty roster's flights
// and the clock's home-defence duty. The shell's state they reach through the context.

#include "manager/campaign/CampaignVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"

namespace drav::squadrons {

struct RoomReads {
  const SquadronStateVars& squadron;
  const PilotVars& pilot;
  const entry::EntryVars& entry;
  const RosterVars& roster;
  const campaign::CampaignVars& campaign;
};

}  // namespace drav::squadrons
