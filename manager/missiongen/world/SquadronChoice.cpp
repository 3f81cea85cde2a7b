// Squadron choice for AI flights: a squadron of the region lists that fits the flight, with its
// field, aircraft, skin slot, aces, skill and morale.

#include <algorithm>
#include <array>

#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/SideView.h"
#include "manager/missiongen/world/WorldText.h"
#include "manager/records/MapDistance.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/files/FileSystem.h"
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
  // The member's range rules: the range tries above which it gives up, those at which the limit
  // grows by 5 miles, and those above which it turns sequential.
  int rangeGiveUp;
  std::array<int, 4> rangeSteps;
  int rangeSequential;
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
      "??Campaign Manager : Error getting Friendly Squadron Data Local",
      500,
      {40, 60, 80, 100},
      120};
  static const MissionWorld::Choice kFriendlyRegion{
      false,
      false,
      "GetFriendlySquadronDataInRegion",
      "GetFriendlySquadronDataRegion",
      "??Tried Sequentially to get a friendly squad in 'GetFriendlySquadronDataRegion' with data:",
      "Campaign Manager : Error Finding Friendly Squadron Airfield Data In Region ",
      "??Campaign Manager : Error Finding Friendly Squadrons Airfield Data In Region: ",
      "Campaign Manager : Error Getting Friendly Squadron Data In Region",
      "??Campaign Manager : Error getting Friendly Squadron Data In Region",
      200,
      {20, 30, 40, 50},
      60};
  static const MissionWorld::Choice kEnemyLocal{
      true,
      true,
      "GetEnemySquadronDataLocal",
      "GetEnemySquadronDataLocal",
      "??Tried Sequentially to get an enemy squad in 'GetEnemySquadronDataLocal' with data:",
      "Campaign Manager : Error Finding Enemy Squadron Airfield Data Local ",
      "??Campaign Manager : Error Finding Enemy Squadrons Airfield Data Local: ",
      "Campaign Manager : Error Getting Enemy Squadron Data Local",
      "??Campaign Manager : Error getting Enemy Squadron Data Local",
      500,
      {40, 60, 80, 100},
      120};
  static const MissionWorld::Choice kEnemyRegion{
      true,
      false,
      "GetEnemySquadronDataInRegion",
      "GetEnemySquadronDataRegion",
      "??Tried Sequentially to get an enemy squad in 'GetEnemySquadronDataInRegion' with data:",
      "Campaign Manager : Error Finding Enemy Squadron Airfield Data In Region ",
      "??Campaign Manager : Error Finding Enemy Squadrons Airfield Data In Region: ",
      "Campaign Manager : Error Getting Enemy Squadron Data In Region",
      "??Campaign Manager : Error getting Enemy Squadron Data In Region",
      200,
      {20, 30, 40, 50},
      60};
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

// What the steps of one squadron choice share: the member, the side, the request and the
// attempt's state.
struct MissionWorld::ChoiceRun {
  const Choice& c;
  SideView& s;
  WorldFields& w;
  BriefFormVars& form;
  RunLog& log;
  const std::string& flightType;
  const std::string& capability;
  const std::string& searchKind;
  const std::string& searchValue;
  const std::string& region;
  const std::string& range;
  const std::string& craftSlot;
  const RegionSquadList& list;
  const int n;            // entries of the list
  const int deployedNum;  // flights of the side in the mission so far
  int limit;              // the range limit in miles, 0 for any; grows with the range tries
  bool sequential = false;
  int sequentialPos = 0;
  int slot = 0;
  const RegionSquadEntry* entry = nullptr;

  // A counted rejection: kStop when the choice gives up, with no squadron.
  Verdict Reject(Reason why, const std::string& searchText = {}) {
    form.CountSearchTry();
    if (form.Form().AISearchTries > 400) {
      log.WriteLine(GiveUpLine(c, why, s.squadName, w.GAIFlightCraft, s.aceCraft, searchText));
      s.squadName.clear();
      return Verdict::kStop;
    }
    if (form.Form().AISearchTries > 100) sequential = true;
    return Verdict::kRetry;
  }
  std::string AceCraftBase() const { return runtime::Replace(s.aceCraft, "_AC1", ""); }
};

// The steps: each attempt draws its craft slot and flight letter and picks a candidate (drawn, or
// in list order once the draws have failed too often); the candidate's columns are loaded and
// filtered by the member's rules, and the one that passes takes its skin slot and airmen.
void MissionWorld::SquadronChoice(const Choice& c, const std::string& flightType,
                                  const std::string& capability, const std::string& searchKind,
                                  const std::string& searchValue, const std::string& region,
                                  const std::string& range, const std::string& craftSlot) {
  WorldFields& w = w_;
  SideView s = SideOf(c.enemy, reads_, w, form_);
  const RegionSquadList& list = c.local ? s.localSquads : s.regionSquads;
  const int16_t count = s.squadCounts[c.local ? 1 : 0];
  // The candidates' tests read the same few record files hundreds of times.
  const files::FileSystem::ReadHold hold(ctx_.files);

  try {
    form_.RestartSearchTries();
    form_.RestartRangeTries();
    const int limit = range == "Any" ? 0 : CInt(range);
    ChoiceRun r{c,
                s,
                w,
                form_,
                *ctx_.runLog,
                flightType,
                capability,
                searchKind,
                searchValue,
                region,
                range,
                craftSlot,
                list,
                std::min<int>(count, RegionSquadList::kMaxEntries),
                std::min<int>(s.deployedNum, BriefFormVars::kMaxDeployedFlights),
                limit};
    for (;;) {
      BeginAttempt(r);
      if (!PickCandidate(r)) return;
      const Verdict verdict = TestCandidate(r);
      if (verdict == Verdict::kRetry) continue;
      if (verdict == Verdict::kStop) return;
      PublishAirmen(r);
      return;
    }
  } catch (const std::exception&) {
    s.squadName.clear();
    ctx_.dialogs->MsgBox(c.errorBox, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    ctx_.runLog->WriteLine(c.errorLog);
  }
}

// 1-3: a fresh attempt, its craft slot and flight letter.
void MissionWorld::BeginAttempt(ChoiceRun& r) {
  nb_.YieldToUi();
  form_.RestartSquadFlightCount();
  r.s.letter = "A";
  r.w.GSquadSearchNote = "Null";
  int slot = 0;
  if (r.craftSlot == "Any") {
    slot = std::min(DrawOf(3) + 1, 3);
  } else {
    slot = CInt(r.craftSlot);
  }
  if (r.searchKind == "Ace") slot = 1;
  if (slot < 1 || slot > 3) throw runtime::VbError(runtime::VbErrorCode::kSubscriptOutOfRange, "craft slot");
  r.slot = slot;
  form_.PickCraftSlot(static_cast<int16_t>(slot));
  if (r.searchKind != "Ace" && reads_.shell.Shell().GCampaignYear > 1916 && DrawOf(10) + 1 > 7)
    r.s.letter = "C";
}

// 4: the candidate: the named squadron, a drawn one, or the next in list order; false (with no
// squadron) when there is none.
bool MissionWorld::PickCandidate(ChoiceRun& r) {
  SideView& s = r.s;
  const int n = r.n;
  if (n == 0) {
    s.squadName.clear();
    return false;
  }
  int pick = 0;
  if (r.searchKind == "SquadronName") {
    for (int i = 1; i <= n && pick == 0; ++i)
      if (r.list[i].squadron == r.searchValue) pick = i;
    if (pick == 0) {
      s.squadName.clear();
      return false;
    }
  } else if (!r.sequential) {
    pick = std::min(static_cast<int>(RoundHalfEven(static_cast<double>(Draw()) * n + 1)), n);
  } else {
    ++r.sequentialPos;
    if (r.sequentialPos > n) {
      ctx_.runLog->WriteLine(r.c.sequentialLine + r.flightType + "," + r.flightType + "," + r.capability +
                             "," + r.searchKind + "," + r.searchValue + "," + r.region + "," + r.range + "," +
                             r.craftSlot);
      s.squadName.clear();
      return false;
    }
    pick = r.sequentialPos;
  }
  r.entry = &r.list[pick];
  s.squadName = r.entry->squadron;
  return true;
}

// The filter: the candidate's flights so far, its columns, and the member's tests in their order.
MissionWorld::Verdict MissionWorld::TestCandidate(ChoiceRun& r) {
  Verdict verdict = CountSquadFlights(r);
  if (verdict != Verdict::kPass) return verdict;
  LoadCandidate(r);
  if ((verdict = TestCraftAndRole(r)) != Verdict::kPass) return verdict;
  if ((verdict = TestFieldSearch(r)) != Verdict::kPass) return verdict;
  RateSquadron(r);
  // A local member finds the field before the range test, which reads the field's distance to the
  // player's target; a region member only after the quality tests.
  if (r.c.local) {
    if (!FindSquadField(r)) return Verdict::kStop;
    SquadTargetDistance(r);
  }
  if ((verdict = TestRange(r)) != Verdict::kPass) return verdict;
  if ((verdict = TestAcesAndQuality(r)) != Verdict::kPass) return verdict;
  if (!r.c.local && !FindSquadField(r)) return Verdict::kStop;
  if ((verdict = TestCraftData(r)) != Verdict::kPass) return verdict;
  return ReserveSkinSlot(r);
}

// 5: the squadron's flights in the mission so far; a third is refused.
MissionWorld::Verdict MissionWorld::CountSquadFlights(ChoiceRun& r) {
  SideView& s = r.s;
  for (int i = 1; i <= r.deployedNum; ++i) {
    const std::string& entry = s.deployed[static_cast<std::size_t>(i)];
    if (entry.substr(0, entry.find(';')) != s.squadName) continue;
    form_.CountSquadFlight();
    s.letter = "B";
    if (ContainsNoCase(entry, "GroundStart")) form_.DenyGroundStart();
  }
  if (form_.Form().AISquadFlightCount > 1) return r.Reject(Reason::kOverdeployment);
  return Verdict::kPass;
}

// 6: the candidate's columns and aces.
void MissionWorld::LoadCandidate(ChoiceRun& r) {
  SideView& s = r.s;
  WorldFields& w = r.w;
  const RegionSquadEntry& e = *r.entry;
  const auto slot = static_cast<std::size_t>(r.slot);
  s.nation = e.nation;
  s.region = e.region;
  s.field = e.homeField;
  s.airbaseId = e.airbaseId;
  w.GAIFlightCraft = e.craft[slot];
  s.defaultSkin = e.defaultSkin[slot];
  s.skinStem = e.skinStem[slot];
  s.aceCraft = e.aceCraft[1];
  s.aceSkinStem = ReplaceFirstNoCase(e.aceSkinStem[1], "_AC1", "_Ace");
  s.displayName = e.displayName;
  s.role = e.role;
  form_.TakeSquadronEntry(e.attitude, e.activities, e.moraleTrend);
  s.quality = e.quality;
  s.rangeMiles = e.range;
  s.altMaxMetres = CInt(e.altTop);
  s.altMinMetres = CInt(e.altBottom);
  s.distance = e.distance;
  s.aceCount = 0;
  for (std::size_t k = 1; k <= WorldFields::kMaxAces; ++k) {
    const std::string& ace = e.aces[k];
    if (ace.empty() || ace == "NULL" || ace == "Null") continue;
    s.aceIds[static_cast<std::size_t>(++s.aceCount)] = ace;
  }
}

// 7-12: aircraft installed, attitude, region, craft kind, role.
MissionWorld::Verdict MissionWorld::TestCraftAndRole(ChoiceRun& r) {
  SideView& s = r.s;
  WorldFields& w = r.w;
  const bool notInstalled = !install::VRTCraftCertify(reads_.install, w.GAIFlightCraft);
  if (notInstalled) return r.Reject(Reason::kCraft);
  if (form_.Form().AISquadAttitude.empty()) {
    ctx_.runLog->WriteLine("!!Squadron Attitude not set correctly: " + s.squadName + ". Set to Defensive");
    form_.TakeDefensiveAttitude();
  }
  if (r.region != "Any" && r.region != s.region) return r.Reject(Reason::kRegion);
  if (ContainsNoCase(w.GAIFlightCraft, "zeppelin") || ContainsNoCase(w.GAIFlightCraft, "HP_o") ||
      ContainsNoCase(w.GAIFlightCraft, "Gotha"))
    return r.Reject(Reason::kUnsuitableCraft);
  s.aceSkinStem = ReplaceFirstNoCase(s.aceSkinStem, "_AC1", "_Ace");
  if (r.flightType == "Bomber" && s.role != "Recce" && s.role != "Reccy" && s.role != "Bomber")
    return r.Reject(Reason::kNotBomber);
  if (r.flightType == "Fighter" && s.role != "GroundAttack" && s.role != "Fighter")
    return r.Reject(Reason::kNotFighter);
  return Verdict::kPass;
}

// 13-15: special searches by field, and a field locked by a flight waiting on it.
MissionWorld::Verdict MissionWorld::TestFieldSearch(ChoiceRun& r) {
  SideView& s = r.s;
  WorldFields& w = r.w;
  if (r.searchKind == "Airfield") {
    if (s.field != r.searchValue) return r.Reject(Reason::kSpecialSearch, "Airfield");
    w.GSquadSearchNote = "Specific Squadron Airfield Found!";
  }
  bool locked = false;
  bool fieldInUse = false;
  for (int i = 1; i <= r.deployedNum; ++i) {
    const std::string& entry = s.deployed[static_cast<std::size_t>(i)];
    const bool atField = ContainsNoCase(entry, s.airbaseId);
    if (atField && ContainsNoCase(entry, "WaitingOnField")) locked = true;
    if (atField) fieldInUse = true;
  }
  if (locked) return r.Reject(Reason::kFieldLocked);
  if (r.searchKind == "UniqueField") {
    if (fieldInUse) return r.Reject(Reason::kSpecialSearch, "UniqueField");
    w.GSquadSearchNote = "Specific Squadron With Unique Field Found!";
  }
  return Verdict::kPass;
}

// 16-17: skill, morale and the model flown.
void MissionWorld::RateSquadron(ChoiceRun& r) {
  SideView& s = r.s;
  WorldFields& w = r.w;
  const FlightRating rating =
      RateQuality(s.quality, form_.Form().AISquadMoraleTrend, &w.GInterceptOuterDistance);
  form_.RateFlight(r.c.enemy, rating.skill, rating.morale);
  s.unitType = ContainsNoCase("Model_T_Ford , bicycle , zeppelin", w.GAIFlightCraft)
                   ? w.GAIFlightCraft
                   : w.GAIFlightCraft + "_SQ1";
}

// 18: the squadron's field; false (with the squadron kept) after the member's report when it is
// not found.
bool MissionWorld::FindSquadField(ChoiceRun& r) {
  const Choice& c = r.c;
  SideView& s = r.s;
  if (c.enemy) {
    OtherEnemyFieldData();
  } else {
    OtherFriendlyFieldData();
  }
  if (s.fieldMissing != -1) return true;
  const std::string particulars = s.squadName + " " + s.airbaseId + " " +
                                  std::to_string(reads_.shell.Shell().GCampaignYear) + " " +
                                  std::to_string(reads_.shell.Shell().GCampaignMonth);
  ctx_.dialogs->MsgBox(c.fieldBox + particulars, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  ctx_.runLog->WriteLine(c.fieldLog + particulars);
  return false;
}

// 19: miles from the field to the player's target, 100 when the target has no position.
void MissionWorld::SquadTargetDistance(ChoiceRun& r) {
  r.w.GSquadTargetDistance = 100;
  if (!reads_.pilot.Career().GFlightTargetLat.empty() && !reads_.pilot.Career().GFlightTargetLon.empty()) {
    std::string targetLat = reads_.pilot.Career().GFlightTargetLat,
                targetLon = reads_.pilot.Career().GFlightTargetLon;
    r.w.GSquadTargetDistance =
        CInt(form_.FieldPosition(r.c.enemy).ReadWith([&](std::string& lat, std::string& lon) {
          return records::DistanceCalc(ctx_, lat, lon, targetLat, targetLon);
        }));
  }
}

// 20: range, by the member's rules: the limit grows at set tries, and too many tries end the
// choice or turn it sequential.
MissionWorld::Verdict MissionWorld::TestRange(ChoiceRun& r) {
  const Choice& c = r.c;
  if (r.limit <= 0) return Verdict::kPass;
  const bool outOfRange =
      c.local ? r.s.distance > r.limit && r.w.GSquadTargetDistance > r.limit : r.s.distance > r.limit;
  if (!outOfRange) {
    form_.RestartRangeTries();
    return Verdict::kPass;
  }
  form_.CountRangeTry();
  if (form_.Form().AIRangeTries > c.rangeGiveUp) {
    ctx_.runLog->WriteLine("!!A loop Counter Counted out in '" + c.procedure +
                           "' due to Specific Search RANGE Requirement! - Skipping This Flight!");
    r.s.squadName.clear();
    return Verdict::kStop;
  }
  for (int step : c.rangeSteps)
    if (form_.Form().AIRangeTries == step) r.limit += 5;
  if (form_.Form().AIRangeTries > c.rangeSequential) r.sequential = true;
  return Verdict::kRetry;
}

// 21-24: aces and quality.
MissionWorld::Verdict MissionWorld::TestAcesAndQuality(ChoiceRun& r) {
  SideView& s = r.s;
  const std::string& searchKind = r.searchKind;
  const std::string& searchValue = r.searchValue;
  const bool goodOrElite = ContainsNoCase(s.quality, "elite") || ContainsNoCase(s.quality, "good");
  if (searchKind == "Ace" && (searchValue == "Elite" || searchValue == "Good" || searchValue == "Any")) {
    if (r.c.enemy) {
      GetEnemyAcesNames();
    } else {
      GetFriendlyAcesNames();
    }
    const bool qualityFits = searchValue == "Any" || goodOrElite;
    if (!(qualityFits && s.aceCount > 0 && s.role == "Fighter"))
      return r.Reject(Reason::kSpecialSearch, "Ace");
    r.w.GSquadSearchNote = "Specific Squadron With Aces Found!";
  }
  if (searchKind == "Ace") {
    const bool aceNotInstalled = !install::VRTCraftCertify(reads_.install, r.AceCraftBase());
    if (aceNotInstalled) return r.Reject(Reason::kAceCraft);
  }
  if ((searchValue == "Elite" || searchValue == "Good") && searchKind != "Ace") {
    if (!goodOrElite) return r.Reject(Reason::kSpecialSearch, searchValue);
    r.w.GSquadSearchNote = "Specific Good or Elite Squadron Found!";
  }
  return Verdict::kPass;
}

// 25-27: aircraft data, wind and capability.
MissionWorld::Verdict MissionWorld::TestCraftData(ChoiceRun& r) {
  SideView& s = r.s;
  WorldFields& w = r.w;
  s.craftDataError = 0;
  AircraftData(s.unitType, r.c.enemy);
  if (s.craftDataError == -1) {
    w.GAICruiseSpeedSlow = 25;
    w.GAICruiseSpeed = 38;
    w.GAICruiseSpeedAlt = 25;
    w.GAICraftRole = "Bomber";
  }
  if (w.GAICruiseSpeed - w.GMaxWindSpeed <
      RoundHalfEven(w.GAICruiseSpeedAlt * reads_.startup.Startup().GWindSafetyMargin))
    return r.Reject(Reason::kWind);
  if (r.capability == "Escort" && !FliesFighterDuty(w_)) return r.Reject(Reason::kEscort);
  // The airfield interceptors wait to scramble: a fighter's duty, not any machine with a gun.
  if (r.capability == "FixedGun" && !FliesFighterDuty(w_)) return r.Reject(Reason::kFixedGuns);
  if (r.capability == "Bombs" && w.GAICraftHasLoadoutA == 0) return r.Reject(Reason::kBombs);
  return Verdict::kPass;
}

// 28: acceptance, with the skin slot and the ledger entry; an ace craft flown by more than three
// flights already is refused.
MissionWorld::Verdict MissionWorld::ReserveSkinSlot(ChoiceRun& r) {
  const bool enemy = r.c.enemy;
  SideView& s = r.s;
  WorldFields& w = r.w;
  if (r.searchKind == "Ace") {
    int16_t users = 0;
    if (enemy) {
      ledger_.PickEnemyAceSlot(w, r.AceCraftBase());
      users = w.GEnemyAceSlotCount;
    } else {
      ledger_.PickFriendlyAceSlot(w, r.AceCraftBase());
      users = w.GFriendlyAceSlotCount;
    }
    if (users > 3) return r.Reject(Reason::kAceCraftInUse);
  } else if (r.searchKind != "Query") {
    const std::string& slotName = enemy ? w.GEnemySkinSlot : w.GSkinSlot;
    if (enemy) {
      ledger_.PickEnemySquadSlot(w, w.GAIFlightCraft, s.squadName);
    } else {
      ledger_.PickFriendlySquadSlot(w, w.GAIFlightCraft, s.squadName);
    }
    s.unitType = ReplaceFirstNoCase(s.unitType, "_SQ1", "_" + slotName);
    const std::string label = w.GSkinSlotFree == -1 ? "Skinable" : "Not Skinable";
    if (enemy) {
      ledger_.AddEnemyDeployedCraft(s.unitType, s.squadName, "AI", label);
    } else {
      ledger_.AddFriendlyDeployedCraft(s.unitType, s.squadName, "AI", label);
    }
  }
  return Verdict::kPass;
}

// 29: the chosen squadron's airmen's nationality.
void MissionWorld::PublishAirmen(ChoiceRun& r) {
  SideView& s = r.s;
  const bool alliedAirmen = r.c.enemy ? reads_.shell.Shell().GPlayerNation == "Germany"
                                      : reads_.shell.Shell().GPlayerNation != "Germany";
  if (alliedAirmen) {
    s.airmen = "British";
    if (ContainsNoCase(s.squadName, "Esc")) s.airmen = "French";
    if (ContainsNoCase(s.squadName, "nd") || ContainsNoCase(s.squadName, "th")) s.airmen = "American";
  } else {
    s.airmen = "German";
  }
}

}  // namespace drav::world
