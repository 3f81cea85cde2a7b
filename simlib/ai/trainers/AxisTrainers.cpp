#include "simlib/ai/trainers/AxisTrainers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

int32_t Cube(int32_t n) { return n * n * n; }

// The row's band columns: "\t" type, "\t" trainer letter, the start-condition columns.
KdString RowStart(const KdString& type, const char* letter, const AP_InitialConditions& c) {
  return KdString("\t") + type + "\t" + letter + c.LogRow();
}

// The end of a row without an X: the label, or "no result" when it is empty.
void AppendNoX(KdString& row, const char* label) {
  row += "\t";
  row += label && *label ? label : "no result";
}

void AppendSegmentColumns(KdString& row, const SegmentView& s, bool current, double currentValue) {
  AppendTabField(row, "%d", s.state);
  AppendTabField(row, "%.4f", s.samples / 16.0);
  AppendTabField(row, "%d", s.turns);
  if (current) AppendTabField(row, "%.4f", currentValue);
  AppendTabField(row, "%.4f", s.minValue);
  AppendTabField(row, "%.4f", s.maxValue);
}

void SetGainVariable(AP_Variable& v, double base) {
  v.base = base;
  v.upFactor = std::numbers::sqrt2;
  v.downFactor = std::sqrt(0.5);
}

}  // namespace

// ---- Roll gains

AP_RollTrainer::AP_RollTrainer(const KdString& type, const FlightModel* model, PatternDroneSource* source)
    : AP_XListTrainer("Roll", type, model, source) {
  SetGainVariable(variables[0], -1.0);
  SetGainVariable(variables[1], 0.4);
  WriteHeader(Header());
}

KdString AP_RollTrainer::Header() {
  return KdString("\ttype\tR") + AP_InitialConditions::LogHeader() +
         "\tdesRoll\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\trg\trrg\t\t\tscore\tnote\tr.state\tr.dur\tr."
         "nX\tr.min"
         "\tr.max\tr1.state\tr1.dur\tr1.nX\tr1.curr\tr1.min\tr1.max\tr2.state\tr2.dur\tr2.nX\tr2.min\tr2.max";
}

void AP_RollTrainer::ChooseBanks(const AP_InitialConditions& c) {
  const bool gentle = c.speedWord == 1 || (c.altitudeWord == 3 && c.speedWord < 3);
  firstBank = gentle ? 20.0 / 3.0 : 10.0;
  secondBank = gentle ? 20.0 : 30.0;
}

double AP_RollTrainer::BankTolerance(double bank_deg) { return std::clamp(bank_deg / 10.0, 1.0, 2.5); }

int32_t AP_RollTrainer::RunExperiment(const XId& id, AP_InitialConditions& conditions) {
  ChooseBanks(conditions);
  return AP_XListTrainer::RunExperiment(id, conditions);
}

int32_t AP_RollTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  const int n = drone.SegmentCount(kSeriesRoll);
  if (n <= 1) return ScoreDroneFailure(drone);
  // The last segment flown decides the failure code: 4x million in segment 1, 3x in segment 2.
  const int k = n == 2 ? 1 : 2;
  const int32_t base = n == 2 ? 40000000 : 30000000;
  const SegmentView roll = drone.Segment(kSeriesRoll, k);
  if (int32_t s = ScoreRollData(roll, false, true)) return base + 1000000 + s;
  if (int32_t s = ScoreRollData(drone.Segment(kSeriesAileron, k), false, false)) return base + 2000000 + s;
  if (int32_t s = ScoreRollData(roll, true, true)) return base + 1000000 + s;
  if (n == 2) return 49000000;
  int32_t score = 0;
  for (int i = 0; i < n; ++i) {
    const SegmentView s = drone.Segment(kSeriesRoll, i);
    score += s.samples + Cube(s.turns);
    if (i == 0) continue;
    const double t = i == 1 ? firstBank : secondBank;
    score = static_cast<int32_t>(score + 100 * std::fabs((s.maxValue - s.minValue) / t));
    score = static_cast<int32_t>(score + 10 * (100 * std::fabs(s.lastValue - t) / BankTolerance(t)));
  }
  return score;
}

void AP_RollTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto record = std::make_shared<RollRecord>();
  FillBandRecord(*record, conditions);
  record->rg = variables[0].ValueAt(best.id[0]);
  record->rrg = variables[1].ValueAt(best.id[1]);
  ReplaceAPRecord(flightModel->autopilotSettings->rollRecords, record);
}

void AP_RollTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = RowStart(aircraftType, "R", conditions);
  AppendTabField(row, "%.2f", firstBank);
  const TrainerX* x = index < 0 ? nullptr : GetX(index);
  if (!x) {
    AppendNoX(row, label);
  } else {
    AppendXColumns(row, index);
    AppendTabField(row, "%.4f", variables[0].ValueAt(x->id[0]));
    AppendTabField(row, "%.4f", variables[1].ValueAt(x->id[1]));
    row += "\t\t";
    AppendTabField(row, "%d", x->score);
    row += "\t";
    row += label;
    if (const TrainerDrone* d = x->drone.get()) {
      for (int i = 0; i < d->SegmentCount(kSeriesRoll); ++i)
        AppendSegmentColumns(row, d->Segment(kSeriesRoll, i), i == 1, d->CurrentValue(kSeriesRoll));
    }
  }
  MissionLog().Write(row.CStr());
}

// ---- Pitch gains

AP_PitchTrainer::AP_PitchTrainer(const KdString& type, const FlightModel* model, PatternDroneSource* source)
    : AP_XListTrainer("Pitch", type, model, source) {
  SetGainVariable(variables[0], 0.13);
  SetGainVariable(variables[1], 0.1);
  WriteHeader(Header());
}

KdString AP_PitchTrainer::Header() {
  return KdString("\ttype\tP") + AP_InitialConditions::LogHeader() +
         "\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tpg\tprg\t\t\tscore\tnote\tp.state\tp.dur\tr.nX\tp."
         "min\tp.max"
         "\tp1.state\tp1.dur\tp1.nX\tp1.curr\tp1.min\tp1.max\taoa.min\taoa.max\tp2.state\tp2.dur\tp2.nX\tp2."
         "curr"
         "\tp2.min\tp2.max\taoa.min\taoa.max";
}

int32_t AP_PitchTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  const int n = drone.SegmentCount(kSeriesPitch);
  if (n <= 1) return ScoreDroneFailure(drone);
  const int k = std::min(n - 1, 3);
  const int32_t base = n == 2 ? 50000000 : n == 3 ? 40000000 : 30000000;
  if (int32_t s = ScorePitchData(drone.Segment(kSeriesPitch, k), true, true)) return base + 1000000 + s;
  if (n < 4) return base + 2000000;
  int32_t score = 0;
  for (int i = 1; i < n; ++i) {
    score += drone.Segment(kSeriesPitch, i).samples;
    if (i >= 2) score = static_cast<int32_t>(score + TrackingError(drone));
    const int32_t extra = std::max(0, drone.Segment(kSeriesElevator, i).turns - 3);
    score += extra * extra;
  }
  return score;
}

void AP_PitchTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto record = std::make_shared<PitchRecord>();
  FillBandRecord(*record, conditions);
  record->pg = variables[0].ValueAt(best.id[0]);
  record->prg = variables[1].ValueAt(best.id[1]);
  ReplaceAPRecord(flightModel->autopilotSettings->pitchRecords, record);
}

void AP_PitchTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = RowStart(aircraftType, "P", conditions);
  const TrainerX* x = index < 0 ? nullptr : GetX(index);
  if (!x) {
    AppendNoX(row, label);
  } else {
    AppendXColumns(row, index);
    AppendTabField(row, "%.4f", variables[0].ValueAt(x->id[0]));
    AppendTabField(row, "%.4f", variables[1].ValueAt(x->id[1]));
    row += "\t\t";
    AppendTabField(row, "%d", x->score);
    row += "\t";
    row += label;
    if (const TrainerDrone* d = x->drone.get()) {
      for (int i = 0; i < d->SegmentCount(kSeriesPitch); ++i) {
        AppendSegmentColumns(row, d->Segment(kSeriesPitch, i), i >= 1, d->CurrentValue(kSeriesPitch));
        if (i < 1) continue;
        const SegmentView aoa = d->Segment(kSeriesAoa, i);
        AppendTabField(row, "%.4f", aoa.minValue);
        AppendTabField(row, "%.4f", aoa.maxValue);
      }
    }
  }
  MissionLog().Write(row.CStr());
}

PitchTargets PitchTargets::ForBand(const AP_InitialConditions& c) {
  PitchTargets p;
  if (c.IsDive()) {
    const double d = c.divePitch;
    p = PitchTargets{{d - 5, d + 10, d, d - 15, d}};
  } else {
    p = PitchTargets{{-10, 20, 0, -30, 0}};
  }
  return p;
}

double PitchSegment2Command(const PitchTargets& p, int32_t step) {
  if (step < 24) return p.t[1];
  if (step > 88) return p.t[2];
  return p.t[2] + (p.t[1] - p.t[2]) * std::cos((step - 24) / 64.0 * std::numbers::pi / 2);
}

double PitchSegment3Command(const PitchTargets& p, int32_t step) {
  if (step == 0) return p.t[3];
  if (step > 33) return p.t[4];
  return p.t[4] + (p.t[3] - p.t[4]) * std::cos((step - 1) / 32.0 * std::numbers::pi / 2);
}

// ---- Rates

AP_RollRateTrainer::AP_RollRateTrainer(const KdString& type, const FlightModel* model,
                                       PatternDroneSource* source)
    : AP_XListTrainer("RollRate", type, model, source) {
  WriteHeader(Header());
}

KdString AP_RollRateTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\trollRate025_deg\trollRate050_deg\trollRate075_deg\trollRate100_deg\ttheory100_deg\tfinalRoll_"
         "deg\tQ"
         "\tCl_da_Q";
}

void AP_RollRateTrainer::RunBands() {
  for (int32_t speedWord : {3, 2, 1}) RunBand(1, speedWord);
  const_cast<FlightModel*>(flightModel)->BindRollRateRecords();
}

void AP_RollRateTrainer::RunBand(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions c;
  c.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  const int32_t index = FlyUnsearched(c);
  PrintResult(index, c, "");
  MakeRecord(c, *xs_[index].drone);
}

void AP_RollRateTrainer::PrintResult(int32_t index, const AP_InitialConditions& c, const char* label) {
  KdString row = RowStart(aircraftType, "RR", c);
  const TrainerX* x = index < 0 ? nullptr : GetX(index);
  if (!x || !x->drone) {
    AppendNoX(row, label);
  } else {
    const AxisRates r = Rates(*x->drone);
    double theory = 0, finalRoll = 0, q = 0, clDaQ = 0;
    Extras(*x->drone, theory, finalRoll, q, clDaQ);
    for (double v : {r.rate025, r.rate050, r.rate075, r.rate100, theory, finalRoll, q, clDaQ})
      AppendTabField(row, "%.4f", v);
  }
  MissionLog().Write(row.CStr());
}

void AP_RollRateTrainer::MakeRecord(const AP_InitialConditions& c, const TrainerDrone& drone) {
  const AxisRates r = Rates(drone);
  auto record = std::make_shared<RollRateRecord>();
  FillBandRecord(*record, c);
  record->rollRate025_deg = r.rate025;
  record->rollRate050_deg = r.rate050;
  record->rollRate075_deg = r.rate075;
  record->rollRate100_deg = r.rate100;
  ReplaceAPRecord(flightModel->autopilotSettings->rollRateRecords, record);
}

AP_PitchRateTrainer::AP_PitchRateTrainer(const KdString& type, const FlightModel* model,
                                         PatternDroneSource* source)
    : AP_XListTrainer("PitchRate", type, model, source) {
  WriteHeader(Header());
}

KdString AP_PitchRateTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\tpitchRate025_deg\tpitchRate050_deg\tpitchRate075_deg\tpitchRate100_deg";
}

void AP_PitchRateTrainer::RunBands() {
  for (int32_t speedWord : {3, 2, 1}) RunBand(1, speedWord);
  const_cast<FlightModel*>(flightModel)->BindPitchRateRecords();
}

void AP_PitchRateTrainer::RunBand(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions c;
  c.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  const int32_t index = FlyUnsearched(c);
  PrintResult(index, c, "");
  MakeRecord(c, *xs_[index].drone);
}

void AP_PitchRateTrainer::PrintResult(int32_t index, const AP_InitialConditions& c, const char* label) {
  KdString row = RowStart(aircraftType, "PR", c);
  const TrainerX* x = index < 0 ? nullptr : GetX(index);
  if (!x || !x->drone) {
    AppendNoX(row, label);
  } else {
    const AxisRates r = Rates(*x->drone);
    for (double v : {r.rate025, r.rate050, r.rate075, r.rate100}) AppendTabField(row, "%.4f", std::fabs(v));
  }
  MissionLog().Write(row.CStr());
}

void AP_PitchRateTrainer::MakeRecord(const AP_InitialConditions& c, const TrainerDrone& drone) {
  const AxisRates r = Rates(drone);
  auto record = std::make_shared<PitchRateRecord>();
  FillBandRecord(*record, c);
  record->pitchRate025_deg = std::fabs(r.rate025);
  record->pitchRate050_deg = std::fabs(r.rate050);
  record->pitchRate075_deg = std::fabs(r.rate075);
  record->pitchRate100_deg = std::fabs(r.rate100);
  ReplaceAPRecord(flightModel->autopilotSettings->pitchRateRecords, record);
}

}  // namespace vrt
