#pragma once
// The slot through which the layer that defines a table of hooks reaches the current one. The
// tables themselves are members of the library object (simlib/program/Library.h), which the
// attach makes once and each test makes fresh; the slot lets a lower layer use its table without
// knowing the layers above it.

#include <utility>

namespace vrt {

template <class Table>
class CurrentTable {
 public:
  // The current library object's table; before any exists, a spare one of empty hooks.
  static Table& Get() { return current_ ? *current_ : Spare(); }
  // Makes the table current and answers the one current before it.
  static Table* Swap(Table* table) { return std::exchange(current_, table); }

 private:
  static Table& Spare() {
    static Table spare;
    return spare;
  }
  static inline Table* current_ = nullptr;
};

}  // namespace vrt
