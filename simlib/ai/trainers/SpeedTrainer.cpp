#include "simlib/ai/trainers/SpeedTrainer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kQuarterOctaveUp = 1.189207115002721;     // 2^(1/4)
constexpr double kQuarterOctaveDown = 0.8408964152537145;  // 2^(-1/4)
constexpr double kHalfOctaveUp = 1.4142135623730951;       // sqrt(2)
constexpr double kHalfOctaveDown = 0.7071067811865476;     // sqrt(0.5)
constexpr int32_t kAirshipSegmentBudget = 2400;            // 150 s

// The two test speeds of a band: for the fast band between fast and mid, for the mid band around
// mid, for the slow band between mid and slow.
std::pair<double, double> TestSpeeds(int32_t speedWord, double fast, double mid, double slow) {
  if (speedWord == vavFastSpeed) return {fast / 3.0 + 2.0 * mid / 3.0, 2.0 * fast / 3.0 + mid / 3.0};
  if (speedWord == vavMidSpeed) return {fast / 3.0 + 2.0 * mid / 3.0, 2.0 * mid / 3.0 + slow / 3.0};
  return {2.0 * mid / 3.0 + slow / 3.0, mid / 3.0 + 2.0 * slow / 3.0};
}

bool AtFullThrottle(const FlightData& fd) {
  const double t = Throttle_pct(fd, 0);
  return std::fabs(t - 100.0) < 0.01 || std::fabs(t - 100.0) < 0.01 * t;
}

bool Ww2() { return GlobalBuildCfg().WWII.IsTrue(); }

}  // namespace

void DroneSpeed::InitSegmentSpeeds(bool cannotGoThatFast) {
  const FlightModel& fm = *conditions.fm;
  double fast = fm.VavSpeedToValue(vavFastSpeed, conditions.cmdAlt, conditions.wt_lbs);
  double mid = fm.VavSpeedToValue(vavMidSpeed, conditions.cmdAlt, conditions.wt_lbs);
  const double slow = fm.VavSpeedToValue(vavSlowSpeed, conditions.cmdAlt, conditions.wt_lbs);
  if (cannotGoThatFast) {
    if (conditions.speedWord == vavFastSpeed) {
      fast = speed_mps;
      mid = (speed_mps + slow) / 2.0;
    } else if (conditions.speedWord == vavMidSpeed) {
      MissionLog().Write("AP_Speed: cantGoThatFast InitSegmentSpeeds vavMidSpeed");
    } else {
      MissionLog().Write("AP_Speed: cantGoThatFast InitSegmentSpeeds vavSlowSpeed");
    }
  }
  std::tie(firstSpeed, secondSpeed) = TestSpeeds(conditions.speedWord, fast, mid, slow);
}

bool DroneSpeed::AtFullThrottle() const { return vrt::AtFullThrottle(Fd()); }

void DroneSpeed::LevelWings() {
  if (!Ww2() || !Fd().flightModel->autopilotSettings->rollRecords.empty())
    Ap().rollLoop.SetDesiredRoll(0.0);
  else
    Ap().SetAilerons(0.0, 100.0);
}

int DroneSpeed::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (speed.SegmentCount() == 1) return kDroneGoOn;
  DroneDataSegment& seg = speed.Seg();
  if (SegFailed(seg.state)) return kDroneStop;
  AP_ControllerSet& ap = Ap();
  const bool ww2 = Ww2();
  if (Phase() == 1 && (r == kDroneNextSegment || !stepped)) {
    if (!ww2) {
      seg.checkValue = speed_mps - conditions.cmdSpeed;
      if (seg.checkValue > 2.0) {
        seg.state = kSegMissed;
        return kDroneStop;
      }
      if (seg.checkValue < -2.0) {
        if (!AtFullThrottle()) {
          seg.state = kSegMissed;
          return kDroneStop;
        }
        InitSegmentSpeeds(true);
      }
    }
    int32_t limit = 16 * static_cast<int32_t>(
                             std::max(75.0, 10.0 * std::fabs(conditions.launchSpeed - conditions.tgtSpeed)));
    if (ww2) limit *= 5;
    limit *= conditions.altitudeWord == vavHighAlt ? 3 : 2;
    stepLimit = limit * PassFactor();
    conditions.tgtSpeed = firstSpeed;
    ap.speed.SetDesiredSpeed(firstSpeed);
    if (!ww2) speed.tolerance = 0.01;
  }
  // The altitude target eases toward the altitude the last phase ended at.
  prevTgtAlt = 0.99375 * prevTgtAlt + tgtAlt / 160.0;
  pitchCmd = CalcPitchToAltitude_deg(prevTgtAlt, Fd());
  ap.pitchLoop.SetDesiredPitch(pitchCmd);
  LevelWings();
  if (seg.state != kSegConverged) return r;
  if (Phase() == 1) {
    seg.checkValue = speed_mps - firstSpeed;
    if (seg.checkValue > 1.0) {
      seg.state = kSegMissed;
      return kDroneStop;
    }
    if (seg.checkValue < -1.0) {
      if (!AtFullThrottle()) {
        seg.state = kSegMissed;
        return kDroneStop;
      }
      MissionLog().Write("AP_Speed: cantGoThatFast seg1");
    }
    tgtAlt = alt_met;
    ap.speed.SetDesiredSpeed(secondSpeed);
    stepLimit = 48 * static_cast<int32_t>(std::max(60.0, 10.0 * (seg.last - secondSpeed))) * PassFactor();
    EndSegment();
    return kDroneNextSegment;
  }
  seg.checkValue = seg.last - secondSpeed;
  if (seg.checkValue > 1.0) {
    // An overshoot still ends the test; the score counts the segment as failed.
    seg.state = kSegMissed;
    return kDroneFinished;
  }
  if (seg.checkValue < -1.0) {
    if (!AtFullThrottle()) {
      seg.state = kSegMissed;
      return kDroneStop;
    }
    MissionLog().Write("AP_Speed: cantGoThatFast seg2");
  }
  return kDroneFinished;
}

// ---- The airship's test.

void DroneSpeed_Airship::InitSegmentSpeeds() {
  const FlightModel& fm = *conditions.fm;
  const double fast = fm.VavSpeedToValue(vavFastSpeed, conditions.cmdAlt, conditions.wt_lbs);
  const double mid = fm.VavSpeedToValue(vavMidSpeed, conditions.cmdAlt, conditions.wt_lbs);
  const double slow = fm.VavSpeedToValue(vavSlowSpeed, conditions.cmdAlt, conditions.wt_lbs);
  const auto [first, second] = TestSpeeds(conditions.speedWord, fast, mid, slow);
  segmentSpeeds = {0.0, first, second};
}

int DroneSpeed_Airship::DroneStep() {
  const int r = DRONE::DroneStep();
  if (r == kDroneStop) return kDroneStop;
  if (speed.SegmentCount() == 1) return kDroneGoOn;
  DroneDataSegment& seg = speed.Seg();
  if (SegFailed(seg.state)) return kDroneStop;
  const int i = Phase();
  if (i == 1 && (r == kDroneNextSegment || !stepped)) {
    stepLimit = kAirshipSegmentBudget;
    Ap().speed.SetDesiredSpeed(segmentSpeeds[1]);
    speed.tolerance = 0.01;
  }
  if (seg.state != kSegConverged) return r;
  seg.checkValue = seg.last - segmentSpeeds[i];
  if (seg.checkValue > 1.0) {
    seg.state = kSegMissed;
    return kDroneStop;
  }
  if (seg.checkValue < -1.0) {
    if (!vrt::AtFullThrottle(Fd())) {
      seg.state = kSegMissed;
      return kDroneStop;
    }
    MissionLog().Write(KdString(i, "AP_Speed: cantGoThatFast seg %d").CStr());
  }
  if (i + 1 == static_cast<int>(segmentSpeeds.size())) return kDroneFinished;
  Ap().speed.SetDesiredSpeed(segmentSpeeds[i + 1]);
  EndSegment();
  return kDroneNextSegment;
}

// ---- The trainers.

AP_SpeedTrainer::AP_SpeedTrainer(const KdString& aircraftType, FlightModel* flightModel,
                                 PatternDroneSource* patterns)
    : AP_XListTrainer("Speed", aircraftType, flightModel, patterns) {
  WriteTrainingHeader(Header());
  const bool ww2 = Ww2();
  variables[0].base = ww2 ? 0.0025 : 0.00625;
  variables[1].base = ww2 ? -0.02 : -0.0625;
  for (int k = 0; k < 2; ++k) {
    variables[k].upFactor = kQuarterOctaveUp;
    variables[k].downFactor = kQuarterOctaveDown;
  }
  timeOutPassLimit = 2;
}

KdString AP_SpeedTrainer::Header() {
  return KdString("\ttype\tS") + AP_InitialConditions::LogHeader() +
         "\tparm\texpNo\tcalcs\ttotalExp\ttotalCalcs\tixs\tsg\tsrg\t\t\tscore\tnote\ts.state\ts.dur\ts.nX\ts."
         "min"
         "\ts.max\ta.state\ta.nX\ts1.state\ts1.dur\ts1.nX\ts1.min\ts1.max\ta1.state\ta1.nX\ts2.state\ts2."
         "dur\ts2.nX"
         "\ts2.min\ts2.max\ta2.state\ta2.nX";
}

std::unique_ptr<TrainerDrone> AP_SpeedTrainer::MakeDrone(const AP_InitialConditions& conditions,
                                                         TrainerDrone* pattern) {
  auto d = std::make_unique<DroneSpeed>(aircraftType, conditions, PatternOf(pattern));
  d->InitSegmentSpeeds(false);
  d->timeOutPass = timeOutPass;
  return d;
}

void AP_SpeedTrainer::LoadLevels(TrainerDrone& drone, const XId& id) {
  AP_Speed& s = static_cast<DRONE&>(drone).Ap().speed;
  s.settingsSource = 2;
  s.speedGain = variables[0].ValueAt(id[0]);
  s.speedRateGain = variables[1].ValueAt(id[1]);
  s.stallSafetyOff = 0;
}

int32_t AP_SpeedTrainer::ScoreSpeed(const DroneSpeed& d) {
  const int n = d.speed.SegmentCount();
  if (n == 1) return ScoreDroneFailure(d);
  if (n == 2) {
    if (d.speed.segments[1].state == kSegConverged) return 43000000;
    const int32_t p = ScoreSpeedData(d.Segment(kSeriesSpeed, 1), true, true);
    return p != 0 ? 41000000 + p : 42000000;
  }
  if (d.speed.segments[2].state == kSegConverged) {
    int32_t score = 0;
    for (int i = 0; i <= 2; ++i) {
      const int32_t nX = d.speed.segments[i].nX;
      score += d.speed.segments[i].steps + nX * nX * nX;
    }
    return score;
  }
  const int32_t p = ScoreSpeedData(d.Segment(kSeriesSpeed, 2), true, true);
  return p != 0 ? 31000000 + p : 32000000;
}

int32_t AP_SpeedTrainer::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreSpeed(static_cast<DroneSpeed&>(drone));
}

void AP_SpeedTrainer::CoarsePlans(std::vector<SearchPlan>& plans) {
  for (SearchPlan p : {SearchPlan{8, 8, 0, 2}, SearchPlan{16, 8, 0, 2}, SearchPlan{16, 4, 0, 2},
                       SearchPlan{32, 8, 0, 2}, SearchPlan{32, 4, 0, 2}})
    plans.push_back(p);
}

void AP_SpeedTrainer::FinePlans(std::vector<SearchPlan>& plans) { plans.push_back({8, 4, 0, 2}); }

int32_t AP_SpeedTrainer::TryPlans(const std::vector<SearchPlan>& plans, const XId& centre,
                                  AP_InitialConditions& conditions, int32_t mode, XResult& best) {
  for (size_t i = 0; i < plans.size(); ++i) {
    const SearchPlan& p = plans[i];
    SearchIterated(centre, conditions, p.width, p.width, p.step, p.passes, mode, centre, best);
    if (!best.HasX() || best.score == kScoreAbort) return -1;
    if (best.score < kScoreEdge) return static_cast<int32_t>(i);
  }
  return -1;
}

void AP_SpeedTrainer::SearchByPlans(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                                    XResult& best) {
  std::vector<SearchPlan> coarse, fine;
  CoarsePlans(coarse);
  FinePlans(fine);
  const std::vector<SearchPlan> two{{2, 2, 0, 2}}, one{{1, 1, 0, 2}};
  best = XResult();
  const int32_t k = TryPlans(coarse, centre, conditions, mode, best);
  if (k == -1) return;
  const std::vector<SearchPlan> chosen{coarse[k]};
  // The Xs scoring at most `factor` times the best, as they stand now.
  const auto near = [&](double factor) {
    std::vector<XId> ids;
    for (const TrainerX& x : Xs())
      if (x.score <= factor * best.score) ids.push_back(x.id);
    return ids;
  };
  // Widening: the coarse plan again around every good X, while good Xs keep turning up.
  size_t lastCount = 0;
  for (int idle = 0; idle < 4;) {
    const std::vector<XId> good = near(5.0);
    if (good.size() <= lastCount) break;
    lastCount = good.size();
    bool improved = false;
    for (const XId& id : good) {
      XResult r;
      if (TryPlans(chosen, id, conditions, mode, r) != -1 && r.score < best.score) {
        best = r;
        improved = true;
      }
    }
    idle = improved ? 0 : idle + 1;
  }
  // Refinement: finer plans around the best few.
  const std::pair<double, const std::vector<SearchPlan>*> sweeps[] = {{2.0, &fine}, {1.5, &two}, {1.5, &one}};
  for (const auto& [factor, plans] : sweeps) {
    for (const XId& id : near(factor)) {
      XResult r;
      if (TryPlans(*plans, id, conditions, mode, r) != -1 && r.score < best.score) best = r;
    }
  }
}

void AP_SpeedTrainer::RunGridTest(int32_t altitudeWord, int32_t speedWord) {
  AP_InitialConditions conditions;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  XResult best;
  SearchIterated(XId{}, conditions, 16, 16, 1, 0, 0, XId{}, best);
  PrintSearchTable(best.index, conditions, "RunTest");
}

void AP_SpeedTrainer::UpdateVavData(const XResult& best, const AP_InitialConditions& conditions) {
  auto r = NewBandRecord<SpeedRecord>(conditions);
  r->sg = variables[0].ValueAt(best.id[0]);
  r->srg = variables[1].ValueAt(best.id[1]);
  ReplaceAPRecord(flightModel->autopilotSettings->speedRecords, r);
}

void AP_SpeedTrainer::PrintResult(int32_t index, const AP_InitialConditions& conditions, const char* label) {
  KdString row = "\t" + aircraftType + "\tS" + conditions.LogRow();
  AppendTabField(row, "%.4f", conditions.tgtSpeed);
  const TrainerX* x = index >= 0 ? GetX(index) : nullptr;
  if (EndRowWithoutX(row, x, label)) {
    WriteTrainingLine(row);
    return;
  }
  // The aeroplane's and the airship's speed drones alike.
  const auto& d = static_cast<const DRONE&>(*x->drone);
  AppendXColumns(row, index);
  AppendLevelValues(row, variables, x->id, 2);
  AppendTabField(row, "%d", x->score);
  row += KdString("\t") + (label ? label : "");
  for (int i = 0; i < d.speed.SegmentCount(); ++i) {
    const DroneDataSegment& s = d.speed.segments[i];
    AppendTabField(row, "%d", s.state);
    AppendTabField(row, "%.4f", s.steps * kWorldStep);
    AppendTabField(row, "%d", s.nX);
    AppendTabField(row, "%.4f", s.min);
    AppendTabField(row, "%.4f", s.max);
    AppendTabField(row, "%d", d.alt.segments[i].state);
    AppendTabField(row, "%d", d.alt.segments[i].nX);
  }
  WriteTrainingLine(row);
}

AP_SpeedTrainer_Airship::AP_SpeedTrainer_Airship(const KdString& aircraftType, FlightModel* flightModel,
                                                 PatternDroneSource* patterns)
    : AP_SpeedTrainer(aircraftType, flightModel, patterns) {
  for (int k = 0; k < 2; ++k) {
    variables[k].upFactor = kHalfOctaveUp;
    variables[k].downFactor = kHalfOctaveDown;
  }
  timeOutPassLimit = 0;
}

std::unique_ptr<TrainerDrone> AP_SpeedTrainer_Airship::MakeDrone(const AP_InitialConditions& conditions,
                                                                 TrainerDrone* pattern) {
  auto d = std::make_unique<DroneSpeed_Airship>(aircraftType, conditions, PatternOf(pattern));
  d->InitSegmentSpeeds();
  d->timeOutPass = timeOutPass;
  return d;
}

int32_t AP_SpeedTrainer_Airship::ScoreSpeedAirship(const DroneSpeed_Airship& d) {
  const int segments = d.speed.SegmentCount();
  const int n = segments - 1;
  if (n == 0) return ScoreDroneFailure(d);
  const int listLength = static_cast<int>(d.segmentSpeeds.size());
  const int32_t base = (listLength - n) * 10000000;
  if (const int32_t p = ScoreSpeedData(d.Segment(kSeriesSpeed, n), true, true)) return base + p + 1000000;
  if (n != listLength - 1) return base + 2000000;
  int32_t score = 0;
  for (int i = 1; i <= n; ++i) {
    // Throttle swings beyond one per segment cost their cube.
    const int32_t extra = std::max(0, d.throttles.segments[i].nX - segments);
    score += d.speed.segments[i].steps + extra * extra * extra;
  }
  return score;
}

int32_t AP_SpeedTrainer_Airship::ScoreX(TrainerDrone& drone, const XId&) {
  return ScoreSpeedAirship(static_cast<DroneSpeed_Airship&>(drone));
}

namespace {

// Both speed trainers train every band alike; one band is searched with a table mode of its own.
template <class Trainer>
void RunAllSpeedBands(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  Trainer trainer(type, fm, patterns);
  trainer.RunAllBands(false, 2, 0, 0, 2);
}

template <class Trainer>
void RunOneSpeedBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                     int32_t altitudeWord, int32_t speedWord, int32_t tableMode) {
  Trainer trainer(type, fm, patterns);
  AP_InitialConditions conditions;
  XResult best;
  trainer.RunFirst(altitudeWord, speedWord, conditions, tableMode, 0, best);
}

}  // namespace

void RunSpeedTrainer(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  RunAllSpeedBands<AP_SpeedTrainer>(type, fm, patterns);
}

void RunSpeedTrainerBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  RunOneSpeedBand<AP_SpeedTrainer>(type, fm, patterns, altitudeWord, speedWord, 1);
}

void RunSpeedTrainerGrid(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                         int32_t altitudeWord, int32_t speedWord) {
  AP_SpeedTrainer trainer(type, fm, patterns);
  trainer.RunGridTest(altitudeWord, speedWord);
}

void RunSpeedTrainerAirship(const KdString& type, FlightModel* fm, PatternDroneSource* patterns) {
  RunAllSpeedBands<AP_SpeedTrainer_Airship>(type, fm, patterns);
}

void RunSpeedTrainerAirshipBand(const KdString& type, FlightModel* fm, PatternDroneSource* patterns,
                                int32_t altitudeWord, int32_t speedWord) {
  RunOneSpeedBand<AP_SpeedTrainer_Airship>(type, fm, patterns, altitudeWord, speedWord, 2);
}

}  // namespace vrt
