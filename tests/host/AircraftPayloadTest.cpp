// The stand-in host's payload object over the bundled aircraft data: the loadout a payload number
// picks, the selection of a mount, releases of the selected kind, the bomb-bay doors and the
// host's bomb-bay command.
#include "host/AircraftPayload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/HeadlessHost.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/program/UnitServices.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/units/UnitDefinition.h"

using drav::host::AircraftPayload;

namespace {

class StandInPayloadTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    UnitDataMasterList& units = LoadUnitData((std::string(DRAV_SOURCE_DIR) + "/data/host/").c_str());
    bristol_ = units.FindUnitData("BristolF2B_Sqd");
    ASSERT_NE(bristol_, nullptr);
  }
  const UnitDefinition* bristol_ = nullptr;
};

TEST_F(StandInPayloadTest, LightBombsAreTwoRacksOfSixTwentyPoundBombs) {
  AircraftPayload payload(HostLoadoutsOf(*bristol_));
  ASSERT_TRUE(payload.Attach(1));
  ASSERT_EQ(payload.MountCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const PayloadMount& mount = payload.Mount(i);
    ASSERT_TRUE(mount.holdsWeapon && mount.weapon);
    EXPECT_EQ(mount.count, 6);  // quantity mask 63
    EXPECT_EQ(mount.weapon->name, "bomb_20lb");
    EXPECT_FLOAT_EQ(mount.weapon->mass_kg, 9.1f);
    EXPECT_EQ(mount.weapon->typeCode, 1);
    EXPECT_EQ(mount.weapon->typeBits, 1);
  }
  EXPECT_EQ(payload.Mount(0).weapon, payload.Mount(1).weapon);  // one definition: one kind
  EXPECT_EQ(payload.SelectedWeapon(), nullptr);
  EXPECT_EQ(payload.SelectedCount(), 0);
}

TEST_F(StandInPayloadTest, ReleasesTakeFromTheSelectedKindUntilNoneIsLeft) {
  AircraftPayload payload(HostLoadoutsOf(*bristol_));
  payload.Attach(1);
  int32_t* station = payload.ReleaseStation();
  EXPECT_FALSE(payload.Release(station, 1));  // nothing selected
  ASSERT_TRUE(payload.SelectNextWeapon());
  EXPECT_EQ(*station, 0);
  EXPECT_EQ(payload.SelectedCount(), 12);
  struct Step {
    int32_t count;
    bool made;
    int32_t left, onFirst, station;
  } steps[] = {
      {2, true, 10, 4, 0}, {0, true, 10, 4, 0},  // asking for none is no failure
      {5, true, 5, 0, 1},                        // the first rack empties: the second is next
      {9, true, 0, 0, 1},  {1, false, 0, 0, 1},  // more than is left takes the rest; then none
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.count);
    EXPECT_EQ(payload.Release(station, s.count), s.made);
    EXPECT_EQ(payload.SelectedCount(), s.left);
    EXPECT_EQ(payload.Mount(0).count, s.onFirst);
    EXPECT_EQ(*station, s.station);
  }
  EXPECT_FALSE(payload.SelectNextWeapon());
  int32_t other = 0;
  payload.Attach(1);
  payload.SelectNextWeapon();
  EXPECT_FALSE(payload.Release(&other, 1));  // not this payload's station
  EXPECT_EQ(payload.SelectedCount(), 12);
}

TEST_F(StandInPayloadTest, PayloadNumbersWithoutWeapons) {
  struct Case {
    const char* name;
    int32_t number;
    int mounts;
  } cases[] = {{"guns only", 0, 0}, {"past the list", 2, 0}, {"negative", -1, 0}};
  for (const Case& c : cases) {
    AircraftPayload payload(HostLoadoutsOf(*bristol_));
    payload.Attach(1);
    EXPECT_TRUE(payload.Attach(c.number)) << c.name;
    EXPECT_EQ(payload.MountCount(), c.mounts) << c.name;
    EXPECT_FALSE(payload.SelectNextWeapon()) << c.name;
    EXPECT_FALSE(payload.Mount(0).holdsWeapon) << c.name;
  }
}

TEST_F(StandInPayloadTest, TheBombBayDoorsTravelASecondEachWay) {
  AircraftPayload payload(HostLoadoutsOf(*bristol_));
  payload.ToggleBombBay();
  EXPECT_EQ(payload.BombBayMotion(), 1);
  for (int i = 0; i < 12; ++i) payload.Move();  // three quarters of a second
  EXPECT_DOUBLE_EQ(payload.BombBayPosition(), 0.75);
  payload.ToggleBombBay();  // turns while opening
  EXPECT_EQ(payload.BombBayMotion(), -1);
  for (int i = 0; i < 4; ++i) payload.Move();
  EXPECT_DOUBLE_EQ(payload.BombBayPosition(), 0.5);
  payload.ToggleBombBay();  // closing: opens again
  EXPECT_EQ(payload.BombBayMotion(), 1);
  for (int i = 0; i < 7; ++i) payload.Move();
  EXPECT_EQ(payload.BombBayMotion(), 1);
  for (int i = 0; i < 2; ++i) payload.Move();
  EXPECT_DOUBLE_EQ(payload.BombBayPosition(), 1.0);
  EXPECT_EQ(payload.BombBayMotion(), 0);
  payload.ToggleBombBay();
  for (int i = 0; i < 17; ++i) payload.Move();
  EXPECT_DOUBLE_EQ(payload.BombBayPosition(), 0.0);
  EXPECT_EQ(payload.BombBayMotion(), 0);
}

// The host's command routine moves the doors of the payload it made for that aircraft, while the
// payload exists.
TEST_F(StandInPayloadTest, TheBombBayCommandTogglesTheAircraftsOwnPayload) {
  drav::host::HeadlessHost host(0, 16, {});
  std::unique_ptr<HostPayload> mine = host.MakePayload(7, HostLoadoutsOf(*bristol_));
  std::unique_ptr<HostPayload> other = host.MakePayload(8, HostLoadoutsOf(*bristol_));
  host.AircraftCommand(7, CMD_TOGGLE_BOMB_BAY, 0, 0);
  host.AircraftCommand(7, CMD_DROP_BOMB, 0, 0);  // not the host's to answer
  EXPECT_EQ(mine->BombBayMotion(), 1);
  EXPECT_EQ(other->BombBayMotion(), 0);
  mine->Move();
  host.ObjectRekeyed(9, 7);
  host.AircraftCommand(9, CMD_TOGGLE_BOMB_BAY, 0, 0);
  EXPECT_EQ(mine->BombBayMotion(), -1);
  // A payload made again under a used id replaces the old one, which the host forgets whole.
  std::unique_ptr<HostPayload> again = host.MakePayload(8, HostLoadoutsOf(*bristol_));
  other.reset();
  host.AircraftCommand(8, CMD_TOGGLE_BOMB_BAY, 0, 0);
  EXPECT_EQ(again->BombBayMotion(), 1);
  mine.reset();
  host.AircraftCommand(9, CMD_TOGGLE_BOMB_BAY, 0, 0);  // gone: nothing to move
}

}  // namespace
