#include <optional>
#include <string>

#include "manager/quickcombat/mission/FlightLines.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

// The enemy flight of a quick combat and, over an attacked airfield, the airfield's own fighters.

namespace drav::quickcombat {

namespace {

using namespace ai;
using runtime::CInt;
using runtime::ContainsNoCase;

constexpr const char* kRandomCraft = "A Random Aircraft";
constexpr const char* kEnemyFlightError = "QC Enemy Flight Error";

// Routes of an enemy fighter flight and of a flight of any other role, by the situation; "?" is
// the search-or-turn of a fighter and the bomb-or-turn of the others.
struct SituationRoute {
  const char* situation;
  const char* fighter;
  const char* other;
};
constexpr const char* kTurkeyShootRoute = "2n 3y 4y 1y";
constexpr SituationRoute kRoutes[] = {
    {"Head to Head", "?2n 1y 3y 4y", "?2n 1y 3y 4y"},
    {"Advantage", "?2n 2y 3y 4y", "?2n 3y 4y 1y"},
    {"Disadvantage", "?1n 2y 3y 4y", "?1n 2y 3y 4y"},
    {"Attack", "?1y+ 2y 3y Sy 1n 2y 3y 1n 2y 3y", "1n 2y 3y Sy 1n 2y 3y 1n 2y 3y"},
    {"Defend", "Sy 3y 2y 1y", "2n ?Sy 3y 2y 1y"},
    {"Reccy", "?1y 2y 3y Sy 1n 2y 3y 1n 2y 3y", "1n 2y 3y ?Sy 1n 2y 3y 1n 2y 3y"},
};
constexpr const char* kBalloonDefence = "i1n lSy 3y 2y 1y";
constexpr const char* kGroundDefence = "i1n gSy 3y 2y 1y";
constexpr const char* kAirfieldFighters = "i1n i2y i3y i1n i2y i3y i1n i2y";

bool GroundTarget(const std::string& type) {
  return type == "Airfields" || type == "Ground Forces" || type == "Factories" || type == "Railyards";
}

// The enemy altitude list: "Random" draws 1500 to 6500 m, a number of feet is turned into metres.
int16_t ChosenAltitude(QCMissionRun& run) {
  const std::string& text = run.screen.QCEnemyAltitude;
  if (text == "Random") return static_cast<int16_t>(runtime::Int(run.ctx.random.Rnd() * 5001.0f + 1500.0f));
  return CInt(CInt(text) / 3.28084);
}

// The enemy craft's record; a craft that cannot be found leaves nothing to write the flight from.
CraftFound EnemyCraft(QCMissionRun& run) {
  std::optional<CraftFound> found =
      run.lookUps.EnemyAircraftData
          ? run.lookUps.EnemyAircraftData()
          : LookUpsFromRecords(run.ctx, run.qc.squadron, run.screen).EnemyAircraftData();
  if (!found) throw std::runtime_error("No record of the enemy craft " + run.screen.EnemyAircraftList);
  run.screen.EnemyCraftRole = found->role;
  return *found;
}

// "A Random Aircraft": one of the listed craft becomes the enemy craft, for this flight and the
// airfield flight after it, and stays chosen.
void DrawRandomCraft(QCMissionRun& run) {
  run.screen.EnemyRandomCraft = false;
  if (run.screen.EnemyAircraftList != kRandomCraft) return;
  run.screen.EnemyRandomCraft = true;
  const std::vector<std::string>& names = run.screen.EnemyCraftNames;
  const int pick = DrawListIndex(run.ctx.random, static_cast<int>(names.size()));
  const std::string name =
      pick <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(pick - 1)] : "";
  run.qc.own.DrawEnemyCraft(name);
  QCScreenView drawn = run.screen;
  drawn.EnemyAircraftList = name;
  run.lookUps.EnemyAircraftData = LookUpsFromRecords(run.ctx, run.qc.squadron, drawn).EnemyAircraftData;
  EnemyCraft(run);
}

void Report(QCMissionRun& run) {
  run.ctx.dialogs->MsgBox(kEnemyFlightError, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  run.state.MissionFileError = -1;
}

void WriteEnemyFlight(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  QCMissionState& s = run.state;
  sys::Random& random = run.ctx.random;
  const int16_t skillSetting = qc.own.QuickCombat().GQCChoices.GEnemyPilotSkillType;
  const int16_t& machines = qc.own.QuickCombat().GQCChoices.GQCEnemyNumWingmen;

  DrawRandomCraft(run);
  const int skill = DrawSkill(random, skillSetting);
  const CraftFound craft = EnemyCraft(run);
  const bool fighter = craft.role == "Fighter";
  const std::string firstName = NationalityWord(run.screen.NationsList);
  int morale = DrawMorale(random, 1, skill);
  if (morale > 9) morale = 9;

  int spacing = qc.startup.Startup().GFormationOffsetScaleB;
  if (fighter) {
    spacing = qc.startup.Startup().GFormationOffsetScaleA + 1;
    if (machines > 4) spacing += 2;
    if (machines > 6) spacing += 2;
    if (spacing > 9) spacing = 9;
  }
  spacing = HeavyCraftSpacing(spacing, craft.simName);
  const std::string offset =
      ContainsNoCase(craft.simName, "zeppelin") ? "1.5" : "0." + std::to_string(spacing);
  AppendFormationLine(s.MissionText,
                      {static_cast<int16_t>(s.FormationID), s.FlightDirective, run.screen.NationsList, skill,
                       morale, craft.payload, FormationType(run, true), offset});

  qc.own.RaiseEnemyFlightTo(1);
  AppendUnits(s, random, machines, skillSetting, 1, 1,
              {0, craft.simName, firstName, "Airman", 0, 0, qc.own.Picks().GEnemyLoadout});
  AppendRouteLine(s.MissionText, static_cast<int16_t>(s.RouteID));

  s.EnemyAltitude = ChosenAltitude(run);
  if (s.EnemyAltitude > craft.altitudeMetres) s.EnemyAltitude = craft.altitudeMetres;

  const std::string& type = run.screen.QCType;
  const std::string& situation = run.screen.SituationList;
  if (type != "Turkey Shoot" && (situation == "Attack" || situation == "Defend" || situation == "Reccy")) {
    s.LatOffset = s.LonOffset = qc.own.QuickCombat().GQCChoices.GQCEnemyCraftDistance * 0.01;
    CoursePointsAroundHomeField(run);
  }

  AIRouteStyle style{craft.cruise, s.EnemyAltitude, WaypointKind::kTurn};
  const char* route = nullptr;
  if (type == "Turkey Shoot") {
    route = kTurkeyShootRoute;
  } else if (fighter && situation == "Defend" && craft.groundAttack > 0) {
    // A fighter that attacks ground targets comes down on the one it defends against.
    const bool balloons = type == "Observation Balloons";
    if (balloons || GroundTarget(type)) {
      const int16_t ceiling = balloons ? 1829 : 610;
      if (s.EnemyAltitude > ceiling) s.EnemyAltitude = ceiling;
      style.Alt = s.EnemyAltitude;
      route = balloons ? kBalloonDefence : kGroundDefence;
    }
  } else {
    for (const SituationRoute& r : kRoutes)
      if (situation == r.situation) route = fighter ? r.fighter : r.other;
    if (fighter) {
      style.Choice = craft.groundAttack > 0 ? WaypointKind::kIntercept : WaypointKind::kTurn;
    } else {
      const bool bombs = craft.loadoutA > 0 && qc.own.Picks().GEnemyLoadout > 0 &&
                         ContainsNoCase(run.screen.EnemyPayloadList, "bomb");
      style.Choice = bombs ? WaypointKind::kBombing : WaypointKind::kTurn;
    }
  }
  if (route) AppendWaypoints(s.MissionText, route, PointsOf(s), style);
  AppendClosingLines(s.MissionText);
  AdvanceFormation(s);
}

void WriteAirfieldFlight(QCMissionRun& run) {
  const QuickCombatState& qc = run.qc;
  QCMissionState& s = run.state;
  sys::Random& random = run.ctx.random;
  const int16_t skillSetting = qc.own.QuickCombat().GQCChoices.GEnemyPilotSkillType;
  const int16_t& machines = qc.own.QuickCombat().GQCChoices.GQCEnemyNumWingmen;

  const int skill = DrawSkill(random, skillSetting);
  const CraftFound craft = EnemyCraft(run);
  if (craft.groundAttack == 0) return;
  // The later the war, the likelier the airfield holds fighters of its own.
  const int r = static_cast<int>(runtime::Int(random.Rnd() * 10.0f + 1.0f));
  const int least = run.ctx.shell.Shell().GCampaignYear == 1914   ? 7
                    : run.ctx.shell.Shell().GCampaignYear == 1915 ? 6
                    : run.ctx.shell.Shell().GCampaignYear == 1916 ? 4
                    : run.ctx.shell.Shell().GCampaignYear == 1917 ? 3
                    : run.ctx.shell.Shell().GCampaignYear == 1918 ? 2
                                                                  : 11;
  if (r < least) return;

  int morale = DrawMorale(random, 4, skill);
  if (morale > 9) morale = 9;
  const int spacing = HeavyCraftSpacing(craft.role == "Fighter" ? qc.startup.Startup().GFormationOffsetScaleA
                                                                : qc.startup.Startup().GFormationOffsetScaleB,
                                        craft.simName);
  const std::string firstName = NationalityWord(run.screen.NationsList);
  AppendFormationLine(s.MissionText,
                      {static_cast<int16_t>(s.FormationID), "gai", run.screen.NationsList, skill, morale,
                       craft.payload, FormationType(run, true), "0." + std::to_string(spacing)});
  qc.own.RaiseEnemyFlightTo(2);
  AppendUnits(s, random, machines, skillSetting, 4, 3,
              {0, craft.simName, firstName, "Airman", 0, 0, qc.own.Picks().GEnemyLoadout});
  AppendRouteLine(s.MissionText, static_cast<int16_t>(s.RouteID));
  s.EnemyAltitude = ChosenAltitude(run);
  s.LonOffset = -qc.startup.Startup().GAIRouteOffset;
  s.LatOffset = qc.startup.Startup().GAIRouteOffset;
  CoursePointsAroundHomeField(run);
  const AIRoutePoints points = PointsOf(s);
  AppendTakeOffLine(s.MissionText, qc.startup.Startup().GMissionStartWaypoint, points.Start);
  AppendWaypoints(s.MissionText, kAirfieldFighters, points,
                  {craft.cruise, s.EnemyAltitude, WaypointKind::kTurn});
  AppendLastSearchLine(s.MissionText, craft.cruise, true, points.Course[2], s.EnemyAltitude);
  AppendClosingLines(s.MissionText);
  AdvanceFormation(s);
}

}  // namespace

void EnemyFlight(QCMissionRun& run) {
  try {
    WriteEnemyFlight(run);
  } catch (const std::exception&) {
    Report(run);
  }
}

void EnemyGAIFlight(QCMissionRun& run) {
  try {
    WriteAirfieldFlight(run);
  } catch (const std::exception&) {
    Report(run);
  }
}

}  // namespace drav::quickcombat
