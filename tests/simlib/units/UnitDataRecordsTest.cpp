// The records of the unit data file: defaults of a near-empty element and what it writes back,
// the member names of FirstDifference, the indentation of the deeper writers, the new word
// lists; and a checked-in fixture written back byte for byte over two load-save cycles.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/units/UnitDataDocument.h"
#include "simlib/units/UnitEnums.h"
#include "support/CommaLocale.h"
#include "tests/simlib/config/RecordTestSupport.h"

using namespace vrt;

namespace {

class UnitDataRecordsTest : public LogFixture {};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a snippet and gives what the record writes back.
template <class R>
std::string WrittenBack(const char* xml, const char* tag, int indent = 0) {
  R record;
  std::string error = ReadSnippet(record, xml, tag);
  if (!error.empty()) return "error: " + error;
  return record.WriteRecord(tag, indent).CStr();
}

TEST_F(UnitDataRecordsTest, NearlyEmptyElementsReadTheirDefaultsAndWriteThemBack) {
  struct Case {
    std::string written;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {WrittenBack<GeneralRecord>("<General Category='fighter_bomber' ImpactDamageMod='2' Allegience='x'/>",
                                  "General"),
       "<General LongName=\"\" ShortName=\"\" ModelName=\"\" Class=\"m3d\" Radius=\"10\" Type=\"moving\" "
       "Category=\"fighter_bomber\" PickType=\"\" Country=\"neutral\" Mass=\"0\" Worth=\"1\" Priority=\"0\" "
       "Hardness=\"1\" Power=\"0\" Collide=\"0\" AllowSpawn=\"n\" ChecklistURL=\"\" InfoURL=\"\"/>"},
      // A bad date is an ERROR line and leaves the date unset, so it is not written.
      {WrittenBack<GeneralRecord>("<General Category='runway' AllowSpawn='Y' EnteredService='13/1/1917' "
                                  "LeftService='11/11/1918' Radius='2,5'/>",
                                  "General"),
       "<General LongName=\"\" ShortName=\"\" ModelName=\"\" Class=\"m3d\" Radius=\"2.5\" Type=\"moving\" "
       "Category=\"runway\" PickType=\"\" Country=\"neutral\" LeftService=\"11/11/1918\" Mass=\"0\" "
       "Worth=\"1\" "
       "Priority=\"0\" Hardness=\"1\" Power=\"0\" Collide=\"0\" AllowSpawn=\"y\" ChecklistURL=\"\" "
       "InfoURL=\"\"/>"},
      {WrittenBack<GunRecord>("<Gun gunType='FLAK_GUN' Noise='0.5'/>", "Gun"),
       "<Gun gunType=\"flak_gun\" Range=\"1000\" SoundName=\"default\" Rate=\"10\" MuzzleVelocity=\"750\" "
       "TimeAlive=\"2\" Noise=\"0.5\" DefaultWeapon=\"bullet\"/>"},
      {WrittenBack<GunStationRecord>("<GunStation Type='vickers' Trainable='1' Name='x' SystemID='invalid'/>",
                                     "GunStation"),
       "<GunStation Type=\"vickers\" UpLimit=\"0\" DownLimit=\"0\" LeftLimit=\"0\" RightLimit=\"0\" "
       "RateLimit=\"0\" "
       "Tracer=\"33\" trigger=\"0\" SystemID=\"invalid\" ConvergeDistance=\"300\" Pitch=\"1\" "
       "MaxAmmo=\"1000\" "
       "MuzzleFlash=\"\" UseSmallFlash=\"n\"/>"},
      {WrittenBack<AircraftRecord>("<Aircraft MaxAlt='4000' Crew='1'/>", "Aircraft"),
       "<Aircraft MaxAlt=\"4000\"/>"},
      {WrittenBack<MovingRecord>("<Moving/>", "Moving"),
       "<Moving MinSpeed=\"0\" MaxSpeed=\"30\" CruiseSpeed=\"7\" GroupSize=\"0\" Type=\"0\"/>"},
      {WrittenBack<DescriptionRecord>("<Description/>", "Description"), ""},
      {WrittenBack<WeaponRecord>("<Weapon WeaponType='ANY'/>", "Weapon", 1),
       "        <Weapon WeaponType=\"any\" ImpactDice=\"0\" ImpactDieSize=\"1\" ImpactOffset=\"0\" "
       "ImpactRadius=\"0\" "
       "BlastDice=\"0\" BlastDieSize=\"1\" BlastOffset=\"0\" BlastRadius=\"0\" FireDice=\"0\" "
       "FireDieSize=\"1\" "
       "FireOffset=\"0\" FireRadius=\"0\" Crater=\"\" ExplodeEffect=\"\" AirEffect=\"\" GroundEffect=\"\" "
       "WaterEffect=\"\" MissEffect=\"\" TracerEffect=\"\" WeaponMass=\"0\" Drag=\"0\"/>"},
      {WrittenBack<EffectRecord>("<Effect Type='Track' effectName='dust'/>", "Effect"),
       "    <Effect type=\"Track\" effectName=\"dust\" MinVel=\"1\" MaxVel=\"2000\" MinThrottle=\"80\" "
       "MaxThrottle=\"150\"/>"},
      {WrittenBack<SystemRecord>(
           "<System ID='ENGINE_ONE' Name='E'><Threshold Level='5' Effect='fire'/></System>", "System", 1),
       "    <System ID=\"engine_one\" Name=\"E\">\n"
       "            <Threshold Level=\"5\" Effect=\"Fire\" Parameter=\"\" Location=\"\"/>\n"
       "    </System>"},
      {WrittenBack<LoadoutRecords>("<Loadouts><Loadout Name='A'><Hardpoint ID='2' PylonType='p' "
                                   "PayloadType='b' Quantity='5'/></Loadout></Loadouts>",
                                   "Loadouts"),
       "<Loadouts InternalPylons=\"0\">\n"
       "    <Loadout Name=\"A\" MissionType=\"\">\n"
       "        <Hardpoint ID=\"2\" PylonType=\"p\" PayloadType=\"b\" Quantity=\"5\" Fill=\"1\"/>\n"
       "    </Loadout>\n"
       "</Loadouts>"},
      {WrittenBack<AirbaseRecord>("<Airbase><Runway Start='1 2 3' Stop='4 5 6' Width='30' Turn='9' "
                                  "SurfaceType='GRASS'/></Airbase>",
                                  "Airbase"),
       "<Airbase>\n    <Runway Start=\"1 2 3\" Stop=\"4 5 6\" Width=\"30\" Turn=\"9\" "
       "SurfaceType=\"grass\"/>\n"
       "</Airbase>"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].written, cases[i].expected);
  }
}

// A weapon code that no word names (two types combined otherwise than the table combines them)
// is written as "missing", never left out of the element that requires it.
TEST_F(UnitDataRecordsTest, AWeaponCodeWithoutItsWordIsWrittenAsMissing) {
  WeaponRecord record;
  ASSERT_EQ(ReadSnippet(record, "<Weapon WeaponType='bomb'/>", "Weapon"), "");
  record.weaponType = kWeaponBomb | kWeaponRocket;
  const std::string written = record.WriteRecord("Weapon", 0).CStr();
  EXPECT_EQ(written.rfind("    <Weapon WeaponType=\"missing\" ImpactDice=\"0\"", 0), 0u) << written;
}

TEST_F(UnitDataRecordsTest, FirstDifferenceNamesTheMembers) {
  GunRecord a;
  GunRecord b;
  ReadSnippet(a, "<Gun gunType='gun' Noise='1' Rate='10' TargetCategory='Air'/>", "Gun");
  ReadSnippet(b, "<Gun gunType='gun' Noise='1' Rate='11' TargetCategory='AIR'/>", "Gun");
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "rate_rps");
  b.rate_rps = 10;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");

  UnitDataBase x;
  UnitDataBase y;
  auto boxes = [](const char* radius, const char* points) {
    return KdString(
        (std::string("<UnitData><General Category='runway' Radius='") + radius +
         "'/><DamageBoxes><Box ID='damagebox_nose'><BoxMap SystemID='pilot' Probability='50' Points='" +
         points + "'/></Box></DamageBoxes></UnitData>")
            .c_str());
  };
  KdString one = boxes("10", "5");
  KdString two = boxes("12", "6");
  x.ParseDocument(one);
  y.ParseDocument(two);
  EXPECT_STREQ(x.FirstDifference(y).CStr(), "general.decalRadius_met");
  y.general.decalRadius_met = 10;
  EXPECT_STREQ(x.FirstDifference(y).CStr(), "damageBoxes.BoxMapRecords.Points");
}

TEST_F(UnitDataRecordsTest, WordListsOfTheUnitData) {
  EXPECT_EQ(WeaponTypeFromText("p.", "Bomb", true), kWeaponBomb);
  EXPECT_EQ(WeaponTypeFromText("p.", "bullet_or_shell", true), kWeaponBulletOrShell);
  EXPECT_STREQ(WeaponTypeToText(0x11).CStr(), "missing");
  EXPECT_STREQ(WeaponTypeToText(kWeaponAny).CStr(), "any");
  EXPECT_EQ(SurfaceTypeFromText("p.", "NONE", true), 255);
  EXPECT_STREQ(SurfaceTypeToText(24).CStr(), "_");
  EXPECT_EQ(CollideFromText("p.", "", false), kUnsetInt);
  EXPECT_EQ(SceneryLevelFromText("p.", "-1", false), -1);
  EXPECT_STREQ(ViewEventToText(34).CStr(), "missing");
  EXPECT_EQ(ViewEventFromText("p.", "headstop", true), 36);
  EXPECT_EQ(SeatStationTypeFromText("p.", "BOMBER_STATION", true), kBomberStation);
  EXPECT_STREQ(SeatStationTypeToText(3).CStr(), "bomber_Station");
  EXPECT_EQ(MissionTypeFromText("Recon"), 1);
  EXPECT_EQ(MissionTypeFromText("patrol"), kBadInt);
  EXPECT_EQ(UnitCategoryTypeMask(25), (UnitTypeMask{0, 0x10}));
  EXPECT_EQ(UnitCategoryTypeMask(21), (UnitTypeMask{0x80000000u, 0}));
  EXPECT_EQ(UnitCategoryTypeMask(1), (UnitTypeMask{0, 0}));

  struct Bad {
    int32_t (*from)(const KdString&, const KdString&, bool);
    const char* text;
    bool required;
    const char* message;
  };
  for (const Bad& c : {Bad{WeaponTypeFromText, "bomb,rocket", true, "p.WeaponType. 'bomb,rocket' not valid"},
                       Bad{CollideFromText, "", true, "p.WeaponType. not found"},
                       Bad{SceneryLevelFromText, "2", false, "p.WeaponType. '2' not valid"}}) {
    std::string message;
    LogThrowMode guard;
    try {
      c.from("p.WeaponType.", c.text, c.required);
    } catch (const KdString& m) {
      message = m.CStr();
    }
    EXPECT_EQ(message, c.message);
  }
}

// The fixture file as a user writes it (lists first, attributes in any case); the golden file is
// what a save makes of it. Saving, loading and saving again changes nothing.
TEST_F(UnitDataRecordsTest, FixtureRoundTripsAgainstGoldenOverTwoCycles) {
  // Numbers are written with a point whatever the process locale.
  struct CommaNumbers {
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    CommaNumbers() {
      if (MakeCommaLocaleAvailable()) std::setlocale(LC_NUMERIC, kCommaLocale);
    }
    ~CommaNumbers() { std::setlocale(LC_NUMERIC, before.c_str()); }
  } comma;
  const std::string dir = std::string(DRAV_SOURCE_DIR) + "/tests/simlib/units/data/";
  const std::string golden = ReadBytes(dir + "fixture.golden.xdp");
  ASSERT_FALSE(golden.empty());

  UnitDataBase first;
  ASSERT_TRUE(first.LoadDocument((dir + "fixture.xdp").c_str(), true));
  std::string saved1 = (Folder() / "cycle1.xdp").string();
  first.SaveDocument(saved1.c_str());
  EXPECT_EQ(ReadBytes(saved1), golden);

  UnitDataBase second;
  ASSERT_TRUE(second.LoadDocument(saved1.c_str(), true));
  EXPECT_STREQ(first.FirstDifference(second).CStr(), "");
  std::string saved2 = (Folder() / "cycle2.xdp").string();
  second.SaveDocument(saved2.c_str());
  EXPECT_EQ(ReadBytes(saved2), golden);
}

}  // namespace
