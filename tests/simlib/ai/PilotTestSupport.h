// The AI pilot's classes on small fixtures: the autopilot fixture's sample fighter, a terrain
// stand-in whose ground is a function of east and north, a weather stand-in with one cloud
// density, and aircraft placed by hand in a fresh object world.
#pragma once

#include <functional>
#include <memory>

#include "AutopilotTestSupport.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::test {

class TerrainStandIn : public HostTerrain {
 public:
  double TerrainHeight(double north, double longitude, double) override {
    ++heightQueries;
    return ground(longitude * kMetresPerLongitudeUnit, north / kHostUnitsPerMetre);
  }
  bool TerrainQuery(double north, double longitude, double, float& height, double normal[3]) override {
    height = static_cast<float>(ground(longitude * kMetresPerLongitudeUnit, north / kHostUnitsPerMetre));
    normal[0] = normal[2] = 0.0;
    normal[1] = 1.0;
    return available;
  }

  std::function<double(double east, double north)> ground = [](double, double) { return 0.0; };
  bool available = true;
  int heightQueries = 0;
};

class WeatherStandIn : public HostWeather {
 public:
  double CloudDensityBetween(const double[3], const double[3]) override { return density; }
  double density = 0.0;
};

class PilotFixture : public AutopilotFixture {
 protected:
  void SetUp() override {
    AutopilotFixture::SetUp();
    TheObjectWorld().Reset();
    HostRoles roles = HostRoles::Of(&host_);
    roles.terrain = &terrain;
    roles.weather = &weather;
    SetHostRoles(roles);
  }
  void TearDown() override {
    TheObjectWorld().Reset();
    AutopilotFixture::TearDown();
  }

  // An aircraft of the object world at (east, altitude, north) with a model of the radius. Host
  // positions hold no negative east.
  Aircraft* PlaceAircraft(double east, double altitude, double north, float radius = 7.5f,
                          int32_t country = 0) {
    auto* aircraft = new Aircraft();
    aircraft->SetPosition_met(KdVec3::FromXYZ(east, altitude, north));
    aircraft->countryIndex = country;
    aircraft->SetUnitData(Unit(radius));
    TheObjectWorld().AddObject(aircraft);
    return aircraft;
  }
  UnitDefinition* Unit(float radius, UnitTypeMask mask = {}) {
    units_.push_back(std::make_unique<UnitDefinition>(UnitKind::kX, 0, KdString("unit")));
    units_.back()->modelRadius_met = radius;
    units_.back()->category = mask;
    return units_.back().get();
  }

  TerrainStandIn terrain;
  WeatherStandIn weather;

 private:
  std::vector<std::unique_ptr<UnitDefinition>> units_;
};

}  // namespace vrt::test
