#include "simlib/ai/trainers/YawTrainers.h"

#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kSqrtHalf = 0.7071067811865476;
// Segments of the yaw test: phase 0 and six heading targets.
constexpr int kYawSegments = 7;
constexpr int32_t kYawPhaseBudget = 9600;      // 600 s
constexpr int32_t kBankPhaseBudget = 720;      // 45 s
constexpr double kCoordinationBank_deg = 5.0;  // the gentle bank of phase 1
constexpr double kBetaMet_deg = 0.1;

// The titles both trainers' rows stand under, after their letter and the conditions.
const char* const kYawColumns =
    "\tparm\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tbg\tbrg\t\t\tscore\tnote\tb.state\tb.dur\tb.nX\tb."
    "min\tb.max"
    "\tb1.state\tb1.dur\tb1.nX\tb1.min\tb1.max\tb2.state\tb2.dur\tb2.nX\tb2.min\tb2.max";

void SetupGainPair(std::array<AP_Variable, 8>& v, double g0, double g1) {
  for (int k = 0; k < 2; ++k) {
    v[k].base = k == 0 ? g0 : g1;
    v[k].upFactor = kSqrt2;
    v[k].downFactor = kSqrtHalf;
  }
}

// After the X columns of both trainers' rows: the two gains, the score, the label and the
// segments of the judged series.
void FinishGainPairRow(KdString& row, const std::array<AP_Variable, 8>& variables, const TrainerX& x,
                       const char* label, const DroneData* series) {
  AppendLevelValues(row, variables, x.id, 2);
  AppendTabField(row, "%d", x.score);
  row += KdString("\t") + (label ? label : "");
  if (series) AppendSegmentColumns(row, *series);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Yaw

int DroneYaw::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int k = Phase();
  if (k == 0) return kDroneGoOn;
  if (SegFailed(hdg.Seg().state)) return kDroneStop;
  if (k == 1 && (r == kDroneNextSegment || !stepped)) {
    // Every later phase keeps this budget.
    stepLimit = kYawPhaseBudget;
    Ap().yaw.SetDesiredYaw(targets[1], 1.0);
    hdg.tolerance = 0.01;
  }
  if (hdg.Seg().state != kSegConverged) return kDroneGoOn;
  if (std::fabs(WrapAngle180(hdg.Seg().last - targets[k])) > 1.0) {
    hdg.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (k == kYawSegments - 1) return kDroneFinished;
  Ap().yaw.SetDesiredYaw(targets[k + 1], 1.0);
  EndSegment();
  return kDroneNextSegment;
}

AP_YawTrainer::AP_YawTrainer(const KdString& aircraftType, FlightModel* flightModel,
                             PatternDroneSource* patterns)
    : AP_XListTrainer("Yaw", aircraftType, flightModel, patterns) {
  SetupGainPair(variables, 1.4, -1.75);
  WriteTrainingHeader(KdString("\ttype\tY") + AP_InitialConditions::LogHeader() + kYawColumns);
}

std::unique_ptr<TrainerDrone> AP_YawTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                       TrainerDrone*) {
  return std::make_unique<DroneYaw>(aircraftType, conditions);
}

void AP_YawTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Yaw& yaw = static_cast<DroneYaw&>(drone).Ap().yaw;
  yaw.yawGain = variables[0].ValueAt(id[0]);
  yaw.yawRateGain = variables[1].ValueAt(id[1]);
  yaw.settingsSource = 2;
}

int32_t AP_YawTrainer::ScoreYaw(const DroneYaw& d) {
  const int n = d.hdg.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  const int32_t base = (kYawSegments - (n - 1)) * 10000000;
  const int32_t s = ScoreHdgData(d.Segment(kSeriesHdg, n - 1), true, true);
  if (s != 0) return base + s + 1000000;
  if (n != kYawSegments) return base + 2000000;
  int32_t score = 0;
  for (int i = 1; i < kYawSegments; ++i) {
    const int32_t over = std::max(0, d.rudder.segments[i].nX - 7);
    score += d.hdg.segments[i].steps + over * over * over;
  }
  return score;
}

int32_t AP_YawTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreYaw(static_cast<DroneYaw&>(drone));
}

void AP_YawTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<YawRecord>(conditions);
  r->yg = variables[0].ValueAt(best.id[0]);
  r->yrg = variables[1].ValueAt(best.id[1]);
  ReplaceAPRecord(flightModel->autopilotSettings->yawRecords, r);
}

void AP_YawTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  const auto* drone = x ? static_cast<const DroneYaw*>(x->drone.get()) : nullptr;
  KdString row = "\t" + aircraftType + "\tY" + conditions.LogRow() + "\t0";
  if (!EndRowWithoutX(row, x, label)) {
    AppendXColumns(row, index);
    FinishGainPairRow(row, variables, *x, label, &drone->hdg);
  }
  WriteTrainingLine(row);
}

// ---------------------------------------------------------------------------------------------
// Coordination

DroneCoordination::DroneCoordination(const KdString& aircraftType, const AP_InitialConditions& conditions)
    : DRONE(aircraftType, conditions) {
  betaData.tolerance = 0.5;
  roll.tolerance = 0.1;
}

void DroneCoordination::EndSegment() {
  if (betaData.SegmentCount() != alt.SegmentCount()) MissionLog().Exception("BNS ERROR");
  DRONE::EndSegment();
  betaData.NewSegment();
}

int DroneCoordination::DroneStep() {
  const double a = Fd().GetHostAltitude_met();
  betaData.Step(Fd().beta_rad * kDegPerRad);
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(betaData.Seg().state) || SegFailed(roll.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  const bool settled = betaData.Seg().state == kSegConverged && roll.Seg().state == kSegConverged;
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      stepLimit = kBankPhaseBudget;
      ap.rollLoop.SetDesiredRoll(kCoordinationBank_deg);
    }
    if (!IsDive()) {
      // Over 30 s from the pitch the phase began with to the one that holds the altitude.
      const double t_secs = speed.Seg().steps * kWorldStep;
      ap.pitchLoop.SetDesiredPitch(
          InterpClamped(t_secs, 0.0, 30.0, endPitch, CalcPitchToAltitude_deg(tgtAlt, Fd())));
    }
    if (!settled) return kDroneGoOn;
    // A slip the rudder cannot take out at full travel is what the aircraft can do.
    if (std::fabs(betaData.Seg().last) <= kBetaMet_deg || std::fabs(Rudder_pct(Fd())) >= 100.0) {
      ap.rollLoop.SetDesiredRoll(0.0);
      tgtAlt = a;
      stepLimit = kBankPhaseBudget;
      EndSegment();
      return kDroneNextSegment;
    }
    betaData.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (!settled) {
    if (!IsDive()) ap.pitchLoop.SetDesiredPitch(CalcPitchToAltitude_deg(tgtAlt, Fd()));
    return kDroneGoOn;
  }
  if (std::fabs(betaData.Seg().last) <= kBetaMet_deg) return kDroneFinished;
  betaData.Seg().state = kSegMissed;
  return kDroneStop;
}

AP_CoordinationTrainer::AP_CoordinationTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                               PatternDroneSource* patterns)
    : AP_XListTrainer("Coordination", aircraftType, flightModel, patterns) {
  SetupGainPair(variables, -0.5, 0.2);
  WriteTrainingHeader(KdString("\ttype\tC") + AP_InitialConditions::LogHeader() + kYawColumns);
}

std::unique_ptr<TrainerDrone> AP_CoordinationTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                                TrainerDrone*) {
  return std::make_unique<DroneCoordination>(aircraftType, conditions);
}

void AP_CoordinationTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Coordination& c = static_cast<DroneCoordination&>(drone).Ap().coordination;
  c.attitudeGain = variables[0].ValueAt(id[0]);
  c.rateGain = variables[1].ValueAt(id[1]);
  c.settingsSource = 2;
}

int32_t AP_CoordinationTrainer::ScoreBetaData(const DroneDataSegment& s, bool countUnfinished,
                                              bool countTimeOut) {
  const int32_t secs = s.steps / 16;
  double amplitude = 0.0;
  s.LastAmplitude(amplitude);
  switch (s.state) {
    case kSegConverged:
      return 0;
    case kSegNotComplete:
      return countUnfinished ? 900000 : 0;
    case kSegTimeOut:
      return countTimeOut ? 800000 : 0;
    case kSegOobHigh:
    case kSegOobLow:
      return 700000 - secs;
    case kSegDiverged:
      return static_cast<int32_t>(500000 - secs + amplitude);
    case kSegOscillated:
      return static_cast<int32_t>(400000 - secs + amplitude);
    case kSegMissed:
      return 300000;
    default:
      MissionLog().Exception("invalid bsd.segState");
  }
}

int32_t AP_CoordinationTrainer::ScoreCoordination(const DroneCoordination& d) {
  const DroneData& beta = d.betaData;
  const int n = beta.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) {
    if (beta.segments[1].state != kSegConverged)
      if (const int32_t s = ScoreBetaData(beta.segments[1], false, true); s != 0) return 41000000 + s;
    const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, 1), true, true);
    return s != 0 ? 42000000 + s : 43000000;
  }
  if (beta.segments[2].state == kSegConverged) {
    int32_t score = 0;
    for (const DroneDataSegment& seg : beta.segments) score += seg.steps + seg.nX * seg.nX;
    return score;
  }
  if (const int32_t s = ScoreBetaData(beta.segments[2], false, true); s != 0) return 31000000 + s;
  const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, 2), true, true);
  return s != 0 ? 32000000 + s : 33000000;
}

int32_t AP_CoordinationTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreCoordination(static_cast<DroneCoordination&>(drone));
}

void AP_CoordinationTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<CoordinationRecord>(conditions);
  r->bg = variables[0].ValueAt(best.id[0]);
  r->brg = variables[1].ValueAt(best.id[1]);
  ReplaceAPRecord(flightModel->autopilotSettings->coordinationRecords, r);
}

void AP_CoordinationTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                         const char* label) {
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  const auto* drone = x ? static_cast<const DroneCoordination*>(x->drone.get()) : nullptr;
  KdString row = "\t" + aircraftType + "\tC" + conditions.LogRow() + "\t0";
  if (!EndRowWithoutX(row, x, label)) {
    AppendXColumns(row, index);
    FinishGainPairRow(row, variables, *x, label, &drone->betaData);
  }
  WriteTrainingLine(row);
}

void AP_CoordinationTrainer::RunTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated(MakeXId(-12, 4), conditions, 8, 8, 1, 0, 0, XId{}, best);
  PrintSearchTable(best.index, conditions, "RunTest");
}

// ---------------------------------------------------------------------------------------------
// Run functions

void RunYawTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                       int32_t altitudeWord, int32_t speedWord) {
  AP_YawTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst(altitudeWord, speedWord, conditions, 2, 0, best);
}

void RunYawTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_YawTrainer trainer(type, fm, patterns);
  trainer.RunAllBands(false, 2, 0, 0, 2);
}

void RunCoordinationTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord) {
  AP_CoordinationTrainer trainer(type, fm, patterns);
  trainer.RunTest(altitudeWord, speedWord);
}

void RunCoordinationTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord) {
  AP_CoordinationTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst(altitudeWord, speedWord, conditions, 1, speedWord < 4 ? 3 : 2, best);
}

void RunCoordinationTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_CoordinationTrainer trainer(type, fm, patterns);
  trainer.RunAllBands(false, 1, 2, 3, 2);
}

}  // namespace vrt
