#include "simlib/ai/trainers/HeadingTrainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)
constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kTurnInAzimuth_deg = 3 * 15.0;
constexpr double kOrbitRadius_met = 850.0;
constexpr double kOrbitLead_deg = 30.0;
constexpr double kLevelCaptureMiss_deg = 1.0;
constexpr double kDiveCaptureMiss_deg = 2.5;
constexpr int32_t kDiveTurnBudget = 1920;  // 120 s

TrainerTableLog& HeadingTables() {
  static TrainerTableLog log;
  return log;
}

int32_t Square(int32_t n) { return n * n; }

}  // namespace

// ---- The level drone: turn-in, two captures, orbit.

DroneHeadingAzimuth::DroneHeadingAzimuth(const KdString& aircraftType, const AP_InitialConditions& c,
                                         const DRONE* pattern)
    : DRONE(aircraftType, c, pattern) {
  hdg.tolerance = 0.25;
  roll.tolerance = 5.0;
  roll.upperBound = 89.0;
  roll.lowerBound = -89.0;
}

int32_t DroneHeadingAzimuth::CaptureBudget() const {
  if (conditions.speedWord == vavSlowSpeed) return 3840;
  return conditions.altitudeWord == vavHighAlt ? 2880 : 1920;
}

int DroneHeadingAzimuth::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(hdg.Seg().state) || SegFailed(roll.Seg().state) || SegFailed(alt.Seg().state) ||
      SegFailed(aileron.Seg().state))
    return kDroneStop;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      const double holdAlt = alt.segments[0].last;
      ap.altitude.SetDesiredAltitude(holdAlt, 1.0, 0.0);
      alt.tolerance = 1.0;
      alt.upperBound = holdAlt + 100.0;
      alt.lowerBound = holdAlt - 100.0;
      azimuth = kTurnInAzimuth_deg;
      ap.heading.SetDesiredAzimuth(azimuth, 1.0, false, false);
      stepLimit = conditions.altitudeWord == vavHighAlt ? 2400 : 1440;
      return kDroneNextSegment;
    }
    const FlightData& f = Fd();
    const double stall = StallSpeed_mps(f);
    if ((stall > 0.0 && speed_mps / stall < 1.0) || f.flightModel->stallAlpha_deg - f.alpha_deg < 1.0) {
      alt.Seg().state = kSegStalled;
      return kDroneStop;
    }
    if (roll.Seg().state != kSegConverged) {
      ap.heading.SetDesiredAzimuth(azimuth, 1.0, false, false);
      return kDroneGoOn;
    }
    rot = ap.headingRate_world();
    bank = ap.roll();
    firstHeading = ap.headingNose() - 90.0;
    ap.heading.SetDesiredHeading(firstHeading, 1.0, false, false);
    stepLimit = CaptureBudget();
    EndSegment();
    return kDroneNextSegment;
  }
  if (Phase() == 2 || Phase() == 3) {
    if (hdg.Seg().state != kSegConverged) return kDroneGoOn;
    const double target = Phase() == 2 ? firstHeading : secondHeading;
    if (std::fabs(WrapAngle180(hdg.Seg().last - target)) > kLevelCaptureMiss_deg) {
      hdg.Seg().state = kSegMissed;
      return kDroneStop;
    }
    if (Phase() == 2) {
      secondHeading = ap.headingNose() + 5.0;
      ap.heading.SetDesiredHeading(secondHeading, 1.0, false, false);
      stepLimit = CaptureBudget();
    } else {
      // The orbit's centre lies ahead and to the right, 850 m out at 60 degrees off the nose.
      orbitRadius = kOrbitRadius_met;
      const APAttitude att = ap.Attitude();
      const double across = orbitRadius * std::sin(60.0 / kDeg), along = orbitRadius * std::cos(60.0 / kDeg);
      orbitCentre = Fd().GetPosition_met() + att.right * across + att.forward * along;
    }
    EndSegment();
    return kDroneNextSegment;
  }
  if (roll.Seg().state == kSegConverged) return kDroneFinished;
  // Aim 30 degrees round the circle from the aircraft's own bearing from the centre.
  const KdVec3 position = Fd().GetPosition_met();
  const KdVec3 w = -(orbitCentre - position);
  const double b = std::atan2(w.x, w.z) * kDeg + kOrbitLead_deg;
  const KdVec3 aim =
      orbitCentre + KdVec3{orbitRadius * std::sin(b / kDeg), 0.0, orbitRadius * std::cos(b / kDeg), 0.0};
  orbitHeading = std::atan2(aim.x - position.x, aim.z - position.z) * kDeg;
  ap.heading.SetDesiredHeading(orbitHeading, 1.0, false, false);
  return kDroneGoOn;
}

// ---- The dive drone: turn-in and one capture, a second at the high band.

DroneHeadingAzimuthDive::DroneHeadingAzimuthDive(const KdString& aircraftType, const AP_InitialConditions& c,
                                                 const DRONE* pattern)
    : DroneHeadingAzimuth(aircraftType, c, pattern) {
  hdg.tolerance = 5.0;
  roll.tolerance = 50.0;
}

bool DroneHeadingAzimuthDive::Capture(double heading_deg, bool& captured) {
  AP_ControllerSet& ap = Ap();
  captured = hdg.Seg().state == kSegConverged;
  if (!captured) {
    // Steered by azimuth: in a dive a world heading is turned through the nose-down attitude.
    double elevation = 0, steer = 0;
    ap.Attitude().WorldToBody(ap.pitch(), heading_deg, elevation, steer);
    ap.heading.SetDesiredAzimuth(steer, 1.0, false, false);
    return true;
  }
  if (std::fabs(WrapAngle180(hdg.Seg().last - heading_deg)) > kDiveCaptureMiss_deg) {
    hdg.Seg().state = kSegMissed;
    return false;
  }
  return true;
}

int DroneHeadingAzimuthDive::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  if (SegFailed(hdg.Seg().state) || SegFailed(roll.Seg().state) || SegFailed(alt.Seg().state) ||
      SegFailed(aileron.Seg().state) || SegFailed(pitch.Seg().state))
    return kDroneStop;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1) {
    if (r == kDroneNextSegment || !stepped) {
      azimuth = kTurnInAzimuth_deg;
      ap.heading.SetDesiredAzimuth(azimuth, 1.0, false, false);
      stepLimit = kDiveTurnBudget;
      return kDroneNextSegment;
    }
    if (roll.Seg().state != kSegConverged) return kDroneGoOn;
    rot = ap.headingRate_world();
    bank = ap.roll();
    firstHeading = ap.headingNose() - 15.0;
    stepLimit = kDiveTurnBudget;
    EndSegment();
    return kDroneNextSegment;
  }
  const bool high = conditions.altitudeWord == vavHighAlt;
  bool captured = false;
  if (Phase() == 2) {
    if (!Capture(firstHeading, captured)) return kDroneStop;
    if (!captured) return kDroneGoOn;
    // Below the high band the X is complete with the first capture.
    if (!high) return kDroneStop;
    secondHeading = ap.headingNose() + 5.0;
    stepLimit = CaptureBudget();
    EndSegment();
    return kDroneNextSegment;
  }
  if (!Capture(secondHeading, captured)) return kDroneStop;
  return captured ? kDroneFinished : kDroneGoOn;
}

// ---- The trainer.

AP_HeadingTrainer::AP_HeadingTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                     PatternDroneSource* patterns)
    : AP_XListTrainer("Heading", aircraftType, flightModel, patterns) {
  const double bases[3] = {0.35, -0.6, 0.15};
  for (int k = 0; k < 3; ++k) {
    variables[k].base = bases[k];
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  WriteTrainingHeader(Header());
}

KdString AP_HeadingTrainer::Header() {
  KdString h =
      KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
      "\tdesHdg\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\thg\thrg\trrg\t\trot\troll\tscore\tnote\tdur0\tnX_a";
  for (int k = 1; k <= 4; ++k) h += FormatText("\tdur%d\tstate_h\tnX_h\tstate_r\tnX_r\tstate_a\tnX_a", k);
  for (int k = 1; k <= 4; ++k) h += FormatText("\tr%d.min\tr%d.max", k, k);
  h += "\ta1.init";
  for (int k = 1; k <= 4; ++k) h += FormatText("\ta%d.min", k);
  for (int k = 1; k <= 4; ++k) h += FormatText("\th%d.final", k);
  return h;
}

std::unique_ptr<TrainerDrone> AP_HeadingTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                           TrainerDrone* pattern) {
  if (conditions.speedWord < 4)
    return std::make_unique<DroneHeadingAzimuth>(aircraftType, conditions, PatternOf(pattern));
  // The dive test's turn-in and capture take about 35 s nose down (the S.E.5: 13 and 20 s), with
  // the high band's second capture about 50 s.
  const double test_secs = conditions.altitudeWord == vavHighAlt ? 50.0 : 35.0;
  return std::make_unique<DroneHeadingAzimuthDive>(aircraftType, DiveStartFor(conditions, test_secs),
                                                   PatternForDive(PatternOf(pattern), conditions, test_secs));
}

void AP_HeadingTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Heading& h = static_cast<DroneHeadingAzimuth&>(drone).Ap().heading;
  h.headingGain = variables[0].ValueAt(id[0]);
  h.headingRateGain = variables[1].ValueAt(id[1]);
  h.rollRateGain = variables[2].ValueAt(id[2]);
  h.settingsSource = 2;
}

int32_t AP_HeadingTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  auto& d = static_cast<DroneHeadingAzimuth&>(drone);
  return d.conditions.speedWord < 4 ? ScoreLevel(d) : ScoreDive(d);
}

int32_t AP_HeadingTrainer::ScoreLevelSegment(const DroneHeadingAzimuth& d, int k, int32_t base) {
  if (const int32_t s = ScoreHdgData(d.Segment(kSeriesHdg, k), false, true)) return base + 1000000 + s;
  if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, k), false, false)) return base + 2000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesAileron, k), false, false)) return base + 3000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, k), false, false)) return base + 4000000 + s;
  return 0;
}

int32_t AP_HeadingTrainer::ScoreLevel(const DroneHeadingAzimuth& d) {
  const int n = d.alt.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n <= 4) {
    // Stopped in the turn-in, the first or the second capture.
    const int32_t base = (6 - n) * 10000000;
    if (const int32_t s = ScoreLevelSegment(d, n - 1, base)) return s;
    return (6 - n) * 1000000 + 500000;
  }
  if (d.hdg.segments[4].state != kSegConverged)
    if (const int32_t s = ScoreLevelSegment(d, 4, 10000000)) return s;
  double loss = -kDroneDataHuge;
  for (int k = 1; k <= 3; ++k) loss = std::max(loss, d.alt.segments[0].last - d.alt.segments[k].min);
  const int32_t steps = d.hdg.segments[2].steps + d.hdg.segments[3].steps + d.hdg.segments[4].steps;
  return static_cast<int32_t>(steps + loss * loss);
}

int32_t AP_HeadingTrainer::ScoreDiveSegment(const DroneHeadingAzimuth& d, int k, int32_t base, bool open) {
  if (const int32_t s = ScoreHdgData(d.Segment(kSeriesHdg, k), false, true)) return base + 1000000 + s;
  if (const int32_t s = ScorePitchData(d.Segment(kSeriesPitch, k), false, false)) return base + 2000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesAileron, k), false, false)) return base + 3000000 + s;
  if (const int32_t s = ScoreRollData(d.Segment(kSeriesRoll, k), false, false)) return base + 4000000 + s;
  if (const int32_t s = ScoreAltData(d.Segment(kSeriesAlt, k), false, false)) return base + 5000000 + s;
  if (open && d.hdg.segments[k].state != kSegConverged) return base + 1900000;
  return 0;
}

int32_t AP_HeadingTrainer::ScoreDive(DroneHeadingAzimuth& d) {
  const int n = d.alt.SegmentCount();
  const bool high = d.conditions.altitudeWord == vavHighAlt;
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) return ScoreDiveSegment(d, 1, 40000000, false);
  if (n == 3 && high) return ScoreDiveSegment(d, 2, 30000000, true);
  if (const int32_t s = ScoreDiveSegment(d, n - 1, n == 3 ? 30000000 : 20000000, true)) return s;
  // The turn-in's bank against the band's limit costs nothing at the limit itself or from one and
  // a half times it on, and most with no bank or just past the limit.
  const RollLimitRecord* limit = FindAPRecord(flightModel->autopilotSettings->rollLimitRecords,
                                              d.conditions.altitudeWord, d.conditions.speedWord, 0, false);
  d.rollFrac = limit && limit->limit_deg > 0 ? std::fabs(d.bank) / limit->limit_deg : 1.0;
  const double e = d.rollFrac <= 1.0 ? 1.0 - d.rollFrac : std::max(0.0, 1.0 - 2.0 * (d.rollFrac - 1.0));
  d.rollScore = 1000.0 * e * e;
  int32_t score = static_cast<int32_t>(d.rollScore);
  const int last = high ? 3 : 2;
  double drop = -kDroneDataHuge;
  for (int k = 1; k <= last; ++k) {
    if (k >= 2) score += d.hdg.segments[k].steps;
    drop = std::max(drop, d.pitch.segments[0].last - d.pitch.segments[k].min);
    score += Square(d.hdg.segments[k].nX) + Square(d.pitch.segments[k].nX) + Square(d.roll.segments[k].nX);
  }
  return score + static_cast<int32_t>(drop * drop);
}

void AP_HeadingTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<HeadingRecord>(conditions);
  r->hg = variables[0].ValueAt(best.id[0]);
  r->hrg = variables[1].ValueAt(best.id[1]);
  r->rrg = variables[2].ValueAt(best.id[2]);
  const TrainerX* x = XWithId(best.id);
  r->rot_deg = x && x->drone ? static_cast<const DroneHeadingAzimuth&>(*x->drone).rot : 0.0;
  ReplaceAPRecord(flightModel->autopilotSettings->headingRecords, r);
  // The replaced record is gone; the turn queries must see the new one, not a freed one.
  const_cast<FlightModel*>(flightModel)->BindHeadingRecords();
}

void AP_HeadingTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions,
                                    const char* label) {
  KdString row = "\t" + aircraftType + "\t" + kTag + conditions.LogRow();
  AppendTabField(row, "%.2f", conditions.launchHdg);
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneHeadingAzimuth&>(*x->drone);
  AppendXColumns(row, index);
  for (int k = 0; k < 3; ++k) AppendTabField(row, "%.4f", variables[k].ValueAt(x->id[k]));
  row += "\t";
  AppendTabField(row, "%.2f", d.rot);
  AppendTabField(row, "%.2f", d.bank);
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  AppendTabField(row, "%.4f", d.hdg.segments[0].steps * kWorldStep);
  AppendTabField(row, "%d", d.alt.segments[0].nX);
  const int last = std::min(4, d.hdg.SegmentCount() - 1);
  for (int k = 1; k <= last; ++k) {
    AppendTabField(row, "%.4f", d.hdg.segments[k].steps * kWorldStep);
    for (const DroneData* s : {static_cast<const DroneData*>(&d.hdg), static_cast<const DroneData*>(&d.roll),
                               static_cast<const DroneData*>(&d.alt)}) {
      AppendTabField(row, "%d", s->segments[k].state);
      AppendTabField(row, "%d", s->segments[k].nX);
    }
  }
  for (int k = 1; k <= last; ++k) {
    AppendTabField(row, "%.4f", d.roll.segments[k].min);
    AppendTabField(row, "%.4f", d.roll.segments[k].max);
  }
  AppendTabField(row, "%.4f", d.alt.segments[0].last);
  for (int k = 1; k <= last; ++k) AppendTabField(row, "%.4f", d.alt.segments[k].min);
  for (int k = 1; k <= last; ++k) AppendTabField(row, "%.4f", d.hdg.segments[k].last);
  WriteTrainingLine(row);
}

void AP_HeadingTrainer::AppendTable(KdString& t, const char* kind) {
  const std::string k(kind);
  t += (k + "\n").c_str();
  const bool bounded =
      lowLevel[0] <= highLevel[0] && lowLevel[1] <= highLevel[1] && lowLevel[2] <= highLevel[2];
  for (int32_t i = lowLevel[0]; bounded && i <= highLevel[0]; ++i) {
    AppendTabField(t, "%d", i);
    for (int32_t l = lowLevel[2]; l <= highLevel[2]; ++l) AppendTabField(t, "%d", l);
    t += "\n";
    for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j) {
      AppendTabField(t, "%d", j);
      for (int32_t l = lowLevel[2]; l <= highLevel[2]; ++l) {
        const TrainerX* x = XWithId(MakeXId(i, j, l));
        if (!x || !x->drone) {
          t += "\t--";
          continue;
        }
        const auto& d = static_cast<const DroneHeadingAzimuth&>(*x->drone);
        if (k == "score")
          AppendTabField(t, "%d", x->score);
        else if (k == "rot")
          AppendTabField(t, "%.1f", d.rot);
        else if (k == "roll frac")
          AppendTabField(t, "%.2f", d.rollFrac);
        else
          AppendTabField(t, "%.1f", d.rollScore);
      }
      t += "\n";
    }
    t += "\n";
  }
}

void AP_HeadingTrainer::PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) {
  KdString t = KdString("\n\n") + aircraftType + "\t" + conditions.LogRow() + "\n\n";
  AppendTable(t, "score");
  AppendTable(t, "rot");
  HeadingTables().Write(TrainerTableName(aircraftType, kTag, label), t);
}

void AP_HeadingTrainer::RunTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated3(XId{}, conditions, 0, 8, 8, 1, 0, 2, 0, best);
  PrintSearchTable3(conditions, "RunTest");
}

void RunHeadingTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_HeadingTrainer trainer(type, fm, patterns);
  trainer.RunAllBands3(!fm->isAirship, 4, 1);
}

void RunHeadingTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord) {
  AP_HeadingTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst3(altitudeWord, speedWord, conditions, 4, 2, best);
}

void RunHeadingTrainerTest(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                           int32_t altitudeWord, int32_t speedWord) {
  AP_HeadingTrainer trainer(type, fm, patterns);
  trainer.RunTest(altitudeWord, speedWord);
}

}  // namespace vrt
