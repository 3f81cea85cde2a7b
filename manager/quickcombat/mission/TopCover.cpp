#include "manager/quickcombat/mission/QCMission.h"

// The top-cover flights: not written yet.

namespace drav::quickcombat {

void PlayerTopCoverFlight(QCMissionRun& /*run*/) {}
void EnemyTopCoverFlight(QCMissionRun& /*run*/) {}

}  // namespace drav::quickcombat
