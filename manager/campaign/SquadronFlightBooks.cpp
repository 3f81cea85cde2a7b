#include "manager/campaign/SquadronFlightBooks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "manager/records/SquadMemberRecord.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using namespace drav::runtime;
using Text = std::string;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kWorkshopPlaces = 5;

// What the craft accounting may change, so that a failure can put it back.
struct StockBooks {
  PilotVars::Array<int16_t> active, reserve;
  PilotVars::Array<std::string> workshop;
  int16_t workshopNum = 0, activeTotal = 0, reserveTotal = 0, scrappedNum = 0;
  Text timers, report, daily;
  SquadronStateVars::Arr<int16_t, 3> scrapped{};

  explicit StockBooks(const GlobalVars& g)
      : active(g.GSquadronCraftCount),
        reserve(g.GSquadronReserveCount),
        workshop(g.GRepairCraftList),
        workshopNum(g.GRepairCraftCount),
        activeTotal(g.GSquadronCraftActive),
        reserveTotal(g.GSquadronCraftReserve),
        scrappedNum(g.GCraftScrappedNum),
        timers(g.GRepairTimers),
        report(g.GWorkshopReport),
        daily(g.GSquadronDailyReport),
        scrapped(g.GSlotCraftScrapped) {}

  void PutBack(GlobalVars& g) const {
    g.GSquadronCraftCount = active;
    g.GSquadronReserveCount = reserve;
    g.GRepairCraftList = workshop;
    g.GRepairCraftCount = workshopNum;
    g.GSquadronCraftActive = activeTotal;
    g.GSquadronCraftReserve = reserveTotal;
    g.GCraftScrappedNum = scrappedNum;
    g.GRepairTimers = timers;
    g.GWorkshopReport = report;
    g.GSquadronDailyReport = daily;
    g.GSlotCraftScrapped = scrapped;
  }
};

struct AccountingFailure : std::exception {
  explicit AccountingFailure(int s) : step(s) {}
  int step;
};

// A machine leaving slot j comes from the reserve pool while it holds one.
void TakeFromSlot(GlobalVars& g, long j) {
  if (g.GSquadronReserveCount[j] > 0)
    --g.GSquadronReserveCount[j];
  else if (g.GSquadronCraftCount[j] > 0)
    --g.GSquadronCraftCount[j];
}

int ParseDays(const Text& piece, int step) {
  if (piece.empty() || piece.find_first_not_of("0123456789") != Text::npos || piece.size() > 4)
    throw AccountingFailure(step);
  return std::stoi(piece);
}

void Receive(GlobalVars& g, const CraftAccountingCall& call, std::vector<int>& days) {
  long j = 0;
  for (long k = 1; k <= 3; ++k)
    if (g.GSquadronCraftSlots[static_cast<std::size_t>(k)] == call.slotName) j = k;
  if (j == 0) {
    throw AccountingFailure(4);
  }
  if (g.GRepairCraftCount >= kWorkshopPlaces) {
    g.GWorkshopReport = Text(
                            "Workshop Preliminary Report: The damage sustained to this Machine exceeds local "
                            "workshop capability "
                            "and it will be sent away via road to the main repair facilities.") +
                        kCrLf;
    TakeFromSlot(g, j);
    return;
  }
  TakeFromSlot(g, j);
  ++g.GRepairCraftCount;
  g.GRepairCraftList[g.GRepairCraftCount] = call.slotName;
  g.GSquadronDailyReport += Text("Workshop Report: A Machine has been received for repair.") + kCrLf;
  g.GWorkshopReport =
      Text("Workshop Preliminary Report: Work will commence immediately on this machine!") + kCrLf;
  days.resize(static_cast<std::size_t>(g.GRepairCraftCount) + 1, 0);
  days[static_cast<std::size_t>(g.GRepairCraftCount)] = call.repairDays;
  g.GRepairTimers.clear();
  for (long k = 1; k <= g.GRepairCraftCount; ++k)
    g.GRepairTimers += std::to_string(days[static_cast<std::size_t>(k)]) + ";";
}

void CountDown(GlobalVars& g, const CraftAccountingCall& call, std::vector<int>& days) {
  const bool scrapping = call.scrapSlot != "Null";
  const int c0 = g.GRepairCraftCount;
  // The pool a repaired machine returns to follows the active total as the call found it.
  const bool toReserve = g.GSquadronCraftActive >= g.GSquadronPilotsNum + 1;
  std::vector<Text> kept;
  std::vector<int> keptDays;
  for (long k = 1; k <= c0; ++k) {
    const Text craft = g.GRepairCraftList[k];
    int& t = days[static_cast<std::size_t>(k)];
    if (scrapping && craft == call.scrapSlot) {
      for (std::size_t j = 1; j <= 3; ++j)
        if (g.GSquadronCraftSlots[j] == craft) ++g.GSlotCraftScrapped[j];
      ++g.GCraftScrappedNum;
      continue;
    }
    t = std::max(t - 1, 0);
    bool released = false;
    if (t == 0) {
      for (long j = 1; j <= 3 && !released; ++j) {
        const Text& pool =
            toReserve ? g.GSquadronReserveSlots[j] : g.GSquadronCraftSlots[static_cast<std::size_t>(j)];
        if (pool != craft) continue;
        ++(toReserve ? g.GSquadronReserveCount[j] : g.GSquadronCraftCount[j]);
        g.GSquadronDailyReport +=
            Text("Workshop Report: A repaired machine is ready for use - it is in the ") +
            (toReserve ? "reserve" : "active") + " pool." + kCrLf;
        released = true;
      }
    }
    // A machine whose pool no longer flies its type stays listed with its 0 days, so the list
    // and the days text keep agreeing.
    if (!released) kept.push_back(craft), keptDays.push_back(t);
  }
  g.GRepairCraftCount = static_cast<int16_t>(kept.size());
  for (long k = 1; k <= c0; ++k) g.GRepairCraftList[k].clear();
  g.GRepairTimers.clear();
  for (std::size_t k = 0; k < kept.size(); ++k) {
    g.GRepairCraftList[static_cast<long>(k) + 1] = kept[k];
    g.GRepairTimers += std::to_string(keptDays[k]) + ";";
  }
  if (kept.empty()) g.GRepairTimers = "0;";
}

}  // namespace

bool SquadronCraftAccounting(AppContext& ctx, const CraftAccountingCall& call) {
  GlobalVars& g = ctx.g;
  const StockBooks before(g);
  int step = 0;
  try {
    g.GWorkshopReport.clear();
    if (call.lost) {
      step = 3;
      for (long j = 1; j <= 3; ++j)
        if (g.GSquadronCraftSlots[static_cast<std::size_t>(j)] == call.slotName) {
          TakeFromSlot(g, j);
          break;
        }
      return true;
    }
    step = 4;
    const int c0 = g.GRepairCraftCount;
    if (c0 < 0 || c0 > g.GRepairCraftList.UBound()) throw AccountingFailure(4);
    std::vector<int> days(static_cast<std::size_t>(c0) + 1, 0);
    if (c0 > 0) {
      if (!g.GRepairTimers.empty()) {
        step = 5;
        const std::vector<Text> pieces = Split(g.GRepairTimers, ";");
        if (pieces.size() < static_cast<std::size_t>(c0)) throw AccountingFailure(5);
        for (int k = 1; k <= c0; ++k)
          days[static_cast<std::size_t>(k)] = ParseDays(pieces[static_cast<std::size_t>(k - 1)], 5);
      } else {
        step = 6;
        for (int k = 1; k <= c0; ++k) days[static_cast<std::size_t>(k)] = 1;
      }
    }
    if (call.forRepair) {
      step = 7;
      if (!std::count(std::begin(g.GSquadronCraftSlots) + 1, std::end(g.GSquadronCraftSlots), call.slotName))
        ctx.runLog->WriteLine("!!Craft Accounting! Cannot process aircraft for repair: Unknown slot!: " +
                              call.slotName);
      Receive(g, call, days);
      return true;
    }
    step = 11;
    if ((call.updateTimers || call.scrapSlot != "Null") && c0 > 0) CountDown(g, call, days);
    g.GSquadronCraftActive =
        static_cast<int16_t>(g.GSquadronCraftCount[1] + g.GSquadronCraftCount[2] + g.GSquadronCraftCount[3]);
    g.GSquadronCraftReserve = static_cast<int16_t>(g.GSquadronReserveCount[1] + g.GSquadronReserveCount[2] +
                                                   g.GSquadronReserveCount[3]);
    return true;
  } catch (const AccountingFailure& failure) {
    step = failure.step;
  } catch (const std::exception&) {
  }
  before.PutBack(g);
  ctx.runLog->WriteLine("Unknown Problem In Craft Accounting! Stage: " + std::to_string(step));
  return false;
}

}  // namespace drav::records
