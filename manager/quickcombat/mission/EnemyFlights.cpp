#include "manager/quickcombat/mission/QCMission.h"

// The enemy flights: not written yet.

namespace drav::quickcombat {

void EnemyFlight(QCMissionRun& /*run*/) {}
void EnemyGAIFlight(QCMissionRun& /*run*/) {}

}  // namespace drav::quickcombat
