// The installer script's file entries and the gun-station survey over a hand-made set of units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevTestsSupport.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"

namespace {

// Checks two listing routines by the exact text they leave behind: the installer script is read
// back from a scratch file, the gun-station survey from the mission log. For the survey, a test
// builds units with Add, gives them gun stations made by Station, and installs list_ as the
// program's unit list. The list holds plain addresses of units that units_ owns. The survey takes
// no arguments, so that installed list is its only input from the test.
class AircraftListingsTest : public vrt::test::DevTestsFixture {
 protected:
  void TearDown() override {
    // The start-up list goes back in before the fixture is destroyed, because list_ dies with it
    // and the next test would otherwise find a dangling pointer.
    SetUnitDataMasterList(TheStartupUnitData().list.get());
    DevTestsFixture::TearDown();
  }
  // The returned reference stays valid while more units are added: each unit has its own heap
  // block, and a growing units_ moves only the pointers.
  UnitDefinition& Add(UnitKind kind, const char* name, uint32_t type, uint32_t kind_word = 0) {
    units_.push_back(std::make_unique<UnitDefinition>(kind, 0, KdString(name)));
    UnitDefinition& u = *units_.back();
    u.category = {type, kind_word};
    // The station list starts empty but not null, so a test can push into it at once and an
    // unarmed unit needs no further setup.
    u.xdpGunStations = std::make_shared<std::vector<XdpGunStation>>();
    list_.Add(&u);
    return u;
  }
  static XdpGunStation Station(uint32_t flags, int barrels) {
    XdpGunStation s;
    s.gunFlags = flags;
    // Each cell names its own place, 10 * row + column + 0.5, so a printed 21.5 can only be row 2,
    // column 1.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) s.xform.m[r][c] = 10 * r + c + 0.5;
    // Zero barrels is a valid case: the printed line then ends its position columns with the
    // station's own.
    s.gunBarrels.resize(barrels);
    for (GunBarrel& b : s.gunBarrels)
      for (int c = 0; c < 4; ++c) b.xform.m[0][c] = -(c + 1.25);
    return s;
  }

  UnitDataMasterList list_{UnitLoadServices{}};
  std::vector<std::unique_ptr<UnitDefinition>> units_;
};

TEST_F(AircraftListingsTest, InstallScriptHoldsFourEntriesPerAircraftInOrder) {
  const std::string path = (Folder() / "ac.iss").string();
  // An empty list of names still creates the file, with no text in it.
  WriteAircraftInstallScript(KdArray<KdString>{}, path.c_str());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(vrt::test::ReadText(path), "");
  KdArray<KdString> names;
  names.Append("SE5_Sqd");
  names.Append("DFWC5_Sqd");
  EXPECT_TRUE(WriteAircraftInstallScript(names, path.c_str()));
  EXPECT_EQ(vrt::test::ReadText(path),
            "Source: aircraft\\SE5_Sqd\\aircraft.cfg; DestDir: {app}\\aircraft\\SE5_Sqd\n"
            "Source: aircraft\\SE5_Sqd\\SE5_Sqd.air; DestDir: {app}\\aircraft\\SE5_Sqd\n"
            "Source: aircraft\\SE5_Sqd\\SE5_Sqd.vav; DestDir: {app}\\aircraft\\SE5_Sqd\n"
            "Source: aircraft\\SE5_Sqd\\SE5_Sqd.xai; DestDir: {app}\\aircraft\\SE5_Sqd\n"
            "Source: aircraft\\DFWC5_Sqd\\aircraft.cfg; DestDir: {app}\\aircraft\\DFWC5_Sqd\n"
            "Source: aircraft\\DFWC5_Sqd\\DFWC5_Sqd.air; DestDir: {app}\\aircraft\\DFWC5_Sqd\n"
            "Source: aircraft\\DFWC5_Sqd\\DFWC5_Sqd.vav; DestDir: {app}\\aircraft\\DFWC5_Sqd\n"
            "Source: aircraft\\DFWC5_Sqd\\DFWC5_Sqd.xai; DestDir: {app}\\aircraft\\DFWC5_Sqd\n");
  // A folder that does not exist: nothing is written, and the caller is told.
  const std::string missing = (Folder() / "no_folder" / "ac.iss").string();
  EXPECT_FALSE(WriteAircraftInstallScript(names, missing.c_str()));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(AircraftListingsTest, SurveyFlagsFighterBombersWithoutAFixedGun) {
  UnitDefinition& trainableOnly = Add(UnitKind::kAircraft, "fb_trainable", 512);
  trainableOnly.xdpGunStations->push_back(Station(kGunTrainable, 0));
  UnitDefinition& both = Add(UnitKind::kAircraft, "fb_both", 512);
  both.xdpGunStations->push_back(Station(kGunTrainable, 2));
  both.xdpGunStations->push_back(Station(kGunFixed, 1));
  Add(UnitKind::kAircraft, "fb_unarmed", 512);
  // The shift gives type word 16, the value the expected text for this unit is built from.
  UnitDefinition& fixedOnly = Add(UnitKind::kAircraft, "scout", 0x200 >> 5);
  fixedOnly.xdpGunStations->push_back(Station(kGunFixed, 1));
  UnitDefinition& bomber = Add(UnitKind::kAircraft, "bomber", 2);
  bomber.xdpGunStations->push_back(Station(kGunTrainable, 1));
  // Same type word as the fighter-bombers but kind word 1, which must keep it from being flagged.
  Add(UnitKind::kAircraft, "fb_other_kind", 512, 1);
  // A vehicle with the bomber's type word is still listed, as "no UDA", while the lorry below gets
  // no entry: eight units, seven entries.
  Add(UnitKind::kVehicle, "not_an_aircraft", 2);
  Add(UnitKind::kVehicle, "lorry", 1u << 12);
  SetUnitDataMasterList(&list_);

  GunStationSurvey();
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 7u);
  // Row 2 of the station matrix, then row 0 of a barrel matrix.
  const std::string xf = "\t20.500000\t21.500000\t22.500000";
  const std::string barrel = "\t-1.250000\t-2.250000\t-3.250000";
  const std::string fb = "\t" + std::string(UnitTypeMaskToText(UnitTypeMask{512, 0}).CStr());
  EXPECT_EQ(fb, "\tfighter_bomber");
  // An empty FIXED column keeps its tab, hence two tabs before TRAINABLE.
  EXPECT_EQ(e[0], "\tfb_trainable" + fb + "\t\tTRAINABLE" + xf + "\tno fixed gun  <<<<<<<<<<<<<<<<");
  // The trainable station has two barrels, yet one barrel position is printed, and the fixed
  // station adds no position.
  EXPECT_EQ(e[1], "\tfb_both" + fb + "\tFIXED\tTRAINABLE" + xf + barrel);
  // Without a trainable gun that part is left out altogether, tab included.
  EXPECT_EQ(e[2], "\tfb_unarmed" + fb + "\t\tno fixed gun  <<<<<<<<<<<<<<<<");
  EXPECT_EQ(e[3], "\tscout\t" + std::string(UnitTypeMaskToText(UnitTypeMask{16, 0}).CStr()) + "\tFIXED");
  EXPECT_EQ(e[4], "\tbomber\tlevel_bomber\t\tTRAINABLE" + xf + barrel);
  EXPECT_EQ(e[5].find("no fixed gun"), std::string::npos);
  EXPECT_EQ(e[5].rfind("\tfb_other_kind\t", 0), 0u);
  EXPECT_EQ(e[6], "\tnot_an_aircraft\tno UDA");
}

}  // namespace
