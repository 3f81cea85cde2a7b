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

void Allegience(AppContext& ctx) {
  if (ctx.g.GPlayerAllied == 0) ctx.g.GAllegiance = "Britain";
  if (ctx.g.GPlayerAllied == 1) ctx.g.GAllegiance = "Germany";
}

void GetOOB(AppContext& ctx) {
  auto& g = ctx.g;
  g.GOOBActivity = 0;
  g.GBattleSectors.clear();
  g.GBattleNames.clear();
  const std::string path = g.GCampaignDataPath + kOOBBase + ".txt";
  RecordFileReader reader(ctx);
  int recordNum = 0;
  auto fail = [&] {
    ctx.dialogs->MsgBox(
        "OOB error!! Record num:" + (recordNum > 0 ? std::to_string(recordNum) : std::string()),
        MsgButtons::kOk, MsgIcon::kCritical);
  };
  try {
    if (!reader.Open(path, true, kOOBBase)) return fail();
    const Found found = FindRecord(reader, g.GCampaignDay, g.GCampaignMonth, g.GCampaignYear, recordNum);
    if (found == Found::kFailed) return fail();
    if (found == Found::kNone) {
      ctx.dialogs->MsgBox("NO OOB data! " + path, MsgButtons::kOk, MsgIcon::kCritical);
      return fail();
    }
    const bool german = g.GPlayerNation == "Germany";
    int16_t rating[15] = {};
    for (int f = 7; f <= 14; ++f) rating[f] = CInt(reader.Field(f));
    g.GAirwarName = reader.Field(15);
    g.GSectorActivity = reader.Field(16);
    g.GBattlePicture = reader.Field(17);
    g.GAlliedAttitude = CInt(reader.Field(27));
    g.GGermanAttitude = CInt(reader.Field(28));
    g.EnemyAttitude = german ? g.GAlliedAttitude : g.GGermanAttitude;

    const bool battleDay =
        !ContainsNoCase(g.GBattlePicture, "none") && !g.GBattlePicture.empty() && g.GBattlePicture != "Null";
    if (battleDay) {
      const std::vector<Pair> battles = SplitPairs(reader.Field(18));
      if (battles.size() > StagingVars::kMaxBattles) throw OOBFailure{};
      for (std::size_t k = 0; k < battles.size(); ++k) {
        g.GBattleSectorList[k + 1] = battles[k].first;
        g.GBattleNameList[k + 1] = battles[k].second;
      }
      g.GBattleCount = static_cast<int16_t>(battles.size());
      const std::vector<Pair> positions = SplitPairs(reader.Field(6));
      if (positions.size() < battles.size()) throw OOBFailure{};
      g.GBattleReport = reader.Field(23);
      g.GBattleInitiative = CInt(reader.Field(24));
      for (std::size_t k = 1; k <= battles.size(); ++k) {
        const std::string& sector = g.GBattleSectorList[k];
        const std::string& name = g.GBattleNameList[k];
        g.GBattleSectors += (k > 1 ? " and " : "") + sector;
        g.GBattleNames += (k > 1 ? " and " : "") + name;
        // Two or more battles are listed without their common prefix; a single one keeps it.
        if (k > 1) g.GBattleNames = Replace(g.GBattleNames, "Battle of ", "");
        if (sector == g.GPlayerRegion) {
          g.GSectorActivity = name;
          g.GOOBActivity = -1;
          std::string lat = positions[k - 1].first;
          std::string lon = positions[k - 1].second;
          std::string homeLat = g.GCoordLat;
          std::string homeLon = g.GCoordLon;
          records::DistanceCalc(ctx, lat, lon, homeLat, homeLon);
          g.GBattleDistance = CInt(g.GDistanceResult);
        }
      }
    }
    g.GBattleRaging = VbFlag(battleDay);
    g.GAirwarOn = VbFlag(!ContainsNoCase(g.GAirwarName, "none"));

    if ((g.GBattleRaging == -1 || g.GAirwarOn == -1) && g.GHistoricalOps[0] == -1 && g.GOOBActivity == -1 &&
        g.GSquadronDeploying != -1 && g.GSquadronDeparting != -1 && g.GSquadronOperational == -1) {
      if (g.GSquadronOpsFrequency == "Medium")
        g.GSquadronOpsFrequency = "High (Local Battle Support)";
      else if (g.GSquadronOpsFrequency == "Low")
        g.GSquadronOpsFrequency = "Medium (Local Battle Support)";
    }

    const int first = g.GPlayerRegion == "Marne"    ? 9
                      : g.GPlayerRegion == "Verdun" ? 11
                      : g.GPlayerRegion == "Alsace" ? 13
                                                    : 7;
    const int16_t allied = rating[first];
    const int16_t axis = rating[first + 1];
    const int16_t friendly = german ? axis : allied;
    const int16_t enemy = german ? allied : axis;
    g.GFriendlyAirActivity = g.GFriendlyAceActivity = g.GFriendlyRegularsMax = friendly;
    g.GEnemyAirActivity = g.GEnemyAceActivity = g.GEnemyRegularsMax = enemy;
    reader.Close();

    // Flight sizes grow as the war goes on.
    const int16_t year = g.GCampaignYear;
    const int16_t month = g.GCampaignMonth;
    int16_t add = 0;
    int16_t cap = 0;
    if (year == 1916 && month > 5) add = 1, cap = 5;
    if (year == 1917) add = month > 5 ? 3 : 2, cap = month > 5 ? 6 : 5;
    if (year == 1918) add = 4, cap = 7;
    if (cap > 0) {
      for (int16_t* size :
           {&g.GFriendlyAceActivity, &g.GFriendlyRegularsMax, &g.GEnemyAceActivity, &g.GEnemyRegularsMax})
        *size = Clamp(static_cast<int16_t>(*size + add), 1, cap);
    }
    const int16_t yearTerm = static_cast<int16_t>(1920 - year);
    auto derive = [yearTerm](int16_t regularsMax, int16_t& regularsMin, int16_t& bombers,
                             int16_t& bombersMin) {
      regularsMin = std::max<int16_t>(static_cast<int16_t>(regularsMax - yearTerm), 1);
      bombers = std::max<int16_t>(static_cast<int16_t>(regularsMax - 1), 2);
      bombersMin = std::max<int16_t>(static_cast<int16_t>(bombers - 1), 1);
    };
    derive(g.GFriendlyRegularsMax, g.GFriendlyRegularsMin, g.GFriendlyBombersNum, g.GFriendlyBombersMin);
    derive(g.GEnemyRegularsMax, g.GEnemyRegularsMin, g.GEnemyBombersNum, g.GEnemyBombersMin);

    g.GEnemyFighterIncursionMiles = german ? 12 : 6;
    g.GEnemyIncursionMiles = 40;
    if (g.GSquadronRole == "Ground Attack" || g.GSquadronRole == "Fighter")
      g.GPlayerMaxIncursionMiles = german ? 6 : 12;
    else
      g.GPlayerMaxIncursionMiles = g.GSquadronSecondType == -1 ? 500 : 40;
    ctx.runLog->WriteLine("Player Max Incursion Range : " + std::to_string(g.GPlayerMaxIncursionMiles) +
                          " miles.");
  } catch (const OOBFailure&) {
    fail();
  } catch (const VbError&) {
    fail();
  }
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

void GetOOBFuture(AppContext& ctx, int16_t days) {
  auto& g = ctx.g;
  g.GBattleAhead = 0;
  if (g.GCampaignYear == 1918 && g.GCampaignMonth == 11) return;
  LookAheadDate ahead{g.GCampaignDay, g.GCampaignMonth, g.GCampaignYear};
  const std::string path = g.GCampaignDataPath + kOOBBase + ".txt";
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
          if (battle.first == g.GPlayerRegion) g.GBattleAhead = -1;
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
