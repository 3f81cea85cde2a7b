// Airship contacts: the impact load and the forces it gives, the broken point's reduced upward
// force, and damage from the load and from deep penetration.
#include <string>
#include <vector>

#include "simlib/aircraft/AirshipContacts.h"
#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactTestSupport.h"
#include "simlib/aircraft/GroundContact.h"

using namespace vrt;

namespace {

class AirshipContactsTest : public ContactFixture {
 protected:
  void SetUp() override {
    ContactFixture::SetUp();
    fm->isAirship = true;
    for (double forward : {60.0, -60.0}) Add(kSkid, 0, -20, forward).impactDamageThreshold_fps = 1.0;
    InitContactPoints(*fd);
    fd->currWeight_lbs = 20000;
    fd->nearGround = 1;
    fd->surfaceType = kSurfaceGrass;
    TheContactHooks().collisionStressDamage = [this](FlightData&, int dc, int css, double q, int,
                                                     uint32_t tag, const void*) {
      charges.push_back(std::to_string(dc) + "/" + std::to_string(css) + "/" + std::to_string(q) + "/" +
                        std::to_string(tag));
    };
  }
  std::vector<std::string> charges;
};

TEST_F(AirshipContactsTest, AStillAirshipTakesNoLoad) {
  fd->heightAboveGround_ft = 19.5;
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(fd->contactCounts[kAllContacts], 2);
  EXPECT_EQ(fd->cpForce.y, 0.0);
  EXPECT_EQ(fd->cpForce.z, 0.0);
  EXPECT_EQ(Point(0).normalForce_lbs, 10000.0);  // the weight shared by the touching points
  EXPECT_TRUE(charges.empty());
}

TEST_F(AirshipContactsTest, ASinkingAirshipIsPushedUpAndBrakedAlongTheGround) {
  fd->heightAboveGround_ft = 19.5;
  fd->vel_world_ft = KdVec3{0, -3, 4, 0};  // 5 ft/s, cosine 0.6 against the level ground
  fd->vel_craft_ft = KdVec3{0, -3, 4, 0};
  StepContacts(*fd, 0.03125);
  const double load = 0.6 * 0.5 * 20000 * 25 / 2;  // per touching point
  const double up = 0.0032 * load;
  // Each point: rolling table 1.2 - 0.1 x 4 / 6.76 at 4 ft/s, grass skid rolling 0.8, times 8.
  const double rolling = 1.2 - 0.1 * 4.0 / 6.76;
  EXPECT_NEAR(fd->cpForce.y, 2 * up, 1e-6);
  EXPECT_NEAR(fd->cpForce.z, -2 * up * rolling * 8 * 0.8, 1e-6);
  // A broken point that still touches pushes up with 0.001 of its force.
  fd->cpForce = KdVec3{};
  Point(1).broken = 1;
  CheckContactPointAgainstTerrain_Airship(*fd, fd->XForm, Point(1), 0.03125);
  EXPECT_NEAR(fd->cpForce.y, 0.001 * up, 1e-9);
}

TEST_F(AirshipContactsTest, DamageFollowsTheLoadAndDeepPoints) {
  // Sink limit 1 ft/s: the load limit is 720000, the damage 0.3 and more breaks the point.
  fd->heightAboveGround_ft = 19.5;
  fd->vel_world_ft = KdVec3{0, -12, 0, 0};  // load 0.5 x 20000 x 144 / 2 = 720000: on the limit
  StepContacts(*fd, 0.03125);
  EXPECT_TRUE(charges.empty());
  EXPECT_EQ(fd->cpDamage_frac[0], 0.0);
  fd->vel_world_ft = KdVec3{0, -15.6, 0, 0};  // 1216800: fraction 0.69
  StepContacts(*fd, 0.03125);
  ASSERT_EQ(charges.size(), 2u);
  EXPECT_EQ(charges[0].substr(0, 6), "4/32/0");
  EXPECT_NEAR(fd->cpDamage_frac[0], (1216800.0 - 720000.0) / 720000.0, 1e-9);
  EXPECT_EQ(Point(0).broken, 1);
  // A point 6 ft below the surface, still: damage 1.
  charges.clear();
  Point(0).broken = Point(1).broken = 0;
  fd->cpDamage_frac[0] = fd->cpDamage_frac[1] = 0.0;
  fd->vel_world_ft = KdVec3{};
  fd->heightAboveGround_ft = 14;
  StepContacts(*fd, 0.03125);
  EXPECT_EQ(fd->cpDamage_frac[1], 1.0);
  ASSERT_EQ(charges.size(), 2u);
  EXPECT_EQ(charges[1], "4/32/1.000000/16711700");
}

}  // namespace
