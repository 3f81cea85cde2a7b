/*
 * Checks how autopilot records are found, ranked and replaced by altitude, speed and weight band.
 * Small lists are built in a known order, and a numeric field of each record carries its position,
 * so a result can be checked by which record came back. Speed records go through FindAPRecord,
 * BandWordDistance and ReplaceAPRecord, while dive records have their own search with a fixed
 * fallback order. In a query, a band word of 0 stands for any band.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/AutopilotDocument.h"

using namespace vrt;

namespace {

// Fatal reports go to a log of the test's own.
class BandLookupTest : public LogFixture {};

// Altitude, speed and weight words, used both for a record's bands and for a query.
struct Band {
  int32_t a, s, w;
};

// A list of speed records of the given bands; each record's sg is its position.
XmlRecordList<SpeedRecord> ListOf(const std::vector<Band>& bands) {
  XmlRecordList<SpeedRecord> list;
  for (const Band& b : bands) {
    auto r = std::make_shared<SpeedRecord>();
    r->altitudeWord = b.a;
    r->speedWord = b.s;
    r->weightWord = b.w;
    // Taken before the push, so the first record gets 0.
    r->sg = static_cast<double>(list.size());
    list.push_back(r);
  }
  return list;
}

// Reads back the position stored in sg and turns a null result into -1, the value the case tables
// use for nothing found.
int Position(const SpeedRecord* r) { return r ? static_cast<int>(r->sg) : -1; }

struct FindCase {
  const char* what;
  std::vector<Band> list;
  Band query;
  bool exactOnly;
  int found;  // position in the list, -1 none
};

TEST_F(BandLookupTest, FindAPRecordTakesTheFirstMatchElseTheFirstNearest) {
  const Band lowSlow{vavLowAlt, vavSlowSpeed, 0}, lowFast{vavLowAlt, vavFastSpeed, 0},
      highSlow{vavHighAlt, vavSlowSpeed, 0}, lowMid{vavLowAlt, vavMidSpeed, 0},
      midFast{vavMidAlt, vavFastSpeed, 0};
  // Without an exact match the smallest distance wins, and on a tie the earlier record. For a
  // MidAlt, SlowSpeed query, LowAlt with SlowSpeed costs 4 and LowAlt with FastSpeed costs 4 + 4 =
  // 8. Reordering a list can therefore change the answer, as the second and third cases show.
  const FindCase cases[] = {
      {"empty list", {}, {vavMidAlt, vavSlowSpeed, 0}, false, -1},
      {"distances 4, 8, 4: the first of the nearest",
       {lowSlow, lowFast, highSlow},
       {vavMidAlt, vavSlowSpeed, 0},
       false,
       0},
      {"the same list in another order",
       {lowFast, highSlow, lowSlow},
       {vavMidAlt, vavSlowSpeed, 0},
       false,
       1},
      {"a wrong altitude costs more than a wrong speed",
       {lowMid, midFast},
       {vavMidAlt, vavMidSpeed, 0},
       false,
       1},
      {"exact only without a match", {lowMid, midFast}, {vavMidAlt, vavMidSpeed, 0}, true, -1},
      {"exact match wins over an earlier near one",
       {lowMid, midFast, {vavMidAlt, vavMidSpeed, 0}},
       {vavMidAlt, vavMidSpeed, 0},
       true,
       2},
      {"query weight 0 matches either class",
       {{vavLowAlt, vavSlowSpeed, vavHeavyWt}, {vavLowAlt, vavSlowSpeed, vavLightWt}},
       {vavLowAlt, vavSlowSpeed, 0},
       true,
       0},
      {"query word 0 matches any", {lowFast, highSlow}, {vavHighAlt, 0, 0}, true, 1},
      {"a record word 0 does not match a set query word",
       {{vavLowAlt, vavSlowSpeed, 0}},
       {vavLowAlt, vavSlowSpeed, vavLightWt},
       true,
       -1},
      {"but costs nothing in the distance",
       {{vavLowAlt, vavMidSpeed, vavHeavyWt}, {vavLowAlt, vavSlowSpeed, 0}},
       {vavLowAlt, vavSlowSpeed, vavLightWt},
       false,
       1},
      {"weight difference counts one",
       {{vavLowAlt, vavFastSpeed, vavLightWt}, {vavLowAlt, vavSlowSpeed, vavHeavyWt}},
       {vavLowAlt, vavSlowSpeed, vavLightWt},
       false,
       1},
      {"two speed bands away costs four, as one altitude band",
       {{vavMidAlt, vavSlowSpeed, 0}, {vavLowAlt, vavFastSpeed, 0}},
       {vavLowAlt, vavSlowSpeed, 0},
       false,
       0},
      {"three speed bands away costs more",
       {{vavMidAlt, vavSlowSpeed, 0}, {vavLowAlt, vavDive15Speed, 0}},
       {vavLowAlt, vavSlowSpeed, 0},
       false,
       0},
  };
  for (const FindCase& c : cases) {
    XmlRecordList<SpeedRecord> list = ListOf(c.list);
    EXPECT_EQ(Position(FindAPRecord(list, c.query.a, c.query.s, c.query.w, c.exactOnly)), c.found) << c.what;
  }
}

TEST_F(BandLookupTest, WordDistanceKnownAnswers) {
  SpeedRecord r;
  r.altitudeWord = vavLowAlt;
  r.speedWord = vavSlowSpeed;
  r.weightWord = vavHeavyWt;
  // The distance is four times the squared altitude difference plus the squared speed and weight
  // differences. Low to high is two bands, 4 * 2 * 2 = 16; slow to fast is also two, giving 4; the
  // weight classes differ by one.
  EXPECT_EQ(BandWordDistance(r, vavHighAlt, vavFastSpeed, vavLightWt), 16 + 4 + 1);
  EXPECT_EQ(BandWordDistance(r, vavMidAlt, 0, vavLightWt), 4 + 0 + 1);
  // Seven speed bands apart gives 7 * 7 = 49, and the query weight of 0 adds nothing.
  EXPECT_EQ(BandWordDistance(r, vavLowAlt, vavDive75Speed, 0), 49);
  r.altitudeWord = 0;
  // A record word of 0 is free of cost too, and the other two words match, so the distance is 0.
  EXPECT_EQ(BandWordDistance(r, vavHighAlt, vavSlowSpeed, vavHeavyWt), 0);
}

TEST_F(BandLookupTest, ReplaceAPRecordTakesOutEveryRecordOfTheBandAndAppends) {
  XmlRecordList<SpeedRecord> list = ListOf({{vavLowAlt, vavSlowSpeed, 0},
                                            {vavMidAlt, vavSlowSpeed, 0},
                                            {vavMidAlt, vavSlowSpeed, 0},
                                            {vavMidAlt, vavFastSpeed, 0},
                                            {vavHighAlt, vavSlowSpeed, 0}});
  // A second owner, taken before the list drops this record.
  std::shared_ptr<SpeedRecord> held = list[1];
  auto fresh = std::make_shared<SpeedRecord>();
  fresh->altitudeWord = vavMidAlt;
  fresh->speedWord = vavSlowSpeed;
  fresh->sg = 9;
  // The result is the index of the new record: two of the five are taken out, three remain, and
  // the new one lands at 3.
  EXPECT_EQ(ReplaceAPRecord(list, fresh), 3);
  std::vector<int> order;
  for (const auto& r : list) order.push_back(Position(r.get()));
  EXPECT_EQ(order, (std::vector<int>{0, 3, 4, 9}));
  // A record taken out lives on for whoever still holds it.
  EXPECT_EQ(held->sg, 1);

  // Speed and weight 0 replace the whole altitude band.
  auto band = std::make_shared<SpeedRecord>();
  band->altitudeWord = vavMidAlt;
  band->sg = 7;
  // Takes out position 3, the MidAlt record with FastSpeed, along with the record marked 9, then
  // appends at index 2.
  EXPECT_EQ(ReplaceAPRecord(list, band), 2);
  order.clear();
  for (const auto& r : list) order.push_back(Position(r.get()));
  EXPECT_EQ(order, (std::vector<int>{0, 4, 7}));

  // Three zeros match every record, so this empties the list.
  RemoveAPRecords(list, 0, 0, 0);
  EXPECT_TRUE(list.empty());
}

struct DiveCase {
  const char* what;
  std::vector<int32_t> words;  // altitude words of records at throttle 0, pitch 45
  int32_t asked;
  double pitch;
  bool exactOnly;
  int found;  // position, -1 none
};

TEST_F(BandLookupTest, FindDiveSpeedRecordFallsBackToTheNearestAltitudeBand) {
  // A low query falls back to middle, then high; a middle one to low, then high; a high one to
  // middle, then low. Within the fallback band the last record wins, unlike the first-wins rule of
  // FindAPRecord. Only altitude is flexible: a pitch of 45.0001 finds nothing even when exactOnly
  // is false.
  const DiveCase cases[] = {
      {"exact", {vavLowAlt, vavMidAlt, vavHighAlt}, vavMidAlt, 45, true, 1},
      {"low from middle", {vavMidAlt, vavHighAlt}, vavLowAlt, 45, false, 0},
      {"low from high when no middle", {vavHighAlt}, vavLowAlt, 45, false, 0},
      {"middle from high", {vavHighAlt}, vavMidAlt, 45, false, 0},
      {"middle prefers low", {vavHighAlt, vavLowAlt}, vavMidAlt, 45, false, 1},
      {"high from low", {vavLowAlt}, vavHighAlt, 45, false, 0},
      {"high prefers middle", {vavLowAlt, vavMidAlt}, vavHighAlt, 45, false, 1},
      {"the last seen of a band", {vavMidAlt, vavMidAlt}, vavLowAlt, 45, false, 1},
      {"exact only", {vavMidAlt}, vavLowAlt, 45, true, -1},
      {"pitch compared exactly", {vavLowAlt}, vavLowAlt, 45.0001, false, -1},
      {"empty", {}, vavLowAlt, 45, false, -1},
  };
  for (const DiveCase& c : cases) {
    AutopilotBase doc;
    for (size_t i = 0; i < c.words.size(); ++i) {
      auto r = std::make_shared<DiveSpeedRecord>();
      r->altitudeWord = c.words[i];
      r->throttles_pct = 0;
      r->pitch_deg = 45;
      r->diveSpeed_met = static_cast<double>(i);
      doc.diveSpeedRecords.push_back(r);
    }
    // A record of another throttle is never a candidate.
    auto other = std::make_shared<DiveSpeedRecord>();
    // It has the very altitude asked for and comes last, so a search that ignored the throttle
    // would return 99.
    other->altitudeWord = c.asked;
    other->throttles_pct = 50;
    other->pitch_deg = 45;
    other->diveSpeed_met = 99;
    doc.diveSpeedRecords.push_back(other);
    DiveSpeedRecord* r = doc.FindDiveSpeedRecord(c.asked, 0, c.pitch, c.exactOnly);
    EXPECT_EQ(r ? static_cast<int>(r->diveSpeed_met) : -1, c.found) << c.what;
  }
}

TEST_F(BandLookupTest, EnvelopeWeightsClear) {
  EnvelopeWeights w;
  // Filled with a nonzero value first, so the zeros checked below must come from Clear.
  for (double& x : w.weights) x = 0.5;
  w.Clear();
  for (double x : w.weights) EXPECT_EQ(x, 0);
}

}  // namespace
