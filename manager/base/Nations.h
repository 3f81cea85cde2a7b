#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/VbArray.h"

namespace drav {

struct AppContext;
struct NationSides;

// The campaign hub's share of the nations list: every nation's name in record order, the file's
// record count and the caption of the hub's PlayerID label.
struct HubNations {
  drav::runtime::VbArray<std::string> NationNames{0, 63};
  int16_t NationCount = 0;
  std::string PlayerIDCaption;
};

// Reads "Nations.txt" (plain record file: field 0 the nation, field 1 "Allied" or "CP") into
// GAlliedNations / GCPNations and the hub's names, and sets GPlayerSide and GPlayerAllied from
// the record of GPlayerNation. A damaged file gives the "Nations File Error EOR Check = " report;
// whatever was filled before the failing record stays.
void ResolveNations(AppContext& ctx, HubNations& hub);
// The same read into the sides handed (a step's own, kept when the step is), not the program's.
void ReadNations(AppContext& ctx, NationSides& sides, HubNations& hub);

}  // namespace drav
