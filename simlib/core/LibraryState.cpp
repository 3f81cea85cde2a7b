#include "simlib/core/LibraryState.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vrt {

namespace {

// One pointer for the whole process, not one per thread: a library's world runs on one thread at
// a time, and the physics steps it hands to the worker threads in the middle of a world step use
// the same library's objects; with a pointer per thread each worker would have to be told on
// every step which library it works for. Two libraries in one process therefore take turns: the
// caller that enters one makes it current, and no world step of the other runs meanwhile.
LibraryState* current = nullptr;

}  // namespace

void LibraryState::Clear() {
  // One at a time: a destructor may use an object made before its own, and even make one.
  for (;;) {
    Made last;
    {
      std::lock_guard<std::recursive_mutex> lock(making_);
      if (made_.empty()) return;
      last = made_.back();
      made_.pop_back();
    }
    last.destroy(last.object);
    last.slot->store(nullptr, std::memory_order_release);
  }
}

LibraryState& LibraryState::Current() {
  if (current) return *current;
  static LibraryState* const process = new LibraryState();  // outlives every static destructor
  return *process;
}

LibraryState* LibraryState::Swap(LibraryState* state) { return std::exchange(current, state); }

size_t LibraryState::NextIndex() {
  static std::atomic<size_t> next{0};
  const size_t index = next.fetch_add(1);
  // A programming error, stopped in every build: the slot past the end does not exist.
  if (index >= kCapacity) {
    std::fputs("more library state types than LibraryState::kCapacity\n", stderr);
    std::abort();
  }
  return index;
}

void* LibraryState::Make(std::atomic<void*>& slot, void* (*make)(), void (*destroy)(void*)) {
  std::lock_guard<std::recursive_mutex> lock(making_);
  if (void* made = slot.load(std::memory_order_relaxed)) return made;
  // Made with the lock held: an object whose constructor uses another of this library's objects
  // makes that one here too, so the lock is one the same thread takes again.
  void* object = make();
  made_.push_back({&slot, object, destroy});
  slot.store(object, std::memory_order_release);
  return object;
}

}  // namespace vrt
