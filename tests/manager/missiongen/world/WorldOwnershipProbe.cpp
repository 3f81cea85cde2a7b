// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the mission world's code
// writes its own state and must compile; with DRAV_PROBE_OTHER it writes the shell's and must not.
#include "manager/missiongen/world/MissionWorld.h"

struct drav::world::MissionWorld::OwnershipProbe {
  static void Write(MissionWorld& world) {
    const int16_t seen =
        world.reads_.shell.Shell().GCampaignYear;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    world.w_.GSquadMaxRangeMiles = seen;
#elif defined(DRAV_PROBE_OTHER)
    world.reads_.shell.Shell().GCampaignYear = seen;
#endif
  }
};
