// The collision-avoidance search: the stepped sphere test along predicted paths, which parts of a
// model become records, and the order of the collider list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/models/CollisionAvoidance.h"
#include "simlib/models/tools/M3DWriter.h"

using namespace vrt;

namespace {

// An object moving straight at constant velocity, its frame the world's axes.
class Straight : public CollisionBody {
 public:
  Straight(KdVec3 position, KdVec3 velocity) : position_(position), velocity_(velocity) {}
  KdVec3 Velocity_mps() const override { return velocity_; }
  void PredictMotion(double time, KdVec3& displacement, KdVec3& velocity) const override {
    displacement = velocity_ * time;
    velocity = velocity_;
  }
  KdVec3 LocalToWorld(const KdVec3& point) const override { return position_ + point; }

 private:
  KdVec3 position_;
  KdVec3 velocity_;
};

KdVec3 V(double x, double y, double z) { return KdVec3::FromXYZ(x, y, z); }

class CollisionAvoidanceTest : public LogFixture {
 protected:
  // The own aircraft at the origin, radius 5 m, flying north at `speed`.
  void Own(CollisionAvoidance& search, const CollisionBody& own, double speed) {
    search.ownAircraft = &own;
    search.ownPosition = V(0, 0, 0);
    search.ownVelocity = V(0, 0, speed);
    search.ownSpeed = speed;
    search.ownRadius = 5.0;
    search.collisionRange_met = 500.0;
    search.lookAheadTime = 3.0;
  }

  std::vector<std::string> Paths(const CollisionAvoidance& search) {
    std::vector<std::string> paths;
    for (auto* n = search.colliders.First(); n; n = n->next) paths.push_back(n->value.path.CStr());
    return paths;
  }
};

// One part of radius 3 m (its box's farthest corner), no children.
std::vector<uint8_t> OnePart() {
  M3DWriter w;
  const M3DWriter::Box box{-3, 0, 0, 0, 0, 0};
  w.AddNode("hull", 3, &box);
  return w.Bytes();
}

struct SphereCase {
  const char* what;
  KdVec3 objectPosition;
  KdVec3 objectVelocity;
  double ownSpeed;
  double lookAhead;
  bool recorded;
  double contact;
  double closest;
};

TEST_F(CollisionAvoidanceTest, SphereTestAlongPredictedPaths) {
  // Combined radius 8 m: contact below 12 m. Head-on at 20 m/s closing from 45 m: 10 m apart at
  // 1.75 s, level at 2.25 s.
  const SphereCase cases[] = {
      {"head-on, 3 s look-ahead", V(0, 0, 45), V(0, 0, -10), 10, 3.0, true, 1.75, 2.25},
      {"head-on, 1.5 s look-ahead", V(0, 0, 45), V(0, 0, -10), 10, 1.5, false, 0, 0},
      {"beyond the collision range", V(0, 0, 501), V(0, 0, -300), 10, 3.0, false, 0, 0},
      {"formation, overlapping", V(0, 0, 11), V(0, 0, 10), 10, 3.0, true, 0.0, 0.0},
      {"formation, apart", V(0, 0, 13), V(0, 0, 10), 10, 3.0, false, 0, 0},
      {"drawing apart", V(0, 0, -20), V(0, 0, -10), 10, 3.0, false, 0, 0},
      {"passing wide", V(30, 0, 45), V(0, 0, -10), 10, 3.0, false, 0, 0},
  };
  const std::vector<uint8_t> model = OnePart();
  for (const SphereCase& c : cases) {
    CollisionAvoidance search;
    const Straight own(V(0, 0, 0), V(0, 0, c.ownSpeed));
    Own(search, own, c.ownSpeed);
    search.lookAheadTime = c.lookAhead;
    const Straight object(c.objectPosition, c.objectVelocity);
    search.SearchObject(object, ModelImage(model.data(), static_cast<uint32_t>(model.size())));
    ASSERT_EQ(search.colliders.Count(), c.recorded ? 1 : 0) << c.what;
    if (!c.recorded) continue;
    const ColliderData& r = search.colliders.First()->value;
    EXPECT_EQ(r.sphereTimeToContact_secs, c.contact) << c.what;
    EXPECT_EQ(r.sphereTimeToClosest_secs, c.closest) << c.what;
    EXPECT_EQ(r.partRadius_met, 3.0) << c.what;
    EXPECT_EQ(r.object, &object) << c.what;
    EXPECT_STREQ(r.path.CStr(), "hull") << c.what;
    EXPECT_EQ(r.state, 1) << c.what;
  }
}

TEST_F(CollisionAvoidanceTest, PartsOfALargeModelAreRecordedInContactOrder) {
  // A 40 m hull (larger than the own sphere) with three 2 m parts: one dead ahead, two level with
  // each other either side, and one far off to the side.
  M3DWriter w;
  const M3DWriter::Box small{-2, 0, 0, 0, 0, 0};
  w.AddNode("hull", 40);
  const int wide = w.AddNode("wide", 2, &small);
  const int left = w.AddNode("left", 2, &small);
  const int right = w.AddNode("right", 2, &small);
  const int ahead = w.AddNode("ahead", 2, &small);
  // Model axes: x forward, z right. The object sits 60 m north and comes south at 10 m/s.
  w.AddChild(0, wide, 0, 0, 35);
  w.AddChild(0, left, -10, 0, -3);
  w.AddChild(0, right, -10, 0, 3);
  w.AddChild(0, ahead, -20, 0, 0);
  const std::vector<uint8_t> model = w.Bytes();
  CollisionAvoidance search;
  const Straight own(V(0, 0, 0), V(0, 0, 10));
  Own(search, own, 10);
  const Straight object(V(0, 0, 60), V(0, 0, -10));
  search.SearchObject(object, ModelImage(model.data(), static_cast<uint32_t>(model.size())));
  EXPECT_EQ(Paths(search), (std::vector<std::string>{"hull.ahead", "hull.left", "hull.right"}));
  auto* first = search.colliders.First();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value.sphereTimeToContact_secs, 1.5);  // 40 m apart, contact below 10.5 m
  EXPECT_EQ(first->next->value.sphereTimeToContact_secs, first->next->next->value.sphereTimeToContact_secs);
}

TEST_F(CollisionAvoidanceTest, ASubtreeNoLargerThanTheOwnSphereIsRecordedWhole) {
  M3DWriter w;
  const M3DWriter::Box small{-1, 0, 0, 0, 0, 0};
  w.AddNode("balloon", 4, &small);
  w.AddChild(0, w.AddNode("basket", 1, &small), 0, -3, 0);
  const std::vector<uint8_t> model = w.Bytes();
  CollisionAvoidance search;
  const Straight own(V(0, 0, 0), V(0, 0, 20));
  Own(search, own, 20);
  const Straight object(V(0, 0, 30), V(0, 0, 0));
  search.SearchObject(object, ModelImage(model.data(), static_cast<uint32_t>(model.size())));
  // The root's own geometry and its whole subtree as one part; the basket is not visited. The
  // larger subtree sphere (9 m with the own 5 m) is met first, at 1 s; the geometry at 1.25 s.
  EXPECT_EQ(Paths(search), (std::vector<std::string>{"balloon", "balloon"}));
  auto* n = search.colliders.First();
  ASSERT_EQ(search.colliders.Count(), 2);
  EXPECT_EQ(n->value.partRadius_met, 4.0);
  EXPECT_EQ(n->value.sphereTimeToContact_secs, 1.0);
  EXPECT_EQ(n->next->value.partRadius_met, 1.0);
  EXPECT_EQ(n->next->value.sphereTimeToContact_secs, 1.25);
  const ModelImage image(model.data(), static_cast<uint32_t>(model.size()));
  int32_t subtreeBox = 0;
  int32_t ownBox = 0;
  image.I32(n->value.node + m3d::kNodeSubtreeBox, subtreeBox);
  image.I32(n->value.node + m3d::kNodeOwnBox, ownBox);
  EXPECT_EQ(n->value.box, subtreeBox);
  EXPECT_EQ(n->next->value.box, ownBox);
}

TEST_F(CollisionAvoidanceTest, EqualTimesKeepTheirOrder) {
  CollisionAvoidance search;
  const double times[] = {2, 1, 2, 0.5, kNoContactTime, 1};
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) {
    ColliderData r;
    r.sphereTimeToContact_secs = times[i];
    r.path = names[i];
    search.AddCollider(r);
  }
  EXPECT_EQ(Paths(search), (std::vector<std::string>{"d", "b", "f", "a", "c", "e"}));
}

TEST_F(CollisionAvoidanceTest, ResetClearsARecord) {
  ColliderData r;
  r.path = "x";
  r.state = 4;
  r.partRadius_met = 2;
  r.sphereTimeToContact_secs = 1;
  r.closestDistance_met = 3;
  r.Reset();
  EXPECT_STREQ(r.path.CStr(), "");
  EXPECT_EQ(r.state, 1);
  EXPECT_EQ(r.partRadius_met, 0.0);
  EXPECT_EQ(r.sphereTimeToContact_secs, kNoContactTime);
  EXPECT_EQ(r.closestDistance_met, kNoContactTime);
  EXPECT_EQ(kNoContactTime, static_cast<double>(3.4028234663852886e38f));
}

}  // namespace

// A body that turns about the vertical at a constant rate while it accelerates along its path,
// counting the predictions asked of it. With `bounded` it tells the search how far it can move.
class Turning : public CollisionBody {
 public:
  Turning(KdVec3 position, KdVec3 velocity, KdVec3 acceleration, double turn_dps, bool bounded)
      : position_(position),
        velocity_(velocity),
        acceleration_(acceleration),
        turn_(turn_dps),
        bounded_(bounded) {}
  KdVec3 Velocity_mps() const override { return velocity_; }
  void PredictMotion(double time, KdVec3& displacement, KdVec3& velocity) const override {
    ++predictions;
    const double a = turn_ * time * 3.141592653589793 / 180.0;
    auto turned = [a](const KdVec3& v) {
      return V(v.x * std::cos(a) + v.z * std::sin(a), v.y, v.z * std::cos(a) - v.x * std::sin(a));
    };
    displacement = turned(velocity_ * time + acceleration_ * (0.5 * time * time));
    velocity = turned(velocity_ + acceleration_ * time);
  }
  KdVec3 LocalToWorld(const KdVec3& point) const override { return position_ + point; }
  double Reach(double time) const override {
    return bounded_ ? velocity_.Length() * time + 0.5 * acceleration_.Length() * time * time
                    : CollisionBody::Reach(time);
  }
  mutable int predictions = 0;

 private:
  KdVec3 position_, velocity_, acceleration_;
  double turn_;
  bool bounded_;
};

TEST_F(CollisionAvoidanceTest, PartsOutOfReachAreSkippedWithTheSameVerdictAsTheFullSweep) {
  // A 12 m hull with a 2 m part, met by an object turning and accelerating towards the own
  // aircraft from every bearing at ranges either side of the reach: with the bound the search
  // finds exactly the records the full sweep finds, and asks for no path of the far ones.
  M3DWriter w;
  const M3DWriter::Box small{-2, 0, 0, 0, 0, 0};
  w.AddNode("hull", 12, &small);
  w.AddChild(0, w.AddNode("tail", 2, &small), -6, 0, 0);
  const std::vector<uint8_t> model = w.Bytes();
  const ModelImage image(model.data(), static_cast<uint32_t>(model.size()));
  int compared = 0, recorded = 0, skipped = 0;
  for (double range : {20.0, 60.0, 120.0, 180.0, 200.0, 240.0, 400.0})
    for (int bearing = 0; bearing < 360; bearing += 30)
      for (double turn : {-20.0, 0.0, 25.0}) {
        const double b = bearing * 3.141592653589793 / 180.0;
        const KdVec3 at = V(range * std::sin(b), 5.0, range * std::cos(b));
        const KdVec3 towards = V(-std::sin(b) * 40.0, 0.0, -std::cos(b) * 40.0);
        auto sweep = [&](bool bounded, int& predictions) {
          CollisionAvoidance search;
          const Turning own(V(0, 0, 0), V(0, 0, 30), V(0, 0, 2), turn, bounded);
          Own(search, own, 30);
          const Turning object(at, towards, towards * 0.1, -turn, bounded);
          search.SearchObject(object, image);
          predictions = own.predictions + object.predictions;
          std::vector<std::pair<std::string, double>> records;
          for (auto* n = search.colliders.First(); n; n = n->next)
            records.emplace_back(n->value.path.CStr(), n->value.sphereTimeToContact_secs);
          return records;
        };
        int full = 0, bounded = 0;
        const auto expected = sweep(false, full);
        EXPECT_EQ(sweep(true, bounded), expected) << range << " m at " << bearing << " turning " << turn;
        ++compared;
        recorded += !expected.empty();
        skipped += bounded == 0;
      }
  // Both kinds occur: near starts that meet the hull and far ones left out unswept.
  EXPECT_GT(recorded, 20);
  EXPECT_GT(skipped, 20);
  EXPECT_EQ(compared, 7 * 12 * 3);
}
