// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the planner's code writes
// its own state and must compile; with DRAV_PROBE_OTHER it writes the mission world's and must not.
#include "manager/missiongen/planner/MissionPlanner.h"

struct drav::planner::MissionPlanner::OwnershipProbe {
  static void Write(MissionPlanner& planner) {
    const int16_t seen =
        planner.reads_.world.GSquadMaxRangeMiles;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    planner.p_.GLoiterMinutes = seen;
#elif defined(DRAV_PROBE_OTHER)
    planner.reads_.world.GNextEventAdvance = seen;
#endif
  }
};
