// The small tests the acts share (energy for a goRound, the climb against the opponent, whether a
// chandelle pays, an easy target) and the aiming of the guns at the opponent.
#include <cmath>

#include "simlib/ai/fight/Fight.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/MathUtil.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {
constexpr double kDeg = 57.29577951308232;
}  // namespace

bool TacticsA2ABase::CanGoRound() const {
  if (!own || !own->fd) return false;
  const FlightData& fd = *own->fd;
  const double speed = own->GetSpeed_mps();
  const double sigma = fd.sqrtDensityRatio * fd.sqrtDensityRatio;
  const double e = sigma * sigma * InterpClamped(speed, SlowSafeSpeed_mps(fd), FastSpeed_mps(fd), 0.0, 1.0) *
                   InterpClamped(own->GetVelocity_mps().y, -0.5 * speed, 0.0, 0.0, 1.0);
  return e > 0.4;
}

bool TacticsA2ABase::OutclimbsOpponent() const {
  if (!own || !own->fd || !opponent || !opponent->fd) return false;
  return RateOfClimb_met(*own->fd) > 1.05 * RateOfClimb_met(*opponent->fd);
}

bool TacticsA2ABase::ChandelleWorthwhile(bool belowTable) const {
  if (!own || !own->fd || !opponent || !opponent->fd) return false;
  const FlightData& fd = *own->fd;
  const double theirs = RateOfClimb_met(*opponent->fd);
  const double ours = RateOfClimb_met(fd) * WingHealth(fd) * (1.0 - SystemDamage_frac(fd, 4));
  const double ratio = theirs > 0.0 ? ours / theirs : 1.33;
  static const double heights[5] = {-100, -50, 0, 50, 200};
  static const double below[5] = {2, 1, 0, -1, -2}, above[5] = {-2, 0, 0, 1, 2};
  const double* score = belowTable ? below : above;
  const double h = geoNow.offset.y;
  double forHeight = h >= heights[4] ? score[4] : score[0];
  for (int i = 1; i < 5; ++i)
    if (h >= heights[i - 1] && h < heights[i])
      forHeight = InterpClamped(h, heights[i - 1], heights[i], score[i - 1], score[i]);
  return InterpClamped(own->GetAGL_met(), 50, 500, 2, 0) + InterpClamped(ratio, 0.75, 1.33, -1, 1) +
             forHeight >
         0.0;
}

bool TacticsA2ABase::OpponentEasyTarget() const {
  if (!opponent) return false;
  if (Aircraft::IsAirship(opponent) || (opponent->physPlane && opponent->physPlane->IsOnGround() != 0))
    return true;
  return TheLcgRand().RandomDbl(1.0, 2.0) * (1.0 - opponent->GetSpeed_mps() / CombatSpeed_mps()) > 1.0;
}

SteerDirection TacticsA2ABase::GunAimAngles(const Aircraft& ownAircraft,
                                            const Aircraft& opponentAircraft) const {
  const KdVec3 lead = opponentAircraft.GetPosition_met() +
                      opponentAircraft.GetVelocity_mps() * (geoNow.range_met / 800.0) -
                      ownAircraft.GetPosition_met();
  const KdVec3 b = ownAircraft.orientation.RotateByRows(lead);
  return SteerDirection::FromLocal(ownAircraft.orientation, std::atan2(b.y, std::hypot(b.x, b.z)) * kDeg,
                                   std::atan2(b.x, b.z) * kDeg);
}

void TacticsA2ABase::DeflectionAim(const Aircraft& ownAircraft, const Aircraft& /*opponentAircraft*/,
                                   const KdVec3& aimBase, const KdVec3& offset, double /*lead_secs*/,
                                   double& pitchError_deg, double& heading_deg) const {
  const KdVec3 d = aimBase + offset - ownAircraft.GetPosition_met();
  const KdVec3 b = ownAircraft.orientation.RotateByRows(d);
  pitchError_deg = std::atan2(b.y, std::hypot(b.x, b.z)) * kDeg;
  heading_deg = std::atan2(d.x, d.z) * kDeg;
}

SteerDirection TacticsA2ABase::AimDirection(double /*lead_secs*/) const {
  return own && opponent ? GunAimAngles(*own, *opponent) : SteerDirection();
}

SteerDirection TacticsA2ABase::BlendTowardGuns(const SteerDirection& direction) const { return direction; }

double TacticsA2ABase::StallSafeElevation_deg(double /*height_met*/) const { return 90.0; }

bool TacticsA2ABase::SwitchToPursuitWithLead() {
  if (!AttemptMvrSwitch(Maneuver(MVR_PURSUIT))) return false;
  maneuver->SetLead_secs(pursueLead_secs);
  return true;
}

}  // namespace vrt
