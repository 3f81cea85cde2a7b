#pragma once
// Two-dimensional table stored row by row: element (r, c) at r x columns + c.

#include "simlib/core/KdArray.h"

namespace vrt {

template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int rows, int columns) { SetDimensions(rows, columns); }

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool IsEmpty() const { return rows_ == 0 || columns_ == 0; }

  // Sets rows, columns and the element count; the caller has made room.
  void Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    values_.SetSize(rows * columns);
  }
  // Room for rows x columns elements, all of them default values.
  void SetDimensions(int rows, int columns) {
    values_.Clear();
    values_.SetSize(rows * columns);
    rows_ = rows;
    columns_ = columns;
  }
  // Room for rows x columns elements, values kept where they were in the storage; the count
  // follows also when it shrinks, and the storage never does, so a loop can size its grid
  // every step without allocating.
  void SetSize(int rows, int columns) {
    values_.SetCount(rows * columns);
    columns_ = columns;
    rows_ = rows;
  }
  void Assign(const Array2D& other) {
    values_.Assign(other.values_);
    rows_ = other.rows_;
    columns_ = other.columns_;
  }
  void Clear() {
    values_.Clear();
    rows_ = columns_ = 0;
  }

  T& At(int r, int c) { return values_[r * columns_ + c]; }
  const T& At(int r, int c) const { return values_[r * columns_ + c]; }
  KdArray<T>& Values() { return values_; }
  const KdArray<T>& Values() const { return values_; }

 private:
  KdArray<T> values_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace vrt
