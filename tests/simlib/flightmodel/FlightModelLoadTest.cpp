/*
 * Runs the flight model loader against a small aircraft folder written to disk, then checks the
 * message it throws or the state it leaves. A test writes its files under sim/aircraft/Scout first
 * and loads afterwards, and LoadFatal turns a thrown KdString into a string to compare. Two tests
 * follow the way from aircraft.cfg to the .air file, one takes the .xfm document instead, and the
 * last compares two tables without loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AirFileWriter.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"

using namespace vrt;

namespace {

class FlightModelLoadTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
  }
  void TearDown() override {
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }
  std::filesystem::path TypeFolder() const { return Folder() / "sim" / "aircraft" / "Scout"; }
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(TypeFolder());
    // Binary mode keeps the line endings as the test spells them. The temporary stream closes at
    // the end of this statement, so the text is written before a load, and writing the same name
    // again replaces the file.
    std::ofstream(TypeFolder() / name, std::ios::binary) << text;
  }
  // An empty result means that Load returned without throwing.
  std::string LoadFatal() {
    try {
      fm->Load((Folder() / "sim").string().c_str(), "Scout", 60, 5000, 300, 40, 20);
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  }

  FlightModel* fm = nullptr;
};

TEST_F(FlightModelLoadTest, HostFilePathFindsItsAirFileThroughTheCfg) {
  Write("Scout.xdp", "");
  // Section 0 names another model, so the match comes from section 1, whose model differs from
  // Scout in case. Its sim value gives the name of the .air file.
  Write("aircraft.cfg",
        "[fltsim.0]\r\nmodel=Other\r\nsim=Other\r\n[fltsim.1]\r\nmodel=scout\r\nsim=ScoutSim\r\n");
  AirFileWriter air;
  air.Record(0x0316, {1, 2, 3, 4});
  Write("ScoutSim.air", air.Text());
  // The .air file named by the cfg is loaded and handed to the aircraft.cfg loader, which
  // refuses this bare file by the first value it cannot use.
  std::string message = LoadFatal();
  EXPECT_EQ(message.rfind("DotAirLoader(Scout) ", 0), 0u) << message;
  EXPECT_STREQ(fm->aircraftName.CStr(), "Scout");
  EXPECT_EQ(fm->airStore.GetAirRecordSize(0x0316), 4);
  EXPECT_EQ(fm->loadoutWeight_lbs, 300);
  EXPECT_TRUE(fm->cfgPath.EndsWith("aircraft\\Scout\\aircraft.cfg", kExactCase));
  EXPECT_FALSE(fm->xfmLoaded);
}

TEST_F(FlightModelLoadTest, HostFilePathFailures) {
  Write("Scout.xdp", "");
  Write("aircraft.cfg", "[fltsim.0]\r\nmodel=Other\r\nsim=Other\r\n");
  std::string message = LoadFatal();
  EXPECT_EQ(message.rfind("'[fltsim.N]model = Scout' not found in '", 0), 0u) << message;
  Write("aircraft.cfg", "[fltsim.0]\r\nmodel=Scout\r\n");
  message = LoadFatal();
  EXPECT_EQ(message.rfind("'[fltsim.N]sim = Scout' not found in '", 0), 0u) << message;
  Write("aircraft.cfg", "[fltsim.0]\r\nmodel=Scout\r\nsim=Gone\r\n");
  message = LoadFatal();
  EXPECT_EQ(message.rfind("can't access file '", 0), 0u) << message;
  EXPECT_NE(message.find("Gone.air'"), std::string::npos) << message;
}

TEST_F(FlightModelLoadTest, DocumentPathTakesTheDocumentAndItsRollRate) {
  Write("Scout.xdp", "");
  std::ifstream fixture(std::string(DRAV_SOURCE_DIR) + "/tests/simlib/flightmodel/fixtures/full.xfm",
                        std::ios::binary);
  ASSERT_TRUE(fixture.good());
  Write("Scout.xfm", std::string(std::istreambuf_iterator<char>(fixture), {}));
  EXPECT_EQ(LoadFatal(), "");
  EXPECT_TRUE(fm->xfmLoaded);
  ASSERT_NE(fm->xfm, nullptr);
  ASSERT_NE(fm->xfm->perf.rollRate_dps, kUnsetDouble);

  // The turn-rate factor scales the blended rates of turn by the document's roll rate.
  auto heading = std::make_shared<HeadingRecord>();
  // The record belongs to the high band while the weights below ask for the low one: a lone record
  // fills the other slots once bound.
  heading->altitudeWord = vavHighAlt;
  heading->speedWord = vavSlowSpeed;
  heading->rot_deg = 20;
  fm->autopilotSettings->headingRecords.push_back(heading);
  fm->BindHeadingRecords();
  EnvelopeWeights w;
  w.weights[kWtLowAlt] = 1;
  w.weights[kWtSlowSpeed] = 1;
  EXPECT_NEAR(fm->TurnRateFactorFromWeights(w), fm->xfm->perf.rollRate_dps * 10 / 666, 1e-12);
}

TEST_F(FlightModelLoadTest, ComparisonOfTablesNeedsEqualCounts) {
  Air_tbldb_2F a(5), b(5);
  // Table a now has one row and b none, so the counts differ. FAIL ends the test if nothing is
  // thrown.
  a.Add(0, 1);
  try {
    Compare_Air_tbldb_2F(a, b, "CL_A_2690", "t");
    FAIL();
  } catch (const KdString& m) {
    EXPECT_STREQ(m.CStr(), "Compare_Air_tbldb_2F: ti.count != to.count");
  }
  b.Add(0, 3);
  Compare_Air_tbldb_2F(a, b, "CL_A_2690", "t");
  // After the row index come the pair from a, the pair from b, and b minus a: 3 - 1 = 2.
  EXPECT_TRUE(Logged("\tt\tCL_A_2690\t0\t0.000000\t1.000000\t0.000000\t3.000000\t0.000000\t2.000000"));
}

}  // namespace
