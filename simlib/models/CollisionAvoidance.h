// The collision-avoidance search of an AI pilot: walks a neighbour's model tree and tests the
// spheres of its parts against the own aircraft's sphere along both objects' predicted paths.
// Every part the own aircraft will meet within the look-ahead time becomes a collider record, kept
// in order of time to contact; the avoidance decision works through them, earliest first.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "simlib/core/KdList.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/models/ModelSearch.h"

namespace vrt {

// "No contact": the largest finite single-precision value.
inline constexpr double kNoContactTime = 3.4028234663852886e38;

// What the search asks of a moving object, the own aircraft and each searched neighbour alike.
class CollisionBody {
 public:
  virtual ~CollisionBody() = default;
  virtual KdVec3 Velocity_mps() const = 0;
  // Displacement and velocity predicted after `time` seconds; an aircraft turns both by its
  // current angular rates, other objects keep their velocity.
  virtual void PredictMotion(double time, KdVec3& displacement, KdVec3& velocity) const = 0;
  // A point of the object's frame (right, up, forward) in world metres.
  virtual KdVec3 LocalToWorld(const KdVec3& point) const = 0;
  // At least the length of every displacement PredictMotion gives up to `time` seconds; infinite
  // when the body knows no such bound.
  virtual double Reach(double /*time*/) const { return std::numeric_limits<double>::infinity(); }
};

// One part that the own aircraft will come close to.
struct ColliderData {
  const CollisionBody* object = nullptr;
  int32_t node = 0;  // offsets into the object's model image
  int32_t box = 0;   // the node's own box, or its subtree box when the subtree was taken whole
  Matrix4f transform;
  KdString path;
  int32_t state = 1;
  int32_t avoidCode = 0;
  double partRadius_met = 0.0;
  KdVec3 closestOffset;  // part centre minus own position at the closest approach
  double closestDistance_met = kNoContactTime;
  double sphereTimeToContact_secs = kNoContactTime;
  double sphereTimeToClosest_secs = kNoContactTime;
  // Filled by the avoidance decision.
  KdVec3 avoidDirection;
  KdVec3 avoidOffset;
  double avoidDistance_met = kNoContactTime;
  KdVec3 avoidTarget;

  void Reset();
};

class CollisionAvoidance : public M3D_Search {
 public:
  // Avoid mode 3, look-ahead time and collision range from the AI settings (3 s and 500 m when
  // the settings leave them unset).
  CollisionAvoidance();

  int VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) override;
  int VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path) override;

  // The stepped sphere test of one part: centre in world metres, radius in metres.
  void ContactSphereSphere(const CollisionBody& object, const KdVec3& centre, double radius,
                           ColliderData& out) const;
  // Inserts a copy before the first record with a strictly later contact time.
  void AddCollider(const ColliderData& record);
  // Walks one neighbour's model; the own-aircraft members must be set first.
  void SearchObject(const CollisionBody& object, const ModelImage& image);

  int32_t avoidMode = 3;
  ColliderData bestCollider;
  int32_t avoidCode = 0;
  double avoidTime = 0.0;
  const CollisionBody* ownAircraft = nullptr;
  KdVec3 ownPosition;
  KdVec3 ownVelocity;
  double ownSpeed = 0.0;
  double ownRadius = 0.0;
  double lookAheadTime = 3.0;
  KdList<ColliderData> colliders;
  // The AI setting COLLISION_RANGE_met, read at construction.
  double collisionRange_met = 500.0;

 private:
  // A body's predicted motion at the sweep's quarter-second steps. Every part of one neighbour is
  // swept along the same two paths, so within one walk each step is predicted once.
  struct PathStep {
    KdVec3 displacement;
    KdVec3 velocity;
  };
  class SteppedPath {
   public:
    void Start(const CollisionBody* body) {
      body_ = body;
      steps_.clear();
    }
    void Stop() { Start(nullptr); }
    bool Follows(const CollisionBody* body) const { return body_ != nullptr && body_ == body; }
    // The prediction after `step` quarter seconds (step 1 onwards).
    const PathStep& At(int step);

   private:
    const CollisionBody* body_ = nullptr;
    std::vector<PathStep> steps_;
  };
  // `body`'s motion after `step` quarter seconds, from `path` when it follows the body.
  static void Predict(SteppedPath& path, const CollisionBody& body, int step, KdVec3& displacement,
                      KdVec3& velocity);

  // True when a part (centre in world metres, radius) cannot come within the sphere test's contact
  // distance of the own aircraft within the look-ahead time, whatever paths the two fly: the
  // distance now less the farthest both can move. The stepped test of such a part finds no contact
  // either; most neighbours of the searched two collision ranges are that far.
  bool OutOfReach(const CollisionBody& object, const KdVec3& centre, double radius) const;

  // The node's origin in world metres.
  KdVec3 PartCentre(const Matrix4f& transform) const;
  void Record(ColliderData& record, int32_t node, int32_t box, const Matrix4f& transform,
              const KdString& path);

  // Filled during a walk only (the sphere test is const, the paths are a cache).
  mutable SteppedPath ownPath_;
  mutable SteppedPath objectPath_;
};

}  // namespace vrt
