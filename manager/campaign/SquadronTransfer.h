#pragma once
// The player's squadron follows its history: on the dates its history file names it moves to
// another field, flown as the day's mission or, over 100 miles, by road; and its stored typical
// complement follows what such squadrons of the nation typically had at the date.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignDates.h"

#include "manager/campaign/CampaignVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"

namespace drav::campaign {

// The period whose targets and global layer a date uses. On a front-line moving day (the last
// day or days of a period) the next period applies.
struct TransferPeriod {
  std::string period;
  bool frontlinesMoving = false;
};
TransferPeriod TransferPeriodOf(const CampaignDate& date);

// The typical complement of a nation's squadron of a role at a date and the floor below which the
// stored complement is first raised to it; none for a nation or role that is not adjusted.
struct TypicalComplement {
  int16_t typical = 0;
  int16_t floor = 0;
};
std::optional<TypicalComplement> TypicalComplementOf(const std::string& nation, const std::string& role,
                                                     bool secondType, const CampaignDate& date);
// One step of the stored complement toward the typical number.
int16_t StepComplement(int16_t stored, const TypicalComplement& c);

// The field the squadron's history names for the campaign date, once a transfer is due.
struct NewField {
  std::string id, region, displayName;                   // from the history record
  std::string name, lat, lon, approachLat, approachLon;  // from the period's airfield record
  bool frontlinesMoving = false;
};

// The state a transfer check works with, filled by its caller: the clock's own state (the transfer
// flags), the career (the typical complement kept), the world's next-event stop and planned target, and the
// squadron state and the entry's mode flags, which it only reads. The shell's state it reads through the
// context.
struct TransferState {
  CampaignVars& campaign;
  PilotVars& career;
  world::WorldVars& world;
  const SquadronStateVars& squadron;
  const entry::EntryVars& entry;
};

class SquadronTransfer {
 public:
  // A notice: heading, text and photo kind.
  using NoticeFn = std::function<void(const std::string&, const std::string&, const std::string&)>;
  SquadronTransfer(AppContext& ctx, const TransferState& state, NoticeFn notice)
      : ctx_(ctx), o_(state), notice_(std::move(notice)) {}

  // Finds the field of the squadron's history record for the campaign date and marks the
  // squadron transferring when it is not the home field. The full check (not `stateOnly`) also
  // reads the new field, measures the move, decides air or road (a road move costs the day) and
  // tells the player. A damaged file raises the data-file error flag and ends the check.
  void Check(bool stateOnly);
  // The state-only check on the squadron state handed (an evaluation's own); true: transferring.
  bool CheckState(const SquadronStateVars& squadron);
  // Moves the stored typical complement one step toward the nation's typical number.
  void CheckTypicalComplement();
  // The same for the squadron state and career handed.
  void CheckTypicalComplement(const SquadronStateVars& squadron, PilotVars& career);
  const NewField& Field() const { return field_; }

 private:
  bool LoadNewFieldData();
  void FileError(const std::string& prefix, const std::string& line);

  AppContext& ctx_;
  TransferState o_;
  NoticeFn notice_;
  NewField field_;
};

}  // namespace drav::campaign
