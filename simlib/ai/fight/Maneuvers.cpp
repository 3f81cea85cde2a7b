// The manoeuvre set of a fight: every code has its instance, and the base that refuses for a
// code no source flies.
#include <memory>

#include "simlib/ai/fight/Fight.h"

namespace vrt {

void ManeuverBase::TakeOver(const ManeuverBase& from) {
  turnLeft = from.turnLeft;
  elapsed_secs = from.elapsed_secs;
  minTime_secs = from.minTime_secs;
  maxTime_secs = from.maxTime_secs;
  state = from.state;
  startHeading_deg = from.startHeading_deg;
  startAltitude_met = from.startAltitude_met;
  paramSource = from.paramSource;
  recoveryLimit_secs = from.recoveryLimit_secs;
  holdActive = from.holdActive;
  holdAlt_met = from.holdAlt_met;
  holdTime = from.holdTime;
  rangeOffset = from.rangeOffset;
}

bool ManeuverBase::InitMvr(TacticsA2ABase& /*tactic*/, bool /*left*/) { return false; }
bool ManeuverBase::Perform(TacticsA2ABase& /*tactic*/) { return false; }

TacticsA2ABase::TacticsA2ABase(AIPilot* owner, int32_t tacticCode) : TacticsBase(owner, tacticCode) {
  for (int32_t c = 0; c < MVR_Size; ++c) mvrs[c] = std::make_unique<ManeuverBase>(c);
  AddPassManeuvers(mvrs);
  AddTurnManeuvers(mvrs);
  AddRecoveringManeuvers(mvrs);
  AddChaseManeuvers(mvrs);
}

}  // namespace vrt
