// The payload of an aircraft in the world: made by the host for the aircraft's type, attached and
// driven through the aircraft's hooks, and answering the player's weapon commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "host/HeadlessHost.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/mission/MissionRecords.h"

namespace {

// The stand-in host, recording the release sounds and notices.
class PayloadHost : public drav::host::HeadlessHost {
 public:
  PayloadHost() : HeadlessHost(0, 16, {}) {}
  void NamedSound(const char* name, uint32_t, int32_t, const float*, double, bool player) override {
    sounds.push_back(std::string(name) + (player ? " player" : ""));
  }
  void ReleaseNotice(int32_t event, int32_t) override { notices.push_back(event); }
  std::vector<std::string> sounds;
  std::vector<int32_t> notices;
};

class AircraftPayloadTest : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    SetHost(&host_);
    RegisterAircraftMakers();
    UnitDefinition& bomb = units_.Add(UnitKind::kContainer, "bomb_20lb");
    bomb.mass_kg = 9.1f;
    bomb.weapon = std::make_shared<UnitDataWeapon>();
    bomb.weapon->weaponType = kWeaponBomb;
    // Loadout 0 carries nothing; loadout 1 three bombs on hardpoint 0 and one on hardpoint 2.
    scout_->aircraft.loadoutData.push_back(std::make_shared<UnitLoadout>());
    auto bombs = std::make_shared<UnitLoadout>();
    bombs->hardPoints.resize(3);
    for (auto [id, mask] : {std::pair{0, 0b111u}, std::pair{2, 0b1000u}}) {
      auto point = std::make_unique<UnitHardPoint>();
      point->components.push_back(HardPointComponent{&bomb, &bomb, mask, 1.0f});
      bombs->hardPoints[static_cast<size_t>(id)] = std::move(point);
    }
    scout_->aircraft.loadoutData.push_back(bombs);
    fm_->aiPreferences->weapons.bombMode = kReleaseTwo;
    record_.type = "scout";
    record_.isPlayer = XmlBool{1, 0};
  }
  long Logged(const std::string& part) const {
    const std::vector<std::string> lines = LogLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  // The bombs left on the aircraft's racks.
  static int32_t BombsLeft(const Aircraft& aircraft) {
    KdArray<KdString> names;
    KdArray<int32_t> counts;
    PayloadInventory(*aircraft.payload, names, counts);
    return names.Size() == 0 ? 0 : counts[0];
  }

  PayloadHost host_;
  AirUnitRecord record_;
};

TEST_F(AircraftPayloadTest, TheHostsPayloadIsAttachedByTheSetUpHook) {
  Aircraft* aircraft = Aircraft::Factory(&record_);
  ASSERT_NE(aircraft->payload, nullptr);
  EXPECT_EQ(aircraft->payloadAttached, 1);  // only a failed attach is tried again
  EXPECT_TRUE(TheAircraftServices().payloadAttach(*aircraft, 1));
  ASSERT_EQ(aircraft->payload->MountCount(), 3);
  EXPECT_FALSE(aircraft->payload->Mount(1).holdsWeapon);
  EXPECT_EQ(aircraft->payload->Mount(2).count, 1);
  KdArray<KdString> names;
  KdArray<int32_t> counts;
  PayloadInventory(*aircraft->payload, names, counts);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_STREQ(names[0].CStr(), "bomb_20lb");
  EXPECT_EQ(counts[0], 4);
  // The set-up hook of an aircraft the host made no payload for attaches nothing and succeeds.
  aircraft->payload.reset();
  EXPECT_TRUE(TheAircraftServices().payloadAttach(*aircraft, 1));
}

TEST_F(AircraftPayloadTest, ThePlayersBombCommandReleasesByTheTypesModeWithTheCountText) {
  Aircraft* aircraft = Aircraft::Factory(&record_);
  TheAircraftServices().payloadAttach(*aircraft, 1);
  // bombMode "two": two bombs a release; the count shows while more than one is left.
  EXPECT_STREQ(ReleaseWeaponText(*aircraft, kWeaponBomb).CStr(), "bomb_20lb x2");
  EXPECT_EQ(aircraft->payload->SelectedCount(), 2);
  EXPECT_EQ(host_.sounds, std::vector<std::string>{"bomb_drop player"});
  EXPECT_EQ(host_.notices, std::vector<int32_t>{13});
  EXPECT_EQ(Logged("\tscout\t0x00000000\t2\tLAUNCH\tbomb\tok"), 1);
  // The command slot releases the last two (the one left on hardpoint 0 and the one on 2).
  aircraft->ACCmd(CMD_DROP_BOMB, 0, 0);
  EXPECT_EQ(aircraft->payload->SelectedCount(), 0);
  EXPECT_EQ(Logged("\tscout\t0x00000000\t2\tLAUNCH\tbomb\tok"), 2);
  EXPECT_STREQ(ReleaseWeaponText(*aircraft, kWeaponBomb).CStr(), "bombs not available");
  EXPECT_STREQ(UseSelectedWeaponText(*aircraft).CStr(), "nothing selected");
  EXPECT_STREQ(SelectNextWeaponText(*aircraft).CStr(), "nothing available");
}

// The bombs stay on the racks while the aircraft's own bomb release is damaged beyond three
// quarters, whether the player or the AI lets them go.
TEST_F(AircraftPayloadTest, ABadlyDamagedBombReleaseJamsThePlayersAndTheAIsBombs) {
  Aircraft* aircraft = Aircraft::Factory(&record_);
  TheAircraftServices().payloadAttach(*aircraft, 1);
  double damage = 0.0;
  TheContactHooks().systemDamage_frac = [&](const FlightData& fd, const char* system) {
    return &fd == aircraft->fd && std::string(system) == "bomb_release" ? damage : 0.0;
  };
  struct Case {
    double damage;
    bool player;
    int32_t released;
    const char* answer;
  } cases[] = {
      {0.8, true, 0, "bomb release damaged"},
      {0.8, false, 0, nullptr},
      {0.75, true, 2, "bomb_20lb x2"},  // exactly three quarters still releases
      {0.75, false, 2, nullptr},
  };
  int32_t left = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << (c.player ? " player" : " AI"));
    damage = c.damage;
    if (c.player)
      EXPECT_STREQ(ReleaseWeaponText(*aircraft, kWeaponBomb).CStr(), c.answer);
    else
      EXPECT_EQ(SelectAndReleaseWeapon(*aircraft, kWeaponBomb), c.released);
    left -= c.released;
    EXPECT_EQ(BombsLeft(*aircraft), left);
  }
  // A jammed release writes no launch line.
  EXPECT_EQ(Logged("	LAUNCH	bomb	"), 2);
}

TEST_F(AircraftPayloadTest, TheBombBayCommandReachesTheHostAndTheStepsMoveTheDoors) {
  Aircraft* aircraft = Aircraft::Factory(&record_);
  TheAircraftServices().payloadAttach(*aircraft, 1);
  EXPECT_STREQ(SelectNextWeaponText(*aircraft).CStr(), "bomb_20lb x4");
  aircraft->ACCmd(CMD_TOGGLE_BOMB_BAY, 0, 0);
  for (int i = 0; i < 2; ++i) TheAircraftServices().payloadMove(*aircraft);
  EXPECT_DOUBLE_EQ(aircraft->payload->BombBayPosition(), 2.0 / 16.0);
  EXPECT_EQ(aircraft->payload->BombBayMotion(), 1);
}

// The once-a-second refresh loads the payload onto the flight data: the bombs' weight, and their
// moment from the pylons they hang on, which changes as they go.
TEST_F(AircraftPayloadTest, TheRefreshLoadsTheBombsWeightAtTheirPylons) {
  KdMatrix4 identity;
  identity.SetIdentity();
  scout_->aircraft.pylonXForms.assign(16, identity);
  scout_->aircraft.pylonXForms[0].m[3][0] = -1.0;  // right, up, forward in metres
  scout_->aircraft.pylonXForms[0].m[3][2] = 0.5;
  scout_->aircraft.pylonXForms[2].m[3][0] = 1.0;
  scout_->aircraft.pylonXForms[2].m[3][2] = 0.5;
  scout_->aircraft.nPylons = 3;
  scout_->aircraft.pylonMask = 0b101;
  Aircraft* aircraft = Aircraft::Factory(&record_);
  TheAircraftServices().payloadAttach(*aircraft, 1);
  const double bomb = 9.1f * 2.204622621;
  TheAircraftServices().refreshPayload(*aircraft);
  EXPECT_NEAR(aircraft->fd->payloadWeight_lbs, 4 * bomb, 1e-9);
  EXPECT_NEAR(aircraft->fd->payloadMoment.x, (3 * -1.0 + 1.0) * bomb * kFeetPerMetre, 1e-9);
  EXPECT_NEAR(aircraft->fd->payloadMoment.z, 4 * 0.5 * bomb * kFeetPerMetre, 1e-9);
  // Two bombs go from the first rack: one on each side is left.
  ReleaseWeaponText(*aircraft, kWeaponBomb);
  TheAircraftServices().refreshPayload(*aircraft);
  EXPECT_NEAR(aircraft->fd->payloadWeight_lbs, 2 * bomb, 1e-9);
  EXPECT_NEAR(aircraft->fd->payloadMoment.x, 0.0, 1e-9);
}

// A release tells the world what each mount it takes from lets go, at that mount's own pylon: two
// from the first rack, then the last of the first rack and the one on the third.
TEST_F(AircraftPayloadTest, EachMountOfAReleaseLetsItsBombsGoAtItsOwnPylon) {
  KdMatrix4 identity;
  identity.SetIdentity();
  scout_->aircraft.pylonXForms.assign(16, identity);
  scout_->aircraft.pylonXForms[0].m[3][0] = -1.5;  // right, up, forward in metres
  scout_->aircraft.pylonXForms[0].m[3][1] = -0.3;
  scout_->aircraft.pylonXForms[2].m[3][0] = 1.5;
  scout_->aircraft.pylonXForms[2].m[3][2] = 0.25;
  scout_->aircraft.nPylons = 3;
  scout_->aircraft.pylonMask = 0b101;
  struct Let {
    int32_t count;
    double x, y, z;
  };
  std::vector<Let> let;
  struct Restore {
    ReleaseServices saved = TheReleaseServices();
    ~Restore() { TheReleaseServices() = saved; }
  } restore;
  TheReleaseServices().ordnanceReleased = [&let](Aircraft&, const char* weapon, bool rocket, int32_t count,
                                                 const KdVec3& pylon) {
    EXPECT_STREQ(weapon, "bomb_20lb");
    EXPECT_FALSE(rocket);
    let.push_back({count, pylon.x, pylon.y, pylon.z});
  };
  Aircraft* aircraft = Aircraft::Factory(&record_);
  TheAircraftServices().payloadAttach(*aircraft, 1);
  ReleaseWeaponText(*aircraft, kWeaponBomb);
  ASSERT_EQ(let.size(), 1u);
  EXPECT_EQ(let[0].count, 2);
  EXPECT_DOUBLE_EQ(let[0].x, -1.5);
  EXPECT_DOUBLE_EQ(let[0].y, -0.3);
  ReleaseWeaponText(*aircraft, kWeaponBomb);
  ASSERT_EQ(let.size(), 3u);
  EXPECT_EQ(let[1].count, 1);
  EXPECT_DOUBLE_EQ(let[1].x, -1.5);
  EXPECT_EQ(let[2].count, 1);
  EXPECT_DOUBLE_EQ(let[2].x, 1.5);
  EXPECT_DOUBLE_EQ(let[2].z, 0.25);
  // A model without pylons lets them go at the aircraft's origin.
  scout_->aircraft.pylonXForms.clear();
  scout_->aircraft.nPylons = 0;
  scout_->aircraft.pylonMask = 0;
  TheAircraftServices().payloadAttach(*aircraft, 1);
  ReleaseWeaponText(*aircraft, kWeaponBomb);
  ASSERT_EQ(let.size(), 4u);
  EXPECT_DOUBLE_EQ(let[3].x, 0.0);
}

}  // namespace
