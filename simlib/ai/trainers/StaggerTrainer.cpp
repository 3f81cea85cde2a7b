#include "simlib/ai/trainers/StaggerTrainer.h"

#include <algorithm>
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kHalfOctaveUp = 1.4142135623730951;    // sqrt(2)
constexpr double kHalfOctaveDown = 0.7071067811865476;  // sqrt(0.5)
constexpr int32_t kManeuverBudget = 480;                // 30 s

}  // namespace

// ---- The drone: the stagger flown by an AI pilot's air-combat tactic on the drone's own loops.

DroneStagger3::DroneStagger3(const KdString& aircraftType, const AP_InitialConditions& c,
                             const DRONE* pattern)
    : DRONE(aircraftType, c, pattern) {
  roll.tolerance = 10.0;
  roll.upperBound = 180.0;
  roll.lowerBound = -180.0;
  pitch.tolerance = 10.0;
  pitch.upperBound = 90.0;
  pitch.lowerBound = -90.0;
  alt.tolerance = 1.0;
  aircraft_ = std::make_unique<Aircraft>();
  // The pilot is made before the aircraft has its flight data, so it makes no loop set of its
  // own: it flies the drone's.
  pilot_ = std::make_unique<FullAIPilot>(aircraft_.get());
  aircraft_->fd = &Fd();
  pilot_->autopilot.reset(&Ap());
  pilot_->aiFlies = 1;
  tactic_ = std::make_unique<TacticsA2ABase>(pilot_.get(), TACS_A2A);
  tactic_->own = aircraft_.get();
  maneuver = tactic_->Maneuver(MVR_STAGGER);
}

DroneStagger3::~DroneStagger3() {
  tactic_.reset();
  // The loop set is the drone's.
  (void)pilot_->autopilot.release();
  pilot_.reset();
  aircraft_->fd = nullptr;
}

int DroneStagger3::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(roll.Seg().state) || SegFailed(pitch.Seg().state) || SegFailed(speed.Seg().state))
    return kDroneStop;
  if (Phase() == 1 && (r == kDroneNextSegment || !stepped)) {
    maneuver->InitMvr(*tactic_, true);
    stepLimit = kManeuverBudget;
  }
  if (!maneuver->Perform(*tactic_)) return kDroneFinished;
  return r;
}

// ---- The trainer.

MVR_StaggerTrainer3::MVR_StaggerTrainer3(const KdString& aircraftType, FlightModel* flightModel,
                                         PatternDroneSource* patterns, bool quietFlag)
    : AP_XListTrainer("Stagger", aircraftType, flightModel, patterns), quiet(quietFlag) {
  const double limits[3][3] = {{75, 50, 100}, {50, 12.5, 100}, {50, 12.5, 100}};
  for (int k = 0; k < 3; ++k) {
    variables[k].base = limits[k][0];
    variables[k].minimum = limits[k][1];
    variables[k].maximum = limits[k][2];
    variables[k].upFactor = kHalfOctaveUp;
    variables[k].downFactor = kHalfOctaveDown;
  }
}

void MVR_StaggerTrainer3::PrintHeader() const {
  WriteTrainingLine(KdString("StaggerTrainer.") + aircraftType);
  WriteTrainingLine(
      KdString("\ttype\tStagger") + AP_InitialConditions::LogHeader() +
      "\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tthetaRate_deg\trollRate_pct\tpitchRate_pct\tscore\tn"
      "ote\tr.dur\tr.nX\tr.maxValue\tr.minValue\tr.currValue\tr.minRoll_deg\tr.maxRoll_deg\tp.nX\tp."
      "maxValue\tp.minValue\tp.currValue\tr.maxPitchUp\tr.minPitchUp\tr.maxPitchDown\tr.minPitchDown"
      "\ta.nX\ta.maxValue\ta.minValue\ta.currValue\ta.altLoss_met\ts.nX\ts.maxValue\ts.minValue\ts."
      "currValue");
}

std::unique_ptr<TrainerDrone> MVR_StaggerTrainer3::MakeDrone(const AP_InitialConditions& conditions,
                                                             TrainerDrone* pattern) {
  return std::make_unique<DroneStagger3>(aircraftType, conditions, PatternOf(pattern));
}

void MVR_StaggerTrainer3::LoadLevels(TrainerDrone& drone, const XId& id) {
  SetStaggerRates(*static_cast<DroneStagger3&>(drone).maneuver, variables[0].ValueAt(id[0]),
                  variables[1].ValueAt(id[1]), variables[2].ValueAt(id[2]));
}

int32_t MVR_StaggerTrainer3::RunExperiment(const XId& id, AP_InitialConditions& conditions) {
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  for (int k : {0, 2, 1})
    if (!variables[k].LevelInRange(id[k])) return -1;
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  LoadLevels(*drone, id);
  drone->RunTest();
  xs_[index].score = ScoreX(*drone, id);
  totalDroneSteps += drone->totalSteps;
  xs_[index].drone = std::move(drone);
  if (!quiet) PrintResult(index, conditions, "");
  AddXToTable(index);
  return index;
}

int32_t MVR_StaggerTrainer3::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreStagger(static_cast<DroneStagger3&>(drone));
}

int32_t MVR_StaggerTrainer3::ScoreStagger(DroneStagger3& d) {
  const int n = d.roll.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  const int k = n - 1;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, k), false, false)) return 41000000 + s;
  if (const int32_t s = ScorePitchData(d.Segment(kSeriesPitch, k), false, false)) return 42000000 + s;
  if (const int32_t s = ScoreSpeedData(d.Segment(kSeriesSpeed, k), false, false)) return 43000000 + s;
  if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, k), false, false)) return 44000000 + s;
  double s = 0;
  // The bank must swing past the aircraft's roll limit both ways, but not too far.
  const double q = RollLimit_deg(d.Fd());
  d.minRoll_deg = std::min(q + 15.0, 75.0);
  d.maxRoll_deg = std::min(q + 40.0, 90.0);
  const double rMax = d.roll.segments[k].max, rMin = d.roll.segments[k].min;
  if (rMax < d.minRoll_deg)
    s += (d.minRoll_deg - rMax) * (d.minRoll_deg - rMax);
  else if (rMax > d.maxRoll_deg)
    s += (rMax - d.maxRoll_deg) * (rMax - d.maxRoll_deg);
  if (rMin > -d.minRoll_deg)
    s += (rMin + d.minRoll_deg) * (rMin + d.minRoll_deg);
  else if (rMin < -d.maxRoll_deg)
    s += (rMin + d.maxRoll_deg) * (rMin + d.maxRoll_deg);
  // Nose up: rewarded toward 1.5 stall angles, penalised beyond.
  const FlightModel& fm = *d.Fd().flightModel;
  d.maxPitchUp = 1.5 * fm.stallAlpha_deg;
  const double up = -d.maxPitchUp - d.pitch.segments[k].min;
  s += -(up > 0 ? 1.0 : up < 0 ? -1.0 : 0.0) * up * up;
  // Nose down: between half and all of the safe dive angle.
  d.maxPitchDown = fm.maxSafeDive_deg;
  d.minPitchDown = d.maxPitchDown / 2;
  const double pMax = d.pitch.segments[k].max;
  if (pMax > d.maxPitchDown) s += (d.maxPitchDown - pMax) * (d.maxPitchDown - pMax);
  if (pMax < d.minPitchDown) s += (d.minPitchDown - pMax) * (d.minPitchDown - pMax);
  // Height lost costs 5 a metre, height gained 3.
  d.altLoss_met = d.alt.segments[k].first - d.alt.segments[k].last;
  s += d.altLoss_met > 0 ? 5.0 * d.altLoss_met : -3.0 * d.altLoss_met;
  return static_cast<int32_t>(s);
}

void MVR_StaggerTrainer3::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<Stagger3Record>(conditions);
  r->thetaRate_deg = variables[0].ValueAt(best.id[0]);
  r->rollRate_pct = variables[1].ValueAt(best.id[1]);
  r->pitchRate_pct = variables[2].ValueAt(best.id[2]);
  ReplaceAPRecord(flightModel->autopilotSettings->stagger3Records, r);
}

void MVR_StaggerTrainer3::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                      const char* label) {
  KdString row = "\t" + aircraftType + "\t" + kTag + conditions.LogRow();
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneStagger3&>(*x->drone);
  AppendXColumns(row, index);
  for (int k = 0; k < 3; ++k) AppendTabField(row, "%.4f", variables[k].ValueAt(x->id[k]));
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  const int k = d.roll.SegmentCount() - 1;
  // The X's targets print as 0 for an X that failed.
  const bool scored = x->score <= 999999;
  const auto value = [&](double v) { AppendTabField(row, "%.4f", scored ? v : 0.0); };
  const auto series = [&](const DroneData& s) {
    AppendTabField(row, "%d", s.segments[k].nX);
    AppendTabField(row, "%.4f", s.segments[k].max);
    AppendTabField(row, "%.4f", s.segments[k].min);
    AppendTabField(row, "%.4f", s.value);
  };
  AppendTabField(row, "%.4f", d.roll.segments[k].steps * kWorldStep);
  series(d.roll);
  value(d.minRoll_deg);
  value(d.maxRoll_deg);
  series(d.pitch);
  value(d.maxPitchUp);
  value(d.minPitchUp);
  value(d.maxPitchDown);
  value(d.minPitchDown);
  series(d.alt);
  value(d.altLoss_met);
  series(d.speed);
  WriteTrainingLine(row);
}

void RunStaggerTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns, bool quiet) {
  MVR_StaggerTrainer3 trainer(type, fm, patterns, quiet);
  if (!quiet) trainer.PrintHeader();
  trainer.RunAllBands3(!fm->isAirship, 5, 2);
}

void RunStaggerTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord) {
  MVR_StaggerTrainer3 trainer(type, fm, patterns, false);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 4, 1, best);
}

}  // namespace vrt
