#include "simlib/core/Bicubic.h"

#include <algorithm>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/Log.h"

namespace vrt {

namespace {
const int kWeights[16][16] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {-3, 0, 0, 3, 0, 0, 0, 0, -2, 0, 0, -1, 0, 0, 0, 0},
    {2, 0, 0, -2, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, -3, 0, 0, 3, 0, 0, 0, 0, -2, 0, 0, -1},
    {0, 0, 0, 0, 2, 0, 0, -2, 0, 0, 0, 0, 1, 0, 0, 1},
    {-3, 3, 0, 0, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, -3, 3, 0, 0, -2, -1, 0, 0},
    {9, -9, 9, -9, 6, 3, -3, -6, 6, -6, -3, 3, 4, 2, 1, 2},
    {-6, 6, -6, 6, -4, -2, 2, 4, -3, 3, 3, -3, -2, -1, -1, -2},
    {2, -2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 2, -2, 0, 0, 1, 1, 0, 0},
    {-6, 6, -6, 6, -3, -3, 3, 3, -4, 4, 2, -2, -2, -2, -1, -1},
    {4, -4, 4, -4, 2, 2, -2, -2, 2, -2, -2, 2, 1, 1, 1, 1},
};

// The log text walks list B as rows and list A as columns, and the bicubic tables take their
// rows from R and columns from C: only a square table with both lists as long as its sides can
// be read without running past its end.
void RequireSquare(const char* who, const char* title, int aCount, int bCount, const Array2D<double>& table) {
  if (aCount == bCount && table.Rows() == bCount && table.Columns() == aCount) return;
  KdString message;
  message.Format("%s: table %s is not square (%d x %d values, lists of %d and %d)", who, title ? title : "",
                 table.Rows(), table.Columns(), aCount, bCount);
  LibraryFatal(message.CStr());
}

void Shape(Array2D<double>& table, const Array2D<double>& like) {
  table.SetDimensions(like.Rows(), like.Columns());
}

void Differences(const KdArray<double>& r, const KdArray<double>& C, const Array2D<double>& y, int i, int j,
                 int iLo, int iHi, int jLo, int jHi, Array2D<double>& dR, Array2D<double>& dC,
                 Array2D<double>& dRC) {
  double rSpan = r[iHi] - r[iLo];
  double cSpan = C[jHi] - C[jLo];
  dR.At(i, j) = (y.At(iHi, j) - y.At(iLo, j)) / rSpan;
  dC.At(i, j) = (y.At(i, jHi) - y.At(i, jLo)) / cSpan;
  dRC.At(i, j) = (y.At(iHi, jHi) - y.At(iHi, jLo) - y.At(iLo, jHi) + y.At(iLo, jLo)) / (rSpan * cSpan);
}
}  // namespace

void CentralDerivatives(const KdArray<double>& r, const KdArray<double>& C, const Array2D<double>& y, int i,
                        int j, Array2D<double>& dR, Array2D<double>& dC, Array2D<double>& dRC) {
  Differences(r, C, y, i, j, i - 1, i + 1, j - 1, j + 1, dR, dC, dRC);
}

void BicubicDerivatives(const KdArray<double>& r, const KdArray<double>& C, const Array2D<double>& y,
                        Array2D<double>& dC, Array2D<double>& dR, Array2D<double>& dRC) {
  Shape(dC, y);
  Shape(dR, y);
  Shape(dRC, y);
  int rows = y.Rows();
  int columns = y.Columns();
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      Differences(r, C, y, i, j, std::max(i - 1, 0), std::min(i + 1, rows - 1), std::max(j - 1, 0),
                  std::min(j + 1, columns - 1), dR, dC, dRC);
    }
  }
}

void BuildBicubicTables(const char* name, const KdArray<double>& r, const KdArray<double>& C,
                        const Array2D<double>& y, Array2D<double>& dC, Array2D<double>& dR,
                        Array2D<double>& dRC) {
  RequireSquare("BuildBicubicTables", name, r.Size(), C.Size(), y);
  BicubicDerivatives(r, C, y, dC, dR, dRC);
  if (dC.Columns() >= 3) {
    for (int k = 0; k < dC.Rows(); ++k) {
      double c2 = dC.At(k, 2);
      if (c2 == 0.0) {
        dC.At(k, 1) = 0.0;
        dC.At(k, 0) = 2.0 * dC.At(k, 0);
      } else if ((c2 < 0.0 && c2 > dC.At(k, 1)) || (c2 > 0.0 && c2 < dC.At(k, 1))) {
        dC.At(k, 1) = c2;
        dC.At(k, 0) = 2.0 * dC.At(k, 0);
      }
    }
  }
  KdString title(name);
  MissionLog().Write(Array2DText((title + "\tz").CStr(), r, C, y).CStr());
  MissionLog().Write(Array2DText((title + "\tdx").CStr(), r, C, dC).CStr());
  MissionLog().Write(Array2DText((title + "\tdy").CStr(), r, C, dR).CStr());
  MissionLog().Write(Array2DText((title + "\tdxy").CStr(), r, C, dRC).CStr());
}

void BicubicCoefficients(const double y[4], const double y1[4], const double y2[4], const double y12[4],
                         double d1, double d2, BicubicCoeffs c) {
  double x[16];
  for (int i = 0; i < 4; ++i) {
    x[i] = y[i];
    x[i + 4] = y1[i] * d1;
    x[i + 8] = y2[i] * d2;
    x[i + 12] = y12[i] * d1 * d2;
  }
  for (int i = 0; i < 16; ++i) {
    double sum = 0.0;
    for (int k = 0; k < 16; ++k) sum += kWeights[i][k] * x[k];
    c[i / 4][i % 4] = sum;
  }
}

void BicubicInterp(const BicubicCoeffs c, double x1l, double x1u, double x2l, double x2u, double x1,
                   double x2, double* y, double* dydx1, double* dydx2) {
  if (x1u == x1l || x2u == x2l) LibraryFatal("BicubicInterp: Bad input: x1u == x1l || x2u == x2l");
  double d1 = x1u - x1l;
  double d2 = x2u - x2l;
  double t = (x1 - x1l) / d1;
  double u = (x2 - x2l) / d2;
  double value = 0.0, g1 = 0.0, g2 = 0.0;
  for (int i = 3; i >= 0; --i) {
    value = t * value + ((c[i][3] * u + c[i][2]) * u + c[i][1]) * u + c[i][0];
    g2 = t * g2 + (3.0 * c[i][3] * u + 2.0 * c[i][2]) * u + c[i][1];
    g1 = u * g1 + (3.0 * c[3][i] * t + 2.0 * c[2][i]) * t + c[1][i];
  }
  *y = value;
  if (dydx1) *dydx1 = g1 / d1;
  if (dydx2) *dydx2 = g2 / d2;
}

double BicubicInterp(const BicubicCoeffs c, double x1l, double x1u, double x2l, double x2u, double x1,
                     double x2) {
  double y = 0.0;
  BicubicInterp(c, x1l, x1u, x2l, x2u, x1, x2, &y, nullptr, nullptr);
  return y;
}

KdString Array2DText(const char* title, const KdArray<double>& A, const KdArray<double>& b,
                     const Array2D<double>& table) {
  RequireSquare("Array2DText", title, A.Size(), b.Size(), table);
  KdString text("\t");
  text.Append(title);
  text.Append("\n\t");
  KdString number;
  for (double a : A) {
    number.Format("\t%f", a);
    text.Append(number);
  }
  text.Append("\n");
  for (int j = 0; j < b.Size(); ++j) {
    number.Format("\t%f", b[j]);
    text.Append(number);
    for (int k = 0; k < A.Size(); ++k) {
      number.Format("\t%f", table.At(j, k));
      text.Append(number);
    }
    text.Append("\n");
  }
  return text;
}

}  // namespace vrt
