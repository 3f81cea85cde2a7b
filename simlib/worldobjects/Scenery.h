// Scenery look-up and collision boxes: which scenery objects does an aircraft's contact-point box
// touch? The scenery lives in a quad tree of square cells; each leaf holds strips of objects that
// share models. A look-up searches the leaf under the reference point and, near an edge, the
// neighbours ahead in the direction of travel; strips are gated by their inflated bounds, objects
// by distance, and the survivors get an oriented-box test against the contact box.
//
// The box operations here (axis-aligned boxes, the oriented-box overlap test and the model-file
// matrix conversion) are shared with collision avoidance.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class HostTerrain;
struct HostSceneryItem;

// An axis-aligned box in metres: x east, y up, z north.
struct SceneryBox {
  double minX = 0.0, minY = 0.0, minZ = 0.0;
  double maxX = 0.0, maxY = 0.0, maxZ = 0.0;

  KdVec3 Size() const { return KdVec3{maxX - minX, maxY - minY, maxZ - minZ, 0.0}; }
  KdVec3 Centre() const { return KdVec3{(minX + maxX) / 2, (minY + maxY) / 2, (minZ + maxZ) / 2, 0.0}; }
  void Clear() { *this = SceneryBox(); }
  void Inflate(double d);
  // Bounds inclusive.
  bool Contains(const KdVec3& p) const;
  // A box that nothing touches: minimum at the largest float, maximum at its negation.
  static SceneryBox Empty();
};

// The separating-axis test of two oriented boxes whose axes are the rows of their rotations.
// Outputs (any may be null): `centreB` = centre B; `reach` per axis of A = half A + B's projected
// half extents; `relative` = centre B - centre A in A's axes. Reach is complete only when the
// boxes overlap or the first separating axis comes after A's three axes.
bool ObbOverlap(const KdMatrix4& rotationA, const KdVec3& centreA, const KdVec3& halfA,
                const KdMatrix4& rotationB, const KdVec3& centreB, const KdVec3& halfB, KdVec3* outCentreB,
                KdVec3* reach, KdVec3* relative);

// An axis-aligned query box against an object box turned by `rotation`, whose translation row is
// the object box's centre.
bool SceneryBoxOverlap(const SceneryBox& query, const SceneryBox& object, const KdMatrix4& rotation);

// A model-file transform (16 floats, rows x, y, z axis then translation) as doubles, its x and z
// columns exchanged; fourth column (0, 0, 0, 1).
KdMatrix4 ModelMatrixToKdMatrix4(const float values[16]);

// ---------------------------------------------------------------------------------------------
// The scenery store

struct SceneryLod {
  double detail = 0.0;
  SceneryBox box;
};

// A scenery model: its levels of detail and the collision boxes derived on first contact.
struct SceneryModel {
  uint32_t id = 0;
  std::vector<SceneryLod> lods;
  SceneryBox worldBox;
  SceneryBox outerBox;
  SceneryBox innerBox;
  int32_t collideType = 0;
  bool boxesReady = false;
};

// An item of the scenery database: one or two models and the "Collide" value.
struct SceneryItem {
  std::string name;
  SceneryModel* firstModel = nullptr;
  SceneryModel* secondModel = nullptr;
  int32_t collide = 0;
  // The host's index of the item (for its loader and property reader).
  int32_t hostIndex = -1;

  // The scenery-item loader: the host's loader first (0 when it fails), then "Collide" (0 when
  // the property is absent). 1 when loaded; `loaded` (when given) receives what the loader gave.
  static int LoadCollide(SceneryItem& item, HostTerrain& host, HostSceneryItem* loaded = nullptr);
};

struct SceneryDatabase {
  std::map<std::string, SceneryItem> items;
  std::vector<std::unique_ptr<SceneryModel>> models;
};

// The contact code's query: the contact-point box, its reference point and the objects hit.
struct SceneryObjectA0;
struct SceneryQuery {
  SceneryBox box;
  KdVec3 reference;
  std::vector<const SceneryObjectA0*> hits;
};

class SceneryWorld;

struct SceneryObjectA0 {
  SceneryModel* model = nullptr;
  double east = 0.0;
  double north = 0.0;
  double height = 0.0;
  float headingCosine = 1.0f;
  // Zero ends the strip's object list.
  int32_t endFlag = 1;

  // One object: distance gate, the model's boxes on first use, the oriented test, append on hit.
  void CheckCPBBoxForSceneryCollision(const SceneryWorld& world, SceneryQuery& query, bool prerotated) const;
  // The box of the level of detail the collision uses.
  void CalcWorldAABB(SceneryBox& out) const;
};

struct CMeshSceneryStrip {
  // Bounds as minimum east, north, height then maximum east, north, height.
  double minEast = 0.0, minNorth = 0.0, minHeight = 0.0;
  double maxEast = 0.0, maxNorth = 0.0, maxHeight = 0.0;
  std::vector<SceneryObjectA0> objects;
  // Objects in the early format take no part in collisions.
  std::vector<std::string> earlyObjects;
  bool prerotated = false;

  void CheckObjects(const SceneryWorld& world, SceneryQuery& query) const;
};

// The split record the child selection reads: the quad's centre.
struct QuadSplit {
  double east = 0.0;
  double north = 0.0;
};

struct SceneryQuad {
  int32_t minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
  QuadSplit split;
  std::map<int32_t, std::vector<CMeshSceneryStrip>> strips;
  std::unique_ptr<SceneryQuad> children[4];

  // Strips whose bounds, inflated by 1.25 x their east-west size, hold the reference point.
  void CheckStrips(const SceneryWorld& world, SceneryQuery& query) const;
};

// The child selection: index 0 .. 3 of the child holding (east, north).
using QuadChildSelect = int (*)(double east, double north, const QuadSplit& split);
// West half 0 / east half 1, plus 2 for the north half.
int SelectQuadChild(double east, double north, const QuadSplit& split);

class SceneryWorld {
 public:
  // Checks the leaf under the reference point and the neighbours ahead; answers whether the
  // query's hit list is not empty.
  bool Locate(SceneryQuery& query, const KdVec3& velocity) const;
  // The leaf quad under the point (null outside the root bounds).
  const SceneryQuad* FindQuad(const KdVec3& point, const char* label) const;
  // The database item that uses the model; null when none.
  const SceneryItem* FindSceneryDBItem(const SceneryModel* model) const;

  // The neighbour labels probed by the last Locate, in order (for traces and tests).
  mutable std::vector<std::string> probes;

  SceneryDatabase database;
  std::unique_ptr<SceneryQuad> root;
  QuadChildSelect childSelect = SelectQuadChild;
};

// Builds the scenery from the host's store: every item loaded with its "Collide" value, every
// placed object in the leaf of a square tree around them (one strip per item and leaf).
std::unique_ptr<SceneryWorld> BuildSceneryFromHost(HostTerrain& host, double leafSize_met = 4096.0);

// The run's scenery, built from the host on first use; Reset forgets it (a new run, tests).
const SceneryWorld& TheScenery();
void ResetScenery();

// The early-format warning is given once per run; tests re-arm it.
void ResetEarlyFormatWarning();

}  // namespace vrt
