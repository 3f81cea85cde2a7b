#include "simlib/worldobjects/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "simlib/core/KdString.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLargestFloat = 3.4028234663852886e38;
constexpr double kEdgeMargin_met = 128.0;
constexpr double kObjectGateExtra_met = 30.0;
constexpr double kStripInflation = 1.25;

bool earlyFormatWarned = false;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Boxes

void SceneryBox::Inflate(double d) {
  minX -= d;
  minY -= d;
  minZ -= d;
  maxX += d;
  maxY += d;
  maxZ += d;
}

bool SceneryBox::Contains(const KdVec3& p) const {
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY && p.z >= minZ && p.z <= maxZ;
}

SceneryBox SceneryBox::Empty() {
  SceneryBox b;
  b.minX = b.minY = b.minZ = kLargestFloat;
  b.maxX = b.maxY = b.maxZ = -kLargestFloat;
  return b;
}

bool ObbOverlap(const KdMatrix4& rotationA, const KdVec3& centreA, const KdVec3& halfA,
                const KdMatrix4& rotationB, const KdVec3& centreB, const KdVec3& halfB, KdVec3* outCentreB,
                KdVec3* reach, KdVec3* relative) {
  if (outCentreB) *outCentreB = centreB;
  const KdVec3 tv = rotationA.RotateByRows(centreB - centreA);
  if (relative) *relative = tv;
  const double t[3] = {tv.x, tv.y, tv.z};
  const double a[3] = {halfA.x, halfA.y, halfA.z};
  const double b[3] = {halfB.x, halfB.y, halfB.z};
  const KdMatrix4 rm = KdMatrix4::MultiplyRotationTransposed(rotationA, rotationB);
  double R[3][3];
  double Q[3][3];  // |R| + epsilon, against nearly parallel axes
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = rm.m[i][j];
      Q[i][j] = std::fabs(R[i][j]) + 1e-8;
    }

  double reachOut[3] = {0.0, 0.0, 0.0};
  if (reach) *reach = KdVec3{};
  for (int i = 0; i < 3; ++i) {
    const double rb = b[0] * Q[i][0] + b[1] * Q[i][1] + b[2] * Q[i][2];
    reachOut[i] = a[i] + rb;
    if (reach) *reach = KdVec3{reachOut[0], reachOut[1], reachOut[2], 0.0};
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const double ra = a[0] * Q[0][j] + a[1] * Q[1][j] + a[2] * Q[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
  }
  // The nine cross products, axis i of A with axis j of B.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const double ra = a[i1] * Q[i2][j] + a[i2] * Q[i1][j];
      const double rb = b[j1] * Q[i][j2] + b[j2] * Q[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool SceneryBoxOverlap(const SceneryBox& query, const SceneryBox& object, const KdMatrix4& rotation) {
  KdMatrix4 identity;
  identity.SetIdentity();
  return ObbOverlap(identity, query.Centre(), query.Size() * 0.5, rotation, rotation.Row(3),
                    object.Size() * 0.5, nullptr, nullptr, nullptr);
}

KdMatrix4 ModelMatrixToKdMatrix4(const float values[16]) {
  KdMatrix4 out;
  for (int r = 0; r < 4; ++r) {
    out.m[r][0] = values[r * 4 + 2];
    out.m[r][1] = values[r * 4 + 1];
    out.m[r][2] = values[r * 4 + 0];
    out.m[r][3] = r == 3 ? 1.0 : 0.0;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Items and objects

int SceneryItem::LoadCollide(SceneryItem& item, HostTerrain& host, HostSceneryItem* loaded) {
  HostSceneryItem own;
  if (!host.LoadSceneryItem(item.hostIndex, loaded ? *loaded : own)) return 0;
  int32_t value = 0;
  if (!host.SceneryItemProperty(item.hostIndex, "Collide", value)) value = 0;
  item.collide = value;
  return 1;
}

const SceneryItem* SceneryWorld::FindSceneryDBItem(const SceneryModel* model) const {
  for (const auto& [key, item] : database.items)
    if (item.firstModel == model || item.secondModel == model) return &item;
  return nullptr;
}

void SceneryObjectA0::CalcWorldAABB(SceneryBox& out) const {
  if (model->lods.empty()) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%08X", model->id);
    MissionLog().Exception(KdString("SceneryObjectA0::CalcWorldAABB: no LODs!!! ") + id);
  }
  std::vector<const SceneryLod*> order;
  for (const SceneryLod& lod : model->lods) order.push_back(&lod);
  std::stable_sort(order.begin(), order.end(),
                   [](const SceneryLod* a, const SceneryLod* b) { return a->detail > b->detail; });
  out = (order.size() > 2 ? order[1] : order[0])->box;
}

namespace {

// Sets up a model's boxes from its database item on its first contact query.
void PrepareModelBoxes(const SceneryWorld& world, const SceneryObjectA0& object) {
  SceneryModel& model = *object.model;
  const SceneryItem* item = world.FindSceneryDBItem(&model);
  if (item == nullptr) {
    const char* text = "\tSceneryObjectA0::CheckCPBBoxForSceneryCollision: SceneryDBItem not found ";
    MissionLog().Error(text);
    char id[16];
    std::snprintf(id, sizeof id, "0x%08X", model.id);
    MissionLog().Exception(KdString(text) + "\t" + id);
  }
  model.collideType = item->collide;
  object.CalcWorldAABB(model.worldBox);
  const SceneryBox& w = model.worldBox;
  const KdVec3 size = w.Size();
  const double d = std::min(size.x, size.z);
  auto inwards = [&w](double by, double topShare) {
    SceneryBox b = w;
    b.minX += by;
    b.maxX -= by;
    b.minZ += by;
    b.maxZ -= by;
    b.maxY = w.minY + topShare * (w.maxY - w.minY);
    return b;
  };
  model.outerBox = inwards(0.05 * d, 0.9);
  switch (model.collideType) {
    case 0:
      model.innerBox = inwards(0.2 * d, 0.9);
      break;
    case 1:
      model.innerBox = inwards(0.425 * d, 0.666666);
      break;
    case 2:
      model.innerBox = SceneryBox::Empty();
      break;
    default:
      break;
  }
  model.boxesReady = true;
}

}  // namespace

void SceneryObjectA0::CheckCPBBoxForSceneryCollision(const SceneryWorld& world, SceneryQuery& query,
                                                     bool /*prerotated*/) const {
  const KdVec3 position{east, height, north, 0.0};
  const double d = position.DistanceTo(query.reference);
  const KdVec3 size = query.box.Size();
  const double r = std::max({size.x, size.y, size.z}) + kObjectGateExtra_met;
  if (r < d) return;
  if (!model->boxesReady) PrepareModelBoxes(world, *this);

  KdMatrix4 rotation;
  rotation.SetIdentity();
  const double cosine = std::clamp(static_cast<double>(headingCosine), -1.0, 1.0);
  rotation.SetRotationY(std::acos(cosine) * 180.0 / kPi - 90.0);
  rotation.SetRow(3, KdVec3{east, height + model->worldBox.Centre().y, north, 0.0});
  if (SceneryBoxOverlap(query.box, model->outerBox, rotation)) query.hits.push_back(this);
}

void CMeshSceneryStrip::CheckObjects(const SceneryWorld& world, SceneryQuery& query) const {
  if (!earlyObjects.empty() && !earlyFormatWarned) {
    earlyFormatWarned = true;
    MissionLog().Error((KdString("CMeshSceneryStrip: early format SM objects found (") +
                        earlyObjects.front().c_str() +
                        ").  Collision calculations will not occur on these objects")
                           .CStr());
  }
  for (const SceneryObjectA0& object : objects) {
    if (object.endFlag == 0) break;
    object.CheckCPBBoxForSceneryCollision(world, query, prerotated);
  }
}

void ResetEarlyFormatWarning() { earlyFormatWarned = false; }

// ---------------------------------------------------------------------------------------------
// Quads

int SelectQuadChild(double east, double north, const QuadSplit& split) {
  return (east >= split.east ? 1 : 0) + (north >= split.north ? 2 : 0);
}

void SceneryQuad::CheckStrips(const SceneryWorld& world, SceneryQuery& query) const {
  for (const auto& [key, list] : strips)
    for (const CMeshSceneryStrip& strip : list) {
      SceneryBox bounds{strip.minEast, strip.minHeight, strip.minNorth,
                        strip.maxEast, strip.maxHeight, strip.maxNorth};
      bounds.Inflate(kStripInflation * (strip.maxEast - strip.minEast));
      if (bounds.Contains(query.reference)) strip.CheckObjects(world, query);
    }
}

const SceneryQuad* SceneryWorld::FindQuad(const KdVec3& p, const char* /*label*/) const {
  if (!root) return nullptr;
  if (p.x < root->minEast || p.x > root->maxEast || p.z < root->minNorth || p.z > root->maxNorth)
    return nullptr;
  const SceneryQuad* quad = root.get();
  for (;;) {
    const SceneryQuad* child = quad->children[childSelect(p.x, p.z, quad->split)].get();
    if (child == nullptr) return quad;
    quad = child;
  }
}

bool SceneryWorld::Locate(SceneryQuery& query, const KdVec3& velocity) const {
  probes.clear();
  const KdVec3& ref = query.reference;
  const SceneryQuad* quad = FindQuad(ref, "CENTRE");
  if (quad == nullptr) return !query.hits.empty();
  quad->CheckStrips(*this, query);

  const double bearing = std::atan2(velocity.x, velocity.z) * 180.0 / kPi;
  const bool west = ref.x - quad->minEast < kEdgeMargin_met && bearing < 0.0;
  const bool south = ref.z - quad->minNorth < kEdgeMargin_met && std::fabs(bearing) > 90.0;
  const bool east = quad->maxEast - ref.x < kEdgeMargin_met && bearing > 0.0;
  const bool north = quad->maxNorth - ref.z < kEdgeMargin_met && std::fabs(bearing) < 90.0;
  const double westX = quad->minEast - kEdgeMargin_met, eastX = quad->maxEast + kEdgeMargin_met;
  const double southZ = quad->minNorth - kEdgeMargin_met, northZ = quad->maxNorth + kEdgeMargin_met;

  auto probe = [&](bool when, const char* label, double x, double z) {
    if (!when) return;
    probes.push_back(label);
    const SceneryQuad* q = FindQuad(KdVec3{x, ref.y, z, 0.0}, label);
    if (q != nullptr && !q->strips.empty()) q->CheckStrips(*this, query);
  };
  probe(west, "WEST", westX, ref.z);
  probe(south && west, "SW", westX, southZ);
  probe(south, "SOUTH", ref.x, southZ);
  probe(south && east, "SE", eastX, southZ);
  probe(east, "EAST", eastX, ref.z);
  probe(north && east, "NE", eastX, northZ);
  probe(north, "NORTH", ref.x, northZ);
  probe(north && west, "NW", westX, northZ);
  return !query.hits.empty();
}

// ---------------------------------------------------------------------------------------------
// Building from the host's store

namespace {

struct Placed {
  const SceneryItem* item;
  HostSceneryObject object;
};

void Subdivide(SceneryQuad& quad, const std::vector<Placed>& placed, double leafSize) {
  const double side = static_cast<double>(quad.maxEast) - quad.minEast;
  quad.split = QuadSplit{(static_cast<double>(quad.minEast) + quad.maxEast) / 2,
                         (static_cast<double>(quad.minNorth) + quad.maxNorth) / 2};
  if (side <= leafSize) {
    for (const Placed& p : placed) {
      auto& list = quad.strips[p.item->hostIndex];
      if (list.empty()) list.emplace_back();
      CMeshSceneryStrip& strip = list.front();
      const SceneryBox& box = p.item->firstModel->lods.front().box;
      const double reach =
          std::max({std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minZ), std::fabs(box.maxZ)});
      const double x0 = p.object.east - reach, x1 = p.object.east + reach;
      const double z0 = p.object.north - reach, z1 = p.object.north + reach;
      const double y0 = p.object.height + box.minY, y1 = p.object.height + box.maxY;
      if (strip.objects.empty()) {
        strip.minEast = x0, strip.maxEast = x1, strip.minNorth = z0, strip.maxNorth = z1;
        strip.minHeight = y0, strip.maxHeight = y1;
      } else {
        strip.minEast = std::min(strip.minEast, x0), strip.maxEast = std::max(strip.maxEast, x1);
        strip.minNorth = std::min(strip.minNorth, z0), strip.maxNorth = std::max(strip.maxNorth, z1);
        strip.minHeight = std::min(strip.minHeight, y0), strip.maxHeight = std::max(strip.maxHeight, y1);
      }
      SceneryObjectA0 object;
      object.model = p.item->firstModel;
      object.east = p.object.east;
      object.north = p.object.north;
      object.height = p.object.height;
      object.headingCosine = static_cast<float>(std::cos(p.object.heading_deg * kPi / 180.0));
      strip.objects.push_back(object);
    }
    return;
  }
  std::vector<Placed> parts[4];
  for (const Placed& p : placed)
    parts[SelectQuadChild(p.object.east, p.object.north, quad.split)].push_back(p);
  const int32_t half = static_cast<int32_t>(side / 2);
  for (int i = 0; i < 4; ++i) {
    if (parts[i].empty()) continue;
    auto child = std::make_unique<SceneryQuad>();
    child->minEast = quad.minEast + ((i & 1) ? half : 0);
    child->minNorth = quad.minNorth + ((i & 2) ? half : 0);
    child->maxEast = child->minEast + half;
    child->maxNorth = child->minNorth + half;
    Subdivide(*child, parts[i], leafSize);
    quad.children[i] = std::move(child);
  }
}

}  // namespace

std::unique_ptr<SceneryWorld> BuildSceneryFromHost(HostTerrain& host, double leafSize_met) {
  auto world = std::make_unique<SceneryWorld>();
  std::map<int32_t, const SceneryItem*> byIndex;
  const int32_t itemCount = host.SceneryItemCount();
  for (int32_t i = 0; i < itemCount; ++i) {
    SceneryItem item;
    item.hostIndex = i;
    HostSceneryItem loaded;
    if (!SceneryItem::LoadCollide(item, host, &loaded)) continue;
    item.name = loaded.name;
    auto model = std::make_unique<SceneryModel>();
    model->id = static_cast<uint32_t>(i + 1);
    model->lods.push_back(SceneryLod{1.0, SceneryBox{loaded.box[0], loaded.box[1], loaded.box[2],
                                                     loaded.box[3], loaded.box[4], loaded.box[5]}});
    item.firstModel = model.get();
    world->database.models.push_back(std::move(model));
    auto [at, added] = world->database.items.emplace(item.name, item);
    if (added) byIndex[i] = &at->second;
  }

  std::vector<Placed> placed;
  double minE = 0, minN = 0, maxE = 0, maxN = 0;
  const int32_t objectCount = host.SceneryObjectCount();
  for (int32_t i = 0; i < objectCount; ++i) {
    HostSceneryObject object;
    if (!host.SceneryObjectAt(i, object)) continue;
    auto found = byIndex.find(object.item);
    if (found == byIndex.end()) continue;
    if (placed.empty()) {
      minE = maxE = object.east;
      minN = maxN = object.north;
    }
    minE = std::min(minE, object.east), maxE = std::max(maxE, object.east);
    minN = std::min(minN, object.north), maxN = std::max(maxN, object.north);
    placed.push_back(Placed{found->second, object});
  }
  if (placed.empty()) return world;

  // A square root cell a power of two of leaves wide, on whole leaves.
  const double leaf = std::max(leafSize_met, 64.0);
  double side = leaf;
  while (side < std::max(maxE - minE, maxN - minN) + 2 * leaf) side *= 2;
  auto root = std::make_unique<SceneryQuad>();
  root->minEast = static_cast<int32_t>(std::floor(minE / leaf) * leaf - leaf);
  root->minNorth = static_cast<int32_t>(std::floor(minN / leaf) * leaf - leaf);
  root->maxEast = root->minEast + static_cast<int32_t>(side);
  root->maxNorth = root->minNorth + static_cast<int32_t>(side);
  Subdivide(*root, placed, leaf);
  world->root = std::move(root);
  return world;
}

namespace {
std::unique_ptr<SceneryWorld>& SceneryInstance() {
  return CurrentLibraryState<std::unique_ptr<SceneryWorld>>();
}
}  // namespace

const SceneryWorld& TheScenery() {
  auto& instance = SceneryInstance();
  if (!instance)
    instance = Hosts().terrain ? BuildSceneryFromHost(*Hosts().terrain) : std::make_unique<SceneryWorld>();
  return *instance;
}

void ResetScenery() { SceneryInstance().reset(); }

}  // namespace vrt
