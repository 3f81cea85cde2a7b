// What the manoeuvres' sources share: small readings of the own aircraft, the steering toward a
// side, the step's time limit, and the flight's forms that fly the fight's own manoeuvres.
#pragma once

#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"

namespace vrt::mvr {

inline double Fast(const TacticsA2ABase& t) { return t.own->fd ? FastSpeed_mps(*t.own->fd) : 60.0; }
inline double Combat(const TacticsA2ABase& t) { return t.CombatSpeed_mps(); }
inline double Heading(const TacticsA2ABase& t) { return t.own->GetHeading_deg(); }
inline double Side(bool left) { return left ? -1.0 : 1.0; }

// The opponent's position ahead by the time a round needs to reach it.
inline KdVec3 LeadPoint(const TacticsA2ABase& t) {
  const double lead = t.geoNow.range_met / 800.0;
  return t.opponent->GetPosition_met() + t.opponent->GetVelocity_mps() * lead;
}

// The loops' rate damping holds the nose back against a line of sight that turns (a target in a
// turn stayed 10 degrees and more off the nose and was never in the guns): each loop is told how
// fast the line to `point` turns in the own body axes, so that it damps only the difference.
inline void TrackLineOfSight(TacticsA2ABase& t, const KdVec3& point) {
  auto* p = dynamic_cast<FullAIPilot*>(t.pilot);
  if (!p || !p->autopilot) return;
  constexpr double kDt = 0.25, kDeg = 57.29577951308232, kMaxRate_dps = 30.0;
  const KdVec3 d = point - t.own->GetPosition_met();
  const KdVec3 ahead = d + (t.opponent->GetVelocity_mps() - t.own->GetVelocity_mps()) * kDt;
  const KdVec3 b0 = t.own->orientation.RotateByRows(d), b1 = t.own->orientation.RotateByRows(ahead);
  const auto elevation = [](const KdVec3& b) { return std::atan2(b.y, std::hypot(b.x, b.z)); };
  const double azimuthRate = WrapAngle180((std::atan2(b1.x, b1.z) - std::atan2(b0.x, b0.z)) * kDeg) / kDt;
  const double elevationRate = (elevation(b1) - elevation(b0)) * kDeg / kDt;
  // A positive body yaw rate turns the nose right; a positive pitch rate puts it down.
  p->autopilot->heading.rateFeedForward_dps = -Clamp(-kMaxRate_dps, kMaxRate_dps, azimuthRate);
  p->autopilot->pitchLoop.rateFeedForward_dps = Clamp(-kMaxRate_dps, kMaxRate_dps, elevationRate);
}

// The pitch of a level turn: the fight's height, or the height the turn began at when higher, so
// that turn after turn does not spiral the fight down.
inline double HoldPitch(const TacticsA2ABase& t, const ManeuverBase& m) {
  return CalcPitchToAltitude_deg(std::fmax(m.startAltitude_met, t.fightAltitude_met), *t.own->fd);
}

// A turn ends once the opponent comes within 20 degrees of the nose, inside firing range.
inline bool OpponentInFront(const TacticsA2ABase& t, const ManeuverBase& m) {
  return t.opponent && m.elapsed_secs > 1.0 && std::fabs(t.geoNow.azimuth_deg) < 20.0 &&
         t.geoNow.range_met < t.fireRange_met;
}

// The pull-up off the ground holds the controls: the manoeuvres stand back while it does.
inline bool PullingUp(const TacticsA2ABase& t) {
  const auto* p = dynamic_cast<const FullAIPilot*>(t.pilot);
  return p && p->groundAvoidance.danger == GroundAvoidance::kPullingUp;
}

inline bool TimedOut(ManeuverBase& m) {
  m.elapsed_secs += kWorldStep;
  return m.elapsed_secs > m.maxTime_secs;
}

inline void Begin(ManeuverBase& m, TacticsA2ABase& t, bool left, double maxTime) {
  m.turnLeft = left;
  m.elapsed_secs = 0.0;
  m.maxTime_secs = maxTime;
  m.state = 0;
  m.startHeading_deg = Heading(t);
  m.startAltitude_met = t.own->GetAltitude_met();
}

// A turn to the side: the heading 90 degrees round from now keeps the heading loop turning hard.
inline void TurnToSide(TacticsA2ABase& t, bool left, double pitch_deg, double speed_mps) {
  t.SteerAlong(pitch_deg, WrapAngle360(Heading(t) + 90.0 * Side(left)), speed_mps);
}

// A flight's form: the fight's own instance of the manoeuvre flies for the flight's leader, so
// that a member splitting off can take over its state.
class Forwarded : public ManeuverBase {
 public:
  Forwarded(int32_t code, int32_t inner, const char* className)
      : ManeuverBase(code), inner_(inner), className_(className) {}
  KdString StateText() const override { return last_ ? last_->StateText() : ManeuverName(code); }
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    last_ = Leader(t, "InitMvr") ? t.Maneuver(inner_) : nullptr;
    return last_ && last_->InitMvr(t, left);
  }
  bool Perform(TacticsA2ABase& t) override {
    last_ = Leader(t, "Perform") ? t.Maneuver(inner_) : nullptr;
    return last_ && last_->Perform(t);
  }

 protected:
  // The flight's leader flies it; without one the flight has nobody to fly it.
  bool Leader(const TacticsA2ABase& t, const char* step) const {
    if (t.own) return true;
    MissionLog().Error(KdString(className_) + "::" + step + ": a2af->aif->ac_leader is NULL");
    return false;
  }

 private:
  int32_t inner_;
  const char* className_;
  ManeuverBase* last_ = nullptr;
};

}  // namespace vrt::mvr
