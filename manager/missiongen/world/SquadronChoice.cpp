// Squadron choice for AI flights: a squadron of the region lists that fits the flight, with its
// field, aircraft, skin slot, aces, skill and morale.

#include <algorithm>
#include <array>

#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/SideView.h"
#include "manager/missiongen/world/WorldText.h"
#include "manager/records/MapDistance.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::world {

using runtime::CInt;
using runtime::ContainsNoCase;
using runtime::RoundHalfEven;

// What differs between the four members.
struct MissionWorld::Choice {
  bool enemy;
  bool local;
  std::string procedure;          // the name in the give-up lines
  std::string aceInUseProcedure;  // the name in the ace-craft-in-use line
  std::string sequentialLine;     // the sequential give-up line before the arguments
  std::string fieldBox;           // the field look-up failure's message box
  std::string fieldLog;           // its run-log line
  std::string errorBox;           // a run-time failure's message box
  std::string errorLog;           // its run-log line
};

namespace {

enum class Reason {
  kOverdeployment,
  kCraft,
  kRegion,
  kUnsuitableCraft,
  kNotBomber,
  kNotFighter,
  kSpecialSearch,
  kFieldLocked,
  kAceCraft,
  kWind,
  kEscort,
  kFixedGuns,
  kBombs,
  kAceCraftInUse,
};

std::string GiveUpLine(const MissionWorld::Choice& c, Reason why, const std::string& name,
                       const std::string& craft, const std::string& aceCraft, const std::string& searchText) {
  const std::string in = "A loop Counter Counted out in '" + c.procedure + "'";
  const std::string side = c.enemy ? "an enemy" : "a friendly";
  const std::string issue = "!!CODE/DATABASE EXPECTATION ISSUE: " + in;
  const std::string insufficient = " Skipping this Flight!(probable cause insufficient squads in region)";
  switch (why) {
    case Reason::kOverdeployment:
      return issue + " due to overdeployment of squad! " + name +
             "Skipping this Flight!(probable cause insufficient squads in region)";
    case Reason::kCraft:
      return "??Tried 400 times to get " + side +
             " squad with a valid Craft! Skipping this Flight. Craft: " + name + " " + craft;
    case Reason::kRegion:
      return "!!" + in + " due to specific Region requirement(probable cause insufficient squads in region)";
    case Reason::kUnsuitableCraft:
      return issue + " due to unsuitable craft in squad!" + insufficient;
    case Reason::kNotBomber:
      return "!!" + in + " due to Squadron Role/Type mismatch! Not a Bomber Squad! Skipping This Flight!";
    case Reason::kNotFighter:
      return "!!" + in + " due to Squadron Role/Type mismatch! Not a Fighter Squad! Skipping This Flight!";
    case Reason::kSpecialSearch:
      return "!!" + in + " due to Specific Search Requirement! (" + searchText + ") Skipping This Flight!";
    case Reason::kFieldLocked:
      return "!!" + in + " due to the field being locked with craft waiting on Field - Skipping This Flight!";
    case Reason::kAceCraft:
      return "??Tried 400 times to get " + side +
             " squad with a valid Ace craft! Skipping this Flight. Craft: " + name + " " + aceCraft;
    case Reason::kWind:
      return c.enemy
                 ? "??Tried 400 times to get an enemy squad with a valid Craft that can handle the wind! "
                   "Skipping this Flight"
                 : "??Tried 400 times to get an friendly squad with a valid Craft that can handle the wind! "
                   "Skipping this Flight";
    case Reason::kEscort:
      return issue + " due to unsuitable craft role - looking for a Fighter with Fixed Guns for Escort!" +
             insufficient;
    case Reason::kFixedGuns:
      return issue + " due to unsuitable craft role - looking for a Fighter with Fixed Guns!" + insufficient;
    case Reason::kBombs:
      return issue + " due to unsuitable craft role - looking for a Bomber with bombs!" + insufficient;
    case Reason::kAceCraftInUse:
      return "!!CODE/DATABASE EXPECTATION ISSUE: A loop Counter Counted out in '" + c.aceInUseProcedure +
             "' due to Ace Craft already being used! Skipping this Flight!(probable cause insufficient "
             "squads with "
             "differing craft in region)";
  }
  return {};
}

const MissionWorld::Choice& Member(bool enemy, bool local) {
  static const MissionWorld::Choice kFriendlyLocal{
      false,
      true,
      "GetFriendlySquadronDataLocal",
      "GetFriendlySquadronDataLocal",
      "??Tried Sequentially to get a friendly squad in 'GetFriendlySquadronDataLocal' with data:",
      "Campaign Manager : Error Finding Friendly Squadron Airfield Data Local ",
      "??Campaign Manager : Error Finding Friendly Squadrons Airfield Data Local: ",
      "Campaign Manager : Error Getting Friendly Squadron Data Local",
      "??Campaign Manager : Error getting Friendly Squadron Data Local"};
  static const MissionWorld::Choice kFriendlyRegion{
      false,
      false,
      "GetFriendlySquadronDataInRegion",
      "GetFriendlySquadronDataRegion",
      "??Tried Sequentially to get a friendly squad in 'GetFriendlySquadronDataRegion' with data:",
      "Campaign Manager : Error Finding Friendly Squadron Airfield Data In Region ",
      "??Campaign Manager : Error Finding Friendly Squadrons Airfield Data In Region: ",
      "Campaign Manager : Error Getting Friendly Squadron Data In Region",
      "??Campaign Manager : Error getting Friendly Squadron Data In Region"};
  static const MissionWorld::Choice kEnemyLocal{
      true,
      true,
      "GetEnemySquadronDataLocal",
      "GetEnemySquadronDataLocal",
      "??Tried Sequentially to get an enemy squad in 'GetEnemySquadronDataLocal' with data:",
      "Campaign Manager : Error Finding Enemy Squadron Airfield Data Local ",
      "??Campaign Manager : Error Finding Enemy Squadrons Airfield Data Local: ",
      "Campaign Manager : Error Getting Enemy Squadron Data Local",
      "??Campaign Manager : Error getting Enemy Squadron Data Local"};
  static const MissionWorld::Choice kEnemyRegion{
      true,
      false,
      "GetEnemySquadronDataInRegion",
      "GetEnemySquadronDataRegion",
      "??Tried Sequentially to get an enemy squad in 'GetEnemySquadronDataInRegion' with data:",
      "Campaign Manager : Error Finding Enemy Squadron Airfield Data In Region ",
      "??Campaign Manager : Error Finding Enemy Squadrons Airfield Data In Region: ",
      "Campaign Manager : Error Getting Enemy Squadron Data In Region",
      "??Campaign Manager : Error getting Enemy Squadron Data In Region"};
  if (enemy) return local ? kEnemyLocal : kEnemyRegion;
  return local ? kFriendlyLocal : kFriendlyRegion;
}

}  // namespace

void MissionWorld::GetFriendlySquadronDataLocal(const std::string& flightType, const std::string& capability,
                                                const std::string& searchKind, const std::string& searchValue,
                                                const std::string& region, const std::string& range,
                                                const std::string& craftSlot) {
  SquadronChoice(Member(false, true), flightType, capability, searchKind, searchValue, region, range,
                 craftSlot);
}

void MissionWorld::GetFriendlySquadronDataInRegion(const std::string& flightType,
                                                   const std::string& capability,
                                                   const std::string& searchKind,
                                                   const std::string& searchValue, const std::string& region,
                                                   const std::string& range, const std::string& craftSlot) {
  SquadronChoice(Member(false, false), flightType, capability, searchKind, searchValue, region, range,
                 craftSlot);
}

void MissionWorld::GetEnemySquadronDataLocal(const std::string& flightType, const std::string& capability,
                                             const std::string& searchKind, const std::string& searchValue,
                                             const std::string& region, const std::string& range,
                                             const std::string& craftSlot) {
  SquadronChoice(Member(true, true), flightType, capability, searchKind, searchValue, region, range,
                 craftSlot);
}

void MissionWorld::GetEnemySquadronDataInRegion(const std::string& flightType, const std::string& capability,
                                                const std::string& searchKind, const std::string& searchValue,
                                                const std::string& region, const std::string& range,
                                                const std::string& craftSlot) {
  SquadronChoice(Member(true, false), flightType, capability, searchKind, searchValue, region, range,
                 craftSlot);
}

void MissionWorld::SquadronChoice(const Choice& c, const std::string& flightType,
                                  const std::string& capability, const std::string& searchKind,
                                  const std::string& searchValue, const std::string& region,
                                  const std::string& range, const std::string& craftSlot) {
  const GlobalVars& g = g_;
  WorldVars& w = w_;
  SideView s = SideOf(c.enemy, g, w, form_);
  const RegionSquadList& list = c.local ? s.localSquads : s.regionSquads;
  const int16_t count = s.squadCounts[c.local ? 1 : 0];

  // Range rules of the member: give-up above, the range tries at which R grows, sequential above.
  const int rangeGiveUp = c.local ? 500 : 200;
  const std::array<int, 4> rangeSteps =
      c.local ? std::array<int, 4>{40, 60, 80, 100} : std::array<int, 4>{20, 30, 40, 50};
  const int rangeSequential = c.local ? 120 : 60;
  const int deployedNum = std::min<int>(s.deployedNum, BriefFormVars::kMaxDeployedFlights);

  try {
    form_.AISearchTries = 0;
    form_.AIRangeTries = 0;
    int limit = range == "Any" ? 0 : CInt(range);
    bool sequential = false;
    int sequentialPos = 0;
    const int n = std::min<int>(count, RegionSquadList::kMaxEntries);

    // A counted rejection; true when the choice gives up.
    auto reject = [&](Reason why, const std::string& searchText = {}) {
      ++form_.AISearchTries;
      if (form_.AISearchTries > 400) {
        ctx_.runLog->WriteLine(GiveUpLine(c, why, s.squadName, w.GAIFlightCraft, s.aceCraft, searchText));
        s.squadName.clear();
        return true;
      }
      if (form_.AISearchTries > 100) sequential = true;
      return false;
    };
    auto aceCraftBase = [&] { return runtime::Replace(s.aceCraft, "_AC1", ""); };

    for (;;) {
      // 1-3: a fresh attempt, its craft slot and flight letter.
      nb_.YieldToUi();
      form_.AISquadFlightCount = 0;
      s.letter = "A";
      w.GSquadSearchNote = "Null";
      int slot = 0;
      if (craftSlot == "Any") {
        slot = std::min(DrawOf(3) + 1, 3);
      } else {
        slot = CInt(craftSlot);
      }
      if (searchKind == "Ace") slot = 1;
      if (slot < 1 || slot > 3)
        throw runtime::VbError(runtime::VbErrorCode::kSubscriptOutOfRange, "craft slot");
      form_.AICraftSlot = static_cast<int16_t>(slot);
      form_.AICraftSlotText = " Slot" + std::to_string(slot);
      if (searchKind != "Ace" && g.GCampaignYear > 1916 && DrawOf(10) + 1 > 7) s.letter = "C";

      // 4: the candidate.
      if (n == 0) {
        s.squadName.clear();
        return;
      }
      int pick = 0;
      if (searchKind == "SquadronName") {
        for (int i = 1; i <= n && pick == 0; ++i)
          if (list[i].squadron == searchValue) pick = i;
        if (pick == 0) {
          s.squadName.clear();
          return;
        }
      } else if (!sequential) {
        pick = std::min(static_cast<int>(RoundHalfEven(static_cast<double>(Draw()) * n + 1)), n);
      } else {
        ++sequentialPos;
        if (sequentialPos > n) {
          ctx_.runLog->WriteLine(c.sequentialLine + flightType + "," + flightType + "," + capability + "," +
                                 searchKind + "," + searchValue + "," + region + "," + range + "," +
                                 craftSlot);
          s.squadName.clear();
          return;
        }
        pick = sequentialPos;
      }
      const RegionSquadEntry& e = list[pick];
      s.squadName = e.squadron;

      // 5: the squadron's flights in the mission so far.
      for (int i = 1; i <= deployedNum; ++i) {
        const std::string& entry = s.deployed[static_cast<std::size_t>(i)];
        if (entry.substr(0, entry.find(';')) != s.squadName) continue;
        ++form_.AISquadFlightCount;
        s.letter = "B";
        if (ContainsNoCase(entry, "GroundStart")) form_.AIGroundStartAllowed = 0;
      }
      if (form_.AISquadFlightCount > 1) {
        if (reject(Reason::kOverdeployment)) return;
        continue;
      }

      // 6: the candidate's columns and aces.
      s.nation = e.nation;
      s.region = e.region;
      s.field = e.homeField;
      s.airbaseId = e.airbaseId;
      w.GAIFlightCraft = e.craft[static_cast<std::size_t>(slot)];
      s.defaultSkin = e.defaultSkin[static_cast<std::size_t>(slot)];
      s.skinStem = e.skinStem[static_cast<std::size_t>(slot)];
      s.aceCraft = e.aceCraft[1];
      s.aceSkinStem = ReplaceFirstNoCase(e.aceSkinStem[1], "_AC1", "_Ace");
      s.displayName = e.displayName;
      s.role = e.role;
      form_.AISquadAttitude = e.attitude;
      form_.AISquadActivities = e.activities;
      s.quality = e.quality;
      form_.AISquadMoraleTrend = e.moraleTrend;
      s.rangeMiles = e.range;
      s.altMaxMetres = CInt(e.altTop);
      s.altMinMetres = CInt(e.altBottom);
      s.distance = e.distance;
      s.aceCount = 0;
      for (std::size_t k = 1; k <= WorldVars::kMaxAces; ++k) {
        const std::string& ace = e.aces[k];
        if (ace.empty() || ace == "NULL" || ace == "Null") continue;
        s.aceIds[static_cast<std::size_t>(++s.aceCount)] = ace;
      }

      // 7-12: aircraft installed, attitude, region, craft kind, role.
      const bool notInstalled = !install::VRTCraftCertify(g, w.GAIFlightCraft);
      if (notInstalled) {
        if (reject(Reason::kCraft)) return;
        continue;
      }
      if (form_.AISquadAttitude.empty()) {
        ctx_.runLog->WriteLine("!!Squadron Attitude not set correctly: " + s.squadName +
                               ". Set to Defensive");
        form_.AISquadAttitude = "Defensive";
      }
      if (region != "Any" && region != s.region) {
        if (reject(Reason::kRegion)) return;
        continue;
      }
      if (ContainsNoCase(w.GAIFlightCraft, "zeppelin") || ContainsNoCase(w.GAIFlightCraft, "HP_o") ||
          ContainsNoCase(w.GAIFlightCraft, "Gotha")) {
        if (reject(Reason::kUnsuitableCraft)) return;
        continue;
      }
      s.aceSkinStem = ReplaceFirstNoCase(s.aceSkinStem, "_AC1", "_Ace");
      if (flightType == "Bomber" && s.role != "Recce" && s.role != "Reccy" && s.role != "Bomber") {
        if (reject(Reason::kNotBomber)) return;
        continue;
      }
      if (flightType == "Fighter" && s.role != "GroundAttack" && s.role != "Fighter") {
        if (reject(Reason::kNotFighter)) return;
        continue;
      }

      // 13-15: special searches by field.
      if (searchKind == "Airfield") {
        if (s.field != searchValue) {
          if (reject(Reason::kSpecialSearch, "Airfield")) return;
          continue;
        }
        w.GSquadSearchNote = "Specific Squadron Airfield Found!";
      }
      bool locked = false;
      bool fieldInUse = false;
      for (int i = 1; i <= deployedNum; ++i) {
        const std::string& entry = s.deployed[static_cast<std::size_t>(i)];
        const bool atField = ContainsNoCase(entry, s.airbaseId);
        if (atField && ContainsNoCase(entry, "WaitingOnField")) locked = true;
        if (atField) fieldInUse = true;
      }
      if (locked) {
        if (reject(Reason::kFieldLocked)) return;
        continue;
      }
      if (searchKind == "UniqueField") {
        if (fieldInUse) {
          if (reject(Reason::kSpecialSearch, "UniqueField")) return;
          continue;
        }
        w.GSquadSearchNote = "Specific Squadron With Unique Field Found!";
      }

      // 16-17: skill, morale and the model flown.
      const FlightRating rating =
          RateQuality(s.quality, form_.AISquadMoraleTrend, &w.GInterceptOuterDistance);
      s.skill = rating.skill;
      s.morale = rating.morale;
      s.unitType = ContainsNoCase("Model_T_Ford , bicycle , zeppelin", w.GAIFlightCraft)
                       ? w.GAIFlightCraft
                       : w.GAIFlightCraft + "_SQ1";

      // 18: the squadron's field (region members look it up after the quality tests).
      auto fieldFound = [&] {
        if (c.enemy) {
          OtherEnemyFieldData();
        } else {
          OtherFriendlyFieldData();
        }
        if (s.fieldMissing != -1) return true;
        const std::string particulars = s.squadName + " " + s.airbaseId + " " +
                                        std::to_string(g.GCampaignYear) + " " +
                                        std::to_string(g.GCampaignMonth);
        ctx_.dialogs->MsgBox(c.fieldBox + particulars, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
        ctx_.runLog->WriteLine(c.fieldLog + particulars);
        return false;
      };
      if (c.local) {
        if (!fieldFound()) return;
        // 19: miles from the field to the player's target.
        w.GSquadTargetDistance = 100;
        if (!g.GFlightTargetLat.empty() && !g.GFlightTargetLon.empty()) {
          std::string targetLat = g.GFlightTargetLat, targetLon = g.GFlightTargetLon;
          records::DistanceCalc(ctx_, s.fieldLat, s.fieldLon, targetLat, targetLon);
          w.GSquadTargetDistance = CInt(g.GDistanceResult);
        }
      }

      // 20: range.
      if (limit > 0) {
        const bool outOfRange =
            c.local ? s.distance > limit && w.GSquadTargetDistance > limit : s.distance > limit;
        if (outOfRange) {
          ++form_.AIRangeTries;
          if (form_.AIRangeTries > rangeGiveUp) {
            ctx_.runLog->WriteLine("!!A loop Counter Counted out in '" + c.procedure +
                                   "' due to Specific Search RANGE Requirement! - Skipping This Flight!");
            s.squadName.clear();
            return;
          }
          for (int step : rangeSteps)
            if (form_.AIRangeTries == step) limit += 5;
          if (form_.AIRangeTries > rangeSequential) sequential = true;
          continue;
        }
        form_.AIRangeTries = 0;
      }

      // 21-24: aces and quality.
      const bool goodOrElite = ContainsNoCase(s.quality, "elite") || ContainsNoCase(s.quality, "good");
      if (searchKind == "Ace" && (searchValue == "Elite" || searchValue == "Good" || searchValue == "Any")) {
        if (c.enemy) {
          GetEnemyAcesNames();
        } else {
          GetFriendlyAcesNames();
        }
        const bool qualityFits = searchValue == "Any" || goodOrElite;
        if (!(qualityFits && s.aceCount > 0 && s.role == "Fighter")) {
          if (reject(Reason::kSpecialSearch, "Ace")) return;
          continue;
        }
        w.GSquadSearchNote = "Specific Squadron With Aces Found!";
      }
      if (searchKind == "Ace") {
        const bool aceNotInstalled = !install::VRTCraftCertify(g, aceCraftBase());
        if (aceNotInstalled) {
          if (reject(Reason::kAceCraft)) return;
          continue;
        }
      }
      if ((searchValue == "Elite" || searchValue == "Good") && searchKind != "Ace") {
        if (!goodOrElite) {
          if (reject(Reason::kSpecialSearch, searchValue)) return;
          continue;
        }
        w.GSquadSearchNote = "Specific Good or Elite Squadron Found!";
      }
      if (!c.local && !fieldFound()) return;

      // 25-27: aircraft data, wind and capability.
      s.craftDataError = 0;
      AircraftData(s.unitType, c.enemy);
      if (s.craftDataError == -1) {
        w.GAICruiseSpeedSlow = 25;
        w.GAICruiseSpeed = 38;
        w.GAICruiseSpeedAlt = 25;
        w.GAICraftRole = "Bomber";
      }
      if (w.GAICruiseSpeed - w.GMaxWindSpeed < RoundHalfEven(w.GAICruiseSpeedAlt * g.GWindSafetyMargin)) {
        if (reject(Reason::kWind)) return;
        continue;
      }
      if (capability == "Escort" && !FliesFighterDuty(g)) {
        if (reject(Reason::kEscort)) return;
        continue;
      }
      // The airfield interceptors wait to scramble: a fighter's duty, not any machine with a gun.
      if (capability == "FixedGun" && !FliesFighterDuty(g)) {
        if (reject(Reason::kFixedGuns)) return;
        continue;
      }
      if (capability == "Bombs" && w.GAICraftHasLoadoutA == 0) {
        if (reject(Reason::kBombs)) return;
        continue;
      }

      // 28: acceptance, with the skin slot and the ledger entry.
      if (searchKind == "Ace") {
        int16_t users = 0;
        if (c.enemy) {
          ledger_.PickEnemyAceSlot(w, aceCraftBase());
          users = w.GEnemyAceSlotCount;
        } else {
          ledger_.PickFriendlyAceSlot(w, aceCraftBase());
          users = w.GFriendlyAceSlotCount;
        }
        if (users > 3) {
          if (reject(Reason::kAceCraftInUse)) return;
          continue;
        }
      } else if (searchKind != "Query") {
        const std::string& slotName = c.enemy ? w.GEnemySkinSlot : w.GSkinSlot;
        if (c.enemy) {
          ledger_.PickEnemySquadSlot(w, w.GAIFlightCraft, s.squadName);
        } else {
          ledger_.PickFriendlySquadSlot(w, w.GAIFlightCraft, s.squadName);
        }
        s.unitType = ReplaceFirstNoCase(s.unitType, "_SQ1", "_" + slotName);
        const std::string label = w.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable";
        if (c.enemy) {
          ledger_.AddEnemyDeployedCraft(s.unitType, s.squadName, "AI", label);
        } else {
          ledger_.AddFriendlyDeployedCraft(s.unitType, s.squadName, "AI", label);
        }
      }

      // 29: the airmen's nationality.
      const bool alliedAirmen = c.enemy ? g.GPlayerNation == "Germany" : g.GPlayerNation != "Germany";
      if (alliedAirmen) {
        s.airmen = "British";
        if (ContainsNoCase(s.squadName, "Esc")) s.airmen = "French";
        if (ContainsNoCase(s.squadName, "nd") || ContainsNoCase(s.squadName, "th")) s.airmen = "American";
      } else {
        s.airmen = "German";
      }
      return;
    }
  } catch (const std::exception&) {
    s.squadName.clear();
    ctx_.dialogs->MsgBox(c.errorBox, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    ctx_.runLog->WriteLine(c.errorLog);
  }
}

}  // namespace drav::world
