#pragma once
// A bounds-checked array with a declared lower bound (1-based by default), as the toolkit's
// arrays: an index outside the bounds raises SubscriptOutOfRange.

#include <string>
#include <vector>

#include "platform/runtime/VbError.h"

namespace drav::runtime {

template <class T>
class VbArray {
 public:
  VbArray() = default;
  // Elements lower..upper inclusive; upper = lower - 1 gives an empty array.
  VbArray(long lower, long upper) { ReDim(lower, upper); }
  explicit VbArray(long upper) : VbArray(1, upper) {}

  long LBound() const { return lower_; }
  long UBound() const { return lower_ + static_cast<long>(items_.size()) - 1; }
  std::size_t size() const { return items_.size(); }

  T& operator[](long index) { return items_[Offset(index)]; }
  const T& operator[](long index) const { return items_[Offset(index)]; }
  T& operator()(long index) { return items_[Offset(index)]; }
  const T& operator()(long index) const { return items_[Offset(index)]; }
  bool InBounds(long index) const { return index >= lower_ && index <= UBound(); }

  // Fresh elements (ReDim); with `preserve` the overlapping elements keep their values.
  void ReDim(long lower, long upper, bool preserve = false) {
    if (upper < lower - 1) throw VbError(VbErrorCode::kSubscriptOutOfRange, "Subscript out of range");
    std::vector<T> items(static_cast<std::size_t>(upper - lower + 1));
    if (preserve) {
      for (long i = lower; i <= upper; ++i)
        if (InBounds(i)) items[static_cast<std::size_t>(i - lower)] = std::move(items_[Offset(i)]);
    }
    items_ = std::move(items);
    lower_ = lower;
  }
  void ReDim(long upper) { ReDim(lower_, upper); }
  // Every element back to its default (Erase of a fixed array).
  void Clear() {
    for (auto& item : items_) item = T{};
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const VbArray&) const = default;

 private:
  std::size_t Offset(long index) const {
    if (!InBounds(index))
      throw VbError(VbErrorCode::kSubscriptOutOfRange,
                    "Subscript out of range (" + std::to_string(index) + ")");
    return static_cast<std::size_t>(index - lower_);
  }
  long lower_ = 1;
  std::vector<T> items_;
};

}  // namespace drav::runtime
