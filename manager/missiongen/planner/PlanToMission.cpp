#include "manager/missiongen/planner/PlanToMission.h"

#include <algorithm>
#include <array>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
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

int FlightCount(int16_t size) { return std::clamp<int>(size, 0, 16); }

}  // namespace

std::string NumericCampaignDate(const GlobalVars& g) {
  return CStr(g.GCampaignMonth) + "/" + CStr(g.GCampaignDay) + "/" + CStr(g.GCampaignYear);
}

missiongen::AssemblyValues AssemblyFromPlan(const GlobalVars& g, const BriefPlanForm& form,
                                            shell::WorkshopSettings& settings) {
  missiongen::AssemblyValues a;
  const LatLon home{g.GCoordLat, g.GCoordLon};
  const LatLon target{g.GTargetLat, g.GTargetLon};
  const LatLon waypoint1{form.Course.Waypoint1Lat, form.Course.Waypoint1Lon};
  a.Head.GCampaignDateText = g.GCampaignDateText;
  a.Head.GCampaignHour = g.GCampaignHour;
  a.Head.GCampaignMinute = g.GCampaignMinute;
  a.Head.GPlayerNation = g.GPlayerNation;
  a.Head.GPlayerSquadron = g.GPlayerSquadron;
  a.Head.GMissionType = g.GMissionType;
  a.Head.MissiondetailCaption = form.MissiondetailCaption;
  a.Head.PlayerDirective = form.PlayerDirective;
  a.Head.GPlayerCraftSimName = g.GPlayerCraftSimName;
  a.Head.GHomeAirbaseID = g.GHomeAirbaseID;
  a.Head.GCampaignDateNumeric = NumericCampaignDate(g);

  a.Facilities.GPlayerNation = g.GPlayerNation;
  a.Facilities.GAllegiance = g.world::WorldVars::GAllegiance;
  a.Facilities.GMissionType = g.GMissionType;
  a.Facilities.TargetTerritory = form.TargetTerritory;
  a.Facilities.HomeField1 = home;
  a.Facilities.HomeField2 = {g.GFieldSpawn3Lat, g.GFieldSpawn3Lon};
  a.Facilities.HomeField3 = {g.GFieldSpawn2Lat, g.GFieldSpawn2Lon};
  a.Facilities.Waypoint1 = waypoint1;
  a.Facilities.Target = target;

  a.FrontLine.TargetTerritory = form.TargetTerritory;
  a.FrontLine.GTargetLat = g.GTargetLat;
  a.FrontLine.GTargetLon = g.GTargetLon;
  a.FrontLine.EscortAttachLat = form.Course.EscortAttach.Lat;
  a.FrontLine.EscortAttachLon = form.Course.EscortAttach.Lon;
  a.FrontLine.PlayerFlightEscorts = form.PlayerFlightEscorts;
  a.FrontLine.PlayerEscorted = form.PlayerEscorted;
  a.FrontLine.NoMissionTarget = form.NoMissionTarget;
  a.FrontLine.GSquadronSecondType = g.GSquadronSecondType;
  a.FrontLine.GFrontDistanceMiles = g.GFrontDistanceMiles;
  a.FrontLine.GFrontNearMiles = g.GFrontNearMiles;
  a.FrontLine.GScrambleRangeMiles = g.GScrambleRangeMiles;

  a.Activity.GFriendlyAirActivity = g.GFriendlyAirActivity;
  a.Activity.GEnemyAirActivity = g.GEnemyAirActivity;
  a.Activity.GCampaignAirDensity = g.GCampaignAirDensity;
  a.Activity.GWeatherAirFactor = g.GWeatherAirActivity;
  a.Activity.GSeason = g.GSeason;
  a.Activity.GAirwarName = g.GAirwarName;

  a.GCampaignHour = g.GCampaignHour;
  a.GPilotInTraining = g.GPilotInTraining;
  a.GPlayerScriptActive = g.GScriptFlightSizes;
  a.GAIScriptActive = g.GAIScriptActive;
  a.GFlightAFlies = g.GFlightAFlies;
  a.GMissionType = g.GMissionType;
  a.GMissionCategory = g.GMissionCategory;
  a.GSquadronSecondType = g.GSquadronSecondType;
  a.GPlayerRegion = g.GPlayerRegion;
  a.TargetRegion = form.TargetRegion;

  missiongen::TrainingFlightValues& t = a.Training;
  t.GMissionType = g.GMissionType;
  t.GTrainingObserverSeat = g.GTrainingObserverSeat;
  t.GPlayerCraftSimName = g.GPlayerCraftSimName;
  for (int k = 1; k <= std::clamp<int>(g.GFlightBPilotsNum, 0, 16); ++k)
    t.Trainers.push_back(
        {g.GFlightBFirstNames[k], g.GFlightBLastNames[k], g.GFlightBMorale[k], g.GFlightBFuelPct[k]});
  t.FlightSizeB = g.GFlightSize[1];
  t.GPlayerSkillLevel = g.GPlayerSkillLevel;
  t.GPlayerNation = g.GPlayerNation;
  t.GPlayerSquadron = g.GPlayerSquadron;
  t.GHomeField = g.GHomeField;
  t.GFriendlyFormationType = settings.Vars().GFriendlyFormationType;
  t.GFormationOffsetScaleA = g.GFormationOffsetScaleA;
  t.GMissionStartWaypoint = g.GMissionStartWaypoint;
  t.FlightStart = {g.GFlightStartLat, g.GFlightStartLon};
  t.HomeField = home;
  t.Target = target;
  return a;
}

missiongen::PlayerFlightValues PlayerFlightFromPlan(const GlobalVars& g, const BriefPlanForm& form,
                                                    shell::WorkshopSettings& settings) {
  missiongen::PlayerFlightValues p;
  p.GPlayerNation = g.GPlayerNation;
  p.GPlayerSquadron = g.GPlayerSquadron;
  p.GHomeField = g.GHomeField;
  p.GPlayerFormationType = settings.Vars().GPlayerFormationType;
  p.GFlightBCanBomb = g.GFlightBCanBomb;
  if (g.GFormationOffsetScaleA > 0) p.GFormationOffsetScaleA = g.GFormationOffsetScaleA;
  if (g.GFormationOffsetScaleB > 0) p.GFormationOffsetScaleB = g.GFormationOffsetScaleB;
  p.PlayerDirective = form.PlayerDirective;
  p.GPlayerCraft = g.GPlayerCraft;
  p.GPlayerCraftSimName = g.GPlayerCraftSimName;
  p.GPlayerCraftCruiseSpeed = g.GPlayerCraftCruiseSpeed;
  p.GPlayerLoadout = g.GPlayerLoadout;
  p.GCarryNotebook = g.GCarryNotebook;
  p.GPlayerSkillLevel = g.GPlayerSkillLevel;
  p.GFlightFuelPct = g.GFlightFuelPct;
  p.GFlightAmmoPct = g.GFlightAmmoPct;
  p.GPlayerRankNum = g.GPlayerRankNum;
  p.GPlayerInRank = g.GPlayerInRank;
  p.GPlayerNeverLeads = g.GPlayerNeverLeads;
  p.GMissionType = g.GMissionType;
  p.GMissionCategory = g.GMissionCategory;
  p.GPlayerRole = g.GPlayerRole;
  p.TargetType1 = form.TargetType1;
  p.PlayerFlightEscorts = form.PlayerFlightEscorts;
  for (int k = 1; k <= FlightCount(g.GFlightSize[1]); ++k) {
    if (g.GFlightBFirstNames[k].empty() && g.GFlightBLastNames[k].empty()) continue;
    p.FlightB.push_back({g.GFlightBFirstNames[k], g.GFlightBLastNames[k], g.GFlightBSkill[k],
                         g.GFlightBMorale[k], g.GFlightBFuelPct[k], g.GFlightBAmmoPct[k],
                         g.GFlightLoadouts[k], g.GFlightBRankNum[k], g.GFlightBCraftModel[k],
                         g.GFlightBIsAce[k]});
  }
  p.GFlightBAces = g.GFlightBAcesNum;
  p.GFlightBAIPilots = g.GFlightBPilotsNum;
  p.GPlayerSlotNote = g.GPlayerSlotNote;
  for (std::size_t s = 1; s < p.GSquadronStateRecord.size() && s < g.GSquadronStateRecord.size(); ++s)
    p.GSquadronStateRecord[s] = g.GSquadronStateRecord[s];
  p.GTargetAlt = g.GTargetAlt;
  p.GWaypoint1Alt = g.GWaypoint1Alt;
  p.GCircleUpAlt = g.GCircleUpAlt;
  return p;
}

missiongen::PlayerRouteValues PlayerRouteFromPlan(const GlobalVars& g, const BriefPlanForm& form) {
  missiongen::PlayerRouteValues r;
  const missiongen::CourseForm& c = form.Course;
  r.HomeField = {g.GCoordLat, g.GCoordLon};
  r.Waypoint1 = {c.Waypoint1Lat, c.Waypoint1Lon};
  r.Target = {g.GTargetLat, g.GTargetLon};
  r.FrontPoint = {form.FrontPointLat, form.FrontPointLon};
  r.CircleUp = {c.CircleUp.Lat, c.CircleUp.Lon};
  r.CircleDown = {c.CircleDown.Lat, c.CircleDown.Lon};
  r.EscortAttach = {c.EscortAttach.Lat, c.EscortAttach.Lon};
  r.EscortWaypoint2 = {c.EscortWaypoint2.Lat, c.EscortWaypoint2.Lon};
  r.EscortDetach = {c.EscortDetach.Lat, c.EscortDetach.Lon};
  r.NoteDrop = {g.GNoteDropLat, g.GNoteDropLon};
  r.TransferField = {form.TransferFieldLat, form.TransferFieldLon};
  r.TransferField2 = r.TransferField;
  r.MissionAltitude = form.MissionAltitude;
  r.Waypoint1Alt = g.GWaypoint1Alt;
  r.CircleUpAlt = g.GCircleUpAlt;
  r.GCircleDownAlt = g.GCircleDownAlt;
  r.GEscortAttachAlt = g.GEscortAttachAlt;
  r.GEscortDetachAlt = g.GEscortDetachAlt;
  if (!g.GMissionStartWaypoint.empty()) r.GMissionStartWaypoint = g.GMissionStartWaypoint;
  r.GPlayerCraftCruiseSpeed = r.GEscortSpeed = g.GPlayerCraftCruiseSpeed;
  r.GNoAirStart = g.GNoAirStart;
  r.GSquadronTransferring = g.GSquadronMoving;
  r.NoMissionTarget = form.NoMissionTarget;
  r.PlayerFlightEscorts = form.PlayerFlightEscorts;
  r.GFlightAEscortsPlayer = g.GFlightAEscortsB;
  r.GPoorWeatherPlayerFlight = g.GPoorWeatherPlayerFlight;
  r.GPlayerCraftGroundAttack = g.GPlayerCraftGroundAttack;
  r.GFlightBCanBomb = g.GFlightBCanBomb;
  r.GMissionRouteStyle = g.GMissionRouteStyle;
  r.GMissionRouteEnd = g.GMissionRouteEnd;
  r.GSquadMaxRangeMiles = g.GSquadMaxRangeMiles;
  r.GLoiterMinutes = g.GLoiterMinutes;
  r.GPlayerRole = g.GPlayerRole;
  r.GCraftSeats = g.GCraftSeats;
  r.GMissionType = g.GMissionType;
  r.TargetRegion = form.TargetRegion;
  r.GSquadMissionsFileType = g.GSquadMissionsFileType;
  r.GSquadronSecondType = g.GSquadronSecondType;
  r.MissionTargetId = form.MissionTargetId;
  r.GMissionTargetName = g.GMissionTargetName;
  r.GAIScriptActive = g.GAIScriptActive;
  r.GAIScriptAltitude = g.GAIScriptAltitude;
  r.GPlayerCraftAltitudeMetres = g.GPlayerCraftAltitudeMetres;
  r.GFlightsPlanned = g.GFlightsPlanned;
  if (g.GAIRouteOffset > 0) r.GAIRouteOffset = g.GAIRouteOffset;
  return r;
}

missiongen::AFlightValues AFlightFromPlan(const GlobalVars& g, const BriefPlanForm& form,
                                          shell::WorkshopSettings& settings) {
  missiongen::AFlightValues a;
  if (g.GFlightAFlies == -1) {
    for (int k = 1; k <= FlightCount(g.GFlightSize[0]); ++k) {
      a.FlightA.push_back({g.GFlightAFirstNames[k], g.GFlightALastNames[k], g.GFlightASkill[k],
                           g.GFlightAMorale[k], g.GFlightAFuelPct[k], g.GFlightAAmmoPct[k],
                           g.GFlightAPayload[k], g.GFlightACraftModel[k], g.GFlightAIsAce[k]});
    }
  }
  a.GPlayerCraft = g.GPlayerCraft;
  a.GPlayerNation = g.GPlayerNation;
  a.GPlayerSquadron = g.GPlayerSquadron;
  a.GHomeField = g.GHomeField;
  a.GFriendlyFormationType = settings.Vars().GFriendlyFormationType;
  if (g.GFormationOffsetScaleA > 0) a.GFormationOffsetScaleA = g.GFormationOffsetScaleA;
  if (g.GFormationOffsetScaleB > 0) a.GFormationOffsetScaleB = g.GFormationOffsetScaleB;
  a.GFlightACanBomb = g.GFlightACanBomb;
  a.GFriendlySquadDistance = g.GFriendlySquadDistance;
  a.GMissionCategory = g.GMissionCategory;
  a.PlayerDirective = form.PlayerDirective;
  a.FlightStart = {g.GFlightStartLat, g.GFlightStartLon};
  a.GCraftSeatsOther = g.GFlightASeats;
  a.GAFlightAttacks = g.GFlightAAssists;
  a.GAFlightCanDogfight = g.GFlightACanDogfight;
  a.GHomeDefenceSquadron = g.GSquadronDefence;
  a.GAFlightHomeDefenceBombing = g.GHomeDefenceMixedFlights;
  a.GPlayerRegion = g.GPlayerRegion;
  return a;
}

bool WritePlannedMission(AppContext& ctx, MissionPlanner& planner, BriefPlanForm& form,
                         shell::WorkshopSettings& settings, world::MissionWorld& world,
                         world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger,
                         const PlannedMissionExtras& extras, missiongen::MissionForm& mission,
                         const std::string& missionsFolder) {
  const GlobalVars& g = ctx.g;
  // The world's own slot pick that the writer's hooks run fills the world's own state.
  world::WorldVars& worldVars = ctx.g;
  world::PlannedTargetHandOver target(ctx.g);
  // A plan that failed (already told) is not written: its values are not a mission.
  if (g.GNextEventAdvance == -1) return false;
  // The writer measures from the plan's texts again: a damaged one is told once.
  records::DistanceFailureRun distances(ctx);
  missiongen::AssemblyValues values = AssemblyFromPlan(g, form, settings);
  values.Head.GWeatherFileName = extras.weatherFileName;
  missiongen::PlayerFlightValues player = PlayerFlightFromPlan(g, form, settings);
  player.GWingmanFuelPct = extras.wingmanFuelPct;
  player.GWingmanAmmoPct = extras.wingmanAmmoPct;
  const missiongen::AFlightValues aFlight = AFlightFromPlan(g, form, settings);
  missiongen::PlayerRouteValues route = PlayerRouteFromPlan(g, form);

  // The world's course points around a reference, for the radius r.
  auto points = [&](double latOffset, double lonOffset, bool aroundTarget) {
    worldForm.CourseLatDelta = latOffset;
    worldForm.CourseLonDelta = lonOffset;
    aroundTarget ? world.CoursePointsAroundTarget() : world.CoursePointsAroundHomeField();
    return std::array<LatLon, 3>{LatLon{worldForm.CoursePoint1Lat, worldForm.CoursePoint1Lon},
                                 LatLon{worldForm.CoursePoint2Lat, worldForm.CoursePoint2Lon},
                                 LatLon{worldForm.CoursePoint3Lat, worldForm.CoursePoint3Lon}};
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
    worldForm.CourseLatDelta = r;
    worldForm.CourseLonDelta = -r;
    worldForm.CoursePoint1Lat.clear();
    world.PatrolAnArea(lat, lon);
    if (worldForm.CoursePoint1Lat.empty()) return std::nullopt;
    return std::array<LatLon, 3>{LatLon{worldForm.CoursePoint1Lat, worldForm.CoursePoint1Lon},
                                 LatLon{worldForm.CoursePoint2Lat, worldForm.CoursePoint2Lon},
                                 LatLon{worldForm.CoursePoint3Lat, worldForm.CoursePoint3Lon}};
  };
  courses.PatrolAnArea = [&](double r) { return patrol(g.GTargetLat, g.GTargetLon, r); };

  std::array<LatLon, 3> coursePoints{};
  std::string aiUnitCraft;

  missiongen::PlayerFlightServices services;
  // The entry, then the skins its flags ask for: the player's own choice, the squadron's skin.
  services.AddPlayerFlightCraft = [&](const std::string& model, const std::string& baseModel, int16_t custom,
                                      int16_t squad, const std::string& kind, const std::string& skinWord) {
    if (!ledger.AddFriendlyDeployedCraft(model, g.GPlayerSquadron, kind, skinWord)) return;
    if (!extras.copyPlayerSquadSkin) return;
    if (custom == -1) extras.copyPlayerSquadSkin(model, baseModel, -1);
    if (squad == -1) extras.copyPlayerSquadSkin(model, baseModel, 0);
  };
  services.CopyPlayerSquadSkin = extras.copyPlayerSquadSkin;
  services.CopyPlayerFlightAceSkin = extras.copyPlayerFlightAceSkin;
  services.CopyAFlightAceSkin = extras.copyAFlightAceSkin;
  services.PickPlayerFlightAceSlot = [&](const std::string& baseModel) {
    ledger.PickPlayerFlightAceSlot(worldVars, baseModel);
    return g.GSkinSlot;
  };
  services.WriteRoute = [&](missiongen::FlightBlock& block, missiongen::MissionForm& f) {
    missiongen::WritePlayerRoute(block, f, route, courses, coursePoints, ctx.random);
  };
  // The companion flight of an escort pairing: the partner's flight as the pairing found it, its
  // machine's speed, ceiling and bomb loadout from the aircraft records.
  missiongen::CompanionServices companionServices;
  companionServices.AroundHomeField = courses.AroundHomeField;
  if (extras.copyAISquadSkin)
    companionServices.CopyFriendlySquadSkin = [&] { extras.copyAISquadSkin(false, ledger.Friendly()); };
  companionServices.PatrolAnArea = [&](const LatLon& centre, double r) {
    return patrol(centre.Lat, centre.Lon, r);
  };
  services.WriteCompanionFlight = [&](missiongen::MissionForm& f) {
    missiongen::CompanionValues companion = form.Companion;
    world.FriendlyAircraftData(companion.GAIFlightCraft);
    companion.GAICruiseSpeed = g.GAICruiseSpeed;
    companion.GAIAltitudeMetres = g.GAIAltitudeMetres;
    companion.GAICraftLoadoutA = g.GAICraftLoadoutA;
    companion.AITargetName = g.GMissionTargetName;
    companion.GPlayerNation = g.GPlayerNation;
    companion.GPlayerFormationType = settings.Vars().GPlayerFormationType;
    if (g.GFormationOffsetScaleA > 0) companion.GFormationOffsetScaleA = g.GFormationOffsetScaleA;
    if (g.GFormationOffsetScaleB > 0) companion.GFormationOffsetScaleB = g.GFormationOffsetScaleB;
    missiongen::WriteCompanionFlight(ctx, f, companion, route, companionServices, coursePoints);
  };

  missiongen::MissionFlightWriters writers = extras.aiWriters;
  writers.MissionPlayerFlight = [&](missiongen::MissionForm& f) {
    const missiongen::PlayerFlightResult result =
        missiongen::MissionPlayerFlight(ctx, f, player, services, aiUnitCraft);
    values.GTargetFieldGAIFlight = result.GTargetFieldGAIFlight;
  };
  // A day that a player script fixes: the scripted flight writer in place of the player's flight.
  missiongen::ScriptedFlightValues script;
  script.GPlayerCraftLoadoutA = g.GPlayerCraftLoadoutA;
  script.GRegionMinAltitude = g.GRegionMinAltitude;
  missiongen::ScriptedFlightServices scriptServices;
  scriptServices.FriendlyAircraftData = [&](const std::string& craft) {
    world.FriendlyAircraftData(craft);
    return g.GFriendlyCraftDataError == 0;
  };
  scriptServices.AroundHomeField = courses.AroundHomeField;
  scriptServices.AroundTarget = courses.AroundTarget;
  scriptServices.PatrolAnArea = [&](const LatLon& centre, double r) {
    return patrol(centre.Lat, centre.Lon, r);
  };

  writers.PlayerScriptedFlight = [&](missiongen::MissionForm& f) {
    const missiongen::PlayerFlightResult result =
        missiongen::PlayerScriptedFlight(ctx, f, player, script, route, scriptServices, aiUnitCraft);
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
  worldForm.PlayerWaypointLat = form.Course.Waypoint1Lat;
  worldForm.PlayerWaypointLon = form.Course.Waypoint1Lon;

  missiongen::RegionFilters ownFilters;
  missiongen::RegionFilters& filters = extras.aiFilters ? *extras.aiFilters : ownFilters;
  filters = {form.FriendlyFighterRegion, form.FriendlyBomberRegion, form.EnemyFighterRegion,
             form.EnemyBomberRegion};
  missiongen::CreateMissionFile(ctx, mission, values, writers, filters, form.Course.Waypoint1Lat,
                                form.Course.Waypoint1Lon);
  form.FriendlyFighterRegion = filters.FriendlyFighterRegion;
  form.FriendlyBomberRegion = filters.FriendlyBomberRegion;
  form.EnemyFighterRegion = filters.EnemyFighterRegion;
  form.EnemyBomberRegion = filters.EnemyBomberRegion;
  if (distances.Failures() > 0) world::NextEventStop(ctx.g).Stop();
  distances.Report();
  if (g.GNextEventAdvance == -1) return false;
  return missiongen::WriteMissionFile(ctx, mission, missionsFolder);
}

}  // namespace drav::planner
