#include "manager/missiongen/planner/PlanToMission.h"

#include <algorithm>
#include <array>

#include "manager/base/AppContext.h"
#include "manager/base/RequiredHook.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/world/BriefFormVars.h"
#include "manager/missiongen/world/DeployedCraftLedger.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/ScriptedFlight.h"
#include "manager/records/LatLonText.h"
#include "manager/records/MapDistance.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/runtime/Convert.h"

namespace drav::planner {

namespace {

using missiongen::LatLon;
using runtime::CStr;

// The squadron's machine last given the squadron's skin, as the flight writers move it; it is
// left with the writer's state however the writing ends.
class SkinnedCraftScratch {
 public:
  explicit SkinnedCraftScratch(missiongen::MissionWriterVars& vars)
      : model(vars.Written().GAIUnitCraft), vars_(vars) {}
  ~SkinnedCraftScratch() { vars_.KeepSquadronSkinnedCraft(std::move(model)); }
  SkinnedCraftScratch(const SkinnedCraftScratch&) = delete;
  SkinnedCraftScratch& operator=(const SkinnedCraftScratch&) = delete;

  std::string model;

 private:
  missiongen::MissionWriterVars& vars_;
};

int FlightCount(int16_t size) { return std::clamp<int>(size, 0, 16); }

}  // namespace

std::string NumericCampaignDate(const ShellVars& shell) {
  return CStr(shell.Shell().GCampaignMonth) + "/" + CStr(shell.Shell().GCampaignDay) + "/" +
         CStr(shell.Shell().GCampaignYear);
}

missiongen::AssemblyValues AssemblyFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                            const BriefPlanForm& form, shell::WorkshopSettings& settings) {
  missiongen::AssemblyValues a;
  const LatLon home{reads.squadron.Squadron().GCoordLat, reads.squadron.Squadron().GCoordLon};
  const LatLon target{reads.world.GTargetLat, reads.world.GTargetLon};
  const LatLon waypoint1{form.Course.Waypoint1Lat, form.Course.Waypoint1Lon};
  a.Head.GCampaignDateText = reads.entry.Entry().GCampaignDateText;
  a.Head.GCampaignHour = reads.pilot.Career().GCampaignHour;
  a.Head.GCampaignMinute = reads.pilot.Career().GCampaignMinute;
  a.Head.GPlayerNation = reads.shell.Shell().GPlayerNation;
  a.Head.GPlayerSquadron = reads.squadron.Squadron().GPlayerSquadron;
  a.Head.GMissionType = reads.pilot.Career().GMissionType;
  a.Head.MissiondetailCaption = form.MissiondetailCaption;
  a.Head.PlayerDirective = form.PlayerDirective;
  a.Head.GPlayerCraftSimName = reads.squadron.Squadron().GPlayerCraftSimName;
  a.Head.GHomeAirbaseID = reads.squadron.Squadron().GHomeAirbaseID;
  a.Head.GCampaignDateNumeric = NumericCampaignDate(reads.shell);

  a.Facilities.GPlayerNation = reads.shell.Shell().GPlayerNation;
  a.Facilities.GAllegiance = reads.world.GAllegiance;
  a.Facilities.GMissionType = reads.pilot.Career().GMissionType;
  a.Facilities.TargetTerritory = form.TargetTerritory;
  a.Facilities.HomeField1 = home;
  a.Facilities.HomeField2 = {reads.squadron.Squadron().GFieldSpawn3Lat,
                             reads.squadron.Squadron().GFieldSpawn3Lon};
  a.Facilities.HomeField3 = {reads.squadron.Squadron().GFieldSpawn2Lat,
                             reads.squadron.Squadron().GFieldSpawn2Lon};
  a.Facilities.Waypoint1 = waypoint1;
  a.Facilities.Target = target;

  a.FrontLine.TargetTerritory = form.TargetTerritory;
  a.FrontLine.GTargetLat = reads.world.GTargetLat;
  a.FrontLine.GTargetLon = reads.world.GTargetLon;
  a.FrontLine.EscortAttachLat = form.Course.EscortAttach.Lat;
  a.FrontLine.EscortAttachLon = form.Course.EscortAttach.Lon;
  a.FrontLine.PlayerFlightEscorts = form.PlayerFlightEscorts;
  a.FrontLine.PlayerEscorted = form.PlayerEscorted;
  a.FrontLine.NoMissionTarget = form.NoMissionTarget;
  a.FrontLine.GSquadronSecondType = reads.squadron.Squadron().GSquadronSecondType;
  a.FrontLine.GFrontDistanceMiles = reads.squadron.Squadron().GFrontDistanceMiles;
  a.FrontLine.GFrontNearMiles = reads.staging.Staging().GEnemyFighterIncursionMiles;
  a.FrontLine.GScrambleRangeMiles = reads.staging.Staging().GEnemyIncursionMiles;

  a.Activity.GFriendlyAirActivity = reads.staging.Staging().GFriendlyAirActivity;
  a.Activity.GEnemyAirActivity = reads.staging.Staging().GEnemyAirActivity;
  a.Activity.GCampaignAirDensity = own.GCampaignAirDensity;
  a.Activity.GWeatherAirFactor = reads.weather.Weather().GWeatherAirActivity;
  a.Activity.GSeason = reads.screen.Screen().GSeason;
  a.Activity.GAirwarName = reads.staging.Staging().GAirwarName;
  // The order of battle's typical flight sizes and attitudes, the squadron record's posture and
  // quality: the generator's log block shows them.
  a.Activity.GFriendlyAceFlightSize = reads.roster.Roster().GFriendlyAceActivity;
  a.Activity.GFriendlyRegularsMin = reads.staging.Staging().GFriendlyRegularsMin;
  a.Activity.GFriendlyRegularsMax = reads.staging.Staging().GFriendlyRegularsMax;
  a.Activity.GFriendlyBombersMin = reads.staging.Staging().GFriendlyBombersMin;
  a.Activity.GFriendlyBombersMax = reads.staging.Staging().GFriendlyBombersNum;
  a.Activity.GEnemyAceFlightSize = reads.staging.Staging().GEnemyAceActivity;
  a.Activity.GEnemyRegularsMin = reads.staging.Staging().GEnemyRegularsMin;
  a.Activity.GEnemyRegularsMax = reads.staging.Staging().GEnemyRegularsMax;
  a.Activity.GEnemyBombersMin = reads.staging.Staging().GEnemyBombersMin;
  a.Activity.GEnemyBombersMax = reads.staging.Staging().GEnemyBombersNum;
  a.Activity.GSquadronAttitude = reads.squadron.Squadron().GSquadronPosture;
  a.Activity.GSquadronMorale = reads.squadron.Squadron().GSquadronRatingText;
  a.Activity.GAlliedAirAttitude = reads.staging.Staging().GAlliedAttitude;
  a.Activity.GGermanAirAttitude = reads.staging.Staging().GGermanAttitude;

  a.GCampaignHour = reads.pilot.Career().GCampaignHour;
  a.GPilotInTraining = reads.squadron.Squadron().GPilotInTraining;
  a.GPlayerScriptActive = own.GScriptFlightSizes;
  a.GAIScriptActive = own.GAIScriptActive;
  a.GFlightAFlies = reads.roster.Roster().GFlightAFlies;
  a.GMissionType = reads.pilot.Career().GMissionType;
  a.GMissionCategory = own.GMissionCategory;
  a.GSquadronSecondType = reads.squadron.Squadron().GSquadronSecondType;
  a.GPlayerRegion = reads.squadron.Squadron().GPlayerRegion;
  a.TargetRegion = form.TargetRegion;

  missiongen::TrainingFlightValues& t = a.Training;
  t.GMissionType = reads.pilot.Career().GMissionType;
  t.GTrainingObserverSeat = own.GTrainingObserverSeat;
  t.GPlayerCraftSimName = reads.squadron.Squadron().GPlayerCraftSimName;
  for (int k = 1; k <= std::clamp<int>(reads.roster.Roster().GFlightBPilotsNum, 0, 16); ++k)
    t.Trainers.push_back({reads.roster.Roster().GFlightBFirstNames[k],
                          reads.roster.Roster().GFlightBLastNames[k], reads.roster.Roster().GFlightBMorale[k],
                          reads.roster.Roster().GFlightBFuelPct[k]});
  t.FlightSizeB = reads.roster.Roster().GFlightSize[1];
  t.GRegionLandingAlt = reads.squadron.Squadron().GLandingWaypointAlt;
  t.GPlayerSkillLevel = reads.pilot.Career().GPlayerSkillLevel;
  t.GPlayerNation = reads.shell.Shell().GPlayerNation;
  t.GPlayerSquadron = reads.squadron.Squadron().GPlayerSquadron;
  t.GHomeField = reads.squadron.Squadron().GHomeField;
  t.GSquadronSkill = reads.squadron.Squadron().GSquadronSkillLevel;
  t.GFriendlySquadDistance = reads.world.GFriendlySquadDistance;
  t.GFriendlyFormationType = settings.Vars().GFriendlyFormationType;
  t.GFormationOffsetScaleA = reads.startup.Startup().GFormationOffsetScaleA;
  t.GMissionStartWaypoint = reads.startup.Startup().GMissionStartWaypoint;
  t.FlightStart = {own.GFlightStartLat, own.GFlightStartLon};
  t.HomeField = home;
  t.Target = target;
  return a;
}

missiongen::PlayerFlightValues PlayerFlightFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                                    const BriefPlanForm& form,
                                                    shell::WorkshopSettings& settings) {
  missiongen::PlayerFlightValues p;
  p.GPlayerNation = reads.shell.Shell().GPlayerNation;
  p.GPlayerSquadron = reads.squadron.Squadron().GPlayerSquadron;
  p.GHomeField = reads.squadron.Squadron().GHomeField;
  p.GSquadronSkill = reads.squadron.Squadron().GSquadronSkillLevel;
  p.GAcesUsePlayerCraft = reads.squadron.Squadron().GAllAceSlotsInvalid;
  p.GPlayerFormationType = settings.Vars().GPlayerFormationType;
  p.GFlightBCanBomb = reads.roster.Roster().GFlightBCanBomb;
  if (reads.startup.Startup().GFormationOffsetScaleA > 0)
    p.GFormationOffsetScaleA = reads.startup.Startup().GFormationOffsetScaleA;
  if (reads.startup.Startup().GFormationOffsetScaleB > 0)
    p.GFormationOffsetScaleB = reads.startup.Startup().GFormationOffsetScaleB;
  p.PlayerDirective = form.PlayerDirective;
  p.GPlayerCraft = reads.squadron.Squadron().GPlayerCraft;
  p.GPlayerCraftSimName = reads.squadron.Squadron().GPlayerCraftSimName;
  p.GPlayerCraftCruiseSpeed = reads.squadron.Squadron().GPlayerCraftCruiseSpeed;
  p.GPlayerLoadout = own.GPlayerLoadout;
  for (std::size_t k = 1;
       k < p.GCraftLoadoutModelled.size() && k < reads.squadron.Squadron().GCraftLoadoutHasModel.size(); ++k)
    p.GCraftLoadoutModelled[k] = reads.squadron.Squadron().GCraftLoadoutHasModel[k];
  p.GCarryNotebook = reads.squadron.Squadron().GCarryNotebook;
  p.GPlayerSkillLevel = reads.pilot.Career().GPlayerSkillLevel;
  p.GFlightFuelPct = reads.pilot.Career().GFlightFuelPct;
  p.GFlightAmmoPct = reads.pilot.Career().GFlightAmmoPct;
  p.GPlayerRankNum = reads.squadron.Squadron().GPlayerRankNum;
  p.GPlayerInRank = reads.roster.Roster().GPlayerInRank;
  p.GPlayerNeverLeads = reads.roster.Roster().GPlayerNeverLeads;
  p.GMissionType = reads.pilot.Career().GMissionType;
  p.GMissionCategory = own.GMissionCategory;
  p.GPlayerRole = reads.squadron.Squadron().GPlayerRole;
  p.TargetType1 = form.TargetType1;
  p.PlayerFlightEscorts = form.PlayerFlightEscorts;
  for (int k = 1; k <= FlightCount(reads.roster.Roster().GFlightSize[1]); ++k) {
    if (reads.roster.Roster().GFlightBFirstNames[k].empty() &&
        reads.roster.Roster().GFlightBLastNames[k].empty())
      continue;
    p.FlightB.push_back(
        {reads.roster.Roster().GFlightBFirstNames[k], reads.roster.Roster().GFlightBLastNames[k],
         reads.roster.Roster().GFlightBSkill[k], reads.roster.Roster().GFlightBMorale[k],
         reads.roster.Roster().GFlightBFuelPct[k], reads.roster.Roster().GFlightBAmmoPct[k],
         own.GFlightLoadouts[k], reads.roster.Roster().GFlightBRankNum[k],
         reads.roster.Roster().GFlightBCraftModel[k], reads.roster.Roster().GFlightBIsAce[k]});
  }
  p.GFlightBAces = reads.roster.Roster().GFlightBAcesNum;
  p.GFlightBAIPilots = reads.roster.Roster().GFlightBPilotsNum;
  p.GPlayerSlotNote = reads.squadron.Squadron().GPlayerSlotNote;
  // The duty roster keeps a place for the personal wingman only at a roster position he holds.
  const int w = reads.squadron.Squadron().GWingmanSquadIndex;
  p.WingmanFlies = reads.roster.Roster().GRosterPlayerExtra[0] == -1 && w >= 1 && w <= 16;
  if (p.WingmanFlies) {
    const auto q = static_cast<std::size_t>(w);
    p.Wingman = {
        reads.squadron.Squadron().GSquadPilotFirstName[q], reads.squadron.Squadron().GSquadPilotLastName[q],
        reads.squadron.Squadron().GSquadPilotSkill[q], reads.squadron.Squadron().GSquadPilotMorale[q],
        reads.squadron.Squadron().GSquadPilotCraftSlot[q]};
  }
  p.GWingmanTitle = reads.pilot.Career().GWingmanTitle;
  for (std::size_t s = 1;
       s < p.GSquadronStateRecord.size() && s < reads.squadron.Squadron().GSquadronStateRecord.size(); ++s)
    p.GSquadronStateRecord[s] = reads.squadron.Squadron().GSquadronStateRecord[s];
  p.GTargetAlt = own.GTargetAlt;
  p.GWaypoint1Alt = own.GWaypoint1Alt;
  p.GCircleUpAlt = own.GCircleUpAlt;
  return p;
}

missiongen::PlayerRouteValues PlayerRouteFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                                  const BriefPlanForm& form) {
  missiongen::PlayerRouteValues r;
  const missiongen::CourseForm& c = form.Course;
  r.HomeField = {reads.squadron.Squadron().GCoordLat, reads.squadron.Squadron().GCoordLon};
  r.Waypoint1 = {c.Waypoint1Lat, c.Waypoint1Lon};
  r.Target = {reads.world.GTargetLat, reads.world.GTargetLon};
  r.FrontPoint = {form.FrontPointLat, form.FrontPointLon};
  r.CircleUp = {c.CircleUp.Lat, c.CircleUp.Lon};
  r.CircleDown = {c.CircleDown.Lat, c.CircleDown.Lon};
  r.EscortAttach = {c.EscortAttach.Lat, c.EscortAttach.Lon};
  r.EscortWaypoint2 = {c.EscortWaypoint2.Lat, c.EscortWaypoint2.Lon};
  r.EscortDetach = {c.EscortDetach.Lat, c.EscortDetach.Lon};
  r.NoteDrop = {own.GNoteDropLat, own.GNoteDropLon};
  r.TransferField = {form.TransferFieldLat, form.TransferFieldLon};
  r.TransferField2 = {form.TransferFieldLat2, form.TransferFieldLon2};
  // The altitude over the target as the briefing's pad left it: its Target and Waypoint 2 entries
  // change the target's altitude, which the briefing notes' own rounding does not follow.
  r.MissionAltitude = own.GTargetAlt;
  r.Waypoint1Alt = own.GWaypoint1Alt;
  r.CircleUpAlt = own.GCircleUpAlt;
  r.GCircleDownAlt = own.GCircleDownAlt;
  r.GEscortAttachAlt = own.GEscortAttachAlt;
  r.GEscortDetachAlt = own.GEscortDetachAlt;
  if (!reads.startup.Startup().GMissionStartWaypoint.empty())
    r.GMissionStartWaypoint = reads.startup.Startup().GMissionStartWaypoint;
  r.GPlayerCraftCruiseSpeed = r.GEscortSpeed = reads.squadron.Squadron().GPlayerCraftCruiseSpeed;
  r.GNoAirStart = own.GNoAirStart;
  r.GSquadronTransferring = reads.squadron.Squadron().GSquadronMoving;
  r.NoMissionTarget = form.NoMissionTarget;
  r.PlayerFlightEscorts = form.PlayerFlightEscorts;
  r.GFlightAEscortsPlayer = reads.roster.Roster().GFlightAEscortsB;
  r.GPoorWeatherPlayerFlight = own.GPoorWeatherPlayerFlight;
  r.GPlayerCraftGroundAttack = reads.squadron.Squadron().GPlayerCraftGroundAttack;
  r.GFlightBCanBomb = reads.roster.Roster().GFlightBCanBomb;
  r.GMissionRouteStyle = own.GMissionRouteStyle;
  r.GMissionRouteEnd = own.GMissionRouteEnd;
  r.GSquadMaxRangeMiles = reads.world.GSquadMaxRangeMiles;
  r.GLoiterMinutes = own.GLoiterMinutes;
  r.GPlayerRole = reads.squadron.Squadron().GPlayerRole;
  r.GCraftSeats = reads.squadron.Squadron().GCraftSeats;
  r.GMissionType = reads.pilot.Career().GMissionType;
  r.TargetRegion = form.TargetRegion;
  r.GSquadMissionsFileType = own.GSquadMissionsFileType;
  r.GSquadronSecondType = reads.squadron.Squadron().GSquadronSecondType;
  r.MissionTargetId = form.MissionTargetId;
  r.GMissionTargetName = reads.pilot.Career().GMissionTargetName;
  r.GAIScriptActive = own.GAIScriptActive;
  r.GAIScriptAltitude = own.GAIScriptAltitude;
  r.GPlayerCraftAltitudeMetres = reads.squadron.Squadron().GPlayerCraftAltitudeMetres;
  r.GFlightsPlanned = own.GFlightsPlanned;
  if (reads.startup.Startup().GAIRouteOffset > 0) r.GAIRouteOffset = reads.startup.Startup().GAIRouteOffset;
  // The settings file's field circle and its wide form; the start-up fills both before any plan.
  if (reads.startup.Startup().GCircleFieldFactor > 0)
    r.GCircleFieldRadius = reads.startup.Startup().GCircleFieldFactor;
  if (reads.startup.Startup().GCircleFieldFactorWide > 0)
    r.GCircleFieldRadiusWide = reads.startup.Startup().GCircleFieldFactorWide;
  return r;
}

missiongen::AFlightValues AFlightFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                          const BriefPlanForm& form, shell::WorkshopSettings& settings) {
  missiongen::AFlightValues a;
  if (reads.roster.Roster().GFlightAFlies == -1) {
    for (int k = 1; k <= FlightCount(reads.roster.Roster().GFlightSize[0]); ++k) {
      a.FlightA.push_back({reads.roster.Roster().GFlightAFirstNames[k],
                           reads.roster.Roster().GFlightALastNames[k], reads.roster.Roster().GFlightASkill[k],
                           reads.roster.Roster().GFlightAMorale[k], reads.roster.Roster().GFlightAFuelPct[k],
                           reads.roster.Roster().GFlightAAmmoPct[k], own.GFlightAPayload[k],
                           reads.roster.Roster().GFlightACraftModel[k],
                           reads.roster.Roster().GFlightAIsAce[k]});
    }
  }
  a.GPlayerCraft = reads.squadron.Squadron().GPlayerCraft;
  a.GPlayerNation = reads.shell.Shell().GPlayerNation;
  a.GPlayerSquadron = reads.squadron.Squadron().GPlayerSquadron;
  a.GHomeField = reads.squadron.Squadron().GHomeField;
  a.GSquadronSkill = reads.squadron.Squadron().GSquadronSkillLevel;
  a.GAcesUsePlayerCraft = reads.squadron.Squadron().GAllAceSlotsInvalid;
  a.GFriendlyFormationType = settings.Vars().GFriendlyFormationType;
  if (reads.startup.Startup().GFormationOffsetScaleA > 0)
    a.GFormationOffsetScaleA = reads.startup.Startup().GFormationOffsetScaleA;
  if (reads.startup.Startup().GFormationOffsetScaleB > 0)
    a.GFormationOffsetScaleB = reads.startup.Startup().GFormationOffsetScaleB;
  a.GFlightACanBomb = reads.roster.Roster().GFlightACanBomb;
  a.GFriendlySquadDistance = reads.world.GFriendlySquadDistance;
  a.GMissionCategory = own.GMissionCategory;
  a.PlayerDirective = form.PlayerDirective;
  a.FlightStart = {own.GFlightStartLat, own.GFlightStartLon};
  a.GCraftSeatsOther = reads.squadron.Squadron().GFlightASeats;
  a.GAFlightAttacks = reads.roster.Roster().GFlightAAssists;
  a.GAFlightCanDogfight = reads.roster.Roster().GFlightACanDogfight;
  a.GHomeDefenceSquadron = reads.squadron.Squadron().GSquadronDefence;
  a.GAFlightHomeDefenceBombing = reads.roster.Roster().GHomeDefenceMixedFlights;
  a.GPlayerRegion = reads.squadron.Squadron().GPlayerRegion;
  return a;
}

missiongen::ScriptedFlightValues ScriptedFlightFromPlan(const PlannerFields& own, const PlannerReads& reads) {
  missiongen::ScriptedFlightValues script;
  script.GAcesSharedCraft = reads.squadron.Squadron().GAceFallbackCraftModel;
  script.GPlayerCraftLoadoutA = reads.squadron.Squadron().GPlayerCraftLoadoutA;
  script.GRegionMinAltitude = own.GRegionMinAltitude;
  return script;
}

bool WritePlannedMission(AppContext& ctx, missiongen::WriterState& writer, MissionPlanner& planner,
                         BriefPlanForm& form, shell::WorkshopSettings& settings, world::MissionWorld& world,
                         world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger,
                         const PlannedMissionExtras& extras, missiongen::MissionForm& mission,
                         const std::string& missionsFolder) {
  // The program gives every skin copier: one left out would leave its slots' textures unseen.
  (void)Required(extras.copyPlayerSquadSkin, "copyPlayerSquadSkin");
  (void)Required(extras.copyPlayerFlightAceSkin, "copyPlayerFlightAceSkin");
  (void)Required(extras.copyAFlightAceSkin, "copyAFlightAceSkin");
  (void)Required(extras.copyAISquadSkin, "copyAISquadSkin");
  (void)Required(extras.copyAIAceSkins, "copyAIAceSkins");
  const PlannerFields& own = planner.Own().Plan();
  const PlannerReads& reads = planner.Reads();
  world::PlannedTargetHandOver& target = planner.TargetHandOver();
  // A plan that failed (already told) is not written: its values are not a mission.
  if (reads.world.GNextEventAdvance == -1) return false;
  // The writer measures from the plan's texts again: a damaged one is told once.
  records::DistanceFailureRun distances(ctx);
  missiongen::AssemblyValues values = AssemblyFromPlan(own, reads, form, settings);
  values.Head.GWeatherFileName = extras.weatherFileName;
  // The enemy squadrons the day's collation counted in the player's region: without one, the
  // assembly adds an enemy bomber flight.
  values.Activity.EnemySquadsInRegion = world.Reads().regions.GEnemySquadsInRegion[0];
  missiongen::PlayerFlightValues player = PlayerFlightFromPlan(own, reads, form, settings);
  player.GWingmanFuelPct = extras.wingmanFuelPct;
  player.GWingmanAmmoPct = extras.wingmanAmmoPct;
  const missiongen::AFlightValues aFlight = AFlightFromPlan(own, reads, form, settings);
  missiongen::PlayerRouteValues route = PlayerRouteFromPlan(own, reads, form);

  // The world's course points around a reference, for the radius r.
  auto points = [&](double latOffset, double lonOffset, bool aroundTarget) {
    worldForm.OffsetCourse(latOffset, lonOffset);
    aroundTarget ? world.CoursePointsAroundTarget() : world.CoursePointsAroundHomeField();
    return std::array<LatLon, 3>{LatLon{worldForm.Form().CoursePoint1Lat, worldForm.Form().CoursePoint1Lon},
                                 LatLon{worldForm.Form().CoursePoint2Lat, worldForm.Form().CoursePoint2Lon},
                                 LatLon{worldForm.Form().CoursePoint3Lat, worldForm.Form().CoursePoint3Lon}};
  };
  missiongen::RouteCoursePoints courses;
  courses.AroundHomeField = [&](double r) { return points(r, -r, false); };
  courses.AroundTarget = [&](double r) { return points(r, -r, true); };
  courses.AroundTargetPosition = [&] {
    target.PositionRead().ReadWith(
        [&](std::string& lat, std::string& lon) { world.CoursePointsAroundPoint(lat, lon); });
  };
  // The world's area pattern around a centre; empty when the pattern reported its own failure.
  auto patrol = [&](std::string lat, std::string lon, double r) -> std::optional<std::array<LatLon, 3>> {
    worldForm.OffsetCourse(r, -r);
    worldForm.ClearCoursePoints(1);
    world.PatrolAnArea(lat, lon);
    if (worldForm.Form().CoursePoint1Lat.empty()) return std::nullopt;
    return std::array<LatLon, 3>{LatLon{worldForm.Form().CoursePoint1Lat, worldForm.Form().CoursePoint1Lon},
                                 LatLon{worldForm.Form().CoursePoint2Lat, worldForm.Form().CoursePoint2Lon},
                                 LatLon{worldForm.Form().CoursePoint3Lat, worldForm.Form().CoursePoint3Lon}};
  };
  courses.PatrolAnArea = [&](double r) { return patrol(reads.world.GTargetLat, reads.world.GTargetLon, r); };

  std::array<LatLon, 3> coursePoints{};
  SkinnedCraftScratch skinned(writer.own);
  std::string& aiUnitCraft = skinned.model;

  missiongen::PlayerFlightServices services;
  // The entry, then the skins its flags ask for: the player's own choice, the squadron's skin. A
  // model already entered this mission is neither entered again nor skinned again.
  services.AddPlayerFlightCraft = [&](const std::string& model, const std::string& baseModel, int16_t custom,
                                      int16_t squad, const std::string& kind, const std::string& skinWord) {
    if (!ledger.AddPlayerFlightCraft(model, reads.squadron.Squadron().GPlayerSquadron, kind, skinWord))
      return;
    if (custom == -1) extras.copyPlayerSquadSkin(model, baseModel, -1);
    if (squad == -1) extras.copyPlayerSquadSkin(model, baseModel, 0);
  };
  services.CopyPlayerSquadSkin = extras.copyPlayerSquadSkin;
  services.CopyPlayerFlightAceSkin = extras.copyPlayerFlightAceSkin;
  services.CopyAFlightAceSkin = extras.copyAFlightAceSkin;
  services.PickPlayerFlightAceSlot = [&](const std::string& baseModel) {
    world.PickPlayerFlightAceSlot(ledger, baseModel);
    return reads.world.GSkinSlot;
  };
  services.WriteRoute = [&](missiongen::FlightBlock& block, missiongen::MissionForm& f) {
    missiongen::WritePlayerRoute(block, f, route, courses, coursePoints, ctx.random);
  };
  // The companion flight of an escort pairing: the partner's flight as the pairing found it, its
  // machine's speed, ceiling and bomb loadout from the aircraft records.
  missiongen::CompanionServices companionServices;
  companionServices.AroundHomeField = courses.AroundHomeField;
  companionServices.CopyFriendlySquadSkin = [&] { extras.copyAISquadSkin(false, ledger.Friendly()); };
  companionServices.PatrolAnArea = [&](const LatLon& centre, double r) {
    return patrol(centre.Lat, centre.Lon, r);
  };
  services.WriteCompanionFlight = [&](missiongen::MissionForm& f) {
    missiongen::CompanionValues companion = form.Companion;
    world.FriendlyAircraftData(companion.GAIFlightCraft);
    companion.GAICruiseSpeed = reads.world.GAICruiseSpeed;
    companion.GAIAltitudeMetres = reads.world.GAIAltitudeMetres;
    companion.GAICraftLoadoutA = reads.world.GAICraftLoadoutA;
    companion.AITargetName = reads.pilot.Career().GMissionTargetName;
    companion.GPlayerNation = reads.shell.Shell().GPlayerNation;
    companion.GPlayerFormationType = settings.Vars().GPlayerFormationType;
    if (reads.startup.Startup().GFormationOffsetScaleA > 0)
      companion.GFormationOffsetScaleA = reads.startup.Startup().GFormationOffsetScaleA;
    if (reads.startup.Startup().GFormationOffsetScaleB > 0)
      companion.GFormationOffsetScaleB = reads.startup.Startup().GFormationOffsetScaleB;
    missiongen::WriteCompanionFlight(ctx, f, companion, route, companionServices, coursePoints);
  };

  missiongen::MissionFlightWriters writers = extras.aiWriters;
  writers.MissionPlayerFlight = [&](missiongen::MissionForm& f) {
    const missiongen::PlayerFlightResult result =
        missiongen::MissionPlayerFlight(ctx, writer, f, player, services, aiUnitCraft);
    values.GTargetFieldGAIFlight = result.GTargetFieldGAIFlight;
  };
  // A day that a player script fixes: the scripted flight writer in place of the player's flight.
  const missiongen::ScriptedFlightValues script = ScriptedFlightFromPlan(own, reads);
  missiongen::ScriptedFlightServices scriptServices;
  scriptServices.FriendlyAircraftData = [&](const std::string& craft) {
    world.FriendlyAircraftData(craft);
    return reads.world.GFriendlyCraftDataError == 0;
  };
  scriptServices.AroundHomeField = courses.AroundHomeField;
  scriptServices.AroundTarget = courses.AroundTarget;
  scriptServices.PatrolAnArea = [&](const LatLon& centre, double r) {
    return patrol(centre.Lat, centre.Lon, r);
  };

  writers.PlayerScriptedFlight = [&](missiongen::MissionForm& f) {
    const missiongen::PlayerFlightResult result =
        missiongen::PlayerScriptedFlight(ctx, writer, f, player, script, route, scriptServices, aiUnitCraft);
    values.GTargetFieldGAIFlight = result.GTargetFieldGAIFlight;
  };
  writers.AFlight = [&](missiongen::MissionForm& f) {
    missiongen::MissionAFlight(ctx, f, aFlight, route, services, courses, coursePoints, aiUnitCraft);
  };
  writers.TrainingCoursePoints = [&](double latOffset, double lonOffset) {
    return points(latOffset, lonOffset, false);
  };
  writers.NearestFront = [&planner](const std::string& lat, const std::string& lon) {
    return planner.NearestFrontPoint(lat, lon);
  };
  writers.FriendlyAircraftDeployed = &ledger.Friendly();
  writers.EnemyAircraftDeployed = &ledger.Enemy();

  // The AI builders place and measure flights around the briefing's Waypoint 1.
  worldForm.TakePlayerWaypoint(form.Course.Waypoint1Lat, form.Course.Waypoint1Lon);

  missiongen::RegionFilters ownFilters;
  missiongen::RegionFilters& filters = extras.aiFilters ? *extras.aiFilters : ownFilters;
  filters = {form.FriendlyFighterRegion, form.FriendlyBomberRegion, form.EnemyFighterRegion,
             form.EnemyBomberRegion};
  missiongen::CreateMissionFile(ctx, writer, mission, values, writers, filters, form.Course.Waypoint1Lat,
                                form.Course.Waypoint1Lon);
  form.FriendlyFighterRegion = filters.FriendlyFighterRegion;
  form.FriendlyBomberRegion = filters.FriendlyBomberRegion;
  form.EnemyFighterRegion = filters.EnemyFighterRegion;
  form.EnemyBomberRegion = filters.EnemyBomberRegion;
  if (distances.Failures() > 0) planner.NextEvent().Stop();
  distances.Report();
  if (reads.world.GNextEventAdvance == -1) return false;
  return missiongen::WriteMissionFile(ctx, writer, mission, missionsFolder);
}

}  // namespace drav::planner
