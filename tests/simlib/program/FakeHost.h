#pragma once
// A host for tests: a counter the test moves (optionally on every reading), a message queue the
// test fills, and a process end that throws instead of ending the test.

#include <deque>
#include <stdexcept>

#include "simlib/host/HostInterface.h"

struct ProcessEnded : std::runtime_error {
  explicit ProcessEnded(int c) : std::runtime_error("process ended"), code(c) {}
  int code;
};

class FakeHost : public vrt::HostInterface {
 public:
  static constexpr int64_t kFrequency = 1'000'000;

  int64_t PerformanceFrequency() override { return kFrequency; }
  int64_t PerformanceCounter() override {
    const int64_t now = counter;
    counter += ticksPerReading;
    return now;
  }
  void TerminateProcess(int code) override { throw ProcessEnded(code); }
  bool TakeMessage(vrt::HostMessage& message) override {
    if (queue.empty()) return false;
    message = queue.front();
    queue.pop_front();
    return true;
  }
  bool HasMessage() override { return !queue.empty(); }
  void Advance(double seconds) { counter += static_cast<int64_t>(seconds * kFrequency); }

  int64_t counter = 0;
  int64_t ticksPerReading = 0;
  std::deque<vrt::HostMessage> queue;
};
