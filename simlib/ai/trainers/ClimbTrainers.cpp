#include "simlib/ai/trainers/ClimbTrainers.h"

#include <algorithm>
#include <cmath>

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
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

constexpr double kFeetPerMinPerMps = 60.0 * 3.280839895013123;
constexpr int32_t kLevelOffBudget = 4800;
// The steady descent must have held its speed this long before it is measured (60 s).
constexpr int32_t kSteadySteps = 960;
constexpr double kLevelOffMet_met = 25.0;
// The altitude sweep: from 700 m up in steps of 500 m, one search on the two-level plans each.
constexpr double kSweepStart_met = 700.0;
constexpr double kSweepStep_met = 500.0;
constexpr int32_t kSweepSearchMode = 2;

TrainerTableLog& AscentTables() {
  static TrainerTableLog log;
  return log;
}
TrainerTableLog& DescentTables() {
  static TrainerTableLog log;
  return log;
}

int32_t SteadyBudget(const AP_InitialConditions& c) { return c.altitudeWord == vavHighAlt ? 2400 : 1440; }

}  // namespace

DroneClimbBase::DroneClimbBase(const KdString& aircraftType, const AP_InitialConditions& conditions,
                               const DRONE* pattern)
    : DRONE(aircraftType, conditions, pattern) {
  roc.tolerance = 0.1;
  // A drone from a pattern stands in the pattern's phase: its own series follows.
  if (pattern) roc.NewSegment();
}

double DroneClimbBase::VerticalSpeed_mps() const { return Fd().vel_world_ft.y * kMetresPerFoot; }

void DroneClimbBase::EndSegment() {
  if (roc.SegmentCount() != alt.SegmentCount()) MissionLog().Exception("BNS ERROR");
  DRONE::EndSegment();
  roc.NewSegment();
}

int DroneClimbBase::LevelOffStep(int baseResult) {
  if (alt.Seg().state != kSegConverged) return baseResult;
  if (std::fabs(alt.Seg().last - levelOffTarget_met) > kLevelOffMet_met) {
    alt.Seg().state = kSegMissed;
    return kDroneStop;
  }
  return kDroneFinished;
}

int DroneClimbBase::CommonStep(bool& goOn) {
  goOn = false;
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  roc.Step(VerticalSpeed_mps());
  if (SegFailed(alt.Seg().state) || SegFailed(speed.Seg().state) || SegFailed(pitch.Seg().state))
    return kDroneStop;
  goOn = true;
  return r;
}

int DroneDescent::DroneStep() {
  bool goOn = false;
  const int r = CommonStep(goOn);
  if (!goOn) return r;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      stepLimit = SteadyBudget(conditions);
      // Toward 100 m: the descent loop acts on at most 100 m of error, so the descent is steady.
      ap.altitude.SetDesiredAltitude(100.0, 1.0, 0.0);
      alt.lowerBound = 0.0;
      alt.upperBound = alt_met + 100.0;
      ap.rollLoop.SetDesiredRoll(0.0);
      ap.speed.SetDesiredSpeed(speed_mps);
      ap.coordination.Engage(false);
      speed.tolerance = 0.125;
    }
    if (speed.Seg().state == kSegConverged && speed.Seg().steps > kSteadySteps) {
      bestTAS = speed_mps;
      throttle = Throttle_pct(Fd(), 0);
      ROC = VerticalSpeed_mps();
      double drop = 2.0 * speed_mps;
      if (conditions.altitudeWord == vavLowAlt) drop = std::min(drop, 100.0);
      levelOffTarget_met = alt_met - drop;
      ap.altitude.SetDesiredAltitude(levelOffTarget_met, 1.0, 0.0);
      alt.lowerBound = levelOffTarget_met - 100.0;
      alt.upperBound = alt_met + 100.0;
      stepLimit = kLevelOffBudget;
      EndSegment();
      return kDroneNextSegment;
    }
    return r;
  }
  return LevelOffStep(r);
}

int DroneAscent::DroneStep() {
  bool goOn = false;
  const int r = CommonStep(goOn);
  if (!goOn) return r;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      stepLimit = SteadyBudget(conditions);
      climbTarget_met = tgtAlt + 10 * 25.0;
      ap.altitude.SetDesiredAltitude(climbTarget_met, 1.0, 0.0);
      alt.upperBound = kDroneDataHuge;
      if (IsDive()) {
        pitch.upperBound = ap.pitch() + 5.0;
        pitch.lowerBound = -45.0;
      }
      return r;
    }
    if (roc.Seg().state == kSegConverged) {
      bestPitch = ap.pitch();
      bestAlpha = Fd().alpha_deg;
      bestTAS = speed_mps;
      ROC = VerticalSpeed_mps();
      if (conditions.altitudeWord == vavHighAlt)
        levelOffTarget_met = alt_met > tgtAlt + 100.0 ? alt_met + 10.0 : tgtAlt + 100.0;
      else
        levelOffTarget_met = alt_met + 10.0 * speed_mps;
      const double climb = levelOffTarget_met - alt_met;
      ap.altitude.SetDesiredAltitude(levelOffTarget_met, 1.0, 0.0);
      alt.upperBound = levelOffTarget_met + 100.0;
      alt.lowerBound = alt_met - 100.0;
      // A climb that settled without climbing has no time to level off in: it times out.
      stepLimit = ROC > 0.0 ? static_cast<int32_t>((climb + 100.0) * 16.0 / ROC * 1.5) : 0;
      EndSegment();
      return kDroneNextSegment;
    }
    // The climb loop always sees its full error.
    climbTarget_met = alt_met + 250.0;
    ap.altitude.SetDesiredAltitude(climbTarget_met, 1.0, 0.0);
    return r;
  }
  return LevelOffStep(r);
}

AP_ClimbTrainer::AP_ClimbTrainer(bool isAscent, const KdString& aircraftType, FlightModel* flightModel,
                                 PatternDroneSource* patterns)
    : AP_XListTrainer(isAscent ? "Ascent" : "Descent", aircraftType, flightModel, patterns),
      ascent(isAscent) {
  if (ascent) {
    const double bases[3] = {0.05, -0.6, 1.2};
    for (int k = 0; k < 3; ++k) {
      variables[k].base = bases[k];
      variables[k].upFactor = 1.15;
      variables[k].downFactor = 1.0 / 1.15;
    }
  } else {
    const double bases[3] = {0.0125, -0.2751, 0.3};
    const double exponents[3] = {0.25, 0.125, 0.5};
    for (int k = 0; k < 3; ++k) {
      variables[k].base = bases[k];
      variables[k].upFactor = std::pow(2.0, exponents[k]);
      variables[k].downFactor = std::pow(2.0, -exponents[k]);
    }
  }
  WriteTrainingHeader(Header(), "\t");
}

KdString AP_ClimbTrainer::Header() const {
  return KdString("\ttype\t") + Tag() + AP_InitialConditions::LogHeader() +
         "\tparm\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tag\targ\tprg\t\t\troc\tscore\tnote" +
         (ascent ? "\tbestPitch\tbestAlpha\tbestTAS" : "\tthrottle\tbestTAS") +
         "\tdur0\tstate_a\tnXa\tstate_p\tnXp\tdur1\tstate_a\tnXa\tstate_p\tnXp\tstate_"
         "s\tnXs\tspeed\tdur2\tstate_a"
         "\tnXa\tstate_p\tnXp\tcurrAlt\ttgtAlt";
}

std::unique_ptr<TrainerDrone> AP_ClimbTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                         TrainerDrone* pattern) {
  AP_InitialConditions c = conditions;
  double raise = 0.0;
  if (ascent) {
    if (c.altitudeWord == vavHighAlt) raise = -500.0;
  } else if (c.altitudeWord == vavHighAlt) {
    raise = 200.0;
  } else if (c.altitudeWord == vavLowAlt) {
    raise = c.speedWord == vavFastSpeed ? 750.0 : 500.0;
  }
  c.cmdAlt += raise;
  c.launchPos.y += raise;
  // A band moved off its own altitude flies its own start.
  const DRONE* from = raise == 0.0 ? PatternOf(pattern) : nullptr;
  if (ascent) return std::make_unique<DroneAscent>(aircraftType, c, from);
  return std::make_unique<DroneDescent>(aircraftType, c, from);
}

void AP_ClimbTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_ControllerSet& ap = static_cast<DroneClimbBase&>(drone).Ap();
  AP_AltitudeStage& stage = ascent ? static_cast<AP_AltitudeStage&>(ap.ascent) : ap.descent;
  stage.altitudeGain = variables[0].ValueAt(id[0]);
  stage.altitudeRateGain = variables[1].ValueAt(id[1]);
  stage.pitchRateGain = variables[2].ValueAt(id[2]);
  stage.settingsSource = 2;
  if (ascent) ap.ascent.altStallSafetyOn = false;
}

int32_t AP_ClimbTrainer::ScoreClimb(const DroneClimbBase& d) {
  const int n = d.alt.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) {
    if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 1), false, true)) return 41000000 + s;
    if (const int32_t s = ScorePitchData(d.Segment(kSeriesPitch, 1), false, true)) return 42000000 + s;
    if (const int32_t s = ScoreSpeedData(d.Segment(kSeriesSpeed, 1), true, true)) return 43000000 + s;
    // Stopped in the steady phase without a failing series: still a failure.
    return 4400000;
  }
  if (n == 3) {
    if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 2), false, true)) return 31000000 + s;
    if (const int32_t s = ScorePitchData(d.Segment(kSeriesPitch, 2), false, true)) return 32000000 + s;
    if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 2), true, true)) return 33000000 + s;
  }
  int32_t s = 0;
  for (int i = 1; i < n; ++i) {
    // The steady phase counts its rate in ft/min: a faster descent, or climb, costs less.
    if (i == 1)
      s = static_cast<int32_t>(ascent ? s - d.ROC * kFeetPerMinPerMps : s + d.ROC * kFeetPerMinPerMps);
    else
      s += d.alt.segments[i].steps;
    const double speedSwing = d.speed.segments[i].MaxAmplitude();
    const double pitchSwing = d.pitch.segments[i].MaxAmplitude();
    s = static_cast<int32_t>(s + speedSwing * speedSwing);
    s = static_cast<int32_t>(s + pitchSwing * pitchSwing);
    for (const DroneData* series : {&d.speed, &d.alt, static_cast<const DroneData*>(&d.pitch)}) {
      const int32_t nX = series->segments[i].nX;
      s += nX * nX;
    }
  }
  if (ascent) return s;
  // A steady descent at about a quarter throttle costs least; below 15 % the cost grows fast.
  const double a = 25.0 - static_cast<const DroneDescent&>(d).throttle;
  const double e = a > 10.0 ? (a - 10.0) * (a - 10.0) : 0.0;
  return static_cast<int32_t>(s + std::fabs(a + e) * 100.0);
}

int32_t AP_ClimbTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreClimb(static_cast<DroneClimbBase&>(drone));
}

void AP_ClimbTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  const int32_t index = FindX(best.id);
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  const auto* d = x && x->drone ? static_cast<const DroneClimbBase*>(x->drone.get()) : nullptr;
  if (ascent) {
    auto r = NewBandRecord<AscentRecord>(conditions);
    r->ag = variables[0].ValueAt(best.id[0]);
    r->arg = variables[1].ValueAt(best.id[1]);
    r->prg = variables[2].ValueAt(best.id[2]);
    const auto* a = static_cast<const DroneAscent*>(d);
    r->roc_met = a ? a->ROC : 0.0;
    r->bestPitch_deg = a ? a->bestPitch : 0.0;
    r->bestAlpha_deg = a ? a->bestAlpha : 0.0;
    r->bestTAS_met = a ? a->bestTAS : 0.0;
    ReplaceAPRecord(flightModel->autopilotSettings->ascentRecords, r);
    // The replaced record is gone; the climb queries must see the new one, not a freed one.
    const_cast<FlightModel*>(flightModel)->BindAscentRecords();
    return;
  }
  auto r = NewBandRecord<DescentRecord>(conditions);
  r->ag = variables[0].ValueAt(best.id[0]);
  r->arg = variables[1].ValueAt(best.id[1]);
  r->prg = variables[2].ValueAt(best.id[2]);
  const auto* dd = static_cast<const DroneDescent*>(d);
  r->roc_met = dd ? dd->ROC : 0.0;
  r->bestThrottle_pct = dd ? dd->throttle : 0.0;
  r->bestTAS_met = dd ? dd->bestTAS : 0.0;
  ReplaceAPRecord(flightModel->autopilotSettings->descentRecords, r);
}

void AP_ClimbTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = "\t" + aircraftType + "\t" + Tag() + conditions.LogRow() + "\t0";
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneClimbBase&>(*x->drone);
  AppendXColumns(row, index);
  AppendLevelValues(row, variables, x->id, 3);
  AppendTabField(row, "%.2f", d.ROC);
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  if (ascent) {
    const auto& a = static_cast<const DroneAscent&>(d);
    for (double v : {a.bestPitch, a.bestAlpha, a.bestTAS}) AppendTabField(row, "%.2f", v);
  } else {
    const auto& dd = static_cast<const DroneDescent&>(d);
    for (double v : {dd.throttle, dd.bestTAS}) AppendTabField(row, "%.2f", v);
  }
  for (int j = 0; j < d.alt.SegmentCount(); ++j) {
    AppendTabField(row, "%.4f", d.alt.segments[j].steps * kWorldStep);
    AppendTabField(row, "%d", d.alt.segments[j].state);
    AppendTabField(row, "%d", d.alt.segments[j].nX);
    AppendTabField(row, "%d", d.pitch.segments[j].state);
    AppendTabField(row, "%d", d.pitch.segments[j].nX);
    if (j == 1) {
      AppendTabField(row, "%d", d.speed.segments[1].state);
      AppendTabField(row, "%d", d.speed.segments[1].nX);
      AppendTabField(row, "%.4f", d.speed.value);
    }
    if (j == 2) AppendTabField(row, "%.4f", d.alt.value);
  }
  WriteTrainingLine(row);
}

void AP_ClimbTrainer::PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) {
  KdString t = KdString("\n\n") + aircraftType + "\t" + conditions.LogRow() + "\n\n";
  const bool bounded =
      lowLevel[0] <= highLevel[0] && lowLevel[1] <= highLevel[1] && lowLevel[2] <= highLevel[2];
  for (int32_t i = lowLevel[0]; bounded && i <= highLevel[0]; ++i) {
    // The vertical-speed table and the score table side by side.
    for (int half = 0; half < 2; ++half) {
      if (half == 1) t += "\t\t";
      AppendTabField(t, "%d", i);
      for (int32_t k = lowLevel[2]; k <= highLevel[2]; ++k) AppendTabField(t, "%d", k);
    }
    t += "\n";
    for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j) {
      for (int half = 0; half < 2; ++half) {
        if (half == 1) t += "\t\t";
        AppendTabField(t, "%d", j);
        for (int32_t k = lowLevel[2]; k <= highLevel[2]; ++k) {
          const int32_t index = FindX(MakeXId(i, j, k));
          const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
          if (!x || !x->drone)
            t += "\t--";
          else if (half == 0)
            AppendTabField(t, "%.2f", static_cast<const DroneClimbBase&>(*x->drone).ROC);
          else
            AppendTabField(t, "%d", x->score);
        }
      }
      t += "\n";
    }
    t += "\n";
  }
  (ascent ? AscentTables() : DescentTables()).Write(TrainerTableName(aircraftType, Tag(), label), t);
}

void AP_AscentTrainer::SweepAltitudes() {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, vavLowAlt, vavMidSpeed, 0);
  DeallocateXs();
  XResult best;
  SearchByPlans3(XId{}, conditions, 0, kSweepSearchMode, best);
  if (!best.HasX()) return;
  PrintResult(best.index, conditions, "best");
  const FlightModel& fm = *flightModel;
  // The unset marker when the document holds no ceiling: every altitude is then a low one.
  const double ceiling = fm.autopilotSettings->maxAltitude.maxAltitude_met;
  for (double h = kSweepStart_met;; h += kSweepStep_met) {
    conditions.altitudeWord = h < 0.25 * ceiling ? vavLowAlt : h < 0.75 * ceiling ? vavMidAlt : vavHighAlt;
    conditions.launchPos.y = conditions.cmdAlt = h;
    conditions.cmdSpeed = conditions.tgtSpeed =
        fm.VavSpeedToValue(conditions.speedWord, h, conditions.wt_lbs);
    const double fast = fm.VavSpeedToValue(vavFastSpeed, h, conditions.wt_lbs);
    const double slow = fm.VavSpeedToValue(vavSlowSpeed, h, conditions.wt_lbs);
    conditions.launchSpeed =
        conditions.altitudeWord == vavHighAlt ? 0.95 * fast + 0.05 * slow : 0.75 * fast + 0.25 * slow;
    best = XResult();
    DeallocateXs();
    SearchByPlans3(XId{}, conditions, 2, kSweepSearchMode, best);
    PrintResult(best.index, conditions, "best");
    if (!best.HasX() || best.score > kScoreEdge) return;
  }
}

void RunDescentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_DescentTrainer trainer(type, fm, patterns);
  trainer.RunAllBands3(false, 4, 1);
}

void RunDescentTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord) {
  AP_DescentTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 4, 1, best);
}

void RunDescentTrainerHeader(const KdString& type) {
  AP_DescentTrainer trainer(type, GetFM(type.CStr()), nullptr);
}

void RunAscentTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_AscentTrainer trainer(type, fm, patterns);
  trainer.RunAllBands3(false, 4, 1);
}

void RunAscentTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                          int32_t altitudeWord, int32_t speedWord) {
  AP_AscentTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 4, 1, best);
}

void RunAscentTrainerSweep(const KdString& type) {
  AP_AscentTrainer trainer(type, GetFM(type.CStr()), nullptr);
  trainer.SweepAltitudes();
}

}  // namespace vrt
