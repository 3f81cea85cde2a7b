// Contact points generated from a flight-model document, the resting attitude and the static
// gear loads, on small hand-built gear lists.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"

using namespace vrt;

namespace {

class ContactsTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    fm = FlightModel::Create(false);
    fm->aircraftName = "Scout";
    fm->xfm->fileName = "Scout.xfm";
    fm->weights->emptyWeight_lbs = 1000;
  }
  void TearDown() override {
    FlightModel::Release(fm);
    LogFixture::TearDown();
  }
  xFM_GearRecord& AddGear(int32_t function, int32_t type, double right, double up, double fwd) {
    auto g = std::make_shared<xFM_GearRecord>();
    g->function = function;
    g->type = type;
    g->pos_right_ft = right;
    g->pos_up_ft = up;
    g->pos_fwd_ft = fwd;
    g->impactThreshold = 600;
    g->staticComp_ft = 0.2;
    g->compRatio = 2;
    g->dampingRatio = 0.5;
    fm->xfm->landingGear.gear.push_back(g);
    return *g;
  }
  void AddScrape(double right, double up, double fwd) {
    auto s = std::make_shared<xFM_ScrapeRecord>();
    s->sound = kContactSoundFuselage;
    s->pos_right_ft = right;
    s->pos_up_ft = up;
    s->pos_fwd_ft = fwd;
    s->impactThreshold = 120;
    fm->xfm->scrapePoints.push_back(s);
  }
  std::string Fatal() {
    try {
      fm->LoadXfmContactPoints();
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  FlightModel* fm = nullptr;
};

TEST_F(ContactsTest, TricycleMainPairNoseWheelAndScrapePoints) {
  fm->xfm->landingGear.config = kGearConfigTricycle;
  AddGear(kGearFunctionMain, kContactTypeWheel, 4, -5, 0).wheelBrakes_frac = 0.8;
  AddGear(kGearFunctionFront, kContactTypeWheel, 0, -5, 6);
  AddScrape(0, 1, -10);
  AddScrape(8, 0, 0);
  ASSERT_EQ(Fatal(), "");
  ASSERT_EQ(fm->contactPoints.size(), 5u);
  const auto& p = fm->contactPoints;
  EXPECT_EQ(p[0].position_ft.x, 4.0);
  EXPECT_EQ(p[0].flags, 0x418 | 0x4);
  EXPECT_EQ(p[0].soundCode, kContactSoundRightGear);
  EXPECT_EQ(p[1].position_ft.x, -4.0);
  EXPECT_EQ(p[1].flags, 0x418 | 0x2);
  EXPECT_EQ(p[1].soundCode, kContactSoundLeftGear);
  EXPECT_EQ(p[2].position_ft.z, 6.0);
  EXPECT_EQ(p[2].soundCode, kContactSoundLeftGear);  // Front at right 0
  EXPECT_EQ(p[3].flags, 0x828);
  EXPECT_EQ(p[4].flags, 0x828);
  EXPECT_EQ(p[3].impactDamageThreshold_fps, 2.0);
  EXPECT_EQ(p[0].impactDamageThreshold_fps, 10.0);
  EXPECT_EQ(p[0].maxCompression_ft, 0.4);
  EXPECT_EQ(fm->image0332[0], 1);
  EXPECT_EQ(fm->image1101_38, 26213);
  EXPECT_EQ(fm->steeringConstants[0], 3.0);
  EXPECT_EQ(fm->xfm->landingGear.gear[0]->pos_right_ft, 4.0);  // the record is left as it was
  // Both wheels rest at the same height: level, at that height.
  EXPECT_EQ(fm->staticPitch_rad, 0.0f);
  EXPECT_FLOAT_EQ(fm->staticCgHeight_ft, -4.8f);

  // The main wheels stand exactly at the CG and count on neither side: the nose wheel alone is
  // ahead, the mains take the (empty) aft constants.
  EXPECT_EQ(Count("\tScout\tall gear points fwd of CoG"), 1);
  EXPECT_NEAR(p[2].springConstant, 1000 / 0.4 * 2, 1e-9);
  EXPECT_EQ(p[0].springConstant, 0.0);
}

TEST_F(ContactsTest, StaticLoadsShareTheWeightByArms) {
  fm->xfm->landingGear.config = kGearConfigTricycle;
  AddGear(kGearFunctionMain, kContactTypeWheel, 4, -5, -1);
  AddGear(kGearFunctionFront, kContactTypeWheel, 0, -5, 5);
  ASSERT_EQ(Fatal(), "");
  const auto& p = fm->contactPoints;
  // Level aircraft: wheelbase 6, CG at 0; nose arm to the mains 1, mains' arm to the nose 5.
  const double W = 1000, s = 0.2, g = 32.174;
  double nose = 1.0 * W / 6.0 / 1.0;
  double main = 5.0 * W / 6.0 / 2.0;
  EXPECT_NEAR(p[2].springConstant, nose / s, 1e-9);
  EXPECT_NEAR(p[0].springConstant, main / s, 1e-9);
  EXPECT_NEAR(p[1].springConstant, main / s, 1e-9);
  EXPECT_NEAR(p[2].dampingConstant, 2.0 * std::sqrt(nose * nose / s / g) * 0.5, 1e-9);
  EXPECT_EQ(Count("all gear points"), 0);
}

TEST_F(ContactsTest, AllWheelsAftIsLoggedAndTheyShareTheWeight) {
  fm->xfm->landingGear.config = kGearConfigGeneric;
  AddGear(kGearFunctionGeneric, kContactTypeWheel, 2, -4, -1).sound = kContactSoundAux1;
  AddGear(kGearFunctionGeneric, kContactTypeWheel, -2, -4, -1).sound = kContactSoundAux1;
  ASSERT_EQ(Fatal(), "");
  EXPECT_EQ(Count("\tScout\tall gear points aft of CoG"), 1);
  const double W = 1000, s = 0.2, g = 32.174;
  EXPECT_NEAR(fm->contactPoints[0].springConstant, W / s / 2, 1e-9);
  EXPECT_NEAR(fm->contactPoints[0].dampingConstant, 2.0 * std::sqrt(W * W / s / 2 / g), 1e-9);
  EXPECT_EQ(fm->contactPoints[0].soundCode, kContactSoundAux1);
}

TEST_F(ContactsTest, QuadTakesTheFrontGearFirst) {
  fm->xfm->landingGear.config = kGearConfigQuad;
  AddGear(kGearFunctionMain, kContactTypeWheel, 3, -4, -2).wheelBrakes_frac = 0.5;
  AddGear(kGearFunctionFront, kContactTypeWheel, 3, -4, 4);
  ASSERT_EQ(Fatal(), "");
  ASSERT_EQ(fm->contactPoints.size(), 4u);
  EXPECT_EQ(fm->contactPoints[0].position_ft.z, 4.0);
  EXPECT_EQ(fm->contactPoints[1].position_ft.x, -3.0);
  EXPECT_EQ(fm->contactPoints[2].position_ft.z, -2.0);
  EXPECT_EQ(fm->image1101_38, 16383);
}

TEST_F(ContactsTest, GenericBrakesRetractionSteeringAndOddCodes) {
  fm->xfm->landingGear.config = kGearConfigGeneric;
  AddGear(kGearFunctionGeneric, kContactTypeWheel, 2, -4, 1).wheelBrakes_frac = 0.6;
  xFM_GearRecord& b = AddGear(kGearFunctionGeneric, kContactTypeScrapeXX, -2, -4, 1);
  b.sound = 12;
  xFM_GearRecord& c = AddGear(kGearFunctionTail, kContactTypeWheel, 0.00005, -1, -15);
  c.wheelBrakes_frac = 0.4;
  c.steerAngle_deg = 180;
  c.extendTime_secs = 4;
  c.retractTime_secs = 5;
  c.damageLimit_mph = 100;
  c.extendLimit_mph = 120;
  ASSERT_EQ(Fatal(), "");
  const auto& p = fm->contactPoints;
  EXPECT_EQ(fm->image1101_38, 16383);  // (0.6 + 0.4) / 2
  EXPECT_EQ(p[1].flags, 0);            // ScrapeXX takes no part in contact
  EXPECT_EQ(p[1].soundCode, kContactSoundAuxGear);
  EXPECT_EQ(Count("FlightModel::GenerateContactPoint:  invalid sound code '12/0x0000000C'. Using "
                  "CPS_AuxiliaryGear '1'"),
            1);
  EXPECT_EQ(Count("FlightModel::GenerateContactPoint: wheel brake found on centre point. ignored"), 1);
  EXPECT_EQ(p[2].flags, 0x418 | 0x100);
  EXPECT_EQ(p[2].soundCode, kContactSoundCenterGear);
  EXPECT_EQ(p[2].castoring, 1);
  EXPECT_NEAR(p[2].steeringAngle_rad, std::numbers::pi, 1e-12);
  EXPECT_EQ(p[2].extensionRate, 0.25);
  EXPECT_EQ(p[2].retractionRate, 0.2);
  EXPECT_TRUE(fm->hasRetractableGear);
  EXPECT_EQ(fm->minGearDamageSpeed_mph, 100.0);
  EXPECT_EQ(p[0].castoring, 0);
  EXPECT_EQ(p[0].steeringAngle_rad, 0.0);
  // A wheel on the centre line... at right 0.00005 is not exactly 0: no tail wheel.
  EXPECT_EQ(fm->hasTailWheel, 0);
}

TEST_F(ContactsTest, FixedConfigurationsNeedTwoGearRecords) {
  fm->xfm->landingGear.config = kGearConfigTailDragger;
  AddGear(kGearFunctionMain, kContactTypeWheel, 2, -4, 1);
  EXPECT_EQ(Fatal(),
            "Scout.xfm.XFM.LandingGear.Gear: config TailDragger needs two Gear elements, the document has 1");
  AddGear(kGearFunctionTail, kContactTypeWheel, 0, -1, -12);
  AddGear(kGearFunctionMain, kContactTypeWheel, -2, -4, 1);
  ASSERT_EQ(Fatal(), "");
  EXPECT_EQ(fm->contactPoints.size(), 3u);
  EXPECT_EQ(
      Count("WARNING Scout.xfm.XFM.LandingGear.Gear: config TailDragger uses the first two Gear elements, 1 "
            "more ignored"),
      1);
  fm->xfm->landingGear.config = kUnsetInt;
  ASSERT_EQ(Fatal(), "");
  EXPECT_EQ(Count("FlightModel::GenerateContactPoint:  invalid landingGear.config"), 1);
  EXPECT_EQ(fm->contactPoints.size(), 3u);
}

TEST_F(ContactsTest, TailDraggerAttitudeAndPropellerStrikePoints) {
  fm->xfm->landingGear.config = kGearConfigTailDragger;
  fm->engineCount = 1;
  fm->enginePositions_ft[0] = KdVec3::FromXYZ(0, 1, 6);
  AddGear(kGearFunctionMain, kContactTypeWheel, 3, -5, 2);
  AddGear(kGearFunctionTail, kContactTypeWheel, 0, -2, -14);
  AddScrape(0, -2, 8);  // under the nose of a tractor
  AddScrape(0, 3, 6);   // at the engine's right and forward position
  AddScrape(5, -1, 8);  // off the centre line
  ASSERT_EQ(Fatal(), "");
  const auto& p = fm->contactPoints;
  EXPECT_EQ(p[3].flags, 0x828 | 0x80);
  EXPECT_EQ(p[4].flags, 0x828 | 0x80 | 0x4000);
  EXPECT_EQ(p[5].flags, 0x828);
  EXPECT_EQ(fm->hasTailWheel, 1);
  // Tail down on the ground: main wheels at (up -4.8, fwd 2), tail at (-1.8, -14); the pitch is
  // the negated elevation of the line from the tail to the mains.
  double pitch = -std::atan2(3.0, 16.0);
  EXPECT_NEAR(fm->staticPitch_rad, pitch, 1e-6);

  fm->engineType = 1;
  for (ContactPoint& c : fm->contactPoints) c.flags &= ~(0x80 | 0x4000);
  fm->SetGearStaticLoads();
  EXPECT_EQ(fm->contactPoints[3].flags, 0x828);
}

TEST_F(ContactsTest, StaticLoadPassRepairsOnlyItsReferencePoints) {
  // Hand-placed points: a hole, a fore wheel with no compression data, an aft wheel, and an aft
  // skid that the wheel pass leaves alone.
  fm->contactPoints.resize(4);
  auto& p = fm->contactPoints;
  p[1].flags = 0x418;
  p[1].position_ft = KdVec3::FromXYZ(0, -4, 3);
  p[1].dampingRatio = 1;
  p[2].flags = 0x418;
  p[2].position_ft = KdVec3::FromXYZ(0, -4, -3);
  p[2].compressionRatio = 2;
  p[2].maxCompression_ft = 0.5;
  p[3].flags = 0x1208;
  p[3].position_ft = KdVec3::FromXYZ(0, -1, -10);
  p[3].compressionRatio = 0;
  p[3].maxCompression_ft = 0;
  fm->GearStaticLoadPass(0x400);
  EXPECT_EQ(p[0].flags, 0);
  EXPECT_EQ(p[0].springConstant, 0.0);
  EXPECT_EQ(p[1].compressionRatio, 1.0);
  EXPECT_EQ(p[1].maxCompression_ft, 0.01);
  EXPECT_NEAR(p[1].springConstant, 500.0 / 0.01, 1e-6);  // half the weight on each side
  EXPECT_NEAR(p[2].springConstant, 500.0 / 0.25, 1e-9);
  EXPECT_EQ(p[3].compressionRatio, 0.0);  // not in this pass
  // The skid pass has only an aft point: it is repaired and carries the whole weight, unlogged.
  fm->GearStaticLoadPass(0x1000);
  EXPECT_EQ(p[3].compressionRatio, 1.0);
  EXPECT_NEAR(p[3].springConstant, 1000.0 / 0.01, 1e-6);
  EXPECT_EQ(Count("all gear points"), 0);
}

}  // namespace
