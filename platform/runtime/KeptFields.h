#pragma once
// A struct worked out on a copy, kept field by field: a field the copy changed from the snapshot it
// was taken from takes the copy's value, every other keeps the value it holds now, so that a change
// made meanwhile to a field the copy left alone survives. Arrays are kept element by element.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "platform/runtime/VbArray.h"

namespace drav::runtime {

template <class T>
void KeepChanged(T& kept, const T& from, const T& worked);
template <class T, std::size_t N>
void KeepChanged(std::array<T, N>& kept, const std::array<T, N>& from, const std::array<T, N>& worked);
template <class T>
void KeepChanged(VbArray<T>& kept, const VbArray<T>& from, const VbArray<T>& worked);

template <class T>
void KeepChanged(T& kept, const T& from, const T& worked) {
  if (!(worked == from)) kept = worked;
}

template <class T, std::size_t N>
void KeepChanged(std::array<T, N>& kept, const std::array<T, N>& from, const std::array<T, N>& worked) {
  for (std::size_t k = 0; k < N; ++k) KeepChanged(kept[k], from[k], worked[k]);
}

// An array whose bounds changed, on either side, is kept whole.
template <class T>
void KeepChanged(VbArray<T>& kept, const VbArray<T>& from, const VbArray<T>& worked) {
  const auto sameBounds = [&from](const VbArray<T>& a) {
    return a.LBound() == from.LBound() && a.size() == from.size();
  };
  if (!sameBounds(worked) || !sameBounds(kept)) {
    if (!(worked == from)) kept = worked;
    return;
  }
  for (long k = from.LBound(); k <= from.UBound(); ++k) KeepChanged(kept[k], from[k], worked[k]);
}

// The fields named by their member pointers, kept as KeepChanged keeps them. The owner of a struct
// checks kCount against FieldCount of the struct, so that a field added to it is named here too.
template <auto... Fields>
struct KeptFields {
  static constexpr std::size_t kCount = sizeof...(Fields);
  template <class S>
  static void Keep(S& kept, const S& from, const S& worked) {
    // A list of the calls, in their order, rather than a fold: a fold of a struct's hundreds of
    // fields nests deeper than a compiler allows.
    (void)std::initializer_list<int>{(KeepChanged(kept.*Fields, from.*Fields, worked.*Fields), 0)...};
  }
};

namespace kept_fields {

// Converts to any field's type, so that braces of N of them initialize an aggregate of N fields
// or more.
struct AnyField {
  template <class T>
  operator T() const;
};

template <class S, std::size_t... I>
constexpr bool BracedFrom(std::index_sequence<I...>) {
  return requires { S{((void)I, AnyField{})...}; };
}

template <class S, std::size_t Lo, std::size_t Hi>
constexpr std::size_t CountIn() {
  if constexpr (Lo == Hi) {
    return Lo;
  } else {
    constexpr std::size_t mid = (Lo + Hi + 1) / 2;
    if constexpr (BracedFrom<S>(std::make_index_sequence<mid>{}))
      return CountIn<S, mid, Hi>();
    else
      return CountIn<S, Lo, mid - 1>();
  }
}

}  // namespace kept_fields

// The number of fields of the aggregate S (a base class counts as one), up to 1,024.
template <class S>
constexpr std::size_t FieldCount() {
  return kept_fields::CountIn<S, 0, 1024>();
}

}  // namespace drav::runtime
