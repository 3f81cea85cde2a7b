/*
 * Scores the measured series of flown drones and keeps each flown experiment so that a search can
 * find it again by its set of levels. A search offers a level set to TryBetterX or TryCollectX,
 * which check its range and look it up before RunExperiment flies it. The list trainer then stores
 * the X with its drone and score, and a hash table maps the level set to the index in that list.
 * List, hash table and search bounds belong together and are emptied together before a new search.
 * Several base class methods only raise an exception, so a derived trainer has to supply them
 * before the search can call them.
 */
#include "simlib/ai/trainers/TrainerBase.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

// The empty range is inverted, so the first WidenBounds call replaces both ends whatever its
// values are, and a loop from low to high runs zero times.
constexpr int32_t kEmptyLow = std::numeric_limits<int32_t>::max();
constexpr int32_t kEmptyHigh = -std::numeric_limits<int32_t>::max();

// The columns of the series score table.
enum ScoreColumn { kSpeedColumn, kHdgColumn, kAltColumn, kPitchColumn, kRollColumn };

// Turns the final state of a series into a penalty, where 0 is converged and lower is better. The
// states start from widely spaced base values, and smaller terms rank runs that ended in the same
// state.
int32_t SeriesScore(ScoreColumn column, const SegmentView& s, bool countUnfinished, bool countTimeOut,
                    const char* message = nullptr) {
  // The order must follow ScoreColumn, whose value is the index into this array.
  static const char* const kMessages[] = {"invalid ssd.segState", "invalid hdgData state",
                                          "invalid asd.segState", "invalid pitchData state",
                                          "invalid rollData state"};
  const double steps = s.samples / 16;
  const double amplitude = s.hasAmplitude ? s.lastAmplitude : 0.0;
  // The pitch series weighs its swings from the third on, squared.
  const double swing = column == kPitchColumn ? s.maxAmplitude * s.maxAmplitude : amplitude;
  switch (s.state) {
    case kSegConverged:
      return 0;
    case kSegNotComplete:
      return countUnfinished ? 900000 : 0;
    case kSegTimeOut:
      return countTimeOut ? 800000 : 0;
    case kSegOobHigh:
    case kSegOobLow:
      // A run that stayed within bounds longer scores a little lower: 320 samples give 20 steps
      // and a score of 699980.
      return static_cast<int32_t>(700000 - steps);
    case kSegStalled:
      switch (column) {
        case kSpeedColumn:
          return static_cast<int32_t>(600000 - steps);
        case kAltColumn:
          // A stalled altitude series is ranked by the height gained, not by its length: from 1000
          // to 1500 it scores 600000 - 50 = 599950.
          return static_cast<int32_t>(600000 - (s.lastValue - s.firstValue) / 10);
        default:
          return static_cast<int32_t>(600000 - steps + amplitude);
      }
    case kSegDiverged:
      // Swings work against the credit for length. A pitch series of 160 samples with a largest
      // amplitude of 6 scores 500000 - 10 + 36 = 500026.
      return static_cast<int32_t>(500000 - steps + swing);
    case kSegOscillated:
      return static_cast<int32_t>(400000 - steps + swing);
    case kSegMissed:
      return 300000;
    case kSegDroneFailed:
      // For speed and roll a failed drone is not a scorable state and ends in the exception below.
      if (column != kSpeedColumn && column != kRollColumn) return 999999;
      break;
    default:
      break;
  }
  MissionLog().Exception(message ? message : kMessages[column]);
}

}  // namespace

XId MakeXId(int32_t level0, int32_t level1, int32_t level2) {
  XId id{};
  id[0] = level0;
  id[1] = level1;
  id[2] = level2;
  return id;
}

double XIdDistance(const XId& a, const XId& b) {
  double sum = 0;
  for (int k = 0; k < kXIdWords; ++k) {
    // The first operand is converted before the subtraction, so widely separated levels cannot
    // overflow an integer. Levels (1, 2) and (4, 6), equal elsewhere, are 5 apart.
    const double d = static_cast<double>(a[k]) - b[k];
    sum += d * d;
  }
  return std::sqrt(sum);
}

// ---- AP_Variable

double AP_Variable::ValueAt(int32_t level) const {
  // Levels are steps of multiplication around the base. With base 2, an up factor of 1.5 and a
  // down factor of 0.5, level 2 is 4.5 and level -2 is 0.5. A base of 0 cannot be scaled, so
  // positive levels use the powers of the up factor themselves and negative ones stay at 0.
  if (level == 0) return base;
  if (level > 0) return base == 0 ? IntPower(upFactor, level) : base * IntPower(upFactor, level);
  return base == 0 ? 0.0 : base * IntPower(downFactor, -level);
}

// Both limits are included, and a NaN is out of limits because its comparisons are false.
bool AP_Variable::InLimits(double value) const { return minimum <= value && value <= maximum; }

bool AP_Variable::LevelInRange(int32_t level) const { return InLimits(ValueAt(level)); }

// ---- AP_TrainerBase: bookkeeping

AP_TrainerBase::AP_TrainerBase(const KdString& name, const KdString& type, const FlightModel* model,
                               PatternDroneSource* source)
    : trainerName(name), aircraftType(type), flightModel(model), patternSource(source) {
  lowLevel.fill(kEmptyLow);
  highLevel.fill(kEmptyHigh);
}

AP_TrainerBase::~AP_TrainerBase() = default;

// Clears the counters and bounds but leaves the hash table alone; a trainer that stores Xs has to
// empty its list and table as well.
void AP_TrainerBase::ResetSearchBounds() {
  totalDroneSteps = 0;
  timeOutCount = 0;
  xsRun = 0;
  lowLevel.fill(kEmptyLow);
  highLevel.fill(kEmptyHigh);
}

void AP_TrainerBase::ResetBuckets() { buckets_.assign(kXBuckets, {}); }

KdString AP_TrainerBase::Message(const char* rest) const { return trainerName + "(" + aircraftType + rest; }

void AP_TrainerBase::ErrorLine(const KdString& text) const { MissionLog().Error(text); }

// The first series with a penalty decides, and the millions tell which one it was: a speed series
// scored 599980 comes out as 91599980. A dive is judged by pitch alone, without counting
// unfinished or timed-out series. 0 means that no checked series was penalised.
int32_t AP_TrainerBase::ScoreDroneFailure(const TrainerDrone& drone) {
  const SegmentView pitch = drone.Segment(kSeriesPitch, 0);
  if (drone.conditions.IsDive()) {
    const int32_t r = ScorePitchData(pitch, false, false);
    return r != 0 ? 90000000 + r : 0;
  }
  if (int32_t r = ScoreSpeedData(drone.Segment(kSeriesSpeed, 0), false, true)) return 91000000 + r;
  if (int32_t r = ScoreAltData(drone.Segment(kSeriesAlt, 0), true, true)) return 92000000 + r;
  if (int32_t r = ScorePitchData(pitch, true, true)) return 93000000 + r;
  return 0;
}

int32_t AP_TrainerBase::ScoreSpeedData(const SegmentView& s, bool unfinished, bool timeOut) {
  return SeriesScore(kSpeedColumn, s, unfinished, timeOut);
}
int32_t AP_TrainerBase::ScoreHdgData(const SegmentView& s, bool unfinished, bool timeOut) {
  return SeriesScore(kHdgColumn, s, unfinished, timeOut);
}
int32_t AP_TrainerBase::ScoreAltData(const SegmentView& s, bool unfinished, bool timeOut) {
  return SeriesScore(kAltColumn, s, unfinished, timeOut);
}
int32_t AP_TrainerBase::ScorePitchData(const SegmentView& s, bool unfinished, bool timeOut) {
  return SeriesScore(kPitchColumn, s, unfinished, timeOut);
}
int32_t AP_TrainerBase::ScoreRollData(const SegmentView& s, bool unfinished, bool timeOut) {
  return SeriesScore(kRollColumn, s, unfinished, timeOut);
}

// Uses the roll rules for a series of the trainer's own, so the last amplitude counts unsquared.
// The caller's message replaces the roll text if the state cannot be scored.
int32_t AP_TrainerBase::ScoreOwnSeries(const SegmentView& s, bool countUnfinished, bool countTimeOut,
                                       const char* message) {
  return SeriesScore(kRollColumn, s, countUnfinished, countTimeOut, message);
}

TrainerX* AP_TrainerBase::GetX(int32_t) { return nullptr; }

void AP_TrainerBase::DeallocateXs() { MissionLog().Exception("AP_TrainerBase::DeallocateXs s/n/b called"); }

int32_t AP_TrainerBase::GetXScore(int32_t) { return kScoreNone; }

int32_t AP_TrainerBase::BestScoreOf(const std::vector<int32_t>& indices) {
  int32_t best = kScoreNone;
  for (int32_t i : indices)
    if (const TrainerX* x = GetX(i); x && x->score < best) best = x->score;
  return best;
}

// The threshold is the product of `a` and `b` and is itself excluded: 1000 and 1.2 select scores
// below 1200. Matches are appended, so earlier entries of `out` remain.
void AP_TrainerBase::SelectBelow(const std::vector<int32_t>& indices, std::vector<int32_t>& out, double a,
                                 double b) {
  for (int32_t i : indices)
    if (const TrainerX* x = GetX(i); x && x->score < a * b) out.push_back(i);
}

// False covers three cases: out of range, already flown, or flown now without beating `best`. A
// tie keeps the earlier result.
bool AP_TrainerBase::TryBetterX(const XId& id, AP_InitialConditions& conditions, XResult& best) {
  if (!XInRange(id) || FindX(id) != -1) return false;
  const int32_t index = RunExperiment(id, conditions);
  if (GetXScore(index) >= best.score) return false;
  if (const TrainerX* x = GetX(index)) best = x->Result();
  return true;
}

bool AP_TrainerBase::TryCollectX(const XId& id, AP_InitialConditions& conditions, std::vector<int32_t>& out) {
  if (!XInRange(id) || FindX(id) != -1) return false;
  const int32_t index = RunExperiment(id, conditions);
  const TrainerX* x = GetX(index);
  // Unlike the strict comparison in TryBetterX, a score equal to the edge is still collected.
  if (!x || x->score > kScoreEdge) return false;
  out.push_back(index);
  return true;
}

void AP_TrainerBase::CoarsePlans(std::vector<SearchPlan>& plans) {
  plans.push_back({4, 4, 0, 2});
  plans.push_back({4, 2, 0, 2});
  plans.push_back({8, 4, 0, 2});
  plans.push_back({8, 2, 0, 2});
}

void AP_TrainerBase::FinePlans(std::vector<SearchPlan>& plans) { plans.push_back({2, 2, 0, 2}); }

void AP_TrainerBase::UpdateVavData(const XResult&, const AP_InitialConditions&) {
  MissionLog().Exception("AP_TrainerBase::UpdateVavData s/n/b called");
}

bool AP_TrainerBase::XInRange(const XId& id) {
  // Just the first four words of the id are tested against variables; the later ones pass
  // unchecked.
  for (int k = 0; k < 4; ++k)
    if (!variables[k].LevelInRange(id[k])) return false;
  return true;
}

// Unsigned arithmetic makes the overflow wrap in a defined way, and the result may come out
// negative. Null or empty text gives the start value 5381; "a" gives 5381 * 33 + 97 = 177670.
int32_t AP_TrainerBase::HashText(const char* text) {
  uint32_t h = 5381;
  for (const char* c = text; c && *c; ++c) h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(*c));
  return static_cast<int32_t>(h);
}

int32_t AP_TrainerBase::HashXID(const XId& id) {
  uint32_t h = 5381;
  for (int32_t word : id) h = h * 33 + static_cast<uint32_t>(word);
  // Negative levels have become large unsigned words by now, so the remainder is a valid bucket
  // number. An empty table returns 0 to avoid a remainder by zero.
  return buckets_.empty() ? 0 : static_cast<int32_t>(h % buckets_.size());
}

int32_t AP_TrainerBase::FindX(const XId& id) {
  if (buckets_.empty()) return -1;
  for (int32_t i : buckets_[HashXID(id)])
    if (const TrainerX* x = GetX(i); x && x->id == id) return i;
  return -1;
}

// The X must already be in the list with its final id, because the table stores only the index. A
// second X with the same id raises an exception; otherwise the new length of the bucket is
// returned, or 0 for an unknown index.
int32_t AP_TrainerBase::AddXToTable(int32_t index) {
  const TrainerX* x = GetX(index);
  if (!x) return 0;
  // The table is made on first use, so a trainer never looks up an X without one.
  if (buckets_.empty()) ResetBuckets();
  std::vector<int32_t>& bucket = buckets_[HashXID(x->id)];
  for (int32_t i : bucket)
    if (const TrainerX* other = GetX(i); other && other->id == x->id)
      MissionLog().Exception("newEx.ID already exists");
  bucket.push_back(index);
  return static_cast<int32_t>(bucket.size());
}

int32_t AP_TrainerBase::RunExperiment(const XId&, AP_InitialConditions&) {
  MissionLog().Exception("AP_TrainerBase::RunExperiment s/n/b called");
}

void AP_TrainerBase::PrintResult(int32_t, const AP_InitialConditions&, const char*) {
  MissionLog().Exception("AP_TrainerBase::PrintResult s/n/b called");
}

const TrainerX* AP_TrainerBase::XWithId(const XId& id) {
  const int32_t i = FindX(id);
  return i == -1 ? nullptr : GetX(i);
}

int32_t AP_TrainerBase::RunUnlessFlown(const XId& id, AP_InitialConditions& conditions, bool& flown) {
  const int32_t found = FindX(id);
  // `flown` comes back true when this call flies the experiment, and false when an earlier one is
  // returned. The range is not checked here.
  flown = found == -1;
  return flown ? RunExperiment(id, conditions) : found;
}

// Bounds only grow: -2 to 3 followed by 0 to 5 leaves -2 to 5.
void AP_TrainerBase::WidenBounds(int level, int32_t low, int32_t high) {
  lowLevel[level] = std::min(lowLevel[level], low);
  highLevel[level] = std::max(highLevel[level], high);
}

XResult AP_TrainerBase::LowestInBounds(int levels) {
  XResult best;
  // With two levels the third word is held at 0, so the innermost loop runs once.
  const int32_t low2 = levels == 3 ? lowLevel[2] : 0, high2 = levels == 3 ? highLevel[2] : 0;
  for (int32_t i = lowLevel[0]; i <= highLevel[0] && lowLevel[0] != kEmptyLow; ++i)
    for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j)
      for (int32_t k = low2; k <= high2; ++k)
        if (const TrainerX* x = XWithId(MakeXId(i, j, k)); x && x->score < best.score) best = x->Result();
  return best;
}

void AP_TrainerBase::AppendXColumns(KdString& row, int32_t index) {
  const TrainerX* x = GetX(index);
  // Counts upwards until GetX returns null, which relies on indices that start at 0 without gaps.
  int32_t count = 0;
  while (GetX(count)) ++count;
  AppendTabField(row, "%d", index);
  AppendTabField(row, "%d", x && x->drone ? x->drone->totalSteps : 0);
  AppendTabField(row, "%d", count);
  AppendTabField(row, "%d", static_cast<int32_t>(totalDroneSteps));
  const XId id = x ? x->id : XId{};
  row += "\t";
  row += XIdText(id);
}

// ---- AP_XListTrainer

AP_XListTrainer::~AP_XListTrainer() = default;

// The pointer leads into the list and ends with its contents, so anything that outlives a search
// step should hold the index.
TrainerX* AP_XListTrainer::GetX(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(xs_.size()) ? &xs_[index] : nullptr;
}

// The buckets hold indices into the list, so clearing one without the other would let FindX return
// the wrong X.
void AP_XListTrainer::DeallocateXs() {
  xs_.clear();
  ResetBuckets();
  ResetSearchBounds();
}

std::unique_ptr<TrainerDrone> AP_XListTrainer::DroneFor(const AP_InitialConditions& conditions) {
  TrainerDrone* pattern =
      patternSource
          ? patternSource->PatternDrone(conditions.altitudeWord, conditions.speedWord, conditions.weightWord)
          : nullptr;
  return MakeDrone(conditions, pattern);
}

// The entry is appended first, which fixes its index, and is filled in through that index after
// the flight. It enters the hash table last. The levels have to be loaded before RunTest, as the
// drone flies with them.
int32_t AP_XListTrainer::RunExperiment(const XId& id, AP_InitialConditions& conditions) {
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  LoadLevels(*drone, id);
  drone->RunTest();
  const int32_t score = ScoreX(*drone, id);
  totalDroneSteps += drone->totalSteps;
  xs_[index].score = score;
  xs_[index].drone = std::move(drone);
  AddXToTable(index);
  return index;
}

// Flies the drone without loading levels. The X keeps kScoreNone and stays out of the hash table,
// so the all-zero id can still be flown as a real experiment without counting as a duplicate.
int32_t AP_XListTrainer::FlyUnsearched(AP_InitialConditions& conditions) {
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{XId{}, kScoreNone, index, nullptr});
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  drone->RunTest();
  totalDroneSteps += drone->totalSteps;
  xs_[index].drone = std::move(drone);
  return index;
}

}  // namespace vrt
