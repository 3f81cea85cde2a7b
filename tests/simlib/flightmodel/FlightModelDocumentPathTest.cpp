// The document path of a flight model: completeness check, conversion, wing planform, piston
// engine, propeller and derived aerodynamics, with hand-worked answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "AirFileWriter.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"
#include "simlib/host/PistonPropeller.h"

using namespace vrt;

namespace {

constexpr double kPi = std::numbers::pi;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string BundledDocument(const std::string& type) {
  return ReadText(std::string(DRAV_SOURCE_DIR) + "/data/host/aircraft/" + type + "/" + type + ".xfm");
}

// Replaces the first occurrence of each `from` (which must occur).
std::string Edit(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

class DocumentPathTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
    fm->aircraftName = "SE5";
  }
  void TearDown() override {
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }
  // Parses the text as the aircraft's document; its file name lies in the scratch folder.
  void Parse(const std::string& text) {
    fm->xfm->fileName = (Folder() / "SE5.xfm").string().c_str();
    fm->xfm->filePath = fm->xfm->fileName;
    fm->xfm->ParseDocument(text.c_str());
  }
  // The fatal message of the conversion, empty when it passes.
  std::string Convert(const std::string& text, double loadout = 0, double guns = 0, double ammo = 0) {
    try {
      Parse(text);
      fm->xfm->CheckRequiredValues();
      fm->LoaderXFM(loadout, guns, ammo);
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  }

  FlightModel* fm = nullptr;
};

TEST_F(DocumentPathTest, BundledAircraftLoadThroughCreateAndLoad) {
  for (const char* type : {"SE5_Sqd", "BristolF2B_Sqd"}) {
    FlightModel* loaded = nullptr;
    try {
      loaded = FlightModel::CreateAndLoad((std::string(DRAV_SOURCE_DIR) + "/data/host").c_str(), type, 0, 0,
                                          0, 0, 0);
    } catch (const KdString& m) {
      FAIL() << type << ": " << m.CStr();
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->xfmLoaded) << type;
    EXPECT_GT(loaded->propEfficiency, 0.0) << type;
    EXPECT_GT(loaded->vsi_fps, 0.0) << type;
    EXPECT_LT(loaded->vsi_fps, loaded->maxSpeed_mph * 1.466666666666667) << type;
    EXPECT_GT(loaded->aeroCoefficients->Cd0, 0.0) << type;
    // Tail-draggers: two main wheels ahead of the CG, the tail skid behind it, resting tail down.
    ASSERT_GE(loaded->contactPoints.size(), 3u) << type;
    EXPECT_GT(loaded->contactPoints[0].position_ft.z, loaded->weights->emptyCg_ft.z) << type;
    EXPECT_LT(loaded->contactPoints[2].position_ft.z, loaded->weights->emptyCg_ft.z) << type;
    EXPECT_LT(loaded->staticPitch_rad, 0.0f) << type;
    EXPECT_GT(loaded->contactPoints[2].springConstant, 0.0) << type;
    // The conversion writes its results back into the document.
    EXPECT_EQ(loaded->xfm->wings.aspectRatio, loaded->geometry->aspectRatio) << type;
    EXPECT_EQ(loaded->xfm->theory.Cd0, loaded->aeroCoefficients->Cd0) << type;
    FlightModel::Release(loaded);
  }
  EXPECT_FALSE(Logged("all gear points"));
  EXPECT_FALSE(Logged("WARNING"));
}

TEST_F(DocumentPathTest, ConversionKnownAnswers) {
  std::string text = Edit(BundledDocument("SE5_Sqd"),
                          {{"maxGLoad=\"6\"", "maxGLoad=\"8\""},
                           {"damageSpeed_mph=\"220\"", "damageSpeed_mph=\"200\""},
                           {"wt_lbs=\"170\"", "wt_lbs=\"60\""},
                           {"<Load right_ft=\"0\" up_ft=\"0.6\" fwd_ft=\"-2.8\" wt_lbs=\"180\"/>",
                            "<Load right_ft=\"0\" up_ft=\"0\" fwd_ft=\"2\" wt_lbs=\"100\"/>"
                            "<Load right_ft=\"0\" up_ft=\"0\" fwd_ft=\"-4\" wt_lbs=\"50\"/>"},
                           {"trimLimit_deg=\"5\"", "trimLimit_deg=\"0\""}});
  ASSERT_EQ(Convert(text, 10, 20, 30), "");
  EXPECT_EQ(fm->image1101_40, 8192);
  EXPECT_EQ(fm->image1101_42, -6553);
  EXPECT_EQ(fm->image1101_44, 5734);
  EXPECT_EQ(fm->image1101_46, -4915);
  int32_t mach = 0;
  std::memcpy(&mach, fm->image0316.data(), 4);
  EXPECT_EQ(mach, 5381);
  EXPECT_EQ(fm->image1101_4, 22229);
  // Two tanks: center1 and center2, 60 lb is 10 gallons.
  EXPECT_DOUBLE_EQ(fm->fuelTanks[kTankCenter1].capacity_gal, 10.0);
  EXPECT_NEAR(fm->fuelTanks[kTankCenter2].capacity_gal, 50.0 / 6.0, 1e-12);
  EXPECT_EQ(fm->fuelTanks[kTankCenter3].capacity_gal, 0.0);
  EXPECT_EQ(fm->fuelTanks[kTankLeftMain].capacity_gal, 0.0);
  EXPECT_EQ(fm->weights->stations.size(), 2u);
  EXPECT_EQ(fm->weights->stationWeight_lbs, 150.0);
  EXPECT_EQ(fm->weights->stationMoment.z, 0.0);
  EXPECT_EQ(fm->weights->lightWeight_lbs, 1400.0 + 150.0 + 30.0);
  EXPECT_EQ(fm->weights->grossWeight_lbs, 110.0 + 1580.0 + 10.0 + 20.0);
  EXPECT_EQ(fm->image0320_72, 0);
  EXPECT_EQ(fm->ceiling_ft, 15000.0);  // the training limit, not the ceiling
  EXPECT_NEAR(fm->weights->rollMoi, 1400.0 * 26.62 * 26.62 / 1870.0, 1e-9);
  EXPECT_NEAR(fm->weights->yawMoi, 1400.0 * 23.77 * 23.77 / 770.0, 1e-9);
  int16_t keys[6];
  std::memcpy(keys, fm->keyboardResponse->values, sizeof keys);
  EXPECT_EQ(keys[0], 350);
  EXPECT_EQ(keys[5], 1000);
  EXPECT_NEAR(fm->image0320_76, 7.0 / std::sqrt(fm->geometry->wing_area), 1e-12);
  EXPECT_EQ(fm->image0320_100, 50.01);
  EXPECT_EQ(fm->cruise_lift_scalar, 1.0);
  EXPECT_EQ(fm->hi_alpha_on_yaw, 1.0);
  // Every physics table is refilled; the lift curve ends at +-pi.
  EXPECT_NEAR(fm->CL_A.points[0].x, -kPi, 1e-12);
  EXPECT_NEAR(fm->CL_A.points[fm->CL_A.count - 1].x, kPi, 1e-12);
  EXPECT_EQ(fm->Cl_B_A.points[0].x, -180.0);
  EXPECT_EQ(fm->image0456.count, 9);
  const int16_t fixed[17] = {0,     -1023, -2558, -5117, -5117, -5117, -5117, -5117, -5117,
                             -5117, -5117, -5117, -5117, -5117, -5117, -5117, -5117};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(fm->image0422[i], fixed[i]) << i;
}

// Limits past the 16-bit field hold at its ends: the document's default of 99 g must not become a
// negative upper limit that every manoeuvre would exceed. (A load not above 0 is refused.)
TEST_F(DocumentPathTest, LoadFactorsHoldAtTheFieldsEnds) {
  struct Case {
    const char* gLoad;
    int16_t upper, lower, upper2, lower2;
  } cases[] = {
      {"31", 31744, -25395, 22220, -19046},
      {"32", 32767, -26214, 22937, -19660},
      {"99", 32767, -32768, 32767, -32768},
  };
  for (const Case& c : cases) {
    const std::string text =
        Edit(BundledDocument("SE5_Sqd"), {{"maxGLoad=\"6\"", std::string("maxGLoad=\"") + c.gLoad + "\""}});
    ASSERT_EQ(Convert(text), "") << c.gLoad;
    EXPECT_EQ(fm->image1101_40, c.upper) << c.gLoad;
    EXPECT_EQ(fm->image1101_42, c.lower) << c.gLoad;
    EXPECT_EQ(fm->image1101_44, c.upper2) << c.gLoad;
    EXPECT_EQ(fm->image1101_46, c.lower2) << c.gLoad;
  }
}

TEST_F(DocumentPathTest, TanksBeyondElevenAreDroppedWithAWarning) {
  std::string tanks;
  for (int i = 0; i < 13; ++i) tanks += "<Tank right_ft=\"0\" up_ft=\"0\" fwd_ft=\"1\" wt_lbs=\"6\"/>";
  std::string text =
      Edit(BundledDocument("SE5_Sqd"),
           {{"<Tank right_ft=\"0\" up_ft=\"0.5\"", tanks + "<Tank right_ft=\"0\" up_ft=\"0.5\""}});
  ASSERT_EQ(Convert(text), "");
  EXPECT_EQ(fm->fuelTanks[kTankCenter1].capacity_gal, 1.0);
  EXPECT_EQ(fm->fuelTanks[kTankLeftMain].capacity_gal, 1.0);
  EXPECT_EQ(fm->fuelTanks[kTankExternal2].capacity_gal, 1.0);
  EXPECT_EQ(fm->FullFuelWeight_lbs(), 66.0);
  EXPECT_TRUE(Logged("WARNING"));
  EXPECT_TRUE(Logged("more than eleven tanks"));
}

TEST_F(DocumentPathTest, CompletenessCheck) {
  std::string noMisc = Edit(BundledDocument("SE5_Sqd"), {{"<Misc flapsMaxDefl_deg=\"0\"/>", ""}});
  std::string message = Convert(noMisc);
  EXPECT_EQ(message, "Required value " + (Folder() / "SE5.xfm").string() + ".XFM.Misc not found");
  // An airship asks only for its speed and two pitch values.
  FlightModel::Release(fm);
  fm = FlightModel::Create(false);
  Parse(Edit(noMisc, {{"Airship=\"n\"", "Airship=\"y\""}}));
  EXPECT_EQ(FatalOf([&] { fm->xfm->CheckRequiredValues(); }), "");
  EXPECT_EQ(FatalOf([&] { fm->LoaderXFM(0, 0, 0); }), "");
  EXPECT_TRUE(fm->isAirship);
  EXPECT_EQ(fm->geometry->wing_area, 1.0);
  EXPECT_EQ(fm->image0320_76, 7.0);
  EXPECT_EQ(fm->image0320_92, -7.0);
  EXPECT_EQ(fm->weights->rollMoi, 1400.0 * 1e11);
}

TEST_F(DocumentPathTest, ForceFeedbackFallsBackToTheAirFileBesideTheDocument) {
  std::string text =
      Edit(BundledDocument("SE5_Sqd"), {{"<PlayerExperience FF_stall=\"y\" FFB_ElevatorForce=\"50.01\" "
                                         "FFB_AileronForce=\"-50.01\"/>",
                                         ""}});
  std::string message = Convert(text);
  EXPECT_EQ(message.rfind("can't access file '", 0), 0u) << message;

  AirFileWriter air;
  AirFileWriter::Bytes stall, forces(140, 0);
  AirFileWriter::PutInt32(stall, 0);
  AirFileWriter::PutInt32(stall, 0);
  double elevator = 12.5;
  double aileron = -7.25;
  std::memcpy(forces.data() + 100, &elevator, 8);
  std::memcpy(forces.data() + 116, &aileron, 8);
  air.Record(0x0339, stall).Record(0x0320, forces);
  std::ofstream(Folder() / "SE5.air", std::ios::binary) << air.Text();
  FlightModel::Release(fm);
  fm = FlightModel::Create(false);
  ASSERT_EQ(Convert(text), "");
  EXPECT_TRUE(fm->xfm->playerExperience.FF_stall.IsSet());
  EXPECT_FALSE(fm->xfm->playerExperience.FF_stall.IsTrue());
  EXPECT_EQ(fm->image0339[0], 0);
  EXPECT_EQ(fm->image0320_100, 12.5);
  EXPECT_EQ(fm->image0320_116, -7.25);
}

// ---------------------------------------------------------------------------------------------
// Wing planform

void SetWing(xFM_WingRecord& w, double span, double area, double root, double up, double fwd) {
  w.span_ft = span;
  w.area_sqFt = area;
  w.rootChord_ft = root;
  w.dihedral_deg = 0;
  w.sweep_deg = 0;
  w.up_ft = up;
  w.fwd_ft = fwd;
}

TEST_F(DocumentPathTest, MonoplanePlanform) {
  SetWing(fm->xfm->wings.main, 36, 180, 6, 0, 0);
  fm->xfm->wings.nWings = kUnsetInt;
  fm->BuildWingPlanformFromXFM();
  const AirframeGeometry& g = *fm->geometry;
  EXPECT_NEAR(g.tipChord_ft, 4.0, 1e-12);
  EXPECT_NEAR(g.taperRatio, 0.6666667, 1e-6);
  EXPECT_NEAR(g.meanChord_ft, 5.0666667, 1e-6);
  EXPECT_NEAR(g.aspectRatio, 7.2, 1e-12);
  EXPECT_NEAR(g.inducedDragFactor, 0.063157, 1e-6);
  EXPECT_EQ(fm->wingCount, 1);
  EXPECT_EQ(fm->xfm->wings.nWings, kWingConfigUnspecified);
  EXPECT_NEAR(fm->image0515[0], 0.3490658503988659, 1e-15);
  // Only one of the two centre-of-lift values given: the computed one is used.
  EXPECT_EQ(fm->image1547[2], fm->xfm->layout.computedCoL_fwd_ft);
}

TEST_F(DocumentPathTest, BiplanePlanformCorrections) {
  XFMBase& d = *fm->xfm;
  d.wings.nWings = kWingConfigBiplane;
  SetWing(d.wings.main, 30, 150, 5, 5, 1);
  SetWing(d.wings.second, 30, 150, 5, 0, 0);
  fm->BuildWingPlanformFromXFM();
  EXPECT_EQ(fm->wingCount, 2);
  EXPECT_NEAR(fm->geometry->aspectRatio, 3.0324, 1e-4);
  // The stagger shift moves the leading edge of the mean chord: qLast + 0.26864 - 0 + c/4.
  double qLast = 0.0 - 5.0 / 4.0;
  EXPECT_NEAR(fm->geometry->macLeadingEdge_ft, qLast + 0.26864 + fm->geometry->meanChord_ft / 4.0, 1e-4);

  // Without the lower wing's height: gap = mean chord, no stagger, span factor 1.1.
  d.wings.second.up_ft = kUnsetDouble;
  fm->BuildWingPlanformFromXFM();
  double ar = 3.0 * 1.1 * 1.1;
  EXPECT_NEAR(fm->geometry->aspectRatio, 1.0 / (1.0 / ar + 0.05923), 1e-3);
  EXPECT_NEAR(fm->geometry->wing_pos_apex_vert, 5.0, 1e-12);

  d.wings.nWings = kWingConfigTriplane;
  SetWing(d.wings.third, 30, 150, 5, 10, 0);
  fm->BuildWingPlanformFromXFM();
  EXPECT_NEAR(fm->geometry->aspectRatio, 2.0 * 1.44, 1e-12);
}

TEST_F(DocumentPathTest, UnusablePlanformValuesAreRefusedByName) {
  SetWing(fm->xfm->wings.main, 0, 180, 6, 0, 0);
  EXPECT_NE(FatalOf([&] { fm->BuildWingPlanformFromXFM(); }).find(".XFM.Wings.Main.span_ft: value is 0"),
            std::string::npos);
  SetWing(fm->xfm->wings.main, 36, kUnsetDouble, 6, 0, 0);
  EXPECT_NE(FatalOf([&] { fm->BuildWingPlanformFromXFM(); }).find(".XFM.Wings.Main.area_sqFt: value not set"),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Piston engine

TEST_F(DocumentPathTest, PistonEngineTables) {
  xFM_PowerRecord& p = fm->xfm->power;
  p.numEngines = 1;
  p.powerPerEngine_hp = 160.7;
  p.maxRPM = 1400;
  p.fuelConsumption_frac = 1;
  fm->SetPistonEngineFromXFM();
  EXPECT_EQ(fm->ratedPower_hp, 160);
  EXPECT_NEAR(fm->frictionEndValue, 0.0014009 * 160.7 * 1600 / 1400, 1e-12);
  EXPECT_EQ(fm->engineTable0508.points[1].x, 400.0);  // 1400 / 4 is not above 400
  EXPECT_EQ(fm->turbocharged, 0);
  EXPECT_NEAR(fm->cylinderVolume, 150.0 / 1728.0 * 5.0 / 4.0, 1e-15);
  EXPECT_EQ(fm->engineLimits0540[1], 1201.0 + 459.67);
  EXPECT_EQ(fm->engineValues0545[1], 29.0 * 144.0);

  p.maxRPM = 2400;
  p.turboCriticalAlt_ft = 12000;
  fm->SetPistonEngineFromXFM();
  const double xs[5] = {0, 600, 750, 1920, 2400};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fm->engineTable0508.points[i].x, xs[i]);
  EXPECT_EQ(fm->turbocharged, 0);  // only one of the two supercharger values

  p.turboManifoldPresure_atmos = 1.2;
  fm->SetPistonEngineFromXFM();
  EXPECT_EQ(fm->turbocharged, 1);
  EXPECT_NEAR(fm->max_design_mp, 2539.44, 1e-9);
  EXPECT_NEAR(fm->min_design_mp, 211.62, 1e-9);
  double pressure = 2116.2 * std::pow(1.0 - 0.003566 * 12000 / 518.7, 5.2561);
  EXPECT_NEAR(fm->designMpRatio, 2539.44 / pressure / 0.98, 1e-9);

  p.numEngines = 6;
  fm->SetPistonEngineFromXFM();
  EXPECT_EQ(fm->engineCount, 4);
  EXPECT_TRUE(Logged("more than four engines"));

  p.maxRPM = 0;
  EXPECT_NE(FatalOf([&] { fm->SetPistonEngineFromXFM(); }).find(".XFM.Power.maxRPM: value is 0"),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Propeller

TEST_F(DocumentPathTest, PropellerTypesAndLimits) {
  ASSERT_EQ(Convert(BundledDocument("SE5_Sqd")), "");
  EXPECT_EQ(fm->propRotation[0], 1);
  EXPECT_EQ(fm->propellerValid, 1);
  EXPECT_GE(fm->fixed_pitch_beta, 10.0 * kPi / 180.0);
  EXPECT_LE(fm->fixed_pitch_beta, 45.0 * kPi / 180.0);
  EXPECT_NEAR(fm->beta_max - fm->beta_min, 2.0 * kPi / 180.0, 1e-12);
  EXPECT_EQ(fm->propEfficiencyTable.rows, 12);
  EXPECT_EQ(fm->propEfficiencyTable.cells[1][6], 0.86);
  // At 120 mph the speed range Jmax / Jslow is about 2: neither forced to Average nor too wide for
  // a Speed propeller. A Climb propeller puts the slow speed at the peak, which pushes the
  // maximum speed past the 0.8 point, so the scale grows until it sits on it; a Speed propeller
  // puts the maximum speed at the peak.
  fm->maxSpeed_mph = 120;
  fm->xfm->perf.maxSpeed_mph = 120;
  fm->xfm->power.propType = kPropTypeClimb;
  fm->xfm->layout.props[0]->clockwise = XmlBool{};
  ASSERT_EQ(FatalOf([&] { fm->LoaderXFM_Prop(); }), "");
  EXPECT_EQ(fm->propRotation[0], -1);
  EXPECT_NEAR(fm->propEfficiency, 0.8 * 0.86, 1e-9);
  double climbBeta = fm->fixed_pitch_beta;
  fm->xfm->power.propType = kPropTypeSpeed;
  ASSERT_EQ(FatalOf([&] { fm->LoaderXFM_Prop(); }), "");
  EXPECT_NEAR(fm->propEfficiency, 0.86, 1e-9);
  EXPECT_GT(fm->fixed_pitch_beta, climbBeta);
  // The same at 138 mph leaves too little for the climb.
  fm->maxSpeed_mph = 138;
  fm->xfm->perf.maxSpeed_mph = 138;
  EXPECT_EQ(FatalOf([&] { fm->LoaderXFM_Prop(); }),
            "LoaderXFM_Prop: propType 'Speed' will provide very poor climb");

  fm->xfm->perf.maxSpeed_mph = 500;
  EXPECT_EQ(FatalOf([&] { fm->LoaderXFM_Prop(); }),
            "LoaderXFM_Prop: no prop exists for this speed/engine/diameter");
  fm->xfm->perf.maxSpeed_mph = 138;
  fm->xfm->power.propType = kPropTypeAverage;
  ASSERT_EQ(FatalOf([&] { fm->LoaderXFM_Prop(); }), "");
  fm->xfm->layout.props.clear();
  EXPECT_NE(FatalOf([&] { fm->LoaderXFM_Prop(); }).find("fewer Prop elements than engines"),
            std::string::npos);
}

// The geared two-seater's propeller turns at 0.59 of its engine's rpm; its tables are built and
// read at that speed, so that it gives thrust across its whole envelope. Read at the engine's rpm
// instead (the tables' advance ratios 0.59 times too small for the reading), the thrust ends
// inside the envelope, and the envelope check finds the speed.
TEST_F(DocumentPathTest, OnePropellerSpeedForBuildingAndReadingTheTables) {
  FlightModelPtr bristol(FlightModel::CreateAndLoad((std::string(DRAV_SOURCE_DIR) + "/data/host").c_str(),
                                                    "BristolF2B_Sqd", 0, 0, 0, 0, 0));
  ASSERT_NE(bristol, nullptr);
  FlightModel& b = *bristol;
  EXPECT_NEAR(PropellerRpm(b, b.max_rated_rpm), 0.59 * b.max_rated_rpm, 1e-9);
  const double weight = b.LoadedWeight_lbs();
  for (double alt = 0.0; alt <= b.ceiling_ft * 0.3048; alt += 1000.0)
    EXPECT_EQ(b.SpeedWithoutThrust_mps(alt, b.StallSpeed_mps(alt, weight), b.MaxSpeed_mps(alt, weight)), 0.0)
        << alt;
  for (AirTable2D* table : {&b.propEfficiencyTable, &b.propPowerTable})
    for (int c = 1; c < table->columns; ++c) table->cells[0][c] *= 0.59;
  const double top = b.MaxSpeed_mps(0.0, weight);
  const double gap = b.SpeedWithoutThrust_mps(0.0, b.StallSpeed_mps(0.0, weight), top);
  EXPECT_GT(gap, b.StallSpeed_mps(0.0, weight));
  EXPECT_LT(gap, top);
}

// ---------------------------------------------------------------------------------------------
// Derived aerodynamics

TEST_F(DocumentPathTest, DerivedAerodynamicsOfAMonoplane) {
  // A monoplane of aspect ratio 7.2 and CLmax 1.2: section slope 0.08 per degree, wing slope
  // 4.58366 / (4.58366 / (pi 0.7 7.2) + 1) per radian.
  std::string text =
      Edit(BundledDocument("SE5_Sqd"), {{"nWings=\"Biplane\"", "nWings=\"Monoplane\""},
                                        {"<Main span_ft=\"26.62\" area_sqFt=\"127.4\" rootChord_ft=\"5\"",
                                         "<Main span_ft=\"36\" area_sqFt=\"180\" rootChord_ft=\"6\""},
                                        {"CLmax=\"1.2\"", "CLmax=\"1.2\""}});
  ASSERT_EQ(Convert(text), "");
  double a0r = 0.08 * 180.0 / kPi;
  double aw = a0r / (a0r / (kPi * 0.7 * 7.2) + 1.0);
  EXPECT_NEAR(fm->liftSlope_perDeg, 0.0620401, 1e-7);
  EXPECT_NEAR(fm->liftSlope_perRad, aw, 1e-9);
  EXPECT_NEAR(fm->preStallAlpha_deg, fm->stallAlpha_deg - 3.0, 1e-12);
  EXPECT_EQ(fm->stallAlpha_a16,
            static_cast<int16_t>(std::trunc(fm->stallAlpha_deg * 10430.37835 * kPi / 180)));
  // The stall speed is that of CLmax at sea level at the basic weight.
  EXPECT_NEAR(fm->vsi_fps, std::sqrt(1580.0 / (0.5 * fm->AirDensity(0) * 180.0 * 1.2)), 1e-9);
  // The unset static margin takes the estimate, which is still written into the document.
  EXPECT_EQ(fm->xfm->pitch.staticMargin_frac, kUnsetDouble);
  EXPECT_NE(fm->xfm->pitch.estimatedStaticMargin_frac, kUnsetDouble);
  EXPECT_EQ(fm->xfm->hstab.defaultEfficiency_frac, 0.6);
  EXPECT_NEAR(fm->aeroCoefficients->Cm_adot, 1.953125 / fm->geometry->taperRatio, 1e-12);
  // The aileron effectiveness makes the theoretical roll rate at the roll speed the document's.
  EXPECT_NEAR(fm->AileronRollFactor_deg() * 2 * 100 * 1.466666666666667 / 36.0, 90.0, 1e-9);
  EXPECT_NEAR(fm->maxLiftToDrag, 0.5 * std::sqrt(0.7 * 7.2 * kPi / fm->aeroCoefficients->Cd0), 1e-12);
}

TEST_F(DocumentPathTest, ThickWingAndLowStallAngle) {
  ASSERT_EQ(Convert(Edit(BundledDocument("SE5_Sqd"), {{"thickWing=\"n\"", "thickWing=\"y\""}})), "");
  // The curve peaks at CLmax 1.2 times the derived angle, and that angle is the stall angle.
  double peakX = 0;
  for (int i = 0; i < fm->CL_A.count; ++i)
    if (fm->CL_A.points[i].y == fm->clMax) peakX = fm->CL_A.points[i].x * 180.0 / kPi;
  EXPECT_NEAR(peakX, fm->stallAlpha_deg, 1e-9);

  // A low CLmax on a slender wing gives a stall angle below 13 degrees: the wing gets the rest as
  // incidence, and the curve still reaches CLmax at the derived angle.
  FlightModel::Release(fm);
  fm = FlightModel::Create(false);
  ASSERT_EQ(Convert(Edit(BundledDocument("SE5_Sqd"),
                         {{"nWings=\"Biplane\"", "nWings=\"Monoplane\""},
                          {"<Main span_ft=\"26.62\" area_sqFt=\"127.4\" rootChord_ft=\"5\"",
                           "<Main span_ft=\"36\" area_sqFt=\"180\" rootChord_ft=\"6\""},
                          {"CLmax=\"1.2\"", "CLmax=\"0.4\""}})),
            "");
  ASSERT_LT(fm->stallAlpha_deg, 13.0);
  EXPECT_NEAR(fm->geometry->wing_incidence, (13.0 - fm->stallAlpha_deg) * kPi / 180.0, 1e-12);
  bool reachesClMax = false;
  for (int i = 0; i < fm->CL_A.count; ++i)
    if (fm->CL_A.points[i].y == fm->clMax)
      reachesClMax = std::fabs(fm->CL_A.points[i].x * 180.0 / kPi - fm->stallAlpha_deg) < 1e-9;
  EXPECT_TRUE(reachesClMax);
}

TEST_F(DocumentPathTest, UnusableAerodynamicValuesAreRefusedByName) {
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"limit_deg=\"30\"", "limit_deg=\"0\"", ".XFM.Rudder.limit_deg: value is 0 and divides"},
      {"<Roll damping_frac=\"1\"", "<Roll damping_frac=\"0\"",
       ".XFM.Roll.damping_frac: value is 0 and divides"},
      {"CLmax=\"1.2\"", "CLmax=\"0\"", ".XFM.Theory.CLmax: value is 0 and divides"},
      {"CLmax=\"1.2\" ", "", ".XFM.Theory.CLmax: value not set"},
      {"<HStab span_ft=\"10.5\" area_sqFt=\"23.5\"", "<HStab span_ft=\"10.5\" area_sqFt=\"-14\"",
       "horizontal tail area (XFM.HStab.area_sqFt + XFM.Elevator.area_sqFt): value is 0 and divides"},
      {"powerPerEngine_hp=\"200\"", "powerPerEngine_hp=\"2\"", "parasite drag Cd0"},
      {"maxGLoad=\"6\"", "maxGLoad=\"-50\"", ".XFM.Perf.maxGLoad: value not above 0"},
  };
  for (const Case& c : cases) {
    FlightModel::Release(fm);
    fm = FlightModel::Create(false);
    std::string message = Convert(Edit(BundledDocument("SE5_Sqd"), {{c.from, c.to}}));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.from << " -> " << message;
  }
}

TEST_F(DocumentPathTest, TheDocumentWinsOverTheHostFiles) {
  // A type with a document and aircraft.cfg/.air files beside it: the .air file is never read
  // (the document has its PlayerExperience).
  std::filesystem::path type = Folder() / "sim" / "aircraft" / "SE5";
  std::filesystem::create_directories(type);
  std::ofstream(type / "SE5.xdp") << "";
  std::ofstream(type / "SE5.xfm", std::ios::binary) << BundledDocument("SE5_Sqd");
  std::ofstream(type / "aircraft.cfg") << "[fltsim.0]\r\nmodel=SE5\r\nsim=SE5\r\n";
  AirFileWriter air;
  air.Record(0x0339, {1, 0, 0, 0, 0, 0, 0, 0});
  std::ofstream(type / "SE5.air", std::ios::binary) << air.Text();
  std::string message;
  try {
    EXPECT_TRUE(fm->Load((Folder() / "sim").string().c_str(), "SE5", 0, 0, 0, 0, 0));
  } catch (const KdString& m) {
    message = m.CStr();
  }
  EXPECT_EQ(message, "");
  EXPECT_TRUE(fm->xfmLoaded);
  EXPECT_TRUE(fm->airStore.IsEmpty());
}

TEST_F(DocumentPathTest, SideSlipSwitchScalesTheWeathervaneCoefficient) {
  ASSERT_EQ(Convert(BundledDocument("SE5_Sqd")), "");
  double plain = fm->aeroCoefficients->Cn_beta;
  XmlBool saved = GlobalBuildCfg().wwi_ver4202_sideSlipFix;
  GlobalBuildCfg().wwi_ver4202_sideSlipFix = XmlBool{1, 0};
  FlightModel::Release(fm);
  fm = FlightModel::Create(false);
  std::string message = Convert(BundledDocument("SE5_Sqd"));
  GlobalBuildCfg().wwi_ver4202_sideSlipFix = saved;
  ASSERT_EQ(message, "");
  EXPECT_NEAR(fm->aeroCoefficients->Cn_beta, 4.0 * plain, 1e-12);
}

}  // namespace

namespace {

// The climb fit is made once in a run for one document and weights: a model converted from the
// same takes it, one from a document or weights that differ works out its own; each is the fit
// worked out afresh. A later climb figure changes the fit.
TEST_F(DocumentPathTest, AClimbFitIsTakenOnlyForTheSameDocumentAndWeights) {
  struct Fit {
    double efficiency, lapse, firstLapseKnot;
  };
  const auto fitOf = [&](const std::string& text, double guns) {
    FlightModel::Release(fm);
    fm = FlightModel::Create(false);
    fm->aircraftName = "SE5";
    EXPECT_EQ(Convert(text, 100.0, guns, 40.0), "");
    const Fit taken{fm->propClimbEfficiency_frac, fm->enginePowerLapse_exp, fm->powerLapse_byAlt[0].y};
    fm->FitClimbAnew();
    EXPECT_EQ(taken.efficiency, fm->propClimbEfficiency_frac);
    EXPECT_EQ(taken.lapse, fm->enginePowerLapse_exp);
    EXPECT_EQ(taken.firstLapseKnot, fm->powerLapse_byAlt[0].y);
    return taken;
  };
  const std::string bundled = BundledDocument("SE5_Sqd");
  const std::string slower = Edit(bundled, {{"climbTime_secs=\"0:10:50\"", "climbTime_secs=\"0:12:30\""}});
  const Fit first = fitOf(bundled, 60.0);
  const Fit again = fitOf(bundled, 60.0);
  const Fit otherDocument = fitOf(slower, 60.0);
  fitOf(bundled, 400.0);
  EXPECT_EQ(again.efficiency, first.efficiency);
  EXPECT_EQ(again.lapse, first.lapse);
  EXPECT_NE(otherDocument.lapse, first.lapse);
}

}  // namespace
