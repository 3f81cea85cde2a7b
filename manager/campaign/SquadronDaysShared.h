#pragma once
// What the squadron's day procedures share among themselves.

#include <functional>

#include "manager/campaign/SquadronDays.h"
#include "platform/runtime/Convert.h"

namespace drav::campaign {

// near(n u) of a fresh draw u, the product in single precision and halves to the even neighbour.
class DayDraw {
 public:
  DayDraw(AppContext& ctx, const SquadronDayHooks& hooks) : ctx_(ctx), draw_(hooks.draw) {}
  DayDraw(AppContext& ctx, std::function<float()> draw) : ctx_(ctx), draw_(std::move(draw)) {}
  int Near(double n);

 private:
  AppContext& ctx_;
  std::function<float()> draw_;
};

// Reconnaissance and bomber squadrons and dual-role squadrons fly two-seater crews.
bool TwoSeaterSquadron(const GlobalVars& g);

// The roster's record lines from its arrays: pilots, and observers when `observers`.
void RebuildRosterRecords(GlobalVars& g, bool observers);

}  // namespace drav::campaign
