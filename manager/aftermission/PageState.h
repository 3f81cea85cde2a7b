#pragma once
// What the after-mission pages change of the program's state beside the flight they show, filled
// by their maker: the screens' layout and sound state, and the start-up's dialogue flag that the
// reconnaissance page's Back sets. The shell's state they reach through the context.

#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::aftermission {

struct PageState {
  ScreenVars& screen;
  startup::StartupVars& startup;
};

}  // namespace drav::aftermission
