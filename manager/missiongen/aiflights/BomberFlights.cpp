// Bomber and reconnaissance flights of both sides: the regular flights, with the fighter escort
// that meets them at their rendezvous, and the long-delayed flights that wait on their field.

#include <algorithm>
#include <optional>

#include "manager/base/AppContext.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/VbError.h"

namespace drav::aiflights {

using missiongen::MissionForm;

namespace {

std::string N(int value) { return std::to_string(value); }

bool AttackKind(const std::string& kind) {
  return kind == "FrontSectors" || kind == "Troops" || kind == "Airfields" || kind == "Railyards";
}

// Directive and mission of a bomber flight: "strike" only for a bombing mission of a bomb-carrying
// bomber or reconnaissance machine outside the home-defence regions.
void BomberDirective(const world::WorldFields& world, const std::string& region, std::string& mission,
                     std::string& d) {
  d = "recon";
  const bool bomberCraft = world.GAICraftRole == "Bomber" || world.GAICraftRole == "Reconnaissance";
  if (mission != "Bombing" || !bomberCraft || world.GAICraftHasLoadoutA != -1) {
    mission = "Reccy";
  } else {
    d = "strike";
  }
  if (region == "Germany" || region == "England") {
    mission = "Reccy";
    d = "cap";
  }
}

int BomberSize(AIFlightContext& c, const SideView& s, const std::string& mission) {
  int n = 0;
  if (mission == "Reccy") {
    n = std::min(Nearest(Draw(c) + 1), 2);
  } else {
    const int most =
        c.reads.startup.Startup().GMaxAIFlightSize > 0 ? c.reads.startup.Startup().GMaxAIFlightSize : 12;
    n = Nearest(Draw(c) * (s.bomberSizeMax - s.bomberSizeMin) + s.bomberSizeMin);
    n = std::min(std::min(n, most), 8);
  }
  return std::max(n, 1);
}

// The targeted bombing waypoint: Type, TargetID, Speed, FormUp, IsWarpable, Lat, Lon, Alt.
void TargetedBombing(AiFlight& f, const std::string& targetId, int speed, bool warpable, const LatLon& at,
                     int altMetres) {
  f.Waypoint({{"Type", "SearchBombing"},
              {"TargetID", targetId},
              {"Speed", N(speed)},
              {"FormUp", "waypoint"},
              {"IsWarpable", warpable ? "y" : "n"},
              LatAttr(at),
              LonAttr(at),
              {"Alt", N(altMetres)}});
}

void Loiter(AiFlight& f, int speed, const LatLon& at, int altMetres) {
  f.Waypoint({{"Type", "loiter"},
              {"Speed", N(speed)},
              {"IsWarpable", "y"},
              LatAttr(at),
              LonAttr(at),
              {"Alt", N(altMetres)},
              {"Time", "00:20"}});
}

// Everything the regular bomber flight needs to be written, kept so that it can be written again
// without its escort when the escort cannot be built.
struct BomberPlan {
  bool enemy = false;
  std::string squad, letter, field, region, airmen, unitType, craft, targetId, targetKind;
  std::string directive, mission, country, formType, logLine;
  LatLon home, home2, target;
  int16_t skill = 0, distance = 0;
  int formationMorale = 0, payload = 0, n = 0, altMetres = 0, speed = 0, stackAlt = 0;
  std::vector<int> unitMorale;
  bool atHome = true;
  std::string startType;  // "AirStart" or "GroundStart"
  int16_t takeoffDelay = 0;
  int16_t offsetDigit = 7;
  std::string takeoffType;
  std::array<LatLon, 3> climb;  // pattern around the home field (climb offsets)
  std::array<LatLon, 3> away;   // pattern around the target (unescorted away start)
  std::array<LatLon, 3> meet;   // pattern of the escorted start
  std::array<LatLon, 3> back;   // return circuit
};

const char* BuilderName(bool enemy) {
  return enemy ? "OtherEnemyBomberFlights" : "OtherFriendlyBomberFlights";
}

// The bomber flight, escorted (naming the escort's formation id) or not.
AiFlight WriteBomber(const BomberPlan& p, const missiongen::MissionIds& ids, bool escorted) {
  AiFlight f(ids);
  f.OpenFormation({{"Directive", p.directive},
                   {"Country", p.country},
                   {"SquadName", p.squad + "-" + p.letter},
                   {"Skill", N(p.skill)},
                   {"Morale", N(p.formationMorale)},
                   {"Payload", N(p.payload)},
                   {"FormType", p.formType},
                   {"OffsetScaleFactor", missiongen::OffsetScaleText(p.offsetDigit)}});
  f.LogLine(p.logLine);
  for (int morale : p.unitMorale)
    f.Unit({{"Type", p.unitType},
            {"PilotFirstName", p.airmen},
            {"PilotLastName", "Airman"},
            {"Skill", N(p.skill)},
            {"Morale", N(morale)},
            {"Payload", N(p.payload)}});
  f.BeginRoute();
  const bool strike = p.directive == "strike";
  const std::string startType = escorted || !p.atHome ? "AirStart" : p.startType;
  auto targetWaypoint = [&] {
    if (!strike) {
      Loiter(f, p.speed, p.target, p.altMetres);
    } else if (AttackKind(p.targetKind)) {
      TargetedBombing(f, p.targetId, p.speed, false, p.target, p.altMetres);
    } else if (!escorted) {
      TargetedBombing(f, p.targetId, p.speed, true, p.target, p.altMetres);
    } else {
      f.FormUpWaypoint(p.atHome ? "SearchBombing" : "bombing", p.speed, true, p.target, p.altMetres);
    }
  };
  if (escorted) {
    const LatLon& rendezvous = p.meet[p.enemy ? 2 : 1];
    f.Waypoint({{"Type", "EscortedRendezvous"},
                {"Speed", N(p.speed)},
                {"IsWarpable", "y"},
                {"TargetID", N(f.NextFormationId())},
                LatAttr(rendezvous),
                LonAttr(rendezvous),
                {"Alt", N(p.altMetres)},
                {"Time", "00:45"}});
    targetWaypoint();
    f.PlainWaypoint("EscortedDetach", p.speed, false, p.home2, p.altMetres);
  } else if (p.atHome) {
    if (startType == "GroundStart") {
      f.TakeoffWaypoint(p.takeoffType, p.home, p.takeoffDelay);
    } else {
      f.PlainWaypoint("turn", p.speed, true, p.home, p.stackAlt + 500);
    }
    f.PlainWaypoint("altitude", p.speed, true, p.climb[p.enemy ? 0 : 2], Nearest(p.altMetres / 2.0));
    targetWaypoint();
  } else {
    f.PlainWaypoint("turn", p.speed, true, p.away[p.enemy ? 2 : 1], p.altMetres);
    targetWaypoint();
  }
  f.PlainWaypoint("turn", p.speed, false, p.back[0], Nearest(p.altMetres * 0.75));
  f.PlainWaypoint("landing", p.speed, false, p.home, Nearest(p.altMetres * 0.75));
  f.Close();

  std::string tail;
  if (startType != "GroundStart")
    tail =
        !p.atHome ? std::string(kAwayStartTail) : HomeAirStartTail(escorted ? p.altMetres : p.stackAlt + 500);
  std::string entry;
  if (escorted && p.atHome && !p.enemy) {
    entry = p.squad + ";" + N(p.distance) + ";" + p.field + ";" + p.unitType +
            ";Number of machines:" + N(p.n) + ";AirStart; From '" + BuilderName(false) + "'" + tail;
  } else {
    entry =
        FlightListEntry(p.squad, p.distance, p.unitType, p.n, p.field, startType, BuilderName(p.enemy), tail);
  }
  (p.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads).push_back(entry);
  return f;
}

struct BomberTexts {
  const char* noSquadsBlock;
  const char* failureLine;
  const char* noSquadLine;
  const char* logOpening;
};

constexpr BomberTexts kFriendlyBomber{"No Other Friendly Bomber Squads in Region",
                                      "??No Bomber Squadron/Certified Craft available for Other Friendly "
                                      "Bomber Flights at this moment in time!",
                                      "!!No Friendly Bomber Squads for Friendly Bomber Flight!",
                                      "Friendly Bomber Flight "};
constexpr BomberTexts kEnemyBomber{
    "No Other Enemy Bomber Squads in Region",
    "??No Squadron Aircraft available for Other Enemy Bomber Flights at this moment in time!",
    "!!No Enemy Bomber Squads for Enemy Bomber Flight!", "Enemy Bomber Flight "};

// The bomber squadron of the day: local list, then the region's; the enemy side falls back on the
// player's region when its search region has nothing.
bool ChooseBomberSquadron(AIFlightContext& c, const SideView& s) {
  if (!s.enemy) return PickLocalThenRegion(c, s, "Bomber", "Any", "Query", "Null", s.bomberRegion);
  if (Pick(c, s, true, "Bomber", "Any", "Query", "Null", s.bomberRegion)) return true;
  const bool regional = Pick(c, s, false, "Bomber", "Any", "Query", "Null", s.bomberRegion);
  if (regional) return true;
  if ((s.squadName.empty() && s.bomberRegion == "England") || s.fieldMissing == -1) {
    s.bomberRegion = c.reads.squadron.Squadron().GPlayerRegion;
    return Pick(c, s, true, "Bomber", "Any", "Query", "Null", s.bomberRegion);
  }
  return false;
}

// The escort flight of Part "bomber escort": meets the bomber at its rendezvous, stays with it over
// the target and leaves it at the detach point. Returns nothing when the escort squadron cannot be
// picked again (after its warning box and run-log lines).
std::optional<AiFlight> BuildEscort(AIFlightContext& c, const SideView& s, const BomberPlan& p,
                                    const std::string& escortName, int16_t escortSlot,
                                    const missiongen::MissionIds& ids, int bomberId) {
  if (!Pick(c, s, false, "Fighter", "Any", "SquadronName", escortName, "Any", "Any", N(escortSlot))) {
    const std::string side = s.sideWord;
    const std::string tail = "! Incomplete " + side + " Escort Mission will cause Mission parser error!";
    c.ctx.dialogs->MsgBox(
        "WARNING!!! Could Not Find Matching " + side + " Escort Fighter Squad: " + escortName + tail,
        dialogs::MsgButtons::kOk, dialogs::MsgIcon::kNone);
    RunLog(c, "!!Could Not Find Matching " + side + " Escort Fighter Squad: " + escortName + tail);
    if (s.fieldMissing == -1) RunLog(c, "!!Could Not Find Matching " + side + " Field!");
    return std::nullopt;
  }
  if (!s.enemy) {
    c.worldOut.ClearCraftDataError(false);
    c.world.FriendlyAircraftData(c.reads.world.GAIFlightCraftB);
    if (c.reads.world.GFriendlyCraftDataError == -1) c.worldOut.DefaultCruiseSpeeds();
  }
  const int most =
      c.reads.startup.Startup().GMaxAIFlightSize > 0 ? c.reads.startup.Startup().GMaxAIFlightSize : 12;
  int n = Nearest(Draw(c) * (s.sizeMax - s.sizeMin) + s.sizeMin);
  n = std::max(std::min(n, most), 2);
  int e = p.altMetres;
  if (e > c.reads.world.GAIAltitudeMetres) e = c.reads.world.GAIAltitudeMetres - (s.enemy ? 324 : 287);

  AiFlight f(ids);
  OpenRegularFormation(f, s, "escort", FormationMorale(s.morale), c.reads.world.GAICraftLoadoutA,
                       c.reads.startup.Startup().GFormationOffsetScaleB);
  WriteRegularUnits(c, f, s, n, 0);
  f.LogLine(std::string(s.sideWord) + " Bomber Escort Flight " + s.squadName + " Flying " +
            c.reads.world.GAIFlightCraft + ". Flying out of " + s.field + " in " + s.region +
            " is escorting the above flight to " + p.targetId + " " + N(n) + " Aircraft." +
            c.worldForm.Form().AICraftSlotText + ".");
  f.BeginRoute();
  const LatLon& rendezvous = p.meet[s.enemy ? 2 : 1];
  f.Waypoint({{"Type", "EscortingRendezvous"},
              {"Speed", N(p.speed)},
              {"IsWarpable", "n"},
              {"TargetID", N(bomberId)},
              LatAttr(rendezvous),
              LonAttr(rendezvous),
              {"Alt", N(e + 200)},
              {"Time", "00:45"}});
  f.PlainWaypoint("EscortingPoint", p.speed, false, p.target, e + 200);
  f.PlainWaypoint("EscortingDetach", p.speed, false, p.home2, e + 200);
  const std::array<LatLon, 3> back =
      Pattern(c, s.fieldLat, s.fieldLon, 0.4 * c.reads.startup.Startup().GCircleFieldFactorWide);
  f.PlainWaypoint("turn", c.reads.world.GAICruiseSpeed, false, back[0], Nearest(e * 0.75));
  f.PlainWaypoint("landing", c.reads.world.GAICruiseSpeed, false, At(s.fieldLat, s.fieldLon),
                  Nearest(e * 0.75));
  f.Close();
  CopySquadSkin(c, s);
  const std::string builder =
      std::string(s.enemy ? "OtherEnemyBomberFlights" : "OtherFriendlyBomberFlights") + "Escort";
  const std::string entry = FlightListEntry(s.squadName, s.distance, s.unitType, n, s.field, "AirStart",
                                            builder, HomeAirStartTail(e + 200));
  (s.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads).push_back(entry);
  return f;
}

void RegularBomber(AIFlightContext& c, MissionForm& form, const SideView& s, const BomberTexts& t) {
  world::BriefFormVars& w = c.worldForm;
  // Entry.
  if (s.squadCounts[s.enemy ? 0 : 1] == 0) {
    EntryFailure(c, form, t.noSquadsBlock, t.failureLine);
    return;
  }
  FlightStart st;
  w.AllowGroundStart();
  form.AIFlightStartMode = "AirStart";
  c.day.BomberMoraleBonus = 0;
  SyncDeployedLists(form, w);

  // Squadron choice and escort search.
  if (!ChooseBomberSquadron(c, s)) {
    RunLog(c, t.noSquadLine);
    return;
  }
  const std::string bomberName = s.squadName;
  const std::string bomberRegion = s.region;
  bool escorted = false;
  std::string escortName;
  int16_t escortSlot = 0;
  const int16_t year = c.reads.shell.Shell().GCampaignYear;
  if (Nearest(Draw(c) + 1) == 1 && s.squadCounts[0] > 0 && year > 1915 &&
      !(year == 1916 && c.reads.shell.Shell().GCampaignMonth < 6)) {
    if (Pick(c, s, false, "Fighter", "Escort", "Query", "Null", bomberRegion) && s.squadName != bomberName) {
      escorted = true;
      escortName = s.squadName;
      escortSlot = w.Form().AICraftSlot;
    }
  }

  // The bomber squadron again, now with its skin slot and ledger entry.
  if (!Pick(c, s, false, "Bomber", "Any", "SquadronName", bomberName, "Any")) return;
  st.runwayFree = w.Form().AIGroundStartAllowed;

  BomberPlan p;
  p.enemy = s.enemy;
  p.unitType = s.unitType;
  RunwayCheck(s, form, st);
  if (!FindTarget(c, s, "Bomber")) return;

  // Start, size, altitude, directive.
  p.speed = c.reads.world.GAICruiseSpeed;  // also the escorted waypoints' speed
  StartChoice(c, form, st, s.enemy ? 8 : 6);
  p.mission = w.Form().AIFlightActivity;
  p.n = BomberSize(c, s, p.mission);
  int altMetres = s.altMaxMetres - Nearest(Draw(c) * 200);
  if (p.mission != "Reccy" && year < 1917) altMetres = Nearest(altMetres * 0.85);
  if (altMetres > c.reads.world.GAIAltitudeMetres)
    altMetres = c.reads.world.GAIAltitudeMetres - Nearest(Draw(c) * 200);
  p.altMetres = CloudAndFloor(c, altMetres);
  BomberDirective(c.reads.world, s.region, p.mission, p.directive);
  p.payload = p.directive == "strike" ? c.reads.world.GAICraftLoadoutA : 0;
  p.formationMorale = FormationMorale(s.morale);
  p.logLine = RegularLogLine(c, s, t.logOpening, p.mission, p.n, p.altMetres);
  for (int i = 0; i < p.n; ++i)
    p.unitMorale.push_back(std::min(UnitMorale(c, s.morale) + c.day.BomberMoraleBonus, 10));

  // The places of the route.
  p.squad = s.squadName;
  p.letter = s.letter;
  p.field = s.field;
  p.region = s.region;
  p.airmen = s.airmen;
  p.craft = c.reads.world.GAIFlightCraft;
  p.targetId = s.targetId;
  p.targetKind = w.Form().AIFlightTargetCategory;
  p.country = s.country;
  p.formType = s.formType;
  p.skill = s.skill;
  p.distance = s.distance;
  p.stackAlt = st.stackAlt;
  p.atHome = st.atHome;
  p.startType = form.AIFlightStartMode;
  p.offsetDigit = c.reads.startup.Startup().GFormationOffsetScaleB;
  p.takeoffType = c.reads.startup.Startup().GMissionStartWaypoint;
  p.home = At(s.fieldLat, s.fieldLon);
  p.home2 = At(s.fieldLat2, s.fieldLon2);
  p.target = At(s.targetLat, s.targetLon);
  const double climbOffset = c.reads.startup.Startup().GCircleFieldFactorWide;
  if (p.atHome && !escorted && p.startType == "GroundStart") p.takeoffDelay = TakeoffDelay(c);
  p.climb = Pattern(c, s.fieldLat, s.fieldLon, climbOffset);
  p.away = Pattern(c, s.targetLat, s.targetLon, c.reads.startup.Startup().GAIRouteOffset);
  if (p.atHome) {
    p.meet = p.climb;
  } else {
    p.meet = Pattern(c, s.targetLat, s.targetLon,
                     s.enemy ? c.reads.startup.Startup().GAIRouteOffset : climbOffset);
  }
  p.back = Pattern(c, s.fieldLat, s.fieldLon, 0.4 * climbOffset);
  if (escorted || !p.atHome) form.AIFlightStartMode = "AirStart";

  AiFlight bomber = WriteBomber(p, form.Ids, escorted);
  CopySquadSkin(c, s);
  if (!escorted) {
    Commit(form, w, bomber);
    return;
  }
  // The escort; a bomber whose escort cannot be built flies unescorted rather than naming a
  // formation id that the next flight written would take.
  std::optional<AiFlight> escort =
      BuildEscort(c, s, p, escortName, escortSlot, bomber.Ids(), bomber.FormationId());
  if (escort) {
    Commit(form, w, {&bomber, &*escort});
    return;
  }
  RunLog(c, "!!" + std::string(s.sideWord) + " Bomber Flight " + p.squad + " written without its escort.");
  form.AIFlightStartMode = "AirStart";
  p.startType = "AirStart";
  Commit(form, w, WriteBomber(p, form.Ids, false));
}

constexpr BomberTexts kFriendlyDelayed{
    "No Other Friendly Bomber Squads in Region",
    "??No Squadron Aircraft available for Delayed Friendly Bomber Flights at this moment in time!",
    "!!No Friendly Bomber Squads for Delayed Bomber Flight in Region!",
    "Friendly Bomber Long Delayed Flight: ("};
constexpr BomberTexts kEnemyDelayed{
    "No Other Enemy Bomber Squads in Region",
    "??No Squadron Aircraft available for Delayed Enemy Bomber Flights at this moment in time!",
    "!!No Enemy Bomber Squads for Delayed Bomber Flight!", "Enemy Bomber Long Delayed Flight: ("};

void DelayedBomber(AIFlightContext& c, MissionForm& form, const SideView& s, const BomberTexts& t) {
  world::BriefFormVars& w = c.worldForm;
  FlightStart st;
  if (!EnterAndPick(c, form, s, 1, t.noSquadsBlock, t.failureLine, t.noSquadLine, "Bomber", "UniqueField",
                    s.bomberRegion, st))
    return;
  const std::string unitType = s.unitType;
  if (RunwayTaken(c, s, form, st,
                  std::string("!!Runway for Delayed ") + s.sideWord + " Bomber flight is occupied!"))
    return;
  if (!FindTarget(c, s, "Bomber")) return;
  std::string mission = w.Form().AIFlightActivity;
  const int n = BomberSize(c, s, mission);
  const int altMetres = FighterAltitude(c, s.altMinMetres, s.altMaxMetres, 229, 0);
  std::string d;
  BomberDirective(c.reads.world, s.region, mission, d);
  const bool strike = d == "strike";
  const int payload = strike ? c.reads.world.GAICraftLoadoutA : 0;
  const int16_t delay = WaitingTakeoffMinute(c);

  AiFlight f(form.Ids);
  OpenRegularFormation(f, s, d, FormationMorale(s.morale), payload,
                       c.reads.startup.Startup().GFormationOffsetScaleB);
  f.LogLine(t.logOpening + N(delay) + " mins) " + RegularLogLine(c, s, "", mission, n, altMetres));
  WriteRegularUnits(c, f, s, n, payload, c.day.BomberMoraleBonus);

  const int speed = c.reads.world.GAICruiseSpeed;
  const LatLon home = At(s.fieldLat, s.fieldLon);
  const LatLon target = At(s.targetLat, s.targetLon);
  f.BeginRoute();
  f.TakeoffWaypoint(c.reads.startup.Startup().GMissionStartWaypoint, home, delay);
  form.AIFlightStartMode = "WaitingOnField";
  const std::array<LatLon, 3> climb =
      Pattern(c, s.fieldLat, s.fieldLon, c.reads.startup.Startup().GCircleFieldFactorWide);
  f.PlainWaypoint("altitude", speed, true, climb[2], Nearest(altMetres / 2.0));
  if (strike) {
    TargetedBombing(f, s.targetId, speed, !AttackKind(w.Form().AIFlightTargetCategory), target, altMetres);
  } else {
    Loiter(f, speed, target, altMetres);
  }
  const std::array<LatLon, 3> back =
      Pattern(c, s.fieldLat, s.fieldLon, 0.4 * c.reads.startup.Startup().GCircleFieldFactor);
  f.PlainWaypoint("turn", speed, false, back[0], Nearest(altMetres * 0.75));
  f.PlainWaypoint("landing", speed, false, home, Nearest(altMetres * 0.75));
  f.Close();
  const std::string builder =
      s.enemy ? "OtherEnemyBomberDelayedFlights" : "OtherFriendlyBomberDelayedFlights";
  (s.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads)
      .push_back(
          FlightListEntry(s.squadName, s.distance, unitType, n, s.field, "WaitingOnField", builder, ""));
  Commit(form, w, f);
  CopySquadSkin(c, s);
}

}  // namespace

void OtherFriendlyBomberFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kFriendlyBomber.failureLine, [&] { RegularBomber(c, form, FriendlySide(c), kFriendlyBomber); });
}

void OtherEnemyBomberFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kEnemyBomber.failureLine, [&] { RegularBomber(c, form, EnemySide(c), kEnemyBomber); });
}

void OtherFriendlyBomberDelayedFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kFriendlyDelayed.failureLine,
          [&] { DelayedBomber(c, form, FriendlySide(c), kFriendlyDelayed); });
}

void OtherEnemyBomberDelayedFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kEnemyDelayed.failureLine, [&] { DelayedBomber(c, form, EnemySide(c), kEnemyDelayed); });
}

}  // namespace drav::aiflights
