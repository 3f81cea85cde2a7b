#pragma once
// Growable array of the utility layer.
//
// Growth: an empty array allocates exactly what SetSize asks; a reserve doubles (16 at first) but
// never below the request. Every element of the storage is constructed, used or not, and
// elements are copied by assignment, so element types with storage get their own copies.

#include <cassert>
#include <new>
#include <utility>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/Storage.h"

namespace vrt {

template <class T>
class KdArray {
 public:
  KdArray() = default;
  KdArray(const KdArray& other) { Assign(other); }
  KdArray(KdArray&& other) noexcept { Swap(other); }
  KdArray& operator=(const KdArray& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  KdArray& operator=(KdArray&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }
  ~KdArray() { Clear(); }

  int Size() const { return size_; }
  int Capacity() const { return capacity_; }
  bool IsEmpty() const { return size_ == 0; }
  T* Data() { return elements_; }
  const T* Data() const { return elements_; }

  T& operator[](int i) {
    assert(i >= 0 && i < size_);
    return elements_[i];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < size_);
    return elements_[i];
  }

  T* begin() { return elements_; }
  T* end() { return elements_ + size_; }
  const T* begin() const { return elements_; }
  const T* end() const { return elements_ + size_; }

  void Reserve(int n) {
    if (capacity_ >= n) return;
    int newCapacity = capacity_ > 0 ? capacity_ + capacity_ : 16;
    if (newCapacity < n) newCapacity = n;
    T* fresh = AllocateConstructed(newCapacity);
    for (int i = 0; i < size_; ++i) fresh[i] = elements_[i];
    DestroyAndFree(elements_, capacity_);
    elements_ = fresh;
    capacity_ = newCapacity;
  }

  // Grows the size to n; never shrinks.
  void SetSize(int n) {
    if (size_ >= n) return;
    if (elements_) {
      Reserve(n);
      size_ = n;
      return;
    }
    elements_ = AllocateConstructed(n);
    size_ = capacity_ = n;
  }

  // The size becomes n: a larger n grows as SetSize does, a smaller one keeps the storage and
  // the values beyond n.
  void SetCount(int n) {
    if (n > size_) {
      SetSize(n);
    } else {
      size_ = n < 0 ? 0 : n;
    }
  }

  int Append(const T& value) {
    T copy(value);  // value may live in this array's storage
    SetSize(size_ + 1);
    elements_[size_ - 1] = std::move(copy);
    return size_ - 1;
  }

  // Inserts before index; at or past the end the value is appended.
  void InsertAt(int index, const T& value) {
    if (index < 0) index = 0;
    if (index >= size_) {
      Append(value);
      return;
    }
    T copy(value);
    SetSize(size_ + 1);
    for (int i = size_ - 1; i > index; --i) elements_[i] = std::move(elements_[i - 1]);
    elements_[index] = std::move(copy);
  }

  void Clear() {
    DestroyAndFree(elements_, capacity_);
    elements_ = nullptr;
    size_ = capacity_ = 0;
  }

  // The size becomes the other's and its elements are copied in order.
  void Assign(const KdArray& other) {
    if (this == &other) return;
    if (other.size_ == 0) {
      Clear();
      return;
    }
    if (size_ < other.size_) SetSize(other.size_);
    for (int i = 0; i < other.size_; ++i) elements_[i] = other.elements_[i];
    for (int i = other.size_; i < size_; ++i) elements_[i] = T();
    size_ = other.size_;
  }

 private:
  void Swap(KdArray& other) noexcept {
    std::swap(elements_, other.elements_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  static T* AllocateConstructed(int n) {
    void* raw = StorageAlloc(sizeof(T) * static_cast<std::size_t>(n));
    if (!raw) LibraryFatal("KdArray::Reserve() out of storage");
    T* items = static_cast<T*>(raw);
    for (int i = 0; i < n; ++i) new (items + i) T();
    return items;
  }

  static void DestroyAndFree(T* items, int n) {
    if (!items) return;
    for (int i = 0; i < n; ++i) items[i].~T();
    StorageFree(items);
  }

  T* elements_ = nullptr;
  int size_ = 0;
  int capacity_ = 0;
};

}  // namespace vrt
