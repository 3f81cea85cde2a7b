#pragma once
// The tests' one way to put a case into the planner's fields that no producer of the program makes
// on its own (a script record's values, a day's plan handed to a reader): everything else sets them
// through the planner or the owner's named operations.
#include "manager/missiongen/planner/PlannerVars.h"

namespace drav::planner {

struct PlannerByHand {
  static PlannerFields& Fields(PlannerVars& vars) { return vars.f_; }
};

inline PlannerFields& ByHand(PlannerVars& vars) { return PlannerByHand::Fields(vars); }

}  // namespace drav::planner
