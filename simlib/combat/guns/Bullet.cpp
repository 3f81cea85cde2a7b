// Rounds in flight. Each step a bullet moves under gravity along its path of that step and tests
// the objects near the path only: a grid of the world's targets by cells of 128 m is made once per
// world step, and a bullet looks at the cells around its path. A round that passes through a
// target's model parts strikes it: a bullet-strike message to the target and the round's points
// into the damage box of the part it struck, then the overall scoring with the shooter as
// destroyer.
// A round that goes into the ground ends there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/models/M3DModel.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kCell_met = 128.0;
constexpr double kGravity = 9.81;

struct BulletFlightCount {
  int32_t value = 0;
};
int32_t& FlightCount() { return CurrentLibraryState<BulletFlightCount>().value; }

int64_t CellKey(int64_t x, int64_t y, int64_t z) {
  return ((x & 0x1FFFFF) << 42) | ((y & 0x1FFFFF) << 21) | (z & 0x1FFFFF);
}
int64_t CellOf(double v) { return static_cast<int64_t>(std::floor(v / kCell_met)); }

// The world's targets by cell, made afresh in each world step in which a bullet moves, and after
// the world was reset.
struct TargetGrid {
  uint32_t tick = 0xFFFFFFFFu;
  uint32_t resets = 0;
  std::unordered_map<int64_t, std::vector<WorldObject*>> cells;

  void Refresh() {
    ObjectWorld& world = TheObjectWorld();
    if (tick == world.timeCounter && resets == world.Resets()) return;
    tick = world.timeCounter;
    resets = world.Resets();
    cells.clear();
    world.ForEachObjectInRadius(
        KdVec3{}, 1e12,
        [](WorldObject* object, void* context, int32_t) {
          if (WorldObject::IsMunition(object->ObjectKind()) || !object->unitData || !IsLiveUnit(object))
            return;
          const KdVec3 p = object->GetPosition_met();
          static_cast<TargetGrid*>(context)->cells[CellKey(CellOf(p.x), CellOf(p.y), CellOf(p.z))].push_back(
              object);
        },
        this, 0);
  }
};

TargetGrid& Grid() { return CurrentLibraryState<TargetGrid>(); }

// The segment from a to b (target frame) against the box: the entry parameter in [0, 1], or -1.
double SegmentEntry(const KdVec3& a, const KdVec3& b, const KdBox3& box) {
  double t0 = 0.0, t1 = 1.0;
  const double o[3] = {a.x, a.y, a.z}, d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const double lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-12) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1.0;
      continue;
    }
    double e = (lo[axis] - o[axis]) / d[axis], f = (hi[axis] - o[axis]) / d[axis];
    if (e > f) std::swap(e, f);
    t0 = std::max(t0, e);
    t1 = std::min(t1, f);
    if (t0 > t1) return -1.0;
  }
  return t0;
}

// The entry of a round's path of one step (target frame) into the parts of the target's model,
// each node's own box, and the part it enters first: the unit box is mostly air around a biplane's
// thin wings and narrow fuselage, and a round that passed through that air struck the machine all
// the same, so the gunners hit with nearly every round. -1 when the path misses every part.
class PartStrike : public M3D_Search {
 public:
  PartStrike(const KdVec3& a, const KdVec3& c) : a_(a), c_(c) {}

  int VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path) override {
    int32_t at = 0;
    ModelBox box;
    if (!Image().I32(static_cast<int64_t>(node) + m3d::kNodeOwnBox, at) || !Image().Box(at, box)) return 0;
    const KdMatrix4 frame = ToLibraryAxes(transform);
    const double t = SegmentEntry(frame.PointToLocal(a_), frame.PointToLocal(c_), ToLibraryAxes(box));
    if (t >= 0.0 && (entry < 0.0 || t < entry)) {
      entry = t;
      part = path;
    }
    return 0;
  }

  double entry = -1.0;
  KdString part;

 private:
  KdVec3 a_, c_;
};

// Where the path from a to b (target frame) strikes the target: in its model's parts when it has a
// model (`part` names the part), else in its unit box; -1 when it misses.
double StrikeEntry(const WorldObject& target, const KdVec3& a, const KdVec3& b, KdString& part) {
  const float* u = target.unitData->bbox;
  const double t = SegmentEntry(a, b, KdBox3(u[0], u[1], u[2], u[4], u[5], u[6]));
  const ModelImage* image = target.unitData->ModelImageOf();
  if (t < 0.0 || !image) return t;
  PartStrike parts(a, b);
  parts.Search(&target, *image);
  part = parts.part;
  return parts.entry;
}

}  // namespace

int32_t StruckBox(const WorldObject& target, const KdVec3& local, const KdString& part, bool* behindCrew) {
  if (behindCrew) *behindCrew = false;
  const DamageData* dd = const_cast<WorldObject&>(target).GetDamageData();
  if (!dd || !dd->model || dd->model->boxes.empty()) return kDamageBoxMissing;
  const float* b = target.unitData->bbox;
  const double third = (b[6] - b[2]) / 3.0;
  const bool aft = local.z < b[2] + third;
  if (behindCrew && aft)
    *behindCrew = !dd->model->FindBox(DamageBoxNameToCode("Bullet.", "damagebox_fuselage_aft", false));
  // The damage box named after the struck part ("fuselage.l_wing": damagebox_l_wing); a part that
  // runs the machine's length (the fuselage) charges its aft box in the rear third when the model
  // divides it so, since the forward box holds the crew, who sit well ahead of the tail.
  if (!part.IsEmpty()) {
    const int32_t dot = part.ReverseFind('.');
    const KdString own = "damagebox_" + (dot >= 0 ? part.Mid(dot + 1) : part);
    int32_t found = kDamageBoxMissing;
    for (const auto& [code, box] : dd->model->boxes) {
      const KdString name = DamageBoxCodeToName(code);
      if (name.Equals(own.CStr(), kNoCase) && found == kDamageBoxMissing) found = code;
      if (aft && name.Equals((own + "_aft").CStr(), kNoCase)) return code;
    }
    if (found != kDamageBoxMissing) return found;
  }
  // Else by the place along the machine; across it only without a part, since a part without a
  // box of its own (a tailplane) reaches as far out as a wing.
  const char* name = nullptr;
  if (part.IsEmpty() && local.x < -1.5)
    name = "damagebox_l_wing";
  else if (part.IsEmpty() && local.x > 1.5)
    name = "damagebox_r_wing";
  else if (local.z > b[6] - third)
    name = "damagebox_engine0";
  else if (aft)
    name = "damagebox_fuselage_aft";
  if (name) {
    const int32_t code = DamageBoxNameToCode("Bullet.", name, false);
    if (dd->model->FindBox(code)) return code;
  }
  for (const auto& [code, box] : dd->model->boxes)
    if (box.parentBox == -1 || box.parentBox == code) return code;
  return dd->model->boxes.begin()->first;
}

void ChargeRound(DamageData& dd, int32_t box, int32_t points, bool behindCrew) {
  // Behind the crew the round strikes the structure, the box's first system: drawn among the box's
  // systems, about one in three rounds through a fighter's tailplane killed its pilot.
  const DamageBoxModelEntry* entry = behindCrew ? FindBox(dd, box) : nullptr;
  if (entry && !entry->maps.empty())
    AddDamageToSystem_pts(dd, entry->maps.front().systemID, points);
  else
    AddDamageToBoxChoose_pts(dd, box, points);
}

int32_t DicePoints(int32_t dice, int32_t dieSize, int32_t offset) {
  int32_t points = offset;
  for (int i = 0; i < dice; ++i) points += KdRand::RandomInt(1, std::max(1, dieSize));
  return std::max(0, points);
}

WorldObject* StruckOnPath(const KdVec3& from, const KdVec3& to, uint32_t sparedId, KdVec3& strikeLocal,
                          KdString* strikePart) {
  TargetGrid& grid = Grid();
  grid.Refresh();
  WorldObject* struck = nullptr;
  double best = 2.0;
  const KdVec3 mid = (from + to) * 0.5;
  const int64_t cx = CellOf(mid.x), cy = CellOf(mid.y), cz = CellOf(mid.z);
  for (int64_t x = cx - 1; x <= cx + 1; ++x)
    for (int64_t y = cy - 1; y <= cy + 1; ++y)
      for (int64_t z = cz - 1; z <= cz + 1; ++z) {
        auto cell = grid.cells.find(CellKey(x, y, z));
        if (cell == grid.cells.end()) continue;
        for (WorldObject* target : cell->second) {
          if (target->objectId == sparedId || IsGone_WO(target)) continue;
          const KdVec3 a = target->WorldToLocal(from), c = target->WorldToLocal(to);
          KdString part;
          const double t = StrikeEntry(*target, a, c, part);
          if (t >= 0.0 && t < best) {
            best = t;
            struck = target;
            strikeLocal = a + (c - a) * t;
            if (strikePart) *strikePart = part;
          }
        }
      }
  return struck;
}

int32_t BulletsInFlight() { return FlightCount(); }

Bullet::Bullet() {
  classTag = ClassTag::kBulletObject;
  // The first round of a new world must not see the targets of the world before.
  if (FlightCount() == 0) Grid().tick = 0xFFFFFFFFu;
  ++FlightCount();
}

Bullet::~Bullet() {
  if (!done) --FlightCount();
}

Bullet* MakeBullet(GunStation& station, const KdMatrix4& launch) {
  auto* bullet = new Bullet();
  bullet->shooterId = station.owner->objectId;
  bullet->station = &station;
  bullet->round = station.roundUnit;
  if (station.roundUnit) bullet->SetUnitData(const_cast<UnitDefinition*>(station.roundUnit));
  bullet->launchTick = WorldTicks();
  bullet->lifetimeTicks = station.bulletLifetime > 0 ? station.bulletLifetime : 640;
  bullet->SetPosition_met(station.owner->GetPosition_met() + launch.Row(3));
  const KdVec3 direction = launch.Row(2).Normalised();
  // Along the barrel at the muzzle velocity, as the gunner's aim predicts the round.
  bullet->velocity = direction * station.ex->muzzleVelocity;
  bullet->velocity.w = 0.0;
  bullet->speed = bullet->velocity.Length();
  bullet->orientation = launch;
  bullet->orientation.SetRow(3, KdVec3{0.0, 0.0, 0.0, 1.0});
  return bullet;
}

void Bullet::Move() {
  if (done) return;
  const KdVec3 from = GetPosition_met();
  velocity.y -= kGravity * kWorldStep;
  const KdVec3 to = from + velocity * kWorldStep;
  KdVec3 strikeLocal;
  KdString part;
  WorldObject* struck = StruckOnPath(from, to, shooterId, strikeLocal, &part);
  SetPosition_met(to);
  if (struck) {
    done = true;
    bool behindCrew = false;
    const int32_t box = StruckBox(*struck, strikeLocal, part, &behindCrew);
    const UnitDataWeapon* w = round ? round->weapon.get() : nullptr;
    const int32_t points = w ? DicePoints(w->impactDice, w->impactDieSize, w->impactOffset) : 1;
    KdString line;
    line.Format("\t%f\t0x%08X\thit\t0x%08X\t", TheObjectWorld().gameClock, shooterId, struck->objectId);
    line += DamageBoxCodeToName(box);
    line += TextF("\t%d", points);
    MissionLog().Write(line.CStr());
    GameAtom message;
    message.senderId = shooterId;
    message.receiverId = struck->objectId;
    message.messageClass = kDataMessage;
    auto payload = std::make_unique<ObjectDataPayload>();
    payload->code = kPayloadBulletStrike;
    payload->id_0003 = shooterId & 0xFFFFu;
    message.payload = std::move(payload);
    TheObjectWorld().gameAtoms.push_back(std::move(message));
    TheObjectWorld().DeliverHit(kHitKindRound, struck->objectId, shooterId, objectId);
    if (DamageData* dd = struck->GetDamageData(); dd && box != kDamageBoxMissing) {
      dd->lastHitById = shooterId;
      const double pilotBefore = GetSystemDamage_frac(*dd, kDamageSystemPilot);
      ChargeRound(*dd, box, points, behindCrew);
      // The flight's record of who was wounded and how badly, since the outcomes list only the
      // player's formation.
      if (const double pilot = GetSystemDamage_frac(*dd, kDamageSystemPilot); pilot > pilotBefore)
        MissionLog().Write(TextF("\t%f\t0x%08X\twounded\t%.0f", TheObjectWorld().gameClock,
                                 static_cast<unsigned>(struck->objectId), pilot * 100.0)
                               .CStr());
      // An object that the box damage destroyed has been reported already.
      if (dd->overallDamage != kDamageStageDestroyed) OverallScoring(*dd, 1, points, shooterId, shooterId);
    }
    WorldObject* shooter = TheObjectWorld().GetObjectByID(shooterId);
    if (station && shooter && station->owner == shooter) ++station->roundsHit;
  } else if (static_cast<int32_t>(TheObjectWorld().timeCounter) - launchTick >= lifetimeTicks ||
             to.y < TerrainHeightAt_met(to)) {
    // Spent, or in the ground.
    done = true;
  }
  if (done) {
    --FlightCount();
    TheObjectWorld().RemoveObject(this);
  }
}

}  // namespace vrt
