// The close acts of the fight and the forced ones.
#include "simlib/ai/fight/Fight.h"

namespace vrt {

using namespace fight;

bool TacticsA2ABase::AvoidIntercept_Init(const Situation& /*previous*/) { return StartListAct(ACT_avoid); }
bool TacticsA2ABase::AvoidIntercept_Think() { return StepListAct(); }
bool TacticsA2ABase::EscapeFight_Init(const Situation& /*previous*/) { return StartListAct(ACT_escape); }
bool TacticsA2ABase::EscapeFight_Think() { return StepListAct(); }
bool TacticsA2ABase::EvadePursuit_Init(const Situation& /*previous*/) { return StartListAct(ACT_evade); }
bool TacticsA2ABase::EvadePursuit_Think() { return StepListAct(); }
bool TacticsA2ABase::FaceToFace_Init(const Situation& /*previous*/) { return StartListAct(ACT_F2F); }
bool TacticsA2ABase::FaceToFace_Think() { return StepListAct(); }
bool TacticsA2ABase::GoRound_Init(const Situation& /*previous*/) { return StartListAct(ACT_goRound); }
bool TacticsA2ABase::GoRound_Think() { return StepListAct(); }
bool TacticsA2ABase::GunsD_InitEx(const Situation& /*previous*/, bool /*firstStart*/) {
  return StartListAct(ACT_gunsD);
}
bool TacticsA2ABase::GunsD_Think() { return StepListAct(); }
bool TacticsA2ABase::Intercept_Init(const Situation& /*previous*/) { return StartListAct(ACT_interc); }
bool TacticsA2ABase::Intercept_Think() { return StepListAct(); }
bool TacticsA2ABase::Neutral_Init(const Situation& /*previous*/) { return StartListAct(ACT_neutral); }
bool TacticsA2ABase::Neutral_Think() { return StepListAct(); }
bool TacticsA2ABase::Pursue_Init(const Situation& /*previous*/) { return StartListAct(ACT_pursue); }
bool TacticsA2ABase::Pursue_Think() { return StepListAct(); }
bool TacticsA2ABase::PursueA_Init(const Situation& /*previous*/) { return StartListAct(ACT_pursueA); }
bool TacticsA2ABase::PursueA_Think() { return StepListAct(); }
bool TacticsA2ABase::PursueB_Init(const Situation& /*previous*/) { return StartListAct(ACT_pursueB); }
bool TacticsA2ABase::PursueB_Think() { return StepListAct(); }
bool TacticsA2ABase::Recover_Init(const Situation& /*previous*/) { return StartListAct(ACT_recover); }
bool TacticsA2ABase::Recover_Think() { return StepListAct(); }
bool TacticsA2ABase::Reverse_Init(const Situation& /*previous*/) { return StartListAct(ACT_reverse); }
bool TacticsA2ABase::Reverse_Think() { return StepListAct(); }
bool TacticsA2ABase::PursueB_InitForEscape(const Situation& /*previous*/) {
  return StartListAct(ACT_pursueB);
}
void TacticsA2ABase::Neutral_Stalemate() {}

}  // namespace vrt
