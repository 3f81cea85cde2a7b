#include "simlib/ai/trainers/AlphaTrainer.h"

#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)
constexpr int32_t kBeyondStallBudget = 1920;               // 120 s
constexpr int32_t kRecoveryBudget = 976;                   // 61 s
// A high band flies this much lower, from its own launch.
constexpr double kHighBandDrop_met = 500.0;

TrainerTableLog& AlphaTables() {
  static TrainerTableLog log;
  return log;
}

int32_t Cube(int32_t n) { return n * n * n; }

}  // namespace

int DroneAlpha::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(alt.Seg().state) || SegFailed(speed.Seg().state) || SegFailed(pitch.Seg().state) ||
      SegFailed(aoa.Seg().state))
    return kDroneStop;
  const double stall_deg = Fd().flightModel->stallAlpha_deg;
  AP_Alpha& loop = Ap().alpha;
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      target1_deg = 1.1 * stall_deg;
      loop.SetDesiredAlpha(target1_deg, 1.0, 0.0);
      // The test flies past the stall angle: only a deep stall or a slow one counts.
      minStallRatio = 0.8;
      minAoAMargin_deg = -3.0;
      alt.upperBound = kDroneDataHuge;
      alt.lowerBound = alt_met - 100.0;
      stepLimit = kBeyondStallBudget;
    }
    if (aoa.Seg().state != kSegConverged) return kDroneGoOn;
    if (std::fabs(aoa.Seg().last - target1_deg) > 1.0) {
      aoa.Seg().state = kSegMissed;
      return kDroneStop;
    }
    stepLimit = kRecoveryBudget;
    target2_deg = stall_deg / 5.0;
    loop.SetDesiredAlpha(target2_deg, 1.0, 0.0);
    EndSegment();
    return kDroneNextSegment;
  }
  if (aoa.Seg().state != kSegConverged) return kDroneGoOn;
  if (std::fabs(aoa.Seg().last - target2_deg) <= 1.0) return kDroneFinished;
  aoa.Seg().state = kSegMissed;
  return kDroneStop;
}

AP_AlphaTrainer::AP_AlphaTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                 PatternDroneSource* patterns)
    : AP_XListTrainer(kTag, aircraftType, flightModel, patterns) {
  const double bases[3] = {0.1, -0.1, 0.1};
  for (int k = 0; k < 3; ++k) {
    variables[k].base = bases[k];
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  WriteTrainingHeader(Header(), "\t");
}

KdString AP_AlphaTrainer::Header() {
  return KdString("\ttype\t") + kTag + AP_InitialConditions::LogHeader() +
         "\tparm\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tag\targ\tprg\t\t\tscore\tnote\tdur0\tstate_"
         "a\tnXa\tstate_p"
         "\tnXp\tdur1\tstate_a\tnXa\tstate_p\tnXp\tstate_s\tnXs\tspeed\tdur2\tstate_a\tnXa\tstate_"
         "p\tnXp\tcurrAlt"
         "\ttgtAlt";
}

std::unique_ptr<TrainerDrone> AP_AlphaTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                         TrainerDrone* pattern) {
  AP_InitialConditions c = conditions;
  if (c.altitudeWord == vavHighAlt) {
    // Lower than its pattern flew: the drone flies its own start.
    c.cmdAlt -= kHighBandDrop_met;
    c.launchPos.y -= kHighBandDrop_met;
    pattern = nullptr;
  }
  return std::make_unique<DroneAlpha>(aircraftType, c, PatternOf(pattern));
}

void AP_AlphaTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Alpha& a = static_cast<DroneAlpha&>(drone).Ap().alpha;
  a.alphaGain = variables[0].ValueAt(id[0]);
  a.alphaRateGain = variables[1].ValueAt(id[1]);
  a.pitchRateGain = variables[2].ValueAt(id[2]);
  a.settingsSource = 2;
}

int32_t AP_AlphaTrainer::ScoreAlpha(const DroneAlpha& d) {
  const int n = d.alt.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) {
    if (const int32_t s = ScorePitchData(d.Segment(kSeriesAoa, 1), false, true)) return 41000000 + s;
    if (const int32_t s = ScorePitchData(d.Segment(kSeriesPitch, 1), false, true)) return 42000000 + s;
    if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 1), false, true)) return 43000000 + s;
    return 44000000;
  }
  if (n == 3) {
    if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 2), false, true)) return 31000000 + s;
    if (const int32_t s = ScorePitchData(d.Segment(kSeriesAoa, 2), false, true)) return 32000000 + s;
  }
  int32_t score = 0;
  for (int i = 1; i < n; ++i) {
    const int32_t e = d.elevator.segments[i].nX;
    score +=
        d.aoa.segments[i].steps + Cube(d.aoa.segments[i].nX) + Cube(d.alt.segments[i].nX) + e * e * e * e;
  }
  return score;
}

int32_t AP_AlphaTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreAlpha(static_cast<DroneAlpha&>(drone));
}

void AP_AlphaTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<AlphaRecord>(conditions);
  r->ag = variables[0].ValueAt(best.id[0]);
  r->arg = variables[1].ValueAt(best.id[1]);
  r->prg = variables[2].ValueAt(best.id[2]);
  ReplaceAPRecord(flightModel->autopilotSettings->alphaRecords, r);
}

void AP_AlphaTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = "\t" + aircraftType + "\t" + kTag + conditions.LogRow() + "\t0";
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneAlpha&>(*x->drone);
  AppendXColumns(row, index);
  AppendLevelValues(row, variables, x->id, 3);
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  for (int i = 0; i < d.alt.SegmentCount(); ++i) {
    AppendTabField(row, "%.4f", d.alt.segments[i].steps * kWorldStep);
    AppendTabField(row, "%d", d.alt.segments[i].state);
    AppendTabField(row, "%d", d.alt.segments[i].nX);
    AppendTabField(row, "%d", d.pitch.segments[i].state);
    AppendTabField(row, "%d", d.pitch.segments[i].nX);
    if (i == 1) {
      AppendTabField(row, "%d", d.speed.segments[i].state);
      AppendTabField(row, "%d", d.speed.segments[i].nX);
      AppendTabField(row, "%.4f", d.speed.value);
    }
    if (i == 2) AppendTabField(row, "%.4f", d.alt.value);
  }
  WriteTrainingLine(row);
}

void AP_AlphaTrainer::PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) {
  KdString t = KdString("\n\n") + aircraftType + "\t" + conditions.LogRow() + "\n\n";
  const bool bounded =
      lowLevel[0] <= highLevel[0] && lowLevel[1] <= highLevel[1] && lowLevel[2] <= highLevel[2];
  for (int32_t i = lowLevel[0]; bounded && i <= highLevel[0]; ++i) {
    AppendTabField(t, "%d", i);
    for (int32_t l = lowLevel[2]; l <= highLevel[2]; ++l) AppendTabField(t, "%d", l);
    t += "\n";
    for (int32_t k = lowLevel[1]; k <= highLevel[1]; ++k) {
      AppendTabField(t, "%d", k);
      for (int32_t l = lowLevel[2]; l <= highLevel[2]; ++l) {
        const int32_t index = FindX(MakeXId(i, k, l));
        if (index >= 0)
          AppendTabField(t, "%d", GetX(index)->score);
        else
          t += "\t--";
      }
      t += "\n";
    }
    t += "\n";
  }
  AlphaTables().Write(TrainerTableName(aircraftType, kTableTag, label), t);
}

void AP_AlphaTrainer::RunTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated3(MakeXId(0, 0, 1), conditions, 0, 16, 16, 1, 0, 2, 0, best);
  PrintSearchTable3(conditions, "RunTest");
}

void RunAlphaTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_AlphaTrainer trainer(type, fm, patterns);
  trainer.RunTest(altitudeWord, speedWord);
}

void RunAlphaTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_AlphaTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 2, 1, best);
}

void RunAlphaTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_AlphaTrainer trainer(type, fm, patterns);
  trainer.RunAllBands3(false, 2, 1);
}

}  // namespace vrt
