#pragma once
// The objects one library keeps from one call of the host to the next (its world, its clock, its
// random generator, its players' displays), at most one of each type, owned by the library
// object (simlib/program/Library.h). Each part reaches its own through an accessor of its own
// layer, `TheObjectWorld()` and the like, which answers the current library's: the part needs
// no pointer handed down, and two library objects in one process share none of them.
//
// An object is made on its first use in a library and destroyed with the library, the last made
// first, so that one may use in its destructor what it used when it was made. The type is the
// key: an accessor whose type another one also keeps (a generator, a flag) wraps it in a type of
// its own.

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace vrt {

class LibraryState {
 public:
  LibraryState() = default;
  ~LibraryState() { Clear(); }
  LibraryState(const LibraryState&) = delete;
  LibraryState& operator=(const LibraryState&) = delete;

  // This library's object of type T, made on the first call.
  template <class T>
  T& Get() {
    std::atomic<void*>& slot = slots_[Index<T>()];
    if (void* made = slot.load(std::memory_order_acquire)) return *static_cast<T*>(made);
    return *static_cast<T*>(Make(
        slot, [] { return static_cast<void*>(new T()); },
        [](void* object) { delete static_cast<T*>(object); }));
  }

  // Destroys every object, the last made first; the next use makes a fresh one.
  void Clear();

  // The current library's state; before any library object exists, one that lasts the process.
  static LibraryState& Current();
  // Makes `state` current and answers the one current before it.
  static LibraryState* Swap(LibraryState* state);

 private:
  // Every type the library keeps, with room to spare; a type past the end is a programming error.
  static constexpr size_t kCapacity = 96;

  template <class T>
  static size_t Index() {
    static const size_t index = NextIndex();
    return index;
  }
  static size_t NextIndex();
  void* Make(std::atomic<void*>& slot, void* (*make)(), void (*destroy)(void*));

  std::array<std::atomic<void*>, kCapacity> slots_{};
  struct Made {
    std::atomic<void*>* slot;
    void* object;
    void (*destroy)(void*);
  };
  // Guards the making: the physics steps on the worker threads may be the first to use an object.
  std::recursive_mutex making_;
  std::vector<Made> made_;
};

// The current library's object of type T.
template <class T>
T& CurrentLibraryState() {
  return LibraryState::Current().Get<T>();
}

}  // namespace vrt
