#include "simlib/ai/trainers/AirLaunchTrainer.h"

#include <algorithm>
#include <string_view>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/TimeText.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/APRecords.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kLowBand_met = 200.0;
constexpr double kMphToMps = 0.447040894081788;
constexpr double kFullPower = 999.0;
constexpr double kLowestCeiling_met = 1000.0;
constexpr double kCeilingStep_met = 100.0;

// The loops a launch flies on: their own built-in gains, unless the basic gains were trained first.
void SetLaunchSources(DRONE& drone, int32_t source) {
  AP_ControllerSet& ap = drone.Ap();
  ap.coordination.settingsSource = source;
  ap.pitchLoop.settingsSource = source;
  ap.rollLoop.settingsSource = source;
  ap.speed.settingsSource = source;
}

int32_t LaunchSource() { return GlobalBuildCfg().airLaunchNeedsBasicGains.IsTrue() ? 0 : 1; }

// A copy of the conditions moved to another band.
AP_InitialConditions AtBand(const AP_InitialConditions& c, int32_t altitudeWord, double alt_met) {
  AP_InitialConditions moved = c;
  moved.altitudeWord = altitudeWord;
  moved.cmdAlt = alt_met;
  moved.launchPos.y = alt_met;
  return moved;
}

}  // namespace

const char* SpeedVerdict(double v, double s, int32_t speedWord) {
  if (v < 0.99 * s && s - v > 1.0) return "not safe (2)";
  if (speedWord == 3 && v < 1.1 * s) return "no range";
  return "ok";
}

AP_AirLaunchTrainer::AP_AirLaunchTrainer(const KdString& aircraftType, FlightModel* flightModel)
    : AP_TrainerBase("Launch", aircraftType, flightModel, nullptr), fm_(flightModel) {}

AP_AirLaunchTrainer::~AP_AirLaunchTrainer() = default;

TrainerDrone* AP_AirLaunchTrainer::Cell(int32_t s, int32_t a, int32_t w) const {
  if (a < 0 || a > 3 || s < 0 || s > 6 || w < 0 || w > 2) return nullptr;
  return cells_[a][s][w].get();
}

TrainerDrone* AP_AirLaunchTrainer::PatternDrone(int32_t altitudeWord, int32_t speedWord, int32_t weightWord) {
  return Cell(speedWord, altitudeWord, weightWord);
}

std::unique_ptr<TrainerDrone> AP_AirLaunchTrainer::RunOneICRetry(AP_InitialConditions& c, bool discard,
                                                                 bool log, bool crashTape) {
  std::unique_ptr<TrainerDrone> drone = RunOneICSimple(c, discard, log, crashTape);
  while (!drone && c.Relax()) drone = RunOneICSimple(c, discard, log, crashTape);
  return drone;
}

bool AP_AirLaunchTrainer::CreatePatternDrone(int32_t a, int32_t s, int32_t w, bool crashTape) {
  previous_ = current_;
  current_.SetupInitialConditions(aircraftType, fm_, a, s, w);
  std::unique_ptr<TrainerDrone> drone = RunOneICRetry(current_, false, true, crashTape);
  if (!drone) return false;
  cells_[a][s][w] = std::move(drone);
  return true;
}

bool AP_AirLaunchTrainer::CreatePatternDrones() {
  bool all = true;
  for (int32_t w : {2, 1})
    for (int32_t a = vavHighAlt; a >= vavLowAlt; --a)
      for (int32_t s = 6; s >= 1; --s) all = CreatePatternDrone(a, s, w, false) && all;
  return all;
}

void AP_AirLaunchTrainer::PrintLaunchHeader() const {
  WriteTrainingLine(KdString("\t") + aircraftType + "\tAL" + AP_InitialConditions::LogHeader() +
                    "\tnote\tscore\taltDur\taltState\talt_nX\talt_final\tspeedState\tspeed_nX\tspeed_final" +
                    (IsAirshipLaunch() ? "" : "\tslowsafe\tstall"));
}

void AP_AirLaunchTrainer::PrintLaunchRow(const DRONE* drone, const AP_InitialConditions& c, int32_t score,
                                         const char* note) const {
  KdString row = KdString("\t") + aircraftType + "\tAL" + c.LogRow();
  if (!drone) {
    row += KdString("\t") + (*note ? note : "no result");
    WriteTrainingLine(row);
    return;
  }
  row += KdString("\t") + note + FormatText("\t%d", score);
  static const DroneDataSegment kNoSegment;
  const DroneDataSegment& alt = drone->alt.SegmentCount() > 0 ? drone->alt.segments[0] : kNoSegment;
  const DroneDataSegment& speed = drone->speed.SegmentCount() > 0 ? drone->speed.segments[0] : kNoSegment;
  row += FormatText("\t%.4f\t%d\t%d\t%.0f", alt.steps * kWorldStep, alt.state, alt.nX, alt.last);
  row += FormatText("\t%d\t%d\t%.2f", speed.state, speed.nX, speed.last);
  const double slow = fm_->EstimateSlowSpeed_mps(alt.last, c.wt_lbs);
  if (!IsAirshipLaunch()) row += FormatText("\t%.2f\t%.2f", slow, fm_->StallSpeed_mps(alt.last, c.wt_lbs));
  if (c.speedWord == vavSlowSpeed) {
    row += "\tslowSpeed";
    if (c.speedRaised) row += "\tmin>slow";
  } else if (c.speedWord == vavFastSpeed) {
    row += "\tfastSpeed";
    if (speed.last < slow) row += "\tslow>max";
    row += "\t";
    if (c.altitudeWord == vavHighAlt) row += "maxAlt";
  }
  WriteTrainingLine(row + "\t\t\t");
}

void AP_AirLaunchTrainer::PrintEnvelopeRecords(const FlightModel& fm, const KdString& label) {
  WriteTrainingLine(KdString("\t") + label + "\tmax light\tmax heavy\tmin heavy");
  const char* const names[] = {"", "\tlow\t", "\tmid\t", "\thigh\t"};
  // A band without its record shows the unset marker.
  const auto max = [&fm](int32_t weight, int32_t band) {
    const MaxSpeedRecord* r = fm.envelope.maxSpeedRecs[weight - 1][band - 1];
    return r ? r->maxSpeed_met : kUnsetDouble;
  };
  for (int32_t a = vavHighAlt; a >= vavLowAlt; --a) {
    const MinSpeedRecord* min = fm.envelope.minSpeedRecs[a - 1];
    WriteTrainingLine(KdString(names[a]) +
                      FormatText("%f\t%f\t%f", max(1, a), max(2, a), min ? min->minSpeed_met : kUnsetDouble));
  }
}

void AP_AirLaunchTrainer::TrainAirLaunch(bool quiet) {
  const bool printing = IsAirshipLaunch() || !quiet;
  const double ceiling_met = fm_->ceiling_ft * 0.3048;
  if (printing) {
    WriteTrainingLine(KdString("\t") + aircraftType + "\tAL\txdpAlt" + FormatText("\t%.f", ceiling_met) +
                      "\tdclFast" + FormatText("\t%.f", fm_->maxSpeed_mph * kMphToMps));
    PrintLaunchHeader();
  }
  double altitude = ceiling_met;
  double found = 0;
  for (;;) {
    found = CalcEnvelope(altitude, true, printing, printing, false);
    if (found < kLowestCeiling_met) MissionLog().Exception("AirLaunchTrainer: CalcEnvelope failed");
    if (CreatePatternDrones()) break;
    altitude = found - kCeilingStep_met;
    if (altitude < kLowestCeiling_met + kCeilingStep_met)
      MissionLog().Exception("AirLaunchTrainer: CreatePatternDrones failed");
  }
  if (found < ceiling_met) fm_->ceiling_ft = found * 3.280839895013123;

  if (printing)
    WriteTrainingLine(
        KdString("\tType\tAL\tWt\txapAlt\txapFast\txapMid\txapSlow\tacAlt\tacFast\tacMid\tacSlow\tslow") +
        (IsAirshipLaunch() ? "" : "\tstall") + "\tnotes\tdiffFast\tdiffMid\tdiffSlow");
  bool anyFailed = false;
  for (int32_t w : {2, 1}) {
    for (int32_t a = vavHighAlt; a >= vavLowAlt; --a) {
      KdString row = KdString("\t") + aircraftType + "\tAL";
      bool failed = false;
      const TrainerDrone* fast = Cell(3, a, w);
      const TrainerDrone* mid = Cell(2, a, w);
      const TrainerDrone* slowDrone = Cell(1, a, w);
      const TrainerDrone* weightOf = Cell(3, vavHighAlt, w);
      const double wt = weightOf ? weightOf->conditions.wt_lbs : 0.0;
      if (weightOf)
        AppendTabField(row, "%.f", wt);
      else {
        row += "\tFAILED";
        failed = true;
      }
      const double vavAlt = fm_->VavAltitudeToValue(a);
      const double vavFast = fm_->VavSpeedToValue(3, vavAlt, wt);
      const double vavMid = fm_->VavSpeedToValue(2, vavAlt, wt);
      const double vavSlow = fm_->VavSpeedToValue(1, vavAlt, wt);
      if (w == 2) {
        AppendTabField(row, "%.f", vavAlt);
        AppendTabField(row, "%.2f", vavFast);
        AppendTabField(row, "%.2f", vavMid);
        AppendTabField(row, "%.2f", vavSlow);
      } else {
        row += "\t\t\t\t";
      }
      const auto speedOf = [&](const TrainerDrone* d) {
        if (d)
          AppendTabField(row, "%.2f", d->CurrentValue(kSeriesSpeed));
        else {
          row += "\tFAILED";
          failed = true;
        }
      };
      if (fast)
        AppendTabField(row, "%.f", fast->CurrentValue(kSeriesAlt));
      else {
        row += "\tFAILED";
        failed = true;
      }
      speedOf(fast);
      speedOf(mid);
      speedOf(slowDrone);
      AppendTabField(row, "%.2f", fm_->EstimateSlowSpeed_mps(vavAlt, wt));
      if (!IsAirshipLaunch()) AppendTabField(row, "%.2f", fm_->StallSpeed_mps(vavAlt, wt));
      if (w == 2) {
        row += "\t";
        if (slowDrone && slowDrone->conditions.speedRaised) row += "usedFasterSpeed";
        if (fast && vavSlow > fast->CurrentValue(kSeriesSpeed)) row += "vavSlow>acFast";
        if (fast && mid && slowDrone) {
          AppendTabField(row, "%.2f", vavFast - fast->CurrentValue(kSeriesSpeed));
          AppendTabField(row, "%.2f", vavMid - mid->CurrentValue(kSeriesSpeed));
          AppendTabField(row, "%.2f", vavSlow - slowDrone->CurrentValue(kSeriesSpeed));
        }
      }
      anyFailed = anyFailed || failed;
      if (printing || failed) WriteTrainingLine(row);
    }
  }
  if (printing) WriteTrainingLine("");
  if (anyFailed) MissionLog().Exception("AirLaunchTrainer failed");
}

std::shared_ptr<MaxSpeedRecord> AP_AirLaunchTrainer::AddMaxSpeedRecord(const AP_InitialConditions& c,
                                                                       double speed_mps) {
  auto r = std::make_shared<MaxSpeedRecord>();
  r->altitudeWord = c.altitudeWord;
  r->alt_met = c.LaunchAlt();
  r->weightWord = c.weightWord;
  r->weight_lbs = c.wt_lbs;
  r->date = UtcTimestamp();
  r->maxSpeed_met = speed_mps;
  ReplaceAPRecord(fm_->autopilotSettings->maxSpeedRecords, r);
  if (c.weightWord >= 1 && c.weightWord <= 2 && c.altitudeWord >= 1 && c.altitudeWord <= 3)
    fm_->envelope.maxSpeedRecs[c.weightWord - 1][c.altitudeWord - 1] = r.get();
  return r;
}

std::shared_ptr<MinSpeedRecord> AP_AirLaunchTrainer::AddMinSpeedRecord(const AP_InitialConditions& c,
                                                                       double speed_mps) {
  auto r = std::make_shared<MinSpeedRecord>();
  r->altitudeWord = c.altitudeWord;
  r->alt_met = c.LaunchAlt();
  r->date = UtcTimestamp();
  r->minSpeed_met = speed_mps;
  ReplaceAPRecord(fm_->autopilotSettings->minSpeedRecords, r);
  if (c.altitudeWord >= 1 && c.altitudeWord <= 3) fm_->envelope.minSpeedRecs[c.altitudeWord - 1] = r.get();
  return r;
}

void AP_AirLaunchTrainer::SetMaxAltitudeRecord(double alt_met) {
  MaxAltitudeRecord& r = fm_->autopilotSettings->maxAltitude;
  r = MaxAltitudeRecord();
  r.date = UtcTimestamp();
  r.maxAltitude_met = alt_met;
}

void AP_AirLaunchTrainer::StoreEnvelope(const EnvelopeHandOver& e) {
  const double light = e.fastLight_mps != kUnsetDouble ? e.fastLight_mps : e.fastHeavy_mps;
  const double slowAlt = e.slowHeavy.LaunchAlt();
  const double estimatedSlow = fm_->EstimateSlowSpeed_mps(slowAlt, e.slowHeavy.wt_lbs);
  const double slow = e.slowHeavy_mps != kUnsetDouble ? e.slowHeavy_mps : estimatedSlow;
  const auto maxSpeeds = [&](const AP_InitialConditions& heavy) {
    AddMaxSpeedRecord(heavy, e.fastHeavy_mps);
    AP_InitialConditions lightCopy = heavy;
    lightCopy.weightWord = 1;
    AddMaxSpeedRecord(lightCopy, light);
  };
  const double fastAlt = e.fastHeavy.LaunchAlt();
  if (e.altitudeWord == vavHighAlt) {
    SetMaxAltitudeRecord(e.alt_met);
    maxSpeeds(e.fastHeavy);
    maxSpeeds(AtBand(e.fastHeavy, vavMidAlt, fastAlt / 2.0));
    maxSpeeds(AtBand(e.fastHeavy, vavLowAlt, kLowBand_met));
    AddMinSpeedRecord(e.slowHeavy, slow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavMidAlt, slowAlt / 2.0), estimatedSlow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavLowAlt, kLowBand_met), estimatedSlow);
  } else if (e.altitudeWord == vavMidAlt) {
    maxSpeeds(e.fastHeavy);
    maxSpeeds(AtBand(e.fastHeavy, vavLowAlt, kLowBand_met));
    AddMinSpeedRecord(e.slowHeavy, slow);
    AddMinSpeedRecord(AtBand(e.slowHeavy, vavLowAlt, kLowBand_met), estimatedSlow);
  } else if (e.altitudeWord == vavLowAlt) {
    maxSpeeds(e.fastHeavy);
    AddMinSpeedRecord(e.slowHeavy, slow);
  }
}

double AP_AirLaunchTrainer::CalcEnv_LearnMaxSpeed_met(AP_InitialConditions c, bool logFailure,
                                                      bool logSuccess) {
  c.tgtSpeed = kFullPower;
  DRONE drone(aircraftType, c);
  // An airship's launch flies on the speed loop's built-in gains whatever the build switches.
  if (IsAirshipLaunch())
    drone.Ap().speed.settingsSource = 1;
  else
    SetLaunchSources(drone, LaunchSource());
  drone.workingForAirLaunch = true;
  drone.RunSeg0();
  if (ScoreDroneFailure(drone) != 0) {
    if (logFailure) PrintLaunchRow(&drone, c, 0, "CalcEnv_LearnMaxSpeed_met: failed");
    return 0;
  }
  if (logSuccess) PrintLaunchRow(&drone, c, 0, "CalcEnv_LearnMaxSpeed_met: ok");
  return drone.speed_mps;
}

std::unique_ptr<TrainerDrone> AP_AirLaunchTrainer::RunOneICSimple(AP_InitialConditions c, bool discard,
                                                                  bool log, bool crashTape) {
  if (c.speedWord == 3) c.tgtSpeed = kFullPower;
  auto drone = std::make_unique<DRONE>(aircraftType, c);
  SetLaunchSources(*drone, LaunchSource());
  drone->Ap().speed.planeSpeedMode = true;
  drone->workingForAirLaunch = true;
  drone->recordCrashTape = crashTape;
  drone->RunSeg0();
  drone->workingForAirLaunch = false;
  SetLaunchSources(*drone, 0);
  const int32_t f = ScoreDroneFailure(*drone);
  if (f > 0) {
    if (log) PrintLaunchRow(drone.get(), c, f, "RunOneICSimple failed");
    return nullptr;
  }
  double alt = drone->alt_met;
  double spd = drone->speed_mps;
  if (GlobalBuildCfg().trainerBootstrap.IsTrue()) {
    const auto last = [](const DroneData& d) {
      const auto& segs = d.segments;
      const int n = static_cast<int>(segs.Size());
      if (n == 0) return 0.0;
      if (segs[n - 1].last == kNoPreviousSample && n > 1) return segs[n - 2].last;
      return segs[n - 1].last;
    };
    alt = last(drone->alt);
    spd = last(drone->speed);
  }
  const char* verdict = SpeedVerdict(spd, fm_->EstimateSlowSpeed_mps(alt, c.wt_lbs), c.speedWord);
  if (std::string_view(verdict) == "ok") {
    PrintLaunchRow(drone.get(), c, f, "RunOneICSimple ok");
    return drone;
  }
  if (log) PrintLaunchRow(drone.get(), c, 0, (KdString(verdict) + (discard ? "" : ", but accepted")).CStr());
  if (!discard) return drone;
  return nullptr;
}

double AP_AirLaunchTrainer::SettledSpeed_mps(const AP_InitialConditions& c, bool discard, bool log) {
  const std::unique_ptr<TrainerDrone> drone = RunOneICSimple(c, discard, log, false);
  return drone ? drone->CurrentValue(kSeriesSpeed) : 0.0;
}

bool AP_AirLaunchTrainer::TrialLaunch(double h, int32_t k, bool discardFlag, bool logFlag, bool spareFlag) {
  WriteTrainingLine(KdString("\tTrialLaunch(") + VavAltWordToText(k) + FormatText(",%f)", h));
  const bool wwii = GlobalBuildCfg().WWII.IsTrue();
  if (wwii) discardFlag = false;
  EnvelopeHandOver e;
  e.alt_met = h;
  e.altitudeWord = k;
  if (k == vavHighAlt) {
    const double fast = fm_->maxSpeed_mph * kMphToMps * fm_->SpeedAltitudeFactor(h);
    e.fastLight.SetupInitialConditions(aircraftType, fm_, k, h, 3, fast, 1);
    e.fastHeavy.SetupInitialConditions(aircraftType, fm_, k, h, 3, fast, 2);
    e.slowHeavy.SetupInitialConditions(aircraftType, fm_, k, h, 1, fast, 2);
  } else {
    e.fastLight.SetupInitialConditions(aircraftType, fm_, k, 3, 1);
    e.fastHeavy.SetupInitialConditions(aircraftType, fm_, k, 3, 2);
    e.slowHeavy.SetupInitialConditions(aircraftType, fm_, k, 1, 2);
  }
  const double v = CalcEnv_LearnMaxSpeed_met(e.fastHeavy, logFlag, spareFlag);
  if (v == 0) return false;
  e.fastHeavy_mps = v;
  StoreEnvelope(e);
  const double s = fm_->SlowSpeed_mps(h, e.slowHeavy.wt_lbs);
  double launch = k == vavHighAlt ? 0.95 * v + 0.05 * s : 0.75 * v + 0.25 * s;
  if (wwii && k == vavHighAlt) launch = v;
  for (AP_InitialConditions* c : {&e.fastLight, &e.fastHeavy, &e.slowHeavy}) c->launchSpeed = launch;
  e.slowHeavy.tgtSpeed = s;
  if (wwii)
    e.slowHeavy.tgtSpeed =
        std::max(s, fm_->SpeedForLiftCoef_mps(e.slowHeavy.cmdAlt, e.slowHeavy.wt_lbs, 0.5 * fm_->clMax));
  const double fh = SettledSpeed_mps(e.fastHeavy, discardFlag, logFlag);
  if (fh == 0) return false;
  e.fastHeavy_mps = fh;
  StoreEnvelope(e);
  const double sh = SettledSpeed_mps(e.slowHeavy, discardFlag, logFlag);
  if (sh == 0) return false;
  e.slowHeavy_mps = sh;
  StoreEnvelope(e);
  const double fl = SettledSpeed_mps(e.fastLight, discardFlag, logFlag);
  if (fl == 0) return false;
  e.fastLight_mps = fl;
  StoreEnvelope(e);
  return true;
}

double AP_AirLaunchTrainer::CalcEnvelope(double x, bool a, bool b, bool c, bool quiet) {
  while (!TrialLaunch(x, vavHighAlt, a, b, c)) {
    x -= kCeilingStep_met;
    if (x < kLowestCeiling_met) break;
  }
  const auto failed = [&](int32_t word, double alt) {
    WriteTrainingLine(KdString("\t") + aircraftType + "\tCalcEnvelope TrialLaunch failed\t" +
                      VavAltWordToText(word) + FormatText("\t%.0fmet", alt));
    return 0.0;
  };
  const double m = fm_->MidAltitude_met();
  const bool lowerFlag = IsAirshipLaunch() ? false : c;
  if (!TrialLaunch(m, vavMidAlt, a, b, lowerFlag)) return failed(vavMidAlt, m);
  if (!TrialLaunch(kLowBand_met, vavLowAlt, a, b, lowerFlag)) return failed(vavLowAlt, kLowBand_met);
  if (!quiet) {
    const double heavy = fm_->weights->grossWeight_lbs;
    const double light = fm_->weights->lightWeight_lbs;
    WriteTrainingLine(KdString("\t") + aircraftType);
    WriteTrainingLine(KdString("\t\talt\tlight\tfast\tmid\tslowSafe") + (IsAirshipLaunch() ? "" : "\tstall"));
    const auto row = [&](const char* label, double shownAlt, double alt) {
      KdString r = KdString("\t") + label;
      AppendTabField(r, "%.f", shownAlt);
      AppendTabField(r, "%.2f", fm_->FastSpeed_mps(alt, light));
      AppendTabField(r, "%.2f", fm_->FastSpeed_mps(alt, heavy));
      AppendTabField(r, "%.2f", fm_->SpeedAtPercent_mps(50, alt, heavy));
      AppendTabField(r, "%.2f", fm_->SlowSpeed_mps(alt, heavy));
      if (!IsAirshipLaunch()) AppendTabField(r, "%.2f", fm_->StallSpeed_mps(alt, heavy));
      WriteTrainingLine(r);
    };
    row("\tAI ceiling", fm_->HighAltitude_met(), x);
    row("\tAI mid", m, m);
    row("\tAI low", kLowBand_met, kLowBand_met);
    WriteTrainingLine("");
  }
  return fm_->HighAltitude_met();
}

// ---- The airship

std::unique_ptr<TrainerDrone> AP_AirLaunchTrainer_Airship::RunOneICSimple(AP_InitialConditions c, bool,
                                                                          bool log, bool) {
  return SettleAtStart(c, log, log);
}

std::unique_ptr<TrainerDrone> AP_AirLaunchTrainer_Airship::SettleAtStart(AP_InitialConditions c,
                                                                         bool logFailure, bool logSuccess) {
  if (c.speedWord == 3) c.tgtSpeed = kFullPower;
  auto drone = std::make_unique<DRONE>(aircraftType, c);
  drone->Ap().speed.settingsSource = 1;
  drone->workingForAirLaunch = true;
  drone->RunSeg0();
  drone->workingForAirLaunch = false;
  drone->Ap().pitchLoop.settingsSource = 0;
  drone->Ap().speed.settingsSource = 0;
  const int32_t f = ScoreDroneFailure(*drone);
  if (f < 1) {
    if (logSuccess) PrintLaunchRow(drone.get(), c, f, "RunOneICSimple ok");
    return drone;
  }
  if (logFailure) PrintLaunchRow(drone.get(), c, f, "RunOneICSimple failed");
  return nullptr;
}

std::unique_ptr<TrainerDrone> AP_AirLaunchTrainer_Airship::CalcEnv_LearnMinSpeed(AP_InitialConditions c,
                                                                                 bool logFailure) {
  c.cmdSpeed = 0;
  auto drone = std::make_unique<DRONE>(aircraftType, c);
  drone->Ap().speed.settingsSource = 1;
  drone->workingForAirLaunch = true;
  drone->RunSeg0();
  drone->workingForAirLaunch = false;
  SetLaunchSources(*drone, 0);
  int32_t f = 0;
  if (ScoreSpeedData(drone->Segment(kSeriesSpeed, 0), false, true) == 0) {
    f = ScoreDroneFailure(*drone);
    // A failure of the speed series is what a drone at its slowest speed shows: accepted.
    if (f > 0 && f / 1000000 != 91) {
      if (logFailure) PrintLaunchRow(drone.get(), c, f, "CalcEnv_LearnMinSpeed failed");
      return nullptr;
    }
  }
  PrintLaunchRow(drone.get(), c, f, "CalcEnv_LearnMinSpeed ok");
  return drone;
}

bool AP_AirLaunchTrainer_Airship::TrialLaunch(double h, int32_t k, bool, bool logFlag, bool spareFlag) {
  EnvelopeHandOver e;
  e.alt_met = h;
  e.altitudeWord = k;
  const double d = fm_->maxSpeed_mph * kMphToMps * fm_->SpeedAltitudeFactor(h);
  if (k == vavHighAlt) {
    e.fastLight.SetupInitialConditions(aircraftType, fm_, k, h, 3, d, 1);
    e.fastHeavy.SetupInitialConditions(aircraftType, fm_, k, h, 3, d, 2);
    e.slowHeavy.SetupInitialConditions(aircraftType, fm_, k, h, 1, d, 2);
  } else {
    e.fastLight.SetupInitialConditions(aircraftType, fm_, k, 3, 1);
    e.fastHeavy.SetupInitialConditions(aircraftType, fm_, k, 3, 2);
    e.slowHeavy.SetupInitialConditions(aircraftType, fm_, k, 1, 2);
  }
  e.fastHeavy.launchSpeed = std::max(e.fastHeavy.launchSpeed, d);
  const double v = CalcEnv_LearnMaxSpeed_met(e.fastHeavy, logFlag, spareFlag);
  if (v == 0) return false;
  e.fastHeavy_mps = v;
  StoreEnvelope(e);
  const double s = fm_->SlowSpeed_mps(h, e.slowHeavy.wt_lbs);
  const double launch = k == vavHighAlt ? 0.95 * v + 0.05 * s : 0.75 * v + 0.25 * s;
  for (AP_InitialConditions* c : {&e.fastLight, &e.fastHeavy, &e.slowHeavy}) c->launchSpeed = launch;
  e.slowHeavy.tgtSpeed = s;
  if (!SettleAtStart(e.fastHeavy, logFlag, spareFlag)) return false;
  const std::unique_ptr<TrainerDrone> slowest = CalcEnv_LearnMinSpeed(e.slowHeavy, logFlag);
  if (!slowest) return false;
  AddMinSpeedRecord(e.slowHeavy, slowest->CurrentValue(kSeriesSpeed));
  const std::unique_ptr<TrainerDrone> light = SettleAtStart(e.fastLight, logFlag, spareFlag);
  if (!light) return false;
  AddMaxSpeedRecord(e.fastLight, light->CurrentValue(kSeriesSpeed));
  return true;
}

bool AP_AirLaunchTrainer_Airship::CreatePatternDrone(int32_t a, int32_t s, int32_t w, bool) {
  previous_ = current_;
  current_.SetupInitialConditions(aircraftType, fm_, a, s, w);
  std::unique_ptr<TrainerDrone> drone = CalcEnv_LearnMinSpeed(current_, true);
  if (!drone) return false;
  cells_[a][s][w] = std::move(drone);
  return true;
}

bool AP_AirLaunchTrainer_Airship::CreatePatternDrones() {
  for (int32_t w : {2, 1})
    for (int32_t a = vavHighAlt; a >= vavLowAlt; --a)
      for (int32_t s = 3; s >= 1; --s)
        if (!CreatePatternDrone(a, s, w, false)) return false;
  return true;
}

void PlugAirLaunchTrainer(TrainerRuns& runs) {
  runs.makeAirLaunch = [](const KdString& type, FlightModel& fm) -> std::unique_ptr<AirLaunchStage> {
    return std::make_unique<AP_AirLaunchTrainer>(type, &fm);
  };
  runs.makeAirLaunchAirship = [](const KdString& type, FlightModel& fm) -> std::unique_ptr<AirLaunchStage> {
    return std::make_unique<AP_AirLaunchTrainer_Airship>(type, &fm);
  };
}

void AirLaunchEnvelopeTest(const KdString& type, FlightModel& fm, double startAlt_met) {
  DevRecord& dev = SimulationXML().dev;
  const auto flag = [](bool on) {
    XmlBool b;
    b.value = on ? 1 : 0;
    b.unset = 0;
    return b;
  };
  struct Restore {
    DevRecord& dev;
    XmlBool crashTape, player, ai;
    double period;
    ~Restore() {
      dev.crashTape = crashTape;
      dev.crashTapePlayer = player;
      dev.crashTapeAI = ai;
      dev.crashTapeFreq_secs = period;
    }
  } restore{dev, flag(dev.crashTape.IsTrue()), flag(dev.crashTapePlayer.IsTrue()),
            flag(dev.crashTapeAI.IsTrue()), dev.crashTapeFreq_secs};
  dev.crashTape = flag(false);
  dev.crashTapePlayer = flag(true);
  dev.crashTapeAI = flag(true);
  dev.crashTapeFreq_secs = kWorldStep;
  std::unique_ptr<AP_AirLaunchTrainer> trainer =
      fm.isAirship ? std::make_unique<AP_AirLaunchTrainer_Airship>(type, &fm)
                   : std::make_unique<AP_AirLaunchTrainer>(type, &fm);
  trainer->PrintLaunchHeader();
  trainer->CalcEnvelope(startAlt_met, true, true, true, false);
}

}  // namespace vrt
