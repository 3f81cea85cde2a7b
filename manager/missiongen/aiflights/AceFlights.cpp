// Flights led by named aces: the enemy ace flight sent into the player's way and the day's ace
// flights of both sides.

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "manager/missiongen/aiflights/EnemyEncounters.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/WorldText.h"
#include "platform/runtime/Strings.h"

namespace drav::aiflights {

using missiongen::MissionForm;

namespace {

std::string N(int value) { return std::to_string(value); }

// The aces of the flight (the first k of the side's ace list, entries 1..k): each in his own
// machine with an ace skin slot of its own, recorded in the ledger and the deployed-aces list.
void WriteAceUnits(AIFlightContext& c, AiFlight& f, const SideView& s, int k, int16_t aceSkill,
                   const std::string& from) {
  const auto& craft = s.enemy ? c.reads.world.GEnemyAceCraft : c.reads.world.GFriendlyAceCraft;
  const auto& first = s.enemy ? c.reads.world.GEnemyAceFirstNames : c.reads.world.GFriendlyAceFirstNames;
  const auto& last = s.enemy ? c.reads.world.GEnemyAceLastNames : c.reads.world.GFriendlyAceLastNames;
  for (int i = 1; i <= k; ++i) {
    const int morale = std::clamp(Nearest(2 * Draw(c) + 8), 8, 10);
    const std::string model = world::ReplaceFirstNoCase(craft[i], "_AC1", "");
    c.worldOut.PickAceSlot(c.ledger, s.enemy, model);
    if (s.enemy) {
      c.worldOut.AceCraft(true, i, model + "_" + c.reads.world.GEnemySkinSlot);
      c.ledger.AddEnemyDeployedCraft(craft[i], s.squadName, "Ace", "Skinable");
    } else {
      c.worldOut.AceCraft(false, i, model + "_" + c.reads.world.GSkinSlot);
      c.ledger.AddFriendlyDeployedCraft(craft[i], s.squadName, "Ace", "Skinable");
    }
    f.Unit({{"Type", craft[i]},
            {"PilotFirstName", s.airmen + " " + first[i]},
            {"PilotLastName", last[i] + " (HA)"},
            {"Skill", N(aceSkill)},
            {"Morale", N(morale)},
            {"Payload", "0"}});
    (s.enemy ? f.Deployed().EnemyAces : f.Deployed().FriendlyAces)
        .push_back(missiongen::AceDeployedEntry(s.squadName, craft[i], first[i], last[i], from));
  }
}

// The regular machines' skin slot: the model of the pick with the slot in place of "_SQ1", and
// its ledger entry.
void RegularsSlot(AIFlightContext& c, const SideView& s, bool alwaysSkinable) {
  c.worldOut.PickSquadSlot(c.ledger, s.enemy, c.reads.world.GAIFlightCraft, s.squadName);
  if (s.enemy) {
    s.unitType = world::ReplaceFirstNoCase(s.unitType, "_SQ1", "_" + c.reads.world.GEnemySkinSlot);
    c.ledger.AddEnemyDeployedCraft(
        s.unitType, s.squadName, "AI",
        alwaysSkinable || c.reads.world.GSkinSlotFree != 0 ? "Skinable" : "Not Skinable");
  } else {
    s.unitType = world::ReplaceFirstNoCase(s.unitType, "_SQ1", "_" + c.reads.world.GSkinSlot);
    c.ledger.AddFriendlyDeployedCraft(
        s.unitType, s.squadName, "AI",
        alwaysSkinable || c.reads.world.GSkinSlotFree != 0 ? "Skinable" : "Not Skinable");
  }
}

// Whether an entry of the side's deployed-aces list ("squadron;machine;first;last; From '...'")
// names the ace.
bool Flying(const missiongen::DeployedList& list, const std::string& first, const std::string& last) {
  for (std::size_t i = 1; i <= list.Count(); ++i) {
    const std::string& e = list.Entry(i);
    const std::size_t a = e.find(';'), b = a == std::string::npos ? a : e.find(';', a + 1);
    if (b == std::string::npos || e.compare(b + 1, first.size() + 1, first + ";") != 0) continue;
    const std::size_t c = b + first.size() + 2;
    if (e.compare(c, last.size() + 1, last + ";") == 0) return true;
  }
  return false;
}

// One man flies in one flight of a mission: the picked squadron's aces already flying in it (in
// the player's flights or an earlier ace flight, of this squadron or another that lists him too)
// leave its ace list. False, with a log line, when none is left to lead the flight.
bool AcesLeftToFly(AIFlightContext& c, const MissionForm& form, const SideView& s) {
  const missiongen::DeployedList& flying = s.enemy ? form.EnemyAcesDeployed : form.FriendlyAcesDeployed;
  if (c.worldOut.DropFlyingAces(s.enemy, [&flying](const std::string& first, const std::string& last) {
        return Flying(flying, first, last);
      }) > 0)
    return true;
  RunLog(c, "!!Every ace of " + s.squadName + " already flies in this mission: no ace flight of it!");
  return false;
}

// m regular machines beside k aces out of a drawn size t.
int Regulars(const startup::StartupVars& startup, int t, int k) {
  const int most = startup.Startup().GMaxAIFlightSize > 0 ? startup.Startup().GMaxAIFlightSize : 12;
  int m = std::max(t - k, 0);
  if (k + m > most) m = std::max(most - k, 0);
  return m;
}

// The drawn size of a whole ace flight: at least two, with the late-war bonus.
int AceFlightSize(AIFlightContext& c, const SideView& s, bool germanFlight) {
  const int most =
      c.reads.startup.Startup().GMaxAIFlightSize > 0 ? c.reads.startup.Startup().GMaxAIFlightSize : 12;
  int t = Nearest(Draw(c) * (s.sizeMax - s.sizeMin) + s.sizeMin);
  if (t > most) t = most;
  if (t < 2) t = 2;
  if ((c.reads.shell.Shell().GCampaignYear == 1917 && c.reads.shell.Shell().GCampaignMonth > 6) ||
      c.reads.shell.Shell().GCampaignYear == 1918) {
    if (Nearest(Draw(c) * 10) + 1 < c.reads.shell.Shell().GCampaignYear - 1912) {
      t = germanFlight ? 2 * t + 1 : t + 2;
      t = std::min(t, most);
    }
  }
  return t;
}

// --- The enemy ace flight in the player's way.

void EnemyAceFlight(AIFlightContext& c, MissionForm& form) {
  AIFlightDay& d = c.day;
  const SideView s = EnemySide(c);
  form.AIFlightStartMode = "Airstart";

  const int16_t h = d.GEnemyFightersReachHomeField, w = d.GEnemyFightersReachWaypoint,
                t = d.GEnemyFightersReachTarget;
  if (h == 0 && w == 0 && t == 0) {
    RunLog(c, "**No Ace Fighter Activity can take place at Player Homefield, Waypoint or Target!");
    return;
  }
  const std::string& mt = d.GMissionType;
  if (mt != "Intercept" && mt != "Scramble") {
    double draw = std::floor(Draw(c) * 10 + 1);
    if (d.GPrecipCloudCover == -1) draw = draw / 2;
    if (!EncounterPasses(draw, c.reads.shell.Shell().GCampaignYear, d.GEncountersHigh, d.GEncountersRealistic,
                         true))
      return;
  }
  EncounterPlaces place;
  if (mt == "Scramble" && h == -1) {
    place.homeField = true;
  } else if (mt == "Intercept" && t == -1) {
    place.target = true;
  } else {
    place = SelectPlace(h, w, t, false, runtime::ContainsNoCase(mt, "Scramble"),
                        [&c] { return Nearest(Draw(c) * 10 + 1); });
  }
  if (c.reads.regions.GEnemySquadsInRegion[1] == 0) return;

  if (!Pick(c, s, true, "Fighter", "Any", "Ace", "Good", s.fighterRegion, "25") &&
      !Pick(c, s, true, "Fighter", "Any", "Ace", "Good", s.fighterRegion, "Any") &&
      !Pick(c, s, false, "Fighter", "Any", "Ace", "Any", s.fighterRegion, "Any")) {
    RunLog(c, "!!No Enemy Fighter Squads for Mission Enemy Ace Flight!");
    return;
  }
  if (!AcesLeftToFly(c, form, s)) return;

  // Aces in service, fewer early in the war and as the ace slots of their machine run out.
  int k = std::min<int>(c.reads.world.GEnemyAceCount, 4);
  if (c.reads.shell.Shell().GCampaignYear == 1916 && k > 2) k = 2;
  if (c.reads.shell.Shell().GCampaignYear == 1915 && k > 1) k = 2;
  if (c.reads.shell.Shell().GCampaignYear == 1914 && k > 1) k = 1;
  if (k > 5 - c.reads.world.GEnemyAceSlotCount) k = 5 - c.reads.world.GEnemyAceSlotCount;
  if (k < 1) k = 1;
  c.worldOut.AceCount(true, static_cast<int16_t>(k));

  const int m =
      Regulars(c.reads.startup, AceFlightSize(c, s, c.reads.shell.Shell().GPlayerNation != "Germany"), k);
  const int n = k + m;
  if (m > 0) RegularsSlot(c, s, true);

  c.worldOut.ClearCraftDataError(true);
  c.world.EnemyAircraftData(c.reads.world.GEnemyAceCraft[1]);
  if (c.reads.world.GEnemyCraftDataError == -1) return;

  int drawnMetres =
      Nearest(Draw(c) * (c.reads.world.GEnemySquadAltMax - c.reads.world.GEnemySquadAltMin + 1) +
              c.reads.world.GEnemySquadAltMin);
  if (drawnMetres > c.reads.world.GAIAltitudeMetres) drawnMetres = c.reads.world.GAIAltitudeMetres;
  if (d.GPrecipCloudCover == -1 && drawnMetres > d.GPrecipCloudbaseAlt)
    drawnMetres = Nearest(Draw(c) * 50) + d.GPrecipCloudbaseAlt - 50;
  const int altMetres = drawnMetres + 20;

  if (s.fieldLat.empty() || s.fieldLon.empty())
    throw std::runtime_error("the ace squadron's field has no position");
  AiFlight f(form.Ids);
  f.OpenFormation(
      {{"Directive", d.MissionEnemyDirective},
       {"Country", s.country},
       {"SquadName", s.squadName + "-" + s.letter},
       {"Skill", N(d.GEnemyAceSkill)},
       {"Morale", N(FormationMorale(s.morale))},
       {"Payload", "0"},
       {"FormType", s.formType},
       {"OffsetScaleFactor", missiongen::OffsetScaleText(c.reads.startup.Startup().GFormationOffsetScaleA)}});
  WriteAceUnits(c, f, s, k, d.GEnemyAceSkill, "MissionEnemyAceFlight");
  c.worldForm.RateFlightSkill(s.enemy, 2);
  WriteRegularUnits(c, f, s, m, 0);
  if (m > 0) CopySquadSkin(c, s);

  std::string line = "Enemy Ace Flight #1 " + s.squadName + " " + N(n) +
                     " Aircraft. Craft Slot used is same as enemy squadron flight #1";
  f.BeginRoute();
  const world::BriefFormFields& wf = c.worldForm.Form();
  LatLon centre;
  if (place.target) {
    line += " Ace Flight is near Player Target!";
    c.world.RandomPointNearTarget();
    centre = {c.reads.world.GTargetLat, c.reads.world.GTargetLon};
  } else if (place.homeField) {
    line += " Ace Flight is near Player Airfield!";
    c.world.RandomPointNearHomeField();
    centre = {c.reads.squadron.Squadron().GCoordLat, c.reads.squadron.Squadron().GCoordLon};
  } else {
    line += " Ace Flight is near Player Waypoint!";
    c.world.RandomPointNearFlightPoint();
    centre = {wf.PlayerWaypointLat, wf.PlayerWaypointLon};
  }
  f.LogLine(line);
  const int speed = c.reads.world.GAICruiseSpeed;
  f.PlainWaypoint(world::FliesFighterDuty(c.reads.world) ? "SearchIntercept" : "turn", speed, true,
                  At(wf.RandomPointLat, wf.RandomPointLon), altMetres);
  const std::array<LatLon, 3> area =
      Pattern(c, centre.Lat, centre.Lon, c.reads.startup.Startup().GAIRouteOffset);
  f.LoopStart(speed, place.homeField ? area[1] : centre, altMetres, "01:45");
  f.PlainWaypoint("endloop", speed, true, place.homeField ? centre : area[1], altMetres);
  const std::array<LatLon, 3> home =
      Pattern(c, s.fieldLat, s.fieldLon, 0.4 * c.reads.startup.Startup().GCircleFieldFactor);
  f.PlainWaypoint("turn", speed, false, home[0], Nearest(altMetres * 0.75));
  f.PlainWaypoint("landing", speed, false, At(s.fieldLat, s.fieldLon), Nearest(altMetres * 0.75));
  f.Close();
  f.Deployed().EnemySquads.push_back(FlightListEntry(s.squadName, s.distance, c.reads.world.GEnemyAceCraft[1],
                                                     n, s.field, form.AIFlightStartMode,
                                                     "MissionEnemyAceFlight", ""));
  Commit(form, c.worldForm, f);
  c.services.CopyEnemyAceSkin(k);
}

// --- The day's ace flights of either side.

struct AceTexts {
  const char* builder;     // deployed-flight entry
  const char* aceBuilder;  // deployed-aces entries
  const char* noSquadLine;
  const char* logOpening;
  const char* failureLine;
};

constexpr AceTexts kFriendlyAces{
    "OtherFriendlyAceFlights", "OtherFriendlyAceFlight",
    "!!No Friendly Fighter Squads for Other Friendly Ace Flight!", "Friendly Fighter Ace Flight ",
    "??No Fighter Squadron/Craft available for Other Friendly Fighter Flights at this "
    "moment in time!"};
constexpr AceTexts kEnemyAces{
    "OtherEnemyAceFlights", "OtherEnemyAceFlight", "!!No Enemy Fighter Squads for Other Enemy Ace Flight!",
    "Enemy Fighter Ace Flight ",
    "??No Fighter Squadron/Craft available for Other Enemy Ace Fighter Flights at this "
    "moment in time!"};

void AceFlight(AIFlightContext& c, MissionForm& form, const SideView& s, const AceTexts& t) {
  FlightStart st;
  c.worldForm.AllowGroundStart();
  form.AIFlightStartMode = "AirStart";
  SyncDeployedLists(form, c.worldForm);

  // A squadron with aces in service: good ones first, near ones first.
  if (!Pick(c, s, true, "Fighter", "Any", "Ace", "Good", s.fighterRegion) &&
      !Pick(c, s, true, "Fighter", "Any", "Ace", "Any", s.fighterRegion) &&
      !Pick(c, s, false, "Fighter", "Any", "Ace", "Good", s.fighterRegion) &&
      !Pick(c, s, false, "Fighter", "Any", "Ace", "Any", s.fighterRegion)) {
    RunLog(c, t.noSquadLine);
    return;
  }
  if (!AcesLeftToFly(c, form, s)) return;
  st.runwayFree = c.worldForm.Form().AIGroundStartAllowed;
  auto& aceCraft = s.enemy ? c.reads.world.GEnemyAceCraft : c.reads.world.GFriendlyAceCraft;
  const int16_t& aceCount = s.enemy ? c.reads.world.GEnemyAceCount : c.reads.world.GFriendlyAceCount;

  // The flight flies as fast and as high as the first ace's machine.
  const int16_t& missing =
      s.enemy ? c.reads.world.GEnemyCraftDataError : c.reads.world.GFriendlyCraftDataError;
  c.worldOut.ClearCraftDataError(s.enemy);
  if (s.enemy)
    c.world.EnemyAircraftData(aceCraft[1]);
  else
    c.world.FriendlyAircraftData(aceCraft[1]);
  if (missing == -1) return;

  RunwayCheck(s, form, st);
  if (!FindTarget(c, s, "Fighter")) return;
  StartChoice(c, form, st, 8);

  // Aces of the flight, then the regulars out of the drawn size.
  const int perFlight = s.enemy ? c.day.GEnemyAcesPerFlight : c.day.GFriendlyAcesPerFlight;
  int k = Nearest(Draw(c) * perFlight + 1);
  if (k > aceCount) k = aceCount;
  if (k > 4) k = 4;
  if (c.reads.shell.Shell().GCampaignYear == 1916 && k > 3) k = 3;
  if ((c.reads.shell.Shell().GCampaignYear == 1915 || c.reads.shell.Shell().GCampaignYear == 1914) && k > 2)
    k = 2;
  const int16_t slotsUsed = s.enemy ? c.reads.world.GEnemyAceSlotCount : c.reads.world.GFriendlyAceSlotCount;
  if (k > 5 - slotsUsed) k = 5 - slotsUsed;
  if (k < 1) k = 1;
  c.worldOut.AceCount(s.enemy, static_cast<int16_t>(k));
  const bool germanFlight = s.enemy ? c.reads.shell.Shell().GPlayerNation != "Germany"
                                    : c.reads.shell.Shell().GPlayerNation == "Germany";
  const int m = Regulars(c.reads.startup, AceFlightSize(c, s, germanFlight), k);
  const int n = k + m;
  if (m > 0) RegularsSlot(c, s, false);

  int altMetres = FighterAltitude(c, s.altMinMetres, s.altMaxMetres, 229, 0);
  const int16_t aceSkill = s.enemy ? c.day.GEnemyAceSkill : c.day.GFriendlyAceSkill;

  AiFlight f(form.Ids);
  OpenRegularFormation(f, s, Directive(s), FormationMorale(s.morale), 0,
                       c.reads.startup.Startup().GFormationOffsetScaleA);
  WriteAceUnits(c, f, s, k, aceSkill, t.aceBuilder);
  c.worldForm.RateFlightSkill(s.enemy, 2);
  WriteRegularUnits(c, f, s, m, 0);
  if (m > 0) CopySquadSkin(c, s);
  // The log line names the first ace's machine in place of the squadron's.
  f.LogLine(
      RegularLogLine(c, s, t.logOpening, c.worldForm.Form().AIFlightActivity, n, altMetres, &aceCraft[1]));

  const LatLon home = At(s.fieldLat, s.fieldLon);
  const int cruise = c.reads.world.GAICruiseSpeed;
  const double fieldOffset = c.reads.startup.Startup().GCircleFieldFactor;
  f.BeginRoute();
  std::array<LatLon, 3> pts;
  if (st.atHome) {
    if (form.AIFlightStartMode != "GroundStart") {
      f.PlainWaypoint("turn", cruise, true, home, st.stackAlt + 500);
    } else {
      f.TakeoffWaypoint(c.reads.startup.Startup().GMissionStartWaypoint, home, TakeoffDelay(c));
    }
    pts = Pattern(c, s.fieldLat, s.fieldLon, fieldOffset);
    f.PlainWaypoint("altitude", cruise, true, -fieldOffset < 0.05 ? pts[0] : pts[1],
                    Nearest(altMetres / 2.0));
  } else {
    form.AIFlightStartMode = "AirStart";
    pts = Pattern(c, s.targetLat, s.targetLon, fieldOffset);
    f.PlainWaypoint("turn", cruise, true, -fieldOffset < 0.05 ? pts[0] : pts[1], altMetres);
  }
  LegRules rules;
  rules.atHome = st.atHome;
  rules.patrolSearchWarpable = s.enemy;
  rules.awayAttackFormUp = true;
  rules.homeCapLoopTime = "01:45";
  rules.homeMissionCapSearchWarpable = true;
  rules.homeAttackFormUp = s.enemy;
  MissionLegs(c, f, s, pts, altMetres, rules);
  ReturnAndLanding(c, f, s, altMetres, fieldOffset);
  f.Close();

  const std::string& start = form.AIFlightStartMode;
  const std::string tail = start == "GroundStart" ? ""
                           : st.atHome            ? HomeAirStartTail(st.stackAlt + 500)
                                                  : std::string(kAwayStartTail);
  (s.enemy ? f.Deployed().EnemySquads : f.Deployed().FriendlySquads)
      .push_back(FlightListEntry(s.squadName, s.distance, aceCraft[1], n, s.field, start, t.builder, tail));
  Commit(form, c.worldForm, f);
  const auto& copyAces = s.enemy ? c.services.CopyEnemyAceSkin : c.services.CopyFriendlyAceSkin;
  copyAces(k);
}

}  // namespace

void OtherFriendlyAceFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kFriendlyAces.failureLine, [&] { AceFlight(c, form, FriendlySide(c), kFriendlyAces); });
}

void OtherEnemyAceFlights(AIFlightContext& c, MissionForm& form) {
  Guarded(c, kEnemyAces.failureLine, [&] { AceFlight(c, form, EnemySide(c), kEnemyAces); });
}

void MissionEnemyAceFlight(AIFlightContext& c, MissionForm& form) {
  try {
    EnemyAceFlight(c, form);
  } catch (const std::exception&) {
    RunLog(c, "??No Squadron Aircraft available for Enemy Ace Flights at this moment in time!");
  }
}

}  // namespace drav::aiflights
