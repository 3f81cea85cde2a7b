// The defence of an aircraft with a rear gunner against an attacker astern: it turns and banks so
// that the gunner bears, holds its height at full speed, levels off once the threat has gone and
// forms up again; and the pilot's tail-gunner search that starts it.
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/FightInternal.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

using fightlib::Clock;
using fightlib::Id;

namespace {

constexpr double kDeg = 57.29577951308232;

FullAIPilot* Full(AIPilot* p) { return dynamic_cast<FullAIPilot*>(p); }

double RollLimitSetting() {
  const double limit = SimulationXML().weapons.trainableGunRollLimit_deg;
  return limit == kUnsetDouble ? 30.0 : limit;
}

}  // namespace

TacticsA2AD::TacticsA2AD(AIPilot* owner) : TacticsA2ABase(owner, TACS_A2AD) { own = ac; }

int32_t TacticsA2AD::CheckThreat() {
  own = ac;
  double gunRange = 0.0;
  WorldObject* target = ac && ac->gunManager ? ac->gunManager->RearGunTarget(gunRange) : nullptr;
  hasGun = gunRange > 0.0;
  if (!hasGun) return 1;
  opponent = static_cast<Aircraft*>(CAST::isaAircraft(target));
  if (!opponent || opponent->IsOutOfAction()) return 2;
  if (1.5 * gunRange < ac->GetPosition_met().DistanceTo(opponent->GetPosition_met())) return 3;
  UpdateGeometry(false);
  if (std::fabs(geoNow.azimuth_deg) < 135.0) return 4;
  if (geoNow.depression_deg > 15.0) return 5;
  if (geoNow.depression_deg < -60.0) return 6;
  return 0;
}

void TacticsA2AD::InitA2AD() {
  KdString line;
  line.Format("\t%f\t%s\t%s\tInitA2AD", Clock(), Id(*ac).CStr(), ac->name.c_str());
  MissionLog().Write(line.CStr());
  if (ac->fd && ac->fd->playerHasControls == 0) SetFlightModelRealism(*ac->fd, 0);
  stopOrdered = false;
  opponent = nullptr;
  turnSide = 0;
  mode = kDefend;
  defenceAltitude_met = ac->GetAltitude_met();
  defenceBank_deg = RollLimitSetting();
  yawCommand = 0.0;
}

void TacticsA2AD::BeginLevelOff() {
  FullAIPilot* p = Full(pilot);
  p->autopilot->altitude.SetDesiredAltitude(defenceAltitude_met, 0.5, 0.0);
  p->autopilot->rollLoop.SetDesiredRoll(0.0);
  p->autopilot->coordination.Engage(false);
  mode = kLevelOff;
  levelOffStart = Clock();
  KdString line;
  line.Format("\t%f\t%s\tA2AD level off\tthreat %d", Clock(), Id(*ac).CStr(), threat);
  MissionLog().Write(line.CStr());
}

void TacticsA2AD::Done() {
  AI_Formation* f = aif::Of(ac);
  if (!f || !f->ac_leader) MissionLog().Exception("TacticsA2AD::Done: ac->afr->aif->ac_leader is NULL");
  FullAIPilot* p = Full(pilot);
  p->SetOpponent(0);
  p->autopilot->rollLoop.SetDesiredRoll(0.0);
  p->autopilot->pitchLoop.SetDesiredPitch(0.0);
  LevelOffAfterAction(*p);
  FormUpAfterAction_Init(*p, true);
  mode = kFormUp;
}

void TacticsA2AD::Think() {
  FullAIPilot* p = Full(pilot);
  if (!p || !ac) return;
  own = ac;
  AP_ControllerSet& ap = *p->autopilot;
  if (mode == kFormUp) {
    if (FormUpAfterAction_Think(*p)) {
      AI_Formation* f = aif::Of(ac);
      if (f && onFlightStack && aif::TacsTop(*f) == TACS_A2AD)
        p->tactic = aif::TacsPop(*f, "A2AD_FORM_UP");
      else if (f && f->ac_leader == ac && !f->tacsStack.empty())
        // It left its flight meanwhile (or now leads it): it flies what its flight flies.
        p->tactic = aif::FlightTactic(*f, ac, aif::TacsTop(*f));
      else
        p->tactic = p->tacsFollower.get();
    }
    return;
  }
  if (mode == kLevelOff) {
    const AutopilotSetState& s = ac->fd->autopilotSet;
    const bool steady = std::fabs(s.apBank_deg) < 2.0 && std::fabs(s.apBankRate_dps) < 1.0 &&
                        std::fabs(ac->fd->beta_rad * kDeg) < 1.0 && std::fabs(ac->fd->betaRate * kDeg) < 0.5;
    if (Clock() - levelOffStart > 15.0 || steady) Done();
    return;
  }
  if (stopOrdered) return BeginLevelOff();
  threat = CheckThreat();
  if (threat != 0) return BeginLevelOff();
  p->SetOpponent(opponent->objectId);
  // The attacker's bearing off the nose decides the side, with a little hysteresis round dead
  // astern so that the turn does not flick from side to side.
  const double a = WrapAngle360(geoNow.azimuth_deg);
  const int32_t side =
      (a < 182.0 && turnSide == 1) || (a < 178.0 && turnSide == 2) || (a < 180.0 && turnSide == 0) ? 1 : 2;
  const double off = std::fabs(geoNow.azimuth_deg);
  yawCommand = Clamp(0.0, 22.5, (off - 135.0) / 45.0 * 22.5);
  ap.yaw.SetDesiredAzimuth(side == 1 ? yawCommand : -yawCommand, 1.0);
  if (side != turnSide) {
    defenceBank_deg = RollLimitSetting() * TheLcgRand().RandomDbl(0.7, 0.9);
    if (ac->unitTypeMask.low == 2 && ac->unitTypeMask.high == 0) defenceBank_deg *= 0.35;
    turnSide = side;
  }
  ap.rollLoop.SetDesiredRoll(side == 1 ? -defenceBank_deg : defenceBank_deg);
  ap.altitude.SetDesiredAltitude(defenceAltitude_met, 0.5, 0.0);
  ap.speed.SetDesiredSpeed(SpeedAtPercent_mps(*ac->fd, 100.0));
  p->collisionAvoidance.avoidMode = 3;
}

KdString TacticsA2AD::Name() const {
  if (mode == kFormUp) return "A2AD|formUp";
  if (mode == kLevelOff) return "A2AD|recover";
  static const char* const sides[] = {"N", "R", "L"};
  KdString tail;
  tail.Format("|%.1f|%.1f", yawCommand, defenceBank_deg);
  return KdString("A2AD|") + sides[turnSide >= 0 && turnSide <= 2 ? turnSide : 0] + (hasGun ? "" : "?") +
         tail;
}

KdString TacticsA2AD::FriendlyName() const {
  const KdString name = opponent ? KdString(" ") + UnitDisplayName(*opponent) : KdString("");
  switch (mode) {
    case kDefend:
      return KdString("Defending") + name;
    case kLevelOff:
      return KdString("Recovering") + name;
    case kFormUp:
      return "Forming up";
    default:
      return "Defending";
  }
}

void PutDefenceOnFlightStack(AI_Formation& f, TacticsA2AD& defence) {
  defence.onFlightStack = true;
  const WeaponsRecord& w = SimulationXML().weapons;
  aif::TacsPush(f, TACS_A2AD, kWpMissing, "", kUnsetValue, w.A2STime == kUnsetDouble ? 0.0 : w.A2STime,
                w.A2SPasses == kUnsetInt ? 0 : w.A2SPasses, nullptr);
}

void SearchForStuff_TailGunner(FullAIPilot& pilot) {
  auto* defence = dynamic_cast<TacticsA2AD*>(pilot.tacsA2AD.get());
  Aircraft* own = pilot.aircraft;
  if (!defence || !own || !own->gunManager || own->IsOutOfAction() || !pilot.tactic) return;
  // A defence already flown, the ground phases (the searches' caller keeps the take-off until it
  // may manoeuvre), the end game and the player's own flying keep their tactic; a fight gives way
  // to the gunner's defence against an attacker astern.
  switch (pilot.tactic->code) {
    case TACS_A2AD:
    case TACS_TAKEOFF:
    case TACS_LAND:
    case TACS_END_GAME:
      return;
    default:
      break;
  }
  if (own->fd && own->fd->playerHasControls) return;
  AI_Formation* f = aif::Of(own);
  if (!f || IsFlyingWithFriend(pilot) || defence->CheckThreat() != 0) return;
  defence->onFlightStack = false;
  if (f->ac_leader == own) PutDefenceOnFlightStack(*f, *defence);
  defence->InitA2AD();
  pilot.tactic = defence;
}

}  // namespace vrt
