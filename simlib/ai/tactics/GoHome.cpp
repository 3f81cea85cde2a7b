// A flight going home: to the field its leader took off from, else the nearest friendly field,
// else the nearest point of the front and on past it until a field turns up (over its own side,
// straight on away from the front); each destination a new waypoint at the end of the route,
// flown in the mode's speed and altitude. A leader whose wounds bleed goes down at the nearest
// friendly field, coming down on the way.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/Country.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrep.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kHomeRadius_met = 50000.0;

const char* ModeWord(int32_t mode) {
  switch (mode) {
    case 2:
      return "normal";
    case 3:
      return "avoid";
    case 4:
      return "run";
    case 5:
      return "climb";
    case 6:
      return "descend";
    default:
      return "normalFormUp";
  }
}

// A pilot whose wounds bleed lives only if he is soon down: home is then the nearest field, not
// the one he came from.
bool Bleeding(const Aircraft& aircraft) { return aircraft.fd && PilotBleeds(*aircraft.fd); }

AirfieldMgr* TakeoffFieldOf(Aircraft& aircraft) {
  if (Bleeding(aircraft)) return nullptr;
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  const auto& field = TheFlightLandingServices().takeoffField;
  return pilot && field ? field(*pilot) : nullptr;
}

AirfieldMgr* NearestField(Aircraft& aircraft, const char* label) {
  return FindAirfield(aircraft.countryIndex, aircraft.GetPosition_met(), kHomeRadius_met, label,
                      AirfieldKindForAircraft(aircraft));
}

// The mission's front-line point nearest the position; the position itself without a front line.
KdVec3 NearestFrontLinePoint(const KdVec3& position) {
  KdVec3 best = position;
  double bestDistance = DBL_MAX;
  for (const auto& point : GlobalMissionXML().xmiFrontLine) {
    const double d = std::hypot(point->position.x - position.x, point->position.z - position.z);
    if (d < bestDistance) {
      bestDistance = d;
      best = KdVec3{point->position.x, position.y, point->position.z, 0.0};
    }
  }
  return best;
}

// The horizontal direction from the nearest front-line point to an aircraft over its own side of
// the front: the way deeper into its own territory. False over the enemy's side, on neither, on
// the line itself or without a front line, where the front is still to be reached.
bool AwayFromFront(const Aircraft& aircraft, KdVec3& direction) {
  if (GlobalMissionXML().xmiFrontLine.empty()) return false;
  const KdVec3 here = aircraft.GetPosition_met();
  if (FrontLineSideAt(here) != GlobalCountryXML().AllianceIndexOfCountry(aircraft.countryIndex)) return false;
  direction = here - NearestFrontLinePoint(here);
  direction.y = 0.0;
  direction.w = 0.0;
  return direction.Normalize() > 0.0;
}

}  // namespace

KdString DestKindText(int32_t kind) {
  switch (kind) {
    case kGoHome:
      return "goHome";
    case kGoFriendly:
      return "goFriendly";
    case kGoFront:
      return "goFront";
    case kGoSunset:
      return "goSunset";
    default:
      return "????";
  }
}

KdVec3 GoHomeDestinationQuery(Aircraft& aircraft, int32_t mode, const char* label) {
  AirfieldMgr* field = mode == 2 || mode == 3 ? TakeoffFieldOf(aircraft) : nullptr;
  if (!field) field = NearestField(aircraft, (KdString(label) + "\tTacticsGoHome::DestinationQuery").CStr());
  if (field) return field->GetPosition_met();
  // Over its own side the front lies toward the enemy: home is further in, as far as a field may be.
  if (KdVec3 away; AwayFromFront(aircraft, away)) return aircraft.GetPosition_met() + away * kHomeRadius_met;
  return NearestFrontLinePoint(aircraft.GetPosition_met());
}

void TacticsGoHome::InitGoHome(int32_t newMode) {
  Aircraft* leader = aif->ac_leader;
  if (!leader) MissionLog().Exception("TacticsGoHome::InitGoHome: aif->ac_leader is NULL");
  FullAIPilot* pilot = aif::PilotOf(leader);
  if (pilot && pilot->aiFlies && leader->fd && TheAircraftServices().setFlightModelRealism)
    TheAircraftServices().setFlightModelRealism(*leader->fd, 0);
  KdString line;
  line.Format("\t%f\tTacticsGoHome::InitGoHome\t%s\t%s\t0x%08X", TheObjectWorld().gameClock,
              GoHomeModeToText(newMode).CStr(), aif::Label(*aif).CStr(),
              static_cast<unsigned>(leader->objectId));
  MissionLog().Write(line.CStr());
  InitState(newMode);
  CreateNewWaypoint();
}

void TacticsGoHome::InitState(int32_t newMode) {
  Aircraft* leader = aif->ac_leader;
  if (!leader) MissionLog().Exception("TacticsGoHome::InitState: aif->ac_leader is NULL");
  mode = newMode;
  destField = nullptr;
  if (mode == 2 || mode == 3) destField = TakeoffFieldOf(*leader);
  if (destField) {
    destKind = kGoHome;
    return;
  }
  destField = NearestField(*leader, "TacticsGoHome::InitState");
  if (destField) {
    destKind = kGoFriendly;
  } else if (KdVec3 away; AwayFromFront(*leader, away)) {
    // Already over friendly territory: on away from the front, searching for a field, rather than
    // back to the front and on over the enemy's side.
    destKind = kGoSunset;
    sunsetDir = away;
  } else {
    destKind = kGoFront;
  }
}

void TacticsGoHome::UpdateGoToSunset(AirWaypointRecord& waypoint) {
  waypoint.position = aif->ac_leader->GetPosition_met() + sunsetDir * 5000.0;
  waypoint.position.y = waypoint.alt_met;
  if (auto* w = static_cast<TacticsWaypoint*>(aif->tacticsWaypoint)) w->position = waypoint.position;
}

void TacticsGoHome::InitNewWaypoint(AirWaypointRecord& waypoint) {
  Aircraft& leader = *aif->ac_leader;
  const KdVec3 here = leader.GetPosition_met();
  if (destKind == kGoHome || destKind == kGoFriendly) {
    waypoint.type = kWpLanding;
    waypoint.position = destField->GetPosition_met();
  } else if (destKind == kGoFront) {
    waypoint.type = kWpLandAnywhere;
    waypoint.position = NearestFrontLinePoint(here);
  } else {
    waypoint.type = kWpTurn;
    waypoint.position = here + sunsetDir * 5000.0;
  }
  const double h = leader.GetAltitude_met();
  const double g = TerrainHeightAt_met(here);
  double pct = 75.0, alt = std::max(h, 1500.0);
  switch (mode) {
    case 3:
      pct = 100.0;
      break;
    case 4:
      pct = 150.0;
      alt = std::max(std::floor(g + 300.0), h - 100.0);
      break;
    case 5:
      pct = 100.0;
      alt = h + 1000.0;
      break;
    case 6:
      pct = 200.0;
      alt = std::max(std::floor(g + 300.0), h - 1000.0);
      break;
    default:
      break;
  }
  // A bleeding pilot never climbs on his way down: he comes down toward the field, steeply, to
  // the height of the run's floor, 300 m over the ground, so that his landing starts low.
  bleedingCourse = Bleeding(leader);
  if (bleedingCourse) alt = std::min(h, std::floor(g + 300.0));
  waypoint.speed_pct = pct;
  waypoint.position.y = alt;
  waypoint.alt_met = alt;
  waypoint.isWarpable = XmlBool{1, 0};
  waypoint.duration_secs = 0.0;
  waypoint.XMLID_target = "";
  waypoint.lat = KdVec3::LatitudeText(waypoint.position);
  waypoint.lon = KdVec3::LongitudeText(waypoint.position);
}

void TacticsGoHome::CreateNewWaypoint() {
  Aircraft* leader = aif->ac_leader;
  if (!leader) MissionLog().Exception("TacticsGoHome::CreateNewWaypoint: aif->ac_leader is NULL");
  auto waypoint = std::make_shared<AirWaypointRecord>();
  InitNewWaypoint(*waypoint);
  auto& route = aif->afr->route.waypoints;
  route.push_back(waypoint);
  const int32_t index = static_cast<int32_t>(route.size()) - 1;
  KdString line;
  line.Format("\t%f\t0x%08X\t%s\t%s\tnewWayptIx\t%d\tcurrWayptIx\t%d\troute.size\t%d",
              TheObjectWorld().gameClock, static_cast<unsigned>(leader->objectId),
              DestKindText(destKind).CStr(), ModeWord(mode), index, aif->wayptIx,
              static_cast<int>(route.size()));
  MissionLog().Write(line.CStr());
  auto* w = static_cast<TacticsWaypoint*>(aif->tacticsWaypoint);
  if (w) {
    w->InitFromRecord(*leader, *waypoint, mode >= 3 && mode <= 6 ? 1.0 : kUnsetValue, 1);
    // Minutes from death, he comes down steeply rather than at the cruise's gentle rate.
    if (bleedingCourse) w->descentRate_mps = kBleedingDescent_mps;
  }
  // The go-home tactic flies the flight's own waypoint record; the route's transit is set up for
  // the new index without starting the transit tactic.
  aif::InitNewTransit(*aif, index, false, true);
}

void TacticsGoHome::GoHomeNormalFormUp() {
  if (!aif->ac_leader) MissionLog().Exception("TacticsGoHome::GoHomeNormalFormUp: aif->ac_leader is NULL");
  FormUpTowardFlightWaypoint(*aif);
  mode = GO_HOME_NORMAL_FORM_UP;
}

void TacticsGoHome::CopyState(const TacticsGoHome& other) {
  destKind = other.destKind;
  mode = other.mode;
  bleedingCourse = other.bleedingCourse;
  sunsetDir = other.sunsetDir;
  destField = other.destField;
}

void TacticsGoHome::PITL_GoHome(const char* suffix) {
  Aircraft* leader = aif->ac_leader;
  if (!leader) MissionLog().Exception("TacticsGoHome::PITL_GoHome: aif->ac_leader is NULL");
  FullAIPilot* pilot = aif::PilotOf(leader);
  if (!pilot) return;
  KdString text;
  if (destKind == kGoHome)
    text = KdString("Return to ") + destField->GetName();
  else if (destKind == kGoFriendly)
    text = KdString("Fly to nearest ") + AirfieldKindName(AirfieldKindForAircraft(*leader)) + " - " +
           destField->GetName();
  else if (destKind == kGoFront)
    text = "Fly to friendly territory";
  else
    text = "Search for friendly airfield";
  pilot->instructor.AddInstructorText(text + suffix);
}

void TacticsGoHome::Think() {
  Aircraft* leader = aif->ac_leader;
  if (!leader) MissionLog().Exception("TacticsGoHome::Think: aif->ac_leader is NULL");
  FullAIPilot* pilot = aif::PilotOf(leader);
  if (!pilot) return;
  if (Aircraft::IsAirship(leader)) {
    ChecklistPilot p = ChecklistOf(*pilot);
    InstructStartEngines(p, true, true);
  }
  if (mode >= 1 && mode <= 3 && MoraleShouldContinue(*pilot) != AI_SC_CONTINUE) {
    AirFormationRecord* own = aif::LeaveFormation(*aif, leader, false);
    if (own && own->aiFormation && own->aiFormation != aif) {
      aif::InitGoHome(*own->aiFormation, GO_HOME_RUN);
      pilot->tactic = own->aiFormation->tacticsGoHome;
    }
    return;
  }
  if (mode == GO_HOME_NORMAL_FORM_UP) {
    auto* formUp = static_cast<TacticsFormUpF*>(aif->tacticsFormUpF);
    formUp->Think();
    if (formUp->finished) mode = GO_HOME_NORMAL;
    return;
  }
  static const char* const kSuffixes[] = {
      "", "", "", " - avoid enemy", " - run away", " - climb away", " - descend and run"};
  PITL_GoHome(mode >= 0 && mode <= 6 ? kSuffixes[mode] : "");
  auto* w = static_cast<TacticsWaypoint*>(aif->tacticsWaypoint);
  w->Step(*leader, true);
  auto& route = aif->afr->route.waypoints;
  if (w->done) {
    if (destKind == kGoFront) {
      // Straight on from the front, the way the flight came to it.
      KdVec3 axis = leader->orientation.Row(2);
      axis.y = 0.0;
      axis.w = 0.0;
      if (axis.Normalize() == 0.0) axis = KdVec3{0, 0, 1, 0};
      sunsetDir = axis;
      destKind = kGoSunset;
      CreateNewWaypoint();
    } else if (destKind == kGoHome || destKind == kGoFriendly) {
      aif::ArrivedAtWaypoint(*aif, false);
    }
    return;
  }
  // Wounded on the way to a field, he turns for the nearest one and comes down.
  if ((destKind == kGoHome || destKind == kGoFriendly) && !bleedingCourse && !route.empty() &&
      TheObjectWorld().ClockIsMultipleOf(10.0) && Bleeding(*leader)) {
    if (AirfieldMgr* nearest = NearestField(*leader, "TacticsGoHome::Think")) {
      destField = nearest;
      destKind = kGoFriendly;
      route.back()->position = leader->GetPosition_met();
      CreateNewWaypoint();
      return;
    }
  }
  if (destKind == kGoSunset && !route.empty()) {
    UpdateGoToSunset(*route.back());
    if (TheObjectWorld().ClockIsMultipleOf(10.0)) {
      destField = NearestField(*leader, "TacticsGoHome::Think");
      if (destField) {
        route.back()->position = leader->GetPosition_met();
        destKind = kGoFriendly;
        CreateNewWaypoint();
      }
    }
  }
}

KdString TacticsGoHome::Name() const { return DestKindText(destKind) + " " + ModeWord(mode); }

}  // namespace vrt
