// The outcome records as outcomes.xml holds them: value texts, left-out unset values, quoting,
// the code texts both ways, strict reading and the first difference.

#include <gtest/gtest.h>

#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/outcomes/OutcomeRecords.h"

namespace {

class OutcomeRecordsTest : public LogFixture {};

std::string Text(const XmlRecord& record, const char* tag, int level = 2) {
  return record.WriteRecord(tag, level).CStr();
}

TEST_F(OutcomeRecordsTest, TimesRoundToTheMinuteOrTheSecond) {
  struct Case {
    double seconds;
    const char* hm;
    const char* hms;
  };
  const Case cases[] = {
      {0, "0:00", "0:00:00"},    {29, "0:00", "0:00:29"},        {30, "0:01", "0:00:30"},
      {0.49, "0:00", "0:00:00"}, {0.5, "0:00", "0:00:01"},       {3569, "0:59", "0:59:29"},
      {3570, "1:00", "0:59:30"}, {3599.5, "1:00", "1:00:00"},    {7229, "2:00", "2:00:29"},
      {7230, "2:01", "2:00:30"}, {45296.2, "12:35", "12:34:56"}, {36000, "10:00", "10:00:00"}};
  for (const Case& c : cases) {
    BalloonDestroyedRecord destroyed;
    destroyed.time_secs = c.seconds;
    PhotoTakenRecord photo;
    photo.time_secs = c.seconds;
    EXPECT_EQ(Text(destroyed, "BalloonDestroyed"),
              std::string("        <BalloonDestroyed time=\"") + c.hm + "\"/>")
        << c.seconds;
    EXPECT_EQ(Text(photo, "PhotoTaken"), std::string("        <PhotoTaken time=\"") + c.hms + "\"/>")
        << c.seconds;
  }
}

TEST_F(OutcomeRecordsTest, RealsAreShortestTextsAndUnsetValuesAreLeftOut) {
  const std::pair<double, const char*> cases[] = {
      {100, "100"}, {200.0 / 3, "66.6666666666667"}, {0, "0"}, {37.5, "37.5"}};
  for (const auto& [value, text] : cases) {
    HealthReportRecord report;
    report.displayName = "Engine";
    report.health_pct = value;
    EXPECT_EQ(Text(report, "HealthReport"),
              std::string("        <HealthReport displayName=\"Engine\" Health_pct=\"") + text + "\"/>");
  }
  HealthReportRecord unset;
  EXPECT_EQ(Text(unset, "HealthReport"), "");
  unset.displayName = "missing_value";
  unset.health_pct = kUnsetDouble * (1 + 1e-6);  // within the marker's tolerance
  EXPECT_EQ(Text(unset, "HealthReport"), "");
  // An empty text is a value.
  unset.displayName = "";
  EXPECT_EQ(Text(unset, "HealthReport"), "        <HealthReport displayName=\"\"/>");
}

TEST_F(OutcomeRecordsTest, TextsAreQuotedAndLineBreaksBecomeReferences) {
  AircraftDestroyedRecord r;
  r.alliance = kAllianceEnemy;
  r.type = "A&B <C> \"D\"";
  r.squadName = "Jasta 11";
  r.pilotFirstName = "Line\r\nbreak";
  r.lat = "N50*45'10.0000";
  EXPECT_EQ(Text(r, "AircraftDestroyed"),
            "        <AircraftDestroyed Alliance=\"Enemy\" Type=\"A&amp;B &lt;C&gt; &quot;D&quot;\" "
            "SquadName=\"Jasta 11\" PilotFirstName=\"Line&#13;&#10;break\" Lat=\"N50*45'10.0000\"/>");
}

TEST_F(OutcomeRecordsTest, CodesAreWrittenByTheirTextsAndTheUnsetCodeIsLeftOut) {
  FormationOutcomeRecord f;
  f.iXMLID = 7;
  f.squadName = "S";
  EXPECT_EQ(Text(f, "Formation", 1), "    <Formation ID=\"7\" squadName=\"S\"/>");
  f.isPlayer = XmlTrue();
  f.finalStatus = kFsGone;  // "Missing", not the unset "missing"
  EXPECT_EQ(Text(f, "Formation", 1),
            "    <Formation ID=\"7\" squadName=\"S\" isPlayer=\"y\" finalStatus=\"Missing\"/>");
  f.finalStatus = kFsInvalid;
  EXPECT_NE(Text(f, "Formation", 1).find("finalStatus=\"invalid\""), std::string::npos);

  ShipDestroyedRecord ship;
  ship.type = "U-Boot";
  EXPECT_EQ(Text(ship, "ShipDestroyed"), "        <ShipDestroyed Type=\"U-Boot\"/>");
  ship.alliance = 9;
  EXPECT_EQ(Text(ship, "ShipDestroyed"), "        <ShipDestroyed Alliance=\"ocMissing\" Type=\"U-Boot\"/>");
  ship.alliance = kAllianceInvalid;
  EXPECT_EQ(Text(ship, "ShipDestroyed"), "        <ShipDestroyed Alliance=\"invalid\" Type=\"U-Boot\"/>");

  WaypointOutcomeRecord closing;
  closing.type = 33;
  closing.survivors = 0;
  EXPECT_EQ(Text(closing, "Waypoint"), "        <Waypoint type=\"Landed\" survivors=\"0\"/>");
  WaypointOutcomeRecord untyped;
  untyped.survivors = 2;
  EXPECT_EQ(Text(untyped, "Waypoint"), "        <Waypoint survivors=\"2\"/>");
}

TEST_F(OutcomeRecordsTest, StatusAndAllianceTextsConvertBothWays) {
  for (int32_t code = 0; code <= 15; ++code)
    EXPECT_EQ(FinalStatusFromText(KdString("s."), FinalStatusText(code), true), code) << code;
  for (int32_t code = 0; code <= 4; ++code)
    EXPECT_EQ(AllianceFromText(KdString("a."), AllianceText(code), true), code) << code;
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString("FATALCRASH"), true), 2);
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString("fatalcrash"), true), 2);
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString("missing"), true), 1);
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString("Missing"), true), 15);
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString("MISSING"), true), 15);
  EXPECT_EQ(AllianceFromText(KdString("a."), KdString("ocmissing"), true), 1);
  EXPECT_EQ(AllianceFromText(KdString("a."), KdString("ENEMY"), true), 4);
  EXPECT_EQ(FinalStatusFromText(KdString("s."), KdString(""), false), 1);
  EXPECT_STREQ(FinalStatusText(16).CStr(), "missing");
  EXPECT_STREQ(AllianceText(-1).CStr(), "ocMissing");
  EXPECT_EQ(FatalOf([] { FinalStatusFromText(KdString("s."), KdString(""), true); }), "s. not found");
  EXPECT_EQ(FatalOf([] { AllianceFromText(KdString("a."), KdString("Foe"), true); }), "a. 'Foe' not valid");
  EXPECT_TRUE(IsFatalStatus(kFsDitched));
  EXPECT_FALSE(IsFatalStatus(kFsLandedAtDestination));
}

// A whole document read back and compared, then the strict reader's refusals.
TEST_F(OutcomeRecordsTest, ADocumentReadsBackAndDifferencesNameMembers) {
  OutcomesRecord written;
  auto pilot = std::make_shared<PilotOutcomeRecord>();
  pilot->isPlayer = XmlTrue();
  pilot->pilotFirstName = "Al";
  pilot->pilotLastName = "Bee";
  pilot->aircraftType = "BristolF2B_Sqd";
  pilot->squadName = "No. 22";
  pilot->directive = "Recon";
  pilot->finalStatus = kFsLandedAtFriendly;
  pilot->locationSideOfLines = "Friendly";
  pilot->airfieldLandedAt = "None";
  pilot->rangeToSafety_km = 0;
  pilot->fuelRemaining_pct = 40;
  for (int i = 0; i < 2; ++i) {
    auto h = std::make_shared<HealthReportRecord>();
    h->displayName = i ? "Pilot" : "Engine";
    h->health_pct = 100;
    pilot->healthReports.push_back(h);
  }
  auto photo = std::make_shared<PhotoTakenRecord>();
  photo->type = "BristolF2B_Sqd";
  photo->alt = photo->pitch = photo->roll = "1.000000";
  photo->lat = "N50*00'00.0000";
  photo->lon = "E002*00'00.0000";
  photo->vis = "0.876";
  photo->time_secs = 100;
  pilot->photosTaken.push_back(photo);
  written.pilots.push_back(pilot);

  OutcomesRecord read;
  read.ParseDocument(written.DocumentText());
  EXPECT_STREQ(read.FirstDifference(written).CStr(), "");
  EXPECT_STREQ(read.DocumentText().CStr(), written.DocumentText().CStr());

  read.pilots[0]->healthReports[1]->health_pct = 50;
  EXPECT_STREQ(read.FirstDifference(written).CStr(), "pilots.healthReports.health_pct");
  read.pilots[0]->healthReports[1]->health_pct = 100.005;  // within the tolerance
  EXPECT_STREQ(read.FirstDifference(written).CStr(), "");
  read.pilots[0]->photosTaken.clear();
  EXPECT_STREQ(read.FirstDifference(written).CStr(), "pilots.photosTaken");

  auto refused = [](const char* text) {
    return FatalOf([text] {
      OutcomesRecord r;
      r.ParseDocument(KdString(text));
    });
  };
  EXPECT_NE(refused("<Outcomes><Formation ID=\"1\" squadName=\"S\"/></Outcomes>")
                .find("array of 'Waypoint' is empty"),
            std::string::npos);
  EXPECT_NE(
      refused("<Outcomes><pilot/></Outcomes>").find("'PilotOutcomeRecord' record has incorrect tag 'pilot'"),
      std::string::npos);
  // A text that is no XML gets the message every simulation document shares.
  EXPECT_EQ(refused("<Outcomes>").rfind("Simulation: can't parse file ''\t", 0), 0u) << refused("<Outcomes>");
  EXPECT_NE(
      refused(
          "<Outcomes><Formation ID=\"1\" squadName=\"S\"><Waypoint survivors=\"1\"/></Formation></Outcomes>")
          .find(" not found"),
      std::string::npos);
  // A formation without its optional attributes reads as not the player's, status unset.
  OutcomesRecord r;
  r.ParseDocument(KdString(
      "<Outcomes><Formation id=\"1\" squadName=\"S\"><Waypoint type=\"Landed\" timeCompleted=\"0:10\" "
      "survivors=\"1\" survivorsAverageMorale=\"2\" lat=\"a\" lon=\"b\" "
      "actualAlt_met=\"3\"/></Formation></Outcomes>"));
  ASSERT_EQ(r.formations.size(), 1u);
  EXPECT_FALSE(r.formations[0]->isPlayer.IsTrue());
  EXPECT_TRUE(r.formations[0]->isPlayer.IsSet());
  EXPECT_EQ(r.formations[0]->finalStatus, kFsMissing);
  EXPECT_EQ(r.formations[0]->waypoints[0]->timeCompleted_secs, 600.0);
}

TEST_F(OutcomeRecordsTest, NotesDroppedHasNoVis) {
  auto read = [](const char* text) {
    return FatalOf([text] {
      NotesDroppedRecord r;
      TiXmlDocument doc;
      doc.Parse(text);
      r.ReadRecord(doc.RootElement(), "NotesDropped", KdString(""));
    });
  };
  EXPECT_NE(read("<NotesDropped Type=\"a\" Alt=\"1\" Pitch=\"1\" Roll=\"1\" Lat=\"a\" Lon=\"b\" Vis=\"1\" "
                 "time=\"0:00:01\"/>")
                .find("unrecognized attribute 'Vis'"),
            std::string::npos);
  EXPECT_EQ(
      read(
          "<NotesDropped type=\"a\" alt=\"1\" pitch=\"1\" roll=\"1\" lat=\"a\" lon=\"b\" TIME=\"0:00:01\"/>"),
      "");
  EXPECT_NE(read("<notesDropped/>").find("record has incorrect tag"), std::string::npos);
}

}  // namespace
