// The far acts of the lone fight and of the flight's fight.
#include "simlib/ai/fight/Fight.h"

namespace vrt {

using namespace fight;

bool TacticsA2ABase::FarAbove_Init(const Situation& /*previous*/) { return StartListAct(ACT_farAbove); }
bool TacticsA2ABase::FarAbove_Think() { return StepListAct(); }
bool TacticsA2ABase::FarApproach_Init(const Situation& /*previous*/) { return StartListAct(ACT_farApproach); }
bool TacticsA2ABase::FarApproach_Think() { return StepListAct(); }
bool TacticsA2ABase::FarBelow_Init(const Situation& /*previous*/) { return StartListAct(ACT_farBelow); }
bool TacticsA2ABase::FarBelow_Think() { return StepListAct(); }
bool TacticsA2ABase::FaPursue_Init(const Situation& /*previous*/) { return StartListAct(ACT_farPursue); }
bool TacticsA2ABase::FaPursue_Think() { return StepListAct(); }
bool TacticsA2ABase::FarTurnToFace_Init(const Situation& /*previous*/) { return StartListAct(ACT_T2F); }
bool TacticsA2ABase::FarTurnToFace_Think() { return StepListAct(); }

}  // namespace vrt
