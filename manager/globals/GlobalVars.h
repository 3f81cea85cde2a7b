#pragma once

#include "manager/globals/PilotVars.h"
#include "manager/globals/RecordsVars.h"
#include "manager/globals/ShellVars.h"

namespace drav {

// The manager's program-wide G variables under their own names, one struct per subsystem so that
// each subsystem declares its own. Every screen reads it through the application context.
struct GlobalVars : ShellVars, RecordsVars, PilotVars {};

}  // namespace drav
