// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN an AI flight builder
// writes its own day state and leaves the world's through the world's hand-over, and must compile;
// with DRAV_PROBE_OTHER it writes the mission world's state directly and must not.
#include "manager/missiongen/aiflights/AiBuilders.h"

struct drav::aiflights::AIFlightContext::OwnershipProbe {
  static void Write(AIFlightContext& c) {
    const int16_t seen = c.reads.world.GEnemyAceCount;  // the rest of the state is read as it stands
#if defined(DRAV_PROBE_OWN)
    c.day.GEnemyOnTargetField = seen;
    c.worldOut.AceCount(true, seen);
#elif defined(DRAV_PROBE_OTHER)
    c.reads.world.GEnemyAceCount = seen;
#endif
  }
};
