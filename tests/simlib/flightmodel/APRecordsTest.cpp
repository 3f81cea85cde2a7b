#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simlib/config/RecordTestSupport.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/APRecords.h"

using namespace vrt;

namespace {

// Fatal reports go to a log of the test's own.
class APRecordsTest : public LogFixture {};

template <class R>
std::unique_ptr<XmlRecord> Make() {
  return std::make_unique<R>();
}

struct ReadCase {
  std::unique_ptr<XmlRecord> (*make)();
  const char* tag;
  const char* xml;
  const char* fatal;
};

TEST_F(APRecordsTest, ReadFaultsAreFatalWithTheirPathAndName) {
  const ReadCase cases[] = {
      {Make<SpeedRecord>, "SpeedRecord",
       R"(<SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="1" SRG="1" Weight="LightWt"/>)",
       "P.SpeedRecord. 'SpeedRecord' contains unrecognized attribute 'Weight'"},
      {Make<SpeedRecord>, "SpeedRecord",
       R"(<SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="1" SRG="1"><X/></SpeedRecord>)",
       "P.SpeedRecord. 'SpeedRecord' contains unrecognized element 'X'"},
      {Make<SpeedRecord>, "SpeedRecord", R"(<SpeedRecord Altitude="" Speed="SlowSpeed"/>)",
       "P.SpeedRecord.Altitude. not found"},
      {Make<SpeedRecord>, "SpeedRecord", R"(<SpeedRecord Altitude="Up" Speed="SlowSpeed"/>)",
       "P.SpeedRecord.Altitude. 'Up' not valid"},
      {Make<SpeedRecord>, "SpeedRecord", R"(<SpeedRecord Speed="SlowSpeed"/>)",
       "Required attribute P.SpeedRecord.Altitude not found"},
      {Make<SpeedRecord>, "SpeedRecord",
       R"(<SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" SG="1" SRG="1"/>)",
       "Required attribute P.SpeedRecord.Speed_met not found"},
      {Make<SpeedRecord>, "SpeedRecord",
       R"(<SpeedRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" SG="fast" SRG="1"/>)",
       "Bad numeric data for attribute P.SpeedRecord.SG"},
      {Make<SpeedRecord>, "SpeedRecord", R"(<speedRecord/>)",
       "P. 'SpeedRecord' record has incorrect tag 'speedRecord' expecting 'SpeedRecord'"},
      {Make<AscentRecord>, "AscentRecord",
       R"(<AscentRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" AG="1" ARG="1" PRG="1"/>)",
       "Required attribute P.AscentRecord.ROC_met not found"},
      {Make<DiveSpeedRecord>, "DiveSpeedRecord",
       R"(<DiveSpeedRecord Altitude="LowAlt" Alt_met="1" Throttles_pct="0" Pitch_deg="45" DiveSpeed_met="100" OOB="maybe"/>)",
       "Bad boolean data for attribute P.DiveSpeedRecord.OOB"},
      {Make<DiveSpeedRecord>, "DiveSpeedRecord", R"(<DiveSpeedRecord Speed="SlowSpeed"/>)",
       "P.DiveSpeedRecord. 'DiveSpeedRecord' contains unrecognized attribute 'Speed'"},
      {Make<MinSpeedRecord>, "MinSpeedRecord", R"(<MinSpeedRecord Speed="SlowSpeed"/>)",
       "P.MinSpeedRecord. 'MinSpeedRecord' contains unrecognized attribute 'Speed'"},
      {Make<MaxSpeedRecord>, "MaxSpeedRecord",
       R"(<MaxSpeedRecord Altitude="LowAlt" Alt_met="1" Weight_lbs="2" MaxSpeed_met="3"/>)",
       "Required attribute P.MaxSpeedRecord.Weight not found"},
      {Make<MaxSpeedRecord>, "MaxSpeedRecord",
       R"(<MaxSpeedRecord Altitude="LowAlt" Alt_met="1" Weight="Heavy" Weight_lbs="2" MaxSpeed_met="3"/>)",
       "P.MaxSpeedRecord.Weight. 'Heavy' not valid"},
      {Make<RollLimitRecord>, "RollLimitRecord", R"(<RollLimitRecord Weight="LightWt"/>)",
       "P.RollLimitRecord. 'RollLimitRecord' contains unrecognized attribute 'Weight'"},
      {Make<TurnRadiusRecord>, "TurnRadiusRecord",
       R"(<TurnRadiusRecord Altitude="LowAlt" Speed="MidSpeed" Alt_met="1" Speed_met="2" Rot90_deg="3" DistanceIn_met="4" DistanceOut_met="5"/>)",
       "Required attribute P.TurnRadiusRecord.Radius180_met not found"},
      {Make<TacsTakeoffRecord>, "TacsTakeoffRecord", R"(<TacsTakeoffRecord Altitude="LowAlt"/>)",
       "P.TacsTakeoffRecord. 'TacsTakeoffRecord' contains unrecognized attribute 'Altitude'"},
      {Make<TacsTakeoffRecord>, "TacsTakeoffRecord", R"(<TacsTakeoffRecord liftTail="y"/>)",
       "P.TacsTakeoffRecord. 'TacsTakeoffRecord' contains unrecognized attribute 'liftTail'"},
      {Make<MaxAltitudeRecord>, "MaxAltitudeRecord", R"(<MaxAltitudeRecord/>)",
       "Required attribute P.MaxAltitudeRecord.MaxAltitude_met not found"},
      {Make<GlideSlopeRecord>, "GlideSlopeRecord", R"(<GlideSlopeRecord Altitude="LowAlt"/>)",
       "P.GlideSlopeRecord. 'GlideSlopeRecord' contains unrecognized attribute 'Altitude'"},
      {Make<PursuitRecord>, "PursuitRecord",
       R"(<PursuitRecord Altitude="LowAlt" Speed="MidSpeed" Alt_met="1" Speed_met="2" eg="1" erg="1" ag="1" arg="1" heg="1" herg="1" veg="1"/>)",
       "Required attribute P.PursuitRecord.verg not found"},
  };
  for (const ReadCase& c : cases) {
    auto record = c.make();
    EXPECT_EQ(ReadSnippet(*record, c.xml, c.tag), c.fatal) << c.xml;
  }
}

TEST_F(APRecordsTest, SpeedRecordReadsWordsAndWritesAttributesInTableOrder) {
  SpeedRecord r;
  ASSERT_EQ(
      ReadSnippet(
          r,
          R"(<SpeedRecord srg="0.1" sg="0.5" SPEED_MET="60" alt_met="2000" Speed="FastSpeed" Altitude="MidAlt"/>)",
          "SpeedRecord"),
      "");
  EXPECT_TRUE(r.read);
  EXPECT_EQ(r.altitudeWord, vavMidAlt);
  EXPECT_EQ(r.speedWord, vavFastSpeed);
  EXPECT_EQ(r.weightWord, vavMissingWt);
  EXPECT_EQ(r.weight_lbs, kUnsetDouble);
  EXPECT_STREQ(r.date.CStr(), "MISSING_VALUE");
  EXPECT_STREQ(
      r.WriteRecord("SpeedRecord", 1).CStr(),
      R"(    <SpeedRecord Altitude="MidAlt" Speed="FastSpeed" Alt_met="2000" Speed_met="60" SG="0.5" SRG="0.1"/>)");
}

TEST_F(APRecordsTest, MissingWordsAndOptionalValuesAreLeftOutOfTheText) {
  AscentRecord a;
  ASSERT_EQ(
      ReadSnippet(
          a,
          R"(<AscentRecord Altitude="MissingAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2" AG="3" ARG="4" PRG="5" ROC_met="6"/>)",
          "AscentRecord"),
      "");
  EXPECT_EQ(a.altitudeWord, 0);
  EXPECT_EQ(a.bestPitch_deg, kUnsetDouble);
  EXPECT_STREQ(
      a.WriteRecord("AscentRecord", 0).CStr(),
      R"(<AscentRecord Speed="SlowSpeed" Alt_met="1" Speed_met="2" AG="3" ARG="4" PRG="5" ROC_met="6"/>)");

  RollRateRecord rr;
  ASSERT_EQ(
      ReadSnippet(rr, R"(<RollRateRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2"/>)",
                  "RollRateRecord"),
      "");
  EXPECT_STREQ(rr.WriteRecord("RollRateRecord", 0).CStr(),
               R"(<RollRateRecord Altitude="LowAlt" Speed="SlowSpeed" Alt_met="1" Speed_met="2"/>)");

  // Within the tolerance of the unset marker a value counts as unset.
  SpeedRecord s;
  s.altitudeWord = vavLowAlt;
  s.sg = 3137339579.0001;
  EXPECT_STREQ(s.WriteRecord("SpeedRecord", 0).CStr(), R"(<SpeedRecord Altitude="LowAlt"/>)");
  // A band record writes no weight, whatever it holds.
  s.weightWord = vavHeavyWt;
  s.weight_lbs = 2000;
  EXPECT_STREQ(s.WriteRecord("SpeedRecord", 0).CStr(), R"(<SpeedRecord Altitude="LowAlt"/>)");
}

TEST_F(APRecordsTest, ConstructedResetAndReadStatesOfTheSingleRecords) {
  GlideSlopeRecord g;
  EXPECT_STREQ(g.WriteRecord("GlideSlopeRecord", 0).CStr(), "");
  ASSERT_EQ(ReadSnippet(g, "<GlideSlopeRecord/>", "GlideSlopeRecord"), "");
  EXPECT_STREQ(
      g.WriteRecord("GlideSlopeRecord", 0).CStr(),
      R"(<GlideSlopeRecord AG="4" ARG="-24" SRG="-64" alt_met="150" horz_met="2000" angle_deg="3" lead_met="0"/>)");

  DiveSpeedRecord d;
  EXPECT_STREQ(d.WriteRecord("DiveSpeedRecord", 0).CStr(), "");
  d.ResetRecord(KdString("P."));
  EXPECT_STREQ(d.WriteRecord("DiveSpeedRecord", 0).CStr(), R"(<DiveSpeedRecord OOB="n"/>)");
  d.altitudeWord = vavLowAlt;
  d.alt_met = 200;
  d.throttles_pct = 0;
  d.pitch_deg = 45;
  d.diveSpeed_met = 123.25;
  d.oob = XmlTrue();
  EXPECT_STREQ(
      d.WriteRecord("DiveSpeedRecord", 2).CStr(),
      R"(        <DiveSpeedRecord Altitude="LowAlt" Alt_met="200" Throttles_pct="0" Pitch_deg="45" DiveSpeed_met="123.25" OOB="y"/>)");

  DiveSpeedRecord noOob;
  ASSERT_EQ(
      ReadSnippet(
          noOob,
          R"(<DiveSpeedRecord Altitude="LowAlt" Alt_met="1" Throttles_pct="0" Pitch_deg="45" DiveSpeed_met="100"/>)",
          "DiveSpeedRecord"),
      "");
  EXPECT_TRUE(BoolEquals(noOob.oob, XmlFalse()));

  TacsTakeoffRecord t;
  EXPECT_STREQ(t.WriteRecord("TacsTakeoffRecord", 0).CStr(), "");
  ASSERT_EQ(ReadSnippet(t, "<TacsTakeoffRecord/>", "TacsTakeoffRecord"), "");
  EXPECT_TRUE(t.useWEP.IsTrue());
  EXPECT_FALSE(t.liftTail.IsSet());
  EXPECT_EQ(t.minRunway_met, kUnsetDouble);
  EXPECT_STREQ(
      t.WriteRecord("TacsTakeoffRecord", 0).CStr(),
      R"(<TacsTakeoffRecord useWEP="y" flaps_frac="0" climbOutMinAGL_met="2" climbOutMinSpeed_frac="0.125" climbEffort="1"/>)");

  MaxAltitudeRecord m;
  m.maxAltitude_met = 4500;
  EXPECT_STREQ(m.WriteRecord("MaxAltitudeRecord", 0).CStr(),
               R"(<MaxAltitudeRecord MaxAltitude_met="4500"/>)");
}

TEST_F(APRecordsTest, ResetKeepsWhatTheClassDoesNotRead) {
  SpeedRecord s;
  s.read = true;
  s.weightWord = vavHeavyWt;
  s.weight_lbs = 2000;
  s.altitudeWord = vavHighAlt;
  s.sg = 1;
  s.ResetRecord(KdString("P."));
  EXPECT_TRUE(s.read);
  EXPECT_EQ(s.weightWord, vavHeavyWt);
  EXPECT_EQ(s.weight_lbs, 2000);
  EXPECT_EQ(s.altitudeWord, 0);
  EXPECT_EQ(s.sg, kUnsetDouble);

  MinSpeedRecord m;
  m.speedWord = vavFastSpeed;
  m.speed_met = 60;
  m.ResetRecord(KdString("P."));
  EXPECT_EQ(m.speedWord, vavFastSpeed);
  EXPECT_EQ(m.speed_met, 60);

  TacsTakeoffRecord t;
  t.liftTail = XmlTrue();
  t.ResetRecord(KdString("P."));
  EXPECT_TRUE(t.liftTail.IsTrue());
  EXPECT_TRUE(t.useWEP.IsTrue());
  EXPECT_EQ(t.climbOutMinAGL_met, 2.0);
}

TEST_F(APRecordsTest, FirstDifferenceNamesMembersInReadOrder) {
  SpeedRecord a;
  a.date = "2018/01/01 00:00:00.000Z";
  a.altitudeWord = vavLowAlt;
  a.speed_met = 40;
  a.srg = 1;
  SpeedRecord b = a;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "");
  b.date = "2018/01/01 00:00:00.000z";
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "");
  b.weightWord = vavHeavyWt;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "");
  EXPECT_STREQ(b.APFirstDifference(a).CStr(), "weightWord");
  b.srg = 2;
  b.speed_met = 41;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "speed_met");
  b.speed_met = 40;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "srg");
  b.altitudeWord = vavMidAlt;
  EXPECT_STREQ(b.FirstDifference(a).CStr(), "altitudeWord");

  AscentRecord c, d;
  d.roc_met = 1;
  EXPECT_STREQ(d.FirstDifference(c).CStr(), "roc_met");
  HeadingRecord h1, h2;
  h2.rot_deg = 1;
  EXPECT_STREQ(h2.FirstDifference(h1).CStr(), "rot_deg");
  PursuitRecord p1, p2;
  p2.verg = 1;
  EXPECT_STREQ(p2.FirstDifference(p1).CStr(), "verg");

  MaxSpeedRecord m1, m2;
  m2.speedWord = vavFastSpeed;
  m2.speed_met = 60;
  EXPECT_STREQ(m2.FirstDifference(m1).CStr(), "");
  m2.weightWord = vavLightWt;
  EXPECT_STREQ(m2.FirstDifference(m1).CStr(), "weightWord");
  m1.weightWord = vavLightWt;
  m2.maxSpeed_met = 50;
  EXPECT_STREQ(m2.FirstDifference(m1).CStr(), "maxSpeed_met");

  DiveSpeedRecord d1, d2;
  d2.oob = XmlFalse();
  EXPECT_STREQ(d2.FirstDifference(d1).CStr(), "oob");

  TacsTakeoffRecord t1, t2;
  t2.liftTail = XmlTrue();
  t2.altitudeWord = vavHighAlt;
  EXPECT_STREQ(t2.FirstDifference(t1).CStr(), "");
  t2.useWEP = XmlFalse();
  EXPECT_STREQ(t2.FirstDifference(t1).CStr(), "useWEP");

  MaxAltitudeRecord x1, x2;
  x1.maxAltitude_met = 4500;
  x2.maxAltitude_met = 4500.0001;
  EXPECT_STREQ(x2.FirstDifference(x1).CStr(), "");
  x2.maxAltitude_met = 4600;
  EXPECT_STREQ(x2.FirstDifference(x1).CStr(), "maxAltitude_met");

  GlideSlopeRecord g1, g2;
  g2.lead_met = 5;
  EXPECT_STREQ(g2.FirstDifference(g1).CStr(), "lead_met");
  g2.ag = 5;
  EXPECT_STREQ(g2.FirstDifference(g1).CStr(), "ag");

  RollRateRecord r1, r2;
  r2.rollRate075_deg = 3;
  EXPECT_STREQ(r2.FirstDifference(r1).CStr(), "rollRate075_deg");
  TurnRadiusRecord u1, u2;
  u2.rot90_deg = 3;
  EXPECT_STREQ(u2.FirstDifference(u1).CStr(), "rot90_deg");
  Stagger3Record s1, s2;
  s2.thetaRate_deg = 3;
  EXPECT_STREQ(s2.FirstDifference(s1).CStr(), "thetaRate_deg");
}

TEST_F(APRecordsTest, MemberNamesOfAttributes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Date", "date"},
      {"Altitude", "altitudeWord"},
      {"Speed", "speedWord"},
      {"Weight", "weightWord"},
      {"Alt_met", "alt_met"},
      {"Weight_lbs", "weight_lbs"},
      {"SRG", "srg"},
      {"ROC_met", "roc_met"},
      {"ROT_deg", "rot_deg"},
      {"OOB", "oob"},
      {"MaxSpeed_met", "maxSpeed_met"},
      {"RollRate025_deg", "rollRate025_deg"},
      {"useWEP", "useWEP"},
      {"thetaRate_deg", "thetaRate_deg"},
      {"bestTAS_met", "bestTAS_met"},
  };
  for (const auto& [attribute, member] : cases)
    EXPECT_STREQ(APMemberName(KdString(attribute)).CStr(), member);
}

}  // namespace
