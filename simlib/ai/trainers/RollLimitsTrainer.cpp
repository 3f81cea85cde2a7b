#include "simlib/ai/trainers/RollLimitsTrainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kBankStep_deg = 2.5;
constexpr double kLastBank_deg = 90.01;  // 90 is the last bank tried
constexpr int32_t kLevelHold = 480;      // 30 s
constexpr int32_t kDiveHold = 160;       // 10 s

}  // namespace

DroneRollLimits::DroneRollLimits(const KdString& aircraftType, const AP_InitialConditions& conditions,
                                 double bank_deg, const DRONE* pattern)
    : DRONE(aircraftType, conditions, pattern), desiredBank_deg(bank_deg) {
  roll.tolerance = 10.0;
  roll.upperBound = 89.0;
  roll.lowerBound = -89.0;
  alt.tolerance = 1.0;
}

int DroneRollLimits::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(roll.Seg().state) || SegFailed(alt.Seg().state) || SegFailed(aileron.Seg().state))
    return kDroneStop;
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      Ap().rollLoop.SetDesiredRoll(desiredBank_deg);
      if (!IsDive()) Ap().altitude.SetDesiredAltitude(alt_met, 1.0, 0.0);
    }
    if (roll.Seg().state != kSegConverged) return kDroneGoOn;
    // A shallow bank must be met closely, a steep one within 2.5 degrees.
    const double tolerance = std::clamp(desiredBank_deg / 10.0, 1.0, 2.5);
    if (std::fabs(roll.Seg().last - desiredBank_deg) > tolerance) {
      roll.Seg().state = kSegMissed;
      return kDroneStop;
    }
    const int32_t hold = IsDive() ? kDiveHold : kLevelHold;
    holdCountdown = hold;
    stepLimit = hold + 1;
    EndSegment();
    return kDroneNextSegment;
  }
  if (holdCountdown-- <= 1) return kDroneFinished;
  return kDroneGoOn;
}

AP_RollLimitsTrainer::AP_RollLimitsTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                           PatternDroneSource* patterns)
    : AP_XListTrainer("RollLimits", aircraftType, flightModel, patterns) {}

KdString AP_RollLimitsTrainer::Header() {
  KdString h = KdString("\ttype\tRL") + AP_InitialConditions::LogHeader() + "\tdesRoll" +
               "\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\trg\trrg\t\t\tscore\tnote\tr.state\tr.dur";
  for (const char* s : {"1", "2"}) {
    for (const char* title : {".state", ".dur", ".nX", ".curr", ".max"}) h += KdString("\tr") + s + title;
    h += KdString("\ta") + s + ".min";
    for (const char* title : {".rudder", ".beta", ".elevator", ".pitch", ".aoa", ".ailerons", ".rot"})
      h += KdString("\t") + s + title;
  }
  return h + "\tpitchRate_local\tyawRate_local\trollRate_local";
}

std::unique_ptr<TrainerDrone> AP_RollLimitsTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                              TrainerDrone* pattern) {
  return std::make_unique<DroneRollLimits>(aircraftType, conditions, bank_deg_, PatternOf(pattern));
}

int32_t AP_RollLimitsTrainer::RunBankX(const XId& id, AP_InitialConditions& conditions, double bank_deg) {
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  bank_deg_ = bank_deg;
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  drone->RunTest();
  xs_[index].score = ScoreX(*drone, id);
  xs_[index].drone = std::move(drone);
  AddXToTable(index);
  return index;
}

int32_t AP_RollLimitsTrainer::ScoreRollLimits(const DroneRollLimits& d) {
  const int n = d.roll.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  const int k = n == 2 ? 1 : 2;
  const int32_t base = n == 2 ? 40000000 : 30000000;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, k), false, true)) return base + 1000000 + s;
  if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, k), false, true)) return base + 2000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesAileron, k), false, false)) return base + 3000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, k), true, true)) return base + 1000000 + s;
  // A test that stopped in the first manoeuvre without a failing series still did not hold.
  return n == 2 ? 49000000 : 0;
}

int32_t AP_RollLimitsTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreRollLimits(static_cast<DroneRollLimits&>(drone));
}

void AP_RollLimitsTrainer::TrainBand(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  int32_t c = 0;
  for (;;) {
    const double start = altitudeWord == vavHighAlt ? kBankStep_deg : 15.0;
    int32_t first = -1, held = -1, k = 0;
    for (double bank = start; bank < kLastBank_deg; bank += kBankStep_deg) {
      const int32_t index = RunBankX(XId{altitudeWord, speedWord, c, k}, conditions, bank);
      if (first < 0) first = index;
      ++c;
      ++k;
      if (xs_[index].score > 0) break;
      held = index;
    }
    if (held >= 0) {
      PrintResult(held, conditions, "best");
      MakeRecord(conditions, static_cast<const DroneRollLimits&>(*xs_[held].drone).desiredBank_deg);
      return;
    }
    if (!conditions.Relax()) {
      MissionLog().Error(KdString("AP_RollLimitsTrainer(") + aircraftType + "," +
                         VavAltWordToText(altitudeWord) + "," + VavSpeedWordToText(speedWord) + ")");
      PrintResult(first, conditions, "no result");
      return;
    }
    DeallocateXs();
    ++c;
  }
}

void AP_RollLimitsTrainer::Run(int32_t altitudeWord, int32_t speedWord) {
  WriteTrainingHeader(Header());
  if (altitudeWord != 0 && speedWord != 0) {
    TrainBand(altitudeWord, speedWord);
    return;
  }
  const double maxDive = flightModel->maxSafeDive_deg;
  const auto dives = [&](int32_t a) {
    for (auto [word, angle] : {std::pair{6, 45.0}, std::pair{5, 30.0}, std::pair{4, 15.0}})
      if (maxDive >= angle) TrainBand(a, word);
  };
  const auto levels = [&](int32_t a) {
    for (int32_t s : {3, 2, 1}) TrainBand(a, s);
  };
  levels(vavLowAlt);
  dives(vavMidAlt);
  levels(vavMidAlt);
  dives(vavHighAlt);
  levels(vavHighAlt);
  const_cast<FlightModel*>(flightModel)->BindRollLimitRecords();
}

void AP_RollLimitsTrainer::MakeRecord(const AP_InitialConditions& conditions, double limit_deg) {
  auto r = NewBandRecord<RollLimitRecord>(conditions);
  r->limit_deg = limit_deg;
  ReplaceAPRecord(flightModel->autopilotSettings->rollLimitRecords, r);
}

void AP_RollLimitsTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                       const char* label) {
  KdString row = "\t" + aircraftType + "\tRL" + conditions.LogRow();
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneRollLimits&>(*x->drone);
  const FlightData& f = d.Fd();
  AppendTabField(row, "%.2f", d.desiredBank_deg);
  row += "\t\t\t\t\t\t\t\t\t";
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  for (int s = 0; s < d.roll.SegmentCount(); ++s) {
    const DroneDataSegment& seg = d.roll.segments[s];
    AppendTabField(row, "%d", seg.state);
    AppendTabField(row, "%.4f", seg.steps * kWorldStep);
    if (s == 0) continue;
    AppendTabField(row, "%d", seg.nX);
    AppendTabField(row, "%.4f", d.roll.value);
    AppendTabField(row, "%.4f", seg.max);
    AppendTabField(row, "%.4f", d.alt.segments[s].min);
    for (double v : {Rudder_pct(f), f.beta_rad * kDegPerRad, Elevator_pct(f), d.Ap().pitch(), f.alpha_deg,
                     Aileron_pct(f), d.Ap().headingRate_world()})
      AppendTabField(row, "%.4f", v);
  }
  for (double v : {f.angRates_rad.x, f.angRates_rad.y, f.angRates_rad.z})
    AppendTabField(row, "%.4f", v * kDegPerRad);
  WriteTrainingLine(row);
}

void RunRollLimitsTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord) {
  AP_RollLimitsTrainer trainer(type, fm, patterns);
  trainer.Run(altitudeWord, speedWord);
}

void RunRollLimitsTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_RollLimitsTrainer trainer(type, fm, patterns);
  trainer.Run(0, 0);
}

}  // namespace vrt
