#pragma once
// Bicubic interpolation on rectangular grids (the bcucof/bcuint formulation of Numerical
// Recipes) and the derivative tables it needs. Tables are indexed [row][column]; row
// coordinates R, column coordinates C.

#include "simlib/core/Array2D.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"

namespace vrt {

using BicubicCoeffs = double[4][4];

// Central differences at an interior cell (i, j).
void CentralDerivatives(const KdArray<double>& r, const KdArray<double>& C, const Array2D<double>& y, int i,
                        int j, Array2D<double>& dR, Array2D<double>& dC, Array2D<double>& dRC);
// The same at every cell, one-sided at the edges. The outputs take y's dimensions.
void BicubicDerivatives(const KdArray<double>& r, const KdArray<double>& C, const Array2D<double>& y,
                        Array2D<double>& dC, Array2D<double>& dR, Array2D<double>& dRC);
// BicubicDerivatives, the first-columns adjustment of dC, then four mission-log lines. A table
// that is not square, or whose sides differ from R and C, is fatal.
void BuildBicubicTables(const char* name, const KdArray<double>& r, const KdArray<double>& C,
                        const Array2D<double>& y, Array2D<double>& dC, Array2D<double>& dR,
                        Array2D<double>& dRC);

// Corner values run anticlockwise from (x1 lower, x2 lower); d1, d2 are the cell's widths.
void BicubicCoefficients(const double y[4], const double y1[4], const double y2[4], const double y12[4],
                         double d1, double d2, BicubicCoeffs c);
// Equal lower and upper bounds are fatal. Points outside the cell are extrapolated.
void BicubicInterp(const BicubicCoeffs c, double x1l, double x1u, double x2l, double x2u, double x1,
                   double x2, double* y, double* dydx1, double* dydx2);
double BicubicInterp(const BicubicCoeffs c, double x1l, double x1u, double x2l, double x2u, double x1,
                     double x2);

// Title line, a header of list A, then one line per entry j of list B with table[j][k]. A table
// that is not square, or whose sides differ from A and B, is fatal.
KdString Array2DText(const char* title, const KdArray<double>& A, const KdArray<double>& b,
                     const Array2D<double>& table);

}  // namespace vrt
