#pragma once
// The whole program state, every subsystem's struct, as only the wiring reaches it: from here the
// wiring hands each subsystem its own struct and fills the views of the rest. A subsystem's code
// cannot include this header (scripts/check-layers), so the context gives it no way to the bag.

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"

namespace drav {

struct WholeState {
  static GlobalVars& Of(AppContext& ctx) { return ctx.g; }
  static const GlobalVars& Of(const AppContext& ctx) { return ctx.g; }
};

}  // namespace drav
