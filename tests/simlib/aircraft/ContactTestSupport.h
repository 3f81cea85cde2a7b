// A flight model with hand-placed contact points and the flight data built on it, for the
// contact tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/program/Library.h"

// One damage charge of the contact code's stress-damage hook.
struct Charge {
  int damageCase, css;
  double fraction;
  int point;
  uint32_t tag;
  const void* other;
};

class ContactFixture : public LogFixture {
 protected:
  // Fresh hook tables for each test.
  vrt::Library library_;
  // The stress-damage hook keeps every charge in `charges`.
  void RecordCharges() {
    vrt::TheContactHooks().collisionStressDamage = [this](vrt::FlightData&, int dc, int css, double q,
                                                          int point, uint32_t tag, const void* other) {
      charges.push_back({dc, css, q, point, tag, other});
    };
  }

  void SetUp() override {
    LogFixture::SetUp();
    fm = vrt::FlightModel::Create(false);
    fd = std::make_unique<vrt::FlightData>();
    fd->flightModel = fm;
  }
  void TearDown() override {
    fd.reset();
    vrt::FlightModel::Release(fm);
    LogFixture::TearDown();
  }
  // A point right, up, forward in feet with the flight model's flags of its kind.
  vrt::ContactPoint& Add(int32_t flags, double right, double up, double forward) {
    vrt::ContactPoint c;
    c.flags = flags;
    c.position_ft = vrt::KdVec3::FromXYZ(right, up, forward);
    fm->contactPoints.push_back(c);
    return fm->contactPoints.back();
  }
  vrt::FDContactPoint& Point(int i) { return fd->FDContactPoints_0ACF[static_cast<size_t>(i)]; }

  static constexpr int32_t kWheel = 0x0418, kSkid = 0x0448, kFloat = 0x1208, kWaterRudder = 0x0009,
                           kScrape = 0x0828;

  vrt::FlightModel* fm = nullptr;
  std::unique_ptr<vrt::FlightData> fd;
  std::vector<Charge> charges;
};
