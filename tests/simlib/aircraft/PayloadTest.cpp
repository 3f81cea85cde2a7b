// Payload and ordnance release: weapon selection by type, the per-type count of a release from
// the AI preferences, the player's answer texts, the release records (log line, outcome events,
// sounds, the rocket count) and the inventory.
#include <cmath>
#include <string>
#include <vector>

#include "simlib/aircraft/ContactTestSupport.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/flightmodel/AIPreferences.h"

using namespace vrt;

namespace {

// Mounts in order; the selection cycles through the mounts that still hold weapons.
class FakePayload : public HostPayload {
 public:
  int MountCount() const override { return static_cast<int>(mounts.size()); }
  const PayloadMount& Mount(int i) const override { return mounts[static_cast<size_t>(i)]; }
  const PayloadWeapon* SelectedWeapon() const override {
    return selected < 0 ? nullptr : mounts[selected].weapon;
  }
  int32_t SelectedCount() const override {
    if (selected < 0) return 0;
    int32_t n = 0;
    for (const PayloadMount& m : mounts)
      if (m.weapon == mounts[selected].weapon) n += m.count;
    return n;
  }
  int32_t* ReleaseStation() override { return &station; }
  bool SelectNextWeapon() override {
    ++selections;
    for (size_t k = 1; k <= mounts.size(); ++k) {
      const size_t i = (static_cast<size_t>(selected < 0 ? -1 : selected) + k) % mounts.size();
      if (mounts[i].holdsWeapon && mounts[i].count > 0) {
        selected = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  bool Release(int32_t* at, int32_t count) override {
    releases.push_back(count);
    if (!accept || at != &station || selected < 0) return false;
    for (PayloadMount& m : mounts) {
      if (m.weapon != mounts[selected].weapon) continue;
      const int16_t take = static_cast<int16_t>(count < m.count ? count : m.count);
      m.count = static_cast<int16_t>(m.count - take);
      count -= take;
    }
    return true;
  }

  std::vector<PayloadMount> mounts;
  int selected = -1;
  int32_t station = 0x1234;
  bool accept = true;
  int selections = 0;
  std::vector<int32_t> releases;
};

class PayloadTest : public ContactFixture {
 protected:
  void SetUp() override {
    ContactFixture::SetUp();
    bomb.name = "20lb Cooper";
    bomb.typeCode = bomb.typeBits = 1;
    rocket.name = "Le Prieur";
    rocket.typeCode = rocket.typeBits = 16;
    torpedo.name = "Whitehead";
    torpedo.typeCode = torpedo.typeBits = 256;
    user.payload = &payload;
    user.fd = fd.get();
    user.objectId = 0x42;
    user.unitName = "SE5_Sqd";
    user.isPlayer = true;
    user.missionTime = [] { return 30.0; };
    user.namedSound = [this](const char* s) { sounds.push_back(s); };
    user.releaseNotification = [this](int32_t event, int32_t) { events.push_back(event); };
    user.bombDropped = [this](int32_t n) { outcomes.push_back("bombs " + std::to_string(n)); };
    user.rocketFired = [this](int32_t n) { outcomes.push_back("rockets " + std::to_string(n)); };
    user.systemDamage_frac = [this](const char*) { return releaseDamage; };
    savedRocketType_ = SimulationXML().weapons.rocketType;
  }
  void TearDown() override {
    SimulationXML().weapons.rocketType = savedRocketType_;
    ContactFixture::TearDown();
  }
  void Modes(int32_t bombs, int32_t rockets) {
    fm->aiPreferences->weapons.bombMode = bombs;
    fm->aiPreferences->weapons.rocketMode = rockets;
  }

  PayloadWeapon bomb, rocket, torpedo;
  FakePayload payload;
  PayloadUser user;
  std::vector<std::string> sounds, outcomes;
  std::vector<int32_t> events;
  double releaseDamage = 0.0;

 private:
  int32_t savedRocketType_ = 0;
};

TEST_F(PayloadTest, ReleaseCountsByMode) {
  struct Case {
    int32_t mode, left, count;
  } cases[] = {{0, 4, 0}, {1, 4, 0}, {2, 4, 1}, {3, 4, 2}, {4, 4, 1},
               {5, 4, 2}, {6, 4, 4}, {6, 0, 0}, {7, 4, 0}};
  for (const Case& c : cases) EXPECT_EQ(ReleaseCount(c.mode, c.left), c.count) << c.mode;
}

TEST_F(PayloadTest, BombsByTheirModeWithTheAnswerAndTheRecords) {
  payload.mounts = {{true, &rocket, 2}, {true, &bomb, 2}, {true, &bomb, 1}};
  Modes(kReleaseOne, kReleaseTwos);
  // Three bombs before and two after: the name and " x1".
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "20lb Cooper x1");
  EXPECT_EQ(payload.releases, std::vector<int32_t>{1});
  EXPECT_TRUE(Logged("\t30.000000\t0x00000042\tSE5_Sqd\t0x00001234\t1\tLAUNCH\tbomb\tok"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"bombs 1"});
  EXPECT_EQ(sounds, std::vector<std::string>{"bomb_drop"});
  EXPECT_EQ(events, std::vector<int32_t>{13});
  // "all": the rest in one release, and then none is left: the name alone.
  Modes(kReleaseAll, kReleaseTwos);
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "20lb Cooper");
  EXPECT_EQ(payload.releases.back(), 2);
  // None left anywhere: the selection cycles through every mount.
  payload.selections = 0;
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "bombs not available");
  EXPECT_STREQ(ReleaseWeaponText(user, 256).CStr(), "torpedos not available");
  // A damaged bomb release: from above 0.75 on.
  payload.mounts[1].count = 2;
  releaseDamage = 0.76;
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "bomb release damaged");
  releaseDamage = 0.75;
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "20lb Cooper");
}

TEST_F(PayloadTest, RocketsTorpedoesAndFailures) {
  payload.mounts = {{true, &rocket, 2}, {true, &rocket, 2}, {true, &torpedo, 1}};
  Modes(kReleaseOne, kReleaseTwos);
  SimulationXML().weapons.rocketType = kRocketWWI;
  EXPECT_STREQ(ReleaseWeaponText(user, 16).CStr(), "Le Prieur x2");
  EXPECT_EQ(user.inaccurateRocketsCount, 2);
  EXPECT_TRUE(Logged("\t2\tLAUNCH\trocket\tok\tinaccurateRocketsCount\t0x00000002"));
  SimulationXML().weapons.rocketType = kRocketWWII;
  EXPECT_STREQ(ReleaseWeaponText(user, 16).CStr(), "Le Prieur");
  EXPECT_EQ(user.inaccurateRocketsCount, 2);
  EXPECT_TRUE(Logged("\tLAUNCH\trocket\tok\tinaccurateRocketsCount\t0x00000002"));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"rockets 2", "rockets 2"}));
  // A torpedo: one, no outcome event, the rocket sound.
  EXPECT_STREQ(ReleaseWeaponText(user, 256).CStr(), "Whitehead");
  EXPECT_EQ(payload.releases.back(), 1);
  EXPECT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(sounds.back(), "fire_rocket");
  EXPECT_EQ(events.back(), 12);
  // A type without a release mode asks for 0 and answers "failed"; a refused release too.
  payload.mounts = {{true, &bomb, 3}};
  payload.selected = -1;
  Modes(1, 1);
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "failed");
  EXPECT_EQ(payload.releases.back(), 0);
  Modes(kReleaseOne, kReleaseOne);
  payload.accept = false;
  EXPECT_STREQ(ReleaseWeaponText(user, 1).CStr(), "failed");
  EXPECT_TRUE(Logged("\t1\tLAUNCH\tbomb\tFAILED"));
}

TEST_F(PayloadTest, SelectionTextsAndInventory) {
  EXPECT_STREQ(UseSelectedWeaponText(user).CStr(), "nothing selected");
  EXPECT_STREQ(SelectNextWeaponText(user).CStr(), "nothing available");
  payload.mounts = {{true, &bomb, 2}, {false, nullptr, 0}, {true, &rocket, 1}, {true, &bomb, 1}};
  EXPECT_STREQ(SelectNextWeaponText(user).CStr(), "20lb Cooper x3");
  EXPECT_STREQ(SelectNextWeaponText(user).CStr(), "Le Prieur");
  Modes(kReleaseOne, kReleaseOne);
  EXPECT_STREQ(UseSelectedWeaponText(user).CStr(), "Le Prieur");
  // Guns are found by the fixed-gun search; the payload's selection stays.
  const int before = payload.selected;
  user.findFixedGun = [] { return true; };
  EXPECT_TRUE(SelectWeaponOfType(user, 0x10000));
  EXPECT_EQ(payload.selected, before);
  KdArray<KdString> names;
  KdArray<int32_t> counts;
  PayloadInventory(payload, names, counts);
  ASSERT_EQ(names.Size(), 1);  // the rocket is gone
  EXPECT_STREQ(names[0].CStr(), "20lb Cooper");
  EXPECT_EQ(counts[0], 3);
  // Weight and moment by pylon: mount 0 at (1, 2, 3) m; mount 3 has no pylon part.
  bomb.mass_kg = 10.0f;
  user.findModelPart = [](int32_t code, KdVec3& at) {
    if (code != 0x10050) return false;
    at = KdVec3{1, 2, 3, 0};
    return true;
  };
  double moment[4];
  double weight = 0.0;
  PayloadSummary(user, moment, weight);
  EXPECT_NEAR(weight, 3 * 10 * 2.204622621, 1e-9);
  EXPECT_NEAR(moment[2], 3 * 2 * 10 * 2.204622621, 1e-9);
  EXPECT_EQ(moment[3], 0.0);
  EXPECT_TRUE(Logged("ERROR Aircraft::PayloadSummary: mount[3] not found"));
}

TEST_F(PayloadTest, TwoRocketsOfTheWarAreScatteredInTheNextStep) {
  payload.mounts = {{true, &rocket, 4}};
  Modes(kReleaseOne, kReleaseTwos);
  SimulationXML().weapons.rocketType = kRocketWWI;
  ASSERT_TRUE(SelectWeaponOfType(user, 16));
  EXPECT_EQ(ReleaseWeapon(user, 16), 2);
  EXPECT_EQ(user.inaccurateRocketsCount, 2);
  // Fired at 30 s (7680 / 256); another aircraft's rocket and a late one are left alone.
  HostRocket a{1, "LePrieur", 0x42, 7680, {100, 0, 0}, {0, 0}};
  HostRocket b{2, "LePrieur", 0x42, 7680, {100, 0, 0}, {0, 0}};
  HostRocket other{3, "LePrieur", 0x43, 7680, {100, 0, 0}, {0, 0}};
  HostRocket late{4, "LePrieur", 0x42, 7696, {100, 0, 0}, {0, 0}};
  const std::vector<HostRocket*> rockets = {&a, &other, &b, &late};
  DisperseRockets(user, rockets, 30.0625, 4.0);
  EXPECT_EQ(user.inaccurateRocketsCount, 0);
  EXPECT_TRUE(Logged(
      "\t30.062500\t0x00000001\tLePrieur\t0x00000042\tROCKET DETECTED\tinaccurateRocketsCount\t0x00000002"));
  EXPECT_TRUE(
      Logged("\t0x00000002\tLePrieur\t0x00000042\tROCKET DETECTED\tinaccurateRocketsCount\t0x00000001"));
  for (const HostRocket* r : {&a, &b}) {
    EXPECT_LE(std::fabs(r->flightVector[0] - 100), 12.25);
    EXPECT_LE(std::fabs(r->flightVector[1]), 12.25);
    EXPECT_EQ(r->timing256[0], r->timing256[1]);
    EXPECT_GE(r->timing256[0], static_cast<int32_t>((4.0 + 30.0625 - 1.0) * 256) - 1);
    EXPECT_LE(r->timing256[0], static_cast<int32_t>((4.0 + 30.0625 + 1.0) * 256));
  }
  EXPECT_EQ(other.flightVector[0], 100.0);
  EXPECT_EQ(late.timing256[0], 0);
}

// The command table's weapon answers through a payload.
class PayloadAircraft : public PlayerCommandTarget {
 public:
  explicit PayloadAircraft(PayloadUser& user) : user_(user) {}
  KdString ReleaseWeaponText(int32_t type) override { return vrt::ReleaseWeaponText(user_, type); }
  void SetResponseText(const KdString& text) override { last = text.CStr(); }
  std::string last;

 private:
  PayloadUser& user_;
};

TEST_F(PayloadTest, TheDropBombCommandReleasesThePerTypeCount) {
  payload.mounts = {{true, &bomb, 4}};
  Modes(kReleaseTwo, kReleaseOne);
  PayloadAircraft aircraft(user);
  ProcessPlayerCommand(aircraft, CMD_DROP_BOMB, 0, 0);
  EXPECT_EQ(aircraft.last, "Drop bomb - 20lb Cooper x2");
  EXPECT_EQ(payload.mounts[0].count, 2);
  ProcessPlayerCommand(aircraft, CMD_FIRE_ROCKET, 0, 0);
  EXPECT_EQ(aircraft.last, "Fire rocket - rockets not available");
}

}  // namespace
