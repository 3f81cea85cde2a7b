// The player's primary target: a record of the target file of the mission type's target type,
// drawn (or scripted, or re-flown) and tested against the squadron's reach and the front line.

#include <cmath>
#include <optional>

#include "manager/base/RecordFileReader.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/planner/PlannerText.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/records/MapDistance.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::planner {

namespace {

using runtime::CInt;
using runtime::ContainsNoCase;
using runtime::CStr;

constexpr int kCountedTries = 500;

struct RaidDate {
  int16_t year, month, day;
};
constexpr RaidDate kRaidDays[] = {
    {1917, 5, 25}, {1917, 6, 5},  {1917, 6, 13},  {1917, 7, 4},   {1917, 7, 7},   {1917, 7, 22},
    {1917, 8, 12}, {1917, 8, 18}, {1917, 8, 22},  {1917, 9, 3},   {1917, 9, 24},  {1917, 9, 25},
    {1917, 9, 28}, {1917, 9, 29}, {1917, 9, 30},  {1917, 10, 1},  {1917, 10, 29}, {1917, 10, 31},
    {1917, 12, 5}, {1917, 12, 6}, {1917, 12, 18}, {1917, 12, 22}, {1918, 1, 28},  {1918, 5, 19},
};

bool NoType(const std::string& type) { return type == "none" || type == "None" || type == "NULL"; }

// The lines of a target record that the search keeps.
struct TargetRecord {
  std::string name, id, lat, lon, nation, nationality, battleTags;
};

TargetRecord ReadTarget(const RecordFileReader& reader) {
  return {reader.Field(0), reader.Field(1),  reader.Field(2), reader.Field(3),
          reader.Field(9), reader.Field(10), reader.Field(11)};
}

}  // namespace

void MissionPlanner::CheckRaidDay() {
  form_.HomeRaidDay = 0;
  for (const RaidDate& d : kRaidDays) {
    if (d.year == g_.GCampaignYear && d.month == g_.GCampaignMonth && d.day == g_.GCampaignDay) {
      form_.HomeRaidDay = -1;
    }
  }
}

void MissionPlanner::TargetFileError(const std::string& path) {
  const std::string first = "Mission Target File Error EOR Check = " + form_.RecordEndLine;
  ctx_.runLog->WriteLine(first);
  ctx_.runLog->WriteLine(p_.GMissionBrief);
  ctx_.runLog->WriteLine(path);
  ctx_.dialogs->MsgBox(first, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  ctx_.dialogs->MsgBox(p_.GMissionBrief);
  ctx_.dialogs->MsgBox(path);
  nextEvent_.Stop();
}

void MissionPlanner::MissionTarget() {
  form_.SearchTries = 0;
  double& radius = p_.GTargetSearchRangeMiles;
  const std::string& fileType = p_.GSquadMissionsFileType;
  const std::string& nation = g_.GPlayerNation;
  if (fileType == "HomeDefence") {
    radius = 55;
  } else {
    if (radius > 65) radius = 55;
    if (radius < 25) radius = 25;
    if (g_.GFrontDistanceMiles <= 25) radius = g_.GFrontDistanceMiles + 8;
    if (settings_.Gameplay().GTargetRangeClosest == -1) radius = 5;
    if (nation == "Germany" && g_.GSquadronSecondType == -1) radius = 300;
  }
  form_.NoMissionTarget = 0;
  form_.TargetSearchFailed = 0;
  flightLog_.Name({});

  const bool friendly = form_.TargetTerritory == "Friendly";
  if (g_.GPlayerAlliance == "Entente") {
    form_.TargetSide = friendly ? "Entente" : "CentralPowers";
  } else if (g_.GPlayerAlliance == "CentralPowers") {
    form_.TargetSide = friendly ? "CentralPowers" : "Entente";
  } else {
    ctx_.dialogs->MsgBox("Fatal Error: Allegiance Unknown", dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
    return;
  }

  if (g_.GSquadronMoving == -1) {
    flightLog_.Name(form_.TransferFieldName);
    form_.MissionTargetId.clear();
    target_.Position(form_.TransferFieldLat, form_.TransferFieldLon);
    target_.Nation(nation, nation);
    return;
  }

  const std::string squadRegion = g_.GPlayerRegion == "North" ? "Flanders" : g_.GPlayerRegion;
  form_.TargetRegion = squadRegion;
  if (nation == "Germany" && g_.GSquadronSecondType == -1) {
    form_.TargetSide = "Entente";
    form_.RandomRoll = static_cast<int16_t>(std::floor(Draw() * 10 + 1));
    CheckRaidDay();
    form_.TargetRegion = form_.HomeRaidDay == -1 ? "England" : form_.RandomRoll > 5 ? "France" : squadRegion;
  }
  if (nation == "Britain" && (g_.GPlayerRegion == "England" || fileType == "HomeDefence")) {
    form_.TargetSide = "Entente";
    form_.TargetRegion = "England";
  }
  if (form_.TargetType1 == "none" || form_.TargetType1 == "None") {
    form_.NoMissionTarget = -1;
    return;
  }
  if (form_.TargetType1.empty()) {
    ctx_.dialogs->MsgBox("Mission Primary target is blank!");
    form_.NoMissionTarget = -1;
    return;
  }

  auto typeAt = [&](int index) -> const std::string& {
    switch (index) {
      case 2:
        return form_.TargetType2;
      case 3:
        return form_.TargetType3;
      case 4:
        return form_.TargetType4;
      default:
        return form_.TargetType1;
    }
  };
  std::string path;
  auto chooseFile = [&] {
    const std::string& type = typeAt(form_.TargetTypeIndex);
    auto build = [&] {
      path = g_.GCampaignDataPath + "Targets\\" + form_.TargetSide + type + form_.TargetRegion + ".txt";
    };
    build();
    p_.GTargetType = type;
    if (ContainsNoCase(path, "France") && type != "Towns" && type != "towns") {
      form_.TargetRegion = squadRegion;
      build();
    }
    if (nation == "Germany" && (g_.GPlayerRegion == "Germany" || fileType == "HomeDefence")) {
      form_.TargetSide = form_.TargetRegion = "Germany";
      path = g_.GCampaignDataPath + "Targets\\CentralPowersAirfieldsGermany.txt";
    }
    return SafeNamePart(type) && SafeNamePart(form_.TargetRegion) && SafeNamePart(form_.TargetSide);
  };
  if (!chooseFile()) return TargetFileError(path);

  auto take = [&](const TargetRecord& t) {
    flightLog_.HandOver(t.name, t.lat, t.lon);
    form_.TargetMapLabel = t.name;
    form_.MissionTargetId = p_.GLastTargetId = t.id;
    target_.Position(t.lat, t.lon);
    target_.Nation(t.nation, t.nationality);
    form_.TargetNationalityLabel = t.nationality;
    target_.BattleTag(t.battleTags);
  };

  bool scripted = p_.GAIScriptActive == -1;
  bool refly = g_.GMissionRefly == -1;
  enum class Finish { kFull, kBare, kClosest };
  Finish finish = Finish::kFull;
  for (;;) {
    RecordFileReader reader(ctx_);
    if (!reader.Open(path, false)) return TargetFileError(path);
    const int16_t count = reader.Count();
    if (count == 0) {
      form_.TargetSearchFailed = -1;
      return;
    }
    std::optional<TargetRecord> candidate;
    auto endsWell = [&] {
      const bool ok = reader.RecordEndsWell();
      form_.RecordEndLine = reader.EorCheckLine();
      return ok;
    };
    if (scripted) {
      for (int r = 1; r <= count && !candidate; ++r) {
        if (reader.ReadRecord({false, {}}) != RecordRead::kDone) return TargetFileError(path);
        if (ContainsNoCase(reader.Field(1), p_.GAIScriptTargetName)) {
          candidate = ReadTarget(reader);
        } else if (!endsWell()) {
          return TargetFileError(path);
        }
      }
      if (!candidate && !refly) {
        form_.TargetSearchFailed = -1;
        return;
      }
    }
    if (!candidate && refly) {
      reader.Close();
      if (!reader.Open(path, false)) return TargetFileError(path);
      for (int r = 1; r <= count && !candidate; ++r) {
        if (reader.ReadRecord({false, {}}) != RecordRead::kDone) return TargetFileError(path);
        if (ContainsNoCase(reader.Field(1), p_.GLastTargetId)) candidate = ReadTarget(reader);
      }
      if (!candidate) {
        int next = form_.TargetTypeIndex + 1;
        while (next <= 4 && NoType(typeAt(next))) ++next;
        if (form_.TargetTypeIndex < 4 && next <= 4) {
          form_.TargetTypeIndex = static_cast<int16_t>(next);
          if (!chooseFile()) return TargetFileError(path);
        } else {
          day_.EndRefly();
          settings_.Vars().GFlightSetup = 0;
          refly = false;
        }
        continue;
      }
    }
    if (!candidate) {
      reader.Close();
      if (!reader.Open(path, false)) return TargetFileError(path);
      const int n = static_cast<int>(std::floor(Draw() * count + 1));
      for (int r = 1; r <= n; ++r) {
        if (reader.ReadRecord({false, {}}) != RecordRead::kDone || !endsWell()) return TargetFileError(path);
      }
      candidate = ReadTarget(reader);
    }
    reader.Close();
    take(*candidate);
    if ((p_.GTargetType == "FrontSectors" || p_.GTargetType == "frontsectors") && g_.GOOBActivity == -1 &&
        !g_.GBattlePicture.empty() && g_.GTargetBattleTag.find(g_.GBattlePicture) != std::string::npos) {
      form_.TargetMapLabel = form_.MissionTargetId;
      flightLog_.Name(form_.MissionTargetId);
      form_.TargetNationalityLabel = p_.GBattleName;
    }

    // Every rejection is counted, so that a list of nothing but unusable records still ends.
    enum class Verdict { kTake, kAgain, kOverflow };
    auto counted = [&] {
      return ++form_.SearchTries <= kCountedTries ? Verdict::kAgain : Verdict::kOverflow;
    };
    auto closestAfter = [&](const std::string& logLine) {
      ctx_.runLog->WriteLine(logLine);
      finish = Finish::kClosest;
    };

    if (form_.MissionTargetId == g_.GHomeAirbaseID ||
        (count > 1 && form_.MissionTargetId == form_.PreviousTargetId && p_.GAIScriptActive == 0)) {
      if (counted() == Verdict::kAgain) continue;
      closestAfter(
          "!!Cannot find a target other than the home field or the last target for Player Flight (tried 500 "
          "searches) - using the closest one!");
      break;
    }
    world_.MissionDistance();
    if (g_.GSquadMaxRangeMiles < 2) {
      if (counted() == Verdict::kAgain) continue;
      ctx_.runLog->WriteLine(
          "!!Cannot find a target greater than 2 miles for Player Flight (tried 500 searches) - using this "
          "one!");
      finish = Finish::kBare;
      break;
    }
    lookups_.NoNearestFront();
    if (hooks_.NearestFrontLinesPos) hooks_.NearestFrontLinesPos(g_.GTargetLat, g_.GTargetLon);
    if (g_.GNearestFrontIndex >= 1) {
      frontDistance_.Miles(g_.GNearestFrontMiles);
      p_.GTargetFrontLat = g_.GNearestFrontLat;
      p_.GTargetFrontLon = g_.GNearestFrontLon;
    } else {
      frontDistance_.Miles(0);
      p_.GTargetFrontLat.clear();
      p_.GTargetFrontLon.clear();
      ctx_.runLog->WriteLine(
          "!!MissionTarget: Player Target distance from the frontlines could not be determined!");
    }
    if (form_.TargetTerritory == "Enemy") {
      if (g_.GTargetFrontDistanceMiles > g_.GPlayerMaxIncursionMiles) {
        if (counted() == Verdict::kAgain) continue;
        closestAfter("!!Cannot find a target within squads MAXIMUM INCURSION range into Enemy Territory of " +
                     CStr(g_.GPlayerMaxIncursionMiles) +
                     "  miles for Player Flight (tried 500 searches) - using the closest one!");
        break;
      }
    } else if (fileType != "HomeDefence" && g_.GTargetFrontDistanceMiles > 15) {
      if (counted() == Verdict::kAgain) continue;
      closestAfter(
          "!!Cannot find a target within 15 mile range of Front lines for Player Flight (tried 500 searches) "
          "- using "
          "the closest one!");
      break;
    }
    positions_.CentreOfOperations().ReadWith([&](std::string& centreLat, std::string& centreLon) {
      target_.PositionRead().ReadWith([&](std::string& targetLat, std::string& targetLon) {
        records::DistanceCalc(ctx_, centreLat, centreLon, targetLat, targetLon);
      });
    });
    target_.DistanceFromCentre(CInt(g_.GDistanceResult));
    const bool outOfReach = (g_.GSquadMaxRangeMiles > runtime::RoundHalfEven(radius) ||
                             g_.GTargetDistanceFromCentre > g_.GSquadronPatrolRange) &&
                            g_.GSquadronMoving != -1 && g_.GPilotInTraining != -1;
    if (outOfReach) {
      if (p_.GAIScriptActive == -1) {
        form_.MissionDetailText +=
            " The enemy are a fair distance away and we may not catch them, but we still must try our very "
            "best. Our "
            "nation's safety depends on us";
      } else {
        if (counted() == Verdict::kAgain) continue;
        const std::string miles = CStr(runtime::RoundHalfEven(radius));
        if (radius > 65) {
          closestAfter("!!Cannot find a target within squads MAXIMUM range of " + miles +
                       "  miles for Player Flight (tried 500 searches) - using the closest one!");
          break;
        }
        ctx_.runLog->WriteLine(
            "!!Cannot find a target within squads range of " + miles +
            "  miles for Player Flight (tried 500 searches) - incrementing Search Range by 5 miles!");
        radius += 5;
        form_.SearchTries = 0;
        continue;
      }
    } else if (g_.GPilotInTraining == -1 && g_.GSquadMaxRangeMiles > 130) {
      radius = 130;
      if (counted() == Verdict::kAgain) continue;
      closestAfter(
          "!!Cannot find a target within a range of 130  miles for Player Training Flight (tried 500 "
          "searches) - "
          "using the closest one!");
      break;
    }
    break;
  }

  if (finish == Finish::kBare) return;
  if (finish == Finish::kClosest) {
    RecordFileReader reader(ctx_);
    if (!reader.Open(path, false)) return TargetFileError(path);
    int16_t best = 32767;
    std::optional<TargetRecord> nearest;
    for (int r = 1; r <= reader.Count(); ++r) {
      if (reader.ReadRecord({false, {}}) != RecordRead::kDone) return TargetFileError(path);
      const TargetRecord t = ReadTarget(reader);
      take(t);
      world_.MissionDistance();
      if (g_.GSquadMaxRangeMiles < best) {
        best = g_.GSquadMaxRangeMiles;
        nearest = t;
      }
    }
    reader.Close();
    target_.SquadMaxRange(best);
    if (nearest) take(*nearest);
  }

  if ((p_.GMissionRouteStyle == "\"loiter\"" || p_.GMissionRouteStyle == "\"startloop\"") &&
      typeAt(form_.TargetTypeIndex) == "frontsectors") {
    int16_t miles = CInt(runtime::RoundHalfEven(Draw() * 5.0) + 10);
    // The search mends the flight log's target texts in place.
    flightLog_.PositionRead().ReadWith(
        [&](std::string& lat, std::string& lon) { GetAFrontLinesPos(lat, lon, miles); });
    form_.FrontPointLat = form_.FrontLinesPosLat;
    form_.FrontPointLon = form_.FrontLinesPosLon;
  }
  form_.PreviousTargetId = form_.MissionTargetId;
  if ((p_.GTargetType == "FrontSectors" || p_.GTargetType == "frontsectors") &&
      ContainsNoCase(form_.MissionTargetId, "militarydefence")) {
    form_.MissionTargetId = g_.GMissionTargetName;
  }
}

}  // namespace drav::planner
