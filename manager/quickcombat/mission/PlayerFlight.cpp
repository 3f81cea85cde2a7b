#include "manager/quickcombat/mission/QCMission.h"

// The player's flight: not written yet, the mission has no player flight.

namespace drav::quickcombat {

void MissionPlayerFlight(QCMissionRun& /*run*/) {}

}  // namespace drav::quickcombat
