// The log copy that saves and restores the mission log around a run of its own, and the sizing
// and clearing of the two-dimensional tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "simlib/core/Array2D.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/core/Storage.h"
#include "simlib/units/Array2DTable.h"

namespace {

// Uses LogFixture as it is, for tests that alter the mission log object itself. They end by
// clearing noMessageBoxes, since INIT leaves that switch alone and would not reset it.
class LogCopyTest : public LogFixture {};

TEST_F(LogCopyTest, CopyReinitialiseAndAssignBackRestoresEveryMember) {
  LOG& log = MissionLog();
  log.exceptionAction = LOG::kExit;
  log.messageBoxes = true;
  log.noMessageBoxes = true;
  log.beep = true;
  log.tempFolderPath = "C:\\scratch\\";
  const LOG before(log);

  // The copy must be taken before INIT, which overwrites the members it is to bring back.
  LOG saved(log);
  const std::string other = (Folder() / "other.log").string();
  log.INIT(true, false, LOG::kThrow, other.c_str(), true, false);
  log.noMessageBoxes = false;
  log.tempFolderPath = "elsewhere";
  log.Write("into the other file");
  // Assigning back also redirects the writing: the next line lands in the first file, and the
  // other file keeps exactly the one line written to it.
  log = saved;

  EXPECT_EQ(log.enabled, before.enabled);
  EXPECT_EQ(log.exceptionAction, LOG::kExit);
  EXPECT_EQ(log.messageBoxes, before.messageBoxes);
  EXPECT_STREQ(log.fileName.CStr(), before.fileName.CStr());
  EXPECT_STREQ(log.tempFolderPath.CStr(), "C:\\scratch\\");
  EXPECT_TRUE(log.noMessageBoxes);
  EXPECT_TRUE(log.beep);
  EXPECT_EQ(log.initialised, before.initialised);
  log.Write("back home");
  EXPECT_TRUE(Logged("back home"));
  EXPECT_EQ(ReadLines(other).size(), 1u);
  log.noMessageBoxes = false;
}

TEST_F(LogCopyTest, NoMessageBoxesKeepsTheLineAndShowsNoBox) {
  LOG& log = MissionLog();
  log.noMessageBoxes = false;
  log.TellUser("shown", "Title");
  log.noMessageBoxes = true;
  log.TellUser("written only", "Title");
  // Only the first call opened a box; the second left just its log line.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].first, "shown");
  EXPECT_TRUE(Logged("TellUser written only"));
  // Re-initialising leaves the switch as it was.
  log.INIT(false, true, LOG::kThrow, LogPath().c_str(), true, false);
  EXPECT_TRUE(log.noMessageBoxes);
  log.noMessageBoxes = false;
}

// Values run from 1 in storage order, so index i holds i + 1.
Array2D<double> Counted(int rows, int columns) {
  Array2D<double> a(rows, columns);
  for (int i = 0; i < rows * columns; ++i) a.Values()[i] = i + 1;
  return a;
}

TEST(Array2DSetSize, ShrinkingKeepsTheStorageAndItsValues) {
  Array2D<double> a = Counted(4, 4);
  const double* storage = a.Values().Data();
  a.SetSize(3, 3);
  EXPECT_EQ(a.Rows(), 3);
  EXPECT_EQ(a.Columns(), 3);
  EXPECT_EQ(a.Values().Size(), 9);
  EXPECT_EQ(a.Values().Capacity(), 16);
  EXPECT_EQ(a.Values().Data(), storage);
  // Read through Data() because the size is now 9: the seven values past it must survive in the
  // unused capacity.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.Values().Data()[i], i + 1) << i;
  // Read row by row with the new width.
  EXPECT_EQ(a.At(1, 0), 4);
  // Growing back within the storage allocates nothing.
  a.SetSize(4, 4);
  EXPECT_EQ(a.Values().Data(), storage);
  EXPECT_EQ(a.At(3, 3), 16);
}

TEST(Array2DSetSize, GrowingKeepsTheFirstValues) {
  Array2D<double> a = Counted(3, 3);
  EXPECT_EQ(a.Values().Capacity(), 9);
  a.SetSize(4, 4);
  EXPECT_EQ(a.Values().Size(), 16);
  EXPECT_GE(a.Values().Capacity(), 16);
  // Values keep their storage index, not their cell: 4 moves from row 1, column 0 to row 0, column
  // 3.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(a.Values()[i], i + 1) << i;
}

int g_frees = 0;
// malloc(0) may return null, which could pass for a failed allocation, so at least one byte is
// requested.
void* CountingAlloc(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }
void CountingFree(void* block) {
  ++g_frees;
  std::free(block);
}

TEST(Array2DTableClear, FreesEveryBlockAndKeepsTheShape) {
  SetHostAllocator(CountingAlloc, CountingFree);
  {
    // The inner scope destroys the table while the counting pair is still installed, so its blocks
    // are released by the function matching their allocation.
    Array2DTable table;
    table.SetSize(2, 2);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) table.Cell(r, c).SetSize(4, 4);
    g_frees = 0;
    table.Clear();
    // Four cell blocks plus the table's own block of cells.
    EXPECT_EQ(g_frees, 5);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Rows(), 2);
    EXPECT_EQ(table.Columns(), 2);
    g_frees = 0;
    table.Clear();
    EXPECT_EQ(g_frees, 0);
  }
  SetHostAllocator(nullptr, nullptr);
}

}  // namespace
