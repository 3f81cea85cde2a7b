// What the flight model and the autopilot data answer for a type: roll rates, the speed envelope,
// air density, the climb loop's gain blend and a bicubic interpolation of the climb gains.
#include <cmath>

#include "simlib/core/Array2D.h"
#include "simlib/core/Bicubic.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/units/Array2DTable.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

constexpr double kRollTestAlt_met = 200.0;
constexpr double kFullAileron_frac = 1.0;
constexpr double kBlendSpeed_mps = 27.55;
constexpr double kMetresPerFoot = 0.3048;

// The nine Ascent records by altitude word and speed word 1..3, nearest allowed. A type with no
// Ascent record at all has nothing to blend: that is fatal, naming the type.
struct AscentGrid {
  const AscentRecord* at[3][3] = {};
};

AscentGrid FindAscentGrid(const FlightModel& fm, const KdString& name, const char* who) {
  AscentGrid grid;
  if (!fm.autopilotSettings || fm.autopilotSettings->ascentRecords.empty())
    MissionLog().Exception(KdString(who) + ": '" + name + "' has no Ascent records");
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 3; ++s)
      grid.at[a][s] = FindAPRecord(fm.autopilotSettings->ascentRecords, a + 1, s + 1, 0, false);
  return grid;
}

// The Ascent records the flight model keeps bound, falling back to the nearest record where a
// band has none bound.
AscentGrid BoundAscentGrid(const FlightModel& fm, const KdString& name, const char* who) {
  AscentGrid grid = FindAscentGrid(fm, name, who);
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 3; ++s)
      if (fm.envelope.ascentRecs[a][s]) grid.at[a][s] = fm.envelope.ascentRecs[a][s];
  return grid;
}

enum class AscentGain { kARG, kPRG };

double Gain(const AscentRecord& r, AscentGain which) { return which == AscentGain::kARG ? r.arg : r.prg; }

void BicubicGainTest(const KdString& name, AscentGain which, const char* label) {
  FlightModel* fm = GetFM(name.CStr());
  const AscentGrid grid = BoundAscentGrid(*fm, name, "BicubicTest");
  KdArray<double> axis;
  for (double v : {0.0, 0.5, 1.0}) axis.Append(v);
  Array2D<double> z(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) z.At(i, j) = Gain(*grid.at[i][j], which);
  Array2D<double> dC(3, 3), dR(3, 3), dRC(3, 3);
  BuildBicubicTables(name.CStr(), axis, axis, z, dC, dR, dRC);

  Array2DTable cells;
  cells.SetSize(2, 2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Anticlockwise from the cell's lower corner, the column coordinate first.
      const int rows[4] = {i, i, i + 1, i + 1};
      const int columns[4] = {j, j + 1, j + 1, j};
      double y[4], y1[4], y2[4], y12[4];
      for (int k = 0; k < 4; ++k) {
        y[k] = z.At(rows[k], columns[k]);
        y1[k] = dC.At(rows[k], columns[k]);
        y2[k] = dR.At(rows[k], columns[k]);
        y12[k] = dRC.At(rows[k], columns[k]);
      }
      BicubicCoeffs c;
      BicubicCoefficients(y, y1, y2, y12, 0.5, 0.5, c);
      Array2D<double>& cell = cells.Cell(i, j);
      cell.SetSize(4, 4);
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) cell.At(r, k) = c[r][k];
    }
  }

  constexpr int kSteps = 32;
  KdArray<double> grid33;
  for (int k = 0; k <= kSteps; ++k) grid33.Append(static_cast<double>(k) / kSteps);
  Array2D<double> result(kSteps + 1, kSteps + 1);
  for (int ti = 0; ti <= kSteps; ++ti) {
    const double t = grid33[ti];
    const int cellRow = t > 0.5 ? 1 : 0;
    for (int ui = 0; ui <= kSteps; ++ui) {
      const double u = grid33[ui];
      const int cellColumn = u > 0.5 ? 1 : 0;
      const Array2D<double>& cell = cells.Cell(cellRow, cellColumn);
      BicubicCoeffs c;
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) c[r][k] = cell.At(r, k);
      const double uLow = 0.5 * cellColumn, tLow = 0.5 * cellRow;
      result.At(ti, ui) = BicubicInterp(c, uLow, uLow + 0.5, tLow, tLow + 0.5, u, t);
    }
  }
  DevLine(Array2DText((name + label).CStr(), grid33, grid33, result));
}

}  // namespace

void RollRateTable(const KdString& name) {
  FlightModel* fm = GetFM(name.CStr());
  for (int v = 0; v <= 300; v += 5) {
    const double rate = fm->EstimateRollRate(v * kMphToMps, kRollTestAlt_met, kFullAileron_frac);
    DevLine(KdString("\t") + name + TabNumber(v) + TabNumber(rate));
  }
  const double rollSpeed_mph = fm->xfm ? fm->xfm->perf.rollSpeed_mph : kUnsetDouble;
  const double rollRate_dps = fm->xfm ? fm->xfm->perf.rollRate_dps : kUnsetDouble;
  const double rate =
      rollSpeed_mph == kUnsetDouble
          ? kUnsetDouble
          : fm->EstimateRollRate(rollSpeed_mph * kMphToMps, kRollTestAlt_met, kFullAileron_frac);
  DevLine(KdString("\t") + name + TabNumber(rollSpeed_mph) + TabNumber(rate) + TabNumber(rollRate_dps));
}

void RollRateTableList(const KdArray<KdString>& names) {
  for (const KdString& name : names) RollRateTable(name);
}

void CosineInterpTest() { CosineInterpTest("aviatik_ci_sqd"); }

void CosineInterpTest(const KdString& name) {
  FlightModel* fm = GetFM(name.CStr());
  const AscentGrid grid = FindAscentGrid(*fm, name, "CosineInterpTest");
  const double weight = fm->weights->grossWeight_lbs;
  for (int h = 50; h <= 3750; h += 50) {
    EnvelopeWeights w;
    w.Clear();
    fm->MakeEnvelopeWeights(w, h, kBlendSpeed_mps, weight);
    const double wa[3] = {w.weights[kWtLowAlt], w.weights[kWtMidAlt], w.weights[kWtHighAlt]};
    const double ws[3] = {w.weights[kWtSlowSpeed], w.weights[kWtMidSpeed], w.weights[kWtFastSpeed]};
    double arg = 0.0, prg = 0.0;
    for (int a = 0; a < 3; ++a) {
      for (int s = 0; s < 3; ++s) {
        arg += grid.at[a][s]->arg * wa[a] * ws[s];
        prg += grid.at[a][s]->prg * wa[a] * ws[s];
      }
    }
    DevLine(KdString("\tCosineInterp") + TabNumber(h) + TabNumber(kBlendSpeed_mps) + TabNumber(wa[2]) +
            TabNumber(wa[1]) + TabNumber(wa[0]) + TabNumber(ws[2]) + TabNumber(ws[1]) + TabNumber(ws[0]) +
            TabNumber(arg) + TabNumber(prg));
  }
}

void BicubicArgTest(const KdString& name) { BicubicGainTest(name, AscentGain::kARG, "\targ"); }

void BicubicPrgTest(const KdString& name) { BicubicGainTest(name, AscentGain::kPRG, "\tprg"); }

void SpeedEnvelopeListing(const KdArray<KdString>& names) {
  for (const KdString& name : names) {
    FlightModel* fm = GetFM(name.CStr());
    const double h = fm->MidAltitude_met();
    const double w = fm->weights->grossWeight_lbs;
    const double fast = fm->FastSpeed_mps(h, w);
    const double cd0 = fm->aeroCoefficients ? fm->aeroCoefficients->Cd0 : kUnsetDouble;
    DevLine(KdString("\t") + name + TabNumber(h) + TabNumber(w) + TabNumber(fast) +
            TabNumber(fm->DiveSpeed_mps(h, 100, 15)) + TabNumber(fm->DiveSpeed_mps(h, 100, 30)) +
            TabNumber(1.5 * fast) + TabNumber(fast) + TabNumber(fm->DiveSpeed_mps(h, 0, 15)) +
            TabNumber(fm->DiveSpeed_mps(h, 0, 30)) + TabNumber(cd0));
  }
}

void AirDensityTest() { AirDensityTest("Morane_L_Sqd"); }

void AirDensityTest(const KdString& name) {
  FlightModel* fm = GetFM(name.CStr());
  for (double alt_ft : {0.0, 3000.0, 10000.0}) DevLine(TabNumber(fm->AirDensity(alt_ft * kMetresPerFoot)));
}

}  // namespace vrt
