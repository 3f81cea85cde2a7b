#include "simlib/ai/trainers/RangeTrainer.h"

#include <cmath>
#include <new>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kHalfOctaveUp = 1.4142135623730951;       // sqrt(2)
constexpr double kHalfOctaveDown = 0.7071067811865476;     // sqrt(0.5)
constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)
constexpr double kLeadTime_secs = 15.0;
constexpr double kSpeedEasing = 80.0;  // steps
constexpr double kStationMiss_met = 10.0;
constexpr int32_t kLegBudget = 9600;       // 600 s
constexpr int32_t kHighLegBudget = 19200;  // 1200 s

TrainerTableLog& RangeTables() {
  static TrainerTableLog log;
  return log;
}

}  // namespace

// ---- The target.

RangeTarget::RangeTarget() = default;

RangeTarget::~RangeTarget() {
  if (aircraft_) aircraft_->fd = nullptr;
}

void RangeTarget::InitAC(const FlightData& drone, const AP_InitialConditions& conditions) {
  fd_.reset(new (std::nothrow) FlightData());
  aircraft_.reset(fd_ ? new (std::nothrow) Aircraft() : nullptr);
  if (!fd_ || !aircraft_) MissionLog().Exception("RangeTarget::InitAC: out of storage");
  aircraft_->fd = fd_.get();
  const double v = drone.trueAirspeed_fps * kMetresPerFoot;
  position = drone.GetPosition_met() + KdVec3{0.0, 0.0, kLeadTime_secs * v, 0.0};
  velocity = KdVec3{0.0, 0.0, v, 0.0};
  // The leg speeds as percentages of the drone's slow-safe to fast speed span.
  double p1 = 10, p2 = 5;
  if (conditions.speedWord == vavMidSpeed) {
    p1 = 55;
    p2 = 45;
  } else if (conditions.speedWord == vavFastSpeed) {
    const bool high = conditions.altitudeWord == vavHighAlt;
    p1 = high ? 70 : 80;
    p2 = high ? 80 : 90;
  }
  speed1 = SpeedAtPercent_mps(drone, p1);
  speed2 = SpeedAtPercent_mps(drone, p2);
}

void RangeTarget::Move(int leg) {
  if (leg < 1 || !fd_) return;
  double s = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
  const KdVec3 unit = s > 0 ? velocity / s : KdVec3{0.0, 0.0, 1.0, 0.0};
  if (leg == 1) s = s * (kSpeedEasing - 1) / kSpeedEasing + speed1 / kSpeedEasing;
  if (leg == 2) s = s * (kSpeedEasing - 1) / kSpeedEasing + speed2 / kSpeedEasing;
  velocity = unit * s;
  position += velocity * kWorldStep;
  FlightData& f = *fd_;
  f.SetPosition_met(position);
  f.vel_world_ft = velocity / kMetresPerFoot;
  f.trueAirspeed_fps = s / kMetresPerFoot;
  f.heading_rad = std::atan2(velocity.x, velocity.z);
}

// ---- The drone.

DroneRange::DroneRange(const KdString& aircraftType, const AP_InitialConditions& c, const DRONE* pattern)
    : DRONE(aircraftType, c, pattern) {
  rangeData.tolerance = 0.5;
  rangeData.steadyStepsNeeded = 320.0;
  speed.tolerance = 10.0;
  alt.tolerance = 1.0;
  alt.upperBound = c.LaunchAlt() + 100.0;
  alt.lowerBound = c.LaunchAlt() - 100.0;
  // From a pattern the copied series hold the finished phase 0: the range series stands with them.
  if (pattern) rangeData.NewSegment();
}

void DroneRange::EndSegment() {
  if (rangeData.SegmentCount() != alt.SegmentCount()) MissionLog().Exception("BNS ERROR");
  DRONE::EndSegment();
  rangeData.NewSegment();
}

int DroneRange::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (Phase() == 0) return kDroneGoOn;
  AP_ControllerSet& ap = Ap();
  if (Phase() == 1 && (r == kDroneNextSegment || !stepped)) {
    const double holdAlt = alt.segments[0].last;
    ap.altitude.SetDesiredAltitude(holdAlt, 1.0, 0.0);
    alt.tolerance = 1.0;
    alt.upperBound = holdAlt + 100.0;
    alt.lowerBound = holdAlt - 100.0;
    ap.heading.SetDesiredHeading(0.0, 1.0, false, false);
    target.InitAC(Fd(), conditions);
    target.Move(1);
    // The station point lies one second of the band's speed behind the target.
    ap.range.SetTarget(target.aircraft(), KdVec3{0.0, 0.0, -conditions.tgtSpeed, 0.0});
    stepLimit = kLegBudget;
  }
  target.Move(Phase());
  rangeData.Step(ap.range.currRange);
  const DroneDataSegment& leg = rangeData.Seg();
  if (SegFailed(leg.state)) return kDroneStop;
  if (leg.state == kSegNotComplete) return r;
  if (std::fabs(leg.last) > kStationMiss_met) {
    rangeData.Seg().state = kSegMissed;
    return kDroneStop;
  }
  if (Phase() >= 2) return kDroneFinished;
  stepLimit = conditions.altitudeWord == vavHighAlt ? kHighLegBudget : kLegBudget;
  EndSegment();
  return kDroneNextSegment;
}

// ---- The trainer.

AP_RangeTrainer::AP_RangeTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                 PatternDroneSource* patterns)
    : AP_XListTrainer("Range", aircraftType, flightModel, patterns) {
  variables[0].base = 1.0;
  variables[0].upFactor = kHalfOctaveUp;
  variables[0].downFactor = kHalfOctaveDown;
  variables[1].base = 12.0;
  variables[2].base = -40.0;
  for (int k = 1; k <= 2; ++k) {
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  WriteTrainingHeader(Header());
}

KdString AP_RangeTrainer::Header() {
  return KdString("\ttype\ttrainer") + AP_InitialConditions::LogHeader() +
         "\tdesSpeed1\tdesSpeed2\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\trg\trrg\tsrg\t\t\t\tscore\tnote\td"
         "ur\ts."
         "state\ts.nX\ts.min\ts.max\tdur1\tr1.state\tr1.nX\tr1.min\tr1.max\tr1.final\ts.state\ts.nX\ts."
         "min\ts."
         "max\tdur2\tr2.state\tr2.nX\tr2.min\tr2.max\tr2.final\ts.state\ts.nX\ts.min\ts.max";
}

std::unique_ptr<TrainerDrone> AP_RangeTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                         TrainerDrone* pattern) {
  return std::make_unique<DroneRange>(aircraftType, conditions, PatternOf(pattern));
}

void AP_RangeTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Range& loop = static_cast<DroneRange&>(drone).Ap().range;
  loop.rangeGain = variables[0].ValueAt(id[0]);
  loop.rangeRateGain = variables[1].ValueAt(id[1]);
  loop.speedRateGain = variables[2].ValueAt(id[2]);
  loop.settingsSource = 2;
  loop.stallSafetyOff = 0;
}

int32_t AP_RangeTrainer::RunExperiment(const XId& id, AP_InitialConditions& conditions) {
  const int32_t index = static_cast<int32_t>(xs_.size());
  xs_.push_back(TrainerX{id, kScoreNone, index, nullptr});
  std::unique_ptr<TrainerDrone> drone = DroneFor(conditions);
  // The span at the launch state: the drone has not flown a step that would weigh its envelope.
  const FlightData& f = static_cast<DroneRange&>(*drone).Fd();
  const double alt = conditions.LaunchAlt();
  if (flightModel->FastSpeed_mps(alt, f.currWeight_lbs) - flightModel->SlowSpeed_mps(alt, f.currWeight_lbs) <=
      1.0) {
    // No speed range to keep station in: the band cannot be trained.
    xs_[index].score = kScoreAbort;
  } else {
    LoadLevels(*drone, id);
    drone->RunTest();
    xs_[index].score = ScoreX(*drone, id);
    totalDroneSteps += drone->totalSteps;
  }
  xs_[index].drone = std::move(drone);
  AddXToTable(index);
  return index;
}

int32_t AP_RangeTrainer::ScoreRangeData(const DroneDataSegment& s, bool countUnfinished, bool countTimeOut) {
  return ScoreOwnSeries(ViewOf(s), countUnfinished, countTimeOut, "invalid rsd.segState");
}

int32_t AP_RangeTrainer::ScoreLeg(const DroneRange& d, int leg, int32_t rangeCode, int32_t speedCode,
                                  int32_t stopCode) {
  const DroneDataSegment& r = d.rangeData.segments[leg];
  if (const int32_t a = ScoreRangeData(r, false, true)) return rangeCode + a;
  if (const int32_t b = ScoreSpeedData(d.Segment(kSeriesSpeed, leg), false, true)) return speedCode + b;
  if (const int32_t c = ScoreRangeData(r, true, true)) return rangeCode + c;
  return stopCode;
}

int32_t AP_RangeTrainer::ScoreRange(const DroneRange& d) {
  const int n = d.speed.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) return ScoreLeg(d, 1, 41000000, 42000000, 43000000);
  if (d.rangeData.segments[2].state != kSegConverged) return ScoreLeg(d, 2, 31000000, 32000000, 33000000);
  int32_t total = 0;
  for (int i = 1; i < n; ++i) {
    const DroneDataSegment& r = d.rangeData.segments[i];
    total = static_cast<int32_t>(total + 10.0 * d.throttles.segments[i].AmplitudeSum());
    total = static_cast<int32_t>(total + 0.5 * r.steps);
    total = static_cast<int32_t>(total + 25.0 * r.last * r.last);
    total += r.nX * r.nX;
    // Running past the station point costs its depth squared.
    if (r.min < 0) total = static_cast<int32_t>(total + r.min * r.min);
  }
  return total;
}

int32_t AP_RangeTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreRange(static_cast<DroneRange&>(drone));
}

void AP_RangeTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<RangeRecord>(conditions);
  r->rg = variables[0].ValueAt(best.id[0]);
  r->rrg = variables[1].ValueAt(best.id[1]);
  r->srg = variables[2].ValueAt(best.id[2]);
  ReplaceAPRecord(flightModel->autopilotSettings->rangeRecords, r);
}

void AP_RangeTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = "\t" + aircraftType + "\t" + kTag + conditions.LogRow();
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  const auto& d = static_cast<const DroneRange&>(*x->drone);
  AppendTabField(row, "%.6f", d.target.speed1);
  AppendTabField(row, "%.6f", d.target.speed2);
  AppendXColumns(row, index);
  AppendLevelValues(row, variables, x->id, 3);
  row += "\t";
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  for (int i = 0; i < d.speed.SegmentCount(); ++i) {
    AppendTabField(row, "%.4f", d.speed.segments[i].steps * kWorldStep);
    if (i > 0 && i < d.rangeData.SegmentCount()) {
      const DroneDataSegment& r = d.rangeData.segments[i];
      AppendTabField(row, "%d", r.state);
      AppendTabField(row, "%d", r.nX);
      AppendTabField(row, "%.4f", r.min);
      AppendTabField(row, "%.4f", r.max);
      AppendTabField(row, "%.4f", r.last);
    }
    const DroneDataSegment& s = d.speed.segments[i];
    AppendTabField(row, "%d", s.state);
    AppendTabField(row, "%d", s.nX);
    AppendTabField(row, "%.4f", s.min);
    AppendTabField(row, "%.4f", s.max);
  }
  WriteTrainingLine(row);
}

void AP_RangeTrainer::PrintSearchBlock(KdString& text, int table) {
  static const char* const kTitles[3] = {"score\n", "durSum\n", "finalMax\n"};
  text += kTitles[table];
  AppendLevelBlocks3(text, [this, table](KdString& t, const XId& id) {
    const TrainerX* x = XWithId(id);
    if (!x) {
      t += "\t--";
      return;
    }
    if (table == 0) {
      AppendTabField(t, "%d", x->score);
      return;
    }
    const auto* d = static_cast<const DroneRange*>(x->drone.get());
    const bool bothLegs = d && d->speed.SegmentCount() > 2 && d->rangeData.SegmentCount() > 2;
    if (table == 1) {
      AppendTabField(t, "%.1f",
                     bothLegs ? (d->speed.segments[1].steps + d->speed.segments[2].steps) * kWorldStep : 0.0);
      return;
    }
    double worst = 0;
    if (bothLegs) {
      const double e1 = d->rangeData.segments[1].last, e2 = d->rangeData.segments[2].last;
      worst = std::fabs(e1) > std::fabs(e2) ? e1 : e2;
    }
    AppendTabField(t, "%.2f", worst);
  });
}

void AP_RangeTrainer::PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) {
  KdString t = SearchTable3Head(conditions);
  for (int table = 0; table < 3; ++table) PrintSearchBlock(t, table);
  RangeTables().Write(TrainerTableName(aircraftType, kTag, label), t);
}

void AP_RangeTrainer::RunGridTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated3(XId{}, conditions, 0, 12, 12, 1, 0, 2, 0, best);
  PrintSearchTable3(conditions, "RunTest");
}

void RunRangeTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  AP_RangeTrainer trainer(type, fm, patterns);
  trainer.RunAllBands3(!fm->isAirship, 2, 2);
}

void RunRangeTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_RangeTrainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  if (!trainer.RunFirst3(altitudeWord, speedWord, conditions, 4, 2, best))
    trainer.RunFirst3(altitudeWord, speedWord, conditions, 2, 2, best);
}

void RunRangeTrainerGrid(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_RangeTrainer trainer(type, fm, patterns);
  trainer.RunGridTest(altitudeWord, speedWord);
}

}  // namespace vrt
