#include "manager/base/AppContext.h"
#include "manager/records/PilotStats.h"
#include "manager/records/PilotStatsDetail.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

// Rank files: "Pilots\<nation>Ranks.txt" (army), "...NavalRanks.txt", "...RAFRanks.txt" and
// "...ObserverRanks.txt". Line 1 the number of ranks, line 2 skipped, then three lines a rank of
// which the first is its name, lowest rank first.

namespace drav::records {

using detail::DossierError;
using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using drav::runtime::CInt;
using drav::runtime::ContainsNoCase;
using drav::runtime::CStr;
using drav::runtime::RoundHalfEven;

namespace {

constexpr long kRankTableSize = 20;

// Reads the rank names into names[1..N]; names read before a failure stay. A table holds 20.
template <class Names>
void ReadRankFile(AppContext& ctx, const std::string& path, Names& names, int16_t& count) {
  auto file = ctx.files.ReadLines(path);
  if (!file.Ok()) throw DossierError(file.status.Message());
  const std::vector<std::string>& lines = file.value;
  if (lines.empty()) throw DossierError(path + " is empty");
  count = CInt(lines[0]);
  for (long r = 1; r <= count; ++r) {
    if (r > kRankTableSize) throw DossierError(path + " holds more than 20 ranks");
    std::size_t at = static_cast<std::size_t>(2 + (r - 1) * 3);
    if (at >= lines.size()) throw DossierError(path + " ends before rank " + std::to_string(r));
    names[static_cast<std::size_t>(r)] = lines[at];
  }
}

int16_t HalfRounded(int16_t n) { return static_cast<int16_t>(RoundHalfEven(n / 2.0)); }

}  // namespace

bool PilotStats::GetPilotRanks() {
  const std::string& squadron = state_.squadron.GPlayerSquadron;
  std::string list = "Ranks.txt";
  for (const char* naval : {"MFJ", "MFFA", "Seefrosta", "RNAS", "Marine"})
    if (ContainsNoCase(squadron, naval)) list = "NavalRanks.txt";
  if (ContainsNoCase(squadron, "RAF")) list = "RAFRanks.txt";
  std::string path =
      ctx_.shell.Shell().GCampaignDataPath + "Pilots\\" + ctx_.shell.Shell().GPlayerNation + list;

  int16_t n = 0;
  try {
    ReadRankFile(ctx_, path, state_.squadron.GPilotRankNames, state_.squadron.GPilotRankCount);
    n = state_.squadron.GPilotRankCount;

    int16_t slot2 = HalfRounded(n);
    int16_t slot1 = static_cast<int16_t>(n - 1);
    const std::string& nation = ctx_.shell.Shell().GPlayerNation;
    if (nation == "Germany" || nation == "France" || nation == "Belgium") {
      slot2 = n < 3 ? HalfRounded(n) : 3;
      slot1 = n < 6 ? static_cast<int16_t>(n - 1) : 6;
    } else if (nation == "USA" || nation == "Britain") {
      slot2 = n < 2 ? HalfRounded(n) : 2;
      slot1 = n < 4 ? static_cast<int16_t>(n - 1) : 4;
    }
    state_.squadron.GRankBreakSlot1 = slot1;
    state_.squadron.GRankBreakSlot2 = slot2;
    ctx_.runLog->WriteLine("**Slot1 RANK Break Point is: " + CStr(state_.squadron.GRankBreakSlot1));
    ctx_.runLog->WriteLine("**Slot2 RANK Break Point is: " + CStr(state_.squadron.GRankBreakSlot2));

    if (n < state_.squadron.GPlayerRankNum) {
      if (n < 1) throw DossierError(path + " holds no rank");
      state_.squadron.GPlayerRankNum = n;
      ctx_.shell.SetPlayerRank(state_.squadron.GPilotRankNames[static_cast<std::size_t>(n)]);
    }
    ctx_.runLog->WriteLine("**Player RANK is: " + ctx_.shell.Shell().GPlayerRank);
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!") + e.what());
    ctx_.dialogs->MsgBox(
        "Error Getting Pilot Ranks " + path + " File missing or corrupt suggest re-install DRAV! ",
        MsgButtons::kOk, MsgIcon::kCritical);
    return false;
  }
  return true;
}

bool PilotStats::GetObserverRanks() {
  std::string path = ctx_.shell.Shell().GCampaignDataPath + "Pilots\\" + ctx_.shell.Shell().GPlayerNation +
                     "ObserverRanks.txt";
  try {
    ReadRankFile(ctx_, path, state_.career.f_.GObserverRankNames, state_.career.f_.GObserverRankCount);
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!") + e.what());
    ctx_.dialogs->MsgBox(
        "Error Getting Observer Ranks " + path + " File missing or corrupt suggest re-install DRAV! ",
        MsgButtons::kOk, MsgIcon::kCritical);
    return false;
  }
  return true;
}

}  // namespace drav::records
