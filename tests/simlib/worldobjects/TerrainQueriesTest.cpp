// Terrain queries against a host double whose ground is a table of heights by position.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WorldObjectTestSupport.h"
#include "simlib/worldobjects/TerrainQueries.h"

namespace {

// The terrain role alone; the fixture's recording host plays the others.
class TerrainHost : public HostTerrain {
 public:
  double TerrainHeight(double north, double longitude, double) override {
    double east = longitude / kLongitudeUnitsPerMetre;
    samples.push_back({east, north / 128.0});
    return ground(east, north / 128.0);
  }
  bool TerrainQuery(double north, double longitude, double altitude, float& height,
                    double normal[3]) override {
    height = static_cast<float>(ground(longitude / kLongitudeUnitsPerMetre, north / 128.0));
    normal[0] = 0.0;
    normal[1] = 0.8;
    normal[2] = 0.6;
    queriedAltitude = altitude;
    return true;
  }
  bool TerrainHeightRange(double, double, double, double radius, float& lowest, float& highest) override {
    if (radius <= 0.0) return false;
    lowest = 10.0f;
    highest = 90.0f;
    return true;
  }
  bool SceneryGroundKind(double, double, double, int32_t& groundKind) override {
    sceneryAsked = true;
    if (!sceneryHere) return false;
    groundKind = 7;
    return true;
  }
  void TerrainGroundType(double, double, double, int32_t& secondCode, int32_t& groundKind) override {
    secondCode = 3;
    groundKind = 2;
  }
  bool SetupTerrain(uintptr_t a, uintptr_t) override { return a != 0; }
  void SetupTerrainSecond(uintptr_t a) override { secondSetup = a; }

  std::function<double(double east, double north)> ground = [](double, double) { return 100.0; };
  std::vector<std::pair<double, double>> samples;
  bool sceneryHere = false;
  bool sceneryAsked = false;
  double queriedAltitude = 0.0;
  uintptr_t secondSetup = 0;
};

class TerrainQueries : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    HostRoles roles = HostRoles::Of(&host_);
    roles.terrain = &terrain_;
    SetHostRoles(roles);
  }
  TerrainHost terrain_;
};

TEST_F(TerrainQueries, NineSamplesAroundThePoint) {
  // Radius 0: the same point nine times.
  MaxTerrainHeightNear_met(KdVec3{1000, 500, 2000, 0}, 0.0);
  ASSERT_EQ(terrain_.samples.size(), 9u);
  for (const auto& [east, north] : terrain_.samples) {
    EXPECT_NEAR(east, 1000.0, 0.01);
    EXPECT_NEAR(north, 2000.0, 0.01);
  }

  // Each sample point in turn is the highest.
  const double r = 100.0, c = 70.7;
  const std::pair<double, double> points[] = {{-c, c}, {0, r},   {c, c},  {-r, 0}, {0, 0},
                                              {r, 0},  {-c, -c}, {0, -r}, {c, -c}};
  for (const auto& [dx, dz] : points) {
    terrain_.ground = [&](double east, double north) {
      return std::abs(east - 1000 - dx) < 0.5 && std::abs(north - 2000 - dz) < 0.5 ? 300.0 : 20.0;
    };
    EXPECT_DOUBLE_EQ(MaxTerrainHeightNear_met(KdVec3{1000, 500, 2000, 0}, r), 300.0) << dx << " " << dz;
  }

  // A narrow peak between the samples goes unseen.
  terrain_.ground = [](double east, double north) {
    return std::abs(east - 1050) < 5 && std::abs(north - 2000) < 5 ? 900.0 : 20.0;
  };
  EXPECT_DOUBLE_EQ(MaxTerrainHeightNear_met(KdVec3{1000, 500, 2000, 0}, r), 20.0);
}

TEST_F(TerrainQueries, HighestWithinARadius) {
  EXPECT_DOUBLE_EQ(TerrainHeightAtScale_met(KdVec3{0, 0, 0, 0}, 500.0), 90.0);
  EXPECT_DOUBLE_EQ(TerrainHeightAtScale_met(KdVec3{0, 0, 0, 0}, 0.0), 2953555968.0);
}

TEST_F(TerrainQueries, GroundInfoAsksTheSceneryCloseToTheGround) {
  struct Case {
    double altitude;
    bool scenery;
    bool asked;
    int32_t kind, code;
  };
  const Case cases[] = {
      {250.0, false, false, 1, 0},  // 150 m above the ground
      {150.0, true, true, 7, 0},    // 50 m above, scenery found
      {150.0, false, true, 2, 3},   // 50 m above, the terrain's type
      {199.9, false, true, 2, 3},
  };
  for (const Case& c : cases) {
    terrain_.sceneryHere = c.scenery;
    terrain_.sceneryAsked = false;
    GroundInfo info;
    EXPECT_TRUE(GroundInfoAt(KdVec3{300, c.altitude, 400, 0}, info));
    EXPECT_EQ(terrain_.sceneryAsked, c.asked) << c.altitude;
    EXPECT_EQ(info.groundKind, c.kind) << c.altitude;
    EXPECT_EQ(info.secondCode, c.code) << c.altitude;
    EXPECT_DOUBLE_EQ(info.height_met, 100.0);
    EXPECT_DOUBLE_EQ(info.normal[2], 0.6);
  }
  // The query takes the integer host position.
  GroundInfo info;
  GroundInfoAt(KdVec3{0, 1.999, 0, 0}, info);
  EXPECT_EQ(terrain_.queriedAltitude, 255.0);
  EXPECT_TRUE(TerrainQueryAt(KdVec3{0, 0, 0, 0}));
}

TEST_F(TerrainQueries, RefusedSetUpIsFatal) {
  SetupTerrainData(5, 6);
  EXPECT_EQ(terrain_.secondSetup, 5u);
  EXPECT_EQ(FatalText([] { SetupTerrainData(0, 6); }), "SetupTerrainData failed");
}

}  // namespace
