#include <functional>
#include <optional>
#include <string>

#include "manager/quickcombat/mission/FlightLines.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "platform/runtime/Strings.h"

// The two top covers of a quick combat: a second flight of each side that flies over the course
// points 500 m above the flight it covers, at its own craft's cruise speed.

namespace drav::quickcombat {

namespace {

using namespace ai;
using runtime::ContainsNoCase;

constexpr const char* kRandomCraft = "A Random Aircraft";
// Both covers report a failure under this one text.
constexpr const char* kTopCoverError = "QC Player Top Flight Error";

// Routes by the situation. The friendly cover's "?" is an intercept for a cover that attacks
// ground targets; the enemy's an intercept for such fighters and a bombing for other craft that
// carry bombs.
struct SituationRoute {
  const char* situation;
  const char* friendly;
  const char* enemyFighter;
  const char* enemyOther;
};
constexpr SituationRoute kRoutes[] = {
    {"Head to Head", "?1n 2y 3y 4y 1n", "?2n 1y 3y 4y", "?2n 1y 3y 4y"},
    {"Advantage", "?1n 2y 3y 4y 1n", "?2n 3y 4y 1y", "?2n 3y 4y 1y"},
    {"Disadvantage", "?2n 3y 4y 1y 2n", "?1n 2y 3y 4y", "?1n 2y 3y 4y"},
    {"Attack", "?2n Sy 3y 2y 1y", "?1y 2y 3y Sy 1n 2y 3y 1n 2y 3y", "1n 2y 3y Sy 1n 2y 3y 1n 2y 3y"},
    {"Defend", "?1y 2y 3y Sy 1n 2y 3y 1n 2y 3y", "?2y Sy 3y 2y 1y", "2n ?Sy 3y 2y 1y"},
    {"Reccy", "?1y 2y 3y Sy 1n 2y 3y 1n 2y 3y", "?1y 2y 3y Sy 1n 2y 3y 1n 2y 3y",
     "1n 2y 3y ?Sy 1n 2y 3y 1n 2y 3y"},
};
constexpr const char* kFreeFlightRoute = "Sn 1n 2y 3y";
constexpr const char* kBombingCoverRoute = "b1n 2y 3y 4y 1n";
constexpr const char* kTurkeyShootRoute = "2n 3y 4y 1y";

const SituationRoute* RouteOf(const std::string& situation) {
  for (const SituationRoute& r : kRoutes)
    if (situation == r.situation) return &r;
  return nullptr;
}

CraftFound Found(const std::function<std::optional<CraftFound>()>& lookUp, const std::string& name) {
  std::optional<CraftFound> found = lookUp ? lookUp() : std::nullopt;
  if (!found) throw std::runtime_error("No record of the top-cover craft " + name);
  return *found;
}

// What differs between the two covers, settled before the formation line.
struct Cover {
  bool enemy = false;
  int16_t skillSetting = 2;
  const int16_t* machines = nullptr;  // the count variable as it stands
  std::string country, formType, firstName;
  int altitude = 0;  // of the covered flight
  bool recompute = false;
  double offset = 0;
};

// The steps both covers share, from the morale to the closing lines; the draws keep their order.
void WriteCover(QCMissionRun& run, const Cover& c, const CraftFound& craft, int skill) {
  QCMissionState& s = run.state;
  const QuickCombatState& qc = run.qc;
  sys::Random& random = run.ctx.random;
  int morale = DrawMorale(random, 1, skill);
  if (morale > 9) morale = 9;
  int spacing = qc.startup.Startup().GFormationOffsetScaleB;
  if (craft.role == "Fighter") {
    spacing = qc.startup.Startup().GFormationOffsetScaleA;
    if (*c.machines > 4) spacing += 2;
    if (*c.machines > 6) spacing += 2;
    if (spacing > 9) spacing = 9;
  }
  spacing = HeavyCraftSpacing(spacing, craft.simName);
  const std::string offset =
      c.enemy && ContainsNoCase(craft.simName, "zeppelin") ? "1.5" : "0." + std::to_string(spacing);
  AppendFormationLine(s.MissionText, {static_cast<int16_t>(s.FormationID), s.FlightDirective, c.country,
                                      skill, morale, craft.payload, c.formType, offset});

  const int machines = *c.machines == 0 ? 1 : *c.machines;
  // One identifier is left out between the covered flight's last unit and the cover's first.
  NextUnitId(s);
  AppendUnits(s, random, machines, c.skillSetting, 1, 1,
              {0, craft.simName, c.firstName, "Airman Top Cover", 0, 0, craft.payload});
  AppendRouteLine(s.MissionText, static_cast<int16_t>(s.RouteID));
  const int altitude = c.altitude > craft.altitudeMetres ? craft.altitudeMetres : c.altitude;

  if (c.recompute) {
    s.LatOffset = s.LonOffset = c.offset;
    CoursePointsAroundHomeField(run);
  }
  const std::string& type = run.screen.QCType;
  const SituationRoute* row = RouteOf(run.screen.SituationList);
  AIRouteStyle style{craft.cruise, AddInt16(altitude, 500), WaypointKind::kTurn};
  const char* route = nullptr;
  if (!c.enemy) {
    const bool bomber = craft.role == "Bomber";
    if (type == "Free Flight") {
      route = kFreeFlightRoute;
    } else if (bomber && qc.squadron.Squadron().GPlayerCraftLoadoutA > 0 && craft.payload > 0) {
      route = kBombingCoverRoute;
    } else if (row) {
      route = row->friendly;
      const bool circling = run.screen.SituationList == "Defend" || run.screen.SituationList == "Reccy";
      const bool intercepts = craft.groundAttack > 0 && (circling || !bomber);
      style.Choice = intercepts ? WaypointKind::kIntercept : WaypointKind::kTurn;
    }
  } else if (type == "Turkey Shoot") {
    route = kTurkeyShootRoute;
  } else if (row) {
    const bool fighter = craft.role == "Fighter";
    route = fighter ? row->enemyFighter : row->enemyOther;
    if (fighter)
      style.Choice = craft.groundAttack > 0 ? WaypointKind::kIntercept : WaypointKind::kTurn;
    else
      style.Choice = qc.squadron.Squadron().GPlayerCraftLoadoutA > 0 && craft.payload > 0
                         ? WaypointKind::kBombing
                         : WaypointKind::kTurn;
  }
  if (route) AppendWaypoints(s.MissionText, route, PointsOf(s), style);
  AppendClosingLines(s.MissionText);
  AdvanceFormation(s);
}

void Report(QCMissionRun& run) {
  run.ctx.dialogs->MsgBox(kTopCoverError, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  run.state.MissionFileError = -1;
}

void WritePlayerTopCover(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  Cover c;
  c.skillSetting = qc.own.QuickCombat().GQCChoices.GPilotSkillType;
  const int skill = DrawSkill(run.ctx.random, c.skillSetting);
  const CraftFound craft = Found(run.lookUps.UserCoverAircraftData, run.screen.CoverAircraftList);
  c.machines = &qc.own.QuickCombat().GQCTopCoverNumWingmen;
  c.country = run.ctx.shell.Shell().GPlayerNation;
  c.formType = FormationType(run, false);
  c.firstName = qc.squadron.Squadron().GPlayerSquadron;
  c.altitude = run.state.PlayerAltitude;
  c.recompute = run.screen.SituationList == "Defend" || run.screen.SituationList == "Reccy";
  c.offset = qc.own.QuickCombat().GQCChoices.GQCEnemyTargetDistance * 0.005;
  WriteCover(run, c, craft, skill);
}

void WriteEnemyTopCover(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  QCScreenView& screen = run.screen;
  screen.EnemyCoverRandomCraft = false;
  if (screen.EnemyCoverAircraftList == kRandomCraft) {
    screen.EnemyCoverRandomCraft = true;
    const std::vector<std::string>& names = screen.EnemyCoverCraftNames;
    const int pick = DrawListIndex(run.ctx.random, static_cast<int>(names.size()));
    qc.own.DrawEnemyCoverCraft(
        pick <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(pick - 1)] : "");
    QCScreenView drawn = screen;
    drawn.EnemyCoverAircraftList = qc.own.QuickCombat().GQCEnemyCoverCraft;
    run.lookUps.EnemyCoverAircraftData =
        LookUpsFromRecords(run.ctx, run.qc.squadron, drawn).EnemyCoverAircraftData;
    Found(run.lookUps.EnemyCoverAircraftData, qc.own.QuickCombat().GQCEnemyCoverCraft);
  }
  Cover c;
  c.enemy = true;
  c.skillSetting = qc.own.QuickCombat().GQCChoices.GEnemyPilotSkillType;
  const int skill = DrawSkill(run.ctx.random, c.skillSetting);
  const CraftFound craft = Found(run.lookUps.EnemyCoverAircraftData, screen.EnemyCoverAircraftList);
  // A zeppelin flies alone.
  if (craft.zeppelin) qc.own.EnemyCoverFliesAlone();
  c.machines = &qc.own.QuickCombat().GQCTopCoverNumEnemyWingmen;
  c.firstName = NationalityWord(screen.NationsList);
  c.country = qc.world.World().GAllegiance;
  c.formType = FormationType(run, true);
  c.altitude = run.state.EnemyAltitude;
  c.recompute = screen.SituationList == "Attack" || screen.SituationList == "Reccy";
  c.offset = qc.own.QuickCombat().GQCChoices.GQCEnemyCraftDistance * 0.01;
  WriteCover(run, c, craft, skill);
}

}  // namespace

void PlayerTopCoverFlight(QCMissionRun& run) {
  try {
    WritePlayerTopCover(run);
  } catch (const std::exception&) {
    Report(run);
  }
}

void EnemyTopCoverFlight(QCMissionRun& run) {
  try {
    WriteEnemyTopCover(run);
  } catch (const std::exception&) {
    Report(run);
  }
}

}  // namespace drav::quickcombat
