// Fighter flights of both sides: the regular flights that start at or over their field or near
// their target, and the long-delayed flights that wait on their field until their take-off minute.
// Both fly a patrol or a strike that the target search chose, then return to land at home.

#include "manager/base/AppContext.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/MissionXmlText.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/VbError.h"

namespace drav::aiflights {

using missiongen::MissionForm;

namespace {

bool Armed(const world::WorldFields& world) {
  return world.GAICraftRole != "Bomber" && world.GAICraftRole != "Reconnaissance" &&
         world.GAIBomberCount[0] > 0;
}

bool GroundAttackRole(const world::WorldFields& world) {
  return world.GAICraftRole == "GroundAttack" || world.GAICraftRole == "Ground Attack";
}

// The front-line point near the target; when the search gives nothing, a point of the pattern
// around the target with the offsets as they stand.
LatLon FrontPoint(AIFlightContext& c, const SideView& s) {
  int16_t miles = static_cast<int16_t>(Nearest(Draw(c) * 5) + 10);
  const LatLon p = c.services.FrontLinePoint(s.targetLat, s.targetLon, miles);
  if (!p.Lat.empty() && !p.Lon.empty()) return p;
  return Pattern(c, s.targetLat, s.targetLon, c.worldForm.Form().CourseLatDelta)[0];
}

}  // namespace

void MissionLegs(AIFlightContext& c, AiFlight& f, const SideView& s, const std::array<LatLon, 3>& pts,
                 int& altMetres, const LegRules& rules) {
  const world::BriefFormFields& w = c.worldForm.Form();
  const int speed = c.reads.world.GAICruiseSpeed;
  const LatLon target = At(s.targetLat, s.targetLon);
  const std::string& kind = w.AIFlightTargetCategory;
  const bool armed = Armed(c.reads.world);
  // Searching for enemies to intercept is a fighter's duty; other armed machines attack or patrol.
  const bool fighter = world::FliesFighterDuty(c.reads.world);

  const bool patrol = s.cap == -1 || (rules.atHome && w.AIFlightActivity == "CAP");
  if (patrol) {
    if (rules.atHome && kind == "FrontSectors") {
      const LatLon front = FrontPoint(c, s);
      if (fighter) f.FormUpWaypoint("SearchIntercept", speed, false, target, altMetres);
      f.LoopStart(speed, front, altMetres, "01:05");
      f.PlainWaypoint("endloop", speed, true, target, altMetres);
      return;
    }
    const std::array<LatLon, 3> area =
        Pattern(c, s.targetLat, s.targetLon, c.reads.startup.Startup().GAIRouteOffset);
    if (fighter) {
      const LatLon& at = !rules.atHome && rules.awayPatrolSearchAtPoint1 ? area[0] : area[2];
      const bool missionCap = rules.atHome && s.cap != -1;
      f.FormUpWaypoint("SearchIntercept", speed,
                       rules.patrolSearchWarpable || (missionCap && rules.homeMissionCapSearchWarpable), at,
                       altMetres);
    }
    f.LoopStart(speed, area[0], altMetres,
                !rules.atHome ? "01:45"
                : s.cap == -1 ? rules.homeCapLoopTime
                              : "01:05");
    f.PlainWaypoint("endloop", speed, true, area[1], altMetres);
    return;
  }

  if (!armed) {
    f.PlainWaypoint("turn", speed, false, target, altMetres);
  } else if (GroundAttackRole(c.reads.world)) {
    f.FormUpWaypoint("SearchGuns", speed, false, target, altMetres);
  } else if (kind == "ObsBalloons") {
    altMetres = 1250;
    f.PlainWaypoint("altitude", speed, false, pts[1], altMetres);
    f.Waypoint({{"Type", "AllWeapons"},
                {"TargetID", s.targetName + "|balloon"},
                {"Passes", "3"},
                {"OuterDistance", "3000"},
                {"Speed", std::to_string(speed)},
                {"FormUp", "waypoint"},
                {"IsWarpable", "n"},
                LatAttr(target),
                LonAttr(target),
                {"Alt", std::to_string(altMetres)}});
  } else if (kind == "Troops" || kind == "FrontSectors" || kind == "Airfields" || kind == "Railyards") {
    altMetres = 1050;
    f.PlainWaypoint("altitude", speed, false, pts[1], altMetres);
    const bool formUp = (rules.atHome ? rules.homeAttackFormUp : rules.awayAttackFormUp) ||
                        (kind != "Airfields" && kind != "Railyards");
    if (formUp) {
      f.Waypoint({{"Type", "AllWeapons"},
                  {"TargetID", s.targetId},
                  {"Speed", std::to_string(speed)},
                  {"FormUp", "waypoint"},
                  {"IsWarpable", "n"},
                  LatAttr(target),
                  LonAttr(target),
                  {"Alt", std::to_string(altMetres)}});
    } else {
      f.Waypoint({{"Type", "AllWeapons"},
                  {"TargetID", s.targetId},
                  {"Speed", std::to_string(speed)},
                  {"IsWarpable", "n"},
                  LatAttr(target),
                  LonAttr(target),
                  {"Alt", std::to_string(altMetres)}});
    }
  } else if (fighter) {
    f.FormUpWaypoint("SearchIntercept", speed, false, target, altMetres);
  } else {
    f.PlainWaypoint("turn", speed, false, target, altMetres);
  }
}

void ReturnAndLanding(AIFlightContext& c, AiFlight& f, const SideView& s, int altMetres, double fieldOffset) {
  const int speed = c.reads.world.GAICruiseSpeed;
  const std::array<LatLon, 3> home = Pattern(c, s.fieldLat, s.fieldLon, 0.4 * fieldOffset);
  f.PlainWaypoint("turn", speed, false, home[0], Nearest(altMetres * 0.75));
  f.PlainWaypoint("landing", speed, false, At(s.fieldLat, s.fieldLon), Nearest(altMetres * 0.75));
}

namespace {

// The builder's texts on one side.
struct FighterTexts {
  const char* builder;
  const char* noSquadsBlock;
  const char* failureLine;
  const char* noSquadLine;
  const char* logOpening;
};

constexpr FighterTexts kFriendlyFighter{
    "OtherFriendlyFighterFlights", "No Other Friendly Fighter Squads in Region",
    "??No Fighter Squadron/Craft available for Other Friendly Fighter Flights at this moment in time!",
    "!!No Friendly Fighter Squads for Friendly Fighter Flight!", "Friendly Fighter Flight "};
constexpr FighterTexts kEnemyFighter{
    "OtherEnemyFighterFlights", "No Other Enemy Fighter Squads in Region",
    "??No Squadron Aircraft available for Other Enemy Flights at this moment in time!",
    "!!No Enemy Fighter Squads for Enemy Fighter Flight!", "Enemy Fighter Flight "};

void RegularFighter(AIFlightContext& c, MissionForm& form, const SideView& s, const FighterTexts& t) {
  const world::BriefFormFields& w = c.worldForm.Form();
  // Entry and squadron choice.
  FlightStart st;
  form.AIFlightStartMode = "AirStart";
  if (!EnterAndPick(c, form, s, 0, t.noSquadsBlock, t.failureLine, t.noSquadLine, "Fighter", "None",
                    s.fighterRegion, st))
    return;
  const std::string unitType = s.unitType;

  // Runway check, target, start.
  RunwayCheck(s, form, st);
  if (!FindTarget(c, s, "Fighter")) return;
  StartChoice(c, form, st, 8);

  // Size and altitude.
  const bool germanFlight = s.enemy ? c.reads.shell.Shell().GPlayerNation != "Germany"
                                    : c.reads.shell.Shell().GPlayerNation == "Germany";
  const int n = FlightSize(c, s.sizeMin, s.sizeMax, germanFlight);
  int altMetres = FighterAltitude(c, s.altMinMetres, s.altMaxMetres, s.enemy ? 324 : 229, s.enemy ? 0.65 : 0);

  // Formation, units, log line.
  AiFlight f(form.Ids);
  OpenRegularFormation(f, s, Directive(s), FormationMorale(s.morale), 0,
                       c.reads.startup.Startup().GFormationOffsetScaleA);
  WriteRegularUnits(c, f, s, n, 0);
  f.LogLine(RegularLogLine(c, s, t.logOpening, w.AIFlightActivity, n, altMetres));

  // Route.
  const LatLon home = At(s.fieldLat, s.fieldLon);
  const int cruise = c.reads.world.GAICruiseSpeed;
  const int climbSpeed = s.enemy ? c.reads.world.GAICruiseSpeedSlow : c.reads.world.GAICruiseSpeed;
  const double fieldOffset = c.reads.startup.Startup().GCircleFieldFactor;
  f.BeginRoute();
  std::array<LatLon, 3> pts;
  if (st.atHome) {
    if (form.AIFlightStartMode != "GroundStart") {
      f.PlainWaypoint("turn", cruise, !s.enemy, home, st.stackAlt + 500);
    } else {
      f.TakeoffWaypoint(c.reads.startup.Startup().GMissionStartWaypoint, home, TakeoffDelay(c));
    }
    pts = Pattern(c, s.fieldLat, s.fieldLon, fieldOffset);
    const LatLon& climb = !s.enemy && -fieldOffset < 0.05 ? pts[0] : pts[1];
    f.PlainWaypoint("altitude", climbSpeed, true, climb, Nearest(altMetres / 2.0));
  } else {
    form.AIFlightStartMode = "AirStart";
    pts = Pattern(c, s.targetLat, s.targetLon, fieldOffset);
    const LatLon& first = !s.enemy && -fieldOffset < 0.05 ? pts[0] : pts[1];
    f.PlainWaypoint("turn", climbSpeed, true, first, altMetres);
  }
  MissionLegs(c, f, s, pts, altMetres, {st.atHome, s.enemy, s.enemy, s.enemy});
  ReturnAndLanding(c, f, s, altMetres, fieldOffset);
  f.Close();

  // Deployed-flight entry, commit and skin.
  const std::string& start = form.AIFlightStartMode;
  const std::string tail = start == "GroundStart" ? ""
                           : st.atHome            ? HomeAirStartTail(st.stackAlt + 500)
                                                  : std::string(kAwayStartTail);
  const std::string entry =
      FlightListEntry(s.squadName, s.distance, unitType, n, s.field, start, t.builder, tail);
  (s.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads).push_back(entry);
  Commit(form, c.worldForm, f);
  CopySquadSkin(c, s);
}

constexpr FighterTexts kFriendlyDelayed{
    "OtherFriendlyFighterDelayedFlights", "No Other Friendly Fighter Squads in Region",
    "??No Squadron Aircraft available for Delayed Friendly Fighter Flights at this moment in time!",
    "!!No Friendly Fighter Squads for Delayed Fighter Flight in Region!",
    "Friendly Fighter Long Delayed Flight: "};
constexpr FighterTexts kEnemyDelayed{
    "OtherEnemyFighterDelayedFlights", "No Other Enemy Fighter Squads in Region",
    "??No Squadron Aircraft available for Delayed Enemy Fighter Flights at this moment in time!",
    "!!No Enemy Fighter Squads for Delayed Fighter Flight!", "Enemy Fighter Long Delayed Flight: "};

void DelayedFighter(AIFlightContext& c, MissionForm& form, const SideView& s, const FighterTexts& t) {
  const world::BriefFormFields& w = c.worldForm.Form();
  FlightStart st;
  if (!EnterAndPick(c, form, s, 1, t.noSquadsBlock, t.failureLine, t.noSquadLine, "Fighter", "UniqueField",
                    s.fighterRegion, st))
    return;
  const std::string unitType = s.unitType;
  if (RunwayTaken(c, s, form, st,
                  std::string("!!Runway for Delayed ") + s.sideWord + " Fighter flight is occupied!"))
    return;
  if (!FindTarget(c, s, "Fighter")) return;
  const int n = FlightSize(c, s.sizeMin, s.sizeMax, false, false);
  int altMetres = FighterAltitude(c, s.altMinMetres, s.altMaxMetres, 229, 0);
  const int16_t delay = WaitingTakeoffMinute(c);

  AiFlight f(form.Ids);
  OpenRegularFormation(f, s, Directive(s), FormationMorale(s.morale), 0,
                       c.reads.startup.Startup().GFormationOffsetScaleA);
  f.LogLine(RegularLogLine(c, s, t.logOpening, w.AIFlightActivity, n, altMetres));
  WriteRegularUnits(c, f, s, n, 0);

  const LatLon home = At(s.fieldLat, s.fieldLon);
  const double fieldOffset = c.reads.startup.Startup().GCircleFieldFactor;
  f.BeginRoute();
  f.TakeoffWaypoint(c.reads.startup.Startup().GMissionStartWaypoint, home, delay);
  form.AIFlightStartMode = "WaitingOnField";
  const std::array<LatLon, 3> pts = Pattern(c, s.fieldLat, s.fieldLon, fieldOffset);
  f.PlainWaypoint("altitude", c.reads.world.GAICruiseSpeedSlow, true, pts[1], Nearest(altMetres / 2.0));
  MissionLegs(c, f, s, pts, altMetres, {true, s.enemy, false, false});
  ReturnAndLanding(c, f, s, altMetres, fieldOffset);
  f.Close();

  const std::string entry =
      FlightListEntry(s.squadName, s.distance, unitType, n, s.field, "WaitingOnField", t.builder, "");
  (s.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads).push_back(entry);
  Commit(form, c.worldForm, f);
  CopySquadSkin(c, s);
}

}  // namespace

void OtherFriendlyFighterFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kFriendlyFighter.failureLine,
          [&] { RegularFighter(c, form, FriendlySide(c), kFriendlyFighter); });
}

void OtherEnemyFighterFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kEnemyFighter.failureLine, [&] { RegularFighter(c, form, EnemySide(c), kEnemyFighter); });
}

void OtherFriendlyFighterDelayedFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kFriendlyDelayed.failureLine,
          [&] { DelayedFighter(c, form, FriendlySide(c), kFriendlyDelayed); });
}

void OtherEnemyFighterDelayedFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kEnemyDelayed.failureLine, [&] { DelayedFighter(c, form, EnemySide(c), kEnemyDelayed); });
}

}  // namespace drav::aiflights
