#include "manager/missiongen/staging/OrderOfBattle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "manager/base/RecordFileReader.h"
#include "manager/records/MapDistance.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::missiongen {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

namespace {

constexpr const char* kOOBBase = "VRTWW1OOB";

// A damaged order-of-battle record.
struct OOBFailure {};

enum class Found { kRecord, kNone, kFailed };

// Reads records until the first dated on or after the date sought. `recordNum` is the record under
// way (0 before the first).
Found FindRecord(RecordFileReader& reader, int16_t day, int16_t month, int16_t year, int& recordNum) {
  for (recordNum = 1; recordNum <= reader.Count(); ++recordNum) {
    if (reader.ReadRecord() != RecordRead::kDone || !reader.RecordEndsWell()) return Found::kFailed;
    const int16_t y = CInt(reader.Field(5));
    const int16_t m = CInt(reader.Field(4));
    const int16_t d = CInt(reader.Field(3));
    if (y > year || (y == year && (m > month || (m == month && d >= day)))) return Found::kRecord;
  }
  return Found::kNone;
}

struct Pair {
  std::string first, second;
};

// "a,b;c,d": one pair per ";" part, each split at its comma.
std::vector<Pair> SplitPairs(const std::string& text) {
  std::vector<Pair> pairs;
  for (const std::string& part : Split(text, ";")) {
    const std::vector<std::string> items = Split(part, ",");
    if (items.size() < 2) throw OOBFailure{};
    pairs.push_back({items[0], items[1]});
  }
  return pairs;
}

int16_t Clamp(int16_t v, int16_t lo, int16_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

void Allegience(const ShellVars& shell, world::EnemyNationHandOver enemy) {
  if (shell.Shell().GPlayerAllied == 0) enemy.Nation("Britain");
  if (shell.Shell().GPlayerAllied == 1) enemy.Nation("Germany");
}

namespace {

// The day's record into `s`, as far as the record lets it go.
void ReadOOB(AppContext& ctx, OrderOfBattleDay& s, const SquadronStateVars& squadron,
             const RosterVars& roster, records::OpsFrequencyHandOver& opsFrequency,
             FriendlyAceActivityHandOver& friendlyAces) {
  const ShellVars& shell = ctx.shell;
  s.GOOBActivity = 0;
  s.GBattleSectors.clear();
  s.GBattleNames.clear();
  const std::string path = shell.Shell().GCampaignDataPath + kOOBBase + ".txt";
  RecordFileReader reader(ctx);
  int recordNum = 0;
  auto fail = [&] {
    ctx.dialogs->MsgBox(
        "OOB error!! Record num:" + (recordNum > 0 ? std::to_string(recordNum) : std::string()),
        MsgButtons::kOk, MsgIcon::kCritical);
  };
  try {
    if (!reader.Open(path, true, kOOBBase)) return fail();
    const Found found = FindRecord(reader, shell.Shell().GCampaignDay, shell.Shell().GCampaignMonth,
                                   shell.Shell().GCampaignYear, recordNum);
    if (found == Found::kFailed) return fail();
    if (found == Found::kNone) {
      ctx.dialogs->MsgBox("NO OOB data! " + path, MsgButtons::kOk, MsgIcon::kCritical);
      return fail();
    }
    const bool german = shell.Shell().GPlayerNation == "Germany";
    int16_t rating[15] = {};
    for (int f = 7; f <= 14; ++f) rating[f] = CInt(reader.Field(f));
    s.GAirwarName = reader.Field(15);
    s.GSectorActivity = reader.Field(16);
    s.GBattlePicture = reader.Field(17);
    s.GAlliedAttitude = CInt(reader.Field(27));
    s.GGermanAttitude = CInt(reader.Field(28));
    s.EnemyAttitude = german ? s.GAlliedAttitude : s.GGermanAttitude;

    const bool battleDay =
        !ContainsNoCase(s.GBattlePicture, "none") && !s.GBattlePicture.empty() && s.GBattlePicture != "Null";
    if (battleDay) {
      const std::vector<Pair> battles = SplitPairs(reader.Field(18));
      if (battles.size() > OrderOfBattleDay::kMaxBattles) throw OOBFailure{};
      for (std::size_t k = 0; k < battles.size(); ++k) {
        s.GBattleSectorList[k + 1] = battles[k].first;
        s.GBattleNameList[k + 1] = battles[k].second;
      }
      s.GBattleCount = static_cast<int16_t>(battles.size());
      const std::vector<Pair> positions = SplitPairs(reader.Field(6));
      if (positions.size() < battles.size()) throw OOBFailure{};
      s.GBattleReport = reader.Field(23);
      s.GBattleInitiative = CInt(reader.Field(24));
      for (std::size_t k = 1; k <= battles.size(); ++k) {
        const std::string& sector = s.GBattleSectorList[k];
        const std::string& name = s.GBattleNameList[k];
        s.GBattleSectors += (k > 1 ? " and " : "") + sector;
        s.GBattleNames += (k > 1 ? " and " : "") + name;
        // Two or more battles are listed without their common prefix; a single one keeps it.
        if (k > 1) s.GBattleNames = Replace(s.GBattleNames, "Battle of ", "");
        if (sector == squadron.Squadron().GPlayerRegion) {
          s.GSectorActivity = name;
          s.GOOBActivity = -1;
          std::string lat = positions[k - 1].first;
          std::string lon = positions[k - 1].second;
          std::string homeLat = squadron.Squadron().GCoordLat;
          std::string homeLon = squadron.Squadron().GCoordLon;
          s.GBattleDistance = CInt(records::DistanceCalc(ctx, lat, lon, homeLat, homeLon));
        }
      }
    }
    s.GBattleRaging = VbFlag(battleDay);
    s.GAirwarOn = VbFlag(!ContainsNoCase(s.GAirwarName, "none"));

    if ((s.GBattleRaging == -1 || s.GAirwarOn == -1) && squadron.Squadron().GHistoricalOps[0] == -1 &&
        s.GOOBActivity == -1 && squadron.Squadron().GSquadronDeploying != -1 &&
        squadron.Squadron().GSquadronDeparting != -1 && squadron.Squadron().GSquadronOperational == -1) {
      if (squadron.Squadron().GSquadronOpsFrequency == "Medium")
        opsFrequency.Frequency("High (Local Battle Support)");
      else if (squadron.Squadron().GSquadronOpsFrequency == "Low")
        opsFrequency.Frequency("Medium (Local Battle Support)");
    }

    const int first = squadron.Squadron().GPlayerRegion == "Marne"    ? 9
                      : squadron.Squadron().GPlayerRegion == "Verdun" ? 11
                      : squadron.Squadron().GPlayerRegion == "Alsace" ? 13
                                                                      : 7;
    const int16_t allied = rating[first];
    const int16_t axis = rating[first + 1];
    const int16_t friendly = german ? axis : allied;
    const int16_t enemy = german ? allied : axis;
    s.GFriendlyAirActivity = s.GFriendlyRegularsMax = friendly;
    friendlyAces.Activity(friendly);
    s.GEnemyAirActivity = s.GEnemyAceActivity = s.GEnemyRegularsMax = enemy;
    reader.Close();

    // Flight sizes grow as the war goes on.
    const int16_t year = shell.Shell().GCampaignYear;
    const int16_t month = shell.Shell().GCampaignMonth;
    int16_t add = 0;
    int16_t cap = 0;
    if (year == 1916 && month > 5) add = 1, cap = 5;
    if (year == 1917) add = month > 5 ? 3 : 2, cap = month > 5 ? 6 : 5;
    if (year == 1918) add = 4, cap = 7;
    if (cap > 0) {
      friendlyAces.Activity(Clamp(static_cast<int16_t>(roster.Roster().GFriendlyAceActivity + add), 1, cap));
      for (int16_t* size : {&s.GFriendlyRegularsMax, &s.GEnemyAceActivity, &s.GEnemyRegularsMax})
        *size = Clamp(static_cast<int16_t>(*size + add), 1, cap);
    }
    const int16_t yearTerm = static_cast<int16_t>(1920 - year);
    auto derive = [yearTerm](int16_t regularsMax, int16_t& regularsMin, int16_t& bombers,
                             int16_t& bombersMin) {
      regularsMin = std::max<int16_t>(static_cast<int16_t>(regularsMax - yearTerm), 1);
      bombers = std::max<int16_t>(static_cast<int16_t>(regularsMax - 1), 2);
      bombersMin = std::max<int16_t>(static_cast<int16_t>(bombers - 1), 1);
    };
    derive(s.GFriendlyRegularsMax, s.GFriendlyRegularsMin, s.GFriendlyBombersNum, s.GFriendlyBombersMin);
    derive(s.GEnemyRegularsMax, s.GEnemyRegularsMin, s.GEnemyBombersNum, s.GEnemyBombersMin);

    s.GEnemyFighterIncursionMiles = german ? 12 : 6;
    s.GEnemyIncursionMiles = 40;
    if (squadron.Squadron().GSquadronRole == "Ground Attack" ||
        squadron.Squadron().GSquadronRole == "Fighter")
      s.GPlayerMaxIncursionMiles = german ? 6 : 12;
    else
      s.GPlayerMaxIncursionMiles = squadron.Squadron().GSquadronSecondType == -1 ? 500 : 40;
    ctx.runLog->WriteLine("Player Max Incursion Range : " + std::to_string(s.GPlayerMaxIncursionMiles) +
                          " miles.");
  } catch (const OOBFailure&) {
    fail();
  } catch (const VbError&) {
    fail();
  }
}

}  // namespace

void GetOOB(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron, const RosterVars& roster,
            records::OpsFrequencyHandOver opsFrequency, FriendlyAceActivityHandOver friendlyAces) {
  // The order of battle is worked out on a copy of its own variables, which is kept even when a
  // damaged record stops the reading part way; the rest of the program's state it reads.
  OrderOfBattleDay s = own.Staging();
  ReadOOB(ctx, s, squadron, roster, opsFrequency, friendlyAces);
  own.TakeOrderOfBattle(s);
}

void NormaliseLookAheadDate(LookAheadDate& date) {
  if (date.month > 12) {
    date.month = 1;
    ++date.year;
  }
  const int16_t m = date.month;
  const int16_t length = (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : m == 2 ? 28 : 31;
  if (date.day > length) {
    date.day = static_cast<int16_t>(date.day - length);
    ++date.month;
    if (date.day > length) {
      date.day = static_cast<int16_t>(date.day - length);
      ++date.month;
      if (date.day > length) date.day = 1;
    }
  }
  if (date.month > 12) {
    date.month = static_cast<int16_t>(date.month - 12);
    ++date.year;
  }
}

void GetOOBFuture(AppContext& ctx, StagingVars& own, const SquadronStateVars& squadron, int16_t days) {
  const ShellVars& shell = ctx.shell;
  own.ClearBattleAhead();
  if (shell.Shell().GCampaignYear == 1918 && shell.Shell().GCampaignMonth == 11) return;
  LookAheadDate ahead{shell.Shell().GCampaignDay, shell.Shell().GCampaignMonth, shell.Shell().GCampaignYear};
  const std::string path = shell.Shell().GCampaignDataPath + kOOBBase + ".txt";
  for (int16_t n = 1; n <= days; ++n) {
    ++ahead.day;
    NormaliseLookAheadDate(ahead);
    RecordFileReader reader(ctx);
    int recordNum = 0;
    auto fail = [&] {
      ctx.dialogs->MsgBox(
          "GetOOBFuture error!! Record num:" + (recordNum > 0 ? std::to_string(recordNum) : std::string()),
          MsgButtons::kOk, MsgIcon::kCritical);
    };
    try {
      if (!reader.Open(path, true, kOOBBase)) return fail();
      const Found found = FindRecord(reader, ahead.day, ahead.month, ahead.year, recordNum);
      if (found == Found::kFailed) return fail();
      if (found == Found::kNone) {
        ctx.dialogs->MsgBox("NO OOB data for Plus One Day! " + path, MsgButtons::kOk, MsgIcon::kCritical);
        return fail();
      }
      if (!ContainsNoCase(reader.Field(17), "none")) {
        for (const Pair& battle : SplitPairs(reader.Field(18))) {
          if (battle.first == squadron.Squadron().GPlayerRegion) own.MarkBattleAhead();
        }
      }
    } catch (const OOBFailure&) {
      return fail();
    } catch (const VbError&) {
      return fail();
    }
  }
}

}  // namespace drav::missiongen
