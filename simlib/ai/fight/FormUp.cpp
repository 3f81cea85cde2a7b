// Back into the flight after an aircraft's own fight: leaving the fight level and straight on,
// the choice of what comes next (back to the escort, the leader's form-up, a wingman's join-up or
// the fight going on) and the form-up's step.
#include <algorithm>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/FightInternal.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/GroundLevel.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/SharedRecords.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/Airfield.h"

namespace vrt {

using namespace fightlib;

namespace {

const AirWaypointRecord* TopWaypoint(AI_Formation& f) {
  return f.tacsStack.empty() ? nullptr : aif::TacsTopEntry(f).waypt;
}

// The leader's form-up: the waypoint's own mode, or for a waypoint without one the route for a
// level bomber (or with the build switch) and circling otherwise; circling without a waypoint.
int32_t LeaderFormUpMode(const Aircraft& leader, const AirWaypointRecord* w) {
  if (!w) return kFormUpCircular;
  if (w->formUpType != kFormUpMissing) return w->formUpType;
  if (AirfieldKindForAircraft(leader) == kAirfieldBomber) return kFormUpWaypoint;
  return GlobalBuildCfg().formUpAfterActionAlwaysUseWaypoint.IsTrue() ? kFormUpWaypoint : kFormUpCircular;
}

}  // namespace

void LevelOffAfterAction(FullAIPilot& pilot) {
  pilot.SetOpponent(0);
  Aircraft& own = *pilot.aircraft;
  if (!pilot.autopilot || !own.fd) return;
  GroundLevel ahead;
  ahead.UpdateForAircraft(own, 1.0);
  const AIRecord& ai = SimulationXML().ai;
  const double margin =
      Aircraft::IsAirship(&own) ? SettingOr(ai.MIN_AGL_airship_met, 75.0) : SettingOr(ai.MIN_AGL_met, 150.0);
  const double floor = ahead.Highest_met() + margin;
  AP_ControllerSet& ap = *pilot.autopilot;
  ap.altitude.SetDesiredAltitude(std::max(floor, own.GetAltitude_met()), 1.0, 0.0);
  ap.heading.SetDesiredAzimuth(0.0, 1.0, false, true);
  ap.speed.SetDesiredSpeed(FastSpeed_mps(*own.fd));
}

bool FormUpAfterAction_Init(FullAIPilot& pilot, bool neverContinue) {
  Aircraft* own = pilot.aircraft;
  AI_Formation* f = aif::Of(own);
  Aircraft* leader = f ? f->ac_leader : nullptr;
  if (!leader) MissionLog().Exception("AIPilot::FormUpAfterAction_Init: ac->afr->aif->ac_leader is NULL");
  KdString line;
  line.Format("\t%f\t%s\t%s\tFormUpAfterAction_Init", Clock(), Id(*own).CStr(), own->name.c_str());
  auto* joinUp = static_cast<TacticsJoinUp*>(pilot.tacsJoinUp.get());
  const auto join = [&](const KdVec3& point, const char* text) {
    MissionLog().Write((line + text).CStr());
    if (joinUp) joinUp->InitJoinUp(3, point, 600.0);
    return false;
  };
  const auto aboveLeader = [&]() { return leader->GetPosition_met() + KdVec3::FromXYZ(0, 300, 0); };
  const KdString ownTactic = aif::TacticsCodeToText(pilot.tactic ? pilot.tactic->code : TACS_NONE);
  if (leader == own) {
    // The leader is named by its object id: the same mission flown twice writes the same log.
    line += KdString("\twe are leader\tFormUpF\tac_leader\t") + Id(*leader);
    const size_t n = f->tacsStack.size();
    if (n > 1 && f->tacsStack[n - 1].code == TACS_A2A_F && f->tacsStack[n - 2].code == TACS_ESCORT) {
      MissionLog().Write((line + "\treturn directly to escort").CStr());
      pilot.tactic = aif::TacsPop(*f, "BackToEscort");
      return false;
    }
    MissionLog().Write(line.CStr());
    const int32_t mode = LeaderFormUpMode(*own, TopWaypoint(*f));
    switch (mode) {
      case kFormUpCircular:
        if (auto* formUpF = static_cast<TacticsFormUpF*>(f->tacticsFormUpF))
          formUpF->InitFormUpF(kFormUpCircular, own->GetPosition_met(), pilot.formUpAllowance_secs);
        break;
      case kFormUpWaypoint:
        break;
      default:
        // A mode no form-up after a fight flies (Linear): said, and the flight flies on along its
        // route, where the members join up, rather than the mission ending.
        MissionLog().Error(KdString("AIPilot::FormUpAfterAction_Init: unexpected FormUp type '") +
                           FormUpTypeToText(mode) + "'");
        break;
    }
    return false;
  }
  if (TacticsJoinUp::IsGoodLeader(*leader, *own)) return join(own->GetPosition_met(), "\thave good leader");
  const int32_t top = aif::TacsTop(*f);
  line += KdString("\tcant follow leader\t") + aif::TacticsCodeToText(top);
  switch (top) {
    case TACS_A2A:
      if (pilot.tactic && pilot.tactic->code == TACS_A2A) return join(own->GetPosition_met(), "\tInitJoinUp");
      if (!neverContinue) {
        MissionLog().Write((line + "\tmust continue").CStr());
        return true;
      }
      MissionLog().Write((line + "\tnever continue\t" + ownTactic).CStr());
      return false;
    case TACS_A2AD:
      return join(aboveLeader(), "\tInitJoinUp\tgoto higher alt");
    case TACS_A2S: {
      if (!neverContinue) {
        PayloadUser user = PayloadUserOf(*own);
        const auto mask = static_cast<int32_t>(WeaponMaskOfWaypointType(aif::TacsTopEntry(*f).wayptType));
        if (SelectWeaponOfType(user, mask)) {
          MissionLog().Write((line + "\tmust continue").CStr());
          return true;
        }
      } else {
        line += "\tnever continue\t" + ownTactic;
      }
      return join(aboveLeader(), "\tInitJoinUp\tgoto higher alt");
    }
    case TACS_LAND:
      MissionLog().Exception(line + ": TACS_LAND invalid at this time");
    case TACS_A2A_F:
    case TACS_ESCORT:
    case TACS_GO_HOME:
    case TACS_TAKEOFF:
    case TACS_TRANSIT_F:
      return join(own->GetPosition_met(), "\tInitJoinUp");
    default:
      MissionLog().Exception(line + ": " + aif::TacticsCodeToText(aif::TacticOf(leader)) +
                             " not a formation tactic");
  }
}

bool FormUpAfterAction_Think(FullAIPilot& pilot) {
  Aircraft* own = pilot.aircraft;
  AI_Formation* f = aif::Of(own);
  Aircraft* leader = f ? f->ac_leader : nullptr;
  if (!leader) MissionLog().Exception("AIPilot::FormUpAfterAction_Think: ac->afr->aif->ac_leader is NULL");
  if (leader != own) {
    if (pilot.tacsJoinUp) pilot.tacsJoinUp->Think();
    return false;
  }
  // The waypoint's own mode: one without a mode runs the form-up's step even when the start flew
  // on, and a form-up not started this time has its deadline behind it and ends within 15 s.
  const AirWaypointRecord* w = TopWaypoint(*f);
  if ((w ? w->formUpType : kFormUpCircular) == kFormUpWaypoint) return true;
  auto* formUpF = static_cast<TacticsFormUpF*>(f->tacticsFormUpF);
  if (!formUpF) return true;
  formUpF->Think();
  return formUpF->finished;
}

}  // namespace vrt
