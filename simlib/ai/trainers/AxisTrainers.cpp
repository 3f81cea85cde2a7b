#include "simlib/ai/trainers/AxisTrainers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/Atmosphere.h"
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
  AppendTabField(row, "%.4f", s.samples * kWorldStep);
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
  WriteTrainingHeader(Header());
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
  auto record = NewBandRecord<RollRecord>(conditions);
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
  WriteTrainingHeader(Header());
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
  auto record = NewBandRecord<PitchRecord>(conditions);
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

AP_AxisRateTrainer::AP_AxisRateTrainer(const char* name, const char* letter, const KdString& type,
                                       const FlightModel* model, PatternDroneSource* source,
                                       const KdString& header)
    : AP_XListTrainer(name, type, model, source), letter_(letter) {
  WriteTrainingHeader(header);
}

void AP_AxisRateTrainer::RunBands() {
  for (int32_t speedWord : {3, 2, 1}) RunBand(1, speedWord);
  BindRecords();
}

void AP_AxisRateTrainer::RunBand(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions c;
  c.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  const int32_t index = FlyUnsearched(c);
  PrintResult(index, c, "");
  MakeRecord(c, *xs_[index].drone);
}

void AP_AxisRateTrainer::PrintResult(int32_t index, const AP_InitialConditions& c, const char* label) {
  KdString row = RowStart(aircraftType, letter_, c);
  const TrainerX* x = index < 0 ? nullptr : GetX(index);
  if (!x || !x->drone) {
    AppendNoX(row, label);
  } else {
    for (double v : RowValues(*x->drone)) AppendTabField(row, "%.4f", v);
  }
  MissionLog().Write(row.CStr());
}

AP_RollRateTrainer::AP_RollRateTrainer(const KdString& type, const FlightModel* model,
                                       PatternDroneSource* source)
    : AP_AxisRateTrainer("RollRate", "RR", type, model, source, Header()) {}

KdString AP_RollRateTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\trollRate025_deg\trollRate050_deg\trollRate075_deg\trollRate100_deg\ttheory100_deg\tfinalRoll_deg"
         "\tQ\tCl_da_Q";
}

std::vector<double> AP_RollRateTrainer::RowValues(const TrainerDrone& drone) const {
  const AxisRates r = Rates(drone);
  double theory = 0, finalRoll = 0, q = 0, clDaQ = 0;
  Extras(drone, theory, finalRoll, q, clDaQ);
  return {r.rate025, r.rate050, r.rate075, r.rate100, theory, finalRoll, q, clDaQ};
}

void AP_RollRateTrainer::BindRecords() { const_cast<FlightModel*>(flightModel)->BindRollRateRecords(); }

void AP_RollRateTrainer::MakeRecord(const AP_InitialConditions& c, const TrainerDrone& drone) {
  const AxisRates r = Rates(drone);
  auto record = NewBandRecord<RollRateRecord>(c);
  record->rollRate025_deg = r.rate025;
  record->rollRate050_deg = r.rate050;
  record->rollRate075_deg = r.rate075;
  record->rollRate100_deg = r.rate100;
  ReplaceAPRecord(flightModel->autopilotSettings->rollRateRecords, record);
}

AP_PitchRateTrainer::AP_PitchRateTrainer(const KdString& type, const FlightModel* model,
                                         PatternDroneSource* source)
    : AP_AxisRateTrainer("PitchRate", "PR", type, model, source, Header()) {}

KdString AP_PitchRateTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\tpitchRate025_deg\tpitchRate050_deg\tpitchRate075_deg\tpitchRate100_deg";
}

std::vector<double> AP_PitchRateTrainer::RowValues(const TrainerDrone& drone) const {
  const AxisRates r = Rates(drone);
  return {std::fabs(r.rate025), std::fabs(r.rate050), std::fabs(r.rate075), std::fabs(r.rate100)};
}

void AP_PitchRateTrainer::BindRecords() { const_cast<FlightModel*>(flightModel)->BindPitchRateRecords(); }

void AP_PitchRateTrainer::MakeRecord(const AP_InitialConditions& c, const TrainerDrone& drone) {
  const std::vector<double> rates = RowValues(drone);
  auto record = NewBandRecord<PitchRateRecord>(c);
  record->pitchRate025_deg = rates[0];
  record->pitchRate050_deg = rates[1];
  record->pitchRate075_deg = rates[2];
  record->pitchRate100_deg = rates[3];
  ReplaceAPRecord(flightModel->autopilotSettings->pitchRateRecords, record);
}

// ---- The drones and what the trainers load into them

namespace {

constexpr double kFeetPerMetreExact = 3.280839895013123;
constexpr double kUnsetRate = 3137339579.0;

// The first step of a phase: the step whose base step ended the one before, or the first step of
// a run.
bool FirstStepOf(int r, const DRONE& d) { return r == kDroneNextSegment || !d.stepped; }

}  // namespace

DroneRoll::DroneRoll(const KdString& type, const AP_InitialConditions& conditions, double first,
                     double second, const DRONE* pattern)
    : DRONE(type, DiveStartFor(conditions, kRollDiveTest_secs),
            PatternForDive(pattern, conditions, kRollDiveTest_secs)),
      firstBank(first),
      secondBank(second) {
  roll.tolerance = 0.5;
}

int DroneRoll::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(roll.Seg().state) || SegFailed(aileron.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  if (k == 1 && FirstStepOf(r, *this)) {
    stepLimit = kPhaseBudget;
    ap.rollLoop.SetDesiredRoll(firstBank);
  }
  if (!IsDive()) ap.pitchLoop.SetDesiredPitch(CalcPitchToAltitude_deg(tgtAlt, Fd()));
  if (roll.Seg().state != kSegConverged) return kDroneGoOn;
  const double target = k == 1 ? firstBank : secondBank;
  if (std::fabs(roll.Seg().last - target) > AP_RollTrainer::BankTolerance(target)) {
    roll.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (k >= 2) return kDroneFinished;
  ap.rollLoop.SetDesiredRoll(secondBank);
  tgtAlt = alt_met;
  stepLimit = kPhaseBudget;
  EndSegment();
  return kDroneNextSegment;
}

std::unique_ptr<TrainerDrone> AP_RollTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                        TrainerDrone* pattern) {
  return std::make_unique<DroneRoll>(aircraftType, conditions, firstBank, secondBank, PatternOf(pattern));
}

void AP_RollTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Roll& loop = static_cast<DRONE&>(drone).Ap().rollLoop;
  loop.rollGain = variables[0].ValueAt(id[0]);
  loop.rollRateGain = variables[1].ValueAt(id[1]);
  loop.settingsSource = 2;
}

DronePitch::DronePitch(const KdString& type, const AP_InitialConditions& conditions, const DRONE* pattern)
    : DRONE(type, DiveStartFor(conditions, kPitchDiveTest_secs),
            PatternForDive(pattern, conditions, kPitchDiveTest_secs)),
      targets(PitchTargets::ForBand(conditions)) {
  if (IsDive()) alt.lowerBound = 0;
}

void DronePitch::HoldZeroBank() {
  // The newer build flies an aircraft without bank-loop gains on its ailerons.
  const FlightModel* fm = conditions.fm;
  if (GlobalBuildCfg().WWII.IsTrue() && fm && fm->autopilotSettings &&
      fm->autopilotSettings->rollRecords.empty())
    Ap().SetAilerons(0, 100);
  else
    Ap().rollLoop.SetDesiredRoll(0);
}

int DronePitch::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(pitch.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  const double now = pitch.value;
  const int32_t step = pitch.Seg().steps - 1;
  if (k == 1) {
    if (FirstStepOf(r, *this)) {
      stepLimit = kPhaseBudget;
      ap.pitchLoop.SetDesiredPitch(targets.t[0]);
      pitch.upperBound = 90;
      pitch.lowerBound = -90;
    }
    if (pitch.Seg().state != kSegConverged) return kDroneGoOn;
    if (std::fabs(pitch.Seg().last - targets.t[0]) > 1.0) {
      pitch.Seg().state = kSegMissed;
      return kDroneStop;
    }
    c2 = pitch.Seg().last;
    ap.pitchLoop.SetDesiredPitch(targets.t[1]);
    HoldZeroBank();
    tgtAlt = alt_met;
    stepLimit = kPhaseBudget;
    EndSegment();
    return kDroneNextSegment;
  }
  double& command = k == 2 ? c2 : c3;
  const double previous = command;
  trackingError += std::fabs(now - command);
  command = k == 2 ? PitchSegment2Command(targets, step) : PitchSegment3Command(targets, step);
  ap.pitchLoop.SetDesiredPitch(command);
  HoldZeroBank();
  if (pitch.Seg().state != kSegConverged) return kDroneGoOn;
  if (std::fabs(pitch.Seg().last - previous) > 1.0) {
    pitch.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (k >= 3) return kDroneFinished;
  c3 = pitch.Seg().last;
  ap.pitchLoop.SetDesiredPitch(targets.t[3]);
  tgtAlt = alt_met;
  stepLimit = kPhaseBudget;
  EndSegment();
  return kDroneNextSegment;
}

std::unique_ptr<TrainerDrone> AP_PitchTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                         TrainerDrone* pattern) {
  return std::make_unique<DronePitch>(aircraftType, conditions, PatternOf(pattern));
}

void AP_PitchTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Pitch& loop = static_cast<DRONE&>(drone).Ap().pitchLoop;
  loop.pitchDeltaLimit = 15.0;
  loop.pitchGain = variables[0].ValueAt(id[0]);
  loop.pitchRateGain = variables[1].ValueAt(id[1]);
  loop.settingsSource = 2;
}

double AP_PitchTrainer::TrackingError(const TrainerDrone& drone) const {
  const auto* d = dynamic_cast<const DronePitch*>(&drone);
  return d ? d->trackingError : 0.0;
}

DronePitch_Airship::DronePitch_Airship(const KdString& type, const AP_InitialConditions& conditions,
                                       const DRONE* pattern)
    : DRONE(type, conditions, pattern) {
  alt.lowerBound = 0;
}

int DronePitch_Airship::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(pitch.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  if (k == 1 && FirstStepOf(r, *this)) {
    // The budget stays for every later segment.
    stepLimit = conditions.speedWord == 1 ? 24000 : 2400;
    ap.pitchLoop.SetDesiredPitch(targets[1]);
    pitch.upperBound = 90;
    pitch.lowerBound = -90;
    pitch.tolerance = 0.1;
  }
  if (pitch.Seg().state != kSegConverged) return kDroneGoOn;
  if (k >= kTargets || std::fabs(pitch.Seg().last - targets[k]) > 1.0) {
    pitch.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (k == kTargets - 1) return kDroneFinished;
  ap.pitchLoop.SetDesiredPitch(targets[k + 1]);
  EndSegment();
  return kDroneNextSegment;
}

std::unique_ptr<TrainerDrone> AP_PitchTrainer_Airship::MakeDrone(const AP_InitialConditions& conditions,
                                                                 TrainerDrone* pattern) {
  return std::make_unique<DronePitch_Airship>(aircraftType, conditions, PatternOf(pattern));
}

int32_t AP_PitchTrainer_Airship::ScoreX(TrainerDrone& drone, const XId&) {
  constexpr int kLength = DronePitch_Airship::kTargets;
  const int n = drone.SegmentCount(kSeriesPitch);
  if (n <= 1) return ScoreDroneFailure(drone);
  const int32_t base = (kLength - (n - 1)) * 10000000;
  if (int32_t s = ScorePitchData(drone.Segment(kSeriesPitch, n - 1), true, true)) return base + s + 1000000;
  if (n != kLength) return base + 2000000;
  int32_t score = 0;
  for (int i = 1; i < kLength; ++i) {
    score += drone.Segment(kSeriesPitch, i).samples;
    score += Cube(std::max(0, drone.Segment(kSeriesElevator, i).turns - 7));
  }
  return score;
}

int DroneRollRate::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(roll.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  if (k == 1) {
    if (FirstStepOf(r, *this)) {
      const double held = alt.segments[0].last;
      ap.altitude.SetDesiredAltitude(held, 1.0, 0.0);
      alt.upperBound = held + 500;
      alt.lowerBound = 0;
      stepLimit = 32;
    }
    ap.SetAilerons(0, 100);
    if (std::fabs(Aileron_pct(Fd())) >= 1) return kDroneGoOn;
    ap.SetAilerons(-100, 100);
    stepLimit = 240;
    EndSegment();
    return kDroneNextSegment;
  }
  ap.SetAilerons(-100, 100);
  const double a = std::fabs(Aileron_pct(Fd()));
  const double rate = std::fabs(ap.rollRate_world());
  if (rates.rate025 == kUnsetRate && a > 24) {
    rates.rate025 = rate;
  } else if (rates.rate050 == kUnsetRate && a > 49) {
    rates.rate050 = rate;
  } else if (rates.rate075 == kUnsetRate && a > 74) {
    rates.rate075 = rate;
  } else if (rates.rate100 == kUnsetRate && a > 99) {
    rates.rate100 = rate;
    const FlightModel& fm = *conditions.fm;
    theory100 = fm.EstimateRollRate(speed_mps, alt_met, 1);
    const double v = speed_mps * kFeetPerMetreExact;
    q = 0.5 * fm.AirDensity(alt_met) * v * v;
    clDaQ = InterpAirTable(fm.Cl_da_Q, q);
    finalRoll = ap.roll();
    return kDroneFinished;
  }
  return kDroneGoOn;
}

int DronePitchRate::DroneStep() {
  const int r = DRONE::DroneStep();
  AP_ControllerSet& ap = Ap();
  if (r == kDroneStop) {
    // A stall ends the test with the rate it reached.
    if (pitch.Seg().state != kSegStalled) return kDroneStop;
    const double rate = -ap.pitchRate_world();
    for (double* v : {&rates.rate025, &rates.rate050, &rates.rate075, &rates.rate100})
      if (*v == kUnsetRate) *v = rate;
    return kDroneFinished;
  }
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(pitch.Seg().state)) return kDroneStop;
  if (k == 1) {
    if (FirstStepOf(r, *this)) {
      ap.heading.SetDesiredHeading(hdg.segments[0].last, 1.0, false, false);
      alt.upperBound = alt.segments[0].last + 1000;
      alt.lowerBound = 0;
      stepLimit = 32;
    }
    ap.SetElevator(0, 100);
    if (std::fabs(Elevator_pct(Fd())) >= 0.01) return kDroneGoOn;
    stepLimit = 32;
    EndSegment();
    return kDroneNextSegment;
  }
  ap.SetElevator(100, 100);
  const double e = Elevator_pct(Fd());
  const double rate = -ap.pitchRate_world();
  if (rates.rate025 == kUnsetRate && e > 24) {
    rates.rate025 = rate;
  } else if (rates.rate050 == kUnsetRate && e > 49) {
    rates.rate050 = rate;
  } else if (rates.rate075 == kUnsetRate && e > 74) {
    rates.rate075 = rate;
  } else if (rates.rate075 != kUnsetRate && rates.rate100 == kUnsetRate && e > 99) {
    rates.rate100 = rate;
    return kDroneFinished;
  }
  return kDroneGoOn;
}

std::unique_ptr<TrainerDrone> AP_RollRateTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                            TrainerDrone* pattern) {
  return std::make_unique<DroneRollRate>(aircraftType, conditions, PatternOf(pattern));
}

AxisRates AP_RollRateTrainer::Rates(const TrainerDrone& drone) const {
  const auto* d = dynamic_cast<const DroneRollRate*>(&drone);
  return d ? d->rates : AxisRates{};
}

void AP_RollRateTrainer::Extras(const TrainerDrone& drone, double& theory100, double& finalRoll, double& q,
                                double& clDaQ) const {
  const auto* d = dynamic_cast<const DroneRollRate*>(&drone);
  theory100 = d ? d->theory100 : 0;
  finalRoll = d ? d->finalRoll : 0;
  q = d ? d->q : 0;
  clDaQ = d ? d->clDaQ : 0;
}

std::unique_ptr<TrainerDrone> AP_PitchRateTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                             TrainerDrone* pattern) {
  return std::make_unique<DronePitchRate>(aircraftType, conditions, PatternOf(pattern));
}

AxisRates AP_PitchRateTrainer::Rates(const TrainerDrone& drone) const {
  const auto* d = dynamic_cast<const DronePitchRate*>(&drone);
  return d ? d->rates : AxisRates{};
}

// ---- Run functions

void RunRollTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                        int32_t altitudeWord, int32_t speedWord) {
  AP_RollTrainer t(type, fm, patterns);
  AP_InitialConditions c;
  XResult best;
  t.RunFirst(altitudeWord, speedWord, c, 1, speedWord < 4 ? 3 : 2, best);
}

void RunRollTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns) {
  AP_RollTrainer t(type, fm, patterns);
  t.RunAllBands(true, 1, 2, 3, 2);
}

void RunRollRateTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                            int32_t altitudeWord, int32_t speedWord) {
  AP_RollRateTrainer t(type, fm, patterns);
  t.RunBand(altitudeWord, speedWord);
}

void RunRollRateTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns) {
  AP_RollRateTrainer t(type, fm, patterns);
  t.RunBands();
}

void RunPitchTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_PitchTrainer t(type, fm, patterns);
  AP_InitialConditions c;
  XResult best;
  t.RunFirst(altitudeWord, speedWord, c, 1, 2, best);
}

void RunPitchTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns) {
  AP_PitchTrainer t(type, fm, patterns);
  t.RunAllBands(true, 1, 2, 3, 2);
}

void RunPitchTrainer_AirshipBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                                 int32_t altitudeWord, int32_t speedWord) {
  AP_PitchTrainer_Airship t(type, fm, patterns);
  AP_InitialConditions c;
  XResult best;
  t.RunFirst(altitudeWord, speedWord, c, 2, 0, best);
}

void RunPitchTrainer_Airship(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns) {
  AP_PitchTrainer_Airship t(type, fm, patterns);
  t.RunAllBands(!fm->isAirship, 2, 0, 0, 2);
}

void RunPitchRateTrainerBand(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns,
                             int32_t altitudeWord, int32_t speedWord) {
  AP_PitchRateTrainer t(type, fm, patterns);
  t.RunBand(altitudeWord, speedWord);
}

void RunPitchRateTrainer(const KdString& type, const FlightModel* fm, PatternDroneSource* patterns) {
  AP_PitchRateTrainer t(type, fm, patterns);
  t.RunBands();
}

void PlugAxisTrainers(TrainerRuns& runs) {
  runs.roll = [](const KdString& type, FlightModel& fm, PatternDroneSource* p) {
    RunRollTrainer(type, &fm, p);
  };
  runs.rollPrelim = [](const KdString& type, FlightModel& fm, PatternDroneSource* p, int32_t a, int32_t s) {
    RunRollTrainerBand(type, &fm, p, a, s);
  };
  runs.pitch = [](const KdString& type, FlightModel& fm, PatternDroneSource* p) {
    RunPitchTrainer(type, &fm, p);
  };
  runs.pitchPrelim = [](const KdString& type, FlightModel& fm, PatternDroneSource* p, int32_t a, int32_t s) {
    RunPitchTrainerBand(type, &fm, p, a, s);
  };
  runs.airshipPitch = [](const KdString& type, FlightModel& fm, PatternDroneSource* p) {
    RunPitchTrainer_Airship(type, &fm, p);
  };
  runs.rollRate = [](const KdString& type, FlightModel& fm, PatternDroneSource* p) {
    RunRollRateTrainer(type, &fm, p);
  };
  runs.pitchRate = [](const KdString& type, FlightModel& fm, PatternDroneSource* p) {
    RunPitchRateTrainer(type, &fm, p);
  };
}

}  // namespace vrt
