#include "simlib/ai/trainers/GlideSlopeTrainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdGeometry.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)
constexpr double kDeg = 180.0 / std::numbers::pi;
// The landing approach flies at this much over the stall speed.
constexpr double kApproachOverStall = 1.35;
// The low band's approach starts here, well clear of the ground the line descends toward.
constexpr double kLowBandAlt_met = 500.0;
constexpr double kLineDrop_met = 150.0;
constexpr double kMissedHeight_met = 35.0;

}  // namespace

DroneGlideSlope::DroneGlideSlope(const KdString& aircraftType, const AP_InitialConditions& c,
                                 const DRONE* pattern)
    : DRONE(aircraftType, c, pattern) {
  errorData.tolerance = 0.2;
  errorData.upperBound = 250.0;
  errorData.lowerBound = -25.0;
  if (!pattern) return;
  // From a pattern, the drone starts in the pattern's phase, without a start of its own: the
  // series are set here as the start sets them, and the error series stands at the same phase.
  speed.tolerance = 0.1;
  alt.tolerance = 0.25;
  alt.upperBound = c.LaunchAlt() + 100.0;
  alt.lowerBound = 100.0;
  errorData.NewSegment();
}

void DroneGlideSlope::StartDrone() {
  DRONE::StartDrone();
  // The approach may come down to 100 m: the line descends from the band's altitude.
  alt.lowerBound = 100.0;
}

void DroneGlideSlope::EndSegment() {
  if (errorData.SegmentCount() != alt.SegmentCount()) MissionLog().Exception("BNS ERROR");
  DRONE::EndSegment();
  errorData.NewSegment();
}

void DroneGlideSlope::SetUpSlope() {
  const AirfieldRecord& field = SimulationXML().ai.airfield;
  const double angle =
      (SettingOr(field.min_descentAngle_deg, 4.5) + SettingOr(field.max_descentAngle_deg, 6.0)) / 2;
  // The body vector (0, -150, 150 / sin angle) turned about the vertical by the heading.
  const double run = kLineDrop_met / std::sin(angle / kDeg);
  const double h = Ap().headingNose() / kDeg;
  line = KdVec3{run * std::sin(h), -kLineDrop_met, run * std::cos(h), 0.0};
  lineLength = std::sqrt(line.x * line.x + line.y * line.y + line.z * line.z);
  lineStart = Fd().GetPosition_met();
  lineEnd = lineStart + line;
  lineDirection = line / lineLength;
}

int DroneGlideSlope::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      approachSpeed = kApproachOverStall * StallSpeed_mps(Fd());
      ap.speed.SetDesiredSpeed(approachSpeed);
      // As on a landing approach: the approach speed lies below the slow safe speed.
      ap.speed.stallSafetyOff = 0;
      stepLimit = static_cast<int32_t>(16.0 * std::max(10.0 * std::fabs(speed_mps - approachSpeed), 75.0));
    }
    // Altitude held by pitch, the target easing toward the phase's start altitude over 160 steps.
    prevTgtAlt = tgtAlt / 160.0 + prevTgtAlt * 0.99375;
    ap.pitchLoop.SetDesiredPitch(CalcPitchToAltitude_deg(prevTgtAlt, Fd()));
    if (speed.Seg().state != kSegConverged) return kDroneGoOn;
    if (std::fabs(speed_mps - approachSpeed) > 1.0) {
      speed.Seg().state = kSegMissed;
      return kDroneStop;
    }
    SetUpSlope();
    ap.glideSlope.SetSlope(lineEnd, lineDirection);
    ap.glideSlope.followBelowAim = true;
    ap.pitchLoop.SetDesiredPitch(ap.pitch());
    stepLimit = static_cast<int32_t>(2.0 * lineLength / speed_mps * 16.0);
    EndSegment();
    return kDroneNextSegment;
  }
  const KdVec3 position = Fd().GetPosition_met();
  const double along = HorizontalDot(lineEnd, lineDirection, position);
  const KdVec3 error = position - (lineEnd + lineDirection * along);
  errorData.Step(error.y);
  if (SegFailed(alt.Seg().state) || SegFailed(speed.Seg().state) || SegFailed(errorData.Seg().state))
    return kDroneStop;
  if (errorData.Seg().state != kSegConverged) return kDroneGoOn;
  const KdVec3 v = lineStart - position;
  descent = v * ((error.y + v.y) / v.y);
  const KdVec3& vel = Fd().vel_world_ft;
  const double vx = vel.x * kMetresPerFoot, vy = vel.y * kMetresPerFoot, vz = vel.z * kMetresPerFoot;
  finalAngle_deg = std::atan2(-vy, std::sqrt(vx * vx + vz * vz)) * kDeg;
  finalVertSpeed_met = vy;
  altError = error.y;
  lead_met = altError / std::tan(finalAngle_deg / kDeg);
  if (std::fabs(altError) > kMissedHeight_met) {
    errorData.Seg().state = kSegMissed;
    return kDroneStop;
  }
  return kDroneFinished;
}

AP_GlideSlopeTrainer::AP_GlideSlopeTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                           PatternDroneSource* patterns)
    : AP_XListTrainer("GlideSlope", aircraftType, flightModel, patterns) {
  const double bases[3] = {4.0, -24.0, -64.0};
  for (int k = 0; k < 3; ++k) {
    variables[k].base = bases[k];
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  WriteTrainingHeader(Header(), "\t");
}

KdString AP_GlideSlopeTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\tparm\tsearchNo\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tag\targ\tsrg\t\t\tscore\tnote\tfinalAngl"
         "e_"
         "deg\tfinalVertSpeed_met\taltError\tlead_met\tdescent.alt\tdescent.horz\tdur0\tdur1\te1.state\t\te1."
         "SumExcursions\te1.nX\te1.min\te1.max\ta1.state\ta1.nX\ta1.min\ta1.max\ts1.state\ts1.nX\ts1.min\ts1."
         "max";
}

std::unique_ptr<TrainerDrone> AP_GlideSlopeTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                              TrainerDrone* pattern) {
  AP_InitialConditions c = conditions;
  if (c.altitudeWord == vavLowAlt) {
    // Higher than its pattern flew: the drone flies its own start.
    c.cmdAlt = kLowBandAlt_met;
    c.launchPos.y = kLowBandAlt_met;
    pattern = nullptr;
  }
  return std::make_unique<DroneGlideSlope>(aircraftType, c, PatternOf(pattern));
}

void AP_GlideSlopeTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_GlideSlope& g = static_cast<DroneGlideSlope&>(drone).Ap().glideSlope;
  g.altitudeGain = variables[0].ValueAt(id[0]);
  g.altitudeRateGain = variables[1].ValueAt(id[1]);
  g.speedRateGain = variables[2].ValueAt(id[2]);
  g.settingsSource = 2;
}

int32_t AP_GlideSlopeTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreGlideSlope(static_cast<DroneGlideSlope&>(drone));
}

int32_t AP_GlideSlopeTrainer::ScoreErrorData(const DroneDataSegment& s) {
  // An unfinished or timed-out line is judged by the drone's own series.
  return ScoreOwnSeries(ViewOf(s), false, false, "invalid esd.segState");
}

int32_t AP_GlideSlopeTrainer::ScoreGlideSlope(const DroneGlideSlope& d) {
  const int n = d.alt.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) return 43000000 + ScoreSpeedData(d.Segment(kSeriesSpeed, 1), false, false);
  if (d.errorData.SegmentCount() > 2)
    if (const int32_t s = ScoreErrorData(d.errorData.segments[2])) return 31000000 + s;
  if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, 2), false, true)) return 32000000 + s;
  if (const int32_t s = ScoreSpeedData(d.Segment(kSeriesSpeed, 2), false, false)) return 33000000 + s;
  int32_t score = 0;
  const int32_t m = std::max(d.speed.segments[2].nX, 0);
  score += m * m * m;
  const double swings = d.errorData.SegmentCount() > 2 ? d.errorData.segments[2].AmplitudeSum() : 0.0;
  score = static_cast<int32_t>(score + swings * swings);
  // Ending below the line is rewarded: the cube keeps the error's sign.
  const double e = d.altError;
  score = static_cast<int32_t>(score + (e > 0 ? e * e : e * e * e));
  return static_cast<int32_t>(score + d.descent.y);
}

void AP_GlideSlopeTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions&) {
  const TrainerX* x = XWithId(best.id);
  // Without a flown X there is no approach to describe: the record stays as it is.
  if (!x || !x->drone) return;
  const auto& d = static_cast<const DroneGlideSlope&>(*x->drone);
  GlideSlopeRecord& r = flightModel->autopilotSettings->glideSlope;
  r.date = UtcTimestamp();
  r.ag = variables[0].ValueAt(best.id[0]);
  r.arg = variables[1].ValueAt(best.id[1]);
  r.srg = variables[2].ValueAt(best.id[2]);
  r.alt_met = d.descent.y;
  r.horz_met = std::sqrt(d.descent.x * d.descent.x + d.descent.z * d.descent.z);
  r.angle_deg = d.finalAngle_deg;
  r.lead_met = d.lead_met;
  // The record now holds an approach: the loop flies it and the file keeps it.
  r.read = true;
}

void AP_GlideSlopeTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                       const char* label) {
  KdString row = "\t" + aircraftType + "\t" + kTag + conditions.LogRow() + "\t0";
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneGlideSlope&>(*x->drone);
  row += "\t0";
  AppendXColumns(row, index);
  AppendLevelValues(row, variables, x->id, 3);
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  const double horizontal = std::sqrt(d.descent.x * d.descent.x + d.descent.z * d.descent.z);
  for (double v : {d.finalAngle_deg, d.finalVertSpeed_met, d.altError, d.lead_met, d.descent.y, horizontal})
    AppendTabField(row, "%f", v);
  AppendTabField(row, "%.4f", d.alt.segments[0].steps * kWorldStep);
  if (d.alt.SegmentCount() > 1) {
    AppendTabField(row, "%.4f", d.alt.segments[1].steps * kWorldStep);
    const DroneDataSegment& e = d.errorData.segments[std::min(1, d.errorData.SegmentCount() - 1)];
    AppendTabField(row, "%d", e.state);
    AppendTabField(row, "%.4f", e.AmplitudeSum());
    AppendTabField(row, "%d", e.nX);
    AppendTabField(row, "%.4f", e.min);
    AppendTabField(row, "%.4f", e.max);
    for (const DroneData* s : {&d.alt, &d.speed}) {
      AppendTabField(row, "%d", s->segments[1].state);
      AppendTabField(row, "%d", s->segments[1].nX);
      AppendTabField(row, "%.4f", s->segments[1].min);
      AppendTabField(row, "%.4f", s->segments[1].max);
    }
  }
  WriteTrainingLine(row);
}

void AP_GlideSlopeTrainer::RunTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated3(XId{}, conditions, 0, 16, 16, 1, 0, 2, 0, best);
  AP_TrainerBase::PrintSearchTable3(conditions, "RunTest");
}

void RunGlideSlopeTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_GlideSlopeTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(vavLowAlt, vavSlowSpeed, conditions, 3, 1, best);
}

void RunGlideSlopeTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord) {
  AP_GlideSlopeTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 2, 2, best);
}

void RunGlideSlopeTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                              int32_t altitudeWord, int32_t speedWord) {
  AP_GlideSlopeTrainer trainer(type, fm, patterns);
  trainer.RunTest(altitudeWord, speedWord);
}

}  // namespace vrt
