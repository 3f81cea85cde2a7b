/*
 * Checks how an AirRecordStore indexes .air bytes and how its pointer, copy and table readers
 * answer good, odd and broken records. Most tests build a file in memory with AirFileWriter, pass
 * it to the fixture's store through Index, then read records back by number. Indexing must come
 * first, since the readers answer from the indexed bytes. A refused read is checked twice where it
 * matters: by its result and by a destination left empty or unchanged.
 */
#include <gtest/gtest.h>

#include "AirFileWriter.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/AirRecords.h"

using namespace vrt;

namespace {

class AirRecordsTest : public LogFixture {
 protected:
  // Take moves the bytes out, so a writer is empty afterwards and can be indexed only once.
  bool Index(AirFileWriter& w) { return store.IndexAirRecords(w.Take(), "test.air"); }
  AirRecordStore store;
};

AirFileWriter::Bytes Filled(int n, uint8_t value) {
  return AirFileWriter::Bytes(static_cast<size_t>(n), value);
}

TEST_F(AirRecordsTest, EmptyFileGivesEmptyStore) {
  AirFileWriter w;
  EXPECT_TRUE(Index(w));
  uint8_t dest[4] = {9, 9, 9, 9};
  Air_tbldb_2F table(5);
  AirTable2D t2;
  EXPECT_EQ(store.GetAirRecordSize(0x1101), 0);
  EXPECT_EQ(store.GetAirRecord(0x1101, 0), nullptr);
  EXPECT_FALSE(store.CopyAirRecord(0x0316, dest, 4));
  EXPECT_FALSE(store.ReadAirTable(0x0517, table));
  EXPECT_FALSE(store.ReadAirTable2D(0x0511, t2));
  EXPECT_EQ(dest[0], 9);
}

// 0x15FF is the last number that is kept and 0x1600 the first that is skipped. Skipping is no
// error: Index still returns true and the entry after it is read.
TEST_F(AirRecordsTest, LaterEntryWinsAndHighNumbersAreSkipped) {
  AirFileWriter w;
  w.Record(0x0316, Filled(4, 1))
      .Record(0x1600, Filled(12, 7))
      .Record(0x0316, Filled(4, 2))
      .Record(0x15FF, Filled(3, 5));
  ASSERT_TRUE(Index(w));
  EXPECT_EQ(store.GetAirRecord(0x0316, 4)[0], 2);
  EXPECT_EQ(store.GetAirRecordSize(0x15FF), 3);
  EXPECT_EQ(store.GetAirRecordSize(0x1600), 0);
  EXPECT_EQ(store.GetAirRecordSize(-1), 0);
}

TEST_F(AirRecordsTest, CopyNeedsExactSizeAndPointerAMinimum) {
  AirFileWriter w;
  w.Record(0x0520, Filled(16, 3)).Record(0x1101, Filled(249, 4));
  ASSERT_TRUE(Index(w));
  uint8_t member[8] = {};
  EXPECT_FALSE(store.CopyAirRecord(0x0520, member, 8));
  EXPECT_EQ(member[0], 0);
  uint8_t whole[16] = {};
  EXPECT_TRUE(store.CopyAirRecord(0x0520, whole, 16));
  EXPECT_EQ(whole[15], 3);
  // The pointer reader takes its size as a minimum, so 249 bytes satisfy a request for 249 but not
  // one for 250.
  EXPECT_EQ(store.GetAirRecord(0x1101, 250), nullptr);
  EXPECT_NE(store.GetAirRecord(0x1101, 249), nullptr);
}

TEST_F(AirRecordsTest, TablesMustFitTheirDestination) {
  std::vector<std::pair<double, double>> twelve, five;
  for (int i = 0; i < 12; ++i) twelve.push_back({i, 2.0 * i});
  for (int i = 0; i < 5; ++i) five.push_back({i, -1.0 * i});
  AirFileWriter w;
  w.Table(0x0451, twelve).Table(0x0460, five);
  ASSERT_TRUE(Index(w));
  Air_tbldb_2F nine(9);
  EXPECT_FALSE(store.ReadAirTable(0x0451, nine));
  EXPECT_EQ(nine.count, 0);
  ASSERT_TRUE(store.ReadAirTable(0x0460, nine));
  EXPECT_EQ(nine.count, 5);
  EXPECT_DOUBLE_EQ(nine.points[4].x, 4.0);
  EXPECT_DOUBLE_EQ(nine.points[4].y, -4.0);
}

TEST_F(AirRecordsTest, LiftCurveWithIntegerFirstValueIsRepairedInTheStore) {
  AirFileWriter::Bytes d;
  AirFileWriter::PutInt32(d, 2);
  AirFileWriter::PutDouble(d, -3.14);
  // The first y, at byte 12 of the record, is the integer 87 followed by a zero word. Read as a
  // double those eight bytes are tiny but not zero, so the exact comparison with 0.0 proves the
  // repair.
  AirFileWriter::PutInt32(d, 87);
  AirFileWriter::PutInt32(d, 0);
  AirFileWriter::PutDouble(d, 3.14);
  AirFileWriter::PutDouble(d, 0.5);
  AirFileWriter w;
  w.Record(0x0404, d);
  ASSERT_TRUE(Index(w));
  for (int pass = 0; pass < 2; ++pass) {
    Air_tbldb_2F t(47);
    ASSERT_TRUE(store.ReadAirTable(0x0404, t));
    EXPECT_EQ(t.points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(t.points[1].y, 0.5);
  }
  // The repair is written back to the stored bytes. Twenty bytes cover the count (4), the first x
  // (8) and the first y (8).
  EXPECT_EQ(AirDouble(store.GetAirRecord(0x0404, 20) + 12), 0.0);
}

TEST_F(AirRecordsTest, TwoDimensionalTableCopiesOnlyTheColumnsInUse) {
  AirFileWriter w;
  w.Table2D(0x0511, 3, 2).Table2D(0x0512, 13, 14);
  ASSERT_TRUE(Index(w));
  AirTable2D t;
  ASSERT_TRUE(store.ReadAirTable2D(0x0511, t));
  EXPECT_EQ(t.rows, 3);
  EXPECT_EQ(t.columns, 2);
  EXPECT_EQ(t.cells[2][1], 21.0);
  // The file holds 22 in this cell, but with two columns in use it is not copied and keeps its 0.
  EXPECT_EQ(t.cells[2][2], 0.0);
  AirTable2D big;
  EXPECT_FALSE(store.ReadAirTable2D(0x0512, big));
  EXPECT_EQ(big.rows, 0);
}

// Entries of third-party files that do not fit are refused, keeping the records before them.
TEST_F(AirRecordsTest, MalformedEntriesAreRefused) {
  struct Case {
    const char* what;
    AirFileWriter file;
  };
  std::vector<Case> cases;
  {
    AirFileWriter w;
    w.Record(0x0316, Filled(4, 1)).Entry(0x0320, -8, Filled(8, 0));
    cases.push_back({"negative size", w});
  }
  {
    AirFileWriter w;
    w.Record(0x0316, Filled(4, 1)).Entry(0x0320, 100, Filled(10, 0));
    cases.push_back({"size past the end", w});
  }
  {
    AirFileWriter w;
    // Five bytes of an eight-byte header: the whole number 0x0320 and only the first byte of its
    // size.
    w.Record(0x0316, Filled(4, 1)).Raw({0x20, 0x03, 0, 0, 4});
    cases.push_back({"cut header", w});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Index(c.file));
    EXPECT_EQ(store.GetAirRecordSize(0x0316), 4);
    EXPECT_EQ(store.GetAirRecordSize(0x0320), 0);
  }
  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  // The good record takes 8 header bytes and 4 data bytes, so the bad entry starts at byte 12.
  EXPECT_NE(lines[0].find("ERROR AirFile: test.air entry at byte 12 (record 0320, size -8)"),
            std::string::npos);
}

TEST_F(AirRecordsTest, TableShorterThanItsCountIsRefused) {
  AirFileWriter::Bytes d;
  AirFileWriter::PutInt32(d, 5);
  AirFileWriter::PutDouble(d, 1.0);
  AirFileWriter::PutDouble(d, 2.0);
  AirFileWriter::Bytes neg;
  AirFileWriter::PutInt32(neg, -1);
  AirFileWriter w;
  // Five points need 4 + 5 * 16 = 84 bytes and the record has 20. The entry sizes themselves are
  // true, so indexing succeeds and the refusal is left to the table readers.
  w.Record(0x0517, d).Record(0x0518, neg).Record(0x0511, {2, 0, 0, 0, 2, 0, 0, 0, 1});
  ASSERT_TRUE(Index(w));
  Air_tbldb_2F t(5);
  EXPECT_FALSE(store.ReadAirTable(0x0517, t));
  EXPECT_FALSE(store.ReadAirTable(0x0518, t));
  AirTable2D t2;
  EXPECT_FALSE(store.ReadAirTable2D(0x0511, t2));
}

// A known-answer file written by hand, not by the test writer: record 0x0316 (790) of four
// bytes, then the table 0x0517 (1303) of one point (0.5, 2.0).
TEST_F(AirRecordsTest, KnownAnswerFile) {
  const uint8_t bytes[] = {0x16, 0x03, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x17, 0x05,
                           0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0xE0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40};
  ASSERT_TRUE(store.IndexAirRecords(std::vector<uint8_t>(std::begin(bytes), std::end(bytes))));
  EXPECT_EQ(AirInt32(store.GetAirRecord(0x0316, 4)), 0x5000);
  Air_tbldb_2F t(5);
  ASSERT_TRUE(store.ReadAirTable(0x0517, t));
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.points[0].x, 0.5);
  EXPECT_EQ(t.points[0].y, 2.0);
}

TEST_F(AirRecordsTest, UnitTableIsTheConstantOne) {
  Air_tbldb_2F t(5);
  SetUnitAirTable(t);
  EXPECT_EQ(t.count, 1);
  // Points beyond the count are set as well, not just the one in use.
  EXPECT_EQ(t.points[4].y, 1.0);
  EXPECT_EQ(InterpAirTable(t, 123.0), 1.0);
}

}  // namespace
