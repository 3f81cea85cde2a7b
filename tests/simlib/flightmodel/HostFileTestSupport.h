// Test support of the host-file loader: a flight model with a hand-written aircraft.cfg text and
// an .air file from the test-only writer, and the loader over both.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "AirFileWriter.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModelHostFile.h"

namespace hostfile_test {

using namespace vrt;

constexpr double kDeg = std::numbers::pi / 180.0;
using Bytes = AirFileWriter::Bytes;

// A record of `size` zero bytes with fields written at their byte offsets.
struct Rec {
  explicit Rec(int size) : bytes(size, 0) {}
  Rec& I16(int at, int16_t v) { return Put(at, &v, 2); }
  Rec& I32(int at, int32_t v) { return Put(at, &v, 4); }
  Rec& D(int at, double v) { return Put(at, &v, 8); }
  Rec& Put(int at, const void* v, int n) {
    std::memcpy(bytes.data() + at, v, n);
    return *this;
  }
  Bytes bytes;
};

class HostFileTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
    fm->aircraftName = "Scout";
  }
  void TearDown() override {
    loader.reset();
    cfg.reset();
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }
  // A fresh flight model with this aircraft.cfg text and .air file, and its loader.
  DotAirLoader& Prepare(const std::string& cfgText, AirFileWriter air = {}) {
    loader.reset();
    FlightModel::Release(fm);
    fm = FlightModel::Create(false);
    fm->aircraftName = "Scout";
    std::filesystem::path path = Folder() / "aircraft.cfg";
    std::ofstream(path, std::ios::binary) << cfgText;
    cfg = std::make_unique<KdIni>(KdString(path.string().c_str()));
    cfg->Read(false);
    fm->airStore.IndexAirRecords(air.Take(), "test.air");
    loader = std::make_unique<DotAirLoader>(*fm, "Scout", *cfg);
    return *loader;
  }

  FlightModel* fm = nullptr;
  std::unique_ptr<KdIni> cfg;
  std::unique_ptr<DotAirLoader> loader;
};

}  // namespace hostfile_test
