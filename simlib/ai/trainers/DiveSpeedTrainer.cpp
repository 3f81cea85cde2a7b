#include "simlib/ai/trainers/DiveSpeedTrainer.h"

#include <algorithm>
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kFloor_met = 200.0;  // the dive ends here
constexpr double kYawProblemRudder_pct = 10.0;

}  // namespace

DroneDiveSpeed::DroneDiveSpeed(const KdString& aircraftType, const AP_InitialConditions& conditions,
                               double angle_deg, double throttle, double tableValue, const DRONE* pattern)
    : DRONE(aircraftType, conditions, pattern),
      diveAngle_deg(angle_deg),
      throttle_pct(throttle),
      controlTableValue(tableValue) {}

void DroneDiveSpeed::TakeLimits(int band) {
  elevatorLimitSpeed[band] = elevatorNow_;
  aileronLimitSpeed[band] = aileronNow_;
  rudderLimitSpeed[band] = rudderNow_;
  controlLimitSpeed[band] = controlNow_;
}

int DroneDiveSpeed::DroneStep() {
  AP_ControllerSet& ap = Ap();
  ap.pitchLoop.SetDesiredPitch(diveAngle_deg);
  ap.SetThrottle(throttle_pct);
  alt.lowerBound = 0.0;
  // The 60-degree dive starts as a 15-degree one; its pitch is bounded by its own angle.
  pitch.upperBound = diveAngle_deg + 25.0;
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const int i = speed.SegmentCount() - 1;
  const FlightData& f = Fd();
  const FlightModel& fm = *f.flightModel;
  const double density = fm.AirDensity(alt_met);
  elevatorNow_ = fm.SpeedForTableValue_mps(fm.Cm_de_Q, density, controlTableValue);
  aileronNow_ = fm.SpeedForTableValue_mps(fm.Cl_da_Q, density, controlTableValue);
  rudderNow_ = fm.SpeedForTableValue_mps(fm.Cn_dr_Q, density, controlTableValue);
  controlNow_ = std::min({elevatorNow_, aileronNow_, rudderNow_});
  const int s = std::min(i, 2);
  if (controlNow_ < speed_mps) controlProblem[s] = true;
  const double q = f.dynPressure_psf;
  if (std::fabs(Rudder_pct(f)) > kYawProblemRudder_pct) {
    yawProblem[s] = true;
    yawProblemDynamicPressure = std::min(yawProblemDynamicPressure, q);
    yawProblemSpeed = speed_mps;
    yawProblemSpeedFraction = speed_mps / FastSpeed_mps(f);
    yawProblemWeight = f.currWeight_lbs;
  }
  if (i == 0) {
    maxDynamicPressure[kHigh] = std::max(maxDynamicPressure[kHigh], q);
  } else if (i == 1) {
    maxDynamicPressure[kHigh] = std::max(maxDynamicPressure[kHigh], q);
    if (r == kDroneNextSegment || !stepped) {
      stepLimit = kDiveBudget;
      TakeLimits(kHigh);
    }
    if (alt_met < fm.MidAltitude_met()) {
      maxSpeed[kHigh] = speed.segments[1].max;
      maxSpeed[kMid] = speed_mps;
      maxDynamicPressure[kMid] = q;
      TakeLimits(kMid);
      EndSegment();
      return kDroneNextSegment;
    }
  } else if (i == 2) {
    if (alt_met < kFloor_met) {
      maxSpeed[kMid] = speed.segments[2].max;
      maxSpeed[kLow] = speed_mps;
      maxDynamicPressure[kLow] = q;
      TakeLimits(kLow);
      return kDroneFinished;
    }
    maxDynamicPressure[kMid] = std::max(maxDynamicPressure[kMid], q);
  }
  return r;
}

AP_DiveSpeedTrainer::AP_DiveSpeedTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                         PatternDroneSource* patterns)
    : AP_XListTrainer("DiveSpeed", aircraftType, flightModel, patterns) {
  WriteTrainingHeader(Header());
}

KdString AP_DiveSpeedTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\t\t\t\t\t\tdur0\ts_state\ta_state\talt\tdur1\ts_state\ta_state\ta_nX\talt\tmaxSpeed "
         "high\tmaxSpeed mid"
         "\tmaxSpeed low\tcontrolLimitSpeed high\tcontrolLimitSpeed mid\tcontrolLimitSpeed low";
}

std::unique_ptr<TrainerDrone> AP_DiveSpeedTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                             TrainerDrone* pattern) {
  return std::make_unique<DroneDiveSpeed>(aircraftType, conditions, diveAngle_deg_, throttle_pct_,
                                          tableValue_, PatternOf(pattern));
}

int32_t AP_DiveSpeedTrainer::RunDive(int32_t weightWord, double diveAngle_deg, double throttle_pct,
                                     double controlTableValue) {
  const int32_t speedWord = diveAngle_deg == 30.0 ? 5 : diveAngle_deg == 45.0 ? 6 : 4;
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, vavHighAlt, speedWord, weightWord);
  XId id{};
  id[0] = static_cast<int32_t>(diveAngle_deg / 15.0);
  id[1] = static_cast<int32_t>(throttle_pct / 50.0);
  id[2] = weightWord;
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  diveAngle_deg_ = diveAngle_deg;
  throttle_pct_ = throttle_pct;
  tableValue_ = controlTableValue;
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  drone->RunTest();
  xs_[index].score = ScoreX(*drone, id);
  xs_[index].drone = std::move(drone);
  PrintResult(index, conditions, "");
  AddXToTable(index);
  return index;
}

void AP_DiveSpeedTrainer::RunDiveTable() {
  for (double throttle : {0.0, 50.0, 100.0})
    for (double angle : {15.0, 30.0, 45.0, 60.0}) {
      DeallocateXs();
      RunDive(vavHeavyWt, angle, throttle, 0.1);
      MakeRecords();
    }
  const_cast<FlightModel*>(flightModel)->BindDiveSpeedRecords();
}

int32_t AP_DiveSpeedTrainer::ScoreDive(const DroneDiveSpeed& d) {
  if (d.speed.SegmentCount() == 1) return ScoreDroneFailure(d);
  // The earliest problem counts most.
  for (int s = 0; s < 3; ++s) {
    if (d.yawProblem[s]) return (5 - s) * 10000000 + 1000000;
    if (d.controlProblem[s]) return (5 - s) * 10000000 + 2000000;
  }
  return d.speed.SegmentCount() == 2 ? 43000000 : 0;
}

int32_t AP_DiveSpeedTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreDive(static_cast<DroneDiveSpeed&>(drone));
}

void AP_DiveSpeedTrainer::MakeRecords() {
  const TrainerX& x = xs_.back();
  const auto& d = static_cast<const DroneDiveSpeed&>(*x.drone);
  MakeRecord(x, vavHighAlt, d.maxSpeed[DroneDiveSpeed::kHigh]);
  MakeRecord(x, vavMidAlt, d.maxSpeed[DroneDiveSpeed::kMid]);
  MakeRecord(x, vavLowAlt, d.maxSpeed[DroneDiveSpeed::kLow]);
}

void AP_DiveSpeedTrainer::MakeRecord(const TrainerX& x, int32_t altitudeWord, double diveSpeed_mps) {
  const auto& d = static_cast<const DroneDiveSpeed&>(*x.drone);
  const AP_InitialConditions& c = d.conditions;
  auto r = std::make_shared<DiveSpeedRecord>();
  r->altitudeWord = altitudeWord;
  r->speedWord = c.speedWord;
  r->weightWord = c.weightWord;
  r->date = UtcTimestamp();
  r->alt_met = c.cmdAlt;
  r->speed_met = c.cmdSpeed;
  r->weight_lbs = c.wt_lbs;
  r->throttles_pct = d.throttle_pct;
  r->pitch_deg = d.diveAngle_deg;
  r->diveSpeed_met = diveSpeed_mps;
  r->oob.value = x.score > 0 ? 1 : 0;
  r->oob.unset = 0;
  // One record per band, throttle and angle: the key the flight model finds a dive by.
  auto& list = flightModel->autopilotSettings->diveSpeedRecords;
  std::erase_if(list, [&](const std::shared_ptr<DiveSpeedRecord>& e) {
    return e->altitudeWord == altitudeWord && e->throttles_pct == r->throttles_pct &&
           e->pitch_deg == r->pitch_deg;
  });
  list.push_back(r);
}

void AP_DiveSpeedTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                      const char* label) {
  KdString row = "\t" + aircraftType + "\tDS" + conditions.LogRow();
  AppendTabField(row, "%.2f", conditions.launchHdg);
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneDiveSpeed&>(*x->drone);
  AppendTabField(row, "%.0f", d.diveAngle_deg);
  AppendTabField(row, "%.0f", d.throttle_pct);
  AppendTabField(row, "%d", x->score);
  row += "\t";
  AppendTabField(row, "%.4f", d.speed.segments[0].steps * kWorldStep);
  AppendTabField(row, "%d", d.speed.segments[0].state);
  AppendTabField(row, "%d", d.alt.segments[0].state);
  AppendTabField(row, "%.4f", d.alt.segments[0].last);
  if (d.speed.SegmentCount() > 1) {
    AppendTabField(row, "%.4f", d.speed.segments[1].steps * kWorldStep);
    AppendTabField(row, "%d", d.speed.segments[1].state);
    AppendTabField(row, "%d", d.alt.segments[1].state);
    AppendTabField(row, "%d", d.alt.segments[1].nX);
    AppendTabField(row, "%.4f", d.alt.segments[1].last);
    for (double v : d.maxSpeed) AppendTabField(row, "%.4f", v);
    for (double v : d.controlLimitSpeed) AppendTabField(row, "%.4f", v);
  }
  WriteTrainingLine(row);
}

void RunDiveSpeedTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_DiveSpeedTrainer trainer(type, fm, patterns);
  trainer.RunDiveTable();
}

void RunDiveSpeedTrainerDive(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                             double diveAngle_deg, double throttle_pct, double controlTableValue) {
  AP_DiveSpeedTrainer trainer(type, fm, patterns);
  trainer.DeallocateXs();
  trainer.RunDive(vavHeavyWt, diveAngle_deg, throttle_pct, controlTableValue);
}

}  // namespace vrt
