// The band drivers of the trainer framework: one band, a band after another with the previous
// result as its centre, and the all-band schedules; and the search tables they write.
#include <functional>
#include <utility>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/ai/trainers/TrainerRows.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

// One writer per table kind for the whole process.
TrainerTableLog& TableWriter2() {
  static TrainerTableLog writer;
  return writer;
}
TrainerTableLog& TableWriter3() {
  static TrainerTableLog writer;
  return writer;
}

// This marks a low bound that has not been widened yet. It has to equal the constant of the same
// name that ResetSearchBounds fills in, or untouched bounds would pass for real ones.
constexpr int32_t kEmptyLow = 2147483647;

}  // namespace

// The "--" stands for a level set that the lookup does not know, so that an unflown point cannot
// be read as a score of 0.
void AP_TrainerBase::AppendScoreCell(KdString& table, const XId& id) {
  if (const TrainerX* x = XWithId(id))
    AppendTabField(table, "%d", x->score);
  else
    table += "\t--";
}

// Variable 0 runs down the table and variable 1 across it, within the current bounds. An index of
// -1, or one that GetX does not know, leaves out the "best" part of the heading; that is how a
// band without any result is printed.
void AP_TrainerBase::PrintSearchTable(int32_t index, const AP_InitialConditions& conditions,
                                      const char* label) {
  KdString t = KdString("\n\n") + aircraftType + "\t" + trainerName + "\t" + label + "\t" +
               VavAltWordToText(conditions.altitudeWord) + "\t" + VavSpeedWordToText(conditions.speedWord);
  if (const TrainerX* x = index == -1 ? nullptr : GetX(index)) {
    t += "\tbest";
    AppendTabField(t, "%d", x->score);
    t += "\t";
    t += FormatText("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", x->id[0], x->id[1], x->id[2], x->id[3], x->id[4],
                    x->id[5], x->id[6], x->id[7], x->id[8], x->id[9]);
  }
  t += "\n\n\t";
  // While either low bound still holds the marker there is no grid to lay out, and the table
  // consists of its heading alone.
  const bool bounded = lowLevel[0] != kEmptyLow && lowLevel[1] != kEmptyLow;
  if (bounded)
    for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j) AppendTabField(t, "%d", j);
  t += "\n";
  if (bounded) {
    for (int32_t i = lowLevel[0]; i <= highLevel[0]; ++i) {
      AppendTabField(t, "%d", i);
      for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j) AppendScoreCell(t, MakeXId(i, j));
      t += "\n";
    }
  }
  t += "\n";
  TableWriter2().Write(TrainerTableName(aircraftType, trainerName.CStr(), label), t);
}

// Writes one block for each level of variable 0, with variable 1 down and variable 2 across. The
// callback fills the cells, so the layout can carry something other than scores; it has to append
// exactly one field per call, or the columns shift against their headings.
void AP_TrainerBase::AppendLevelBlocks3(KdString& t, const std::function<void(KdString&, const XId&)>& cell) {
  const bool bounded = lowLevel[0] != kEmptyLow && lowLevel[1] != kEmptyLow && lowLevel[2] != kEmptyLow;
  for (int32_t i = lowLevel[0]; bounded && i <= highLevel[0]; ++i) {
    // Looks for a first known level set in this block. A level of variable 0 without one gets no
    // block: with bounds of -2 to 2 and flights at 0 and 1 alone, two blocks are printed.
    bool any = false;
    for (int32_t j = lowLevel[1]; j <= highLevel[1] && !any; ++j)
      for (int32_t k = lowLevel[2]; k <= highLevel[2] && !any; ++k)
        any = XWithId(MakeXId(i, j, k)) != nullptr;
    if (!any) continue;
    AppendTabField(t, "%d", i);
    t += "\t";
    for (int32_t k = lowLevel[2]; k <= highLevel[2]; ++k) AppendTabField(t, "%d", k);
    t += "\n\t";
    // A second heading line gives the real values behind the level numbers: this block's value of
    // variable 0, then variable 2 at each of its levels.
    AppendTabField(t, "%.8f", variables[0].ValueAt(i));
    for (int32_t k = lowLevel[2]; k <= highLevel[2]; ++k) AppendTabField(t, "%.8f", variables[2].ValueAt(k));
    t += "\n";
    for (int32_t j = lowLevel[1]; j <= highLevel[1]; ++j) {
      AppendTabField(t, "%d", j);
      AppendTabField(t, "%.8f", variables[1].ValueAt(j));
      for (int32_t k = lowLevel[2]; k <= highLevel[2]; ++k) cell(t, MakeXId(i, j, k));
      t += "\n";
    }
    t += "\n";
  }
}

KdString AP_TrainerBase::SearchTable3Head(const AP_InitialConditions& conditions) {
  KdString t = KdString("\n\n") + aircraftType + "\t" + conditions.LogRow() + "\n";
  // Level 0 yields the plain base value, so each line shows where a variable starts and the
  // factors that turn its levels into values.
  for (int v = 0; v < 3; ++v) {
    t += "\t\t";
    t += FormatText("%f\t%f\t%f\n", variables[v].ValueAt(0), variables[v].upFactor, variables[v].downFactor);
  }
  t += "\n";
  return t;
}

void AP_TrainerBase::PrintSearchTable3(const AP_InitialConditions& conditions, const char* label) {
  KdString t = SearchTable3Head(conditions);
  AppendLevelBlocks3(t, [this](KdString& table, const XId& id) { AppendScoreCell(table, id); });
  TableWriter3().Write(TrainerTableName(aircraftType, trainerName.CStr(), label), t);
}

// ---- Two-level band drivers

void AP_TrainerBase::StartBandAgain(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                                    XResult& best) {
  // Both `best` and `conditions` are overwritten here, so a caller that wants to compare with the
  // previous band or fall back on it must copy them first. The counters are cleared too, because a
  // band that reuses the previous result never gets to DeallocateXs.
  best = XResult();
  totalDroneSteps = 0;
  timeOutCount = 0;
  xsRun = 0;
  timeOutPass = 0;
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
}

bool AP_TrainerBase::AnotherTimeOutPass() {
  // Without extra passes the answer is true and nothing is logged. The caller's loop then ends by
  // its own limit: timeOutPass goes from 0 to 1, and 1 <= 0 fails.
  if (timeOutPassLimit <= 0) return true;
  // With no experiment counted the fraction is 0 rather than a division by zero. Five time-outs in
  // 20 experiments give 0.25 and earn another pass; four give 0.2 and do not.
  const double fraction = xsRun > 0 ? static_cast<double>(timeOutCount) / xsRun : 0.0;
  const KdString head = KdString("\t") + trainerName + "\t" + aircraftType;
  MissionLog().Write((head + "\ttimeout_frac " + FormatText("%f", fraction)).CStr());
  if (fraction < 0.25) return false;
  MissionLog().Write((head + "\tbeginning timeoutPass " + FormatText("%d", timeOutPass + 1)).CStr());
  return true;
}

// Searches from the all-zero level set, which means the base values of the variables, as there is
// no earlier result to start from. Table mode 1 writes tables for failures, 2 for success as well.
// True is returned only after the band's data have been updated.
bool AP_TrainerBase::RunFirst(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                              int32_t tableMode, int32_t searchMode, XResult& best) {
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  const XId zero{};
  for (timeOutPass = 0; timeOutPass <= timeOutPassLimit; ++timeOutPass) {
    DeallocateXs();
    SearchByPlans(zero, conditions, searchMode, best);
    // A score exactly on the edge does not end the passes here, but it is accepted after the loop.
    if (best.score < kScoreEdge) break;
    if (!AnotherTimeOutPass()) break;
  }
  // Finding nothing and finding only poor scores are separate failures: the first has no index to
  // print, the second prints its best X as "bad". Neither reaches UpdateVavData.
  if (!best.HasX()) {
    ErrorLine(Message(") RunFirst: no solution found"));
    if (tableMode == 1 || tableMode == 2) PrintSearchTable(-1, conditions, "no_soln");
    return false;
  }
  if (best.score <= kScoreEdge) {
    PrintResult(best.index, conditions, "best");
    UpdateVavData(best, conditions);
    if (tableMode == 2) PrintSearchTable(best.index, conditions, "best");
    return true;
  }
  ErrorLine(Message(") RunFirst: no good solution found"));
  PrintResult(best.index, conditions, "bad");
  if (tableMode == 1 || tableMode == 2) PrintSearchTable(best.index, conditions, "no_good_soln");
  return false;
}

// Takes over the previous result after a band's own searches have failed. True means that `best`
// was replaced and "best same" rows were printed; UpdateVavData is not called, and both callers
// still return false.
bool AP_TrainerBase::RunAgainFallBack(const AP_InitialConditions& previousConditions,
                                      const XResult& previousBest, AP_InitialConditions& conditions,
                                      XResult& best) {
  (void)previousConditions;
  if (!previousBest.HasX() || !conditions.speedRaised) return false;
  best = previousBest;
  PrintResult(-1, conditions, "best same");
  // A mid-speed band that falls back also prints a row for the slow band. It uses a copy, so the
  // caller's conditions keep their own speed word.
  if (conditions.speedWord == vavMidSpeed) {
    AP_InitialConditions slower = conditions;
    slower.speedWord = vavSlowSpeed;
    PrintResult(-1, slower, "best same");
  }
  return true;
}

// Searches around `centre` and relaxes the conditions until a score lies below the edge or nothing
// is left to relax. False does not mean that `best` is empty, since the fallback returns false
// too.
bool AP_TrainerBase::RunAgain(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                              const XId& centre, int32_t tableMode, int32_t searchMode, XResult& best,
                              bool reuse) {
  // These copies have to be taken before StartBandAgain overwrites the originals; the reuse test
  // and the fallback both depend on them.
  const AP_InitialConditions previousConditions = conditions;
  const XResult previousBest = best;
  StartBandAgain(altitudeWord, speedWord, conditions, best);
  if (reuse && !conditions.NeedsFreshRun(previousConditions)) {
    best = previousBest;
    PrintResult(-1, conditions, "best same");
    return true;
  }
  // The inner loop repeats the search under the same conditions because of time-outs. The outer
  // loop goes on with relaxed conditions and counts its passes from 0 again.
  for (;;) {
    for (timeOutPass = 0; timeOutPass <= timeOutPassLimit; ++timeOutPass) {
      DeallocateXs();
      SearchLocal(centre, conditions, searchMode, best);
      if (best.HasX() && best.score < kScoreEdge) {
        PrintResult(best.index, conditions, "best");
        if (tableMode == 2) PrintSearchTable(best.index, conditions, "best");
        UpdateVavData(best, conditions);
        return true;
      }
      if (!AnotherTimeOutPass()) break;
    }
    if (!conditions.Relax()) break;
    if (tableMode == 1 || tableMode == 2) PrintSearchTable(best.index, conditions, "failed");
  }
  if (RunAgainFallBack(previousConditions, previousBest, conditions, best)) return false;
  ErrorLine(trainerName + "(" + aircraftType + "," + VavAltWordToText(altitudeWord) + "," +
            VavSpeedWordToText(speedWord) + ") RunAgain: no result");
  PrintResult(best.index, conditions, "no result");
  if (tableMode == 1 || tableMode == 2) PrintSearchTable(best.index, conditions, "no_result");
  return false;
}

void AP_TrainerBase::RunAllBands(bool diveBands, int32_t tableMode, int32_t firstMode, int32_t bandMode,
                                 int32_t diveMode) {
  AP_InitialConditions c;
  XResult p, q, r, s;
  // Every later band is centred on the result of this one, so its failure ends the whole schedule.
  if (!RunFirst(2, 2, c, tableMode, firstMode, p)) return;
  // The conditions and the result variable carry one call's outcome into the next, where it may be
  // reused. Changing the order of the calls, or the variable a call fills, therefore changes what
  // can be reused.
  RunAgain(1, 3, c, p.id, tableMode, bandMode, q, true);
  RunAgain(1, 2, c, p.id, tableMode, bandMode, q, true);
  RunAgain(1, 1, c, p.id, tableMode, bandMode, q, true);
  RunAgain(2, 3, c, p.id, tableMode, bandMode, r, true);
  RunAgain(2, 1, c, p.id, tableMode, bandMode, q, true);
  // Each band of this chain is flown only if the one before it returned true, so a fallback also
  // stops the chain.
  if (RunAgain(3, 3, c, p.id, tableMode, bandMode, s, true) &&
      RunAgain(3, 2, c, p.id, tableMode, bandMode, s, true))
    RunAgain(3, 1, c, p.id, tableMode, bandMode, s, true);
  if (!diveBands) return;
  const double maxDive = flightModel ? flightModel->maxSafeDive_deg : 0.0;
  const int32_t diveWords[] = {vavDive15Speed, vavDive30Speed, vavDive45Speed};
  const double diveAngles[] = {15, 30, 45};
  // The angles rise, so the loop can stop at the first one beyond the limit: a limit of 40 flies
  // 15 and 30 but not 45. Without a flight model the limit is 0 and no dive band is flown.
  for (int d = 0; d < 3 && maxDive >= diveAngles[d]; ++d) {
    // The dive bands start from the results kept in `r` and `s`, which is why those are not
    // collected in `q` like the others.
    RunAgain(2, diveWords[d], c, r.id, tableMode, diveMode, q, true);
    RunAgain(3, diveWords[d], c, s.id, tableMode, diveMode, q, true);
  }
}

// ---- Three-level band drivers

bool AP_TrainerBase::RunFirst3(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                               int32_t mode, int32_t tableMode, XResult& best) {
  // Unlike RunFirst, this makes a single search and has no time-out passes.
  conditions.SetupInitialConditions(aircraftType, flightModel, altitudeWord, speedWord, 0);
  DeallocateXs();
  SearchByPlans3(XId{}, conditions, 0, mode, best);
  if (!best.HasX()) {
    ErrorLine(Message(") RunFirst: no solution found"));
    if (tableMode == 1 || tableMode == 2) PrintSearchTable3(conditions, "no_soln");
    return false;
  }
  if (best.score <= kScoreEdge) {
    PrintResult(best.index, conditions, "best");
    UpdateVavData(best, conditions);
    if (tableMode == 2) PrintSearchTable3(conditions, "best");
    return true;
  }
  ErrorLine(Message(") RunFirst: no good solution found"));
  PrintResult(best.index, conditions, "no_good_soln");
  if (tableMode == 1 || tableMode == 2) PrintSearchTable3(conditions, "no_good_soln");
  return false;
}

// The three-level counterpart of RunAgain: reuse is always allowed, there are no time-out passes,
// and just the relaxing of the conditions repeats the search.
bool AP_TrainerBase::RunAgain3(int32_t altitudeWord, int32_t speedWord, AP_InitialConditions& conditions,
                               const XId& centre, int32_t mode, int32_t tableMode, XResult& best) {
  const AP_InitialConditions previousConditions = conditions;
  const XResult previousBest = best;
  StartBandAgain(altitudeWord, speedWord, conditions, best);
  if (!conditions.NeedsFreshRun(previousConditions)) {
    // Reuse needs something to reuse; an empty previous result is raised as an exception instead
    // of being passed on as a success.
    if (!previousBest.HasX())
      MissionLog().Exception("AP_TrainerBase::RunAgain3: AdaptInitialConditions bad result");
    best = previousBest;
    PrintResult(-1, conditions, "best same");
    return true;
  }
  do {
    DeallocateXs();
    SearchByPlans3(centre, conditions, 2, mode, best);
    if (tableMode == 2) PrintSearchTable3(conditions, "best");
    if (best.HasX() && best.score < kScoreEdge) {
      PrintResult(best.index, conditions, "best");
      UpdateVavData(best, conditions);
      return true;
    }
  } while (conditions.Relax());
  if (RunAgainFallBack(previousConditions, previousBest, conditions, best)) return false;
  ErrorLine(trainerName + "(" + aircraftType + ")" + " RunAgain: no result");
  PrintResult(best.index, conditions, "no result");
  if (tableMode == 1 || tableMode == 2) PrintSearchTable3(conditions, "no_result");
  return false;
}

void AP_TrainerBase::RunAllBands3(bool diveBands, int32_t mode, int32_t tableMode) {
  AP_InitialConditions c;
  XResult p, q, r, s;
  // Mode 2 is replaced by 4 for this first band alone; the bands after it get the caller's mode
  // unchanged.
  if (!RunFirst3(2, 2, c, mode == 2 ? 4 : mode, tableMode, p)) return;
  RunAgain3(1, 3, c, p.id, mode, tableMode, q);
  RunAgain3(1, 2, c, p.id, mode, tableMode, q);
  RunAgain3(1, 1, c, p.id, mode, tableMode, q);
  RunAgain3(2, 3, c, p.id, mode, tableMode, r);
  RunAgain3(2, 1, c, p.id, mode, tableMode, q);
  if (RunAgain3(3, 3, c, p.id, mode, tableMode, s) && RunAgain3(3, 2, c, p.id, mode, tableMode, s))
    RunAgain3(3, 1, c, p.id, mode, tableMode, s);
  if (!diveBands) return;
  const double maxDive = flightModel ? flightModel->maxSafeDive_deg : 0.0;
  const int32_t diveWords[] = {vavDive15Speed, vavDive30Speed, vavDive45Speed};
  const double diveAngles[] = {15, 30, 45};
  for (int d = 0; d < 3 && maxDive >= diveAngles[d]; ++d) {
    RunAgain3(2, diveWords[d], c, r.id, mode, tableMode, q);
    RunAgain3(3, diveWords[d], c, s.id, mode, tableMode, q);
  }
}

}  // namespace vrt
