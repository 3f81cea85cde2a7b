#include "simlib/worldobjects/Avoidance.h"

#include <algorithm>
#include <cmath>

#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/ExactMemo.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/Scenery.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kStillSpeed_mps = 0.0001;
constexpr double kOnGround = 0.25;
constexpr uint32_t kLevelBomberType = 0x2;
// The clearance an aircraft in the air keeps round its own box from another, per axis.
constexpr double kBerth_met = 4.5;
// A mate within this bearing of the nose or the tail is in line: a turn could go either way.
constexpr double kMateInLine_deg = 10.0;
// How long after its last avoiding check a manoeuvre still counts as going on.
constexpr double kManoeuvreGoesOn_secs = 1.0;

// The largest turn away to one side, degrees off the present heading.
constexpr double kSideTurnMax_deg = 90.0;
// The largest turn away from a mate in formation: the two close at the few metres a second their
// station keeping differs by, which a moderate turn opens; a square-off kick at full effort rolled
// the aircraft to 60 degrees of bank, and the overshoot carried it into the next mate's lane.
constexpr double kMateTurnMax_deg = 30.0;
// The bank of a break from a mate beside the pull-up from the ground: the pull-up holds the wings
// level, and the heading loop's turn it left was a degree or two of bank, so two mates pulling out
// of their dives on one target side by side, closing at a few metres a second, flew on into each
// other. A moderate bank still climbs.
constexpr double kPullUpBreak_deg = 30.0;
// A mate flown in formation with flies the flight's track within this angle of the own; station
// keeping swings a follower's heading a few degrees. One crossing it is joining its station or
// leaving it: two followers rejoining their leader after a fight, 66 degrees apart and closing at
// 66 m/s, were swept on straight paths and turned from each other by the heading loop's gentle
// turn onto one track, and met.
constexpr double kAlongTrack_deg = 45.0;
// Beyond this bank the elevator turns the aircraft more than it climbs or dives it: two aircraft
// parting by height while banked steeply pulled into each other.
constexpr double kSteepBank_deg = 45.0;
// Two mates cross on their level tracks only while both fly within this angle of level: one
// diving steeply onto the other closes on him from above, and the side his level track passes on
// swung from one check to the next as he pulled through; each then turns away from the other's side.
constexpr double kCrossingLevel_deg = 30.0;
// Two crossing mates predicted to pass within this of each other on their straight paths read the
// side they pass on differently from one frame to the next.
constexpr double kCrossingTie_met = 2.0;
// A pursuer closing on the target it chases is warned this long before it would reach him.
constexpr double kOvertakeWarning_secs = 5.0;
// The collider search's time step.
constexpr double kSweepStep_secs = 0.25;

// The steering's own (pilots thinking side by side each steer on their own thread).
thread_local bool reversedFlag = false;

// Whether two objects fly within `kAlongTrack_deg` of one track (either standing still: yes).
bool AlongOneTrack(const WorldObject& a, const WorldObject& b) {
  const KdVec3 u = a.GetVelocity_mps(), v = b.GetVelocity_mps();
  const double lengths = u.Length() * v.Length();
  if (!(lengths > 1e-6)) return true;
  return u.Dot(v) >= lengths * std::cos(kAlongTrack_deg * kPi / 180.0);
}

// Whether the other flies ahead of the aircraft the same way, so that what closes them is the
// aircraft's greater speed (two meeting head-on close at the sum of theirs).
bool ClosingFromBehind(const WorldObject& own, const WorldObject& other) {
  const KdVec3 u = own.GetVelocity_mps(), v = other.GetVelocity_mps();
  return u.Dot(v) > 0.0 && u.Dot(other.GetPosition_met() - own.GetPosition_met()) > 0.0;
}

bool SteeplyBanked(double bank_deg) {
  const double bank = std::fabs(bank_deg);
  return bank > kSteepBank_deg && bank < 180.0 - kSteepBank_deg;
}

double Deg(double radians) { return radians * 180.0 / kPi; }

// Of two mates whose tracks cross, the own aircraft's turn that parts them: each turns away from
// the side the other passes on at the closest approach of the level straight paths of the moment.
// For two crossing that is the same way round for both: the one that would reach the crossing later
// turns toward the other's side and passes behind him, the one ahead turns away from the other's
// path. Turned each away from the side the other was on, two crossing 70 to 90 degrees apart each
// turned the way the other flew, and their turns closed them as fast as they parted them. Where the
// paths pass within a couple of metres or the pass lies on the own track the side is no measure
// both read alike: the higher id turns toward the mate's side, the lower away from it, which is
// again the same way round. Two within `kAlongTrack_deg` of one track (side by side, or one behind
// the other), or either climbing or diving steeply, are no crossing: kNone.
enum class MateCrossing { kNone, kLeft, kRight };
MateCrossing CrossingTurn(const WorldObject& own, const WorldObject& mate, bool mateOnRight) {
  const KdVec3 u = own.GetVelocity_mps(), w = mate.GetVelocity_mps();
  const double ownSpeed = std::hypot(u.x, u.z), mateSpeed = std::hypot(w.x, w.z);
  const double level = std::cos(kCrossingLevel_deg * kPi / 180.0);
  if (!(ownSpeed > level * u.Length() && mateSpeed > level * w.Length() && ownSpeed > 1.0 &&
        mateSpeed > 1.0) ||
      u.x * w.x + u.z * w.z > ownSpeed * mateSpeed * std::cos(kAlongTrack_deg * kPi / 180.0))
    return MateCrossing::kNone;
  const KdVec3 r = mate.GetPosition_met() - own.GetPosition_met();
  const double vx = w.x - u.x, vz = w.z - u.z, closing = vx * vx + vz * vz;
  const double t = closing > 1e-9 ? std::max(0.0, -(r.x * vx + r.z * vz) / closing) : 0.0;
  const double mx = r.x + vx * t, mz = r.z + vz * t;
  // The pass's offset in the level frame of the own track (x east, z north: the right is (z, -x)).
  const double forward = (mx * u.x + mz * u.z) / ownSpeed, right = (mx * u.z - mz * u.x) / ownSpeed;
  const double bearing = Deg(std::atan2(right, forward));
  if (std::hypot(mx, mz) > kCrossingTie_met && std::fabs(bearing) > kMateInLine_deg &&
      std::fabs(bearing) < 180.0 - kMateInLine_deg)
    return right > 0.0 ? MateCrossing::kLeft : MateCrossing::kRight;
  const bool toward = own.objectId > mate.objectId;
  return toward == mateOnRight ? MateCrossing::kRight : MateCrossing::kLeft;
}

// Half the extents of a box given as two corners.
KdVec3 HalfExtents(const Vec3f& a, const Vec3f& b) {
  return KdVec3{std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2, std::fabs(b.z - a.z) / 2, 0.0};
}

// The bearing (degrees, positive to the right) of a point given in the aircraft's body frame, taken
// level across the aircraft's heading: left and right of the world, which a break turns to at any
// bank. The body frame's bearing tells them only near wings level, upright or inverted: banked
// steeply, its sideways axis points up or down, and two mates rolled toward each other each read the
// other on the wrong side and broke into him. With the nose near the vertical the heading gives no
// level frame, and the body frame's bearing is taken, mirrored when inverted.
double LevelBearing_deg(const WorldObject& own, const KdVec3& body, double bank_deg) {
  const KdVec3 world = own.orientation.RotateByColumns(body);
  const KdVec3 nose = own.orientation.RotateByColumns(KdVec3{0.0, 0.0, 1.0, 0.0});
  const double level = std::hypot(nose.x, nose.z);
  if (level < 0.1) {
    const double b = Deg(std::atan2(body.x, body.z));
    return std::fabs(bank_deg) <= 90.0 ? b : -b;
  }
  const double forward = (world.x * nose.x + world.z * nose.z) / level;
  const double right = (world.x * nose.z - world.z * nose.x) / level;
  return Deg(std::atan2(right, forward));
}

// Every avoiding aircraft sweeps the paths of itself and its neighbours over the same quarter
// seconds within one step, in which no motion changes: each turned path step is worked out once
// on each thread (pilots think side by side).
struct PathStepAnswer {
  KdVec3 displacement, velocity;
};
thread_local ExactMemo<10, PathStepAnswer, 1024> pathSteps;

// Two aircraft in formation share the flight's path, and what brings them together is the
// difference of their velocities. Their rates and accelerations of the moment are mostly the
// station keeping's corrections, which last a second or so: carried on over the look-ahead they
// put mates flying side by side 60 m apart into each other, and both turned away.
MotionInputs Straight(const MotionInputs& m) {
  MotionInputs s;
  s.velocity = m.velocity;
  s.horizontalOnly = m.horizontalOnly;
  return s;
}

// The path an object flies on over `t` seconds when it holds its present turn: the acceleration
// across its velocity bends the path at a constant curvature, the part along it changes the speed
// (down to a stop at most). The turn is counted once: the acceleration of a turn already holds
// it, and turning the accelerated displacement as well by the body's rates (which are not the
// path's: in a steep bank the turn shows as pitch) put two aircraft turning into each other some
// three times wider apart than they flew, and the sweep found no contact until a second before.
void TurningPath(const MotionInputs& m, double t, KdVec3& displacement, KdVec3& velocity) {
  KdVec3 v = m.velocity, a = m.acceleration;
  if (m.horizontalOnly) v.y = a.y = 0.0;
  const double speed = v.Length();
  if (!(speed > 1e-6)) {
    displacement = a * (0.5 * t * t);
    velocity = a * t;
    return;
  }
  const KdVec3 u = v / speed;
  const double along = a.Dot(u);
  KdVec3 across = a - u * along;
  const double bend = across.Normalize();
  double s = speed * t + 0.5 * along * t * t, now = speed + along * t;
  if (now < 0.0) {
    s = speed * speed / (-2.0 * along);
    now = 0.0;
  }
  const double curvature = bend / (speed * speed);
  if (!(curvature * s > 1e-9)) {
    displacement = u * s;
    velocity = u * now;
    return;
  }
  const double angle = curvature * s;
  displacement = u * (std::sin(angle) / curvature) + across * ((1.0 - std::cos(angle)) / curvature);
  velocity = (u * std::cos(angle) + across * std::sin(angle)) * now;
}

}  // namespace

bool AvoidanceReversed() { return reversedFlag; }

void AvoidanceBody::PredictMotion(double time, KdVec3& displacement, KdVec3& velocity) const {
  const MotionInputs& m = motion;
  const double in[10] = {m.velocity.x,
                         m.velocity.y,
                         m.velocity.z,
                         m.acceleration.x,
                         m.acceleration.y,
                         m.acceleration.z,
                         0.0,  // the rates do not shape the path
                         0.0,
                         m.horizontalOnly ? 1.0 : 0.0,
                         time};
  bool hit = false;
  PathStepAnswer& answer = pathSteps.Lookup(in, hit);
  if (!hit) TurningPath(motion, time, answer.displacement, answer.velocity);
  displacement = answer.displacement;
  velocity = answer.velocity;
}

// The path of constant turn and speed change bends no farther than its arc length, which the speed
// and acceleration now bound.
double AvoidanceBody::Reach(double time) const {
  return motion.velocity.Length() * time + 0.5 * motion.acceleration.Length() * time * time;
}

bool CollisionAvoider::Check(AvoidancePilot& pilot) {
  if (SimulationXML().ai.collisionAvoidanceDisabled.IsTrue()) return false;
  if (bestCollider.state == kColliderNone && !TheObjectWorld().ClockIsMultipleOf(0.25)) return false;
  Detect(pilot);
  return bestCollider.state == kColliderAvoiding;
}

bool CollisionAvoider::Detect(AvoidancePilot& pilot) {
  WorldObject& aircraft = pilot.Aircraft();
  own_.object = &aircraft;
  ownMotion_ = pilot.Motion(aircraft);
  own_.motion = ownMotion_;
  ownAircraft = &own_;
  ownPosition = aircraft.GetPosition_met();
  ownVelocity = aircraft.GetVelocity_mps();
  ownSpeed = aircraft.GetSpeed_mps();
  ownRadius = aircraft.unitData ? aircraft.unitData->modelRadius_met : 0.0;
  lookAheadTime = SettingOr(SimulationXML().ai.COLLISION_TIME_secs, 3.0);
  const bool onGround = pilot.GroundContact() > kOnGround;
  if (onGround)
    lookAheadTime = pilot.HasWheelBrakes() ? InterpClamped(ownSpeed, 1, 20, 5, 30)
                                           : InterpClamped(ownSpeed, 1, 10, 15, 30);

  colliders.RemoveAll();
  Release();  // a reset collider has no direction and no predicted centre
  breaksBesidePullUp_ = false;
  if (ownSpeed < kStillSpeed_mps) return false;

  ObjectWorld& world = TheObjectWorld();
  threats_.clear();
  // Only the neighbours within reach now are read, in the list's order: the world's index finds
  // them and the list's index places them, where the walk of a crowded sky's list would pass over
  // each of hundreds.
  const double reach = 2 * collisionRange_met;
  const NeighbourIds& neighbours = pilot.Neighbours();
  const bool screened = world.ListedNear(aircraft, reach, neighbours, inReach_);
  const size_t count = screened ? inReach_.size() : neighbours.size();
  for (size_t i = 0; i < count; ++i) {
    WorldObject* object = CAST::isaWorldObject(screened ? inReach_[i] : world.GetObjectByID(neighbours[i]));
    if (object == nullptr || object->unitData == nullptr || object->unitData->objectType == kObjectWeapon)
      continue;
    // The list is ordered by the distances of its survey, up to 5 s old: in a fight a neighbour
    // far then can be close now, behind one that has flown out of range. The index's search
    // measured those it found by the same test: the distance is read again only when wanted.
    if (!screened && aircraft.SurfaceDistanceTo(*object) > reach) continue;
    // A wreck on the field is still in the way of a taxiing aircraft: one held behind another that
    // was destroyed where it stood rolled on into it as soon as it was.
    const bool wreckInTheWay = onGround && CAST::isaUnit(object) && pilot.OnGround(*object);
    if (!IsLiveUnit(object) && !wreckInTheWay) continue;
    // An object behind a taxiing aircraft ends the check on the ground. One standing still behind
    // it in the air is only passed over: an enemy field's hangar behind an aircraft climbing out
    // over it, listed after a mate closing on it, ended every check before the turn away from the
    // mate, and the two flew into each other.
    if (onGround || object->GetSpeed_mps() < kStillSpeed_mps) {
      const KdVec3 local = aircraft.WorldToLocal(object->GetPosition_met());
      if (std::fabs(Deg(std::atan2(local.x, local.z))) > 90.0) {
        if (onGround) return false;
        continue;
      }
    }
    if (pilot.IsAirship(aircraft) && !pilot.IsAirship(*object)) return false;
    // A neighbour with no model to sweep gives no collider, and nor does one whose model's root
    // part, which stands where the neighbour does, lies beyond the sphere test's range now: the
    // sweep of every part stops there at its first step. Most of a crowded sky's neighbours within
    // reach are that far; their motion, formation and chase are not asked. A model is passed over
    // so only once a walk of it has found no fault, whose report the walk would give again.
    const ModelImage* image = pilot.Model(*object);
    if (image == nullptr ||
        (!((object->GetPosition_met() - ownPosition).Length() < collisionRange_met) && WalkedClean(*image)))
      continue;

    together_ = pilot.InFormationWith(*object) && AlongOneTrack(aircraft, *object);
    straight_ = together_;
    own_.motion = straight_ ? Straight(ownMotion_) : ownMotion_;
    const bool chased = pilot.TacticCode() == kTacticAirToAir && object->objectId == pilot.TargetId();
    const bool overtaking = chased && kOvertakeWarning_secs * std::fabs(object->GetSpeed_mps() - ownSpeed) >=
                                          aircraft.SurfaceDistanceTo(*object);
    // A pursuer closing from behind on the target it chases is swept as far ahead as its overtaking
    // is judged, and a wing's length wider: swept over the look-ahead alone, on paths that a spin or
    // a sideslip soon leaves, one closing at 12 m/s from 60 m behind was warned 25 m out, two
    // seconds before it flew into him, too late for any break.
    const bool behind = overtaking && !onGround && !together_ && ClosingFromBehind(aircraft, *object);
    const double lookAhead = lookAheadTime, radius = ownRadius;
    if (behind) {
      lookAheadTime = std::max(lookAheadTime, kOvertakeWarning_secs);
      ownRadius += 2.0 * kBerth_met;
    }
    BuildColliders(pilot, *object);
    // The target a pilot chases is swept on the straight paths as well when the turning ones miss:
    // what brings a pursuer onto its target is its overtaking speed, and the turns of the moment
    // (a spin, a jink, the pursuer's own pull for lead) do not last. Swept on them alone, a
    // pursuer diving on a spinning target was warned a second before it flew into it.
    if (chased && !together_ && colliders.First() == nullptr && !onGround) {
      straight_ = true;
      own_.motion = Straight(ownMotion_);
      BuildColliders(pilot, *object);
    }
    lookAheadTime = lookAhead;
    ownRadius = radius;
    const bool airshipObject = CAST::isaAircraft(object) && pilot.IsAirship(*object);
    for (auto* n = colliders.First(); n; n = n->next) {
      ColliderData& c = n->value;
      if (airshipObject) {
        c.avoidTarget = ownPosition + c.closestOffset;
        c.avoidOffset = aircraft.orientation.RotateByRows(c.closestOffset);
        c.state = kColliderAvoiding;
      } else {
        c.state = PredictContact(pilot, c);
      }
      bool raise = pilot.IsAirship(*object);
      if (overtaking) {
        c.state = kColliderAvoiding;
        raise = true;
      }
      if (c.state == kColliderAvoiding) {
        threats_.push_back({c, object, together_, raise, behind});
      } else if (c.state > bestCollider.state) {
        bestCollider = c;
        bestObject = object;
      }
    }
    colliders.RemoveAll();
  }
  // The soonest threat is the one steered from (the nearest of those as soon). Taken nearest first,
  // a mate 3 s away took over from an enemy 0.75 s away in the middle of the roll away from him,
  // and the aircraft rolled back into the enemy.
  std::stable_sort(threats_.begin(), threats_.end(), [](const Threat& a, const Threat& b) {
    return a.collider.sphereTimeToContact_secs < b.collider.sphereTimeToContact_secs;
  });
  for (Threat& threat : threats_) {
    other_.object = threat.object;
    together_ = threat.together;
    if (threat.raise) SetLevel(4);
    Steer(pilot, threat.collider);
    // A pursuer overtaking the man he chases throttles back to his speed as it turns or climbs
    // away: at its overtaking speed a gentle turn still carried it into him from 70 m behind.
    if (threat.overtaken && CanSteer()) pilot.SetDesiredSpeed(threat.object->GetSpeed_mps());
    if (threat.collider.state > bestCollider.state) {
      bestCollider = threat.collider;
      bestObject = threat.object;
    }
    if (bestCollider.state == kColliderAvoiding) break;
  }
  threats_.clear();
  if (bestCollider.state == kColliderAvoiding) {
    avoidCode = bestCollider.avoidCode;
    avoidTime = world.gameClock;
    lastAvoided_ = bestObject;
  }
  return bestCollider.state == kColliderAvoiding;
}

bool CollisionAvoider::CheckBesidePullUp(AvoidancePilot& pilot) {
  besidePullUp_ = true;
  const bool avoiding = Check(pilot);
  besidePullUp_ = false;
  return avoiding;
}

void CollisionAvoider::Release() {
  bestCollider.Reset();
  bestCollider.avoidCode = CA_AVOID_NONE;
  bestCollider.avoidTarget = KdVec3();
  bestObject = nullptr;
}

void CollisionAvoider::BuildColliders(AvoidancePilot& pilot, const WorldObject& other) {
  other_.object = &other;
  other_.motion = straight_ ? Straight(pilot.Motion(other)) : pilot.Motion(other);
  const ModelImage* image = pilot.Model(other);
  if (image == nullptr) return;
  SearchObject(other_, *image);
  if (Fault() == ModelFault::kNone && !WalkedClean(*image)) {
    cleanImages_[nextClean_] = {image->Bytes(), image->Size()};
    nextClean_ = (nextClean_ + 1) % kCleanImages;
  }
}

bool CollisionAvoider::WalkedClean(const ModelImage& image) const {
  for (const auto& [bytes, size] : cleanImages_)
    if (bytes == image.Bytes() && size == image.Size() && bytes != nullptr) return true;
  return false;
}

// The sweep steps in quarter seconds, in which two aircraft meeting head-on close some 25 m: the
// step nearest the meeting can leave them a wing's length short of it or past it, and the box test
// there answers "clear" for two that meet. The closest approach lies within a step of the sweep's
// closest one, where the relative motion of the present carries the offset on to its nearest point.
double CollisionAvoider::ClosestMoment(const ColliderData& c) const {
  const double t = c.sphereTimeToClosest_secs;
  const KdVec3 v = other_.motion.velocity - own_.motion.velocity;
  const double speed2 = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(speed2 > 0.0)) return t;
  const KdVec3& r = c.closestOffset;
  const double shift = -(r.x * v.x + r.y * v.y + r.z * v.z) / speed2;
  return std::max(0.0, t + std::clamp(shift, -kSweepStep_secs, kSweepStep_secs));
}

int32_t CollisionAvoider::PredictContact(AvoidancePilot& pilot, ColliderData& c) {
  const WorldObject& aircraft = pilot.Aircraft();
  const WorldObject* object = other_.object;
  if (object == nullptr) return kColliderClear;
  const XmlBool& linear = GlobalBuildCfg().CA_uses_LIN_VEL_not_LIN_ACC_ANG_VEL;
  const bool onGround = pilot.GroundContact() > kOnGround;
  const int mode = linear.IsSet() && !linear.IsTrue() && onGround ? 2 : 0;
  // In the air two aircraft meet on the curved paths the sweep found the closest approach on
  // (straight lines at that moment put two turning ones metres apart), at the closest moment
  // between its steps.
  const double t = onGround ? c.sphereTimeToClosest_secs : ClosestMoment(c);
  KdVec3 ownAt, otherAt;
  if (!onGround) {
    KdVec3 displacement, velocity;
    own_.PredictMotion(t, displacement, velocity);
    ownAt = aircraft.GetPosition_met() + displacement;
    other_.PredictMotion(t, displacement, velocity);
    otherAt = object->GetPosition_met() + displacement;
  } else {
    ownAt = aircraft.GetPosition_met() + aircraft.PredictMotion(t, mode);
    otherAt = object->GetPosition_met() + object->PredictMotion(t, mode);
  }

  // The aircraft's box from its unit definition; the part's box from the model, x and z exchanged.
  const float* b = aircraft.unitData ? aircraft.unitData->bbox : nullptr;
  KdVec3 ownHalf = b ? KdVec3{(b[4] - b[0]) / 2.0, (b[5] - b[1]) / 2.0, (b[6] - b[2]) / 2.0, 0.0} : KdVec3{};
  // Another aircraft in the air is given a berth round the own box, so that the aircraft turns away
  // well before the wings touch: a pass predicted to miss by a few metres is a collision to a pilot
  // (the prediction of two manoeuvring aircraft is no better). While the aircraft avoids it, the
  // berth is twice that: an avoidance that ended as soon as the miss grew past the berth handed the
  // controls back to a tactic that steered straight back.
  const bool berth = !onGround && CAST::isaAircraft(object) && !pilot.OnGround(*object);
  const double margin = !berth ? 0.0 : GoingOn(*object) ? 2.0 * kBerth_met : kBerth_met;
  ownHalf = ownHalf + KdVec3{margin, margin, margin, 0.0};
  ModelBox box;
  if (!Image().Box(c.box, box)) return kColliderClear;
  KdVec3 partHalf = HalfExtents(box.corner0, box.corner1);
  std::swap(partHalf.x, partHalf.z);
  const KdMatrix4 part = ModelMatrixToKdMatrix4(c.transform.m);
  const KdMatrix4 rotation = KdMatrix4::MultiplyRotation(part, object->orientation);
  const KdVec3 centre = object->orientation.RotateByColumns(part.Row(3)) + otherAt;
  const bool overlap = ObbOverlap(aircraft.orientation, ownAt, ownHalf, rotation, centre, partHalf,
                                  &c.avoidTarget, &c.avoidDirection, &c.avoidOffset);
  // The margin says when to turn away, not how hard.
  c.avoidDirection = c.avoidDirection - KdVec3{margin, margin, margin, 0.0};
  return overlap ? kColliderAvoiding : kColliderClear;
}

double CollisionAvoider::BankBesidePullUp_deg() const {
  return breaksBesidePullUp_ && HoldsControls() ? kPullUpBreak_deg : 0.0;
}

bool CollisionAvoider::GoingOn(const WorldObject& object) const {
  return lastAvoided_ == &object && TheObjectWorld().gameClock - avoidTime <= kManoeuvreGoesOn_secs;
}

bool CollisionAvoider::Steer(AvoidancePilot& pilot, ColliderData& c) {
  reversedFlag = false;
  if (pilot.GroundContact() > kOnGround) {
    pilot.SetThrottle(0.0);
    if (pilot.HasWheelBrakes())
      pilot.SetBrakes(std::min(pilot.BrakeLeft() + 0.05, 1.0), std::min(pilot.BrakeRight() + 0.05, 1.0));
    c.state = kColliderAvoiding;
    c.avoidCode = CA_AVOID_STOP;
    return true;
  }
  // Every climb or dive in the air turns away from the part as well, the first check's and the
  // ones that carry it on alike: with the turn reversed only on the first, a carried-on climb or
  // dive turned towards the part on the next check, and back away on the one after.
  reversedFlag = true;
  const WorldObject* object = other_.object;
  if (object && pilot.OnGround(*object)) return AvoidUp(pilot, c);
  if (object && pilot.IsFlightMate(*object)) return SteerFromMate(pilot, c, *object);
  // The manoeuvre of the last avoidance goes on while it is against the same object; a direction
  // left from an older one, against another aircraft, is no choice: kept, it sent two aircraft,
  // each with its own old direction, the same way into each other.
  // A turn goes on only while the other is not on the side it turns to: once he has crossed to
  // that side (two side by side both kept the turn they chose while he was on the other, and
  // turned into each other) it is chosen afresh, away from him.
  const int32_t goingOn = object && GoingOn(*object) ? avoidCode : CA_AVOID_NONE;
  const int32_t away = SideAway(pilot, c);
  const bool crossed =
      (goingOn == CA_AVOID_LEFT || goingOn == CA_AVOID_RIGHT) && away != CA_AVOID_NONE && away != goingOn;
  switch (crossed ? CA_AVOID_NONE : goingOn) {
    case CA_AVOID_LEFT:
      return AvoidLeft(pilot, c);
    case CA_AVOID_RIGHT:
      return AvoidRight(pilot, c);
    case CA_AVOID_UP:
      return AvoidUp(pilot, c);
    case CA_AVOID_DOWN:
      return AvoidDown(pilot, c);
    default:
      break;
  }
  const bool upright = std::fabs(pilot.Bank_deg()) <= 90.0;
  const int32_t o = object ? OtherAvoidDirection(pilot, *object) : CA_AVOID_NONE;
  switch (o) {
    case CA_AVOID_LEFT:
    case CA_AVOID_RIGHT:
      // Each turns away from the side the other is on: the two then part whichever way they fly.
      // Following the other's turn parts only two that meet head-on; of two flying the same way,
      // a pursuer overtaking its target, it sent both to the same side.
      if (TurnAway(pilot, c)) return true;
      if (o == CA_AVOID_LEFT) return upright ? AvoidLeft(pilot, c) : AvoidRight(pilot, c);
      return upright ? AvoidRight(pilot, c) : AvoidLeft(pilot, c);
    case CA_AVOID_UP:
      return upright ? AvoidDown(pilot, c) : AvoidUp(pilot, c);
    case CA_AVOID_DOWN:
      return upright ? AvoidUp(pilot, c) : AvoidDown(pilot, c);
    default:
      break;
  }
  const double h = pilot.AGL_met(pilot.Aircraft());
  const double ho = object ? pilot.AGL_met(*object) : h;
  const double minAgl = SettingOr(SimulationXML().ai.MIN_AGL_met, 150.0);
  if (h < 100.0) return TurnAway(pilot, c);
  if (ho < h) return upright ? AvoidUp(pilot, c) : AvoidDown(pilot, c);
  if (ho < minAgl) return TurnAway(pilot, c);
  return upright ? AvoidDown(pilot, c) : AvoidUp(pilot, c);
}

// Two mates must part, never both pick the same way. Each turns away from the side the other is
// on (two side by side break apart), or, of two whose tracks cross, from the side the other passes
// on, so that the later to the crossing passes behind the other; a turn is not kept on from
// check to check, as one held while both circle can bring them back together. A mate in line,
// ahead or behind, is left by height, the higher climbing and the lower diving; a climb or dive
// goes on only while it is still against the same mate (a direction left from an older avoidance
// could send both down together). In a steep bank the elevator would turn rather than climb or
// dive, so two in line part by turning, the higher id to the left and the lower to the right.
bool CollisionAvoider::SteerFromMate(AvoidancePilot& pilot, ColliderData& c, const WorldObject& mate) {
  reversedFlag = true;
  const bool steep = SteeplyBanked(pilot.Bank_deg());
  const bool upright = std::fabs(pilot.Bank_deg()) <= 90.0;
  const WorldObject& own = pilot.Aircraft();
  const double most = together_ ? kMateTurnMax_deg : kSideTurnMax_deg;
  auto turn = [&](bool left) {
    return besidePullUp_ && !together_ ? AvoidSideways(c, pilot, left, kPullUpBreak_deg, true, true)
                                       : AvoidSideways(c, pilot, left, most);
  };
  const bool goingOn = GoingOn(mate);
  if (!steep && goingOn && avoidCode == CA_AVOID_UP && AvoidUp(pilot, c)) return true;
  if (!steep && goingOn && avoidCode == CA_AVOID_DOWN && AvoidDown(pilot, c)) return true;
  // The side is the mate's side now, or that he passes on along the straight paths of the moment:
  // the predicted meeting point of the turning paths swings from side to side while both turn, and
  // a turn that follows it hesitates between left and right.
  const double bearing = LevelBearing_deg(own, own.WorldToLocal(mate.GetPosition_met()), pilot.Bank_deg());
  if (std::fabs(bearing) > kMateInLine_deg && std::fabs(bearing) < 180.0 - kMateInLine_deg) {
    switch (CrossingTurn(own, mate, bearing > 0.0)) {
      case MateCrossing::kLeft:
        return turn(true);
      case MateCrossing::kRight:
        return turn(false);
      default:
        return turn(bearing > 0.0);
    }
  }
  const bool higher = own.GetAltitude_met() != mate.GetAltitude_met()
                          ? own.GetAltitude_met() > mate.GetAltitude_met()
                          : own.objectId > mate.objectId;
  // A climb or dive the attitude refuses becomes a turn.
  if (!steep && (higher == upright ? AvoidUp(pilot, c) : AvoidDown(pilot, c))) return true;
  return turn(own.objectId > mate.objectId);
}

int32_t CollisionAvoider::OtherAvoidDirection(AvoidancePilot& pilot, const WorldObject& other) const {
  const CollisionAvoider* theirs = pilot.AvoidanceOf(other);
  if (theirs == nullptr || theirs->bestObject != &pilot.Aircraft()) return CA_AVOID_NONE;
  return theirs->bestCollider.avoidCode;
}

bool CollisionAvoider::AvoidSideways(ColliderData& c, AvoidancePilot& pilot, bool left, double maxTurn_deg,
                                     bool hard, bool breakBesidePullUp) {
  c.state = kColliderAvoiding;
  c.avoidCode = left ? CA_AVOID_LEFT : CA_AVOID_RIGHT;
  if (CanSteer()) {
    // Three times the angle the part's reach subtends, but never past square off: a near miss
    // predicted close aboard would otherwise ask for more than half a turn, which the heading
    // loop takes the short way, to the other side.
    const double angle =
        std::min(3 * Deg(std::atan2(c.avoidDirection.x, c.closestDistance_met)), maxTurn_deg);
    // A turn away from another aircraft is a break: banked toward the side and pulled round. The
    // heading loop, told the same angle off the nose at every check, only rolled: a steeply banked
    // aircraft rolled on past the vertical with the elevator where it was and flew on along its
    // path into the other. A mate in formation is left by the heading loop's gentle turn, and the
    // turn that goes with a climb or dive leaves the elevator to it.
    if (hard && !together_ && (!besidePullUp_ || breakBesidePullUp)) {
      pilot.BreakTurn(left ? -angle : angle);
      breaksBesidePullUp_ = besidePullUp_;
    } else
      pilot.SetDesiredAzimuth(left ? -angle : angle, 6.0);
  }
  return true;
}

bool CollisionAvoider::AvoidLeft(AvoidancePilot& pilot, ColliderData& c) {
  return AvoidSideways(c, pilot, true, kSideTurnMax_deg);
}
bool CollisionAvoider::AvoidRight(AvoidancePilot& pilot, ColliderData& c) {
  return AvoidSideways(c, pilot, false, kSideTurnMax_deg);
}
bool CollisionAvoider::AvoidUp(AvoidancePilot& pilot, ColliderData& c) {
  return AvoidVertically(pilot, c, true);
}
bool CollisionAvoider::AvoidDown(AvoidancePilot& pilot, ColliderData& c) {
  return AvoidVertically(pilot, c, false);
}

bool CollisionAvoider::AvoidVertically(AvoidancePilot& pilot, ColliderData& c, bool up) {
  const bool bomber = (pilot.Aircraft().unitTypeMask.low & kLevelBomberType) != 0;
  const double limit = bomber ? 15.0 : 35.0;
  auto refuse = [&]() {
    c.state = kColliderClear;
    c.avoidCode = CA_AVOID_NONE;
    if (!besidePullUp_) pilot.SetElevator(0.0, 9999.0);
    return false;
  };
  // Beside a pull-up from the ground the aircraft may climb away, never dive: it turns away instead
  // (from one in line ahead or behind, the higher object ID to the left), the wings and the elevator
  // left to the pull-up but for the heading loop's turn.
  if (besidePullUp_ && !up) {
    if (TurnAway(pilot, c, false)) return true;
    const bool left = other_.object && pilot.Aircraft().objectId > other_.object->objectId;
    return AvoidSideways(c, pilot, left, kSideTurnMax_deg, false);
  }
  // Banked steeply, the elevator would turn the aircraft rather than climb or dive it: it turns away
  // from the other's side instead, and from one in line the way its bank already turns it.
  if (SteeplyBanked(pilot.Bank_deg())) {
    const int32_t away = SideAway(pilot, c);
    return AvoidSideways(c, pilot, away == CA_AVOID_NONE ? pilot.Bank_deg() > 0.0 : away == CA_AVOID_LEFT,
                         kSideTurnMax_deg);
  }
  const double pitch = pilot.Pitch_deg();
  if ((!up && pitch > limit) || (up && pitch < -limit)) return refuse();
  double a = KdVec3{0.0, c.avoidDirection.y, c.closestDistance_met, 0.0}.ElevationDeg();
  if (up) a = -a;
  if (!pilot.PlanRoll(a)) return refuse();
  if (!CanSteer()) return true;
  const double step = std::min(100.0 * kWorldStep, 10.0);
  pilot.SetElevator(pilot.Elevator_pct() + (up ? step : -step), 9999.0);
  pilot.SetDesiredSpeed(pilot.FastSpeed_mps());
  TurnAway(pilot, c, false);
  c.state = kColliderAvoiding;
  c.avoidCode = up ? CA_AVOID_UP : CA_AVOID_DOWN;
  return true;
}

int32_t CollisionAvoider::SideAway(AvoidancePilot& pilot, const ColliderData& c) const {
  const double b = LevelBearing_deg(pilot.Aircraft(), c.avoidOffset, pilot.Bank_deg());
  if (std::fabs(b) < kMateInLine_deg || std::fabs(b) > 180.0 - kMateInLine_deg) return CA_AVOID_NONE;
  return b > 0.0 ? CA_AVOID_LEFT : CA_AVOID_RIGHT;
}

bool CollisionAvoider::TurnAway(AvoidancePilot& pilot, ColliderData& c, bool hard) {
  double b = LevelBearing_deg(pilot.Aircraft(), c.avoidOffset, pilot.Bank_deg());
  if (reversedFlag) {
    b -= 180.0;
    if (b <= -180.0) b += 360.0;
  }
  if (b > 5.0) return AvoidSideways(c, pilot, false, kSideTurnMax_deg, hard);
  if (b < -5.0) return AvoidSideways(c, pilot, true, kSideTurnMax_deg, hard);
  return false;
}

}  // namespace vrt
