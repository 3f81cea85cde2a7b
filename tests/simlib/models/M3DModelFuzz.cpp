// libFuzzer target: arbitrary bytes as an M3D model image. A refusal is the expected answer to a
// damaged image; a crash, a sanitizer report or a hang is a finding, and so is an accepted image
// on which a look-up or a search walk meets a fault the loader's check should have refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "simlib/models/CollisionAvoidance.h"
#include "simlib/models/M3DModel.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

namespace {

class Walk : public M3D_Search {
 public:
  int VisitGeometry(int32_t /*node*/, const Matrix4f& /*t*/, const KdString& /*path*/) override {
    ++visits;
    return 0;
  }
  int visits = 0;
};

// A neighbour standing 20 m ahead of the own aircraft, which flies at it.
class Still : public CollisionBody {
 public:
  KdVec3 Velocity_mps() const override { return KdVec3(); }
  void PredictMotion(double /*time*/, KdVec3& displacement, KdVec3& velocity) const override {
    displacement = KdVec3();
    velocity = KdVec3();
  }
  KdVec3 LocalToWorld(const KdVec3& point) const override { return point + KdVec3::FromXYZ(0, 0, 20); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  KdString error;
  auto model = M3DModel::FromBytes(data, size, "fuzz.m3d", error);
  if (!model) return 0;
  try {
    float radius = 0;
    Vec3f a;
    Vec3f b;
    model->GetRadiusAndBox(radius, a, b);
    model->GetRootTransform();
    KdMatrix4 m;
    for (const char* name : {"fuselage", "gun_grp0b0", "emitter_smoke", ""}) model->GetNodeTransform(name, m);
    for (int32_t code = 0x10050; code <= 0x1005F; ++code) model->GetPartTransform(code, m);
    (void)model->GetBoxTable();
    Walk walk;
    walk.Search(nullptr, model->Image());
    if (walk.Fault() != ModelFault::kNone) {
      std::fprintf(stderr, "accepted image faults in a walk: %s\n", walk.FaultText().CStr());
      std::abort();
    }
    const Still neighbour;
    CollisionAvoidance avoidance;
    avoidance.ownVelocity = KdVec3::FromXYZ(0, 0, 10);
    avoidance.ownRadius = 5;
    avoidance.SearchObject(neighbour, model->Image());
    if (avoidance.Fault() != ModelFault::kNone) {
      std::fprintf(stderr, "accepted image faults in the avoidance walk: %s\n", avoidance.FaultText().CStr());
      std::abort();
    }
  } catch (const KdString& message) {
    std::fprintf(stderr, "accepted image is fatal in a walk: %s\n", message.CStr());
    std::abort();
  }
  return 0;
}
