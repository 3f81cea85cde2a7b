#include "simlib/ai/trainers/TakeoffTrainer.h"

#include <algorithm>
#include <cmath>

#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/flightmodel/APRecords.h"

namespace vrt {

namespace {

// The number of grid values from start to end by step, the end included.
int32_t GridCount(double start, double end, double step) {
  return static_cast<int32_t>((end - start) / step + 1.5);
}

}  // namespace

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

void WriteTakeoffSettings(TacsTakeoffRecord& record, const TakeoffSettings& s, bool liftTail) {
  record.useWEP.value = static_cast<uint8_t>(s.wepWord & 0xFF);
  record.useWEP.unset = static_cast<uint8_t>(s.wepWord >> 8);
  record.flaps_frac = s.flaps_frac;
  record.climbOutMinAGL_met = s.climbOutMinAGL_met;
  record.climbOutMinSpeed_frac = s.climbOutMinSpeed_frac;
  record.climbEffort = s.climbEffort;
  record.liftTail.value = liftTail ? 1 : 0;
  record.liftTail.unset = 0;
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
