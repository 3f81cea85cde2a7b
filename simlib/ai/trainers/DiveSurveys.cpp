#include "simlib/ai/trainers/DiveSurveys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/DiveSpeedTrainer.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kNoProblem = 1e11;
constexpr double kFloor_met = 200.0;

int32_t DiveSpeedWord(double angle) { return angle == 30.0 ? 5 : angle == 45.0 ? 6 : 4; }

double ControlLimitSpeed(const FlightModel& fm, double alt_met, double tableValue) {
  const double density = fm.AirDensity(alt_met);
  return std::min({fm.SpeedForTableValue_mps(fm.Cm_de_Q, density, tableValue),
                   fm.SpeedForTableValue_mps(fm.Cl_da_Q, density, tableValue),
                   fm.SpeedForTableValue_mps(fm.Cn_dr_Q, density, tableValue)});
}

bool AnyOf(const std::array<bool, 3>& flags) { return flags[0] || flags[1] || flags[2]; }

// The pattern drone of the conditions, when there is a source.
const DRONE* PatternFor(PatternDroneSource* patterns, const AP_InitialConditions& c) {
  return patterns ? PatternOf(patterns->PatternDrone(c.altitudeWord, c.speedWord, c.weightWord)) : nullptr;
}

}  // namespace

DroneYawProblem::DroneYawProblem(const KdString& aircraftType, const AP_InitialConditions& conditions,
                                 double angle_deg, const DRONE* pattern)
    : DRONE(aircraftType, conditions, pattern), diveAngle_deg(angle_deg) {}

int DroneYawProblem::DroneStep() {
  AP_ControllerSet& ap = Ap();
  ap.pitchLoop.SetDesiredPitch(diveAngle_deg);
  ap.SetThrottle(throttle_pct);
  alt.lowerBound = 0.0;
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  const FlightData& f = Fd();
  const double now = TheObjectWorld().gameClock;
  if (speed_mps > ControlLimitSpeed(*f.flightModel, alt_met, controlTableValue)) {
    controlLimitTime = now;
    return kDroneFinished;
  }
  if (f.dynPressure_psf > maxDynamicPressure) {
    maxDynamicPressure = f.dynPressure_psf;
    altAtMaxQ = alt_met;
    speedAtMaxQ = speed_mps;
    timeAtMaxQ = now;
  }
  if (std::fabs(Rudder_pct(f)) > 10.0) {
    yawProblemTime = now;
    return kDroneFinished;
  }
  if (speed.SegmentCount() == 2) {
    if (r == kDroneNextSegment || !stepped) stepLimit = kDiveBudget;
    if (alt_met < kFloor_met) return kDroneFinished;
  }
  return r;
}

void PrintDiveLimitsHeader() {
  KdString h = "\tDiveLimits\tacType\taltitude\televatorLimitSpd\taileronLimitSpd\trudderLimitSpd\t";
  for (const char* a : {"15", "30", "45", "60"})
    for (const char* t : {"\tmaxSpd ", "\tmaxQ ", "\tCtrl ", "\tYaw "}) h += KdString(t) + a;
  h += "\tyawProblemQ\tproblems\tdiveLimit\tpreferredDive";
  WriteTrainingLine(h);
}

void SurveyDiveLimits(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  double yawProblemQ = kNoProblem;
  KdString problems;
  double diveLimit = 0;
  std::vector<std::unique_ptr<DroneDiveSpeed>> dives;
  for (double angle : {15.0, 30.0, 45.0, 60.0}) {
    AP_InitialConditions c;
    c.SetupInitialConditions(type, fm, vavHighAlt, DiveSpeedWord(angle), vavHeavyWt);
    auto d = std::make_unique<DroneDiveSpeed>(type, c, angle, 0.0, 0.1, PatternFor(patterns, c));
    d->RunTest();
    yawProblemQ = std::min(yawProblemQ, d->yawProblemDynamicPressure);
    problems += AnyOf(d->yawProblem) ? "Y" : "_";
    problems += AnyOf(d->controlProblem) ? "C" : "_";
    if (!AnyOf(d->yawProblem) && !AnyOf(d->controlProblem)) diveLimit = angle;
    dives.push_back(std::move(d));
  }
  const char* bands[3] = {"high", "mid", "low"};
  for (int b = 0; b < 3; ++b) {
    const DroneDiveSpeed& first = *dives[0];
    KdString row = KdString("\tDiveLimits\t") + type + "\t" + bands[b];
    for (double v : {first.elevatorLimitSpeed[b], first.aileronLimitSpeed[b], first.rudderLimitSpeed[b]})
      AppendTabField(row, "%.0f", v);
    // The control that limits first; the elevator before the aileron before the rudder.
    const double limit = first.controlLimitSpeed[b];
    row += first.elevatorLimitSpeed[b] == limit  ? "\tE"
           : first.aileronLimitSpeed[b] == limit ? "\tA"
           : first.rudderLimitSpeed[b] == limit  ? "\tR"
                                                 : "\t????";
    for (const auto& d : dives) {
      AppendTabField(row, "%.0f", d->maxSpeed[b]);
      AppendTabField(row, "%.0f", d->maxDynamicPressure[b]);
      row += d->controlProblem[b] ? "\tCTRL" : "\t";
      row += d->yawProblem[b] ? "\tYAW" : "\t";
    }
    if (b == 2) {
      row += "\t";
      if (yawProblemQ < kNoProblem) row += FormatText("%.0f", yawProblemQ);
      row += "\t" + problems;
      AppendTabField(row, "%.0f", diveLimit);
      row += "\t" + type;
    }
    WriteTrainingLine(row);
  }
}

void SurveyYawProblem(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_InitialConditions c;
  c.SetupInitialConditions(type, fm, vavHighAlt, vavFastSpeed, vavHeavyWt);
  const DRONE* pattern = PatternFor(patterns, c);
  for (int angle = 45; angle <= 90; angle += 5) {
    DroneYawProblem d(type, c, angle, pattern);
    d.RunTest();
    const FlightData& f = d.Fd();
    const bool control = d.controlLimitTime >= 0.0;
    const bool yaw = !control && d.yawProblemTime >= 0.0;
    if (!control && !yaw && angle < 90) continue;
    KdString line = KdString("\tYawProblem\t") + type;
    AppendTabField(line, "%d", angle);
    if (control || yaw) {
      line += control ? "\tControl" : "\tYaw";
      for (double v : {control ? d.controlLimitTime : d.yawProblemTime, d.alt_met, d.speed_mps,
                       d.speed_mps / FastSpeed_mps(f), fm->AirDensity(d.alt_met)})
        AppendTabField(line, "%f", v);
    } else {
      line += "\tok\t\t\t\t\t";
    }
    for (double v : {d.timeAtMaxQ, d.altAtMaxQ, d.speedAtMaxQ, d.speedAtMaxQ / FastSpeed_mps(f),
                     fm->AirDensity(d.altAtMaxQ), f.currWeight_lbs})
      AppendTabField(line, "%f", v);
    // What the flight model's tables give, for comparing aircraft.
    for (double v :
         {fm->geometry->wing_area, fm->clMax, fm->stallAlpha_deg, fm->maxSpeed_mph, fm->ceiling_ft})
      AppendTabField(line, "%f", v);
    WriteTrainingLine(line);
    return;
  }
}

}  // namespace vrt
