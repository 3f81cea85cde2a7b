// The scenery look-up: boxes, the oriented-box test, quad probes near edges, model boxes and
// hits, over hand-built trees and a host store.
#include "simlib/worldobjects/Scenery.h"

#include <gtest/gtest.h>

#include "WorldObjectTestSupport.h"

namespace {

KdVec3 V(double x, double y, double z) { return KdVec3{x, y, z, 0.0}; }

KdMatrix4 Identity() {
  KdMatrix4 m;
  m.SetIdentity();
  return m;
}

TEST(SceneryBoxes, SizeCentreInflateClearAndEmpty) {
  SceneryBox b{-1, 0, 2, 3, 4, 10};
  EXPECT_DOUBLE_EQ(b.Size().x, 4);
  EXPECT_DOUBLE_EQ(b.Size().z, 8);
  EXPECT_DOUBLE_EQ(b.Centre().x, 1);
  EXPECT_DOUBLE_EQ(b.Centre().y, 2);
  EXPECT_DOUBLE_EQ(b.Centre().z, 6);
  b.Inflate(0.5);
  EXPECT_DOUBLE_EQ(b.minX, -1.5);
  EXPECT_DOUBLE_EQ(b.maxZ, 10.5);
  EXPECT_TRUE(b.Contains(V(-1.5, 4.5, 10.5)));  // bounds inclusive
  b.Clear();
  EXPECT_DOUBLE_EQ(b.maxY, 0);
  const SceneryBox e = SceneryBox::Empty();
  EXPECT_DOUBLE_EQ(e.minX, 3.4028234663852886e38);
  EXPECT_DOUBLE_EQ(e.maxZ, -3.4028234663852886e38);
  EXPECT_FALSE(e.Contains(V(0, 0, 0)));
}

TEST(ObbOverlapTest, SeparatingAxesTable) {
  const KdMatrix4 id = Identity();
  KdMatrix4 turned;
  turned.SetIdentity();
  turned.SetRotationY(45);
  struct Case {
    const char* what;
    KdMatrix4 rotB;
    KdVec3 centreB;
    bool overlap;
  } cases[] = {
      {"touching exactly on x", id, V(2, 0, 0), true},
      {"a millimetre apart", id, V(2.001, 0, 0), false},
      {"apart on y", id, V(0, 2.01, 0), false},
      {"inside", id, V(0.5, 0.5, 0.5), true},
      // Diagonal offset: the axis-aligned boxes would overlap, the turned box's corner does not reach.
      {"turned corner short", turned, V(1.8, 0, 1.8), false},
      {"turned corner reaches", turned, V(1.4, 0, 1.4), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        ObbOverlap(id, V(0, 0, 0), V(1, 1, 1), c.rotB, c.centreB, V(1, 1, 1), nullptr, nullptr, nullptr),
        c.overlap)
        << c.what;
}

TEST(ObbOverlapTest, OutputsCentreReachAndRelative) {
  KdMatrix4 a;
  a.SetIdentity();
  a.SetRotationY(90);  // A's x axis points along world -z
  KdVec3 centre, reach, relative;
  ASSERT_TRUE(ObbOverlap(a, V(10, 0, 0), V(2, 1, 3), Identity(), V(10, 0, -1), V(1, 1, 1), &centre, &reach,
                         &relative));
  EXPECT_DOUBLE_EQ(centre.z, -1);
  EXPECT_NEAR(relative.x, 1.0, 1e-12);  // one metre along A's x
  EXPECT_NEAR(relative.z, 0.0, 1e-12);
  EXPECT_NEAR(reach.x, 3.0, 1e-6);
  EXPECT_NEAR(reach.y, 2.0, 1e-6);
  EXPECT_NEAR(reach.z, 4.0, 1e-6);
}

TEST(ObbOverlapTest, ModelMatrixExchangesXAndZColumns) {
  float f[16];
  for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(i + 1);
  const KdMatrix4 m = ModelMatrixToKdMatrix4(f);
  EXPECT_DOUBLE_EQ(m.m[0][0], 3);
  EXPECT_DOUBLE_EQ(m.m[0][1], 2);
  EXPECT_DOUBLE_EQ(m.m[0][2], 1);
  EXPECT_DOUBLE_EQ(m.m[0][3], 0);
  EXPECT_DOUBLE_EQ(m.m[3][0], 15);
  EXPECT_DOUBLE_EQ(m.m[3][2], 13);
  EXPECT_DOUBLE_EQ(m.m[3][3], 1);
}

// A root 0..8192 square with four 4096 m leaves; the south-west leaf holds one strip with a long
// hangar-like model (40 m along its own x, 10 m wide, 10 m high) at (1000, 0, 1000).
class SceneryFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ResetEarlyFormatWarning();
    auto model = std::make_unique<SceneryModel>();
    model->id = 0x1234;
    model->lods.push_back({1.0, SceneryBox{-20, 0, -5, 20, 10, 5}});
    model_ = model.get();
    world_.database.models.push_back(std::move(model));
    SceneryItem item;
    item.name = "hangar";
    item.firstModel = model_;
    world_.database.items["hangar"] = item;

    world_.root = std::make_unique<SceneryQuad>();
    SceneryQuad& r = *world_.root;
    r.maxEast = r.maxNorth = 8192;
    r.split = {4096, 4096};
    for (int i = 0; i < 4; ++i) {
      auto q = std::make_unique<SceneryQuad>();
      q->minEast = (i & 1) ? 4096 : 0;
      q->minNorth = (i & 2) ? 4096 : 0;
      q->maxEast = q->minEast + 4096;
      q->maxNorth = q->minNorth + 4096;
      r.children[i] = std::move(q);
    }
    CMeshSceneryStrip strip;
    strip.minEast = 980, strip.maxEast = 1020, strip.minNorth = 980, strip.maxNorth = 1020;
    strip.maxHeight = 10;
    strip.objects.push_back(Object(1.0f));
    r.children[0]->strips[0].push_back(strip);
  }

  SceneryObjectA0 Object(float cosine) {
    SceneryObjectA0 o;
    o.model = model_;
    o.east = 1000;
    o.north = 1000;
    o.headingCosine = cosine;
    return o;
  }

  static SceneryQuery QueryAt(const KdVec3& p) {
    SceneryQuery q;
    q.reference = p;
    q.box = SceneryBox{p.x - 0.5, p.y - 0.5, p.z - 0.5, p.x + 0.5, p.y + 0.5, p.z + 0.5};
    return q;
  }

  SceneryWorld world_;
  SceneryModel* model_ = nullptr;
};

TEST_F(SceneryFixture, NeighbourProbesFollowTheTravelNearEdges) {
  struct Case {
    KdVec3 point;
    KdVec3 velocity;
    std::vector<std::string> probes;
  } cases[] = {
      {V(2000, 0, 4096 - 100), V(0, 0, 50), {"NORTH"}},
      {V(4096 - 100, 0, 2000), V(50, 0, 0), {"EAST"}},
      {V(2000, 0, 100), V(0, 0, -50), {"SOUTH"}},
      {V(100, 0, 2000), V(-50, 0, 0), {"WEST"}},
      {V(4096 - 50, 0, 4096 - 50), V(30, 0, 30), {"EAST", "NE", "NORTH"}},
      {V(50, 0, 50), V(-30, 0, -30), {"WEST", "SW", "SOUTH"}},
      {V(2000, 0, 4096 - 200), V(0, 0, 50), {}},   // beyond the 128 m margin
      {V(2000, 0, 4096 - 100), V(0, 0, -50), {}},  // moving away from the edge
  };
  for (const Case& c : cases) {
    SceneryQuery q = QueryAt(c.point);
    world_.Locate(q, c.velocity);
    EXPECT_EQ(world_.probes, c.probes) << c.point.x << " " << c.point.z;
  }
}

TEST_F(SceneryFixture, OutsideTheRootNoQuadNoHits) {
  EXPECT_EQ(world_.FindQuad(V(-1, 0, 10), "x"), nullptr);
  EXPECT_EQ(world_.FindQuad(V(10, 0, 8192.5), "x"), nullptr);
  EXPECT_EQ(world_.FindQuad(V(8192, 0, 8192), "x"), world_.root->children[3].get());  // inclusive
  SceneryQuery q = QueryAt(V(-5, 5, 1000));
  EXPECT_FALSE(world_.Locate(q, V(1, 0, 0)));
  EXPECT_TRUE(world_.probes.empty());
}

TEST_F(SceneryFixture, HeadingCosineTurnsTheBox) {
  // 15 m north of the centre, at mid-height: inside the long box only when it lies north-south
  // (cosine 1 turns it by -90 degrees; cosine 0 leaves it east-west).
  SceneryQuery q = QueryAt(V(1000, 5, 1015));
  EXPECT_TRUE(world_.Locate(q, V(0, 0, 1)));
  ASSERT_EQ(q.hits.size(), 1u);
  world_.root->children[0]->strips[0][0].objects[0].headingCosine = 0.0f;
  SceneryQuery q2 = QueryAt(V(1000, 5, 1015));
  EXPECT_FALSE(world_.Locate(q2, V(0, 0, 1)));
  SceneryQuery q3 = QueryAt(V(1015, 5, 1000));
  EXPECT_TRUE(world_.Locate(q3, V(0, 0, 1)));
  // Above the outer box (centred on the model box, 9 m tall): no hit.
  SceneryQuery q4 = QueryAt(V(1015, 10.1, 1000));
  EXPECT_FALSE(world_.Locate(q4, V(0, 0, 1)));
}

TEST_F(SceneryFixture, ModelBoxesByCollideType) {
  struct Case {
    int32_t collide;
    SceneryBox inner;
  } cases[] = {
      {0, {-18, 0, -3, 18, 9, 3}},
      {1, {-15.75, 0, -0.75, 15.75, 6.66666, 0.75}},
      {2, SceneryBox::Empty()},
      {7, {}},  // any other value leaves the inner box as it was
  };
  for (const Case& c : cases) {
    model_->boxesReady = false;
    model_->innerBox = SceneryBox();
    world_.database.items["hangar"].collide = c.collide;
    SceneryQuery q = QueryAt(V(1000, 5, 1000));
    Object(1.0f).CheckCPBBoxForSceneryCollision(world_, q, false);
    EXPECT_TRUE(model_->boxesReady);
    EXPECT_EQ(model_->collideType, c.collide);
    EXPECT_NEAR(model_->innerBox.minX, c.inner.minX, 1e-9) << c.collide;
    EXPECT_NEAR(model_->innerBox.maxZ, c.inner.maxZ, 1e-9) << c.collide;
    EXPECT_NEAR(model_->innerBox.maxY, c.inner.maxY, 1e-9) << c.collide;
    EXPECT_NEAR(model_->outerBox.minX, -19.5, 1e-9);
    EXPECT_NEAR(model_->outerBox.maxZ, 4.5, 1e-9);
    EXPECT_NEAR(model_->outerBox.maxY, 9.0, 1e-9);
    EXPECT_EQ(q.hits.size(), 1u);  // the outer box decides, whatever the inner one
  }
}

TEST_F(SceneryFixture, DistanceGateAndLevelOfDetailChoice) {
  // Query box side 1 m: objects farther than 31 m are not tested (no boxes made).
  SceneryQuery far = QueryAt(V(1000, 5, 1031.5));
  Object(1.0f).CheckCPBBoxForSceneryCollision(world_, far, false);
  EXPECT_FALSE(model_->boxesReady);

  model_->lods = {{5, SceneryBox{0, 0, 0, 1, 1, 1}}, {9, SceneryBox{0, 0, 0, 9, 9, 9}}};
  SceneryBox out;
  Object(1.0f).CalcWorldAABB(out);
  EXPECT_DOUBLE_EQ(out.maxX, 9);  // two levels: the largest detail
  model_->lods.push_back({7, SceneryBox{0, 0, 0, 7, 7, 7}});
  model_->lods.push_back({7, SceneryBox{0, 0, 0, 6, 6, 6}});
  Object(1.0f).CalcWorldAABB(out);
  EXPECT_DOUBLE_EQ(out.maxX, 7);  // more than two: the second largest, first on equal values
}

TEST_F(SceneryFixture, FaultsAndTheEarlyFormatWarning) {
  SceneryModel orphan;
  orphan.id = 0xAB;
  orphan.lods.push_back({1, SceneryBox{-1, 0, -1, 1, 1, 1}});
  SceneryObjectA0 o = Object(1.0f);
  o.model = &orphan;
  SceneryQuery q = QueryAt(V(1000, 0, 1000));
  EXPECT_EQ(FatalText([&] { o.CheckCPBBoxForSceneryCollision(world_, q, false); }),
            "\tSceneryObjectA0::CheckCPBBoxForSceneryCollision: SceneryDBItem not found \t0x000000AB");
  orphan.lods.clear();
  SceneryBox out;
  EXPECT_EQ(FatalText([&] { o.CalcWorldAABB(out); }),
            "SceneryObjectA0::CalcWorldAABB: no LODs!!! 0x000000AB");

  CMeshSceneryStrip strip = world_.root->children[0]->strips[0][0];
  strip.earlyObjects = {"oldbarn"};
  strip.objects.push_back(Object(1.0f));
  strip.objects[0].endFlag = 0;  // ends the list at once
  SceneryQuery q2 = QueryAt(V(1000, 5, 1000));
  strip.CheckObjects(world_, q2);
  strip.CheckObjects(world_, q2);
  EXPECT_TRUE(q2.hits.empty());
  int warnings = 0;
  for (const std::string& line : LogLines())
    if (line.find(
            "CMeshSceneryStrip: early format SM objects found (oldbarn).  Collision calculations will not "
            "occur on these objects") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
}

// A host store of two items (a hangar that collides fully, a tree of class 1) and three objects:
// the terrain and scenery role alone.
class SceneryHost : public HostTerrain {
 public:
  int32_t SceneryItemCount() override { return 3; }
  bool LoadSceneryItem(int32_t index, HostSceneryItem& item) override {
    if (index == 0) item = {"hangar", {-15, 0, -12, 15, 8, 12}};
    if (index == 1) item = {"tree", {-3, 0, -3, 3, 12, 3}};
    return index < 2;  // the third item does not load
  }
  bool SceneryItemProperty(int32_t index, const char* name, int32_t& value) override {
    if (std::string(name) != "Collide" || index != 1) return false;
    value = 1;
    return true;
  }
  int32_t SceneryObjectCount() override { return 4; }
  bool SceneryObjectAt(int32_t index, HostSceneryObject& object) override {
    const HostSceneryObject objects[] = {{0, 10000, 20000, 25, 90},
                                         {1, 10100, 20000, 25, 0},
                                         {1, 30000, 5000, 25, 0},
                                         {2, 10000, 20100, 25, 0}};
    object = objects[index];
    return true;
  }
};

TEST(SceneryFromHost, BuildsTheTreeFromTheHostStore) {
  SceneryHost host;
  auto world = BuildSceneryFromHost(host, 4096);
  ASSERT_EQ(world->database.items.size(), 2u);
  EXPECT_EQ(world->database.items.at("tree").collide, 1);
  EXPECT_EQ(world->database.items.at("hangar").collide, 0);
  ASSERT_TRUE(world->root);
  // Inside the hangar (heading 90: cosine 0, no turn), beside it, and in the tree far away.
  struct Case {
    KdVec3 point;
    size_t hits;
  } cases[] = {
      {V(10010, 28, 20000), 1}, {V(10000, 28, 20050), 0}, {V(30000, 30, 5000), 1}, {V(10000, 28, 20100), 0}};
  for (const Case& c : cases) {
    SceneryQuery q;
    q.reference = c.point;
    q.box =
        SceneryBox{c.point.x - 1, c.point.y - 1, c.point.z - 1, c.point.x + 1, c.point.y + 1, c.point.z + 1};
    world->Locate(q, V(1, 0, 0));
    EXPECT_EQ(q.hits.size(), c.hits) << c.point.x << " " << c.point.z;
  }
}

}  // namespace
