// A grid of rows x columns cells, each a two-dimensional table of doubles: the bicubic patches
// of the autopilot loops' interpolation weights (2 x 2 cells of 4 x 4 coefficients).
#pragma once

#include <utility>

#include "simlib/core/Array2D.h"
#include "simlib/core/KdArray.h"

namespace vrt {

class Array2DTable {
 public:
  // rows x columns cells; cells present before keep their contents, new ones are empty. A
  // smaller size drops the cells beyond it.
  void SetSize(int rows, int columns) {
    int n = rows * columns;
    if (n < 0) n = 0;
    Reserve(n);
    columns_ = columns;
    rows_ = rows;
    if (n < cells_.Size()) {
      KdArray<Array2D<double>> kept;
      kept.SetSize(n);
      for (int i = 0; i < n; ++i) kept[i].Assign(cells_[i]);
      cells_ = std::move(kept);
    } else {
      cells_.SetSize(n);
    }
  }
  // At least n cells: an empty table gets exactly n, a larger one grows its storage.
  void Reserve(int n) { cells_.SetSize(n); }
  // Frees every cell's values and the cells; the rows and columns stay, for a later Reserve or
  // SetSize to decide the shape. The destructor frees the same.
  void Clear() {
    for (Array2D<double>& cell : cells_) cell.Values().Clear();
    cells_.Clear();
  }

  Array2D<double>& Cell(int r, int c) { return cells_[r * columns_ + c]; }
  const Array2D<double>& Cell(int r, int c) const { return cells_[r * columns_ + c]; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int Count() const { return cells_.Size(); }

 private:
  KdArray<Array2D<double>> cells_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace vrt
