// The after-load checks of a unit data document: each fault with its exact log line, in both
// settings of the developer error switch, and the repairs the checks make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/units/UnitDataDocument.h"

using namespace vrt;

namespace {

constexpr const char* kAircraftPath = "C:\\host\\aircraft\\Test\\Test.xdp";
constexpr const char* kObjectPath = "C:\\host\\objects\\Test.xdp";
// The two as the messages name them, as this system does.
constexpr const char* kShownAircraftPath = "/host/aircraft/Test/Test.xdp";
constexpr const char* kShownObjectPath = "/host/objects/Test.xdp";

// A box and system that pass every check; a case adds its fault around them.
constexpr const char* kGoodBox =
    "<Box ID='damagebox_fuselage' Parent='damagebox_fuselage'>"
    "<BoxMap SystemID='pilot' Probability='100' Points='5'/></Box>";
constexpr const char* kGoodSystem =
    "<System ID='pilot' Name='Pilot'><Threshold Level='100' Effect='Break'/></System>";

std::string Document(const std::string& boxes, const std::string& systems, const std::string& more = "") {
  return "<UnitData><General Category='structure'/>" + more + "<DamageBoxes>" + boxes +
         "</DamageBoxes><Systems>" + systems + "</Systems></UnitData>";
}

class UnitDataChecksTest : public LogFixture {
 protected:
  // Parses the text as the document at `path` with the given switches; gives `loaded` and
  // collects the log lines without their time stamps.
  int32_t Check(const std::string& text, bool saveErrors, const char* path = kObjectPath, bool wwii = true) {
    size_t before = LogLines().size();
    UnitDataRecord doc;
    doc.switches = UnitDataCheckSwitches{saveErrors, wwii};
    doc.filePath = path;
    doc.ParseDocument(KdString(text.c_str()));
    lines_.clear();
    std::vector<std::string> all = LogLines();
    for (size_t i = before; i < all.size(); ++i) lines_.push_back(all[i].substr(20));
    last_ = doc.loaded;
    return doc.loaded;
  }

  std::vector<std::string> lines_;
  int32_t last_ = 0;
};

struct FaultCase {
  const char* what;
  std::string text;
  std::vector<std::string> lines;  // with the switch on
};

TEST_F(UnitDataChecksTest, EachFaultClearsLoadedAndIsLoggedOnlyWithTheSwitchOn) {
  const std::string p = kShownObjectPath;
  const std::vector<FaultCase> cases = {
      {"probabilities 33.5 + 33.5 + 33 truncate to 99",
       Document("<Box ID='damagebox_fuselage' Parent='damagebox_fuselage'>"
                "<BoxMap SystemID='pilot' Probability='33.5' Points='5'/>"
                "<BoxMap SystemID='pilot' Probability='33.5' Points='5'/>"
                "<BoxMap SystemID='pilot' Probability='33' Points='5'/></Box>",
                kGoodSystem),
       {"ERROR " + p + ".DamageBoxes.Box ID='damagebox_fuselage'. Probabilities do not sum to 100"}},
      {"probability 0.5 fails its range and skips the sum",
       Document("<Box ID='damagebox_fuselage' Parent='damagebox_fuselage'>"
                "<BoxMap SystemID='pilot' Probability='0.5' Points='0.5'/></Box>",
                kGoodSystem),
       {"ERROR " + p +
            ".DamageBoxes.Box ID='damagebox_fuselage'. Probability=0.500000 is invalid. Must be in range "
            "1..100",
        "ERROR " + p +
            ".DamageBoxes.Box ID='damagebox_fuselage'. Points=0.500000 is invalid. Must greater than zero"}},
      {"a parent loop, one line from each box",
       Document("<Box ID='damagebox_nose' Parent='damagebox_tail'><BoxMap SystemID='pilot' Probability='100' "
                "Points='5'/></Box>"
                "<Box ID='damagebox_tail' Parent='damagebox_nose'><BoxMap SystemID='pilot' Probability='100' "
                "Points='5'/></Box>",
                kGoodSystem),
       {"ERROR " + p + ". DamageBox heirarchy contains a loop. damagebox_nose.damagebox_tail.damagebox_nose",
        "ERROR " + p +
            ". DamageBox heirarchy contains a loop. damagebox_tail.damagebox_nose.damagebox_tail"}},
      {"a parent that is no box of the unit",
       Document("<Box ID='damagebox_nose' Parent='damagebox_tail'><BoxMap SystemID='pilot' Probability='100' "
                "Points='5'/></Box>",
                kGoodSystem),
       {"ERROR " + p + ".DamageBoxes.Box ID='damagebox_nose'. Parent='damagebox_tail' not present"}},
      {"a system absent from every box",
       Document(kGoodBox,
                std::string(kGoodSystem) +
                    "<System ID='radio' Name='Wireless'><Threshold Level='50' Effect='Break'/></System>"),
       {"ERROR " + p + ".Systems.System ID='Wireless' does not appear in any damage boxes."}},
      {"a threshold level above 100",
       Document(kGoodBox, "<System ID='pilot' Name='Pilot'><Threshold Level='120' Effect='Break'/></System>"),
       {"ERROR " + p +
        ".Systems.System ID='Pilot'. Threshold Level='120.000000' is invalid. Must be in range 0..100"}},
      {"a mission-type word that is none, kept with its blank",
       Document(kGoodBox, kGoodSystem, "<Loadouts><Loadout Name='A' MissionType='cap, sweep'/></Loadouts>"),
       {"ERROR " + p + ".Loadout.missionType ' sweep' not valid"}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(c.text, true), 0);
    EXPECT_EQ(lines_, c.lines);
    EXPECT_EQ(Check(c.text, false), 0);
    EXPECT_TRUE(lines_.empty());
  }
  EXPECT_EQ(Check(Document(kGoodBox, kGoodSystem), true), 1);
  EXPECT_TRUE(lines_.empty());
}

// A fault the readers find is fatal: the document never reaches the checks.
TEST_F(UnitDataChecksTest, ReaderFaultsAreFatalWithTheirMessages) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::string p = std::string(kObjectPath) + ".UnitData.";
  const std::vector<Case> cases = {
      {"missing category", "<UnitData><General LongName='x'/></UnitData>",
       "Required attribute " + p + "General.Category not found"},
      {"missing General", "<UnitData><Description String='x'/></UnitData>",
       p + " element 'General' not found"},
      {"bad category word", "<UnitData><General Category='zeppelin'/></UnitData>",
       p + "General.Category. 'zeppelin' not valid"},
      {"box without maps",
       "<UnitData><General Category='runway'/><DamageBoxes><Box "
       "ID='damagebox_nose'/></DamageBoxes></UnitData>",
       p + "Box. array of 'BoxMap' is empty"},
      {"two Description elements",
       "<UnitData><Description String='a'/><Description String='b'/><General Category='runway'/></UnitData>",
       p + " duplicate 'Description' elements"},
      {"runway without Turn",
       "<UnitData><General Category='runway'/><Airbase><Runway Start='0 0 0' Stop='0 0 1' Width='5' "
       "SurfaceType='grass'/></Airbase></UnitData>",
       "Required attribute " + p + "Airbase.Runway.Turn not found"},
      {"seat member of another name",
       "<UnitData><General Category='runway'/><Seats><Chair/></Seats></UnitData>",
       p + " members of 'seats' array must be type 'Seat'"},
  };
  for (const Case& c : cases)
    for (bool saveErrors : {true, false}) {
      SCOPED_TRACE(c.what);
      UnitDataRecord doc;
      doc.switches = UnitDataCheckSwitches{saveErrors, true};
      doc.filePath = kObjectPath;
      std::string message;
      {
        LogThrowMode guard;
        try {
          doc.ParseDocument(KdString(c.text.c_str()));
        } catch (const KdString& m) {
          message = m.CStr();
        }
      }
      EXPECT_EQ(message, c.message);
    }
}

TEST_F(UnitDataChecksTest, AircraftHardpointsDuplicatesAndRangeAreDroppedWithoutClearingLoaded) {
  const std::string loadout =
      "<Loadouts><Loadout Name='Bombs' MissionType='strike'>"
      "<Hardpoint ID='1' PylonType='rack' PayloadType='bombA' Quantity='1'/>"
      "<Hardpoint ID='2' PylonType='rack' PayloadType='bombB' Quantity='1'/>"
      "<Hardpoint ID='1' PylonType='rack' PayloadType='bombC' Quantity='1'/>"
      "<Hardpoint ID='1' PylonType='rack' PayloadType='bombD' Quantity='1'/>"
      "<Hardpoint ID='-1' PylonType='rack' PayloadType='bombE' Quantity='1'/>"
      "<Hardpoint ID='100000' PylonType='rack' PayloadType='bombF' Quantity='1'/>"
      "</Loadout></Loadouts>";
  const std::string text = Document(kGoodBox, kGoodSystem, loadout);
  const std::string p = kShownAircraftPath;

  UnitDataRecord doc;
  doc.switches = UnitDataCheckSwitches{true, false};
  doc.filePath = kAircraftPath;
  doc.ParseDocument(KdString(text.c_str()));
  EXPECT_EQ(doc.loaded, 1);
  const auto& points = doc.loadouts.data[0]->hardpointRecords;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_STREQ(points[0]->payloadType.CStr(), "bombA");
  EXPECT_STREQ(points[1]->payloadType.CStr(), "bombB");
  EXPECT_EQ(doc.loadouts.data[0]->missionTypeMask, 0x80);
  std::vector<std::string> lines;
  for (const std::string& line : LogLines()) lines.push_back(line.substr(20));
  const std::string head = "ERROR " + p + ".  Loadout 'Bombs'.  ";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       head + "Hardpoint ID (-1) out of range 0..255.  Weapon 'bombE' not loaded.",
                       head + "Hardpoint ID (100000) out of range 0..255.  Weapon 'bombF' not loaded.",
                       head + "Duplicate Hardpoint ID (1).  Weapon 'bombC' not loaded.",
                       head + "Duplicate Hardpoint ID (1).  Weapon 'bombD' not loaded.",
                       "WARNING " + p + ".  No flares.",
                   }));

  // The switch off: the same repairs without a line.
  EXPECT_EQ(Check(text, false, kAircraftPath, false), 1);
  EXPECT_TRUE(lines_.empty());

  // Outside an aircraft folder repeated IDs stay, and no flares are missed.
  EXPECT_EQ(Check(text, true, kObjectPath, false), 1);
  EXPECT_EQ(lines_.size(), 2u);  // the two range lines only
}

TEST_F(UnitDataChecksTest, FlareWarningFollowsPayloadsAndBothSwitches) {
  const std::string flares =
      "<Loadouts><Loadout Name='A'/><Loadout Name='B'>"
      "<Hardpoint ID='0' PylonType='rack' PayloadType='Flare_Red' Quantity='1'/></Loadout></Loadouts>";
  EXPECT_EQ(Check(Document(kGoodBox, kGoodSystem, flares), true, kAircraftPath, false), 1);
  EXPECT_TRUE(lines_.empty());
  const std::string none = "<Loadouts><Loadout Name='A'/></Loadouts>";
  Check(Document(kGoodBox, kGoodSystem, none), true, kAircraftPath, false);
  EXPECT_EQ(lines_, std::vector<std::string>{"WARNING " + std::string(kShownAircraftPath) + ".  No flares."});
  Check(Document(kGoodBox, kGoodSystem, none), true, kAircraftPath, true);
  EXPECT_TRUE(lines_.empty());
  Check(Document(kGoodBox, kGoodSystem, none), false, kAircraftPath, false);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(UnitDataChecksTest, AfterLoadSortsThresholdsRenumbersBoxesAndParsesMissionTypes) {
  const std::string text = Document(
      "<Box ID='damagebox_engine' Parent='damagebox_engine'><BoxMap SystemID='pilot' Probability='100' "
      "Points='5'/></Box>"
      "<Box ID='damagebox_canopy' Parent='damagebox_engine'><BoxMap SystemID='pilot' Probability='100' "
      "Points='5'/></Box>",
      "<System ID='pilot' Name='Pilot'><Threshold Level='80' Effect='Break'/><Threshold Level='20' "
      "Effect='Fire'/><Threshold Level='50' Effect='Library'/></System>",
      "<Loadouts><Loadout Name='A' MissionType='cap,sweep'/><Loadout Name='B' MissionType='cap,,SWEEP'/>"
      "<Loadout Name='C'/></Loadouts>");
  UnitDataRecord doc;
  doc.switches = UnitDataCheckSwitches{true, true};
  doc.filePath = kObjectPath;
  doc.ParseDocument(KdString(text.c_str()));
  EXPECT_EQ(doc.loaded, 1);
  EXPECT_EQ(doc.damageBoxes[0]->ID, 0x1002B);
  EXPECT_EQ(doc.damageBoxes[1]->ID, 0x10023);
  EXPECT_EQ(doc.damageBoxes[1]->parent, 0x1002B);
  const auto& t = doc.damageSystems[0]->ThresholdRecords;
  EXPECT_EQ(t[0]->level, 20);
  EXPECT_EQ(t[1]->level, 50);
  EXPECT_EQ(t[2]->level, 80);
  EXPECT_EQ(doc.loadouts.data[0]->missionTypeMask, 40);
  EXPECT_EQ(doc.loadouts.data[1]->missionTypeMask, 40);
  EXPECT_EQ(doc.loadouts.data[2]->missionTypeMask, 0);

  // The damage model's copy only renumbers.
  JexUnitData jex;
  jex.filePath = kObjectPath;
  jex.ParseDocument(KdString(text.c_str()));
  EXPECT_EQ(jex.damageBoxes[1]->ID, 0x10023);
  EXPECT_EQ(jex.damageSystems[0]->ThresholdRecords[0]->level, 80);
  EXPECT_EQ(jex.loaded, kUnsetInt);
}

}  // namespace
