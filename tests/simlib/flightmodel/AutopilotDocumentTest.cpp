/*
 * Exercises reading, checking, comparing and writing autopilot XML files. Text enters through
 * ParseDocument, or from disk through LoadDocument, and fills lists of shared records plus single
 * records such as glideSlope; it leaves through SaveDocument or DocumentText and is compared as
 * exact text, line ends included. Faults come back as message strings from FatalOf, and warnings
 * are read from the log. The wall clock and the locale are shared by the whole process, so
 * whatever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "simlib/core/TimeText.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModelDocumentsTestSupport.h"
#include "support/CommaLocale.h"

using namespace vrt;

namespace {

class AutopilotDocumentTest : public FlightModelDocumentsTest {
 protected:
  // Removes any clock a test installed, so that a fixed time can't leak into the next test, before
  // the base class does its own cleanup.
  void TearDown() override {
    SetWallClock(nullptr);
    FlightModelDocumentsTest::TearDown();
  }
  // The parse or load fault of a document text, or "".
  std::string FatalOfText(const std::string& text) {
    AutopilotBase doc;
    // Fault messages begin with the file path, so it has to be set although nothing is read from
    // disk.
    doc.filePath = "f.vav";
    return FatalOf([&] { doc.ParseDocument(KdString(text.c_str())); });
  }
};

TEST_F(AutopilotDocumentTest, FixtureRoundTripsThroughTheGoldenFileOverTwoCycles) {
  CheckTwoCycles<AutopilotSettings>(FixturePath("full.vav"), GoldenPath("full.vav"), ScratchPath("full.vav"));
  EXPECT_FALSE(LogHasFinding()) << ReadAll(LogPath());
}

TEST_F(AutopilotDocumentTest, NumbersArePointDecimalUnderACommaLocale) {
  if (!MakeCommaLocaleAvailable()) GTEST_SKIP() << "no comma locale";
  // Copied into a string because the pointer setlocale returns may be overwritten by the next
  // call.
  std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, kCommaLocale);
  AutopilotSettings doc;
  doc.LoadDocument(KdString(FixturePath("full.vav").c_str()), true);
  doc.SaveDocument(ScratchPath("comma.vav").c_str());
  // The old locale is back before the results are compared, so a failed comparison can't leave the
  // comma locale in force.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(ReadAll(ScratchPath("comma.vav")), ReadAll(GoldenPath("full.vav")));
  EXPECT_EQ(doc.speedRecords.at(1)->speed_met, 35.25);
}

TEST_F(AutopilotDocumentTest, LoadedFixtureHoldsItsRecordsInFileOrder) {
  AutopilotSettings doc;
  ASSERT_TRUE(doc.LoadDocument(KdString(FixturePath("full.vav").c_str()), false));
  EXPECT_TRUE(doc.read);
  EXPECT_STREQ(doc.aircraftName.CStr(), "full");
  EXPECT_STREQ(doc.date.CStr(), "2017/03/04 10:11:12.000Z");
  ASSERT_EQ(doc.speedRecords.size(), 2u);
  EXPECT_EQ(doc.speedRecords[0]->altitudeWord, vavMidAlt);
  EXPECT_EQ(doc.speedRecords[1]->sg, -0.0015);
  EXPECT_EQ(doc.glideSlope.ag, 5);
  EXPECT_EQ(doc.glideSlope.arg, -24);
  EXPECT_EQ(doc.maxAltitude.maxAltitude_met, 4500);
  EXPECT_TRUE(doc.tacsTakeoff.read);
  EXPECT_FALSE(doc.tacsTakeoff.useWEP.IsTrue());
  EXPECT_EQ(doc.minSpeedRecords.size(), 3u);
  EXPECT_EQ(doc.maxSpeedRecords.at(0)->weightWord, vavHeavyWt);
  EXPECT_TRUE(doc.diveSpeedRecords.at(0)->oob.IsTrue());
  EXPECT_EQ(doc.stagger3Records.size(), 1u);
}

TEST_F(AutopilotDocumentTest, AMissingFileWarnsAndLeavesTheDocumentReset) {
  AutopilotSettings doc;
  // A leftover record shows that even a failed load clears what the document held before.
  doc.speedRecords.push_back(std::make_shared<SpeedRecord>());
  std::string path = ScratchPath("Camel_Sqd.vav");
  EXPECT_FALSE(doc.LoadDocument(KdString(path.c_str()), false));
  EXPECT_STREQ(doc.aircraftName.CStr(), "Camel_Sqd");
  EXPECT_TRUE(doc.speedRecords.empty());
  // Reset doesn't mean zero: the glide slope gets usable defaults and useWEP becomes true, while
  // the maximum altitude goes to the unset marker, which keeps it out of a saved file.
  EXPECT_EQ(doc.glideSlope.ag, 4.0);
  EXPECT_TRUE(doc.tacsTakeoff.useWEP.IsTrue());
  EXPECT_FALSE(doc.tacsTakeoff.read);
  EXPECT_EQ(doc.maxAltitude.maxAltitude_met, kUnsetDouble);
  std::vector<std::string> warnings = LinesOf("WARNING");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("AP: can't access file '" + path + "'. Using default settings."),
            std::string::npos)
      << warnings[0];

  // The second argument of LoadDocument decides what a missing file means: false gives a warning,
  // defaults and a false return, true makes it fatal.
  AutopilotSettings required;
  EXPECT_EQ(FatalOf([&] { required.LoadDocument(KdString(path.c_str()), true); }),
            "AP: can't access file '" + path + "'");
}

TEST_F(AutopilotDocumentTest, TheAircraftNameIsTheFileNameWithoutFoldersAndExtension) {
  AutopilotSettings doc;
  // The name is taken from the path even though the file doesn't exist, and backslashes count as
  // folder separators.
  EXPECT_FALSE(doc.LoadDocument(KdString("Z:\\nowhere\\Aircraft\\SE5\\SE5.vav"), false));
  EXPECT_STREQ(doc.aircraftName.CStr(), "SE5");
}

TEST_F(AutopilotDocumentTest, DocumentFaultsAreFatal) {
  // The expected texts also pin down how letter case is treated. A second TacsTakeoffRecord is a
  // duplicate even when spelled with a small t, whereas a list member spelled speedRecord is
  // recognized as the right type and then refused for its tag. An empty second Roll is still a
  // duplicate.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<AP><Roll><RollRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" RG="1" RRG="2"/></Roll><Roll/></AP>)",
       "f.vav.AP. duplicate 'Roll' elements"},
      {R"(<AP><SpeedRecord/></AP>)", "f.vav.AP. 'AP' contains unrecognized element 'SpeedRecord'"},
      {R"(<AP Version="2"/>)", "f.vav.AP. 'AP' contains unrecognized attribute 'Version'"},
      {R"(<AP><Speed><RollRecord/></Speed></AP>)",
       "f.vav.AP. members of 'speedRecords' array must be type 'SpeedRecord'"},
      {R"(<AP><Speed><speedRecord/></Speed></AP>)",
       "f.vav.AP. 'SpeedRecord' record has incorrect tag 'speedRecord' expecting 'SpeedRecord'"},
      {R"(<AP><GlideSlopeRecord/><GlideSlopeRecord/></AP>)",
       "f.vav.AP. duplicate 'GlideSlopeRecord' elements"},
      {R"(<AP><TacsTakeoffRecord/><tacsTakeoffRecord/></AP>)",
       "f.vav.AP. duplicate 'TacsTakeoffRecord' elements"},
      {R"(<AP><Speed><SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="1" SRG="1" Weight_lbs="3"/></Speed></AP>)",
       "f.vav.AP.SpeedRecord. 'SpeedRecord' contains unrecognized attribute 'Weight_lbs'"},
      {R"(<Autopilot/>)", "f.vav  AP:  root element has incorrect tag 'Autopilot' expecting 'AP'"},
      {R"(<AP/><AP/>)", "f.vav  AP:  multiple root elements in document"},
  };
  for (const auto& [text, fatal] : cases) EXPECT_EQ(FatalOfText(text), fatal) << text;
  // rfind with position 0 tests for a prefix. What follows the tab is left uncompared.
  EXPECT_EQ(FatalOfText("<AP>").rfind("Simulation: can't parse file 'f.vav'\t", 0), 0u);
}

TEST_F(AutopilotDocumentTest, AnEmptyRootAndEmptyOrLowerCaseContainersAreAccepted) {
  AutopilotBase doc;
  doc.filePath = "f.vav";
  ASSERT_EQ(
      FatalOf([&] {
        doc.ParseDocument(KdString(
            R"(<AP><speed/><PITCH><PitchRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" PG="1" PRG="2"/></PITCH></AP>)"));
      }),
      "");
  // An accepted root marks the document as read, even with its lists empty. The single records
  // keep their own flags, so tacsTakeoff, absent from the text, stays unread while glideSlope
  // still has its defaults.
  EXPECT_TRUE(doc.read);
  EXPECT_TRUE(doc.speedRecords.empty());
  EXPECT_EQ(doc.pitchRecords.size(), 1u);
  EXPECT_EQ(doc.glideSlope.srg, -64.0);
  EXPECT_FALSE(doc.tacsTakeoff.read);
}

TEST_F(AutopilotDocumentTest, FirstDifferenceNamesTheListAndTheMember) {
  AutopilotBase a, b;
  a.filePath = b.filePath = "f.vav";
  const char* text =
      R"(<AP><Speed><SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="1" SRG="1"/>)"
      R"(<SpeedRecord Altitude="MidAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="1" SRG="1"/></Speed></AP>)";
  a.ParseDocument(KdString(text));
  b.ParseDocument(KdString(text));
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  // The edits below pile up and none is undone, so each answer shows which member is compared
  // first: date comes before glideSlope, and glideSlope before speedRecords. A differing member is
  // named as list.member without its position; a differing length gives the list name alone.
  b.speedRecords[1]->srg = 5;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "speedRecords.srg");
  b.speedRecords.pop_back();
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "speedRecords");
  b.glideSlope.lead_met = 9;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "glideSlope.lead_met");
  b.date = "2018/01/01 00:00:00.000Z";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "date");
}

TEST_F(AutopilotDocumentTest, StampAndSaveWritesTheUtcStampOfTheClock) {
  SetWallClock([]() -> std::time_t { return 1541937605; });  // 2018-11-11 12:00:05 UTC
  AutopilotSettings doc;
  // The file doesn't exist yet, so this returns false, but the document keeps the path and
  // StampAndSave then creates the file there.
  doc.LoadDocument(KdString(ScratchPath("Spad_Sqd.vav").c_str()), false);
  doc.StampAndSave();
  EXPECT_STREQ(doc.date.CStr(), "2018/11/11 12:00:05.000Z");
  // A missing file left the single records at their reset values, which are written.
  EXPECT_EQ(ReadAll(ScratchPath("Spad_Sqd.vav")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<AP Date=\"2018/11/11 12:00:05.000Z\">\r\n"
            "    <GlideSlopeRecord AG=\"4\" ARG=\"-24\" SRG=\"-64\" alt_met=\"150\" horz_met=\"2000\" "
            "angle_deg=\"3\" "
            "lead_met=\"0\"/>\r\n"
            "    <TacsTakeoffRecord useWEP=\"y\" flaps_frac=\"0\" climbOutMinAGL_met=\"2\" "
            "climbOutMinSpeed_frac=\"0.125\" "
            "climbEffort=\"1\"/>\r\n"
            "</AP>\r\n");
}

TEST_F(AutopilotDocumentTest, ASaveGoesThroughATemporaryFileAndAFailureKeepsTheOldFile) {
  std::string path = Scratch("Keep.vav", "old");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Sorted because a directory iterator gives its entries in no specified order, and the two
  // listings must compare equal.
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> before = names();
  AutopilotBase doc;
  doc.date = "2018/11/11 12:00:05.000Z";
  // The parent folder is missing, so the save already fails when opening its output, with a
  // different message from the failed rename below.
  const std::string nowhere = (folder / "no such folder" / "Keep.vav").string();
  EXPECT_EQ(FatalOf([&] { doc.SaveDocument(nowhere.c_str()); }),
            "can't open file '" + nowhere + "' for output");
  // A folder in the target's place: the rename fails, and its temporary file goes with it.
  const std::string blocked = (folder / "Blocked.vav").string();
  std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
  EXPECT_EQ(FatalOf([&] { doc.SaveDocument(blocked.c_str()); }), "can't write file '" + blocked + "'");
  // The blocking folder was created after the first listing, so it must go before the listings are
  // compared; any name left over would then be a stray temporary file.
  std::filesystem::remove_all(blocked);
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(names(), before);

  doc.SaveDocument(path.c_str());
  EXPECT_EQ(names(), before);
  EXPECT_EQ(ReadAll(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<AP Date=\"2018/11/11 12:00:05.000Z\"/>\r\n");
}

// The band envelope stands in the largest float for an untrained high band; a file with it would
// give the flight model that altitude on the next load.
TEST_F(AutopilotDocumentTest, RecordsWithoutATrainedHighBandAreNotSaved) {
  AutopilotBase doc;
  doc.maxAltitude.date = "2018/11/11 12:00:05.000Z";
  // This is one of the two records the warning counts; the other is the high-band minimum speed
  // added in the loop. Setting only its date and this marker must not get it written.
  doc.maxAltitude.maxAltitude_met = kNoTrainedAltitude;
  // Runs from high to low, and ReplaceAPRecord appends, so the file lists MidAlt at 200 before
  // LowAlt at 100.
  for (int word = vavHighAlt; word >= vavLowAlt; --word) {
    auto r = std::make_shared<MinSpeedRecord>();
    r->altitudeWord = word;
    r->alt_met = word == vavHighAlt ? kNoTrainedAltitude : 100.0 * word;
    r->minSpeed_met = word == vavHighAlt ? 0 : 30;
    ReplaceAPRecord(doc.minSpeedRecords, r);
  }
  std::string path = ScratchPath("Envelope.vav");
  doc.SaveDocument(path.c_str());
  EXPECT_EQ(ReadAll(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<AP>\r\n"
            "    <MinSpeed>\r\n"
            "        <MinSpeedRecord Altitude=\"MidAlt\" Alt_met=\"200\" MinSpeed_met=\"30\"/>\r\n"
            "        <MinSpeedRecord Altitude=\"LowAlt\" Alt_met=\"100\" MinSpeed_met=\"30\"/>\r\n"
            "    </MinSpeed>\r\n"
            "</AP>\r\n");
  // Saving filters the text only; the list in memory keeps its high-band record.
  EXPECT_EQ(doc.minSpeedRecords.size(), 3u);
  std::vector<std::string> warnings = LinesOf("WARNING");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(
      warnings[0].find("AP: 2 record(s) without a trained high-band altitude not saved to '" + path + "'"),
      std::string::npos)
      << warnings[0];
  AutopilotBase again;
  EXPECT_TRUE(again.LoadDocument(KdString(path.c_str()), true));
  // The marker never reached the file, so a reload sees an unset altitude and not a huge one.
  EXPECT_EQ(again.maxAltitude.maxAltitude_met, kUnsetDouble);
}

TEST_F(AutopilotDocumentTest, AnAutopilotFileWithNothingSetStillWritesItsRoot) {
  AutopilotBase doc;
  std::string path = ScratchPath("Empty.vav");
  doc.SaveDocument(path.c_str());
  EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<AP/>\r\n");
  // The document text has neither the XML declaration nor the final line end; those appear in the
  // saved file.
  EXPECT_STREQ(doc.DocumentText().CStr(), "<AP/>");
  AutopilotBase again;
  // A bare root counts as a valid file, even when the file is required.
  EXPECT_TRUE(again.LoadDocument(KdString(path.c_str()), true));
}

}  // namespace
