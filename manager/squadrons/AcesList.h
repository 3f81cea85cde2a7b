#pragma once
// The aces of one period of a squadron's history as the finder shows them: each named ace looked up
// in the nation's aces file, in service or killed by the date, the finder's short list of aces and
// the longer aces text of its notes page.

#include <array>
#include <optional>
#include <string>

#include "manager/records/RecordsVars.h"
#include "manager/squadrons/SquadronHistory.h"

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

struct SquadronAcesList {
  // Entries 0 .. found-1 in the order found; `status` empty for an ace whose record gives no day of
  // death ("xx"), who then has no rank either.
  std::array<std::string, 10> names{}, surnames{}, ranks{}, status{};
  int found = 0, inService = 0, killed = 0;
  // "No Aces" or "Top Aces: " and the first three aces found; "-more-->" after more than three.
  std::string caption;
  // "Aces in Squadron for current period: " and every ace found.
  std::string notes;
};

// Keys "NULL", "Null" and empty stand for no ace; a key no record carries is passed over. The file
// is "<nation>Aces.txt", or "<nation>TopAces.txt" while the all-aces option is off. A missing or
// damaged file raises the critical file error with its run-log line and boxes (unless `report` is
// false, for a file already told): nothing then. Of the squadron state it reads the all-aces option.
std::optional<SquadronAcesList> ReadSquadronAces(AppContext& ctx, const SquadronStateVars& squadron,
                                                 const std::string& nation,
                                                 const std::array<std::string, 10>& keys, const Day& date,
                                                 bool report = true);

}  // namespace drav::squadrons
