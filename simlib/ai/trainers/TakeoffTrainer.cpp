#include "simlib/ai/trainers/TakeoffTrainer.h"

#include <algorithm>
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tape/CrashTape.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/APRecords.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

// The number of grid values from start to end by step, the end included.
int32_t GridCount(double start, double end, double step) {
  return static_cast<int32_t>((end - start) / step + 1.5);
}

constexpr int32_t kTakeoffBudget = 3840;        // 240 s
constexpr double kRunwayMarkHeight_met = 15.0;  // the runway used is measured at this height
constexpr double kDefaultLowerPitch_deg = -30.0;
constexpr double kClimbOutMargin_met = 100.0;
constexpr int32_t kCmdLowerGear = 0x10123;
// The take-off's schedule: engines started at 1 s, the roll at 10 s.
constexpr double kEngineStartTime_secs = 1.0;
constexpr double kRollTime_secs = 10.0;

}  // namespace

// ---- The drone: a take-off flown by the AI pilot's take-off tactic on the drone's own loops.

DroneTacsTakeoff::DroneTacsTakeoff(const KdString& aircraftType, const AP_InitialConditions& c,
                                   double lowerPitch_deg)
    : DRONE(aircraftType, c), start_(Fd().GetPosition_met()) {
  pitch.tolerance = 10.0;
  pitch.upperBound = 2.0;
  pitch.lowerBound = lowerPitch_deg == kUnsetDouble ? kDefaultLowerPitch_deg : lowerPitch_deg;
  FullAIPilot& pilot = Pilot();
  if (!pilot.tacsTakeoff) pilot.tacsTakeoff = std::make_unique<TacticsTakeoff>(&pilot);
  takeoff_ = static_cast<TacticsTakeoff*>(pilot.tacsTakeoff.get());
  pilot.tactic = takeoff_;
  // The mission records of a one-aircraft flight with its take-off schedule.
  formation_ = std::make_unique<AirFormationRecord>();
  unit_ = std::make_unique<AirUnitRecord>();
  unit_->type = aircraftType;
  unit_->currentFormation = formation_.get();
  unit_->takeoffSlot = 0;
  unit_->takeoffQueuePos = 0;
  unit_->engineStartTime_secs = kEngineStartTime_secs;
  unit_->takeoffTime_secs = kRollTime_secs;
  DroneAircraft().afr = formation_.get();
  DroneAircraft().aur = unit_.get();
}

DroneTacsTakeoff::~DroneTacsTakeoff() { ReleaseAircraft(); }

void DroneTacsTakeoff::StartDrone() {
  speed.tolerance = 0.1;
  alt.tolerance = 0.25;
  const double startAlt = conditions.LaunchAlt();
  alt.upperBound = startAlt + kClimbOutMargin_met;
  alt.lowerBound = startAlt - 300.0;
  stepLimit = kTakeoffBudget;
  tgtAlt = prevTgtAlt = startAlt;
  // The drone's aircraft is no object of the host's world until it has an id: a command by id
  // would reach no aircraft, or another one.
  if (conditions.lowerGear && DroneAircraft().objectId != 0)
    if (HostObjects* host = Hosts().objects)
      host->AircraftCommand(DroneAircraft().objectId, kCmdLowerGear, 0, 0);
}

void DroneTacsTakeoff::RunTest() {
  StartDrone();
  FlySteps();
}

int DroneTacsTakeoff::DroneStep() {
  // A stage filter that says stop ends the take-off, as it ends every drone's flight.
  if (const StageFilter& filter = TrainingStageFilter(); filter && !filter("keepAlive")) return kDroneStop;
  const FlightData& f = Fd();
  speed_mps = f.trueAirspeed_fps * kMetresPerFoot;
  alt_met = f.GetHostAltitude_met();
  speed.Step(speed_mps);
  pitch.Step(Ap().pitch());
  alt.Step(alt_met);
  DroneDataSegment& s = speed.segments[0];
  DroneDataSegment& p = pitch.segments[0];
  DroneDataSegment& a = alt.segments[0];
  if (SegFailed(a.state) || SegFailed(p.state) || SegFailed(s.state)) return kDroneStop;
  if (s.steps > stepLimit) {
    s.state = p.state = a.state = kSegTimeOut;
    return kDroneStop;
  }
  if (takeoff_->state > TacticsTakeoff::kWaitLiftOff && IsStalled()) {
    s.state = p.state = a.state = kSegStalled;
    return kDroneStop;
  }
  Pilot().instructor.Reset();
  const bool climbing = takeoff_->state >= TacticsTakeoff::kClimbOut;
  Pilot().tactic->Think();
  if (takeoff_->state == TacticsTakeoff::kNone) return kDroneFinished;
  // The climb-out is bounded 100 m over its own altitude, known once the aircraft has lifted off.
  if (!climbing && takeoff_->state >= TacticsTakeoff::kClimbOut)
    alt.upperBound = std::max(alt.upperBound, takeoff_->climbOutAltitude_met + kClimbOutMargin_met);
  if (DroneAircraft().GetAltitude_met() >= kRunwayMarkHeight_met && runwayUsed_met == 0) {
    const KdVec3 run = DroneAircraft().GetPosition_met() - start_;
    runwayUsed_met = std::hypot(run.x, run.z);
  }
  return kDroneGoOn;
}

TakeoffRun DroneTacsTakeoff::Run() const {
  TakeoffRun run;
  run.pitch = Segment(kSeriesPitch, 0);
  run.speed = Segment(kSeriesSpeed, 0);
  run.alt = Segment(kSeriesAlt, 0);
  run.runway_met = runwayUsed_met;
  run.climbOutDesAlt_met = takeoff_->climbOutAltitude_met;
  return run;
}

// ---- The trainer.

TacsTakeoffTrainer::TacsTakeoffTrainer(const KdString& aircraftType, const FlightModel* flightModel)
    : AP_TrainerBase("Takeoff", aircraftType, flightModel, nullptr) {}

int32_t TacsTakeoffTrainer::ScoreTakeoff(const TakeoffRun& run) {
  if (const int32_t p = ScorePitchData(run.pitch, false, true)) return kScoreEdge + p;
  if (const int32_t s = ScoreSpeedData(run.speed, false, true)) return 2 * kScoreEdge + s;
  if (const int32_t a = ScoreAltData(run.alt, false, true)) return 3 * kScoreEdge + a;
  const double e = std::max(0.0, std::fabs(run.alt.lastValue - run.climbOutDesAlt_met) - 5.0);
  const double score =
      run.runway_met + 100.0 * run.pitch.turns + 100.0 * run.pitch.maxAmplitude + run.pitch.samples + e * e;
  return static_cast<int32_t>(score);
}

int32_t TacsTakeoffTrainer::RunTakeoffExperiment(const TakeoffSettings& /*settings*/, bool /*liftTail*/,
                                                 double lowerPitch_deg, double& runway_met,
                                                 const AP_InitialConditions& conditions, bool quiet,
                                                 bool crashTape) {
  DroneTacsTakeoff drone(aircraftType, conditions, lowerPitch_deg);
  drone.Pilot().aiFlies = 1;
  drone.Takeoff().InitTakeoffTrainer(conditions.launchPos, 0.0);
  drone.recordCrashTape = crashTape;
  drone.RunTest();
  totalDroneSteps += drone.totalSteps;
  const int32_t score = ScoreTakeoff(drone.Run());
  runway_met = drone.runwayUsed_met;
  if (!quiet) {
    const TacsTakeoffRecord& r = flightModel->autopilotSettings->tacsTakeoff;
    TakeoffSettings flown;
    flown.wepWord = static_cast<uint16_t>(r.useWEP.value | (r.useWEP.unset << 8));
    flown.flaps_frac = r.flaps_frac;
    flown.climbOutMinAGL_met = r.climbOutMinAGL_met;
    flown.climbOutMinSpeed_frac = r.climbOutMinSpeed_frac;
    flown.climbEffort = r.climbEffort;
    PrintTakeoffRow(flown, runway_met, score, 0.0, 0, "");
  }
  return score;
}

void WriteTakeoffSettings(TacsTakeoffRecord& record, const TakeoffSettings& s, bool liftTail) {
  record.useWEP.value = static_cast<uint8_t>(s.wepWord & 0xFF);
  record.useWEP.unset = static_cast<uint8_t>(s.wepWord >> 8);
  record.flaps_frac = s.flaps_frac;
  record.climbOutMinAGL_met = s.climbOutMinAGL_met;
  record.climbOutMinSpeed_frac = s.climbOutMinSpeed_frac;
  record.climbEffort = s.climbEffort;
  record.liftTail.value = liftTail ? 1 : 0;
  record.liftTail.unset = 0;
  // The take-off flies by a record only once it holds values.
  record.read = true;
}

AP_InitialConditions TakeoffStartConditions(const KdString& type, const FlightModel* fm) {
  AP_InitialConditions c;
  c.SetupInitialConditions(type, fm, vavLowAlt, vavSlowSpeed, vavHeavyWt);
  c.launchPos.y = 0.0;
  c.launchSpeed = 0.0;
  return c;
}

TakeoffSearchResult TrainTakeoffParameters(const KdString& type, FlightModel& fm) {
  TacsTakeoffTrainer trainer(type, &fm);
  const AP_InitialConditions conditions = TakeoffStartConditions(type, &fm);
  return trainer.Search(fm.hasFlaps, fm.emergency_boost_type != 0, fm.stallAlpha_deg, conditions,
                        fm.autopilotSettings->tacsTakeoff);
}

TakeoffSearchResult TacsTakeoffTrainer::Search(bool hasFlaps, bool hasWep, double stallAlpha_deg,
                                               const AP_InitialConditions& conditions,
                                               TacsTakeoffRecord& record) {
  PrintTakeoffHeader();
  // Every run's settings are in the record before it flies, so the take-off flies with them.
  const auto run = [&](const TakeoffSettings& s, bool liftTail, double lowerPitch_deg, double& runway_met,
                       bool crashTape) {
    WriteTakeoffSettings(record, s, liftTail);
    return RunTakeoffExperiment(s, liftTail, lowerPitch_deg, runway_met, conditions, true, crashTape);
  };
  TakeoffSearchResult result;
  result.best.wepWord = kTakeoffNoWep;
  result.best.flaps_frac = result.best.climbOutMinAGL_met = kUnsetDouble;
  result.best.climbOutMinSpeed_frac = result.best.climbEffort = kUnsetDouble;

  // The reference: the tail lifted, no climb-out minimums.
  TakeoffSettings reference;
  reference.wepWord = 0;
  reference.climbOutMinSpeed_frac = 0.1;
  reference.climbEffort = 1.0;
  double runway = 0;
  result.liftTailScore = run(reference, true, -stallAlpha_deg, runway, false);
  result.liftTailRunway_met = runway;

  const double flapsEnd = hasFlaps ? 0.5 : 0.0;
  for (double flaps = 0; flaps <= flapsEnd + 1e-9; flaps += 0.25) {
    for (int pass = 0; pass < (hasWep ? 2 : 1); ++pass) {
      const uint16_t wepWord = hasWep ? static_cast<uint16_t>(pass) : kTakeoffNoWep;
      const bool wepOn = wepWord == 1;
      const double effortStart = wepOn ? 1.0 : 0.8;
      const double effortEnd = wepOn ? 1.5 : 1.0;
      const double effortStep = wepOn ? 0.25 : 0.1;
      const int32_t efforts = GridCount(effortStart, effortEnd, effortStep);
      for (int agl = 0; agl < 3; ++agl) {
        for (int spd = 0; spd < 3; ++spd) {
          for (int32_t i = 0; i < efforts; ++i) {
            TakeoffSettings s;
            s.wepWord = wepWord;
            s.flaps_frac = flaps;
            s.climbOutMinAGL_met = agl;
            s.climbOutMinSpeed_frac = 0.125 * spd;
            s.climbEffort = effortStart + i * effortStep;
            runway = 0;
            const int32_t score = run(s, false, kUnsetDouble, runway, false);
            ++result.gridRuns;
            if (score < result.score) {
              result.score = score;
              result.best = s;
              result.runway_met = runway;
            }
          }
        }
      }
    }
  }

  // The best into the record; WEP is used only when the aircraft has it.
  TakeoffSettings stored = result.best;
  stored.wepWord = result.best.NoWep() ? 0 : (result.best.wepWord & 0xFF);
  WriteTakeoffSettings(record, stored, false);
  record.minRunway_met = result.runway_met;
  PrintTakeoffRow(result.best, result.runway_met, result.score, result.liftTailRunway_met,
                  result.liftTailScore, "best");
  // Flown once more for the crash tape; its score is not used.
  run(stored, false, kUnsetDouble, runway, true);
  return result;
}

KdString TacsTakeoffTrainer::TakeoffHeader() {
  return KdString(
      "\ttype\tTO\tflaps_frac\tuseWEP\tclimbOutMinAGL_met\tclimbOutMinSpeed_frac\tclimbEffort"
      "\tminRunway_met\tliftTailRunway\tscore\tliftTailScore\tnote");
}

KdString TacsTakeoffTrainer::TakeoffRow(const TakeoffSettings& s, double runway_met, int32_t score,
                                        double liftTailRunway_met, int32_t liftTailScore,
                                        const char* note) const {
  KdString row = KdString("\t") + aircraftType + "\tTO";
  AppendTabField(row, "%f", s.flaps_frac);
  AppendTabField(row, "%s", s.NoWep() ? "No Wep" : (s.UseWep() ? "WEP on" : "WEP off"));
  AppendTabField(row, "%f", s.climbOutMinAGL_met);
  AppendTabField(row, "%f", s.climbOutMinSpeed_frac);
  AppendTabField(row, "%f", s.climbEffort);
  AppendTabField(row, "%f", runway_met);
  AppendTabField(row, "%f", liftTailRunway_met > 0 ? liftTailRunway_met : 0.0);
  AppendTabField(row, "%d", score);
  AppendTabField(row, "%d", liftTailScore >= 1 ? liftTailScore : 0);
  AppendTabField(row, "%s", note);
  return row;
}

void TacsTakeoffTrainer::PrintTakeoffRow(const TakeoffSettings& s, double runway_met, int32_t score,
                                         double liftTailRunway_met, int32_t liftTailScore,
                                         const char* note) const {
  WriteTrainingLine(TakeoffRow(s, runway_met, score, liftTailRunway_met, liftTailScore, note));
}

void TacsTakeoffTrainer::PrintTakeoffHeader() const {
  static bool written = false;
  if (written) return;
  written = true;
  WriteTrainingHeader(TakeoffHeader(), aircraftType.CStr());
}

}  // namespace vrt
