// The trainer framework: tunable variables moved by integer levels, the experiment records (Xs)
// with their hash table, the score scale and the series scores, the grid searches over two and
// three levels, the band drivers that train one band or all bands of the autopilot file, and the
// search tables. Every trainer derives from AP_TrainerBase (usually through AP_XListTrainer, which
// keeps the Xs and flies them) and adds its drone, its score and its .vav record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simlib/ai/trainers/InitialConditions.h"
#include "simlib/ai/trainers/TrainerDrone.h"
#include "simlib/core/KdString.h"

namespace vrt {

class FlightModel;

// Score scale: lower is better.
inline constexpr int32_t kScoreEdge = 1000000;
inline constexpr int32_t kScoreAbort = 99999999;
inline constexpr int32_t kScoreNone = 536870911;
inline constexpr int kXIdWords = 10;
inline constexpr int kXBuckets = 4096;

using XId = std::array<int32_t, kXIdWords>;

XId MakeXId(int32_t level0, int32_t level1, int32_t level2 = 0);
// The square root of the summed squared word differences.
double XIdDistance(const XId& a, const XId& b);

// A copy of an X without its drone. The empty result has an all-zero id, no score and index -1.
struct XResult {
  XId id{};
  int32_t score = kScoreNone;
  int32_t index = -1;
  bool HasX() const { return index != -1; }
};

// One experiment: its levels, its score and the drone that flew it.
struct TrainerX {
  XId id{};
  int32_t score = kScoreNone;
  int32_t index = -1;
  std::unique_ptr<TrainerDrone> drone;
  XResult Result() const { return XResult{id, score, index}; }
};

// One tunable value that moves geometrically by integer levels.
class AP_Variable {
 public:
  virtual ~AP_Variable() = default;
  virtual bool LevelInRange(int32_t level) const;
  virtual bool InLimits(double value) const;
  virtual double ValueAt(int32_t level) const;

  double base = 0;
  double upFactor = 1.0;
  double downFactor = 1.0;
  double maximum = 3.4028234663852886e38;
  double minimum = -3.4028234663852886e38;
};

// (width, step, passes, spare word or box mode).
struct SearchPlan {
  int32_t width = 0, step = 0, passes = 0, mode = 0;
};

// The source of the settled drones that experiments start from (the air-launch trainer).
class PatternDroneSource {
 public:
  virtual ~PatternDroneSource() = default;
  // The pattern drone of a band and weight, or null when there is none.
  virtual TrainerDrone* PatternDrone(int32_t altitudeWord, int32_t speedWord, int32_t weightWord) = 0;
};

class AP_TrainerBase {
 public:
  AP_TrainerBase(const KdString& trainerName, const KdString& aircraftType, const FlightModel* flightModel,
                 PatternDroneSource* patternSource);
  virtual ~AP_TrainerBase();
  AP_TrainerBase(const AP_TrainerBase&) = delete;
  AP_TrainerBase& operator=(const AP_TrainerBase&) = delete;

  // ---- Bookkeeping and scores.
  virtual void ResetSearchBounds();
  virtual int32_t ScoreDroneFailure(const TrainerDrone& drone);
  virtual int32_t ScoreSpeedData(const SegmentView& s, bool countUnfinished, bool countTimeOut);
  virtual int32_t ScoreHdgData(const SegmentView& s, bool countUnfinished, bool countTimeOut);
  virtual int32_t ScoreAltData(const SegmentView& s, bool countUnfinished, bool countTimeOut);
  virtual int32_t ScorePitchData(const SegmentView& s, bool countUnfinished, bool countTimeOut);
  virtual int32_t ScoreRollData(const SegmentView& s, bool countUnfinished, bool countTimeOut);
  // Base: null. A trainer gives element `index` of its X list.
  virtual TrainerX* GetX(int32_t index);
  // Base: fatal. A trainer deletes its Xs and drones and rebuilds the hash table.
  virtual void DeallocateXs();
  virtual int32_t GetXScore(int32_t index);
  virtual int32_t BestScoreOf(const std::vector<int32_t>& indices);
  virtual void SelectBelow(const std::vector<int32_t>& indices, std::vector<int32_t>& out, double a,
                           double b);
  virtual bool TryBetterX(const XId& id, AP_InitialConditions& conditions, XResult& best);
  virtual bool TryCollectX(const XId& id, AP_InitialConditions& conditions, std::vector<int32_t>& out);
  virtual void CoarsePlans(std::vector<SearchPlan>& plans);
  virtual void FinePlans(std::vector<SearchPlan>& plans);

  // ---- Two-level searches.
  virtual void SearchNeighbourhood(AP_InitialConditions& conditions, XResult& best, int32_t radius,
                                   const XId& centre);
  virtual void SearchBox(const XId& centre, AP_InitialConditions& conditions, int32_t width0, int32_t width1,
                         int32_t step, int32_t mode, const XId& reference, XResult& best);
  virtual void SearchIterated(const XId& centre, AP_InitialConditions& conditions, int32_t width0,
                              int32_t width1, int32_t step, int32_t passes, int32_t mode,
                              const XId& reference, XResult& best);
  virtual void SearchByPlans(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                             XResult& best);
  virtual void SearchLocal(const XId& centre, AP_InitialConditions& conditions, int32_t mode, XResult& best);
  virtual void PrintSearchTable(int32_t index, const AP_InitialConditions& conditions, const char* label);

  // ---- Band drivers over the two-level searches.
  virtual bool RunFirst(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                        int32_t tableMode, int32_t searchMode, XResult& best);
  virtual bool RunAgain(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                        const XId& centre, int32_t tableMode, int32_t searchMode, XResult& best, bool reuse);
  virtual void RunAllBands(bool diveBands, int32_t tableMode, int32_t firstMode, int32_t bandMode,
                           int32_t diveMode);

  // ---- Three-level searches and their drivers.
  virtual void SearchBox3(AP_InitialConditions& conditions, XResult& best, int32_t width0, int32_t width1,
                          int32_t width2, int32_t step, int32_t mode, const XId& centre, int32_t penaltyType);
  virtual void PrintSearchTable3(const AP_InitialConditions& conditions, const char* label);
  virtual void SearchIterated3(const XId& centre, AP_InitialConditions& conditions, int32_t width0,
                               int32_t width1, int32_t width2, int32_t step, int32_t passes, int32_t mode,
                               int32_t penaltyType, XResult& best);
  virtual void SearchNeighbourhood3ByLevels(const XId& centre, AP_InitialConditions& conditions,
                                            int32_t penaltyType, int32_t mode, XResult& best);
  virtual void SearchByPlans3(const XId& centre, AP_InitialConditions& conditions, int32_t penaltyType,
                              int32_t mode, XResult& best);
  virtual bool RunFirst3(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                         int32_t mode, int32_t tableMode, XResult& best);
  virtual bool RunAgain3(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                         const XId& centre, int32_t mode, int32_t tableMode, XResult& best);
  virtual void RunAllBands3(bool diveBands, int32_t mode, int32_t tableMode);

  // ---- The trainer's own parts.
  // Base: fatal. A trainer writes the variables at best's levels into its .vav record.
  virtual void UpdateVavData(const XResult& best, const AP_InitialConditions& conditions);
  virtual bool XInRange(const XId& id);
  virtual int32_t HashText(const char* text);
  virtual int32_t HashXID(const XId& id);
  virtual int32_t FindX(const XId& id);
  // Enters X `index` in its bucket (fatal when its id is there already); the bucket's new length.
  virtual int32_t AddXToTable(int32_t index);
  // Base: fatal, -1. A trainer flies the X and gives its index.
  virtual int32_t RunExperiment(const XId& id, AP_InitialConditions& conditions);
  // Base: fatal. A trainer writes one result row (-1: without X values).
  virtual void PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label);

  // The three-level search plans of a mode; none for an unknown mode.
  static std::vector<SearchPlan> Plans3(int32_t mode);

  KdString trainerName;
  KdString aircraftType;
  const FlightModel* flightModel = nullptr;
  PatternDroneSource* patternSource = nullptr;
  std::array<AP_Variable, 8> variables;
  int64_t totalDroneSteps = 0;
  int32_t timeOutCount = 0;
  int32_t xsRun = 0;
  int32_t timeOutPass = 0;
  int32_t timeOutPassLimit = 0;
  // Lowest and highest level reached for levels 0, 1, 2.
  std::array<int32_t, 3> lowLevel{}, highLevel{};

 protected:
  // Buckets of X indices; none until the first DeallocateXs.
  std::vector<std::vector<int32_t>> buckets_;
  void ResetBuckets();
  // The X with the id, when one was flown.
  const TrainerX* XWithId(const XId& id);
  // Runs the id unless an X has it; the X's index, and whether it was flown now.
  int32_t RunUnlessFlown(const XId& id, AP_InitialConditions& conditions, bool& flown);
  void WidenBounds(int level, int32_t low, int32_t high);
  // The start of a band after another: best and the counters emptied, the band's conditions.
  void StartBandAgain(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                      XResult& best);
  // After a failed time-out pass: with a pass limit, logs the time-out fraction and answers
  // whether a quarter or more of the Xs timed out (another pass follows); without one, true.
  bool AnotherTimeOutPass();
  // The score of a trainer's own series, scored as the bank series is, with its own message for a
  // state it cannot take.
  int32_t ScoreOwnSeries(const SegmentView& s, bool countUnfinished, bool countTimeOut, const char* message);
  // A search table's cell: the X's score, or "--" when the id was not flown.
  void AppendScoreCell(KdString& table, const XId& id);
  // The start of a three-level table: the conditions and the three variables' scales.
  KdString SearchTable3Head(const AP_InitialConditions& conditions);
  // The three-level table's blocks, one per level 0 that holds an X, each cell written by `cell`.
  void AppendLevelBlocks3(KdString& table, const std::function<void(KdString&, const XId&)>& cell);
  // Lowest score over the area inside the bounds (an equal score keeps the first).
  XResult LowestInBounds(int levels);
  // Result-row columns of a flown X: its index, its drone's steps, the X count, the trainer's
  // steps and its id words.
  void AppendXColumns(KdString& row, int32_t index);
  // Messages are the trainer name, "(", the aircraft type, then the rest.
  KdString Message(const char* rest) const;
  void ErrorLine(const KdString& rest) const;
  bool RunAgainFallBack(const AP_InitialConditions& previousConditions, const XResult& previousBest,
                        AP_InitialConditions& conditions, XResult& best);
};

// A trainer that keeps its Xs in its own list and flies each through a drone of its class.
class AP_XListTrainer : public AP_TrainerBase {
 public:
  using AP_TrainerBase::AP_TrainerBase;
  ~AP_XListTrainer() override;

  TrainerX* GetX(int32_t index) override;
  void DeallocateXs() override;
  // Appends the X, builds the drone from the band's pattern drone, loads the levels' values,
  // flies it, scores it, counts its steps and enters the X in the table.
  int32_t RunExperiment(const XId& id, AP_InitialConditions& conditions) override;

  const std::vector<TrainerX>& Xs() const { return xs_; }

 protected:
  // The trainer's drone for the conditions, started from the pattern (null: from its launch).
  virtual std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& conditions,
                                                  TrainerDrone* pattern) = 0;
  // Writes the variables' values at the id's levels into the drone's loop.
  virtual void LoadLevels(TrainerDrone& drone, const XId& id) = 0;
  // The X's score from its flown drone.
  virtual int32_t ScoreX(TrainerDrone& drone, const XId& id) = 0;

  // The trainer's drone for the conditions, from the band's pattern drone when there is one.
  std::unique_ptr<TrainerDrone> DroneFor(const AP_InitialConditions& conditions);
  // A measuring flight without a search: an X of ten zero words flown once from the band's
  // pattern drone; neither scored nor entered in the table. Its index.
  int32_t FlyUnsearched(AP_InitialConditions& conditions);

  std::vector<TrainerX> xs_;
};

}  // namespace vrt
