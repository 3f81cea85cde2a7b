// An owning pointer whose copies own copies of the object: a record that owns a part through a
// pointer stays copyable as a whole, each copy with a part of its own (a null pointer copies as
// null).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace vrt {

template <class T>
class DeepPtr {
 public:
  DeepPtr() = default;
  DeepPtr(std::nullptr_t) {}
  DeepPtr(std::unique_ptr<T> owned) : p_(std::move(owned)) {}
  DeepPtr(const DeepPtr& other) : p_(Copy(other)) {}
  DeepPtr(DeepPtr&&) noexcept = default;
  DeepPtr& operator=(const DeepPtr& other) {
    if (this != &other) p_ = Copy(other);
    return *this;
  }
  DeepPtr& operator=(DeepPtr&&) noexcept = default;
  DeepPtr& operator=(std::unique_ptr<T> owned) {
    p_ = std::move(owned);
    return *this;
  }
  ~DeepPtr() = default;

  T* get() const { return p_.get(); }
  T& operator*() const { return *p_; }
  T* operator->() const { return p_.get(); }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(T* owned = nullptr) { p_.reset(owned); }

 private:
  static std::unique_ptr<T> Copy(const DeepPtr& other) {
    return other.p_ ? std::make_unique<T>(*other.p_) : nullptr;
  }
  std::unique_ptr<T> p_;
};

}  // namespace vrt
