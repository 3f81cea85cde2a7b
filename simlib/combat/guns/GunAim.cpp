// The gunner's aim: who controls a station, how an AI-controlled station picks its target and
// aims, the friend check, and the line-of-fire test of a trainable gun.
#include <algorithm>
#include <climits>
#include <cmath>

#include "simlib/combat/guns/Guns.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/config/AIRecord.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/models/M3DModel.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

double ShootingRange_met() { return SettingOr(SimulationXML().ai.SHOOTING_RANGE_met, 500.0); }

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

KdBox3 UnitBox(const WorldObject& object) {
  if (!object.unitData) return KdBox3(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  const float* b = object.unitData->bbox;
  return KdBox3(b[0], b[1], b[2], b[4], b[5], b[6]);
}

// Where a fixed gun aims at an enemy aircraft: the body of its model, the part its crew and engine
// sit in, since a round strikes only where it enters a part; the unit box without a model.
KdBox3 FixedGunBox(const WorldObject& object) {
  const ModelImage* image =
      object.unitData && CAST::isaAircraft(&object) ? object.unitData->ModelImageOf() : nullptr;
  KdBox3 body;
  return image && RootPartBox(*image, body) ? body : UnitBox(object);
}

double Limit(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t MissGrade(const AimingData& aim) {
  const double grade =
      std::max(std::fabs(aim.elevationError_deg), std::fabs(aim.turnError_deg)) * aim.pointRange_met;
  return grade >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int32_t>(grade);
}

}  // namespace

int32_t PilotSkill(const Aircraft& aircraft) {
  return TheGunServices().pilotSkill ? TheGunServices().pilotSkill(aircraft) : 3;
}

bool GunStation::Think(bool& fired, int32_t& playerFiring) {
  if (!Acquire()) return false;
  Engage(fired, playerFiring);
  return true;
}

bool GunStation::Acquire() {
  if (CountReadyBarrels() == 0) {
    ex->aim.Reset();
    return false;
  }
  if (IsUnderAIControl()) {
    SearchAndAim();
  } else {
    ex->aim.Reset();
    if (!IsFiring() && jamStart != 0 && JamState() != kJamJammed) ClearJam();
  }
  return true;
}

void GunStation::Engage(bool& fired, int32_t& playerFiring) {
  if (IsUnderAIControl()) {
    if (!IsFixed() && ex->aim.target) SetGunAngles(ex->aim.commandedTurn_deg, ex->aim.commandedElevation_deg);
    if (IsFiring() && FriendInLineOfFire()) {
      SetTrigger(false);
      return;
    }
  }
  if (IsFiring()) fired = Fire();
  if ((control & (kGunAIControl | kGunNotCounted)) == 0 && IsFiring()) ++playerFiring;
}

bool GunStation::IsUnderAIControl() const {
  if (control & kGunAIControl) return true;
  const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(owner));
  if (!plane || !IsFixed()) return false;
  return plane->IsPlayer() && plane->ai && plane->ai->AiFlies();
}

bool GunStation::IsFriend(const WorldObject* object) const {
  if (!IsLiveUnit(object)) return false;
  return object->GetCountryIndex() == -1 || TheObjectWorld().SameSide(*owner, *object);
}

bool GunStation::IsEnemyTarget(const WorldObject* object) const {
  if (!IsLiveUnit(object) || object->GetCountryIndex() == -1 || TheObjectWorld().SameSide(*owner, *object))
    return false;
  const UnitTypeMask& m = object->unitTypeMask;
  if (m.low == 0 && m.high == 1) return false;
  if (m.high == 0 && (m.low == 0x40000000u || m.low == 0x80000000u)) return false;
  return true;
}

bool GunStation::InShootingRange(double range_met) const {
  return range_met < (IsFixed() ? 2.0 : 1.0) * ShootingRange_met();
}

WorldObject* GunStation::PilotTarget() const {
  const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(owner));
  if (!plane || !plane->ai) return nullptr;
  const int32_t tactic = plane->ai->CurrentTactic();
  if (tactic != 1 && tactic != 4) return nullptr;
  const uint32_t id = TheGunServices().pilotTargetId ? TheGunServices().pilotTargetId(*plane) : 0;
  WorldObject* target = id ? TheObjectWorld().GetObjectByID(id) : nullptr;
  if (!IsLiveUnit(target) || !InShootingRange(owner->SurfaceDistanceTo(*target))) return nullptr;
  if (IsFixed()) return target;
  return target->unitTypeMask.low == 0x2000000u && target->unitTypeMask.high == 0 ? target : nullptr;
}

void GunStation::SearchAndAim() {
  auto* plane = static_cast<Aircraft*>(CAST::isaAircraft(owner));
  if (!plane) return;
  const WeaponsRecord& w = SimulationXML().weapons;
  if (!IsFixed() && plane->fd) {
    const double pitchRate = plane->fd->angRates_rad.x * kRadToDeg;
    const double rollRate = plane->fd->angRates_rad.z * kRadToDeg;
    const double load = plane->fd->G;
    ex->cannotAim = std::fabs(pitchRate) > SettingOr(w.trainableGunPitchRateLimit_deg, 15.0) ||
                    std::fabs(rollRate) > SettingOr(w.trainableGunRollRateLimit_deg, 15.0) ||
                    std::fabs(load) > SettingOr(w.trainableGunGLimit, 2.0);
    if (ex->cannotAim) return;
  }
  WorldObject* previous = ex->aim.target;
  ex->aim.Reset();
  if (WorldObject* target = PilotTarget()) {
    SetTrigger(AimAtTarget(target, 1, ex->aim));
    return;
  }
  WorldObject* taken = nullptr;
  const XmlBool& imperfect = SimulationXML().ai.vis.imperfect;
  const int32_t cycleSetting = SimulationXML().ai.vis.defensiveSearchCycle_secs;
  const double cycle = cycleSetting == kUnsetInt || cycleSetting <= 0 ? 5.0 : cycleSetting;
  // Each enemy in reach in the list's order: true ends the search (a fixed gun's shot, a gunner's
  // choice).
  const auto consider = [&](WorldObject* object) {
    if (!InShootingRange(owner->SurfaceDistanceTo(*object))) return false;
    if (IsFixed()) {
      if (AimAtTarget(object, 1, ex->aim)) {
        SetTrigger(true);
        return true;
      }
      SetTrigger(false);
      return false;
    }
    const double chance =
        TheGunServices().sightingChance ? TheGunServices().sightingChance(*plane, *object) : 1.0;
    if (object == previous || !SettingOn(imperfect, true) ||
        chance * (kWorldStep / cycle) >= TheLcgRand().RandomDbl(0.0, 1.0)) {
      taken = object;
      return true;
    }
    return false;
  };
  if (enemiesNear) {
    for (WorldObject* object : *enemiesNear)
      if (consider(object)) break;
  } else {
    // The list itself, not a copy: only the pilot's survey writes it, never a gun.
    static const NeighbourIds kNoNeighbours;
    for (uint32_t id : plane->ai ? plane->ai->neighbourAircraft : kNoNeighbours) {
      WorldObject* object = TheObjectWorld().GetObjectByID(id);
      // Friends are passed over before their range is measured: most neighbours are friends.
      if (!object || object->unitTypeMask.high > 1 || !IsEnemyTarget(object)) continue;
      if (consider(object)) break;
    }
  }
  if (IsFixed()) return;
  if (!taken) {
    double t = turn * kRadToDeg, e = elevation * kRadToDeg;
    t = t > 0.6 ? t - 0.6 : (t < -0.6 ? t + 0.6 : t);
    e = e > 0.6 ? e - 0.6 : (e < -0.6 ? e + 0.6 : e);
    SetGunAngles(t, e);
    return;
  }
  AimingData fresh;
  fresh.weaponKind = ex->aim.weaponKind;
  AimAtTarget(taken, 1, fresh);
  if (fresh.bestIndex < ex->aim.bestIndex) ex->aim = fresh;
  SetTrigger(ex->aim.hitFlag != 0);
}

bool GunStation::InFixedGunCone(const WorldObject* target) const {
  if (!IsFixed()) return true;
  if (const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(target))) {
    if (!plane->physPlane || plane->physPlane->IsOnGround() == 0) return true;
  }
  if (CAST::isaBalloon(target)) return true;
  const KdVec3 line = (target->GetPosition_met() - owner->GetPosition_met()).Normalised();
  const double cosine = Limit(owner->GetVelocityDirection().Dot(line), -1.0, 1.0);
  return std::acos(cosine) * kRadToDeg <= 10.0;
}

bool GunStation::AimAtTarget(WorldObject* target, int32_t mode, AimingData& aim) {
  if (!InFixedGunCone(target)) return false;
  KdBox3 box = UnitBox(*target);
  if (!IsFriend(target)) box = IsFixed() ? FixedGunBox(*target) : KdBox3(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  return SolveAim(target, mode, aim, box) == 3;
}

int32_t GunStation::SolveAim(WorldObject* target, int32_t mode, AimingData& aim, const KdBox3& box) {
  if (!IsFixed()) return SolveTrainableGunAim(target, box, aim, mode);
  if (!SolveFixedGunAim(target, box, aim)) return 0;
  return GradeFixedGunAim(aim, box, mode);
}

namespace {

// One aiming update against the target box's centre from the muzzle.
void AimStep(GunStation& s, WorldObject* target, const KdBox3& box, AimingData& aim) {
  KdVec3 position, direction;
  s.GetMuzzle(position, direction);
  aim.SetTarget(target, box.Centre(), position);
  const double range = s.record->udg ? s.record->udg->range_met : 500.0;
  aim.UpdateClosure(*s.owner, range);
  aim.openFireRange_met = std::max(range, aim.window_met);
  aim.PredictGunRound(direction, s.ex->muzzleVelocity, s.bulletLifetime / 256.0, -1e9);
  aim.UpdateImpactPoint(aim.closestTime_secs);
  aim.FindClosestApproach();
  aim.UpdateAimVector(direction);
}

}  // namespace

bool GunStation::SolveFixedGunAim(WorldObject* target, const KdBox3& box, AimingData& aim) {
  AimStep(*this, target, box, aim);
  KdMatrix4 barrel;
  if (!BarrelModelTransform(barrels.front(), barrel)) return false;
  const KdVec3 a = barrel.PointToLocal(owner->orientation.RotateByRows(aim.aimDir) + barrel.Row(3));
  aim.stationAimVector = a;
  aim.ballisticAzimuth_deg = WrapAngle180(std::atan2(a.x, a.z) * kRadToDeg);
  aim.ballisticElevation_deg = WrapAngle180(-a.ElevationDeg());
  if (aim.openFireRange_met < aim.pointRange_met && box.MaxAbsExtent().Length() / 2.0 < aim.pointRange_met)
    return false;
  return std::fabs(aim.ballisticAzimuth_deg) <= 30.0 && std::fabs(aim.ballisticElevation_deg) <= 30.0;
}

int32_t GunStation::GradeFixedGunAim(AimingData& aim, const KdBox3& box, int32_t mode) {
  aim.commandedTurn_deg = aim.commandedElevation_deg = 0.0;
  aim.turnError_deg = WrapAngle180(aim.ballisticAzimuth_deg);
  aim.elevationError_deg = WrapAngle180(aim.ballisticElevation_deg);
  aim.bestIndex = MissGrade(aim);
  if (aim.openFireRange_met < aim.pointRange_met) return 1;
  return IsOnTarget(aim, box, mode) ? 3 : 2;
}

int32_t GunStation::SolveTrainableGunAim(WorldObject* target, const KdBox3& box, AimingData& aim,
                                         int32_t mode) {
  const double t0 = turn * kRadToDeg, e0 = elevation * kRadToDeg;
  // A gunner aims straight at the predicted point: the wanted angles are that direction in the
  // frame of the barrel at rest, where the gun's turn and elevation are measured.
  AimStep(*this, target, box, aim);
  const KdMatrix4 rest = KdMatrix4::Multiply(barrels.front().record->xform, record->xform);
  const KdVec3 d = rest.RotateByRows(owner->orientation.RotateByRows(aim.aimDir));
  aim.stationAimVector = d;
  aim.ballisticAzimuth_deg = WrapAngle180(std::atan2(d.x, d.z) * kRadToDeg);
  aim.ballisticElevation_deg = WrapAngle180(std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg);
  ClampGunAngles(aim);
  aim.bestIndex = MissGrade(aim);
  aim.hitFlag = 0;
  if (aim.pointRange_met > aim.openFireRange_met && (box.MaxAbsExtent().Length() / 2.0 < aim.pointRange_met ||
                                                     aim.pointRange_met > 1.5 * aim.openFireRange_met))
    return 1;
  // The on-target test follows the gun as this step will have turned it.
  SetGunAngles(aim.commandedTurn_deg, aim.commandedElevation_deg);
  KdVec3 position, direction;
  GetMuzzle(position, direction);
  aim.lastPredictTime = kAimUnsetTime;
  aim.PredictGunRound(direction, ex->muzzleVelocity, bulletLifetime / 256.0, -1e9);
  SetGunAngles(t0, e0);
  return IsOnTarget(aim, box, mode) ? 3 : 2;
}

KdString GunStation::ClampGunAngles(AimingData& aim) const {
  const double t0 = turn * kRadToDeg, e0 = elevation * kRadToDeg;
  const double a = Limit(aim.ballisticAzimuth_deg, ex->leftLimit, ex->rightLimit);
  const double d = Limit(aim.ballisticElevation_deg, ex->downLimit, ex->upLimit);
  aim.commandedTurn_deg = t0 + Limit(a - t0, -ex->turnRate, ex->turnRate);
  aim.commandedElevation_deg = e0 + Limit(d - e0, -ex->elevationRate, ex->elevationRate);
  aim.turnError_deg = WrapAngle180(aim.ballisticAzimuth_deg - aim.commandedTurn_deg);
  aim.elevationError_deg = WrapAngle180(aim.ballisticElevation_deg - aim.commandedElevation_deg);
  if (std::fabs(aim.turnError_deg) < 0.0001 && std::fabs(aim.elevationError_deg) < 0.0001) return "";
  return (a != aim.ballisticAzimuth_deg || d != aim.ballisticElevation_deg) ? "range_clamped"
                                                                            : "rate_clamped";
}

bool GunStation::IsOnTarget(AimingData& aim, KdBox3 box, int32_t mode) const {
  const double range = aim.pointRange_met;
  if (IsFixed()) box.Inflate(std::tan(ex->jitter * kDegToRad) * range);
  if (const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(owner))) {
    const WeaponsRecord& w = SimulationXML().weapons;
    const int32_t skill = PilotSkill(*plane);
    const double theta = skill == 1   ? SettingOr(w.triggerThresholdNovice_deg, 2.0)
                         : skill == 2 ? SettingOr(w.triggerThresholdVeteran_deg, 1.5)
                                      : SettingOr(w.triggerThresholdAce_deg, 1.0);
    const double s = std::tan(theta * kDegToRad) * range * mode;
    const KdVec3 c = box.Centre(), half{s, s, s, 0.0};
    box.Include(c - half, c + half);
  }
  aim.hitFlag = aim.TrajectoryHitsBox(box) ? 1 : 0;
  return aim.hitFlag != 0;
}

bool GunStation::FriendInLineOfFire() {
  if (!ex) return false;
  const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(owner));
  if (!plane || !plane->ai) return false;
  const double limit = ShootingRange_met();
  for (uint32_t id : plane->ai->neighbourAircraft) {
    WorldObject* object = TheObjectWorld().GetObjectByID(id);
    if (!object) continue;
    if (owner->SurfaceDistanceTo(*object) > limit) break;
    if (object->unitTypeMask.high > 1 || !IsFriend(object)) continue;
    AimingData fresh;
    fresh.weaponKind = ex->aim.weaponKind;
    if (AimAtTarget(object, 2, fresh)) return true;
  }
  return false;
}

double GunStation::GetGunRange_met() const {
  if (ex && ex->aim.target) return ex->aim.openFireRange_met;
  return record && record->udg ? record->udg->range_met : 0.0;
}

double GunStation::CalcBulletDrop_met(double range_met) const {
  const double t = range_met / (ex ? ex->muzzleVelocity : 800.0);
  return -0.5 * 9.81 * t * t;
}

// ---------------------------------------------------------------------------------------------
// Line of fire

int32_t ClassifyRay(const KdVec3& origin, const KdVec3& direction, const KdBox3& box) {
  double tNear = -3.4028234663852886e38, tFar = 3.4028234663852886e38;
  const double o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
  const double lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-8) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return 0;
      continue;
    }
    double t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return 0;
  }
  // A box the line leaves behind the muzzle is one the gun fires away from.
  if (tFar < 0.0) return 0;
  return tNear > -GunAngles::kBehind_met ? 2 : 1;
}

int32_t GunAngles::TestNode(const Matrix4f& transform, const ModelBox& box) const {
  // The node's frame and box in the library's axes, which the model keeps in reverse order.
  const KdMatrix4 node = ToLibraryAxes(transform);
  KdBox3 widened = ToLibraryAxes(box);
  widened.Inflate(margin);
  return ClassifyRay(node.PointToLocal(origin), node.RotateByRows(direction), widened);
}

int GunAngles::VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) {
  if (path.FindNoCase(prefix.CStr()) >= 0) return 0;
  int32_t at = 0;
  ModelBox box;
  if (!Image().I32(static_cast<int64_t>(node) + m3d::kNodeOwnBox, at) || !Image().Box(at, box)) return 0;
  return TestNode(transform, box) == 2 ? Hit(path) : 0;
}

int GunAngles::VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) {
  if (path.FindNoCase(prefix.CStr()) >= 0) return 1;
  int32_t at = 0;
  ModelBox box;
  float radius = 0.0f;
  if (!Image().I32(static_cast<int64_t>(node) + m3d::kNodeSubtreeBox, at) || !Image().Box(at, box) ||
      !Image().F32(static_cast<int64_t>(node) + m3d::kNodeRadius, radius))
    return 0;
  const int32_t found = TestNode(transform, box);
  if (found == 0) return 1;
  // A small part is taken whole; a larger one, or one the muzzle lies in, is tested part by part.
  if (radius > margin || found == 1) return 0;
  return Hit(path);
}

int GunAngles::Hit(const KdString& path) {
  result = 2;
  hitPath = path;
  return 2;
}

int32_t GunAngles::Test(const GunStation& station) {
  const WorldObject* owner = station.owner;
  const ModelImage* image = owner && owner->unitData ? owner->unitData->ModelImageOf() : nullptr;
  KdMatrix4 barrel;
  if (!image || station.barrels.empty() || !station.BarrelModelTransform(station.barrels.front(), barrel))
    return 0;
  origin = barrel.Row(3);
  direction = barrel.Row(2);
  prefix.Format("gun%d_", station.number);
  Search(owner, *image);
  return result;
}

int32_t LineOfFireTest(const GunStation& station) { return GunAngles().Test(station); }

namespace {

// The part's own name: the last element of its node path ("fuselage.engine0").
KdString PartName(const KdString& path) {
  const int32_t at = path.ReverseFind('.');
  return at >= 0 ? path.Mid(at + 1) : path;
}

}  // namespace

int32_t BarrelCheck::Test(const GunStation& station, const StationBarrel& barrel) {
  const WorldObject* owner = station.owner;
  const ModelImage* image = owner && owner->unitData ? owner->unitData->ModelImageOf() : nullptr;
  KdMatrix4 transform;
  if (!image || !station.BarrelModelTransform(barrel, transform)) return 0;
  origin = transform.Row(3);
  direction = transform.Row(2);
  fixed = station.IsFixed();
  prefix.Format("gun%d_", station.number);
  barrelNode.Format("gun_grp%db%d", station.number, barrel.index);
  Search(owner, *image);
  // The parts the barrel hangs from (its mount, the body it is fitted to) hold it by design.
  for (const Part& part : parts_) {
    if (!barrelPath.IsEmpty() && barrelPath.StartsWith((part.path + ".").CStr(), kNoCase)) continue;
    (part.inside ? inside : crossed) += "\t" + PartName(part.path);
    ++found;
  }
  return found;
}

int BarrelCheck::VisitAnyNode(int32_t node, int32_t branch, const Matrix4f& transform, const KdString& path) {
  if (barrelPath.IsEmpty() && path.EndsWith(barrelNode.CStr(), kNoCase)) barrelPath = path;
  return GunAngles::VisitAnyNode(node, branch, transform, path);
}

int BarrelCheck::VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) {
  if (path.FindNoCase(prefix.CStr()) >= 0) return 0;
  int32_t at = 0;
  ModelBox box;
  if (!Image().I32(static_cast<int64_t>(node) + m3d::kNodeOwnBox, at) || !Image().Box(at, box)) return 0;
  const KdVec3 p = ToLibraryAxes(transform).PointToLocal(origin);
  const KdBox3 part = ToLibraryAxes(box);
  const bool in = p.x >= part.min.x && p.x <= part.max.x && p.y >= part.min.y && p.y <= part.max.y &&
                  p.z >= part.min.z && p.z <= part.max.z;
  // A fixed gun's line of fire crosses a part by the line-of-fire test's rule (the box widened by
  // its margin, entered ahead of the muzzle).
  if (in || (fixed && TestNode(transform, box) == 2)) parts_.push_back({path, in});
  return 0;
}

int BarrelCheck::VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) {
  // Every part is visited: the barrel's own node must be found to know what it hangs from.
  return path.FindNoCase(prefix.CStr()) >= 0 ? 1 : 0;
}

}  // namespace vrt
