#include "simlib/models/CollisionAvoidance.h"

#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"

namespace vrt {

void ColliderData::Reset() {
  object = nullptr;
  node = 0;
  box = 0;
  transform = Matrix4f();
  path.Clear();
  state = 1;
  partRadius_met = 0.0;
  closestOffset = KdVec3();
  closestDistance_met = kNoContactTime;
  sphereTimeToContact_secs = kNoContactTime;
  sphereTimeToClosest_secs = kNoContactTime;
  avoidDirection = KdVec3();
  avoidOffset = KdVec3();
  avoidDistance_met = kNoContactTime;
}

CollisionAvoidance::CollisionAvoidance() {
  const AIRecord& ai = SimulationXML().ai;
  if (ai.COLLISION_TIME_secs != kUnsetDouble) lookAheadTime = ai.COLLISION_TIME_secs;
  if (ai.COLLISION_RANGE_met != kUnsetDouble) collisionRange_met = ai.COLLISION_RANGE_met;
}

void CollisionAvoidance::ContactSphereSphere(const CollisionBody& object, const KdVec3& centre, double radius,
                                             ColliderData& out) const {
  const double combined = ownRadius + radius;
  out.Reset();
  out.partRadius_met = radius;
  KdVec3 p = ownPosition;
  KdVec3 v = ownVelocity;
  KdVec3 c = centre;
  KdVec3 w = object.Velocity_mps();
  double t = 0.0;
  for (int step = 0;;) {
    const KdVec3 rel = c - p;
    const double d = rel.Length();
    if (d >= collisionRange_met) {
      out.sphereTimeToContact_secs = kNoContactTime;
      break;
    }
    if (!(d < out.closestDistance_met)) break;  // drawing apart
    out.closestOffset = rel;
    out.closestDistance_met = d;
    out.sphereTimeToClosest_secs = t;
    if (1.5 * combined > d && out.sphereTimeToContact_secs == kNoContactTime)
      out.sphereTimeToContact_secs = t;
    if (t >= lookAheadTime) break;
    t += 0.25;
    ++step;
    KdVec3 displacement;
    if (ownAircraft) {
      Predict(ownPath_, *ownAircraft, step, displacement, v);
    } else {
      displacement = ownVelocity * t;
    }
    p = ownPosition + displacement;
    Predict(objectPath_, object, step, displacement, w);
    c = centre + displacement;
    if ((w - v).Length() < 0.0001) break;  // no relative motion left
  }
  if (out.sphereTimeToContact_secs != kNoContactTime &&
      out.sphereTimeToContact_secs > out.sphereTimeToClosest_secs)
    MissionLog().Exception(
        "CollisionAvoidance::ContactSphereSphere: sphereTimeToContact_secs > sphereTimeToClosest_secs");
}

const CollisionAvoidance::PathStep& CollisionAvoidance::SteppedPath::At(int step) {
  while (static_cast<int>(steps_.size()) < step) {
    PathStep next;
    body_->PredictMotion(0.25 * static_cast<double>(steps_.size() + 1), next.displacement, next.velocity);
    steps_.push_back(next);
  }
  return steps_[step - 1];
}

void CollisionAvoidance::Predict(SteppedPath& path, const CollisionBody& body, int step, KdVec3& displacement,
                                 KdVec3& velocity) {
  if (!path.Follows(&body)) {
    body.PredictMotion(0.25 * step, displacement, velocity);
    return;
  }
  const PathStep& at = path.At(step);
  displacement = at.displacement;
  velocity = at.velocity;
}

void CollisionAvoidance::SearchObject(const CollisionBody& object, const ModelImage& image) {
  ownPath_.Start(ownAircraft);
  objectPath_.Start(&object);
  Search(&object, image);
  ownPath_.Stop();
  objectPath_.Stop();
}

bool CollisionAvoidance::OutOfReach(const CollisionBody& object, const KdVec3& centre, double radius) const {
  const double ownReach =
      ownAircraft ? ownAircraft->Reach(lookAheadTime) : ownVelocity.Length() * lookAheadTime;
  const double distance = (centre - ownPosition).Length();
  // A metre and a millionth of the distance over the bound keep rounding on the safe side.
  const double gap = distance - ownReach - object.Reach(lookAheadTime) - 1.0 - 1e-6 * distance;
  return gap > 1.5 * (ownRadius + radius);
}

KdVec3 CollisionAvoidance::PartCentre(const Matrix4f& transform) const {
  const KdVec3 local = KdVec3::FromXYZ(transform.m[14], transform.m[13], transform.m[12]);
  const auto* object = static_cast<const CollisionBody*>(Object());
  return object ? object->LocalToWorld(local) : local;
}

void CollisionAvoidance::Record(ColliderData& record, int32_t node, int32_t box, const Matrix4f& transform,
                                const KdString& path) {
  record.object = static_cast<const CollisionBody*>(Object());
  record.node = node;
  record.box = box;
  record.transform = transform;
  record.path = path;
  AddCollider(record);
}

int CollisionAvoidance::VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) {
  const auto* object = static_cast<const CollisionBody*>(Object());
  int32_t boxOffset = 0;
  ModelBox box;
  if (!object || !Image().I32(static_cast<int64_t>(node) + m3d::kNodeOwnBox, boxOffset) ||
      !Image().Box(boxOffset, box))
    return 0;
  const float radius = box.MaxAbsCorner().Length();
  const KdVec3 centre = PartCentre(transform);
  if (OutOfReach(*object, centre, radius)) return 0;
  ColliderData record;
  ContactSphereSphere(*object, centre, radius, record);
  if (!(lookAheadTime < record.sphereTimeToContact_secs)) Record(record, node, boxOffset, transform, path);
  return 0;
}

int CollisionAvoidance::VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) {
  const auto* object = static_cast<const CollisionBody*>(Object());
  float radius = 0.0f;
  if (!object || !Image().F32(static_cast<int64_t>(node) + m3d::kNodeRadius, radius)) return 1;
  const KdVec3 centre = PartCentre(transform);
  if (OutOfReach(*object, centre, radius)) return 1;
  ColliderData record;
  ContactSphereSphere(*object, centre, radius, record);
  if (record.sphereTimeToContact_secs == kNoContactTime || record.sphereTimeToContact_secs > lookAheadTime)
    return 1;
  if (radius > ownRadius) return 0;
  int32_t subtreeBox = 0;
  Image().I32(static_cast<int64_t>(node) + m3d::kNodeSubtreeBox, subtreeBox);
  Record(record, node, subtreeBox, transform, path);
  return 1;
}

void CollisionAvoidance::AddCollider(const ColliderData& record) {
  for (auto* n = colliders.First(); n; n = n->next)
    if (n->value.sphereTimeToContact_secs > record.sphereTimeToContact_secs) {
      colliders.Insert(n, record);
      return;
    }
  colliders.Append(record);
}

}  // namespace vrt
