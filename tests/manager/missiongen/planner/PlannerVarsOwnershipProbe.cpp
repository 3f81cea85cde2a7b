// Compiled by the ownership check only, never linked. With DRAV_PROBE_OWN the briefing's code steps
// a course altitude through the planner's named operation and must compile; with DRAV_PROBE_OTHER it
// writes the altitude itself and must not.
#include "manager/missiongen/planner/PlannerVars.h"

namespace drav::briefing {

struct PlannerVarsOwnershipProbe {
  static void Write(planner::PlannerVars& vars) {
    const int16_t seen = vars.Plan().GTargetAlt;  // everyone reads the plan as it stands
#if defined(DRAV_PROBE_OWN)
    vars.SetCourseAltitude(&planner::PlannerFields::GTargetAlt, seen);
#elif defined(DRAV_PROBE_OTHER)
    vars.f_.GTargetAlt = seen;
#endif
  }
};

}  // namespace drav::briefing
