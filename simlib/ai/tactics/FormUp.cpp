// The flight's form-up: the leader holds near a point, slowly, until its followers are in their
// slots or the time is up, and 15 s more.
#include <algorithm>
#include <cmath>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

void TacticsFormUpF::InitFormUpF(int32_t formUpMode, const KdVec3& formUpPoint, double duration_secs) {
  Aircraft* leader = flight->ac_leader;
  if (!leader) MissionLog().Exception("TacticsFormUpF::InitFormUpF: aif->ac_leader is NULL");
  const double now = TheObjectWorld().gameClock;
  mode = formUpMode;
  point = formUpPoint;
  formUpState = 1;
  finished = false;
  deadline_secs = now + duration_secs;
  followersExpected = 0;
  for (const auto& unit : flight->afr->units) {
    auto* a = static_cast<Aircraft*>(CAST::isaAircraft(TheObjectWorld().GetAircraftForRecord(*unit)));
    if (a && a != leader && aif::InPlay(*flight, a)) ++followersExpected;
  }
  if (mode == kFormUpLinear || mode == kFormUpWaypoint)
    InitTurnToPoint(*leader, point, FormUpSpeedPct(*leader), kUnsetValue, 1);
  else if (mode == kFormUpCircular)
    InitAtPoint(*leader, point, FormUpSpeedPct(*leader), deadline_secs, kUnsetValue, false, kUnsetValue, 1,
                kWpLoiter);
}

bool TacticsFormUpF::CheckAllFollowersInPosition() {
  if (!flight->ac_leader)
    MissionLog().Exception("TacticsFormUpF::CheckAllFollowersInPosition: aif->ac_leader is NULL");
  int32_t inPosition = 0;
  aif::CountFollowers(*flight, followersExpected, inPosition);
  return followersExpected == inPosition;
}

void TacticsFormUpF::Think() {
  Aircraft* leader = flight->ac_leader;
  if (!leader) MissionLog().Exception("TacticsFormUpF::Think: aif->ac_leader is NULL");
  if (followersExpected == 0) {
    finished = true;
    return;
  }
  FullAIPilot* pilot = aif::PilotOf(leader);
  const double now = TheObjectWorld().gameClock;
  if (formUpState == 1) {
    if (CheckAllFollowersInPosition()) {
      deadline_secs = now + 15.0;
      formUpState = 2;
    } else if (deadline_secs < now) {
      deadline_secs = now + 15.0;
      formUpState = 3;
    } else {
      if (pilot) {
        pilot->instructor.AddInstructorText("Wait for followers to form up");
        pilot->instructor.AddInstructorText("Steer gently at slow speed");
      }
      Step(*leader, false);
      return;
    }
  }
  if (deadline_secs < now) {
    finished = true;
    return;
  }
  if (pilot) {
    if (formUpState == 2) {
      pilot->instructor.AddInstructorText("Formation is complete");
    } else {
      pilot->instructor.AddInstructorText("Formation is incomplete");
      pilot->instructor.AddInstructorText("Proceed regardless");
    }
  }
  Step(*leader, false);
}

void FormUpTowardFlightWaypoint(AI_Formation& flight) {
  auto* w = static_cast<TacticsWaypoint*>(flight.tacticsWaypoint);
  auto* formUp = static_cast<TacticsFormUpF*>(flight.tacticsFormUpF);
  if (!w || !formUp) return;
  const double v = std::max(1.0, w->steer.speed_mps);
  const KdVec3 d = w->position - flight.ac_leader->GetPosition_met();
  formUp->InitFormUpF(kFormUpWaypoint, w->position, std::hypot(d.x, d.z) / v);
}

KdString TacticsFormUpF::FormUpStateText() const {
  KdString text;
  const double left = deadline_secs - TheObjectWorld().gameClock;
  switch (formUpState) {
    case 0:
      return "TacticsFormUpF|none";
    case 1:
      text.Format("FormUpF|waiting %.0f", left);
      return text;
    case 2:
      text.Format("FormUpF|complete %.0f", left);
      return text;
    case 3:
      text.Format("FormUpF|incomplete %.0f", left);
      return text;
    default:
      return "TacticsFormUpF|????";
  }
}

}  // namespace vrt
